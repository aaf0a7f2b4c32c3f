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

// Writes all of data to fd, going on after interruptions; false on an error.
bool WriteAll(int fd, const void* data, std::size_t size);
// Reads a whole regular file; `out` is empty on failure.
bool ReadWholeFile(const std::string& nativePath, std::vector<unsigned char>& out);

} // namespace sys
