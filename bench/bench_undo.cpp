// Undo snapshots of a large scenario data state: a push (snapshot written and recorded) and an
// undo (redo point written, snapshot read back), through a small document of the bench's own.
#include "ScenarioData.h"
#include "UndoManager.h"
#include "VersionRecord.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace
{
// Supplies the two snapshot hooks of CUndoManager with a scenario as the state. Both pass a
// default SectionMask, so what is written and what is read back cover the same sections.
class CBenchDoc : public CUndoManager
{
public:
    CBenchDoc()
    {
        // Players must exist before the loop below can fill them; it gives each one custom data,
        // 25 start units and 80 techs so that a snapshot has bulk.
        m_data.ResizePlayers(CScenarioData::kMaxPlayers, true);
        for (CPlayerRecord& p : m_data.GetPlayers())
        {
            p.m_customData = 1;
            p.m_leaderName.SetText("Leader");
            p.SetStartUnitCount(25);
            p.SetTechCount(80);
        }
        CGameRecord& g = m_data.GetGame();
        // Sizes the list before the loop stores ids 0 to 30 in it.
        g.SetRaceListCount(31);
        for (int i = 0; i < 31; ++i)
            g.m_raceIds[i] = i;
        g.m_searchFolders.SetText("Art;Scenario Art;More Art");
    }

    bool SaveSnapshot(const std::string& path, bool) override
    {
        CByteStream s;
        m_data.WriteSections(s, SectionMask());
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(s.Data().data()), static_cast<std::streamsize>(s.Size()));
        return static_cast<bool>(f);
    }
    // A file that cannot be loaded leaves the data as it was.
    void RestoreSnapshot(const std::string& path) override
    {
        CByteStream s;
        if (s.LoadFile(path))
            m_data.ReadSections(s, SectionMask(), m_version);
    }

    CScenarioData m_data;
    CVersionRecord m_version;
};

void BM_PushUndo(benchmark::State& state)
{
    CBenchDoc doc;
    for (auto _ : state)
    {
        if (!doc.PushUndo("edit", false))
            state.SkipWithError("snapshot not written");
        // The entry just pushed is dropped outside the timing, so entries do not pile up over the
        // iterations and each push starts from the same state.
        state.PauseTiming();
        doc.DropUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PushUndo)->Unit(benchmark::kMillisecond);

void BM_Undo(benchmark::State& state)
{
    CBenchDoc doc;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Each undo needs an entry to take back, so one is pushed first with the clock stopped;
        // only the undo itself is measured.
        doc.PushUndo("edit", true);
        state.ResumeTiming();
        doc.Undo();
    }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
