// Opening the rules sheet on the citizens, experience, culture, difficulty, espionage and eras
// tabs, and switching to each of them from its neighbour, with a full rules set read (every
// page's window made and filled from the records); offscreen.
#include "BenchModalDriver.h"
#include "BuildingRecord.h"
#include "CitizenRecord.h"
#include "CultureRecord.h"
#include "DifficultyRecord.h"
#include "EraRecord.h"
#include "EspionageRecord.h"
#include "ExperienceRecord.h"
#include "GoodRecord.h"
#include "GovernmentRecord.h"
#include "PropSheetRules.h"
#include "PropertyPage.h"
#include "RaceRecord.h"
#include "Tag.h"
#include "TechRecord.h"
#include "TerraformRecord.h"
#include "WorldSizeRecord.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;

// Writes one section: the header with tag t and count n, then exactly n records, so header and
// body agree. Names end in the index, 0 to n - 1, which keeps the records of a section apart.
template <class Record>
void Section(CByteStream& out, std::uint32_t t, int n, const std::function<void(Record&, int)>& fill = {})
{
    WriteSectionHeader(out, t, n);
    for (int i = 0; i < n; ++i)
    {
        Record r{};
        // Checked at compile time for each record type; one without SetDefaults stays
        // value-initialised.
        if constexpr (requires { r.SetDefaults(); })
            r.SetDefaults();
        r.m_name.SetText(TagToString(t) + " " + std::to_string(i));
        // Runs after the defaults and the name, so a fill can override both. The default argument
        // is an empty function, which tests false and is skipped.
        if (fill)
            fill(r, i);
        r.Write(out);
    }
}

// The sizes of a large rules set.
std::vector<std::uint8_t> FullRules()
{
    CByteStream out;
    Section<CBuildingRecord>(out, tag::BLDG, 120);
    // The eight prerequisites come out as 0, 9, 18 up to 63, all below the 100 records of the tech
    // section.
    Section<CCitizenRecord>(out, tag::CTZN, 8, [](CCitizenRecord& r, int i) { r.m_prerequisite = i * 9; });
    Section<CCultureRecord>(out, tag::CULT, 6);
    Section<CDifficultyRecord>(out, tag::DIFF, 8);
    Section<CEraRecord>(out, tag::ERAS, 4, [](CEraRecord& r, int) { r.AddResearcherName("Researcher"); });
    Section<CEspionageRecord>(out, tag::ESPN, 9);
    Section<CExperienceRecord>(out, tag::EXPR, 4);
    Section<CGoodRecord>(out, tag::GOOD, 40);
    Section<CGovernmentRecord>(out, tag::GOVT, 12);
    Section<CRaceRecord>(out, tag::RACE, 40);
    Section<CTechRecord>(out, tag::TECH, 100);
    Section<CTerraformRecord>(out, tag::TFRM, 20);
    Section<CWorldSizeRecord>(out, tag::WSIZ, 8);
    return out.Data();
}

// Positions as the sheet counts its pages, used for SetInitialPage, SetActivePage and Page alike;
// a changed page order in the sheet must be followed here.
constexpr int kTabs[] = {0, 3, 4, 5, 6, 7}; // citizens, experience, culture, difficulty, espionage, eras

// A double duration without a ratio counts in seconds, the unit SetIterationTime takes; the
// registrations only choose milliseconds for the report.
double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Holds a sheet already filled through the same section reader that takes serialized data. Both
// benchmarks build it before their loop, so making and reading the rules is not timed.
struct Rules
{
    Rules()
    {
        const std::vector<std::uint8_t> bytes = FullRules();
        CByteStream in(bytes);
        sheet.ReadSections(in, SectionMask(), CVersionRecord());
    }
    CPropSheetRules sheet;
};

// From DoModal until the sheet stands shown on the tab.
void BM_OpenSheetOnPage(benchmark::State& state)
{
    CBenchDriver driver;
    // The driver lives on this function's stack, so the previous one is put back at the end;
    // otherwise the global setting would point to a dead object.
    IModalDriver* previous = SetModalDriver(&driver);
    Rules rules;
    const int tab = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        Clock::time_point shown;
        // Runs while DoModal is active. Handling the pending events first puts their work inside
        // the measured time, and taking the time before returning IDCANCEL keeps the closing out
        // of it.
        driver.onModal = [&](CDialog&)
        {
            QCoreApplication::processEvents();
            shown = Clock::now();
            return IDCANCEL;
        };
        // Set in each iteration and before the clock starts, so every opening begins on the
        // measured tab.
        rules.sheet.SetInitialPage(tab);
        const Clock::time_point start = Clock::now();
        rules.sheet.DoModal();
        state.SetIterationTime(Seconds(start, shown));
    }
    state.SetLabel(rules.sheet.Page(tab).GetCaption());
    SetModalDriver(previous);
}

// SetActivePage from the tab before: the old page stores its entry, the new page's window is
// made, filled and shown.
void BM_SwitchToPage(benchmark::State& state)
{
    CBenchDriver driver;
    IModalDriver* previous = SetModalDriver(&driver);
    Rules rules;
    const int tab = static_cast<int>(state.range(0));
    // Tab 0 has no tab before it and is entered from 1; the others come from the left, for example
    // 3 from 2 and 7 from 6.
    const int from = tab == 0 ? 1 : tab - 1;
    for (auto _ : state)
    {
        double t = 0;
        driver.onModal = [&](CDialog&)
        {
            // Finishes the events left from opening the neighbour tab, so they are not charged to
            // the switch.
            QCoreApplication::processEvents();
            const Clock::time_point start = Clock::now();
            rules.sheet.SetActivePage(tab);
            // Inside the measured span, so events queued by the switch count as part of it.
            QCoreApplication::processEvents();
            t = Seconds(start, Clock::now());
            return IDCANCEL;
        };
        rules.sheet.SetInitialPage(from);
        rules.sheet.DoModal();
        state.SetIterationTime(t);
    }
    state.SetLabel(rules.sheet.Page(tab).GetCaption());
    SetModalDriver(previous);
}

// Registers one run for each entry of kTabs; the benchmarks read the value back as range(0).
void Tabs(benchmark::internal::Benchmark* b)
{
    for (int tab : kTabs)
        b->Arg(tab);
}
} // namespace

// Manual time makes the reported figure the one given to SetIterationTime. The loop's own clock
// would also count closing the sheet and, in the switching case, opening it.
BENCHMARK(BM_OpenSheetOnPage)->Apply(Tabs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchToPage)->Apply(Tabs)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin when constructed. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
