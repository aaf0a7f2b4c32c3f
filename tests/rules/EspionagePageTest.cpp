// The espionage page: nine default missions, the cut to nine, the base costs of older files,
// the performers as two ticks, and the validation of the cost and the texts.
#include "PageTestSupport.h"
#include "PropPageEspionage.h"

using namespace rules_test;

namespace
{
// The position of the espionage page in the sheet, which Show verifies before each body runs.
constexpr int kTab = 6;
enum : UINT
{
    IDC_LIST = 1260,
    IDC_RENAME = 1261,
    IDC_GROUP = 1262,
    IDC_DIPLOMATS = 1264,
    IDC_SPIES = 1265,
    IDC_DESCRIPTION = 1267,
    IDC_QUENDEX = 1618,
    IDC_DELETE = 1716,
    IDC_ADD = 1717,
    IDC_BASE_COST = 1738,
};

// n missions "M0".. with performers 1 and base cost 500 + i.
SectionBytes Missions(int n)
{
    // Each mission opens with 232, the size of the fields after it: 128 + 64 + 32 + 4 + 4. The
    // description comes before the name here.
    SectionBytes s(tag::ESPN, n);
    for (int i = 0; i < n; ++i)
        s.U32(232)
            .Text("Desc" + std::to_string(i), 128)
            .Text("M" + std::to_string(i), 64)
            .Text("KEY" + std::to_string(i), 32)
            .U32(1)
            .U32(static_cast<std::uint32_t>(500 + i));
    return s;
}
} // namespace

TEST(EspionagePage, DefaultMissionsTheCutToNineAndOlderCosts)
{
    // Nothing is read into this page, so its table shows what the constructor alone provides.
    CPropPageEspionage fresh;
    const char* const names[] = {"设立使馆", "侦查城市", "窃取科技", "窃取地图", "安置间谍",
                                 "窃取计划", "宣传攻势", "破坏生产", "揭发间谍"};
    ASSERT_EQ(9u, fresh.m_table.size());
    for (std::size_t i = 0; i < 9; ++i)
    {
        EXPECT_EQ(Cp(names[i]), fresh.m_table[i].m_name.Text());
        EXPECT_EQ(0u, fresh.m_table[i].m_performers);
        EXPECT_EQ(0, fresh.m_table[i].m_baseCost);
    }

    // The base costs by mission index that replace those in the file when its version is older
    // than 2.10. Missions writes 500 + i, so the two sources cannot be confused.
    const std::int32_t old[] = {20, 10, 10, 1, 60, 10, 100, 10, 80};
    struct Case
    {
        std::int32_t major, minor;
        int missions;
        std::size_t kept;
        bool oldCosts;
    };
    // The version compares as two numbers, major first: 2.9 is older than 2.10 and gets the old
    // costs, while 12.6 is newer despite its smaller minor. Five missions stay five, without
    // defaults to fill them up, and eleven are cut to nine.
    for (Case c : {Case{2, 5, 9, 9, true}, Case{2, 10, 9, 9, false}, Case{2, 5, 5, 5, true},
                   Case{2, 9, 11, 9, true}, Case{12, 6, 11, 9, false}})
    {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + " x" +
                     std::to_string(c.missions));
        CPropPageEspionage page;
        const SectionBytes s = Missions(c.missions);
        CByteStream in(s.bytes);
        page.ReadSection(in, Version(c.major, c.minor));
        ASSERT_EQ(c.kept, page.m_table.size());
        for (std::size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ(c.oldCosts ? old[i] : 500 + static_cast<std::int32_t>(i), page.m_table[i].m_baseCost)
                << i;
        // The cut takes missions from the end: of eleven, M8 is the last one kept.
        EXPECT_EQ("M" + std::to_string(c.kept - 1), page.m_table[c.kept - 1].m_name.Text());
    }
}

TEST(EspionagePage, PerformersCostAndTexts)
{
    SheetFixture f(Missions(2).bytes);
    CPropPageEspionage& page = f.sheet.Espionage();
    f.Show(kTab,
           [&]
           {
               for (UINT id : {IDC_ADD, IDC_DELETE})
                   EXPECT_FALSE(page.GetDlgItem(id)->IsWindowVisible()) << id;
               // The performers are bits: 1 is the diplomats and 2 the spies. The value 1 from the
               // file therefore ticks only the first box.
               EXPECT_EQ(BST_CHECKED, page.IsDlgButtonChecked(IDC_DIPLOMATS));
               EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_SPIES));
               EXPECT_EQ("500", page.GetDlgItemText(IDC_BASE_COST));
               EXPECT_EQ("Desc0", page.GetDlgItemText(IDC_DESCRIPTION));
               SaveShot(f.sheet.GetSafeHwnd(), "rs1-espionage");
               // Filling the controls for display must not count as a change by the user.
               EXPECT_EQ(0, f.doc.modified);
               Click(page, IDC_SPIES);
               EXPECT_GE(f.doc.modified, 1);
               page.GetDlgItem(IDC_QUENDEX)->SetWindowText("ESPN_Embassy");
               page.GetDlgItem(IDC_DESCRIPTION)->SetWindowText("建立使馆。");
               // Both values are numbers, so the range message appears and not the one for
               // unreadable text. The page refuses to be left each time, which is why the loop can
               // go on with the next value.
               for (const char* bad : {"1001", "-1"})
               {
                   page.GetDlgItem(IDC_BASE_COST)->SetWindowText(bad);
                   f.driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
                   EXPECT_FALSE(f.sheet.SetActivePage(0));
               }
               // 1000 is the largest cost accepted. It has to replace the bad text before the next
               // mission is chosen, since that choice validates and stores this one.
               page.GetDlgItem(IDC_BASE_COST)->SetWindowText("1000");
               Choose(page, IDC_LIST, 1);
               Click(page, IDC_DIPLOMATS); // the second mission: no performer left
           });
    // Diplomats from the file plus the spies clicked: 1 + 2 = 3.
    EXPECT_EQ(3u, page.m_table[0].m_performers);
    EXPECT_EQ(1000, page.m_table[0].m_baseCost);
    EXPECT_EQ("ESPN_Embassy", page.m_table[0].m_quendexKey.Text());
    EXPECT_EQ(Cp("建立使馆。"), page.m_table[0].m_description.Text());
    // This mission was never left for another one, so the apply on closing stored it: 1 without
    // the diplomats is 0.
    EXPECT_EQ(0u, page.m_table[1].m_performers);
    EXPECT_EQ(501, page.m_table[1].m_baseCost);
    EXPECT_TRUE(f.sheet.IsChanged());
    EXPECT_EQ(1, f.doc.commits);
}

TEST(EspionagePage, RenameOnly)
{
    SheetFixture f(Missions(3).bytes);
    CPropPageEspionage& page = f.sheet.Espionage();
    f.Show(kTab,
           [&]
           {
               AnswerName(f.driver, "M2", true, "重命名");
               // M2 is the name of the third mission, so the rename is refused with this message.
               f.driver.ExpectMessage(355);
               Click(page, IDC_RENAME);
               AnswerName(f.driver, "使馆");
               Click(page, IDC_RENAME);
               EXPECT_EQ("使馆", page.GetDlgItem(IDC_GROUP)->GetWindowText());
               // The buttons are hidden, so the commands go straight to the page to show that no
               // handler acts on them.
               page.SendMessage(WM_COMMAND, IDC_DELETE);
               page.SendMessage(WM_COMMAND, IDC_ADD);
           });
    ASSERT_EQ(3u, page.m_table.size());
    EXPECT_EQ(Cp("使馆"), page.m_table[0].m_name.Text());
    EXPECT_EQ("Desc0", page.m_table[0].m_description.Text());
    EXPECT_TRUE(Asked(f.doc, WMU_ENTRYADDED).empty());
    EXPECT_TRUE(Asked(f.doc, WMU_ENTRYDELETED).empty());
}
