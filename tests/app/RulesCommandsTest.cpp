// The rules commands of the editor, driven through the main frame: their update-UI by whose
// rules the scenario has, custom rules and restore default rules with their questions, and the
// rules sheet opened on the page of the frame's page list inside an undo point that a change
// keeps (after the re-checks of the map) and that a showing without a change drops.
#include "ArtWriter.h"
#include "CmdUI.h"
#include "ComboBox.h"
#include "EditorTestSupport.h"
#include "MainFrame.h"
#include "PropPageExperience.h"
#include "PropPageUnits.h"
#include "PropSheetRules.h"
#include "RulesPage.h"
#include "SampleArt.h"
#include "ScenarioFixture.h"
#include "VornEditView.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace
{
constexpr int kTabExperience = 3;
constexpr int kTabUnits = 14;
constexpr UINT IDC_HITPOINTS = 1532; // the experience page's hit points base
constexpr int kTabWorldSize = 16;

// The state the update-UI route gives command id.
CCmdUI StateOf(CFrameWnd* frame, UINT id)
{
    CCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(frame, TRUE);
    return ui;
}

// A game folder whose default rules are the scenario fixture's (three unit types: land, sea,
// air), with the palettes and the map art, and the editor started on it.
class RulesCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteFileBytes(env.Path("zarrow/zarrow.qrz"), MakeScenarioRulesFile());
        QDir(QString::fromStdString(env.Path(""))).mkpath("zarrow/Art/Units/Palettes");
        for (int i = 0; i < 32; ++i)
        {
            char name[64];
            std::snprintf(name, sizeof name, "zarrow/Art/Units/Palettes/ntp%02d.pcx", i);
            ASSERT_TRUE(art::WriteSheetPcx(env.Path(name), i, 8, 8, 1, 1));
        }
        ASSERT_TRUE(sample::WriteMapArt(env.Path("zarrow")));
        ASSERT_TRUE(sample::WriteRulesArt(env.Path("zarrow"), 3, 3, 1)); // the goods, units, buildings pages
        ASSERT_TRUE(app.InitInstance());
        doc = app.Doc();
        ASSERT_TRUE(doc);
        frame = app.m_pMainWnd;
    }
    CComboBox* PageList() const { return static_cast<CMainFrame*>(frame)->GetPageCombo(); }
    // The unit types of every unit on the map, stack by stack.
    std::vector<int> UnitTypes() const
    {
        std::vector<int> types;
        for (const CUnitStack& s : doc->GetMap().m_unitStacks)
            for (const CMapUnitRecord& u : s)
                types.push_back(u.m_unitType);
        return types;
    }
    CPropSheetRules& Sheet() const { return doc->GetRulesSheet(); }
    CPropPageUnits& Units() const { return static_cast<CPropPageUnits&>(Sheet().Page(kTabUnits)); }

    EditorEnv env;
    CScriptedDriver driver; // every box not scripted fails the test
    CEditorApp app;
    CVornEditDoc* doc = nullptr;
    CFrameWnd* frame = nullptr;
};
} // namespace

TEST_F(RulesCommands, FollowWhoseRulesTheScenarioHasAndAskBeforeDroppingChanges)
{
    ASSERT_TRUE(doc->m_bDefaultRules);
    const std::vector<UINT> rulesCommands = {ID_RULES_EDIT, ID_RULES_PAGE_LIST, ID_RULES_RESTORE_DEFAULTS,
                                             ID_RULES_PAGES[0], ID_RULES_PAGES[16]};
    for (UINT id : rulesCommands)
        EXPECT_FALSE(StateOf(frame, id).m_bEnabled) << id;
    EXPECT_FALSE(StateOf(frame, ID_RULES_CLEAR).m_bEnabled);
    CCmdUI custom = StateOf(frame, ID_SCENARIO_CUSTOM_RULES);
    EXPECT_TRUE(custom.m_bEnabled);
    EXPECT_EQ(custom.m_nCheck, 0);
    // The bar's button and page list follow the same rule.
    static_cast<CMainFrame*>(frame)->OnIdleUpdateCmdUI();
    EXPECT_FALSE(frame->GetDlgItem(ID_RULES_EDIT)->IsWindowEnabled());
    EXPECT_FALSE(frame->GetDlgItem(ID_RULES_PAGE_LIST)->IsWindowEnabled());

    // Custom rules: the default rules become the scenario's own, with the hint; nothing asked.
    const int undo = doc->GetUndoCount();
    driver.ExpectMessage(2304, IDOK);
    EXPECT_TRUE(frame->ExecuteCommand(ID_SCENARIO_CUSTOM_RULES));
    EXPECT_FALSE(doc->m_bDefaultRules);
    EXPECT_TRUE(doc->IsSectionDirty(DIRTY_RULES));
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    EXPECT_EQ(doc->GetUndoName(), "锁定默认规则");
    for (UINT id : rulesCommands)
        EXPECT_TRUE(StateOf(frame, id).m_bEnabled) << id;
    EXPECT_FALSE(StateOf(frame, ID_RULES_CLEAR).m_bEnabled);
    EXPECT_EQ(StateOf(frame, ID_SCENARIO_CUSTOM_RULES).m_nCheck, 1);
    static_cast<CMainFrame*>(frame)->OnIdleUpdateCmdUI();
    EXPECT_TRUE(frame->GetDlgItem(ID_RULES_EDIT)->IsWindowEnabled());

    // Restore default rules asks while the rules are changed; No keeps them.
    void* entry = nullptr;
    CDataRequest first(tag::PRTO, &entry, 0);
    ASSERT_EQ(doc->DataRequest(WMU_GETENTRY, &first, DRQ_ANY), 1);
    static_cast<CUnitProtoRecord*>(entry)->m_attack = 77;
    driver.ExpectMessage(280, IDNO);
    EXPECT_TRUE(frame->ExecuteCommand(ID_RULES_RESTORE_DEFAULTS));
    EXPECT_EQ(Units().m_table[0].m_attack, 77);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    driver.ExpectMessage(280, IDYES);
    EXPECT_TRUE(frame->ExecuteCommand(ID_RULES_RESTORE_DEFAULTS));
    EXPECT_NE(Units().m_table[0].m_attack, 77);
    EXPECT_FALSE(doc->m_bDefaultRules); // the rules stay the scenario's own
    EXPECT_EQ(doc->GetUndoName(), "还原默认规则");
    doc->Undo();
    EXPECT_EQ(Units().m_table[0].m_attack, 77);

    // Back to the default rules: asked because the rules are changed; No changes nothing.
    driver.ExpectMessage(281, IDNO);
    EXPECT_TRUE(frame->ExecuteCommand(ID_SCENARIO_CUSTOM_RULES));
    EXPECT_FALSE(doc->m_bDefaultRules);
    driver.ExpectMessage(281, IDYES);
    EXPECT_TRUE(frame->ExecuteCommand(ID_SCENARIO_CUSTOM_RULES));
    EXPECT_TRUE(doc->m_bDefaultRules);
    EXPECT_NE(Units().m_table[0].m_attack, 77);
    EXPECT_FALSE(StateOf(frame, ID_RULES_EDIT).m_bEnabled);
}

TEST_F(RulesCommands, EditRulesOpensOnTheChosenPageAndKeepsTheUndoPointOnlyAfterAChange)
{
    BuildSampleScenario(*doc); // the rules, map and players are the scenario's own
    doc->ClearAll();
    const std::vector<int> types = UnitTypes();
    ASSERT_EQ(types, (std::vector<int>{0, 2, 0, 1}));
    const BYTE dirty = doc->m_nDirtySections;
    PageList()->SetCurSel(kTabUnits);

    // Shown and closed without a change: no undo point, no re-check, nothing modified.
    driver.ExpectDialog(
        [&](CDialog&)
        {
            EXPECT_EQ(Sheet().GetActiveIndex(), kTabUnits);
            // Changed behind the page's back: not a change of the user, so no re-check runs.
            Units().m_table[0].m_class = DOMAIN_SEA;
            Sheet().ApplyChanges(TRUE);
            return IDOK;
        });
    EXPECT_TRUE(frame->ExecuteCommand(ID_RULES_EDIT));
    EXPECT_EQ(doc->GetUndoCount(), 0);
    EXPECT_EQ(doc->m_nDirtySections, dirty);
    EXPECT_EQ(UnitTypes(), types);
    Units().m_table[0].m_class = DOMAIN_LAND;

    // A change: the close re-checks the map (a unit of a type that became a sea type goes from
    // open land; the one in the city stays, as ships may) and keeps the undo point, which gives
    // everything back.
    driver.ExpectDialog(
        [&](CDialog&)
        {
            EXPECT_EQ(Sheet().GetActiveIndex(), kTabUnits);
            Units().m_table[0].m_class = DOMAIN_SEA;
            Units().OnControlChange();
            Sheet().ApplyChanges(TRUE);
            return IDOK;
        });
    EXPECT_TRUE(frame->ExecuteCommand(ID_RULES_EDIT));
    EXPECT_TRUE(doc->IsSectionDirty(DIRTY_RULES));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(UnitTypes(), (std::vector<int>{0, 2, 1}));
    ASSERT_EQ(doc->GetUndoCount(), 1);
    EXPECT_EQ(doc->GetUndoName(), "编辑规则");
    doc->Undo();
    EXPECT_EQ(UnitTypes(), types);
    EXPECT_EQ(Units().m_table[0].m_class, DOMAIN_LAND);
    EXPECT_EQ(doc->m_nDirtySections, dirty);

    // Deleting a unit type on the page reaches the map through the document at once: its
    // units go, later types move down. Closed with Cancel, the change is kept all the same.
    driver.ExpectDialog(
        [&](CDialog&)
        {
            driver.ExpectMessage(273, IDYES);
            Units().OnDelete();
            EXPECT_EQ(UnitTypes(), (std::vector<int>{1, 0}));
            Sheet().SetActivePage(kTabWorldSize);
            Sheet().CancelSheet();
            return IDCANCEL;
        });
    EXPECT_TRUE(frame->ExecuteCommand(ID_RULES_EDIT));
    EXPECT_EQ(Units().m_table.size(), 2u);
    EXPECT_EQ(UnitTypes(), (std::vector<int>{1, 0}));
    EXPECT_EQ(doc->GetUndoCount(), 1);
    EXPECT_TRUE(doc->IsSectionDirty(DIRTY_RULES));
    // The page list shows the page last shown; a plain edit reopens on it.
    EXPECT_EQ(PageList()->GetCurSel(), kTabWorldSize);
    driver.ExpectDialog(
        [&](CDialog&)
        {
            EXPECT_EQ(Sheet().GetActiveIndex(), kTabWorldSize);
            Sheet().ApplyChanges(TRUE);
            return IDOK;
        });
    doc->EditRules();
    EXPECT_EQ(doc->GetUndoCount(), 1);

    // A page command opens on its own page.
    driver.ExpectDialog(
        [&](CDialog&)
        {
            EXPECT_EQ(Sheet().GetActiveIndex(), 3);
            Sheet().ApplyChanges(TRUE);
            return IDOK;
        });
    EXPECT_TRUE(frame->ExecuteCommand(ID_RULES_PAGES[3]));
    EXPECT_EQ(PageList()->GetCurSel(), 3);

    // Choosing a page in the list opens the sheet on it.
    driver.ExpectDialog(
        [&](CDialog&)
        {
            EXPECT_EQ(Sheet().GetActiveIndex(), 5);
            Sheet().ApplyChanges(TRUE);
            return IDOK;
        });
    auto* list = qobject_cast<QComboBox*>(PageList()->GetSafeHwnd());
    ASSERT_TRUE(list);
    list->setCurrentIndex(5);
    emit list->activated(5);
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_EQ(PageList()->GetCurSel(), 5);
}

// Every way out of the sheet, after an edit in a control and without one: an edit is in the
// records whichever way the sheet closes (the one button is a close button), marks the rules
// changed and keeps the undo point, which undo and redo go through; no edit keeps nothing.
TEST_F(RulesCommands, EveryCloseOfTheSheetKeepsTheUndoPointOnlyAfterAnEdit)
{
    BuildSampleScenario(*doc);
    auto& levels = static_cast<CPropPageExperience&>(Sheet().Page(kTabExperience)).m_table;
    ASSERT_FALSE(levels.empty());
    const std::int32_t before = levels[0].m_hitPointsBase;
    ASSERT_NE(before, 7);
    const struct
    {
        const char* how;
        std::function<void(CDialog&)> close;
    } closes[] = {
        {"OK", [](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK); }},
        {"Cancel", [](CDialog& d) { d.SendMessage(WM_COMMAND, IDCANCEL); }},
        {"close box", [](CDialog& d) { d.GetSafeHwnd()->close(); }},
        {"Escape",
         [](CDialog& d)
         {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d.GetSafeHwnd(), &esc);
         }},
    };
    for (const auto& c : closes)
        for (bool edit : {false, true})
        {
            const std::string what = std::string(c.how) + (edit ? " after an edit" : " without an edit");
            doc->ClearAll();
            doc->SetModifiedFlag(FALSE);
            levels[0].m_hitPointsBase = before;
            bool ended = false;
            driver.ExpectDialog(
                [&](CDialog& dlg)
                {
                    EXPECT_EQ(Sheet().GetActiveIndex(), kTabExperience) << what;
                    if (edit)
                        Sheet().Page(kTabExperience).GetDlgItem(IDC_HITPOINTS)->SetWindowText("7");
                    c.close(dlg);
                    ended = !dlg.GetSafeHwnd()->isVisible();
                    return IDCANCEL;
                });
            doc->EditRulesPage(kTabExperience);
            EXPECT_TRUE(ended) << what;
            EXPECT_EQ(levels[0].m_hitPointsBase, edit ? 7 : before) << what;
            EXPECT_EQ(doc->IsModified() != FALSE, edit) << what;
            EXPECT_EQ(doc->IsSectionDirty(DIRTY_RULES) != FALSE, edit) << what;
            EXPECT_EQ(doc->GetUndoCount(), edit ? 1 : 0) << what;
            EXPECT_EQ(doc->GetRedoCount(), 0) << what;
            if (!edit)
                continue;
            EXPECT_EQ(doc->GetUndoName(), "编辑规则") << what;
            doc->Undo();
            EXPECT_EQ(levels[0].m_hitPointsBase, before) << what;
            EXPECT_FALSE(doc->IsModified()) << what;
            EXPECT_EQ(doc->GetRedoCount(), 1) << what;
            doc->Redo();
            EXPECT_EQ(levels[0].m_hitPointsBase, 7) << what;
            EXPECT_TRUE(doc->IsModified()) << what;
            EXPECT_TRUE(doc->IsSectionDirty(DIRTY_RULES)) << what;
            EXPECT_EQ(doc->GetUndoCount(), 1) << what;
        }
    EXPECT_EQ(driver.Pending(), 0u);
}
