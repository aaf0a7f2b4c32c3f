#pragma once
// The main frame: toolbar and rules-page bar in the top bar area (shown and hidden together),
// the status bar with the view's five panes, the bar state in the profile.
#include "ComboBox.h"
#include "FrameWnd.h"
#include "RulesPageBar.h"
#include "StatusBar.h"
#include "ToolBar.h"

class QToolBar;

class CMainFrame : public CFrameWnd
{
public:
    CMainFrame();
    ~CMainFrame() override;

    void OnViewToolbar();
    void OnUpdateViewToolbar(CCmdUI* ui);
    LRESULT OnGetRulesPage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRulesPage(WPARAM wParam, LPARAM lParam);
    // Empties combo, adds every piece of string id that ends with "\n", selects item 0.
    static void FillComboFromString(CComboBox* combo, UINT stringId);

    // Toolbar, status bar and the controls of the rules-page bar.
    void OnIdleUpdateCmdUI() override;
    BOOL IsBarVisible() const;
    CComboBox* GetPageCombo() const;
    CStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CToolBar& GetToolBar() { return m_wndToolBar; }

protected:
    int OnCreate() override;
    void OnClose() override;
    void SaveBarState() const;
    void LoadBarState();

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    CRulesPageBar m_wndDlgBar;

private:
    QToolBar* m_pDlgBarHost = nullptr;
};
