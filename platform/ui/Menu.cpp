/*
 * Holds popup menus as shared item lists, shows them and turns context menu input into messages.
 * TrackPopupMenu hands a request to the modal driver and then returns the chosen id or sends it as
 * WM_COMMAND. RunQtPopupMenu builds a temporary QMenu from the same items and reports the id
 * stored in the chosen action. EnableContextMenuMessage works apart from these: it installs a
 * filter that sends WM_CONTEXTMENU to the window.
 */
#include "Menu.h"

#include "ModalDriver.h"
#include "Wnd.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

BOOL CMenu::CreatePopupMenu()
{
    // A menu that already has a list is refused; DestroyMenu must come first.
    if (m_items)
        return FALSE;
    m_items = std::make_shared<std::vector<Item>>();
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_items)
        return FALSE;
    // Drops only this object's hold on the list. A parent menu that took it as a submenu keeps it
    // alive.
    m_items.reset();
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const std::string& text)
{
    if (!m_items || (flags & MF_POPUP))
        return FALSE;
    Item item;
    item.flags = flags;
    // A separator drops the id and text that were passed with it.
    if (!(flags & MF_SEPARATOR))
    {
        item.id = id;
        item.text = text;
    }
    m_items->push_back(std::move(item));
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, const CMenu* popup, const std::string& text)
{
    // A menu inside itself would never end.
    if (!m_items || !(flags & MF_POPUP) || !popup || !popup->m_items || popup->m_items == m_items)
        return FALSE;
    Item item;
    // Fill tests for separators first, so a leftover MF_SEPARATOR would make the submenu vanish.
    item.flags = flags & ~MF_SEPARATOR;
    item.text = text;
    // The list is shared, not copied: items appended to popup later show up in this menu as well.
    item.popup = popup->m_items;
    m_items->push_back(std::move(item));
    return TRUE;
}

const std::vector<CMenu::Item>& CMenu::Items() const
{
    static const std::vector<Item> none;
    return m_items ? *m_items : none;
}

int CMenu::GetMenuItemCount() const
{
    // -1 means that no menu exists, while 0 is a created but empty one.
    return m_items ? static_cast<int>(m_items->size()) : -1;
}

int CMenu::GetMenuItemID(int pos) const
{
    if (pos < 0 || pos >= static_cast<int>(Items().size()))
        return 0;
    const Item& item = Items()[static_cast<size_t>(pos)];
    // -1 marks an item that opens a submenu; a position out of range gives 0 above.
    return item.popup ? -1 : static_cast<int>(item.id);
}

std::string CMenu::GetMenuString(int pos) const
{
    if (pos < 0 || pos >= static_cast<int>(Items().size()))
        return {};
    return Items()[static_cast<size_t>(pos)].text;
}

CMenu CMenu::GetSubMenu(int pos) const
{
    CMenu sub;
    // The result shares the submenu's list, so changes made through it reach the parent. For an
    // ordinary item or a bad position it holds no list, and AppendMenu on it fails.
    if (pos >= 0 && pos < static_cast<int>(Items().size()))
        sub.m_items = Items()[static_cast<size_t>(pos)].popup;
    return sub;
}

UINT CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd) const
{
    if (!m_items)
        return 0;
    PopupMenuCall call;
    call.menu = this;
    call.x = x;
    call.y = y;
    call.flags = flags;
    call.owner = wnd;
    UINT id = GetModalDriver().TrackPopupMenu(call);
    // With TPM_RETURNCMD the caller gets the id and no message is sent. Otherwise wnd receives
    // WM_COMMAND and the result only tells whether something was chosen.
    if (flags & TPM_RETURNCMD)
        return id;
    if (id && wnd)
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return id ? TRUE : FALSE;
}

namespace
{
void Fill(QMenu* menu, const std::vector<CMenu::Item>& items, int depth)
{
    for (const CMenu::Item& item : items)
    {
        if (item.flags & MF_SEPARATOR)
        {
            menu->addSeparator();
            continue;
        }
        QString text = QString::fromStdString(item.text);
        if (item.popup)
        {
            QMenu* sub = menu->addMenu(text);
            sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            // Menus are built by the program, so a cycle can only come from sharing submenus
            // in a loop; a depth limit keeps such a menu finite.
            if (depth < 16)
                Fill(sub, *item.popup, depth + 1);
            continue;
        }
        QAction* a = menu->addAction(text);
        // RunQtPopupMenu reads the id back from this data.
        a->setData(item.id);
        a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (item.flags & MF_CHECKED)
        {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }
}

// Right clicks, the Menu key and Shift+F10 as WM_CONTEXTMENU.
class CContextMenuSource : public QObject
{
public:
    static constexpr const char* kName = "vornContextMenuSource";
    // As a child of the widget the filter is deleted with it, so m_widget does not outlive its
    // target.
    explicit CContextMenuSource(QWidget* w) : QObject(w), m_widget(w) { setObjectName(kName); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_widget)
            return false;
        if (e->type() == QEvent::ContextMenu)
        {
            auto* c = static_cast<QContextMenuEvent*>(e);
            // The keyboard's own events come as key presses below.
            if (c->reason() != QContextMenuEvent::Keyboard)
                Send(c->globalPos());
            // Accepted for the keyboard reason too, so the widget's own handling does not open a
            // second menu next to the one from the key press.
            c->accept();
            return true;
        }
        if (e->type() == QEvent::KeyPress)
        {
            auto* k = static_cast<QKeyEvent*>(e);
            Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
            if ((k->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
                (k->key() == Qt::Key_F10 && mods == Qt::ShiftModifier))
            {
                // A key press has no mouse position, so the point is worked out from the widget.
                const POINT at = vorn::KeyboardMenuPoint(m_widget);
                Send(QPoint(at.x, at.y));
                k->accept();
                return true;
            }
        }
        return false;
    }

private:
    void Send(QPoint global)
    {
        // Without a CWnd for the widget nothing is sent, yet the event still counts as handled.
        if (CWnd* wnd = CWnd::FromHandle(m_widget))
            wnd->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd),
                             vorn::MakePointLParam(global.x(), global.y()));
    }
    QWidget* m_widget;
};
} // namespace

namespace vorn
{
void EnableContextMenuMessage(CWnd& wnd)
{
    QWidget* w = wnd.GetSafeHwnd();
    // The name lookup makes repeated calls harmless; a second filter would send each message
    // twice.
    if (!w || w->findChild<QObject*>(CContextMenuSource::kName, Qt::FindDirectChildrenOnly))
        return;
    w->installEventFilter(new CContextMenuSource(w));
}

UINT RunQtPopupMenu(const CMenu& menu, int x, int y, CWnd* owner)
{
    QWidget* parent = owner ? owner->GetSafeHwnd() : nullptr;
    if (!parent)
        parent = QApplication::activeModalWidget();
    QMenu popup(parent);
    Fill(&popup, menu.Items(), 0);
    QAction* chosen = popup.exec(QPoint(x, y));
    // 0 stands for a dismissed menu, so a command with id 0 could not be told apart from it.
    return chosen ? chosen->data().toUInt() : 0;
}
} // namespace vorn
