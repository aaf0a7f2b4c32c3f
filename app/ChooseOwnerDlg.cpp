/*
 * Lets the user pick a kind of owner by radio button and then an entry from that kind's combo box.
 * OnInitDialog fills the combos through the document, turns m_owner into a kind and a selected
 * row, and enables what can be used. Each click on a kind reads the controls back and enables them
 * anew. OnOK does the reverse of the start: it turns kind and row into a new m_owner, or leaves
 * the given one alone.
 */
#include "ChooseOwnerDlg.h"

#include "ComboBox.h"
#include "StringTable.h"

#include "ui_ChooseOwnerDlg.h"

namespace
{
// The radio ids follow the order of the OWNER_ kinds, because EnableKinds adds the kind to this
// id: 1826 + 3 is IDC_KIND_PLAYER. kKindControl is indexed by the same numbers.
constexpr UINT IDC_KIND_NONE = 1826;
constexpr UINT IDC_KIND_PLAYER = 1829;
constexpr UINT IDC_TRIBES = 1830;
constexpr UINT IDC_RACES = 1831;
constexpr UINT IDC_PLAYERS = 1832;
constexpr UINT IDC_NONE_LABEL = 1833;
constexpr UINT IDS_NONE = 272;

// The combo of each kind (none has its label).
constexpr UINT kKindControl[] = {IDC_NONE_LABEL, IDC_TRIBES, IDC_RACES, IDC_PLAYERS};
} // namespace

CChooseOwnerDlg::CChooseOwnerDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    SetLayout<Ui::ChooseOwnerLayout>();
    m_owner.Set(OWNER_NONE, 0, vorn::LoadResString(IDS_NONE));
    MapNotifyRange(IDC_KIND_NONE, IDC_KIND_PLAYER, 0, [this](UINT) { OnKindClicked(); });
}

void CChooseOwnerDlg::DisableMode(int kind)
{
    // One bit for each kind: kind 2 sets the value 4. Bits are only added, so a disabled kind
    // stays disabled for the life of the object.
    if (kind >= OWNER_NONE && kind <= OWNER_PLAYER)
        m_nDisabled = static_cast<BYTE>(m_nDisabled | (1u << kind));
}

void CChooseOwnerDlg::SetCaption(UINT id)
{
    m_strCaption = vorn::LoadResString(id);
}

BOOL CChooseOwnerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    auto fill = [this](UINT code, std::uint32_t tagValue, int index, UINT id, int kind)
    {
        auto* combo = GetDlgItemAs<CComboBox>(id);
        if (!combo)
            return;
        combo->ResetContent();
        if (m_pDocument)
        {
            CDataRequest request(tagValue, combo, index);
            m_pDocument->DataRequest(code, &request, DRQ_ANY);
        }
        // A list that stays empty, also for want of a document, disables its kind.
        if (combo->GetCount() == 0)
            DisableMode(kind);
    };
    fill(WMU_FILLTRIBES, tag::RACE, -1, IDC_TRIBES, OWNER_TRIBE);
    fill(WMU_FILLRACES, tag::RACE, 1, IDC_RACES, OWNER_RACE);
    fill(WMU_FILLCOMBO, tag::LEAD, -1, IDC_PLAYERS, OWNER_PLAYER);

    m_nKind = m_owner.m_nType;
    m_nTribeSel = 75;
    m_nRaceSel = 0;
    m_nPlayerSel = 0;
    switch (m_nKind)
    {
    case OWNER_TRIBE:
        m_nTribeSel = m_owner.m_nIndex;
        break;
    case OWNER_RACE:
    {
        // A race is known by its item data, not by its row: if row 3 carries the owner's index, 3
        // is selected. Without a match -1 stays, and no race is selected. The combo must be filled
        // before this search.
        m_nRaceSel = -1;
        if (auto* races = GetDlgItemAs<CComboBox>(IDC_RACES))
            for (int i = 0; i < races->GetCount(); ++i)
                if (races->GetItemData(i) == m_owner.m_nIndex)
                {
                    m_nRaceSel = i;
                    break;
                }
        break;
    }
    case OWNER_PLAYER:
        m_nPlayerSel = m_owner.m_nIndex;
        break;
    default:
        break;
    }
    EnableKinds();
    UpdateData(FALSE);
    return TRUE;
}

void CChooseOwnerDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_KIND_NONE, m_nKind);
    DDX_CBIndex(pDX, IDC_TRIBES, m_nTribeSel);
    DDX_CBIndex(pDX, IDC_RACES, m_nRaceSel);
    DDX_CBIndex(pDX, IDC_PLAYERS, m_nPlayerSel);
}

void CChooseOwnerDlg::EnableKinds()
{
    for (int kind = OWNER_NONE; kind <= OWNER_PLAYER; ++kind)
    {
        if (CWnd* radio = GetDlgItem(IDC_KIND_NONE + static_cast<UINT>(kind)))
            radio->EnableWindow(!IsDisabled(kind));
        if (CWnd* ctrl = GetDlgItem(kKindControl[kind]))
            ctrl->EnableWindow(kind == m_nKind && !IsDisabled(kind));
    }
}

void CChooseOwnerDlg::OnKindClicked()
{
    // EnableKinds goes by m_nKind, so the clicked radio has to be read first.
    UpdateData(TRUE);
    EnableKinds();
}

void CChooseOwnerDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_nKind == OWNER_NONE)
    {
        m_owner.Set(OWNER_NONE, 0, vorn::LoadResString(IDS_NONE));
        EndDialog(IDOK);
        return;
    }
    if (m_nKind < OWNER_TRIBE || m_nKind > OWNER_PLAYER)
    {
        EndDialog(IDOK); // no kind checked: the given owner stands
        return;
    }
    auto* combo = GetDlgItemAs<CComboBox>(kKindControl[m_nKind]);
    int sel = combo ? combo->GetCurSel() : CB_ERR;
    // CB_ERR is negative, so a missing combo ends the test before GetCount is called on it.
    if (sel < 0 || sel >= combo->GetCount())
    {
        if (IsDisabled(m_nKind))
        {
            // Nothing could be chosen: the given owner stands.
            EndDialog(IDOK);
            return;
        }
        if (combo)
            GotoDlgCtrl(combo);
        return;
    }
    std::string name = combo->GetLBText(sel);
    switch (m_nKind)
    {
    case OWNER_TRIBE:
        m_owner.Set(OWNER_TRIBE, sel, name);
        break;
    case OWNER_RACE:
        // Stores the item data, which OnInitDialog searches for; tribes and players store the row
        // itself.
        m_owner.Set(OWNER_RACE, static_cast<int>(combo->GetItemData(sel)), name);
        break;
    default:
        m_owner.Set(OWNER_PLAYER, sel, name);
        break;
    }
    EndDialog(IDOK);
}
