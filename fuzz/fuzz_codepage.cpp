// Code-page text on arbitrary bytes (the first byte picks the code page): the text is valid
// UTF-8, converting character by character gives the same text, and bytes -> text -> bytes
// gives the bytes back where the code page has a character for them ('?' where it has none).
// 950 and 932 give a few characters twice (extension rows); those come back in the form the
// code page writes for the character, which must itself come back; the other pages have no
// such pairs.
#include "CodePage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
bool IsUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();)
    {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80                  ? 1
                              : (b >= 0xC2 && b < 0xE0) ? 2
                              : (b >= 0xE0 && b < 0xF0) ? 3
                              : (b >= 0xF0 && b < 0xF5) ? 4
                                                        : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
        {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += n;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const int pages[] = {936, 950, 932, 949, 1252, 1251, 1250};
    const int page = pages[data[0] % (sizeof pages / sizeof pages[0])];
    const bool duplicates = page == 950 || page == 932;
    sys::SetCodePage(page);
    const std::string bytes(reinterpret_cast<const char*>(data + 1), std::min<std::size_t>(size - 1, 512));

    const std::string text = sys::CodePageToUtf8(bytes);
    if (!IsUtf8(text))
        std::abort();
    std::string byCharacter, expected;
    for (std::size_t i = 0; i < bytes.size();)
    {
        const std::size_t n = sys::CharBytes(std::string_view(bytes).substr(i));
        if (n == 0 || i + n > bytes.size())
            std::abort();
        const std::string unit = bytes.substr(i, n);
        const std::string one = sys::CodePageToUtf8(unit);
        byCharacter += one;
        if (one == "?")
        {
            expected += "?";
        }
        else
        {
            const std::string own = sys::Utf8ToCodePage(one);
            if (own != unit && (!duplicates || sys::CodePageToUtf8(own) != one))
                std::abort();
            expected += own;
        }
        i += n;
    }
    if (byCharacter != text)
        std::abort();
    if (sys::Utf8ToCodePage(text) != expected)
        std::abort();
    if (sys::Utf8ToCodePageKeeping(text, bytes) != bytes)
        std::abort();
    // Any bytes taken as UTF-8 convert without failing, to no more bytes than they have.
    if (sys::Utf8ToCodePage(bytes).size() > bytes.size())
        std::abort();
    return 0;
}
