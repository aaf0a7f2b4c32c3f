#pragma once
// A modal driver for tests: each expected message box is answered in turn; one that was not
// expected fails the test. Installed for the lifetime of the object.
#include "MessageBox.h"
#include "ModalDriver.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CScriptedDriver : public IModalDriver
{
public:
    CScriptedDriver();
    ~CScriptedDriver() override; // fails the test when expectations are left

    // The next message box must come from this string id; it is answered with answer.
    CScriptedDriver& ExpectMessage(unsigned stringId, int answer = IDOK);
    // The next message box must contain this text.
    CScriptedDriver& ExpectMessageText(const std::string& containing, int answer = IDOK);
    // Every box shown, in order.
    const std::vector<MessageBoxCall>& Shown() const { return m_shown; }
    size_t Pending() const { return m_expected.size() + m_dialogs.size() + m_files.size() + m_menus.size(); }

    // The next modal dialog or sheet runs this callback (its window exists meanwhile); the
    // callback sets controls and returns the end code (IDOK, IDCANCEL, ...). A dialog that
    // was not expected fails the test and is cancelled.
    CScriptedDriver& ExpectDialog(std::function<int(CDialog&)> onModal);
    // The next file dialog chooses this native path (and filter index, -1 keeps it).
    CScriptedDriver& ExpectFile(const std::string& path, int filterIndex = -1);
    // The next file dialog is cancelled.
    CScriptedDriver& ExpectFileCancel();
    // Every file dialog asked, in order (with the answer filled in).
    const std::vector<FileDialogCall>& FileDialogs() const { return m_fileCalls; }

    // The next popup menu runs this callback, which returns the chosen command id (0: none).
    CScriptedDriver& ExpectMenu(std::function<unsigned(const PopupMenuCall&)> onMenu);

    int MessageBox(const MessageBoxCall& call) override;
    int DoModal(CDialog& dialog) override;
    bool GetFileName(FileDialogCall& call) override;
    unsigned TrackPopupMenu(const PopupMenuCall& call) override;

private:
    struct Expectation
    {
        unsigned stringId = 0;
        std::string text;
        int answer = IDOK;
    };
    struct FileAnswer
    {
        bool cancel = false;
        std::string path;
        int filterIndex = -1;
    };
    std::deque<Expectation> m_expected;
    std::deque<std::function<int(CDialog&)>> m_dialogs;
    std::deque<FileAnswer> m_files;
    std::deque<std::function<unsigned(const PopupMenuCall&)>> m_menus;
    std::vector<FileDialogCall> m_fileCalls;
    std::vector<MessageBoxCall> m_shown;
    IModalDriver* m_previous = nullptr;
};
