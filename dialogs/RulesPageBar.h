#pragma once
// The main frame's bar for choosing a rules page: button 1683 "编辑:" and drop list 1684 with
// the English names of the rules pages (string 1041), item i being tab i of the rules sheet.
// The frame creates it, routes WMU_GETRULESPAGE / WMU_SETRULESPAGE to it and receives its
// notifications (command 1683, CBN_SELCHANGE of 1684).
#include "DialogBar.h"

class CComboBox;

class CRulesPageBar : public CDialogBar
{
public:
    enum
    {
        IDD = 128,
        IDC_EDIT_RULES = 1683,
        IDC_PAGE_LIST = 1684,
        IDS_PAGE_NAMES = 1041
    };

    // Builds the bar in parentWidget with frame as the owner, fills the page list and selects
    // item 0.
    BOOL Create(CWnd* frame, QWidget* parentWidget);
    CComboBox* GetPageList() const;

    // wParam 1684: the page list's selection; any other wParam comes back unchanged.
    LRESULT OnGetRulesPage(WPARAM wParam, LPARAM lParam);
    // wParam 1684: selects item lParam. Returns 1.
    LRESULT OnSetRulesPage(WPARAM wParam, LPARAM lParam);

    // Empties the combo and adds every piece of the string that ends with "\n"; selects item 0.
    static void FillComboFromString(CComboBox* combo, UINT stringId);
};
