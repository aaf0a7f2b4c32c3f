/*
 * Runs the whole map generator over a table of sizes, wrap flags, seeds and world parameters and
 * checks rules that any finished map must satisfy, instead of comparing stored maps. Generate sets
 * the parameters and the allowed goods, runs the generator and rebuilds the start list; the two
 * parameterized tests then scan the result tile by tile. The remaining tests check that a seed
 * alone determines the map, and that the land and water step, called by itself, can reach each
 * landform's layout.
 */
#include "GeneratorSupport.h"
#include "Ticks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using W = CWorldCharRecord;

namespace
{
struct GenRun
{
    int width, height, flags;
    std::uint32_t seed;
    int params;        // every chosen parameter; 3 = random
    int landform = -1; // overrides the landform when >= 0
    int ocean = -1;
    int startDistance = 1; // above 1: the map has room for every start at this spacing
};

// Good g is allowed on land terrain t unless (t + g) % 3 == 0; water allows none.
bool GoodAllowedHere(int terrain, int good)
{
    // Each land terrain refuses exactly one of the three goods, terrain 1 for example good 2, so a
    // good placed without regard to its terrain can be noticed.
    return terrain < TERRAIN_COAST && (terrain + good) % 3 != 0;
}

void Generate(GenFixture& f, const GenRun& r)
{
    // SetParams writes every parameter, so the overrides for landform and ocean have to come after
    // it.
    f.SetParams(r.params);
    if (r.landform >= 0)
        f.map.m_worldChar.m_values[W::LANDFORM] = r.landform;
    if (r.ocean >= 0)
        f.map.m_worldChar.m_values[W::OCEAN] = r.ocean;
    for (int t = 0; t < static_cast<int>(f.doc.terrains.size()); ++t)
        for (int g = 0; g < 3; ++g)
            f.doc.terrains[static_cast<std::size_t>(t)].SetGoodAllowed(g, GoodAllowedHere(t, g));
    f.map.m_startDistance = r.startDistance;
    CMapGenerator(f.map).Generate(r.seed, false, 0);
    // The start checks read m_startLocs, so the list is brought up to date with the finished
    // tiles.
    f.map.RebuildStartLocations();
}

// The 16 x 16 row is exempt from the minimum land, goods and river checks below, which apply from
// a width of 60 or 100. Seeds 0 and 0xFFFFFFFF cover both ends of the range.
const GenRun kRuns[] = {
    {16, 16, WORLD_WRAP_X, 1, 1},
    {60, 40, WORLD_WRAP_X, 0, 1},
    {60, 40, WORLD_WRAP_X | WORLD_WRAP_Y, 0xFFFFFFFFu, 3},
    {100, 100, WORLD_WRAP_X | WORLD_POLAR_ICE, 12345, 1, 0, 0},
    {100, 100, 0, 777, 1, 1, 2, 6},
    {100, 100, WORLD_WRAP_Y, 4242, 1, 2, 1, 8},
    {130, 90, WORLD_WRAP_X, 99, 3},
    {130, 90, WORLD_WRAP_X | WORLD_POLAR_ICE, 5150, 1, 2, 2, 10},
    {80, 120, WORLD_WRAP_X, 2026, 2, 1, 0},
    {362, 362, WORLD_WRAP_X, 31, 1},
};
} // namespace

class PipelineInvariants : public testing::TestWithParam<GenRun>
{
};

TEST_P(PipelineInvariants, EveryStepLeavesItsMark)
{
    const GenRun& run = GetParam();
    GenFixture f(run.width, run.height, run.flags);
    Generate(f, run);
    CScenarioMap& m = f.map;
    // The fixture's callback counts the progress reports, so a skipped or repeated report shows up
    // here.
    EXPECT_EQ(f.progress, mapgen::PROGRESS_STEPS);
    // The map keeps its seed signed, so 0xFFFFFFFF is stored as -1 and has to be cast back before
    // comparing.
    EXPECT_EQ(static_cast<std::uint32_t>(m.m_seed), run.seed);
    const auto& v = m.m_worldChar.m_values;
    for (int field : {W::CLIMATE, W::LANDFORM, W::OCEAN, W::TEMPERATURE, W::AGE})
    {
        // The resolved value sits in the slot after the chosen one. It must be 0 to 2 even when
        // the choice was 3, random.
        EXPECT_GE(v[static_cast<std::size_t>(field + 1)], 0);
        EXPECT_LE(v[static_cast<std::size_t>(field + 1)], 2);
        // A fixed choice must be carried over unchanged; random and overridden fields get the
        // range check only.
        if (run.params != 3 && !(field == W::LANDFORM && run.landform >= 0) &&
            !(field == W::OCEAN && run.ocean >= 0))
        {
            EXPECT_EQ(v[static_cast<std::size_t>(field + 1)], run.params);
        }
    }

    // Continents: every tile on a body of its kind, the counts those of the tiles.
    const int records = m.GetContinentCount();
    std::vector<int> counts(static_cast<std::size_t>(records), 0);
    int land = 0;
    const int temperature = v[W::TEMPERATURE_RESOLVED];
    const int tundraLatitude = temperature == 0 ? 45 : temperature == 1 ? 60 : 65;
    for (int i = 0; i < m.GetTileCount(); ++i)
    {
        int x = 0, y = 0;
        m.IndexToPos(i, x, y);
        const CMapTile& t = m.m_tiles[static_cast<std::size_t>(i)];
        const int c = t.GetContinent();
        ASSERT_GE(c, 0);
        // Asserted, not just expected, because c indexes counts on the next line.
        ASSERT_LT(c, records);
        ++counts[static_cast<std::size_t>(c)];
        EXPECT_EQ(m.GetContinent(c)->IsLand(), !t.IsWater());
        land += !t.IsWater();
        EXPECT_FALSE(t.GetFlagBits() & TFLAG_STROKE);
        // A river turns desert into flood plain, so the two must not appear together.
        EXPECT_FALSE(t.HasRiver() && t.GetTerrain() == TERRAIN_DESERT);
        // Snow lies on mountains and pine on land; a later one-tile lake (coast) keeps the flag.
        if (t.GetFlagBits() & TFLAG_SNOW)
        {
            EXPECT_TRUE(t.GetTerrain() == TERRAIN_MOUNTAINS || t.GetTerrain() == TERRAIN_COAST);
        }
        if (t.GetFlagBits() & TFLAG_PINE)
        {
            EXPECT_TRUE(!t.IsWater() || t.GetTerrain() == TERRAIN_COAST);
        }
        // A region takes the terrain of its first tile, which needs a latitude above the tundra
        // limit; a region reaches a few rows around that tile.
        if (t.GetBaseTerrain() == TERRAIN_TUNDRA)
        {
            const int reach = 8;
            // With height 100 and limit 60, row 24 passes: (26 + 8) * 180 / 100 = 61. Row 25 gives
            // 59 and fails.
            EXPECT_GT((std::abs(run.height / 2 - y) + reach) * 180 / run.height, tundraLatitude)
                << x << ", " << y;
        }
        if (!(run.flags & WORLD_WRAP_Y) && y == 0)
        {
            EXPECT_TRUE(t.IsWater()) << x;
        }
        // Shores: land never touches sea or ocean.
        if (!t.IsWater())
            for (int k = 1; k < SPIRAL_RING1; ++k)
                if (const CMapTile* q = m.SpiralTile(x, y, k))
                {
                    EXPECT_TRUE(!q->IsWater() || q->GetTerrain() == TERRAIN_COAST) << x << ", " << y;
                }
    }
    for (int c = 0; c < records; ++c)
    {
        // The recorded size must equal the fresh count, so steps that change tiles after the
        // bodies are computed have to keep the records in step.
        EXPECT_EQ(counts[static_cast<std::size_t>(c)], m.GetContinent(c)->m_tileCount);
    }
    for (int c = 1; c < records; ++c)
    {
        const CContinentRecord* a = m.GetContinent(c - 1);
        const CContinentRecord* b = m.GetContinent(c);
        // Land sorts before water, and sizes never increase within a kind; code that takes body 0
        // as the largest land mass depends on this.
        EXPECT_TRUE(a->IsLand() > b->IsLand() ||
                    (a->IsLand() == b->IsLand() && a->m_tileCount >= b->m_tileCount));
    }
    // Land share: only tiles above the land level of the chosen ocean can be land; about
    // 100 - P % of the field lies there.
    const int landPercent = v[W::OCEAN_RESOLVED] == 0 ? 82 : v[W::OCEAN_RESOLVED] == 1 ? 72 : 62;
    const int share = land * 100 / m.GetTileCount();
    // The allowance of 12 points gives upper limits of 30, 40 and 50 percent for oceans 0, 1 and
    // 2.
    EXPECT_LE(share, 100 - landPercent + 12) << "land " << share << "%";
    if (run.width >= 60)
    {
        EXPECT_GE(share, 3) << "land " << share << "%";
    }
}

// Goods where their terrain allows them, starts where a start may stand and spaced as the map
// asks, rivers that end nowhere but on their own kind.
TEST_P(PipelineInvariants, GoodsStartsAndRiversKeepTheirRules)
{
    const GenRun& run = GetParam();
    GenFixture f(run.width, run.height, run.flags);
    Generate(f, run);
    CScenarioMap& m = f.map;
    int goods = 0, riverEdges = 0;
    // Edges run north-east, south-east, south-west, north-west. The neighbour sees the same edge
    // from the opposite side, so kTheirs is kMine moved on by two places.
    static constexpr int kEdgeDx[4] = {1, 1, -1, -1};
    static constexpr int kEdgeDy[4] = {-1, 1, 1, -1};
    static constexpr std::uint8_t kMine[4] = {0x02, 0x08, 0x20, 0x80};
    static constexpr std::uint8_t kTheirs[4] = {0x20, 0x80, 0x02, 0x08};
    for (int i = 0; i < m.GetTileCount(); ++i)
    {
        int x = 0, y = 0;
        m.IndexToPos(i, x, y);
        const CMapTile& t = m.m_tiles[static_cast<std::size_t>(i)];
        if (t.GetGood() >= 0)
        {
            ++goods;
            EXPECT_TRUE(GoodAllowedHere(t.GetTerrain(), t.GetGood()))
                << "good " << t.GetGood() << " on terrain " << t.GetTerrain() << " at " << x << ", " << y;
        }
        for (int k = 0; k < 4; ++k)
        {
            if (!(t.GetRiverBits() & kMine[k]))
                continue;
            // An edge is stored on both of its tiles, so this counts it twice; only whether the
            // total is above zero matters.
            ++riverEdges;
            // Wrapping comes first: a river may cross a joined map edge, but on an unjoined one
            // the position stays off the map and the assertion stops before TileAt is used.
            const int nx = m.WrapX(x + kEdgeDx[k]), ny = m.WrapY(y + kEdgeDy[k]);
            ASSERT_TRUE(m.IsOnMap(nx, ny)) << "a river leaves the map at " << x << ", " << y;
            EXPECT_TRUE(m.TileAt(nx, ny)->GetRiverBits() & kTheirs[k]) << x << ", " << y << " edge " << k;
        }
    }
    if (run.width >= 60)
    {
        EXPECT_GT(goods, 0);
    }
    if (run.width >= 100)
    {
        EXPECT_GT(riverEdges, 0);
    }

    const int players = m.GetPlayerCount();
    EXPECT_LE(static_cast<int>(m.m_startLocs.size()), players);
    for (std::size_t a = 0; a < m.m_startLocs.size(); ++a)
    {
        const CStartLocRecord& s = m.m_startLocs[a];
        ASSERT_TRUE(m.IsOnMap(s.m_x, s.m_y));
        const CMapTile& t = *m.TileAt(s.m_x, s.m_y);
        EXPECT_TRUE(t.IsStartLocation());
        EXPECT_FALSE(t.IsWater()) << s.m_x << ", " << s.m_y;
        EXPECT_FALSE(t.HasGoodyHut() || t.HasBarbarianCamp()) << s.m_x << ", " << s.m_y;
        // The first and last rows are barred to starts, even on a map that wraps in Y.
        EXPECT_GE(s.m_y, 1);
        EXPECT_LE(s.m_y, run.height - 2);
        if (run.startDistance <= 1)
            continue;
        for (std::size_t b = a + 1; b < m.m_startLocs.size(); ++b)
        {
            const CStartLocRecord& o = m.m_startLocs[b];
            // Spacing is owed only between starts on the same body; two starts on different
            // islands may be closer.
            if (m.TileAt(o.m_x, o.m_y)->GetContinent() == t.GetContinent())
            {
                EXPECT_GT(m.StartDistance(s.m_x, s.m_y, o.m_x, o.m_y), run.startDistance)
                    << s.m_x << ", " << s.m_y << " and " << o.m_x << ", " << o.m_y;
            }
        }
    }
    if (run.startDistance > 1)
    {
        // Smaller spacings may leave players without a start, but the rows with a spacing above 1
        // must place them all.
        EXPECT_EQ(players, static_cast<int>(m.m_startLocs.size())) << "room for every player";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PipelineInvariants, testing::ValuesIn(kRuns));

TEST(Pipeline, SameSeedSameMapAndSeedZeroIsASeed)
{
    std::map<std::uint32_t, std::uint64_t> hashes;
    for (std::uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 123456u})
    {
        std::uint64_t first = 0;
        for (int run = 0; run < 2; ++run)
        {
            // The clock must not matter, not even for seed 0.
            sys::SetTickSource([run] { return DWORD(1000 + 7919 * run); });
            GenFixture f(100, 70, WORLD_WRAP_X);
            // Random parameters are used on purpose: the choices themselves must also follow from
            // the seed.
            f.SetParams(3);
            CMapGenerator(f.map).Generate(seed, false, 0);
            const std::uint64_t h = HashMap(f.map);
            if (run == 0)
                first = h;
            else
                EXPECT_EQ(h, first) << seed;
        }
        hashes[seed] = first;
    }
    // Puts the real clock back for the tests that follow.
    sys::SetTickSource(nullptr);
    EXPECT_NE(hashes[0], hashes[1]);
    EXPECT_NE(hashes[1], hashes[123456]);
}

TEST(Pipeline, EveryLandformGivesItsLayoutOnTypicalSeeds)
{
    // The acceptance tests of the layouts: count how often the last attempt was accepted.
    int accepted[3] = {0, 0, 0};
    for (int landform = 0; landform < 3; ++landform)
        for (std::uint32_t seed = 1; seed <= 6; ++seed)
        {
            GenFixture f(100, 100);
            f.SetParams(1);
            // Resolved landform and seed are written straight into the map because only the land
            // and water step runs here, without the step that resolves random choices.
            f.map.m_worldChar.m_values[W::LANDFORM_RESOLVED] = landform;
            f.map.m_seed = static_cast<std::int32_t>(seed);
            CMapGenerator g(f.map);
            g.MakeLandAndWater();
            CScenarioMap& m = f.map;
            auto tiles = [&](int k) { return m.GetContinent(k)->m_tileCount; };
            auto isLand = [&](int k) { return m.GetContinent(k)->IsLand(); };
            const int n = m.GetContinentCount();
            bool ok = false;
            // Three comparable land masses: sizes 400, 300 and 250 pass since 400 < 500. The
            // indices rely on bodies being sorted with land first and the largest first.
            if (landform == 0)
                ok = n > 2 && isLand(2) && tiles(0) < 2 * tiles(2);
            else if (landform == 1)
                ok = n > 2 && isLand(1) && tiles(0) < 3 * tiles(1) / 2 &&
                     (!isLand(2) || tiles(0) > 4 * tiles(2));
            else
                ok = n > 1 && (!isLand(1) || tiles(0) > 8 * tiles(1));
            accepted[landform] += ok;
            if (landform == 1 && ok)
            {
                // Separating leaves no tile of the second mass near the first.
                g.SeparateContinents();
                // Looks outward from every tile of body 0: the surrounding tiles must be water or
                // belong to the same body.
                for (int i = 0; i < m.GetTileCount(); ++i)
                {
                    if (m.m_tiles[static_cast<std::size_t>(i)].GetContinent() != 0)
                        continue;
                    int x = 0, y = 0;
                    m.IndexToPos(i, x, y);
                    for (int k = 1; k < SPIRAL_RING1; ++k)
                        if (const CMapTile* q = m.SpiralTile(x, y, k))
                        {
                            EXPECT_TRUE(q->IsWater() || q->GetContinent() == 0);
                        }
                }
            }
        }
    for (int landform = 0; landform < 3; ++landform)
    {
        // One success in six seeds is enough, because the generator may end on an attempt that
        // misses its layout.
        EXPECT_GT(accepted[landform], 0) << landform;
    }
}
