#pragma once
// Windows-style paths ("Art\\Units\\units_32.pcx") onto the file system.
#include <string>
#include <vector>

namespace sys
{

// Maps a path onto the file system.
//
// Paths the editor builds inside the game folders are Windows-style: "\\" and "/" both
// separate, "." and ".." are collapsed first, and a name that does not exist as written is
// looked up without regard to ASCII case (when two folders differ only in case, both are
// tried). Such a path is relative (to the working folder), or starts with a game folder
// (SetGameFolders) or the folder of a path the user chose, followed by "\\".
//
// Every other absolute path is a path of this system and is returned as it is: the paths the
// user chose (AddUserPath), and those without a "\\". An absolute path with a "\\" on a
// folder nobody named is native up to the last "/" before its first "\\" (unless it exists
// as written). When nothing matches, the path keeps the rest as written, with "/" separators.
std::string ResolvePath(const std::string& path);

// A Windows-style path below a native folder (used as it is), looked up as above.
std::string ResolveBelow(const std::string& nativeFolder, const std::string& windowsStylePath);

// The install folders (native, absolute) below which the editor builds its paths.
void SetGameFolders(const std::vector<std::string>& folders);
// A path the user chose (file dialog, command line, dropped file, recent file): the last 64
// are used as they are.
void AddUserPath(const std::string& nativePath);
void ForgetUserPaths();

bool FileExists(const std::string& path);   // through ResolvePath; regular files only
bool FolderExists(const std::string& path); // through ResolvePath

// The name and the folder (with its separator; "" when none) of a path; "\\" separates only
// in the Windows-style part of it (see ResolvePath).
std::string AfterLastSeparator(const std::string& path);
std::string UpToLastSeparator(const std::string& path);

bool IsReadOnly(const std::string& nativePath); // exists and not writable by this user

std::string CurrentFolder();
bool SetCurrentFolder(const std::string& nativePath);
std::string MakeAbsolute(const std::string& nativePath);

} // namespace sys
