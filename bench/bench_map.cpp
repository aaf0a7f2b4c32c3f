// The largest map (362 x 362) with 512 cities and 8192 units: sections, continents, territory, art.
#include "BenchMaps.h"
#include "FileCompression.h"
#include "GoodRecord.h"
#include "Random.h"
#include "RulesRecord.h"
#include "ScenarioMap.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"
#include "VersionRecord.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The document behind the city and unit maps. Maps are given its address, so it is a static that
// outlives them.
CBenchMapDoc& Doc()
{
    static CBenchMapDoc doc;
    return doc;
}

std::unique_ptr<CScenarioMap> BigMap()
{
    auto map = std::make_unique<CScenarioMap>();
    map->SetDocument(&Doc());
    FillBigMap(map.get());
    return map;
}

// One map for all benchmarks that need no copy of their own, built on first use. The continent,
// territory and art passes work on it in place, so each starts from what the earlier ones left.
// Building it calls Doc(), so the document is finished first and destroyed last.
CScenarioMap& Shared()
{
    static std::unique_ptr<CScenarioMap> map = BigMap();
    return *map;
}

void BM_WriteSections(benchmark::State& state)
{
    CScenarioMap& map = Shared();
    for (auto _ : state)
    {
        // A new stream in each pass, so that the sections always go into an empty one.
        CByteStream s;
        map.WriteSections(s, SectionMask());
        benchmark::DoNotOptimize(s.Size());
    }
}
BENCHMARK(BM_WriteSections)->Unit(benchmark::kMillisecond);

// Reads into a map of its own, which leaves the shared one untouched. The bytes are written once
// before the loop.
void BM_ReadSections(benchmark::State& state)
{
    CByteStream s;
    Shared().WriteSections(s, SectionMask());
    CScenarioMap map;
    map.SetDocument(&Doc());
    for (auto _ : state)
    {
        // Puts the map back to the state before a load: the loaded marks and object lists of the
        // last pass are cleared, and the stream is rewound, since reading left it at its end. The
        // fix-up comes last because it works on what was read.
        map.ClearLoadedMask(SectionMask());
        map.ClearObjectLists();
        s.Seek(0);
        map.ReadSections(s, SectionMask(), CVersionRecord());
        map.FixUpAfterLoad(CVersionRecord(), SectionMask());
        benchmark::DoNotOptimize(map.GetTotalUnitCount());
    }
}
BENCHMARK(BM_ReadSections)->Unit(benchmark::kMillisecond);

// implode and explode of the map sections, as a compressed save and an open do them.
const std::vector<std::uint8_t>& SectionBytes()
{
    // Kept for both compression benchmarks, so they measure the same bytes. The lambda returns
    // them by value, as its stream ends with it.
    static const std::vector<std::uint8_t> bytes = []
    {
        CByteStream s;
        Shared().WriteSections(s, SectionMask());
        return s.Data();
    }();
    return bytes;
}

void BM_ImplodeMapSections(benchmark::State& state)
{
    const std::vector<std::uint8_t>& in = SectionBytes();
    std::vector<std::uint8_t> out;
    for (auto _ : state)
        if (compress::ImplodeBuffer(in.data(), in.size(), out) != 0)
            state.SkipWithError("implode failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.counters["packed"] = static_cast<double>(out.size());
}
BENCHMARK(BM_ImplodeMapSections)->Unit(benchmark::kMillisecond);

void BM_ExplodeMapSections(benchmark::State& state)
{
    const std::vector<std::uint8_t>& in = SectionBytes();
    std::vector<std::uint8_t> packed, out;
    compress::ImplodeBuffer(in.data(), in.size(), packed);
    // Comparing out with in is part of the timed loop, so the time covers a full check of the
    // round trip as well as the explode.
    for (auto _ : state)
        if (compress::ExplodeBuffer(packed.data(), packed.size(), out) != 0 || out != in)
            state.SkipWithError("explode failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_ExplodeMapSections)->Unit(benchmark::kMillisecond);

void BM_ComputeContinents(benchmark::State& state)
{
    CScenarioMap& map = Shared();
    for (auto _ : state)
    {
        map.ComputeContinents();
        benchmark::DoNotOptimize(map.GetContinentCount());
    }
}
BENCHMARK(BM_ComputeContinents)->Unit(benchmark::kMillisecond);

void BM_RecomputeTerritory(benchmark::State& state)
{
    CScenarioMap& map = Shared();
    for (auto _ : state)
    {
        map.RecomputeTerritory();
        // Reading one tile afterwards gives the benchmark a result to hold on to.
        benchmark::DoNotOptimize(map.m_tiles[100].GetTerritory());
    }
}
BENCHMARK(BM_RecomputeTerritory)->Unit(benchmark::kMillisecond);

void BM_FixTerrainArt(benchmark::State& state)
{
    CScenarioMap& map = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(map.FixTerrainArt());
}
BENCHMARK(BM_FixTerrainArt)->Unit(benchmark::kMillisecond);
// The reset passes and the start placement on the largest map, with rules whose terrains yield
// food and shields and allow goods of every kind, on a landscape without cities.
CBenchMapDoc& GenDoc()
{
    static CBenchMapDoc doc = []
    {
        CBenchMapDoc d;
        static constexpr int kFood[14] = {0, 1, 2, 1, 3, 0, 0, 1, 1, 1, 0, 1, 1, 1};
        static constexpr int kShields[14] = {1, 1, 0, 0, 0, 2, 3, 2, 0, 0, 3, 0, 0, 0};
        for (int i = 0; i < 14; ++i)
        {
            CTerrainRecord& t = d.terrains[static_cast<std::size_t>(i)];
            t.m_food = kFood[i];
            t.m_shields = kShields[i];
            // Terrains from 11 up, the ones Landscape uses for water, yield 2; the others
            // alternate between 0 and 1.
            t.m_commerce = i >= 11 ? 2 : (i % 2);
            t.m_irrigationBonus = i <= 4 ? 1 : 0;
            t.m_miningBonus = i == 5 || i == 6 ? 2 : 0;
            // The first test gives each terrain two goods four apart: terrain 5 allows goods 3 and
            // 7. From 11 up goods 0 and 1 are allowed too, so terrain 11 has 0, 1 and 5.
            for (int g = 0; g < 8; ++g)
                t.SetGoodAllowed(g, (i + g) % 4 == 0 || (g < 2 && i >= 11));
        }
        for (int g = 0; g < 8; ++g)
        {
            CGoodRecord& good = d.goods[static_cast<std::size_t>(g)];
            // Goods 0 to 3 are bonus goods, 4 and 5 luxuries, 6 and 7 strategic, so each kind is
            // present.
            good.m_type = g < 4 ? CGoodRecord::GOOD_BONUS
                                : (g < 6 ? CGoodRecord::GOOD_LUXURY : CGoodRecord::GOOD_STRATEGIC);
            // Even goods get a ratio of 100 and odd ones 0, which puts both cases into each of the
            // three kinds.
            good.m_appearanceRatio = g % 2 ? 0 : 100;
            good.m_foodBonus = g < 4 ? 1 : 0;
            good.m_shieldBonus = g >= 6 ? 1 : 0;
        }
        return d;
    }();
    return doc;
}

std::unique_ptr<CScenarioMap> Landscape()
{
    auto map = std::make_unique<CScenarioMap>();
    map->SetDocument(&GenDoc());
    map->m_width = 362;
    map->m_height = 362;
    // Needs the width and height set above; the loop below then relies on the tile count and
    // positions that follow from them.
    map->ResizeTiles();
    // A fixed seed gives the same landscape in each run, so timings can be compared.
    CRandom r(91);
    for (int i = 0; i < map->GetTileCount(); ++i)
    {
        int x = 0, y = 0;
        map->IndexToPos(i, x, y);
        // Blocks of 23 x 17 positions form diagonal bands, every fourth one water. Position (50,
        // 20) gives 2 + 1 = 3 and can be land; (70, 20) gives 3 + 1 = 4 and is water. The random
        // test then scatters single water tiles over the land.
        const bool land = ((x / 23 + y / 17) % 4 != 0) && r.NextInt(12) != 0;
        CMapTile& t = map->m_tiles[static_cast<std::size_t>(i)];
        t.Reset(land ? r.NextInt(10) : 11 + r.NextInt(3));
        if (land && r.NextInt(30) == 0)
            t.AddRiverBits(0x02);
    }
    // Only after the loop, since continents follow from the finished land and water.
    map->ComputeContinents();
    map->m_seed = 2024;
    map->m_worldChar.m_values[CWorldCharRecord::BARBARIANS_RESOLVED] = 1;
    map->m_playerCount = 8;
    map->m_startDistance = 12;
    // Goods are placed here already, so the huts, starts and scores meet a map with goods even
    // when BM_ResetResources is not run.
    map->ResetResources(1);
    return map;
}

// Shared by the reset passes and the scoring. The resets change it in place, so the order and
// choice of benchmarks decide what a later one finds on it.
CScenarioMap& SharedLandscape()
{
    static std::unique_ptr<CScenarioMap> map = Landscape();
    return *map;
}

void BM_ResetResources(benchmark::State& state)
{
    CScenarioMap& map = SharedLandscape();
    int placed = 0;
    // The assignment keeps the count of the last pass for the counter below.
    for (auto _ : state)
        benchmark::DoNotOptimize(placed = map.ResetResources(1));
    state.counters["placed"] = placed;
}
BENCHMARK(BM_ResetResources)->Unit(benchmark::kMillisecond);

void BM_ResetGoodyHuts(benchmark::State& state)
{
    CScenarioMap& map = SharedLandscape();
    int placed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(placed = map.ResetGoodyHuts(1));
    state.counters["placed"] = placed;
}
BENCHMARK(BM_ResetGoodyHuts)->Unit(benchmark::kMillisecond);

void BM_ResetBonusGrassland(benchmark::State& state)
{
    CScenarioMap& map = SharedLandscape();
    int placed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(placed = map.ResetBonusGrassland(1));
    state.counters["placed"] = placed;
}
BENCHMARK(BM_ResetBonusGrassland)->Unit(benchmark::kMillisecond);

void BM_ResetStartLocations(benchmark::State& state)
{
    CScenarioMap& map = SharedLandscape();
    int placed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(placed = map.ResetStartLocations(0));
    state.counters["placed"] = placed;
}
BENCHMARK(BM_ResetStartLocations)->Unit(benchmark::kMillisecond);

// One start-site score, averaged over every tile of the map.
void BM_ScoreStartSite(benchmark::State& state)
{
    CScenarioMap& map = SharedLandscape();
    // Has to live through all the scoring calls. It is made once outside the loop, so its own cost
    // stays out of the time per score.
    CPlacementScope scope(map);
    int i = 0;
    for (auto _ : state)
    {
        int x = 0, y = 0;
        map.IndexToPos(i, x, y);
        benchmark::DoNotOptimize(map.ScoreStartSite(x, y));
        // Starts over after the last tile, so any number of iterations is possible. The average
        // covers the whole map evenly only when the iterations go well beyond the tile count.
        if (++i == map.GetTileCount())
            i = 0;
    }
}
BENCHMARK(BM_ScoreStartSite)->Unit(benchmark::kMicrosecond);

void BM_SortParallel(benchmark::State& state)
{
    const int n = MAP_TILES_MAX;
    CRandom r(5);
    std::vector<int> keys(static_cast<std::size_t>(n));
    // A mix with very many ties: about half the keys are 1, the rest lie from 1000000 up within a
    // span of 30000.
    for (int& k : keys)
        k = r.NextInt(2) ? 1 : 1000000 + r.NextInt(30000);
    for (auto _ : state)
    {
        // The sort gets fresh copies in each pass, so it never meets keys already sorted by the
        // last one. Copying the keys and allocating v count in the time.
        std::vector<int> k = keys, v(static_cast<std::size_t>(n));
        SortParallel(n, v.data(), k.data(), true);
        benchmark::DoNotOptimize(v[0]);
    }
}
BENCHMARK(BM_SortParallel)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
