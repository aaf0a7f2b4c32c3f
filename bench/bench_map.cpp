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
class CBenchDoc : public IMapDocument
{
public:
    CBenchDoc()
    {
        terrains.resize(14);
        for (int i = 0; i < 14; ++i)
        {
            terrains[static_cast<std::size_t>(i)].SetGoodCount(8);
            terrains[static_cast<std::size_t>(i)].m_roadBonus = 1;
            if (i >= 11)
                terrains[static_cast<std::size_t>(i)].m_allowCities = 0;
        }
        goods.resize(8);
        protos.resize(3);
        rules.resize(1);
    }
    int DataRequest(UINT code, CDataRequest* r, int) override
    {
        auto answer = [&](auto& v)
        {
            if (code == WMU_GETCOUNT)
                *r->GetDataPtr<int>() = static_cast<int>(v.size());
            else if (code == WMU_GETENTRY)
                *r->GetDataPtr<void*>() = &v[static_cast<std::size_t>(r->GetIndex())];
            else
                return 0;
            return 1;
        };
        switch (r->GetTag())
        {
        case tag::TERR:
            return answer(terrains);
        case tag::GOOD:
            return answer(goods);
        case tag::PRTO:
            return answer(protos);
        case tag::RULE:
            return answer(rules);
        default:
            return 0;
        }
    }
    std::vector<CTerrainRecord> terrains;
    std::vector<CGoodRecord> goods;
    std::vector<CUnitProtoRecord> protos;
    std::vector<CRulesRecord> rules;
};

CBenchDoc& Doc()
{
    static CBenchDoc doc;
    return doc;
}

std::unique_ptr<CScenarioMap> BigMap()
{
    auto map = std::make_unique<CScenarioMap>();
    map->SetDocument(&Doc());
    FillBigMap(map.get());
    return map;
}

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
        CByteStream s;
        map.WriteSections(s, SectionMask());
        benchmark::DoNotOptimize(s.Size());
    }
}
BENCHMARK(BM_WriteSections)->Unit(benchmark::kMillisecond);

void BM_ReadSections(benchmark::State& state)
{
    CByteStream s;
    Shared().WriteSections(s, SectionMask());
    CScenarioMap map;
    map.SetDocument(&Doc());
    for (auto _ : state)
    {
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
} // namespace

BENCHMARK_MAIN();
