#pragma once
// The application object: start-up and exit, the idle loop, input pre-translation, the
// document template, File New / Open, the recent-file list and the shell command line.
#include "CmdTarget.h"
#include "WinTypes.h"
#include "WndInput.h"

#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CRecentFileList;
class QEvent;
class QObject;
class QWidget;

// Framework commands.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_LAST = 57631;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_INDEX = 57666;
constexpr UINT ID_HELP_FINDER = 57667;
constexpr UINT ID_CONTEXT_HELP = 57669;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;

// Framework strings.
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDS_OPENFILE = 61440;
constexpr UINT AFX_IDS_SAVEFILE = 61441;
constexpr UINT AFX_IDS_ALLFILTER = 61442;
constexpr UINT AFX_IDS_UNTITLED = 61443;
constexpr UINT AFX_IDS_SAVEFILECOPY = 61444;
constexpr UINT AFX_IDP_ASK_TO_SAVE = 61699;
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 61701;
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 61702;

// OFN_* flags of the file dialogs (kept for the callers; the dialog always hides read-only).
constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

class CCommandLineInfo
{
public:
    enum ShellCommand
    {
        FileNew,
        FileOpen,
        FileNothing
    };
    virtual ~CCommandLineInfo() = default;
    // One argument; a switch starts with '-'. The first other argument names the file.
    virtual void ParseParam(const std::string& param, BOOL isFlag, BOOL last);

    BOOL m_bShowSplash = TRUE;
    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName; // absolute
};

class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(const std::string& appName = {});
    ~CWinApp() override;

    // The program's run: arguments are taken (file names made absolute against the starting
    // folder), InitInstance runs, then the event loop; returns the exit code.
    int RunApplication(int argc, char** argv);

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance();
    // Idle work after the event queue emptied; it is called again with count + 1 while it
    // returns TRUE, and from 0 after the next input or posted message.
    virtual BOOL OnIdle(LONG count);
    // Input before it reaches its widget; TRUE swallows it.
    virtual BOOL PreTranslateMessage(MSG* msg);

    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

    // Templates and documents.
    void AddDocTemplate(CDocTemplate* templ); // takes ownership
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
    virtual CDocument* OpenDocumentFile(const std::string& path);
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    BOOL SaveAllModified();

    // The file dialog with the template filters plus "所有文件(*.*)"; FALSE when cancelled.
    // path: in, the initial name; out, the chosen native path.
    virtual BOOL DoPromptFileName(std::string& path, UINT titleId, DWORD flags, BOOL openFile,
                                  CDocTemplate* templ);

    // Profile and recent files.
    void SetRegistryKey(const std::string& company);
    void LoadStdProfileSettings(UINT maxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(const std::string& path);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    BOOL OnOpenRecentFile(UINT id);

    // Command line.
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    const std::vector<std::string>& GetArguments() const { return m_args; }
    // argv[1..] with every argument that is not a switch made an absolute path.
    static std::vector<std::string> TakeArguments(int argc, char** argv);
    void SetArguments(std::vector<std::string> args) { m_args = std::move(args); }

    // Lets PreTranslateMessage see the program's input (RunApplication does this).
    void InstallInputHook() { InstallHooks(); }
    // Restarts idle processing from count 0 (input, posted messages, commands).
    void RestartIdle();
    // Runs idle processing now until OnIdle returns FALSE or maxCalls calls were made; for
    // tests and modal loops.
    void RunIdle(int maxCalls = 1000);

    std::string m_strAppName;  // the application title (string 57344 when not given)
    std::string m_strHelpFile; // help file path
    std::string m_strRegistryKey;
    CFrameWnd* m_pMainWnd = nullptr;

protected:
    std::vector<std::string> m_args; // argv[1..], file names made absolute

private:
    class InputHook;
    void InstallHooks();
    void RemoveHooks();
    void ScheduleIdle(int delayMs);

    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    InputHook* m_pHook = nullptr;
    std::unique_ptr<QObject> m_pIdleContext; // pending idle calls die with the application
    LONG m_nIdleCount = 0;
    bool m_bIdleScheduled = false;
};

CWinApp* AfxGetApp();
CFrameWnd* AfxGetMainWnd();
