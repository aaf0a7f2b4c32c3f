/*
 * Wraps a QListWidget in list box calls that use indexes and LB_ERR. The items, their data and the
 * selection live in the widget, so each method fetches it through List and copes with null.
 * Methods that may change the selection hold a CQuiet, whose property the handler in ConnectList
 * reads before it notifies the owner. Double clicks are passed on without that check.
 */
#include "ListBox.h"

#include "ControlRegistry.h"

#include <QListWidget>
#include <QScrollBar>

namespace
{
// Selection changes made by the program send no notification.
class CQuiet
{
public:
    // The flag is a property of the widget, so the lambda in ConnectList can see it without
    // knowing this object. Scopes must not be nested on one list: the inner destructor would end
    // the silence for the outer one.
    explicit CQuiet(QListWidget* l) : m_l(l) { m_l->setProperty("vornQuiet", true); }
    ~CQuiet() { m_l->setProperty("vornQuiet", false); }

private:
    QListWidget* m_l;
};
} // namespace

QListWidget* CListBox::List() const
{
    return qobject_cast<QListWidget*>(GetSafeHwnd());
}

BOOL CListBox::IsMultiSel() const
{
    QListWidget* l = List();
    return l && (l->selectionMode() == QAbstractItemView::MultiSelection ||
                 l->selectionMode() == QAbstractItemView::ExtendedSelection);
}

int CListBox::AddItem(const std::string& text, std::intptr_t data)
{
    // The data goes to the position AddString returns, which in a sorted list need not be the end.
    const int pos = AddString(text);
    if (pos >= 0)
        SetItemData(pos, data);
    return pos;
}

int CListBox::AddString(const std::string& text)
{
    QListWidget* l = List();
    if (!l)
        return LB_ERR;
    QString s = QString::fromStdString(text);
    int pos = l->count();
    // A sorted list is searched for the first text greater than the new one, ignoring case. Adding
    // "PEAR" to "apple", "Pear", "plum" gives 2, behind its equal. The search assumes that the
    // items are already in order.
    if (l->property("sorted").toBool())
    {
        pos = 0;
        while (pos < l->count() && l->item(pos)->text().compare(s, Qt::CaseInsensitive) <= 0)
            ++pos;
    }
    CQuiet q(l);
    l->insertItem(pos, s);
    return pos;
}

int CListBox::InsertString(int index, const std::string& text)
{
    QListWidget* l = List();
    // An index equal to the count is allowed and appends, as a negative one does. The sorted
    // property plays no part here.
    if (!l || index > l->count())
        return LB_ERR;
    if (index < 0)
        index = l->count();
    CQuiet q(l);
    l->insertItem(index, QString::fromStdString(text));
    return index;
}

int CListBox::DeleteString(int index)
{
    QListWidget* l = List();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    // Taking out a selected row can change the selection, hence the guard. takeItem hands over
    // ownership, so the item is deleted here.
    CQuiet q(l);
    delete l->takeItem(index);
    // Success returns the number of items left, so 0 means that the list is now empty.
    return l->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* l = List())
    {
        CQuiet q(l);
        l->clear();
    }
}

int CListBox::GetCount() const
{
    return List() ? List()->count() : 0;
}

std::string CListBox::GetText(int index) const
{
    QListWidget* l = List();
    return l && index >= 0 && index < l->count() ? l->item(index)->text().toStdString() : std::string();
}

int CListBox::SetItemData(int index, std::intptr_t data)
{
    QListWidget* l = List();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    // Stored as qlonglong, the type GetItemData reads back. Setting data does not alter the
    // selection, so no CQuiet is needed.
    l->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
    return 0;
}

std::intptr_t CListBox::GetItemData(int index) const
{
    QListWidget* l = List();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    return static_cast<std::intptr_t>(l->item(index)->data(Qt::UserRole).toLongLong());
}

int CListBox::GetCurSel() const
{
    QListWidget* l = List();
    if (!l)
        return LB_ERR;
    // With multiple selection this is the row that has the focus, which need not be selected. In
    // single selection the selected row counts, not the current one.
    if (IsMultiSel())
        return l->currentRow();
    QList<QListWidgetItem*> sel = l->selectedItems();
    return sel.isEmpty() ? LB_ERR : l->row(sel.front());
}

int CListBox::SetCurSel(int index)
{
    QListWidget* l = List();
    if (!l || IsMultiSel())
        return LB_ERR;
    CQuiet q(l);
    // An index outside the list, -1 included, clears both selection and current row and returns
    // LB_ERR, so that value does not mean that nothing happened.
    if (index < 0 || index >= l->count())
    {
        l->clearSelection();
        l->setCurrentRow(-1);
        return index == -1 ? LB_ERR : LB_ERR;
    }
    l->setCurrentRow(index);
    l->item(index)->setSelected(true);
    l->scrollToItem(l->item(index));
    return index;
}

int CListBox::SetSel(int index, BOOL select)
{
    QListWidget* l = List();
    if (!l || !IsMultiSel() || index >= l->count() || index < -1)
        return LB_ERR;
    CQuiet q(l);
    // -1 applies select to every row, one by one, under a single guard.
    if (index == -1)
    {
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSelected(select != FALSE);
        return 0;
    }
    l->item(index)->setSelected(select != FALSE);
    return 0;
}

int CListBox::GetSel(int index) const
{
    QListWidget* l = List();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    return l->item(index)->isSelected() ? 1 : 0;
}

int CListBox::GetSelCount() const
{
    QListWidget* l = List();
    if (!l || !IsMultiSel())
        return LB_ERR;
    return static_cast<int>(l->selectedItems().size());
}

std::vector<int> CListBox::GetSelItems() const
{
    std::vector<int> out;
    QListWidget* l = List();
    if (!l)
        return out;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            out.push_back(i);
    return out;
}

int CListBox::GetTopIndex() const
{
    QListWidget* l = List();
    if (!l || l->count() == 0)
        return 0;
    // The point lies just inside the viewport's corner. If no item is there, the scroll bar value
    // stands in, which counts rows when the view scrolls by item.
    QListWidgetItem* it = l->itemAt(2, 2);
    return it ? l->row(it) : l->verticalScrollBar()->value();
}

int CListBox::SetTopIndex(int index)
{
    QListWidget* l = List();
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    // Near the end the list cannot scroll far enough, so an earlier row may remain on top.
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}

int CListBox::FindString(int start, const std::string& prefix) const
{
    QListWidget* l = List();
    int n = l ? l->count() : 0;
    if (n == 0)
        return LB_ERR;
    QString p = QString::fromStdString(prefix);
    // The search begins after start, wraps, and tests start itself last: with 5 items and start 3
    // the order is 4, 0, 1, 2, 3. A start outside the list begins at 0.
    int from = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k)
    {
        int i = (from + k) % n;
        if (l->item(i)->text().startsWith(p, Qt::CaseInsensitive))
            return i;
    }
    return LB_ERR;
}

namespace
{
void ConnectList(CWnd* owner, QWidget* w, UINT id)
{
    auto* l = qobject_cast<QListWidget*>(w);
    // The list is the context object, so the connection ends with the widget. owner is captured as
    // a plain pointer and has to stay valid as long as the widget can emit.
    QObject::connect(l, &QListWidget::itemSelectionChanged, l,
                     [owner, l, id]
                     {
                         if (!l->property("vornQuiet").toBool())
                             vorn::NotifyOwner(owner, id, LBN_SELCHANGE);
                     });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l,
                     [owner, id] { vorn::NotifyOwner(owner, id, LBN_DBLCLK); });
}
} // namespace

// The test accepts classes derived from QListWidget too. ConnectList uses its own cast unchecked,
// so the test must not become wider than that cast.
VORN_CONTROL_KIND(
    "list", 0, [](const QWidget* w) { return qobject_cast<const QListWidget*>(w) != nullptr; },
    [] { return std::unique_ptr<CWnd>(new CListBox); }, ConnectList)
