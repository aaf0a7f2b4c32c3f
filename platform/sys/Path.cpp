#include "Path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` equal to `name` without regard to case; the least in byte order
// when several match, so that the choice does not depend on the directory order.
bool FindNoCase(const std::string& folder, const std::string& name, std::string& found)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return false;
    bool any = false;
    while (const dirent* entry = ::readdir(dir))
    {
        if (EqualNoCase(name, entry->d_name))
        {
            std::string candidate = entry->d_name;
            if (!any || candidate < found)
                found = std::move(candidate);
            any = true;
        }
    }
    ::closedir(dir);
    return any;
}

} // namespace

std::string ResolvePath(const std::string& windowsStylePath)
{
    const std::string& in = windowsStylePath;
    if (in.empty())
        return in;

    const bool absolute = IsSeparator(in.front());
    const bool trailing = IsSeparator(in.back());

    std::vector<std::string> parts;
    std::string part;
    for (char c : in)
    {
        if (IsSeparator(c))
        {
            if (!part.empty())
                parts.push_back(std::move(part));
            part.clear();
        }
        else
        {
            part.push_back(c);
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));

    std::string out = absolute ? "/" : "";
    bool matching = true; // false once a component is missing: nothing below it can exist
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        const std::string& name = parts[i];
        std::string chosen = name;
        if (matching && name != "." && name != "..")
        {
            const std::string folder = out.empty() ? std::string(".") : out;
            if (!Exists(out + name))
            {
                std::string found;
                if (FindNoCase(folder, name, found))
                    chosen = std::move(found);
                else
                    matching = false;
            }
        }
        out += chosen;
        if (i + 1 < parts.size())
            out += '/';
    }
    if (trailing && !parts.empty())
        out += '/';
    return out;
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
    const auto pos = path.find_last_of("\\/");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string UpToLastSeparator(const std::string& path)
{
    const auto pos = path.find_last_of("\\/");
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
