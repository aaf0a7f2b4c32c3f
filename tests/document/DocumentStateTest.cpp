// What the document keeps when a load, a save or an undo step fails, and what undo and redo give
// back, on a scenario with cities, units, colonies and start locations.
#include "AppContext.h"
#include "ArtWriter.h"
#include "ChildProcess.h"
#include "CmdUI.h"
#include "Path.h"
#include "RulesQuery.h"
#include "ScenarioFixture.h"
#include "ScriptedDriver.h"
#include "TempFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::vector<std::uint8_t> ReadBytes(const fs::path& p)
{
    return ReadFileBytes(p.string());
}
void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& data)
{
    WriteFileBytes(p.string(), data);
}

// Offset of the section with this tag in a plain file, or 0.
std::size_t SectionOffset(const std::vector<std::uint8_t>& file, const char (&name)[5])
{
    CByteStream f(file);
    std::uint32_t magic = 0;
    f.ReadU32(magic);
    CVersionRecord v;
    while (!f.AtEnd())
    {
        std::uint32_t t = 0;
        f.PeekU32(t);
        if (t == MakeTag(name))
            return static_cast<std::size_t>(f.Tell());
        SkipSection(f.Tell(), f, v);
    }
    return 0;
}

struct Counts
{
    std::size_t cities, stacks, units, colonies, starts;
    bool operator==(const Counts&) const = default;
};

Counts CountObjects(CVornEditDoc& doc)
{
    CScenarioMap& m = doc.GetMap();
    return {m.m_cities.size(), m.m_unitStacks.size(), static_cast<std::size_t>(m.GetTotalUnitCount()),
            m.m_colonies.size(), m.m_startLocs.size()};
}

class DocumentState : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vornedit-state-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Zarrow" / "scenarios");
        WriteBytes(m_dir / "Zarrow" / "zarrow.qrz", MakeScenarioRulesFile());
        AppContext() = CAppContext();
        AppContext().m_strZarrowPath = (m_dir / "Zarrow").string();
        const fs::path palettes = m_dir / "Zarrow" / "Art" / "Units" / "Palettes";
        fs::create_directories(palettes);
        for (int i = 0; i < 32; ++i)
            art::WriteSheetPcx(
                (palettes / ("ntp" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".pcx")).string(),
                i, 4, 4, 1, 1);
        m_runtime = m_dir / "runtime";
        fs::create_directories(m_runtime);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_oldRuntime = old ? old : "";
        m_hadRuntime = old != nullptr;
        ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadRuntime)
            ::setenv("XDG_RUNTIME_DIR", m_oldRuntime.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }

    // The sample scenario, saved plain and opened again: a document as a load leaves it.
    void OpenSample(CVornEditDoc& doc, const fs::path& file)
    {
        BuildSampleScenario(doc);
        SectionMask all;
        ASSERT_TRUE(doc.SaveFile(file.string(), all, FALSE));
        ASSERT_TRUE(doc.OnOpenDocument(file.string()));
        const Counts c = CountObjects(doc);
        ASSERT_EQ(c, (Counts{2, 3, 4, 2, 1})) << "the sample does not survive its own load";
    }

    fs::path m_dir, m_runtime;
    std::string m_oldRuntime;
    bool m_hadRuntime = false;
};
} // namespace

// A failed open of any kind leaves every section, flag, title and dirty bit as it was, and
// says only what went wrong with the file.
TEST_F(DocumentState, FailedOpenKeepsEverySection)
{
    const fs::path good = m_dir / "good.qrz";
    CVornEditDoc doc;
    OpenSample(doc, good);
    doc.GetScenarioData().GetGame().m_startYear = 321;
    doc.SetSectionDirty(DIRTY_SCENARIO);
    const auto before = DumpDocument(doc);
    const Counts counts = CountObjects(doc);
    const std::string title = doc.GetTitle();

    const auto bytes = ReadBytes(good);
    const auto newer = NewerVersionFile();
    WriteBytes(m_dir / "v13.qrz", newer);
    // The rules and the map of another file, then an incompatible version record.
    auto late = bytes;
    late.insert(late.end(), newer.begin() + 4, newer.end());
    WriteBytes(m_dir / "late13.qrz", late);
    WriteBytes(m_dir / "text.qrz", {'h', 'e', 'l', 'l', 'o'});
    // A flavor table of another version after the map.
    auto flav = bytes;
    CByteStream f;
    f.WriteU32(tag::FLAV);
    f.WriteI32(2);
    flav.insert(flav.begin() + static_cast<long>(SectionOffset(bytes, "GAME")), f.Data().begin(),
                f.Data().end());
    WriteBytes(m_dir / "flav.qrz", flav);

    const struct
    {
        const char* name;
        unsigned message;
    } cases[] = {
        {"missing.qrz", 0}, {"text.qrz", 2050}, {"v13.qrz", 2053}, {"late13.qrz", 2053}, {"flav.qrz", 2058}};
    for (const auto& c : cases)
    {
        CScriptedDriver driver; // one message, and only one
        if (c.message)
            driver.ExpectMessage(c.message);
        else
            driver.ExpectMessageText(c.name);
        EXPECT_FALSE(doc.OnOpenDocument((m_dir / c.name).string())) << c.name;
        EXPECT_EQ(driver.Pending(), 0u) << c.name;
        EXPECT_TRUE(DumpDocument(doc) == before) << c.name;
        EXPECT_EQ(CountObjects(doc), counts) << c.name;
        EXPECT_EQ(doc.GetTitle(), title) << c.name;
        EXPECT_TRUE(doc.IsSectionDirty(DIRTY_SCENARIO)) << c.name;
        EXPECT_FALSE(doc.m_bDefaultRules || doc.m_bDefaultMap || !doc.m_bCustomPlayers) << c.name;
    }
    // Saved afterwards, the file still has every unit.
    const fs::path again = m_dir / "again.qrz";
    SectionMask all;
    ASSERT_TRUE(doc.SaveFile(again.string(), all, FALSE));
    CVornEditDoc back;
    back.OnNewDocument();
    ASSERT_TRUE(back.OnOpenDocument(again.string()));
    EXPECT_EQ(CountObjects(back), counts);
}

// The first open of a program that loaded nothing yet: a bad file gives its one message.
TEST_F(DocumentState, FailedFirstOpenGivesOneMessage)
{
    WriteBytes(m_dir / "text.qrz", {'h', 'e', 'l', 'l', 'o'});
    WriteBytes(m_dir / "v13.qrz", NewerVersionFile());
    for (auto [name, id] : {std::pair{"text.qrz", 2050u}, std::pair{"v13.qrz", 2053u}})
    {
        CVornEditDoc doc;
        CScriptedDriver driver;
        driver.ExpectMessage(id);
        EXPECT_FALSE(doc.OnOpenDocument((m_dir / name).string()));
        EXPECT_EQ(driver.Shown().size(), 1u) << name;
    }
}

// A file cut short opens with a word and a modified document, wherever it is cut.
TEST_F(DocumentState, CutFileSaysSoAndIsModified)
{
    const fs::path good = m_dir / "good.qrz";
    {
        CVornEditDoc doc;
        OpenSample(doc, good);
    }
    const auto bytes = ReadBytes(good);
    const std::size_t tile = SectionOffset(bytes, "TILE"), lead = SectionOffset(bytes, "LEAD");
    ASSERT_GT(tile, 0u);
    ASSERT_GT(lead, 0u);
    const struct
    {
        const char* what;
        std::size_t size;
    } cuts[] = {
        {"half of the tiles", tile + (SectionOffset(bytes, "CONT") - tile) / 2},
        {"in a rules section", SectionOffset(bytes, "TECH") + 10},
        {"inside a player", lead + 8 + 30},
        {"after a whole player", lead + 8 + (bytes.size() - lead - 8) / 4}, // LEAD holds 4 players
        {"in a tag", bytes.size() - 2},
    };
    for (const auto& c : cuts)
    {
        const fs::path cut = m_dir / "cut.qrz";
        WriteBytes(cut, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(c.size)));
        CVornEditDoc doc;
        doc.OnNewDocument();
        CScriptedDriver driver;
        driver.ExpectMessage(9000);
        EXPECT_TRUE(doc.OnOpenDocument(cut.string())) << c.what;
        EXPECT_EQ(driver.Pending(), 0u) << c.what;
        EXPECT_TRUE(doc.IsModified()) << c.what;
        EXPECT_NE(doc.GetTitle().find(" *"), std::string::npos) << c.what;
        EXPECT_NE(driver.Shown().at(0).text.find("cut.qrz"), std::string::npos) << c.what;
    }
    // The whole file says nothing and is not modified.
    CVornEditDoc doc;
    doc.OnNewDocument();
    CScriptedDriver driver;
    EXPECT_TRUE(doc.OnOpenDocument(good.string()));
    EXPECT_FALSE(doc.IsModified());
}

// Every failed save says so, also after a load that showed a message; a file without write
// bits is read-only also for root, and nothing is written to it.
TEST_F(DocumentState, EveryFailedSaveIsReported)
{
    CVornEditDoc doc;
    OpenSample(doc, m_dir / "good.qrz");
    const fs::path locked = m_dir / "locked.qrz";
    WriteBytes(locked, {'o', 'l', 'd'});
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    WriteBytes(m_dir / "text.qrz", {'h', 'e', 'l', 'l', 'o'});
    const fs::path folderTarget = m_dir / "folder.qrz";
    fs::create_directories(folderTarget);
    for (int round = 0; round < 2; ++round)
    {
        CScriptedDriver driver;
        driver.ExpectMessage(2050);
        doc.OnOpenDocument((m_dir / "text.qrz").string());
        driver.ExpectMessage(2050); // a load that shows a message just before the save
        doc.LoadFile((m_dir / "text.qrz").string(), SectionMask(), FALSE);
        driver.ExpectMessageText("是只读的不能保存");
        EXPECT_FALSE(doc.OnSaveDocument(locked.string()));
        driver.ExpectMessage(2049);
        EXPECT_FALSE(doc.OnSaveDocument(folderTarget.string()));
        EXPECT_EQ(driver.Pending(), 0u);
    }
    EXPECT_EQ(ReadBytes(locked), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

// Saving into the game's scenarios folder makes the folder; any other missing folder fails.
TEST_F(DocumentState, SaveIntoMissingScenariosFolderMakesIt)
{
    fs::remove_all(m_dir / "Zarrow" / "scenarios");
    CVornEditDoc doc;
    doc.OnNewDocument(); // the path of a new document lies in the scenarios folder
    const std::string path = doc.GetPathName();
    ASSERT_NE(path.find("scenarios"), std::string::npos);
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_TRUE(fs::is_regular_file(sys::ResolvePath(path)));
    CScriptedDriver driver;
    driver.ExpectMessage(2049);
    EXPECT_FALSE(doc.OnSaveDocument((m_dir / "Zarrow" / "other" / "x.qrz").string()));
    EXPECT_FALSE(fs::exists(m_dir / "Zarrow" / "other"));
}

// A writable file in a folder where no file can be made is saved in place, whole; the copy of
// the old file kept meanwhile is gone afterwards.
TEST_F(DocumentState, SaveInAFolderWithoutRoomForATemporary)
{
    const fs::path locked = m_dir / "locked";
    fs::create_directories(locked);
    const fs::path target = locked / "s.qrz";
    WriteBytes(target, {'o', 'l', 'd'});
    fs::permissions(target, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                ~fs::perms::others_exec);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const fs::path backups = m_dir / "tmp";
    fs::create_directories(backups);
    fs::permissions(backups, fs::perms::all);
    CVornEditDoc doc;
    BuildSampleScenario(doc);
    const fs::path reference = m_dir / "reference.qrz";
    SectionMask all;
    ASSERT_TRUE(doc.SaveFile(reference.string(), all, TRUE));
    ::setenv("TMPDIR", backups.c_str(), 1);
    const int code = RunAsOrdinaryUser([&] { return doc.OnSaveDocument(target.string()) ? 0 : 1; });
    ::unsetenv("TMPDIR");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ReadBytes(target) == ReadBytes(reference));
    EXPECT_TRUE(fs::is_empty(backups));
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
}

namespace
{
// Compression that always fails.
class CNoImplodeDoc : public CVornEditDoc
{
protected:
    unsigned CompressBytes(const std::vector<std::uint8_t>&, std::vector<std::uint8_t>&) override
    {
        return 3;
    }
};
} // namespace

// A failed compression saves the plain file whole, says so, and the file opens as saved.
TEST_F(DocumentState, FailedCompressionSavesThePlainFile)
{
    const fs::path target = m_dir / "plain.qrz";
    WriteBytes(target, {'o', 'l', 'd'});
    CNoImplodeDoc doc;
    BuildSampleScenario(doc);
    const fs::path reference = m_dir / "reference.qrz";
    SectionMask all;
    ASSERT_TRUE(doc.SaveFile(reference.string(), all, FALSE));
    doc.SetCompress(TRUE);
    CScriptedDriver driver;
    driver.ExpectMessage(9001);
    ASSERT_TRUE(doc.OnSaveDocument(target.string()));
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_NE(driver.Shown().at(0).text.find("plain.qrz"), std::string::npos);
    EXPECT_TRUE(ReadBytes(target) == ReadBytes(reference));
}

// Temporary files of saves that were killed are removed by the next save into their folder;
// those of live processes and other names stay, and a save leaves none of its own.
TEST_F(DocumentState, SaveRemovesStaleTemporaries)
{
    const fs::path folder = m_dir / "saves";
    fs::create_directories(folder);
    const std::string dead = ".vornedit-save-" + std::to_string(DeadProcessId()) + "-aB3dEf";
    const std::string live = ".vornedit-save-1-xYz123"; // process 1 always runs
    for (const std::string& n : {dead, live, std::string(".vornedit-save-x-1"), std::string("keep.qrz")})
        WriteBytes(folder / n, {1, 2, 3});
    CVornEditDoc doc;
    doc.OnNewDocument();
    ASSERT_TRUE(doc.OnSaveDocument((folder / "s.qrz").string()));
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{live, ".vornedit-save-x-1", "keep.qrz", "s.qrz"}));
}

// Toggling the custom map, undone and redone, is a default map again with the objects still on
// it; nothing is lost and the next save leaves the map out as before.
TEST_F(DocumentState, UndoRedoOfTheCustomMapToggle)
{
    CVornEditDoc doc;
    OpenSample(doc, m_dir / "good.qrz");
    const auto atLoad = DumpDocument(doc);
    ASSERT_TRUE(doc.PushUndoById(1806, true));
    doc.ToggleCustomMap();
    ASSERT_TRUE(doc.m_bDefaultMap);
    const auto toggled = DumpDocument(doc);
    const BYTE dirty = doc.m_nDirtySections;

    doc.Undo();
    EXPECT_TRUE(DumpDocument(doc) == atLoad);
    EXPECT_FALSE(doc.m_bDefaultMap);
    EXPECT_FALSE(doc.IsModified());
    doc.Redo();
    EXPECT_TRUE(DumpDocument(doc) == toggled);
    EXPECT_TRUE(doc.m_bDefaultMap);
    EXPECT_EQ(CountObjects(doc), (Counts{2, 3, 4, 2, 1}));
    EXPECT_EQ(doc.m_nDirtySections, dirty);
    EXPECT_TRUE(doc.IsModified());

    const fs::path out = m_dir / "out.qrz";
    SectionMask all;
    ASSERT_TRUE(doc.SaveFile(out.string(), all, FALSE));
    EXPECT_EQ(SectionOffset(ReadBytes(out), "TILE"), 0u);
}

// Every section but the rules, as the writer puts them.
std::vector<std::uint8_t> DumpWithoutRules(CVornEditDoc& doc)
{
    CByteStream f;
    CVersionRecord v = doc.GetVersionRecord();
    SectionMask mask;
    mask.Rules() = 0;
    WriteScenarioFile(f, mask, {&doc.GetRulesOwner(), &doc.GetMap(), &doc.GetScenarioData()}, v);
    return f.Data();
}

// Clearing rules of the scenario's own, undone and redone, leaves them cleared (the default
// rules do not come back), with the dirty bits of the point; saved and reopened they stay cleared.
TEST_F(DocumentState, UndoRedoOfClearRules)
{
    CVornEditDoc doc;
    OpenSample(doc, m_dir / "good.qrz");
    ASSERT_FALSE(doc.m_bDefaultRules);
    ASSERT_GT(rules_query::Count(doc, tag::BLDG), 0);
    const auto atLoad = DumpDocument(doc);
    ASSERT_TRUE(doc.PushUndoById(1796, true));
    doc.ClearRules();
    const auto cleared = DumpWithoutRules(doc);
    const BYTE dirty = doc.m_nDirtySections;
    ASSERT_EQ(rules_query::Count(doc, tag::BLDG), 0);
    // A reset leaves the terrain page its twelve default terrains.
    ASSERT_EQ(rules_query::Count(doc, tag::TERR), 12);

    doc.Undo();
    EXPECT_TRUE(DumpDocument(doc) == atLoad);
    doc.Redo();
    EXPECT_TRUE(DumpWithoutRules(doc) == cleared);
    EXPECT_FALSE(doc.m_bDefaultRules);
    EXPECT_EQ(rules_query::Count(doc, tag::BLDG), 0);
    EXPECT_EQ(rules_query::Count(doc, tag::TECH), 0);
    // The point went through its snapshot file, and a table of twelve terrains reads back as
    // the fourteen of the current layout.
    EXPECT_EQ(rules_query::Count(doc, tag::TERR), 14);
    EXPECT_EQ(doc.m_nDirtySections, dirty);

    const fs::path out = m_dir / "cleared.qrz";
    ASSERT_TRUE(doc.OnSaveDocument(out.string()));
    CVornEditDoc back;
    back.OnNewDocument();
    ASSERT_TRUE(back.OnOpenDocument(out.string()));
    EXPECT_FALSE(back.m_bDefaultRules);
    EXPECT_EQ(rules_query::Count(back, tag::BLDG), 0);
    EXPECT_EQ(rules_query::Count(back, tag::TECH), 0);
}

// With the default rules, a redo gives back the dirty bits of its point and nothing that a
// reload of the default rules would add.
TEST_F(DocumentState, RedoKeepsTheDirtyBitsOfItsPoint)
{
    CVornEditDoc doc;
    doc.OnNewDocument();
    ASSERT_TRUE(doc.m_bDefaultRules);
    ASSERT_TRUE(doc.PushUndo("edit", true));
    doc.GetScenarioData().GetGame().m_startYear = 5;
    doc.SetSectionDirty(DIRTY_SCENARIO);
    const auto edited = DumpDocument(doc);
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_nDirtySections, 0);
    doc.Redo();
    EXPECT_EQ(doc.m_nDirtySections, DIRTY_SCENARIO);
    EXPECT_TRUE(doc.m_bDefaultRules);
    EXPECT_TRUE(doc.m_bDefaultMap);
    EXPECT_TRUE(DumpDocument(doc) == edited);
}

// An undo or redo whose snapshot has gone changes nothing, keeps its point, and says so.
TEST_F(DocumentState, UndoOfAVanishedSnapshotChangesNothing)
{
    CVornEditDoc doc;
    OpenSample(doc, m_dir / "good.qrz");
    ASSERT_TRUE(doc.PushUndo("edit", true));
    doc.GetScenarioData().GetGame().m_startYear = 999;
    doc.SetSectionDirty(DIRTY_SCENARIO);
    const auto edited = DumpDocument(doc);
    fs::remove_all(doc.GetFolder());

    CScriptedDriver driver;
    driver.ExpectMessage(9003);
    doc.Undo();
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_TRUE(DumpDocument(doc) == edited);
    EXPECT_EQ(CountObjects(doc), (Counts{2, 3, 4, 2, 1}));
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_EQ(doc.GetUndoName(), "edit");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_NE(driver.Shown().at(0).text.find(std::strerror(ENOENT)), std::string::npos);
    // The folder is made again for the next points.
    EXPECT_TRUE(doc.PushUndo("next", true));
    doc.Undo();
    EXPECT_TRUE(DumpDocument(doc) == edited);
    EXPECT_TRUE(doc.CanRedo());
}

// A snapshot that cannot be written: no point, one message naming the reason, and the Undo
// item says that nothing can be undone.
TEST_F(DocumentState, UnwritableSnapshotIsReportedOnce)
{
    CVornEditDoc doc;
    OpenSample(doc, m_dir / "good.qrz");
    ASSERT_TRUE(doc.PushUndo("a", true));
    fs::remove_all(doc.GetFolder());
    WriteBytes(doc.GetFolder(), {1}); // a file where the folder was: it cannot be made again
    CScriptedDriver driver;
    driver.ExpectMessage(9002);
    EXPECT_FALSE(doc.PushUndo("b", true));
    EXPECT_FALSE(doc.PushUndo("c", true));
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_EQ(driver.Shown().size(), 1u);
    EXPECT_NE(driver.Shown().at(0).text.find(std::strerror(ENOTDIR)), std::string::npos);
    EXPECT_FALSE(doc.CanUndo());
    CCmdUI undo;
    doc.UpdateUndoCommandUI(&undo);
    EXPECT_FALSE(undo.m_bEnabled);
    EXPECT_EQ(undo.m_strText, "无法撤销(&U)\tCtrl+Z");
}

// Snapshot folders and unfinished saves in the scenarios folder of editors that are gone are
// removed at start-up.
TEST_F(DocumentState, StartRemovesStaleSnapshotFolders)
{
    const std::string dead = "vornedit-undo-" + std::to_string(DeadProcessId()) + "-Ab12Cd";
    const std::string live = "vornedit-undo-1-Zz99Yy";
    for (const std::string& n : {dead, live, std::string("vornedit-undo-other")})
    {
        fs::create_directories(m_runtime / n);
        WriteBytes(m_runtime / n / "undo0.tmp", {1});
    }
    const fs::path save =
        m_dir / "Zarrow" / "scenarios" / (".vornedit-save-" + std::to_string(DeadProcessId()) + "-q1W2e3");
    WriteBytes(save, {1});
    CVornEditDoc doc;
    doc.OnNewDocument();
    EXPECT_FALSE(fs::exists(save));
    EXPECT_FALSE(fs::exists(m_runtime / dead));
    EXPECT_TRUE(fs::exists(m_runtime / live / "undo0.tmp"));
    EXPECT_TRUE(fs::exists(m_runtime / "vornedit-undo-other"));
    // The editor's own folder is named by its process id.
    ASSERT_TRUE(doc.PushUndo("x", true));
    EXPECT_EQ(fs::path(doc.GetFolder()).filename().string().rfind(sys::OwnedPrefix("vornedit-undo-"), 0), 0u);
}

// An open takes the map of its own file: a file without tiles opens on the tiles a document
// that had nothing open gets from it, not on the tiles of the scenario open before.
TEST_F(DocumentState, OpenWithoutTilesKeepsNoTileOfThePreviousScenario)
{
    const fs::path good = m_dir / "good.qrz";
    CVornEditDoc doc;
    OpenSample(doc, good);
    auto bytes = ReadBytes(good);
    const std::size_t at = SectionOffset(bytes, "TILE");
    ASSERT_GT(at, 0u);
    CByteStream f(bytes);
    f.Seek(at);
    SkipSection(f.Tell(), f, CVersionRecord());
    bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(f.Tell()));
    const fs::path bare = m_dir / "bare.qrz";
    WriteBytes(bare, bytes);

    const auto open = [&](CVornEditDoc& d)
    {
        CScriptedDriver driver;
        EXPECT_TRUE(d.OnOpenDocument(bare.string()));
    };
    CVornEditDoc first;
    first.OnNewDocument();
    open(first);
    open(doc);
    const CScenarioMap& a = first.GetMap();
    const CScenarioMap& b = doc.GetMap();
    ASSERT_EQ(a.m_tiles.size(), b.m_tiles.size());
    ASSERT_FALSE(a.m_tiles.empty());
    for (std::size_t i = 0; i < a.m_tiles.size(); ++i)
        ASSERT_TRUE(a.m_tiles[i].SameStoredState(b.m_tiles[i])) << "tile " << i;
    EXPECT_EQ(CountObjects(doc), CountObjects(first));
}
