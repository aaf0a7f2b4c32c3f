/*
 * Builds the panes of the main window's status bar as QLabels and lets update-UI fill them. Create
 * has to succeed before SetIndicators, which rebuilds m_panes; that vector maps a pane's index to
 * its id and label. OnUpdateCmdUI then offers one CPaneCmdUI per indicator to the target, and the
 * answers come back through SetPaneText.
 */
#include "StatusBar.h"

#include "CmdUI.h"
#include "FrameWnd.h"
#include "StringTable.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace
{
// Update-UI of one indicator pane: a disabled pane shows no text.
class CPaneCmdUI : public CCmdUI
{
public:
    CPaneCmdUI(CStatusBar* bar, int index) : m_bar(bar), m_index(index) {}
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        if (!on)
            m_bar->SetPaneText(m_index, std::string());
    }
    void SetText(const std::string& text) override
    {
        CCmdUI::SetText(text);
        // A text given while the pane is disabled is not shown, so a handler that does both has to
        // enable first.
        if (m_bEnabled)
            m_bar->SetPaneText(m_index, text);
    }

private:
    CStatusBar* m_bar;
    int m_index;
};
} // namespace

BOOL CStatusBar::Create(CFrameWnd* frame, UINT barId)
{
    QMainWindow* mw = frame ? frame->GetMainWindow() : nullptr;
    if (!mw)
        return FALSE;
    QStatusBar* sb = mw->statusBar(); // the window keeps it
    SetDlgCtrlID(barId);
    Attach(sb);
    m_pParentWnd = frame;
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    auto* sb = qobject_cast<QStatusBar*>(GetSafeHwnd());
    // A count of 0 is valid even with null ids and just removes the panes.
    if (!sb || count < 0 || (count > 0 && !ids))
        return FALSE;
    // Deleting a label also takes it out of the bar; it has to happen before clear() drops the
    // pointers.
    for (Pane& p : m_panes)
        delete p.label;
    m_panes.clear();
    for (int i = 0; i < count; ++i)
    {
        auto* label = new QLabel(sb);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // Stretch 1 gives the message pane the spare width, while indicators sit at the right as
        // permanent widgets.
        if (ids[i] == ID_SEPARATOR)
            sb->addWidget(label, 1);
        else
        {
            // The pane's width fits its sizing text.
            QString sizing = QString::fromStdString(vorn::LoadResString(ids[i]));
            // A sizing text 30 pixels wide gives a minimum width of 38.
            label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(sizing) + 8);
            sb->addPermanentWidget(label);
        }
        m_panes.push_back({ids[i], label});
    }
    return TRUE;
}

UINT CStatusBar::GetItemID(int index) const
{
    // 0 is also ID_SEPARATOR, so the result alone does not tell a bad index from a message pane.
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].id : 0;
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text)
{
    if (index < 0 || index >= GetCount() || !GetSafeHwnd())
        return FALSE;
    QLabel* l = m_panes[static_cast<size_t>(index)].label;
    QString s = QString::fromStdString(text);
    if (l->text() != s)
        l->setText(s);
    return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= GetCount() || !GetSafeHwnd())
        return {};
    return m_panes[static_cast<size_t>(index)].label->text().toStdString();
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    for (int i = 0; i < GetCount(); ++i)
    {
        UINT id = m_panes[static_cast<size_t>(i)].id;
        if (id == ID_SEPARATOR)
            continue;
        CPaneCmdUI ui(this, i);
        ui.m_nID = id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.DoUpdate(target, disableIfNoHandler);
    }
}
