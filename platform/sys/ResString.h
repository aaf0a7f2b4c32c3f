#pragma once
// The program's string table: ids and UTF-8 texts from res/strings/*.txt, and the two
// formatting styles of its texts.
#include <string>
#include <variant>
#include <vector>

namespace vorn
{
// The text of string id, or an empty string when the table has no such id.
std::string LoadResString(unsigned id);
bool HasResString(unsigned id);
// A list entry: the pieces that end with "\n"; text after the last "\n" is not used.
std::vector<std::string> LoadResStringList(unsigned id);

// "%1".."%9" style: each %n is replaced by args[n-1]; the arguments are never formats.
std::string FormatMessageText(const std::string& format, const std::vector<std::string>& args);
std::string FormatMessageId(unsigned stringId, const std::vector<std::string>& args);

// printf style for the string table's "%s" / "%d" / "%u" / "%x" / "%c" / "%%" texts, with typed
// arguments: the format is always a resource text, never a user's text. A conversion without
// an argument (or of the wrong kind) is left as it stands.
using PrintfArg = std::variant<long long, std::string>;
std::string FormatPrintf(const std::string& format, const std::vector<PrintfArg>& args);
std::string FormatPrintfId(unsigned stringId, const std::vector<PrintfArg>& args);
} // namespace vorn
