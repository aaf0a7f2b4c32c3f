// The editor with its real document: File New, Save As, Open, the " *" title mark, Revert
// and the recent-file list, driven through the commands of the main frame.
#include "AppContext.h"
#include "ArtWriter.h"
#include "DefaultRulesFixture.h"
#include "EditorTestSupport.h"
#include "FrameWnd.h"
#include "Path.h"
#include "Profile.h"
#include "RecentFileList.h"
#include "SampleArt.h"
#include "ScriptedDriver.h"
#include "VornEditApp.h"
#include "VornEditDoc.h"
#include "VornEditView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Editor, NewSaveAsOpenTitleMarkRevertAndRecentFiles)
{
    EditorEnv env;
    CEditorDriver driver;
    CEditorApp app;
    ASSERT_TRUE(app.InitInstance());
    CVornEditDoc* doc = app.Doc();
    ASSERT_TRUE(doc);
    CFrameWnd* frame = app.m_pMainWnd;
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(app.Title(), doc->GetTitle() + " - VornZEdit");
    EXPECT_EQ(doc->GetTitle().find('*'), std::string::npos);

    // The title carries " *" exactly while the document is modified.
    doc->SetSectionDirty(DIRTY_MAP, TRUE);
    EXPECT_TRUE(doc->IsModified());
    const std::string marked = doc->GetTitle();
    ASSERT_GE(marked.size(), 2u);
    EXPECT_EQ(marked.substr(marked.size() - 2), " *");
    EXPECT_EQ(app.Title(), marked + " - VornZEdit");

    // Save As writes the file and takes its name.
    const std::string saved = env.Path("one.qrz");
    driver.ExpectFile(saved);
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(saved)));
    EXPECT_EQ(doc->GetPathName(), saved);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(app.Title(), "one.qrz - VornZEdit");
    ASSERT_TRUE(app.GetRecentFileList());
    EXPECT_EQ((*app.GetRecentFileList())[0], saved);

    // Revert: enabled only while modified; asks first when data changed.
    frame->UpdateMenuUI(frame->GetMenus().front());
    QAction* revert = frame->FindMenuAction(ID_FILE_REVERT);
    ASSERT_TRUE(revert);
    EXPECT_FALSE(revert->isEnabled());
    doc->SetSectionDirty(DIRTY_MAP, TRUE);
    EXPECT_EQ(app.Title(), "one.qrz * - VornZEdit");
    frame->UpdateMenuUI(frame->GetMenus().front());
    EXPECT_TRUE(revert->isEnabled());
    driver.ExpectMessage(279, IDNO);
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_REVERT));
    EXPECT_TRUE(doc->IsModified());
    driver.ExpectMessage(279, IDYES);
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_REVERT));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(app.Title(), "one.qrz - VornZEdit");
    EXPECT_NE(driver.Shown().at(driver.Shown().size() - 1).text.find(saved), std::string::npos);

    // New, then Open reopens the saved file (its rules are the default rules again).
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_NEW));
    EXPECT_NE(doc->GetPathName(), saved);
    driver.ExpectFile(saved);
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_EQ(doc->GetPathName(), saved);
    EXPECT_EQ(app.Title(), "one.qrz - VornZEdit");
    EXPECT_FALSE(doc->IsModified());

    // The recent-file list reopens it too, after asking to save a change.
    doc->SetSectionDirty(DIRTY_SCENARIO, TRUE);
    driver.ExpectMessage(61699, IDNO);
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_MRU_FILE1));
    EXPECT_EQ(doc->GetPathName(), saved);
    EXPECT_FALSE(doc->IsModified());
}

// The recent list holds the files that were opened or saved, as paths of this system: not the
// untitled path that the document takes at start-up, not the path it takes while a file
// named on the command line is being opened.
TEST(Editor, RecentFilesAreOpenedOrSavedFilesAsNativePaths)
{
    EditorEnv env;
    const std::string untitled = env.Path("zarrow/scenarios/无标题.qrz");
    {
        CEditorDriver driver;
        CEditorApp app;
        ASSERT_TRUE(app.InitInstance());
        ASSERT_TRUE(app.GetRecentFileList());
        EXPECT_EQ(app.GetRecentFileList()->GetSize(), 0u);
        // Save writes the untitled path; the list takes it in the form of this system.
        EXPECT_TRUE(app.m_pMainWnd->ExecuteCommand(ID_FILE_SAVE));
        ASSERT_TRUE(QFile::exists(QString::fromStdString(untitled)));
        ASSERT_EQ(app.GetRecentFileList()->GetSize(), 1u);
        EXPECT_EQ((*app.GetRecentFileList())[0], untitled);
        app.ExitInstance();
    }
    CEditorDriver driver;
    CEditorApp app;
    app.SetArguments({untitled});
    ASSERT_TRUE(app.InitInstance());
    CRecentFileList* list = app.GetRecentFileList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetSize(), 1u);
    EXPECT_EQ((*list)[0], untitled);
    EXPECT_EQ(list->GetMenuText(0), "&1 无标题.qrz");
}

// What the user picks is a path of this system: no other case of the name is taken, and a
// backslash is part of the name.
TEST(Editor, ChosenPathsAreUsedAsTheyAre)
{
    EditorEnv env;
    CEditorDriver driver;
    CEditorApp app;
    ASSERT_TRUE(app.InitInstance());
    CVornEditDoc* doc = app.Doc();
    ASSERT_TRUE(doc);
    CFrameWnd* frame = app.m_pMainWnd;
    std::ofstream(env.Path("map.qrz")) << "keep";

    driver.ExpectFile(env.Path("Map.qrz"));
    ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_SAVE_AS));
    // The dialog starts at the untitled path as a path of this system.
    ASSERT_EQ(driver.FileDialogs().size(), 1u);
    EXPECT_EQ(driver.FileDialogs()[0].initialPath, env.Path("zarrow/scenarios/无标题.qrz"));
    EXPECT_EQ(ReadText(env.Path("map.qrz")), "keep");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(env.Path("Map.qrz"))));
    EXPECT_EQ(doc->GetPathName(), env.Path("Map.qrz"));

    const std::string slashed = env.Path("a\\b.qrz");
    driver.ExpectFile(slashed);
    ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(slashed)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(env.Path("a"))));
    EXPECT_EQ(app.Title(), "a\\b.qrz - VornZEdit");

    // Opened from the command line of a new start, the same name opens.
    app.ExitInstance();
    sys::ForgetUserPaths();
    CEditorApp second;
    second.SetArguments({slashed});
    ASSERT_TRUE(second.InitInstance());
    ASSERT_TRUE(second.Doc());
    EXPECT_EQ(second.Doc()->GetPathName(), slashed);
    EXPECT_EQ(second.GetRecentFileList()->GetMenuText(0), "&1 a\\b.qrz");
}

std::vector<std::uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened, is no scenario, is too new or is cut short never becomes the
// document: its message shows and the previous document (data, path, title, modified state,
// undo points) stays, so that the next save still goes to the previous file. A failed save
// keeps the same things.
TEST(Editor, FailedOpenOrSaveKeepsTheDocument)
{
    EditorEnv env;
    CEditorDriver driver;
    CEditorApp app;
    ASSERT_TRUE(app.InitInstance());
    CVornEditDoc* doc = app.Doc();
    ASSERT_TRUE(doc);
    CFrameWnd* frame = app.m_pMainWnd;
    const std::string good = env.Path("good.qrz");
    driver.ExpectFile(good);
    ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_SAVE_AS));

    const int year = doc->GetScenarioData().GetGame().m_startYear;
    ASSERT_TRUE(doc->PushUndo("edit", true));
    doc->GetScenarioData().GetGame().m_startYear = year + 5;
    doc->SetSectionDirty(DIRTY_SCENARIO, TRUE);
    const std::string title = doc->GetTitle();
    ASSERT_EQ(title, "good.qrz *");

    CVersionRecord v13;
    v13.m_nMajor = 13;
    CByteStream newer;
    newer.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(newer, tag::VERS, 1);
    v13.Write(newer);
    WriteAll(env.Path("v13.qrz"), newer.Data());
    std::ofstream(env.Path("text.qrz")) << "not a scenario";
    std::vector<std::uint8_t> cut = ReadAll(good);
    ASSERT_GT(cut.size(), 16u);
    cut.resize(cut.size() / 2);
    WriteAll(env.Path("cut.qrz"), cut);

    struct Case
    {
        const char* file;
        unsigned message; // 0: the framework's own, naming the file
    };
    for (Case c :
         {Case{"missing.qrz", 0}, Case{"text.qrz", 2050}, Case{"v13.qrz", 2053}, Case{"cut.qrz", 2050}})
    {
        SCOPED_TRACE(c.file);
        driver.ExpectMessage(61699, IDNO); // the change may be dropped...
        if (c.message)
            driver.ExpectMessage(c.message); // ...but the file does not load
        else
            driver.ExpectMessageText(c.file);
        driver.ExpectFile(env.Path(c.file));
        frame->ExecuteCommand(ID_FILE_OPEN);
        EXPECT_EQ(driver.Pending(), 0u);
        EXPECT_EQ(doc->GetPathName(), good);
        EXPECT_EQ(doc->GetTitle(), title);
        EXPECT_EQ(app.Title(), title + " - VornZEdit");
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(doc->IsSectionDirty(DIRTY_SCENARIO));
        EXPECT_EQ(doc->GetScenarioData().GetGame().m_startYear, year + 5);
        EXPECT_TRUE(doc->CanUndo());
    }

    // Save As into a folder that does not exist: the writer's message, nothing else changes.
    driver.ExpectFile(env.Path("no/such/folder.qrz")).ExpectMessage(2049);
    frame->ExecuteCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_EQ(doc->GetPathName(), good);
    EXPECT_EQ(doc->GetTitle(), title);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->CanUndo());

    // The previous file is still the save target, and holds the change after a save.
    EXPECT_TRUE(frame->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), good);
    doc->GetScenarioData().GetGame().m_startYear = year;
    doc->SetSectionDirty(DIRTY_SCENARIO, TRUE);
    driver.ExpectMessage(61699, IDNO);
    ASSERT_TRUE(app.OpenDocumentFile(good));
    EXPECT_EQ(doc->GetScenarioData().GetGame().m_startYear, year + 5);
}

// With a game folder of our own (default rules and player palettes written by the tests'
// writers) File New shows no message at all, and the Edit menu follows the undo points.
TEST(Editor, EditMenuFollowsTheUndoPoints)
{
    EditorEnv env;
    WriteDefaultRulesFile(env.Path("zarrow/zarrow.qrz"));
    QDir(QString::fromStdString(env.Path(""))).mkpath("zarrow/Art/Units/Palettes");
    for (int i = 0; i < 32; ++i)
    {
        char name[64];
        std::snprintf(name, sizeof name, "zarrow/Art/Units/Palettes/ntp%02d.pcx", i);
        ASSERT_TRUE(art::WriteSheetPcx(env.Path(name), i, 8, 8, 1, 1));
    }
    ASSERT_TRUE(sample::WriteMapArt(env.Path("zarrow")));            // the map view loads the art set
    ASSERT_TRUE(sample::WriteRulesArt(env.Path("zarrow"), 3, 3, 1)); // and the rules pages theirs
    CScriptedDriver driver;                                          // every box would be unexpected
    CEditorApp app;
    ASSERT_TRUE(app.InitInstance());
    CVornEditDoc* doc = app.Doc();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->m_bDefaultRules);
    EXPECT_GT(doc->GetMap().GetTileCount(), 0);
    CFrameWnd* frame = app.m_pMainWnd;

    frame->UpdateMenuUI(frame->GetMenus().at(1));
    QAction* undo = frame->FindMenuAction(ID_EDIT_UNDO);
    QAction* redo = frame->FindMenuAction(ID_EDIT_REDO);
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    const int year = doc->GetScenarioData().GetGame().m_startYear;
    ASSERT_TRUE(doc->PushUndo("编辑", true));
    doc->GetScenarioData().GetGame().m_startYear = year + 1;
    doc->SetSectionDirty(DIRTY_SCENARIO);
    frame->UpdateMenuUI(frame->GetMenus().at(1));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(undo->text().startsWith(QString::fromUtf8("撤销编辑(&U)")));

    EXPECT_TRUE(frame->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(doc->GetScenarioData().GetGame().m_startYear, year);
    EXPECT_FALSE(doc->IsModified());
    frame->UpdateMenuUI(frame->GetMenus().at(1));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_TRUE(redo->text().startsWith(QString::fromUtf8("撤销编辑(&R)")));

    EXPECT_TRUE(frame->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_EQ(doc->GetScenarioData().GetGame().m_startYear, year + 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(driver.Shown().empty());
}
} // namespace
