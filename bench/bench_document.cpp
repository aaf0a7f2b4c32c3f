// Undo snapshots of a whole document holding the largest map (362 x 362, 512 cities, 8192 units).
#include "AppContext.h"
#include "BenchMaps.h"
#include "GoodRecord.h"
#include "Record.h"
#include "RulesRecord.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"
#include "VornEditDoc.h"
#include "WorldSizeRecord.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
template <class T> void PutSection(CByteStream& f, std::uint32_t t, std::vector<T> records)
{
    WriteSectionHeader(f, t, static_cast<std::int32_t>(records.size()));
    for (T& r : records)
        r.Write(f);
}

// A rules file of our own with the records the map asks for.
void WriteRules(const std::filesystem::path& path)
{
    CByteStream f;
    f.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(f, tag::VERS, 1);
    CVersionRecord().Write(f);
    std::vector<CTerrainRecord> terrains(14);
    for (int i = 0; i < 14; ++i)
    {
        terrains[static_cast<std::size_t>(i)].SetGoodCount(8);
        terrains[static_cast<std::size_t>(i)].m_allowCities = i < 11;
    }
    PutSection(f, tag::GOOD, std::vector<CGoodRecord>(8));
    PutSection(f, tag::RULE, std::vector<CRulesRecord>(1));
    PutSection(f, tag::PRTO, std::vector<CUnitProtoRecord>(3));
    PutSection(f, tag::TERR, terrains);
    std::vector<CWorldSizeRecord> sizes(5);
    for (CWorldSizeRecord& ws : sizes)
        ws.m_width = ws.m_height = 100, ws.m_playerCount = 8, ws.m_startDistance = 10;
    PutSection(f, tag::WSIZ, sizes);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(f.Data().data()), static_cast<std::streamsize>(f.Size()));
}

CVornEditDoc& Doc()
{
    static std::unique_ptr<CVornEditDoc> doc = []
    {
        auto folder =
            std::filesystem::temp_directory_path() / ("vornedit-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        WriteRules(folder / "zarrow.qrz");
        AppContext().m_strZarrowPath = folder.string();
        auto d = std::make_unique<CVornEditDoc>();
        d->OnNewDocument();
        d->ToggleCustomRules();
        d->ToggleCustomPlayers();
        FillBigMap(&d->GetMap());
        d->SetSectionDirty(DIRTY_MAP);
        std::filesystem::remove_all(folder);
        return d;
    }();
    return *doc;
}

void BM_PushUndo(benchmark::State& state)
{
    CVornEditDoc& doc = Doc();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(doc.PushUndo("stroke", false));
        state.PauseTiming();
        doc.DropUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PushUndo)->Unit(benchmark::kMillisecond);

// An undo saves a redo point and reloads the snapshot through the loader.
void BM_UndoRedo(benchmark::State& state)
{
    CVornEditDoc& doc = Doc();
    doc.PushUndo("stroke", true);
    for (auto _ : state)
    {
        doc.Undo();
        doc.Redo();
    }
    doc.ClearAll();
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
