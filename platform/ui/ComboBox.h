#pragma once
// Drop lists and combos. Texts are UTF-8; item data is pointer-sized. A combo whose layout sets
// the property "sorted" keeps its items in case-insensitive order. Programmatic selection sends
// no notification; a user's choice sends CBN_SELCHANGE.
#include "ItemSink.h"
#include "Wnd.h"

#include <cstdint>
#include <string>

constexpr int CB_ERR = -1;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_EDITCHANGE = 5;

class QComboBox;

class CComboBox : public CWnd, public IItemSink
{
public:
    // IItemSink: the fill requests add their items here.
    int AddItem(const std::string& text, std::intptr_t data) override;
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text); // -1 appends
    int DeleteString(int index);                          // the remaining count, CB_ERR
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index); // CB_ERR (and no selection) when out of range
    std::string GetLBText(int index) const;
    int SetItemData(int index, std::intptr_t data);
    std::intptr_t GetItemData(int index) const; // CB_ERR when out of range
    // Case-insensitive prefix / whole-text search after index start (-1: from the top),
    // wrapping around; CB_ERR when none.
    int FindString(int start, const std::string& prefix) const;
    int FindStringExact(int start, const std::string& text) const;
    int SelectString(int start, const std::string& prefix);
    BOOL IsSorted() const;

protected:
    QComboBox* Combo() const;
};
