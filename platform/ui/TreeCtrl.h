#pragma once
// A tree with state images (the check-box states of its items). A click on an item's state
// image first sends NM_CLICK (WM_NOTIFY) to the owner and then moves the item to its next
// state image, cycling 1 .. count - 1 of the state list (image 0 is "no state image").
#include "Dialog.h"
#include "GdiTypes.h"
#include "Wnd.h"

#include <cstdint>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;
class CImageList;

using HTREEITEM = QTreeWidgetItem*;
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));

constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i)
{
    return i << 12;
}
constexpr int TVSIL_NORMAL = 0;
constexpr int TVSIL_STATE = 2;
constexpr UINT TVHT_NOWHERE = 0x1;
constexpr UINT TVHT_ONITEMICON = 0x2;
constexpr UINT TVHT_ONITEMLABEL = 0x4;
constexpr UINT TVHT_ONITEMSTATEICON = 0x40;
constexpr UINT TVE_EXPAND = 0x2;

// The payload of a tree's NM_CLICK: where the click was (client coordinates) and what it hit.
struct NMTREECLICK
{
    NMHDR hdr;
    CPoint pt;
    HTREEITEM item = nullptr;
    UINT flags = TVHT_NOWHERE;
};

class CTreeCtrl : public CWnd
{
public:
    CImageList* SetImageList(CImageList* list, int which);
    HTREEITEM InsertItem(const std::string& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    BOOL DeleteAllItems();
    std::string GetItemText(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, std::intptr_t data);
    std::intptr_t GetItemData(HTREEITEM item) const;
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    HTREEITEM GetRootItem() const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    BOOL ItemHasChildren(HTREEITEM item) const;
    BOOL SortChildren(HTREEITEM item);
    BOOL SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;
    BOOL Expand(HTREEITEM item, UINT code);
    // point in the tree's client coordinates.
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
    // Where the last mouse click in the tree was (client coordinates).
    CPoint GetLastClickPos() const;
    // The rectangle of item's state image (client coordinates), for hit tests and tests.
    CRect GetStateImageRect(HTREEITEM item) const;

protected:
    QTreeWidget* Tree() const;
};
