// Undo snapshots, opens and saves of a whole document holding the largest map (362 x 362, 512
// cities, 8192 units) with custom players and every rules section that has a record writer.
#include "AppContext.h"
#include "BenchMaps.h"
#include "FlavorTable.h"
#include "GoodRecord.h"
#include "RaceRecord.h"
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
    std::vector<CRaceRecord> races(32);
    for (CRaceRecord& r : races)
    {
        r.SetDefaults();
        r.SetCityNameCount(40);
        r.SetMilitaryLeaderCount(10);
        r.SetScientificLeaderCount(10);
    }
    PutSection(f, tag::RACE, races);
    f.WriteU32(tag::FLAV);
    CFlavorTable().Write(f);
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

// A folder of the benchmark's own for the files it saves and opens.
const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = []
    {
        auto f = std::filesystem::temp_directory_path() / ("vornedit-bench-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

void ReportFileSize(benchmark::State& state, const std::filesystem::path& path)
{
    std::error_code ec;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
}

// Opening the plain file into a second document, through the document's own open.
void BM_OpenLargest(benchmark::State& state)
{
    const std::string path = (Folder() / "largest.qrz").string();
    if (!Doc().SaveSnapshot(path, false))
    {
        state.SkipWithError("not saved");
        return;
    }
    CVornEditDoc doc;
    doc.OnNewDocument();
    for (auto _ : state)
        if (!doc.OnOpenDocument(path))
            state.SkipWithError("not opened");
    if (doc.GetMap().GetTotalUnitCount() != Doc().GetMap().GetTotalUnitCount())
        state.SkipWithError(("units lost: " + std::to_string(doc.GetMap().GetTotalUnitCount()) + " of " + std::to_string(Doc().GetMap().GetTotalUnitCount())).c_str());
    ReportFileSize(state, path);
}
BENCHMARK(BM_OpenLargest)->Unit(benchmark::kMillisecond);

// Each save makes a new file, as an undo snapshot does.
void RunSave(benchmark::State& state, bool compress)
{
    const std::filesystem::path path = Folder() / (compress ? "packed.qrz" : "plain.qrz");
    for (auto _ : state)
    {
        // The plain save is what an undo snapshot costs; the compressed one is the user's save.
        SectionMask all;
        const bool saved = compress ? Doc().SaveFile(path.string(), all, TRUE) != FALSE
                                    : Doc().SaveSnapshot(path.string(), false);
        if (!saved)
            state.SkipWithError("not saved");
        state.PauseTiming();
        ReportFileSize(state, path);
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
}

// A plain save is also what an undo snapshot costs.
void BM_SaveLargestPlain(benchmark::State& state)
{
    RunSave(state, false);
}
BENCHMARK(BM_SaveLargestPlain)->Unit(benchmark::kMillisecond);

void BM_SaveLargestCompressed(benchmark::State& state)
{
    RunSave(state, true);
}
BENCHMARK(BM_SaveLargestCompressed)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    return 0;
}
