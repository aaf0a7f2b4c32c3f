// The unit types, races, technologies and buildings pages on screen (offscreen): the entry
// list with its note, add and delete through the buttons with their notices, and the limits
// of the races and buildings tables on the Add button.
#include "ComboBox.h"
#include "PageTestSupport.h"
#include "PropPageBuildings.h"
#include "PropPageRaces.h"
#include "PropPageTechs.h"
#include "PropPageUnits.h"
#include "PropSheetRules.h"
#include "RulesTestSupport.h"
#include "ScriptedDriver.h"
#include "TablePagesTestSupport.h"

#include "../platform/ui/Shots.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace rules_test;
using table_test::Make;

namespace
{
// Tab positions as plain integers: the enum is unscoped, so its values convert without a cast to
// the int that SetInitialPage and PageIds take.
enum : int
{
    TAB_RACE = 1,
    TAB_TECH = 2,
    TAB_BLDG = 11,
    TAB_PRTO = 14,
};

// Entry list, rename, delete, add and group of each page.
struct PageIds
{
    // The constants below fill these members by position, in the order tab, list, rename, remove,
    // add, group. Since the ids share one type, swapping two of them would still compile and click
    // the wrong button.
    int tab;
    UINT list, rename, remove, add, group;
};
constexpr PageIds kUnits{TAB_PRTO, 1195, 1196, 1197, 1198, 1201};
constexpr PageIds kRaces{TAB_RACE, 1561, 1558, 1559, 1560, 1562};
constexpr PageIds kTechs{TAB_TECH, 1142, 1143, 1144, 1145, 1141};
constexpr PageIds kBuildings{TAB_BLDG, 1364, 1365, 1366, 1367, 1368};

// Starts with no section read; the tests put records straight into the pages' tables through
// PageOf before the sheet is shown.
struct Fixture
{
    Fixture() { sheet.SetDocument(&doc); }
    void Show(int tab, const std::function<void(CWnd&)>& body)
    {
        sheet.SetInitialPage(tab);
        // Must be queued before DoModal, which runs the script. The ApplyChanges after body makes
        // each Show end in either a commit or a discard, which the tests count.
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
    template <class Page> Page& PageOf(std::uint32_t t) { return table_test::PageOf<Page>(sheet, t); }
    // Declared ahead of the sheet, the driver and the document are destroyed after it, so the
    // document pointer given in the constructor stays valid for the sheet's lifetime.
    CScriptedDriver driver;
    FakeRulesDocument doc;
    CPropSheetRules sheet;
};
} // namespace

TEST(RulesTablePagesWindow, EachPageShowsItsEntriesAndTheNote)
{
    Fixture f;
    f.PageOf<CPropPageUnits>(tag::PRTO).m_table = {Make<CUnitProtoRecord>("Warrior"),
                                                   Make<CUnitProtoRecord>("Galley")};
    f.PageOf<CPropPageRaces>(tag::RACE).m_table = {Make<CRaceRecord>("Tribes"), Make<CRaceRecord>("Rome")};
    f.PageOf<CPropPageTechs>(tag::TECH).m_table = {Make<CTechRecord>("Bronze")};
    f.PageOf<CPropPageBuildings>(tag::BLDG).m_table = {Make<CBuildingRecord>("Palace")};
    struct Case
    {
        PageIds ids;
        std::vector<std::string> names;
        const char* shot;
    };
    const Case cases[] = {
        {kUnits, {"Warrior", "Galley"}, "rules_units"},
        {kRaces, {"Tribes", "Rome"}, "rules_races"},
        {kTechs, {"Bronze"}, "rules_techs"},
        {kBuildings, {"Palace"}, "rules_buildings"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shot);
        f.Show(c.ids.tab,
               [&](CWnd& page)
               {
                   EXPECT_EQ(c.names, Items(page, c.ids.list));
                   // The group's caption follows the selected entry. On opening that is the first
                   // one, so the units page reads "Warrior".
                   EXPECT_EQ(c.names[0], page.GetDlgItem(c.ids.group)->GetWindowText());
                   for (UINT id : {c.ids.list, c.ids.rename, c.ids.remove, c.ids.add, c.ids.group})
                       EXPECT_TRUE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
                   // The note is searched for by its text among the page's labels, so the check
                   // does not depend on a control id or on its position.
                   QWidget* w = page.GetSafeHwnd();
                   bool note = false;
                   for (QLabel* label : w->findChildren<QLabel*>())
                       note = note || label->text() == QStringLiteral("此页尚不能编辑。");
                   EXPECT_TRUE(note);
                   SaveShot(f.sheet.GetSafeHwnd(), c.shot);
               });
    }
    // Browsing changed nothing.
    EXPECT_EQ(0, f.doc.modified);
    // One discard for each of the four showings, as the same fixture serves all the cases.
    EXPECT_EQ(4, f.doc.discards);
}

TEST(RulesTablePagesWindow, AddAndDeleteRacesThroughTheButtons)
{
    Fixture f;
    // Refers to the page's own vector, not to an element, so it stays valid when the Add button
    // makes the vector grow.
    auto& races = f.PageOf<CPropPageRaces>(tag::RACE).m_table;
    races = {Make<CRaceRecord>("Tribes"), Make<CRaceRecord>("Rome"), Make<CRaceRecord>("Greece")};
    // The numbers are made to match the positions, the state the page has to keep up when it adds
    // or deletes a race.
    races[1].m_raceNumber = 1;
    races[2].m_raceNumber = 2;
    auto& units = f.PageOf<CPropPageUnits>(tag::PRTO).m_table;
    units = {Make<CUnitProtoRecord>("Warrior")};
    // Bit i stands for race i: 0x5 is binary 101, races 0 and 2.
    units[0].m_availableTo = 0x5; // tribes and Greece
    f.Show(kRaces.tab,
           [&](CWnd& page)
           {
               // The answer to the name prompt is queued first, because the prompt opens during
               // the click.
               AnswerName(f.driver, "Egypt");
               Click(page, kRaces.add);
               // A failed ASSERT leaves just this lambda; Show still applies the changes and the
               // checks after it still run.
               ASSERT_EQ(4u, races.size());
               EXPECT_EQ(3, races[3].m_raceNumber);
               // The new race has index 3, so its bit 0x8 joins 0x5 and gives 0xD.
               EXPECT_EQ(0xDu, units[0].m_availableTo); // Egypt may build it
               EXPECT_EQ("Egypt", page.GetDlgItem(kRaces.group)->GetWindowText());

               // Deleting the barbarians: Rome takes their place.
               auto* list = qobject_cast<QComboBox*>(page.GetDlgItem(kRaces.list)->GetSafeHwnd());
               // QComboBox emits activated for a user's choice, not for setCurrentIndex, so the
               // signal is emitted by hand to make the page notice the selection.
               list->setCurrentIndex(0);
               emit list->activated(0);
               f.driver.ExpectMessageText("确定删除Tribes?", IDYES);
               Click(page, kRaces.remove);
               ASSERT_EQ(3u, races.size());
               EXPECT_EQ(0, races[0].m_raceNumber);
               EXPECT_EQ(1, races[1].m_raceNumber);
               EXPECT_EQ(2, races[2].m_raceNumber);
               // 0xD is binary 1101. Dropping bit 0 and moving the others down gives 110, or 0x6:
               // Greece, now race 1, and Egypt, now race 2.
               EXPECT_EQ(0x6u, units[0].m_availableTo);
               EXPECT_EQ((std::vector<std::string>{"Rome", "Greece", "Egypt"}), Items(page, kRaces.list));
           });
    EXPECT_GE(f.doc.modified, 1);
    // The add and the delete happen in one showing, so they reach the document as a single commit
    // at the close.
    EXPECT_EQ(1, f.doc.commits);
}

TEST(RulesTablePagesWindow, AddIsDisabledWhileTheTableIsFull)
{
    struct Case
    {
        PageIds ids;
        std::uint32_t tag;
        int limit;
    };
    for (const Case& c : {Case{kRaces, tag::RACE, CPropPageRaces::kMaxRaces},
                          Case{kBuildings, tag::BLDG, CPropPageBuildings::kMaxBuildings}})
    {
        SCOPED_TRACE(c.limit);
        Fixture f;
        // Sets the table to n identical records directly, without the buttons or their notices, so
        // the button state seen next comes from showing the page.
        auto fill = [&](int n)
        {
            if (c.tag == tag::RACE)
                f.PageOf<CPropPageRaces>(tag::RACE).m_table.assign(static_cast<std::size_t>(n),
                                                                   Make<CRaceRecord>("R"));
            else
                f.PageOf<CPropPageBuildings>(tag::BLDG).m_table.assign(static_cast<std::size_t>(n),
                                                                       Make<CBuildingRecord>("B"));
        };
        // One short of the limit: adding the last one disables Add; a delete enables it again.
        fill(c.limit - 1);
        f.Show(c.ids.tab,
               [&](CWnd& page)
               {
                   EXPECT_TRUE(page.GetDlgItem(c.ids.add)->IsWindowEnabled());
                   AnswerName(f.driver, "Last");
                   Click(page, c.ids.add);
                   EXPECT_FALSE(page.GetDlgItem(c.ids.add)->IsWindowEnabled());
                   // The entry just added is the selected one, so Delete asks about "Last" and
                   // brings the table back to one below the limit.
                   f.driver.ExpectMessageText("确定删除Last?", IDYES);
                   Click(page, c.ids.remove);
                   EXPECT_TRUE(page.GetDlgItem(c.ids.add)->IsWindowEnabled());
               });
        // Covers a table that is already full when the page opens, where Add must be disabled
        // without any click having updated it.
        fill(c.limit);
        f.Show(c.ids.tab, [&](CWnd& page) { EXPECT_FALSE(page.GetDlgItem(c.ids.add)->IsWindowEnabled()); });
    }
}
