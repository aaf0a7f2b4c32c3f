#include "CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <span>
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

    // Converts `in` one character at a time (`length(rest)` bytes; ASCII is kept as it is),
    // so that a character iconv cannot convert never takes its neighbours with it: for such
    // a character `bad(character, out)` appends what stands for it.
    template <typename Length, typename Bad> std::string Convert(std::string_view in, Length length, Bad bad)
    {
        std::string out;
        out.reserve(in.size() + in.size() / 2);
        for (std::size_t i = 0; i < in.size();)
        {
            if (static_cast<unsigned char>(in[i]) < 0x80)
            {
                out += in[i++];
                continue;
            }
            const std::size_t n = std::max<std::size_t>(1, std::min(in.size() - i, length(in.substr(i))));
            const std::string_view character = in.substr(i, n);
            char source[4];
            std::copy(character.begin(), character.end(), source);
            char buffer[16];
            char* src = source;
            std::size_t srcLeft = n;
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            if (::iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
                bad(character, out);
            else
                out.append(buffer, static_cast<std::size_t>(dst - buffer));
            i += n;
        }
        return out;
    }

private:
    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
};

// The converter of this thread for a direction and code page, opened once.
CConverter& CachedConverter(bool toUtf8, int cp)
{
    struct Slot
    {
        int cp = 0;
        std::unique_ptr<CConverter> converter;
    };
    thread_local Slot slots[2];
    Slot& slot = slots[toUtf8 ? 1 : 0];
    if (!slot.converter || slot.cp != cp)
    {
        slot.converter = std::make_unique<CConverter>(toUtf8, cp);
        slot.cp = cp;
    }
    return *slot.converter;
}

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

bool IsTrailByte(int cp, unsigned char b)
{
    switch (cp)
    {
    case 936:
        return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
    case 950:
        return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
    case 932:
        return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
    case 949:
        return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
    default:
        return false;
    }
}

// Bytes of the character that starts `s`: a lead byte and a trail byte are one character;
// a lead byte without a valid trail stands alone.
std::size_t CharLength(int cp, std::string_view s)
{
    return s.size() >= 2 && IsLeadByte(static_cast<unsigned char>(s[0])) &&
                   IsTrailByte(cp, static_cast<unsigned char>(s[1]))
               ? 2
               : 1;
}

// The user-defined ranges of code pages 936 and 950 that iconv does not map, and the
// private-use characters they stand for, lead byte by lead byte.
struct UserRange
{
    unsigned char leadFirst, leadLast;
    unsigned char trailFirst, trailLast, trail2First, trail2Last; // two spans of trail bytes
    char32_t first;                                               // the character of the first pair
};
constexpr UserRange kUserRanges936[] = {
    {0xAA, 0xAF, 0xA1, 0xFE, 0x01, 0x00, 0xE000},
    {0xF8, 0xFE, 0xA1, 0xFE, 0x01, 0x00, 0xE234},
    {0xA1, 0xA7, 0x40, 0x7E, 0x80, 0xA0, 0xE4C6},
};
constexpr UserRange kUserRanges950[] = {
    {0xFA, 0xFE, 0x40, 0x7E, 0xA1, 0xFE, 0xE000},
    {0x8E, 0xA0, 0x40, 0x7E, 0xA1, 0xFE, 0xE311},
    {0x81, 0x8D, 0x40, 0x7E, 0xA1, 0xFE, 0xEEB8},
};

std::span<const UserRange> UserRanges(int cp)
{
    if (cp == 936)
        return kUserRanges936;
    if (cp == 950)
        return kUserRanges950;
    return {};
}

int FirstSpan(const UserRange& r)
{
    return r.trailLast - r.trailFirst + 1;
}

int TrailCount(const UserRange& r)
{
    return FirstSpan(r) + (r.trail2Last >= r.trail2First ? r.trail2Last - r.trail2First + 1 : 0);
}

int TrailIndex(const UserRange& r, unsigned char trail)
{
    if (trail >= r.trailFirst && trail <= r.trailLast)
        return trail - r.trailFirst;
    if (trail >= r.trail2First && trail <= r.trail2Last)
        return FirstSpan(r) + (trail - r.trail2First);
    return -1;
}

// The private-use character of a user-defined pair; 0 when the pair is not one.
char32_t UserPairToChar(int cp, unsigned char lead, unsigned char trail)
{
    for (const UserRange& r : UserRanges(cp))
    {
        const int t = TrailIndex(r, trail);
        if (lead >= r.leadFirst && lead <= r.leadLast && t >= 0)
            return r.first + static_cast<char32_t>((lead - r.leadFirst) * TrailCount(r) + t);
    }
    return 0;
}

// The user-defined pair of a private-use character; false when it has none.
bool CharToUserPair(int cp, char32_t c, std::string& out)
{
    for (const UserRange& r : UserRanges(cp))
    {
        const int count = TrailCount(r);
        const char32_t size = static_cast<char32_t>((r.leadLast - r.leadFirst + 1) * count);
        if (c < r.first || c >= r.first + size)
            continue;
        const int n = static_cast<int>(c - r.first);
        const int t = n % count;
        out += static_cast<char>(r.leadFirst + n / count);
        out += static_cast<char>(t < FirstSpan(r) ? r.trailFirst + t : r.trail2First + (t - FirstSpan(r)));
        return true;
    }
    return false;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
        return;
    }
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// The character of a well-formed three-byte UTF-8 sequence at the start of `s`, else 0.
char32_t DecodeUtf8Bmp(std::string_view s)
{
    if (s.size() < 3 || (static_cast<unsigned char>(s[0]) & 0xF0) != 0xE0)
        return 0;
    const char32_t c = (static_cast<char32_t>(s[0] & 0x0F) << 12) |
                       (static_cast<char32_t>(s[1] & 0x3F) << 6) | static_cast<char32_t>(s[2] & 0x3F);
    return Utf8Length(s) == 3 && c >= 0x800 ? c : 0;
}

// A text of '?' per character, when iconv has no table for the code page.
std::string Question(std::string_view s, bool utf8)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();)
    {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1
                              : utf8   ? Utf8Length(s.substr(i))
                                       : CharLength(GetCodePage(), s.substr(i));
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
    const int cp = GetCodePage();
    CConverter& converter = CachedConverter(true, cp);
    if (!converter.IsOpen())
        return Question(bytes, false);
    return converter.Convert(
        bytes, [cp](std::string_view rest) { return CharLength(cp, rest); },
        [cp](std::string_view character, std::string& out)
        {
            const char32_t c = character.size() == 2
                                   ? UserPairToChar(cp, static_cast<unsigned char>(character[0]),
                                                    static_cast<unsigned char>(character[1]))
                                   : 0;
            if (c != 0)
                AppendUtf8(out, c);
            else
                out += '?';
        });
}

std::string Utf8ToCodePage(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    const int cp = GetCodePage();
    CConverter& converter = CachedConverter(false, cp);
    if (!converter.IsOpen())
        return Question(utf8, true);
    return converter.Convert(utf8, Utf8Length,
                             [cp](std::string_view character, std::string& out)
                             {
                                 const char32_t c = DecodeUtf8Bmp(character);
                                 if (c == 0 || !CharToUserPair(cp, c, out))
                                     out += '?';
                             });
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

std::size_t CharBytes(std::string_view bytes)
{
    return bytes.empty() ? 0 : CharLength(GetCodePage(), bytes);
}

std::string Utf8ToCodePageKeeping(std::string_view utf8, std::string_view original)
{
    if (CodePageToUtf8(original) == utf8)
        return std::string(original);
    return Utf8ToCodePage(utf8);
}

std::string TruncateBytes(std::string_view bytes, std::size_t maxBytes)
{
    if (bytes.size() <= maxBytes)
        return std::string(bytes);
    std::size_t end = 0;
    while (end < maxBytes)
    {
        const std::size_t n = CharBytes(bytes.substr(end));
        if (end + n > maxBytes)
            break;
        end += n;
    }
    return std::string(bytes.substr(0, end));
}

} // namespace sys
