// The undo manager with a small fake document that keeps a text and saves it to the snapshot.
#include "UndoManager.h"
#include "CmdUI.h"
#include "ScriptedDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
enum class WriteMode
{
    Whole,
    Fail,        // writes half and reports failure
    SilentNoFile // reports success without writing
};

class CFakeDoc : public CUndoManager
{
public:
    bool SaveSnapshot(const std::string& path, bool compress) override
    {
        ++saves;
        compressed = compressed || compress;
        if (mode == WriteMode::SilentNoFile)
            return true;
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        if (mode == WriteMode::Fail)
        {
            f << state.substr(0, state.size() / 2);
            return false;
        }
        f << state;
        return static_cast<bool>(f);
    }
    bool TryRestoreSnapshot(const std::string& path) override
    {
        if (restoreFails)
            return false;
        RestoreSnapshot(path);
        return true;
    }
    std::string GetSnapshotError() const override { return restoreFails ? "gone" : "disk full"; }
    void RestoreSnapshot(const std::string& path) override
    {
        std::ifstream f(path, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        state = ss.str();
    }
    void OnAfterUndo() override { ++afterUndo; }
    void OnAfterRedo() override { ++afterRedo; }

    // An edit that records an undo point first.
    bool Edit(const std::string& label, const std::string& next, bool clearRedo)
    {
        const bool pushed = PushUndo(label, clearRedo);
        state = next;
        return pushed;
    }

    std::string state = "A";
    WriteMode mode = WriteMode::Whole;
    int saves = 0, afterUndo = 0, afterRedo = 0;
    bool compressed = false;
    bool restoreFails = false;
};

int FilesIn(const std::string& folder)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        n += e.is_regular_file() ? 1 : 0;
    return n;
}
} // namespace

TEST(UndoManager, UndoRedoWalkRestoresStatesAndLabels)
{
    CFakeDoc doc;
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    ASSERT_TRUE(doc.Edit("a", "B", false));
    ASSERT_TRUE(doc.Edit("b", "C", true));

    struct Step
    {
        char op; // 'u' undo, 'r' redo
        const char* state;
        int undo, redo;
        const char* undoName;
        const char* redoName;
    };
    const Step steps[] = {
        {'u', "B", 1, 1, "a", "b"}, {'u', "A", 0, 2, "", "a"}, {'u', "A", 0, 2, "", "a"}, // nothing left
        {'r', "B", 1, 1, "a", "b"}, {'r', "C", 2, 0, "b", ""}, {'r', "C", 2, 0, "b", ""},
        {'u', "B", 1, 1, "a", "b"},
    };
    for (const Step& s : steps)
    {
        if (s.op == 'u')
            doc.Undo();
        else
            doc.Redo();
        EXPECT_EQ(doc.state, s.state);
        EXPECT_EQ(doc.GetUndoCount(), s.undo);
        EXPECT_EQ(doc.GetRedoCount(), s.redo);
        EXPECT_EQ(doc.GetUndoName(), s.undoName);
        EXPECT_EQ(doc.GetRedoName(), s.redoName);
        EXPECT_EQ(FilesIn(doc.GetFolder()), s.undo + s.redo);
    }
    EXPECT_EQ(doc.afterUndo, 3);
    EXPECT_EQ(doc.afterRedo, 2);
    EXPECT_FALSE(doc.compressed);

    // A one-shot command after an undo drops the redo points and their files.
    ASSERT_TRUE(doc.Edit("c", "D", true));
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_FALSE(fs::exists(doc.RedoFilePath(0)));
    EXPECT_EQ(doc.GetUndoName(), "c");
    doc.Undo();
    EXPECT_EQ(doc.state, "B");
}

TEST(UndoManager, CommitAndDiscard)
{
    CFakeDoc doc;
    ASSERT_TRUE(doc.Edit("x", "B", true));
    doc.Undo(); // a redo point exists
    // Discard: a snapshot whose edit changed nothing goes, redo kept.
    ASSERT_TRUE(doc.PushUndo("sheet", false));
    doc.DropUndo();
    EXPECT_EQ(doc.GetUndoCount(), 0);
    EXPECT_EQ(doc.GetRedoCount(), 1);
    EXPECT_FALSE(fs::exists(doc.UndoFilePath(0)));
    // Commit: the redo points go, the snapshot stays.
    ASSERT_TRUE(doc.Edit("sheet", "E", false));
    doc.ClearRedo();
    EXPECT_EQ(doc.GetUndoCount(), 1);
    EXPECT_FALSE(doc.CanRedo());
    doc.Undo();
    EXPECT_EQ(doc.state, "A");
}

TEST(UndoManager, OnlyWholeSnapshotsAreRecorded)
{
    CFakeDoc doc;
    ASSERT_TRUE(doc.Edit("first", "B", true));
    CScriptedDriver driver;
    driver.ExpectMessage(9002);
    for (WriteMode m : {WriteMode::Fail, WriteMode::SilentNoFile})
    {
        doc.mode = m;
        EXPECT_FALSE(doc.PushUndo("second", false));
        // No point, and no older one: undoing it would also undo the edit without a point.
        EXPECT_FALSE(doc.CanUndo());
        EXPECT_FALSE(fs::exists(doc.UndoFilePath(1))); // no half-written file is left
        EXPECT_FALSE(fs::exists(doc.UndoFilePath(0)));
    }
    // Said once, with the reason, however many edits fail.
    ASSERT_EQ(driver.Shown().size(), 1u);
    EXPECT_EQ(driver.Shown()[0].stringId, 9002u);
    EXPECT_NE(driver.Shown()[0].text.find("disk full"), std::string::npos);
    CCmdUI undo;
    doc.UpdateUndoCommandUI(&undo);
    EXPECT_FALSE(undo.m_bEnabled);
    EXPECT_EQ(undo.m_strText, "无法撤销(&U)\tCtrl+Z");

    // Once a snapshot is written again, a later failure is said again.
    doc.mode = WriteMode::Whole;
    ASSERT_TRUE(doc.Edit("third", "C", true));
    doc.UpdateUndoCommandUI(&undo);
    EXPECT_EQ(undo.m_strText, "撤销third(&U)\tCtrl+Z");
    doc.mode = WriteMode::Fail;
    driver.ExpectMessage(9002);
    EXPECT_FALSE(doc.PushUndo("fourth", true));
    EXPECT_EQ(driver.Shown().size(), 2u);

    // An undo whose redo point cannot be written still undoes, without a redo point.
    doc.mode = WriteMode::Whole;
    ASSERT_TRUE(doc.Edit("fifth", "D", true));
    doc.mode = WriteMode::Fail;
    driver.ExpectMessage(9002);
    doc.Undo();
    EXPECT_EQ(doc.state, "C");
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(FilesIn(doc.GetFolder()), 0);
    EXPECT_EQ(driver.Shown().size(), 3u);
}

// A snapshot that cannot be read changes nothing: the state, both points and their files stay.
TEST(UndoManager, UnreadableSnapshotKeepsEverything)
{
    CFakeDoc doc;
    ASSERT_TRUE(doc.Edit("a", "B", true));
    ASSERT_TRUE(doc.Edit("b", "C", true));
    doc.Undo(); // undo point "a", redo point "b"
    ASSERT_EQ(doc.state, "B");
    doc.restoreFails = true;
    CScriptedDriver driver;
    driver.ExpectMessage(9003).ExpectMessage(9004);
    doc.Undo();
    doc.Redo();
    EXPECT_EQ(doc.state, "B");
    EXPECT_EQ(doc.GetUndoCount(), 1);
    EXPECT_EQ(doc.GetRedoCount(), 1);
    EXPECT_EQ(doc.GetUndoName(), "a");
    EXPECT_EQ(doc.GetRedoName(), "b");
    EXPECT_EQ(FilesIn(doc.GetFolder()), 2);
    EXPECT_EQ(doc.afterUndo, 1);
    EXPECT_EQ(doc.afterRedo, 0);
    EXPECT_NE(driver.Shown().at(0).text.find("gone"), std::string::npos);
    doc.restoreFails = false;
    doc.Undo();
    EXPECT_EQ(doc.state, "A");
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(doc.state, "C");
}

TEST(UndoManager, ClearAllRestartsNumberingAndReplacesStaleFiles)
{
    CFakeDoc doc;
    doc.Edit("a", "B", true);
    doc.Edit("b", "C", true);
    doc.Undo();
    doc.ClearAll();
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_EQ(FilesIn(doc.GetFolder()), 0);

    {
        std::ofstream stale(doc.UndoFilePath(0));
        stale << "stale";
    }
    doc.state = "F";
    ASSERT_TRUE(doc.Edit("n", "G", false));
    doc.Undo();
    EXPECT_EQ(doc.state, "F");
}

TEST(UndoManager, PrivateFolderPerManagerRemovedOnDestruction)
{
    const fs::path runtime = fs::temp_directory_path() / ("vorn-undo-test-" + std::to_string(::getpid()));
    fs::create_directories(runtime);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    std::string folder;
    {
        CFakeDoc a, b;
        a.SetFolder("/nonexistent/parent"); // has no effect
        ASSERT_TRUE(a.Edit("x", "B", true));
        ASSERT_TRUE(b.Edit("y", "B", true));
        folder = a.GetFolder();
        EXPECT_NE(folder, b.GetFolder());
        EXPECT_EQ(fs::path(folder).parent_path(), runtime);
        struct stat st
        {
        };
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(fs::path(a.UndoFilePath(3)).filename(), "undo3.tmp");
        EXPECT_EQ(fs::path(a.RedoFilePath(0)).filename(), "redo0.tmp");
        a.Undo();
        EXPECT_TRUE(fs::exists(a.RedoFilePath(0)));
    }
    EXPECT_FALSE(fs::exists(folder));

    // Without a usable runtime folder the system's temporary folder serves.
    ::setenv("XDG_RUNTIME_DIR", (runtime / "missing").c_str(), 1);
    {
        CFakeDoc c;
        ASSERT_TRUE(c.Edit("z", "B", true));
        EXPECT_EQ(fs::path(c.GetFolder()).parent_path(), fs::temp_directory_path());
    }
    if (old)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(runtime);
}

TEST(UndoManager, EditMenuTexts)
{
    CFakeDoc doc;
    CCmdUI undo, redo;
    doc.UpdateUndoCommandUI(&undo);
    doc.UpdateRedoCommandUI(&redo);
    EXPECT_FALSE(undo.m_bEnabled);
    EXPECT_FALSE(redo.m_bEnabled);

    ASSERT_TRUE(doc.PushUndoById(1793, true));
    EXPECT_EQ(doc.GetUndoName(), "清除地图");
    doc.UpdateUndoCommandUI(&undo);
    EXPECT_TRUE(undo.m_bEnabled);
    EXPECT_EQ(undo.m_strText, "撤销清除地图(&U)\tCtrl+Z");
    doc.Undo();
    doc.UpdateRedoCommandUI(&redo);
    EXPECT_TRUE(redo.m_bEnabled);
    EXPECT_EQ(redo.m_strText, "撤销清除地图(&R)\tCtrl+Y");
    // A label with a conversion in it is shown as it stands.
    doc.PushUndo("放置%s%d", false);
    EXPECT_EQ(doc.GetUndoMenuText(), "撤销放置%s%d(&U)\tCtrl+Z");
}
