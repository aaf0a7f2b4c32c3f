/*
 * Records what update-UI handlers set, with a changed flag for each kind of state, and lets
 * DoUpdate supply the enabled state when no handler did.
 */
#include "CmdUI.h"

#include "CmdTarget.h"

void CCmdUI::Enable(BOOL on)
{
    m_bEnabled = on ? TRUE : FALSE;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
    m_nCheck = check;
    m_bCheckChanged = TRUE;
}

void CCmdUI::SetRadio(BOOL on)
{
    m_bRadio = on ? TRUE : FALSE;
    m_nCheck = on ? 1 : 0;
    m_bCheckChanged = TRUE;
}

void CCmdUI::SetText(const std::string& text)
{
    m_strText = text;
    m_bTextChanged = TRUE;
}

void CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // Cleared so that only an Enable call during this run counts; even Enable(TRUE) from a handler
    // suppresses the default below.
    m_bEnableChanged = FALSE;
    if (!target)
    {
        if (disableIfNoHandler)
            Enable(FALSE);
        return;
    }
    target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    if (!m_bEnableChanged && disableIfNoHandler)
        Enable(target->HasCommandHandler(m_nID));
}
