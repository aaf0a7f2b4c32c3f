/*
 * Runs the main window: it builds menus and shortcuts from resources, routes commands and handles
 * closing and file drops. Menu items, shortcuts and keys from other windows meet in
 * ExecuteCommand, which checks the command's state and then sends it through OnCmdMsg. LoadFrame
 * has to come first, because the other methods reach Qt through the widget it creates. The active
 * view is a plain pointer that supplies the document, the title and the first stop for commands. A
 * close request becomes WM_CLOSE, and m_bClosing records that the user has agreed to it.
 */
#include "FrameWnd.h"

#include "CmdUI.h"
#include "Document.h"
#include "MenuBar.h"
#include "MenuResource.h"
#include "RecentFileList.h"
#include "StatusBar.h"
#include "StringTable.h"
#include "ToolBar.h"
#include "View.h"
#include "WinApp.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>

namespace
{
UINT ActionId(const QAction* a)
{
    // CMenuBar owns the way an id is attached to an action, so ids are read and written only
    // through it here.
    return CMenuBar::ActionId(a);
}

// Only asks whether a command is enabled.
class CTestCmdUI : public CCmdUI
{
};

// The key combination of a key press, without the keypad flag.
QKeyCombination KeyOf(const QKeyEvent* k)
{
    // Shift+Tab arrives as Backtab.
    const Qt::Key key = k->key() == Qt::Key_Backtab ? Qt::Key_Tab : Qt::Key(k->key());
    // Without the keypad flag, 5 on the keypad equals an accelerator written as plain 5.
    return QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, key);
}
} // namespace

CFrameWnd* GetParentFrameOf(const CWnd* wnd)
{
    // The walk starts at the parent, so a frame passed in is not its own result.
    for (CWnd* p = wnd ? wnd->GetParent() : nullptr; p; p = p->GetParent())
        if (auto* f = dynamic_cast<CFrameWnd*>(p))
            return f;
    return nullptr;
}

CFrameWnd::CFrameWnd()
{
    // These handlers are reached through CWnd::OnCmdMsg, after the active view has had its chance
    // to take the id.
    MapCommand(ID_VIEW_STATUS_BAR, [this] { OnViewStatusBar(); });
    MapUpdateUI(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) { OnUpdateViewStatusBar(ui); });
}

// Defined here because the header only forward-declares CMenuBar, and unique_ptr needs the
// complete type to delete it.
CFrameWnd::~CFrameWnd() = default;

QMainWindow* CFrameWnd::GetMainWindow() const
{
    // Null until LoadFrame has set the widget; callers test for that.
    return qobject_cast<QMainWindow*>(GetSafeHwnd());
}

BOOL CFrameWnd::LoadFrame(UINT resourceId)
{
    // BuildMenus and BuildAccelerators look up their resources by this id, so it is set before
    // them.
    m_nIDResource = resourceId;
    auto* mw = new QMainWindow;
    // Closing must not delete the widget, since the frame goes on using it through GetSafeHwnd.
    mw->setAttribute(Qt::WA_DeleteOnClose, false);
    SetWidget(mw, resourceId);
    BuildMenus();
    BuildAccelerators();
    // The message pane shows the prompt of the item under the mouse.
    mw->statusBar();
    OnUpdateFrameTitle(TRUE);
    // OnCreate runs last, so a derived frame finds menus, shortcuts and status bar in place. Its
    // -1 takes the whole window down again.
    if (OnCreate() == -1)
    {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void CFrameWnd::BuildMenus()
{
    QMainWindow* mw = GetMainWindow();
    // A resource id without a menu leaves m_menuBar null, which is why the menu accessors below
    // test it.
    if (!mw || !vorn::FindMenu(m_nIDResource))
        return;
    m_menuBar = std::make_unique<CMenuBar>();
    m_menuBar->SetBeforeShow([this](QMenu* m) { RefreshRecentFiles(m); });
    m_menuBar->Load(mw->menuBar(), m_nIDResource, this, [this](UINT id) { ExecuteCommand(id); });
}

void CFrameWnd::BuildAccelerators()
{
    QMainWindow* mw = GetMainWindow();
    const std::vector<AccelRes>* res = vorn::FindAccelerators(m_nIDResource);
    if (!mw || !res)
        return;
    for (const AccelRes& a : *res)
    {
        QKeySequence seq =
            QKeySequence::fromString(QString::fromStdString(a.key), QKeySequence::PortableText);
        // An empty sequence has no first combination, and seq[0] below needs one.
        if (seq.isEmpty())
            continue;
        auto* sc = new QShortcut(seq, mw);
        sc->setContext(Qt::WindowShortcut);
        UINT id = a.id;
        QObject::connect(sc, &QShortcut::activated, mw, [this, id] { ExecuteCommand(id); });
        // The same combination is kept for FindAccelerator, which serves keys from windows where
        // the QShortcut does not fire. Only the first combination of a sequence is stored.
        m_accels.emplace_back(seq[0], id);
    }
}

UINT CFrameWnd::FindAccelerator(const QKeyEvent* key) const
{
    // Exact matches are tried first, so an accelerator that names Shift wins over the same key
    // without it. In the second pass Shift with the plus key finds an accelerator written "+".
    // Letters are left out of that pass, so Ctrl+Shift+S does not run the command of Ctrl+S.
    const QKeyCombination pressed = KeyOf(key);
    for (const auto& [combo, id] : m_accels)
        if (combo == pressed)
            return id;
    // A symbol typed with Shift ("+" on most layouts) matches its accelerator without Shift.
    if ((pressed.keyboardModifiers() & Qt::ShiftModifier) &&
        !(key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z))
    {
        const QKeyCombination unshifted(pressed.keyboardModifiers() & ~Qt::ShiftModifier, pressed.key());
        for (const auto& [combo, id] : m_accels)
            if (combo == unshifted)
                return id;
    }
    return 0;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    // Keys of the frame's own window met its shortcuts already; keys of other windows (a
    // modeless window's that it did not take) meet them here.
    QWidget* w = GetSafeHwnd();
    // Keys of the frame's own window are left alone here, or a shortcut's command could run twice.
    if (!w || !msg || !msg->hwnd || msg->hwnd->window() == w || !msg->event)
        return FALSE;
    // The event type is checked as well because the cast to QKeyEvent below relies on it.
    if ((msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) ||
        msg->event->type() != QEvent::KeyPress)
        return FALSE;
    UINT id = FindAccelerator(static_cast<QKeyEvent*>(msg->event));
    if (id == 0)
        return FALSE;
    // The key counts as handled even when ExecuteCommand finds the command disabled.
    ExecuteCommand(id);
    return TRUE;
}

void CFrameWnd::SetActiveView(CView* view)
{
    // The frame does not own the view. Set another view or null before the view is destroyed,
    // because command routing and the title dereference this pointer.
    m_pActiveView = view;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

BOOL CFrameWnd::CreateView(CView* view)
{
    QMainWindow* mw = GetMainWindow();
    if (!mw || !view || !view->Create(mw, 0xE900))
        return FALSE;
    // Setting the frame as parent lets GetParentFrameOf find it from the view. QMainWindow takes
    // ownership of the central widget. The view does not become the active one here; that takes
    // SetActiveView.
    view->SetParentWnd(this);
    mw->setCentralWidget(view->GetSafeHwnd());
    return TRUE;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL)
{
    // Only the active view is initialised, so SetActiveView must come before this call.
    if (m_pActiveView)
        m_pActiveView->OnInitialUpdate();
    OnUpdateFrameTitle(TRUE);
}

std::string CFrameWnd::GetTitleText() const
{
    CWinApp* app = AfxGetApp();
    std::string appName = app ? app->m_strAppName : std::string();
    CDocument* doc = GetActiveDocument();
    if (!doc)
        return appName;
    // A document titled "Notes" in an application named "Editor" gives "Notes - Editor".
    return doc->GetTitle() + " - " + appName;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL)
{
    if (QWidget* w = GetSafeHwnd())
        w->setWindowTitle(QString::fromStdString(GetTitleText()));
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra)
{
    // The first handler that returns TRUE ends the route, so a view can override a command that
    // the frame or the application also handles.
    if (m_pActiveView && m_pActiveView->OnCmdMsg(id, code, extra))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra);
}

BOOL CFrameWnd::ExecuteCommand(UINT id)
{
    // The state is asked afresh on each call, because a shortcut can fire while the menu that
    // shows the command has not been updated.
    CTestCmdUI state;
    state.m_nID = id;
    state.DoUpdate(this, TRUE);
    if (!state.m_bEnabled)
        return FALSE;
    BOOL done = OnCmdMsg(id, CN_COMMAND, nullptr);
    // Reached whether or not a handler took the command, but not for a disabled one.
    if (CWinApp* app = AfxGetApp())
        app->RestartIdle();
    return done;
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->OnUpdateCmdUI(this, TRUE);
    if (m_pStatusBar && m_pStatusBar->GetSafeHwnd())
        m_pStatusBar->OnUpdateCmdUI(this, FALSE); // a pane without a handler stays as it is
}

void CFrameWnd::UpdateMenuUI(QMenu* menu)
{
    // The recent-file items must exist before the update pass, so that it covers the new ones too.
    RefreshRecentFiles(menu);
    if (m_menuBar)
        m_menuBar->UpdateMenuUI(menu);
}

void CFrameWnd::RefreshRecentFiles(QMenu* menu)
{
    // The recent files take the place of the first recent-file item.
    QList<QAction*> actions = menu->actions();
    QAction* first = nullptr;
    // The loop runs over a copy of the list, so deleting an action, which also removes it from the
    // menu, does not disturb it. The first item is kept as the anchor for the position.
    for (QAction* a : actions)
    {
        UINT id = ActionId(a);
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)
        {
            if (!first)
                first = a;
            else
                delete a;
        }
    }
    if (!first)
        return;
    CWinApp* app = AfxGetApp();
    CRecentFileList* mru = app ? app->GetRecentFileList() : nullptr;
    // With no recent files the anchor stays as a disabled placeholder with its text from the
    // resource, which keeps the place for a later refresh.
    if (!mru || mru->GetSize() == 0)
    {
        first->setText(QString::fromStdString(vorn::MenuItemText(m_nIDResource, ID_FILE_MRU_FILE1)));
        CMenuBar::SetActionId(first, ID_FILE_MRU_FILE1);
        CMenuBar::SetPlaceholder(first, true);
        first->setEnabled(false);
        return;
    }
    CMenuBar::SetPlaceholder(first, false);
    first->setText(QString::fromStdString(mru->GetMenuText(0)));
    first->setStatusTip(QString::fromStdString((*mru)[0]));
    // New items go in front of the action that follows the anchor, which keeps them in list order.
    // If the anchor is last, before stays null and insertAction appends.
    QAction* before = nullptr;
    int at = static_cast<int>(menu->actions().indexOf(first));
    if (at + 1 < menu->actions().size())
        before = menu->actions().at(at + 1);
    for (size_t i = 1; i < mru->GetSize(); ++i)
    {
        auto* a = new QAction(QString::fromStdString(mru->GetMenuText(i)), menu);
        // File i gets the i-th id after ID_FILE_MRU_FILE1, so three files use offsets 0, 1 and 2.
        // The ids have to stay within ID_FILE_MRU_LAST, or the next refresh would not recognise
        // and remove the items.
        UINT id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        CMenuBar::SetActionId(a, id);
        a->setStatusTip(QString::fromStdString((*mru)[i]));
        QObject::connect(a, &QAction::triggered, menu, [this, id] { ExecuteCommand(id); });
        menu->insertAction(before, a);
    }
}

QAction* CFrameWnd::FindMenuAction(UINT id) const
{
    return m_menuBar ? m_menuBar->FindAction(id) : nullptr;
}

const std::vector<QMenu*>& CFrameWnd::GetMenus() const
{
    // A static empty vector gives the returned reference something lasting to refer to when there
    // is no menu bar.
    static const std::vector<QMenu*> none;
    return m_menuBar ? m_menuBar->GetMenus() : none;
}

std::string CFrameWnd::GetMenuString(UINT id) const
{
    // The live action comes first because its text may have changed since loading; the resource
    // text is the fallback.
    if (QAction* a = FindMenuAction(id))
        return a->text().toStdString();
    return vorn::MenuItemText(m_nIDResource, id);
}

void CFrameWnd::SetMessageText(const std::string& text)
{
    if (QMainWindow* mw = GetMainWindow())
        mw->statusBar()->showMessage(QString::fromStdString(text));
}

void CFrameWnd::SetMessageText(UINT stringId)
{
    std::string s = vorn::LoadResString(stringId);
    // Only the part before the line break is shown: "Save the file\nSave" displays "Save the
    // file". Without a break, find returns npos and substr keeps the whole string.
    SetMessageText(s.substr(0, s.find('\n')));
}

void CFrameWnd::DragAcceptFiles(BOOL accept)
{
    if (QWidget* w = GetSafeHwnd())
        w->setAcceptDrops(accept != FALSE);
}

void CFrameWnd::ShowControlBar(CWnd* bar, BOOL show)
{
    if (bar)
        bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::OnViewStatusBar()
{
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // frame is not on screen.
    if (QMainWindow* mw = GetMainWindow())
        mw->statusBar()->setVisible(mw->statusBar()->isHidden());
}

void CFrameWnd::OnUpdateViewStatusBar(CCmdUI* ui)
{
    QMainWindow* mw = GetMainWindow();
    ui->SetCheck(mw && !mw->statusBar()->isHidden());
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    // A refused save leaves the frame open and m_bClosing false, so the next attempt asks again.
    if (app && !app->SaveAllModified())
        return;
    // From here on OnWidgetEvent lets a close event through instead of turning it into WM_CLOSE
    // again.
    m_bClosing = true;
    if (QWidget* w = GetSafeHwnd())
        w->hide();
    QCoreApplication::exit(0);
}

LRESULT CFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The base class sees WM_CLOSE before OnClose runs, and its result is what the sender gets.
    LRESULT r = CWnd::WindowProc(msg, wParam, lParam);
    if (msg == WM_CLOSE)
        OnClose();
    return r;
}

bool CFrameWnd::OnWidgetEvent(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::Close:
        if (!m_bClosing)
        {
            // Closing goes through WM_CLOSE, which asks to save first.
            event->ignore();
            SendMessage(WM_CLOSE);
            return true;
        }
        return false;
    case QEvent::DragEnter:
    {
        auto* e = static_cast<QDragEnterEvent*>(event);
        // Drags without URLs are not accepted, so no drop follows from them.
        if (e->mimeData()->hasUrls())
            e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop:
    {
        auto* e = static_cast<QDropEvent*>(event);
        std::string path;
        // Only the first local file is opened: a web link followed by two files opens the first of
        // the files.
        for (const QUrl& u : e->mimeData()->urls())
            if (u.isLocalFile())
            {
                path = QFile::encodeName(u.toLocalFile()).toStdString(); // the system's encoding
                break;
            }
        e->acceptProposedAction();
        if (!path.empty())
            if (CWinApp* app = AfxGetApp())
            {
                if (QWidget* w = GetSafeHwnd())
                    w->activateWindow();
                app->OpenDocumentFile(path);
            }
        return true;
    }
    default:
        return false;
    }
}
