#pragma once
// The program's modal driver: Qt message boxes, the dialogs' own modal loops and Qt's file
// dialog. The caption of a message box is the application title unless the call gives one.
#include "ModalDriver.h"

class CQtModalDriver : public IModalDriver
{
public:
    int MessageBox(const MessageBoxCall& call) override;
    int DoModal(CDialog& dialog) override;
    bool GetFileName(FileDialogCall& call) override;
};
