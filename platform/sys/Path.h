#pragma once
// Windows-style paths ("Art\\Units\\units_32.pcx") onto the file system.
#include <string>

namespace sys
{

// "\\" and "/" both separate; a component that does not exist as written is looked up
// without regard to ASCII case, component by component; relative paths stay relative to
// the current folder. Returns the native path, which is the path as given with "/"
// separators when nothing matches.
std::string ResolvePath(const std::string& windowsStylePath);

bool FileExists(const std::string& path);   // through ResolvePath; regular files only
bool FolderExists(const std::string& path); // through ResolvePath

std::string AfterLastSeparator(const std::string& path); // accepts "\\" and "/"
std::string UpToLastSeparator(const std::string& path);  // including the separator; "" when none

bool IsReadOnly(const std::string& nativePath); // exists and not writable by this user

std::string CurrentFolder();
bool SetCurrentFolder(const std::string& nativePath);
std::string MakeAbsolute(const std::string& nativePath);

} // namespace sys
