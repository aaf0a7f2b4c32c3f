#pragma once
// The splash window: a popup without caption showing our own start-up picture (bitmap 174).
#include "Dialog.h"

class CSplashDlg : public CDialog
{
public:
    CSplashDlg();
    // Modeless creation over parent.
    BOOL Create(CWnd* parent);
    BOOL OnInitDialog() override;
    // Hides the window at once and destroys it from the event loop (it may be the widget
    // whose input closes it).
    void Close();
    // The window is up and not closing.
    BOOL IsUp() const { return GetSafeHwnd() != nullptr && !m_bClosing; }

private:
    bool m_bClosing = false;
};
