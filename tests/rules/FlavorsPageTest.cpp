// The flavors page: the seven default flavors and their relations, the two lists that choose a
// pair, the relation edit with its range, the rename without add or delete, the section
// without lengths and the requests about flavors.
#include "Edit.h"
#include "ListBox.h"
#include "PageTestSupport.h"
#include "PropPageFlavors.h"

#include "../platform/ui/Shots.h"

#include <gtest/gtest.h>

using namespace rules_test;

namespace
{
// The position of the flavors page. Page() casts whatever page stands there, so a wrong value
// would break the cast as well as the tab check in Show.
constexpr int kTab = 8;
enum : UINT
{
    IDC_ROWS = 1911,
    IDC_COLUMNS = 1912,
    IDC_RELATION = 1913,
    IDC_RENAME = 1916,
};

struct Flavor
{
    std::string name;
    std::vector<std::int32_t> relations;
};

// The section: tag, table version, count, then each flavor's version, name, relations.
std::vector<std::uint8_t> Flavors(const std::vector<Flavor>& flavors, std::uint32_t version = 1)
{
    // The second argument is the first word after the tag. For this section it is the table
    // version, and the number of flavors follows as a word of its own.
    SectionBytes s(tag::FLAV, static_cast<std::int32_t>(version));
    s.U32(static_cast<std::uint32_t>(flavors.size()));
    for (const Flavor& f : flavors)
    {
        // Each flavor states how many relations it has, so the rows may differ in length and need
        // not match the number of flavors.
        s.U32(1).Text(f.name, 256).U32(static_cast<std::uint32_t>(f.relations.size()));
        for (std::int32_t v : f.relations)
            s.U32(static_cast<std::uint32_t>(v));
    }
    return s.bytes;
}

// Apart from the 100 on the diagonal the relations all differ, so a swap of row and column shows:
// (0, 1) is 10 and (1, 0) is 30.
const std::vector<Flavor> kThree = {{"A", {100, 10, 20}}, {"B", {30, 100, 40}}, {"C", {50, 60, 100}}};

CPropPageFlavors& Page(CPropSheetRules& sheet)
{
    // The cast is unchecked and relies on kTab naming the flavors page.
    return static_cast<CPropPageFlavors&>(sheet.Page(kTab));
}

std::string RowText(CDialog& page, UINT id)
{
    auto* list = page.GetDlgItemAs<CListBox>(id);
    // Needs a selected row, so it is used only where the table has flavors.
    return list->GetText(list->GetCurSel());
}
} // namespace

TEST(FlavorsPage, SectionsReadIntoTheTableAndWriteBack)
{
    CPropSheetRules sheet;
    CFlavorTable& table = Page(sheet).m_table;
    EXPECT_TRUE(table == CFlavorTable());
    // The table keeps names as code-page bytes, which have to be converted before they compare
    // with a UTF-8 literal.
    EXPECT_EQ("风格1", CRecordText::FromBytes(table.GetName(0)).ToUiText());

    // Three flavors of three relations replace the defaults and write back byte for byte.
    const std::vector<std::uint8_t> three = Flavors(kThree);
    AppliedSheetFixture<> f(three);
    CFlavorTable& read = Page(f.sheet).m_table;
    ASSERT_EQ(3u, read.m_entries.size());
    EXPECT_EQ("C", read.GetName(2));
    EXPECT_EQ(10, read.GetAffinity(0, 1));
    EXPECT_EQ(30, read.GetAffinity(1, 0));
    EXPECT_EQ(three, f.Written(RULESEC_FLAV));

    // No flavors: an empty table, written as the two words 1 and 0.
    CByteStream none(Flavors({}));
    // The same sheet reads again: an empty section replaces the three flavors and does not bring
    // the defaults back.
    EXPECT_TRUE(f.sheet.ReadSections(none, SectionMask(), CVersionRecord()));
    EXPECT_TRUE(Page(f.sheet).m_table.m_entries.empty());
    EXPECT_EQ(Flavors({}), f.Written(RULESEC_FLAV));

    // A table version of 2 cannot be read, nor anything after it.
    std::vector<std::uint8_t> bad = Flavors(kThree, 2);
    // Another section follows the unreadable one. Without lengths there is no way to tell where
    // the flavors end, so the reader cannot step over them to reach it.
    const std::vector<std::uint8_t> after = SectionBytes(tag::TILE, 0).bytes;
    bad.insert(bad.end(), after.begin(), after.end());
    CByteStream in(bad);
    // ReadSections still returns TRUE. The failure shows in the page's LastReadFailed and in the
    // stream, which is moved to its end and marked incomplete.
    EXPECT_TRUE(f.sheet.ReadSections(in, SectionMask(), CVersionRecord()));
    EXPECT_TRUE(Page(f.sheet).LastReadFailed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(in.IsIncomplete());
    // A reset makes it readable again.
    EXPECT_TRUE(f.sheet.ResetAllSections());
    EXPECT_FALSE(Page(f.sheet).LastReadFailed());
}

TEST(FlavorsPage, AnswersRequestsAboutFlavorsWithoutAWindow)
{
    AppliedSheetFixture<> f(Flavors(kThree));
    // What the request's pointer refers to depends on the message: an int for the count, a string
    // for the name, a pointer for the entry and a sink for the fills. A result of 1 means that a
    // page answered.
    int count = 0;
    CDataRequest countRequest(tag::FLAV, &count);
    EXPECT_EQ(1, f.sheet.QueryPages(WMU_GETCOUNT, &countRequest));
    EXPECT_EQ(3, count);
    std::string name;
    CDataRequest nameRequest(tag::FLAV, &name, 1);
    EXPECT_EQ(1, f.sheet.QueryPages(WMU_GETNAME, &nameRequest));
    EXPECT_EQ("B", name);
    void* entry = nullptr;
    CDataRequest entryRequest(tag::FLAV, &entry, 2);
    EXPECT_EQ(1, f.sheet.QueryPages(WMU_GETENTRY, &entryRequest));
    // The answer is the address of the entry in the page's own table, not of a copy, so it holds
    // only while the table stays as it is.
    EXPECT_EQ(&Page(f.sheet).m_table.m_entries[2], entry);
    // With three flavors the last index is 2, so 3 is the first one outside and gets no answer.
    CDataRequest outside(tag::FLAV, &entry, 3);
    EXPECT_EQ(0, f.sheet.QueryPages(WMU_GETENTRY, &outside));

    RecordedItems combo;
    CDataRequest fillCombo(tag::FLAV, static_cast<IItemSink*>(&combo));
    EXPECT_EQ(1, f.sheet.QueryPages(WMU_FILLCOMBO, &fillCombo));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), combo.Texts());
    RecordedItems list;
    CDataRequest fillList(tag::FLAV, static_cast<IItemSink*>(&list));
    EXPECT_EQ(1, f.sheet.QueryPages(WMU_FILLLIST, &fillList));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), list.Texts());
    // Each row carries the index of its flavor as item data.
    EXPECT_EQ((std::vector<std::intptr_t>{0, 1, 2}), list.Datas());

    // Nobody deletes flavors: the notice changes nothing.
    const CFlavorTable before = Page(f.sheet).m_table;
    CDataRequest deleted(tag::FLAV, nullptr, 1);
    EXPECT_EQ(0, f.sheet.QueryPages(WMU_ENTRYDELETED, &deleted));
    EXPECT_TRUE(before == Page(f.sheet).m_table);
}

TEST(FlavorsPage, ThePairOfTheTwoListsShowsAndStoresItsRelation)
{
    // No bytes at all leave the default flavors in place, unlike Flavors({}), which is a section
    // that holds none.
    AppliedSheetFixture<> f({});
    CFlavorTable& table = Page(f.sheet).m_table;
    f.Show(kTab,
           [&]
           {
               CPropPageFlavors& page = Page(f.sheet);
               EXPECT_EQ("风格1", RowText(page, IDC_ROWS));
               EXPECT_EQ("风格1", RowText(page, IDC_COLUMNS));
               // Both lists start on the first flavor, and the default relation of a flavor to
               // itself is 100. Between two different flavors it is 50.
               EXPECT_EQ("100", page.GetDlgItemText(IDC_RELATION));
               ChooseRow(page, IDC_COLUMNS, 1);
               EXPECT_EQ("50", page.GetDlgItemText(IDC_RELATION));
               // Moving through the pairs is not a change; typing a relation, just below, is.
               EXPECT_EQ(0, f.doc.modified);
               page.GetDlgItem(IDC_RELATION)->SetWindowText("80");
               EXPECT_GE(f.doc.modified, 1);
               SaveShot(f.sheet.GetSafeHwnd(), "rules_flavors");
               // (1, 0) is a value of its own.
               ChooseRow(page, IDC_ROWS, 1);
               // The lists change one at a time. After the row changed, the pair was (1, 1), and
               // only this step reaches (1, 0). Its 50 shows that the 80 was stored for (0, 1)
               // alone.
               ChooseRow(page, IDC_COLUMNS, 0);
               EXPECT_EQ("50", page.GetDlgItemText(IDC_RELATION));
               // 0 is the low end of the range and is accepted. No other pair is chosen
               // afterwards, so the apply on closing stores it.
               page.GetDlgItem(IDC_RELATION)->SetWindowText("0");
           });
    EXPECT_EQ(80, table.GetAffinity(0, 1));
    EXPECT_EQ(0, table.GetAffinity(1, 0));
    EXPECT_EQ(50, table.GetAffinity(0, 2));
    EXPECT_EQ(1, f.doc.commits);
    CByteStream written(f.Written(RULESEC_FLAV));
    // The table reads from its version word on, so the four bytes of the section tag are skipped
    // first.
    written.Skip(4);
    CFlavorTable back;
    EXPECT_TRUE(back.Read(written));
    EXPECT_TRUE(back == table);
}

TEST(FlavorsPage, AnInvalidRelationKeepsThePair)
{
    // Two numbers outside the range and one text that is no number: each kind has its own message.
    const struct
    {
        const char* text;
        UINT message;
    } cases[] = {
        {"150", AFX_IDP_PARSE_INT_RANGE},
        {"-1", AFX_IDP_PARSE_INT_RANGE},
        {"abc", AFX_IDP_PARSE_INT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A new sheet for each case keeps the table and the scripted messages of one case out of
        // the next.
        AppliedSheetFixture<> f(Flavors(kThree));
        const CFlavorTable before = Page(f.sheet).m_table;
        f.Show(kTab,
               [&]
               {
                   CPropPageFlavors& page = Page(f.sheet);
                   page.GetDlgItem(IDC_RELATION)->SetWindowText(c.text);
                   // Each attempt to leave the pair validates again and needs its own expected
                   // message: another row, another column, another page and the apply.
                   f.driver.ExpectMessage(c.message);
                   ChooseRow(page, IDC_ROWS, 2);
                   if (c.message == AFX_IDP_PARSE_INT_RANGE) // the message names the range
                   {
                       const std::string& text = f.driver.Shown().back().text;
                       EXPECT_NE(std::string::npos, text.find(" 0 ")) << text;
                       EXPECT_NE(std::string::npos, text.find(" 100 ")) << text;
                   }
                   // The list has already moved when the validation fails, so both its selection
                   // and the page's row must be back at the first flavor.
                   EXPECT_EQ("A", RowText(page, IDC_ROWS));
                   EXPECT_EQ(0, page.GetRow());
                   f.driver.ExpectMessage(c.message);
                   ChooseRow(page, IDC_COLUMNS, 1);
                   EXPECT_EQ(0, page.GetColumn());
                   f.driver.ExpectMessage(c.message);
                   EXPECT_FALSE(f.sheet.SetActivePage(0));
                   f.driver.ExpectMessage(c.message);
                   EXPECT_FALSE(f.sheet.ApplyChanges(TRUE));
                   EXPECT_TRUE(before == Page(f.sheet).m_table);
                   // The fixture requires the apply on closing to succeed, so the text must be
                   // valid again by now.
                   page.GetDlgItem(IDC_RELATION)->SetWindowText("99");
               });
        // The value lands in (0, 0), which confirms that no refused choice had changed the pair.
        EXPECT_EQ(99, Page(f.sheet).m_table.GetAffinity(0, 0));
    }
}

TEST(FlavorsPage, RenamesTheRowFlavorToANameNoFlavorHas)
{
    AppliedSheetFixture<> f({});
    CFlavorTable& table = Page(f.sheet).m_table;
    f.Show(kTab,
           [&]
           {
               CPropPageFlavors& page = Page(f.sheet);
               ChooseRow(page, IDC_ROWS, 2);
               // An existing name (its own included) or an empty one: nothing, no message.
               for (const char* name : {"风格1", "风格3", ""})
               {
                   // The caption names the flavor of the selected row, which shows that the rename
                   // goes by the row list and not by the column list.
                   AnswerName(f.driver, name, true, "改变新的风格名称 <风格3>");
                   Click(page, IDC_RENAME);
               }
               EXPECT_EQ(0, f.doc.modified);
               EXPECT_EQ("风格3", CRecordText::FromBytes(table.GetName(2)).ToUiText());

               // An edited relation of the pair shown is stored first; the renamed flavor is
               // then the row, with the first flavor as the column.
               ChooseRow(page, IDC_ROWS, 1);
               ChooseRow(page, IDC_COLUMNS, 2);
               // The 7 exists only in the edit when the rename starts. The rename resets the
               // column, so without storing first the value would be lost.
               page.GetDlgItem(IDC_RELATION)->SetWindowText("7");
               AnswerName(f.driver, "骑士", true, "改变新的风格名称 <风格2>");
               Click(page, IDC_RENAME);
               // Checked while the sheet is still open, so it was the rename that stored the value
               // and not the apply on closing.
               EXPECT_EQ(7, table.GetAffinity(1, 2));
               EXPECT_EQ("骑士", RowText(page, IDC_ROWS));
               EXPECT_EQ("风格1", RowText(page, IDC_COLUMNS));
               EXPECT_EQ(1, page.GetRow());
               EXPECT_EQ(0, page.GetColumn());
               // The pair shown is now (1, 0), whose default is 50, and no longer (1, 2) with its
               // 7.
               EXPECT_EQ("50", page.GetDlgItemText(IDC_RELATION));
               // A flavor appears in both lists, so the column list needs the new name too.
               EXPECT_EQ("骑士", page.GetDlgItemAs<CListBox>(IDC_COLUMNS)->GetText(1));
           });
    EXPECT_EQ("骑士", CRecordText::FromBytes(table.GetName(1)).ToUiText());
    EXPECT_EQ(1, f.doc.commits);
}

TEST(FlavorsPage, APairBeyondTheRowFlavorsRelationsCannotBeEdited)
{
    // B holds one relation only; C none.
    AppliedSheetFixture<> f(Flavors({{"A", {100, 10, 20}}, {"B", {30}}, {"C", {}}}));
    const std::vector<std::uint8_t> before = f.Written(RULESEC_FLAV);
    f.Show(kTab,
           [&]
           {
               CPropPageFlavors& page = Page(f.sheet);
               ChooseRow(page, IDC_ROWS, 1);
               EXPECT_EQ("30", page.GetDlgItemText(IDC_RELATION));
               EXPECT_TRUE(page.GetDlgItem(IDC_RELATION)->IsWindowEnabled());
               ChooseRow(page, IDC_COLUMNS, 2);
               // B has one relation, so column 2 lies beyond its row. The 0 is only displayed, and
               // the disabled edit keeps it from being typed over.
               EXPECT_EQ("0", page.GetDlgItemText(IDC_RELATION));
               EXPECT_FALSE(page.GetDlgItem(IDC_RELATION)->IsWindowEnabled());
               ChooseRow(page, IDC_ROWS, 2);
               EXPECT_FALSE(page.GetDlgItem(IDC_RELATION)->IsWindowEnabled());
               // The disabled edit does not keep the user on the page.
               EXPECT_TRUE(f.sheet.SetActivePage(0));
           });
    // The short rows are written with their own lengths; visiting the missing pairs must not pad
    // them with zeros.
    EXPECT_EQ(before, f.Written(RULESEC_FLAV));
    // Closing without a change discards the edit instead of committing it.
    EXPECT_EQ(1, f.doc.discards);
}

TEST(FlavorsPage, AnEmptyTableShowsEmptyListsAndRenamesNothing)
{
    // A section with a count of 0 empties the table; passing no bytes would have kept the
    // defaults.
    AppliedSheetFixture<> f(Flavors({}));
    f.Show(kTab,
           [&]
           {
               CPropPageFlavors& page = Page(f.sheet);
               EXPECT_EQ(0, page.GetDlgItemAs<CListBox>(IDC_ROWS)->GetCount());
               // With no flavors there is no pair, which both positions express as -1.
               EXPECT_EQ(-1, page.GetRow());
               EXPECT_EQ(-1, page.GetColumn());
               Click(page, IDC_RENAME); // no dialog
               EXPECT_TRUE(f.sheet.SetActivePage(0));
           });
    EXPECT_EQ(0, f.doc.modified);
}
