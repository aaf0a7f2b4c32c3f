#pragma once
// Message boxes from string ids or texts, and the two formatting styles of the string table.
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

// Buttons.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_TYPEMASK = 0xF;
// Icons.
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_ICONMASK = 0xF0;
// Default button.
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;

// Results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The button a box answers when nobody can be asked (the default button of its type).
int DefaultMessageBoxResult(unsigned type);

int AfxMessageBox(unsigned stringId, unsigned type = MB_OK, unsigned helpId = 0);
int AfxMessageBox(const std::string& text, unsigned type = MB_OK, unsigned helpId = 0);
// A message of the string table whose text was formatted (or completed) by the caller.
int AfxMessageBox(unsigned stringId, const std::string& text, unsigned type, unsigned helpId = 0);

namespace vorn
{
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

// A box from string id formatted with arguments ("%1" style, or printf style); the call keeps
// the id, so that a scripted driver can tell the message.
int AfxMessageBoxFormat(unsigned stringId, const std::vector<std::string>& args, unsigned type = MB_OK);
int AfxMessageBoxPrintf(unsigned stringId, const std::vector<vorn::PrintfArg>& args, unsigned type = MB_OK);
