#include "ResString.h"

#include "Resources.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

namespace vorn
{
namespace
{
// Lines "ID<TAB>text"; '#' at the start of a line is a comment. The text takes the escapes
// \n, \t, \\ and \".
std::string Unescape(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i)
    {
        char c = s[i];
        if (c == '\\' && i + 1 < s.size())
        {
            char n = s[++i];
            switch (n)
            {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            default: out += n; break;
            }
        }
        else
            out += c;
    }
    return out;
}

const std::unordered_map<unsigned, std::string>& Table()
{
    static const std::unordered_map<unsigned, std::string> table = [] {
        std::unordered_map<unsigned, std::string> t;
        for (const res::Entry* e = res::Entries(); e->name; ++e)
        {
            std::string_view name(e->name);
            if (name.substr(0, 8) != "strings/")
                continue;
            std::string_view data(reinterpret_cast<const char*>(e->data), e->size);
            size_t pos = 0;
            while (pos < data.size())
            {
                size_t end = data.find('\n', pos);
                if (end == std::string_view::npos)
                    end = data.size();
                std::string_view line = data.substr(pos, end - pos);
                pos = end + 1;
                if (!line.empty() && line.back() == '\r')
                    line.remove_suffix(1);
                if (line.empty() || line[0] == '#')
                    continue;
                size_t tab = line.find('\t');
                if (tab == std::string_view::npos)
                    continue;
                unsigned id = static_cast<unsigned>(std::strtoul(std::string(line.substr(0, tab)).c_str(), nullptr, 10));
                t[id] = Unescape(line.substr(tab + 1));
            }
        }
        return t;
    }();
    return table;
}
} // namespace

std::string LoadResString(unsigned id)
{
    auto it = Table().find(id);
    return it == Table().end() ? std::string() : it->second;
}

bool HasResString(unsigned id) { return Table().count(id) != 0; }

std::vector<std::string> LoadResStringList(unsigned id)
{
    std::vector<std::string> out;
    std::string s = LoadResString(id);
    size_t pos = 0;
    for (size_t nl; (nl = s.find('\n', pos)) != std::string::npos; pos = nl + 1)
        out.push_back(s.substr(pos, nl - pos));
    return out;
}

std::string FormatMessageText(const std::string& format, const std::vector<std::string>& args)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i)
    {
        char c = format[i];
        if (c == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9')
        {
            size_t n = static_cast<size_t>(format[i + 1] - '1');
            if (n < args.size())
            {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string FormatMessageId(unsigned stringId, const std::vector<std::string>& args)
{
    return FormatMessageText(LoadResString(stringId), args);
}

std::string FormatPrintf(const std::string& format, const std::vector<PrintfArg>& args)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        char c = format[i];
        if (c != '%' || i + 1 >= format.size())
        {
            out += c;
            continue;
        }
        // %[flags][width]conv; flags and width are kept for numbers.
        size_t j = i + 1;
        while (j < format.size() &&
               (format[j] == '-' || format[j] == '0' || format[j] == ' ' || format[j] == '+'))
            ++j;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            ++j;
        if (j < format.size() && format[j] == 'l')
            ++j;
        if (j >= format.size())
        {
            out += c;
            continue;
        }
        char conv = format[j];
        if (conv == '%')
        {
            out += '%';
            i = j;
            continue;
        }
        std::string spec = format.substr(i, j - i);
        if (!spec.empty() && spec.back() == 'l')
            spec.pop_back();
        if (next < args.size())
        {
            const PrintfArg& a = args[next];
            char buf[64];
            if ((conv == 'd' || conv == 'i' || conv == 'u' || conv == 'x' || conv == 'X' || conv == 'c') &&
                std::holds_alternative<long long>(a))
            {
                long long v = std::get<long long>(a);
                if (conv == 'c')
                    out += static_cast<char>(v);
                else
                {
                    std::string f = spec + "ll" + (conv == 'i' ? 'd' : conv);
                    std::snprintf(buf, sizeof buf, f.c_str(), v);
                    out += buf;
                }
                ++next;
                i = j;
                continue;
            }
            if (conv == 's' && std::holds_alternative<std::string>(a))
            {
                out += std::get<std::string>(a);
                ++next;
                i = j;
                continue;
            }
        }
        out += format.substr(i, j - i + 1);
        i = j;
    }
    return out;
}

std::string FormatPrintfId(unsigned stringId, const std::vector<PrintfArg>& args)
{
    return FormatPrintf(LoadResString(stringId), args);
}
} // namespace vorn
