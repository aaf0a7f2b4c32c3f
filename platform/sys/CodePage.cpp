#include "CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

namespace sys
{

namespace
{

std::atomic<int> g_codePage{936};

bool IsKnown(int cp)
{
    return cp == 936 || cp == 950 || cp == 932 || cp == 949 || (cp >= 1250 && cp <= 1258);
}

// iconv names to try for a code page, the Windows variant first. For 932 the Windows table
// keeps 0x5C a backslash, where plain Shift_JIS reads it as a yen sign.
std::vector<std::string> IconvNames(int cp)
{
    switch (cp)
    {
    case 936:
        return {"GBK", "CP936"};
    case 950:
        return {"CP950", "BIG5"};
    case 932:
        return {"CP932", "SHIFT_JIS"};
    case 949:
        return {"CP949", "UHC"};
    default:
        return {"CP" + std::to_string(cp)};
    }
}

class CConverter
{
public:
    CConverter(bool toUtf8, int cp)
    {
        for (const std::string& name : IconvNames(cp))
        {
            m_cd = toUtf8 ? ::iconv_open("UTF-8", name.c_str()) : ::iconv_open(name.c_str(), "UTF-8");
            if (m_cd != reinterpret_cast<iconv_t>(-1))
                return;
        }
    }
    ~CConverter()
    {
        if (IsOpen())
            ::iconv_close(m_cd);
    }
    CConverter(const CConverter&) = delete;
    CConverter& operator=(const CConverter&) = delete;

    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; at a sequence that cannot be converted writes '?' and skips
    // `skip(rest)` bytes.
    template <typename Skip> std::string Convert(std::string_view in, Skip skip)
    {
        std::string out;
        std::string source(in);
        char* src = source.data();
        std::size_t srcLeft = source.size();
        char buffer[1024];
        while (srcLeft > 0)
        {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t r = ::iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (r != static_cast<std::size_t>(-1))
                break;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut off at the end)
            out += '?';
            const std::size_t n = std::min(srcLeft, skip(std::string_view(src, srcLeft)));
            src += n;
            srcLeft -= n;
            ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        ::iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        return out;
    }

private:
    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
};

// Length of the UTF-8 sequence that starts `s`; for a malformed one, the bytes up to where
// it breaks off, so that each broken sequence becomes one '?'.
std::size_t Utf8Length(std::string_view s)
{
    const auto b = static_cast<unsigned char>(s[0]);
    const std::size_t n = b < 0xC2 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 1;
    std::size_t i = 1;
    while (i < n && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

bool IsAscii(std::string_view s)
{
    for (char c : s)
    {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// A text of '?' per character, when iconv has no table for the code page.
std::string Question(std::string_view s, bool utf8)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();)
    {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80                              ? 1
                              : utf8                                ? Utf8Length(s.substr(i))
                              : (IsLeadByte(b) && i + 1 < s.size()) ? 2
                                                                    : 1;
        out += b < 0x80 ? static_cast<char>(b) : '?';
        i += n;
    }
    return out;
}

} // namespace

void SetCodePage(int codePage)
{
    g_codePage = IsKnown(codePage) ? codePage : 1252;
}

int GetCodePage()
{
    return g_codePage;
}

std::string CodePageToUtf8(std::string_view bytes)
{
    if (IsAscii(bytes))
        return std::string(bytes);
    CConverter converter(true, GetCodePage());
    if (!converter.IsOpen())
        return Question(bytes, false);
    return converter.Convert(bytes, [](std::string_view) { return std::size_t{1}; });
}

std::string Utf8ToCodePage(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    CConverter converter(false, GetCodePage());
    if (!converter.IsOpen())
        return Question(utf8, true);
    return converter.Convert(utf8, Utf8Length);
}

bool IsLeadByte(unsigned char byte)
{
    switch (GetCodePage())
    {
    case 936:
    case 949:
    case 950:
        return byte >= 0x81 && byte <= 0xFE;
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    default:
        return false;
    }
}

std::string TruncateBytes(std::string_view bytes, std::size_t maxBytes)
{
    if (bytes.size() <= maxBytes)
        return std::string(bytes);
    std::size_t end = 0;
    while (end < maxBytes)
    {
        const std::size_t n =
            (IsLeadByte(static_cast<unsigned char>(bytes[end])) && end + 1 < bytes.size()) ? 2 : 1;
        if (end + n > maxBytes)
            break;
        end += n;
    }
    return std::string(bytes.substr(0, end));
}

} // namespace sys
