// Showing a property sheet of seventeen pages of 40 controls each, and switching to a page
// whose window is made then; offscreen. Then the rules sheet with the full rules set: reading
// and writing every rules section, deleting an entry with its renumbering everywhere, opening
// the sheet on each page and switching to each page.
#include "AppContext.h"
#include "FullRules.h"
#include "BenchModalDriver.h"
#include "PropSheetRules.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "ScenarioFile.h"
#include "SpinButtonWidget.h"
#include "VornEditDoc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// 40 controls: ten rows of a label, an edit with its up-down, and a combo or a check box.
class CBenchPage : public CPropertyPage
{
public:
    explicit CBenchPage(UINT id) : CPropertyPage(id)
    {
        SetLayout(
            [id](QWidget* w)
            {
                w->setWindowTitle(QString("页面%1").arg(id % 100));
                auto* g = new QGridLayout(w);
                UINT ctrl = 1000;
                auto named = [&ctrl](QWidget* c)
                {
                    c->setObjectName(QString("IDC_%1").arg(ctrl++));
                    return c;
                };
                for (int r = 0; r < 10; ++r)
                {
                    g->addWidget(named(new QLabel(QString("数值%1:").arg(r), w)), r, 0);
                    QWidget* edit = named(new QLineEdit(w));
                    g->addWidget(edit, r, 1);
                    auto* spin = new VornUpDown(w);
                    named(spin)->setProperty("buddy", edit->objectName());
                    g->addWidget(spin, r, 2);
                    if (r % 2 == 0)
                    {
                        auto* combo = new QComboBox(w);
                        combo->addItems({"无", "甲", "乙"});
                        g->addWidget(named(combo), r, 3);
                    }
                    else
                        g->addWidget(named(new QCheckBox(QString("选项%1").arg(r), w)), r, 3);
                }
            });
    }
};

struct Sheet
{
    std::vector<std::unique_ptr<CBenchPage>> pages;
    CPropertySheet sheet;
    explicit Sheet(UINT firstId)
    {
        for (UINT i = 0; i < 17; ++i)
        {
            pages.push_back(std::make_unique<CBenchPage>(firstId + i));
            sheet.AddPage(pages.back().get());
        }
    }
};

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// From DoModal until the sheet stands shown and painted at its start page. cold: page kinds
// never measured before (the first showing in the program's life).
void ShowSheet(benchmark::State& state, bool cold)
{
    CBenchDriver driver;
    IModalDriver* previous = SetModalDriver(&driver);
    UINT id = cold ? 3000 : 2000;
    Sheet warm(2000);
    for (auto _ : state)
    {
        Sheet fresh(cold ? (id += 17) : 2000);
        Sheet& s = cold ? fresh : warm;
        Clock::time_point shown;
        driver.onModal = [&](CDialog&)
        {
            QCoreApplication::processEvents();
            shown = Clock::now();
            return IDCANCEL;
        };
        Clock::time_point start = Clock::now();
        s.sheet.DoModal();
        state.SetIterationTime(Ms(start, shown));
    }
    SetModalDriver(previous);
}

void BM_ShowSheet(benchmark::State& state)
{
    ShowSheet(state, false);
}

void BM_ShowSheetFirstTime(benchmark::State& state)
{
    ShowSheet(state, true);
}

// SetActivePage of a page without a window: kill-active of the old page, the new page's window
// made, filled and shown, painted.
void BM_SwitchToNewPage(benchmark::State& state)
{
    CBenchDriver driver;
    IModalDriver* previous = SetModalDriver(&driver);
    Sheet s(2000);
    double worst = 0;
    int next = 1;
    for (auto _ : state)
    {
        double t = 0;
        driver.onModal = [&](CDialog&)
        {
            QCoreApplication::processEvents();
            Clock::time_point start = Clock::now();
            s.sheet.SetActivePage(next);
            QCoreApplication::processEvents();
            t = Ms(start, Clock::now());
            return IDCANCEL;
        };
        s.sheet.DoModal();
        next = next % 16 + 1;
        worst = std::max(worst, t);
        state.SetIterationTime(t);
    }
    state.counters["worst_ms"] = worst * 1000;
    SetModalDriver(previous);
}
// The full rules set: a scenario file of it with a small map in a folder beside the sample
// game (whose player palettes a document loads), and its rules sections alone.
struct FullRulesFiles
{
    std::filesystem::path scenario;
    fullrules::Bytes sections;
};

const FullRulesFiles& Files()
{
    static const FullRulesFiles files = []
    {
        FullRulesFiles f;
        const auto root = std::filesystem::temp_directory_path() / ("vornedit-bench-rules-" + std::to_string(::getpid()));
        sample::WriteSampleGame(root);
        AppContext().m_strZarrowPath = sample::FoldersOf(root).zarrow.string();
        const sample::CSampleRules rules = fullrules::MakeFullRules();
        const fullrules::Bytes file = fullrules::MakeScenarioFile(rules);
        f.scenario = root / "full.qrz";
        std::ofstream(f.scenario, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        for (const fullrules::FileSection& s : fullrules::SplitSections(fullrules::MakeScenarioFile(rules, RULESEC_ALL, false)))
            if (s.tag != tag::VERS)
                f.sections.insert(f.sections.end(), s.bytes.begin(), s.bytes.end());
        return f;
    }();
    return files;
}

int TabOf(CPropSheetRules& sheet, std::uint32_t t)
{
    for (int i = 0; i < CPropSheetRules::kPageCount; ++i)
        if (sheet.Section(i).SectionTag() == t)
            return i;
    return 0;
}

int CountOf(CPropSheetRules& sheet, std::uint32_t t)
{
    int n = 0;
    CDataRequest request(t, &n);
    sheet.QueryPages(WMU_GETCOUNT, &request);
    return n;
}

void BM_ReadRulesSections(benchmark::State& state)
{
    CPropSheetRules sheet;
    const CVersionRecord version;
    for (auto _ : state)
    {
        CByteStream f(Files().sections);
        benchmark::DoNotOptimize(sheet.ReadSections(f, SectionMask(), version));
    }
    if (CountOf(sheet, tag::PRTO) != fullrules::kUnitTypes)
        state.SkipWithError("the unit types were not read");
}

void BM_WriteRulesSections(benchmark::State& state)
{
    CPropSheetRules sheet;
    CByteStream in(Files().sections);
    sheet.ReadSections(in, SectionMask(), CVersionRecord());
    std::size_t size = 0;
    for (auto _ : state)
    {
        CByteStream out;
        sheet.WriteSections(out, SectionMask());
        size = out.Size();
        benchmark::DoNotOptimize(out.Data().data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

// The user deletes entry `index` of the section on its page, the confirmation answered: the
// page's removal, its notice to every page and to the map, and the next entry shown. A fresh
// document for each run.
void BM_DeleteEntry(benchmark::State& state, std::uint32_t t, UINT entryList, UINT remove)
{
    CBenchDriver driver;
    driver.answer = IDYES;
    IModalDriver* previous = SetModalDriver(&driver);
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        CVornEditDoc doc;
        doc.OnOpenDocument(Files().scenario.string());
        CPropSheetRules& sheet = doc.GetRulesSheet();
        const int tab = TabOf(sheet, t);
        const int before = CountOf(sheet, t);
        double ms = 0;
        driver.onModal = [&](CDialog&)
        {
            QCoreApplication::processEvents();
            CWnd* page = sheet.GetPage(tab);
            auto* list = qobject_cast<QComboBox*>(page->GetDlgItem(entryList)->GetSafeHwnd());
            list->setCurrentIndex(index);
            emit list->activated(index);
            QCoreApplication::processEvents();
            auto* button = qobject_cast<QAbstractButton*>(page->GetDlgItem(remove)->GetSafeHwnd());
            const Clock::time_point start = Clock::now();
            button->click();
            QCoreApplication::processEvents();
            ms = Ms(start, Clock::now());
            return IDCANCEL;
        };
        int after = before;
        driver.onModal = [&, inner = driver.onModal](CDialog& d)
        {
            const int r = inner(d);
            after = CountOf(sheet, t);
            return r;
        };
        doc.EditRulesPage(tab);
        if (after != before - 1)
            state.SkipWithError("the entry was not deleted");
        state.SetIterationTime(ms);
    }
    SetModalDriver(previous);
}

// The notice alone for a section whose entries cannot be deleted on their page (the eras): every
// page and the map renumber their references.
void BM_EntryDeletedNotice(benchmark::State& state, std::uint32_t t)
{
    CVornEditDoc doc;
    doc.OnOpenDocument(Files().scenario.string());
    CPropSheetRules& sheet = doc.GetRulesSheet();
    for (auto _ : state)
    {
        CDataRequest notice(t, nullptr, static_cast<std::int32_t>(state.range(0)));
        sheet.QueryPages(WMU_ENTRYDELETED, &notice);
        doc.DataRequest(WMU_ENTRYDELETED, &notice, DRQ_RULES);
    }
}

// The rules command on a page: the undo point, the sheet made, the page filled, shown, painted.
void BM_OpenRulesSheet(benchmark::State& state, int tab)
{
    CBenchDriver driver;
    IModalDriver* previous = SetModalDriver(&driver);
    CVornEditDoc doc;
    doc.OnOpenDocument(Files().scenario.string());
    for (auto _ : state)
    {
        Clock::time_point shown;
        driver.onModal = [&](CDialog&)
        {
            QCoreApplication::processEvents();
            shown = Clock::now();
            return IDCANCEL;
        };
        const Clock::time_point start = Clock::now();
        doc.EditRulesPage(tab);
        state.SetIterationTime(Ms(start, shown));
    }
    SetModalDriver(previous);
}

// Switching to a page of the shown rules sheet for the first time: the old page left, the new
// page made, filled, shown and painted.
void BM_SwitchRulesPage(benchmark::State& state, int tab)
{
    CBenchDriver driver;
    IModalDriver* previous = SetModalDriver(&driver);
    CVornEditDoc doc;
    doc.OnOpenDocument(Files().scenario.string());
    CPropSheetRules& sheet = doc.GetRulesSheet();
    for (auto _ : state)
    {
        double t = 0;
        driver.onModal = [&](CDialog&)
        {
            QCoreApplication::processEvents();
            const Clock::time_point start = Clock::now();
            sheet.SetActivePage(tab);
            QCoreApplication::processEvents();
            t = Ms(start, Clock::now());
            return IDCANCEL;
        };
        doc.EditRulesPage(tab == 0 ? 1 : 0);
        state.SetIterationTime(t);
    }
    SetModalDriver(previous);
}

void RegisterRulesBenchmarks()
{
    benchmark::RegisterBenchmark("BM_ReadRulesSections", BM_ReadRulesSections)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WriteRulesSections", BM_WriteRulesSections)->Unit(benchmark::kMillisecond);
    // Entry list and Delete button of the page's form.
    struct Deletion
    {
        const char* name;
        std::uint32_t tag;
        UINT entryList, remove;
        int index;
    };
    const Deletion deletions[] = {
        {"TECH", tag::TECH, 1142, 1144, 10},   {"GOOD", tag::GOOD, 1011, 1069, 9},
        {"PRTO", tag::PRTO, 1195, 1197, 3},    {"BLDG", tag::BLDG, 1364, 1366, 5},
        {"GOVT", tag::GOVT, 1277, 1279, 4},    {"RACE", tag::RACE, 1561, 1559, 3},
    };
    for (const Deletion& d : deletions)
        benchmark::RegisterBenchmark((std::string("BM_DeleteEntry/") + d.name).c_str(),
                                     [d](benchmark::State& s) { BM_DeleteEntry(s, d.tag, d.entryList, d.remove); })
            ->Arg(d.index)
            ->UseManualTime()
            ->Iterations(8)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EntryDeletedNotice/ERAS",
                                 [](benchmark::State& s) { BM_EntryDeletedNotice(s, tag::ERAS); })
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    CPropSheetRules sheet;
    for (int tab = 0; tab < CPropSheetRules::kPageCount; ++tab)
    {
        const std::string name = TagToString(sheet.Section(tab).SectionTag());
        benchmark::RegisterBenchmark(("BM_OpenRulesSheet/" + name).c_str(),
                                     [tab](benchmark::State& s) { BM_OpenRulesSheet(s, tab); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SwitchRulesPage/" + name).c_str(),
                                     [tab](benchmark::State& s) { BM_SwitchRulesPage(s, tab); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
}
} // namespace

BENCHMARK(BM_ShowSheet)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowSheetFirstTime)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchToNewPage)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterRulesBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
