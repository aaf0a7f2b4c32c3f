#pragma once
// The frame's toolbar: buttons from a toolbar resource; their state follows update-UI at idle.
#include "Wnd.h"

#include <vector>

class CFrameWnd;
class QAction;
class QToolBar;

class CToolBar : public CWnd
{
public:
    // A toolbar docked at the top of frame, with the buttons of toolbar resource id.
    BOOL Create(CFrameWnd* frame, UINT resourceId, UINT barId);
    QToolBar* GetToolBar() const;
    // (id, action) of each button.
    const std::vector<std::pair<UINT, QAction*>>& Buttons() const { return m_buttons; }
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler);

private:
    std::vector<std::pair<UINT, QAction*>> m_buttons;
};
