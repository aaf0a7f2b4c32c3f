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
// The entry's patterns spelled so that Qt's wildcards match them in any letter case ("*.*" as
// "*", which matches names without a dot too).
std::vector<std::string> CaseFreePatterns(const std::string& entry);
// The entry with its patterns spelled as by CaseFreePatterns.
std::string QtFilterEntry(const std::string& entry);
// A saved name without an extension gets the one of the chosen filter (its first concrete
// pattern), else defaultExt (without the dot; empty adds nothing).
std::string AddDefaultExtension(const std::string& path, const std::vector<std::string>& filters,
                                int filterIndex, const std::string& defaultExt);
} // namespace vorn
