// The map view's generate command on the sample game, run through the main frame as the menu
// and the toolbar run it: the save prompt, the world settings dialog, the undo point, the
// progress window during the run and the map it leaves. With VORN_SHOT_DIR set (under
// xvfb-run with QT_QPA_PLATFORM=xcb) it keeps pictures of the dialog and of the progress
// window in the middle of a run.
#include "AppContext.h"
#include "CmdUI.h"
#include "EditorTestSupport.h"
#include "FrameWnd.h"
#include "MenuBar.h"
#include "Path.h"
#include "Profile.h"
#include "RulesPage.h"
#include "SampleGame.h"
#include "ScriptedDriver.h"
#include "VornEditApp.h"
#include "VornEditDoc.h"
#include "VornEditView.h"
#include "WorldSizeRecord.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
constexpr UINT IDS_SAVE_PROMPT = 61699;
constexpr UINT IDC_WORLD_SIZE = 1712;
constexpr UINT IDC_USE_SEED = 1707;
constexpr UINT IDC_SEED = 1708;

class CGenApp : public CVornEditApp
{
public:
    CGenApp() { m_bShowMainFrame = qgetenv("VORN_SHOT_DIR").isEmpty() ? FALSE : TRUE; }
};

// FNV-1a over every map section as the file holds it.
std::uint64_t HashOfMapSections(CScenarioMap& map)
{
    CByteStream out;
    map.WriteSections(out, SectionMask());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(out.Size()));
    out.Seek(0);
    out.Read(bytes.data(), bytes.size());
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes)
    {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

void Click(CDialog& d, UINT id)
{
    qobject_cast<QAbstractButton*>(d.GetDlgItem(id)->GetSafeHwnd())->click();
}

// A picture of the screen around the widgets' frames.
void Keep(std::initializer_list<QWidget*> widgets, const char* name)
{
    const QByteArray dir = qgetenv("VORN_SHOT_DIR");
    QScreen* screen = QGuiApplication::primaryScreen();
    if (dir.isEmpty() || !screen)
        return;
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    QRect r;
    for (QWidget* w : widgets)
        if (w)
            r = r.united(w->frameGeometry());
    r.adjust(-4, -4, 4, 4);
    screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(QString::fromUtf8(dir) + "/" + name);
}

// The progress window as the run shows it, found by its caption and read by a timer that the
// window's own steps let run.
struct ProgressWatch
{
    QTimer timer;
    QWidget* behind = nullptr;
    bool seen = false;
    bool shot = false;
    int maximum = 0;
    int highest = 0;
    explicit ProgressWatch(QWidget* mainWindow) : behind(mainWindow)
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout,
                         [this]
                         {
                             QWidget* w = ProgressWindow();
                             auto* bar = w ? w->findChild<QProgressBar*>() : nullptr;
                             if (!bar)
                                 return;
                             seen = true;
                             maximum = bar->maximum();
                             highest = std::max(highest, bar->value());
                             if (!shot && bar->value() >= maximum / 2)
                             {
                                 shot = true;
                                 Keep({behind, w}, "gen-progress.png");
                             }
                         });
        timer.start();
    }
    static QWidget* ProgressWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("正在创建世界..."))
                return w;
        return nullptr;
    }
};

struct SampleEditor
{
    SampleGameEnv env; // outlives the editor
    std::unique_ptr<CGenApp> app;
    CVornEditView* view = nullptr;
    CVornEditDoc* doc = nullptr;
    CFrameWnd* frame = nullptr;

    void Open()
    {
        ASSERT_TRUE(env.written);
        app = std::make_unique<CGenApp>();
        ASSERT_TRUE(app->InitInstance());
        if (app->m_splash.IsUp())
            app->m_splash.Close();
        ASSERT_TRUE(app->OpenDocumentFile(env.folders.scenario.string()));
        frame = app->m_pMainWnd;
        frame->GetSafeHwnd()->resize(1000, 700);
        view = dynamic_cast<CVornEditView*>(frame->GetActiveView());
        doc = dynamic_cast<CVornEditDoc*>(frame->GetActiveDocument());
        ASSERT_TRUE(view && doc);
    }
    // The item of the map menu, brought up to date as the menu does before it opens.
    QAction* MenuItem()
    {
        for (QMenu* menu : frame->GetMainWindow()->menuBar()->findChildren<QMenu*>())
            if (menu->title() == QStringLiteral("地图(&M)"))
                for (QAction* a : menu->actions())
                    if (CMenuBar::ActionId(a) == ID_MAP_GENERATE)
                    {
                        frame->UpdateMenuUI(menu);
                        return a;
                    }
        return nullptr;
    }
    bool Enabled(CCmdTarget* target)
    {
        CCmdUI ui;
        ui.m_nID = ID_MAP_GENERATE;
        ui.DoUpdate(target, TRUE);
        return ui.m_bEnabled != FALSE;
    }
};
} // namespace

TEST(MapGenerate, CancelOkUndoAndTheSavePrompt)
{
    CScriptedDriver driver;
    SampleEditor ed;
    ed.Open();
    if (HasFatalFailure())
        return;
    CScenarioMap& map = ed.doc->GetMap();
    ASSERT_TRUE(ed.Enabled(ed.frame));
    ASSERT_EQ(0, ed.doc->GetUndoCount());
    const int oldWidth = map.m_width, oldHeight = map.m_height;
    const std::uint64_t before = HashOfMapSections(map);

    // Cancel after a change in the dialog: nothing reaches the map, no point is left.
    std::vector<std::string> sizeNames;
    driver.ExpectDialog(
        [&](CDialog& d)
        {
            auto* box = qobject_cast<QComboBox*>(d.GetDlgItem(IDC_WORLD_SIZE)->GetSafeHwnd());
            for (int i = 0; i < box->count(); ++i)
                sizeNames.push_back(box->itemText(i).toStdString());
            box->setCurrentIndex(0);
            emit box->activated(0);
            Click(d, IDC_USE_SEED);
            Click(d, IDCANCEL);
            return IDCANCEL;
        });
    QAction* item = ed.MenuItem();
    ASSERT_TRUE(item);
    EXPECT_EQ("生成地图(&G)...", item->text().toStdString());
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ((std::vector<std::string>{"微小", "小型", "标准", "大型", "巨大"}), sizeNames)
        << "the world sizes of the rules";
    EXPECT_EQ(before, HashOfMapSections(map));
    EXPECT_EQ(0, ed.doc->GetUndoCount());
    EXPECT_FALSE(ed.doc->IsSectionDirty(DIRTY_MAP));

    // OK with the smallest world size and a fixed seed.
    driver.ExpectDialog(
        [&](CDialog& d)
        {
            auto* box = qobject_cast<QComboBox*>(d.GetDlgItem(IDC_WORLD_SIZE)->GetSafeHwnd());
            box->setCurrentIndex(0);
            emit box->activated(0);
            Click(d, IDC_USE_SEED);
            d.GetDlgItem(IDC_SEED)->SetWindowText("4242");
            Keep({d.GetSafeHwnd()}, "gen-world-settings.png");
            Click(d, IDOK);
            return IDOK;
        });
    ProgressWatch watch(ed.frame->GetSafeHwnd());
    EXPECT_TRUE(ed.frame->ExecuteCommand(ID_MAP_GENERATE));
    watch.timer.stop();
    Keep({ed.frame->GetSafeHwnd()}, "gen-after.png");
    EXPECT_TRUE(watch.seen) << "the progress window shows with its caption while the generator runs";
    EXPECT_EQ(190, watch.maximum);
    EXPECT_GT(watch.highest, 0);
    EXPECT_FALSE(ProgressWatch::ProgressWindow()) << "the progress window is gone";

    EXPECT_EQ(60, map.m_width);
    EXPECT_EQ(40, map.m_height);
    EXPECT_EQ(4242, map.m_seed);
    EXPECT_EQ(0, map.m_worldChar.m_values[CWorldCharRecord::WORLD_SIZE]);
    EXPECT_TRUE(ed.doc->IsSectionDirty(DIRTY_MAP));
    ASSERT_EQ(1, ed.doc->GetUndoCount());
    EXPECT_EQ("生成地图", ed.doc->GetUndoName());
    EXPECT_EQ(ed.view->GetScrollSizeForZoom(ed.view->GetZoom()).cx, ed.view->GetTotalSize().cx)
        << "the view took the new size";
    const std::uint64_t generated = HashOfMapSections(map);
    const CWorldCharRecord chosen = map.m_worldChar;
    const int chosenFlags = map.m_worldFlags;

    // Undo gives back the map as it was before the dialog changed it.
    EXPECT_TRUE(ed.frame->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(oldWidth, map.m_width);
    EXPECT_EQ(oldHeight, map.m_height);
    EXPECT_EQ(before, HashOfMapSections(map));

    // The same choices given to the map's own generation with that seed give the same map.
    map.m_worldChar = chosen;
    map.m_worldFlags = chosenFlags;
    map.m_width = 60;
    map.m_height = 40;
    map.GenerateRandomMap(4242, false);
    EXPECT_EQ(generated, HashOfMapSections(map));

    // A changed map asks to be saved first; Cancel ends the command before the dialog.
    ed.doc->SetSectionDirty(DIRTY_MAP, TRUE);
    const int points = ed.doc->GetUndoCount();
    const std::uint64_t dirty = HashOfMapSections(map);
    driver.ExpectMessage(IDS_SAVE_PROMPT, IDCANCEL);
    EXPECT_TRUE(ed.frame->ExecuteCommand(ID_MAP_GENERATE));
    EXPECT_EQ(dirty, HashOfMapSections(map));
    EXPECT_EQ(points, ed.doc->GetUndoCount());
    // No goes on to the dialog without saving.
    ASSERT_EQ(1, ed.doc->GetRedoCount());
    driver.ExpectMessage(IDS_SAVE_PROMPT, IDNO).ExpectDialog([](CDialog&) { return IDCANCEL; });
    EXPECT_TRUE(ed.frame->ExecuteCommand(ID_MAP_GENERATE));
    EXPECT_EQ(points, ed.doc->GetUndoCount());
    EXPECT_EQ(1, ed.doc->GetRedoCount()) << "a cancelled dialog keeps the redo point";
    EXPECT_EQ(dirty, HashOfMapSections(map));
}

TEST(MapGenerate, EnabledOnlyWithAMapAndWorldSizes)
{
    constexpr int kTabWorldSize = 16;
    CScriptedDriver driver;
    {
        CVornEditView unbound;
        CCmdUI ui;
        ui.m_nID = ID_MAP_GENERATE;
        ui.DoUpdate(&unbound, TRUE);
        EXPECT_FALSE(ui.m_bEnabled) << "no map bound";
    }
    SampleEditor ed;
    ed.Open();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(ed.Enabled(ed.frame));
    // No world sizes: the page's table emptied (a reset would leave it its default sizes).
    static_cast<CRulesPage<CWorldSizeRecord>&>(ed.doc->GetRulesSheet().Page(kTabWorldSize)).m_table.clear();
    EXPECT_FALSE(ed.Enabled(ed.frame));
    ASSERT_TRUE(ed.MenuItem());
    EXPECT_FALSE(ed.MenuItem()->isEnabled());
    EXPECT_FALSE(ed.frame->ExecuteCommand(ID_MAP_GENERATE)) << "a disabled command does not run";
}
