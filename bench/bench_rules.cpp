// The rules through the document's rules sheet, with the full rules set (400 unit types, 200
// buildings, 100 techs, 32 races, 32 governments, 40 goods, 14 terrains, every field set) and
// the largest map: reading and writing every rules section, and deleting an entry with its
// renumbering across every section and the map.
#include "AppContext.h"
#include "BenchMaps.h"
#include "BuildingRecord.h"
#include "EraRecord.h"
#include "FullRules.h"
#include "GoodRecord.h"
#include "GovernmentRecord.h"
#include "PropSheetRules.h"
#include "Record.h"
#include "RulesPage.h"
#include "TechRecord.h"
#include "UnitProtoRecord.h"
#include "VornEditDoc.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace
{
// The full rules set: every section at a large game's size, every field off its default.
std::vector<std::uint8_t> FullRules()
{
    return fullrules::MakeScenarioFile(fullrules::MakeFullRules(), RULESEC_ALL, false);
}

// A document with the full rules as its own and the largest map.
CVornEditDoc& Doc()
{
    static std::unique_ptr<CVornEditDoc> doc = []
    {
        auto folder =
            std::filesystem::temp_directory_path() / ("vornedit-bench-rules-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::vector<std::uint8_t> rules = FullRules();
        std::ofstream(folder / "zarrow.qrz", std::ios::binary)
            .write(reinterpret_cast<const char*>(rules.data()), static_cast<std::streamsize>(rules.size()));
        AppContext().m_strZarrowPath = folder.string();
        auto d = std::make_unique<CVornEditDoc>();
        d->OnNewDocument();
        d->ToggleCustomRules();
        FillBigMap(&d->GetMap());
        std::filesystem::remove_all(folder);
        return d;
    }();
    return *doc;
}

void BM_ReadAllRules(benchmark::State& state)
{
    CPropSheetRules& sheet = Doc().GetRulesSheet();
    const std::vector<std::uint8_t> sections = fullrules::AllSectionBytes(fullrules::MakeFullRules());
    const CVersionRecord version;
    for (auto _ : state)
    {
        CByteStream in(sections);
        benchmark::DoNotOptimize(sheet.ReadSections(in, SectionMask(), version));
    }
    state.counters["bytes"] = static_cast<double>(sections.size());
}
BENCHMARK(BM_ReadAllRules)->Unit(benchmark::kMillisecond);

void BM_WriteAllRules(benchmark::State& state)
{
    CPropSheetRules& sheet = Doc().GetRulesSheet();
    for (auto _ : state)
    {
        CByteStream out;
        sheet.WriteSections(out, SectionMask());
        benchmark::DoNotOptimize(out.Data().data());
    }
}
BENCHMARK(BM_WriteAllRules)->Unit(benchmark::kMillisecond);

// The tab of a section.
int TabOf(CPropSheetRules& sheet, std::uint32_t tagValue)
{
    for (int t = 0; t < CPropSheetRules::kPageCount; ++t)
        if (sheet.Section(t).SectionTag() == tagValue)
            return t;
    return 0;
}

// A page's delete: the entry goes and the notice reaches every page, the map and the scenario
// data; the rules and the map are put back between the runs. (The eras page offers no delete:
// there the notice alone is measured after the same removal.)
template <class Record> void DeleteFirstEntry(benchmark::State& state, std::uint32_t tagValue)
{
    CVornEditDoc& doc = Doc();
    CPropSheetRules& sheet = doc.GetRulesSheet();
    CScenarioMap& map = doc.GetMap();
    std::vector<IRulesSection::Saved> saved;
    for (int t = 0; t < CPropSheetRules::kPageCount; ++t)
        saved.push_back(sheet.Section(t).SaveSection());
    const auto stacks = map.m_unitStacks;
    const auto tiles = map.m_tiles;
    const auto cities = map.m_cities;
    auto& page = static_cast<CRulesPage<Record>&>(sheet.Page(TabOf(sheet, tagValue)));
    for (auto _ : state)
    {
        page.m_table.erase(page.m_table.begin());
        CDataRequest notice(tagValue, nullptr, 0);
        page.QuerySiblings(WMU_ENTRYDELETED, reinterpret_cast<LPARAM>(&notice));
        state.PauseTiming();
        for (int t = 0; t < CPropSheetRules::kPageCount; ++t)
            sheet.Section(t).RestoreSection(saved[static_cast<std::size_t>(t)]);
        map.m_unitStacks = stacks;
        map.m_tiles = tiles;
        map.m_cities = cities;
        state.ResumeTiming();
    }
    state.counters["units"] = static_cast<double>(map.GetTotalUnitCount());
}

void BM_DeleteUnitType(benchmark::State& state)
{
    DeleteFirstEntry<CUnitProtoRecord>(state, tag::PRTO);
}
BENCHMARK(BM_DeleteUnitType)->Unit(benchmark::kMillisecond);

void BM_DeleteTech(benchmark::State& state)
{
    DeleteFirstEntry<CTechRecord>(state, tag::TECH);
}
BENCHMARK(BM_DeleteTech)->Unit(benchmark::kMillisecond);

void BM_DeleteGood(benchmark::State& state)
{
    DeleteFirstEntry<CGoodRecord>(state, tag::GOOD);
}
BENCHMARK(BM_DeleteGood)->Unit(benchmark::kMillisecond);

void BM_DeleteBuilding(benchmark::State& state)
{
    DeleteFirstEntry<CBuildingRecord>(state, tag::BLDG);
}
BENCHMARK(BM_DeleteBuilding)->Unit(benchmark::kMillisecond);

void BM_DeleteGovernment(benchmark::State& state)
{
    DeleteFirstEntry<CGovernmentRecord>(state, tag::GOVT);
}
BENCHMARK(BM_DeleteGovernment)->Unit(benchmark::kMillisecond);

void BM_DeleteEra(benchmark::State& state)
{
    DeleteFirstEntry<CEraRecord>(state, tag::ERAS);
}
BENCHMARK(BM_DeleteEra)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
