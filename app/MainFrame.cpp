/*
 * Builds the bars of the main window and keeps their visibility in the profile. OnCreate makes the
 * toolbar, the rules-page bar and the status bar in turn and then applies the saved state; OnClose
 * writes it back. The toolbar's own hidden flag stands for both top bars, and OnViewToolbar sets
 * the two together. Messages about the rules page are passed on to the page bar.
 */
#include "MainFrame.h"

#include "CmdUI.h"
#include "DataRequest.h"
#include "Profile.h"
#include "StringTable.h"
#include "WinApp.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

namespace
{
constexpr UINT kIndicators[] = {ID_SEPARATOR, 59146, 59145, 59143, 59144, 59142};
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
} // namespace

CMainFrame::CMainFrame()
{
    MapCommand(ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolbar);
    MapUpdateUI(ID_VIEW_TOOLBAR, &CMainFrame::OnUpdateViewToolbar);
    MapMessage(WMU_GETRULESPAGE, &CMainFrame::OnGetRulesPage);
    MapMessage(WMU_SETRULESPAGE, &CMainFrame::OnSetRulesPage);
}

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate()
{
    QMainWindow* mw = GetMainWindow();
    // Any -1 from here on reports that the frame could not be created.
    if (!mw)
        return -1;
    if (!m_wndToolBar.Create(this, 128, AFX_IDW_TOOLBAR))
        return -1;
    m_pToolBar = &m_wndToolBar;
    // The rules-page bar sits in its own band beside the toolbar.
    m_pDlgBarHost = new QToolBar(mw);
    m_pDlgBarHost->setObjectName(QStringLiteral("dialogbar_128"));
    m_pDlgBarHost->setMovable(false);
    mw->addToolBar(Qt::TopToolBarArea, m_pDlgBarHost);
    auto* holder = new QWidget(m_pDlgBarHost);
    m_pDlgBarHost->addWidget(holder);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // Dialog bar 128 (button 1683, drop list 1684 filled from string 1041, item 0 selected).
    if (!m_wndDlgBar.Create(this, holder) || !GetPageCombo())
        return -1;
    layout->addWidget(m_wndDlgBar.GetSafeHwnd());
    if (!m_wndStatusBar.Create(this, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    m_pStatusBar = &m_wndStatusBar;
    // Must come last: it may hide bars that have to exist by then.
    LoadBarState();
    return 0;
}

void CMainFrame::OnIdleUpdateCmdUI()
{
    CFrameWnd::OnIdleUpdateCmdUI();
    // The page bar is a member of this class, so its controls are updated here after the base
    // class has done its own.
    if (m_wndDlgBar.GetSafeHwnd())
        m_wndDlgBar.OnUpdateCmdUI(this, TRUE);
}

CComboBox* CMainFrame::GetPageCombo() const
{
    return m_wndDlgBar.GetPageList();
}

void CMainFrame::FillComboFromString(CComboBox* combo, UINT stringId)
{
    CRulesPageBar::FillComboFromString(combo, stringId);
}

BOOL CMainFrame::IsBarVisible() const
{
    // isHidden tells whether the bar itself was hidden, not whether it is on the screen, so a
    // frame that is not shown does not count as a hidden bar.
    return m_pDlgBarHost && m_wndToolBar.GetSafeHwnd() && !m_wndToolBar.GetSafeHwnd()->isHidden();
}

void CMainFrame::OnViewToolbar()
{
    bool show = !IsBarVisible();
    if (QWidget* t = m_wndToolBar.GetSafeHwnd())
        t->setVisible(show);
    if (m_pDlgBarHost)
        m_pDlgBarHost->setVisible(show);
    RecalcLayout();
}

void CMainFrame::OnUpdateViewToolbar(CCmdUI* ui)
{
    ui->SetCheck(IsBarVisible() ? 1 : 0);
}

LRESULT CMainFrame::OnGetRulesPage(WPARAM wParam, LPARAM lParam)
{
    return m_wndDlgBar.OnGetRulesPage(wParam, lParam);
}

LRESULT CMainFrame::OnSetRulesPage(WPARAM wParam, LPARAM lParam)
{
    return m_wndDlgBar.OnSetRulesPage(wParam, lParam);
}

void CMainFrame::SaveBarState() const
{
    std::string section = vorn::LoadResString(5120);
    sys::WriteProfileInt(section, "ToolBarVisible", IsBarVisible() ? 1 : 0);
    QMainWindow* mw = GetMainWindow();
    sys::WriteProfileInt(section, "StatusBarVisible", mw && !mw->statusBar()->isHidden() ? 1 : 0);
}

void CMainFrame::LoadBarState()
{
    std::string section = vorn::LoadResString(5120);
    // OnViewToolbar is a toggle, so this hides the bars only because they are visible after
    // creation. A missing value reads as 1 and leaves them shown.
    if (sys::GetProfileInt(section, "ToolBarVisible", 1) == 0)
        OnViewToolbar();
    QMainWindow* mw = GetMainWindow();
    if (mw && sys::GetProfileInt(section, "StatusBarVisible", 1) == 0)
        mw->statusBar()->hide();
}

void CMainFrame::OnClose()
{
    // The state is read from the live widgets, so it is saved before the base class handles the
    // close.
    SaveBarState();
    CFrameWnd::OnClose();
}
