/*
 * Checks the map's own bookkeeping: which owner a tile falls to, how list indices on tiles follow
 * additions and removals, and how terrain brushes translate to tiles and back. Most tests change
 * records or tiles directly and then call the method that brings the rest in line, since a write
 * to a field changes nothing else. Territory is stored per tile as one code: 0 for nobody, player
 * index + 1, 32 for tribes and 33 + race index.
 */
#include "MapTestSupport.h"
#include "Random.h"

#include <gtest/gtest.h>

namespace
{
// Writes the border level directly, without deriving it from culture, so a test can choose the two
// separately. Territory is not recomputed here; the caller does that once its cities are in place.
int AddCityAt(CScenarioMap& map, int x, int y, const CMapOwner& owner, int level, int culture = 0)
{
    const int c = map.AddCity(x, y, 0, owner);
    map.m_cities[static_cast<std::size_t>(c)].m_borderLevel = level;
    map.m_cities[static_cast<std::size_t>(c)].m_culture = culture;
    return c;
}
} // namespace

// Both cities are at squared distance 1 + 9 = 10. With equal culture the later spiral position
// wins, which gives player 1 and code 2. One more point of culture for player 0 outweighs the
// position and gives code 1.
TEST(Territory, LaterCityInSpiralOrderWinsTiesCultureDecides)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 32, 32);
    // (9, 13) and (7, 19) lie at spiral positions 9 and 15 of (8, 16), both at squared distance 10.
    const int a = AddCityAt(map, 9, 13, Player(0), 2, 100);
    AddCityAt(map, 7, 19, Player(1), 2, 100);
    map.RecomputeTerritory();
    EXPECT_EQ(map.TileAt(8, 16)->GetTerritory(), 2);
    map.m_cities[static_cast<std::size_t>(a)].m_culture = 101;
    map.RecomputeTerritory();
    EXPECT_EQ(map.TileAt(8, 16)->GetTerritory(), 1);
}

TEST(Territory, BorderLevelsAndOcean)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 32, 32);
    AddCityAt(map, 16, 16, Race(1), 1);
    map.RecomputeTerritory();
    int owned = 0;
    for (const CMapTile& t : map.m_tiles)
        owned += t.GetTerritory() == TERRITORY_RACE_BASE + 1;
    // Level 1 covers the city tile and its eight neighbours.
    EXPECT_EQ(owned, 9);

    map.m_cities[0].m_borderLevel = 6;
    map.TileAt(16, 24)->Reset(TERRAIN_OCEAN); // four rings south
    map.TileAt(18, 24)->Reset(TERRAIN_OCEAN);
    map.RecomputeTerritory();
    EXPECT_EQ(map.TileAt(16, 24)->GetTerritory(), 0);
    EXPECT_EQ(map.TileAt(16, 22)->GetTerritory(), TERRITORY_RACE_BASE + 1);
    // (17, 23) lies in the fourth ring like (16, 24), but it is land. So the ocean, not the
    // distance, keeps (16, 24) unowned.
    EXPECT_EQ(map.TileAt(17, 23)->GetTerritory(), TERRITORY_RACE_BASE + 1);
    // The mark is a working flag of the computation and must not remain on a tile afterwards.
    for (const CMapTile& t : map.m_tiles)
        ASSERT_EQ(t.GetFlagBits() & TFLAG_TERRITORYMARK, 0u);
}

TEST(Territory, EnclosedTilesKeepTheirOwner)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 32, 32);
    AddCityAt(map, 6, 6, Player(2), 1);
    AddCityAt(map, 10, 10, Player(2), 1);
    map.RecomputeTerritory();
    // (8, 8) is two rings from both cities and so outside their level 1 borders. It is owned
    // because it is enclosed by tiles of player 2, whose code is 3.
    EXPECT_EQ(map.TileAt(8, 8)->GetTerritory(), 3); // between (7, 7) and (9, 9)
    // DeleteCity recomputes the territory itself, so no separate call is needed before the checks.
    // Without the second city nothing encloses (8, 8) any more.
    map.DeleteCity(1, true);
    EXPECT_EQ(map.TileAt(8, 8)->GetTerritory(), 0);
    EXPECT_EQ(map.TileAt(10, 10)->GetTerritory(), 0);
    EXPECT_EQ(map.TileAt(7, 7)->GetTerritory(), 3);
}

TEST(Owners, TileOwnerPrecedenceAndCodes)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    map.AddCity(4, 4, 0, Player(3));
    map.AddUnit(4, 4, 0, Player(5));
    // With city and unit on one tile, the city's owner counts. The unit's owner decides where
    // there is no city, as at (8, 8).
    CMapOwner o = map.GetTileOwner(4, 4, false);
    EXPECT_EQ(o.m_nType, OWNER_PLAYER);
    EXPECT_EQ(o.m_nIndex, 3);
    EXPECT_EQ(o.GetName(), "LEAD3");
    // Code 33 is race 0. With the last argument true the territory takes precedence over the city
    // of player 3.
    map.TileAt(4, 4)->SetTerritory(33);
    o = map.GetTileOwner(4, 4, true);
    EXPECT_EQ(o.m_nType, OWNER_RACE);
    EXPECT_EQ(o.m_nIndex, 0);

    map.AddUnit(8, 8, 0, Player(5));
    EXPECT_EQ(map.GetTileOwner(8, 8, false).m_nIndex, 5);
    map.TileAt(10, 10)->SetOverlay(OVERLAY_BARBCAMP);
    EXPECT_EQ(map.GetTileOwner(10, 10, false).m_nType, OWNER_TRIBE);
    EXPECT_EQ(map.GetTileOwner(10, 10, false).GetName(), "tribe75");
    EXPECT_EQ(map.GetTileOwner(12, 12, false).m_nType, OWNER_NONE);

    const std::pair<CMapOwner, int> codes[] = {{CMapOwner(OWNER_NONE, 0), 0},
                                               {CMapOwner(OWNER_TRIBE, 9), 32},
                                               {Race(4), 37},
                                               {Player(0), 1},
                                               {Player(30), 31}};
    for (const auto& [owner, code] : codes)
    {
        EXPECT_EQ(owner.ToTerritory(), code);
        // The code 32 does not hold the tribe's index: tribe 9 would come back as tribe 75, so
        // tribes are left out of the round trip.
        if (owner.m_nType != OWNER_TRIBE)
        {
            EXPECT_TRUE(CMapOwner::FromTerritory(code).SameOwner(owner)) << code;
        }
    }
    EXPECT_TRUE(CMapOwner::FromTerritory(32).SameOwner(CMapOwner(OWNER_TRIBE, 75)));

    // Setting the owner reaches everything on the tile and recomputes the territory.
    map.SetTileOwner(4, 4, Race(2));
    EXPECT_EQ(map.m_cities[0].m_ownerType, OWNER_RACE);
    EXPECT_EQ(map.m_unitStacks[0][0].m_ownerIndex, 2);
    // The code 33 written by hand above is replaced by 33 + 2 = 35.
    EXPECT_EQ(map.TileAt(4, 4)->GetTerritory(), TERRITORY_RACE_BASE + 2);
    EXPECT_EQ(doc.hints.back(), HINT_MINIMAP);
}

TEST(Owners, Colours)
{
    CFakeDoc doc;
    doc.races[0].m_defaultColour = 20;
    doc.races[1].m_defaultColour = 11;
    doc.races[1].m_alternateColour = 12;
    doc.players.resize(2);
    doc.players[0].m_race = 1;
    doc.players[0].m_customData = 0;
    doc.players[1].m_race = 1;
    doc.players[1].m_customData = 1;
    doc.players[1].m_colour = 7;
    CScenarioMap map;
    MakeMap(map, doc);
    map.AddUnit(2, 2, 0, Player(0));
    map.AddUnit(4, 4, 0, Player(1));
    map.AddUnit(6, 6, 0, Race(1));
    map.AddUnit(8, 8, 0, CMapOwner(OWNER_TRIBE, 3));
    // Without custom players the player's own data and race colours are ignored: both results
    // equal 31 minus the player index. Tribes take the default colour of race 0, and a tile
    // without an owner gives -1.
    EXPECT_EQ(map.GetOwnerColour(2, 2, false), 31);
    EXPECT_EQ(map.GetOwnerColour(4, 4, false), 30);
    EXPECT_EQ(map.GetOwnerColour(6, 6, false), 12);
    EXPECT_EQ(map.GetOwnerColour(8, 8, false), 20);
    EXPECT_EQ(map.GetOwnerColour(10, 10, false), -1);
    doc.customPlayers = true;
    // With custom players, player 0 has no own data and falls back to the default colour 11 of
    // race 1, while player 1 uses its own colour 7.
    EXPECT_EQ(map.GetOwnerColour(2, 2, false), 11);
    EXPECT_EQ(map.GetOwnerColour(4, 4, false), 7);
    EXPECT_EQ(map.GetOwnerColour(6, 6, false), 11); // the first player of race 1 lacks own data
}

TEST(Lists, CityOnForestClearsTerrainAndOverlays)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 16, 16, TERRAIN_PLAINS);
    CMapTile* t = map.TileAt(6, 6);
    t->SetTerrainOn(nullptr, TERRAIN_FOREST, -1, -1);
    // Every bit is set beforehand, so an overlay that AddCity fails to remove would show up in the
    // masked comparison below.
    t->m_overlayBits = 0xFFFFFFFFu;
    map.AddStartLocation(6, 6, CMapOwner());
    const int c = map.AddCity(6, 6, 2, Race(1));
    ASSERT_EQ(c, 0);
    EXPECT_EQ(t->GetCity(), 0);
    EXPECT_EQ(t->GetTerrain(), TERRAIN_PLAINS);
    EXPECT_EQ(t->GetOverlayBits() & 0xF00001FFu, std::uint32_t(OVL_ROAD | OVL_RAILROAD));
    EXPECT_EQ(map.m_cities[0].m_size, 13);
    EXPECT_EQ(map.m_cities[0].m_cityLevel, 2);
    EXPECT_EQ(map.m_startLocs[0].m_ownerType, OWNER_RACE); // a start location of nobody takes the owner
}

TEST(Lists, RemovingRenumbersTheTiles)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    map.AddUnit(2, 2, 0, Player(0));
    map.AddUnit(4, 4, 0, Player(0));
    map.AddUnit(4, 4, 2, Player(0));
    map.AddUnit(6, 6, 0, Player(0));
    ASSERT_EQ(map.m_unitStacks.size(), 3u);
    EXPECT_EQ(map.GetUnitCount(4, 4), 2);
    // This was the last unit at (2, 2), so stack 0 disappears and the later stacks move down by
    // one. Tiles that kept the old numbers would point to the wrong stack.
    map.RemoveUnit(2, 2, 0, true);
    EXPECT_EQ(map.m_unitStacks.size(), 2u);
    EXPECT_EQ(map.TileAt(2, 2)->GetUnitStack(), -1);
    EXPECT_EQ(map.TileAt(4, 4)->GetUnitStack(), 0);
    EXPECT_EQ(map.TileAt(6, 6)->GetUnitStack(), 1);

    map.AddColony(2, 2, Player(0), COLONY_AIRFIELD);
    map.AddColony(8, 8, Player(0), COLONY_OUTPOST);
    EXPECT_TRUE(map.TileAt(8, 8)->HasOutpost());
    map.RemoveColony(0, true);
    EXPECT_EQ(map.TileAt(2, 2)->GetColony(), -1);
    EXPECT_FALSE(map.TileAt(2, 2)->HasAirfield());
    EXPECT_EQ(map.TileAt(8, 8)->GetColony(), 0);
    EXPECT_EQ(map.FindColony(8, 8), 0);

    map.AddCity(10, 10, 0, Player(0));
    map.AddCity(12, 12, 0, Player(0));
    map.m_cities[0].m_name.SetText("Abc");
    // The comparison ignores case, and the second argument is the city to leave out. "aBC"
    // therefore clashes with city 0 unless city 0 itself is asking.
    EXPECT_FALSE(map.IsCityNameUnique("aBC", 1));
    EXPECT_TRUE(map.IsCityNameUnique("aBC", 0));
    map.DeleteCity(0, true);
    EXPECT_EQ(map.TileAt(12, 12)->GetCity(), 0);
    EXPECT_EQ(map.TileAt(10, 10)->GetCity(), -1);

    map.AddStartLocation(14, 14, Player(1));
    // Sets the tile flag without a record. The rebuild works from the flags in tile order, so (2,
    // 0) comes first and the record at (14, 14) loses its owner, which the flag does not hold.
    map.TileAt(2, 0)->m_flagBits |= TFLAG_STARTLOC;
    map.RebuildStartLocations();
    ASSERT_EQ(map.m_startLocs.size(), 2u);
    EXPECT_EQ(map.m_startLocs[0].m_y, 0);
    EXPECT_EQ(map.m_startLocs[1].m_ownerType, OWNER_NONE);
    map.RemoveStartLocationAt(14, 14);
    EXPECT_FALSE(map.TileAt(14, 14)->IsStartLocation());
    EXPECT_EQ(map.FindStartLocation(14, 14), -1);
}

TEST(Lists, BorderLevels)
{
    // With factor 10 the thresholds are 10, 100, 1000, 10000 and 100000. So 99999 still gives 5,
    // and more culture than 100000 does not lead beyond 6.
    const std::pair<int, int> cases[] = {{9, 1}, {10, 2}, {100, 3}, {99999, 5}, {100000, 6}, {1000000, 6}};
    for (const auto& [culture, level] : cases)
    {
        CCityRecord c;
        c.m_culture = culture;
        c.UpdateBorderLevel(10);
        EXPECT_EQ(c.m_borderLevel, level) << culture;
    }
    CCityRecord c;
    c.m_culture = 5;
    EXPECT_FALSE(c.UpdateBorderLevel(10));
    c.m_culture = 1000000;
    // Factors of 0, 1 and -3 give no growing thresholds, and 2000000000 overflows 32 bits when
    // multiplied by itself. The level must stay between 1 and 6 regardless.
    for (int factor : {0, 1, -3, 2000000000})
    {
        c.UpdateBorderLevel(factor);
        EXPECT_GE(c.m_borderLevel, 1) << factor;
        EXPECT_LE(c.m_borderLevel, 6) << factor;
    }
}

TEST(Brush, PaintKindsOfTiles)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    CMapTile* t = map.TileAt(4, 4);
    for (int kind = 0; kind < PAINT_KIND_COUNT; ++kind)
    {
        if (kind == TERRAIN_BASE)
            continue;
        // ApplyTerrainBrush returns the terrain to set and adjusts the tile's flags, but
        // SetTerrainOn has to put the terrain in place. The same tile serves all kinds, so
        // leftovers of the previous kind would be noticed too.
        t->SetTerrainOn(nullptr, map.ApplyTerrainBrush(kind, t, false), -1, -1);
        EXPECT_EQ(map.TerrainBrushOfTile(t, false), kind) << kind;
    }
    t->SetTerrainOn(nullptr, map.ApplyTerrainBrush(PAINT_BONUSGRASS, t, false), -1, -1);
    // With true, bonus grassland is reported as ordinary grassland; with false it keeps its own
    // paint kind.
    EXPECT_EQ(map.TerrainBrushOfTile(t, true), TERRAIN_GRASSLAND);
    // A fixed number makes the random bonus predictable: 3 yields bonus grassland, 4 does not and
    // also clears the bonus set before.
    SetMapRandSource([] { return 3; });
    map.ApplyTerrainBrush(TERRAIN_GRASSLAND, t, true);
    EXPECT_TRUE(t->IsBonusGrassland());
    SetMapRandSource([] { return 4; });
    map.ApplyTerrainBrush(TERRAIN_GRASSLAND, t, true);
    EXPECT_FALSE(t->IsBonusGrassland());
    // The source outlives the test, so without this reset later tests in the same process would
    // keep drawing 4.
    SetMapRandSource(nullptr);
}
