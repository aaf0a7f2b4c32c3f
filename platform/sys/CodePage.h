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

// A character that cannot be converted becomes one '?' (a lead byte with its trail byte is
// one character); invalid input never fails. The user-defined pairs of 936 are the
// private-use characters U+E000..U+E765, those of 950 U+E000..U+F848, both ways.
std::string CodePageToUtf8(std::string_view bytes);
std::string Utf8ToCodePage(std::string_view utf8);
// `original` itself when `utf8` is still its text, so that text nobody edited keeps its
// bytes even where they have no Unicode form; else Utf8ToCodePage(utf8).
std::string Utf8ToCodePageKeeping(std::string_view utf8, std::string_view original);

// The first byte of a double-byte character in the current code page.
bool IsLeadByte(unsigned char byte);
// Bytes of the character that starts `bytes`: 2 for a lead byte followed by a valid trail
// byte, else 1 (0 for no bytes).
std::size_t CharBytes(std::string_view bytes);

// At most maxBytes bytes of the text, never ending inside a double-byte character.
std::string TruncateBytes(std::string_view bytes, std::size_t maxBytes);

} // namespace sys
