// Start-up of the editor: install folders from the registry with every answer to 2054 and
// 2056, the working folder, the splash, the New commands, the main frame and About.
#include "AboutDlg.h"
#include "AppContext.h"
#include "CodePage.h"
#include "DataRequest.h"
#include "Document.h"
#include "MainFrame.h"
#include "Profile.h"
#include "ScriptedDriver.h"
#include "Ticks.h"
#include "VornEditApp.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Start-up alone: a document without data.
class CPlainDoc : public CDocument
{
public:
    // Nothing is read or written, so a file that holds only "x" opens like a real scenario and the
    // tests need no more than a path that exists.
    void Serialize(CArchive&) override {}
};

// An application with the plain document, not shown.
class CTestApp : public CVornEditApp
{
public:
    // Both members have to be set before InitInstance, which is why the tests get them from the
    // constructor and not from a later call.
    CTestApp()
    {
        m_bShowMainFrame = FALSE;
        m_docFactory = [] { return std::make_unique<CPlainDoc>(); };
    }
};

const char* const kVorn = "SOFTWARE\\Quillmore\\Vorn\\Install_Path";
const char* const kKeld = "SOFTWARE\\Quillmore\\VornKeld\\Install_Path";
const char* const kZarrow = "SOFTWARE\\Quillmore\\Zarrow\\Install_Path";

// A registry override file, a profile folder and the working folder, all restored after.
struct StartEnv
{
    // Removed with its contents when the members are destroyed, which is after the destructor's
    // body has moved the working folder elsewhere.
    QTemporaryDir dir;
    // This and the two saved variables are initialised before the constructor's body runs, so they
    // hold the values from before any change.
    QString oldCwd = QDir::currentPath();
    QByteArray oldRegistry = qgetenv("VORNEDIT_REGISTRY");
    QByteArray oldPrefix = qgetenv("WINEPREFIX");
    // The tick source reads this member on every call, so a test moves the time by assigning to
    // it.
    DWORD ticks = 1000;

    // Only the keys passed in get a registry line; a key left out stands for a game that is not
    // installed. Vorn and VornKeld both point at the folder "vorn", so a found Keld path equals
    // the Vorn path in the cases below.
    explicit StartEnv(const std::vector<const char*>& keys)
    {
        QDir(dir.path()).mkpath("zarrow");
        QDir(dir.path()).mkpath("vorn");
        std::ofstream reg(Path("registry.txt"));
        reg << "# test registry\n";
        // The comparison with kZarrow is by address, not by text: callers have to pass the
        // constants above, since an equal string written out elsewhere could get the folder
        // "vorn".
        for (const char* k : keys)
            reg << k << "=" << Path(k == kZarrow ? "zarrow" : "vorn") << "\n";
        reg.close();
        qputenv("VORNEDIT_REGISTRY", QByteArray::fromStdString(Path("registry.txt")));
        qputenv("WINEPREFIX", QByteArray::fromStdString(Path("no-prefix"))); // values not named: none
        sys::SetProfileFolderForTests(Path("profile"));
        // The lambda keeps a pointer to this object, so the source has to be cleared before the
        // object goes; the destructor does that first.
        sys::SetTickSource([this] { return ticks; });
    }
    // Variables and working folder go back to what this object found, so two of them can be
    // nested: the inner one restores the outer one's registry file, the outer one the original. A
    // null saved value means the variable was not set, and it is then unset again instead of being
    // left empty.
    ~StartEnv()
    {
        sys::SetTickSource(nullptr);
        sys::SetProfileFolderForTests("");
        if (oldRegistry.isNull())
            qunsetenv("VORNEDIT_REGISTRY");
        else
            qputenv("VORNEDIT_REGISTRY", oldRegistry);
        if (oldPrefix.isNull())
            qunsetenv("WINEPREFIX");
        else
            qputenv("WINEPREFIX", oldPrefix);
        // Has to come before the temporary folder is deleted, because a start may have made a
        // folder inside it the working folder.
        QDir::setCurrent(oldCwd);
        // The context outlives the application object; a fresh one keeps the paths and settings of
        // this start out of the next test.
        AppContext() = CAppContext();
    }
    // Does not check that the file exists, so it also serves to name missing files and folders.
    std::string Path(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
};

struct StartCase
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    std::vector<const char*> keys;
    std::vector<std::pair<unsigned, int>> answers; // expected boxes in order, with the answer
    bool starts;
    // Words instead of paths, because the temporary folder is created only when the test runs; the
    // test's expect lambda turns them into paths.
    const char* vorn; // expected paths: "vorn", "zarrow", "" or "cwd"
    const char* keld; // "vorn", "", or "vorn+keld" for the Ignore rule
    const char* zarrow;
};

class Startup : public ::testing::TestWithParam<StartCase>
{
};

// The start is made from the folder "vorn", so that a Zarrow path taken from the working folder
// ("cwd") differs from one read from the registry ("zarrow").
TEST_P(Startup, InstallFoldersAndWorkingFolder)
{
    const StartCase& c = GetParam();
    StartEnv env(c.keys);
    QDir::setCurrent(QString::fromStdString(env.Path("vorn")));
    const std::string startCwd = QDir::currentPath().toStdString();
    CScriptedDriver driver;
    for (auto [id, answer] : c.answers)
        driver.ExpectMessage(id, answer);
    CTestApp app;

    EXPECT_EQ(app.InitInstance(), c.starts ? TRUE : FALSE);
    for (const MessageBoxCall& box : driver.Shown())
        EXPECT_EQ(box.type, MB_ICONWARNING | MB_ABORTRETRYIGNORE);
    auto expect = [&](const char* what) -> std::string
    {
        std::string w = what;
        if (w == "cwd")
            return startCwd;
        if (w == "vorn+keld")
            return env.Path("vorn") + "\\vornkeld\\";
        return w.empty() ? w : env.Path(w);
    };
    // Checked before the early return, so a start that ends at the Zarrow question still has to
    // have its first two paths; the zarrow word of such a row is not used.
    EXPECT_EQ(app.GetVornPath(), expect(c.vorn));
    EXPECT_EQ(app.GetKeldPath(), expect(c.keld));
    if (!c.starts)
    {
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        return;
    }
    EXPECT_EQ(app.GetZarrowPath(), expect(c.zarrow));
    // The expected side is resolved with canonicalPath, so that a temporary folder reached through
    // a link still compares equal.
    EXPECT_EQ(QDir::currentPath().toStdString(),
              QDir(QString::fromStdString(expect(c.zarrow))).canonicalPath().toStdString());
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.GetScenarioKind(), 0);
}

// With all three keys present a start raises neither 2054 nor 2056, so tests that use this list
// script only their own boxes.
const std::vector<const char*> kAll = {kVorn, kKeld, kZarrow};

// The two questions differ. 2054 (Keld) is asked once: Retry ends with an empty path just as Abort
// does, and the start goes on. 2056 (Zarrow) comes back after each Retry until Ignore takes the
// working folder or Abort ends the start. A missing Vorn key raises no box.
INSTANTIATE_TEST_SUITE_P(
    Framework, Startup,
    ::testing::Values(
        StartCase{"AllFound", kAll, {}, true, "vorn", "vorn", "zarrow"},
        StartCase{"NoBaseGameIsSilent", {kKeld, kZarrow}, {}, true, "", "vorn", "zarrow"},
        StartCase{"KeldIgnore", {kVorn, kZarrow}, {{2054, IDIGNORE}}, true, "vorn", "vorn+keld", "zarrow"},
        StartCase{"KeldAbortGoesOn", {kVorn, kZarrow}, {{2054, IDABORT}}, true, "vorn", "", "zarrow"},
        StartCase{"KeldRetryIsAskedOnce", {kVorn, kZarrow}, {{2054, IDRETRY}}, true, "vorn", "", "zarrow"},
        StartCase{"ZarrowRetryRepeatsThenIgnore",
                  {kVorn, kKeld},
                  {{2056, IDRETRY}, {2056, IDRETRY}, {2056, IDRETRY}, {2056, IDIGNORE}},
                  true,
                  "vorn",
                  "vorn",
                  "cwd"},
        StartCase{
            "ZarrowAbortEnds", {kVorn, kKeld}, {{2056, IDRETRY}, {2056, IDABORT}}, false, "vorn", "vorn", ""},
        StartCase{"NothingFound", {}, {{2054, IDABORT}, {2056, IDIGNORE}}, true, "", "", "cwd"}),
    [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

TEST(Startup, KeldIgnoreOnAnEmptyBasePath)
{
    StartEnv env({kZarrow});
    CScriptedDriver driver;
    driver.ExpectMessage(2054, IDIGNORE);
    CTestApp app;
    ASSERT_TRUE(app.ReadInstallFolders());
    EXPECT_EQ(app.GetKeldPath(), "\\vornkeld\\");
}

TEST(Startup, MissingGameSaysOnStandardErrorWhereItLookedOnce)
{
    StartEnv env({kVorn, kKeld});
    CScriptedDriver driver;
    // Two rounds of the same question, so that a text printed on each round would appear twice in
    // the captured output.
    driver.ExpectMessage(2056, IDRETRY).ExpectMessage(2056, IDIGNORE);
    CTestApp app;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(app.ReadInstallFolders());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(env.Path("registry.txt")), std::string::npos) << err;
    EXPECT_NE(err.find("SOFTWARE\\Quillmore\\Zarrow\\Install_Path="), std::string::npos) << err;
    EXPECT_NE(err.find("VORNEDIT_REGISTRY"), std::string::npos) << err;
    // First and last position are equal only if the prefix does not occur a second time.
    EXPECT_EQ(err.find("vornedit:"), err.rfind("vornedit:")) << "told once, not on every retry";

    // Found, nothing is printed.
    StartEnv found({kVorn, kKeld, kZarrow});
    // The driver above is still in place with both its answers used up, so this start has no
    // scripted box left to draw on.
    CTestApp app2;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(app2.ReadInstallFolders());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The 260-character limit counts the characters of the value: a long UTF-8 path is read
// whole and becomes the working folder; a longer value, or a folder that cannot become the
// working folder, is a Zarrow folder not found.
TEST(Startup, InstallPathsAreReadWholeOrNotAtAll)
{
    // No keys here: the loop below writes the registry file itself, with the Zarrow line alone.
    StartEnv env({});
    std::string name;
    // Each of these characters takes 3 bytes in UTF-8, so a folder name is 40 characters but 120
    // bytes. Four levels with their slashes add 164 characters and 484 bytes: a limit counted in
    // bytes would refuse the path, one counted in characters has room for it.
    for (int i = 0; i < 40; ++i)
        name += "剧";
    std::string longPath = env.Path("");
    for (int i = 0; i < 4; ++i)
        longPath += "/" + name;
    ASSERT_GT(longPath.size(), 400u);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(longPath)));
    // 1 + 259 = 260 characters, each a single byte, so here both ways of counting agree.
    const std::string tooLong = "/" + std::string(259, 'z');
    struct Case
    {
        std::string zarrow;
        bool found;
    };
    for (const Case& c : {Case{longPath, true}, Case{tooLong, false}, Case{env.Path("missing"), false}})
    {
        SCOPED_TRACE(c.zarrow);
        // The temporary stream replaces the previous pass's file and is closed at the end of the
        // statement, before the folders are read.
        std::ofstream(env.Path("registry.txt")) << kZarrow << "=" << c.zarrow << "\n";
        // Needed on every pass: the first one leaves the long path as the working folder, and the
        // later ones expect "vorn" after Ignore.
        QDir::setCurrent(QString::fromStdString(env.Path("vorn")));
        CScriptedDriver driver;
        // The Keld key is missing in every case, so this question always comes first; 2056 follows
        // only if the Zarrow value is refused.
        driver.ExpectMessage(2054, IDABORT);
        if (!c.found)
            driver.ExpectMessage(2056, IDIGNORE);
        CTestApp app;
        ASSERT_TRUE(app.ReadInstallFolders());
        EXPECT_EQ(driver.Pending(), 0u);
        const std::string expected = c.found ? longPath : env.Path("vorn");
        EXPECT_EQ(app.GetZarrowPath(), expected);
        EXPECT_EQ(QDir::currentPath().toStdString(), expected);
    }
}

TEST(Startup, CommandLineFileNamesBecomeAbsolute)
{
    StartEnv env(kAll);
    QDir::setCurrent(QString::fromStdString(env.Path("vorn")));
    std::string prog = "vornedit", rel = "maps/a.qrz", abs = "/tmp/b.qrz", flag = "-x";
    // Laid out as main receives it: program name first, null pointer last. The entries point into
    // the strings above, which have to outlive the call.
    char* argv[] = {prog.data(), rel.data(), abs.data(), flag.data(), nullptr};
    std::vector<std::string> args = CWinApp::TakeArguments(4, argv);
    // Four go in and three come out, because the program name is dropped. Only the relative name
    // gets the working folder in front; the absolute one and the flag pass unchanged.
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], QDir::currentPath().toStdString() + "/maps/a.qrz");
    EXPECT_EQ(args[1], "/tmp/b.qrz");
    EXPECT_EQ(args[2], "-x");

    CCommandLineInfo info;
    CTestApp app;
    app.SetArguments(args);
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    // Two file names were given, and the first is the one to open.
    EXPECT_EQ(info.m_strFileName, args[0]);
    EXPECT_TRUE(info.m_bShowSplash);
}

TEST(Startup, FileOnTheCommandLineOpensAtStartUp)
{
    StartEnv env(kAll);
    std::ofstream(env.Path("named.qrz")) << "x";
    CScriptedDriver driver;
    CTestApp app;
    app.SetArguments({env.Path("named.qrz")});
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(app.m_pMainWnd);
    EXPECT_EQ(app.m_pMainWnd->GetActiveDocument()->GetPathName(), env.Path("named.qrz"));
    EXPECT_EQ(app.m_pMainWnd->GetTitleText(), "named.qrz - VornZEdit");

    // A named file that cannot be opened ends the start.
    CTestApp second;
    second.SetArguments({env.Path("absent.qrz")});
    // This box is recognised by the file name in its text, not by a string id.
    driver.ExpectMessageText("absent.qrz");
    EXPECT_FALSE(second.InitInstance());
}

TEST(Startup, CodePageIsAProfileSetting)
{
    // 0 stands for a profile without the setting, which has to give 936.
    for (int cp : {0, 950, 1252})
    {
        SCOPED_TRACE(cp);
        // A new environment on each pass brings an empty profile folder, so the value written by
        // the pass before is gone.
        StartEnv env(kAll);
        if (cp != 0)
        {
            ASSERT_TRUE(sys::WriteProfileInt("Settings", "CodePage", cp));
        }
        // A value that no pass expects, so the check below can succeed only if InitInstance sets
        // the code page.
        sys::SetCodePage(1250);
        CScriptedDriver driver;
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(sys::GetCodePage(), cp == 0 ? 936 : cp);
    }
    // The code page belongs to the process and StartEnv does not restore it, so it is put back by
    // hand.
    sys::SetCodePage(936);
}

TEST(Startup, SplashClosesOnInputOrAfterTheTime)
{
    StartEnv env(kAll);
    CScriptedDriver driver;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(app.m_splash.IsUp());
    EXPECT_EQ(app.m_dwSplashStart, 1000u);

    // Idle keeps coming while the splash waits; it closes at the first idle after 2500 ms.
    env.ticks = 3500;
    // Started at 1000, so 3500 is exactly 2500 ms later and the splash still stands; at 3501 it is
    // 2501 ms and closes.
    EXPECT_TRUE(app.OnIdle(5));
    EXPECT_TRUE(app.m_splash.IsUp());
    env.ticks = 3501;
    app.OnIdle(5);
    EXPECT_FALSE(app.m_splash.IsUp());
    EXPECT_FALSE(app.m_splash.IsWindowVisible());

    // Input closes it at once; other messages do not; the input is not swallowed.
    struct Case
    {
        UINT message;
        bool closes;
    };
    for (Case c : {Case{0x0200 /* mouse move */, false}, Case{WM_KEYDOWN, true}, Case{WM_RBUTTONDOWN, true},
                   Case{WM_NCLBUTTONDOWN, true}, Case{WM_SYSKEYDOWN, true}})
    {
        QCoreApplication::processEvents(); // the closed splash is destroyed from the event loop
        EXPECT_EQ(app.m_splash.GetSafeHwnd(), nullptr);
        ASSERT_TRUE(app.m_splash.Create(app.m_pMainWnd));
        MSG msg;
        msg.message = c.message;
        EXPECT_FALSE(app.PreTranslateMessage(&msg));
        EXPECT_EQ(app.m_splash.IsUp(), !c.closes) << c.message;
        // Takes down the splash that the mouse move left open, so that each pass can create its
        // own.
        app.m_splash.Close();
    }
}

TEST(Startup, NewCommandsSetTheScenarioKindFirst)
{
    StartEnv env(kAll);
    CScriptedDriver driver;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CFrameWnd* frame = app.m_pMainWnd;
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetTitleText(), "无标题 - VornZEdit");
    // Fantasy goes first because the kind is already 0 after start-up: going to 1 and back shows
    // that both commands set it.
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_NEW_FANTASY));
    EXPECT_EQ(app.GetScenarioKind(), 1);
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_NEW));
    EXPECT_EQ(app.GetScenarioKind(), 0);
}

TEST(Startup, OpenDialogOffersTheEditorsFilters)
{
    StartEnv env(kAll);
    CScriptedDriver driver;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    driver.ExpectFileCancel();
    // TRUE although the dialog is cancelled: the result says that the command was handled, not
    // that a file was opened.
    EXPECT_TRUE(app.m_pMainWnd->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_EQ(driver.FileDialogs().size(), 1u);
    const FileDialogCall& call = driver.FileDialogs()[0];
    EXPECT_TRUE(call.open);
    EXPECT_EQ(call.title, "打开");
    EXPECT_EQ(call.filterIndex, 0);
    EXPECT_EQ(call.filters,
              (std::vector<std::string>{"VornZ Scenario Files (*.qrz)", "VornK Scenario Files (*.qrk)",
                                        "Vorn 剧情文件 (*.qrb)", "所有文件(*.*)"}));
}

TEST(MainFrame, BarsRulesPageMessagesAndStatusPanes)
{
    StartEnv env(kAll);
    CScriptedDriver driver;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_TRUE(frame);
    // CTestApp starts with the frame hidden, and Qt reports a child as visible only while its
    // window is shown.
    frame->ShowWindow(SW_SHOW);

    // A plain page number such as 5 comes straight back, while 1684 asks for a page that the frame
    // remembers: 0 until WMU_SETRULESPAGE stores one, then 12.
    EXPECT_EQ(frame->SendMessage(WMU_GETRULESPAGE, 5, 0), 5);
    EXPECT_EQ(frame->SendMessage(WMU_GETRULESPAGE, 1684, 0), 0);
    EXPECT_EQ(frame->SendMessage(WMU_SETRULESPAGE, 1684, 12), 1);
    EXPECT_EQ(frame->SendMessage(WMU_GETRULESPAGE, 1684, 0), 12);
    ASSERT_TRUE(frame->GetPageCombo());
    EXPECT_EQ(frame->GetPageCombo()->GetCount(), 17);

    // The toolbar command hides and shows toolbar and rules-page bar together.
    EXPECT_TRUE(frame->IsBarVisible());
    QAction* item = frame->FindMenuAction(ID_VIEW_TOOLBAR);
    ASSERT_TRUE(item);
    // The bars start visible, so the first command has to hide them and the second has to bring
    // them back.
    for (bool visible : {false, true})
    {
        EXPECT_TRUE(frame->ExecuteCommand(ID_VIEW_TOOLBAR));
        EXPECT_EQ(frame->IsBarVisible(), visible);
        EXPECT_EQ(frame->GetToolBar().IsWindowVisible(), visible);
        for (QToolBar* bar : frame->GetMainWindow()->findChildren<QToolBar*>())
            EXPECT_EQ(bar->isVisible(), visible);
        // The check mark is brought up to date only when the menu's update runs, so it is run by
        // hand on the menu that owns the item.
        frame->UpdateMenuUI(qobject_cast<QMenu*>(item->parent()));
        EXPECT_EQ(item->isChecked(), visible);
    }

    // Six panes, the message pane first; without the map view the indicators stay empty.
    CStatusBar& bar = frame->GetStatusBar();
    ASSERT_EQ(bar.GetCount(), 6);
    const UINT ids[] = {0, 59146, 59145, 59143, 59144, 59142};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bar.GetItemID(i), ids[i]);
    // Idle processing carries the update-UI pass to the status panes and the rules-page bar, so
    // both are checked only after it.
    app.RunIdle();
    EXPECT_EQ(bar.GetPaneText(5), "");
    // The rules-page bar follows update-UI too: nothing handles its ids without the map view.
    ASSERT_TRUE(frame->GetPageCombo());
    EXPECT_FALSE(frame->GetPageCombo()->IsWindowEnabled());
}

TEST(MainFrame, ClosingAsksToSaveAndDroppedFilesOpen)
{
    StartEnv env(kAll);
    CScriptedDriver driver;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CFrameWnd* frame = app.m_pMainWnd;
    frame->ShowWindow(SW_SHOW);
    CDocument* doc = frame->GetActiveDocument();
    ASSERT_TRUE(doc);

    // A file dropped on the window opens.
    std::ofstream(env.Path("dropped.qrz")) << "x";
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(env.Path("dropped.qrz")))});
    // Sent in the order of a real drag, where a widget has to accept the enter before it gets the
    // drop. Both events only point at the mime data, which therefore has to outlive them.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame->GetSafeHwnd(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame->GetSafeHwnd(), &drop);
    // The pointer was taken before the drop: opening a file reuses the document object and gives
    // it the new path. sendEvent returns after handling, so no event loop is needed in between.
    EXPECT_EQ(doc->GetPathName(), env.Path("dropped.qrz"));

    // Closing a modified document asks first; Cancel keeps the window.
    doc->SetModifiedFlag(TRUE);
    driver.ExpectMessage(61699, IDCANCEL);
    // QWidget::close returns false when the close event is refused, which is how Cancel shows
    // here.
    EXPECT_FALSE(frame->GetSafeHwnd()->close());
    EXPECT_TRUE(frame->IsWindowVisible());
    driver.ExpectMessage(61699, IDNO);
    // The document is still modified after Cancel, so WM_CLOSE asks again; No drops the change and
    // lets the window close.
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(frame->IsWindowVisible());
}

TEST(About, VersionTextsInTheBox)
{
    // The version texts can be read without a window or an application. The minor number is padded
    // to two digits: 1 and 5 give 1.05, 12 and 6 give 12.06.
    CAboutDlg dlg;
    dlg.SetEditorVersion(1, 5);
    dlg.SetFileVersion(12, 6);
    EXPECT_EQ(dlg.GetEditorVersionText(), "VornZarrow编辑器 版本 1.05");
    EXPECT_EQ(dlg.GetFileVersionText(), "QRB 文件版本 12.06");

    StartEnv env(kAll);
    CScriptedDriver driver;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    std::string fileLine, editorLine;
    // Runs while the box is open and ends it by returning IDOK. The texts are copied out here,
    // into strings declared outside, so that they can be checked after the command returns.
    driver.ExpectDialog(
        [&](CDialog& shown)
        {
            fileLine = shown.GetDlgItemText(1718);
            editorLine = shown.GetDlgItemText(1817);
            return IDOK;
        });
    EXPECT_TRUE(app.m_pMainWnd->ExecuteCommand(ID_APP_ABOUT));
    EXPECT_EQ(fileLine, "QRB 文件版本 12.06");
    // rfind from position 0 tests for a prefix: the editor's own version number may change without
    // breaking this test, while the file version is compared in full.
    EXPECT_EQ(editorLine.rfind("VornZarrow编辑器 版本 ", 0), 0u) << editorLine;
}
} // namespace
