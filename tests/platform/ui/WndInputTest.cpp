// Input reaches a window's message table as typed messages; capture, its loss, the
// pre-translate chain, accelerators from modeless windows, cursors and coordinates.
#include "CmdUI.h"
#include "FrameWnd.h"
#include "MenuBar.h"
#include "WinApp.h"
#include "Wnd.h"
#include "WndCursor.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Seen
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Seen& o) const
    {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

std::ostream& operator<<(std::ostream& os, const Seen& s)
{
    return os << std::hex << "{0x" << s.message << ", 0x" << s.wParam << ", 0x" << s.lParam << "}";
}

// A widget that counts what reaches its own handlers.
class CCountingWidget : public QWidget
{
public:
    using QWidget::QWidget;
    int ownPresses = 0;
    int ownKeys = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++ownPresses; }
    void keyPressEvent(QKeyEvent*) override { ++ownKeys; }
};

// A window that records its input messages (all of them, or those named).
class CInputWnd : public CWnd
{
public:
    explicit CInputWnd(std::vector<UINT> messages, QWidget* parent = nullptr)
    {
        widget = new CCountingWidget(parent);
        widget->resize(200, 100);
        SetWidget(widget);
        for (UINT m : messages)
            MapMessage(m,
                       [this, m](WPARAM w, LPARAM l)
                       {
                           seen.push_back({m, w, l});
                           if (callDefault)
                               Default();
                           if (onMessage)
                               onMessage(m);
                           return LRESULT(0);
                       });
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        pretranslated.push_back(msg->message);
        return stopInPreTranslate == msg->message;
    }
    CCountingWidget* widget;
    std::vector<Seen> seen;
    std::vector<UINT> pretranslated;
    UINT stopInPreTranslate = 0;
    bool callDefault = false;
    std::function<void(UINT)> onMessage;
};

void SendMouse(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, mods);
    QCoreApplication::sendEvent(w, &e);
}

void SendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text = {},
             bool repeat = false)
{
    QKeyEvent e(type, key, mods, text, repeat);
    QCoreApplication::sendEvent(w, &e);
}

const std::vector<UINT> kAllInput = {WM_MOUSEMOVE,   WM_LBUTTONDOWN, WM_LBUTTONUP,   WM_LBUTTONDBLCLK,
                                     WM_RBUTTONDOWN, WM_RBUTTONUP,   WM_MBUTTONDOWN, WM_MOUSEWHEEL,
                                     WM_MOUSEHWHEEL, WM_KEYDOWN,     WM_KEYUP,       WM_CHAR,
                                     WM_SYSKEYDOWN,  WM_SYSCHAR,     WM_CONTEXTMENU, WM_CAPTURECHANGED};

TEST(WndInput, MouseMessagesCarryStateAndClientPoint)
{
    CInputWnd wnd(kAllInput);
    QWidget* w = wnd.widget;
    struct Case
    {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons buttons; // after the event
        Qt::KeyboardModifiers mods;
        Seen expected;
    };
    const Case cases[] = {
        {QEvent::MouseButtonPress,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::ShiftModifier,
         {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 20)}},
        {QEvent::MouseMove,
         Qt::NoButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 20)}},
        {QEvent::MouseButtonRelease,
         Qt::LeftButton,
         Qt::NoButton,
         Qt::NoModifier,
         {WM_LBUTTONUP, 0, MAKELPARAM(10, 20)}},
        {QEvent::MouseButtonDblClick,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 20)}},
        {QEvent::MouseButtonPress,
         Qt::RightButton,
         Qt::RightButton | Qt::LeftButton,
         Qt::ControlModifier,
         {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_CONTROL, MAKELPARAM(10, 20)}},
        {QEvent::MouseButtonRelease,
         Qt::RightButton,
         Qt::NoButton,
         Qt::NoModifier,
         {WM_RBUTTONUP, 0, MAKELPARAM(10, 20)}},
        {QEvent::MouseButtonPress,
         Qt::MiddleButton,
         Qt::MiddleButton,
         Qt::NoModifier,
         {WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 20)}},
    };
    for (const Case& c : cases)
    {
        wnd.seen.clear();
        SendMouse(w, c.type, QPointF(10, 20), c.button, c.buttons, c.mods);
        EXPECT_EQ(wnd.seen, std::vector<Seen>{c.expected});
    }
    // A point left of and above the client area is negative.
    wnd.seen.clear();
    SendMouse(w, QEvent::MouseMove, QPointF(-5, -7), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(wnd.seen.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(wnd.seen[0].lParam), -5);
    EXPECT_EQ(GET_Y_LPARAM(wnd.seen[0].lParam), -7);
    // Handled presses do not reach the widget's own handler.
    EXPECT_EQ(wnd.widget->ownPresses, 0);
}

TEST(WndInput, WheelCarriesDeltaModifiersAndScreenPoint)
{
    CInputWnd wnd(kAllInput);
    QWidget* w = wnd.widget;
    w->move(30, 40);
    struct Case
    {
        QPoint angle;
        Qt::KeyboardModifiers mods;
        UINT message;
        short delta;
        UINT state;
    };
    const Case cases[] = {
        {QPoint(0, 120), Qt::NoModifier, WM_MOUSEWHEEL, 120, 0},
        {QPoint(0, -240), Qt::ShiftModifier, WM_MOUSEWHEEL, -240, MK_SHIFT},
        {QPoint(0, 60), Qt::ControlModifier, WM_MOUSEWHEEL, 60, MK_CONTROL},
        {QPoint(-120, 0), Qt::NoModifier, WM_MOUSEHWHEEL, 120, 0},
    };
    for (const Case& c : cases)
    {
        wnd.seen.clear();
        const QPointF local(5, 6);
        const QPointF global = w->mapToGlobal(local);
        QWheelEvent e(local, global, QPoint(), c.angle, Qt::NoButton, c.mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
        ASSERT_EQ(wnd.seen.size(), 1u);
        EXPECT_EQ(wnd.seen[0].message, c.message);
        EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wnd.seen[0].wParam), c.delta);
        EXPECT_EQ(GET_KEYSTATE_WPARAM(wnd.seen[0].wParam), c.state);
        EXPECT_EQ(GET_X_LPARAM(wnd.seen[0].lParam), qRound(global.x()));
        EXPECT_EQ(GET_Y_LPARAM(wnd.seen[0].lParam), qRound(global.y()));
    }
}

TEST(WndInput, KeysAndCharactersCarryVirtualKeysAndFlags)
{
    CInputWnd wnd(kAllInput);
    QWidget* w = wnd.widget;
    const auto keyParam = [](UINT flags)
    { return static_cast<LPARAM>((static_cast<DWORD>(flags) << 16) | 1u); };
    struct Case
    {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        bool repeat;
        std::vector<Seen> expected;
    };
    const Case cases[] = {
        {QEvent::KeyPress,
         Qt::Key_Left,
         Qt::NoModifier,
         {},
         false,
         {{WM_KEYDOWN, VK_LEFT, keyParam(KF_EXTENDED)}}},
        {QEvent::KeyPress,
         Qt::Key_PageDown,
         Qt::NoModifier,
         {},
         true,
         {{WM_KEYDOWN, VK_NEXT, keyParam(KF_EXTENDED | KF_REPEAT)}}},
        {QEvent::KeyPress,
         Qt::Key_A,
         Qt::NoModifier,
         "a",
         false,
         {{WM_KEYDOWN, 'A', keyParam(0)}, {WM_CHAR, 'a', keyParam(0)}}},
        {QEvent::KeyPress,
         Qt::Key_A,
         Qt::ShiftModifier,
         QString(QChar(0x4E2D)),
         false,
         {{WM_KEYDOWN, 'A', keyParam(0)}, {WM_CHAR, 0x4E2D, keyParam(0)}}},
        {QEvent::KeyRelease,
         Qt::Key_A,
         Qt::NoModifier,
         "a",
         false,
         {{WM_KEYUP, 'A', keyParam(KF_UP | KF_REPEAT)}}},
        {QEvent::KeyPress,
         Qt::Key_F,
         Qt::AltModifier,
         "f",
         false,
         {{WM_SYSKEYDOWN, 'F', keyParam(KF_ALTDOWN)}, {WM_SYSCHAR, 'f', keyParam(KF_ALTDOWN)}}},
        {QEvent::KeyPress,
         Qt::Key_2,
         Qt::KeypadModifier,
         "2",
         false,
         {{WM_KEYDOWN, VK_NUMPAD0 + 2, keyParam(0)}, {WM_CHAR, '2', keyParam(0)}}},
        {QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, {}, false, {{WM_KEYDOWN, VK_F1 + 4, keyParam(0)}}},
        {QEvent::KeyPress,
         Qt::Key_Escape,
         Qt::NoModifier,
         QString(QChar(27)),
         false,
         {{WM_KEYDOWN, VK_ESCAPE, keyParam(0)}, {WM_CHAR, 27, keyParam(0)}}},
    };
    for (const Case& c : cases)
    {
        wnd.seen.clear();
        SendKey(w, c.type, c.key, c.mods, c.text, c.repeat);
        EXPECT_EQ(wnd.seen, c.expected) << c.key;
    }
    EXPECT_EQ(wnd.widget->ownKeys, 0);
}

TEST(WndInput, ContextMenuFromMouseAndKeyboard)
{
    CInputWnd wnd(kAllInput);
    QWidget* w = wnd.widget;
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(3, 4), w->mapToGlobal(QPoint(3, 4)));
    QCoreApplication::sendEvent(w, &mouse);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), w->mapToGlobal(QPoint(0, 0)));
    QCoreApplication::sendEvent(w, &key);
    const QPoint g = w->mapToGlobal(QPoint(3, 4));
    const auto self = reinterpret_cast<WPARAM>(w);
    // From the keyboard: the pointer while it is over the window, else the window's centre,
    // so that the menu belongs to a place of the window.
    const QPoint c = QCursor::pos();
    const QPoint k = w->rect().contains(w->mapFromGlobal(c)) ? c : w->mapToGlobal(w->rect().center());
    EXPECT_EQ(wnd.seen, (std::vector<Seen>{{WM_CONTEXTMENU, self, MAKELPARAM(g.x(), g.y())},
                                           {WM_CONTEXTMENU, self, MAKELPARAM(k.x(), k.y())}}));
}

TEST(WndInput, UnmappedInputAndDefaultReachTheWidget)
{
    // Only the left button is mapped: the right one goes to the widget as before.
    CInputWnd wnd({WM_LBUTTONDOWN, WM_CHAR});
    SendMouse(wnd.widget, QEvent::MouseButtonPress, QPointF(1, 1), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(wnd.widget->ownPresses, 1);
    SendMouse(wnd.widget, QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(wnd.widget->ownPresses, 1);
    // Default runs the widget's own handling, once per event even when called twice.
    wnd.onMessage = [&](UINT) { wnd.Default(); };
    wnd.callDefault = true;
    SendMouse(wnd.widget, QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(wnd.widget->ownPresses, 2);
    // A key with a character entry but no key-down entry: the widget sees the key, the
    // table the character.
    wnd.callDefault = false;
    wnd.onMessage = nullptr;
    wnd.seen.clear();
    SendKey(wnd.widget, QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    EXPECT_EQ(wnd.widget->ownKeys, 1);
    ASSERT_EQ(wnd.seen.size(), 1u);
    EXPECT_EQ(wnd.seen[0].message, WM_CHAR);
    EXPECT_EQ(wnd.seen[0].wParam, WPARAM('b'));
    // A message sent by the program: Default goes to DefWindowProc (nothing, no crash).
    wnd.callDefault = true;
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_EQ(wnd.widget->ownPresses, 2);
}

// Capture: two top-level windows side by side.
class CaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.widget->setGeometry(100, 100, 200, 100);
        b.widget->setGeometry(400, 100, 200, 100);
        a.widget->show();
        b.widget->show();
    }
    void TearDown() override { ReleaseCapture(); }
    std::vector<Seen> Of(const CInputWnd& w, UINT message) const
    {
        std::vector<Seen> out;
        for (const Seen& s : w.seen)
            if (s.message == message)
                out.push_back(s);
        return out;
    }
    CInputWnd a{kAllInput};
    CInputWnd b{kAllInput};
};

TEST_F(CaptureTest, CapturedWindowTakesOtherWindowsMouseInItsCoordinates)
{
    EXPECT_EQ(a.SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), &a);
    SendMouse(b.widget, QEvent::MouseMove, QPointF(10, 20), Qt::NoButton, Qt::LeftButton);
    SendMouse(b.widget, QEvent::MouseButtonRelease, QPointF(10, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(b.seen.empty());
    const QPoint inA = a.widget->mapFromGlobal(b.widget->mapToGlobal(QPoint(10, 20)));
    EXPECT_EQ(inA, QPoint(310, 20));
    EXPECT_EQ(a.seen, (std::vector<Seen>{{WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(310, 20)},
                                         {WM_LBUTTONUP, 0, MAKELPARAM(310, 20)}}));
    // Its own input comes as ever, once.
    a.seen.clear();
    SendMouse(a.widget, QEvent::MouseMove, QPointF(1, 2), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(a.seen, (std::vector<Seen>{{WM_MOUSEMOVE, 0, MAKELPARAM(1, 2)}}));
    // Released: b's input is b's again.
    ReleaseCapture();
    EXPECT_EQ(Of(a, WM_CAPTURECHANGED), (std::vector<Seen>{{WM_CAPTURECHANGED, 0, 0}}));
    a.seen.clear();
    SendMouse(b.widget, QEvent::MouseMove, QPointF(10, 20), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(a.seen.empty());
    EXPECT_EQ(b.seen.size(), 1u);
}

TEST_F(CaptureTest, EveryWayOfLosingTheCaptureNotifiesOnce)
{
    struct Case
    {
        const char* name;
        std::function<void()> lose;
        bool toB; // b has the capture afterwards
    };
    QWidget* keep = nullptr;
    const Case cases[] = {
        {"release", [] { ReleaseCapture(); }, false},
        {"another window", [&] { b.SetCapture(); }, true},
        {"hidden", [&] { a.widget->hide(); }, false},
        {"modal window",
         [&]
         {
             auto* modal = new QDialog;
             modal->setWindowModality(Qt::ApplicationModal);
             modal->show();
             keep = modal;
         },
         false},
        {"popup",
         [&]
         {
             auto* menu = new QMenu;
             menu->addAction("x");
             menu->popup(QPoint(0, 0));
             keep = menu;
         },
         false},
    };
    for (const Case& c : cases)
    {
        a.widget->show();
        a.seen.clear();
        a.SetCapture();
        c.lose();
        EXPECT_EQ(Of(a, WM_CAPTURECHANGED).size(), 1u) << c.name;
        if (c.toB)
        {
            EXPECT_EQ(Of(a, WM_CAPTURECHANGED)[0].lParam, reinterpret_cast<LPARAM>(&b)) << c.name;
        }
        EXPECT_EQ(CWnd::GetCapture(), c.toB ? &b : nullptr) << c.name;
        ReleaseCapture();
        delete keep;
        keep = nullptr;
    }
    // Destroying the window notifies it too; the object outlives its window.
    a.SetCapture();
    a.seen.clear();
    a.DestroyWindow();
    EXPECT_EQ(Of(a, WM_CAPTURECHANGED).size(), 1u);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// A top-level window with a child window, and the chain they form.
TEST(WndPreTranslate, ChainRunsFromTheInputWindowUpToItsTopLevelWindow)
{
    CWinApp app;
    app.InstallInputHook();
    CInputWnd top({});
    CInputWnd child({WM_KEYDOWN}, top.widget);
    top.widget->show();
    SendKey(child.widget, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(child.pretranslated, std::vector<UINT>{WM_KEYDOWN});
    EXPECT_EQ(top.pretranslated, std::vector<UINT>{WM_KEYDOWN});
    EXPECT_EQ(child.seen.size(), 1u);
    // The child stops it: the parent is not asked and the handler does not run.
    child.stopInPreTranslate = WM_KEYDOWN;
    child.pretranslated.clear();
    top.pretranslated.clear();
    child.seen.clear();
    SendKey(child.widget, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(child.pretranslated, std::vector<UINT>{WM_KEYDOWN});
    EXPECT_TRUE(top.pretranslated.empty());
    EXPECT_TRUE(child.seen.empty());
    // Mouse input goes the same way.
    child.stopInPreTranslate = 0;
    child.pretranslated.clear();
    SendMouse(child.widget, QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(child.pretranslated, std::vector<UINT>{WM_MOUSEMOVE});
    EXPECT_EQ(top.pretranslated, std::vector<UINT>{WM_MOUSEMOVE});
}

class CAccelFrame : public CFrameWnd
{
public:
    CAccelFrame()
    {
        MapCommand(32935, [this] { ++minimapCommands; });
        MapCommand(32814, [this] { ++gridCommands; });
        MapCommand(32945, [this] { ++zoomCommands; });
        MapCommand(32962, [this] { ++tabCommands; });
    }
    int minimapCommands = 0;
    int gridCommands = 0;
    int zoomCommands = 0;
    int tabCommands = 0;
};

TEST(WndPreTranslate, KeysAModelessWindowLeavesMeetTheMainWindowsAccelerators)
{
    CWinApp app;
    app.InstallInputHook();
    CAccelFrame frame;
    ASSERT_TRUE(frame.LoadFrame(128));
    app.m_pMainWnd = &frame;
    frame.GetSafeHwnd()->show();
    CInputWnd modeless({});
    modeless.widget->show();

    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        int minimap;
        int grid;
    };
    const Case cases[] = {
        {Qt::Key_M, Qt::NoModifier, 1, 0},      // "M"
        {Qt::Key_G, Qt::ControlModifier, 0, 1}, // "Ctrl+G"
        {Qt::Key_G, Qt::NoModifier, 0, 0},      // no accelerator
        {Qt::Key_M, Qt::ControlModifier, 0, 0}, // modifiers count
    };
    for (const Case& c : cases)
    {
        frame.minimapCommands = frame.gridCommands = 0;
        SendKey(modeless.widget, QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(frame.minimapCommands, c.minimap) << c.key;
        EXPECT_EQ(frame.gridCommands, c.grid) << c.key;
    }
    // Symbols typed with Shift, the keypad and Shift+Tab find theirs too.
    SendKey(modeless.widget, QEvent::KeyPress, Qt::Key_Plus, Qt::ShiftModifier, "+");
    SendKey(modeless.widget, QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, "+");
    EXPECT_EQ(frame.zoomCommands, 2);
    SendKey(modeless.widget, QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(frame.tabCommands, 1);
    // A key the modeless window takes itself does not reach them.
    frame.minimapCommands = 0;
    modeless.stopInPreTranslate = WM_KEYDOWN;
    SendKey(modeless.widget, QEvent::KeyPress, Qt::Key_M, Qt::NoModifier);
    EXPECT_EQ(frame.minimapCommands, 0);
    modeless.stopInPreTranslate = 0;
    // Keys of the frame's own window go through its shortcuts, not a second time here.
    SendKey(frame.GetSafeHwnd(), QEvent::KeyPress, Qt::Key_M, Qt::NoModifier);
    EXPECT_EQ(frame.minimapCommands, 0);
    // While a modal window is up the main window's accelerators are off.
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    SendKey(modeless.widget, QEvent::KeyPress, Qt::Key_M, Qt::NoModifier);
    EXPECT_EQ(frame.minimapCommands, 0);
    modal.hide();
    SendKey(modeless.widget, QEvent::KeyPress, Qt::Key_M, Qt::NoModifier);
    EXPECT_EQ(frame.minimapCommands, 1);
    app.m_pMainWnd = nullptr;
}

// A modeless window with a menu bar and its update-UI.
class CMenuWnd : public CWnd
{
public:
    CMenuWnd()
    {
        SetWidget(new QWidget);
        MapCommand(32971, [this] { mode = 0; });
        MapCommand(32972, [this] { mode = 1; });
        MapUpdateUI(32971, [this](CCmdUI* ui) { ui->SetRadio(mode == 0); });
        MapUpdateUI(32972, [this](CCmdUI* ui) { ui->SetRadio(mode == 1); });
        // 32969 has no handler: its item is grayed.
    }
    int mode = 0;
};

TEST(WndMenuBar, ModelessWindowMenuRunsItsCommandsAndUpdateUI)
{
    CMenuWnd wnd;
    ASSERT_TRUE(wnd.SetMenuBar(193));
    CMenuBar* bar = wnd.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenus().size(), 1u);
    QMenu* menu = bar->GetMenus()[0];
    EXPECT_EQ(menu->title().toStdString(), "视图(&V)");
    ASSERT_EQ(menu->actions().size(), 3);

    emit menu->aboutToShow();
    EXPECT_TRUE(bar->IsChecked(32971));
    EXPECT_FALSE(bar->IsChecked(32972));
    EXPECT_TRUE(bar->IsEnabled(32972));
    EXPECT_FALSE(bar->IsEnabled(32969));

    bar->FindAction(32972)->trigger();
    EXPECT_EQ(wnd.mode, 1);
    emit menu->aboutToShow();
    EXPECT_FALSE(bar->IsChecked(32971));
    EXPECT_TRUE(bar->IsChecked(32972));

    // The program's own radio marks.
    EXPECT_TRUE(bar->CheckMenuRadioItem(32969, 32972, 32969));
    EXPECT_TRUE(bar->IsChecked(32969));
    EXPECT_FALSE(bar->IsChecked(32971));
    EXPECT_FALSE(bar->IsChecked(32972));
    EXPECT_FALSE(bar->CheckMenuRadioItem(32969, 32972, 32935)); // no such item
    EXPECT_FALSE(wnd.SetMenuBar(9999));

    // A window with a layout gets the bar at the layout's top.
    CMenuWnd laidOut;
    auto* layout = new QVBoxLayout(laidOut.GetSafeHwnd());
    layout->addWidget(new QWidget);
    ASSERT_TRUE(laidOut.SetMenuBar(193));
    EXPECT_EQ(layout->menuBar(), laidOut.GetMenuBar()->GetBar());
}

TEST(WndCursor, StandardAndBitmapCursors)
{
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR no = LoadCursor(nullptr, IDC_NO);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, IDC_NO), no);
    EXPECT_EQ(vorn::CursorOf(no).shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(LoadCursor(nullptr, 1), nullptr);
    EXPECT_FALSE(DestroyCursor(no));

    // SetCursor in a mouse handler sets the cursor of that window's client area.
    CInputWnd wnd({WM_MOUSEMOVE});
    HCURSOR before = nullptr;
    wnd.onMessage = [&](UINT) { before = SetCursor(no); };
    SetCursor(arrow);
    SendMouse(wnd.widget, QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(before, arrow);
    EXPECT_EQ(wnd.widget->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(GetCursor(), no);
    {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
        QGuiApplication::restoreOverrideCursor();
    }
    EXPECT_EQ(GetCursor(), no);

    // A 2 x 2 colour cursor with a mask whose 1 bits are transparent.
    CBitmap colour;
    ASSERT_TRUE(colour.CreateBitmap(2, 2, 1, 32, nullptr));
    colour.GetSafeHandle()->SetRawPixel(0, 0, 0xFF0000);
    colour.GetSafeHandle()->SetRawPixel(1, 0, 0x00FF00);
    colour.GetSafeHandle()->SetRawPixel(0, 1, 0x0000FF);
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(2, 2, 1, 1, nullptr));
    mask.GetSafeHandle()->SetRawPixel(1, 1, 1);
    HCURSOR made = CreateCursorFromBitmap(colour, &mask, 1, 0);
    ASSERT_NE(made, nullptr);
    const QCursor& c = vorn::CursorOf(made);
    EXPECT_EQ(c.hotSpot(), QPoint(1, 0));
    const QImage image = c.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(0, 1), 0xFF0000FFu);
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    SetCursor(made);
    EXPECT_EQ(GetCursor(), made);
    EXPECT_TRUE(DestroyCursor(made));
    EXPECT_EQ(GetCursor(), arrow); // the destroyed one is no longer "shown"
    // A mask of another size does not fit.
    CBitmap small;
    ASSERT_TRUE(small.CreateBitmap(1, 1, 1, 1, nullptr));
    EXPECT_EQ(CreateCursorFromBitmap(colour, &small, 0, 0), nullptr);
}

TEST(WndCoordinates, ClientAndScreenPointsConvertBothWays)
{
    QWidget top;
    top.setGeometry(50, 60, 300, 200);
    auto* inner = new QWidget(&top);
    inner->setGeometry(20, 30, 100, 50);
    top.show();
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(inner));
    POINT p{5, 7};
    wnd.ClientToScreen(&p);
    const QPoint expected = inner->mapToGlobal(QPoint(5, 7));
    EXPECT_EQ(p.x, expected.x());
    EXPECT_EQ(p.y, expected.y());
    EXPECT_EQ(expected - top.mapToGlobal(QPoint(0, 0)), QPoint(25, 37));
    wnd.ScreenToClient(&p);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 7);
    RECT r{0, 0, 10, 10};
    wnd.ClientToScreen(&r);
    EXPECT_EQ(r.right - r.left, 10);
    EXPECT_EQ(r.left, inner->mapToGlobal(QPoint(0, 0)).x());
    RECT client{};
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 50);
    wnd.Detach();
}

TEST(WndCoordinates, SizeMessageCarriesTheNewClientSize)
{
    CInputWnd wnd({WM_SIZE});
    wnd.widget->show();
    wnd.seen.clear();
    wnd.widget->resize(123, 45);
    EXPECT_EQ(wnd.seen, (std::vector<Seen>{{WM_SIZE, SIZE_RESTORED, MAKELPARAM(123, 45)}}));
}

TEST(WndBeep, MessageBeepReachesItsHookWithItsType)
{
    std::vector<UINT> beeps;
    vorn::BeepHook old = vorn::SetMessageBeepHook([&](UINT t) { beeps.push_back(t); });
    MessageBeep(0);
    MessageBeep(0x30);
    vorn::SetMessageBeepHook(old);
    EXPECT_EQ(beeps, (std::vector<UINT>{0, 0x30}));
}
} // namespace
