#pragma once
// The one seam through which every modal interaction passes: message boxes, modal dialogs
// and file dialogs. The program installs the Qt driver; tests install a scripted one.
#include <string>

class CDialog;

struct MessageBoxCall
{
    std::string text;     // final UTF-8 text, already formatted
    std::string caption;  // empty: the application title
    unsigned type = 0;    // MB_* flags
    unsigned stringId = 0; // string id the text came from, 0 when it was given as text
    unsigned helpId = 0;
};

class IModalDriver
{
public:
    virtual ~IModalDriver() = default;
    // Returns the button pressed (IDOK, IDCANCEL, IDYES, ...).
    virtual int MessageBox(const MessageBoxCall& call) = 0;
};

// The driver in force; never null (a silent one that answers the default button stands in
// until a driver is installed). Returns the previous driver.
IModalDriver* SetModalDriver(IModalDriver* driver);
IModalDriver& GetModalDriver();
