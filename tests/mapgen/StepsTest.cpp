/*
 * Runs single steps of CMapGenerator on small maps and compares the result with an answer worked
 * out here. For the steps driven by noise, the field is rebuilt from a seed derived from the
 * map's, and the random draws are replayed through RefLcg. The two sides agree only while both
 * draw for the same tiles in the same order, so one added or missing draw shifts the results after
 * it. Steps run alone, so each test first sets by hand what it needs: resolved settings, land,
 * continents or region numbers.
 */
#include "GeneratorSupport.h"
#include "ReferenceRandom.h"

#include <gtest/gtest.h>

using W = CWorldCharRecord;

namespace
{
int Value(CScenarioMap& map, int field)
{
    return map.m_worldChar.m_values[static_cast<std::size_t>(field)];
}
} // namespace

TEST(GeneratorSeeds, ResolveDrawsOnlyForRandomChoices)
{
    for (std::uint32_t seed : {1u, 0u, 0xFFFFFFFFu, 987654321u})
    {
        SCOPED_TRACE(seed);
        GenFixture f(16, 16);
        f.SetParams(3);
        f.map.m_seed = static_cast<std::int32_t>(seed);
        CMapGenerator(f.map).ResolveRandomChoices();
        // The sum is unsigned and wraps, so seed 0xFFFFFFFF starts the reference at 52375. The
        // generator must wrap the same way although m_seed is signed.
        RefLcg r(seed + 52376u, 3);
        // The list order is the draw order, with barbarians last. Each resolved value is expected
        // in the slot right after its choice, hence field + 1.
        for (int field : {W::OCEAN, W::CLIMATE, W::AGE, W::LANDFORM, W::TEMPERATURE})
        {
            EXPECT_EQ(Value(f.map, field + 1), r.Int(3)) << field;
        }
        EXPECT_EQ(Value(f.map, W::BARBARIANS_RESOLVED), r.Int(5) - 1);
    }
    // Only the temperature random: it takes the first draw; the others copy and clamp.
    GenFixture f(16, 16);
    f.SetParams(1);
    // Values outside the range show the clamp: 9 comes back as 2 and -5 as 0, while the
    // barbarians' range runs from -1 to 3.
    f.map.m_worldChar.m_values[W::OCEAN] = 9;
    f.map.m_worldChar.m_values[W::AGE] = -5;
    f.map.m_worldChar.m_values[W::TEMPERATURE] = 3;
    f.map.m_worldChar.m_values[W::BARBARIANS] = -1;
    f.map.m_seed = 5;
    CMapGenerator(f.map).ResolveRandomChoices();
    EXPECT_EQ(Value(f.map, W::TEMPERATURE_RESOLVED), RefLcg(5 + 52376, 3).Int(3));
    EXPECT_EQ(Value(f.map, W::OCEAN_RESOLVED), 2);
    EXPECT_EQ(Value(f.map, W::AGE_RESOLVED), 0);
    EXPECT_EQ(Value(f.map, W::CLIMATE_RESOLVED), 1);
    EXPECT_EQ(Value(f.map, W::BARBARIANS_RESOLVED), -1);
    f.map.m_worldChar.m_values[W::BARBARIANS] = 7;
    // Resolving again on the same map works because the choices and the resolved values have
    // separate slots; the new 7 is read and clamped to 3.
    CMapGenerator(f.map).ResolveRandomChoices();
    EXPECT_EQ(Value(f.map, W::BARBARIANS_RESOLVED), 3);
}

TEST(GeneratorSeeds, LandAndWaterFromTheFirstBuild)
{
    // For each seed whose first build is accepted in the first attempt, the tiles follow the
    // cut of the field seeded NOT s, with the sea draws of s + 52376 after two discarded.
    int checked = 0;
    for (std::uint32_t seed = 1; seed < 40 && checked < 3; ++seed)
    {
        GenFixture f(60, 40);
        f.SetParams(1);
        // The resolved slots are written directly because ResolveRandomChoices does not run here.
        f.map.m_worldChar.m_values[W::LANDFORM_RESOLVED] = 0;
        f.map.m_worldChar.m_values[W::OCEAN_RESOLVED] = 1;
        f.map.m_seed = static_cast<std::int32_t>(seed);
        if (CMapGenerator(f.map).MakeLandAndWater() != 1)
            continue;
        CScenarioMap& m = f.map;
        // The count is tested first so that continent 2 exists before it is read. With 151 tiles
        // in continent 2, continent 0 may have at most 301.
        if (!(m.GetContinentCount() > 2 && m.GetContinent(2)->IsLand() &&
              m.GetContinent(0)->m_tileCount < 2 * m.GetContinent(2)->m_tileCount))
            continue; // a second attempt reused the tiles
        SCOPED_TRACE(seed);
        ++checked;
        CFractalMap a;
        a.BuildSeeded(60, 40, 3, FRACTAL_WRAP_X | FRACTAL_ZERO_EDGES, ~seed, nullptr);
        // Three cuts of one field: above tL is a candidate for land, above tS up to tL is sea, and
        // the rest is ocean. t96 marks the peaks that may turn into sea.
        const int t96 = a.Threshold(96), tL = a.Threshold(72), tS = a.Threshold(57);
        RefLcg r(seed + 52376u, 2);
        for (int i = 0; i < m.GetTileCount(); ++i)
        {
            int x = 0, y = 0;
            m.IndexToPos(i, x, y);
            const int v = a.Sample(x, y);
            int expected = TERRAIN_OCEAN;
            // The draw sits behind the && so that only tiles above t96 use one, in tile order. A
            // peak whose draw is not 0 goes on to the land test below. A tile above tL becomes
            // grassland only if one of its eight neighbours is also above tL; a lone high tile
            // stays ocean.
            if (v > t96 && r.Int(50) == 0)
                expected = TERRAIN_SEA;
            else if (v > tL)
            {
                for (int k = 1; k < 9; ++k)
                {
                    int dx = 0, dy = 0;
                    SpiralOffset(k, dx, dy);
                    // Columns wrap and rows do not: from x = 59 a step of 2 gives 121 % 60 = 1,
                    // while a row outside 0..39 is skipped.
                    const int nx = (x + dx + 60) % 60, ny = y + dy;
                    if (ny >= 0 && ny < 40 && a.Sample(nx, ny) > tL)
                    {
                        expected = TERRAIN_GRASSLAND;
                        break;
                    }
                }
            }
            else
                expected = v <= tS ? TERRAIN_OCEAN : TERRAIN_SEA;
            ASSERT_EQ(m.m_tiles[static_cast<std::size_t>(i)].GetTerrain(), expected) << x << ", " << y;
        }
    }
    // Seeds that fail the filters are skipped, so without this check the test could pass having
    // compared nothing.
    EXPECT_GT(checked, 0);
}

TEST(GeneratorSeeds, HillsAndMountainsFromTheirFieldAndDraws)
{
    for (int age : {0, 1, 2})
    {
        SCOPED_TRACE(age);
        GenFixture f(40, 30);
        for (CMapTile& t : f.map.m_tiles)
            t.Reset(TERRAIN_GRASSLAND);
        f.map.m_tiles[5].Reset(TERRAIN_DESERT); // not grassland: left alone, no draw
        f.map.m_worldChar.m_values[W::AGE_RESOLVED] = age;
        const std::uint32_t seed = 31337u + static_cast<std::uint32_t>(age);
        f.map.m_seed = static_cast<std::int32_t>(seed);
        CMapGenerator(f.map).MakeHillsAndMountains();

        // One row for each age. The first five numbers are arguments to Threshold, and the last is
        // the percentage of raised tiles that become mountains rather than volcanoes.
        static const int levels[3][6] = {
            {18, 28, 55, 65, 77, 94}, {20, 25, 63, 70, 77, 96}, {21, 24, 66, 70, 74, 98}};
        const int* L = levels[age];
        CFractalMap field;
        field.BuildSeeded(40, 30, 2, FRACTAL_WRAP_X, seed + 10101010u, nullptr);
        // For age 0, hills lie between the cuts for 18 and 28 and from the cut for 55 to just
        // below the one for 65. From 65 to 77 the tile is a mountain or a volcano, and above that
        // it stays grassland.
        const int a = field.Threshold(L[0]), b = field.Threshold(L[1]), c = field.Threshold(L[2]);
        const int d = field.Threshold(L[3]), e = field.Threshold(L[4]);
        // The reference skips one draw for each tile of the map before the first mountain draw, so
        // the count must follow the map size.
        RefLcg r(seed + 54321u, f.map.GetTileCount());
        int raised = 0;
        for (int i = 0; i < f.map.GetTileCount(); ++i)
        {
            int x = 0, y = 0;
            f.map.IndexToPos(i, x, y);
            const int v = field.Sample(x, y);
            int expected = TERRAIN_GRASSLAND;
            if (i == 5)
                expected = TERRAIN_DESERT;
            else if (v >= d && v <= e)
                expected = r.Int(100) < L[5] ? TERRAIN_MOUNTAINS : TERRAIN_VOLCANO;
            else if (v < d && (v >= c || (v >= a && v <= b)))
                expected = TERRAIN_HILLS;
            raised += expected != TERRAIN_GRASSLAND && expected != TERRAIN_DESERT;
            ASSERT_EQ(f.map.m_tiles[static_cast<std::size_t>(i)].GetTerrain(), expected) << x << ", " << y;
        }
        EXPECT_GT(raised, 0);
    }
}

TEST(GeneratorSeeds, RegionsStartInTheShuffledOrder)
{
    GenFixture f(40, 30);
    // Two land blocks: columns 4..15 and 24..35 of rows 4..25.
    for (int i = 0; i < f.map.GetTileCount(); ++i)
    {
        int x = 0, y = 0;
        f.map.IndexToPos(i, x, y);
        // Water eight columns wide separates the blocks on both sides, also across the wrap from
        // column 35 to column 4, so they are two continents.
        const bool land = y >= 4 && y < 26 && ((x >= 4 && x < 16) || (x >= 24 && x < 36));
        f.map.m_tiles[static_cast<std::size_t>(i)].Reset(land ? TERRAIN_GRASSLAND : TERRAIN_OCEAN);
    }
    f.At(10, 10).Reset(TERRAIN_HILLS);
    // Region numbers restart at 0 in each continent and the counters are indexed by continent, so
    // continents have to be known before MakeRegions.
    f.map.ComputeContinents();
    f.map.m_seed = 777;
    CTestGenerator g(f.map);
    g.AllocateRegionScratch();
    g.MakeRegions();
    RefLcg r(777u + 54321u);
    const std::vector<int> order = RefShuffle(f.map.GetTileCount(), r);
    int first = -1;
    for (int i : order)
        if (!f.map.m_tiles[static_cast<std::size_t>(i)].IsWater())
        {
            first = i;
            break;
        }
    ASSERT_GE(first, 0);
    // The first land tile seeds region 0 of its continent; nothing around it has a region
    // yet, so it is never handed to another.
    EXPECT_EQ(g.Regions()[static_cast<std::size_t>(first)], 0);
    // Tile counts by continent, then by region number.
    std::vector<std::vector<int>> sizes(static_cast<std::size_t>(f.map.GetContinentCount()));
    for (int i = 0; i < f.map.GetTileCount(); ++i)
    {
        const CMapTile& t = f.map.m_tiles[static_cast<std::size_t>(i)];
        const std::uint16_t reg = g.Regions()[static_cast<std::size_t>(i)];
        if (t.IsWater())
        {
            EXPECT_EQ(reg, mapgen::NO_REGION);
            continue;
        }
        // This stops the test before the no-region marker could be used as an index below.
        ASSERT_NE(reg, mapgen::NO_REGION) << i;
        auto& s = sizes[static_cast<std::size_t>(t.GetContinent())];
        ASSERT_LT(reg, g.Counters()[static_cast<std::size_t>(t.GetContinent())]);
        // Growing fills with zeros, so a number that no tile carries stays 0 and is left out of
        // the sum: a first tile with region 3 gives size 4 with three empty entries.
        if (s.size() <= reg)
            s.resize(reg + 1u, 0);
        ++s[reg];
    }
    int regions = 0;
    for (const auto& sz : sizes)
        for (int n : sz)
            regions += n > 0;
    // Every number below a continent's counter holds tiles: a number is counted only when its
    // region kept some, and later regions never take tiles from it.
    int counted = 0;
    for (std::uint16_t c : g.Counters())
        counted += c;
    EXPECT_EQ(regions, counted);
    // Two blocks left whole would give exactly 2, so more than 2 shows that at least one was
    // divided.
    EXPECT_GT(regions, 2);
}

TEST(GeneratorSeeds, OneTileIslandIsARegionOfItsOwn)
{
    GenFixture f(16, 16);
    f.At(8, 8).Reset(TERRAIN_GRASSLAND);
    f.map.ComputeContinents();
    CTestGenerator g(f.map);
    g.AllocateRegionScratch();
    g.MakeRegions();
    EXPECT_EQ(g.Regions()[static_cast<std::size_t>(f.map.TileIndex(8, 8))], 0);
    // The island is continent 0 here, and its single region leaves the counter at 1.
    EXPECT_EQ(g.Counters()[0], 1);
}

TEST(GeneratorSeeds, ClimateFillStaysInItsRegionAndStopsAtRaisedLand)
{
    GenFixture f(16, 16);
    // A row of land (2, 8) .. (12, 8): regions 0 0 0 (hills) 0 1 1.
    const int xs[] = {2, 4, 6, 8, 10, 12};
    const int terrain[] = {TERRAIN_GRASSLAND, TERRAIN_GRASSLAND, TERRAIN_HILLS,
                           TERRAIN_GRASSLAND, TERRAIN_GRASSLAND, TERRAIN_GRASSLAND};
    const std::uint16_t region[] = {0, 0, 0, 0, 1, 1};
    for (int k = 0; k < 6; ++k)
        f.At(xs[k], 8).Reset(terrain[k]);
    f.map.ComputeContinents();
    CTestGenerator g(f.map);
    g.AllocateRegionScratch();
    // Region numbers are written by hand in place of MakeRegions, so the scratch must be allocated
    // before this.
    for (int k = 0; k < 6; ++k)
        g.Regions()[static_cast<std::size_t>(f.map.TileIndex(xs[k], 8))] = region[k];
    // One array serves all three fills, so tiles marked by an earlier call are still marked in the
    // next.
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(f.map.GetTileCount()), 0);
    g.FillClimateRegion(2, 8, TERRAIN_DESERT, visited);
    EXPECT_EQ(f.At(2, 8).GetTerrain(), TERRAIN_DESERT);
    EXPECT_EQ(f.At(4, 8).GetTerrain(), TERRAIN_DESERT);
    EXPECT_EQ(f.At(6, 8).GetTerrain(), TERRAIN_HILLS);
    EXPECT_EQ(f.At(8, 8).GetTerrain(), TERRAIN_GRASSLAND); // same region, behind the hill
    EXPECT_EQ(f.At(10, 8).GetTerrain(), TERRAIN_GRASSLAND);
    EXPECT_FALSE(visited[static_cast<std::size_t>(f.map.TileIndex(6, 8))]);
    // Starting on the hill itself changes nothing and does not spread to x = 8 either.
    g.FillClimateRegion(6, 8, TERRAIN_TUNDRA, visited);
    EXPECT_EQ(f.At(6, 8).GetTerrain(), TERRAIN_HILLS);
    EXPECT_EQ(f.At(8, 8).GetTerrain(), TERRAIN_GRASSLAND);
    g.FillClimateRegion(10, 8, TERRAIN_GRASSLAND, visited); // grassland keeps what is there
    // The terrain is the same before and after a grassland fill, so only the visited mark shows
    // that the fill reached x = 12.
    EXPECT_TRUE(visited[static_cast<std::size_t>(f.map.TileIndex(12, 8))]);
}

namespace
{
// Rows 10..19 of x 10..23 and `extra` tiles of row 20: 70 + extra tiles of grassland.
void MakeIsland(GenFixture& f, int extra)
{
    // Columns have the parity of their row: even rows use 10..22 and odd rows 11..23, seven tiles
    // each, so ten rows give 70.
    for (int y = 10; y < 20; ++y)
        for (int x = 10 + (y % 2); x < 24; x += 2)
            f.At(x, y).Reset(TERRAIN_GRASSLAND);
    for (int k = 0; k < extra; ++k)
        f.At(10 + 2 * k, 20).Reset(TERRAIN_GRASSLAND);
    f.map.ComputeContinents();
}
} // namespace

TEST(GeneratorSeeds, InlandLakeTakesTheFirstDryTileOfTheShuffledOrder)
{
    {
        // 74 tiles yield no lake and 75 yield one, which pins the smallest continent that gets a
        // lake.
        GenFixture small(40, 40);
        MakeIsland(small, 4);
        ASSERT_EQ(small.map.GetContinent(0)->m_tileCount, 74);
        EXPECT_EQ(CMapGenerator(small.map).MakeInlandLakes(), 0);
    }
    GenFixture f(40, 40);
    MakeIsland(f, 5);
    ASSERT_EQ(f.map.GetContinent(0)->m_tileCount, 75);
    f.At(16, 14).AddRiverBits(0x02); // a river tile is passed over
    f.map.m_seed = 2024;
    CScenarioMap& m = f.map;
    RefLcg r(2024u + 1984u, 3);
    // The expected tile is found before the generator runs, because the lake changes both the
    // water and the continents this search reads.
    const std::vector<int> order = RefShuffle(m.GetTileCount(), r);
    int expected = -1;
    for (int i : order)
    {
        const CMapTile& t = m.m_tiles[static_cast<std::size_t>(i)];
        if (t.GetContinent() != 0 || t.HasRiver())
            continue;
        int x = 0, y = 0;
        m.IndexToPos(i, x, y);
        bool dry = true;
        // Starting at k = 0 includes the tile itself, so dry means that none of the nine tiles is
        // water. Neighbours beyond the top or bottom row are ignored.
        for (int k = 0; k < 9; ++k)
        {
            int dx = 0, dy = 0;
            SpiralOffset(k, dx, dy);
            const int nx = (x + dx + 40) % 40, ny = y + dy;
            if (ny >= 0 && ny < 40 && m.m_tiles[static_cast<std::size_t>(m.TileIndex(nx, ny))].IsWater())
                dry = false;
        }
        if (dry)
        {
            expected = i;
            break;
        }
    }
    ASSERT_GE(expected, 0);
    // A copy of land and water from before the run; afterwards a lake could not be told from the
    // sea around the island by its terrain alone.
    std::vector<bool> wasLand;
    for (const CMapTile& t : m.m_tiles)
        wasLand.push_back(!t.IsWater());
    EXPECT_EQ(CMapGenerator(f.map).MakeInlandLakes(), 1);
    int lakes = 0;
    for (int i = 0; i < m.GetTileCount(); ++i)
    {
        if (wasLand[static_cast<std::size_t>(i)] && m.m_tiles[static_cast<std::size_t>(i)].IsWater())
        {
            ++lakes;
            EXPECT_EQ(i, expected);
            EXPECT_EQ(m.m_tiles[static_cast<std::size_t>(i)].GetTerrain(), TERRAIN_COAST);
        }
    }
    EXPECT_EQ(lakes, 1);
    EXPECT_EQ(m.GetContinent(0)->m_tileCount, 74); // continents recomputed
}

TEST(GeneratorSeeds, CoastAndSeaAlongEveryShore)
{
    GenFixture f(30, 30);
    MakeIsland(f, 0);
    f.At(1, 1).m_flagBits |= TFLAG_STROKE; // far out: stays ocean either way
    // An ocean tile two rings out carrying the mark does not become sea.
    f.At(6, 14).m_flagBits |= TFLAG_STROKE;
    CMapGenerator(f.map).MakeCoastAndSea();
    // The island's row 14 begins at x = 10, so x = 8 is the first ring and x = 6 the second. The
    // marked (6, 14) stays ocean while the unmarked (6, 16) turns into sea.
    EXPECT_EQ(f.At(8, 14).GetTerrain(), TERRAIN_COAST);
    EXPECT_EQ(f.At(6, 14).GetTerrain(), TERRAIN_OCEAN);
    EXPECT_EQ(f.At(6, 16).GetTerrain(), TERRAIN_SEA);
    EXPECT_EQ(f.At(2, 2).GetTerrain(), TERRAIN_OCEAN);
    for (int i = 0; i < f.map.GetTileCount(); ++i)
    {
        int x = 0, y = 0;
        f.map.IndexToPos(i, x, y);
        const CMapTile& t = f.map.m_tiles[static_cast<std::size_t>(i)];
        for (int k = 1; k < 9; ++k)
        {
            const CMapTile* q = f.map.SpiralTile(x, y, k);
            if (!q)
                continue;
            if (!t.IsWater())
            {
                EXPECT_FALSE(q->GetTerrain() == TERRAIN_SEA || q->GetTerrain() == TERRAIN_OCEAN);
            }
            // Unmarked ocean may not touch coast, since the second ring should be sea. Marked
            // tiles are left out: (6, 14) is ocean right beside the coast at (8, 14).
            if (t.GetTerrain() == TERRAIN_OCEAN && !(t.GetFlagBits() & TFLAG_STROKE))
            {
                EXPECT_NE(q->GetTerrain(), TERRAIN_COAST);
            }
        }
    }
}

TEST(GeneratorSeeds, ClimateFromItsFieldOrderAndDraws)
{
    // Every land tile a region of its own, so each takes the terrain of its own temperature;
    // the columns x < 4 are water, so that nearness to water counts.
    const int w = 40, h = 30;
    const std::uint32_t seed = 8086;
    GenFixture f(w, h);
    for (int i = 0; i < f.map.GetTileCount(); ++i)
    {
        int x = 0, y = 0;
        f.map.IndexToPos(i, x, y);
        f.map.m_tiles[static_cast<std::size_t>(i)].Reset(x < 4 ? TERRAIN_OCEAN : TERRAIN_GRASSLAND);
    }
    f.map.ComputeContinents();
    f.map.m_seed = static_cast<std::int32_t>(seed);
    f.map.m_worldChar.m_values[W::TEMPERATURE_RESOLVED] = 1; // J 4, C 50, T 60, M 12, K 5
    f.map.m_worldChar.m_values[W::CLIMATE_RESOLVED] = 1;     // Mj 10, Mg 5, P 14..42, D 17..30
    CTestGenerator g(f.map);
    g.AllocateRegionScratch();
    for (int i = 0; i < f.map.GetTileCount(); ++i)
        if (!f.map.m_tiles[static_cast<std::size_t>(i)].IsWater())
            g.Regions()[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    // MakeClimate overwrites the terrain, so the expected values start from this copy.
    std::vector<CMapTile> before = f.map.m_tiles;
    g.MakeClimate();

    CFractalMap heat;
    heat.BuildSeeded(w, h, 3, FRACTAL_WRAP_X | FRACTAL_ZERO_EDGES, seed + 1972021u, nullptr);
    RefLcg r(seed + 987123u);
    const std::vector<int> order = RefShuffle(f.map.GetTileCount(), r);
    std::vector<int> terrain(before.size());
    std::vector<bool> pine(before.size(), false);
    for (std::size_t i = 0; i < before.size(); ++i)
        terrain[i] = before[i].GetTerrain();
    auto isWater = [&](int x, int y)
    {
        x = (x + w) % w;
        // Each row stores w / 2 tiles: (5, 3) is index 3 * 20 + 2 = 62.
        return y >= 0 && y < h && before[static_cast<std::size_t>(y * (w / 2) + x / 2)].IsWater();
    };
    for (int i : order)
    {
        if (before[static_cast<std::size_t>(i)].IsWater())
            continue;
        int x = 0, y = 0;
        f.map.IndexToPos(i, x, y);
        // With 30 rows this is 6 for each row away from the middle: 0 at y = 15, 90 at y = 0 and
        // 84 at y = 29.
        const int latitude = std::abs(h / 2 - y) * 180 / h;
        // The field shifts the temperature by about 15 either way: a sample of 0 gives -15, 128
        // gives 0 and 255 gives 14, as the division drops the fraction.
        int t = latitude + 30 * (heat.Sample(x, y) - 128) / 256;
        int wet = 0;
        // Water among the first eight neighbours counts 2, in the next ring 1. The search ends at
        // the first hit, so the nearer ring decides.
        for (int k = 1; k < 25 && wet == 0; ++k)
        {
            int dx = 0, dy = 0;
            SpiralOffset(k, dx, dy);
            if (isWater(x + dx, y + dy))
                wet = k < 9 ? 2 : 1;
        }
        // Water pushes 23..47 upwards and other values down: with wet 2, 30 becomes 34 and 20
        // becomes 18. The tests below use the shifted value, but the tundra test also needs the
        // plain latitude.
        t = (t >= 23 && t < 48) ? t + 2 * wet : t - wet;
        // Above 50 the mark is set without a draw; from 28 to 50 it costs one draw, and lower
        // values take none.
        if (t > 50)
            pine[static_cast<std::size_t>(i)] = true;
        else if (t > 27 && r.Int(100) < 50)
            pine[static_cast<std::size_t>(i)] = true;
        // Later tests override earlier ones: 15..41 is plains, but 18..29 within it becomes
        // desert. A tile at 55 with latitude 54 is too close to the middle for tundra and stays
        // grassland.
        int e = TERRAIN_GRASSLAND;
        if (t > 14 && t < 42)
            e = TERRAIN_PLAINS;
        if (t > 17 && t < 30)
            e = TERRAIN_DESERT;
        if (t < 4)
            e = TERRAIN_JUNGLE;
        else if (t > 50 && latitude > 60)
            e = TERRAIN_TUNDRA;
        // The chance is 5, 10 or 15 percent on grassland and 10, 15 or 20 on jungle, for wet 0, 1
        // and 2. The terrain is tested before the draw, so a tile draws once at most here.
        if (t < 12 && e == TERRAIN_GRASSLAND && r.Int(100) < wet * 5 + 5)
            e = TERRAIN_MARSH;
        else if (t < 12 && e == TERRAIN_JUNGLE && r.Int(100) < wet * 5 + 10)
            e = TERRAIN_MARSH;
        terrain[static_cast<std::size_t>(i)] = e;
    }
    CFractalMap woods;
    woods.BuildSeeded(w, h, 5, FRACTAL_WRAP_X | FRACTAL_ZERO_EDGES, seed + 3454366u, nullptr);
    const int lo = woods.Threshold(70), hi = woods.Threshold(100);
    int kinds[TERRAIN_KIND_COUNT] = {};
    for (int i = 0; i < f.map.GetTileCount(); ++i)
    {
        int& e = terrain[static_cast<std::size_t>(i)];
        int x = 0, y = 0;
        f.map.IndexToPos(i, x, y);
        if (e != TERRAIN_OCEAN && e != TERRAIN_DESERT && e != TERRAIN_JUNGLE && e != TERRAIN_MARSH)
        {
            // Plains need a sample 10 higher to reach the lower cut: with lo at 150, 159 stays
            // plains and 160 can become forest.
            const int v = woods.Sample(x, y) - (e == TERRAIN_PLAINS ? 10 : 0);
            if (v >= lo && v <= hi)
                e = TERRAIN_FOREST;
        }
        ++kinds[e];
        const CMapTile& t = f.map.m_tiles[static_cast<std::size_t>(i)];
        ASSERT_EQ(t.GetTerrain(), e) << x << ", " << y;
        // The pine mark is compared on all tiles, not just forest: a desert tile at 28 or 29 may
        // carry it too.
        EXPECT_EQ((t.GetFlagBits() & TFLAG_PINE) != 0, pine[static_cast<std::size_t>(i)]) << x << ", " << y;
    }
    // The case reaches several climates.
    int distinct = 0;
    for (int k : kinds)
        distinct += k > 0;
    // Ocean is one of the kinds counted, so this asks for at least three kinds on land.
    EXPECT_GE(distinct, 4);
}
