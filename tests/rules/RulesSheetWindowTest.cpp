// The rules sheet on screen (offscreen): the single close button, the initial page, the close
// after a change or without one, and the experience page's entries, edits and validation.
#include "ComboBox.h"
#include "PageTestSupport.h"
#include "PropPageExperience.h"
#include "PropSheetRules.h"
#include "RulesTestSupport.h"
#include "ScriptedDriver.h"

#include "../platform/ui/Shots.h"

#include <QAbstractButton>
#include <QComboBox>
#include <gtest/gtest.h>

using namespace rules_test;

namespace
{
// Position of the experience page among the sheet's tabs, as SetInitialPage, SetActivePage and
// GetActiveIndex count them from 0.
constexpr int kTabExperience = 3;

// Builds an EXPR section of three levels, each with a name, a hit points base and a retreat
// chance. The third sits on the upper limits, 20 and 100; AValueOutOfRangeKeepsTheUserOnTheEntry
// shows that 21 and 101 are refused.
std::vector<std::uint8_t> ExperienceBytes()
{
    SectionBytes s(tag::EXPR, 3);
    s.Level("Raw", 3, 10).Level("Drilled", 7, 55).Level("Hard", 20, 100);
    return s.bytes;
}

// A sheet already loaded with the three levels above and tied to a fake document that counts what
// the sheet reports. Tests that need other levels read a second section over these.
struct Fixture
{
    Fixture()
    {
        sheet.SetDocument(&doc);
        CByteStream in(ExperienceBytes());
        sheet.ReadSections(in, SectionMask(), CVersionRecord());
    }
    std::vector<std::uint8_t> Written()
    {
        CByteStream out;
        // Starting from an empty mask leaves the other sections out, so the result can be compared
        // directly with the bytes of one EXPR section.
        SectionMask m = SectionMask::None();
        m.Rules() = RULESEC_EXPR;
        sheet.WriteSections(out, m);
        return out.Data();
    }
    // Shows the sheet; body runs while it is up; the close button then ends it.
    void Show(const std::function<void()>& body)
    {
        // The script has to be queued before DoModal, because body runs inside that call.
        // Capturing body by reference works for the same reason: DoModal returns before Show does.
        driver.ExpectDialog(
            [&](CDialog&)
            {
                body();
                // Applies whatever body left in the fields. A body must therefore end with valid
                // values, or this call raises a range message that no test has announced.
                sheet.ApplyChanges(TRUE);
                return IDOK;
            });
        sheet.DoModal();
    }
    // Members are built in this order and destroyed in reverse, so the driver and the document
    // outlive the sheet, which was handed a pointer to doc.
    CScriptedDriver driver;
    FakeRulesDocument doc;
    CPropSheetRules sheet;
};
} // namespace

TEST(RulesSheetWindow, OpensOnTheFirstTabThenOnTheLastActiveOne)
{
    Fixture f;
    f.Show(
        [&]
        {
            EXPECT_EQ(0, f.sheet.GetActiveIndex());
            // One button: the Cancel button is hidden.
            EXPECT_FALSE(f.sheet.GetDlgItem(IDCANCEL)->IsWindowVisible());
            EXPECT_TRUE(f.sheet.GetDlgItem(IDOK)->IsWindowVisible());
            EXPECT_TRUE(f.sheet.SetActivePage(kTabExperience));
        });
    // The sheet carries the tab that was active at the close over to its next showing, so the
    // second Show opens on 3 without being told to.
    EXPECT_EQ(kTabExperience, f.sheet.GetInitialPage());
    f.Show([&] { EXPECT_EQ(kTabExperience, f.sheet.GetActiveIndex()); });
    // An explicit initial page takes precedence over the remembered one: the sheet would otherwise
    // open on tab 3 again.
    f.sheet.SetInitialPage(16);
    f.Show(
        [&]
        {
            EXPECT_EQ(16, f.sheet.GetActiveIndex());
            SaveShot(f.sheet.GetSafeHwnd(), "rules_last_tab");
        });
}

TEST(RulesSheetWindow, BrowsingChangesNothingAndLeavesNoUndoPoint)
{
    // A name that fills its field, the limits of both ranges, and a level whose hit points
    // base lies outside the range: shown, never rewritten.
    SectionBytes odd(tag::EXPR, 3);
    odd.Level("Fine", 2, 30).Level(std::string(32, 'N'), 20, 100).Level("Bad", 0, 7);
    Fixture f;
    CByteStream in(odd.bytes);
    // This second read replaces the three levels loaded by the fixture; the comparison with
    // odd.bytes at the end would fail if they were still there.
    f.sheet.ReadSections(in, SectionMask(), CVersionRecord());
    f.sheet.SetInitialPage(kTabExperience);
    CPropPageExperience& page = f.sheet.Experience();
    // Scripted here instead of through Show, which would finish with its own ApplyChanges. With
    // the invalid level selected that call is refused, so this test makes it itself and announces
    // the message.
    f.driver.ExpectDialog(
        [&](CDialog&)
        {
            EXPECT_EQ(kTabExperience, f.sheet.GetActiveIndex());
            EXPECT_EQ("Fine", page.GetDlgItem(1530)->GetWindowText());
            EXPECT_EQ("2", page.GetDlgItemText(1532));
            // Choosing another level first validates the one being left. Level 0 holds 2 and 30,
            // both in range, so the move goes through without a message.
            Choose(page, 1188, 1);
            EXPECT_EQ(1, page.GetCurrent());
            // A name filling its field is taken as its first 31 bytes.
            EXPECT_EQ(std::string(31, 'N'), page.GetDlgItem(1530)->GetWindowText());
            EXPECT_EQ("20", page.GetDlgItemText(1532));
            SaveShot(f.sheet.GetSafeHwnd(), "rs1-experience");
            // Returns to a valid level before the tab changes, since leaving the page validates
            // the selected level just as choosing another one does.
            Choose(page, 1188, 0);
            EXPECT_TRUE(f.sheet.SetActivePage(0));
            EXPECT_TRUE(f.sheet.SetActivePage(kTabExperience));
            // The invalid level shows; leaving it asks for a valid value and keeps the record.
            Choose(page, 1188, 2);
            EXPECT_EQ("0", page.GetDlgItemText(1532));
            f.driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
            EXPECT_FALSE(f.sheet.SetActivePage(0));
            // Each refused attempt raises its own message, so the close needs a second expectation
            // after the one used up by the tab change.
            f.driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
            EXPECT_FALSE(f.sheet.ApplyChanges(TRUE));
            // Ends the dialog although ApplyChanges was refused, so the sheet goes away with
            // nothing applied and the document sees a discard.
            return IDOK;
        });
    f.sheet.DoModal();
    // The 32-byte name comes back whole although its field held 31 bytes, and the base of 0 is
    // still 0: showing a level must not write the field text back into the record.
    EXPECT_EQ(odd.bytes, f.Written());
    EXPECT_EQ(0, f.doc.modified);
    EXPECT_FALSE(f.sheet.IsChanged());
    EXPECT_TRUE(f.doc.asked.empty()); // no re-checks
    EXPECT_TRUE(f.doc.hints.empty());
    EXPECT_EQ(0, f.doc.commits);
    EXPECT_EQ(1, f.doc.discards);
}

TEST(RulesSheetWindow, AnEditMarksTheRulesAndTheCloseRechecksTheMap)
{
    Fixture f;
    f.sheet.SetInitialPage(kTabExperience);
    CPropPageExperience& page = f.sheet.Experience();
    f.Show(
        [&]
        {
            // Add and Delete are neither shown nor usable on this page.
            EXPECT_FALSE(page.GetDlgItem(1742)->IsWindowVisible());
            EXPECT_FALSE(page.GetDlgItem(1743)->IsWindowEnabled());
            EXPECT_EQ(0, f.doc.modified);
            page.GetDlgItem(1535)->SetWindowText("42"); // the user types
            // A lower bound, because the number of notices for one edit is left open; what counts
            // is that the document hears of it while the sheet is still up.
            EXPECT_GE(f.doc.modified, 1);
            // Moving from level 0 to level 2 must store the typed 42 in level 0, the one being
            // left, and then show level 2's own 100.
            Choose(page, 1188, 2);
            EXPECT_EQ("100", page.GetDlgItemText(1535));
        });
    EXPECT_EQ(42, page.m_table[0].m_retreatChance);
    // The other field of the edited level and the neighbouring level keep their loaded values, so
    // the edit reached one field of one record.
    EXPECT_EQ(3, page.m_table[0].m_hitPointsBase);
    EXPECT_EQ(55, page.m_table[1].m_retreatChance);

    struct Expected
    {
        UINT code;
        std::uint32_t tag;
        std::intptr_t data;
    };
    // The requests a close after an edit sends to the document, in this order. The last one, for
    // CLNY, differs from the others by carrying 1 as its data.
    const Expected rechecks[] = {{WMU_RECHECKCITIES, tag::CITY, 0},
                                 {WMU_RECHECKUNITS, tag::UNIT, 0},
                                 {WMU_RECHECKTILES, tag::TILE, 0},
                                 {WMU_RECHECKGOODS, tag::GOOD, 0},
                                 {WMU_RECHECKCOLONIES, tag::CLNY, 1}};
    // Asserted rather than expected, because the loop below indexes five elements and must not run
    // on a shorter list.
    ASSERT_EQ(5u, f.doc.asked.size());
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(rechecks[i].code, f.doc.asked[i].code) << i;
        EXPECT_EQ(rechecks[i].tag, f.doc.asked[i].tag) << i;
        EXPECT_EQ(rechecks[i].data, f.doc.asked[i].data) << i;
        EXPECT_EQ(-1, f.doc.asked[i].index) << i;
        EXPECT_EQ(DRQ_RULES, f.doc.asked[i].asker) << i;
    }
    // Exactly one hint, with the value 2, however many edits were made; the browsing test expects
    // none.
    EXPECT_EQ(std::vector<int>{2}, f.doc.hints);
    EXPECT_EQ(1, f.doc.commits);
    EXPECT_EQ(0, f.doc.discards);
}

TEST(RulesSheetWindow, AValueOutOfRangeKeepsTheUserOnTheEntry)
{
    struct Case
    {
        UINT edit;
        const char* text;
    };
    // Each text misses its range by going below or above it: 0 and 21 for the hit points base, -1
    // and 101 for the retreat chance. Every case gets a fresh fixture, so no refused value carries
    // over.
    for (Case c : {Case{1532, "0"}, Case{1532, "21"}, Case{1535, "101"}, Case{1535, "-1"}})
    {
        SCOPED_TRACE(c.text);
        Fixture f;
        f.sheet.SetInitialPage(kTabExperience);
        CPropPageExperience& page = f.sheet.Experience();
        f.Show(
            [&]
            {
                page.GetDlgItem(c.edit)->SetWindowText(c.text);
                // Another entry: refused with the range message, the list shows the entry again.
                f.driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
                Choose(page, 1188, 1);
                // Both sides must agree after the refusal: the page's current entry never moved,
                // and the list, which had already jumped to 1, is set back to 0.
                EXPECT_EQ(0, page.GetCurrent());
                EXPECT_EQ(0, page.GetDlgItemAs<CComboBox>(1188)->GetCurSel());
                // Another tab: refused as well.
                f.driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
                EXPECT_FALSE(f.sheet.SetActivePage(0));
                EXPECT_EQ(kTabExperience, f.sheet.GetActiveIndex());
                // 5 is valid in both fields. It has to be entered before the body ends, because
                // Show then applies the page and no further range message is expected.
                page.GetDlgItem(c.edit)->SetWindowText("5");
            });
        // The field under test is picked by its control id, so the replacement value is checked in
        // the record member that belongs to that edit.
        EXPECT_EQ(5, c.edit == 1532 ? page.m_table[0].m_hitPointsBase : page.m_table[0].m_retreatChance);
    }
}

TEST(RulesSheetWindow, RenameFollowsTheNameRules)
{
    // One attempt to rename level 0, called "Raw": the text typed, how the dialog is left, the
    // message that must appear and the name that must remain. modified also decides whether a
    // commit is expected.
    struct Case
    {
        const char* typed;
        int answer;
        UINT message; // 0: none
        const char* expectName;
        bool modified;
    };
    const Case cases[] = {
        {"Seasoned", IDOK, 0, "Seasoned", true},
        {"Raw", IDOK, 0, "Raw", false}, // its own name
        {"", IDOK, 0, "Raw", false},    // empty
        {"Renamed", IDCANCEL, 0, "Raw", false},
        {"Drilled", IDOK, 371, "Raw", false},  // another entry's name
        {"drilled", IDOK, 0, "drilled", true}, // case makes another name
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Fixture f;
        f.sheet.SetInitialPage(kTabExperience);
        CPropPageExperience& page = f.sheet.Experience();
        f.Show(
            [&]
            {
                // Queued before the click below, since the rename dialog opens and closes within
                // that click.
                f.driver.ExpectDialog(
                    [&](CDialog& dlg)
                    {
                        EXPECT_EQ("重命名", dlg.GetWindowText());
                        EXPECT_EQ("输入新名称:", dlg.GetDlgItem(1524)->GetWindowText());
                        EXPECT_EQ("Raw", dlg.GetDlgItem(1523)->GetWindowText());
                        dlg.GetDlgItem(1523)->SetWindowText(c.typed);
                        // Sending the command lets the dialog run its own OK handling on the typed
                        // text. For Cancel nothing is sent, so "Renamed" is typed but must not be
                        // taken.
                        if (c.answer == IDOK)
                            dlg.SendMessage(WM_COMMAND, IDOK);
                        return c.answer;
                    });
                if (c.message)
                    f.driver.ExpectMessage(c.message);
                Click(page, 1189);
                EXPECT_EQ(c.expectName, page.GetDlgItem(1530)->GetWindowText());
                // The name shown beside the list and the text in the list are separate copies, so
                // both are checked after a rename and after a refusal.
                EXPECT_EQ(c.expectName, page.GetDlgItemAs<CComboBox>(1188)->GetLBText(0));
            });
        EXPECT_EQ(c.expectName, page.m_table[0].m_name.Text());
        EXPECT_EQ(c.modified, f.doc.modified > 0);
        // A refused, empty, cancelled or unchanged name counts as no change, so closing the sheet
        // must not commit anything.
        EXPECT_EQ(c.modified ? 1 : 0, f.doc.commits);
    }
}
