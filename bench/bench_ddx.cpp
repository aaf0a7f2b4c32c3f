// Data exchange both ways over a dialog of 150 controls: 60 number edits, 30 text edits,
// (Chinese record text), 30 check boxes, 15 combos and 5 radio groups of three.
#include "CodePage.h"
#include "Dialog.h"
#include "RecordText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>

namespace
{
// A dialog whose layout and exchange must agree on ids: edits from 1000, check boxes from 1100,
// combos from 1200 and radio buttons from 1300. An id changed in the constructor has to change in
// DoDataExchange too.
class CWideDlg : public CDialog
{
public:
    CWideDlg() : CDialog(990)
    {
        SetLayout(
            [](QWidget* w)
            {
                auto* grid = new QGridLayout(w);
                int n = 0;
                auto add = [&](QWidget* c, UINT id)
                {
                    c->setObjectName(QString("IDC_%1").arg(id));
                    // Ten controls to a row, with n counting on across all the loops below:
                    // control 37 lands in row 3, column 7.
                    grid->addWidget(c, n / 10, n % 10);
                    ++n;
                };
                // One run of 90 edits serves two exchanges: 1000 to 1059 hold the numbers, 1060 to
                // 1089 the texts.
                for (UINT i = 0; i < 90; ++i)
                    add(new QLineEdit(w), 1000 + i);
                for (UINT i = 0; i < 30; ++i)
                    add(new QCheckBox(w), 1100 + i);
                for (UINT i = 0; i < 15; ++i)
                {
                    auto* c = new QComboBox(w);
                    // Five entries give the indexes 0 to 4, which is why the benchmark takes its
                    // combo values modulo 5.
                    for (int k = 0; k < 5; ++k)
                        c->addItem(QString::number(k));
                    add(c, 1200 + i);
                }
                for (UINT g = 0; g < 5; ++g)
                {
                    // Declared in reverse id order, as a layout would declare it.
                    auto* group = new QButtonGroup(w);
                    QStringList order;
                    for (UINT k = 0; k < 3; ++k)
                    {
                        auto* r = new QRadioButton(w);
                        group->addButton(r);
                        add(r, 1300 + g * 3 + k);
                        // Prepending turns the order round: the first group gets "1302,1301,1300".
                        order.prepend(QString::number(1300 + g * 3 + k));
                    }
                    group->setProperty("radioOrder", order.join(','));
                }
            });
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        for (UINT i = 0; i < 60; ++i)
            DDX_Text(pDX, 1000 + i, m_numbers[i]);
        for (UINT i = 0; i < 30; ++i)
            DDX_Text(pDX, 1060 + i, m_texts[i]);
        for (UINT i = 0; i < 30; ++i)
            DDX_Check(pDX, 1100 + i, m_checks[i]);
        for (UINT i = 0; i < 15; ++i)
            DDX_CBIndex(pDX, 1200 + i, m_combos[i]);
        // Names each group by its highest id, the one that stands first in radioOrder: 1302 for
        // group 0, 1305 for group 1.
        for (UINT g = 0; g < 5; ++g)
            DDX_Radio(pDX, 1300 + g * 3 + 2, m_radios[g]);
    }
    std::array<int, 60> m_numbers{};
    std::array<CRecordText, 30> m_texts{};
    std::array<int, 30> m_checks{};
    std::array<int, 15> m_combos{};
    std::array<int, 5> m_radios{};
};

void BM_DataExchangeBothWays150(benchmark::State& state)
{
    CWideDlg dlg;
    dlg.Create();
    // Record texts are built from code page bytes, so the UTF-8 literal is converted first. They
    // are set once here and the loop leaves them as they are.
    for (size_t i = 0; i < dlg.m_texts.size(); ++i)
        dlg.m_texts[i] = CRecordText::FromBytes(sys::Utf8ToCodePage("城市 " + std::to_string(i)));
    int round = 0;
    for (auto _ : state)
    {
        // New values each round, so that every control really changes.
        ++round;
        for (size_t i = 0; i < dlg.m_numbers.size(); ++i)
            dlg.m_numbers[i] = round + static_cast<int>(i);
        // Neighbours differ and each box flips from round to round: box 0 is 1 in round 1 and 0 in
        // round 2.
        for (size_t i = 0; i < dlg.m_checks.size(); ++i)
            dlg.m_checks[i] = (round + static_cast<int>(i)) & 1;
        for (size_t i = 0; i < dlg.m_combos.size(); ++i)
            dlg.m_combos[i] = (round + static_cast<int>(i)) % 5;
        for (size_t i = 0; i < dlg.m_radios.size(); ++i)
            dlg.m_radios[i] = (round + static_cast<int>(i)) % 3;
        // FALSE puts the members into the controls and TRUE reads them back. The other order would
        // overwrite the new values with the old ones, and && leaves out the reading when the
        // writing fails.
        bool ok = dlg.UpdateData(FALSE) && dlg.UpdateData(TRUE);
        benchmark::DoNotOptimize(ok);
        if (!ok || dlg.m_numbers[0] != round)
            state.SkipWithError("the exchange lost a value");
    }
}
BENCHMARK(BM_DataExchangeBothWays150)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin while it is constructed. The
    // last argument 0 keeps a value already set in the environment, so the benchmark can still be
    // run on a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Widgets need a living QApplication, and the dialog is created inside the benchmark run;
    // hence a main of its own here.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
