#pragma once
// The application object: install folders, working folder, the document template, the
// command line, the main frame with the splash over it, and the application commands.
#include "DocTemplate.h"
#include "SplashDlg.h"
#include "WinApp.h"

#include <string>

constexpr UINT ID_FILE_NEW_FANTASY = 32977;

class CVornEditApp : public CWinApp
{
public:
    CVornEditApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG count) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnAppAbout();
    void OnFileOpen();
    void OnFileNewHistoric();
    void OnFileNewFantasy();

    // Step 5 of start-up: base game, Keld, Zarrow; FALSE when the user chose Abort for the
    // Zarrow folder. On success the Zarrow folder is the current directory.
    BOOL ReadInstallFolders();

    std::string GetVornPath() const;
    std::string GetKeldPath() const;
    std::string GetZarrowPath() const;
    int GetScenarioKind() const;
    void SetScenarioKind(int kind);

    CSplashDlg m_splash;
    DWORD m_dwSplashStart = 0;
    // Shows the main frame maximized (off for tests that only look at the objects).
    BOOL m_bShowMainFrame = TRUE;
    // The document class of the template; empty: CVornEditDoc (tests of start-up alone set
    // a plain one).
    CSingleDocTemplate::DocFactory m_docFactory;
};

CVornEditApp* GetVornEditApp();
