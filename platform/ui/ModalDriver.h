#pragma once
// The one seam through which every modal interaction passes: message boxes, modal dialogs
// and file dialogs, popup menus. The program installs the Qt driver; tests install a scripted one.
#include "MessageReport.h"

#include <string>
#include <vector>

class CDialog;
class CMenu;
class CWnd;

struct FileDialogCall
{
    bool open = true;                 // File Open, else Save As
    std::string title;                // caption, empty for the default
    std::string initialPath;          // folder or file name to start from
    std::string defaultExtension;     // without the dot
    std::vector<std::string> filters; // "Name (*.a;*.b)" entries, patterns after the last "("
    int filterIndex = 0;              // in: initial, out: chosen
    std::string path;                 // out: the chosen native path
};

struct PopupMenuCall
{
    const CMenu* menu = nullptr;
    int x = 0, y = 0;      // screen point
    unsigned flags = 0;    // TPM_* flags
    CWnd* owner = nullptr; // the window given to TrackPopupMenu
};

class IModalDriver
{
public:
    virtual ~IModalDriver() = default;
    // Returns the button pressed (IDOK, IDCANCEL, IDYES, ...).
    virtual int MessageBox(const MessageBoxCall& call) = 0;
    // Runs a dialog modally; returns its end code (IDOK, IDCANCEL, ...).
    virtual int DoModal(CDialog& dialog);
    // Asks for a file name; false when cancelled.
    virtual bool GetFileName(FileDialogCall& call);
    // Shows a popup menu; returns the chosen command id, 0 when nothing was chosen.
    virtual unsigned TrackPopupMenu(const PopupMenuCall& call);
};

// The driver in force; never null (a silent one that answers the default button, cancels
// dialogs, file choices and menus, stands in until a driver is installed). Returns the previous one
// (null for the silent driver).
IModalDriver* SetModalDriver(IModalDriver* driver);
IModalDriver& GetModalDriver();

// Shows the reports of the code below the windows through the driver in force, for as long
// as it lives (the program's main and the test main hold one).
class CModalReporter : public IMessageReporter
{
public:
    CModalReporter();
    ~CModalReporter() override;
    CModalReporter(const CModalReporter&) = delete;
    CModalReporter& operator=(const CModalReporter&) = delete;
    int Report(const MessageBoxCall& call) override;

private:
    IMessageReporter* m_previous = nullptr;
};
