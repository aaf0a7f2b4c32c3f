// Open / save sequence of the single-document template, Save As fallback, save prompt,
// failed opens and saves, recent files, file-dialog filters.
#include "DocTemplate.h"
#include "Document.h"
#include "FileFilter.h"
#include "FrameWnd.h"
#include "Path.h"
#include "Profile.h"
#include "RecentFileList.h"
#include "ScriptedDriver.h"
#include "View.h"
#include "WinApp.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
// Holds one line of text; a file that does not start with "TXT " fails to load.
class CTextDoc : public CDocument
{
public:
    std::string m_text;
    // Counts loads and saves alike, so a test compares the difference around one call instead of
    // the total.
    int m_serializeCalls = 0;
    // Makes every save throw until it is cleared again; loads are not affected.
    bool m_failSave = false;
    std::vector<std::string> m_reports;

    void DeleteContents() override { m_text.clear(); }
    void Serialize(CArchive& ar) override
    {
        ++m_serializeCalls;
        if (ar.IsStoring())
        {
            // Thrown before the stream is opened, because opening it for writing would already
            // empty the file at that path.
            if (m_failSave)
                throw CFileException(CFileException::diskFull, -1, ar.GetFilePath());
            // The stream is a temporary that closes at the end of the statement, so the text is
            // written out before the function returns.
            std::ofstream(ar.GetFilePath()) << "TXT " << m_text;
            return;
        }
        std::ifstream in(sys::ResolvePath(ar.GetFilePath()));
        std::stringstream ss;
        ss << in.rdbuf();
        std::string s = ss.str();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test that does not scan the file. An empty or unreadable file fails it too.
        if (s.rfind("TXT ", 0) != 0)
            throw CFileException(CFileException::genericException, -1, ar.GetFilePath());
        // Reached only after the prefix check, so a failed load does not assign the text. "TXT
        // kept" gives "kept", and a file holding just the prefix gives an empty text.
        m_text = s.substr(4);
    }
    // Notes the path and then lets the base class report, so the tests can check both the call and
    // the message shown.
    void ReportSaveLoadException(const std::string& path, CException* e, BOOL saving, UINT id) override
    {
        m_reports.push_back(path);
        CDocument::ReportSaveLoadException(path, e, saving, id);
    }
};

// The folder is declared before the application, so it exists first and is removed last. Files and
// profile therefore stay within a temporary folder of each test.
struct Env
{
    QTemporaryDir dir;
    CWinApp app{"VornZEdit"};
    CSingleDocTemplate* templ = nullptr;

    Env()
    {
        // Has to come before LoadStdProfileSettings, which would otherwise read its settings from
        // a different folder.
        sys::SetProfileFolderForTests(Path("profile"));
        sys::SetProfileKeys("BRAMLOW", "VornZEdit");
        // The 4 is the length of the recent file list; the RecentFiles tests rely on it.
        app.LoadStdProfileSettings(4);
        // The template receives factories rather than objects and creates document, frame and view
        // through them.
        templ = new CSingleDocTemplate(
            128, [] { return std::make_unique<CTextDoc>(); }, [] { return std::make_unique<CFrameWnd>(); },
            [] { return std::make_unique<CView>(); });
        app.AddDocTemplate(templ);
    }
    ~Env() { sys::SetProfileFolderForTests(""); }
    std::string Path(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
    void Write(const std::string& name, const std::string& content) const
    {
        std::ofstream(Path(name)) << content;
    }
    // A file that does not exist reads as an empty string, the same as an empty file.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The cast holds because the template's factory creates nothing but CTextDoc. Null is
    // possible, so the first test asserts the pointer before using it.
    CTextDoc* Doc() const { return static_cast<CTextDoc*>(templ->GetDocument()); }
    std::string FrameTitle() const { return templ->GetFrame()->GetTitleText(); }
};

TEST(FrameworkDocument, NewSaveAsOpenAndTitles)
{
    Env env;
    CScriptedDriver driver;
    env.app.OnFileNew();
    CTextDoc* doc = env.Doc();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetTitle(), "无标题");
    EXPECT_EQ(env.FrameTitle(), "无标题 - VornZEdit");
    EXPECT_TRUE(doc->GetPathName().empty());

    // Save without a path asks for one; the chosen filter's extension is added.
    doc->m_text = "hello";
    // Set so that the later check for an unmodified document shows that the save cleared it.
    doc->SetModifiedFlag(TRUE);
    // Index 0 selects the "*.qrz" filter, which turns the typed "first" into first.qrz.
    driver.ExpectFile(env.Path("first"), 0);
    EXPECT_TRUE(doc->DoFileSave());
    ASSERT_EQ(driver.FileDialogs().size(), 1u);
    EXPECT_FALSE(driver.FileDialogs()[0].open);
    // An unnamed document offers its title as the file name.
    EXPECT_EQ(driver.FileDialogs()[0].initialPath, "无标题");
    EXPECT_EQ(driver.FileDialogs()[0].filters,
              (std::vector<std::string>{"VornZ Scenario Files (*.qrz)", "所有文件(*.*)"}));
    EXPECT_EQ(doc->GetPathName(), env.Path("first.qrz"));
    EXPECT_EQ(env.Read("first.qrz"), "TXT hello");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(env.FrameTitle(), "first.qrz - VornZEdit");

    // The document's own title mark shows in the frame.
    doc->SetTitle("first.qrz *");
    EXPECT_EQ(env.FrameTitle(), "first.qrz * - VornZEdit");

    // Open goes through the same document object and the saved text comes back.
    env.Write("second.qrz", "TXT again");
    EXPECT_EQ(env.app.OpenDocumentFile(env.Path("second.qrz")), doc);
    EXPECT_EQ(doc->m_text, "again");
    EXPECT_EQ(doc->GetPathName(), env.Path("second.qrz"));
    EXPECT_EQ(doc->GetTitle(), "second.qrz");
    EXPECT_FALSE(doc->IsModified());

    // Save with a path writes there without asking.
    doc->m_text = "changed";
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(env.Read("second.qrz"), "TXT changed");
}

TEST(FrameworkDocument, FailedOpenKeepsThePreviousDocument)
{
    Env env;
    CScriptedDriver driver;
    env.Write("good.qrz", "TXT kept");
    env.Write("bad.qrz", "garbage");
    ASSERT_TRUE(env.app.OpenDocumentFile(env.Path("good.qrz")));
    CTextDoc* doc = env.Doc();

    struct Case
    {
        const char* file;
        bool serializeRuns;
    };
    // bad.qrz exists but lacks the prefix, so Serialize runs and throws. missing.qrz fails before
    // Serialize is reached, which the difference in calls shows.
    for (Case c : {Case{"bad.qrz", true}, Case{"missing.qrz", false}})
    {
        SCOPED_TRACE(c.file);
        int calls = doc->m_serializeCalls;
        // Each failure must bring up one message that names the file; it is queued first because
        // the box opens during the call.
        driver.ExpectMessageText(c.file, IDOK);
        EXPECT_EQ(env.app.OpenDocumentFile(env.Path(c.file)), nullptr);
        EXPECT_EQ(doc->m_serializeCalls - calls, c.serializeRuns ? 1 : 0);
        EXPECT_EQ(doc->GetPathName(), env.Path("good.qrz"));
        EXPECT_EQ(doc->GetTitle(), "good.qrz");
        EXPECT_EQ(doc->m_text, "kept"); // the contents too: a save now writes them back
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(env.FrameTitle(), "good.qrz - VornZEdit");
    }
    // A missing file fails before anything is deleted.
    EXPECT_EQ(doc->m_reports.size(), 2u);
}

TEST(FrameworkDocument, FailedSaveLosesNothing)
{
    Env env;
    CScriptedDriver driver;
    env.Write("doc.qrz", "TXT original");
    ASSERT_TRUE(env.app.OpenDocumentFile(env.Path("doc.qrz")));
    CTextDoc* doc = env.Doc();
    doc->m_text = "edited";
    doc->SetModifiedFlag(TRUE);
    // Stays set for both saves below: first over the document's own file, then under a new name.
    // Each must leave path, modified flag and files as they were.
    doc->m_failSave = true;
    driver.ExpectMessageText("doc.qrz", IDOK);
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), env.Path("doc.qrz"));
    EXPECT_EQ(env.Read("doc.qrz"), "TXT original");

    // Save As to another name that fails: path unchanged, no file left behind.
    driver.ExpectFile(env.Path("other.qrz")).ExpectMessageText("other.qrz", IDOK);
    EXPECT_FALSE(doc->DoSave(std::string()));
    EXPECT_EQ(doc->GetPathName(), env.Path("doc.qrz"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(env.Path("other.qrz"))));
    EXPECT_TRUE(doc->IsModified());
}

TEST(FrameworkDocument, SaveModifiedPromptsWithPathAndFollowsTheAnswer)
{
    Env env;
    env.Write("doc.qrz", "TXT x");
    CScriptedDriver driver;
    ASSERT_TRUE(env.app.OpenDocumentFile(env.Path("doc.qrz")));
    CTextDoc* doc = env.Doc();

    EXPECT_TRUE(doc->SaveModified()); // not modified: no question

    struct Case
    {
        int answer;
        BOOL result;
        const char* fileAfter;
    };
    // The order matters: Cancel and No leave "TXT x" on disk, and Yes comes last because it
    // overwrites the file with "TXT y".
    for (Case c : {Case{IDCANCEL, FALSE, "TXT x"}, Case{IDNO, TRUE, "TXT x"}, Case{IDYES, TRUE, "TXT y"}})
    {
        doc->m_text = "y";
        // Set again in every round, since without it SaveModified asks nothing and the queued
        // answer would not be used.
        doc->SetModifiedFlag(TRUE);
        driver.ExpectMessage(61699, c.answer);
        // The result says whether the caller may go on, not whether anything was saved: No gives
        // TRUE with the file untouched, and only Cancel gives FALSE.
        EXPECT_EQ(doc->SaveModified(), c.result);
        EXPECT_EQ(env.Read("doc.qrz"), c.fileAfter);
    }
    EXPECT_EQ(driver.Shown().back().text, "保存到" + env.Path("doc.qrz") + "?");

    // Cancelling the question keeps the document when another file is opened.
    env.Write("next.qrz", "TXT next");
    // The Yes of the last round saved the document and cleared the flag, so it has to be set for
    // the question to appear.
    doc->SetModifiedFlag(TRUE);
    driver.ExpectMessage(61699, IDCANCEL);
    // Null here means that the open did not take place; the path check below confirms that the
    // current document stayed.
    EXPECT_EQ(env.app.OpenDocumentFile(env.Path("next.qrz")), nullptr);
    EXPECT_EQ(doc->GetPathName(), env.Path("doc.qrz"));
}

TEST(FrameworkDocument, ReadOnlyFileIsSavedUnderANewName)
{
    Env env;
    CScriptedDriver driver;
    env.Write("locked.qrz", "TXT old");
    ASSERT_TRUE(env.app.OpenDocumentFile(env.Path("locked.qrz")));
    // Write access is taken away after the open, so it is the save that has to notice it and ask
    // for another name.
    QFile::setPermissions(QString::fromStdString(env.Path("locked.qrz")), QFile::ReadOwner);
    // Without write bits the file is read-only for the editor, also when it runs as root.
    env.Doc()->m_text = "new";
    driver.ExpectFile(env.Path("copy.qrz"));
    EXPECT_TRUE(env.Doc()->DoFileSave());
    EXPECT_EQ(env.Read("copy.qrz"), "TXT new");
    EXPECT_EQ(env.Read("locked.qrz"), "TXT old");
}

TEST(RecentFiles, NewestFirstFourEntriesAndKeptInTheProfile)
{
    Env env;
    CScriptedDriver driver;
    // Opening a to e leaves e, d, c, b, because a falls off the end of four entries. Opening b
    // again moves it up without a duplicate: b, e, d, c.
    for (const char* f : {"a.qrz", "b.qrz", "c.qrz", "d.qrz", "e.qrz", "b.qrz"})
    {
        env.Write(f, "TXT x");
        ASSERT_TRUE(env.app.OpenDocumentFile(env.Path(f)));
    }
    CRecentFileList* mru = env.app.GetRecentFileList();
    ASSERT_EQ(mru->GetSize(), 4u);
    EXPECT_EQ((*mru)[0], env.Path("b.qrz"));
    EXPECT_EQ((*mru)[1], env.Path("e.qrz"));
    EXPECT_EQ((*mru)[3], env.Path("c.qrz"));
    EXPECT_EQ(mru->GetMenuText(0), "&1 b.qrz");

    env.app.SaveStdProfileSettings();
    // A second list that starts empty, so its entries can only come from the profile written on
    // the line before.
    CRecentFileList again(4);
    again.ReadList();
    ASSERT_EQ(again.GetSize(), 4u);
    EXPECT_EQ(again[0], env.Path("b.qrz"));

    // An entry that no longer opens leaves the list; the document stays.
    QFile::remove(QString::fromStdString(env.Path("e.qrz")));
    driver.ExpectMessageText("e.qrz", IDOK);
    // Command ids count up from the first entry, so + 1 means index 1, which is e.qrz. Its removal
    // leaves b, d, c.
    EXPECT_FALSE(env.app.OnOpenRecentFile(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(mru->GetSize(), 3u);
    EXPECT_EQ(env.Doc()->GetPathName(), env.Path("b.qrz"));

    // Opening from the list moves the entry to the top.
    EXPECT_TRUE(env.app.OnOpenRecentFile(ID_FILE_MRU_FILE1 + 2));
    EXPECT_EQ((*mru)[0], env.Path("c.qrz"));

    // Cancelling the save question keeps the entry in the list.
    env.Doc()->SetModifiedFlag(TRUE);
    driver.ExpectMessage(61699, IDCANCEL);
    // Index 1 is b.qrz. A cancelled open is told apart from a failed one, since only a failure
    // removes the entry.
    EXPECT_FALSE(env.app.OnOpenRecentFile(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(mru->GetSize(), 3u);
    EXPECT_EQ(env.Doc()->GetPathName(), env.Path("c.qrz"));
    // Cleared so that the next open does not ask to save; no answer is queued for such a question.
    env.Doc()->SetModifiedFlag(FALSE);

    // An entry in Windows form ("\\" separators, other letter case) opens the file it names.
    env.Write("win.qrz", "TXT win");
    env.app.AddToRecentFileList(env.dir.path().toStdString() + "\\WIN.QRZ");
    // The entry just added is the newest, so it is the first in the list.
    EXPECT_TRUE(env.app.OnOpenRecentFile(ID_FILE_MRU_FILE1));
    EXPECT_EQ(env.Doc()->m_text, "win");
    EXPECT_EQ((*mru)[0], env.Path("win.qrz")); // kept as the path of this system
}

// A file name in another encoding than UTF-8 is kept byte for byte, in the profile too, and
// still opens.
TEST(RecentFiles, NamesThatAreNotUtf8)
{
    Env env;
    CScriptedDriver driver;
    const std::string gbk = env.Path("\xD6\xD0\xCE\xC4.qrz"); // 中文 in GBK
    {
        // The surrounding block closes the stream, so the text is in the file before the document
        // is opened.
        std::ofstream out(gbk, std::ios::binary);
        out << "TXT gbk";
    }
    ASSERT_TRUE(env.app.OpenDocumentFile(gbk));
    env.app.SaveStdProfileSettings();
    CRecentFileList again(4);
    again.ReadList();
    ASSERT_EQ(again.GetSize(), 1u);
    EXPECT_EQ(again[0], gbk);
    // Emptied so that "gbk" below can only come from the second load.
    env.Doc()->m_text.clear();
    ASSERT_TRUE(env.app.OpenDocumentFile(again[0]));
    EXPECT_EQ(env.Doc()->m_text, "gbk");
}

TEST(RecentFiles, MenuShowsTheEntriesInPlaceOfThePlaceholder)
{
    Env env;
    CScriptedDriver driver;
    // Creates the frame, whose menus the rest of the test looks into.
    env.app.OnFileNew();
    CFrameWnd* frame = env.templ->GetFrame();
    QAction* placeholder = frame->FindMenuAction(ID_FILE_MRU_FILE1);
    ASSERT_TRUE(placeholder);
    QMenu* fileMenu = frame->GetMenus().front();
    // The entries are brought up to date by this call. With an empty list the placeholder stays
    // and is disabled.
    frame->UpdateMenuUI(fileMenu);
    EXPECT_FALSE(placeholder->isEnabled());
    EXPECT_EQ(placeholder->text().toStdString(), "最近的文件");

    env.Write("a&b.qrz", "TXT x");
    env.Write("c.qrz", "TXT x");
    ASSERT_TRUE(env.app.OpenDocumentFile(env.Path("a&b.qrz")));
    ASSERT_TRUE(env.app.OpenDocumentFile(env.Path("c.qrz")));
    // Needed again after the two opens, because the actions are checked as this refresh leaves
    // them.
    frame->UpdateMenuUI(fileMenu);
    // Looked up afresh by id, since the refresh may put other actions in place of the placeholder.
    QAction* first = frame->FindMenuAction(ID_FILE_MRU_FILE1);
    QAction* second = frame->FindMenuAction(ID_FILE_MRU_FILE1 + 1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(first->text().toStdString(), "&1 c.qrz");
    // Qt reads a single & in a menu text as the mark of a shortcut letter, so the one in the file
    // name is doubled. The leading &2 is such a mark.
    EXPECT_EQ(second->text().toStdString(), "&2 a&&b.qrz");
    // Index 1 is the older file, so triggering it shows that the action opens its own entry and
    // not just the newest.
    second->trigger();
    EXPECT_EQ(env.Doc()->GetPathName(), env.Path("a&b.qrz"));
}

TEST(FileFilters, PatternsMatchWithoutRegardToCase)
{
    struct Case
    {
        const char* path;
        const char* filter;
        bool match;
    };
    // The pattern must match the end of the file name: map.qrz.bak fails, a bare "qrz" lacks the
    // dot, and an extension on the folder does not count. "*.*" also takes README, which has no
    // dot, and a blank after the semicolon between patterns is allowed.
    const Case cases[] = {
        {"/x/map.qrz", "VornZ Scenario Files (*.qrz)", true},
        {"/x/MAP.QRZ", "VornZ Scenario Files (*.qrz)", true},
        {"C:\\games\\Map.QrK", "VornK Scenario Files (*.qrk)", true},
        {"/x/map.qrz.bak", "VornZ Scenario Files (*.qrz)", false},
        {"/x/qrz", "VornZ Scenario Files (*.qrz)", false},
        {"/x.qrz/map", "VornZ Scenario Files (*.qrz)", false},
        {"/x/README", "所有文件(*.*)", true},
        {"/x/a.qrb", "Vorn 剧情文件 (*.qrb)", true},
        {"/x/a.pcx", "Art (*.pcx;*.bmp)", true},
        {"/x/a.BMP", "Art (*.pcx; *.bmp)", true},
        {"/x/a.png", "Art (*.pcx;*.bmp)", false},
        {"/x/a.qrz", "no patterns", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vorn::FileMatchesFilter(c.path, c.filter), c.match) << c.path << " / " << c.filter;

    // Each letter of the pattern becomes a set of both cases, so z turns into [zZ]; the
    // description in front stays as it is.
    EXPECT_EQ(vorn::QtFilterEntry("VornZ Scenario Files (*.qrz)"), "VornZ Scenario Files (*.[qQ][rR][zZ])");
    // "*.*" becomes "*", because as a plain wildcard it would demand a dot and leave out names
    // such as README.
    EXPECT_EQ(vorn::QtFilterEntry("所有文件(*.*)"), "所有文件(*)");
    EXPECT_EQ(vorn::MakeFilterEntry("VornZ Scenario Files (*.qrz)", ".qrz"), "VornZ Scenario Files (*.qrz)");
    // The pattern is added only when the text has none; the entry above already has one and comes
    // back unchanged.
    EXPECT_EQ(vorn::MakeFilterEntry("Scenarios", ".qrz"), "Scenarios (*.qrz)");

    const std::vector<std::string> filters = {"A (*.qrz)", "B (*.qrk)", "所有文件(*.*)"};
    // Index 1 is the "*.qrk" filter, and its extension wins over the default "qrz".
    EXPECT_EQ(vorn::AddDefaultExtension("/x/map", filters, 1, "qrz"), "/x/map.qrk");
    // "*.*" names no extension, so the default is used.
    EXPECT_EQ(vorn::AddDefaultExtension("/x/map", filters, 2, "qrz"), "/x/map.qrz");
    // A name that already has an extension keeps it, even one that does not fit the chosen filter.
    EXPECT_EQ(vorn::AddDefaultExtension("/x/map.old", filters, 0, "qrz"), "/x/map.old");
    // Index 9 lies outside the three filters and falls back to the default. The dot in the folder
    // name x.d does not count as an extension of the file.
    EXPECT_EQ(vorn::AddDefaultExtension("/x.d/map", filters, 9, "qrz"), "/x.d/map.qrz");
}
} // namespace
