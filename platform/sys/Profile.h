#pragma once
// The user part of the registry: the program's settings, kept in an INI file per user.
#include <cstddef>
#include <string>
#include <vector>

namespace sys
{

// The maker's key and the application title the settings live under.
void SetProfileKeys(const std::string& company, const std::string& application);
// Keeps the settings below `folder` instead of the user's config folder ("" restores it).
void SetProfileFolderForTests(const std::string& folder);

int GetProfileInt(const std::string& section, const std::string& entry, int def);
bool WriteProfileInt(const std::string& section, const std::string& entry, int value);

std::string GetProfileString(const std::string& section, const std::string& entry, const std::string& def);
bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);

// Empty when the entry is missing.
std::vector<unsigned char> GetProfileBinary(const std::string& section, const std::string& entry);
bool WriteProfileBinary(const std::string& section, const std::string& entry, const void* data,
                        std::size_t size);
bool WriteProfileBinary(const std::string& section, const std::string& entry,
                        const std::vector<unsigned char>& data);

} // namespace sys
