#pragma once
// The program's modal driver: Qt message boxes, the dialogs' own modal loops and Qt's file
// dialog. The caption of a message box is the application title unless the call gives one.
// A file dialog without a folder of its own opens in the folder where the last one ended.
#include "ModalDriver.h"

#include <string>

class CQtModalDriver : public IModalDriver
{
public:
    int MessageBox(const MessageBoxCall& call) override;
    int DoModal(CDialog& dialog) override;
    bool GetFileName(FileDialogCall& call) override;
    unsigned TrackPopupMenu(const PopupMenuCall& call) override;

private:
    std::string m_lastFolder;
};

namespace vorn
{
// Installs Qt's Chinese (zh_CN) translations whatever the locale, so that Qt's own texts (file
// dialogs, their buttons and prompts) are Chinese like the program's. False when they cannot
// be found; installs them once.
bool LoadQtTranslations();
} // namespace vorn
