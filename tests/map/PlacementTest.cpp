// Placement checks of the generator and the start-site score on hand-made maps.
#include "MapTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The tile at spiral position i around (x, y).
CMapTile* At(CScenarioMap& map, int x, int y, int i)
{
    return map.SpiralTile(x, y, i);
}

enum : int
{
    BONUS = 0,
    LUXURY = 1,
    STRATEGIC = 2
};
} // namespace

TEST(Placement, GoodSpacingByKindAndRing)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 32, 32); // one continent of 512 tiles; k = 0, so 25 spiral positions
    struct Case
    {
        int existing, ring1, ring2Good;
        bool allowed;
    } cases[] = {
        // A different good next to any good refuses; the same good next to itself only for strategic.
        {BONUS, 1, BONUS, true},
        {BONUS, 1, LUXURY, false},
        {LUXURY, 1, LUXURY, true},
        {STRATEGIC, 1, STRATEGIC, false},
        // Beyond ring 1: strategic by the same good, others by a different luxury.
        {STRATEGIC, 9, STRATEGIC, false},
        {STRATEGIC, 24, STRATEGIC, false},
        {LUXURY, 9, STRATEGIC, true},
        {STRATEGIC, 9, LUXURY, true},
        {LUXURY, 9, LUXURY, true},
        {LUXURY, 9, BONUS, true},
    };
    for (const Case& c : cases)
    {
        for (CMapTile& t : map.m_tiles)
            t.SetGood(-1);
        At(map, 16, 16, c.ring1)->SetGood(c.existing);
        EXPECT_EQ(map.CanPlaceGood(16, 16, c.ring2Good, true), c.allowed)
            << c.existing << " at " << c.ring1 << ", placing " << c.ring2Good;
    }
    // A different luxury beyond ring 1 refuses a luxury; on another continent it does not count.
    doc.goods.resize(4);
    doc.goods[3].m_type = CGoodRecord::GOOD_LUXURY;
    for (int i = 0; i < TERRAIN_COAST; ++i)
    {
        doc.terrains[static_cast<std::size_t>(i)].SetGoodCount(4);
        for (int g = 0; g < 4; ++g)
            doc.terrains[static_cast<std::size_t>(i)].SetGoodAllowed(g, true);
    }
    for (CMapTile& t : map.m_tiles)
        t.SetGood(-1);
    At(map, 16, 16, 12)->SetGood(3);
    EXPECT_FALSE(map.CanPlaceGood(16, 16, LUXURY, true));
    At(map, 16, 16, 12)->SetContinent(5);
    EXPECT_TRUE(map.CanPlaceGood(16, 16, LUXURY, true));
    // Terrain, resource and bonus grassland.
    doc.terrains[TERRAIN_GRASSLAND].SetGoodAllowed(LUXURY, false);
    EXPECT_FALSE(map.CanPlaceGood(16, 16, LUXURY, true));
    EXPECT_TRUE(map.CanPlaceGood(16, 16, BONUS, true));
    map.TileAt(16, 16)->SetBits(CMapTile::WORD_FLAGS, TFLAG_BONUSGRASS);
    EXPECT_FALSE(map.CanPlaceGood(16, 16, BONUS, true));
    EXPECT_FALSE(map.CanPlaceGood(16, 16, 99, true)); // no such good
}

TEST(Placement, LuxuryNeedsALargeContinentWhenStrict)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 16, 16, TERRAIN_OCEAN);
    for (int y = 2; y <= 7; ++y) // 6 rows of 8 tiles, joined across the x wrap: 48 tiles
        for (int x = y % 2; x < 16; x += 2)
            map.TileAt(x, y)->Reset(TERRAIN_GRASSLAND);
    map.ComputeContinents();
    ASSERT_EQ(map.GetContinent(map.TileAt(4, 4)->GetContinent())->m_tileCount, 48);
    EXPECT_FALSE(map.CanPlaceGood(4, 4, LUXURY, true));
    EXPECT_TRUE(map.CanPlaceGood(4, 4, LUXURY, false));
    EXPECT_TRUE(map.CanPlaceGood(4, 4, STRATEGIC, true));
    // Water takes a good only with land among spiral positions 1..20.
    doc.terrains[TERRAIN_OCEAN].SetGoodAllowed(BONUS, true);
    EXPECT_TRUE(map.CanPlaceGood(4, 10, BONUS, true));  // (4, 7) is 3 rows up: position 14
    EXPECT_FALSE(map.CanPlaceGood(4, 12, BONUS, true)); // 5 rows away
}

TEST(Placement, GoodyHutsAndBarbarianCamps)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 32, 32);
    EXPECT_TRUE(map.CanPlaceGoodyHut(16, 16));
    At(map, 16, 16, 48)->SetBits(CMapTile::WORD_OVERLAY, OVL_GOODYHUT);
    EXPECT_FALSE(map.CanPlaceGoodyHut(16, 16));
    At(map, 16, 16, 48)->ClearBits(CMapTile::WORD_OVERLAY, OVL_GOODYHUT);
    At(map, 16, 16, 49)->SetBits(CMapTile::WORD_OVERLAY, OVL_GOODYHUT);
    EXPECT_TRUE(map.CanPlaceGoodyHut(16, 16));
    map.TileAt(16, 16)->SetGood(0);
    EXPECT_FALSE(map.CanPlaceGoodyHut(16, 16));
    map.TileAt(16, 16)->SetGood(-1);
    map.TileAt(16, 16)->SetBits(CMapTile::WORD_FLAGS, TFLAG_STARTLOC);
    EXPECT_FALSE(map.CanPlaceGoodyHut(16, 16));
    map.TileAt(16, 16)->ClearBits(CMapTile::WORD_FLAGS, TFLAG_STARTLOC);

    // (32 + 32) / 50 = 1: no camp among (2 + 5)^2 = 49 positions; (32 + 32) / 200 = 0: no
    // territory among 9.
    EXPECT_TRUE(map.CanPlaceBarbarianCamp(16, 16));
    At(map, 16, 16, 48)->SetBits(CMapTile::WORD_OVERLAY, OVL_BARBCAMP);
    EXPECT_FALSE(map.CanPlaceBarbarianCamp(16, 16));
    At(map, 16, 16, 48)->ClearBits(CMapTile::WORD_OVERLAY, OVL_BARBCAMP);
    At(map, 16, 16, 8)->SetTerritory(33);
    EXPECT_FALSE(map.CanPlaceBarbarianCamp(16, 16));
    At(map, 16, 16, 8)->SetTerritory(0);
    At(map, 16, 16, 9)->SetTerritory(33);
    EXPECT_TRUE(map.CanPlaceBarbarianCamp(16, 16));

    // A continent of 74 tiles is too small for a camp.
    CScenarioMap small;
    MakeMap(small, doc, 16, 16, TERRAIN_OCEAN);
    int land = 0;
    for (int i = 0; i < small.GetTileCount() && land < 74; ++i, ++land)
        small.TileByIndex(i)->Reset(TERRAIN_PLAINS);
    small.ComputeContinents();
    ASSERT_EQ(small.GetContinent(small.TileAt(4, 4)->GetContinent())->m_tileCount, 74);
    EXPECT_FALSE(small.CanPlaceBarbarianCamp(4, 4));
    small.TileByIndex(74)->Reset(TERRAIN_PLAINS);
    small.ComputeContinents();
    EXPECT_TRUE(small.CanPlaceBarbarianCamp(4, 4));
}

TEST(Placement, StartLocationsFollowTheStartingUnits)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    map.TileAt(3, 3)->Reset(TERRAIN_SEA);
    CMapTile* land = map.TileAt(4, 4);
    CMapTile* water = map.TileAt(3, 3);
    struct Case
    {
        int unit1, unit2;
        bool land, water;
    } cases[] = {
        {-1, -1, false, false}, {0, -1, true, false}, {1, -1, false, true},
        {-1, 1, false, true},   {2, -1, true, true},  {0, 1, true, true},
    };
    for (const Case& c : cases)
    {
        doc.rules[0].m_startingUnit1 = c.unit1;
        doc.rules[0].m_startingUnit2 = c.unit2;
        EXPECT_EQ(map.CanPlaceStartLocationOnTile(land, false), c.land) << c.unit1 << c.unit2;
        EXPECT_EQ(map.CanPlaceStartLocationOnTile(water, false), c.water) << c.unit1 << c.unit2;
    }
    doc.rules.clear();
    EXPECT_FALSE(map.CanPlaceStartLocationOnTile(land, false));
}

namespace
{
// Grassland of food 2, every other yield 1; no water, no goods, no rivers.
void ScoreFixture(CFakeDoc& doc, CScenarioMap& map)
{
    doc.terrains[TERRAIN_GRASSLAND].m_food = 2;
    MakeMap(map, doc, 32, 32);
}
} // namespace

TEST(StartScore, GoldenScoresOfPlainGrassland)
{
    CFakeDoc doc;
    CScenarioMap map;
    ScoreFixture(doc, map);
    // Positions 1..20: food 2 > 1 with shields, so A = B = 20. Classes: position 0 has F = 2,
    // S = 2 (class 3, K = 3); the others F = 3, S = 2 (class 5). 1000000 + 2 * 20 + 3 = 1000043,
    // over 9 - 8 = 1, no luxury within 45: / 16 = 62502; no fresh water, no river or lake
    // near: / 512 = 122.
    EXPECT_EQ(map.ScoreStartSite(16, 16), 122);

    // A river on the tile (V = 1, W = 4) and a luxury good at position 9 (R = 2, L = 1):
    // 1000000 + 40 + 3 + 1 + 1 + 2 + 4 = 1000051, kept whole.
    map.TileAt(16, 16)->AddRiverBits(0x02);
    map.SpiralTile(16, 16, 9)->SetGood(LUXURY);
    EXPECT_EQ(map.ScoreStartSite(16, 16), 1000051);
    // The same site on tundra: 1000051 / 4096 = 244.
    map.TileAt(16, 16)->Reset(TERRAIN_TUNDRA);
    map.TileAt(16, 16)->AddRiverBits(0x02);
    EXPECT_EQ(map.ScoreStartSite(16, 16), 244);
    // A river within 45 positions but not on the tile: W = 0, V = 0, divided by 256 instead.
    // (1000000 + 40 + 3 + 1 + 2) / 256 = 3906 for the neighbour at (20, 16), whose position 0
    // is grassland again and whose luxury at (17, 13) is position 11 (R = 2).
    map.TileAt(16, 16)->Reset(TERRAIN_GRASSLAND);
    map.TileAt(16, 16)->AddRiverBits(0x02);
    EXPECT_EQ(map.ScoreStartSite(20, 16), (1000000 + 40 + 3 + 1 + 2) / 256);
}

TEST(StartScore, UnusableSites)
{
    CFakeDoc doc;
    CScenarioMap map;
    ScoreFixture(doc, map);
    map.AddCity(18, 16, 0, Player(0)); // ring 1: CheckCitySite gives 5
    EXPECT_EQ(map.CheckCitySite(16, 16, 0, true), 5);
    EXPECT_EQ(map.ScoreStartSite(16, 16), 1);
    EXPECT_EQ(map.ScoreStartSite(20, 16), 1); // two rings from the city
    EXPECT_GT(map.ScoreStartSite(24, 16), 1);
    // No irrigation on the base terrain, no food anywhere around.
    doc.terrains[TERRAIN_GRASSLAND].m_irrigationBonus = 0;
    EXPECT_EQ(map.ScoreStartSite(24, 16), 1);
    doc.terrains[TERRAIN_GRASSLAND].m_irrigationBonus = 1;
    doc.terrains[TERRAIN_GRASSLAND].m_food = 1;
    EXPECT_EQ(map.ScoreStartSite(24, 16), 1);
    // Water does not allow cities: 1 as well.
    doc.terrains[TERRAIN_GRASSLAND].m_food = 2;
    map.TileAt(24, 16)->Reset(TERRAIN_COAST);
    EXPECT_EQ(map.ScoreStartSite(24, 16), 1);
}

TEST(StartScore, JungleAndLandAroundDivide)
{
    CFakeDoc doc;
    CScenarioMap map;
    ScoreFixture(doc, map);
    map.TileAt(16, 16)->AddRiverBits(0x02);
    map.SpiralTile(16, 16, 9)->SetGood(LUXURY);
    // Jungle (food 1) at positions 1 and 2 leaves A = B = 18; with F = 1 + 1 = 2 and S = 2 they
    // are class 3. J = 2: / (2 * 32 / 20 + 1) = / 4. Their F = 1 + 1 = 2, S = 2: class 3 each, so N5 = 18,
    // N3 = 3: 1000000 + 36 + 1 + 3 + 1 + 1 + 2 + 4 = 1000048, / 4 = 250012.
    map.SpiralTile(16, 16, 1)->Reset(TERRAIN_JUNGLE);
    map.SpiralTile(16, 16, 2)->Reset(TERRAIN_JUNGLE);
    EXPECT_EQ(map.ScoreStartSite(16, 16), 250012);
}

TEST(Placement, ColonySitesAndKinds)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    CMapTile* t = map.TileAt(6, 6);
    EXPECT_EQ(map.CheckColonySite(t, 0, false), 1); // no good
    t->SetGood(BONUS);
    EXPECT_EQ(map.CheckColonySite(t, 0, false), 1); // a bonus good does not count
    t->SetGood(LUXURY);
    EXPECT_EQ(map.CheckColonySite(t, 0, false), 0);
    t->SetBits(CMapTile::WORD_OVERLAY, OVL_BARBCAMP);
    EXPECT_EQ(map.CheckColonySite(t, 0, false), 2);
    t->ClearBits(CMapTile::WORD_OVERLAY, OVL_BARBCAMP);
    doc.terrains[TERRAIN_GRASSLAND].m_allowColonies = 0;
    EXPECT_EQ(map.CheckColonySite(t, 0, false), 4);
    map.TileAt(8, 8)->Reset(TERRAIN_SEA);
    map.TileAt(8, 8)->SetGood(STRATEGIC);
    doc.terrains[TERRAIN_SEA].m_allowColonies = 0;
    EXPECT_EQ(map.CheckColonySiteAt(8, 8, 0, false), 3);
    doc.terrains[TERRAIN_GRASSLAND].m_allowColonies = 1;

    // An airfield excludes the other kinds but not a second airfield unless placing again.
    ASSERT_GE(map.AddColony(6, 6, Player(0), COLONY_AIRFIELD), 0);
    EXPECT_FALSE(map.CanPlaceColony(6, 6, COLONY_COLONY, false));
    EXPECT_FALSE(map.CanPlaceColony(6, 6, COLONY_RADAR, false));
    EXPECT_FALSE(map.CanPlaceColony(6, 6, COLONY_OUTPOST, false));
    EXPECT_TRUE(map.CanPlaceColony(6, 6, COLONY_AIRFIELD, false));
    EXPECT_FALSE(map.CanPlaceColony(6, 6, COLONY_AIRFIELD, true));
    doc.terrains[TERRAIN_GRASSLAND].m_allowAirfields = 0;
    EXPECT_FALSE(map.CanPlaceColony(4, 4, COLONY_AIRFIELD, false));
    EXPECT_TRUE(map.CanPlaceColony(4, 4, COLONY_RADAR, false));
    // A city may not stand on a colony, an airfield or a goody hut.
    EXPECT_FALSE(map.IsCityAllowed(6, 6, true));
    map.TileAt(10, 10)->SetBits(CMapTile::WORD_OVERLAY, OVL_GOODYHUT);
    EXPECT_FALSE(map.IsCityAllowed(10, 10, true));
    EXPECT_FALSE(map.CanPlaceUnit(10, 10, DOMAIN_AIR));
    EXPECT_TRUE(map.IsCityAllowed(12, 12, true));
}

TEST(Placement, OverlayRulesOfHutsCampsAndRuins)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    struct Case
    {
        const char* what;
        std::function<void(CMapTile&)> set;
        bool hut, camp, ruins;
    } cases[] = {
        {"plain land", [](CMapTile&) {}, true, true, true},
        {"start", [](CMapTile& t) { t.SetBits(CMapTile::WORD_FLAGS, TFLAG_STARTLOC); }, false, false, true},
        {"ruins", [](CMapTile& t) { t.SetRuins(1); }, false, false, true},
        {"units", [](CMapTile& t) { t.SetUnitStack(0); }, false, true, true},
        {"hut", [](CMapTile& t) { t.SetBits(CMapTile::WORD_OVERLAY, OVL_GOODYHUT); }, true, false, false},
        {"camp", [](CMapTile& t) { t.SetBits(CMapTile::WORD_OVERLAY, OVL_BARBCAMP); }, false, true, false},
        {"water", [](CMapTile& t) { t.Reset(TERRAIN_COAST); }, false, false, false},
    };
    for (const Case& c : cases)
    {
        CMapTile& t = *map.TileAt(6, 6);
        t.Reset(TERRAIN_PLAINS);
        c.set(t);
        EXPECT_EQ(map.IsOverlayAllowed(6, 6, OVERLAY_GOODYHUT, -1, -1, false), c.hut) << c.what;
        EXPECT_EQ(map.IsOverlayAllowed(6, 6, OVERLAY_BARBCAMP, -1, -1, false), c.camp) << c.what;
        EXPECT_EQ(map.IsOverlayAllowed(6, 6, OVERLAY_RUINS, -1, -1, false), c.ruins) << c.what;
        t.SetUnitStack(-1);
    }
    // Placing again refuses what is there already (not rivers, kind 0).
    map.TileAt(6, 6)->Reset(TERRAIN_PLAINS);
    map.TileAt(6, 6)->SetBits(CMapTile::WORD_OVERLAY, OVL_ROAD);
    EXPECT_TRUE(map.IsOverlayAllowed(6, 6, OVERLAY_ROAD, -1, -1, false));
    EXPECT_FALSE(map.IsOverlayAllowed(6, 6, OVERLAY_ROAD, -1, -1, true));
    EXPECT_FALSE(map.IsOverlayAllowed(6, 6, OVERLAY_CRATER, -1, -1, false));
    EXPECT_TRUE(map.IsOverlayAllowed(6, 6, OVERLAY_VICTORYLOC, -1, -1, true));
}

TEST(Placement, ValidateTileSharesRiverEdgesWithLandOnly)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    map.TileAt(5, 5)->Reset(TERRAIN_COAST);
    map.TileAt(6, 4)->AddRiverBits(0x20); // its south-west edge faces (5, 5)
    map.TileAt(5, 3)->AddRiverBits(0x10); // its south vertex faces (5, 5)'s north vertex
    map.SetTileTerrain(5, 5, TERRAIN_PLAINS);
    EXPECT_EQ(map.TileAt(5, 5)->GetRiverBits(), 0x02 | 0x01);
    map.SetTileTerrain(5, 5, TERRAIN_COAST);
    EXPECT_EQ(map.TileAt(5, 5)->GetRiverBits(), 0);
    // A desert taking river becomes floodplain.
    map.TileAt(5, 5)->Reset(TERRAIN_SEA);
    map.SetTileTerrain(5, 5, TERRAIN_DESERT);
    EXPECT_EQ(map.TileAt(5, 5)->GetTerrain(), TERRAIN_FLOODPLAIN);
}

TEST(Placement, LargestAdjacentWaterBody)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 32, 32);
    EXPECT_EQ(map.LargestAdjacentWaterBody(16, 16), -1);
    // Two one-tile lakes next to (16, 16): the first found in spiral order wins the tie.
    map.SpiralTile(16, 16, 2)->Reset(TERRAIN_COAST);
    map.SpiralTile(16, 16, 6)->Reset(TERRAIN_COAST);
    map.ComputeContinents();
    EXPECT_EQ(map.LargestAdjacentWaterBody(16, 16), map.SpiralTile(16, 16, 2)->GetContinent());
    // A larger body later in the ring wins.
    map.SpiralTile(16, 16, 6)->Reset(TERRAIN_COAST);
    map.TileAt(13, 15)->Reset(TERRAIN_COAST); // shares an edge with (14, 16)
    map.ComputeContinents();
    EXPECT_EQ(map.LargestAdjacentWaterBody(16, 16), map.SpiralTile(16, 16, 6)->GetContinent());
}
