/*
 * Runs the operations that rebuild or reshape a complete map: clearing, cropping, applying a world
 * size, filling, generating, redistributing goods and choosing terrain art. Size and player count
 * come from the world size records in CFakeDoc, picked by an index in the map's world settings,
 * and the document is told about a new player count. After such a change the object lists, tile
 * indexes, continents and territory must agree again, so the tests place objects first and see
 * which remain and under what index. Tick count, random source and generator are replaced to make
 * results repeatable.
 */
#include "MapTestSupport.h"
#include "Random.h"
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
    // Settings that ClearMap must replace, except the world size: that index stays 3 and selects
    // the 130 by 90 record changed above.
    map.m_worldFlags = WORLD_WRAP_Y;
    map.m_worldChar.m_values[0] = 3;
    map.m_worldChar.m_values[CWorldCharRecord::WORLD_SIZE] = 3;
    sys::SetTickSource([] { return DWORD(4242); });
    ASSERT_TRUE(map.ClearMap());
    // The tick source outlives this test, so the fixed value must not stay behind for the next
    // one.
    sys::SetTickSource(nullptr);
    EXPECT_EQ(map.m_width, 130);
    EXPECT_EQ(map.m_height, 90);
    EXPECT_EQ(map.GetTileCount(), 130 * 90 / 2);
    EXPECT_EQ(map.m_worldFlags, WORLD_WRAP_X | WORLD_POLAR_ICE);
    // An ocean map forms a single body of water, so the one continent, at index 0, is also the
    // first water body.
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
    // The lookup of the size has to fail before anything is cleared. The 16 by 16 map keeps its 16
    // * 16 / 2 = 128 tiles, and the tile still names the city.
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
    // Positions are chosen around the later rectangle from (20, 10) to (80, 60). Hills at (41, 31)
    // move to (21, 21) and the city at (40, 30) to (20, 20). The colony at (10, 30) and the start
    // location at (90, 90) lie outside and are dropped.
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
    // Right and bottom are exclusive: 80 - 20 = 60 wide, 60 - 10 = 50 high, and 60 * 50 / 2 = 1500
    // tiles.
    ASSERT_TRUE(map.CropToRect(20, 10, 80, 60));
    EXPECT_EQ(map.m_width, 60);
    EXPECT_EQ(map.m_height, 50);
    EXPECT_EQ(map.GetTileCount(), 1500);
    ASSERT_EQ(map.m_cities.size(), 1u);
    EXPECT_EQ(map.m_cities[0].m_x, 20);
    EXPECT_EQ(map.m_cities[0].m_y, 20);
    EXPECT_EQ(map.TileAt(20, 20)->GetCity(), 0);
    EXPECT_EQ(map.TileAt(21, 21)->GetTerrain(), TERRAIN_HILLS);
    // The radar at (50, 40) was colony 1. With colony 0 gone it moves to index 0, and its tile at
    // (30, 30) must name the new index.
    ASSERT_EQ(map.m_colonies.size(), 1u);
    EXPECT_EQ(map.TileAt(30, 30)->GetColony(), 0);
    // The unit stood on the rectangle's first tile, (20, 10), so left and top are inclusive.
    EXPECT_EQ(map.TileAt(0, 0)->GetUnitStack(), 0);
    EXPECT_TRUE(map.m_startLocs.empty());
    EXPECT_NE(map.TileAt(20, 20)->GetTerritory(), 0);
}

TEST(TerrainArt, SheetsAndCoastFixes)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 16, 16, TERRAIN_OCEAN);
    // Wrapping both ways leaves no map edge, so each tile has neighbours on all sides.
    map.m_worldFlags = WORLD_WRAP_X | WORLD_WRAP_Y;
    map.FixTerrainArt();
    for (const CMapTile& t : map.m_tiles)
    {
        // The art number is the sheet times 256 plus the cell. Four corners with three possible
        // values each make 3 * 3 * 3 * 3 = 81 cells, 0 to 80.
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
    // The cell is a base 3 number with the north corner as its lowest digit and coast, sea and
    // ocean as 0, 1 and 2: 0 + 1 * 3 + 2 * 9 + 0 * 27 = 21.
    EXPECT_EQ(map.TileAt(8, 8)->GetArt(), 6 * 256 + 21);

    for (CMapTile& t : map.m_tiles)
        t.Reset(TERRAIN_GRASSLAND);
    map.FixTerrainArt();
    for (const CMapTile& t : map.m_tiles)
    {
        ASSERT_EQ(t.GetArt() >> 8, 5);
        // Takes the cell apart into its four base 3 digits. Plain grassland may use digits 0 and 1
        // as variants, but not 2.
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
    // The base is set after the forest because SetTerrainOn picks a base of its own and would
    // overwrite it.
    map.TileAt(4, 4)->SetBaseTerrain(TERRAIN_TUNDRA);
    map.TileAt(5, 5)->Reset(TERRAIN_PLAINS);
    map.FixCoasts();
    EXPECT_EQ(map.TileAt(4, 4)->GetTerrain(), TERRAIN_FOREST);
    EXPECT_EQ(map.TileAt(4, 4)->GetBaseTerrain(), TERRAIN_GRASSLAND);
    map.TileAt(10, 10)->Reset(TERRAIN_TUNDRA);
    // TFLAG_STROKE marks the painted tile. It decides which side gives way: here the plains at
    // (11, 11) change and the tundra stays, the reverse of the pair above.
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
    // (7, 9) and (6, 8) are the north-east and north neighbours of the painted tile, so the
    // correction also reaches two rows up.
    EXPECT_EQ(map.TileAt(7, 9)->GetTerrain(), TERRAIN_COAST);
    EXPECT_EQ(map.TileAt(6, 8)->GetTerrain(), TERRAIN_COAST);
    EXPECT_EQ(map.TileAt(2, 12)->GetTerrain(), TERRAIN_COAST);
    // The stroke marks are cleared so that the final pass treats no tile as painted.
    map.ClearTileMarks();
    map.FixTerrainArt();
    for (const CMapTile& t : map.m_tiles)
        ASSERT_LE(t.GetArt() >> 8, 8);
}

TEST(WholeMap, WorldSizeIndexIsBroughtIntoTheRecordsThatExist)
{
    CFakeDoc doc;
    doc.worldSizes.resize(7);
    doc.worldSizes[6].m_width = 40;
    doc.worldSizes[6].m_height = 30;
    doc.worldSizes[0].m_width = 20;
    doc.worldSizes[0].m_height = 18;
    CScenarioMap map;
    MakeMap(map, doc);
    struct Case
    {
        // Seven records have the indexes 0 to 6, so 9 is brought down to 6 and -3 up to 0. Index 4
        // is valid and meets an unchanged 16 by 16 record.
        int index, width, height;
    } cases[] = {{9, 40, 30}, {6, 40, 30}, {4, 16, 16}, {-3, 20, 18}};
    for (const Case& c : cases)
    {
        map.m_worldChar.m_values[CWorldCharRecord::WORLD_SIZE] = c.index;
        ASSERT_TRUE(map.ClearMap()) << c.index;
        EXPECT_EQ(map.m_width, c.width) << c.index;
        EXPECT_EQ(map.m_height, c.height) << c.index;
    }
}

TEST(WholeMap, ApplyWorldSizeReachesTheMapAndTheDocument)
{
    CFakeDoc doc;
    for (CWorldSizeRecord& w : doc.worldSizes)
        w.m_playerCount = 6;
    // A start distance of 0 is not taken over; the map gets 1.
    doc.worldSizes[2].m_startDistance = 0;
    CScenarioMap map;
    MakeMap(map, doc);
    // With six players left, the indexes 0 to 5 remain. The city of player 7 and the unit of
    // player 6 must go, and the city of player 1 moves from index 1 to 0.
    map.AddCity(14, 14, 0, Player(7));
    map.AddUnit(2, 2, 0, Player(6));
    map.AddCity(4, 4, 0, Player(1));
    map.m_worldChar.m_values[CWorldCharRecord::WORLD_SIZE] = 2;
    ASSERT_TRUE(map.ApplyWorldSize(false));
    EXPECT_EQ(map.m_playerCount, 6);
    EXPECT_EQ(map.m_startDistance, 1);
    EXPECT_EQ(doc.playerCountNotices, std::vector<int>{6});
    ASSERT_EQ(map.m_cities.size(), 1u); // players 6 and 7 are gone
    EXPECT_EQ(map.m_cities[0].m_ownerIndex, 1);
    EXPECT_TRUE(map.m_unitStacks.empty());
    // Own players keep the count.
    doc.customPlayers = true;
    doc.worldSizes[2].m_playerCount = 3;
    ASSERT_TRUE(map.ApplyWorldSize(false));
    EXPECT_EQ(map.m_playerCount, 6);
}

TEST(WholeMap, FillTerrainKinds)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    struct Case
    {
        // The paint kinds are not terrains of their own: each stands for a terrain plus one flag.
        // Testing the three flags together also shows that the flag of the previous fill is gone.
        int kind, terrain;
        std::uint32_t flag;
    } cases[] = {{PAINT_BONUSGRASS, TERRAIN_GRASSLAND, TFLAG_BONUSGRASS},
                 {PAINT_SNOWMOUNTAINS, TERRAIN_MOUNTAINS, TFLAG_SNOW},
                 {PAINT_PINEFOREST, TERRAIN_FOREST, TFLAG_PINE},
                 {TERRAIN_HILLS, TERRAIN_HILLS, 0}};
    for (const Case& c : cases)
    {
        map.FillTerrain(c.kind, true, false);
        for (const CMapTile& t : map.m_tiles)
        {
            ASSERT_EQ(t.GetTerrain(), c.terrain) << c.kind;
            ASSERT_EQ(t.GetFlagBits() & (TFLAG_BONUSGRASS | TFLAG_SNOW | TFLAG_PINE), c.flag) << c.kind;
        }
    }
    // Grassland with random bonus: the tiles whose draw is divisible by 3.
    int next = 0;
    // Counting draws show that the fill takes one draw per tile in tile order: tiles 0, 3, 6 and
    // so on get the bonus. The source refers to the local counter, so it is reset before that
    // counter ends.
    SetMapRandSource([&] { return next++; });
    map.FillTerrain(TERRAIN_GRASSLAND, true, true);
    SetMapRandSource(nullptr);
    for (std::size_t i = 0; i < map.m_tiles.size(); ++i)
        ASSERT_EQ(map.m_tiles[i].IsBonusGrassland(), i % 3 == 0) << i;
    EXPECT_EQ(map.GetContinentCount(), 1);
}

TEST(WholeMap, GenerateRandomMapKeepsOneSeedAndRebuildsStarts)
{
    CFakeDoc doc;
    doc.worldSizes[2].m_width = 40;
    doc.worldSizes[2].m_height = 20;
    CScenarioMap map;
    MakeMap(map, doc);
    map.AddCity(4, 4, 0, Player(0));
    map.AddStartLocation(6, 6, Player(0));
    std::vector<std::int32_t> seeds;
    map.SetGenerator(
        [&](CWorldMap& m, std::int32_t seed, bool plain, int coastal)
        {
            seeds.push_back(seed);
            EXPECT_FALSE(plain);
            // The generator stands in for the real one: it fills the map, stores the seed and
            // flags (10, 10). The start list must be rebuilt from that flag, without the old entry
            // at (6, 6).
            EXPECT_EQ(coastal, 0);
            m.Fill(TERRAIN_GRASSLAND, true);
            m.m_seed = seed;
            m.TileAt(10, 10)->SetBits(CMapTile::WORD_FLAGS, TFLAG_STARTLOC);
        });
    // True takes the size from the world size record, so the map becomes 40 by 20; false in the
    // second call leaves the size alone.
    map.GenerateRandomMap(555, true);
    EXPECT_EQ(map.m_width, 40);
    EXPECT_EQ(map.m_height, 20);
    EXPECT_TRUE(map.m_cities.empty());
    ASSERT_EQ(map.m_startLocs.size(), 1u);
    EXPECT_EQ(map.m_startLocs[0].m_x, 10);
    EXPECT_EQ(map.m_seed, 555);
    // "No seed": the tick count, chosen once and kept.
    sys::SetTickSource([] { return DWORD(0x80000001u); });
    map.GenerateRandomMap(0, false);
    sys::SetTickSource(nullptr);
    EXPECT_EQ(seeds, (std::vector<std::int32_t>{555, static_cast<std::int32_t>(0x80000001u)}));
    EXPECT_EQ(map.m_seed, static_cast<std::int32_t>(0x80000001u));
}

TEST(WholeMap, ResetResourcesDropsColoniesLeftWithoutTheirGood)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 32, 32);
    map.TileAt(10, 10)->SetGood(1);
    ASSERT_GE(map.AddColony(10, 10, Player(0), COLONY_COLONY), 0);
    ASSERT_GE(map.AddColony(20, 20, Player(0), COLONY_OUTPOST), 0);
    // No terrain allows a good any more: the reset places nothing and the colony goes.
    for (CTerrainRecord& t : doc.terrains)
        for (int g = 0; g < 3; ++g)
            t.SetGoodAllowed(g, false);
    EXPECT_EQ(map.ResetResources(1), 0);
    // The outpost does not depend on a good and stays. It was colony 1 and becomes colony 0, so
    // its tile has to be renumbered.
    ASSERT_EQ(map.m_colonies.size(), 1u);
    EXPECT_EQ(map.m_colonies[0].m_kind, COLONY_OUTPOST);
    EXPECT_EQ(map.TileAt(20, 20)->GetColony(), 0);
    EXPECT_EQ(map.TileAt(10, 10)->GetColony(), -1);
    EXPECT_EQ(map.TileAt(10, 10)->GetGood(), -1);
}

TEST(WholeMap, ResolveRandomChoicesDrawsOnlyForRandomParameters)
{
    CScenarioMap map;
    auto& v = map.m_worldChar.m_values;
    using W = CWorldCharRecord;
    // Fixed choices are copied to their resolved slots without a draw; for barbarians -1 counts as
    // such a fixed choice.
    v[W::OCEAN] = 0;
    v[W::CLIMATE] = 2;
    v[W::AGE] = 1;
    v[W::LANDFORM] = 2;
    v[W::TEMPERATURE] = 0;
    v[W::BARBARIANS] = -1;
    map.m_seed = 10;
    map.ResolveRandomChoices();
    EXPECT_EQ(v[W::OCEAN_RESOLVED], 0);
    EXPECT_EQ(v[W::CLIMATE_RESOLVED], 2);
    EXPECT_EQ(v[W::AGE_RESOLVED], 1);
    EXPECT_EQ(v[W::LANDFORM_RESOLVED], 2);
    EXPECT_EQ(v[W::TEMPERATURE_RESOLVED], 0);
    EXPECT_EQ(v[W::BARBARIANS_RESOLVED], -1);
    // All random: the draws after three discarded ones, in the order ocean, climate, age,
    // landform, temperature, then barbarians.
    for (int f : {W::OCEAN, W::CLIMATE, W::AGE, W::LANDFORM, W::TEMPERATURE})
        v[static_cast<std::size_t>(f)] = 3;
    v[W::BARBARIANS] = 4;
    map.ResolveRandomChoices();
    // Repeats the expected sequence with a generator of its own. An extra draw or another order in
    // ResolveRandomChoices would shift the results that follow. Each resolved value lies in the
    // slot right after its parameter, hence f + 1.
    CRandom r(10u + 52376u);
    r.Discard(3);
    for (int f : {W::OCEAN, W::CLIMATE, W::AGE, W::LANDFORM, W::TEMPERATURE})
        EXPECT_EQ(v[static_cast<std::size_t>(f + 1)], r.NextInt(3)) << f;
    EXPECT_EQ(v[W::BARBARIANS_RESOLVED], r.NextInt(5) - 1);
}

// The world settings set the new size before the map is generated: the start locations of the
// old, smaller map lie beyond its tiles then, and clearing them must touch only tiles that exist.
TEST(WholeMap, GenerateRandomMapAfterTheSizeGrew)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    const int oldWidth = map.m_width;
    map.AddStartLocation(oldWidth - 2, map.m_height - 2, Player(0));
    ASSERT_EQ(map.m_startLocs.size(), 1u);
    // The fields now describe a 32 by 32 map with 512 tiles, while the tile list still holds the
    // 128 of the old one and the start location stays at (14, 14).
    map.m_width = 2 * oldWidth;
    map.m_height = 2 * map.m_height;
    map.SetGenerator([](CWorldMap& m, std::int32_t, bool, int) { m.Fill(TERRAIN_GRASSLAND, true); });
    map.GenerateRandomMap(7, false);
    EXPECT_EQ(map.m_width, 2 * oldWidth);
    EXPECT_EQ(map.GetTileCount(), map.m_width / 2 * map.m_height);
    EXPECT_TRUE(map.m_startLocs.empty());
}
