#pragma once
// Popup menus built at run time (context menus): items, separators and submenus, shown with
// TrackPopupMenu through the modal seam. A submenu appended to a menu is shared with it, so the
// CMenu object of the submenu may go away after AppendMenu.
//
// The context-menu message: a window enabled with vorn::EnableContextMenuMessage receives
// WM_CONTEXTMENU (wParam: the window object, lParam: the screen point, vorn::MakePointLParam)
// on a right click, and from the keyboard on the Menu key or Shift+F10. The keyboard's point is
// the mouse pointer while it is over the window, else the centre of the window
// (vorn::KeyboardMenuPoint, the same point that input translation gives).
#include "GdiTypes.h"
#include "WinTypes.h"
#include "WndInput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CWnd;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu
{
public:
    struct Item
    {
        UINT flags = MF_STRING;
        UINT id = 0; // 0 for separators and submenus
        std::string text;
        std::shared_ptr<std::vector<Item>> popup; // the submenu's items
    };

    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL IsCreated() const { return m_items != nullptr; }
    // MF_STRING (with MF_GRAYED, MF_CHECKED) or MF_SEPARATOR items.
    BOOL AppendMenu(UINT flags, UINT id = 0, const std::string& text = {});
    // MF_POPUP: a submenu made by CreatePopupMenu.
    BOOL AppendMenu(UINT flags, const CMenu* popup, const std::string& text);

    int GetMenuItemCount() const;
    // The item's command id; -1 for a submenu, 0 for a separator or no item.
    int GetMenuItemID(int pos) const;
    std::string GetMenuString(int pos) const;
    // A view of the submenu at pos (sharing its items); not created when there is none.
    CMenu GetSubMenu(int pos) const;
    const std::vector<Item>& Items() const;

    // Shows the menu at the screen point (x, y) and waits for the choice. With TPM_RETURNCMD
    // returns the chosen command id (0: nothing chosen); without it the command is sent to
    // wnd as WM_COMMAND and the result is TRUE when something was chosen.
    UINT TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd) const;

private:
    std::shared_ptr<std::vector<Item>> m_items;
};

namespace vorn
{
// A screen point in a message parameter: x in the low 16 bits, y in the next 16 (both signed).
constexpr LPARAM MakePointLParam(int x, int y)
{
    return MAKELPARAM(x, y);
}
inline CPoint PointFromLParam(LPARAM l)
{
    return CPoint(static_cast<std::int16_t>(l & 0xFFFF), static_cast<std::int16_t>((l >> 16) & 0xFFFF));
}
// Turns right clicks, the Menu key and Shift+F10 on the window into WM_CONTEXTMENU sent to
// it, for as long as the window exists.
void EnableContextMenuMessage(CWnd& wnd);
// The Qt popup of the program's modal driver: runs menu at the screen point, returns the
// chosen id (0 none).
UINT RunQtPopupMenu(const CMenu& menu, int x, int y, CWnd* owner);
} // namespace vorn
