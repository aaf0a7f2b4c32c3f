// The culture page: the ratio edited as two numbers, the extra bytes of older sections, and
// the validation of the removed opinion before the next one is shown.
#include "PageTestSupport.h"
#include "PropPageCulture.h"

using namespace rules_test;

namespace
{
// Position of the culture page in the sheet, passed to Show() so that the page is active when the
// script runs.
constexpr int kTab = 4;
enum : UINT
{
    IDC_LIST = 1496,
    IDC_RENAME = 1497,
    IDC_DELETE = 1498,
    IDC_ADD = 1499,
    IDC_GROUP = 1500,
    IDC_NUMERATOR = 1502,
    IDC_DENOMINATOR = 1505,
    IDC_PROPAGANDA = 1508,
    IDC_INITIAL = 1511,
    IDC_CONTINUED = 1516,
};

// The numbers stand in the order of the record, with the denominator ahead of the numerator. The
// percentage goes with them: 3 to 1 is 300, 1 to 3 is 33.
struct Opinion
{
    std::string name;
    std::int32_t propaganda, percentage, denominator, numerator, initial, continued;
};

// Builds the section in the current form, or with the gap of older files. The size field of 88
// covers the 64 bytes of the name and six numbers of 4 bytes.
SectionBytes Culture(const std::vector<Opinion>& opinions, bool oldGap = false)
{
    SectionBytes s(tag::CULT, static_cast<std::int32_t>(opinions.size()));
    if (oldGap)
    {
        // The gap sits between the tag and the count: rebuild the header around it.
        s.bytes.resize(4);
        // Two filler words make the eight bytes of the gap, and the count follows them. The filler
        // is far from a plausible count, so a reader that fails to skip it does not pass by
        // chance.
        s.U32(0xDEADBEEF).U32(0xDEADBEEF).U32(static_cast<std::uint32_t>(opinions.size()));
    }
    for (const Opinion& o : opinions)
    {
        s.U32(88).Text(Cp(o.name), 64);
        for (std::int32_t v :
             {o.propaganda, o.percentage, o.denominator, o.numerator, o.initial, o.continued})
            s.U32(static_cast<std::uint32_t>(v));
    }
    return s;
}

const std::vector<Opinion> kOpinions = {
    {"钦佩", 5, 300, 1, 3, 20, 10},
    {"轻视", 50, 33, 3, 1, 60, 40},
};
} // namespace

TEST(CulturePage, OlderSectionsHoldEightBytesBeforeTheCount)
{
    struct Case
    {
        std::int32_t major, minor;
        bool gap;
    };
    // The border lies between 3.99 and 4.0: the major version decides, not the minor.
    for (Case c : {Case{3, 10, true}, Case{3, 99, true}, Case{4, 0, false}, Case{12, 6, false}})
    {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        CPropPageCulture page;
        const SectionBytes s = Culture(kOpinions, c.gap);
        CByteStream in(s.bytes);
        page.ReadSection(in, Version(c.major, c.minor));
        ASSERT_EQ(2u, page.m_table.size());
        // The record holds the name in the form Cp() gives, while window texts are compared with
        // the plain literals.
        EXPECT_EQ(Cp("轻视"), page.m_table[1].m_name.Text());
        EXPECT_EQ(3, page.m_table[1].m_ratioDenominator);
        EXPECT_EQ(40, page.m_table[1].m_continuedResistance);
        // Written again without the gap, and read back as such by a current file.
        CByteStream out;
        page.WriteSection(out);
        EXPECT_EQ(Culture(kOpinions).bytes, out.Data());
    }
}

TEST(CulturePage, TheRatioIsTypedAsTwoNumbers)
{
    SheetFixture f(Culture(kOpinions).bytes);
    CPropPageCulture& page = f.sheet.Culture();
    f.Show(kTab,
           [&]
           {
               EXPECT_EQ("钦佩", page.GetDlgItem(IDC_GROUP)->GetWindowText());
               EXPECT_EQ("3", page.GetDlgItemText(IDC_NUMERATOR));
               EXPECT_EQ("1", page.GetDlgItemText(IDC_DENOMINATOR));
               SaveShot(f.sheet.GetSafeHwnd(), "rs1-culture");
               EXPECT_EQ(0, f.doc.modified);
               page.GetDlgItem(IDC_DENOMINATOR)->SetWindowText("4");
               EXPECT_GE(f.doc.modified, 1);
               // 0 is outside 1..10: refused on leaving the entry and the page.
               page.GetDlgItem(IDC_NUMERATOR)->SetWindowText("0");
               f.driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
               Choose(page, IDC_LIST, 1);
               EXPECT_EQ(0, page.GetCurrent());
               // Each refused attempt shows its own message, so one has to be queued before each
               // of them.
               f.driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
               EXPECT_FALSE(f.sheet.SetActivePage(0));
               // Each bad value is mended before the next is typed, so that every refusal comes
               // from a single control.
               page.GetDlgItem(IDC_NUMERATOR)->SetWindowText("3");
               page.GetDlgItem(IDC_PROPAGANDA)->SetWindowText("101");
               f.driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
               EXPECT_FALSE(f.sheet.SetActivePage(0));
               // Text that is no number gets a different message from a number out of range.
               page.GetDlgItem(IDC_PROPAGANDA)->SetWindowText("x");
               f.driver.ExpectMessage(AFX_IDP_PARSE_INT);
               EXPECT_FALSE(f.sheet.SetActivePage(0));
               page.GetDlgItem(IDC_PROPAGANDA)->SetWindowText("7");
               // 0 and 100 are the ends of the range for the resistances, and both are accepted.
               page.GetDlgItem(IDC_INITIAL)->SetWindowText("0");
               page.GetDlgItem(IDC_CONTINUED)->SetWindowText("100");
               Choose(page, IDC_LIST, 1);
           });
    const CCultureRecord& r = page.m_table[0];
    EXPECT_EQ(3, r.m_ratioNumerator);
    EXPECT_EQ(4, r.m_ratioDenominator);
    // Not typed anywhere: the page works it out from the ratio, 3 * 100 / 4 = 75.
    EXPECT_EQ(75, r.m_ratioPercentage);
    EXPECT_EQ(7, r.m_propagandaChance);
    EXPECT_EQ(0, r.m_initialResistance);
    EXPECT_EQ(100, r.m_continuedResistance);
    EXPECT_EQ(kOpinions[1].percentage, page.m_table[1].m_ratioPercentage); // browsed only
    EXPECT_TRUE(f.sheet.IsChanged());
    EXPECT_EQ(1, f.doc.commits);
}

TEST(CulturePage, AddRenameAndDeleteAnOpinion)
{
    SheetFixture f(Culture(kOpinions).bytes);
    CPropPageCulture& page = f.sheet.Culture();
    f.Show(kTab,
           [&]
           {
               AnswerName(f.driver, "轻视", true, "添加Vorn设置");
               f.driver.ExpectMessageText("名称已经存在. 请输入一个新名字.");
               Click(page, IDC_ADD);
               // A refused name leaves the document unmodified.
               EXPECT_EQ(0, f.doc.modified);
               AnswerName(f.driver, "冷漠");
               Click(page, IDC_ADD);
               EXPECT_EQ(2, page.GetCurrent());
               // A new opinion starts with the ratio 1 to 1, which is why its percentage is 100 at
               // the end.
               EXPECT_EQ("1", page.GetDlgItemText(IDC_NUMERATOR));
               EXPECT_GE(f.doc.modified, 1);
               AnswerName(f.driver, "无感", true, "重命名");
               Click(page, IDC_RENAME);
               // The new entry stays at the end under its new name; the list is not sorted.
               EXPECT_EQ((std::vector<std::string>{"钦佩", "轻视", "无感"}), Items(page, IDC_LIST));
               Choose(page, IDC_LIST, 0);
               f.driver.ExpectMessageText("确定删除钦佩?", IDYES);
               Click(page, IDC_DELETE);
               EXPECT_EQ("轻视", page.GetDlgItem(IDC_GROUP)->GetWindowText());
           });
    ASSERT_EQ(2u, page.m_table.size());
    EXPECT_EQ(Cp("无感"), page.m_table[1].m_name.Text());
    EXPECT_EQ(100, page.m_table[1].m_ratioPercentage);
    using P = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    EXPECT_EQ((P{{tag::CULT, 2}}), Asked(f.doc, WMU_ENTRYADDED));
    // Index 0 is the place of the deleted opinion; the two that remain move down by one.
    EXPECT_EQ((P{{tag::CULT, 0}}), Asked(f.doc, WMU_ENTRYDELETED));
    EXPECT_EQ(1, f.doc.commits);
}

// The question comes first, then the range message for the value still in the controls. The record
// is gone by then, but no other opinion is selected until the value is valid.
TEST(CulturePage, DeleteValidatesTheRemovedOpinionsControlsFirst)
{
    SheetFixture f(Culture(kOpinions).bytes);
    CPropPageCulture& page = f.sheet.Culture();
    f.Show(kTab,
           [&]
           {
               page.GetDlgItem(IDC_DENOMINATOR)->SetWindowText("11");
               f.driver.ExpectMessageText("确定删除钦佩?", IDYES);
               f.driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
               Click(page, IDC_DELETE);
               EXPECT_EQ(1u, page.m_table.size());
               // -1 means that no opinion is current, so the controls belong to no record.
               EXPECT_EQ(-1, page.GetCurrent());
               // The user mends the value, then picks an opinion.
               page.GetDlgItem(IDC_DENOMINATOR)->SetWindowText("2");
               Choose(page, IDC_LIST, 0);
               EXPECT_EQ(0, page.GetCurrent());
               // Shows the 3 of the remaining opinion, not the 2 typed just before.
               EXPECT_EQ("3", page.GetDlgItemText(IDC_DENOMINATOR));
           });
    EXPECT_EQ(3, page.m_table[0].m_ratioDenominator); // the removed opinion's values went nowhere
}
