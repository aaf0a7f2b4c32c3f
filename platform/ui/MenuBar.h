#pragma once
// A menu bar built from a menu resource: its items run commands, and their update-UI runs
// through a command target before a menu opens. The main frame and modeless windows use it.
#include "WinTypes.h"

#include <functional>
#include <vector>

class CCmdTarget;
class QAction;
class QMenu;
class QMenuBar;

class CMenuBar
{
public:
    using CommandFn = std::function<void(UINT id)>;

    // Fills bar with the popups of menu resource menuId; FALSE when there is no such menu.
    BOOL Load(QMenuBar* bar, UINT menuId, CCmdTarget* target, CommandFn command);
    QMenuBar* GetBar() const { return m_bar; }
    const std::vector<QMenu*>& GetMenus() const { return m_menus; }

    // Runs before the update-UI of a menu that opens (the frame's recent files).
    void SetBeforeShow(std::function<void(QMenu*)> fn) { m_beforeShow = std::move(fn); }
    // Update-UI of the items of menu through the target (an item without a handler is
    // enabled only when the target handles its command).
    void UpdateMenuUI(QMenu* menu);
    // The item of command id (null when there is none).
    QAction* FindAction(UINT id) const;

    // The item states as the program sets them.
    BOOL CheckMenuItem(UINT id, BOOL checked);
    // Gives id the radio mark and clears the marks of the other items first..last.
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT id);
    BOOL EnableMenuItem(UINT id, BOOL enabled);
    BOOL IsChecked(UINT id) const;
    BOOL IsEnabled(UINT id) const;

    // The command id of an item (0 for popups and separators), and setting it.
    static UINT ActionId(const QAction* action);
    static void SetActionId(QAction* action, UINT id);
    // Marks an item to stay grayed whatever its update-UI says (an empty list's placeholder).
    static void SetPlaceholder(QAction* action, bool on);
    // The radio mark of an item (set by update-UI and CheckMenuRadioItem).
    static void SetRadio(QAction* action, bool on);

private:
    QMenuBar* m_bar = nullptr;
    CCmdTarget* m_target = nullptr;
    CommandFn m_command;
    std::function<void(QMenu*)> m_beforeShow;
    std::vector<QMenu*> m_menus;
};
