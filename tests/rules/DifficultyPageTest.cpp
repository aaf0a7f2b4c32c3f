// The difficulty page: six default levels, the values older files lacked, add and rename
// without delete, the corruption track bar and its text, and the validation of the values.
#include "PageTestSupport.h"
#include "PropPageDifficulty.h"
#include "SliderCtrl.h"

#include <QSlider>

using namespace rules_test;

namespace
{
// Index of the difficulty page within the sheet, used to open it.
constexpr int kTab = 5;
enum : UINT
{
    IDC_LIST = 1483,
    IDC_RENAME = 1484,
    IDC_GROUP = 1485,
    IDC_CONTENT = 1487,
    IDC_COST_FACTOR = 1493,
    IDC_DEFENSIVE = 1496,
    IDC_DELETE = 1519,
    IDC_ADD = 1520,
    IDC_TRADE_RATE = 1522,
    IDC_CORRUPTION = 1796,
    IDC_CORRUPTION_TEXT = 1798,
};

// The order matters: the position of a name is the number of its level.
const char* const kDefaultNames[] = {"酋长", "军阀", "总督", "国王", "皇帝", "神祗"};

// n levels "L0".. each with every number 7 (the trade rate 300, the corruption 100).
SectionBytes Levels(int n)
{
    // The section header carries the tag and the count n; the records follow one after another.
    SectionBytes s(tag::DIFF, n);
    for (int i = 0; i < n; ++i)
    {
        // The length 120 covers what follows it: 64 bytes of name and 14 numbers of 4 bytes, 64 +
        // 56. Adding a number to the loop below means raising it by 4.
        s.U32(120).Text("L" + std::to_string(i), 64);
        for (int k = 0; k < 14; ++k)
            s.U32(k == 11 ? 300u : k == 12 ? 100u : 7u);
    }
    return s;
}
} // namespace

TEST(DifficultyPage, AResetGivesTheSixDefaultLevels)
{
    // The page is not reset here by a call: a newly constructed one already holds the six levels.
    CPropPageDifficulty page;
    ASSERT_EQ(6u, page.m_table.size());
    for (std::size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(Cp(kDefaultNames[i]), page.m_table[i].m_name.Text());
        // Only the name is copied into a fresh record, so the comparison demands that each other
        // field still has the record's default.
        CDifficultyRecord expected;
        expected.m_name = page.m_table[i].m_name;
        EXPECT_EQ(expected, page.m_table[i]) << i;
    }
    // The table is sized to the count: records too short for a name keep the default
    // level's name, levels past the six start from the record's defaults.
    SectionBytes shortRecords(tag::DIFF, 7);
    // A record length of 0 means that not even the name is present, so nothing in the table can
    // come from the file but the count.
    for (int i = 0; i < 7; ++i)
        shortRecords.U32(0);
    CByteStream shortIn(shortRecords.bytes);
    page.ReadSection(shortIn, CVersionRecord());
    ASSERT_EQ(7u, page.m_table.size());
    EXPECT_EQ(Cp("神祗"), page.m_table[5].m_name.Text());
    // Level 6 has no default level behind it, so it gets an unnamed, freshly constructed record.
    EXPECT_EQ(CDifficultyRecord(), page.m_table[6]);
    // A section of count 0 leaves no level at all.
    SectionBytes none(tag::DIFF, 0);
    CByteStream in(none.bytes);
    page.ReadSection(in, CVersionRecord());
    EXPECT_TRUE(page.m_table.empty());
}

TEST(DifficultyPage, OlderFilesGetTheValuesTheyLacked)
{
    struct Case
    {
        std::int32_t major, minor;
        int levels;
        // Whether the version is earlier than 2.06, 2.07 and 3.06, the three points from which the
        // file's own values are kept.
        bool before206, before207, before306;
    };
    // The major number is compared first: 3.5 is not before 2.06 although its minor 5 is below 6.
    // A 2.6 file keeps its cost factor of 7 but still gets new city percentages and trade rates;
    // 3.6 keeps everything.
    const Case cases[] = {
        {2, 5, 8, true, true, true},   {2, 5, 6, true, true, true},   {2, 6, 8, false, true, true},
        {2, 7, 8, false, false, true}, {3, 5, 8, false, false, true}, {3, 6, 8, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + " x" +
                     std::to_string(c.levels));
        CPropPageDifficulty page;
        const SectionBytes s = Levels(c.levels);
        CByteStream in(s.bytes);
        page.ReadSection(in, Version(c.major, c.minor));
        ASSERT_EQ(static_cast<std::size_t>(c.levels), page.m_table.size());
        // Picks level 6 of eight or level 5 of six. The second is the last level of its table,
        // which matters for the trade rate below.
        const CDifficultyRecord& six = page.m_table[c.levels == 8 ? 6 : 5];
        if (c.levels == 8)
        {
            const CDifficultyRecord& l6 = page.m_table[6];
            // Each number in the file is 7, so a 7 means that the file's value was kept and
            // another number that the older version caused a replacement.
            EXPECT_EQ(c.before206 ? 2 : 7, l6.m_governmentTransition);
            EXPECT_EQ(c.before206 ? 3 : 7, l6.m_aiDefensiveLandUnits);
            EXPECT_EQ(c.before206 ? 2 : 7, l6.m_aiOffensiveLandUnits);
            EXPECT_EQ(c.before206 ? 1 : 7, l6.m_startUnit1Count);
            EXPECT_EQ(c.before206 ? 1 : 7, l6.m_startUnit2Count);
            EXPECT_EQ(c.before206 ? 16 : 7, l6.m_extraFreeSupport);
            EXPECT_EQ(c.before206 ? 4 : 7, l6.m_freeSupportPerCity);
            EXPECT_EQ(c.before206 ? 0 : 7, l6.m_bonusAgainstBarbarians);
            EXPECT_EQ(c.before206 ? 6 : 7, l6.m_costFactor);
            EXPECT_EQ(c.before207 ? 69 : 7, l6.m_optimalCitiesPercentage);
            // The file says 300. Before 3.06 level 6 drops to 160 and level 0 to 110, while the
            // last level is left at 300.
            EXPECT_EQ(c.before306 ? 160 : 300, l6.m_aiTradeRate);
            EXPECT_EQ(300, page.m_table[7].m_aiTradeRate); // level 7 keeps its rate
            EXPECT_EQ(c.before207 ? 100 : 7, page.m_table[7].m_optimalCitiesPercentage);
            EXPECT_EQ(c.before206 ? 12 : 7, page.m_table[7].m_extraFreeSupport);
        }
        else
        {
            // Level 5 is the last: its own values of each table, the trade rate kept.
            EXPECT_EQ(3, six.m_governmentTransition);
            // These values carry no condition because the single case with six levels is version
            // 2.5, which is before all three points.
            EXPECT_EQ(8, six.m_costFactor);
            EXPECT_EQ(70, six.m_optimalCitiesPercentage);
            EXPECT_EQ(300, six.m_aiTradeRate);
        }
        const CDifficultyRecord& l0 = page.m_table[0];
        EXPECT_EQ(c.before206 ? 800 : 7, l0.m_bonusAgainstBarbarians);
        EXPECT_EQ(c.before206 ? 20 : 7, l0.m_costFactor);
        EXPECT_EQ(c.before207 ? 100 : 7, l0.m_optimalCitiesPercentage);
        EXPECT_EQ(c.before306 ? 110 : 300, l0.m_aiTradeRate);
        EXPECT_EQ(7, l0.m_contentCitizens); // never fixed
    }
}

TEST(DifficultyPage, ValuesAndTheCorruptionTrackBar)
{
    // Two levels are enough to show that an edit reaches the selected level and leaves its
    // neighbour alone.
    SheetFixture f(Levels(2).bytes);
    CPropPageDifficulty& page = f.sheet.Difficulty();
    f.Show(kTab,
           [&]
           {
               // Add shows, Delete stays hidden.
               EXPECT_TRUE(page.GetDlgItem(IDC_ADD)->IsWindowVisible());
               EXPECT_TRUE(page.GetDlgItem(IDC_ADD)->IsWindowEnabled());
               // Delete is checked as both hidden and disabled, since a hidden control can still
               // be enabled.
               EXPECT_FALSE(page.GetDlgItem(IDC_DELETE)->IsWindowVisible());
               EXPECT_FALSE(page.GetDlgItem(IDC_DELETE)->IsWindowEnabled());
               auto* slider = page.GetDlgItemAs<CSliderCtrl>(IDC_CORRUPTION);
               EXPECT_EQ(0, slider->GetRangeMin());
               EXPECT_EQ(200, slider->GetRangeMax());
               EXPECT_EQ(100, slider->GetPos());
               // The word depends on the side of 100 the value lies on: 100 reads as default, 125
               // as high and 75 as low.
               EXPECT_EQ("默认  (100%)", page.GetDlgItemText(IDC_CORRUPTION_TEXT));
               EXPECT_EQ("7", page.GetDlgItemText(IDC_DEFENSIVE));
               SaveShot(f.sheet.GetSafeHwnd(), "rs1-difficulty");
               // Filling the controls from the record must not count as a change by the user.
               EXPECT_EQ(0, f.doc.modified);

               // The user drags the bar to 125, then to 75.
               auto* bar = qobject_cast<QSlider*>(slider->GetSafeHwnd());
               for (auto [pos, text] : {std::pair{125, "高  (125%)"}, std::pair{75, "低  (75%)"}})
               {
                   // Pressing, moving and releasing makes the Qt slider send the signals of a real
                   // drag; setting its value alone would not send the press and release.
                   bar->setSliderDown(true);
                   bar->setSliderPosition(pos);
                   bar->setSliderDown(false);
                   EXPECT_EQ(text, page.GetDlgItemText(IDC_CORRUPTION_TEXT));
               }
               // One drag may report more than one change, so only a lower bound is checked.
               EXPECT_GE(f.doc.modified, 1);
               page.GetDlgItem(IDC_COST_FACTOR)->SetWindowText("55");
               // Choosing level 1 first stores the controls in level 0, so 75 and 55 are kept, and
               // then loads level 1, whose corruption is still 100.
               Choose(page, IDC_LIST, 1);
               EXPECT_EQ("默认  (100%)", page.GetDlgItemText(IDC_CORRUPTION_TEXT));
               EXPECT_EQ(100, slider->GetPos());
           });
    EXPECT_EQ(75, page.m_table[0].m_corruptionPercentage);
    EXPECT_EQ(55, page.m_table[0].m_costFactor);
    EXPECT_EQ(7, page.m_table[0].m_contentCitizens);
    EXPECT_EQ(100, page.m_table[1].m_corruptionPercentage);
    EXPECT_TRUE(f.sheet.IsChanged());
    EXPECT_EQ(1, f.doc.commits);
}

TEST(DifficultyPage, EachValueIsRefusedOutsideItsRange)
{
    struct Case
    {
        UINT edit;
        const char* text;
        UINT message;
    };
    // The numbers lie just outside the limits: cost factor 1 to 100, trade rate from 100 up to at
    // most 1000. Text that is not a number is refused with a different message than a number out
    // of range.
    const Case cases[] = {
        {IDC_COST_FACTOR, "0", AFX_IDP_PARSE_INT_RANGE}, {IDC_COST_FACTOR, "101", AFX_IDP_PARSE_INT_RANGE},
        {IDC_TRADE_RATE, "99", AFX_IDP_PARSE_INT_RANGE}, {IDC_TRADE_RATE, "1001", AFX_IDP_PARSE_INT_RANGE},
        {IDC_CONTENT, "256", AFX_IDP_PARSE_INT_RANGE},   {IDC_DEFENSIVE, "-1", AFX_IDP_PARSE_INT_RANGE},
        {IDC_DEFENSIVE, "zwei", AFX_IDP_PARSE_INT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        SheetFixture f(Levels(2).bytes);
        CPropPageDifficulty& page = f.sheet.Difficulty();
        f.Show(kTab,
               [&]
               {
                   page.GetDlgItem(c.edit)->SetWindowText(c.text);
                   // The same message is queued twice because the bad value is met twice: on
                   // changing the page and on choosing another level. Both attempts must fail.
                   f.driver.ExpectMessage(c.message);
                   EXPECT_FALSE(f.sheet.SetActivePage(0));
                   f.driver.ExpectMessage(c.message);
                   Choose(page, IDC_LIST, 1);
                   // The selection has to return to level 0; otherwise the bad text would stand in
                   // the controls of level 1.
                   EXPECT_EQ(0, page.GetCurrent());
                   // 100 is accepted by all four edits, so one replacement serves each case and
                   // lets the value be stored when the sheet closes.
                   page.GetDlgItem(c.edit)->SetWindowText("100");
               });
        if (c.edit == IDC_COST_FACTOR && c.message == AFX_IDP_PARSE_INT_RANGE)
        {
            ASSERT_FALSE(f.driver.Shown().empty());
            // The limits in the text are the ones enforced, so a changed range must change this
            // string too.
            EXPECT_EQ("请输入一个介于 1 和 100 之间的正整数.", f.driver.Shown()[0].text);
        }
        // Picks the field that belongs to the edit; the final branch stands for the defensive
        // units.
        EXPECT_EQ(100, c.edit == IDC_COST_FACTOR  ? page.m_table[0].m_costFactor
                       : c.edit == IDC_TRADE_RATE ? page.m_table[0].m_aiTradeRate
                       : c.edit == IDC_CONTENT    ? page.m_table[0].m_contentCitizens
                                                  : page.m_table[0].m_aiDefensiveLandUnits);
    }
}

TEST(DifficultyPage, LevelsAreAddedAndRenamedButNeverDeleted)
{
    SheetFixture f({});
    // The fixture starts without any bytes, so the reset supplies the six default levels that the
    // test builds on.
    f.sheet.ResetAllSections();
    CPropPageDifficulty& page = f.sheet.Difficulty();
    f.Show(kTab,
           [&]
           {
               // This name already belongs to level 0. The page refuses it with message 347, and
               // the table and the modified state stay as they were.
               AnswerName(f.driver, "酋长", true, "添加难度等级");
               f.driver.ExpectMessage(347);
               Click(page, IDC_ADD);
               EXPECT_EQ(6u, page.m_table.size());
               EXPECT_EQ(0, f.doc.modified);
               AnswerName(f.driver, "传奇");
               Click(page, IDC_ADD);
               // The new level is appended at index 6 and selected at once, so the rename below
               // acts on it without a Choose.
               EXPECT_EQ(6, page.GetCurrent());
               EXPECT_EQ("传奇", page.GetDlgItem(IDC_GROUP)->GetWindowText());
               AnswerName(f.driver, "传说", true, "重命名难度等级");
               Click(page, IDC_RENAME);
               // Delete does nothing even when it is pressed by other means.
               page.SendMessage(WM_COMMAND, IDC_DELETE);
           });
    ASSERT_EQ(7u, page.m_table.size());
    EXPECT_EQ(Cp("传说"), page.m_table[6].m_name.Text());
    EXPECT_EQ(100, page.m_table[6].m_aiTradeRate);
    using P = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    // One notice with the new index 6 is expected: neither the refused name nor the rename may
    // send another.
    EXPECT_EQ((P{{tag::DIFF, 6}}), Asked(f.doc, WMU_ENTRYADDED));
    EXPECT_TRUE(Asked(f.doc, WMU_ENTRYDELETED).empty());
    EXPECT_EQ(1, f.doc.commits);
}

TEST(DifficultyPage, AnEmptyTableDisablesEveryControlAddIncluded)
{
    SheetFixture f(Levels(0).bytes);
    CPropPageDifficulty& page = f.sheet.Difficulty();
    f.Show(kTab,
           [&]
           {
               // With no level to show there is nothing to edit, and here Add is disabled as well,
               // so an empty table cannot be filled from this page.
               for (UINT id : {IDC_ADD, IDC_RENAME, IDC_GROUP, IDC_COST_FACTOR, IDC_CORRUPTION})
                   EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
               EXPECT_EQ("", page.GetDlgItem(IDC_GROUP)->GetWindowText());
           });
    // Opening and closing the empty page is not an edit: the sheet ends in a discard and stays
    // unchanged.
    EXPECT_EQ(1, f.doc.discards);
    EXPECT_FALSE(f.sheet.IsChanged());
}
