// Popup menus built at run time, chosen in a real Qt menu, and the context-menu message from
// the mouse and the keyboard.
#include "Menu.h"
#include "QtModalDriver.h"
#include "ScriptedDriver.h"
#include "Wnd.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// The menu of the map view's shape: items, a separator, a submenu with a nested submenu.
struct TileMenu
{
    CMenu menu, del, units;
    TileMenu()
    {
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING | MF_CHECKED, 1, "网格(&G)");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING | MF_GRAYED, 2, "放大");
        menu.AppendMenu(MF_STRING, 4, "地图格中心");
        del.CreatePopupMenu();
        del.AppendMenu(MF_STRING, 11, "删除 小麦");
        units.CreatePopupMenu();
        units.AppendMenu(MF_STRING, 30, "删除 战士");
        units.AppendMenu(MF_STRING, 31, "删除 弓箭手");
        del.AppendMenu(MF_POPUP, &units, "删除单位");
        menu.AppendMenu(MF_POPUP, &del, "删除");
        menu.AppendMenu(MF_STRING, 6, "属性");
    }
};

// Runs the steps one after the other from the event loop, while the menu is open; done is set
// after the last one.
void Script(std::vector<std::function<void()>> steps, std::shared_ptr<bool> done)
{
    QTimer::singleShot(0,
                       [steps, done]() mutable
                       {
                           if (steps.empty())
                           {
                               *done = true;
                               return;
                           }
                           std::function<void()> first = steps.front();
                           steps.erase(steps.begin());
                           first();
                           Script(std::move(steps), done);
                       });
}

std::function<void()> Press(Qt::Key key)
{
    return [key]
    {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(nullptr, popup);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(popup, &press);
    };
}

class CTarget : public CWnd
{
public:
    CTarget()
    {
        MapMessage(WM_CONTEXTMENU,
                   [this](WPARAM w, LPARAM l) -> LRESULT
                   {
                       EXPECT_EQ(reinterpret_cast<WPARAM>(this), w);
                       m_points.push_back(vorn::PointFromLParam(l));
                       return 0;
                   });
        MapCommand(6, [this] { m_commands.push_back(6); });
    }
    std::vector<CPoint> m_points;
    std::vector<UINT> m_commands;
};
} // namespace

TEST(ContextMenu, BuiltMenuKeepsItsItemsAndSharedSubmenus)
{
    TileMenu m;
    ASSERT_EQ(6, m.menu.GetMenuItemCount());
    EXPECT_EQ(1, m.menu.GetMenuItemID(0));
    EXPECT_EQ(0, m.menu.GetMenuItemID(1));  // separator
    EXPECT_EQ(-1, m.menu.GetMenuItemID(4)); // submenu
    EXPECT_EQ(0, m.menu.GetMenuItemID(99));
    EXPECT_EQ("删除", m.menu.GetMenuString(4));
    // An item added to the submenu after it was appended shows in the menu.
    m.del.AppendMenu(MF_STRING, 7, "清除地图格");
    CMenu sub = m.menu.GetSubMenu(4);
    ASSERT_EQ(3, sub.GetMenuItemCount());
    EXPECT_EQ(7, sub.GetMenuItemID(2));
    EXPECT_EQ(31, sub.GetSubMenu(1).GetMenuItemID(1));
    EXPECT_FALSE(m.menu.GetSubMenu(0).IsCreated());
    // Refused: a menu inside itself, a popup item without a submenu, items before creation.
    EXPECT_FALSE(m.menu.AppendMenu(MF_POPUP, &m.menu, "自己"));
    EXPECT_FALSE(m.menu.AppendMenu(MF_POPUP, 5, "无子菜单"));
    CMenu none;
    EXPECT_FALSE(none.AppendMenu(MF_STRING, 1, "x"));
    EXPECT_EQ(0u, none.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr));
}

TEST(ContextMenu, RealMenuReturnsTheChosenCommand)
{
    struct Case
    {
        const char* name;
        std::vector<Qt::Key> keys;
        UINT expect;
    };
    const Case cases[] = {
        {"first item", {Qt::Key_Down, Qt::Key_Return}, 1},
        {"the grayed item is skipped", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 4},
        {"item in a nested submenu",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down,
          Qt::Key_Return},
         31},
        {"escape chooses nothing", {Qt::Key_Escape}, 0},
    };
    CQtModalDriver qt;
    IModalDriver* previous = SetModalDriver(&qt);
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        TileMenu m;
        std::vector<std::function<void()>> steps;
        for (Qt::Key k : tc.keys)
            steps.push_back(Press(k));
        // Whatever the keys did, no menu stays open.
        steps.push_back(
            []
            {
                while (QWidget* p = QApplication::activePopupWidget())
                    p->close();
            });
        auto done = std::make_shared<bool>(false);
        Script(steps, done);
        EXPECT_EQ(tc.expect, m.menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 40, 40, nullptr));
        while (!*done)
            QCoreApplication::processEvents();
    }
    SetModalDriver(previous);
}

TEST(ContextMenu, WithoutReturnCmdTheChoiceIsSentAsCommand)
{
    CScriptedDriver driver;
    CTarget target;
    TileMenu m;
    driver.ExpectMenu(
        [&](const PopupMenuCall& call)
        {
            EXPECT_EQ(&m.menu, call.menu);
            EXPECT_EQ(&target, call.owner);
            EXPECT_EQ(120, call.x);
            EXPECT_EQ(-30, call.y);
            return 6u;
        });
    EXPECT_EQ(TRUE, m.menu.TrackPopupMenu(TPM_RIGHTBUTTON, 120, -30, &target));
    EXPECT_EQ(std::vector<UINT>{6}, target.m_commands);
    driver.ExpectMenu([](const PopupMenuCall&) { return 6u; });
    EXPECT_EQ(6u, m.menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &target));
    EXPECT_EQ(1u, target.m_commands.size()); // a returned command is not sent
}

TEST(ContextMenu, MessageFromMouseAndKeyboard)
{
    QWidget widget;
    widget.setGeometry(100, 200, 300, 100);
    widget.show();
    CTarget target;
    target.Attach(&widget);
    vorn::EnableContextMenuMessage(target);
    vorn::EnableContextMenuMessage(target); // once is enough: one message per event
    QPoint centre = widget.mapToGlobal(widget.rect().center());

    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 6), QPoint(105, 206));
    QApplication::sendEvent(&widget, &click);

    QCursor::setPos(5000, 5000); // the pointer is elsewhere: the window's centre
    bool pointerMoved = QCursor::pos() == QPoint(5000, 5000);
    QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    QApplication::sendEvent(&widget, &menuKey);
    QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::sendEvent(&widget, &shiftF10);
    // Qt's own keyboard context event would come on top of the key: it adds nothing.
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(1, 1), QPoint(101, 201));
    QApplication::sendEvent(&widget, &keyboard);
    QKeyEvent plainF10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(&widget, &plainF10);

    if (!pointerMoved)
        GTEST_SKIP() << "the platform cannot move the pointer";
    CPoint mid(centre.x(), centre.y());
    std::vector<CPoint> expected{CPoint(105, 206), mid, mid};
    EXPECT_EQ(expected, target.m_points);

    // With the pointer over the window the keyboard menu opens at the pointer.
    QCursor::setPos(widget.mapToGlobal(QPoint(20, 30)));
    target.m_points.clear();
    QApplication::sendEvent(&widget, &menuKey);
    EXPECT_EQ(std::vector<CPoint>{CPoint(120, 230)}, target.m_points);
    target.Detach();
}

TEST(ContextMenu, PointParameterKeepsNegativeCoordinates)
{
    for (CPoint p : {CPoint(0, 0), CPoint(-1, -1), CPoint(1919, -1080), CPoint(-32768, 32767)})
    {
        CPoint back = vorn::PointFromLParam(vorn::MakePointLParam(p.x, p.y));
        EXPECT_EQ(p.x, back.x);
        EXPECT_EQ(p.y, back.y);
    }
}
