/*
 * Carries a name, an optional prompt and an optional caption into a dialog; callers set them
 * before it is shown, because OnInitDialog and the data exchange read the members.
 */
#include "NameEntryDlg.h"

#include "ui_NameEntryDlg.h"

CNameEntryDlg::CNameEntryDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    SetLayout<Ui::NameEntryLayout>();
}

void CNameEntryDlg::SetName(const CRecordText& name, int maxLength)
{
    m_strName = name;
    m_nMaxLength = maxLength;
}

BOOL CNameEntryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // An empty caption leaves the title untouched.
    if (!m_strCaption.empty())
        SetWindowText(m_strCaption);
    return TRUE;
}

void CNameEntryDlg::DoDataExchange(CDataExchange* pDX)
{
    // The layout's prompt stays when none was given.
    if (!pDX->m_bSaveAndValidate && !m_strPrompt.empty())
        SetDlgItemText(1524, m_strPrompt);
    DDX_Text(pDX, 1523, m_strName);
    DDV_MaxChars(pDX, m_strName, m_nMaxLength);
}
