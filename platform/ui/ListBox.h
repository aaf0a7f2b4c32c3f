#pragma once
// List boxes: single, multiple or extended selection (the layout's selectionMode), with item
// data and the top index. Programmatic selection sends no notification; a user's change sends
// LBN_SELCHANGE.
#include "ItemSink.h"
#include "Wnd.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int LB_ERR = -1;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;

class QListWidget;

class CListBox : public CWnd, public IItemSink
{
public:
    // IItemSink: the fill requests add their items here.
    int AddItem(const std::string& text, std::intptr_t data) override;
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    std::string GetText(int index) const;
    int SetItemData(int index, std::intptr_t data);
    std::intptr_t GetItemData(int index) const;
    BOOL IsMultiSel() const;
    // Single selection.
    int GetCurSel() const;
    int SetCurSel(int index);
    // Multiple and extended selection; index -1 means every item.
    int SetSel(int index, BOOL select = TRUE);
    int GetSel(int index) const; // >0 selected, 0 not, LB_ERR
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int FindString(int start, const std::string& prefix) const;

protected:
    QListWidget* List() const;
};
