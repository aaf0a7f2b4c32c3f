#pragma once
// Messages of the code below the windows. A caller reports a message (a string id and its
// text, MB_* buttons and icon) and gets the button that answered it. The application installs
// the reporter that shows it (the window layer forwards to its modal seam); with none
// installed, a report answers the default button of its type.
#include "ResString.h"

#include <string>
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

// The button a message answers when nobody can be asked (the default button of its type).
int DefaultMessageBoxResult(unsigned type);

struct MessageBoxCall
{
    std::string text;      // final UTF-8 text, already formatted
    std::string caption;   // empty: the application title
    unsigned type = 0;     // MB_* flags
    unsigned stringId = 0; // string id the text came from, 0 when it was given as text
    unsigned helpId = 0;
};

class IMessageReporter
{
public:
    virtual ~IMessageReporter() = default;
    // Returns the button that answered (IDOK, IDCANCEL, IDYES, ...).
    virtual int Report(const MessageBoxCall& call) = 0;
};

namespace vorn
{
// Installs the reporter in force (null: none) and returns the previous one.
IMessageReporter* SetMessageReporter(IMessageReporter* reporter);
IMessageReporter* GetMessageReporter();

// The message of string id with its own text.
int ReportMessage(unsigned stringId, unsigned type = MB_OK, unsigned helpId = 0);
// A text that does not come from the string table.
int ReportMessage(const std::string& text, unsigned type = MB_OK, unsigned helpId = 0);
// A message of the string table whose text was formatted (or completed) by the caller.
int ReportMessage(unsigned stringId, const std::string& text, unsigned type, unsigned helpId = 0);
// String id formatted with arguments ("%1" style, or printf style); the report keeps the id.
int ReportMessageFormat(unsigned stringId, const std::vector<std::string>& args, unsigned type = MB_OK);
int ReportMessagePrintf(unsigned stringId, const std::vector<PrintfArg>& args, unsigned type = MB_OK);
} // namespace vorn
