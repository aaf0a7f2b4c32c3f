#pragma once
// Filter entries of the file dialogs: "Name (*.a;*.b)", patterns inside the last parentheses,
// matched without regard to case ("*.*" matches every name).
#include <string>
#include <vector>

namespace vorn
{
// "name" when it already shows "(*ext)", else "name (*ext)".
std::string MakeFilterEntry(const std::string& name, const std::string& ext);
std::vector<std::string> FilterPatterns(const std::string& entry);
bool MatchesPattern(const std::string& fileName, const std::string& pattern);
// The file name (after the last separator) matches one of the entry's patterns.
bool FileMatchesFilter(const std::string& path, const std::string& entry);
// The entry for Qt's dialogs: each pattern spelled so that it matches in any letter case.
std::string QtFilterEntry(const std::string& entry);
// A saved name without an extension gets the one of the chosen filter (its first concrete
// pattern), else defaultExt (without the dot; empty adds nothing).
std::string AddDefaultExtension(const std::string& path, const std::vector<std::string>& filters,
                                int filterIndex, const std::string& defaultExt);
} // namespace vorn
