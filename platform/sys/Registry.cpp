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

// Calls fn(line) for every line of the bytes.
template <typename Fn> void ForEachLine(const std::vector<unsigned char>& bytes, Fn fn)
{
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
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

bool ReadOverrideFile(const std::string& file, const std::string& wanted, std::string& value)
{
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(file, bytes))
        return false;
    bool found = false;
    ForEachLine(bytes,
                [&](std::string_view line)
                {
                    const std::string_view trimmed = Trim(line);
                    if (trimmed.empty() || trimmed.front() == '#')
                        return true;
                    const std::size_t eq = line.find('=');
                    if (eq == std::string_view::npos || !EqualNoCase(Trim(line.substr(0, eq)), wanted))
                        return true;
                    value.assign(line.substr(eq + 1));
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
    char32_t highSurrogate = 0;
    auto emit = [&](char32_t unit)
    {
        if (unit >= 0xD800 && unit < 0xDC00)
        {
            if (highSurrogate != 0)
                AppendUtf8(out, 0xFFFD);
            highSurrogate = unit;
            return;
        }
        if (unit >= 0xDC00 && unit < 0xE000)
        {
            AppendUtf8(out, highSurrogate != 0 ? 0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00)
                                               : 0xFFFD);
            highSurrogate = 0;
            return;
        }
        if (highSurrogate != 0)
            AppendUtf8(out, 0xFFFD);
        highSurrogate = 0;
        AppendUtf8(out, unit);
    };
    while (pos < s.size() && s[pos] != stop)
    {
        char c = s[pos++];
        if (c != '\\' || pos >= s.size())
        {
            if (highSurrogate != 0)
                AppendUtf8(out, 0xFFFD); // a lone surrogate
            highSurrogate = 0;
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
    if (highSurrogate != 0)
        AppendUtf8(out, 0xFFFD);
    closed = pos < s.size();
    if (closed)
        ++pos;
    return out;
}

// The key paths to look for: the key itself and, for SOFTWARE keys, its 32-bit view.
std::vector<std::string> KeyForms(const std::string& keyPath)
{
    std::string key = keyPath;
    while (!key.empty() && key.back() == '\\')
        key.pop_back();
    std::vector<std::string> forms{key};
    const std::string_view software = "software\\";
    if (key.size() > software.size() &&
        EqualNoCase(std::string_view(key).substr(0, software.size()), software))
        forms.push_back("Software\\Wow6432Node\\" + key.substr(software.size()));
    return forms;
}

// Finds the string value in system.reg under one of the key forms (earlier forms win).
bool ReadWineValue(const std::vector<unsigned char>& bytes, const std::vector<std::string>& keys,
                   const std::string& valueName, std::string& value)
{
    std::size_t best = keys.size();
    int section = -1; // index of the key form of the current section, -1 for others
    ForEachLine(bytes,
                [&](std::string_view line)
                {
                    if (!line.empty() && line.front() == '[')
                    {
                        std::size_t pos = 1;
                        bool closed = false;
                        const std::string name = Unescape(line, pos, ']', closed);
                        section = -1;
                        if (!closed)
                            return true;
                        for (std::size_t i = 0; i < keys.size(); ++i)
                        {
                            if (EqualNoCase(name, keys[i]))
                                section = static_cast<int>(i);
                        }
                        return true;
                    }
                    if (section < 0 || static_cast<std::size_t>(section) >= best)
                        return true;
                    std::string name;
                    std::size_t pos = 0;
                    bool closed = true;
                    if (!line.empty() && line.front() == '"')
                    {
                        pos = 1;
                        name = Unescape(line, pos, '"', closed);
                    }
                    else if (!line.empty() && line.front() == '@')
                    {
                        pos = 1; // the default value has an empty name
                    }
                    else
                    {
                        return true;
                    }
                    if (!closed || !EqualNoCase(name, valueName) || pos >= line.size() || line[pos] != '=')
                        return true;
                    std::string_view data = line.substr(pos + 1);
                    if (data.substr(0, 7) == "str(2):")
                        data.remove_prefix(7);
                    if (data.empty() || data.front() != '"')
                        return true; // not a string value
                    std::size_t dataPos = 1;
                    std::string text = Unescape(data, dataPos, '"', closed);
                    if (!closed)
                        return true;
                    value = std::move(text);
                    best = static_cast<std::size_t>(section);
                    return best != 0;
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
    out = ResolvePath(base + windowsPath.substr(2));
    return true;
}

} // namespace

bool ReadMachineString(const std::string& keyPath, const std::string& valueName, std::string& value)
{
    const char* overrideFile = std::getenv("VORNEDIT_REGISTRY");
    if (overrideFile != nullptr && *overrideFile != '\0')
    {
        std::string key = keyPath;
        while (!key.empty() && key.back() == '\\')
            key.pop_back();
        return ReadOverrideFile(overrideFile, key + "\\" + valueName, value);
    }

    std::string prefix;
    if (const char* env = std::getenv("WINEPREFIX"); env != nullptr && *env != '\0')
    {
        prefix = env;
    }
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    {
        prefix = std::string(home) + "/.wine";
    }
    else
    {
        return false;
    }
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.pop_back();

    std::vector<unsigned char> bytes;
    std::string raw;
    if (!ReadWholeFile(prefix + "/system.reg", bytes) ||
        !ReadWineValue(bytes, KeyForms(keyPath), valueName, raw))
        return false;
    if (!IsWindowsPath(raw))
    {
        value = raw;
        return true;
    }
    return MapWindowsPath(prefix, raw, value);
}

} // namespace sys
