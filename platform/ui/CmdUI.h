#pragma once
// The state of one command's user interface (menu item, toolbar button, status pane) that
// update-UI handlers set: enabled, checked, radio mark, text.
#include "WinTypes.h"

#include <string>

class CCmdTarget;

class CCmdUI
{
public:
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0; // position in its menu, toolbar or status bar

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1); // 0 off, 1 on, 2 indeterminate
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const std::string& text); // UTF-8

    // Runs the update-UI route of target for m_nID. When no handler set the enabled state and
    // disableIfNoHandler is TRUE, the item is enabled exactly when a command handler exists.
    void DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    // The state left by the handlers (this base class only records it).
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bRadio = FALSE;
    std::string m_strText;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bCheckChanged = FALSE;
    BOOL m_bTextChanged = FALSE;
};
