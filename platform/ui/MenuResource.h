#pragma once
// Menus, accelerators and toolbars of the program, in a small text format of res/menus/*.txt:
//
//   menu <id>                      a menu bar; "popup <text>" ... "end" nest,
//     popup 文件(&F)                "item <id> <text>" (text may hold \t and the key hint),
//       item 57600 新建(&N)\tCtrl+N  "item <id> grayed <text>" starts disabled,
//       separator                  "separator" a line
//     end
//   end
//   accel <id>                     "<key> <id>": key in Qt's portable form (Ctrl+N, Shift+Tab, +)
//   end
//   toolbar <id>                   "<id> <icon>" a button, "separator" a gap
//   end
//
// '#' starts a comment line. Text escapes: \t, \n, \\.
#include "WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

struct MenuItemRes
{
    UINT id = 0; // 0 for a popup or a separator
    std::string text;
    bool separator = false;
    bool grayed = false;
    std::vector<MenuItemRes> children; // a popup when non-empty or popup is true
    bool popup = false;
};

struct AccelRes
{
    std::string key;
    UINT id = 0;
};

struct ToolButtonRes
{
    UINT id = 0; // 0: separator
    std::string icon;
};

struct MenuResources
{
    std::vector<std::pair<UINT, std::vector<MenuItemRes>>> menus;
    std::vector<std::pair<UINT, std::vector<AccelRes>>> accels;
    std::vector<std::pair<UINT, std::vector<ToolButtonRes>>> toolbars;
};

namespace vorn
{
// Parses one file; false with a message (line number and cause) on a malformed text.
bool ParseMenuResources(std::string_view text, MenuResources& out, std::string* error);
// Every res/menus/*.txt embedded in the program, parsed once.
const MenuResources& AppMenuResources();
const std::vector<MenuItemRes>* FindMenu(UINT id);
const std::vector<AccelRes>* FindAccelerators(UINT id);
const std::vector<ToolButtonRes>* FindToolBar(UINT id);
// The text of command id in menu menuId (empty when it has no such item).
std::string MenuItemText(UINT menuId, UINT commandId);
} // namespace vorn
