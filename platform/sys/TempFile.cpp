#include "TempFile.h"

#include "Path.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace sys
{

namespace
{

void SetError(std::string* error, const std::string& what, int err)
{
    if (error != nullptr)
        *error = what + ": " + std::strerror(err);
}

std::string FolderOf(const std::string& path)
{
    std::string folder = UpToLastSeparator(path);
    if (folder.empty())
        return ".";
    if (folder.size() > 1)
        folder.pop_back();
    return folder;
}

// The permission bits a newly created file gets: 0666 less the umask, read without
// changing it (umask(2) would briefly affect other threads).
mode_t NewFileMode()
{
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("Umask:", 0) == 0)
        {
            mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
            break;
        }
    }
    return 0666 & ~mask;
}

// Where a write to `target` really lands: the file a symbolic link points to.
bool RealTarget(const std::string& target, std::string& real, std::string* error)
{
    struct stat st
    {
    };
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
    {
        real = target;
        return true;
    }
    char* resolved = ::realpath(target.c_str(), nullptr);
    if (resolved == nullptr)
    {
        SetError(error, "cannot follow the link " + target, errno);
        return false;
    }
    real = resolved;
    std::free(resolved);
    return true;
}

// Checks that `target` may be replaced and gives the mode the new file takes.
bool TargetMode(const std::string& target, mode_t& mode, std::string* error)
{
    struct stat st
    {
    };
    if (::stat(target.c_str(), &st) != 0)
    {
        if (errno != ENOENT)
        {
            SetError(error, "cannot read the status of " + target, errno);
            return false;
        }
        mode = NewFileMode();
        return true;
    }
    if (!S_ISREG(st.st_mode))
    {
        SetError(error, target + " is not a regular file", EISDIR);
        return false;
    }
    if ((st.st_mode & 0222) == 0)
    {
        SetError(error, "cannot write " + target, EACCES);
        return false;
    }
    if (::access(target.c_str(), W_OK) != 0)
    {
        SetError(error, "cannot write " + target, errno);
        return false;
    }
    mode = st.st_mode & 07777;
    return true;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// Rewrites target in place with data, after a copy of its old bytes is on disk in
// backupFolder; a failed rewrite puts the old bytes back (the copy stays when even that fails).
bool RewriteInPlace(const std::string& target, const void* data, std::size_t size,
                    const std::string& backupFolder, std::string* error)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
    {
        SetError(error, "cannot write " + target, errno);
        return false;
    }
    std::vector<unsigned char> old;
    if (!ReadWholeFile(target, old))
    {
        SetError(error, "cannot read " + target, errno);
        ::close(fd);
        return false;
    }
    std::string backup;
    const int bfd = MakeTempFile(backupFolder, OwnedPrefix("vornedit-backup-"), backup);
    bool kept = bfd >= 0 && WriteAll(bfd, old.data(), old.size()) && ::fsync(bfd) == 0;
    if (bfd >= 0 && ::close(bfd) != 0)
        kept = false;
    if (!kept)
    {
        SetError(error, "cannot keep a copy of " + target + " in " + backupFolder, errno);
        if (!backup.empty())
            ::unlink(backup.c_str());
        ::close(fd);
        return false;
    }
    int err = 0;
    if (::ftruncate(fd, 0) != 0 || !WriteAll(fd, data, size) || ::fsync(fd) != 0)
        err = errno;
    if (err != 0)
    {
        const bool restored = ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 &&
                              WriteAll(fd, old.data(), old.size()) && ::fsync(fd) == 0;
        ::close(fd);
        SetError(error, "cannot write " + target, err);
        if (restored)
            ::unlink(backup.c_str());
        else if (error != nullptr)
            *error += "; the old file is kept in " + backup;
        return false;
    }
    if (::close(fd) != 0)
    {
        SetError(error, "cannot write " + target, errno);
        if (error != nullptr)
            *error += "; the old file is kept in " + backup;
        return false;
    }
    ::unlink(backup.c_str());
    return true;
}

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*)
{
    return (type == FTW_DP ? ::rmdir(path) : ::unlink(path)) == 0 ? 0 : -1;
}

} // namespace

std::string OwnedPrefix(const std::string& base)
{
    return base + std::to_string(static_cast<long>(::getpid())) + "-";
}

bool IsProcessAlive(long pid)
{
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

int RemoveStaleEntries(const std::string& folder, const std::string& base)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return 0;
    std::vector<std::string> stale;
    const long self = static_cast<long>(::getpid());
    while (const dirent* e = ::readdir(dir))
    {
        const std::string name = e->d_name;
        if (name.compare(0, base.size(), base) != 0)
            continue;
        std::size_t i = base.size();
        long pid = 0;
        while (i < name.size() && i < base.size() + 10 && name[i] >= '0' && name[i] <= '9')
            pid = pid * 10 + (name[i++] - '0');
        if (i == base.size() || i >= name.size() || name[i] != '-' || pid == self || IsProcessAlive(pid))
            continue;
        stale.push_back((folder.empty() ? std::string(".") : folder) + "/" + name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& path : stale)
    {
        struct stat st
        {
        };
        if (::lstat(path.c_str(), &st) != 0 || st.st_uid != ::geteuid())
            continue;
        if (S_ISDIR(st.st_mode) ? RemoveFolderTree(path) : (S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0))
            ++removed;
    }
    return removed;
}

bool IsWriteProtected(const std::string& nativePath)
{
    struct stat st
    {
    };
    if (::stat(nativePath.c_str(), &st) != 0)
        return false;
    return (st.st_mode & 0222) == 0 || ::access(nativePath.c_str(), W_OK) != 0;
}

bool SaveFileSafely(const std::string& nativeTarget, const void* data, std::size_t size, bool sync,
                    const std::string& backupFolder, std::string* error, SaveMode* mode)
{
    std::string target;
    mode_t bits = 0;
    if (nativeTarget.empty())
    {
        SetError(error, "no file name", ENOENT);
        return false;
    }
    if (!RealTarget(nativeTarget, target, error) || !TargetMode(target, bits, error))
        return false;
    const std::string folder = FolderOf(target);
    RemoveStaleEntries(folder, ".vornedit-save-");
    std::string tempPath;
    const int fd = MakeTempFile(folder, OwnedPrefix(".vornedit-save-"), tempPath);
    if (fd < 0)
    {
        const int err = errno;
        struct stat st
        {
        };
        if ((err == EACCES || err == EPERM || err == EROFS) && ::stat(target.c_str(), &st) == 0)
        {
            if (!RewriteInPlace(target, data, size, backupFolder, error))
                return false;
            if (mode != nullptr)
                *mode = SaveMode::InPlace;
            return true;
        }
        SetError(error, "cannot create a file in " + folder, err);
        return false;
    }
    int err = 0;
    if (!WriteAll(fd, data, size) || ::fchmod(fd, bits) != 0 || (sync && ::fsync(fd) != 0))
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0)
    {
        SetError(error, "cannot write " + target, err);
        ::unlink(tempPath.c_str());
        return false;
    }
    if (sync)
        SyncFolder(folder);
    if (mode != nullptr)
        *mode = SaveMode::Replaced;
    return true;
}

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    while (size > 0)
    {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string TempFolder()
{
    const char* env = std::getenv("TMPDIR");
    std::string folder = (env != nullptr && *env != '\0') ? env : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

int MakeTempFile(const std::string& folder, const std::string& prefix, std::string& outPath)
{
    std::string templ = (folder.empty() ? std::string(".") : folder);
    if (templ.back() != '/')
        templ += '/';
    templ += prefix + "XXXXXX";
    const int fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd >= 0)
        outPath = templ;
    return fd;
}

std::string MakePrivateFolder(const std::string& parent, const std::string& prefix)
{
    std::string templ = (parent.empty() ? std::string(".") : parent);
    if (templ.back() != '/')
        templ += '/';
    templ += prefix + "XXXXXX";
    if (::mkdtemp(templ.data()) == nullptr)
        return std::string();
    return templ;
}

bool RemoveFolderTree(const std::string& nativePath)
{
    if (nativePath.empty() || nativePath == "/")
        return false;
    struct stat st
    {
    };
    if (::lstat(nativePath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return ::nftw(nativePath.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

bool WriteFileAtomically(const std::string& nativeTarget, const void* data, std::size_t size,
                         std::string* error)
{
    std::string target;
    mode_t mode = 0;
    if (nativeTarget.empty())
    {
        SetError(error, "no file name", ENOENT);
        return false;
    }
    if (!RealTarget(nativeTarget, target, error) || !TargetMode(target, mode, error))
        return false;

    const std::string folder = FolderOf(target);
    std::string tempPath;
    std::string prefix = ".";
    prefix += AfterLastSeparator(target);
    prefix += '.';
    const int fd = MakeTempFile(folder, prefix, tempPath);
    if (fd < 0)
    {
        SetError(error, "cannot create a temporary file in " + folder, errno);
        return false;
    }
    int err = 0;
    if (!WriteAll(fd, data, size) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0)
    {
        SetError(error, "cannot write " + tempPath, err);
        ::unlink(tempPath.c_str());
        return false;
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0)
    {
        SetError(error, "cannot replace " + target, errno);
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool ReplaceFile(const std::string& tempPath, const std::string& target, bool durable)
{
    std::string real;
    mode_t mode = 0;
    if (tempPath.empty() || target.empty() || !RealTarget(target, real, nullptr) ||
        !TargetMode(real, mode, nullptr))
        return false;
    struct stat st
    {
    };
    if (::stat(tempPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (::chmod(tempPath.c_str(), mode) != 0)
        return false;
    if (::rename(tempPath.c_str(), real.c_str()) == 0)
    {
        if (durable)
            SyncFolder(FolderOf(real));
        return true;
    }
    if (errno != EXDEV)
        return false;
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(tempPath, bytes) || !WriteFileAtomically(real, bytes.data(), bytes.size(), nullptr))
        return false;
    ::unlink(tempPath.c_str());
    return true;
}

bool ReadWholeFile(const std::string& nativePath, std::vector<unsigned char>& out)
{
    out.clear();
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        return false;
    }
    out.reserve(static_cast<std::size_t>(st.st_size));
    unsigned char buffer[65536];
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            ::close(fd);
            out.clear();
            return false;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
}

} // namespace sys
