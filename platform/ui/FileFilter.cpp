/*
 * Parses the filter entries of file dialogs, tests file names against them and respells them for
 * Qt. FilterPatterns does the parsing for both uses: FileMatchesFilter tries a path's base name
 * against each pattern, while CaseFreePatterns rewrites the patterns that QtFilterEntry puts back
 * into an entry. AddDefaultExtension reads the same patterns to complete a saved name. No state is
 * kept between calls, so order does not matter.
 */
#include "FileFilter.h"

#include <cctype>

namespace vorn
{
namespace
{
char Lower(char c)
{
    // tolower is defined only for EOF and unsigned char values, so a negative char has to be cast
    // first.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string BaseName(const std::string& path)
{
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Glob with '*' and '?', letters compared in lower case; iterative with one backtrack point.
bool Glob(const std::string& s, const std::string& p)
{
    // starP and starS hold the latest '*' and the place in s where matching after it began. On a
    // mismatch the star takes one more character and matching resumes behind it: with "aab" and
    // "*ab", the second a fails against b, the star takes the first a, and "ab" then fits.
    size_t si = 0, pi = 0, starP = std::string::npos, starS = 0;
    while (si < s.size())
    {
        if (pi < p.size() && (p[pi] == '?' || Lower(p[pi]) == Lower(s[si])))
        {
            ++si;
            ++pi;
        }
        else if (pi < p.size() && p[pi] == '*')
        {
            starP = pi++;
            starS = si;
        }
        else if (starP != std::string::npos)
        {
            pi = starP + 1;
            si = ++starS;
        }
        else
            return false;
    }
    // Stars left over at the end match nothing, so "a*" accepts "a".
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}
} // namespace

std::string MakeFilterEntry(const std::string& name, const std::string& ext)
{
    std::string shown = "(*" + ext + ")";
    if (name.find(shown) != std::string::npos)
        return name;
    return name + " " + shown;
}

std::vector<std::string> FilterPatterns(const std::string& entry)
{
    std::vector<std::string> out;
    // Searching from the end lets the name hold parentheses too: "Scan (old) (*.tif)" yields
    // "*.tif".
    size_t open = entry.rfind('(');
    size_t close = entry.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return out;
    std::string inner = entry.substr(open + 1, close - open - 1);
    size_t pos = 0;
    // The last piece sets pos to size + 1, which ends the loop. Blank pieces are dropped, so "*.a;
    // ;*.b" gives two patterns.
    while (pos <= inner.size())
    {
        size_t semi = inner.find(';', pos);
        if (semi == std::string::npos)
            semi = inner.size();
        std::string p = inner.substr(pos, semi - pos);
        while (!p.empty() && p.front() == ' ')
            p.erase(p.begin());
        while (!p.empty() && p.back() == ' ')
            p.pop_back();
        if (!p.empty())
            out.push_back(p);
        pos = semi + 1;
    }
    return out;
}

bool MatchesPattern(const std::string& fileName, const std::string& pattern)
{
    // Glob would insist on a dot for "*.*" and refuse "README".
    if (pattern == "*.*" || pattern == "*")
        return true;
    return Glob(fileName, pattern);
}

bool FileMatchesFilter(const std::string& path, const std::string& entry)
{
    std::string name = BaseName(path);
    for (const std::string& p : FilterPatterns(entry))
        if (MatchesPattern(name, p))
            return true;
    return false;
}

std::vector<std::string> CaseFreePatterns(const std::string& entry)
{
    std::vector<std::string> out;
    for (const std::string& p : FilterPatterns(entry))
    {
        if (p == "*.*")
        {
            out.push_back("*");
            continue;
        }
        std::string spelled;
        for (char c : p)
        {
            // Only letters get a bracket pair: "*.c1" becomes "*.[cC]1".
            if (std::isalpha(static_cast<unsigned char>(c)))
            {
                spelled += '[';
                spelled += Lower(c);
                spelled += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                spelled += ']';
            }
            else
                spelled += c;
        }
        out.push_back(spelled);
    }
    return out;
}

std::string QtFilterEntry(const std::string& entry)
{
    size_t open = entry.rfind('(');
    std::string name = open == std::string::npos ? entry : entry.substr(0, open);
    std::string list;
    for (const std::string& p : CaseFreePatterns(entry))
    {
        if (!list.empty())
            list += ' ';
        list += p;
    }
    return name + "(" + list + ")";
}

std::string AddDefaultExtension(const std::string& path, const std::vector<std::string>& filters,
                                int filterIndex, const std::string& defaultExt)
{
    std::string name = BaseName(path);
    // A dot anywhere in the base name counts as an extension, so "v1.2" stays as it is; dots in
    // directory names do not count.
    if (name.empty() || name.find('.') != std::string::npos)
        return path;
    // Patterns with a wildcard after "*." are passed over: "*.*;*.txt" gives "txt", and "notes"
    // becomes "notes.txt". An index out of range leaves ext empty, so defaultExt applies.
    std::string ext;
    if (filterIndex >= 0 && static_cast<size_t>(filterIndex) < filters.size())
        for (const std::string& p : FilterPatterns(filters[static_cast<size_t>(filterIndex)]))
            if (p.size() > 2 && p.compare(0, 2, "*.") == 0 && p.find_first_of("*?", 2) == std::string::npos)
            {
                ext = p.substr(2);
                break;
            }
    if (ext.empty())
        ext = defaultExt;
    return ext.empty() ? path : path + "." + ext;
}
} // namespace vorn
