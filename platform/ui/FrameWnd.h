#pragma once
// The main frame: a window with menu bar, accelerators, bars and one view, that routes
// commands view, document, frame, application and runs update-UI for menus and bars.
#include "Wnd.h"

#include <QKeyCombination>

#include <memory>
#include <string>
#include <vector>

class CDocument;
class CStatusBar;
class CToolBar;
class CView;
class CMenuBar;
class QAction;
class QKeyEvent;
class QMainWindow;
class QMenu;

class CFrameWnd : public CWnd
{
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window with menu and accelerators resourceId, then OnCreate.
    virtual BOOL LoadFrame(UINT resourceId);
    QMainWindow* GetMainWindow() const;
    UINT GetResourceId() const { return m_nIDResource; }

    void SetActiveView(CView* view);
    CView* GetActiveView() const { return m_pActiveView; }
    CDocument* GetActiveDocument() const;
    // Places view as the central widget.
    virtual BOOL CreateView(CView* view);
    virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    // Title "<document title> - <application title>".
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    std::string GetTitleText() const;

    // Route: active view (then its document), this frame, the application.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;
    // A menu, toolbar or accelerator command: runs only when its update-UI leaves it enabled.
    BOOL ExecuteCommand(UINT id);
    // Update-UI of toolbar and status bar (idle).
    virtual void OnIdleUpdateCmdUI();
    // Update-UI of the items of menu (before it opens).
    void UpdateMenuUI(QMenu* menu);
    // The menu bar's action of command id (null when there is none), and its text.
    QAction* FindMenuAction(UINT id) const;
    std::string GetMenuString(UINT id) const;
    const std::vector<QMenu*>& GetMenus() const;
    // Keys of other top-level windows (modeless ones) that match an accelerator run its
    // command; keys of the frame's own window go through its shortcuts.
    BOOL PreTranslateMessage(MSG* msg) override;
    // The command of the accelerator that key matches, 0 for none.
    UINT FindAccelerator(const QKeyEvent* key) const;

    void SetMessageText(const std::string& text);
    void SetMessageText(UINT stringId);
    void DragAcceptFiles(BOOL accept = TRUE);
    void ShowControlBar(CWnd* bar, BOOL show);
    virtual void RecalcLayout() {}

    CToolBar* m_pToolBar = nullptr;     // set by the derived frame
    CStatusBar* m_pStatusBar = nullptr; // set by the derived frame

protected:
    // After the window exists; -1 fails the creation.
    virtual int OnCreate() { return 0; }
    // WM_CLOSE: asks to save, then ends the program.
    virtual void OnClose();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnWidgetEvent(QEvent* event) override;
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI* ui);

private:
    void BuildMenus();
    void BuildAccelerators();
    void RefreshRecentFiles(QMenu* menu);

    UINT m_nIDResource = 0;
    CView* m_pActiveView = nullptr;
    std::unique_ptr<CMenuBar> m_menuBar;
    std::vector<std::pair<QKeyCombination, UINT>> m_accels;
    bool m_bClosing = false;
};

// The frame that holds view (walking up the parents), or null.
CFrameWnd* GetParentFrameOf(const CWnd* wnd);
