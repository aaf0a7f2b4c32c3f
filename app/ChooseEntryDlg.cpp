/*
 * Fills one combo box from one of three sources and hands back the text the user picked. SetList,
 * SetQuery and SetListStringId each store their source and switch m_nMode, so the last call
 * decides; the combo is filled in OnInitDialog, which means that the setters have to run before
 * the dialog is shown. OnOK copies the chosen text to m_strResult.
 */
#include "ChooseEntryDlg.h"

#include "ComboBox.h"
#include "StringTable.h"

#include "ui_ChooseEntryDlg.h"

namespace
{
constexpr UINT IDC_PROMPT = 1692;
constexpr UINT IDC_ENTRIES = 1691;
} // namespace

CChooseEntryDlg::CChooseEntryDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    SetLayout<Ui::ChooseEntryLayout>();
}

void CChooseEntryDlg::SetList(const std::vector<std::string>& list)
{
    m_list = list;
    m_nMode = MODE_ARRAY;
    m_bSourceSet = TRUE;
}

void CChooseEntryDlg::SetQuery(IDataRequestTarget* document, std::uint32_t tagValue, int asker)
{
    m_pDocument = document;
    m_nTag = tagValue;
    m_nAsker = asker;
    m_nMode = MODE_QUERY;
    m_bSourceSet = TRUE;
}

void CChooseEntryDlg::SetListStringId(UINT id)
{
    m_nStringId = id;
    m_nMode = MODE_STRINGID;
    m_bSourceSet = TRUE;
}

void CChooseEntryDlg::SetExtraList(const std::vector<std::string>& list)
{
    m_extra = list;
}

void CChooseEntryDlg::SetCaption(UINT id)
{
    m_strCaption = vorn::LoadResString(id);
}

void CChooseEntryDlg::SetPrompt(UINT id)
{
    m_strPrompt = vorn::LoadResString(id);
}

BOOL CChooseEntryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strCaption.empty())
        SetWindowText(m_strCaption);
    auto* combo = GetDlgItemAs<CComboBox>(IDC_ENTRIES);
    if (!combo)
        return TRUE;
    combo->ResetContent();
    switch (m_nMode)
    {
    case MODE_ARRAY:
        for (const std::string& s : m_list)
            combo->AddString(s);
        combo->SetCurSel(0);
        break;
    case MODE_QUERY:
        if (m_pDocument)
        {
            // The request is a local object that carries the combo, so the document has to fill
            // the combo before DataRequest returns.
            CDataRequest request(m_nTag, combo);
            m_pDocument->DataRequest(WMU_FILLCOMBO, &request, m_nAsker);
        }
        break;
    case MODE_STRINGID:
        for (const std::string& s : vorn::LoadResStringList(m_nStringId))
            combo->AddString(s);
        combo->SetCurSel(0);
        break;
    default:
        break;
    }
    for (const std::string& s : m_extra)
        combo->AddString(s);
    // Comes after the extra entries because the index counts through both lists: with three source
    // entries and two extras, index 4 exists only from here on.
    combo->SetCurSel(m_nSelection);
    return TRUE;
}

void CChooseEntryDlg::DoDataExchange(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate && !m_strPrompt.empty())
        SetDlgItemText(IDC_PROMPT, m_strPrompt);
    DDX_CBIndex(pDX, IDC_ENTRIES, m_nSelection);
}

void CChooseEntryDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    auto* combo = GetDlgItemAs<CComboBox>(IDC_ENTRIES);
    // Copied before the dialog ends, so GetSelection needs no control.
    m_strResult = combo ? combo->GetLBText(combo->GetCurSel()) : std::string();
    EndDialog(IDOK);
}
