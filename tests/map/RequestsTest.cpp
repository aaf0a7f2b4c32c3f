/*
 * Drives the scenario map through OnDataRequest and through its direct checks, against a fake
 * document that supplies the rules and records hints and askers. A query passes a pointer to a
 * result or a box, and a nonzero return means the map answered it. A notice carries an index,
 * returns 0, and its effect is read back from the map's lists and tiles. Tiles refer to cities,
 * units and colonies by list index, so a removal is checked on both sides. The document is
 * declared before the map in each test, so it is destroyed after it.
 */
#include "CodePage.h"
#include "MapTestSupport.h"
#include "ScriptedDriver.h"

#include "ComboBox.h"
#include "ListBox.h"

#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

namespace
{
// Gives -1 when the map does not answer the request, which keeps "not answered" apart from a count
// of 0.
int Count(CScenarioMap& map, std::uint32_t t)
{
    int n = 0;
    CDataRequest r(t, &n);
    return map.OnDataRequest(WMU_GETCOUNT, &r) ? n : -1;
}

void Notify(CScenarioMap& map, UINT code, std::uint32_t t, int index)
{
    // The cast picks the integer form of the request, since a bare 0 would also convert to a
    // pointer. The notice's argument travels in the index.
    CDataRequest r(t, static_cast<std::intptr_t>(0), index);
    EXPECT_EQ(map.OnDataRequest(code, &r), 0); // notices are answered by nobody
}
} // namespace

TEST(Requests, QueriesOfTheMapsTags)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    map.AddCity(2, 2, 0, Player(0));
    map.m_cities[0].m_name.SetText("Alpha");
    map.AddUnit(4, 4, 0, Player(0));
    map.AddUnit(4, 4, 2, Player(0));
    EXPECT_EQ(Count(map, tag::CITY), 1);
    // A 16 by 16 map has 16 * 16 / 2 = 128 tiles, because x and y of a tile are both even or both
    // odd.
    EXPECT_EQ(Count(map, tag::TILE), 128);
    EXPECT_EQ(Count(map, tag::WCHR), 1);
    EXPECT_EQ(Count(map, tag::CONT), 1);
    // Goods are not counted by the map, so the request goes unanswered and Count falls back to -1.
    EXPECT_EQ(Count(map, tag::GOOD), -1);

    void* p = nullptr;
    CDataRequest e(tag::CITY, &p, 0);
    ASSERT_EQ(map.OnDataRequest(WMU_GETENTRY, &e), 1);
    EXPECT_EQ(p, &map.m_cities[0]);
    // With one city, index 1 is one past the end; the request must be refused with 0.
    CDataRequest bad(tag::CITY, &p, 1);
    EXPECT_EQ(map.OnDataRequest(WMU_GETENTRY, &bad), 0);
    CDataRequest w(tag::WMAP, &p);
    map.OnDataRequest(WMU_GETENTRY, &w);
    EXPECT_EQ(static_cast<CScenarioMap*>(p), &map);
    CDataRequest job(tag::TIMP, &p, 4);
    ASSERT_EQ(map.OnDataRequest(WMU_GETENTRY, &job), 1);
    EXPECT_EQ(static_cast<CTerraformJobDef*>(p)->m_requiredBits, 0x1u);
    // The index names a stack, not a unit. Both units at (4, 4) share stack 0, and the one of type
    // 2 is reported on top although it was added second.
    CDataRequest top(tag::UNIT, &p, 0);
    ASSERT_EQ(map.OnDataRequest(WMU_GETTOPUNIT, &top), 1);
    EXPECT_EQ(static_cast<CMapUnitRecord*>(p)->m_unitType, 2);
    std::string name;
    // The result pointer leads to a std::string here, so the receiver's type has to match the
    // message code.
    CDataRequest n(tag::CITY, &name, 0);
    map.OnDataRequest(WMU_GETNAME, &n);
    EXPECT_EQ(name, "Alpha");
    int size = 0;
    CDataRequest ss(tag::UNIT, &size, 0);
    map.OnDataRequest(WMU_GETSTACKSIZE, &ss);
    EXPECT_EQ(size, 2);

    // Rules lookups go out as the map.
    doc.askers.clear();
    // The askers were cleared just before, so entry 0 comes from this call and not from the setup
    // above.
    map.GetRecordCount(tag::TERR);
    ASSERT_FALSE(doc.askers.empty());
    EXPECT_EQ(doc.askers[0], DRQ_MAP);
}

TEST(Requests, FillsCombosAndListsWithCitiesAndUnits)
{
    CFakeDoc doc;
    doc.protos[0].m_name.SetText("Warrior");
    doc.protos[2].m_name.SetText("Bomber");
    CScenarioMap map;
    MakeMap(map, doc);
    map.AddCity(2, 2, 0, Player(0));
    map.AddCity(8, 8, 0, Player(0));
    map.m_cities[0].m_name.SetText("Alpha");
    map.m_cities[1].m_name.SetText(sys::Utf8ToCodePage("北京")); // records hold code-page bytes
    map.AddUnit(4, 4, 0, Player(0));
    map.AddUnit(4, 4, 2, Player(0));
    map.AddUnit(12, 12, 0, Player(1));
    // Stack 1 is the one at (12, 12). Its unit has prototype 0, so without a name of its own it
    // would be listed as "Warrior".
    map.m_unitStacks[1][0].m_name.SetText("Hero");

    QComboBox comboWidget;
    CComboBox combo;
    ASSERT_TRUE(combo.Attach(&comboWidget));
    QListWidget listWidget;
    CListBox list;
    ASSERT_TRUE(list.Attach(&listWidget));
    // Reads the lines and then empties the box, so that the next case does not see the lines of
    // the previous one. The getter is passed as a member pointer because the two box classes name
    // theirs differently.
    auto texts = [](auto& box, auto text)
    {
        std::vector<std::string> out;
        for (int i = 0; i < box.GetCount(); ++i)
            out.push_back((box.*text)(i));
        box.ResetContent();
        return out;
    };
    struct Case
    {
        UINT code;
        std::uint32_t tag;
        int index;
        std::vector<std::string> expected; // empty: not answered
    };
    // The fills for whole tags run with index -1, while the stack fills take the index as a stack
    // number. Two stacks exist, so 2 and -1 are both out of range and must leave the box empty.
    // The city names are expected as UTF-8, although the record holds code-page bytes.
    const std::vector<Case> cases = {
        {WMU_FILLCOMBO, tag::CITY, -1, {"Alpha", "北京"}},
        {WMU_FILLLIST, tag::CITY, -1, {"Alpha", "北京"}},
        {WMU_FILLCOMBO, tag::UNIT, -1, {"Warrior", "Bomber", "Hero"}},
        {WMU_FILLLIST, tag::UNIT, -1, {"Warrior", "Bomber", "Hero"}},
        {WMU_FILLSTACKCOMBO, tag::UNIT, 0, {"Warrior", "Bomber"}},
        {WMU_FILLSTACKLIST, tag::UNIT, 1, {"Hero"}},
        {WMU_FILLSTACKCOMBO, tag::UNIT, 2, {}},
        {WMU_FILLSTACKLIST, tag::UNIT, -1, {}},
        {WMU_FILLCOMBO, tag::SLOC, -1, {}},
    };
    for (const Case& c : cases)
    {
        const bool toList = c.code == WMU_FILLLIST || c.code == WMU_FILLSTACKLIST;
        // The two box types share no common pointer type for the conditional operator, so both
        // sides are cast to the interface they implement.
        CDataRequest r(c.tag, toList ? static_cast<IItemSink*>(&list) : static_cast<IItemSink*>(&combo),
                       c.index);
        EXPECT_EQ(map.OnDataRequest(c.code, &r), c.expected.empty() ? 0 : 1) << c.code << " " << c.index;
        const std::vector<std::string> got =
            toList ? texts(list, &CListBox::GetText) : texts(combo, &CComboBox::GetLBText);
        EXPECT_EQ(got, c.expected) << c.code << " " << c.index;
    }
    // No box: nothing to fill.
    CDataRequest none(tag::CITY, static_cast<std::intptr_t>(0));
    EXPECT_EQ(map.OnDataRequest(WMU_FILLCOMBO, &none), 0);
}

// Deleting a rules entry shifts the later entries down by one. References to the deleted entry
// must go or become -1, higher ones drop by one, and lower ones stay.
TEST(Requests, EntryDeletedKeepsReferences)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    map.TileAt(2, 2)->SetGood(0);
    map.TileAt(4, 4)->SetGood(1);
    map.TileAt(6, 6)->SetGood(2);
    // This colony stands on good 1. When that good is deleted the colony loses its ground and must
    // disappear together with the tile's reference to it.
    map.AddColony(4, 4, Player(0), COLONY_COLONY);
    Notify(map, WMU_ENTRYDELETED, tag::GOOD, 1);
    EXPECT_EQ(map.TileAt(2, 2)->GetGood(), 0);
    EXPECT_EQ(map.TileAt(4, 4)->GetGood(), -1);
    EXPECT_EQ(map.TileAt(6, 6)->GetGood(), 1);
    EXPECT_TRUE(map.m_colonies.empty());
    EXPECT_EQ(map.TileAt(4, 4)->GetColony(), -1);

    map.AddUnit(2, 2, 1 - 1, Player(0)); // type 0
    map.AddUnit(4, 4, 2, Player(0));
    // Stack 2 mixes the type to be deleted with a later one. Its type 1 unit goes while the type 2
    // unit stays, so the stack survives and keeps its number.
    map.AddUnit(6, 6, 1, Player(0));
    map.AddUnit(6, 6, 2, Player(0));
    Notify(map, WMU_ENTRYDELETED, tag::PRTO, 1);
    ASSERT_EQ(map.m_unitStacks.size(), 3u);
    EXPECT_EQ(map.m_unitStacks[1][0].m_unitType, 1);
    ASSERT_EQ(map.m_unitStacks[2].size(), 1u);
    EXPECT_EQ(map.TileAt(6, 6)->GetUnitStack(), 2);

    map.m_unitStacks[0][0].m_experience = 2;
    map.m_unitStacks[1][0].m_experience = 3;
    Notify(map, WMU_ENTRYDELETED, tag::EXPR, 2);
    EXPECT_EQ(map.m_unitStacks[0][0].m_experience, -1);
    EXPECT_EQ(map.m_unitStacks[1][0].m_experience, 2);

    map.AddCity(10, 10, 0, Race(1));
    // Building 2 occurs twice and both must go, while 3 becomes 2: {1, 2, 3, 2} ends as {1, 2}.
    // The remaining 2 is the former 3.
    map.m_cities[0].m_buildings = {1, 2, 3, 2};
    Notify(map, WMU_ENTRYDELETED, tag::BLDG, 2);
    EXPECT_EQ(map.m_cities[0].m_buildings, (std::vector<std::int32_t>{1, 2}));

    map.AddCity(14, 14, 0, Race(2));
    map.AddStartLocation(12, 2, Race(1));
    map.AddUnit(12, 12, 0, CMapOwner(OWNER_TRIBE, 4));
    // Dropping the hints of the setup lets the comparison below check exactly which hints this
    // notice sends, and in which order.
    doc.hints.clear();
    Notify(map, WMU_ENTRYDELETED, tag::RACE, 1);
    ASSERT_EQ(map.m_cities.size(), 1u);
    // The city of race 1 is gone, and the survivor is the former race 2, now numbered 1.
    EXPECT_EQ(map.m_cities[0].m_ownerIndex, 1);
    EXPECT_TRUE(map.m_startLocs.empty());
    EXPECT_FALSE(map.TileAt(12, 2)->IsStartLocation());
    EXPECT_EQ(doc.hints, (std::vector<std::intptr_t>{HINT_PLAYERS, HINT_REDRAW}));
    const std::size_t stacks = map.m_unitStacks.size();
    // Units of tribes depend on race 0, so deleting that race takes the stack at (12, 12) along.
    Notify(map, WMU_ENTRYDELETED, tag::RACE, 0);
    EXPECT_EQ(map.m_unitStacks.size(), stacks - 1); // the tribe's stack
}

TEST(Requests, PlayerCountAndPlayableRaces)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    for (int p = 0; p < 8; ++p)
    {
        map.AddCity(2 * p, 2, 0, Player(p));
        map.AddUnit(2 * p, 6, 0, Player(p));
        map.AddColony(2 * p, 10, Player(p), COLONY_OUTPOST);
        map.AddStartLocation(2 * p, 14, Player(p));
    }
    // The index carries the new count. Players 6 and 7, who sit at x = 12 and x = 14, lose their
    // city, unit, colony and start location.
    Notify(map, WMU_SETPLAYERCOUNT, tag::WMAP, 6);
    EXPECT_EQ(map.m_playerCount, 6);
    EXPECT_EQ(map.m_cities.size(), 6u);
    EXPECT_EQ(map.m_unitStacks.size(), 6u);
    EXPECT_EQ(map.m_colonies.size(), 6u);
    EXPECT_EQ(map.m_startLocs.size(), 6u);
    EXPECT_FALSE(map.TileAt(14, 10)->HasOutpost());
    EXPECT_FALSE(map.TileAt(12, 14)->IsStartLocation());

    // AddCity does not test the site: (0, 4) borders the city at (0, 2) and is still accepted.
    map.AddCity(0, 4, 0, Race(1));
    map.AddCity(4, 4, 0, Race(2));
    // With race 2 as the sole playable race, the city of race 1 goes: 6 + 2 - 1 = 7. No race was
    // deleted here, so the remaining owner index stays 2 instead of shifting.
    doc.games[0].m_raceIds = {2};
    doc.games[0].m_raceAlliances = {0};
    Notify(map, WMU_GAMEREPLACED, tag::GAME, -1);
    ASSERT_EQ(map.m_cities.size(), 7u);
    EXPECT_EQ(map.m_cities.back().m_ownerIndex, 2);
}

TEST(Requests, RuleChangeChecks)
{
    CFakeDoc doc;
    // The strategies form a bit mask: prototype 0 has just strategy 3, prototype 2 has strategies
    // 1 and 4. ValidateUnits checks each unit's m_strategy against it.
    doc.protos[0].m_aiStrategies = 1u << 3;
    doc.protos[2].m_aiStrategies = (1u << 1) | (1u << 4);
    doc.bldgCount = 2;
    CScenarioMap map;
    MakeMap(map, doc);
    map.TileAt(8, 0)->Reset(TERRAIN_OCEAN);
    map.AddUnit(2, 2, 0, Player(0));
    map.AddUnit(4, 4, 2, Player(0));
    map.m_unitStacks[1][0].m_strategy = 2;
    map.m_unitStacks[0][0].m_king = 1;
    map.m_unitStacks[0][0].m_experience = 9;
    map.AddUnit(6, 6, 2, Player(0));
    map.m_unitStacks[2][0].m_strategy = 4;
    CMapUnitRecord sea;
    sea.m_x = 10;
    sea.m_y = 10;
    sea.m_unitType = 1;
    map.AddUnitRecord(sea); // a sea unit on land
    map.ValidateUnits();
    ASSERT_EQ(map.m_unitStacks.size(), 3u);
    EXPECT_EQ(map.m_unitStacks[0][0].m_strategy, 3);
    EXPECT_EQ(map.m_unitStacks[0][0].m_king, 0);
    EXPECT_EQ(map.m_unitStacks[0][0].m_experience, 3);
    // Strategy 2 is not in {1, 4}, and with two candidates none is chosen, so it becomes -1. The
    // first unit got 3 because its prototype has a single strategy.
    EXPECT_EQ(map.m_unitStacks[1][0].m_strategy, -1);
    EXPECT_EQ(map.m_unitStacks[2][0].m_strategy, 4);
    EXPECT_EQ(map.TileAt(10, 10)->GetUnitStack(), -1);

    map.AddCity(12, 12, 0, Player(0));
    // With two buildings in the rules the valid indices are 0 and 1. Index 2 is dropped and the
    // order of the others is kept.
    map.m_cities[0].m_buildings = {0, 2, 1};
    map.m_cities[0].m_size = 8;
    map.AddCity(8, 0, 0, Player(0)); // on the ocean
    map.ValidateCities();
    ASSERT_EQ(map.m_cities.size(), 1u);
    EXPECT_EQ(map.m_cities[0].m_buildings, (std::vector<std::int32_t>{0, 1}));
    // The level follows from the size of 8 that was written directly into the record.
    EXPECT_EQ(map.m_cities[0].m_cityLevel, 1);

    // Resources the terrain no longer allows go; the counters follow.
    map.TileAt(2, 4)->SetGood(2);
    map.TileAt(4, 6)->SetGood(2);
    doc.terrains[TERRAIN_GRASSLAND].SetGoodAllowed(2, false);
    // Plains still allow good 2, so this tile keeps it while the two grassland tiles lose theirs.
    // That leaves a count of 1.
    map.TileAt(6, 8)->Reset(TERRAIN_PLAINS);
    map.TileAt(6, 8)->SetGood(2);
    CDataRequest g(tag::GOOD, static_cast<std::intptr_t>(1));
    EXPECT_EQ(map.OnDataRequest(WMU_RECHECKGOODS, &g), 1);
    EXPECT_EQ(map.TileAt(2, 4)->GetGood(), -1);
    EXPECT_EQ(map.GetGoodTileCount(2), 1);
    EXPECT_EQ(doc.hints.back(), HINT_BRUSHES);

    // A start location needs a fitting starting unit.
    map.AddStartLocation(14, 2, Player(0));
    map.AddStartLocation(8, 0, Player(0));
    map.ValidateStartLocations();
    ASSERT_EQ(map.m_startLocs.size(), 1u);
    doc.rules[0].m_startingUnit1 = -1;
    EXPECT_FALSE(map.CanPlaceStartLocationOnTile(map.TileAt(14, 2), false));
    // Prototype 1 is a sea unit, so the answers turn round: the land tile is refused and the ocean
    // tile accepted. With -1 there was no unit to fit.
    doc.rules[0].m_startingUnit1 = 1;
    EXPECT_FALSE(map.CanPlaceStartLocationOnTile(map.TileAt(14, 2), false));
    EXPECT_TRUE(map.CanPlaceStartLocationOnTile(map.TileAt(8, 0), false));
}

TEST(Placement, SitesAndOverlays)
{
    CFakeDoc doc;
    // A bonus of 0 makes an improvement pointless on that terrain, so roads and irrigation are
    // refused on the desert tile below while a mine is still allowed.
    doc.terrains[TERRAIN_DESERT].m_roadBonus = 0;
    doc.terrains[TERRAIN_DESERT].m_irrigationBonus = 0;
    CScenarioMap map;
    MakeMap(map, doc);
    map.TileAt(0, 0)->Reset(TERRAIN_COAST);
    map.TileAt(2, 0)->Reset(TERRAIN_DESERT);
    map.AddCity(8, 8, 0, Player(0));
    // The refusals differ by code: 5 for a tile next to a city, 3 for coast, 2 for the city's own
    // tile.
    EXPECT_EQ(map.CheckCitySite(9, 9, 0, false), 5);
    EXPECT_EQ(map.CheckCitySite(0, 0, 0, false), 3);
    EXPECT_EQ(map.CheckCitySite(8, 8, 0, true), 2);
    map.TileAt(4, 4)->SetOverlay(OVERLAY_GOODYHUT);
    EXPECT_FALSE(map.IsCityAllowed(4, 4, true));
    EXPECT_FALSE(map.CanPlaceUnit(4, 4, DOMAIN_AIR));
    EXPECT_FALSE(map.CanPlaceUnit(6, 6, DOMAIN_SEA));
    // The city at (8, 8) admits a sea unit on land; the plain land tile (6, 6) does not.
    EXPECT_TRUE(map.CanPlaceUnit(8, 8, DOMAIN_SEA));
    EXPECT_TRUE(map.CanPlaceUnit(0, 0, DOMAIN_SEA));
    EXPECT_FALSE(map.CanPlaceUnit(0, 0, 7));
    map.AddColony(12, 12, Player(0), COLONY_AIRFIELD);
    EXPECT_FALSE(map.IsCityAllowed(12, 12, true));
    EXPECT_FALSE(map.CanPlaceColony(12, 12, COLONY_RADAR, false));
    // The last argument decides about what is already there: false accepts an airfield on an
    // airfield, true refuses it. A different kind, such as radar, is refused even with false.
    EXPECT_TRUE(map.CanPlaceColony(12, 12, COLONY_AIRFIELD, false));
    EXPECT_FALSE(map.CanPlaceColony(12, 12, COLONY_AIRFIELD, true));
    EXPECT_FALSE(map.CanPlaceColony(6, 6, COLONY_COLONY, false)); // no luxury or strategic good
    map.TileAt(6, 6)->SetGood(1);
    EXPECT_TRUE(map.CanPlaceColony(6, 6, COLONY_COLONY, false));
    EXPECT_FALSE(map.IsOverlayAllowed(2, 0, OVERLAY_ROAD, -1, -1, false));
    EXPECT_FALSE(map.IsOverlayAllowed(2, 0, OVERLAY_IRRIGATION, -1, -1, false));
    EXPECT_TRUE(map.IsOverlayAllowed(2, 0, OVERLAY_MINE, -1, -1, false));
    EXPECT_FALSE(map.IsOverlayAllowed(8, 8, OVERLAY_MINE, -1, -1, false));
    EXPECT_TRUE(map.IsOverlayAllowed(8, 8, OVERLAY_ROAD, -1, -1, false));
    EXPECT_FALSE(map.IsOverlayAllowed(0, 0, OVERLAY_RIVER, -1, -1, false));
    map.TileAt(10, 2)->SetOverlay(OVERLAY_FORTRESS);
    EXPECT_FALSE(map.IsOverlayAllowed(10, 2, OVERLAY_FORTRESS, -1, -1, true));
    EXPECT_FALSE(map.IsOverlayAllowed(10, 2, OVERLAY_CRATER, -1, -1, false));

    // A coast tile beside a river becomes land and shares the river; back to water it loses it.
    map.TileAt(1, 1)->AddRiverBits(0x80); // north-west edge of (1, 1) is the south-east edge of (0, 0)
    map.SetTileTerrain(0, 0, TERRAIN_PLAINS);
    EXPECT_EQ(map.TileAt(0, 0)->GetRiverBits() & 0x08, 0x08);
    map.SetTileTerrain(0, 0, TERRAIN_COAST);
    EXPECT_FALSE(map.TileAt(0, 0)->HasRiver());
}
