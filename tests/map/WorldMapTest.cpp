/*
 * Exercises the scenario map's storage and derived data: which map is current, tile resets, bodies
 * of land and water, fills, radius queries and good counts. After MakeMap sets a map up on the
 * fake document, the tests write to public members such as tiles, flags and continent records
 * directly, call one operation and read the members back. Direct writes leave the derived data
 * stale until a Compute, Sort or Recount call refreshes it.
 */
#include "MapTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

TEST(WorldMap, CurrentMapNeverDangles)
{
    // Saved rather than assumed null, since another map may already be current when this test
    // starts.
    CWorldMap* before = GetCurrentMap();
    {
        auto a = std::make_unique<CScenarioMap>();
        EXPECT_EQ(GetCurrentMap(), a.get());
        {
            auto b = std::make_unique<CScenarioMap>();
            EXPECT_EQ(GetCurrentMap(), b.get());
            auto c = std::make_unique<CScenarioMap>();
            // b is made current although c is newer, so deleting b forces a choice among the live
            // maps a and c.
            SetCurrentMap(b.get());
            b.reset();
            EXPECT_EQ(GetCurrentMap(), c.get()); // the latest live map takes over
        }
        EXPECT_EQ(GetCurrentMap(), a.get());
    }
    EXPECT_EQ(GetCurrentMap(), before);
}

TEST(WorldMap, SetTileCountResetsInPlaceAndReallocateSetsFlags)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    const CMapTile* data = map.m_tiles.data();
    // A good is planted on tile 5 so that the wipe is visible; the unchanged data pointer shows
    // that the storage was reused.
    map.m_tiles[5].SetGood(1);
    EXPECT_TRUE(map.SetTileCount(128));
    EXPECT_EQ(map.m_tiles.data(), data);
    EXPECT_EQ(map.m_tiles[5].GetGood(), -1);
    EXPECT_EQ(map.m_tiles[5].GetTerrain(), TERRAIN_OCEAN);
    map.m_worldFlags = WORLD_WRAP_Y;
    EXPECT_FALSE(map.Reallocate());
    EXPECT_EQ(map.m_worldFlags, WORLD_WRAP_X | WORLD_POLAR_ICE);
    EXPECT_EQ(map.m_goodTileCounts.size(), 3u);
}

TEST(WorldMap, LandJoinsAtCornersWaterOnlyAtEdges)
{
    CFakeDoc doc;
    for (bool land : {true, false})
    {
        CScenarioMap map;
        MakeMap(map, doc, 16, 16, land ? TERRAIN_OCEAN : TERRAIN_GRASSLAND);
        map.m_worldFlags = 0;
        // The odd pair is land in an ocean, then water in grassland. Land joins across the vertex,
        // giving ocean + 1 island = 2 bodies; water does not, giving land + 2 lakes = 3.
        const int odd = land ? TERRAIN_GRASSLAND : TERRAIN_OCEAN;
        map.TileAt(4, 4)->Reset(odd);
        map.TileAt(4, 6)->Reset(odd); // north and south neighbours share only a vertex
        map.ComputeContinents();
        EXPECT_EQ(map.GetContinentCount(), land ? 2 : 3) << land;
        EXPECT_EQ(map.TileAt(4, 4)->GetContinent() == map.TileAt(4, 6)->GetContinent(), land) << land;
        int total = 0;
        for (const CContinentRecord& c : map.m_continents)
            total += c.m_tileCount;
        EXPECT_EQ(total, map.GetTileCount());
    }
}

TEST(WorldMap, SortContinentsLandFirstLargestFirstTiesInOrder)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    map.ClearContinents();
    // The order by land and then size is old 2 (50), old 0 (30), old 3 (30), old 1 (water, 120).
    // Old 0 stays ahead of old 3 because equal sizes keep their order.
    const std::pair<int, int> bodies[] = {{1, 30}, {0, 120}, {1, 50}, {1, 30}};
    for (const auto& [land, n] : bodies)
    {
        CContinentRecord c;
        c.m_isLand = land;
        c.m_tileCount = n;
        map.AddContinent(c);
    }
    for (int i = 0; i < 4; ++i)
        map.m_tiles[static_cast<std::size_t>(i)].SetContinent(i);
    map.m_tiles[4].SetContinent(9); // matches no entry: left alone
    map.SortContinents();
    ASSERT_EQ(map.GetContinentCount(), 4);
    EXPECT_EQ(map.m_continents[0].m_tileCount, 50);
    EXPECT_EQ(map.m_continents[1].m_tileCount, 30);
    EXPECT_EQ(map.m_continents[2].m_tileCount, 30);
    EXPECT_FALSE(map.m_continents[3].IsLand());
    EXPECT_EQ(map.m_firstWaterBody, 3);
    // Indexed by the old body number: 0 moves to 1, 1 to 3, 2 to 0 and 3 to 2.
    const int remapped[] = {1, 3, 0, 2, 9};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(map.m_tiles[static_cast<std::size_t>(i)].GetContinent(), remapped[i]) << i;

    // An all-land map has no water body, which is reported as -1.
    map.Fill(TERRAIN_GRASSLAND, true);
    EXPECT_EQ(map.m_firstWaterBody, -1);
    EXPECT_EQ(map.GetContinentCount(), 1);
}

TEST(WorldMap, FillKinds)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    map.m_seed = 42;
    struct Case
    {
        int kind, terrain;
        std::uint32_t flag;
    } cases[] = {
        {23, TERRAIN_SEA, TFLAG_LANDMARK},    {14, TERRAIN_GRASSLAND, TFLAG_BONUSGRASS},
        {15, TERRAIN_MOUNTAINS, TFLAG_SNOW},  {16, TERRAIN_FOREST, TFLAG_PINE},
        {17, TERRAIN_DESERT, TFLAG_LANDMARK}, {6, TERRAIN_MOUNTAINS, 0},
    };
    // One map serves all the cases, so the exact flag comparison also shows that nothing is left
    // over from the previous kind.
    for (const Case& c : cases)
    {
        map.m_tiles[3].SetGood(1);
        map.Fill(c.kind, true);
        EXPECT_EQ(map.m_seed, 0);
        for (const CMapTile& t : map.m_tiles)
        {
            ASSERT_EQ(t.GetTerrain(), c.terrain) << c.kind;
            ASSERT_EQ(t.GetFlagBits() & (TFLAG_LANDMARK | TFLAG_BONUSGRASS | TFLAG_SNOW | TFLAG_PINE), c.flag)
                << c.kind;
            ASSERT_EQ(t.GetGood(), -1);
            ASSERT_EQ(t.GetContinent(), 0);
        }
    }
}

TEST(WorldMap, RadiusQueriesAndGoodCounts)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    map.TileAt(8, 8)->AddRiverBits(0x02);
    EXPECT_TRUE(map.HasFreshWater(8, 8));
    EXPECT_FALSE(map.HasFreshWater(2, 2));
    // (8, 8) is the south vertex neighbour of (8, 6), so a search of 9 positions has to reach it.
    EXPECT_TRUE(map.HasRiverWithin(8, 6, 9));
    EXPECT_FALSE(map.HasWaterWithin(8, 8, 49));
    // A small lake counts, a water body of 21 tiles or more does not.
    map.TileAt(4, 4)->Reset(TERRAIN_COAST);
    map.ComputeContinents();
    EXPECT_TRUE(map.HasLakeWithin(4, 6, 9));
    // Only the record changes, the tiles still form the same lake, so the query must take the size
    // from the continent record.
    map.GetContinent(map.TileAt(4, 4)->GetContinent())->m_tileCount = 21;
    EXPECT_FALSE(map.HasLakeWithin(4, 6, 9));

    map.m_tiles[0].SetGood(1);
    map.m_tiles[1].SetGood(1);
    map.m_tiles[2].SetGood(3); // beyond the GOOD count
    map.RecountGoods();
    ASSERT_EQ(map.m_goodTileCounts.size(), 3u);
    EXPECT_EQ(map.GetGoodTileCount(1), 2);
    EXPECT_EQ(map.GetGoodTileCount(0) + map.GetGoodTileCount(2), 0);
    // An index past the end of the counts yields 0, and the stray good 3 has not enlarged the
    // list.
    EXPECT_EQ(map.GetGoodTileCount(3), 0);
}
