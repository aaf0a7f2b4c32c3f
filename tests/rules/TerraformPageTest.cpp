// The worker jobs page: the twelve default jobs, the table of thirteen after a read with the
// upgrade of older files, the technology and the two goods a job requires (the goods combos
// list luxury and strategic goods only), the notices of the Goods page and the renumbering.
#include "Edit.h"
#include "PageTestSupport.h"
#include "PropPageGoods.h"
#include "PropPageTerraform.h"
#include "TerraformJobDef.h"

#include "../platform/ui/Shots.h"

#include <gtest/gtest.h>

#include <array>

using namespace rules_test;

namespace
{
// Position of the page within the sheet. Page() casts by it without a check and the tests show the
// page by it, so it must follow any change in the order of the sheet's pages.
constexpr int kTab = 15;
enum : UINT
{
    IDC_LIST = 1011,
    IDC_TECH = 1012,
    IDC_TURNS = 1013,
    IDC_RESOURCE1 = 1015,
    IDC_RESOURCE2 = 1016,
    IDC_GROUP = 1067,
    IDC_RENAME = 1093,
    IDC_QUENDEX = 1632,
    IDC_ORDER = 1636,
    IDC_DELETE = 1744,
    IDC_ADD = 1745,
};

// The tests fill this by position, so the member order matters: {"机场", 1, 58, -1, -1,
// "TFRM_Airfield", "建造机场"} is name, turns, technology, two goods, key, order text. The file has
// the key before the numbers; Jobs() does that reordering.
struct Job
{
    std::string name;
    // These are the values of a default job: one turn and -1 for no technology and no good. Index
    // 0 is a real entry, so it can't stand for none.
    std::int32_t turns = 1, tech = -1, res1 = -1, res2 = -1;
    std::string key, order;
};

// Jobs as the file holds them: name, key, turns, technology, both goods, order text.
SectionBytes Jobs(const std::vector<Job>& jobs)
{
    SectionBytes s(tag::TFRM, static_cast<std::int32_t>(jobs.size()));
    for (const Job& j : jobs)
    {
        // The leading number is the size of the record without itself: three texts of 32 bytes and
        // four numbers of 4 give 112. It has to change together with the fields written below.
        s.U32(112).Text(j.name, 32).Text(j.key, 32);
        for (std::int32_t v : {j.turns, j.tech, j.res1, j.res2})
            s.U32(static_cast<std::uint32_t>(v));
        s.Text(j.order, 32);
    }
    return s;
}

// A job with a name and every default.
Job Named(const std::string& name)
{
    Job j;
    j.name = name;
    return j;
}

// Every job differs from its neighbours and from a default job, so a shifted, lost or replaced
// entry shows up. Turns start at 2 because the default is 1; job 5 is J5 with 7 turns, technology
// 1, K5 and O5. Technologies stay within 0 to 3, inside each technology table that Read() is asked
// for here.
std::vector<Job> Numbered(int n)
{
    std::vector<Job> jobs;
    for (int i = 0; i < n; ++i)
        jobs.push_back({"J" + std::to_string(i), 2 + i, i % 4, -1, -1, "K" + std::to_string(i),
                        "O" + std::to_string(i)});
    return jobs;
}

// A technology here is a name alone, T0, T1 and so on, in a record of 32 bytes. What matters to
// the jobs page is the number of entries and their names.
SectionBytes Techs(int n)
{
    SectionBytes s(tag::TECH, n);
    for (int i = 0; i < n; ++i)
        s.U32(32).Text("T" + std::to_string(i), 32);
    return s;
}

// Goods as the file holds them: 0 Horse, 1 Wheat (a bonus good, not listed for a job), 2 Iron,
// 3 Silk. The Goods page lists the luxury and strategic ones for the goods combos.
SectionBytes Goods()
{
    const std::pair<const char*, std::uint32_t> goods[] = {
        {"Horse", CGoodRecord::GOOD_STRATEGIC},
        {"Wheat", CGoodRecord::GOOD_BONUS},
        {"Iron", CGoodRecord::GOOD_STRATEGIC},
        {"Silk", CGoodRecord::GOOD_LUXURY},
    };
    // The count is written out by hand and must equal the number of entries in the array above.
    SectionBytes s(tag::GOOD, 4);
    for (const auto& [name, type] : goods)
    {
        // 88 is the name of 24 bytes, the text of 32, the type of 4 and the seven numbers of 4
        // that follow.
        s.U32(88).Text(name, 24).Text("", 32).U32(type);
        for (std::uint32_t v : {0u, 0u, 0u, 0xFFFFFFFFu, 0u, 0u, 0u})
            s.U32(v);
    }
    return s;
}

// The map's built-in job table, as the document answers it.
struct JobsDocument : FakeRulesDocument
{
    JobsDocument()
    {
        for (int i = 0; i < TERRAFORM_JOB_COUNT; ++i)
            jobs[static_cast<std::size_t>(i)].Init(i);
    }
    int DataRequest(UINT code, CDataRequest* request, int asker) override
    {
        // The base class sees each request first, but its result is dropped: only the job table
        // requests below are answered with 1.
        FakeRulesDocument::DataRequest(code, request, asker);
        const int i = request->GetIndex();
        // The index is checked before the array is touched, so a request past the last built-in
        // job is left unanswered. The pointer handed out leads into this object and is good only
        // as long as the document lives.
        if (code == WMU_GETENTRY && request->GetTag() == tag::TIMP && i >= 0 && i < TERRAFORM_JOB_COUNT)
        {
            *request->GetDataPtr<void*>() = &jobs[static_cast<std::size_t>(i)];
            return 1;
        }
        return 0;
    }
    std::array<CTerraformJobDef, TERRAFORM_JOB_COUNT> jobs;
};

// Gives the live table of the Goods page, not a copy. A test that changes it this way must send
// the matching notice itself, since changing the vector tells no other page. The cast is
// unchecked, so 12 must be the position of the Goods page.
std::vector<CGoodRecord>& GoodsTable(CPropSheetRules& sheet)
{
    return static_cast<CPropPageGoods&>(sheet.Page(12)).m_table;
}

CPropPageTerraform& Page(CPropSheetRules& sheet)
{
    return static_cast<CPropPageTerraform&>(sheet.Page(kTab));
}

// Record texts are held as bytes, while the Chinese literals of the tests are UI text, so a name
// is converted before it is compared. Plain ASCII texts such as K3 are compared without this.
std::string Name(const CTerraformRecord& r)
{
    return CRecordText::FromBytes(r.m_name.Text()).ToUiText();
}

// Comparing the chosen text keeps the tests apart from row numbers, which differ from record
// indexes: the combos start with 无, and the goods combos also leave out Wheat.
std::string Selected(CDialog& page, UINT id)
{
    auto* combo = page.GetDlgItemAs<CComboBox>(id);
    return combo->GetLBText(combo->GetCurSel());
}

// Joins the three sections the page depends on. The number of technologies decides which
// technologies the upgrade may assign, the goods fill the two goods combos.
std::vector<std::uint8_t> Read(int jobs, int techs)
{
    return Join({Techs(techs), Goods(), Jobs(Numbered(jobs))});
}
} // namespace

TEST(TerraformPage, DefaultJobsAndEveryReadGivesThirteen)
{
    const char* const defaults[] = {"开矿",     "灌溉",     "修建要塞", "修筑道路", "修筑铁路", "人工造林",
                                    "砍伐森林", "清除丛林", "清除污染", "修建机场", "修建雷达", "修建了望塔"};
    {
        CPropSheetRules sheet;
        const auto& table = Page(sheet).m_table;
        // A sheet that has read nothing holds twelve jobs; the thirteenth, without a name, appears
        // only through a read.
        ASSERT_EQ(12u, table.size());
        for (std::size_t i = 0; i < 12; ++i)
        {
            EXPECT_EQ(defaults[i], Name(table[i]));
            EXPECT_EQ(1, table[i].m_turns);
            EXPECT_EQ(-1, table[i].m_requiredTech);
        }
    }
    // The two versions lie on either side of the limit: 11.14 gets the upgrade of a ten-job table,
    // 11.15 keeps the same ten jobs as they are.
    CVersionRecord older;
    older.m_nMajor = 11;
    older.m_nMinor = 14;
    CVersionRecord upgraded;
    upgraded.m_nMajor = 11;
    upgraded.m_nMinor = 15;
    const struct
    {
        int jobs;
        int techs;
        const CVersionRecord* version;
        int fromFile;                              // entries 0..fromFile-1 as read
        std::vector<std::pair<int, Job>> expected; // further entries
    } cases[] = {
        {13, 70, &older, 13, {}},
        {15, 70, &older, 13, {}},
        {5, 70, &older, 5, {{5, Named("人工造林")}, {11, Named("修建了望塔")}, {12, Named("")}}},
        {10,
         70,
         &older,
         9,
         {{9, {"机场", 1, 58, -1, -1, "TFRM_Airfield", "建造机场"}},
          {10, {"雷达站", 1, 64, -1, -1, "TFRM_Radar_Tower", "建造雷达站"}},
          {11, {"了望塔", 1, 1, -1, -1, "TFRM_Outpost", "建造了望塔"}},
          {12, Named("")}}},
        // A technology table too short for the upgrade's technologies: those become none.
        {10,
         60,
         &older,
         9,
         {{9, {"机场", 1, 58, -1, -1, "TFRM_Airfield", "建造机场"}},
          {10, {"雷达站", 1, -1, -1, -1, "TFRM_Radar_Tower", "建造雷达站"}}}},
        {10, 70, &upgraded, 10, {{10, Named("修建雷达")}, {11, Named("修建了望塔")}, {12, Named("")}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.jobs << " jobs, " << c.techs << " techs");
        // Built with the same call that Read() makes, so these are the very jobs in the stream and
        // can serve as the expected values.
        const std::vector<Job> jobs = Numbered(c.jobs);
        std::vector<std::uint8_t> bytes = Read(c.jobs, c.techs);
        CPropSheetRules sheet;
        CByteStream in(bytes);
        EXPECT_TRUE(sheet.ReadSections(in, SectionMask(), *c.version));
        // With 15 jobs in the file the last two are dropped from the table, yet their bytes must
        // be consumed; otherwise the next section would be read from the wrong place.
        EXPECT_EQ(bytes.size(), in.Tell());
        const auto& table = Page(sheet).m_table;
        ASSERT_EQ(13u, table.size());
        // In the upgraded ten-job table only entries 0 to 8 survive: J9 gives way to the airfield,
        // and the radar tower and outpost follow it. This is why fromFile is 9 there and 10 for
        // version 11.15.
        for (int i = 0; i < c.fromFile; ++i)
        {
            const CTerraformRecord& r = table[static_cast<std::size_t>(i)];
            const Job& j = jobs[static_cast<std::size_t>(i)];
            EXPECT_EQ(j.name, Name(r));
            EXPECT_EQ(j.key, r.m_quendexKey.Text());
            EXPECT_EQ(j.turns, r.m_turns);
            EXPECT_EQ(j.tech, r.m_requiredTech);
            EXPECT_EQ(j.order, r.m_orderText.Text());
        }
        // These entries come from the defaults or the upgrade. With 60 technologies the airfield
        // keeps 58, but the radar tower's 64 lies past the end and becomes -1; with 70 both stay.
        for (const auto& [i, j] : c.expected)
        {
            SCOPED_TRACE(i);
            const CTerraformRecord& r = table[static_cast<std::size_t>(i)];
            EXPECT_EQ(j.name, Name(r));
            EXPECT_EQ(j.key, r.m_quendexKey.Text());
            EXPECT_EQ(j.turns, r.m_turns);
            EXPECT_EQ(j.tech, r.m_requiredTech);
            EXPECT_EQ(j.res1, r.m_requiredResource1);
            EXPECT_EQ(j.res2, r.m_requiredResource2);
            EXPECT_EQ(j.order, CRecordText::FromBytes(r.m_orderText.Text()).ToUiText());
        }
    }
}

// Thirteen is the full table, so reading neither adds nor drops a job and the bytes can be
// compared whole. The changed jobs cover good 0, which must not be taken for none, and 1000 turns,
// the highest number the page accepts.
TEST(TerraformPage, ThirteenJobsWriteBackAsRead)
{
    std::vector<Job> jobs = Numbered(13);
    jobs[4].res1 = 3;
    jobs[4].res2 = 0;
    jobs[7].turns = 1000;
    const SectionBytes bytes = Jobs(jobs);
    AppliedSheetFixture<> f(bytes.bytes);
    EXPECT_EQ(bytes.bytes, f.Written(RULESEC_TFRM));
}

TEST(TerraformPage, GoodsAndTechnologiesOfOtherPagesAreFollowed)
{
    // The goods and technologies are placed around the entries deleted later. Technologies 3, 4
    // and 5 are one below, one equal to and one above the deleted technology 4, so the test sees
    // one kept, one cleared and one moved down.
    std::vector<Job> jobs = Numbered(13);
    jobs[3].res1 = 2;
    jobs[3].res2 = 3;
    jobs[5].res1 = 1;
    jobs[6].res2 = 2;
    jobs[1].tech = 4;
    jobs[2].tech = 5;
    jobs[0].tech = 3;
    AppliedSheetFixture<JobsDocument> f(Jobs(jobs).bytes);
    const auto& table = Page(f.sheet).m_table;

    // The first job that needs a good names it; a good no job needs is not answered.
    std::string name;
    // Good 2 is needed by J3 and J6; the answer is the name of the first in table order. The
    // request carries the address of the string, which the page fills.
    CDataRequest dependents(tag::GOOD, &name, 2);
    EXPECT_EQ(1, f.sheet.QueryPages(WMU_GETDEPENDENTS, &dependents));
    EXPECT_EQ("J3", name);
    CDataRequest none(tag::GOOD, &name, 9);
    EXPECT_EQ(0, f.sheet.QueryPages(WMU_GETDEPENDENTS, &none));

    // The jobs whose built-in definition changes the terrain: planting and clearing forest,
    // clearing jungle.
    RecordedItems items;
    // The cast makes the request carry an IItemSink pointer and not one to the recorder's own
    // type.
    CDataRequest filtered(tag::TFRM, static_cast<IItemSink*>(&items));
    EXPECT_EQ(1, f.sheet.QueryPages(WMU_FILLJOBSFILTERED, &filtered));
    EXPECT_EQ((std::vector<std::string>{"J5", "J6", "J7"}), items.Texts());
    // The data of each item is the job's index in the whole table, not its row in the filtered
    // list: the first item carries 5, not 0.
    EXPECT_EQ((std::vector<std::intptr_t>{5, 6, 7}), items.Datas());

    // The steps build on each other, since the sheet is not reset between them. Job 3 starts with
    // goods 2 and 3, has 1 and 2 after good 1 is deleted, and then 1 and -1 once good 2 becomes a
    // bonus good. Reordering the steps changes the expected numbers of all that follow.
    const struct
    {
        UINT code;
        std::uint32_t tag;
        int index;
        std::array<std::int32_t, 4> res;  // jobs 3 (both), 5 and 6
        std::array<std::int32_t, 3> tech; // jobs 0, 1, 2
    } steps[] = {
        // A good that became a resource changes no record.
        {WMU_GOODBECAMERESOURCE, tag::GOOD, 1, {2, 3, 1, 2}, {3, 4, 5}},
        // Good 1 deleted: 2 and 3 move down; job 5 loses its good.
        {WMU_ENTRYDELETED, tag::GOOD, 1, {1, 2, -1, 1}, {3, 4, 5}},
        // Good 2 (once 3) became a bonus good: no job may require it.
        {WMU_GOODBECAMEBONUS, tag::GOOD, 2, {1, -1, -1, 1}, {3, 4, 5}},
        // Technology 4 deleted.
        {WMU_ENTRYDELETED, tag::TECH, 4, {1, -1, -1, 1}, {3, -1, 4}},
        // A deleted entry of another section changes nothing.
        {WMU_ENTRYDELETED, tag::BLDG, 0, {1, -1, -1, 1}, {3, -1, 4}},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(testing::Message() << std::hex << s.code << " " << TagToString(s.tag));
        CDataRequest notice(s.tag, nullptr, s.index);
        // A notice gives 0 even when it changes records, unlike a question, which gives 1 when it
        // is answered.
        EXPECT_EQ(0, f.sheet.QueryPages(s.code, &notice));
        EXPECT_EQ(s.res[0], table[3].m_requiredResource1);
        EXPECT_EQ(s.res[1], table[3].m_requiredResource2);
        EXPECT_EQ(s.res[2], table[5].m_requiredResource1);
        EXPECT_EQ(s.res[3], table[6].m_requiredResource2);
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_EQ(s.tech[j], table[j].m_requiredTech) << j;
    }
}

TEST(TerraformPage, EditsTheTechnologyTheGoodsTheTextsAndTheTurns)
{
    // Six technologies, T0 to T5, and the four goods. Job 0 has technology 0 and no goods, which
    // is what the page must show when it opens.
    AppliedSheetFixture<JobsDocument> f(Read(13, 6));
    const auto& table = Page(f.sheet).m_table;
    f.Show(kTab,
           [&]
           {
               CPropPageTerraform& page = Page(f.sheet);
               EXPECT_EQ("J0", page.GetDlgItem(IDC_GROUP)->GetWindowText());
               EXPECT_EQ("T0", Selected(page, IDC_TECH));
               EXPECT_EQ("无", Selected(page, IDC_RESOURCE1));
               EXPECT_EQ(4, page.GetDlgItemAs<CComboBox>(IDC_RESOURCE1)->GetCount()); // 无 and three goods
               for (UINT id : {IDC_ADD, IDC_DELETE})
               {
                   EXPECT_FALSE(page.GetDlgItem(id)->IsWindowVisible());
                   EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled());
               }
               // The handlers are called directly because hidden buttons can't be clicked. The
               // number of jobs is fixed, so the calls must neither change the table nor mark the
               // document as modified.
               page.OnAdd();
               page.OnDelete();
               EXPECT_EQ(13u, table.size());
               EXPECT_EQ(0, f.doc.modified);

               // The rows chosen next are not record indexes. Technologies follow 无 in order, so
               // row 6 is technology 5. The goods rows are 无, Horse, Iron and Silk, so row 1 is
               // good 0 and row 3 is good 3; the page has to store the good's own index and not
               // row minus one.
               Choose(page, IDC_LIST, 3);
               Choose(page, IDC_TECH, 6);      // T5
               Choose(page, IDC_RESOURCE1, 3); // Silk, good 3
               Choose(page, IDC_RESOURCE2, 1); // Horse, good 0
               page.GetDlgItem(IDC_QUENDEX)->SetWindowText("TFRM_Mine");
               page.GetDlgItem(IDC_ORDER)->SetWindowText("开矿吧");
               page.GetDlgItem(IDC_TURNS)->SetWindowText("1000");
               // Several controls were changed and each may report it, so only the lower bound is
               // fixed.
               EXPECT_GE(f.doc.modified, 1);
               SaveShot(f.sheet.GetSafeHwnd(), "rules_terraform");
               // Moving to another job makes the page take over the texts typed for job 3, so the
               // record is checked only after this.
               Choose(page, IDC_LIST, 4);
               const CTerraformRecord& r = table[3];
               EXPECT_EQ(5, r.m_requiredTech);
               EXPECT_EQ(3, r.m_requiredResource1);
               EXPECT_EQ(0, r.m_requiredResource2);
               EXPECT_EQ("TFRM_Mine", r.m_quendexKey.Text());
               EXPECT_EQ("开矿吧", CRecordText::FromBytes(r.m_orderText.Text()).ToUiText());
               EXPECT_EQ(1000, r.m_turns);
               // Back on the job, the goods show by their index.
               Choose(page, IDC_LIST, 3);
               EXPECT_EQ("Silk", Selected(page, IDC_RESOURCE1));
               EXPECT_EQ("Horse", Selected(page, IDC_RESOURCE2));
               // The answer and the expected message are prepared before the click, because the
               // name dialog runs inside it. J4 already belongs to job 4, so this first rename
               // ends in message 403; the second one uses a free name.
               AnswerName(f.driver, "J4", true, "重命名");
               f.driver.ExpectMessage(403);
               Click(page, IDC_RENAME);
               AnswerName(f.driver, "露天矿", true, "重命名");
               Click(page, IDC_RENAME);
               EXPECT_EQ("露天矿", page.GetDlgItem(IDC_GROUP)->GetWindowText());
           });
    EXPECT_EQ("露天矿", Name(table[3]));
    // All edits and the rename of one visit reach the document as a single commit.
    EXPECT_EQ(1, f.doc.commits);
}

TEST(TerraformPage, InvalidTurnsOrTextsKeepTheUserOnTheJob)
{
    // The turns run from 1 to 1000, so 0 and 1001 are the nearest values outside. A word gives a
    // different message from a number out of range. The emoji can't be written in the code page of
    // the record texts, while the Chinese characters beside it can.
    const struct
    {
        UINT id;
        const char* text;
        UINT message;
    } cases[] = {
        {IDC_TURNS, "0", AFX_IDP_PARSE_INT_RANGE},      {IDC_TURNS, "1001", AFX_IDP_PARSE_INT_RANGE},
        {IDC_TURNS, "two", AFX_IDP_PARSE_INT},          {IDC_ORDER, "建造😀", IDS_DDX_CODEPAGE_TEXT},
        {IDC_QUENDEX, "TFRM_😀", IDS_DDX_CODEPAGE_TEXT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        AppliedSheetFixture<JobsDocument> f(Read(13, 6));
        // This is a copy, so the later comparisons see any change made to the live table.
        const auto before = Page(f.sheet).m_table;
        f.Show(kTab,
               [&]
               {
                   CPropPageTerraform& page = Page(f.sheet);
                   page.GetDlgItem(c.id)->SetWindowText(c.text);
                   // One expected message covers one attempt to leave, so it is set again before
                   // the switch to another page. Both attempts must fail with job 0 still current
                   // and nothing stored.
                   f.driver.ExpectMessage(c.message);
                   Choose(page, IDC_LIST, 1);
                   EXPECT_EQ(0, page.GetCurrent());
                   f.driver.ExpectMessage(c.message);
                   EXPECT_FALSE(f.sheet.SetActivePage(0));
                   EXPECT_EQ(before, Page(f.sheet).m_table);
                   // A valid value lets the page be left when the sheet closes. Job 0 starts with
                   // 2 turns, K0 and O0, so 9 or ok always makes a difference that the last check
                   // can see.
                   page.GetDlgItem(c.id)->SetWindowText(c.id == IDC_TURNS ? "9" : "ok");
               });
        EXPECT_NE(before, Page(f.sheet).m_table);
    }
}

TEST(TerraformPage, AGoodDeletedOrMadeABonusElsewhereShowsOnTheNextVisit)
{
    std::vector<Job> jobs = Numbered(13);
    jobs[3].res1 = 2; // Iron
    jobs[3].res2 = 3; // Silk
    AppliedSheetFixture<JobsDocument> f(Join({Techs(6), Goods(), Jobs(jobs)}));
    const auto& table = Page(f.sheet).m_table;
    f.Show(kTab,
           [&]
           {
               CPropPageTerraform& page = Page(f.sheet);
               Choose(page, IDC_LIST, 3);
               EXPECT_EQ("Iron", Selected(page, IDC_RESOURCE1));
               // The page is left before the goods change, so it has to bring its combos up to
               // date when it is shown again.
               EXPECT_TRUE(f.sheet.SetActivePage(0));

               // Horse (0) deleted on the Goods page: Iron is good 1, Silk good 2.
               GoodsTable(f.sheet).erase(GoodsTable(f.sheet).begin());
               CDataRequest deleted(tag::GOOD, nullptr, 0);
               // The table is changed first and the notice then names the index the good had
               // before. With Horse gone, the job's goods 2 and 3 become 1 and 2.
               f.sheet.QueryPages(WMU_ENTRYDELETED, &deleted);
               EXPECT_TRUE(f.sheet.SetActivePage(kTab));
               EXPECT_EQ("Iron", Selected(page, IDC_RESOURCE1));
               EXPECT_EQ("Silk", Selected(page, IDC_RESOURCE2));
               EXPECT_EQ(1, table[3].m_requiredResource1);
               EXPECT_TRUE(f.sheet.SetActivePage(0));

               // Iron became a bonus good.
               GoodsTable(f.sheet)[1].m_type = CGoodRecord::GOOD_BONUS;
               CDataRequest bonus(tag::GOOD, nullptr, 1);
               f.sheet.QueryPages(WMU_GOODBECAMEBONUS, &bonus);
               // Iron is now a bonus good and no longer offered, so the first combo must fall back
               // to 无. Silk keeps index 2, since nothing was deleted this time.
               EXPECT_TRUE(f.sheet.SetActivePage(kTab));
               EXPECT_EQ("无", Selected(page, IDC_RESOURCE1));
               EXPECT_EQ("Silk", Selected(page, IDC_RESOURCE2));
               // Leaving job 3 makes the page take over its controls once more. The checks after
               // the visit show that this neither brings Iron back nor shifts Silk.
               Choose(page, IDC_LIST, 4);
           });
    EXPECT_EQ(-1, table[3].m_requiredResource1);
    EXPECT_EQ(2, table[3].m_requiredResource2);
    // Nothing was edited on a visible page.
    EXPECT_EQ(0, f.doc.modified);
    // Without an edit on the page the visit ends in a discard and not in a commit, although the
    // notices did change records.
    EXPECT_EQ(1, f.doc.discards);
}
