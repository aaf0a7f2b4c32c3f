#pragma once
// The machine part of the registry: values below HKEY_LOCAL_MACHINE.
#include <cstddef>
#include <string>
#include <string_view>

namespace sys
{

// Reads a string value, keyPath like "SOFTWARE\\Quillmore\\Zarrow" (case does not matter).
//
// When the environment variable VORNEDIT_REGISTRY names a file, the values it names come from
// it: one value a line, "KEY\\PATH\\ValueName=value", the value trimmed; a line that starts
// with '#' is a comment; a UTF-8 byte-order mark is ignored.
//
// Every other value comes from system.reg of the Wine prefix ($WINEPREFIX, else ~/.wine): for
// a SOFTWARE key its Wow6432Node form (what a 32-bit program reads) when that has the value,
// else the key itself; of repeated sections of one key the last value counts, as in Wine.
// Strings written as str(2):"..", hex(1): or hex(2): (over continued lines) are read.
//
// A value of bufferChars or more UTF-16 characters (0: no limit) does not fit the caller's
// buffer and is not read. A value that is a Windows path ("C:\\Games\\Zarrow\\"), from either
// source, is mapped onto the prefix's drives and looked up without regard to case; a trailing
// separator of the value is kept.
bool ReadMachineString(const std::string& keyPath, const std::string& valueName, std::string& value,
                       std::size_t bufferChars = 0);

// The raw value in the text of an override file or of system.reg, as ReadMachineString finds
// it there (no limit, no mapping).
bool FindOverrideValue(std::string_view text, const std::string& keyPath, const std::string& valueName,
                       std::string& value);
bool FindWineValue(std::string_view text, const std::string& keyPath, const std::string& valueName,
                   std::string& value);

} // namespace sys
