// A random world from the settings dialog, generated while the progress window shows and
// paints every step, as the map view's generate command runs it. Under xvfb-run with
// QT_QPA_PLATFORM=xcb and VORN_SHOT_DIR set it keeps pictures of the dialog and of the progress
// window in the middle of a run.
#include "GeneratorSupport.h"
#include "ProgressDlg.h"
#include "ScriptedDriver.h"
#include "SettingsFixture.h"
#include "Shots.h"
#include "Ticks.h"
#include "WorldSettingsDlg.h"

#include <QGuiApplication>
#include <QPalette>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
constexpr UINT IDS_CREATING_WORLD = 278;
constexpr UINT IDC_PROGRESS_BAR = 1713;

// The bar's value at each of its paints.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QProgressBar* bar) : m_bar(bar) { bar->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            values.push_back(m_bar->value());
        return false;
    }
    std::vector<int> values;

private:
    QProgressBar* m_bar;
};

struct Observed
{
    std::string caption;
    int maximum = 0;
    int steps = 0;
    std::vector<int> paintedAtStep; // the last value painted when each step returned
    int finalPos = 0;
};

// What the generate command does after the dialog's OK: the progress window of 19 steps on
// the map for the run; the seed entered, or one chosen now and kept in the map; the lists
// emptied, the world size applied and the tiles sized before the generator runs.
Observed GenerateWithProgress(CScenarioMap& map, const CWorldSettingsDlg& settings, CWnd* parent,
                              const char* shotName)
{
    Observed seen;
    CProgressDlg progress(parent);
    progress.SetSteps(mapgen::PROGRESS_STEPS, IDS_CREATING_WORLD);
    if (!progress.Create(parent))
    {
        ADD_FAILURE() << "no progress window";
        return seen;
    }
    seen.caption = progress.GetWindowText();
    auto* bar = qobject_cast<QProgressBar*>(progress.GetDlgItem(IDC_PROGRESS_BAR)->GetSafeHwnd());
    seen.maximum = bar->maximum();
    PaintLog log(bar);
    map.SetProgressWindow(
        [&]
        {
            progress.StepIt();
            ++seen.steps;
            seen.paintedAtStep.push_back(log.values.empty() ? -1 : log.values.back());
            QScreen* screen = QGuiApplication::primaryScreen();
            const QByteArray dir = qgetenv("VORN_SHOT_DIR");
            if (seen.steps == 10 && shotName && !dir.isEmpty() && screen)
            {
                EXPECT_TRUE(screen->grabWindow(0).save(QString::fromUtf8(dir) + "/" + shotName + ".png"));
            }
        });

    const std::uint32_t entered = settings.GetUseSeed() ? settings.GetSeed() : 0;
    const std::uint32_t seed = entered != 0 ? entered : static_cast<std::uint32_t>(GetTickCount());
    map.ClearObjectLists();
    map.ApplyWorldSize(false);
    map.ResizeTiles();
    CMapGenerator(map).Generate(seed, false, 0);
    map.RebuildStartLocations();

    map.SetProgressWindow(nullptr);
    seen.finalPos = progress.GetPos();
    progress.DestroyWindow();
    return seen;
}

// The settings the user chooses: the large world size, wet, connected continents, a seed.
int ChooseSettings(CWorldSettingsDlg& d, const char* seed, const char* shotName)
{
    Pick(d, 1712, 3);
    Pick(d, 1698, 2);
    Pick(d, 1702, 2);
    Click(d, 1707);
    d.GetDlgItem(1708)->SetWindowText(seed);
    if (shotName)
        SaveShot(d.GetSafeHwnd(), shotName);
    Click(d, IDOK);
    return IDCANCEL;
}

struct MainWindow
{
    CWnd wnd;
    MainWindow()
    {
        wnd.SetWidget(new QWidget);
        QWidget* w = wnd.GetSafeHwnd();
        w->setWindowTitle("VornEdit");
        w->setGeometry(0, 0, 800, 600);
        // Dark, so that the progress window stands out in a picture.
        QPalette dark = w->palette();
        dark.setColor(QPalette::Window, QColor(40, 60, 90));
        w->setPalette(dark);
        w->setAutoFillBackground(true);
        w->show();
        vorn::WaitUntilExposed(w);
    }
};
} // namespace

TEST(GenerateWithProgress, SettingsThenEveryStepPaintedWhileTheGeneratorRuns)
{
    MainWindow main;
    CSettingsDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 40, 24, TERRAIN_GRASSLAND);
    map.m_worldFlags = WORLD_WRAP_X | WORLD_POLAR_ICE;

    CScriptedDriver driver;
    CWorldSettingsDlg settings(&main.wnd);
    settings.SetMap(&map);
    driver.ExpectDialog([&](CDialog&) { return ChooseSettings(settings, "20261229", "world-settings"); });
    ASSERT_EQ(IDOK, settings.DoModal());

    const Observed seen = GenerateWithProgress(map, settings, &main.wnd, "generate-progress");
    EXPECT_EQ("正在创建世界...", seen.caption);
    EXPECT_EQ(190, seen.maximum);
    ASSERT_EQ(19, seen.steps);
    std::vector<int> expected;
    for (int i = 1; i <= 19; ++i)
        expected.push_back(10 * i);
    EXPECT_EQ(expected, seen.paintedAtStep) << "each step is on the screen before the generator goes on";
    EXPECT_EQ(190, seen.finalPos);

    // The map took the settings and the entered seed.
    EXPECT_EQ(100, map.m_width);
    EXPECT_EQ(70, map.m_height);
    EXPECT_EQ(100 * 70 / 2, map.GetTileCount());
    EXPECT_EQ(20261229, map.m_seed);
    EXPECT_EQ(2, map.m_worldChar.m_values[CWorldCharRecord::LANDFORM_RESOLVED]);
    EXPECT_EQ(2, map.m_worldChar.m_values[CWorldCharRecord::CLIMATE_RESOLVED]);
    int land = 0;
    for (const CMapTile& t : map.m_tiles)
        land += t.IsWater() ? 0 : 1;
    EXPECT_GT(land, 0);
    EXPECT_LT(land, map.GetTileCount());

    // The window is gone and the map no longer steps it.
    map.StepProgress();
    const std::uint64_t first = HashMap(map);

    // The same choices again give the same world.
    MakeMap(map, doc, 40, 24, TERRAIN_GRASSLAND); // another map in between
    CWorldSettingsDlg again(&main.wnd);
    again.SetMap(&map);
    driver.ExpectDialog([&](CDialog&) { return ChooseSettings(again, "20261229", nullptr); });
    ASSERT_EQ(IDOK, again.DoModal());
    const Observed second = GenerateWithProgress(map, again, &main.wnd, nullptr);
    EXPECT_EQ(19, second.steps);
    EXPECT_EQ(100, map.m_width);
    EXPECT_EQ(first, HashMap(map));
}
