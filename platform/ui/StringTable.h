#pragma once
// The program's string table: ids and UTF-8 texts from res/strings/*.txt.
#include <string>
#include <vector>

namespace vorn
{
// The text of string id, or an empty string when the table has no such id.
std::string LoadResString(unsigned id);
bool HasResString(unsigned id);
// A list entry: the pieces that end with "\n"; text after the last "\n" is not used.
std::vector<std::string> LoadResStringList(unsigned id);
} // namespace vorn
