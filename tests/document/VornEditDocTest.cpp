// The document's file side: save and reopen, ownership flags, failures, requests, art paths, undo.
#include "VornEditDoc.h"
#include "AppContext.h"
#include "DefaultRulesFixture.h"
#include "FileCompression.h"
#include "ScenarioFixture.h"
#include "Record.h"
#include "ScriptedDriver.h"
#include "Tag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
std::vector<std::uint8_t> ReadBytes(const fs::path& p) { return ReadFileBytes(p.string()); }
void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& data) { WriteFileBytes(p.string(), data); }

// Which section tags a plain file holds, in order.
std::vector<std::string> SectionTags(const std::vector<std::uint8_t>& file)
{
    // Works on plain files only: the four magic bytes are read and dropped unchecked, then the
    // walk goes section by section to the end of the data. A packed file would have to be unpacked
    // first.
    std::vector<std::string> tags;
    CByteStream f(file);
    std::uint32_t magic;
    f.ReadU32(magic);
    CVersionRecord v;
    std::uint64_t marker = f.Tell();
    while (!f.AtEnd())
    {
        std::uint32_t t;
        // The tag is peeked, not read, so the position handed to SkipSection is still the start of
        // the section.
        f.PeekU32(t);
        tags.push_back(TagToString(t));
        marker = SkipSection(f.Tell(), f, v);
    }
    (void)marker;
    return tags;
}

// Builds the text shown when two dumps differ, such as "at 120 (GAME+16) of 400/404": offset,
// section and distance into it, then both sizes. The section is looked up in a alone. The tests
// stream the result into an assertion, so it is worked out only when that assertion fails.
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::size_t i = 0;
    // If one dump is the beginning of the other, i stops at the shorter size and still marks where
    // they part.
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    // Name the section the first difference is in.
    std::string where = "?";
    CByteStream f(a);
    std::uint32_t magic;
    f.ReadU32(magic);
    CVersionRecord v;
    // The last section that starts at or before i wins. With sections at 4 and 90 and i = 100, the
    // second pass leaves the second tag with "+10", counted from its tag. A difference inside the
    // magic, i below 4, never enters the loop and leaves "?".
    while (!f.AtEnd() && f.Tell() <= i)
    {
        std::uint32_t t;
        f.PeekU32(t);
        where = TagToString(t) + "+" + std::to_string(i - f.Tell());
        SkipSection(f.Tell(), f, v);
    }
    return "at " + std::to_string(i) + " (" + where + ") of " + std::to_string(a.size()) + "/" +
           std::to_string(b.size());
}

// Gives each test a folder of its own, with a default rules file in a Zarrow subfolder, and an
// application context that points there. Tests that count files look at the top of m_dir only, so
// the rules file in the subfolder is not counted.
class DocumentFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests that run at the same time in separate
        // processes out of each other's folders.
        m_dir = fs::temp_directory_path() / ("vornedit-doc-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and its files would
        // upset the file counts.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Zarrow");
        WriteBytes(m_dir / "Zarrow" / "zarrow.qrz", MakeDefaultRulesFile());
        // The context is shared by the whole process, so it is reset before each test. The path
        // has to be set after the reset, which would otherwise wipe it.
        AppContext() = CAppContext();
        AppContext().m_strZarrowPath = (m_dir / "Zarrow").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Every section of a document, as the writer would put it with everything selected.
    static std::vector<std::uint8_t> Dump(CVornEditDoc& doc) { return DumpDocument(doc); }

    fs::path m_dir;
};
} // namespace

TEST_F(DocumentFiles, NewDocumentTakesDefaultRulesAndSavesOnlyWhatIsItsOwn)
{
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.m_bDefaultRules);
    EXPECT_TRUE(doc.m_bDefaultMap);
    EXPECT_FALSE(doc.m_bCustomPlayers);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetRulesSheet().IsSectionLoaded(RULESEC_BLDG));

    SectionMask all;
    fs::path out = m_dir / "plain.qrz";
    ASSERT_TRUE(doc.SaveFile(out.string(), all, FALSE));
    EXPECT_EQ(SectionTags(ReadBytes(out)), (std::vector<std::string>{"VER#", "GAME"}));
    // SaveFile narrows the mask it is given to what belongs to the document. With default rules,
    // default map and no custom players, the rules and map parts come back as 0 and the LEAD bit
    // is cleared.
    EXPECT_EQ(all.Rules(), 0u);
    EXPECT_EQ(all.Map(), 0u);
    EXPECT_EQ(all.Scenario() & SCENSEC_LEAD, 0u);

    // Reopened, the rules come from the default file again and stay default.
    CVornEditDoc again;
    again.OnNewDocument();
    ASSERT_TRUE(again.OnOpenDocument(out.string()));
    EXPECT_TRUE(again.m_bDefaultRules);
    EXPECT_TRUE(again.GetRulesSheet().IsSectionLoaded(RULESEC_BLDG));
}

TEST_F(DocumentFiles, PlainAndCompressedSavesReopenEqual)
{
    CVornEditDoc doc;
    doc.OnNewDocument();
    doc.ToggleCustomRules(); // the default rules become the scenario's own
    doc.ToggleCustomPlayers();
    doc.ToggleCustomMap();
    doc.GetScenarioData().GetGame().m_startYear = 1234;
    doc.GetVersionRecord().m_szTitle.SetText("测试剧情");
    ASSERT_TRUE(doc.IsModified());

    fs::path plain = m_dir / "a.qrz", packed = m_dir / "b.qrz";
    // Each save gets its own mask because SaveFile changes the one passed in.
    SectionMask m1, m2;
    ASSERT_TRUE(doc.SaveFile(plain.string(), m1, FALSE));
    ASSERT_TRUE(doc.SaveFile(packed.string(), m2, TRUE));
    auto plainBytes = ReadBytes(plain), packedBytes = ReadBytes(packed);
    ASSERT_GE(packedBytes.size(), 2u);
    EXPECT_EQ(std::string(plainBytes.begin(), plainBytes.begin() + 4), "QRBK");
    EXPECT_EQ(packedBytes[0], 0); // binary mode
    EXPECT_EQ(packedBytes[1], 6); // 4096-byte dictionary
    // The whole list is compared, so a missing, extra or moved section fails. It runs from the
    // version through rules and map sections to GAME and LEAD, against just "VER#" and "GAME" for
    // a document that owns nothing.
    EXPECT_EQ(SectionTags(plainBytes),
              (std::vector<std::string>{"VER#", "BLDG", "CTZN", "CULT", "DIFF", "ERAS", "ESPN", "EXPR", "GOOD",
                                        "GOVT", "RULE", "PRTO", "RACE", "TECH", "TFRM", "TERR", "WSIZ", "FLAV",
                                        "WCHR", "WMAP", "TILE", "CONT", "SLOC", "CITY", "UNIT", "CLNY", "GAME",
                                        "LEAD"}));

    for (const fs::path& p : {plain, packed})
    {
        CVornEditDoc back;
        back.OnNewDocument();
        ASSERT_TRUE(back.OnOpenDocument(p.string())) << p;
        EXPECT_FALSE(back.m_bDefaultRules);
        EXPECT_FALSE(back.m_bDefaultMap);
        EXPECT_TRUE(back.m_bCustomPlayers);
        EXPECT_FALSE(back.IsModified());
        EXPECT_EQ(back.GetScenarioData().GetGame().m_startYear, 1234);
        EXPECT_EQ(back.GetVersionRecord().m_szTitle.Text(), "测试剧情");
        // The dump takes every section whatever the document owns, so this also compares data that
        // a save could leave out.
        EXPECT_TRUE(Dump(back) == Dump(doc)) << p << " " << FirstDifference(Dump(back), Dump(doc));
    }
    // No work file is left beside the targets.
    int files = 0;
    for (auto& e : fs::directory_iterator(m_dir))
        files += e.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST_F(DocumentFiles, FailedOpenLeavesTheDocumentAsItWas)
{
    CVornEditDoc doc;
    doc.OnNewDocument();
    doc.ToggleCustomPlayers();
    doc.GetScenarioData().GetGame().m_startYear = 77;
    fs::path good = m_dir / "good.qrz";
    SectionMask all;
    ASSERT_TRUE(doc.SaveFile(good.string(), all, TRUE));
    // Opening the saved file gives the document a path, which the failed opens below must not
    // replace.
    ASSERT_TRUE(doc.OnOpenDocument(good.string()));
    doc.SetTitle("good.qrz");
    // Marked dirty before the dump and title are taken, so the title already carries its " *" and
    // the loop can tell whether a failed open clears the flag.
    doc.SetSectionDirty(DIRTY_SCENARIO);
    const auto before = Dump(doc);
    const std::string title = doc.GetTitle();

    // A well-formed plain file whose version record has major number 13. It must be refused with
    // its own message, 2053, and not with 2050 as for damaged data.
    CVersionRecord v13;
    v13.m_nMajor = 13;
    CByteStream newer;
    newer.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(newer, tag::VERS, 1);
    v13.Write(newer);
    WriteBytes(m_dir / "v13.qrz", newer.Data());
    WriteBytes(m_dir / "text.qrz", {'h', 'e', 'l', 'l', 'o'});
    auto packed = ReadBytes(good);
    // Half of a packed file still begins like a proper one, so the error shows only once reading
    // is under way.
    packed.resize(packed.size() / 2);
    WriteBytes(m_dir / "cut.qrz", packed);

    struct Case
    {
        const char* name;
        // The expected string id; 0 means the message is matched by its text instead.
        unsigned message;
    } cases[] = {{"missing.qrz", 0}, {"text.qrz", 2050}, {"v13.qrz", 2053}, {"cut.qrz", 2050}};
    // One document goes through all four cases, so harm done by an early failure would also show
    // up in the later ones.
    for (const Case& c : cases)
    {
        CScriptedDriver driver;
        if (c.message)
            driver.ExpectMessage(c.message);
        else
            driver.ExpectMessageText(c.name); // the framework's own message names the file
        EXPECT_FALSE(doc.OnOpenDocument((m_dir / c.name).string())) << c.name;
        // Nothing pending means the expected message really was shown, not merely that the open
        // returned false.
        EXPECT_EQ(driver.Pending(), 0u) << c.name;
        EXPECT_TRUE(Dump(doc) == before) << c.name << " " << FirstDifference(Dump(doc), before);
        EXPECT_EQ(doc.GetPathName(), good.string()) << c.name;
        EXPECT_EQ(doc.GetTitle(), title) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
        EXPECT_TRUE(doc.IsSectionDirty(DIRTY_SCENARIO)) << c.name;
    }
    // And a good file still opens afterwards.
    EXPECT_TRUE(doc.OnOpenDocument(good.string()));
}

TEST_F(DocumentFiles, FailedSaveKeepsTheOldFileAndTheModifiedState)
{
    CVornEditDoc doc;
    doc.OnNewDocument();
    doc.SetSectionDirty(DIRTY_SCENARIO);
    doc.PushUndo("x", true);
    fs::path folderTarget = m_dir / "target";
    fs::create_directories(folderTarget); // a folder where the file should be: the rename fails
    CScriptedDriver driver;
    driver.ExpectMessage(2049);
    EXPECT_FALSE(doc.OnSaveDocument(folderTarget.string()));
    EXPECT_TRUE(fs::is_directory(folderTarget));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
    int files = 0;
    for (auto& e : fs::directory_iterator(m_dir))
        files += e.is_regular_file();
    EXPECT_EQ(files, 0); // no temporary left behind

    // A save into a folder that does not exist says so too.
    driver.ExpectMessage(2049);
    // The parent folder "no" is never created, so here the save has nowhere to put its file.
    EXPECT_FALSE(doc.OnSaveDocument((m_dir / "no" / "such.qrz").string()));
}

TEST_F(DocumentFiles, ReadOnlyTargetIsReported)
{
    CVornEditDoc doc;
    doc.OnNewDocument();
    CScriptedDriver driver;
    driver.ExpectMessageText("是只读的不能保存");
    CFileException e(CFileException::accessDenied, 5, "x.qrz");
    // The third argument tells saving from loading. The same exception is reported twice and only
    // this flag differs, so it alone picks the read-only wording.
    doc.ReportSaveLoadException("x.qrz", &e, TRUE, 0);
    EXPECT_NE(driver.Shown().at(0).text.find("x.qrz"), std::string::npos);
    // While loading it is the framework's own report.
    driver.ExpectMessageText("x.qrz");
    doc.ReportSaveLoadException("x.qrz", &e, FALSE, 0);
    EXPECT_EQ(driver.Shown().at(1).text.find("只读"), std::string::npos);
}

TEST_F(DocumentFiles, OpeningTheDefaultRulesFileMakesItsRulesOwn)
{
    fs::create_directories(m_dir / "elsewhere");
    // The copy lies in another folder and its name differs in case, so the result cannot depend on
    // an exact match with the default file's path.
    fs::copy_file(m_dir / "Zarrow" / "zarrow.qrz", m_dir / "elsewhere" / "ZarRow.QRZ");
    CVornEditDoc doc;
    doc.OnNewDocument();
    ASSERT_TRUE(doc.OnOpenDocument((m_dir / "elsewhere" / "ZarRow.QRZ").string()));
    EXPECT_FALSE(doc.m_bDefaultRules);
    SectionMask all;
    fs::path out = m_dir / "saved.qrz";
    ASSERT_TRUE(doc.SaveFile(out.string(), all, FALSE));
    auto tags = SectionTags(ReadBytes(out));
    // BLDG stands in for the rules sections, which a document with default rules leaves out when
    // saved.
    EXPECT_NE(std::find(tags.begin(), tags.end(), "BLDG"), tags.end());
}

TEST_F(DocumentFiles, TitleMarkFollowsTheModifiedFlag)
{
    CVornEditDoc doc;
    doc.OnNewDocument();
    doc.SetTitle("scen.qrz");
    doc.SetSectionDirty(DIRTY_MAP);
    EXPECT_EQ(doc.GetTitle(), "scen.qrz *");
    EXPECT_FALSE(doc.m_bDefaultMap);
    doc.SetSectionDirty(DIRTY_SCENARIO);
    doc.SetSectionDirty(DIRTY_MAP, FALSE);
    // Each part has its own dirty flag and the mark stays while one is set: map and scenario are
    // marked, clearing the map keeps " *", and clearing the scenario too removes it.
    EXPECT_EQ(doc.GetTitle(), "scen.qrz *");
    doc.SetSectionDirty(DIRTY_SCENARIO, FALSE);
    EXPECT_EQ(doc.GetTitle(), "scen.qrz");
    EXPECT_FALSE(doc.IsModified());

    // A title that ends in "*" for another reason loses it and the character before.
    doc.SetTitle("a*");
    doc.SetModifiedFlag(TRUE);
    EXPECT_EQ(doc.GetTitle(), "a* *");
    doc.SetTitle("ab*");
    doc.SetModifiedFlag(FALSE);
    // Unmarking cuts two characters from a title that ends in "*", the length of " *", so "ab*"
    // becomes "a".
    EXPECT_EQ(doc.GetTitle(), "a");

    bool wasDefault = doc.m_bDefaultMap;
    doc.ToggleCustomMap();
    doc.ToggleCustomMap();
    EXPECT_EQ(doc.m_bDefaultMap, wasDefault);
    // Toggling twice brings ownership back but still counts as a change, so the map stays dirty.
    EXPECT_TRUE(doc.IsSectionDirty(DIRTY_MAP));
}

TEST_F(DocumentFiles, VersionRequestsAreAnsweredUnlessTheVersionAsks)
{
    CVornEditDoc doc;
    for (int asker : {DRQ_RULES, DRQ_MAP, DRQ_SCENARIO, DRQ_ANY})
    {
        int count = 0;
        CDataRequest req(tag::VERS, &count);
        EXPECT_EQ(doc.DataRequest(WMU_GETCOUNT, &req, asker), 1);
        EXPECT_EQ(count, 1);
        CVersionRecord* rec = nullptr;
        // The same request is reused with another target: a count goes into an int, an entry into
        // a record pointer.
        req.Set(tag::VERS, &rec);
        EXPECT_EQ(doc.DataRequest(WMU_GETENTRY, &req, asker), 1);
        // The answer is the document's own record, not a copy, so a change made through it changes
        // the document.
        EXPECT_EQ(rec, &doc.GetVersionRecord());
    }
    int count = 0;
    CDataRequest req(tag::VERS, &count);
    // When the version part itself asks, the result is 0, meaning not answered, and count keeps
    // its value.
    EXPECT_EQ(doc.DataRequest(WMU_GETCOUNT, &req, DRQ_VERSION), 0);
    EXPECT_EQ(count, 0);
    CDataRequest unknown(MakeTag("ZZZZ"), &count);
    EXPECT_EQ(doc.DataRequest(WMU_GETCOUNT, &unknown, DRQ_ANY), 0);
}

TEST_F(DocumentFiles, ArtPathsAreTriedInOrder)
{
    fs::path scen = m_dir / "scen";
    fs::create_directories(scen / "Mods" / "Art");
    fs::create_directories(scen / "mine" / "Art");
    fs::create_directories(m_dir / "Zarrow" / "Art");
    // Each file exists in just one place, so each lookup below can succeed at one step only: a
    // listed search folder, the folder named after the scenario file ("mine" for mine.qrz), or the
    // install folder.
    WriteBytes(scen / "Mods" / "Art" / "a.pcx", {1});
    WriteBytes(scen / "mine" / "Art" / "b.pcx", {1});
    WriteBytes(m_dir / "Zarrow" / "Art" / "c.pcx", {1});

    CVornEditDoc doc;
    doc.OnNewDocument();
    doc.GetScenarioData().GetGame().m_searchFolders.SetText("Mods;;other");
    doc.SetPathName((scen / "mine.qrz").string(), FALSE);
    // The result keeps the backslashes of the requested path although the file was written with
    // the platform's own separators.
    EXPECT_EQ(doc.ResolveArtPath("Art\\a.pcx"), (scen / "Mods").string() + "\\Art\\a.pcx");
    EXPECT_EQ(doc.ResolveArtPath("Art\\b.pcx"), (scen / "mine").string() + "\\Art\\b.pcx");
    EXPECT_EQ(doc.ResolveArtPath("Art\\c.pcx"), AppContext().m_strZarrowPath + "\\Art\\c.pcx");
    // A file found nowhere comes back exactly as it was asked for, so the result alone does not
    // prove that the file exists.
    EXPECT_EQ(doc.ResolveArtPath("Art\\none.pcx"), "Art\\none.pcx");

    // An empty entry names the scenario's own folder, with a doubled separator.
    WriteBytes(scen / "e.pcx", {1});
    EXPECT_EQ(doc.ResolveArtPath("e.pcx"), scen.string() + "/" + "\\e.pcx");

    // Without a path only the install folders are tried.
    doc.SetPathName("", FALSE);
    EXPECT_EQ(doc.ResolveArtPath("Art\\b.pcx"), "Art\\b.pcx");
}

TEST_F(DocumentFiles, UndoAndRedoRestoreTheDocumentByteForByte)
{
    CVornEditDoc doc;
    doc.OnNewDocument();
    doc.ToggleCustomRules();
    doc.ToggleCustomPlayers();
    doc.ToggleCustomMap();
    fs::path saved = m_dir / "s.qrz";
    ASSERT_TRUE(doc.OnSaveDocument(saved.string()));
    ASSERT_FALSE(doc.IsModified());
    const auto atSave = Dump(doc);

    // The undo point has to come before the edit, since it stores the state that Undo returns to.
    ASSERT_TRUE(doc.PushUndo("edit", true));
    doc.GetScenarioData().GetGame().m_startYear = 999;
    // Writing the field directly marks nothing, so the flag is set by hand, and before the Undo
    // whose redo point must carry it.
    doc.SetSectionDirty(DIRTY_SCENARIO);
    const auto afterEdit = Dump(doc);

    doc.Undo();
    EXPECT_TRUE(Dump(doc) == atSave) << FirstDifference(Dump(doc), atSave);
    EXPECT_FALSE(doc.IsModified()); // back at the saved state
    doc.Redo();
    EXPECT_TRUE(Dump(doc) == afterEdit) << FirstDifference(Dump(doc), afterEdit);
    EXPECT_TRUE(doc.IsModified());
    // The dirty flags come back along with the data, so after the redo the document again counts
    // as changed since the save.
    EXPECT_TRUE(doc.IsSectionDirty(DIRTY_SCENARIO));
}
