// The page base with add and delete: a test page whose levels each name a "next" level of the
// same section, in a sheet that routes the page's requests back to it and counts its notices.
#include "ComboBox.h"
#include "DdxHelpers.h"
#include "Edit.h"
#include "ExperienceRecord.h"
#include "PageTestSupport.h"
#include "PropertySheet.h"
#include "RulesPage.h"
#include "RulesTestSupport.h"
#include "ScriptedDriver.h"

#include "ui_TestLinkedPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <gtest/gtest.h>

using namespace rules_test;

namespace
{
// The ids of the controls on the test page's own layout, shared by the setup, the page class and
// the tests.
enum : UINT
{
    IDC_LIST = 1188,
    IDC_RENAME = 1189,
    IDC_DELETE = 1742,
    IDC_ADD = 1743,
    IDC_GROUP = 1530,
    IDC_HP = 1532,
    IDC_NEXT = 1601,
};

// Tells the page base which section it edits, which controls play which part and which texts to
// use. The entry handling tested below runs in the base from these values.
RulesPageSetup LinkedSetup()
{
    RulesPageSetup s;
    s.tag = tag::EXPR;
    s.entryList = IDC_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_GROUP;
    // The controls that belong to the entry shown. With an empty table they are disabled, while
    // the entry list and Add stay usable so that a first entry can be made.
    s.entryControls = {IDC_HP, 1533, IDC_NEXT};
    s.addCaption = 370;
    s.renameCaption = 370;
    s.prompt = 369;
    // The message for a name already taken, which the add test expects as 371.
    s.nameExists = 371;
    return s;
}

// m_retreatChance serves as the reference to the next level (-1: none).
class CLinkedPage : public CRulesPage<CExperienceRecord>
{
public:
    CLinkedPage() : CRulesPage(901, LinkedSetup())
    {
        SetLayout<Ui::TestLinkedPageLayout>();
        MapControlChange(IDC_HP, EN_CHANGE);
        MapControlChange(IDC_NEXT, CBN_SELCHANGE);
    }
    // These members stand between the controls and the record: LoadMembers fills them from the
    // record, DoDataExchange moves them to and from the controls, and StoreMembers writes them
    // back. The second holds a combo position, where 0 means none, and not an entry index.
    int m_nHp = 1;
    int m_nNextPos = 0;
    using CRulesPage::CollectFilteredRefs;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CRulesPage::DoDataExchange(pDX);
        // The range applies to what the user enters. A record may hold a value outside it, such as
        // 25, which is shown as read and refused only when an enabled control is validated.
        ExchangeInt(pDX, IDC_HP, m_nHp, 1, 20);
        ExchangeComboPos(pDX, IDC_NEXT, m_nNextPos);
    }
    // The values shown when there is no entry, so the edit reads 1 after the last one is deleted.
    void ResetMembers() override
    {
        m_nHp = 1;
        m_nNextPos = 0;
    }
    BOOL FillReferenceCombos() override
    {
        // The list is asked for by a request to the sheet. CLinkedSheet hands it back to this
        // page, because the references point into the page's own section.
        return FillReferenceCombo(IDC_NEXT, WMU_FILLCOMBO, tag::EXPR, m_nNextPos);
    }
    void LoadMembers(const CExperienceRecord& r) override
    {
        m_nHp = r.m_hitPointsBase;
        // Position and index differ by one because "无" comes first: -1 becomes 0, and a reference
        // to B, index 1, becomes 2.
        m_nNextPos = ComboPosFromRef(r.m_retreatChance);
    }
    void StoreMembers(CExperienceRecord& r) override
    {
        // StoreField is given the control so that a disabled one leaves the record alone. An
        // unconditional assignment would clamp a stored 25 to 20 without the user touching it.
        StoreField(IDC_HP, r.m_hitPointsBase, std::clamp(m_nHp, 1, 20));
        r.m_retreatChance = RefFromComboPos(m_nNextPos);
    }
    void RenumberRecord(CExperienceRecord& r, std::uint32_t t, int d) override
    {
        // The tag says which section lost an entry. Without this test, deleting from another
        // section would shift references that have nothing to do with it.
        if (t == tag::EXPR)
            RenumberRef(r.m_retreatChance, d);
    }
    void RenumberMembers(std::uint32_t t, int d) override
    {
        // The entry on display also has its reference in the edit member. If only the records were
        // renumbered, the next store would write the old position back.
        if (t == tag::EXPR)
            RenumberPos(m_nNextPos, d);
    }
};

// Takes the place of the real sheet. It passes the page's requests back to the page itself and
// records the notices and change messages, so a test can count them. The page is a member and is
// added in the constructor.
class CLinkedSheet : public CPropertySheet
{
public:
    CLinkedSheet()
    {
        AddPage(&page);
        MapMessage(PSM_QUERYSIBLINGS,
                   [this](WPARAM code, LPARAM lp) -> LRESULT
                   {
                       auto* r = reinterpret_cast<CDataRequest*>(lp);
                       // The notice is only recorded here and still goes on to the page below,
                       // which needs the deletion to renumber its references.
                       if (code == WMU_ENTRYADDED || code == WMU_ENTRYDELETED)
                           notices.push_back({static_cast<UINT>(code), r->GetIndex()});
                       // A filtered fill that lists goods 5 and 2.
                       if (code == WMU_FILLCOMBOFILTERED && r->GetTag() == tag::GOOD)
                       {
                           // The indices are neither contiguous nor in order, so a position taken
                           // for an index would show at once.
                           r->GetSink()->AddItem("E5", 5);
                           r->GetSink()->AddItem("E2", 2);
                           return 1;
                       }
                       // Everything else goes to the page, whose result is also the answer for a
                       // tag it does not serve.
                       return page.OnQuerySiblings(static_cast<UINT>(code), r);
                   });
        MapMessage(PSM_CHANGED,
                   [this](WPARAM, LPARAM) -> LRESULT
                   {
                       ++changed;
                       return 1;
                   });
    }
    CLinkedPage page;
    std::vector<std::pair<UINT, int>> notices;
    int changed = 0;
};

// Three levels: A -> B, B -> C, C -> A.
void ReadLevels(CLinkedPage& page)
{
    SectionBytes s(tag::EXPR, 3);
    // The arguments are the name, the hit points base and the reference. The references 1, 2 and 0
    // form a ring, so each level is the target of exactly one other.
    s.Level("A", 1, 1).Level("B", 2, 2).Level("C", 3, 0);
    CByteStream in(s.bytes);
    page.ReadSection(in, CVersionRecord());
}

} // namespace

TEST(RulesPageFramework, AddAppendsADefaultEntryUnderANewName)
{
    CScriptedDriver driver;
    CLinkedSheet sheet;
    ReadLevels(sheet.page);
    CLinkedPage& page = sheet.page;
    // The lambda runs inside DoModal below. The dialogs and messages announced within it are for
    // the steps that follow while the sheet is open.
    driver.ExpectDialog(
        [&](CDialog&) -> int
        {
            EXPECT_EQ((std::vector<std::string>{"无", "A", "B", "C"}), Items(page, IDC_NEXT));
            // A refers to index 1, which stands at position 2 because "无" comes first.
            EXPECT_EQ(2, page.GetDlgItemAs<CComboBox>(IDC_NEXT)->GetCurSel()); // A -> B
            // Cancelled, empty and taken names add nothing.
            AnswerName(driver, "D", false);
            Click(page, IDC_ADD);
            AnswerName(driver, "");
            Click(page, IDC_ADD);
            AnswerName(driver, "B");
            // Only the taken name brings a message; the cancelled dialog and the empty name end
            // without one.
            driver.ExpectMessage(371);
            Click(page, IDC_ADD);
            EXPECT_EQ(3u, page.m_table.size());
            EXPECT_EQ(0, sheet.changed);
            EXPECT_TRUE(sheet.notices.empty());

            AnswerName(driver, "D");
            Click(page, IDC_ADD);
            EXPECT_EQ(4u, page.m_table.size());
            EXPECT_EQ("D", page.m_table[3].m_name.Text());
            // The new entry gets the values of a default record, not those of the level shown
            // before it.
            EXPECT_EQ(CExperienceRecord().m_hitPointsBase, page.m_table[3].m_hitPointsBase);
            EXPECT_EQ(3, page.GetCurrent());
            EXPECT_EQ("D", page.GetDlgItem(IDC_GROUP)->GetWindowText());
            EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "D"}), Items(page, IDC_LIST));
            // The reference list is filled from the same section, so it has to be refilled for the
            // new level to be available as a target.
            EXPECT_EQ((std::vector<std::string>{"无", "A", "B", "C", "D"}), Items(page, IDC_NEXT));
            EXPECT_EQ(1, sheet.changed);
            // The notice carries the index of the new entry. Appending moves no existing entry, so
            // the references stay as they are.
            EXPECT_EQ((std::vector<std::pair<UINT, int>>{{WMU_ENTRYADDED, 3}}), sheet.notices);
            // These tests use no fixture, so the body has to apply the changes itself before it
            // closes the sheet.
            sheet.ApplyChanges(TRUE);
            return IDOK;
        });
    sheet.DoModal();
    // The entries that were shown keep their records.
    EXPECT_EQ(1, page.m_table[0].m_retreatChance);
    EXPECT_EQ(2, page.m_table[1].m_retreatChance);
}

TEST(RulesPageFramework, DeleteRenumbersTheReferencesAndShowsTheNextEntry)
{
    CScriptedDriver driver;
    CLinkedSheet sheet;
    ReadLevels(sheet.page);
    CLinkedPage& page = sheet.page;
    driver.ExpectDialog(
        [&](CDialog&) -> int
        {
            // Show B (B -> C), then refuse, then confirm its deletion.
            auto* list = qobject_cast<QComboBox*>(page.GetDlgItem(IDC_LIST)->GetSafeHwnd());
            // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the
            // test emits it to reach the page's handler.
            list->setCurrentIndex(1);
            emit list->activated(1);
            EXPECT_EQ(1, page.GetCurrent());
            driver.ExpectMessageText("确定删除B?", IDNO);
            Click(page, IDC_DELETE);
            EXPECT_EQ(3u, page.m_table.size());
            // The answer No leaves the table alone and reports no change either.
            EXPECT_EQ(0, sheet.changed);

            driver.ExpectMessageText("确定删除B?", IDYES);
            Click(page, IDC_DELETE);
            EXPECT_EQ(2u, page.m_table.size());
            EXPECT_EQ((std::vector<std::pair<UINT, int>>{{WMU_ENTRYDELETED, 1}}), sheet.notices);
            // A pointed at B: none now. C pointed at A: still A.
            EXPECT_EQ(-1, page.m_table[0].m_retreatChance);
            EXPECT_EQ(0, page.m_table[1].m_retreatChance);
            // C moved into B's place and is shown, its reference showing A.
            EXPECT_EQ(1, page.GetCurrent());
            EXPECT_EQ("C", page.GetDlgItem(IDC_GROUP)->GetWindowText());
            EXPECT_EQ((std::vector<std::string>{"无", "A", "C"}), Items(page, IDC_NEXT));
            // C refers to A, index 0, which is position 1. The list was rebuilt without B before
            // the position was set.
            EXPECT_EQ(1, page.GetDlgItemAs<CComboBox>(IDC_NEXT)->GetCurSel());

            // Deleting the last entry shows the new last one.
            driver.ExpectMessageText("确定删除C?", IDYES);
            Click(page, IDC_DELETE);
            // C stood at index 1, the end of the table. No entry follows it, so the one before is
            // shown.
            EXPECT_EQ(0, page.GetCurrent());
            EXPECT_EQ("A", page.GetDlgItem(IDC_GROUP)->GetWindowText());
            // Its reference to B became none when B was deleted, and position 0 is "无".
            EXPECT_EQ(0, page.GetDlgItemAs<CComboBox>(IDC_NEXT)->GetCurSel());

            // Deleting the only entry leaves the controls disabled and Add usable.
            driver.ExpectMessageText("确定删除A?", IDYES);
            Click(page, IDC_DELETE);
            EXPECT_TRUE(page.m_table.empty());
            EXPECT_EQ(-1, page.GetCurrent());
            EXPECT_EQ("", page.GetDlgItem(IDC_GROUP)->GetWindowText());
            for (UINT id : {IDC_GROUP, IDC_HP, IDC_NEXT, IDC_RENAME, IDC_DELETE})
                EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
            EXPECT_TRUE(page.GetDlgItem(IDC_ADD)->IsWindowEnabled());
            EXPECT_TRUE(page.GetDlgItem(IDC_LIST)->IsWindowEnabled());
            EXPECT_EQ("1", page.GetDlgItemText(IDC_HP)); // the reset value

            AnswerName(driver, "Z");
            Click(page, IDC_ADD);
            // The first entry added to an empty table has to enable again what the last deletion
            // disabled.
            for (UINT id : {IDC_GROUP, IDC_HP, IDC_NEXT, IDC_RENAME, IDC_DELETE})
                EXPECT_TRUE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
            EXPECT_EQ("Z", page.GetDlgItem(IDC_GROUP)->GetWindowText());
            sheet.ApplyChanges(TRUE);
            return IDOK;
        });
    sheet.DoModal();
    ASSERT_EQ(1u, page.m_table.size());
    EXPECT_EQ("Z", page.m_table[0].m_name.Text());
}

TEST(RulesPageFramework, RenumberingRuleOnReferencesAndComboPositions)
{
    struct Case
    {
        std::int32_t ref;
        int deleted;
        std::int32_t expected;
    };
    // A reference to the deleted entry becomes -1, one above it drops by one, and one below it
    // stays. With 1 deleted, 3 becomes 2; with 3 deleted, 1 remains 1. The value -1 must not be
    // lowered further.
    for (Case c : {Case{-1, 0, -1}, Case{0, 0, -1}, Case{3, 1, 2}, Case{1, 3, 1}, Case{5, 5, -1}})
    {
        std::int32_t r = c.ref;
        CRulesPageBase::RenumberRef(r, c.deleted);
        EXPECT_EQ(c.expected, r) << c.ref << " " << c.deleted;
        // The same rule one place higher: reference 3 is position 4, and after the deletion of 1
        // it is position 3. A reference that is lost becomes position 0.
        int pos = c.ref + 1;
        CRulesPageBase::RenumberPos(pos, c.deleted);
        EXPECT_EQ(c.expected + 1, pos) << c.ref << " " << c.deleted;
    }
    // Without a window: a deletion notice renumbers the table and the edit members.
    CLinkedPage page;
    ReadLevels(page);
    page.m_nNextPos = 3; // C
    // The notice says that entry 0 is gone but removes nothing itself, so all three records can
    // still be checked below.
    CDataRequest notice(tag::EXPR, nullptr, 0);
    EXPECT_EQ(0, page.OnQuerySiblings(WMU_ENTRYDELETED, &notice));
    EXPECT_EQ(0, page.m_table[0].m_retreatChance);  // A -> B: B is now 0
    EXPECT_EQ(1, page.m_table[1].m_retreatChance);  // B -> C
    EXPECT_EQ(-1, page.m_table[2].m_retreatChance); // C -> A: gone
    // C was index 2 at position 3. It is now index 1, at position 2.
    EXPECT_EQ(2, page.m_nNextPos);
    // Notices of other sections change nothing.
    CDataRequest other(tag::TECH, nullptr, 0);
    page.OnQuerySiblings(WMU_ENTRYDELETED, &other);
    // The reference is 0, the very index named in the notice, so it would have become -1 had the
    // tag been ignored.
    EXPECT_EQ(0, page.m_table[0].m_retreatChance);
}

TEST(RulesPageFramework, ADisabledControlIsNeitherValidatedNorStored)
{
    CScriptedDriver driver;
    CLinkedSheet sheet;
    // B holds a hit points base outside the range.
    SectionBytes s(tag::EXPR, 2);
    s.Level("A", 4, 1).Level("B", 25, -1);
    CByteStream in(s.bytes);
    sheet.page.ReadSection(in, CVersionRecord());
    CLinkedPage& page = sheet.page;
    driver.ExpectDialog(
        [&](CDialog&) -> int
        {
            // Text no validation takes, in a control the page disabled: no message, the
            // record keeps its value.
            page.GetDlgItem(IDC_HP)->SetWindowText("abc");
            // Disabled before the next level is chosen, because that choice validates and stores
            // this one.
            page.GetDlgItem(IDC_HP)->EnableWindow(FALSE);
            Choose(page, IDC_LIST, 1);
            EXPECT_EQ(1, page.GetCurrent());
            EXPECT_EQ(4, page.m_table[0].m_hitPointsBase);
            // B's value shows; with its control disabled another field is stored and the value
            // stays as read (not clamped).
            EXPECT_EQ("25", page.GetDlgItemText(IDC_HP));
            page.GetDlgItem(IDC_HP)->EnableWindow(FALSE);
            // Position 1 is A. A second field has to change so that the check below can tell a
            // real store of B from one that was skipped altogether.
            Choose(page, IDC_NEXT, 1);
            Choose(page, IDC_LIST, 0);
            EXPECT_EQ(0, page.m_table[1].m_retreatChance);
            EXPECT_EQ(25, page.m_table[1].m_hitPointsBase);
            // Enabled, the same value is refused.
            Choose(page, IDC_LIST, 1);
            page.GetDlgItem(IDC_HP)->EnableWindow(TRUE);
            driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
            Choose(page, IDC_LIST, 0);
            // The choice was refused, so the page still shows B although the user picked A.
            EXPECT_EQ(1, page.GetCurrent());
            // 20 is the upper end of the range and passes, so the apply can store it.
            page.GetDlgItem(IDC_HP)->SetWindowText("20");
            sheet.ApplyChanges(TRUE);
            return IDOK;
        });
    sheet.DoModal();
    EXPECT_EQ(20, page.m_table[1].m_hitPointsBase);
}

TEST(RulesPageFramework, NoSelectionInAReferenceComboStoresNone)
{
    CScriptedDriver driver;
    CLinkedSheet sheet;
    ReadLevels(sheet.page);
    CLinkedPage& page = sheet.page;
    driver.ExpectDialog(
        [&](CDialog&) -> int
        {
            // No selection gives position -1, which is not the same as 0 for "无"; both must be
            // stored as no reference.
            page.GetDlgItemAs<CComboBox>(IDC_NEXT)->SetCurSel(-1);
            // A second edit shows that the record was stored. A referred to B before, so the -1
            // below has to come from this store too.
            page.GetDlgItem(IDC_HP)->SetWindowText("9");
            Choose(page, IDC_LIST, 1);
            sheet.ApplyChanges(TRUE);
            return IDOK;
        });
    sheet.DoModal();
    EXPECT_EQ(-1, page.m_table[0].m_retreatChance);
    EXPECT_EQ(9, page.m_table[0].m_hitPointsBase);
}

TEST(RulesPageFramework, AFilteredComboPositionComesFromTheRecords)
{
    // Without any window: the fill is asked into a list of its own.
    CLinkedSheet sheet;
    CFilteredRefs refs;
    sheet.page.CollectFilteredRefs(refs, WMU_FILLCOMBOFILTERED, tag::GOOD);
    ASSERT_EQ(2, refs.Count());
    struct Case
    {
        std::int32_t ref;
        int pos;
    };
    // The position is found by looking the index up in the list: 5 is first and 2 second. The
    // indices 3 and 0 are not listed and fall back to position 0, as -1 does.
    for (Case c : {Case{5, 1}, Case{2, 2}, Case{-1, 0}, Case{3, 0}, Case{0, 0}})
        EXPECT_EQ(c.pos, refs.PosFromRef(c.ref)) << c.ref;
    // The way back gives -1 for position 0, for 3, which is past the two items, and for negative
    // positions.
    for (Case c : {Case{-1, 0}, Case{5, 1}, Case{2, 2}, Case{-1, 3}, Case{-1, -1}, Case{-1, -2}})
        EXPECT_EQ(c.ref, refs.RefFromPos(c.pos)) << c.pos;
    // Nobody answers another tag: an empty list, every position "无".
    sheet.page.CollectFilteredRefs(refs, WMU_FILLCOMBOFILTERED, tag::TECH);
    // The same object was filled with two items before, so a count of 0 shows that collecting
    // replaces the old content.
    EXPECT_EQ(0, refs.Count());
    EXPECT_EQ(0, refs.PosFromRef(5));
}

TEST(RulesPageFramework, AUsersNameIsNeverAFormat)
{
    CScriptedDriver driver;
    CLinkedSheet sheet;
    SectionBytes s(tag::EXPR, 2);
    // The name holds placeholders of more than one style and a doubled percent sign. Had it been
    // used as a format, some of them would be replaced or shortened.
    s.Level("%1 %s %d%%", 4, -1).Level("B", 2, -1);
    CByteStream in(s.bytes);
    sheet.page.ReadSection(in, CVersionRecord());
    CLinkedPage& page = sheet.page;
    driver.ExpectDialog(
        [&](CDialog&) -> int
        {
            EXPECT_EQ("%1 %s %d%%", page.GetDlgItem(IDC_GROUP)->GetWindowText());
            // The name is inserted into the question as text, so each of its characters has to
            // appear in the message unchanged.
            driver.ExpectMessageText("确定删除%1 %s %d%%?", IDYES);
            Click(page, IDC_DELETE);
            EXPECT_EQ("B", page.GetDlgItem(IDC_GROUP)->GetWindowText());
            sheet.ApplyChanges(TRUE);
            return IDOK;
        });
    sheet.DoModal();
    ASSERT_EQ(1u, page.m_table.size());
    // Only the question was recorded as a message; the sheet itself, though also announced to the
    // driver, does not count here.
    ASSERT_EQ(1u, driver.Shown().size());
    EXPECT_EQ("确定删除%1 %s %d%%?", driver.Shown()[0].text);
}
