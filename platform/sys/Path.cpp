#include "Path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>

namespace sys
{

namespace
{

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size(); ++i)
    {
        if (b[i] == '\0' || FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return b[i] == '\0';
}

bool Exists(const std::string& path)
{
    struct stat st
    {
    };
    return ::lstat(path.empty() ? "." : path.c_str(), &st) == 0;
}

// The entries of `folder` equal to `name` without regard to case, other than `name` itself,
// in byte order, so that the choice does not depend on the directory order.
std::vector<std::string> OtherCases(const std::string& folder, const std::string& name)
{
    std::vector<std::string> found;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return found;
    while (const dirent* entry = ::readdir(dir))
    {
        if (name != entry->d_name && EqualNoCase(name, entry->d_name))
            found.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

struct Component
{
    std::string name;
    bool fixed; // a name of this system, used as it is
};

// Finds the names of `parts` on disk: the name as written first, then the other names equal
// to it without regard to case; a folder below which the rest is missing gives way to the
// next one. The deepest partial match (the rest as written) when nothing matches whole.
class CLookup
{
public:
    CLookup(const std::vector<Component>& parts, std::string start) : m_parts(parts)
    {
        // Names of this system and leading ".." are taken as they are.
        std::size_t i = 0;
        for (; i < parts.size() && (parts[i].fixed || parts[i].name == ".."); ++i)
            start += (i > 0 ? "/" : "") + parts[i].name;
        m_bestDepth = i;
        m_best = Join(start, i);
        Walk(start, i);
    }
    const std::string& Result() const { return m_best; }

private:
    static constexpr int kMaxFolderReads = 64; // bounds the search among case variants

    std::string Join(std::string path, std::size_t from) const
    {
        for (std::size_t i = from; i < m_parts.size(); ++i)
            path += (i > 0 ? "/" : "") + m_parts[i].name;
        return path;
    }

    // Goes one level deeper only into what exists, so the depth is that of the folders on disk.
    bool Walk(const std::string& path, std::size_t i)
    {
        if (i == m_parts.size())
        {
            m_best = path;
            return true;
        }
        const std::string& name = m_parts[i].name;
        auto tryName = [&](const std::string& candidate)
        {
            const std::string next = path + (i > 0 ? "/" : "") + candidate;
            if (i + 1 > m_bestDepth)
            {
                m_bestDepth = i + 1;
                m_best = Join(next, i + 1);
            }
            return Walk(next, i + 1);
        };
        if (Exists(path + (i > 0 ? "/" : "") + name) && tryName(name))
            return true;
        if (m_reads >= kMaxFolderReads)
            return false;
        ++m_reads;
        for (const std::string& other : OtherCases(path, name))
        {
            if (tryName(other))
                return true;
        }
        return false;
    }

    const std::vector<Component>& m_parts;
    std::string m_best;
    std::size_t m_bestDepth = 0;
    int m_reads = 0;
};

// A native folder and a Windows-style path below it, both split into names; "." dropped and
// ".." collapsed before anything is looked up.
std::vector<Component> SplitPath(const std::string& nativeFolder, const std::string& windowsStyle)
{
    std::vector<Component> parts;
    auto add = [&](std::string name, bool fixed)
    {
        if (name.empty() || name == ".")
            return;
        if (name == ".." && !parts.empty() && parts.back().name != "..")
            parts.pop_back();
        else
            parts.push_back({std::move(name), fixed});
    };
    std::string name;
    for (char c : nativeFolder)
    {
        if (c == '/')
            add(std::exchange(name, std::string()), true);
        else
            name += c;
    }
    add(std::exchange(name, std::string()), true);
    for (char c : windowsStyle)
    {
        if (IsSeparator(c))
            add(std::exchange(name, std::string()), false);
        else
            name += c;
    }
    add(std::move(name), false);
    return parts;
}

struct PathState
{
    std::mutex mutex;
    std::vector<std::string> gameFolders;
    std::vector<std::string> userPaths; // newest last
};

PathState& State()
{
    static PathState state;
    return state;
}

constexpr std::size_t kMaxUserPaths = 64;

std::string WithoutTrailingSeparators(std::string s)
{
    while (s.size() > 1 && IsSeparator(s.back()))
        s.pop_back();
    return s;
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void SetGameFolders(const std::vector<std::string>& folders)
{
    PathState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.gameFolders.clear();
    for (const std::string& f : folders)
    {
        if (!f.empty() && f.front() == '/')
            state.gameFolders.push_back(WithoutTrailingSeparators(f));
    }
}

void AddUserPath(const std::string& nativePath)
{
    if (nativePath.empty() || nativePath.front() != '/')
        return;
    PathState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    auto& paths = state.userPaths;
    paths.erase(std::remove(paths.begin(), paths.end(), nativePath), paths.end());
    paths.push_back(nativePath);
    if (paths.size() > kMaxUserPaths)
        paths.erase(paths.begin());
}

void ForgetUserPaths()
{
    PathState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.userPaths.clear();
}

std::string ResolveBelow(const std::string& nativeFolder, const std::string& windowsStylePath)
{
    if (nativeFolder.empty() && windowsStylePath.empty())
        return std::string();
    const bool absolute =
        !nativeFolder.empty() ? nativeFolder.front() == '/' : IsSeparator(windowsStylePath.front());
    const std::string& last = windowsStylePath.empty() ? nativeFolder : windowsStylePath;
    const bool trailing = !last.empty() && IsSeparator(last.back());
    const std::vector<Component> parts = SplitPath(nativeFolder, windowsStylePath);
    std::string out = CLookup(parts, absolute ? "/" : "").Result();
    if (trailing && !parts.empty())
        out += '/';
    return out;
}

namespace
{

// The length of the part of `path` that is a path of this system (used as it is); the rest
// is Windows-style, built by the editor. See ResolvePath.
std::size_t NativePrefixLength(const std::string& path)
{
    std::string gameFolder, userFolder;
    {
        PathState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        for (const std::string& p : state.userPaths)
        {
            if (p == path)
                return path.size(); // chosen by the user
            const std::string folder = p.substr(0, p.rfind('/') + 1);
            if (StartsWith(path, folder) && folder.size() > userFolder.size())
                userFolder = folder;
        }
        // The shortest: a folder built from another one ("vorn\\vornkeld") is below it.
        for (const std::string& g : state.gameFolders)
        {
            if (StartsWith(path, g) && path.size() > g.size() && path[g.size()] == '\\' &&
                (gameFolder.empty() || g.size() < gameFolder.size()))
                gameFolder = g;
        }
    }
    if (!gameFolder.empty())
        return gameFolder.size();
    if (!userFolder.empty())
        return path.find('\\', userFolder.size()) == std::string::npos ? path.size() : userFolder.size();
    if (path.empty() || !IsSeparator(path.front()))
        return 0; // relative to the working folder
    const std::size_t backslash = path.find('\\');
    if (backslash == std::string::npos || Exists(path))
        return path.size();
    // Built on a folder nobody named: native up to the last '/' before the first '\\'.
    const std::size_t slash = path.rfind('/', backslash);
    return slash == std::string::npos ? 0 : slash + 1;
}

// The position of the last separator of `path`, npos when it has none.
std::size_t LastSeparator(const std::string& path)
{
    const std::size_t native = NativePrefixLength(path);
    std::size_t pos = path.rfind('/');
    const std::size_t backslash = path.rfind('\\');
    if (backslash != std::string::npos && backslash >= native &&
        (pos == std::string::npos || backslash > pos))
        pos = backslash;
    return pos;
}

} // namespace

std::string ResolvePath(const std::string& path)
{
    const std::size_t native = NativePrefixLength(path);
    if (native == path.size())
        return path;
    return ResolveBelow(path.substr(0, native), path.substr(native));
}

bool FileExists(const std::string& path)
{
    struct stat st
    {
    };
    return !path.empty() && ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path)
{
    struct stat st
    {
    };
    return !path.empty() && ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string AfterLastSeparator(const std::string& path)
{
    const auto pos = LastSeparator(path);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string UpToLastSeparator(const std::string& path)
{
    const auto pos = LastSeparator(path);
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

bool IsReadOnly(const std::string& nativePath)
{
    return ::access(nativePath.c_str(), F_OK) == 0 && ::access(nativePath.c_str(), W_OK) != 0;
}

std::string CurrentFolder()
{
    std::vector<char> buffer(4096);
    for (;;)
    {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr)
            return std::string(buffer.data());
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

bool SetCurrentFolder(const std::string& nativePath)
{
    return !nativePath.empty() && ::chdir(nativePath.c_str()) == 0;
}

std::string MakeAbsolute(const std::string& nativePath)
{
    if (!nativePath.empty() && nativePath.front() == '/')
        return nativePath;
    std::string base = CurrentFolder();
    if (nativePath.empty())
        return base;
    if (base.empty() || base.back() != '/')
        base += '/';
    return base + nativePath;
}

} // namespace sys
