#include "Registry.h"

#include "Path.h"
#include "TempFile.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace sys
{

namespace
{

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Calls fn(line) for every line of the text, without its line end, until fn returns false.
template <typename Fn> void ForEachLine(std::string_view all, Fn fn)
{
    std::size_t start = 0;
    while (start < all.size())
    {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!fn(line))
            return;
        start = end + 1;
    }
}

std::string_view AsText(const std::vector<unsigned char>& bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool FindInOverride(std::string_view text, const std::string& wanted, std::string& value)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    bool found = false;
    ForEachLine(text,
                [&](std::string_view line)
                {
                    if (line.empty() || line.front() == '#')
                        return true;
                    const std::size_t eq = line.find('=');
                    if (eq == std::string_view::npos || !EqualNoCase(Trim(line.substr(0, eq)), wanted))
                        return true;
                    value.assign(Trim(line.substr(eq + 1)));
                    found = true;
                    return false;
                });
    return found;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
class CUtf16ToUtf8
{
public:
    explicit CUtf16ToUtf8(std::string& out) : m_out(out) {}
    void Unit(char32_t u)
    {
        if (u >= 0xD800 && u < 0xDC00)
        {
            Flush();
            m_high = u;
            return;
        }
        if (u >= 0xDC00 && u < 0xE000)
        {
            AppendUtf8(m_out, m_high != 0 ? 0x10000 + ((m_high - 0xD800) << 10) + (u - 0xDC00) : 0xFFFD);
            m_high = 0;
            return;
        }
        Flush();
        AppendUtf8(m_out, u);
    }
    void Flush()
    {
        if (m_high != 0)
            AppendUtf8(m_out, 0xFFFD);
        m_high = 0;
    }

private:
    std::string& m_out;
    char32_t m_high = 0;
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes the escapes of the Wine registry text format up to the closing `stop` character
// character; `pos` is left after it. \xHHHH are UTF-16 code units, written as UTF-8.
// Without the closing character the text is malformed and `closed` is false.
std::string Unescape(std::string_view s, std::size_t& pos, char stop, bool& closed)
{
    std::string out;
    CUtf16ToUtf8 utf(out);
    auto emit = [&](char32_t unit) { utf.Unit(unit); };
    while (pos < s.size() && s[pos] != stop)
    {
        char c = s[pos++];
        if (c != '\\' || pos >= s.size())
        {
            utf.Flush();
            out += c; // bytes other than escapes are kept as they are
            continue;
        }
        c = s[pos++];
        switch (c)
        {
        case 'n':
            emit('\n');
            break;
        case 'r':
            emit('\r');
            break;
        case 't':
            emit('\t');
            break;
        case 'a':
            emit('\a');
            break;
        case 'b':
            emit('\b');
            break;
        case 'e':
            emit(0x1B);
            break;
        case 'f':
            emit('\f');
            break;
        case 'v':
            emit('\v');
            break;
        case 'x':
        {
            char32_t unit = 0;
            int digits = 0;
            while (digits < 4 && pos < s.size() && HexDigit(s[pos]) >= 0)
            {
                unit = unit * 16 + static_cast<char32_t>(HexDigit(s[pos++]));
                ++digits;
            }
            if (digits == 0)
                emit('x');
            else
                emit(unit);
            break;
        }
        default:
            if (c >= '0' && c <= '7')
            {
                char32_t unit = static_cast<char32_t>(c - '0');
                for (int digits = 1; digits < 3 && pos < s.size() && s[pos] >= '0' && s[pos] <= '7'; ++digits)
                    unit = unit * 8 + static_cast<char32_t>(s[pos++] - '0');
                emit(unit);
            }
            else
            {
                emit(static_cast<unsigned char>(c)); // "\\", "\"", "\[" and the like
            }
            break;
        }
    }
    utf.Flush();
    closed = pos < s.size();
    if (closed)
        ++pos;
    return out;
}

std::string WithoutTrailingSeparators(std::string key)
{
    while (!key.empty() && key.back() == '\\')
        key.pop_back();
    return key;
}

// The key paths to look for, the preferred first: for SOFTWARE keys the view of a 32-bit
// program, then the key itself.
std::vector<std::string> KeyForms(const std::string& keyPath)
{
    const std::string key = WithoutTrailingSeparators(keyPath);
    std::vector<std::string> forms;
    const std::string_view software = "software\\";
    if (key.size() > software.size() &&
        EqualNoCase(std::string_view(key).substr(0, software.size()), software))
        forms.push_back("Software\\Wow6432Node\\" + key.substr(software.size()));
    forms.push_back(key);
    return forms;
}

// The text of REG_SZ or REG_EXPAND_SZ data that Wine wrote as hex: comma-separated bytes of
// UTF-16LE, ending with a zero unit. False when the list is malformed.
bool DecodeHexString(std::string_view list, std::string& out)
{
    std::string units;
    std::size_t pos = 0;
    while (pos < list.size())
    {
        while (pos < list.size() && (list[pos] == ' ' || list[pos] == '\t' || list[pos] == '\\'))
            ++pos;
        if (pos >= list.size())
            break;
        const int hi = HexDigit(list[pos]);
        const int lo = pos + 1 < list.size() ? HexDigit(list[pos + 1]) : -1;
        if (hi < 0)
            return false;
        if (lo < 0)
        {
            units += static_cast<char>(hi);
            ++pos;
        }
        else
        {
            units += static_cast<char>(hi * 16 + lo);
            pos += 2;
        }
        while (pos < list.size() && (list[pos] == ' ' || list[pos] == '\t'))
            ++pos;
        if (pos < list.size() && list[pos] != ',')
            return false;
        ++pos;
    }
    out.clear();
    CUtf16ToUtf8 utf(out);
    for (std::size_t i = 0; i + 1 < units.size(); i += 2)
    {
        const char32_t u = static_cast<unsigned char>(units[i]) |
                           (static_cast<char32_t>(static_cast<unsigned char>(units[i + 1])) << 8);
        if (u == 0)
            break;
        utf.Unit(u);
    }
    utf.Flush();
    return true;
}

// The string value in the text of system.reg under one of the key forms: the earliest form
// that has it, and of sections of the same key the last, as Wine loads the file.
bool FindInWineText(std::string_view text, const std::vector<std::string>& keys, const std::string& valueName,
                    std::string& value)
{
    std::size_t best = keys.size();
    std::size_t section = keys.size(); // the key form of the current section; size() for others
    std::string joined;                // a hex value continued over lines
    ForEachLine(text,
                [&](std::string_view line)
                {
                    if (!joined.empty())
                    {
                        joined.append(Trim(line));
                        if (!joined.empty() && joined.back() == '\\')
                            return true;
                        line = joined;
                    }
                    else if (!line.empty() && line.front() == '[')
                    {
                        std::size_t pos = 1;
                        bool closed = false;
                        const std::string name = Unescape(line, pos, ']', closed);
                        section = keys.size();
                        for (std::size_t i = 0; closed && i < keys.size(); ++i)
                        {
                            if (EqualNoCase(name, keys[i]))
                                section = i;
                        }
                        return true;
                    }
                    if (section >= keys.size() || section > best)
                    {
                        joined.clear();
                        return true;
                    }
                    std::string name;
                    std::size_t pos = 0;
                    bool closed = true;
                    if (!line.empty() && line.front() == '"')
                    {
                        pos = 1;
                        name = Unescape(line, pos, '"', closed);
                    }
                    else if (line.empty() || line.front() != '@') // '@': the default value, no name
                    {
                        joined.clear();
                        return true;
                    }
                    else
                    {
                        pos = 1;
                    }
                    if (!closed || !EqualNoCase(name, valueName) || pos >= line.size() || line[pos] != '=')
                    {
                        joined.clear();
                        return true;
                    }
                    std::string_view data = line.substr(pos + 1);
                    std::string text;
                    if (data.substr(0, 7) == "hex(1):" || data.substr(0, 7) == "hex(2):")
                    {
                        if (joined.empty() && !data.empty() && data.back() == '\\')
                        {
                            joined.assign(line);
                            return true;
                        }
                        const bool ok = DecodeHexString(data.substr(7), text);
                        joined.clear();
                        if (!ok)
                            return true;
                    }
                    else
                    {
                        joined.clear();
                        if (data.substr(0, 7) == "str(2):")
                            data.remove_prefix(7);
                        if (data.empty() || data.front() != '"')
                            return true; // not a string value
                        std::size_t dataPos = 1;
                        text = Unescape(data, dataPos, '"', closed);
                        if (!closed)
                            return true;
                    }
                    value = std::move(text);
                    best = section;
                    return true;
                });
    return best < keys.size();
}

bool IsWindowsPath(const std::string& s)
{
    const char d = FoldAscii(s.empty() ? '\0' : s[0]);
    return s.size() >= 2 && d >= 'a' && d <= 'z' && s[1] == ':' &&
           (s.size() == 2 || s[2] == '\\' || s[2] == '/');
}

bool IsFolder(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "C:\\Games\\Zarrow\\" -> "<prefix>/dosdevices/c:/Games/Zarrow/" (or drive_c for C:).
bool MapWindowsPath(const std::string& prefix, const std::string& windowsPath, std::string& out)
{
    const char drive = FoldAscii(windowsPath[0]);
    std::string base = prefix + "/dosdevices/" + drive + ":";
    if (!IsFolder(base))
    {
        if (drive != 'c')
            return false;
        base = prefix + "/drive_c";
    }
    out = ResolveBelow(base, windowsPath.substr(2));
    return true;
}

} // namespace

bool FindOverrideValue(std::string_view text, const std::string& keyPath, const std::string& valueName,
                       std::string& value)
{
    return FindInOverride(text, WithoutTrailingSeparators(keyPath) + "\\" + valueName, value);
}

bool FindWineValue(std::string_view text, const std::string& keyPath, const std::string& valueName,
                   std::string& value)
{
    return FindInWineText(text, KeyForms(keyPath), valueName, value);
}

std::string WinePrefix()
{
    std::string prefix;
    if (const char* env = std::getenv("WINEPREFIX"); env != nullptr && *env != '\0')
        prefix = env;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        prefix = std::string(home) + "/.wine";
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.pop_back();
    return prefix;
}

std::size_t Utf16Length(std::string_view utf8)
{
    std::size_t n = 0;
    for (char c : utf8)
    {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80)
            n += b >= 0xF0 ? 2 : 1;
    }
    return n;
}

bool ReadMachineString(const std::string& keyPath, const std::string& valueName, std::string& value,
                       std::size_t bufferChars)
{
    const std::string prefix = WinePrefix();
    std::string raw;
    bool found = false;
    std::vector<unsigned char> bytes;
    const char* overrideFile = std::getenv("VORNEDIT_REGISTRY");
    if (overrideFile != nullptr && *overrideFile != '\0' && ReadWholeFile(overrideFile, bytes))
        found = FindOverrideValue(AsText(bytes), keyPath, valueName, raw);
    if (!found && !prefix.empty() && ReadWholeFile(prefix + "/system.reg", bytes))
        found = FindWineValue(AsText(bytes), keyPath, valueName, raw);
    if (!found || (bufferChars != 0 && Utf16Length(raw) >= bufferChars))
        return false;
    if (!IsWindowsPath(raw))
    {
        value = raw;
        return true;
    }
    return !prefix.empty() && MapWindowsPath(prefix, raw, value);
}

} // namespace sys
