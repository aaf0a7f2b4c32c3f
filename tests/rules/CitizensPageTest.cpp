// The citizens page: the one default type behind the three-state box, the prerequisite that
// the default type cannot have, the renumbering of technologies and the bonus ranges.
#include "Button.h"
#include "ComboBox.h"
#include "PageTestSupport.h"
#include "PropPageCitizens.h"
#include "PropSheetRules.h"
#include "RulesTestSupport.h"
#include "ScriptedDriver.h"
#include "TechRecord.h"

#include "../platform/ui/Shots.h"

#include <QAbstractButton>
#include <QComboBox>
#include <gtest/gtest.h>

using namespace rules_test;

namespace
{
// The numbers match the row of PropPageCitizens.ui in the layout test. Despite its name, IDC_LIST
// is a combo there. The buttons are used by number below: 1465 renames, 1466 deletes, 1467 adds.
enum : UINT
{
    IDC_LIST = 1464,
    IDC_GROUP = 1468,
    IDC_PREREQUISITE = 1472,
    IDC_DEFAULT = 1473,
    IDC_LUXURIES = 1474,
    IDC_CORRUPTION = 1485,
};

SectionBytes& Citizen(SectionBytes& s, std::int32_t flag, const std::string& name, std::int32_t prereq,
                      std::int32_t bonus = 0)
{
    // The record size leaves out the size field itself: 4 for the flag, 3 * 32 for the texts, 4
    // for the prerequisite and 5 * 4 for the bonuses make 124.
    s.U32(124)
        .U32(static_cast<std::uint32_t>(flag))
        .Text(name, 32)
        .Text(name + "Key", 32)
        .Text(name + "s", 32);
    s.U32(static_cast<std::uint32_t>(prereq));
    // All five bonuses get the same value, so a test can change one and compare it with another
    // that was left alone.
    for (int i = 0; i < 5; ++i)
        s.U32(static_cast<std::uint32_t>(bonus));
    return s;
}

// Two citizen types and the six technologies T0 to T5. A needs T3 and B needs T5; their bonuses of
// 10 and -10 are the outermost values that the page accepts.
std::vector<std::uint8_t> Rules(std::int32_t flagA = 0)
{
    // Whole technology records, so that the section writes back as it was read.
    SectionBytes tech(tag::TECH, 6);
    CByteStream records;
    for (int i = 0; i < 6; ++i)
    {
        CTechRecord r;
        r.m_name.SetText("T" + std::to_string(i));
        r.Write(records);
    }
    tech.bytes.insert(tech.bytes.end(), records.Data().begin(), records.Data().end());
    SectionBytes ctzn(tag::CTZN, 2);
    Citizen(ctzn, flagA, "A", 3, 10);
    Citizen(ctzn, 0, "B", 5, -10);
    return Join({ctzn, tech});
}

// Members are destroyed in reverse order, so the sheet goes first, while the document it points to
// still exists. bytes comes first because the constructor body reads from it.
struct Fixture
{
    explicit Fixture(std::int32_t flagA = 0) : bytes(Rules(flagA))
    {
        sheet.SetDocument(&doc);
        CByteStream in(bytes);
        EXPECT_TRUE(sheet.ReadSections(in, SectionMask(), CVersionRecord()));
    }
    // The script is queued before DoModal(), which runs it. body therefore works on live controls,
    // and the changes are applied before the dialog closes with IDOK. Tests look at the final
    // records after Show() returns.
    void Show(const std::function<void(CPropPageCitizens&)>& body)
    {
        driver.ExpectDialog(
            [&](CDialog&)
            {
                // Citizens is the page the sheet opens with, so no page switch is needed.
                EXPECT_EQ(0, sheet.GetActiveIndex());
                body(sheet.Citizens());
                sheet.ApplyChanges(TRUE);
                return IDOK;
            });
        sheet.DoModal();
    }
    std::vector<std::uint8_t> Written()
    {
        CByteStream out;
        SectionMask m = SectionMask::None();
        // Exactly the two sections that Rules() builds, so that the output can be compared with
        // the input byte for byte.
        m.Rules() = RULESEC_CTZN | RULESEC_TECH;
        sheet.WriteSections(out, m);
        return out.Data();
    }
    std::vector<std::uint8_t> bytes;
    CScriptedDriver driver;
    FakeRulesDocument doc;
    CPropSheetRules sheet;
};
} // namespace

// Visits both records and returns to the first, so each is loaded into the controls and left
// again. A flag of 7 written back as 1 would show in the byte comparison.
TEST(CitizensPage, BrowsingLeavesTheRecordsAsRead)
{
    // A default flag of 7 shows as ticked and is kept as it is.
    Fixture f(7);
    f.Show(
        [&](CPropPageCitizens& page)
        {
            EXPECT_EQ("A", page.GetDlgItem(IDC_GROUP)->GetWindowText());
            EXPECT_EQ(BST_CHECKED, page.IsDlgButtonChecked(IDC_DEFAULT));
            EXPECT_FALSE(page.GetDlgItem(IDC_PREREQUISITE)->IsWindowEnabled());
            EXPECT_EQ("10", page.GetDlgItemText(IDC_LUXURIES));
            Choose(page, IDC_LIST, 1);
            SaveShot(f.sheet.GetSafeHwnd(), "rs1-citizens");
            // The box has three states: ticked if the shown type is the default, indeterminate if
            // another type is, and unticked if none is. Here A is the default while B is shown.
            EXPECT_EQ(BST_INDETERMINATE, page.IsDlgButtonChecked(IDC_DEFAULT));
            EXPECT_TRUE(page.GetDlgItem(IDC_PREREQUISITE)->IsWindowEnabled());
            EXPECT_EQ("T5", page.GetDlgItemAs<CComboBox>(IDC_PREREQUISITE)
                                ->GetLBText(page.GetDlgItemAs<CComboBox>(IDC_PREREQUISITE)->GetCurSel()));
            Choose(page, IDC_LIST, 0);
        });
    EXPECT_EQ(f.bytes, f.Written());
    EXPECT_EQ(0, f.doc.modified);
    // Closing without a change counts as a discard, not a commit.
    EXPECT_EQ(1, f.doc.discards);
}

TEST(CitizensPage, OnlyOneTypeIsTheDefault)
{
    Fixture f;
    auto& table = f.sheet.Citizens().m_table;
    f.Show(
        [&](CPropPageCitizens& page)
        {
            EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_DEFAULT));
            Click(page, IDC_DEFAULT); // A becomes the default
            EXPECT_EQ(BST_CHECKED, page.IsDlgButtonChecked(IDC_DEFAULT));
            EXPECT_FALSE(page.GetDlgItem(IDC_PREREQUISITE)->IsWindowEnabled());
            EXPECT_GE(f.doc.modified, 1);
            Choose(page, IDC_LIST, 1);
            EXPECT_EQ(1, table[0].m_defaultCitizen);
            // Becoming the default drops the prerequisite that A was read with, T3.
            EXPECT_EQ(-1, table[0].m_prerequisite);
            EXPECT_EQ(BST_INDETERMINATE, page.IsDlgButtonChecked(IDC_DEFAULT));

            // B asks to replace A: No changes nothing, Yes moves the default.
            f.driver.ExpectMessageText("A 已经指定为默认的市民类型. 您想用 B 替代吗?", IDNO);
            Click(page, IDC_DEFAULT);
            EXPECT_EQ(BST_INDETERMINATE, page.IsDlgButtonChecked(IDC_DEFAULT));
            EXPECT_EQ(1, table[0].m_defaultCitizen);
            // The expected message is queued before the click, because the question is asked and
            // answered while the click is handled.
            f.driver.ExpectMessageText("A 已经指定为默认的市民类型. 您想用 B 替代吗?", IDYES);
            Click(page, IDC_DEFAULT);
            EXPECT_EQ(BST_CHECKED, page.IsDlgButtonChecked(IDC_DEFAULT));
            // Yes clears A's flag at once, without waiting for B to be left.
            EXPECT_EQ(0, table[0].m_defaultCitizen);

            // Clicking the default type's box makes no type the default; the prerequisite
            // combo comes back with the position it showed.
            Click(page, IDC_DEFAULT);
            EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_DEFAULT));
            EXPECT_TRUE(page.GetDlgItem(IDC_PREREQUISITE)->IsWindowEnabled());
            // Position 0 is the entry for no prerequisite, so technology n stands at n + 1 and B's
            // T5 is at 6.
            EXPECT_EQ(6, page.GetDlgItemAs<CComboBox>(IDC_PREREQUISITE)->GetCurSel());
            // No type is the default now, so B becomes it again without a question; none is
            // queued.
            Click(page, IDC_DEFAULT);
        });
    EXPECT_EQ(0, table[0].m_defaultCitizen);
    EXPECT_EQ(1, table[1].m_defaultCitizen);
    EXPECT_EQ(-1, table[1].m_prerequisite);
    EXPECT_EQ(1, f.doc.commits);
}

// The notice says that technology 3 is gone. A referred to it and falls back to -1; B's 5 lies
// above it and moves down to 4. It is sent before the sheet is shown, so the renumbering works on
// the records alone.
TEST(CitizensPage, DeletedTechnologiesAreRenumbered)
{
    Fixture f;
    CDataRequest notice(tag::TECH, nullptr, 3);
    EXPECT_EQ(0, f.sheet.QueryPages(WMU_ENTRYDELETED, &notice));
    EXPECT_EQ(-1, f.sheet.Citizens().m_table[0].m_prerequisite);
    EXPECT_EQ(4, f.sheet.Citizens().m_table[1].m_prerequisite);
    // The page then shows "无" for A.
    f.Show([&](CPropPageCitizens& page)
           { EXPECT_EQ(0, page.GetDlgItemAs<CComboBox>(IDC_PREREQUISITE)->GetCurSel()); });
    EXPECT_EQ(0, f.doc.modified);
}

TEST(CitizensPage, BonusesOutsideTheirRangeAreRefused)
{
    // The values just past each end of -10 to 10.
    for (const char* text : {"11", "-11"})
    {
        SCOPED_TRACE(text);
        Fixture f;
        f.Show(
            [&](CPropPageCitizens& page)
            {
                page.GetDlgItem(IDC_CORRUPTION)->SetWindowText(text);
                f.driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
                Choose(page, IDC_LIST, 1);
                // The refused value keeps A selected, although the test chose B.
                EXPECT_EQ(0, page.GetCurrent());
                // Mended here, as the script applies the changes right after this body.
                page.GetDlgItem(IDC_CORRUPTION)->SetWindowText("-3");
            });
        EXPECT_EQ(-3, f.sheet.Citizens().m_table[0].m_corruption);
        EXPECT_EQ(10, f.sheet.Citizens().m_table[0].m_luxuries);
    }
}

TEST(CitizensPage, ARenameRewritesOnlyTheName)
{
    // A default flag of 7 stays 7 when only the name changes.
    Fixture f(7);
    f.Show(
        [&](CPropPageCitizens& page)
        {
            // A dialog within the sheet's dialog: it has to be queued from inside the running
            // script, ahead of the click that opens it. 1523 is the edit of NameEntryDlg.ui.
            f.driver.ExpectDialog(
                [](CDialog& dlg)
                {
                    EXPECT_EQ("重命名", dlg.GetWindowText());
                    dlg.GetDlgItem(1523)->SetWindowText("A2");
                    dlg.SendMessage(WM_COMMAND, IDOK);
                    return IDOK;
                });
            Click(page, 1465);
            EXPECT_EQ("A2", page.GetDlgItem(IDC_GROUP)->GetWindowText());
        });
    const CCitizenRecord& a = f.sheet.Citizens().m_table[0];
    EXPECT_EQ("A2", a.m_name.Text());
    EXPECT_EQ(7, a.m_defaultCitizen);
    EXPECT_EQ(3, a.m_prerequisite); // as read, although the default type shows none
    EXPECT_EQ(1, f.doc.commits);
}

TEST(CitizensPage, AddAndDeleteSendTheirNoticesAndTheLabelFollowsThePrerequisite)
{
    Fixture f(1);
    auto& table = f.sheet.Citizens().m_table;
    f.Show(
        [&](CPropPageCitizens& page)
        {
            // A is the default: the prerequisite and its label are disabled.
            auto* label = qobject_cast<QWidget*>(page.GetSafeHwnd()->findChild<QWidget*>("prereqLabel"));
            // Inside the lambda an ASSERT leaves only the lambda; the sheet is still applied and
            // closed.
            ASSERT_NE(nullptr, label);
            EXPECT_FALSE(label->isEnabled());
            Choose(page, IDC_LIST, 1);
            EXPECT_TRUE(label->isEnabled());

            // The first attempt uses the existing name B and is refused by a message; the second
            // adds C.
            f.driver.ExpectDialog(
                [](CDialog& dlg)
                {
                    EXPECT_EQ("添加市民类型", dlg.GetWindowText());
                    dlg.GetDlgItem(1523)->SetWindowText("B");
                    dlg.SendMessage(WM_COMMAND, IDOK);
                    return IDOK;
                });
            f.driver.ExpectMessageText("市民类型已经存在. 请输入一个新名字.");
            Click(page, 1467);
            f.driver.ExpectDialog(
                [](CDialog& dlg)
                {
                    dlg.GetDlgItem(1523)->SetWindowText("C");
                    dlg.SendMessage(WM_COMMAND, IDOK);
                    return IDOK;
                });
            Click(page, 1467);
            EXPECT_EQ(2, page.GetCurrent());
            // A is still the default, so the new type shows the indeterminate state.
            EXPECT_EQ(BST_INDETERMINATE, page.IsDlgButtonChecked(IDC_DEFAULT));
            Choose(page, IDC_LIST, 0);
            f.driver.ExpectMessageText("确定删除A?", IDYES);
            Click(page, 1466);
            EXPECT_EQ("B", page.GetDlgItem(IDC_GROUP)->GetWindowText());
            // The deleted A was the default. Now no type is, which turns B's box from
            // indeterminate to unticked.
            EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_DEFAULT));
        });
    ASSERT_EQ(2u, table.size());
    // C was added at index 2 and moved to 1 when A was deleted.
    EXPECT_EQ("C", table[1].m_name.Text());
    EXPECT_EQ(-1, table[1].m_prerequisite);
    using P = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    P added, deleted;
    for (const auto& a : f.doc.asked)
        if (a.code == WMU_ENTRYADDED)
            added.emplace_back(a.tag, a.index);
        else if (a.code == WMU_ENTRYDELETED)
            deleted.emplace_back(a.tag, a.index);
    // The notices carry the index at the time of the action. The extra parentheses keep the commas
    // in the braces from splitting the macro's arguments.
    EXPECT_EQ((P{{tag::CTZN, 2}}), added);
    EXPECT_EQ((P{{tag::CTZN, 0}}), deleted);
    EXPECT_EQ(1, f.doc.commits);
}

// The names contain placeholders themselves. If they were inserted one after the other, a later
// replacement could hit the "%2" or "%1" inside a name already inserted; the question must show
// both names unchanged.
TEST(CitizensPage, NamesGoIntoTheReplaceQuestionAsArguments)
{
    SectionBytes ctzn(tag::CTZN, 2);
    Citizen(ctzn, 1, "A%2", -1);
    Citizen(ctzn, 0, "%1B", -1);
    FakeRulesDocument doc;
    CScriptedDriver driver;
    CPropSheetRules sheet;
    sheet.SetDocument(&doc);
    CByteStream in(ctzn.bytes);
    sheet.ReadSections(in, SectionMask(), CVersionRecord());
    driver.ExpectDialog(
        [&](CDialog&)
        {
            CPropPageCitizens& page = sheet.Citizens();
            Choose(page, IDC_LIST, 1);
            driver.ExpectMessageText("A%2 已经指定为默认的市民类型. 您想用 %1B 替代吗?", IDYES);
            Click(page, IDC_DEFAULT);
            sheet.ApplyChanges(TRUE);
            return IDOK;
        });
    sheet.DoModal();
    EXPECT_EQ(0, sheet.Citizens().m_table[0].m_defaultCitizen);
    EXPECT_EQ(1, sheet.Citizens().m_table[1].m_defaultCitizen);
}
