// Showing a property sheet of seventeen pages of 40 controls each, and switching to a page
// whose window is made then; offscreen.
#include "BenchModalDriver.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "SpinButtonWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
} // namespace

BENCHMARK(BM_ShowSheet)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowSheetFirstTime)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchToNewPage)->UseManualTime()->Unit(benchmark::kMillisecond);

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
