#include "MapTestSupport.h"
#include "Ticks.h"

#include <gtest/gtest.h>

TEST(WholeMap, ClearMapBuildsTheDefaultMap)
{
    CFakeDoc doc;
    doc.worldSizes[3].m_width = 130;
    doc.worldSizes[3].m_height = 90;
    doc.worldSizes[3].m_playerCount = 6;
    CScenarioMap map;
    MakeMap(map, doc);
    for (int p = 0; p < 8; ++p)
        map.AddUnit(2 * p, 2, 0, Player(p));
    map.m_worldFlags = WORLD_WRAP_Y;
    map.m_worldChar.m_values[0] = 3;
    map.m_worldChar.m_values[CWorldCharRecord::WORLD_SIZE] = 3;
    sys::SetTickSource([] { return DWORD(4242); });
    ASSERT_TRUE(map.ClearMap());
    sys::SetTickSource(nullptr);
    EXPECT_EQ(map.m_width, 130);
    EXPECT_EQ(map.m_height, 90);
    EXPECT_EQ(map.GetTileCount(), 130 * 90 / 2);
    EXPECT_EQ(map.m_worldFlags, WORLD_WRAP_X | WORLD_POLAR_ICE);
    ASSERT_EQ(map.GetContinentCount(), 1);
    EXPECT_FALSE(map.m_continents[0].IsLand());
    EXPECT_EQ(map.m_firstWaterBody, 0);
    EXPECT_EQ(map.m_seed, 4242);
    EXPECT_EQ(map.m_worldChar.m_values[0], 1);
    EXPECT_EQ(map.m_playerCount, 6);
    EXPECT_EQ(doc.playerCountNotices, std::vector<int>{6});
    EXPECT_TRUE(map.m_unitStacks.empty());
    for (const CMapTile& t : map.m_tiles)
        ASSERT_EQ(t.GetTerrain(), TERRAIN_OCEAN);
}

TEST(WholeMap, ClearMapWithoutWorldSizeChangesNothing)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    map.AddCity(4, 4, 0, Player(0));
    doc.worldSizes.clear();
    EXPECT_FALSE(map.ClearMap());
    EXPECT_EQ(map.m_cities.size(), 1u);
    EXPECT_EQ(map.GetTileCount(), 128);
    EXPECT_EQ(map.TileAt(4, 4)->GetCity(), 0);
}

TEST(WholeMap, CropKeepsTheRectangleAndShiftsObjects)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 100, 100);
    map.TileAt(41, 31)->Reset(TERRAIN_HILLS);
    map.AddCity(40, 30, 0, Player(0));
    map.AddColony(10, 30, Player(0), COLONY_OUTPOST);
    map.AddColony(50, 40, Player(0), COLONY_RADAR);
    map.AddUnit(20, 10, 0, Player(1));
    map.AddStartLocation(90, 90, Player(1));
    // Rectangles that cannot map the tiles one to one are refused before anything moves.
    const int bad[][4] = {
        {21, 10, 81, 60}, {20, 10, 79, 60}, {20, 10, 30, 60}, {-2, 10, 58, 60}, {20, 10, 120, 60}};
    for (const auto& r : bad)
    {
        EXPECT_FALSE(map.CropToRect(r[0], r[1], r[2], r[3]));
        EXPECT_EQ(map.m_width, 100);
        EXPECT_EQ(map.m_cities.size(), 1u);
    }
    ASSERT_TRUE(map.CropToRect(20, 10, 80, 60));
    EXPECT_EQ(map.m_width, 60);
    EXPECT_EQ(map.m_height, 50);
    EXPECT_EQ(map.GetTileCount(), 1500);
    ASSERT_EQ(map.m_cities.size(), 1u);
    EXPECT_EQ(map.m_cities[0].m_x, 20);
    EXPECT_EQ(map.m_cities[0].m_y, 20);
    EXPECT_EQ(map.TileAt(20, 20)->GetCity(), 0);
    EXPECT_EQ(map.TileAt(21, 21)->GetTerrain(), TERRAIN_HILLS);
    ASSERT_EQ(map.m_colonies.size(), 1u);
    EXPECT_EQ(map.TileAt(30, 30)->GetColony(), 0);
    EXPECT_EQ(map.TileAt(0, 0)->GetUnitStack(), 0);
    EXPECT_TRUE(map.m_startLocs.empty());
    EXPECT_NE(map.TileAt(20, 20)->GetTerritory(), 0);
}

TEST(TerrainArt, SheetsAndCoastFixes)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 16, 16, TERRAIN_OCEAN);
    map.m_worldFlags = WORLD_WRAP_X | WORLD_WRAP_Y;
    map.FixTerrainArt();
    for (const CMapTile& t : map.m_tiles)
    {
        ASSERT_EQ(t.GetArt() >> 8, 8);
        ASSERT_LT(t.GetArt() & 0xFF, 81);
    }
    for (CMapTile& t : map.m_tiles)
        t.Reset(TERRAIN_SEA);
    map.FixTerrainArt();
    EXPECT_EQ(map.TileAt(4, 4)->GetArt() >> 8, 7);

    // Corners north, north-west, north-east, self: coast, sea, ocean, coast gives sheet 6, cell 21.
    map.TileAt(8, 6)->Reset(TERRAIN_COAST);
    map.TileAt(7, 7)->Reset(TERRAIN_SEA);
    map.TileAt(9, 7)->Reset(TERRAIN_OCEAN);
    map.TileAt(8, 8)->Reset(TERRAIN_COAST);
    map.SelectTerrainArt();
    EXPECT_EQ(map.TileAt(8, 8)->GetArt(), 6 * 256 + 21);

    for (CMapTile& t : map.m_tiles)
        t.Reset(TERRAIN_GRASSLAND);
    map.FixTerrainArt();
    for (const CMapTile& t : map.m_tiles)
    {
        ASSERT_EQ(t.GetArt() >> 8, 5);
        for (int cell = t.GetArt() & 0xFF, k = 0; k < 4; ++k, cell /= 3)
            ASSERT_LE(cell % 3, 1);
    }
    // The same map always gets the same art.
    std::vector<int> art;
    for (const CMapTile& t : map.m_tiles)
        art.push_back(t.GetArt());
    map.FixTerrainArt();
    for (std::size_t i = 0; i < art.size(); ++i)
        ASSERT_EQ(map.m_tiles[i].GetArt(), art[i]);

    // Tundra next to plains turns to grassland, forest staying forest; a painted tundra pushes.
    map.TileAt(4, 4)->Reset(TERRAIN_TUNDRA);
    map.TileAt(4, 4)->SetTerrainOn(nullptr, TERRAIN_FOREST, -1, -1);
    map.TileAt(4, 4)->SetBaseTerrain(TERRAIN_TUNDRA);
    map.TileAt(5, 5)->Reset(TERRAIN_PLAINS);
    map.FixCoasts();
    EXPECT_EQ(map.TileAt(4, 4)->GetTerrain(), TERRAIN_FOREST);
    EXPECT_EQ(map.TileAt(4, 4)->GetBaseTerrain(), TERRAIN_GRASSLAND);
    map.TileAt(10, 10)->Reset(TERRAIN_TUNDRA);
    map.TileAt(10, 10)->m_flagBits |= TFLAG_STROKE;
    map.TileAt(11, 11)->Reset(TERRAIN_PLAINS);
    map.FixCoasts();
    EXPECT_EQ(map.TileAt(10, 10)->GetTerrain(), TERRAIN_TUNDRA);
    EXPECT_EQ(map.TileAt(11, 11)->GetTerrain(), TERRAIN_GRASSLAND);

    // Painted ocean turns its land neighbours into coast; unpainted ocean becomes coast itself.
    map.TileAt(6, 10)->Reset(TERRAIN_OCEAN);
    map.TileAt(6, 10)->m_flagBits |= TFLAG_STROKE;
    map.TileAt(2, 12)->Reset(TERRAIN_OCEAN);
    map.FixCoasts();
    EXPECT_EQ(map.TileAt(6, 10)->GetTerrain(), TERRAIN_OCEAN);
    EXPECT_EQ(map.TileAt(7, 9)->GetTerrain(), TERRAIN_COAST);
    EXPECT_EQ(map.TileAt(6, 8)->GetTerrain(), TERRAIN_COAST);
    EXPECT_EQ(map.TileAt(2, 12)->GetTerrain(), TERRAIN_COAST);
    map.ClearTileMarks();
    map.FixTerrainArt();
    for (const CMapTile& t : map.m_tiles)
        ASSERT_LE(t.GetArt() >> 8, 8);
}
