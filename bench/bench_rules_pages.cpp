// Opening the rules sheet on each tab, and switching to each tab from its neighbour, with the
// full rules set read (every page's window made and filled from the records); offscreen.
#include "BenchModalDriver.h"
#include "FullRules.h"
#include "PropSheetRules.h"
#include "PropertyPage.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

struct Rules
{
    Rules()
    {
        const std::vector<std::uint8_t> bytes = fullrules::AllSectionBytes(fullrules::MakeFullRules());
        CByteStream in(bytes);
        sheet.ReadSections(in, SectionMask(), CVersionRecord());
    }
    CPropSheetRules sheet;
};

// From DoModal until the sheet stands shown on the tab.
void BM_OpenSheetOnPage(benchmark::State& state)
{
    CBenchDriver driver;
    IModalDriver* previous = SetModalDriver(&driver);
    Rules rules;
    const int tab = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        Clock::time_point shown;
        driver.onModal = [&](CDialog&)
        {
            QCoreApplication::processEvents();
            shown = Clock::now();
            return IDCANCEL;
        };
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
    const int from = tab == 0 ? 1 : tab - 1;
    for (auto _ : state)
    {
        double t = 0;
        driver.onModal = [&](CDialog&)
        {
            QCoreApplication::processEvents();
            const Clock::time_point start = Clock::now();
            rules.sheet.SetActivePage(tab);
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

void Tabs(benchmark::internal::Benchmark* b)
{
    for (int tab = 0; tab < CPropSheetRules::kPageCount; ++tab)
        b->Arg(tab);
}
} // namespace

BENCHMARK(BM_OpenSheetOnPage)->Apply(Tabs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchToPage)->Apply(Tabs)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
