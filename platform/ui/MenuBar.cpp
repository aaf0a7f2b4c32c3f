#include "MenuBar.h"

#include "CmdTarget.h"
#include "CmdUI.h"
#include "MenuResource.h"
#include "StringTable.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace
{
const char* const kCmdProperty = "vornCmd";
const char* const kPlaceholderProperty = "mruPlaceholder";

// Update-UI of one menu item.
class CMenuCmdUI : public CCmdUI
{
public:
    explicit CMenuCmdUI(QAction* a) : m_action(a) {}
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_action->setEnabled(on != FALSE);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        m_action->setCheckable(true);
        m_action->setChecked(check != 0);
    }
    void SetRadio(BOOL on) override
    {
        CCmdUI::SetRadio(on);
        CMenuBar::SetRadio(m_action, on != FALSE);
    }
    void SetText(const std::string& text) override
    {
        CCmdUI::SetText(text);
        m_action->setText(QString::fromStdString(text));
    }

private:
    QAction* m_action;
};

void AddItems(QMenu* menu, const std::vector<MenuItemRes>& items, std::vector<QMenu*>& all,
              const CMenuBar::CommandFn& command)
{
    for (const MenuItemRes& it : items)
    {
        if (it.separator)
            menu->addSeparator();
        else if (it.popup)
        {
            QMenu* sub = menu->addMenu(QString::fromStdString(it.text));
            all.push_back(sub);
            AddItems(sub, it.children, all, command);
        }
        else
        {
            QAction* a = menu->addAction(QString::fromStdString(it.text));
            CMenuBar::SetActionId(a, it.id);
            a->setEnabled(!it.grayed);
            std::string prompt = vorn::LoadResString(it.id);
            a->setStatusTip(QString::fromStdString(prompt.substr(0, prompt.find('\n'))));
            UINT id = it.id;
            QObject::connect(a, &QAction::triggered, menu, [command, id] { command(id); });
        }
    }
}
} // namespace

UINT CMenuBar::ActionId(const QAction* a)
{
    QVariant v = a->property(kCmdProperty);
    return v.isValid() ? v.toUInt() : 0;
}

void CMenuBar::SetActionId(QAction* a, UINT id)
{
    a->setProperty(kCmdProperty, id);
}

void CMenuBar::SetPlaceholder(QAction* a, bool on)
{
    a->setProperty(kPlaceholderProperty, on);
}

void CMenuBar::SetRadio(QAction* a, bool on)
{
    // An item of an exclusive group shows a radio mark; a group of its own leaves the other
    // items' marks to the program.
    if (!a->actionGroup())
    {
        auto* group = new QActionGroup(a);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        group->addAction(a);
    }
    a->setCheckable(true);
    a->setChecked(on);
}

BOOL CMenuBar::Load(QMenuBar* bar, UINT menuId, CCmdTarget* target, CommandFn command)
{
    const std::vector<MenuItemRes>* res = vorn::FindMenu(menuId);
    if (!bar || !res)
        return FALSE;
    m_bar = bar;
    m_target = target;
    m_command = std::move(command);
    for (const MenuItemRes& top : *res)
    {
        if (!top.popup)
            continue;
        QMenu* m = bar->addMenu(QString::fromStdString(top.text));
        m_menus.push_back(m);
        AddItems(m, top.children, m_menus, m_command);
    }
    for (QMenu* m : m_menus)
        QObject::connect(m, &QMenu::aboutToShow, m,
                         [this, m]
                         {
                             if (m_beforeShow)
                                 m_beforeShow(m);
                             UpdateMenuUI(m);
                         });
    return TRUE;
}

void CMenuBar::UpdateMenuUI(QMenu* menu)
{
    UINT index = 0;
    for (QAction* a : menu->actions())
    {
        UINT id = ActionId(a);
        ++index;
        if (id == 0 || a->menu())
            continue;
        if (a->property(kPlaceholderProperty).toBool())
        {
            a->setEnabled(false);
            continue;
        }
        CMenuCmdUI ui(a);
        ui.m_nID = id;
        ui.m_nIndex = index - 1;
        if (m_target)
            ui.DoUpdate(m_target, TRUE);
    }
}

QAction* CMenuBar::FindAction(UINT id) const
{
    for (QMenu* m : m_menus)
        for (QAction* a : m->actions())
            if (!a->menu() && ActionId(a) == id)
                return a;
    return nullptr;
}

BOOL CMenuBar::CheckMenuItem(UINT id, BOOL checked)
{
    QAction* a = FindAction(id);
    if (!a)
        return FALSE;
    a->setCheckable(true);
    a->setChecked(checked != FALSE);
    return TRUE;
}

BOOL CMenuBar::CheckMenuRadioItem(UINT first, UINT last, UINT id)
{
    QAction* chosen = FindAction(id);
    if (!chosen || id < first || id > last)
        return FALSE;
    for (QMenu* m : m_menus)
        for (QAction* a : m->actions())
        {
            UINT aid = ActionId(a);
            if (!a->menu() && aid >= first && aid <= last && a != chosen && a->isChecked())
                a->setChecked(false);
        }
    SetRadio(chosen, true);
    return TRUE;
}

BOOL CMenuBar::EnableMenuItem(UINT id, BOOL enabled)
{
    QAction* a = FindAction(id);
    if (!a)
        return FALSE;
    a->setEnabled(enabled != FALSE);
    return TRUE;
}

BOOL CMenuBar::IsChecked(UINT id) const
{
    QAction* a = FindAction(id);
    return a && a->isChecked();
}

BOOL CMenuBar::IsEnabled(UINT id) const
{
    QAction* a = FindAction(id);
    return a && a->isEnabled();
}
