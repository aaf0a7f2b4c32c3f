/*
 * Runs the program around Qt's event loop: it takes the arguments, watches input, does idle work
 * and opens documents. RunApplication installs the input hook before InitInstance and then enters
 * the loop. New widget input restarts idle processing at count 0 and is offered to
 * PreTranslateMessage before the widget gets it. Commands arrive at OnCmdMsg, which leads New,
 * Open and the recent files to the first document template. g_app holds the application object for
 * the free functions.
 */
#include "WinApp.h"

#include "DocTemplate.h"
#include "Document.h"
#include "FileFilter.h"
#include "FrameWnd.h"
#include "MessageBox.h"
#include "ModalDriver.h"
#include "Path.h"
#include "Profile.h"
#include "RecentFileList.h"
#include "StringTable.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace
{
CWinApp* g_app = nullptr;

} // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

CFrameWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

// Sees every input event of the program: PreTranslateMessage first, then idle restarts.
class CWinApp::InputHook : public QObject
{
public:
    explicit InputHook(CWinApp* app) : m_app(app) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || !vorn::IsInputEvent(event))
            return false;
        MSG msg = vorn::TranslateInputEvent(event, static_cast<QWidget*>(watched));
        // Input that a widget ignores travels on to its parents and meets this filter again
        // there (as a copy for mouse events, the same event otherwise): it counts once.
        auto* input = static_cast<QInputEvent*>(event);
        // The wParam of a context-menu message is left out of the comparison, since
        // CWnd::DispatchInput shows that it names a window, which would differ from child to
        // parent.
        const WPARAM detail = msg.message == WM_CONTEXTMENU ? 0 : msg.wParam;
        const bool mouse = event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
                           event->type() != QEvent::ContextMenu;
        // A repeat must come from an ancestor of the last widget with the same time, type and
        // detail. Key and context-menu events must also be the same object, while mouse events
        // reach the parent as copies and cannot be told by address.
        if (m_lastWidget && msg.hwnd != m_lastWidget && msg.hwnd->isAncestorOf(m_lastWidget) &&
            input->timestamp() == m_lastTime && event->type() == m_lastType && detail == m_lastDetail &&
            (mouse || event == m_lastEvent))
        {
            // Moving the mark up to the parent lets the next step, from parent to grandparent, be
            // recognised too.
            m_lastWidget = msg.hwnd;
            return false;
        }
        m_lastWidget = msg.hwnd;
        m_lastEvent = event;
        m_lastTime = input->timestamp();
        m_lastType = event->type();
        m_lastDetail = detail;
        m_app->RestartIdle();
        return msg.message != 0 && m_app->PreTranslateMessage(&msg);
    }

private:
    CWinApp* m_app;
    QPointer<QWidget> m_lastWidget;
    const QEvent* m_lastEvent = nullptr; // compared, never used
    quint64 m_lastTime = 0;
    QEvent::Type m_lastType = QEvent::None;
    WPARAM m_lastDetail = 0;
};

void CCommandLineInfo::ParseParam(const std::string& param, BOOL isFlag, BOOL)
{
    if (isFlag)
        return; // the program has no switches of its own
    // Only the first file name counts; it turns the default FileNew into FileOpen, and later names
    // are dropped.
    if (m_strFileName.empty())
    {
        m_strFileName = param;
        m_nShellCommand = FileOpen;
    }
}

CWinApp::CWinApp(const std::string& appName)
    : m_strAppName(appName.empty() ? vorn::LoadResString(AFX_IDS_APP_TITLE) : appName)
{
    g_app = this;
    m_pIdleContext = std::make_unique<QObject>();
}

std::vector<std::string> CWinApp::TakeArguments(int argc, char** argv)
{
    std::vector<std::string> args;
    // Starts at 1 to skip the program name. Started in /data, the arguments "-q plan.txt" become
    // "-q" and "/data/plan.txt". The text comes in as local 8-bit and is kept as UTF-8.
    for (int i = 1; i < argc && argv[i]; ++i)
    {
        std::string a = argv[i];
        // File names are taken against the starting folder: start-up changes it.
        if (!a.empty() && a[0] != '-')
            a = QFileInfo(QString::fromLocal8Bit(a.c_str())).absoluteFilePath().toStdString();
        args.push_back(a);
    }
    return args;
}

CWinApp::~CWinApp()
{
    // The hook holds a plain pointer to this object, so it goes first. The documents close while
    // g_app is still set, so code that runs on closing can call AfxGetApp.
    RemoveHooks();
    for (auto& t : m_templates)
        if (auto* s = dynamic_cast<CSingleDocTemplate*>(t.get()))
            s->CloseAll();
    // A later application object may have taken g_app over; its entry must stay.
    if (g_app == this)
        g_app = nullptr;
}

void CWinApp::InstallHooks()
{
    // Calling this twice installs one hook. Without a QApplication m_pHook stays null, so a later
    // call can still install it.
    if (!m_pHook && qApp)
    {
        m_pHook = new InputHook(this);
        qApp->installEventFilter(m_pHook);
    }
}

void CWinApp::RemoveHooks()
{
    if (m_pHook)
    {
        if (qApp)
            qApp->removeEventFilter(m_pHook);
        delete m_pHook;
        m_pHook = nullptr;
    }
}

int CWinApp::RunApplication(int argc, char** argv)
{
    m_args = TakeArguments(argc, argv);
    // Before InitInstance, so that a dialog shown during start-up has its input pre-translated as
    // well.
    InstallHooks();
    if (!InitInstance())
    {
        // A failed start still runs ExitInstance, but its result is not used: the exit code is 0.
        ExitInstance();
        return 0;
    }
    RestartIdle();
    int rc = QApplication::exec();
    int exitCode = ExitInstance();
    // A nonzero code from the event loop wins: 3 from exec gives 3, while 0 from exec and 2 from
    // ExitInstance give 2.
    return rc != 0 ? rc : exitCode;
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

BOOL CWinApp::OnIdle(LONG count)
{
    // Count 0 refreshes the command states and asks for one more call; count 1 returns FALSE and
    // ends the idle phase. An override that has more work returns TRUE for the higher counts.
    if (count <= 0)
    {
        if (m_pMainWnd)
            m_pMainWnd->OnIdleUpdateCmdUI();
        return TRUE;
    }
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    if (!msg || !msg->hwnd)
        return FALSE;
    if (CWnd::WalkPreTranslateTree(msg))
        return TRUE;
    // Input of another top-level window (a modeless one) meets the main window's
    // accelerators too, unless a modal window is up.
    QWidget* main = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    if (main && msg->hwnd->window() != main && !QApplication::activeModalWidget())
        return m_pMainWnd->PreTranslateMessage(msg);
    return FALSE;
}

void CWinApp::RestartIdle()
{
    // If a call is already pending, ScheduleIdle adds none, and the pending one runs with the
    // count set here.
    m_nIdleCount = 0;
    ScheduleIdle(0);
}

void CWinApp::ScheduleIdle(int delayMs)
{
    if (m_bIdleScheduled || !qApp)
        return;
    m_bIdleScheduled = true;
    // A zero timer fires once the queue has emptied; further calls of a long idle phase come
    // at a calmer pace.
    QTimer::singleShot(delayMs, m_pIdleContext.get(),
                       [this]
                       {
                           // Cleared before OnIdle, so that a RestartIdle made inside it can
                           // schedule a call; the ScheduleIdle below then finds the flag set and
                           // adds no second one.
                           m_bIdleScheduled = false;
                           if (OnIdle(m_nIdleCount++))
                               ScheduleIdle(m_nIdleCount > 1 ? 10 : 0);
                       });
}

void CWinApp::RunIdle(int maxCalls)
{
    for (int i = 0; i < maxCalls; ++i)
        if (!OnIdle(m_nIdleCount++))
            break;
    m_nIdleCount = 0;
}

BOOL CWinApp::OnCmdMsg(UINT id, int code, void* extra)
{
    // The object's own table comes first, so a program can replace the handling of New, Open or
    // Exit.
    if (DispatchOwnCmd(id, code, extra))
        return TRUE;
    // The framework's own application commands, unless the table above took them.
    if (code == CN_COMMAND)
    {
        bool known = id == ID_FILE_NEW || id == ID_FILE_OPEN || id == ID_APP_EXIT ||
                     (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST);
        if (!known)
            return FALSE;
        // A recent-file id counts as known only if the list has that entry: with 4 files, 57616 to
        // 57619 are taken and 57620 returns FALSE.
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST &&
            (!m_pRecentFileList || id - ID_FILE_MRU_FILE1 >= m_pRecentFileList->GetSize()))
            return FALSE;
        // With extra set, the call only asks whether the command has a handler; nothing is run.
        if (extra)
            return TRUE;
        if (id == ID_FILE_NEW)
            OnFileNew();
        else if (id == ID_FILE_OPEN)
            OnFileOpen();
        else if (id == ID_APP_EXIT)
            OnAppExit();
        else
            OnOpenRecentFile(id);
        return TRUE;
    }
    return FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* templ)
{
    if (templ)
        m_templates.emplace_back(templ);
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path)
{
    if (m_templates.empty())
        return nullptr;
    // A file named by the user (dialog, command line, drop, recent list) is used as it is.
    sys::AddUserPath(path);
    // Only the first template opens documents, even when more were added.
    return m_templates.front()->OpenDocumentFile(path, TRUE);
}

void CWinApp::OnFileNew()
{
    // An empty path asks the template for a new document.
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(std::string(), TRUE);
}

void CWinApp::OnFileOpen()
{
    std::string path;
    if (!DoPromptFileName(path, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    OpenDocumentFile(path);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::SaveAllModified()
{
    // Stops at the first document whose SaveModified returns FALSE; those before it have already
    // been through theirs.
    for (auto& t : m_templates)
        if (CDocument* d = t->GetDocument())
            if (!d->SaveModified())
                return FALSE;
    return TRUE;
}

BOOL CWinApp::DoPromptFileName(std::string& path, UINT titleId, DWORD, BOOL openFile, CDocTemplate* templ)
{
    FileDialogCall call;
    call.open = openFile != FALSE;
    call.title = vorn::LoadResString(titleId);
    // An empty name stays empty and is not resolved as a path.
    call.initialPath = path.empty() ? path : sys::ResolvePath(path);
    for (auto& t : m_templates)
    {
        // A given template limits the filters to its own; null takes those of all templates.
        if (templ && t.get() != templ)
            continue;
        std::string name, ext;
        if (t->GetDocString(name, CDocTemplate::filterName) &&
            t->GetDocString(ext, CDocTemplate::filterExt) && !name.empty() && !ext.empty())
        {
            call.filters.push_back(vorn::MakeFilterEntry(name, ext));
            if (call.defaultExtension.empty())
                call.defaultExtension = ext.substr(ext[0] == '.' ? 1 : 0);
        }
    }
    // Added last, so that the template filters keep the first places in the list.
    call.filters.push_back(vorn::MakeFilterEntry(vorn::LoadResString(AFX_IDS_ALLFILTER), ".*"));
    if (!GetModalDriver().GetFileName(call) || call.path.empty())
        return FALSE;
    path = call.path;
    // Only a name for saving is completed with an extension, by the filter chosen in the dialog; a
    // name to open is left as given.
    if (!call.open)
        path = vorn::AddDefaultExtension(path, call.filters, call.filterIndex, call.defaultExtension);
    sys::AddUserPath(path);
    return TRUE;
}

void CWinApp::SetRegistryKey(const std::string& company)
{
    m_strRegistryKey = company;
    sys::SetProfileKeys(company, m_strAppName);
}

void CWinApp::LoadStdProfileSettings(UINT maxMRU)
{
    // Until this has run there is no list: adding and saving do nothing, and the recent-file
    // commands are refused.
    m_pRecentFileList = std::make_unique<CRecentFileList>(maxMRU);
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

BOOL CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList || id < ID_FILE_MRU_FILE1)
        return FALSE;
    // The check above keeps this unsigned subtraction from wrapping; id 57618 gives index 2.
    size_t index = id - ID_FILE_MRU_FILE1;
    if (index >= m_pRecentFileList->GetSize())
        return FALSE;
    // A copy, because opening may change the list. For the same reason the failure branch finds
    // the entry again by its path and not by index.
    std::string path = (*m_pRecentFileList)[index];
    if (!OpenDocumentFile(path))
    {
        // An entry that cannot be opened leaves the list (the previous document stays); one
        // whose open stopped at the save question stays in it.
        if (!m_templates.empty() && m_templates.front()->WasLastOpenCancelled())
            return FALSE;
        for (size_t i = 0; i < m_pRecentFileList->GetSize(); ++i)
            if ((*m_pRecentFileList)[i] == path)
            {
                m_pRecentFileList->Remove(i);
                break;
            }
        return FALSE;
    }
    return TRUE;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    for (size_t i = 0; i < m_args.size(); ++i)
    {
        const std::string& a = m_args[i];
        bool flag = !a.empty() && a[0] == '-';
        // "-q" followed by "/data/a.txt" gives ParseParam("q", TRUE, FALSE) and then
        // ParseParam("/data/a.txt", FALSE, TRUE).
        info.ParseParam(flag ? a.substr(1) : a, flag, i + 1 == m_args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew returns nothing, so success is read from the document that now exists; a
        // program without templates has nothing to create and succeeds.
        return m_templates.empty() || m_templates.front()->GetDocument() != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    }
    return FALSE;
}
