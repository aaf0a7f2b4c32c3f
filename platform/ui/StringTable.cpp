/*
 * Parses the embedded string resources into one map from id to text and answers lookups from it.
 * Table() cuts the strings/ entries into lines, and Unescape turns the escapes of each text into
 * characters; the public functions only read the finished map.
 */
#include "StringTable.h"

#include "Resources.h"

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
        // A lone backslash at the end of the text has nothing to escape and is kept.
        if (c == '\\' && i + 1 < s.size())
        {
            char n = s[++i];
            switch (n)
            {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            // Any other escaped character just loses its backslash, which covers the backslash
            // itself and the quote.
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
    // Built on the first call; the initialisation of a local static is thread-safe.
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
                // After a last line without a newline this lies past the end and stops the loop.
                pos = end + 1;
                if (!line.empty() && line.back() == '\r')
                    line.remove_suffix(1);
                if (line.empty() || line[0] == '#')
                    continue;
                size_t tab = line.find('\t');
                if (tab == std::string_view::npos)
                    continue;
                // strtoul needs a terminated string, hence the copy; text that is not a number
                // yields id 0.
                unsigned id = static_cast<unsigned>(std::strtoul(std::string(line.substr(0, tab)).c_str(), nullptr, 10));
                // A later line with the same id replaces the earlier one.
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
    // A newline ends each item: "A\nB\n" gives A and B.
    for (size_t nl; (nl = s.find('\n', pos)) != std::string::npos; pos = nl + 1)
        out.push_back(s.substr(pos, nl - pos));
    return out;
}
} // namespace vorn
