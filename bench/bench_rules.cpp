// The rules through the document's rules sheet, with a full set of rules (400 unit types, 200
// buildings, 100 techs, 32 races, 32 governments, 40 goods, 14 terrains) and the largest map:
// reading and writing every rules section, and deleting an entry with its renumbering across
// every section and the map.
#include "AppContext.h"
#include "BenchMaps.h"
#include "BuildingRecord.h"
#include "GoodRecord.h"
#include "GovernmentRecord.h"
#include "PropSheetRules.h"
#include "RaceRecord.h"
#include "Record.h"
#include "RulesPage.h"
#include "TechRecord.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"
#include "VornEditDoc.h"
#include "WorldSizeRecord.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace
{
constexpr int kTabTechs = 2;
constexpr int kTabUnits = 14;

template <class T> void PutSection(CByteStream& f, std::uint32_t t, std::vector<T>& records)
{
    WriteSectionHeader(f, t, static_cast<std::int32_t>(records.size()));
    for (T& r : records)
        r.Write(f);
}

// Every entry refers to techs (and the unit types to each other), so that a deleted tech or
// unit type has references to renumber in every table.
std::vector<std::uint8_t> FullRules()
{
    CByteStream f;
    f.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(f, tag::VERS, 1);
    CVersionRecord().Write(f);
    auto make = [](int n, auto fill)
    {
        using R = std::remove_reference_t<decltype(*fill)>;
        std::vector<R> out(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            out[static_cast<std::size_t>(i)].SetDefaults();
            out[static_cast<std::size_t>(i)].m_name.SetText("Entry " + std::to_string(i));
        }
        return out;
    };
    auto buildings = make(200, static_cast<CBuildingRecord*>(nullptr));
    for (std::size_t i = 0; i < buildings.size(); ++i)
        buildings[i].m_requiredTech = static_cast<std::int32_t>(i % 100);
    PutSection(f, tag::BLDG, buildings);
    auto goods = make(40, static_cast<CGoodRecord*>(nullptr));
    for (std::size_t i = 0; i < goods.size(); ++i)
        goods[i].m_prerequisiteTech = static_cast<std::int32_t>(i % 100);
    PutSection(f, tag::GOOD, goods);
    auto governments = make(32, static_cast<CGovernmentRecord*>(nullptr));
    for (std::size_t i = 0; i < governments.size(); ++i)
        governments[i].m_requiredTech = static_cast<std::int32_t>(i);
    PutSection(f, tag::GOVT, governments);
    auto units = make(400, static_cast<CUnitProtoRecord*>(nullptr));
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        units[i].m_requiredTech = static_cast<std::int32_t>(i % 100);
        units[i].m_upgradeTo = static_cast<std::int32_t>((i + 1) % units.size());
        units[i].m_class = i % 3 == 0 ? DOMAIN_LAND : i % 3 == 1 ? DOMAIN_SEA : DOMAIN_AIR;
    }
    PutSection(f, tag::PRTO, units);
    auto races = make(32, static_cast<CRaceRecord*>(nullptr));
    for (CRaceRecord& r : races)
    {
        r.SetCityNameCount(40);
        r.SetMilitaryLeaderCount(10);
        r.SetScientificLeaderCount(10);
    }
    PutSection(f, tag::RACE, races);
    auto techs = make(100, static_cast<CTechRecord*>(nullptr));
    for (std::size_t i = 1; i < techs.size(); ++i)
        techs[i].m_prerequisites[0] = static_cast<std::int32_t>(i - 1);
    PutSection(f, tag::TECH, techs);
    auto terrains = make(14, static_cast<CTerrainRecord*>(nullptr));
    for (std::size_t i = 0; i < terrains.size(); ++i)
    {
        terrains[i].SetGoodCount(40);
        terrains[i].m_allowCities = i < 11;
    }
    PutSection(f, tag::TERR, terrains);
    std::vector<CWorldSizeRecord> sizes(5);
    for (CWorldSizeRecord& ws : sizes)
        ws.m_width = ws.m_height = 100, ws.m_playerCount = 8, ws.m_startDistance = 10;
    PutSection(f, tag::WSIZ, sizes);
    return f.Data();
}

// The rules sections alone, after the magic and the version.
std::vector<std::uint8_t> RulesSections()
{
    std::vector<std::uint8_t> file = FullRules();
    CByteStream f(file);
    f.Skip(4);
    CVersionRecord version;
    ReadVersionSection(f, version);
    return {file.begin() + static_cast<long>(f.Tell()), file.end()};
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
    const std::vector<std::uint8_t> sections = RulesSections();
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

// A page's delete: the entry goes and the notice reaches every page, the map and the scenario
// data; the rules and the map are put back between the runs.
void DeleteFirstEntry(benchmark::State& state, int tab, std::uint32_t tagValue)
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
    auto& page = sheet.Page(tab);
    for (auto _ : state)
    {
        if (tab == kTabUnits)
        {
            auto& units = static_cast<CRulesPage<CUnitProtoRecord>&>(page);
            units.m_table.erase(units.m_table.begin());
        }
        else
        {
            auto& techs = static_cast<CRulesPage<CTechRecord>&>(page);
            techs.m_table.erase(techs.m_table.begin());
        }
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
    DeleteFirstEntry(state, kTabUnits, tag::PRTO);
}
BENCHMARK(BM_DeleteUnitType)->Unit(benchmark::kMillisecond);

void BM_DeleteTech(benchmark::State& state)
{
    DeleteFirstEntry(state, kTabTechs, tag::TECH);
}
BENCHMARK(BM_DeleteTech)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
