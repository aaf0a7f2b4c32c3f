/*
 * Gives a QTreeWidget the interface of a tree control whose items carry state images. Item handles
 * are plain QTreeWidgetItem pointers; an item's data and state number live in its data roles,
 * while the state list, its count and the last click are dynamic properties of the widget. A
 * change of state or list goes through ShowState, which refreshes the icon. Clicks enter through
 * CTreeClickFilter, which notifies the owner and then advances the state with HitTest and
 * SetItemState.
 */
#include "TreeCtrl.h"

#include "ControlRegistry.h"
#include "ImageList.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>

namespace
{
constexpr int kDataRole = Qt::UserRole;
constexpr int kStateRole = Qt::UserRole + 2;
const char* const kStateList = "vornStateList";

CImageList* StateList(const QTreeWidget* t)
{
    // The cast back from void* relies on SetImageList storing exactly a CImageList*; an unset
    // property gives null.
    return static_cast<CImageList*>(t->property(kStateList).value<void*>());
}

void ShowState(const QTreeWidget* t, QTreeWidgetItem* item)
{
    CImageList* list = StateList(t);
    int state = item->data(0, kStateRole).toInt();
    // State 0 or a missing list clears the icon; otherwise the state number is the index of the
    // image.
    item->setIcon(0, list && state > 0 ? QIcon(list->GetImage(state)) : QIcon());
}
} // namespace

QTreeWidget* CTreeCtrl::Tree() const
{
    return qobject_cast<QTreeWidget*>(GetSafeHwnd());
}

CImageList* CTreeCtrl::SetImageList(CImageList* list, int which)
{
    QTreeWidget* t = Tree();
    if (!t || which != TVSIL_STATE)
        return nullptr;
    CImageList* old = StateList(t);
    // Only the pointer is stored, so the caller has to keep the list alive while the tree uses it.
    t->setProperty(kStateList, QVariant::fromValue(static_cast<void*>(list)));
    // The click filter cycles by this stored count, so images added to the list later count only
    // after another call.
    t->setProperty("vornStateCount", list ? list->GetImageCount() : 0);
    if (list)
        t->setIconSize(QSize(list->Width(), list->Height()));
    // Items inserted before the list was set, or showing images of the old one, get their icons
    // now.
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        ShowState(t, *it);
    return old;
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM after)
{
    QTreeWidget* t = Tree();
    if (!t)
        return nullptr;
    QTreeWidgetItem* item = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
    item->setData(0, kStateRole, 0);
    // TVI_ROOT and TVI_LAST are marker values and not real items, so they have to be compared
    // before any dereference. A null parent means the root too, and a null after means the end.
    if (parent == TVI_ROOT || !parent)
    {
        if (after == TVI_LAST || !after)
            t->addTopLevelItem(item);
        else
            t->insertTopLevelItem(t->indexOfTopLevelItem(after) + 1, item);
    }
    else if (after == TVI_LAST || !after)
        parent->addChild(item);
    else
        parent->insertChild(parent->indexOfChild(after) + 1, item);
    return item;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    // This deletes the items, so every HTREEITEM a caller still holds becomes invalid.
    if (QTreeWidget* t = Tree())
        t->clear();
    return TRUE;
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const
{
    return item ? item->text(0).toStdString() : std::string();
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, std::intptr_t data)
{
    if (!item)
        return FALSE;
    // Stored as a 64-bit number, wide enough for a pointer passed as intptr_t; an item without
    // data reads back as 0.
    item->setData(0, kDataRole, QVariant::fromValue<qlonglong>(data));
    return TRUE;
}

std::intptr_t CTreeCtrl::GetItemData(HTREEITEM item) const
{
    return item ? static_cast<std::intptr_t>(item->data(0, kDataRole).toLongLong()) : 0;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    if (!item)
        return 0;
    // The state number takes bits 12 to 15, so it can be at most 15: state 2 becomes 0x2000.
    UINT state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(item->data(0, kStateRole).toInt()) & 0xF);
    if (item->isSelected())
        state |= 0x2; // TVIS_SELECTED
    return state & mask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask)
{
    QTreeWidget* t = Tree();
    if (!item || !t)
        return FALSE;
    if (mask & TVIS_STATEIMAGEMASK)
    {
        // The shift undoes INDEXTOSTATEIMAGEMASK: 0x3000 is stored as 3.
        item->setData(0, kStateRole, static_cast<int>((state & TVIS_STATEIMAGEMASK) >> 12));
        ShowState(t, item);
    }
    return TRUE;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    QTreeWidget* t = Tree();
    return t && t->topLevelItemCount() ? t->topLevelItem(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    QTreeWidget* t = Tree();
    if (!item || !t)
        return nullptr;
    // Top-level items have no parent item, so their siblings have to be looked up in the tree
    // itself.
    if (QTreeWidgetItem* p = item->parent())
    {
        int i = p->indexOfChild(item) + 1;
        return i < p->childCount() ? p->child(i) : nullptr;
    }
    int i = t->indexOfTopLevelItem(item) + 1;
    return i < t->topLevelItemCount() ? t->topLevelItem(i) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const
{
    // This test has to come first, since TVI_ROOT is not null but must not be dereferenced.
    if (item == TVI_ROOT)
        return GetRootItem();
    return item && item->childCount() ? item->child(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const
{
    return item ? item->parent() : nullptr;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    return item && item->childCount() > 0;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM item)
{
    QTreeWidget* t = Tree();
    if (!t)
        return FALSE;
    if (item == TVI_ROOT || !item)
        t->sortItems(0, Qt::AscendingOrder);
    else
        item->sortChildren(0, Qt::AscendingOrder);
    return TRUE;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item)
{
    QTreeWidget* t = Tree();
    if (!t)
        return FALSE;
    // Selecting from code emits none of the tree's signals, so listeners hear of the user's
    // selections but not of these.
    QSignalBlocker block(t);
    t->setCurrentItem(item);
    return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    return Tree() ? Tree()->currentItem() : nullptr;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    if (!item)
        return FALSE;
    // Any code other than TVE_EXPAND collapses the item.
    item->setExpanded(code == TVE_EXPAND);
    return TRUE;
}

CRect CTreeCtrl::GetStateImageRect(HTREEITEM item) const
{
    QTreeWidget* t = Tree();
    if (!t || !item)
        return CRect();
    QRect r = t->visualItemRect(item);
    // An item without a visible place, such as one under a collapsed parent, has no state image to
    // hit.
    if (r.isEmpty())
        return CRect();
    int w = t->iconSize().width() > 0 ? t->iconSize().width() : 16;
    // The icon's width plus 4 pixels of slack: left 20 and width 16 give right 40. QRect's bottom
    // is the last row inside, while CRect's lies just past it, hence the + 1.
    return CRect(r.left(), r.top(), r.left() + w + 4, r.bottom() + 1);
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const
{
    QTreeWidget* t = Tree();
    // Set first so that the early returns below report a miss.
    if (flags)
        *flags = TVHT_NOWHERE;
    if (!t)
        return nullptr;
    QTreeWidgetItem* item = t->itemAt(point.x, point.y);
    if (!item)
        return nullptr;
    if (flags)
    {
        CRect s = GetStateImageRect(item);
        // Without a list or with state 0 no image is drawn, so a click at that place counts as one
        // on the label.
        bool onState =
            StateList(t) && item->data(0, kStateRole).toInt() > 0 && point.x >= s.left && point.x < s.right;
        *flags = onState ? TVHT_ONITEMSTATEICON : TVHT_ONITEMLABEL;
    }
    return item;
}

CPoint CTreeCtrl::GetLastClickPos() const
{
    QTreeWidget* t = Tree();
    if (!t)
        return CPoint();
    return CPoint(t->property("vornClickX").toInt(), t->property("vornClickY").toInt());
}

namespace
{
// A tree's clicks: NM_CLICK (with the click's place and item) first, then the state image
// moves on.
class CTreeClickFilter : public QObject
{
public:
    // As a child of the tree the filter is destroyed together with it.
    CTreeClickFilter(CWnd* owner, QTreeWidget* tree, UINT id)
        : QObject(tree), m_owner(owner), m_tree(tree), m_id(id)
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton)
            return false;
        QPoint p = me->position().toPoint();
        // Stored before the owner is notified, so its handler can already call GetLastClickPos.
        m_tree->setProperty("vornClickX", p.x());
        m_tree->setProperty("vornClickY", p.y());
        auto* ctrl = dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(m_tree));
        if (!ctrl)
            return false;
        NMTREECLICK click;
        click.hdr = NMHDR{ctrl, m_id, NM_CLICK};
        click.pt = CPoint(p.x(), p.y());
        click.item = ctrl->HitTest(click.pt, &click.flags);
        // The owner's handler may destroy the tree, and this filter with it. The local QPointer is
        // tested first, so no member is read in that case; the second test catches a tree that now
        // belongs to another control object.
        QPointer<QTreeWidget> alive(m_tree);
        vorn::NotifyOwnerWith(m_owner, &click);
        if (!alive || CWnd::FromHandle(m_tree) != ctrl)
            return false;
        UINT flags = 0;
        // Hit-tested again because the handler may have deleted or moved items, or changed their
        // states, which would make click.item stale.
        HTREEITEM item = ctrl->HitTest(click.pt, &flags);
        if (item && (flags & TVHT_ONITEMSTATEICON))
        {
            int count = m_tree->property("vornStateCount").toInt();
            // Image 0 is never shown, so a list of one image has nothing to cycle through.
            if (count > 1)
            {
                UINT state = ctrl->GetItemState(item, TVIS_STATEIMAGEMASK) >> 12;
                // With a count of 3 the states go 1, 2, 1: from 2, 2 + 1 reaches the count and
                // wraps to 1, not 0.
                state = state + 1 >= static_cast<UINT>(count) ? 1 : state + 1;
                ctrl->SetItemState(item, INDEXTOSTATEIMAGEMASK(state), TVIS_STATEIMAGEMASK);
            }
        }
        // The release is not consumed, so the tree still does its own handling.
        return false;
    }

private:
    CWnd* m_owner;
    QTreeWidget* m_tree;
    UINT m_id;
};
} // namespace

VORN_CONTROL_KIND(
    "tree", 0, [](const QWidget* w) { return qobject_cast<const QTreeWidget*>(w) != nullptr; },
    [] { return std::unique_ptr<CWnd>(new CTreeCtrl); },
    [](CWnd* owner, QWidget* w, UINT id)
    {
        auto* t = qobject_cast<QTreeWidget*>(w);
        // A scroll area receives its mouse events at the viewport, so a filter on the tree itself
        // would miss the clicks.
        t->viewport()->installEventFilter(new CTreeClickFilter(owner, t, id));
    })
