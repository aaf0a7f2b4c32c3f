#pragma once
// The machine part of the registry: values below HKEY_LOCAL_MACHINE.
#include <string>

namespace sys
{

// Reads a string value, keyPath like "SOFTWARE\\Quillmore\\Zarrow" (case does not matter).
//
// When the environment variable VORNEDIT_REGISTRY names a file, only that file is read: one
// value a line, "KEY\\PATH\\ValueName=value", lines whose first non-blank character is '#'
// are comments; the value is used as written.
//
// Otherwise the value comes from system.reg of the Wine prefix ($WINEPREFIX, else ~/.wine),
// also from the Wow6432Node form of a SOFTWARE key; a value that is a Windows path
// ("C:\\Games\\Zarrow\\") is mapped onto the prefix's drives and looked up without regard
// to case. A trailing separator of the value is kept.
bool ReadMachineString(const std::string& keyPath, const std::string& valueName, std::string& value);

} // namespace sys
