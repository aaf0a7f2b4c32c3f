// The world settings dialog, driven through the scripted modal driver: what it shows of the
// map, every way to close it, what OK writes, and the validation that keeps it open.
#include "WorldSettingsDlg.h"
#include "Button.h"
#include "DataExchange.h"
#include "ScriptedDriver.h"
#include "SettingsFixture.h"
#include "SpinButtonCtrl.h"
#include "SpinButtonWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using W = CWorldCharRecord;

// Ids of the dialog's controls, which the tests use to find them. Each size has two controls: an
// edit that holds the number and a spin that steps it, so kWidthSpin goes with kWidth and
// kHeightSpin with kHeight.
constexpr UINT kWorldSize = 1712, kOcean = 1696, kClimate = 1698, kAge = 1700, kLandform = 1702,
               kTemperature = 1704, kBarbarians = 1706, kUseSeed = 1707, kSeed = 1708, kPolar = 1857,
               kWrapX = 1858, kWrapY = 1859, kWidth = 1869, kWidthSpin = 1870, kHeight = 1871,
               kHeightSpin = 1872;

// The chosen values of a map, as the map keeps them.
struct Chosen
{
    // The order matters, as the tests fill this by position: {0, 1, 2, 1, 1, 0, 2} is ocean 0,
    // climate 1, age 2, landform 1, temperature 1, barbarians 0, size 2. Barbarians run from -1
    // (none) to 4 (random), one below their list item; the other values equal their item's index.
    int ocean, climate, age, landform, temperature, barbarians, worldSize;
};

struct Fixture
{
    // Declared before the map, so it is built first and destroyed last: the map is made with this
    // document and does not outlive it.
    CSettingsDoc doc;
    CScenarioMap map;

    // A null pointer takes the document's own world sizes; otherwise the document is built from
    // the given ones, for tests that need another number of them.
    explicit Fixture(const std::vector<CSettingsDoc::Size>* sizes = nullptr)
        : doc(sizes ? CSettingsDoc(*sizes) : CSettingsDoc())
    {
        MakeMap(map, doc, 80, 50, TERRAIN_OCEAN);
        Set({0, 1, 2, 1, 1, 0, 2});
        // X wrap and polar ice are on and y wrap is off, so the polar box starts both checked and
        // enabled, and turning y wrap on has a visible effect on it.
        map.m_worldFlags = WORLD_WRAP_X | WORLD_POLAR_ICE;
        // A seed other than zero, so that a test can tell a kept seed from one that was cleared.
        map.m_seed = 12345;
    }
    // Stores the values unchecked, so a test can also put in ones that no list item stands for,
    // such as ocean 7 or barbarians -5.
    void Set(const Chosen& c)
    {
        auto& v = map.m_worldChar.m_values;
        v[W::OCEAN] = c.ocean;
        v[W::CLIMATE] = c.climate;
        v[W::AGE] = c.age;
        v[W::LANDFORM] = c.landform;
        v[W::TEMPERATURE] = c.temperature;
        v[W::BARBARIANS] = c.barbarians;
        v[W::WORLD_SIZE] = c.worldSize;
    }
    // Reads back in the field order of Chosen. The initializer goes by position and all fields are
    // int, so two swapped entries would still compile and mix up the results.
    Chosen Get() const
    {
        const auto& v = map.m_worldChar.m_values;
        return {v[W::OCEAN],       v[W::CLIMATE],    v[W::AGE],       v[W::LANDFORM],
                v[W::TEMPERATURE], v[W::BARBARIANS], v[W::WORLD_SIZE]};
    }
};

// Compares field by field; a field added to Chosen has to be added here too, or a difference in it
// would go unnoticed. Set, Get and the output operator need it as well.
bool operator==(const Chosen& a, const Chosen& b)
{
    return a.ocean == b.ocean && a.climate == b.climate && a.age == b.age && a.landform == b.landform &&
           a.temperature == b.temperature && a.barbarians == b.barbarians && a.worldSize == b.worldSize;
}
// Lets a failed comparison print the values by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Chosen& c)
{
    return os << "{ocean " << c.ocean << ", climate " << c.climate << ", age " << c.age << ", landform "
              << c.landform << ", temperature " << c.temperature << ", barbarians " << c.barbarians
              << ", size " << c.worldSize << "}";
}

// Everything the dialog may write, to see that nothing was.
struct MapState
{
    CWorldCharRecord chars;
    int flags, width, height, seed;
    // Compares the members in turn, the whole record of world values included, so a change to a
    // value the dialog has no list for is noticed as well.
    bool operator==(const MapState&) const = default;
};
// Copies the values, so the result keeps the state from before the dialog ran while the map itself
// may change. The four ints must stay in the order MapState declares them.
MapState StateOf(const CScenarioMap& m)
{
    return {m.m_worldChar, m.m_worldFlags, m.m_width, m.m_height, m.m_seed};
}

bool Checked(CDialog& dlg, UINT id)
{
    return dlg.IsDlgButtonChecked(id) == BST_CHECKED;
}
// The control has to exist, since the result of GetDlgItem is used at once. The comparison with
// FALSE turns the BOOL into a bool.
bool Enabled(CDialog& dlg, UINT id)
{
    return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}
// Replaces the whole text in one go rather than adding to it: "20" typed over "abc" leaves "20".
void Type(CDialog& dlg, UINT id, const std::string& text)
{
    dlg.GetDlgItem(id)->SetWindowText(text);
}

// Runs the dialog on f's map; act plays the user and returns the driver's code.
int Show(Fixture& f, CScriptedDriver& driver, CWorldSettingsDlg& dlg,
         std::function<int(CWorldSettingsDlg&)> act)
{
    // The map has to be set before DoModal, because the dialog fills its controls from it on
    // opening. The script is queued before DoModal too, as that call does not return until the
    // dialog is over.
    dlg.SetMap(&f.map);
    // Tests that close the dialog themselves return the opposite code from act, for example
    // IDCANCEL after a click on OK. The result they then check can only come from the dialog's own
    // closing, not from the script.
    driver.ExpectDialog([&](CDialog&) { return act(dlg); });
    return dlg.DoModal();
}
} // namespace

TEST(WorldSettingsDialog, ShowsTheMapsSettings)
{
    struct Case
    {
        const char* what;
        Chosen chosen;
        // The seed is a signed int in the map but is shown unsigned, so -1 appears as 4294967295.
        int flags, width, height, seed;
        // Expected selections in the order ocean, climate, age, landform, temperature,
        // barbarians, world size.
        std::vector<int> selections;
        // Whether the polar box is checked and whether it is enabled are separate: with y wrap on,
        // the second case expects it checked but disabled.
        bool polar, polarEnabled, wrapX, wrapY;
        const char* seedText;
    };
    // Barbarians -1, 4 and 9 cover no barbarians (item 0), random (item 5) and a value without an
    // item (selection -1). In the third case landform 0 and temperature 2 are valid among invalid
    // neighbours, which shows that one list without a selection does not disturb the others. Age 4
    // and size 5 are each just one past the last item.
    const Case cases[] = {
        {"chosen values, no barbarians",
         {0, 1, 2, 1, 1, -1, 2},
         WORLD_WRAP_X | WORLD_POLAR_ICE,
         80,
         50,
         12345,
         {0, 1, 2, 1, 1, 0, 2},
         true,
         true,
         true,
         false,
         "12345"},
        {"every value random, y wrap",
         {3, 3, 3, 3, 3, 4, 4},
         WORLD_WRAP_Y | WORLD_POLAR_ICE,
         362,
         16,
         -1,
         {3, 3, 3, 3, 3, 5, 4},
         true,
         false,
         false,
         true,
         "4294967295"},
        {"values a file may hold that no item has",
         {7, -1, 4, 0, 2, 9, 5},
         0,
         100,
         100,
         0,
         {-1, -1, -1, 0, 2, -1, -1},
         false,
         true,
         false,
         false,
         "0"},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.what);
        Fixture f;
        f.Set(tc.chosen);
        // The fields are set directly on the 80 x 50 map; it is not built anew at the new size.
        f.map.m_worldFlags = tc.flags;
        f.map.m_width = tc.width;
        f.map.m_height = tc.height;
        f.map.m_seed = tc.seed;
        CScriptedDriver driver;
        CWorldSettingsDlg dlg;
        const int code = Show(f, driver, dlg,
                              [&](CWorldSettingsDlg& d)
                              {
                                  EXPECT_EQ("世界设置", d.GetWindowText());
                                  // Must follow the order of the selections in the table, with
                                  // world size last although its id is among the lowest.
                                  const UINT combos[] = {kOcean,       kClimate,    kAge,      kLandform,
                                                         kTemperature, kBarbarians, kWorldSize};
                                  std::vector<int> sel;
                                  for (UINT id : combos)
                                      sel.push_back(Selected(d, id));
                                  EXPECT_EQ(tc.selections, sel);
                                  EXPECT_EQ(tc.polar, Checked(d, kPolar));
                                  EXPECT_EQ(tc.polarEnabled, Enabled(d, kPolar));
                                  EXPECT_EQ(tc.wrapX, Checked(d, kWrapX));
                                  EXPECT_EQ(tc.wrapY, Checked(d, kWrapY));
                                  // The seed box starts cleared and its edit disabled, holding the
                                  // map's seed.
                                  EXPECT_FALSE(Checked(d, kUseSeed));
                                  EXPECT_FALSE(Enabled(d, kSeed));
                                  EXPECT_EQ(tc.seedText, d.GetDlgItemText(kSeed));
                                  EXPECT_EQ(std::to_string(tc.width), d.GetDlgItemText(kWidth));
                                  EXPECT_EQ(std::to_string(tc.height), d.GetDlgItemText(kHeight));
                                  // Nothing was clicked to close the dialog, so here the script's
                                  // own code is what ends it.
                                  return IDCANCEL;
                              });
        EXPECT_EQ(IDCANCEL, code);
    }
}

TEST(WorldSettingsDialog, ListsAndSpins)
{
    Fixture f;
    CScriptedDriver driver;
    CWorldSettingsDlg dlg;
    Show(f, driver, dlg,
         [&](CWorldSettingsDlg& d)
         {
             using L = std::vector<std::string>;
             EXPECT_EQ((L{"微小", "小", "标准", "大", "巨大"}), Items(d, kWorldSize));
             // The position in a list is the value that gets stored, so the order of the texts
             // matters as much as their wording. "Random" comes last, as item 3, in this list and
             // the three after it; the world sizes have no such item.
             EXPECT_EQ((L{"80% 海洋", "70% 海洋", "60% 海洋", "随机"}), Items(d, kOcean));
             EXPECT_EQ((L{"干旱", "中等", "湿润", "随机"}), Items(d, kClimate));
             EXPECT_EQ((L{"30亿年", "40亿年", "50亿年", "随机"}), Items(d, kAge));
             EXPECT_EQ((L{"群岛", "分离的大陆", "相连的大陆", "随机"}), Items(d, kLandform));
             EXPECT_EQ((L{"寒冷", "正常", "温暖", "随机"}), Items(d, kTemperature));
             // Six items for the stored values -1 to 4: item 0 is stored as -1 and the last,
             // random, as 4.
             EXPECT_EQ((L{"无野蛮人", "安逸清闲", "微起波澜", "不得安静", "肆虐无度", "随机"}),
                       Items(d, kBarbarians));
             EXPECT_EQ("两极冰盖", d.GetDlgItemText(kPolar));
             EXPECT_EQ("允许X-卷绕", d.GetDlgItemText(kWrapX));
             EXPECT_EQ("允许Y-卷绕", d.GetDlgItemText(kWrapY));

             // Both spins: 16..362, each arrow press two, held at the ends.
             struct Spin
             {
                 UINT spin, edit;
             };
             for (Spin s : {Spin{kWidthSpin, kWidth}, Spin{kHeightSpin, kHeight}})
             {
                 auto* spin = d.GetDlgItemAs<CSpinButtonCtrl>(s.spin);
                 if (!spin)
                 {
                     // A fatal assertion cannot be used in a lambda that returns int, so a missing
                     // spin is recorded as a failure and skipped before its pointer is used.
                     ADD_FAILURE() << "no spin " << s.spin;
                     continue;
                 }
                 int lo = 0, hi = 0;
                 spin->GetRange32(lo, hi);
                 EXPECT_EQ(16, lo);
                 EXPECT_EQ(362, hi);
                 // The arrows are pressed on the widget behind the control. The cast is unchecked
                 // and relies on a spin control's window being a VornUpDown.
                 auto* arrows = static_cast<VornUpDown*>(spin->GetSafeHwnd());
                 Type(d, s.edit, "100");
                 arrows->Step(true, 6000); // held a while: still two
                 EXPECT_EQ("102", d.GetDlgItemText(s.edit));
                 arrows->Step(false);
                 arrows->Step(false);
                 // Two single presses down from 102: 100, then 98.
                 EXPECT_EQ("98", d.GetDlgItemText(s.edit));
                 Type(d, s.edit, "361");
                 arrows->Step(true);
                 // 361 + 2 would be 363, past the end, so the value stops at 362 instead of
                 // staying put or wrapping round.
                 EXPECT_EQ("362", d.GetDlgItemText(s.edit));
                 Type(d, s.edit, "17");
                 arrows->Step(false);
                 // 17 - 2 would be 15, below the range, so it stops at 16.
                 EXPECT_EQ("16", d.GetDlgItemText(s.edit));
             }
             return IDCANCEL;
         });
    // The world sizes came through the map, which asks as itself.
    EXPECT_EQ(std::vector<int>{DRQ_MAP}, f.doc.fills);
}

TEST(WorldSettingsDialog, EveryCloseButOkLeavesTheMap)
{
    const char* ways[] = {"Cancel", "Escape", "close box"};
    for (int how = 0; how < 3; ++how)
    {
        SCOPED_TRACE(ways[how]);
        Fixture f;
        // Taken before the dialog opens, so that anything written on opening would show up as well
        // as anything written on closing.
        const MapState before = StateOf(f.map);
        CScriptedDriver driver;
        CWorldSettingsDlg dlg;
        const int code = Show(f, driver, dlg,
                              [&](CWorldSettingsDlg& d)
                              {
                                  // Change everything first.
                                  Pick(d, kWorldSize, 4);
                                  Pick(d, kOcean, 2);
                                  Pick(d, kBarbarians, 5);
                                  Click(d, kWrapY);
                                  Click(d, kWrapX);
                                  // The seed edit is disabled until its box is checked, so the box
                                  // comes first. The width is likewise typed after the world size
                                  // is picked, since that pick overwrites both sizes.
                                  Click(d, kUseSeed);
                                  Type(d, kSeed, "99");
                                  Type(d, kWidth, "200");
                                  if (how == 0)
                                      Click(d, IDCANCEL);
                                  else if (how == 1)
                                  {
                                      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                      // sendEvent delivers the key at once and does not take
                                      // ownership, so the event can live on the stack and the
                                      // dialog has already ended when IsEnded is asked.
                                      QApplication::sendEvent(d.GetSafeHwnd(), &esc);
                                  }
                                  else
                                      d.GetSafeHwnd()->close();
                                  EXPECT_TRUE(d.IsEnded());
                                  // The opposite of the expected result: if closing did not set
                                  // the code itself, the check for IDCANCEL below would fail.
                                  return IDOK;
                              });
        EXPECT_EQ(IDCANCEL, code);
        EXPECT_TRUE(before == StateOf(f.map));
    }
}

TEST(WorldSettingsDialog, OkWritesTheChoices)
{
    struct Case
    {
        const char* what;
        std::function<void(CWorldSettingsDlg&)> act;
        Chosen chosen;
        // The complete flags word expected after OK, not just the bits that changed.
        int flags, width, height;
    };
    // The fixture's map: {0, 1, 2, 1, 1, 0, 2}, x wrap and polar ice, 80 x 50.
    const Case cases[] = {
        {"nothing changed",
         [](CWorldSettingsDlg&) {},
         {0, 1, 2, 1, 1, 0, 2},
         WORLD_WRAP_X | WORLD_POLAR_ICE,
         80,
         50},
        {"every list",
         [](CWorldSettingsDlg& d)
         {
             // Each pick differs from the fixture's value, so a list that was not written would
             // show. Barbarians item 3 is stored as 2, the other items under their own index.
             Pick(d, kOcean, 1);
             Pick(d, kClimate, 2);
             Pick(d, kAge, 0);
             Pick(d, kLandform, 3);
             Pick(d, kTemperature, 2);
             Pick(d, kBarbarians, 3);
         },
         {1, 2, 0, 3, 2, 2, 2},
         WORLD_WRAP_X | WORLD_POLAR_ICE,
         80,
         50},
        {"random barbarians",
         [](CWorldSettingsDlg& d) { Pick(d, kBarbarians, 5); },
         {0, 1, 2, 1, 1, 4, 2},
         WORLD_WRAP_X | WORLD_POLAR_ICE,
         80,
         50},
        {"no barbarians",
         [](CWorldSettingsDlg& d) { Pick(d, kBarbarians, 0); },
         {0, 1, 2, 1, 1, -1, 2},
         WORLD_WRAP_X | WORLD_POLAR_ICE,
         80,
         50},
        {"odd sizes are lowered",
         [](CWorldSettingsDlg& d)
         {
             // Both numbers are within 16 to 362 and are accepted; OK then lowers them to the even
             // number below, 101 to 100 and 361 to 360.
             Type(d, kWidth, "101");
             Type(d, kHeight, "361");
         },
         {0, 1, 2, 1, 1, 0, 2},
         WORLD_WRAP_X | WORLD_POLAR_ICE,
         100,
         360},
        {"the smallest and the largest",
         [](CWorldSettingsDlg& d)
         {
             Type(d, kWidth, "16");
             // Both ends of the range are valid, and blanks around the number do not matter.
             Type(d, kHeight, " 362 ");
         },
         {0, 1, 2, 1, 1, 0, 2},
         WORLD_WRAP_X | WORLD_POLAR_ICE,
         16,
         362},
        {"flags off",
         [](CWorldSettingsDlg& d)
         {
             Click(d, kWrapX);
             Click(d, kPolar);
         },
         {0, 1, 2, 1, 1, 0, 2},
         0,
         80,
         50},
        {"y wrap disables the polar box, which is still written",
         [](CWorldSettingsDlg& d)
         {
             // Disabling the box does not clear it, and OK reads it all the same, so the polar ice
             // flag remains set next to both wraps.
             Click(d, kWrapY);
             EXPECT_FALSE(Enabled(d, kPolar));
             EXPECT_TRUE(Checked(d, kPolar));
         },
         {0, 1, 2, 1, 1, 0, 2},
         WORLD_WRAP_X | WORLD_WRAP_Y | WORLD_POLAR_ICE,
         80,
         50},
        {"y wrap on and off again",
         [](CWorldSettingsDlg& d)
         {
             // Cleared while it is still enabled. Turning y wrap on and off enables the box again
             // but does not bring the check back, so x wrap is the one flag left.
             Click(d, kPolar);
             Click(d, kWrapY);
             Click(d, kWrapY);
             EXPECT_TRUE(Enabled(d, kPolar));
         },
         {0, 1, 2, 1, 1, 0, 2},
         WORLD_WRAP_X,
         80,
         50},
        {"a world size sets width and height",
         [](CWorldSettingsDlg& d)
         {
             // The edits change as soon as the size is picked, not at OK.
             Pick(d, kWorldSize, 3);
             EXPECT_EQ("100", d.GetDlgItemText(kWidth));
             EXPECT_EQ("70", d.GetDlgItemText(kHeight));
         },
         {0, 1, 2, 1, 1, 0, 3},
         WORLD_WRAP_X | WORLD_POLAR_ICE,
         100,
         70},
        {"values typed after the world size stand",
         [](CWorldSettingsDlg& d)
         {
             Pick(d, kWorldSize, 4);
             // The height stays at the 90 that the size brought and the stored size stays 4,
             // although 64 x 90 is no longer that size's own measure.
             Type(d, kWidth, "64");
         },
         {0, 1, 2, 1, 1, 0, 4},
         WORLD_WRAP_X | WORLD_POLAR_ICE,
         64,
         90},
        {"a world size after typed values replaces them",
         [](CWorldSettingsDlg& d)
         {
             Type(d, kWidth, "64");
             Type(d, kHeight, "64");
             Pick(d, kWorldSize, 0);
         },
         {0, 1, 2, 1, 1, 0, 0},
         WORLD_WRAP_X | WORLD_POLAR_ICE,
         40,
         24},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.what);
        Fixture f;
        f.map.m_worldFlags |= 0x100; // a bit the dialog does not know: the flags word is replaced
        CScriptedDriver driver;
        CWorldSettingsDlg dlg;
        const int code = Show(f, driver, dlg,
                              [&](CWorldSettingsDlg& d)
                              {
                                  // The changes come first and must leave the dialog open with
                                  // valid entries, otherwise the click on OK below could not end
                                  // it.
                                  tc.act(d);
                                  Click(d, IDOK);
                                  EXPECT_TRUE(d.IsEnded());
                                  return IDCANCEL;
                              });
        EXPECT_EQ(IDOK, code);
        EXPECT_EQ(tc.chosen, f.Get());
        // Equality of the whole word also proves that the extra 0x100 set above is gone.
        EXPECT_EQ(tc.flags, f.map.m_worldFlags);
        EXPECT_EQ(tc.width, f.map.m_width);
        EXPECT_EQ(tc.height, f.map.m_height);
        // The seed is the caller's business.
        EXPECT_EQ(12345, f.map.m_seed);
        EXPECT_FALSE(dlg.GetUseSeed());
    }
}

TEST(WorldSettingsDialog, ValuesNoItemHasAreBroughtIntoRangeOnOk)
{
    Fixture f;
    // No value here has a list item: the four-item lists hold 0 to 3, barbarians -1 to 4 and sizes
    // 0 to 4. Ocean 7 ends up as 0, not as the nearest valid value 3, because the empty selection
    // counts and not the old number.
    f.Set({7, -1, 4, 9, -5, 9, 5});
    CScriptedDriver driver;
    CWorldSettingsDlg dlg;
    EXPECT_EQ(IDOK, Show(f, driver, dlg,
                         [&](CWorldSettingsDlg& d)
                         {
                             Click(d, IDOK);
                             return IDCANCEL;
                         }));
    // No item selected reads as -1: the lists' first item, barbarians none, the first size.
    EXPECT_EQ((Chosen{0, 0, 0, 0, 0, -1, 0}), f.Get());
}

TEST(WorldSettingsDialog, EveryWorldSizeThatExistsCanBeChosen)
{
    // Seven world sizes: the last ones are kept as chosen, not cut to the first five.
    const std::vector<CSettingsDoc::Size> sizes = {{"一", 20, 20}, {"二", 30, 30}, {"三", 40, 40},
                                                   {"四", 50, 50}, {"五", 60, 60}, {"六", 70, 70},
                                                   {"七", 80, 80}};
    // Item 4 is the last that a list of five would have; 5 and 6 exist only because this document
    // has seven sizes.
    for (int pick : {4, 5, 6})
    {
        SCOPED_TRACE(pick);
        Fixture f(&sizes);
        CScriptedDriver driver;
        CWorldSettingsDlg dlg;
        EXPECT_EQ(IDOK, Show(f, driver, dlg,
                             [&](CWorldSettingsDlg& d)
                             {
                                 Pick(d, kWorldSize, pick);
                                 Click(d, IDOK);
                                 return IDCANCEL;
                             }));
        EXPECT_EQ(pick, f.Get().worldSize);
        // The records grow by 10 from 20, so item 5 is 70 wide. All are even and in range, so OK
        // leaves them as they are.
        EXPECT_EQ(20 + 10 * pick, f.map.m_width);
    }
    // A map that names a world size beyond the records shows none and takes the first on OK.
    Fixture f(&sizes);
    // The seven records have the indices 0 to 6, so 7 is the first one beyond them.
    f.Set({0, 1, 2, 1, 1, 0, 7});
    CScriptedDriver driver;
    CWorldSettingsDlg dlg;
    Show(f, driver, dlg,
         [&](CWorldSettingsDlg& d)
         {
             EXPECT_EQ(-1, Selected(d, kWorldSize));
             Click(d, IDOK);
             return IDCANCEL;
         });
    EXPECT_EQ(0, f.Get().worldSize);
}

TEST(WorldSettingsDialog, InvalidEntriesKeepItOpen)
{
    struct Case
    {
        UINT id;
        const char* text;
        UINT message;
    };
    // A number outside 16 to 362 gets the range message, and text that is no number, an empty one
    // included, the parse message. The seed has no range of its own: -1 and 4294967296, one more
    // than 32 bits can hold, fail as not being unsigned numbers.
    const Case cases[] = {
        {kWidth, "15", AFX_IDP_PARSE_INT_RANGE},   {kWidth, "363", AFX_IDP_PARSE_INT_RANGE},
        {kWidth, "-100", AFX_IDP_PARSE_INT_RANGE}, {kHeight, "0", AFX_IDP_PARSE_INT_RANGE},
        {kHeight, "abc", AFX_IDP_PARSE_INT},       {kHeight, "", AFX_IDP_PARSE_INT},
        {kSeed, "-1", AFX_IDP_PARSE_UINT},         {kSeed, "4294967296", AFX_IDP_PARSE_UINT},
        {kSeed, "12x", AFX_IDP_PARSE_UINT},        {kSeed, "", AFX_IDP_PARSE_UINT},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(std::to_string(tc.id) + " \"" + tc.text + "\"");
        Fixture f;
        const MapState before = StateOf(f.map);
        CScriptedDriver driver;
        CWorldSettingsDlg dlg;
        const int code = Show(f, driver, dlg,
                              [&](CWorldSettingsDlg& d)
                              {
                                  Click(d, kUseSeed);
                                  // A valid change beside the invalid entry: it must not reach the
                                  // map with the refused OK, but must still be there for the
                                  // accepted one.
                                  Pick(d, kOcean, 2);
                                  Type(d, tc.id, tc.text);
                                  // Announced before the click, because the message appears while
                                  // the click is being handled.
                                  driver.ExpectMessage(tc.message);
                                  Click(d, IDOK);
                                  EXPECT_FALSE(d.IsEnded());
                                  EXPECT_TRUE(before == StateOf(f.map))
                                      << "nothing is written before a valid OK";
                                  EXPECT_EQ(1u, driver.Shown().size());
                                  // Put right, OK goes through.
                                  Type(d, tc.id, "20");
                                  // 20 suits all three edits: it is within the size range and also
                                  // a valid seed.
                                  Click(d, IDOK);
                                  EXPECT_TRUE(d.IsEnded());
                                  return IDCANCEL;
                              });
        EXPECT_EQ(IDOK, code);
        EXPECT_EQ(2, f.Get().ocean);
    }
}

TEST(WorldSettingsDialog, HandlersRefuseInvalidEntriesToo)
{
    Fixture f;
    CScriptedDriver driver;
    CWorldSettingsDlg dlg;
    Show(f, driver, dlg,
         [&](CWorldSettingsDlg& d)
         {
             // Below the minimum of 16. The handlers check the entries of the whole dialog, so
             // this width stops clicks on controls that have nothing to do with it.
             Type(d, kWidth, "5");
             driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
             Click(d, kUseSeed);
             EXPECT_FALSE(Enabled(d, kSeed)) << "the seed box's handler did not go on";
             driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
             Click(d, kWrapY);
             // The click did check the y wrap box, but its handler stopped at the width and left
             // the polar box enabled.
             EXPECT_TRUE(Enabled(d, kPolar));
             driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
             Pick(d, kWorldSize, 3);
             EXPECT_EQ("5", d.GetDlgItemText(kWidth)) << "the world size did not replace the entries";
             EXPECT_EQ("50", d.GetDlgItemText(kHeight));
             // With the width put right the handlers act.
             Type(d, kWidth, "30");
             // The same item is picked again, and this time the sizes 100 x 70 replace the
             // entries.
             Pick(d, kWorldSize, 3);
             EXPECT_EQ("100", d.GetDlgItemText(kWidth));
             // The refused clicks left both boxes checked: off and on again.
             Click(d, kUseSeed);
             Click(d, kUseSeed);
             EXPECT_TRUE(Enabled(d, kSeed));
             Click(d, kWrapY);
             // The first click clears the box and the second checks it, which now disables the
             // polar box.
             Click(d, kWrapY);
             EXPECT_FALSE(Enabled(d, kPolar));
             return IDCANCEL;
         });
    // One message for each of the three refused actions; the clicks after the width was put right
    // brought no more.
    EXPECT_EQ(3u, driver.Shown().size());
}

TEST(WorldSettingsDialog, TheSeedBox)
{
    struct Case
    {
        const char* what;
        std::function<void(CWorldSettingsDlg&)> act;
        // Kept apart from the number, because 0 is a seed like any other and cannot stand for "no
        // seed".
        BOOL useSeed;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {"left alone: the map's seed, not used", [](CWorldSettingsDlg&) {}, FALSE, 12345},
        {"checked and typed",
         [](CWorldSettingsDlg& d)
         {
             Click(d, kUseSeed);
             EXPECT_TRUE(Enabled(d, kSeed));
             // The largest 32-bit value, which the edit and GetSeed must carry without turning it
             // negative or cutting it.
             Type(d, kSeed, "4294967295");
         },
         TRUE, 4294967295u},
        {"zero entered",
         [](CWorldSettingsDlg& d)
         {
             Click(d, kUseSeed);
             Type(d, kSeed, "0");
         },
         TRUE, 0},
        {"checked, typed, cleared again",
         [](CWorldSettingsDlg& d)
         {
             Click(d, kUseSeed);
             Type(d, kSeed, "77");
             // Clearing the box disables the edit but keeps its text, and OK still reads it: the
             // seed is 77 while GetUseSeed is FALSE.
             Click(d, kUseSeed);
             EXPECT_FALSE(Enabled(d, kSeed));
         },
         FALSE, 77},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.what);
        Fixture f;
        CScriptedDriver driver;
        CWorldSettingsDlg dlg;
        EXPECT_EQ(IDOK, Show(f, driver, dlg,
                             [&](CWorldSettingsDlg& d)
                             {
                                 tc.act(d);
                                 Click(d, IDOK);
                                 return IDCANCEL;
                             }));
        // Read after DoModal has returned: the dialog object keeps both values for its caller.
        EXPECT_EQ(tc.useSeed, dlg.GetUseSeed());
        EXPECT_EQ(tc.seed, dlg.GetSeed());
        EXPECT_EQ(12345, f.map.m_seed) << "the dialog never writes the seed";
    }
}

TEST(WorldSettingsDialog, WithoutAMapItShowsTheDefaultsAndWritesNothing)
{
    CScriptedDriver driver;
    CWorldSettingsDlg dlg;
    // Queued directly, as Show would need a fixture and would set its map.
    driver.ExpectDialog(
        [&](CDialog&)
        {
            // The world sizes come through the map, so without one this list is empty while the
            // fixed lists are still filled.
            EXPECT_TRUE(Items(dlg, kWorldSize).empty());
            EXPECT_EQ(4u, Items(dlg, kOcean).size());
            EXPECT_EQ(0, Selected(dlg, kOcean));
            EXPECT_EQ(1, Selected(dlg, kBarbarians)); // every value reads 0: barbarians item 1
            EXPECT_EQ("100", dlg.GetDlgItemText(kWidth));
            EXPECT_EQ("100", dlg.GetDlgItemText(kHeight));
            EXPECT_EQ("0", dlg.GetDlgItemText(kSeed));
            EXPECT_FALSE(Checked(dlg, kWrapX));
            // A real change before OK, so that the dialog has something to write and still has to
            // cope with there being no map.
            Pick(dlg, kBarbarians, 2);
            Click(dlg, IDOK);
            return IDCANCEL;
        });
    EXPECT_EQ(IDOK, dlg.DoModal());
}
