// The shared dialogs, each driven through the scripted modal driver.
#include "Button.h"
#include "ChooseEntryDlg.h"
#include "ChooseOwnerDlg.h"
#include "CodePage.h"
#include "ComboBox.h"
#include "ImportPartsDlg.h"
#include "NameEntryDlg.h"
#include "OptionsDlg.h"
#include "ProgressDlg.h"
#include "RulesPageBar.h"
#include "ScriptedDriver.h"
#include "StringTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
// Drives the shared dialogs without a user. For a modal dialog, a test registers a callback with
// the scripted driver and then calls DoModal; the callback inspects and operates the open dialog,
// and the assertions after DoModal check the result. A click that ends the dialog decides that
// result, and the callback's return value counts only when the dialog is still open. Dialogs that
// need lists get them from a fake document that also logs the requests. The progress dialog and
// the rules page bar are not modal, so their tests create them directly and use no driver.
void Click(CWnd& dlg, UINT id)
{
    // click() emits its signals before it returns, so a test can check the effect of the press on
    // its next line. The id must belong to an existing button, since the results of the lookup and
    // the cast are used directly.
    qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id)->GetSafeHwnd())->click();
}

// Answers the fill requests of the dialogs as the rules and the scenario would.
class CFakeDocument : public IDataRequestTarget
{
public:
    std::vector<std::string> tribes{"蛮族甲", "蛮族乙"};
    // The number is the race's own index, handed over as item data, and need not match the
    // position in the list: the second entry carries 4, and the owner test expects 4 back for it.
    std::vector<std::pair<std::string, int>> playableRaces{{"罗马", 1}, {"希腊", 4}};
    std::vector<std::string> players{"玩家1", "玩家2", "玩家3"};
    std::vector<std::string> entries{"城市甲", "城市乙"};
    std::vector<std::pair<UINT, int>> asked; // code, asker

    // Answers through the sink of the request: 1 means the request was recognised, even if its
    // list is empty, and 0 means nothing was added. Races are given only for request index 1.
    int DataRequest(UINT code, CDataRequest* r, int asker) override
    {
        // Logged before the request is examined, so requests answered with 0 are counted as well.
        asked.emplace_back(code, asker);
        IItemSink* sink = r->GetSink();
        if (code == WMU_FILLTRIBES && r->GetTag() == tag::RACE)
            for (const std::string& t : tribes)
                sink->AddItem(t, 0);
        else if (code == WMU_FILLRACES && r->GetTag() == tag::RACE && r->GetIndex() == 1)
            for (auto& [name, index] : playableRaces)
                sink->AddItem(name, index);
        else if (code == WMU_FILLCOMBO && r->GetTag() == tag::LEAD)
            for (const std::string& p : players)
                sink->AddItem(p, 0);
        else if (code == WMU_FILLCOMBO && r->GetTag() == tag::CITY)
            for (const std::string& e : entries)
                sink->AddItem(e, 0);
        else
            return 0;
        return 1;
    }
};
} // namespace

TEST(SharedDialogNameEntry, NameLimitCaptionAndPrompt)
{
    // The length limit counts bytes in the active code page. In 936 each of these Chinese
    // characters takes two bytes, so the cases depend on this being set first.
    sys::SetCodePage(936);
    struct Case
    {
        const char* typed;
        int maxBytes;
        bool accepted;
    };
    // With a limit of 4, two Chinese characters (2 + 2 bytes) just fit, while the added x makes 5
    // and is refused. Empty text is accepted, and eight ASCII letters exactly fill a limit of 8.
    const Case cases[] = {{"城墙", 4, true}, {"城墙x", 4, false}, {"", 4, true}, {"abcdefgh", 8, true}};
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.typed);
        CScriptedDriver driver;
        CNameEntryDlg dlg;
        // The record text holds code page bytes, so the UTF-8 literal is converted first; the edit
        // field shows it as UTF-8 again.
        dlg.SetName(CRecordText::FromBytes(sys::Utf8ToCodePage("旧名")), tc.maxBytes);
        dlg.SetCaption("添加建筑");
        dlg.SetPrompt("输入建筑名称:");
        bool stayedOpen = false;
        driver.ExpectDialog(
            [&](CDialog&)
            {
                EXPECT_EQ("添加建筑", dlg.GetWindowText());
                EXPECT_EQ("输入建筑名称:", dlg.GetDlgItem(1524)->GetWindowText());
                EXPECT_EQ("旧名", dlg.GetDlgItem(1523)->GetWindowText());
                dlg.GetDlgItem(1523)->SetWindowText(tc.typed); // as a paste would leave it
                // The expected message has to be registered before the click, because the click
                // itself raises it.
                if (!tc.accepted)
                    driver.ExpectMessage(AFX_IDP_PARSE_STRING_SIZE);
                Click(dlg, IDOK);
                // Must be read here: returning from the callback closes a dialog that is still
                // open, and the difference would be lost.
                stayedOpen = !dlg.IsEnded();
                // Closes the dialog after a refused OK. In the accepted cases the click has
                // already ended it, so DoModal still gives IDOK.
                return IDCANCEL;
            });
        int result = dlg.DoModal();
        EXPECT_EQ(!tc.accepted, stayedOpen);
        EXPECT_EQ(tc.accepted ? IDOK : IDCANCEL, result);
        if (tc.accepted)
        {
            EXPECT_EQ(sys::Utf8ToCodePage(tc.typed), dlg.GetName().Bytes());
        }
        else
        {
            // The limit is part of the message text. The literal 4 fits because the one refused
            // case uses that limit.
            EXPECT_EQ("请输入不超过 4 的字符.", driver.Shown().at(0).text);
        }
    }
}

// No caption, prompt or name is set here, so the texts checked are those the dialog brings itself.
TEST(SharedDialogNameEntry, DefaultsOfTheLayout)
{
    CScriptedDriver driver;
    CNameEntryDlg dlg;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            EXPECT_EQ("添加/更名", dlg.GetWindowText());
            EXPECT_EQ("输入新名称:", dlg.GetDlgItem(1524)->GetWindowText());
            return IDCANCEL;
        });
    dlg.DoModal();
}

TEST(SharedDialogChooseEntry, SourcesExtraListAndSelection)
{
    struct Case
    {
        const char* name;
        // Selects the source of the list: 0 an array, 1 a data request to the document, 2 a string
        // id.
        int mode;
        int initial;
        int pick; // -1: keep what the dialog selected
        std::vector<std::string> expectItems;
        int expectSelected;
        std::string expectResult;
    };
    // The extra list comes after the items of each source, so it does not shift the initial index.
    // With initial index 1 the array case yields its second item; with -1 nothing is selected, and
    // OK gives an empty string.
    const Case cases[] = {
        {"array", 0, 1, -1, {"甲", "乙", "额外"}, 1, "乙"},
        {"array, no initial selection", 0, -1, -1, {"甲", "乙", "额外"}, -1, ""},
        {"string id", 2, 0, 2, {"规则", "地图", "玩家", "额外"}, 0, "玩家"},
        {"data request", 1, -1, 0, {"城市甲", "城市乙", "额外"}, -1, "城市甲"},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        CScriptedDriver driver;
        CFakeDocument doc;
        CChooseEntryDlg dlg;
        if (tc.mode == 0)
            dlg.SetList({"甲", "乙"});
        else if (tc.mode == 1)
            dlg.SetQuery(&doc, tag::CITY, DRQ_MAP);
        else
            dlg.SetListStringId(299);
        dlg.SetExtraList({"额外"});
        dlg.SetInitialSelection(tc.initial);
        // The caption is given as a string id here; 272 loads the text compared in the callback.
        dlg.SetCaption(272);
        driver.ExpectDialog(
            [&](CDialog&)
            {
                auto* combo = dlg.GetDlgItemAs<CComboBox>(1691);
                std::vector<std::string> items;
                for (int i = 0; i < combo->GetCount(); ++i)
                    items.push_back(combo->GetLBText(i));
                EXPECT_EQ(tc.expectItems, items);
                EXPECT_EQ(tc.expectSelected, combo->GetCurSel());
                EXPECT_EQ("无", dlg.GetWindowText());
                if (tc.pick >= 0)
                    combo->SetCurSel(tc.pick);
                Click(dlg, IDOK);
                return IDCANCEL;
            });
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(tc.expectResult, dlg.GetSelection());
        if (tc.mode == 1)
        {
            // The dialog asks exactly once and passes on the asker it was given in SetQuery.
            EXPECT_EQ((std::vector<std::pair<UINT, int>>{{WMU_FILLCOMBO, DRQ_MAP}}), doc.asked);
        }
    }
}

// OK is still accepted with nothing to choose, so a caller can get IDOK together with an empty
// string.
TEST(SharedDialogChooseEntry, EmptyListGivesEmptyResult)
{
    CScriptedDriver driver;
    CChooseEntryDlg dlg;
    dlg.SetList({});
    driver.ExpectDialog(
        [&](CDialog&)
        {
            Click(dlg, IDOK);
            return IDCANCEL;
        });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("", dlg.GetSelection());
}

TEST(SharedDialogChooseOwner, OwnersShownAndChosen)
{
    struct Case
    {
        const char* name;
        CMapOwner given;
        std::vector<int> disabled;
        // The owner kinds double as offsets from control id 1826, so the same value picks the
        // radio button and the expected list.
        int clickKind;  // radio to click, -1 none
        int pickInList; // item of that kind's list, -1 keep
        std::vector<bool> radiosEnabled;
        bool expectEnded;
        // These expectations are checked only when expectEnded is true; for a dialog that stayed
        // open they are placeholders.
        int expectType, expectIndex;
        std::string expectName;
    };
    // A race's index comes from its item data (4 for the second race), while a tribe or player is
    // numbered by list position: the fake adds players with data 0, yet picking item 2 must give
    // player index 2.
    const Case cases[] = {
        {"race owner shows its race",
         CMapOwner(OWNER_RACE, 4),
         {},
         -1,
         -1,
         {true, true, true, true},
         true,
         OWNER_RACE,
         4,
         "希腊"},
        {"player chosen",
         CMapOwner(OWNER_NONE, 0),
         {},
         OWNER_PLAYER,
         2,
         {true, true, true, true},
         true,
         OWNER_PLAYER,
         2,
         "玩家3"},
        {"tribe chosen",
         CMapOwner(OWNER_PLAYER, 1),
         {},
         OWNER_TRIBE,
         1,
         {true, true, true, true},
         true,
         OWNER_TRIBE,
         1,
         "蛮族乙"},
        {"none",
         CMapOwner(OWNER_PLAYER, 1),
         {},
         OWNER_NONE,
         -1,
         {true, true, true, true},
         true,
         OWNER_NONE,
         0,
         "无"},
        {"city tile: only race and player",
         CMapOwner(OWNER_RACE, 1),
         {OWNER_NONE, OWNER_TRIBE},
         -1,
         -1,
         {false, false, true, true},
         true,
         OWNER_RACE,
         1,
         "罗马"},
        // The tribe list starts on no item: OK keeps the dialog open instead of giving index 75.
        {"tribe without a selection",
         CMapOwner(OWNER_NONE, 0),
         {},
         OWNER_TRIBE,
         -1,
         {true, true, true, true},
         false,
         OWNER_NONE,
         0,
         "无"},
        // A race that is not playable is not in the list.
        {"unknown race",
         CMapOwner(OWNER_RACE, 7),
         {},
         -1,
         -1,
         {true, true, true, true},
         false,
         OWNER_NONE,
         0,
         "无"},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        CScriptedDriver driver;
        CFakeDocument doc;
        CChooseOwnerDlg dlg;
        dlg.SetDocument(&doc);
        dlg.SetOwner(tc.given);
        dlg.SetCaption(272);
        for (int k : tc.disabled)
            dlg.DisableMode(k);
        bool ended = false;
        driver.ExpectDialog(
            [&](CDialog&)
            {
                EXPECT_EQ("无", dlg.GetWindowText());
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(tc.radiosEnabled[k], dlg.GetDlgItem(1826 + k)->IsWindowEnabled() != FALSE) << k;
                // Without a click, the kind of the given owner must be the active one.
                int kind = tc.clickKind >= 0 ? tc.clickKind : tc.given.m_nType;
                if (tc.clickKind >= 0)
                    Click(dlg, 1826 + tc.clickKind);
                // Indexed by owner kind. The ids do not follow the order of the kinds: the list of
                // kind 0 has the highest id.
                const UINT lists[] = {1833, 1830, 1831, 1832};
                // Exactly one list may be enabled, the one of the active kind.
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(k == kind, dlg.GetDlgItem(lists[k])->IsWindowEnabled() != FALSE)
                        << "list " << k;
                if (tc.pickInList >= 0)
                    dlg.GetDlgItemAs<CComboBox>(lists[kind])->SetCurSel(tc.pickInList);
                Click(dlg, IDOK);
                // Taken before the callback returns IDCANCEL, which would close a dialog that
                // refused OK.
                ended = dlg.IsEnded();
                return IDCANCEL;
            });
        dlg.DoModal();
        EXPECT_EQ(tc.expectEnded, ended);
        if (tc.expectEnded)
        {
            EXPECT_EQ(tc.expectType, dlg.GetOwner().m_nType);
            EXPECT_EQ(tc.expectIndex, dlg.GetOwner().m_nIndex);
            EXPECT_EQ(tc.expectName, dlg.GetOwner().GetName());
        }
    }
}

// Three kinds are disabled because their lists are empty, and the fourth by DisableMode, which
// leaves no radio button to choose.
TEST(SharedDialogChooseOwner, EmptyListsDisableTheirKinds)
{
    CScriptedDriver driver;
    CFakeDocument doc;
    doc.tribes.clear();
    doc.players.clear();
    doc.playableRaces.clear();
    CChooseOwnerDlg dlg;
    dlg.SetDocument(&doc);
    // Index 3 has no item in the empty tribe list, so getting it back shows that the given owner
    // is kept and not rebuilt from a list.
    dlg.SetOwner(CMapOwner(OWNER_TRIBE, 3));
    dlg.DisableMode(OWNER_NONE);
    driver.ExpectDialog(
        [&](CDialog&)
        {
            for (UINT id = 1826; id <= 1829; ++id)
                EXPECT_FALSE(dlg.GetDlgItem(id)->IsWindowEnabled()) << id;
            Click(dlg, IDOK);
            return IDCANCEL;
        });
    EXPECT_EQ(IDOK, dlg.DoModal()); // every kind disabled: the current kind stands
    EXPECT_EQ(OWNER_TRIBE, dlg.GetOwner().m_nType);
    EXPECT_EQ(3, dlg.GetOwner().m_nIndex);
    for (auto& [code, asker] : doc.asked)
        EXPECT_EQ(DRQ_ANY, asker) << code;
    // One request for each of the three lists; they are logged although nothing was added.
    EXPECT_EQ(3u, doc.asked.size());
}

TEST(SharedDialogProgress, RangeStepsAndCaption)
{
    CProgressDlg dlg;
    // Each step is worth ten units: 5 steps give the range 0 to 50, and three calls of StepIt
    // reach 30.
    dlg.SetSteps(5, 272);
    ASSERT_TRUE(dlg.Create());
    int lower = -1, upper = -1;
    dlg.GetDlgItemAs<CProgressCtrl>(1713)->GetRange(lower, upper);
    EXPECT_EQ(0, lower);
    EXPECT_EQ(50, upper);
    for (int i = 0; i < 3; ++i)
        dlg.StepIt();
    EXPECT_EQ(30, dlg.GetPos());
    EXPECT_EQ("无", dlg.GetWindowText());
    dlg.DestroyWindow();
}

TEST(SharedDialogOptions, ValuesAndDefaults)
{
    struct Case
    {
        int grass, compress;
        bool pressDefault;
        bool ok;
        int expectGrass, expectCompress;
    };
    // Pressing the default button turns both options on, so 0, 0 becomes 1, 1. In the last case it
    // is pressed too, but Cancel discards the change and the members keep 0 and 1.
    const Case cases[] = {{0, 0, true, true, 1, 1}, {1, 0, false, true, 1, 0}, {0, 1, true, false, 0, 1}};
    for (const Case& tc : cases)
    {
        CScriptedDriver driver;
        COptionsDlg dlg;
        dlg.SetRandomGrassland(tc.grass);
        dlg.SetCompressFile(tc.compress);
        driver.ExpectDialog(
            [&](CDialog&)
            {
                EXPECT_EQ(tc.grass, dlg.GetDlgItemAs<CButton>(1719)->GetCheck());
                EXPECT_EQ(tc.compress, dlg.GetDlgItemAs<CButton>(1849)->GetCheck());
                if (tc.pressDefault)
                    Click(dlg, 1720);
                Click(dlg, tc.ok ? IDOK : IDCANCEL);
                // Has no effect on the result, since OK or Cancel has already ended the dialog.
                return 0;
            });
        EXPECT_EQ(tc.ok ? IDOK : IDCANCEL, dlg.DoModal());
        EXPECT_EQ(tc.expectGrass, dlg.m_nRandomGrassland);
        EXPECT_EQ(tc.expectCompress, dlg.m_nCompressFile);
    }
}

namespace
{
// Clicks the state image of item as the user would, then lets the posted notice run.
void ClickState(CImportPartsDlg& dlg, HTREEITEM item)
{
    CTreeCtrl& tree = dlg.Tree();
    CRect r = tree.GetStateImageRect(item);
    // The centre of the state image, in viewport coordinates; a point on the item's text would not
    // be a click on its check box.
    QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QWidget* viewport = static_cast<QTreeWidget*>(tree.GetSafeHwnd())->viewport();
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the release at once, but the notice it causes is only posted. Without the
    // processEvents call after it, a following State call could still see the old image.
    QApplication::sendEvent(viewport, &release);
    QApplication::processEvents();
}

// Searches the direct children only and returns the first with exactly this text, or nullptr if
// there is none.
HTREEITEM Child(CTreeCtrl& tree, HTREEITEM root, const std::string& text)
{
    for (HTREEITEM c = tree.GetChildItem(root); c; c = tree.GetNextSiblingItem(c))
        if (tree.GetItemText(c) == text)
            return c;
    return nullptr;
}

// The state image index sits in bits 12 to 15 of the item state. In this tree 1 is unchecked, 2
// checked and 3 mixed.
UINT State(CTreeCtrl& tree, HTREEITEM item)
{
    return tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12;
}
} // namespace

TEST(SharedDialogImportParts, CheckStateRulesAndMask)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, std::string>> clicks; // root, child text ("" = the root)
        UINT expectMapRoot;
        SectionMask expectMask;
    };
    // Starts from an empty mask, so sections not named in a case are expected to be absent.
    auto mask = [](std::uint32_t rules, std::uint32_t map, std::uint32_t scen)
    {
        SectionMask m = SectionMask::None();
        m.Rules() = rules;
        m.Map() = map;
        m.Scenario() = scen;
        return m;
    };
    // A root shows 2 when all its children are checked, 3 when some are, and 1 when none is.
    // Clicking a mixed root clears its children instead of completing them. The world map child
    // alone contributes four section bits, so five children cover all of 0xFF. Clicks under the
    // other roots leave the map root at 1.
    const Case cases[] = {
        {"nothing", {}, 1, mask(0, 0, 0)},
        {"one map child: root mixed", {{1, "城市"}}, 3, mask(0, MAPSEC_CITY, 0)},
        {"a child toggles back", {{1, "城市"}, {1, "城市"}}, 1, mask(0, 0, 0)},
        {"all five map children",
         {{1, "城市"}, {1, "殖民地"}, {1, "Vorn起源地"}, {1, "单位"}, {1, "世界地图"}},
         2,
         mask(0, 0xFF, 0)},
        {"world map takes four sections",
         {{1, "世界地图"}},
         3,
         mask(0, MAPSEC_WMAP | MAPSEC_CONT | MAPSEC_TILE | MAPSEC_WCHR, 0)},
        {"root checks all", {{1, ""}}, 2, mask(0, 0xFF, 0)},
        {"checked root unchecks all", {{1, ""}, {1, ""}}, 1, mask(0, 0, 0)},
        {"mixed root becomes unchecked", {{1, "单位"}, {1, ""}}, 1, mask(0, 0, 0)},
        {"rules and players",
         {{0, "科技"}, {0, "地形"}, {2, "玩家数据"}},
         1,
         mask(RULESEC_TECH | RULESEC_TERR, 0, SCENSEC_LEAD)},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        CScriptedDriver driver;
        CImportPartsDlg dlg;
        UINT mapRoot = 0;
        driver.ExpectDialog(
            [&](CDialog&)
            {
                CTreeCtrl& tree = dlg.Tree();
                // Clicks are aimed at viewport coordinates, so the tree gets a definite size, with
                // room for its rows, before any rectangle is requested.
                static_cast<QTreeWidget*>(tree.GetSafeHwnd())->resize(300, 600);
                EXPECT_EQ(dlg.GetRoot(0), tree.GetSelectedItem());
                for (auto& [root, text] : tc.clicks)
                {
                    HTREEITEM item = text.empty() ? dlg.GetRoot(root) : Child(tree, dlg.GetRoot(root), text);
                    // An ASSERT macro cannot be used in a callback that returns a value, so the
                    // failure is recorded and the click on a null item is skipped.
                    EXPECT_NE(nullptr, item) << text;
                    if (item)
                        ClickState(dlg, item);
                }
                // Read while the dialog is open and compared after DoModal, next to the mask.
                mapRoot = State(tree, dlg.GetRoot(1));
                for (int r = 0; r < 3; ++r) // children are never mixed
                    for (HTREEITEM c = tree.GetChildItem(dlg.GetRoot(r)); c; c = tree.GetNextSiblingItem(c))
                        EXPECT_NE(3u, State(tree, c)) << tree.GetItemText(c);
                Click(dlg, IDOK);
                return IDCANCEL;
            });
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(tc.expectMapRoot, mapRoot);
        EXPECT_TRUE(tc.expectMask == dlg.GetMask()) << std::hex << dlg.GetMask().Rules() << " "
                                                    << dlg.GetMask().Map() << " " << dlg.GetMask().Scenario();
    }
}

TEST(SharedDialogImportParts, TreeContents)
{
    CScriptedDriver driver;
    CImportPartsDlg dlg;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            CTreeCtrl& tree = dlg.Tree();
            std::vector<std::string> roots;
            for (HTREEITEM r = tree.GetRootItem(); r; r = tree.GetNextSiblingItem(r))
            {
                roots.push_back(tree.GetItemText(r));
                EXPECT_EQ(1u, State(tree, r));
            }
            EXPECT_EQ((std::vector<std::string>{"规则", "地图", "玩家"}), roots);
            int rulesChildren = 0;
            std::uint32_t bits = 0;
            std::string previous;
            for (HTREEITEM c = tree.GetChildItem(dlg.GetRoot(0)); c; c = tree.GetNextSiblingItem(c))
            {
                ++rulesChildren;
                bits |= static_cast<std::uint32_t>(tree.GetItemData(c));
                // The empty starting value sorts before any text, so the first child passes. Equal
                // neighbours would pass too.
                EXPECT_LE(QString::fromStdString(previous),
                          QString::fromStdString(tree.GetItemText(c))); // sorted
                previous = tree.GetItemText(c);
                EXPECT_NE("风格", tree.GetItemText(c)); // the flavors are not offered
            }
            EXPECT_EQ(16, rulesChildren);
            // The item data of the children, combined, must cover all sixteen low bits; together
            // with the count this catches a child that repeats another's section.
            EXPECT_EQ(0xFFFFu, bits);
            EXPECT_EQ(static_cast<std::intptr_t>(RULESEC_RACE),
                      tree.GetItemData(Child(tree, dlg.GetRoot(0), "Vorn")));
            return IDCANCEL;
        });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // After Cancel with no box clicked the mask is empty.
    EXPECT_TRUE(SectionMask::None() == dlg.GetMask());
}

TEST(SharedDialogRulesPageBar, PageListMessagesAndNotifications)
{
    struct COwner : CWnd
    {
        std::vector<std::pair<UINT, int>> commands;
        BOOL OnCommand(WPARAM w, LPARAM) override
        {
            // A command packs the control id into the low word of wParam and the notification code
            // into the high word.
            commands.emplace_back(LOWORD(w), static_cast<int>(HIWORD(w)));
            return TRUE;
        }
    } owner;
    QWidget host;
    CRulesPageBar bar;
    // Commands go to the owner, while the widget is placed in the host. Both are declared before
    // the bar, so they are destroyed after it.
    ASSERT_TRUE(bar.Create(&owner, &host));
    CComboBox* list = bar.GetPageList();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(17, list->GetCount());
    EXPECT_EQ("Citizens", list->GetLBText(0));
    EXPECT_EQ("World Sizes", list->GetLBText(16));
    // The page messages take effect only for wParam 1684; a new bar starts on page 0.
    EXPECT_EQ(0, bar.OnGetRulesPage(1684, 0));
    EXPECT_EQ(1, bar.OnSetRulesPage(1684, 11));
    EXPECT_EQ(11, bar.OnGetRulesPage(1684, 0));
    EXPECT_EQ(1683, bar.OnGetRulesPage(1683, 0)); // another wParam comes back unchanged
    // The returned 1 does not show whether the page was set, as a successful call returns 1 as
    // well. The list still being on 11 afterwards proves that page 3 was ignored.
    EXPECT_EQ(1, bar.OnSetRulesPage(1, 3));
    EXPECT_EQ(11, list->GetCurSel());
    EXPECT_TRUE(owner.commands.empty()); // programmatic selection sends nothing
    Click(bar, 1683);
    // Comparing the whole log shows that the click sends one command and no other.
    EXPECT_EQ((std::vector<std::pair<UINT, int>>{{1683, BN_CLICKED}}), owner.commands);
}
