// Command routing view, document, frame, application; update-UI of menus, toolbar and panes.
#include "CmdUI.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"
#include "StatusBar.h"
#include "ToolBar.h"
#include "View.h"
#include "WinApp.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr UINT kCmd = 32814; // grid: on the menu and on the toolbar

// Shared by the handlers of the four target classes and kept between tests, so a test that
// compares it has to clear it first.
std::vector<std::string> g_log;

// Each target maps kCmd when told to, and logs who ran it.
class CTestApp : public CWinApp
{
public:
    // Without handle the target has no entry for kCmd, and the command must pass on to the next
    // one.
    explicit CTestApp(bool handle) : CWinApp("TestApp")
    {
        if (handle)
            MapCommand(kCmd, [] { g_log.push_back("app"); });
    }
};

class CTestDoc : public CDocument
{
public:
    explicit CTestDoc(bool handle)
    {
        if (handle)
            MapCommand(kCmd, [] { g_log.push_back("doc"); });
    }
    void Serialize(CArchive&) override {}
};

class CTestView : public CView
{
public:
    explicit CTestView(bool handle)
    {
        if (handle)
            MapCommand(kCmd, [] { g_log.push_back("view"); });
    }
};

class CTestFrame : public CFrameWnd
{
public:
    explicit CTestFrame(bool handle)
    {
        if (handle)
            MapCommand(kCmd, [] { g_log.push_back("frame"); });
    }
    // Follows the MFC convention: 0 for success, -1 to refuse the window. The base class pointers
    // are set only after the bar in question was created.
    int OnCreate() override
    {
        if (!m_toolBar.Create(this, 128, 0xE800))
            return -1;
        m_pToolBar = &m_toolBar;
        // The separator is pane 0, so 59146 and 59142 are panes 1 and 2, the indexes that the idle
        // test reads.
        static const UINT panes[] = {ID_SEPARATOR, 59146, 59142};
        if (!m_statusBar.Create(this, 0xE801) || !m_statusBar.SetIndicators(panes, 3))
            return -1;
        m_pStatusBar = &m_statusBar;
        return 0;
    }
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
};

struct Route
{
    // Which targets handle kCmd, in the order of the route; expected names the first of them.
    bool view, doc, frame, app;
    const char* expected; // nullptr: nobody handles it
};

class CommandRouting : public ::testing::TestWithParam<Route>
{
};

TEST_P(CommandRouting, FirstTargetOnTheRouteRunsTheCommand)
{
    const Route r = GetParam();
    g_log.clear();
    CTestApp app(r.app);
    CTestDoc doc(r.doc);
    CTestFrame frame(r.frame);
    ASSERT_TRUE(frame.LoadFrame(128));
    CTestView view(r.view);
    doc.AddView(&view);
    ASSERT_TRUE(frame.CreateView(&view));
    // The command is given to the frame but is expected to reach the view first, so the active
    // view must be set before it is sent.
    frame.SetActiveView(&view);

    // Asking for a handler must agree with running the command and must not run it: the log may
    // hold just one entry afterwards.
    EXPECT_EQ(frame.HasCommandHandler(kCmd), r.expected != nullptr);
    EXPECT_EQ(frame.ExecuteCommand(kCmd), r.expected != nullptr);
    if (r.expected)
        EXPECT_EQ(g_log, std::vector<std::string>{r.expected});
    else
        EXPECT_TRUE(g_log.empty());
    // Detaches the view while both objects exist; view is declared last and destroyed before doc.
    doc.RemoveView(&view);
}

// The first four rows take one more target off the front of the route each time, so the command
// falls one place further. The fifth leaves a gap in the middle, and the last has no handler at
// all.
INSTANTIATE_TEST_SUITE_P(
    Framework, CommandRouting,
    ::testing::Values(Route{true, true, true, true, "view"}, Route{false, true, true, true, "doc"},
                      Route{false, false, true, true, "frame"}, Route{false, false, false, true, "app"},
                      Route{true, false, false, true, "view"}, Route{false, false, false, false, nullptr}),
    [](const ::testing::TestParamInfo<Route>& info) {
        // A capital marks a target that handles the command: the first row is VDFA, the fourth
        // vdfA. The names must differ and may contain letters, digits and underscores alone, so
        // the targets are not joined by signs.
        const Route& r = info.param;
        std::string name = std::string(r.view ? "V" : "v") + (r.doc ? "D" : "d") + (r.frame ? "F" : "f") +
                           (r.app ? "A" : "a");
        return name;
    });

// A document that maps what the test asks for.
class CUiDoc : public CDocument
{
public:
    void Serialize(CArchive&) override {}
    using CCmdTarget::MapCommand;
    using CCmdTarget::MapCommandRange;
    using CCmdTarget::MapUpdateUI;
    using CCmdTarget::MapUpdateUIRange;
};

// The targets are made with false, so a command has a handler only if the test maps one on doc.
struct Fixture
{
    CTestApp app{false};
    CUiDoc doc;
    CTestFrame frame{false};
    CTestView view{false};
    Fixture()
    {
        EXPECT_TRUE(frame.LoadFrame(128));
        doc.AddView(&view);
        EXPECT_TRUE(frame.CreateView(&view));
        frame.SetActiveView(&view);
        app.m_pMainWnd = &frame;
    }
    ~Fixture()
    {
        // app is the first member and so the last to be destroyed, after frame; the pointer is
        // cleared while frame still exists.
        app.m_pMainWnd = nullptr;
        doc.RemoveView(&view);
    }
    QAction* ToolButton(UINT id)
    {
        for (auto& [bid, a] : frame.m_toolBar.Buttons())
            if (bid == id)
                return a;
        return nullptr;
    }
    QMenu* MenuOf(QAction* item)
    {
        // Looks at the direct entries of a menu, so the result is the menu whose aboutToShow
        // updates this item.
        for (QMenu* m : frame.GetMenus())
            if (m->actions().contains(item))
                return m;
        return nullptr;
    }
};

TEST(UpdateUI, MenuItemsFollowHandlersBeforeTheMenuOpens)
{
    Fixture f;
    int runs = 0;
    bool enable = false;
    f.doc.MapCommand(kCmd, [&] { ++runs; });
    // The lambda holds a reference to enable, so a later change of the variable takes effect at
    // the next update without a new mapping.
    f.doc.MapUpdateUI(kCmd,
                      [&](CCmdUI* ui)
                      {
                          ui->Enable(enable);
                          ui->SetCheck(1);
                      });
    f.doc.MapCommand(32813, [] {});
    f.doc.MapUpdateUI(32813, [](CCmdUI* ui) { ui->SetText("坐标\tCtrl+Shft+G"); });

    QAction* grid = f.frame.FindMenuAction(kCmd);
    QAction* coords = f.frame.FindMenuAction(32813);
    QAction* minimap = f.frame.FindMenuAction(32935); // no handler anywhere
    ASSERT_TRUE(grid && coords && minimap);
    QMenu* menu = f.MenuOf(grid);
    ASSERT_TRUE(menu);
    // Qt sends this signal just before a menu opens; emitting it by hand runs the update without
    // showing a window.
    emit menu->aboutToShow();
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_TRUE(grid->isChecked());
    EXPECT_EQ(coords->text().toStdString(), "坐标\tCtrl+Shft+G");
    EXPECT_TRUE(coords->isEnabled()); // a handler exists and update-UI left the state alone
    EXPECT_FALSE(minimap->isEnabled());

    // A disabled command does not run, whatever way it comes.
    EXPECT_FALSE(f.frame.ExecuteCommand(kCmd));
    EXPECT_EQ(runs, 0);
    enable = true;
    // The update has to run again before the trigger below, because a disabled QAction ignores
    // trigger().
    emit menu->aboutToShow();
    EXPECT_TRUE(grid->isEnabled());
    grid->trigger();
    EXPECT_EQ(runs, 1);
}

TEST(UpdateUI, IdleUpdatesToolbarAndStatusPanes)
{
    Fixture f;
    bool on = false;
    f.doc.MapCommand(kCmd, [] {});
    f.doc.MapUpdateUI(kCmd, [&](CCmdUI* ui) { ui->SetCheck(on ? 1 : 0); });
    f.doc.MapUpdateUI(59146, [](CCmdUI* ui) { ui->SetText("激活: 野蛮人"); });
    f.doc.MapUpdateUI(59142,
                      [&](CCmdUI* ui)
                      {
                          ui->Enable(on);
                          // The handler sets the text in both states; leaving it out while the
                          // pane is disabled is up to the status bar.
                          ui->SetText("Z:100%");
                      });
    QAction* button = f.ToolButton(kCmd);
    QAction* terrain = f.ToolButton(32831); // nobody handles the terrain brush here
    ASSERT_TRUE(button && terrain);

    // Buttons and panes have no signal before they are shown. They follow the handlers at each
    // RunIdle, so a change of on is seen only after the next one.
    f.app.RunIdle();
    // The update handler sets the check mark alone; the button is enabled because the command has
    // a handler.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(terrain->isEnabled());
    EXPECT_EQ(f.frame.m_statusBar.GetPaneText(1), "激活: 野蛮人");
    EXPECT_EQ(f.frame.m_statusBar.GetPaneText(2), ""); // a disabled pane shows no text

    on = true;
    f.app.RunIdle();
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(f.frame.m_statusBar.GetPaneText(2), "Z:100%");
}

TEST(UpdateUI, RangeHandlersSetRadioMarks)
{
    Fixture f;
    int zoom = 3;
    f.doc.MapCommandRange(32936, 32942, [](UINT) {});
    // The offset from the first id is the index: zoom 3 marks 32936 + 3 = 32939, and zoom 0 marks
    // 32936 itself.
    f.doc.MapUpdateUIRange(32936, 32942,
                           [&](CCmdUI* ui) { ui->SetRadio(zoom == static_cast<int>(ui->m_nID - 32936)); });
    QAction* item100 = f.frame.FindMenuAction(32939);
    QAction* item500 = f.frame.FindMenuAction(32936);
    ASSERT_TRUE(item100 && item500);
    emit f.MenuOf(item100)->aboutToShow();
    EXPECT_TRUE(item100->isChecked());
    EXPECT_FALSE(item500->isChecked());
    zoom = 0;
    // The handler runs for the other items of the range too and passes false for them, which takes
    // the old mark away.
    emit f.MenuOf(item100)->aboutToShow();
    EXPECT_FALSE(item100->isChecked());
    EXPECT_TRUE(item500->isChecked());
}
} // namespace
