// The map generator on the largest map (362 x 362) and on a 100 x 100 map, every step on the
// sample game's rules (without rules the goods, goody huts and starts would find nothing to place).
#include "FractalMap.h"
#include "MapGenerator.h"
#include "SampleGame.h"
#include "ScenarioMap.h"

#include <benchmark/benchmark.h>

namespace
{
void Generate(benchmark::State& state, int width, int height, int startDistance)
{
    static sample::CSampleRules rules;
    CScenarioMap map;
    map.SetDocument(&rules);
    map.m_startDistance = startDistance;
    map.m_width = width;
    map.m_height = height;
    map.ResizeTiles();
    std::uint32_t seed = 1;
    for (auto _ : state)
    {
        // Every parameter random: each run takes its own landform, ocean, age and climate.
        map.m_worldChar.SetDefaults();
        for (int f : {CWorldCharRecord::CLIMATE, CWorldCharRecord::LANDFORM, CWorldCharRecord::OCEAN,
                      CWorldCharRecord::TEMPERATURE, CWorldCharRecord::AGE})
            map.m_worldChar.m_values[static_cast<std::size_t>(f)] = 3;
        CMapGenerator(map).Generate(seed++, false, 0);
        benchmark::DoNotOptimize(map.m_tiles.data());
    }
    int starts = 0;
    for (int p = 1; p <= map.GetPlayerCount(); ++p)
        starts += map.m_startTiles[static_cast<std::size_t>(p)] >= 0;
    state.counters["starts"] = starts;
}

void BM_GenerateLargest(benchmark::State& state)
{
    Generate(state, 362, 362, 18);
}
BENCHMARK(BM_GenerateLargest)->Unit(benchmark::kMillisecond);

void BM_Generate100(benchmark::State& state)
{
    Generate(state, 100, 100, 14);
}
BENCHMARK(BM_Generate100)->Unit(benchmark::kMillisecond);

void BM_FractalBuildAndThreshold(benchmark::State& state)
{
    CFractalMap f;
    std::uint32_t seed = 1;
    for (auto _ : state)
    {
        f.BuildSeeded(362, 362, 3, FRACTAL_WRAP_X | FRACTAL_ZERO_EDGES, seed++, nullptr);
        benchmark::DoNotOptimize(f.Threshold(72));
    }
}
BENCHMARK(BM_FractalBuildAndThreshold)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
