#pragma once
// Temporary files and folders, and writes that replace a file whole or not at all.
#include <cstddef>
#include <string>
#include <vector>

namespace sys
{

std::string TempFolder(); // $TMPDIR, else /tmp

// Creates a new file "<folder>/<prefix>XXXXXX" (mode 0600); returns its descriptor or -1.
int MakeTempFile(const std::string& folder, const std::string& prefix, std::string& outPath);

// Creates a new folder "<parent>/<prefix>XXXXXX" with mode 0700; "" on failure.
std::string MakePrivateFolder(const std::string& parent, const std::string& prefix);

// Removes the folder and everything below it; symbolic links are removed, not followed.
bool RemoveFolderTree(const std::string& nativePath);

// Writes the bytes to a temporary file next to the target, flushes it to disk and renames it
// over the target (an existing target keeps its permission bits; a symbolic link is written
// through). On failure the target is untouched, the temporary is gone and `error` (when given)
// tells why. A target that exists but is not writable by this user is refused.
bool WriteFileAtomically(const std::string& nativeTarget, const void* data, std::size_t size,
                         std::string* error);

// Moves tempPath over target with the same rules; across file systems the bytes are copied.
// durable false leaves out the flush of the folder (for files that need not outlive a crash).
bool ReplaceFile(const std::string& tempPath, const std::string& target, bool durable = true);

// Temporary names that say which process made them: base + process id + "-". A later run
// recognises the ones whose process is gone and removes them.
std::string OwnedPrefix(const std::string& base);
// True while a process of that id exists (also one of another user).
bool IsProcessAlive(long pid);
// Removes the entries of folder named base + a process id + "-..." whose process is gone and
// that belong to this user: files, and folders with everything below them. Returns how many.
int RemoveStaleEntries(const std::string& folder, const std::string& base);

// Exists and may not be written by this editor: no write bit at all (also for root, who could
// write past the bits), or not writable by this user.
bool IsWriteProtected(const std::string& nativePath);

// How SaveFileSafely wrote the file.
enum class SaveMode
{
    Replaced, // a whole new file was renamed over the target
    InPlace,  // no file could be made beside the target: rewritten in place from a safe copy
};

// Writes the bytes to nativeTarget so that a failure leaves the old file as it was: a new
// file beside the target (named OwnedPrefix(".vornedit-save-")) renamed over it. When no file
// can be made in the target's folder and the target exists, a copy of the old file is made in
// backupFolder first and the target is rewritten in place; a failed rewrite puts the copy back.
// With sync the bytes are on disk before the call returns. error tells why on failure.
bool SaveFileSafely(const std::string& nativeTarget, const void* data, std::size_t size, bool sync,
                    const std::string& backupFolder, std::string* error, SaveMode* mode = nullptr);

// Writes all of data to fd, going on after interruptions; false on an error.
bool WriteAll(int fd, const void* data, std::size_t size);
// Reads a whole regular file; `out` is empty on failure.
bool ReadWholeFile(const std::string& nativePath, std::vector<unsigned char>& out);

} // namespace sys
