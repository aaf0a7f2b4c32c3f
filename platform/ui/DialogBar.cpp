/*
 * Builds a bar of controls from a layout inside a host widget and wires the controls straight to
 * the owner, while the bar itself keeps their window objects. OnUpdateCmdUI then enables or
 * disables each one through the target's update handlers.
 */
#include "DialogBar.h"

#include "CmdUI.h"

#include <QHBoxLayout>
#include <QWidget>

BOOL CDialogBar::Create(CWnd* owner, QWidget* parentWidget, CDialog::LayoutFn layout, UINT, UINT id)
{
    // A bar that already has its window is left unchanged.
    if (GetSafeHwnd() || !owner)
        return FALSE;
    m_pOwner = owner;
    auto* w = new QWidget(parentWidget);
    if (layout)
        layout(w);
    // A host without a layout of its own takes the bar's size.
    if (parentWidget && !parentWidget->layout())
    {
        auto* host = new QHBoxLayout(parentWidget);
        host->setContentsMargins(0, 0, 0, 0);
        host->addWidget(w);
    }
    SetWidget(w, id);
    SetParentWnd(owner);
    vorn::WireControls(owner, w, m_controls);
    return TRUE;
}

namespace
{
class CControlCmdUI : public CCmdUI
{
public:
    explicit CControlCmdUI(CWnd* ctrl) : m_ctrl(ctrl) {}
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        // Carries the handler's decision on to the control's window.
        m_ctrl->EnableWindow(on);
    }

private:
    CWnd* m_ctrl;
};
} // namespace

void CDialogBar::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target)
        return;
    for (auto& [id, ctrl] : m_controls)
    {
        // Made anew for each control, so no state carries over from the one before.
        CControlCmdUI ui(ctrl.get());
        ui.m_nID = id;
        ui.DoUpdate(target, disableIfNoHandler);
    }
}
