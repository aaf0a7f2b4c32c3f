#pragma once
// A bar of controls built from a dialog layout, placed in a frame. Its controls' notifications
// go to the owner (the frame) as WM_COMMAND.
#include "Dialog.h"

#include <map>
#include <memory>

constexpr UINT CBRS_TOP = 0x1000;
constexpr UINT AFX_IDW_DIALOGBAR = 0xE805;

class CDialogBar : public CWnd
{
public:
    // parentWidget hosts the bar (a rebar band or the frame's bar area); owner receives the
    // notifications.
    BOOL Create(CWnd* owner, QWidget* parentWidget, CDialog::LayoutFn layout, UINT style, UINT id);
    template <class Ui> BOOL Create(CWnd* owner, QWidget* parentWidget, UINT style, UINT id)
    {
        return Create(
            owner, parentWidget,
            [](QWidget* w)
            {
                Ui ui;
                ui.setupUi(w);
            },
            style, id);
    }
    CWnd* GetOwner() const { return m_pOwner; }
    // Runs the update-UI route of target for every control of the bar: a control's enabled
    // state follows its command's update handler (and whether a handler exists, when
    // disableIfNoHandler is TRUE).
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler);

protected:
    void OnDestroy() override { m_controls.clear(); }
    CWnd* FindBoundControl(UINT id) const override { return vorn::FindWiredControl(m_controls, id); }

private:
    CWnd* m_pOwner = nullptr;
    std::map<UINT, std::unique_ptr<CWnd>> m_controls;
};
