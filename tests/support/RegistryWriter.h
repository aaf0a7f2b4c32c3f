#pragma once
// Writes the text of a Wine registry file (system.reg) and of a registry override file, for
// test fixtures and fuzz seeds.
#include <cstdio>
#include <string>
#include <string_view>

namespace reg
{

// UTF-8 to UTF-16 code units (malformed bytes become U+FFFD).
inline std::u16string ToUtf16(std::string_view utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();)
    {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (n == 0 || i + n > utf8.size())
        {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (c >= 0x10000)
        {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
        {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// A name or string as Wine quotes it: backslash and quote escaped, other characters outside
// printable ASCII as \xHHHH of their UTF-16 units.
inline std::string Escape(std::string_view utf8)
{
    std::string out;
    char buf[8];
    for (char16_t u : ToUtf16(utf8))
    {
        if (u == '\\' || u == '"')
        {
            out += '\\';
            out += static_cast<char>(u);
        }
        else if (u == '\n')
        {
            out += "\\n";
        }
        else if (u >= 0x20 && u < 0x7F)
        {
            out += static_cast<char>(u);
        }
        else
        {
            std::snprintf(buf, sizeof buf, "\\x%04x", static_cast<unsigned>(u));
            out += buf;
        }
    }
    return out;
}

// "[Software\\\\Quillmore\\\\Zarrow] 1700000000" and the time line Wine writes below it.
inline std::string Key(std::string_view path)
{
    return "\n[" + Escape(path) + "] 1700000000\n#time=1d9f0e3c2a1b2c3\n";
}

inline std::string StringValue(std::string_view name, std::string_view utf8, bool expand = false)
{
    return "\"" + Escape(name) + "\"=" + (expand ? "str(2):" : "") + "\"" + Escape(utf8) + "\"\n";
}

// A string value in Wine's hex form (kind 1: REG_SZ, 2: REG_EXPAND_SZ): the UTF-16LE bytes
// with the ending zero, continued over lines as Wine wraps them.
inline std::string HexStringValue(std::string_view name, std::string_view utf8, int kind)
{
    std::string out = "\"" + Escape(name) + "\"=hex(" + std::to_string(kind) + "):";
    std::size_t column = out.size();
    char buf[4];
    bool first = true;
    for (char16_t u : ToUtf16(utf8) + u'\0')
    {
        for (unsigned b : {unsigned(u & 0xFF), unsigned(u >> 8)})
        {
            if (!first)
            {
                out += ',';
                ++column;
                if (column > 76)
                {
                    out += "\\\n  ";
                    column = 2;
                }
            }
            first = false;
            std::snprintf(buf, sizeof buf, "%02x", b);
            out += buf;
            column += 2;
        }
    }
    return out + "\n";
}

inline std::string Header()
{
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n";
}

// One line of the override file.
inline std::string OverrideLine(std::string_view keyPath, std::string_view valueName, std::string_view value)
{
    return std::string(keyPath) + "\\" + std::string(valueName) + "=" + std::string(value) + "\n";
}

} // namespace reg
