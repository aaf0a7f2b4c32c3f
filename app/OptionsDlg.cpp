/*
 * Ties two check boxes to the option members; the default button ticks the boxes, and the members
 * follow at the next save transfer.
 */
#include "OptionsDlg.h"

#include "Button.h"

#include "ui_OptionsDlg.h"

COptionsDlg::COptionsDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    SetLayout<Ui::OptionsLayout>();
    MapNotify(1720, BN_CLICKED, &COptionsDlg::OnDefault);
}

void COptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, 1719, m_nRandomGrassland);
    DDX_Check(pDX, 1849, m_nCompressFile);
}

void COptionsDlg::OnDefault()
{
    CheckDlgButton(1719, BST_CHECKED);
    CheckDlgButton(1849, BST_CHECKED);
}
