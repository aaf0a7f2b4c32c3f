/*
 * Implements the plain and the extended combo box on top of QComboBox, and reports user choices
 * and edits to the owner. The widget holds the state: item text, the caller's data under
 * Qt::UserRole, an image number under the next role, and the image list pointer as a property.
 * Calls that change items or the selection block the widget's signals, so the program's own
 * changes send no notification. A missing widget mostly yields CB_ERR.
 */
#include "ComboBox.h"

#include "ComboBoxEx.h"
#include "ControlRegistry.h"
#include "ImageList.h"

#include <QComboBox>

namespace
{
// Circular search that ignores case, by whole text or by prefix; an empty prefix matches the first
// item examined.
int FindIn(const QComboBox* c, int start, const QString& text, bool exact)
{
    int n = c ? c->count() : 0;
    if (n == 0)
        return CB_ERR;
    // The search begins after start and reaches start itself last: with 4 items and start 2 the
    // order is 3, 0, 1, 2. A start outside the list begins at item 0.
    int from = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k)
    {
        int i = (from + k) % n;
        QString t = c->itemText(i);
        bool hit =
            exact ? t.compare(text, Qt::CaseInsensitive) == 0 : t.startsWith(text, Qt::CaseInsensitive);
        if (hit)
            return i;
    }
    return CB_ERR;
}

// Gives the place after any equal entries, so adding "b" to a, b, B, c returns 3. It relies on the
// existing items being in order already.
int SortedPos(const QComboBox* c, const QString& s)
{
    int i = 0;
    while (i < c->count() && c->itemText(i).compare(s, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}
} // namespace

QComboBox* CComboBox::Combo() const
{
    return qobject_cast<QComboBox*>(GetSafeHwnd());
}

BOOL CComboBox::IsSorted() const
{
    return Combo() && Combo()->property("sorted").toBool();
}

int CComboBox::AddItem(const std::string& text, std::intptr_t data)
{
    // In a sorted box the new item need not be the last, so the data goes to the position
    // AddString returned.
    const int pos = AddString(text);
    if (pos >= 0)
        SetItemData(pos, data);
    return pos;
}

int CComboBox::AddString(const std::string& text)
{
    QComboBox* c = Combo();
    if (!c)
        return CB_ERR;
    QString s = QString::fromStdString(text);
    int pos = IsSorted() ? SortedPos(c, s) : c->count();
    QSignalBlocker block(c);
    // Qt selects the first item put into an empty combo box, so an empty selection is remembered
    // here and restored after the insertion.
    int cur = c->currentIndex();
    c->insertItem(pos, s);
    if (cur == -1)
        c->setCurrentIndex(-1); // adding selects nothing
    return pos;
}

// Inserts at the given place even in a sorted box. A negative index appends, an index equal to the
// count is allowed, and a larger one is refused.
int CComboBox::InsertString(int index, const std::string& text)
{
    QComboBox* c = Combo();
    if (!c || index > c->count())
        return CB_ERR;
    if (index < 0)
        index = c->count();
    QSignalBlocker block(c);
    int cur = c->currentIndex();
    c->insertItem(index, QString::fromStdString(text));
    if (cur == -1)
        c->setCurrentIndex(-1);
    return index;
}

int CComboBox::DeleteString(int index)
{
    QComboBox* c = Combo();
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    QSignalBlocker block(c);
    int cur = c->currentIndex();
    c->removeItem(index);
    // Qt would move the selection to a neighbour of the removed item; here it is cleared instead.
    // Removing some other item leaves the same item selected, at a shifted index if it came later.
    if (cur == index)
        c->setCurrentIndex(-1);
    // The result is the number of items left, so deleting one of 4 returns 3.
    return c->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* c = Combo())
    {
        QSignalBlocker block(c);
        c->clear();
    }
}

int CComboBox::GetCount() const
{
    return Combo() ? Combo()->count() : 0;
}

int CComboBox::GetCurSel() const
{
    return Combo() ? Combo()->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    QComboBox* c = Combo();
    if (!c)
        return CB_ERR;
    QSignalBlocker block(c);
    // An index outside the list clears the selection and still returns CB_ERR, so -1 is the way to
    // deselect although the result looks like a failure.
    if (index < 0 || index >= c->count())
    {
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
}

std::string CComboBox::GetLBText(int index) const
{
    QComboBox* c = Combo();
    if (!c || index < 0 || index >= c->count())
        return {};
    return c->itemText(index).toStdString();
}

int CComboBox::SetItemData(int index, std::intptr_t data)
{
    QComboBox* c = Combo();
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    // Stored as a 64-bit integer, the type GetItemData converts back from; an item that was never
    // given data reads as 0.
    c->setItemData(index, QVariant::fromValue<qlonglong>(data), Qt::UserRole);
    return 0;
}

std::intptr_t CComboBox::GetItemData(int index) const
{
    QComboBox* c = Combo();
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    return static_cast<std::intptr_t>(c->itemData(index, Qt::UserRole).toLongLong());
}

int CComboBox::FindString(int start, const std::string& prefix) const
{
    return FindIn(Combo(), start, QString::fromStdString(prefix), false);
}

int CComboBox::FindStringExact(int start, const std::string& text) const
{
    return FindIn(Combo(), start, QString::fromStdString(text), true);
}

int CComboBox::SelectString(int start, const std::string& prefix)
{
    int i = FindString(start, prefix);
    // When nothing matches, the current selection stays as it is.
    if (i != CB_ERR)
        SetCurSel(i);
    return i;
}

// ---- CComboBoxEx

namespace
{
const char* const kImageList = "vornImageList";
}

// The widget stores only the pointer and takes no ownership: the list must stay valid while it is
// set, because InsertItem fetches images through it. The previous list is returned.
CImageList* CComboBoxEx::SetImageList(CImageList* list)
{
    QComboBox* c = Combo();
    if (!c)
        return nullptr;
    auto* old = static_cast<CImageList*>(c->property(kImageList).value<void*>());
    c->setProperty(kImageList, QVariant::fromValue(static_cast<void*>(list)));
    if (list)
    {
        c->setIconSize(QSize(list->Width(), list->Height()));
        // Items inserted before the list was set get their icons now, from the image number
        // InsertItem stored. A null list leaves existing icons in place.
        for (int i = 0; i < c->count(); ++i)
        {
            QVariant img = c->itemData(i, Qt::UserRole + 1);
            if (img.isValid())
                c->setItemIcon(i, QIcon(list->GetImage(img.toInt())));
        }
    }
    return old;
}

int CComboBoxEx::InsertItem(const COMBOBOXEXITEM& item)
{
    QComboBox* c = Combo();
    if (!c)
        return CB_ERR;
    // A position outside the list appends, so 7 in a box of 3 items becomes 3; InsertString would
    // refuse it.
    int index = item.iItem < 0 || item.iItem > c->count() ? c->count() : item.iItem;
    QSignalBlocker block(c);
    int cur = c->currentIndex();
    QString text = (item.mask & CBEIF_TEXT) ? QString::fromStdString(item.pszText) : QString();
    c->insertItem(index, text);
    if (cur == -1)
        c->setCurrentIndex(-1);
    if (item.mask & CBEIF_IMAGE)
    {
        // The number is kept even while no list is set, so that SetImageList can make the icon
        // later.
        c->setItemData(index, item.iImage, Qt::UserRole + 1);
        if (auto* list = static_cast<CImageList*>(c->property(kImageList).value<void*>()))
            c->setItemIcon(index, QIcon(list->GetImage(item.iImage)));
    }
    if (item.mask & CBEIF_LPARAM)
        c->setItemData(index, QVariant::fromValue<qlonglong>(item.lParam), Qt::UserRole);
    return index;
}

namespace
{
void ConnectCombo(CWnd* owner, QWidget* w, UINT id)
{
    auto* c = qobject_cast<QComboBox*>(w);
    // Qt emits activated when the user picks an item, including the one already selected, and not
    // for setCurrentIndex.
    QObject::connect(c, &QComboBox::activated, c,
                     [owner, id] { vorn::NotifyOwner(owner, id, CBN_SELCHANGE); });
    // Whether the box is editable is checked only here, so one made editable later sends no
    // CBN_EDITCHANGE.
    if (c->isEditable())
        QObject::connect(c, &QComboBox::editTextChanged, c,
                         [owner, id] { vorn::NotifyOwner(owner, id, CBN_EDITCHANGE); });
}
} // namespace

// Plain combo boxes get the extended class as well, so image lists work on any of them.
VORN_CONTROL_KIND(
    "combo", 0, [](const QWidget* w) { return qobject_cast<const QComboBox*>(w) != nullptr; },
    [] { return std::unique_ptr<CWnd>(new CComboBoxEx); }, ConnectCombo)
