#include "GeneratorSupport.h"
#include "ReferenceRandom.h"

#include <gtest/gtest.h>

TEST(Rivers, QuotasShareTheBudgetByTileCount)
{
    // {300, 100, 40, 10} with 10 mouths: 1 each for the three of 37 tiles or more leaves 7;
    // record 3 gets 10 * 7 / 450 = 0, record 2 40 * 7 / 440 = 0, record 1 100 * 7 / 400 = 1,
    // record 0 the remaining 6; running ends 7, 9, 10, then the zero stops the sums.
    EXPECT_EQ(mapgen::RiverQuotas({300, 100, 40, 10}, 10), (std::vector<std::uint8_t>{7, 9, 10, 0}));
    EXPECT_EQ(mapgen::RiverQuotas({30, 20}, 0), (std::vector<std::uint8_t>{0, 0}));
    // Bytes wrap: 128 + 128 = 256 becomes 0 and the second record gets no slots.
    EXPECT_EQ(mapgen::RiverQuotas({5000, 5000}, 256), (std::vector<std::uint8_t>{128, 0}));
    // A zero quota in the middle stops the running ends: the record after it keeps its own.
    EXPECT_EQ(mapgen::RiverQuotas({100, 10, 100}, 2), (std::vector<std::uint8_t>{1, 0, 1}));
    EXPECT_TRUE(mapgen::RiverQuotas({}, 5).empty());
}

TEST(Rivers, StepScoreFromTerrainLengthAndTheTilesOwnDraws)
{
    GenFixture f(40, 30);
    for (CMapTile& t : f.map.m_tiles)
        t.Reset(TERRAIN_GRASSLAND);
    f.At(11, 7).Reset(TERRAIN_MOUNTAINS);
    f.At(13, 7).Reset(TERRAIN_SEA);
    f.map.m_seed = 5150;
    CMapGenerator g(f.map);
    auto draws = [&](int x, int y)
    {
        RefLcg r(5150u + 666u * static_cast<std::uint32_t>(y * 20 + x / 2), 4);
        const int d1 = r.Int(11);
        return std::pair<int, int>(d1, r.Int(11));
    };
    const auto [a1, a2] = draws(4, 6);
    EXPECT_EQ(g.RiverStepScore(4, 6, 0, 1), (5 + a1 - 5) * 4 + a2 - 5); // centre counts four times
    EXPECT_EQ(g.RiverStepScore(4, 6, 5, 2), (2 + a1 - 5) * 2 + a2 - 5); // spiral position 1 twice
    EXPECT_EQ(g.RiverStepScore(4, 6, 9, 3), (-1 + a1 - 5) + a2 - 5);
    const auto [m1, m2] = draws(11, 7);
    EXPECT_EQ(g.RiverStepScore(11, 7, 8, 7), (15 + m1 - 5) + m2 - 5);
    EXPECT_EQ(g.RiverStepScore(11, 7, 3, 7), (-3 + m1 - 5) + m2 - 5);
    EXPECT_EQ(g.RiverStepScore(13, 7, 0, 1), -10);
    EXPECT_EQ(g.RiverStepScore(-2, 7, 0, 1), -10);
}

TEST(Rivers, EdgesGoOnBothTilesAndComeOffAgain)
{
    GenFixture f(16, 16);
    for (CMapTile& t : f.map.m_tiles)
        t.Reset(TERRAIN_DESERT);
    CMapGenerator g(f.map);
    // (5, 5) doubled with orientation 1: the edge between (2, 2) and its south-east neighbour.
    g.SetRiverAtVertex(5, 5, 1);
    EXPECT_EQ(f.At(2, 2).GetRiverBits(), 0x08);
    EXPECT_EQ(f.At(3, 3).GetRiverBits(), 0x80);
    EXPECT_EQ(f.At(2, 2).GetTerrain(), TERRAIN_FLOODPLAIN);
    // (5, 3) with orientation 0: between (2, 2) and its north-east neighbour (3, 1).
    g.SetRiverAtVertex(5, 3, 0);
    EXPECT_EQ(f.At(2, 2).GetRiverBits(), 0x08 | 0x02);
    EXPECT_EQ(f.At(3, 1).GetRiverBits(), 0x20);
    g.ClearRiverAtVertex(5, 5, 1);
    EXPECT_EQ(f.At(2, 2).GetRiverBits(), 0x02);
    EXPECT_FALSE(f.At(3, 3).HasRiver());
    EXPECT_EQ(f.At(3, 3).GetTerrain(), TERRAIN_DESERT);
    // Off the map only the tile on it changes.
    g.SetRiverAtVertex(-1, 3, 1);
    EXPECT_EQ(f.At(0, 2).GetRiverBits(), 0x80);
}

TEST(Rivers, CrossingNeedsRiversOnBothSidesOfTheVertex)
{
    GenFixture f(16, 16);
    for (CMapTile& t : f.map.m_tiles)
        t.Reset(TERRAIN_GRASSLAND);
    CMapGenerator g(f.map);
    // North vertex of (4, 4): the north-west (3, 3) and north-east (5, 3) tiles lie beside it.
    f.At(4, 4).AddRiverBits(0x80);
    EXPECT_FALSE(g.RiverCrosses(4, 4, 4, 2));
    f.At(4, 4).AddRiverBits(0x02);
    EXPECT_TRUE(g.RiverCrosses(4, 4, 4, 2));
    f.At(4, 4).ClearRivers();
    f.At(3, 3).AddRiverBits(0x02); // the edge between (3, 3) and (4, 2)
    f.At(5, 3).AddRiverBits(0x80); // the edge between (5, 3) and (4, 2)
    EXPECT_TRUE(g.RiverCrosses(4, 4, 4, 2));
    EXPECT_FALSE(g.RiverCrosses(4, 4, 6, 4)); // east vertex: other edges
    EXPECT_FALSE(g.RiverCrosses(4, 4, 8, 4)); // not a vertex neighbour
}

TEST(Rivers, GeneratedRiversLieOnLandAndMatchAcrossEveryEdge)
{
    int withRivers = 0;
    for (std::uint32_t seed : {3u, 17u, 2027u})
        for (int flags : {int(WORLD_WRAP_X), WORLD_WRAP_X | WORLD_WRAP_Y, 0})
        {
            SCOPED_TRACE(testing::Message() << seed << " flags " << flags);
            GenFixture f(100, 80, flags);
            f.SetParams(1);
            // The steps up to the rivers (the terrain art that follows may turn a land tile
            // into water when no sheet draws its corners).
            CMapGenerator g(f.map);
            f.map.m_seed = static_cast<std::int32_t>(seed);
            g.ResolveRandomChoices();
            g.MakeLandAndWater();
            if (f.map.m_worldChar.m_values[CWorldCharRecord::LANDFORM_RESOLVED] == 1)
                g.SeparateContinents();
            g.MakeCoastAndSea();
            g.MakeHillsAndMountains();
            g.AllocateRegionScratch();
            g.MakeRegions();
            g.MakeClimate();
            g.MakeInlandLakes();
            EXPECT_GT(g.MakeRivers(), 0);
            CScenarioMap& m = f.map;
            static constexpr int kEdgeDx[4] = {1, 1, -1, -1};
            static constexpr int kEdgeDy[4] = {-1, 1, 1, -1};
            static constexpr std::uint8_t kMine[4] = {0x02, 0x08, 0x20, 0x80};
            static constexpr std::uint8_t kTheirs[4] = {0x20, 0x80, 0x02, 0x08};
            int edges = 0;
            for (int i = 0; i < m.GetTileCount(); ++i)
            {
                int x = 0, y = 0;
                m.IndexToPos(i, x, y);
                const CMapTile& t = m.m_tiles[static_cast<std::size_t>(i)];
                if (!t.HasRiver())
                    continue;
                // Edges run between land tiles; vertex bits may reach a water tile at a mouth.
                if (t.GetRiverBits() & 0xAA)
                {
                    EXPECT_FALSE(t.IsWater()) << x << ", " << y;
                }
                for (int k = 0; k < 4; ++k)
                {
                    if (!(t.GetRiverBits() & kMine[k]))
                        continue;
                    ++edges;
                    const int nx = x + kEdgeDx[k], ny = y + kEdgeDy[k];
                    if (!m.IsOnMap(nx, ny))
                        continue;
                    const CMapTile& q = *m.TileAt(nx, ny);
                    EXPECT_TRUE(q.GetRiverBits() & kTheirs[k]) << x << ", " << y << " edge " << k;
                    EXPECT_FALSE(q.IsWater()) << nx << ", " << ny;
                }
                // Vertex bits only where rivers pass the vertex on both sides.
                static constexpr int kVx[4] = {0, 2, 0, -2};
                static constexpr int kVy[4] = {-2, 0, 2, 0};
                for (int k = 0; k < 4; ++k)
                {
                    const bool bit = (t.GetRiverBits() & (1u << (2 * k))) != 0;
                    const int nx = m.WrapX(x + kVx[k]), ny = m.WrapY(y + kVy[k]);
                    if (m.IsOnMap(nx, ny))
                    {
                        EXPECT_EQ(bit, g.RiverCrosses(x, y, nx, ny)) << x << ", " << y << " vertex " << k;
                    }
                }
            }
            withRivers += edges > 0;
        }
    EXPECT_GT(withRivers, 0);
}

TEST(Rivers, TracingEndsTakesBackOrRaisesTheSource)
{
    // Two land tiles, (4, 4) and its south-east neighbour (5, 5), in an ocean: the edge between
    // them is doubled point (9, 9); no continuation passes the neighbourhood test.
    auto island = [](GenFixture& f)
    {
        f.At(4, 4).Reset(TERRAIN_DESERT);
        f.At(5, 5).Reset(TERRAIN_GRASSLAND);
        f.map.ComputeContinents();
    };
    {
        GenFixture f(16, 16);
        island(f);
        CMapGenerator g(f.map);
        EXPECT_FALSE(g.TraceRiver(9, 9, 0, 0, 0, 0, 0)); // too short: taken back whole
        EXPECT_FALSE(f.At(4, 4).HasRiver());
        EXPECT_FALSE(f.At(5, 5).HasRiver());
        EXPECT_EQ(f.At(4, 4).GetTerrain(), TERRAIN_DESERT);
        EXPECT_FALSE(g.TraceRiver(9, 9, 0, 4, 1, 0, 0)); // long enough, but forked too recently
        EXPECT_FALSE(f.At(4, 4).HasRiver());
    }
    {
        GenFixture f(16, 16);
        island(f);
        CMapGenerator g(f.map);
        // Stuck after four steps and two since its fork: the edge stays, and the source rises
        // behind it, direction 2: ((9 + 1) / 2, (9 - 1) / 2 - 1) = (5, 3).
        EXPECT_TRUE(g.TraceRiver(9, 9, 0, 4, 2, 0, 0));
        EXPECT_EQ(f.At(4, 4).GetRiverBits(), 0x08);
        EXPECT_EQ(f.At(5, 5).GetRiverBits(), 0x80);
        EXPECT_EQ(f.At(5, 3).GetTerrain(), TERRAIN_MOUNTAINS);
    }
    {
        GenFixture f(16, 16);
        island(f);
        CMapGenerator g(f.map);
        // Beyond length 20 the river ends before laying the edge: ((9 - 1) / 2, (9 + 1) / 2 - 1).
        EXPECT_TRUE(g.TraceRiver(9, 9, 0, 21, 0, 0, 0));
        EXPECT_EQ(f.At(4, 4).GetTerrain(), TERRAIN_MOUNTAINS);
        EXPECT_FALSE(f.At(4, 4).HasRiver());
        EXPECT_FALSE(f.At(5, 5).HasRiver());
    }
}
