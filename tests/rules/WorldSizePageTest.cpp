// The world size page: the five default sizes, the limit of five, the even map sides, the
// ranges of every number, the fixed set of entries and the requests of the map and the
// generator's dialog.
#include "Edit.h"
#include "PageTestSupport.h"
#include "PropPageWorldSize.h"
#include "SpinButtonWidget.h"

#include "../platform/ui/Shots.h"

#include <gtest/gtest.h>

using namespace rules_test;

namespace
{
// Position of the page within the sheet, used both for the unchecked cast in Page() and for
// showing the page.
constexpr int kTab = 16;
enum : UINT
{
    IDC_LIST = 1123,
    IDC_RENAME = 1124,
    IDC_DELETE = 1125,
    IDC_ADD = 1126,
    IDC_GROUP = 1127,
    IDC_WIDTH = 1015,
    IDC_HEIGHT = 1016,
    IDC_START_DISTANCE = 1017,
    IDC_PLAYERS = 1018,
    IDC_TECH_RATE = 1019,
    IDC_CITIES = 1085,
    IDC_HEIGHT_SPIN = 1132,
};

// Filled by position, in an order that differs from the file: the name comes first here but after
// the reserved bytes there, and the width is last in both. Sizes() does the reordering.
struct Size
{
    std::string name;
    std::int32_t cities, tech, height, distance, players, width;
};

// Sizes as the file holds them: cities, technology rate, 24 reserved bytes, name, height, start
// distance, players, width.
SectionBytes Sizes(const std::vector<Size>& sizes, std::uint8_t reserved = 0)
{
    SectionBytes s(tag::WSIZ, static_cast<std::int32_t>(sizes.size()));
    for (const Size& z : sizes)
    {
        // The record size does not count itself: two numbers, 24 reserved bytes, a name of 32 and
        // four more numbers give 8 + 24 + 32 + 16 = 80.
        s.U32(80).U32(static_cast<std::uint32_t>(z.cities)).U32(static_cast<std::uint32_t>(z.tech));
        s.bytes.insert(s.bytes.end(), 24, reserved);
        s.Text(z.name, 32);
        for (std::int32_t v : {z.height, z.distance, z.players, z.width})
            s.U32(static_cast<std::uint32_t>(v));
    }
    return s;
}

// Neighbouring entries differ in every field, so a mixed-up entry or field is noticed. S1 has 11
// cities, rate 901, height 42, distance 4, 3 players and width 62. Both sides are even and all
// values lie within the page's ranges.
std::vector<Size> Numbered(int n)
{
    std::vector<Size> sizes;
    for (int i = 0; i < n; ++i)
        sizes.push_back({"S" + std::to_string(i), 10 + i, 900 + i, 40 + 2 * i, 3 + i, 2 + i, 60 + 2 * i});
    return sizes;
}

CPropPageWorldSize& Page(CPropSheetRules& sheet)
{
    return static_cast<CPropPageWorldSize&>(sheet.Page(kTab));
}

// Compares the name as the bytes of the record, so a Chinese name can't be passed as UI text; the
// test of the defaults converts it separately.
void ExpectSize(const CWorldSizeRecord& r, const Size& z)
{
    EXPECT_EQ(z.name, r.m_name.Text());
    EXPECT_EQ(z.cities, r.m_optimalCities);
    EXPECT_EQ(z.tech, r.m_techRate);
    EXPECT_EQ(z.height, r.m_height);
    EXPECT_EQ(z.distance, r.m_startDistance);
    EXPECT_EQ(z.players, r.m_playerCount);
    EXPECT_EQ(z.width, r.m_width);
}
} // namespace

TEST(WorldSizePage, DefaultSizesAndTheLimitOfFive)
{
    CPropSheetRules sheet;
    const auto& table = Page(sheet).m_table;
    const char* const names[] = {"微小", "小型", "标准", "大型", "巨大"};
    ASSERT_EQ(5u, table.size());
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(names[i],
                  CRecordText::FromBytes(table[static_cast<std::size_t>(i)].m_name.Text()).ToUiText());
        // The name was compared above and is passed back as it is, so this checks the numbers: 16
        // cities, rate 1000, a map of 100 by 100, distance 1 and 8 players.
        ExpectSize(table[static_cast<std::size_t>(i)],
                   {table[static_cast<std::size_t>(i)].m_name.Text(), 16, 1000, 100, 1, 8, 100});
    }

    // 3 records give 3 sizes, 7 give the first 5 (all 7 read, the stream past them), 0 none.
    for (int n : {3, 7, 0})
    {
        SCOPED_TRACE(n);
        const std::vector<Size> sizes = Numbered(n);
        SectionBytes bytes = Sizes(sizes);
        bytes.U32(tag::TILE); // the next section, of the map
        CByteStream in(bytes.bytes);
        // The read stops at the tag of the map section, gives FALSE and leaves the stream in front
        // of those 4 bytes, so that the map can be read from there.
        EXPECT_FALSE(sheet.ReadSections(in, SectionMask(), CVersionRecord()));
        EXPECT_EQ(bytes.bytes.size() - 4, in.Tell());
        // The same sheet is read three times, so each read must replace the table and not add to
        // it: the size goes from 5 to 3, to 5 and to 0.
        ASSERT_EQ(static_cast<std::size_t>(std::min(n, 5)), table.size());
        for (std::size_t i = 0; i < table.size(); ++i)
            ExpectSize(table[i], sizes[i]);
    }
}

TEST(WorldSizePage, ANonDefaultSectionWritesBackAsRead)
{
    // Reserved bytes are carried; values outside the page's ranges are kept as read.
    const SectionBytes bytes =
        Sizes({{"Odd", 0, 5000, 101, 0, 40, 15}, {"Big", 1000, 0, 362, 362, 31, 362}}, 0x5A);
    AppliedSheetFixture<> f(bytes.bytes);
    // Index 23 is the last of the 24 reserved bytes, so the whole block was carried over.
    EXPECT_EQ(0x5A, Page(f.sheet).m_table[0].m_reserved[23]);
    // The page is not shown here, so no range check or rounding of an edit touches the numbers:
    // the height 101 stays odd, though a side of 101 typed on the page becomes 100.
    EXPECT_EQ(bytes.bytes, f.Written(RULESEC_WSIZ));
}

TEST(WorldSizePage, AnswersTheMapAndTheGeneratorWithoutAWindow)
{
    CPropSheetRules sheet;
    const SectionBytes bytes = Sizes(Numbered(2));
    CByteStream in(bytes.bytes);
    sheet.ReadSections(in, SectionMask(), CVersionRecord());

    int count = 0;
    CDataRequest countRequest(tag::WSIZ, &count);
    EXPECT_EQ(1, sheet.QueryPages(WMU_GETCOUNT, &countRequest));
    EXPECT_EQ(2, count);
    void* entry = nullptr;
    CDataRequest entryRequest(tag::WSIZ, &entry, 1);
    EXPECT_EQ(1, sheet.QueryPages(WMU_GETENTRY, &entryRequest));
    // The answer is the address of the entry in the page's own table and not of a copy, so it must
    // not be kept across a change of the table.
    EXPECT_EQ(&Page(sheet).m_table[1], entry);
    std::string name;
    CDataRequest nameRequest(tag::WSIZ, &name, 1);
    EXPECT_EQ(1, sheet.QueryPages(WMU_GETNAME, &nameRequest));
    EXPECT_EQ("S1", name);
    // Both requests give the same names in table order.
    for (UINT code : {WMU_FILLCOMBO, WMU_FILLLIST})
    {
        RecordedItems items;
        CDataRequest fill(tag::WSIZ, static_cast<IItemSink*>(&items));
        EXPECT_EQ(1, sheet.QueryPages(code, &fill));
        EXPECT_EQ((std::vector<std::string>{"S0", "S1"}), items.Texts());
    }
    // Nothing outside the table, and no section of another tag is referenced: deleted entries
    // of any section leave the sizes alone.
    CDataRequest outside(tag::WSIZ, &entry, 2);
    // With two sizes the valid indexes are 0 and 1, so 2 is the first one outside.
    EXPECT_EQ(0, sheet.QueryPages(WMU_GETENTRY, &outside));
    const auto before = Page(sheet).m_table;
    for (std::uint32_t t : {tag::WSIZ, tag::TECH, tag::GOOD})
    {
        CDataRequest notice(t, nullptr, 0);
        EXPECT_EQ(0, sheet.QueryPages(WMU_ENTRYDELETED, &notice));
    }
    EXPECT_EQ(before, Page(sheet).m_table);
}

TEST(WorldSizePage, EditsEveryNumberWithinItsRangeAndEvenSides)
{
    AppliedSheetFixture<> f(Sizes(Numbered(3)).bytes);
    auto& table = Page(f.sheet).m_table;
    f.Show(kTab,
           [&]
           {
               // The page opens on the first size, S0, whose height is 40.
               CPropPageWorldSize& page = Page(f.sheet);
               EXPECT_EQ("S0", page.GetDlgItem(IDC_GROUP)->GetWindowText());
               EXPECT_EQ("40", page.GetDlgItemText(IDC_HEIGHT));
               SaveShot(f.sheet.GetSafeHwnd(), "rules_worldsize");
               // Add and Delete are hidden and do nothing.
               for (UINT id : {IDC_ADD, IDC_DELETE})
               {
                   EXPECT_FALSE(page.GetDlgItem(id)->IsWindowVisible());
                   EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled());
               }
               page.OnAdd();
               page.OnDelete();
               EXPECT_EQ(3u, table.size());
               EXPECT_EQ(0, f.doc.modified);

               const struct
               {
                   // Each value is the limit of its range except the width: 16 is the smallest
                   // side, 362 the largest distance, 31 the most players, 1000 the most cities and
                   // 0 the lowest rate. The odd width tests the rounding down to an even number.
                   UINT id;
                   const char* text;
               } edits[] = {{IDC_WIDTH, "101"},          {IDC_HEIGHT, "16"},   {IDC_PLAYERS, "31"},
                            {IDC_START_DISTANCE, "362"}, {IDC_CITIES, "1000"}, {IDC_TECH_RATE, "0"}};
               for (const auto& e : edits)
                   page.GetDlgItem(e.id)->SetWindowText(e.text);
               EXPECT_GE(f.doc.modified, 1);
               // Choosing another size makes the page take over the numbers typed for S0, so the
               // table is compared only after this.
               Choose(page, IDC_LIST, 1);
               ExpectSize(table[0], {"S0", 1000, 0, 16, 362, 31, 100}); // 101 is made even
               EXPECT_EQ("S1", page.GetDlgItem(IDC_GROUP)->GetWindowText());

               // The height arrow steps by two.
               qobject_cast<VornUpDown*>(page.GetDlgItem(IDC_HEIGHT_SPIN)->GetSafeHwnd())->Step(true);
               // S1 starts with 42, and one step up must keep the side even.
               EXPECT_EQ("44", page.GetDlgItemText(IDC_HEIGHT));
           });
    // The new height was still only in the edit control when the visit ended; closing the sheet
    // stores it in the entry.
    EXPECT_EQ(44, table[1].m_height);
    EXPECT_EQ(1, f.doc.commits);
}

TEST(WorldSizePage, ANumberOutsideItsRangeKeepsTheUserOnTheEntry)
{
    using R = CWorldSizeRecord;
    const struct
    {
        UINT id;
        const char* text;
        UINT message;
        // Names the field behind the control, so the last check can read the right number for each
        // case.
        std::int32_t R::*field;
    } cases[] = {
        {IDC_WIDTH, "15", AFX_IDP_PARSE_INT_RANGE, &R::m_width},
        {IDC_HEIGHT, "363", AFX_IDP_PARSE_INT_RANGE, &R::m_height},
        {IDC_PLAYERS, "32", AFX_IDP_PARSE_INT_RANGE, &R::m_playerCount},
        {IDC_PLAYERS, "0", AFX_IDP_PARSE_INT_RANGE, &R::m_playerCount},
        {IDC_START_DISTANCE, "0", AFX_IDP_PARSE_INT_RANGE, &R::m_startDistance},
        {IDC_CITIES, "1001", AFX_IDP_PARSE_INT_RANGE, &R::m_optimalCities},
        {IDC_TECH_RATE, "-1", AFX_IDP_PARSE_INT_RANGE, &R::m_techRate},
        {IDC_TECH_RATE, "x", AFX_IDP_PARSE_INT, &R::m_techRate},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        AppliedSheetFixture<> f(Sizes(Numbered(2)).bytes);
        const auto before = Page(f.sheet).m_table;
        // Three ways out are tried with the wrong number in place: another size, another page and
        // applying the sheet. Each must show the message again, fail and leave the table as it
        // was.
        f.Show(kTab,
               [&]
               {
                   CPropPageWorldSize& page = Page(f.sheet);
                   page.GetDlgItem(c.id)->SetWindowText(c.text);
                   f.driver.ExpectMessage(c.message);
                   Choose(page, IDC_LIST, 1);
                   EXPECT_EQ(0, page.GetCurrent());
                   // Choosing a row moves the combo before the page can refuse, so the page has to
                   // set the selection back to the size it still edits.
                   EXPECT_EQ(0, page.GetDlgItemAs<CComboBox>(IDC_LIST)->GetCurSel());
                   f.driver.ExpectMessage(c.message);
                   EXPECT_FALSE(f.sheet.SetActivePage(0));
                   f.driver.ExpectMessage(c.message);
                   EXPECT_FALSE(f.sheet.ApplyChanges(TRUE));
                   EXPECT_EQ(before, Page(f.sheet).m_table);
                   // 20 fits every field: it is even, at least 16 and at most 31. No number of S0
                   // is 20, so the check below can't pass on the old value.
                   page.GetDlgItem(c.id)->SetWindowText("20");
               });
        // A valid value then leaves the page and is stored.
        EXPECT_EQ(20, Page(f.sheet).m_table[0].*c.field);
    }
}

TEST(WorldSizePage, RenamesButRefusesAnExistingName)
{
    // With no bytes to read the sheet keeps its five default sizes; entry 1 is 小型 and entry 2 is
    // 标准.
    AppliedSheetFixture<> f({});
    auto& table = Page(f.sheet).m_table;
    f.Show(kTab,
           [&]
           {
               CPropPageWorldSize& page = Page(f.sheet);
               Choose(page, IDC_LIST, 2);
               AnswerName(f.driver, "小型", true, "重命名");
               // 小型 belongs to entry 1, so entry 2 can't take it: message 427 appears and the
               // document is not marked as modified. The answers are prepared before the click
               // because the dialog runs inside it.
               f.driver.ExpectMessage(427);
               Click(page, IDC_RENAME);
               EXPECT_EQ(0, f.doc.modified);
               AnswerName(f.driver, "中型", true, "重命名");
               Click(page, IDC_RENAME);
               EXPECT_EQ("中型", page.GetDlgItem(IDC_GROUP)->GetWindowText());
               EXPECT_EQ("中型", page.GetDlgItemAs<CComboBox>(IDC_LIST)->GetLBText(2));
           });
    EXPECT_EQ("中型", CRecordText::FromBytes(table[2].m_name.Text()).ToUiText());
    EXPECT_EQ("小型", CRecordText::FromBytes(table[1].m_name.Text()).ToUiText());
    // Exactly one, for the rename that succeeded; the refused one does not count.
    EXPECT_EQ(1, f.doc.modified);
    EXPECT_EQ(1, f.doc.commits);
}

TEST(WorldSizePage, AnEmptyTableDisablesTheEntryControls)
{
    // A section with a count of 0 empties the table, unlike input without the section, which
    // leaves the defaults.
    AppliedSheetFixture<> f(Sizes({}).bytes);
    f.Show(kTab,
           [&]
           {
               CPropPageWorldSize& page = Page(f.sheet);
               EXPECT_FALSE(page.GetDlgItem(IDC_GROUP)->IsWindowEnabled());
               EXPECT_EQ("", page.GetDlgItem(IDC_GROUP)->GetWindowText());
               EXPECT_FALSE(page.GetDlgItem(IDC_WIDTH)->IsWindowEnabled());
               EXPECT_FALSE(page.GetDlgItem(IDC_RENAME)->IsWindowEnabled());
               // With no entry there is nothing to check, so the empty edit controls must not hold
               // the user on the page.
               EXPECT_TRUE(f.sheet.SetActivePage(0));
           });
    EXPECT_EQ(1, f.doc.discards);
}
