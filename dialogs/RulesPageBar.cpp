/*
 * Runs a dialog bar whose combo box picks a rules page; the get and set handlers look the combo up
 * on each call and cope with a bar that has none.
 */
#include "RulesPageBar.h"

#include "ComboBox.h"
#include "StringTable.h"

#include "ui_RulesPageBar.h"

BOOL CRulesPageBar::Create(CWnd* frame, QWidget* parentWidget)
{
    if (!CDialogBar::Create<Ui::IDD_128>(frame, parentWidget, CBRS_TOP, AFX_IDW_DIALOGBAR))
        return FALSE;
    FillComboFromString(GetPageList(), IDS_PAGE_NAMES);
    return TRUE;
}

CComboBox* CRulesPageBar::GetPageList() const
{
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_PAGE_LIST));
}

LRESULT CRulesPageBar::OnGetRulesPage(WPARAM wParam, LPARAM)
{
    if (wParam != IDC_PAGE_LIST)
        return static_cast<LRESULT>(wParam);
    CComboBox* list = GetPageList();
    // CB_ERR (-1) stands both for a missing list and for a list with no selection.
    return list ? list->GetCurSel() : CB_ERR;
}

LRESULT CRulesPageBar::OnSetRulesPage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == IDC_PAGE_LIST)
        if (CComboBox* list = GetPageList())
            list->SetCurSel(static_cast<int>(lParam));
    return 1;
}

void CRulesPageBar::FillComboFromString(CComboBox* combo, UINT stringId)
{
    if (!combo)
        return;
    // Emptied first, so a second fill does not double the entries.
    combo->ResetContent();
    for (const std::string& s : vorn::LoadResStringList(stringId))
        combo->AddString(s);
    combo->SetCurSel(0);
}
