/*
 * Starts the editor: it finds the install folders, registers the document, frame and view classes,
 * opens the first document and shows the splash window. The folders and the scenario kind live in
 * the shared AppContext, which the accessors here read and write. InitInstance depends on its
 * order, since the profile, the code page and the folders have to be ready before a document is
 * made. Afterwards OnIdle and PreTranslateMessage decide when the splash window goes, and the
 * command handlers open or create documents.
 */
#include "VornEditApp.h"

#include "AboutDlg.h"
#include "AppContext.h"
#include "CodePage.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FileFilter.h"
#include "IndexedImage.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "ModalDriver.h"
#include "Path.h"
#include "Profile.h"
#include "Registry.h"
#include "Resources.h"
#include "StringTable.h"
#include "Ticks.h"
#include "VornEditView.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

#include "VornEditDoc.h"

#ifndef VORNEDIT_VERSION_MAJOR
// Used when the build defines no version; the About box then gets 0 and 0.
#define VORNEDIT_VERSION_MAJOR 0
#define VORNEDIT_VERSION_MINOR 0
#endif

namespace
{
constexpr size_t kMaxPath = 260;

// Tells on standard error where the install folders were looked for and how to name them.
void PrintGameNotFound()
{
    // The override file first, then the Wine prefix's registry.
    std::string where;
    if (const char* file = std::getenv("VORNEDIT_REGISTRY"); file != nullptr && *file != '\0')
        where = std::string(file) + ", ";
    // An empty variable counts as unset. With neither WINEPREFIX nor HOME set, the text names
    // ~/.wine/system.reg.
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0')
        where += std::string(prefix) + "/system.reg";
    else
        where += std::string(std::getenv("HOME") ? std::getenv("HOME") : "~") + "/.wine/system.reg";
    std::fprintf(stderr, "%s\n", vorn::FormatMessageId(9400, {where}).c_str());
}
constexpr DWORD kSplashMs = 2500;

// The value "Install_Path" of key, read into a buffer of 260 characters: a longer value is
// not read at all (it is never cut); false when it cannot be read.
bool ReadInstallPath(const std::string& key, std::string& out)
{
    std::string v;
    // On failure out is left as it was, which is why ReadInstallFolders clears the paths first. An
    // empty value counts as read.
    if (!sys::ReadMachineString(key, "Install_Path", v, kMaxPath))
        return false;
    // A relative folder of the override file counts from the folder the editor started in.
    out = v.empty() ? v : sys::MakeAbsolute(v);
    return true;
}
} // namespace

CVornEditApp* GetVornEditApp()
{
    // Null when the running application is of another class.
    return dynamic_cast<CVornEditApp*>(AfxGetApp());
}

CVornEditApp::CVornEditApp()
{
    MapCommand(ID_APP_ABOUT, &CVornEditApp::OnAppAbout);
    MapCommand(ID_FILE_OPEN, &CVornEditApp::OnFileOpen);
    MapCommand(ID_FILE_NEW, &CVornEditApp::OnFileNewHistoric);
    MapCommand(ID_FILE_NEW_FANTASY, &CVornEditApp::OnFileNewFantasy);
}

std::string CVornEditApp::GetVornPath() const
{
    return AppContext().m_strVornPath;
}
std::string CVornEditApp::GetKeldPath() const
{
    return AppContext().m_strKeldPath;
}
std::string CVornEditApp::GetZarrowPath() const
{
    return AppContext().m_strZarrowPath;
}
int CVornEditApp::GetScenarioKind() const
{
    return AppContext().m_nScenarioKind;
}
void CVornEditApp::SetScenarioKind(int kind)
{
    AppContext().m_nScenarioKind = kind;
}

BOOL CVornEditApp::ReadInstallFolders()
{
    CAppContext& ctx = AppContext();
    ctx.m_strVornPath.clear();
    ctx.m_strKeldPath.clear();
    ctx.m_strZarrowPath.clear();
    ReadInstallPath("SOFTWARE\\Quillmore\\Vorn", ctx.m_strVornPath);
    if (!ReadInstallPath("SOFTWARE\\Quillmore\\VornKeld", ctx.m_strKeldPath))
    {
        if (AfxMessageBox(2054, MB_ICONWARNING | MB_ABORTRETRYIGNORE) == IDIGNORE)
            ctx.m_strKeldPath = ctx.m_strVornPath + "\\vornkeld\\";
    }
    bool told = false;
    // Only Retry goes round again. Ignore settles for the current folder, and any other answer
    // returns FALSE, which ends InitInstance.
    for (;;)
    {
        // A Zarrow folder that cannot become the working folder is not found either.
        if (ReadInstallPath("SOFTWARE\\Quillmore\\Zarrow", ctx.m_strZarrowPath) &&
            sys::SetCurrentFolder(ctx.m_strZarrowPath))
            break;
        // The path may have been read and only failed as working folder, so it is removed before
        // the user is asked.
        ctx.m_strZarrowPath.clear();
        // The message box comes back at each failed attempt, but the text on standard error is
        // printed once.
        if (!told)
            PrintGameNotFound();
        told = true;
        int answer = AfxMessageBox(2056, MB_ICONWARNING | MB_ABORTRETRYIGNORE);
        if (answer == IDRETRY)
            continue;
        if (answer == IDIGNORE)
        {
            // The working folder as it is: a path of this system, not a registry value.
            ctx.m_strZarrowPath = sys::CurrentFolder();
            break;
        }
        return FALSE;
    }
    // The editor's own paths below these folders are looked up without regard to case.
    sys::SetGameFolders({ctx.m_strVornPath, ctx.m_strKeldPath, ctx.m_strZarrowPath});
    return TRUE;
}

BOOL CVornEditApp::InitInstance()
{
    std::srand(GetTickCount());
    std::string_view icon = vorn::res::Find("icons/vornedit-64.png");
    QPixmap pm;
    if (!icon.empty() &&
        pm.loadFromData(reinterpret_cast<const uchar*>(icon.data()), static_cast<uint>(icon.size()), "PNG"))
        QApplication::setWindowIcon(QIcon(pm));
    // The help file beside the program, in the HTML help form.
    QString exe = QCoreApplication::applicationFilePath();
    // The help file takes the program's folder and name: /opt/edit/app.exe gives
    // /opt/edit/app.chm.
    if (!exe.isEmpty())
        m_strHelpFile =
            (QFileInfo(exe).absolutePath() + "/" + QFileInfo(exe).completeBaseName() + ".chm").toStdString();
    // Comes before the first GetProfileInt, because this key decides where profile values are
    // kept.
    SetRegistryKey("BRAMLOW");
    // The code page of the game's texts is a setting of the user's profile.
    sys::SetCodePage(sys::GetProfileInt("Settings", "CodePage", 936));
    if (!ReadInstallFolders())
        return FALSE;
    LoadStdProfileSettings(4);
    LoadTransparentBlt();
    CSingleDocTemplate::DocFactory docFactory = m_docFactory;
    // A factory set beforehand replaces the standard document class.
    if (!docFactory)
        docFactory = []() -> std::unique_ptr<CDocument> { return std::make_unique<CVornEditDoc>(); };
    // The template must be registered before ProcessShellCommand, which uses it to open or create
    // the first document.
    AddDocTemplate(new CSingleDocTemplate(
        128, docFactory, [] { return std::make_unique<CMainFrame>(); },
        [] { return std::make_unique<CVornEditView>(); }));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    if (m_pMainWnd && m_bShowMainFrame)
    {
        m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
        m_pMainWnd->UpdateWindow();
    }
    // The main window is the parent of the splash window, so it has to exist first.
    if (cmdInfo.m_bShowSplash && m_pMainWnd && m_splash.Create(m_pMainWnd))
    {
        m_splash.ShowWindow(SW_SHOW);
        m_splash.UpdateWindow();
    }
    // Taken after the windows are up, so the time spent on loading does not shorten the splash.
    m_dwSplashStart = GetTickCount();
    if (m_pMainWnd)
        m_pMainWnd->DragAcceptFiles(TRUE);
    return TRUE;
}

int CVornEditApp::ExitInstance()
{
    FreeTransparentBlt();
    // The program can end while the splash window is still up or waiting for its timer.
    if (m_splash.GetSafeHwnd())
        m_splash.DestroyWindow();
    return CWinApp::ExitInstance();
}

BOOL CVornEditApp::OnIdle(LONG count)
{
    BOOL result = CWinApp::OnIdle(count);
    if (m_splash.IsUp())
    {
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
        // 0x00000100 it gives 512 ms.
        if (static_cast<DWORD>(GetTickCount() - m_dwSplashStart) > kSplashMs)
        {
            m_splash.Close();
            if (m_pMainWnd)
                m_pMainWnd->UpdateWindow();
            return result;
        }
        return TRUE; // keep idle coming until the time is up
    }
    return result;
}

BOOL CVornEditApp::PreTranslateMessage(MSG* msg)
{
    // The base class handles the message first and its answer is returned unchanged, so the key or
    // click that closes the splash window is not swallowed.
    BOOL result = CWinApp::PreTranslateMessage(msg);
    if (m_splash.IsUp())
    {
        switch (msg->message)
        {
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            m_splash.Close();
            break;
        default:
            break;
        }
    }
    return result;
}

void CVornEditApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.SetEditorVersion(VORNEDIT_VERSION_MAJOR, VORNEDIT_VERSION_MINOR);
    dlg.SetFileVersion(12, 6);
    dlg.DoModal();
}

void CVornEditApp::OnFileOpen()
{
    FileDialogCall call;
    call.open = true;
    call.title = vorn::LoadResString(AFX_IDS_OPENFILE);
    for (const auto& t : GetDocTemplates())
    {
        // A template adds a filter only if it has both a name and an extension.
        std::string name, ext;
        if (t->GetDocString(name, CDocTemplate::filterName) &&
            t->GetDocString(ext, CDocTemplate::filterExt) && !name.empty() && !ext.empty())
            call.filters.push_back(vorn::MakeFilterEntry(name, ext));
    }
    call.filters.push_back(vorn::MakeFilterEntry(vorn::LoadResString(142), vorn::LoadResString(143)));
    call.filters.push_back(vorn::MakeFilterEntry(vorn::LoadResString(140), vorn::LoadResString(141)));
    call.filters.push_back(vorn::MakeFilterEntry(vorn::LoadResString(AFX_IDS_ALLFILTER), ".*"));
    call.filterIndex = 0;
    // A cancelled dialog and an empty path both leave the current document alone.
    if (!GetModalDriver().GetFileName(call) || call.path.empty())
        return;
    OpenDocumentFile(call.path);
}

void CVornEditApp::OnFileNewHistoric()
{
    // Set before OnFileNew, so that the kind is in place while the new document is made.
    SetScenarioKind(0);
    CWinApp::OnFileNew();
}

void CVornEditApp::OnFileNewFantasy()
{
    // Differs from the historic command in the kind alone.
    SetScenarioKind(1);
    CWinApp::OnFileNew();
}
