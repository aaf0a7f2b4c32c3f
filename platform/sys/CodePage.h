#pragma once
// The game's 8-bit texts: bytes in a Windows code page (936, GBK, unless set otherwise).
#include <cstddef>
#include <string>
#include <string_view>

namespace sys
{

// 936, 950, 932, 949 and 1250..1258 are known; any other number selects 1252.
void SetCodePage(int codePage);
int GetCodePage();

// Bytes that cannot be converted become '?'; invalid input never fails.
std::string CodePageToUtf8(std::string_view bytes);
std::string Utf8ToCodePage(std::string_view utf8);

// The first byte of a double-byte character in the current code page.
bool IsLeadByte(unsigned char byte);

// At most maxBytes bytes of the text, never ending inside a double-byte character.
std::string TruncateBytes(std::string_view bytes, std::size_t maxBytes);

} // namespace sys
