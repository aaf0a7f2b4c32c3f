// The terrain, goods, basic rules and government pages in the shown sheet: adding and deleting
// goods and governments and what that does to the other pages' records; the change of a good's
// type; the resources strip.
#include "ArtWriter.h"
#include "ComboBox.h"
#include "DataPagesFixture.h"
#include "PageTestSupport.h"
#include "ScriptedDriver.h"

#include "../platform/ui/Shots.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rules_test;

namespace
{
// The tests look controls up by these numbers, so each must equal the id the page gives its
// control. The fixed UINT type lets them pass straight to GetDlgItem.
enum : UINT
{
    IDC_GOOD_LIST = 1011,
    IDC_GOOD_DELETE = 1069,
    IDC_GOOD_ADD = 1070,
    IDC_GOOD_GROUP = 1071,
    IDC_GOVT_LIST = 1277,
    IDC_GOVT_DELETE = 1279,
    IDC_GOVT_ADD = 1280,
    IDC_TERR_LIST = 1092,
    IDC_TERR_DELETE = 1746,
    IDC_TERR_ADD = 1747,
};

// Adds a scripted modal run to the data fixture. The test body executes while the sheet is open,
// and checks placed after Show see the state once the sheet has closed.
struct Shown : DataSheet
{
    // The dialog handler must be queued before DoModal, which blocks until the handler returns. An
    // ASSERT that fails in body leaves only body: the changes are still applied and the checks
    // after Show still run.
    void Show(int tab, const std::function<void(CPropertyPage&)>& body)
    {
        sheet.SetInitialPage(tab);
        driver.ExpectDialog(
            [&, tab](CDialog&)
            {
                EXPECT_EQ(tab, sheet.GetActiveIndex());
                body(sheet.Page(tab));
                sheet.ApplyChanges(TRUE);
                return IDOK;
            });
        sheet.DoModal();
    }
    CScriptedDriver driver;
};
} // namespace

TEST(DataPagesWindow, AddingAndDeletingGoodsReachesTheTerrainsAndTheRules)
{
    Shown f;
    // This refers to the page's own table, not to a copy, so the loops below see each change as
    // soon as a click has made it.
    const auto& terrains = f.Terrains().m_table;
    f.Show(kTabGood,
           [&](CPropertyPage& page)
           {
               EXPECT_EQ((std::vector<std::string>{"Wheat", "Silk", "Iron"}), Items(page, IDC_GOOD_LIST));
               EXPECT_EQ("Wheat", page.GetDlgItem(IDC_GOOD_GROUP)->GetWindowText());
               SaveShot(f.sheet.GetSafeHwnd(), "rules_goods");
               // The answer is queued before the click because the click itself asks for the name
               // and does not return until it has one.
               AnswerName(f.driver, "Salt");
               Click(page, IDC_GOOD_ADD);
               ASSERT_EQ(4u, f.Goods().m_table.size());
               // The reference points into the table and holds only until the table next changes;
               // it is not used after the deletions below.
               const CGoodRecord& salt = f.Goods().m_table[3];
               EXPECT_EQ("Salt", salt.m_name.Text());
               // Type 0 is a bonus good, as the type change test shows with its notices, and -1
               // stands for no prerequisite.
               EXPECT_EQ(0, salt.m_type);
               EXPECT_EQ(-1, salt.m_prerequisiteTech);
               // Salt is appended as good 3, so each terrain grows from 3 bits to 4. The new bit
               // starts clear and Iron's bit 2 stays set.
               for (const CTerrainRecord& t : terrains)
                   EXPECT_TRUE(t.GetGoodCount() == 4 && !t.IsGoodAllowed(3) && t.IsGoodAllowed(2));

               // Silk is the default money: deleting Wheat moves it to 0, deleting Silk clears it.
               Choose(page, IDC_GOOD_LIST, 0);
               f.driver.ExpectMessageText("确定删除Wheat?", IDYES);
               Click(page, IDC_GOOD_DELETE);
               EXPECT_EQ(0, f.Rules().Record().m_defaultMoneyResource);
               // The selection falls on the entry that moved into the deleted place. The next
               // Delete therefore hits Silk without another Choose.
               EXPECT_EQ("Silk", page.GetDlgItem(IDC_GOOD_GROUP)->GetWindowText());
               // The bits move down with the goods: Silk, Iron, Salt read 0, 1, 0 from here on.
               // Had the last bit been dropped instead of bit 0, Iron's set bit would still stand
               // at 2 and not at 1.
               for (const CTerrainRecord& t : terrains)
                   EXPECT_TRUE(t.GetGoodCount() == 3 && !t.IsGoodAllowed(0) && t.IsGoodAllowed(1));
               f.driver.ExpectMessageText("确定删除Silk?", IDYES);
               Click(page, IDC_GOOD_DELETE);
               // With the referenced good itself gone the index becomes -1; left at 0 it would
               // silently name Iron.
               EXPECT_EQ(-1, f.Rules().Record().m_defaultMoneyResource);
           });
    EXPECT_EQ(
        (std::vector<std::string>{"Iron", "Salt"}),
        (std::vector<std::string>{f.Goods().m_table[0].m_name.Text(), f.Goods().m_table[1].m_name.Text()}));
    // Iron and Salt remain, with bits 1 and 0. Checking again after the close shows that applying
    // the sheet did not disturb them.
    for (const CTerrainRecord& t : terrains)
        EXPECT_TRUE(t.GetGoodCount() == 2 && t.IsGoodAllowed(0) && !t.IsGoodAllowed(1));
    EXPECT_EQ(1, f.doc.commits);
    // The notices went on to the document for the map and the scenario data.
    int deletedNotices = 0;
    // Each match adds 1. Code, tag and asker must all fit, so other requests in the record do not
    // count; Wheat and Silk give the two.
    for (const auto& a : f.doc.asked)
        deletedNotices += a.code == WMU_ENTRYDELETED && a.tag == tag::GOOD && a.asker == DRQ_RULES;
    EXPECT_EQ(2, deletedNotices);
}

// The relations form a square: one row per government and one entry in it per government. Adding
// must extend both directions and deleting must remove the same index from both, or later indexes
// would point at the wrong government.
TEST(DataPagesWindow, EveryGovernmentKeepsOneRelationPerGovernment)
{
    Shown f;
    const auto& govts = f.Governments().m_table;
    f.Show(kTabGovt,
           [&](CPropertyPage& page)
           {
               AnswerName(f.driver, "Monarchy");
               Click(page, IDC_GOVT_ADD);
               ASSERT_EQ(4u, govts.size());
               for (const CGovernmentRecord& g : govts)
               {
                   // The count is asserted first because the next check reads entry 3, which
                   // exists only if the existing rows grew too.
                   ASSERT_EQ(4, g.GetRelationCount());
                   EXPECT_EQ((CGovernmentRecord::Relation{0, 0}), g.m_relations[3]);
               }
               EXPECT_EQ((CGovernmentRecord::Relation{0, 0}), govts[3].m_relations[0]);
               // An old pair keeps its place and values, which shows that the rows were extended
               // and not rebuilt.
               EXPECT_EQ((CGovernmentRecord::Relation{21, -22}), govts[0].m_relations[2]);

               Choose(page, IDC_GOVT_LIST, 0);
               f.driver.ExpectMessageText("确定删除Anarchy?", IDYES);
               Click(page, IDC_GOVT_DELETE);
               ASSERT_EQ(3u, govts.size());
               for (const CGovernmentRecord& g : govts)
                   ASSERT_EQ(3, g.GetRelationCount());
               // The relation toward Anarchy is gone from all: Despotism's now starts with 11.
               EXPECT_EQ((CGovernmentRecord::Relation{11, -12}), govts[0].m_relations[0]);
           });
    // Starting from -1 tells a real answer of 0 apart from a variable that was not written. The
    // default was Despotism at index 1 and follows it down.
    int government = -1;
    EXPECT_EQ(1, f.Ask(WMU_GETDEFAULT, tag::GOVT, &government));
    EXPECT_EQ(0, government); // Despotism moved to 0
}

TEST(DataPagesWindow, TerrainsAreNeitherAddedNorDeletedAndTakeOneBitPerGood)
{
    Shown f;
    // A terrain whose bits do not match the goods gets a clear array of the right size.
    f.Terrains().m_table[4].SetGoodCount(9);
    // Good 8 does not exist among the three goods, so this bit must vanish when the page brings
    // the record into line.
    f.Terrains().m_table[4].SetGoodAllowed(8, true);
    f.Show(kTabTerr,
           [&](CPropertyPage& page)
           {
               EXPECT_EQ(14u, Items(page, IDC_TERR_LIST).size());
               SaveShot(f.sheet.GetSafeHwnd(), "rules_terrain");
               for (UINT id : {IDC_TERR_ADD, IDC_TERR_DELETE})
                   EXPECT_FALSE(page.GetDlgItem(id)->IsWindowVisible()) << id;
               // Even a click aimed at the hidden button has to leave the 14 terrains in place.
               Click(page, IDC_TERR_DELETE);
               EXPECT_EQ(14u, f.Terrains().m_table.size());
           });
    const CTerrainRecord& t4 = f.Terrains().m_table[4];
    EXPECT_EQ(3, t4.GetGoodCount());
    EXPECT_FALSE(t4.IsGoodAllowed(0) || t4.IsGoodAllowed(2));
    EXPECT_TRUE(f.Terrains().m_table[3].IsGoodAllowed(2)); // matching records keep their bits
    // Repairing terrain 4 does not count as an edit by the user, so the sheet closes with a
    // discard and not a commit.
    EXPECT_EQ(1, f.doc.discards);
}

TEST(DataPagesWindow, TheBasicRulesPageShowsItsNote)
{
    Shown f;
    // The section's bytes are taken before the sheet opens, so a field that a page visit alters on
    // the way through shows up in the comparison below.
    const std::vector<std::uint8_t> before = f.Written(RULESEC_RULE);
    f.Show(kTabRule,
           [&](CPropertyPage& page)
           {
               EXPECT_TRUE(page.GetSafeHwnd()->isVisible());
               SaveShot(f.sheet.GetSafeHwnd(), "rules_basic");
               // Going to another page and back makes the rules page be left and entered once
               // more, the moments at which values pass between controls and record.
               f.sheet.SetActivePage(kTabGood);
               f.sheet.SetActivePage(kTabRule);
           });
    EXPECT_EQ(before, f.Written(RULESEC_RULE));
    EXPECT_EQ(1, f.doc.discards);
    EXPECT_EQ(0, f.doc.modified);
}

namespace
{
// Answers the goods' dependents with a building's name.
struct DependentsDocument : FakeRulesDocument
{
    // The base class handles the request first and its result is dropped. Returning 1 means that a
    // dependent was found and its name written through the request; 0 leaves the caller's data
    // alone.
    int DataRequest(UINT code, CDataRequest* request, int asker) override
    {
        FakeRulesDocument::DataRequest(code, request, asker);
        if (code != WMU_GETDEPENDENTS || dependent.empty())
            return 0;
        *request->GetDataPtr<std::string>() = dependent;
        return 1;
    }
    std::string dependent;
};
} // namespace

TEST(DataPagesWindow, ATypeChangeToOrFromBonusIsAnnounced)
{
    struct Case
    {
        int good;
        std::int32_t type;
        const char* dependent; // the name that a page answers for the good
        int answer;            // to the question, 0: none asked
        BOOL changed;
        std::vector<UINT> notices;
    };
    // Types are 0 bonus, 1 luxury, 2 strategic. The question comes only when a good turns into a
    // bonus and something depends on it: Silk going 1 to 0 asks about Temple, while 1 to 2 does
    // not. Setting the type it already has succeeds without a notice.
    const Case cases[] = {
        {1, 0, "Temple", IDNO, FALSE, {}},
        {1, 0, "Temple", IDYES, TRUE, {WMU_GOODBECAMEBONUS}},
        {2, 0, "", 0, TRUE, {WMU_GOODBECAMEBONUS}},
        {0, 1, "", 0, TRUE, {WMU_GOODBECAMERESOURCE}},
        {1, 2, "Temple", 0, TRUE, {}}, // luxury to strategic: nothing to tell
        {1, 1, "", 0, TRUE, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.good) + " to " + std::to_string(c.type));
        // Driver and document are declared before the sheet, so they are destroyed after it and
        // remain usable for its whole life.
        CScriptedDriver driver;
        DependentsDocument doc;
        doc.dependent = c.dependent;
        DataSheet f;
        f.sheet.SetDocument(&doc);
        // This has to be a copy: ChangeType edits the record in place, and a reference would
        // compare the record with itself.
        const CGoodRecord before = f.Goods().m_table[static_cast<std::size_t>(c.good)];
        if (c.answer)
            driver.ExpectMessageText("Silk 是其他项目的必备资源. 改变 Silk 将影响到它们. 您想继续吗?",
                                     c.answer);
        EXPECT_EQ(c.changed, f.Goods().ChangeType(c.good, c.type));
        const CGoodRecord& after = f.Goods().m_table[static_cast<std::size_t>(c.good)];
        EXPECT_EQ(c.changed ? c.type : before.m_type, after.m_type);
        // A bonus good ends with neither an appearance ratio nor a disappearance probability.
        if (c.changed && c.type == 0)
        {
            EXPECT_TRUE(after.m_appearanceRatio == 0 && after.m_disappearanceProbability == 0);
        }
        // Answering no must leave the whole record as it was, not just the type.
        if (!c.changed)
        {
            EXPECT_TRUE(after == before);
        }
        std::vector<UINT> notices;
        // Other requests are skipped, and comparing whole vectors also catches a notice that is
        // sent twice or sent after a refusal.
        for (const auto& a : doc.asked)
            if (a.code == WMU_GOODBECAMEBONUS || a.code == WMU_GOODBECAMERESOURCE)
            {
                EXPECT_EQ(c.good, a.index);
                notices.push_back(a.code);
            }
        EXPECT_EQ(c.notices, notices);
    }
}

TEST(DataPagesWindow, TheResourcesStripIsLoadedWhenItsPathChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("resources.pcx").toStdString();
    ASSERT_TRUE(art::WriteFile(path, art::WritePcx(art::MakeSheet(0, 50, 50, 3, 2))));
    // Keeps each relative path it is asked for and answers with one fixed file, so the test can
    // tell resolving a path from reading the file.
    struct ArtDocument : FakeRulesDocument
    {
        std::string ResolveArtPath(const std::string& relative) override
        {
            relatives.push_back(relative);
            return resolved;
        }
        std::vector<std::string> relatives;
        std::string resolved;
    } doc;
    doc.resolved = path;
    CPropPageGoods page;
    page.LoadArt(doc);
    ASSERT_TRUE(page.ArtStrip().IsLoaded());
    // The sheet was drawn as 3 by 2 cells of 50 by 50 pixels, hence 6 cells.
    EXPECT_EQ(6, page.ArtStrip().GetCellCount());
    EXPECT_EQ(50, page.ArtStrip().GetCellSize().cx);
    // The same path again: not read again (the file is gone, the strip stays).
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    page.LoadArt(doc);
    EXPECT_TRUE(page.ArtStrip().IsLoaded());
    // Both calls resolve the path; only the read is skipped when the result equals the path
    // already loaded.
    EXPECT_EQ((std::vector<std::string>{"Art\\resources.pcx", "Art\\resources.pcx"}), doc.relatives);
}
