/*
 * Edits the relation between two flavors at a time and keeps the flavor table that is read from
 * and written to the rules file. The shared state is the current pair, m_nRow and m_nColumn:
 * ShowRelation copies the pair's value into the edit, StoreRelation copies the edit back. Whatever
 * moves the pair must therefore store first, change the index second and show last. Showing the
 * page refills both lists and goes back to the first pair, and leaving it stores the edit. Other
 * pages read the table through OnQuerySiblings.
 */
#include "PropPageFlavors.h"

#include "Button.h"
#include "Edit.h"
#include "ListBox.h"
#include "NameEntryDlg.h"
#include "RecordText.h"
#include "SpinButtonCtrl.h"
#include "StringTable.h"
#include "Tag.h"

#include "ui_PropPageFlavors.h"

namespace
{
enum : UINT
{
    IDC_ROW_LIST = 1911,
    IDC_COLUMN_LIST = 1912,
    IDC_RELATION = 1913,
    IDC_RELATION_SPIN = 1914,
    IDC_RENAME = 1916,
};
constexpr int kMaxNameBytes = static_cast<int>(CFlavorEntry::kNameWidth) - 1;

std::string UiName(const CFlavorTable& table, int index)
{
    return CRecordText::FromBytes(table.GetName(index)).ToUiText();
}
} // namespace

CPropPageFlavors::CPropPageFlavors() : CPropertyPage(IDD)
{
    m_psp.dwFlags |= PSP_HASHELP;
    SetLayout<Ui::PropPageFlavorsLayout>();
    MapNotify(IDC_ROW_LIST, LBN_SELCHANGE, [this] { OnSelChangeRow(); });
    MapNotify(IDC_COLUMN_LIST, LBN_SELCHANGE, [this] { OnSelChangeColumn(); });
    MapNotify(IDC_RENAME, BN_CLICKED, [this] { OnRename(); });
    MapNotify(IDC_RELATION, EN_CHANGE,
              [this]
              {
                  // Text that changes while the page is hidden is not an edit by the user and
                  // leaves the page unmodified.
                  if (IsWindowVisible())
                      SetModified(TRUE);
              });
    ResetSection();
}

std::uint32_t CPropPageFlavors::SectionTag() const
{
    return tag::FLAV;
}

BOOL CPropPageFlavors::ResetSection()
{
    m_table.SetDefaults();
    // With -1 there is no current pair, so StoreRelation succeeds without touching the controls
    // until FillLists chooses one.
    m_nRow = m_nColumn = -1;
    m_nShown = 50;
    m_bReadFailed = FALSE;
    return TRUE;
}

void CPropPageFlavors::ReadSection(CByteStream& file, const CVersionRecord&)
{
    // Defaults come first, so a stream that ends before the tag leaves a usable table.
    ResetSection();
    std::uint32_t tagValue = 0;
    if (!file.ReadU32(tagValue))
        return;
    if (!m_table.Read(file))
    {
        // Without lengths nothing past an unknown version can be found: the load stops here.
        m_bReadFailed = TRUE;
        // At the end of the file, the sections read after this one find no bytes to misread.
        file.Seek(file.Size());
        file.MarkIncomplete();
    }
}

void CPropPageFlavors::WriteSection(CByteStream& file)
{
    file.WriteU32(tag::FLAV);
    m_table.Write(file);
}

// Returns 1 for an answered request and 0 for one that is left to others or has a bad index.
int CPropPageFlavors::OnQuerySiblings(UINT code, CDataRequest* request)
{
    if (request->GetTag() != tag::FLAV)
        return 0;
    const int index = request->GetIndex();
    const bool inTable = index >= 0 && index < Count();
    switch (code)
    {
    // Both codes add the same names; only the item data differs. The third flavor carries 2 in a
    // list and 0 in a combo.
    case WMU_FILLCOMBO:
    case WMU_FILLLIST:
        if (IItemSink* sink = request->GetSink())
            for (int i = 0; i < Count(); ++i)
                sink->AddItem(UiName(m_table, i), code == WMU_FILLLIST ? i : 0);
        return 1;
    case WMU_GETCOUNT:
        *request->GetDataPtr<int>() = Count();
        return 1;
    // The answer points into the table itself, so it must not be kept across a reset or a new
    // read.
    case WMU_GETENTRY:
        if (!inTable)
            return 0;
        *request->GetDataPtr<void*>() = &m_table.m_entries[static_cast<std::size_t>(index)];
        return 1;
    case WMU_GETNAME:
        if (!inTable)
            return 0;
        *request->GetDataPtr<std::string>() = UiName(m_table, index);
        return 1;
    default:
        // No part of the editor deletes flavors: a deleted-entry notice changes nothing.
        return 0;
    }
}

void CPropPageFlavors::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RELATION, m_nShown);
    // A value outside 0 to 100 makes UpdateData fail, and StoreRelation relies on that to refuse
    // it.
    DDV_MinMaxInt(pDX, m_nShown, kRelationMin, kRelationMax);
}

void CPropPageFlavors::SetSpinRange()
{
    if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(IDC_RELATION_SPIN))
        spin->SetRange(kRelationMin, kRelationMax);
}

BOOL CPropPageFlavors::OnSetActive()
{
    const BOOL result = CPropertyPage::OnSetActive();
    if (!result)
        return result;
    CancelToClose();
    SetSpinRange();
    FillLists();
    return result;
}

// FALSE keeps the user on the page while the edit holds an invalid relation.
BOOL CPropPageFlavors::OnKillActive()
{
    return StoreRelation();
}

bool CPropPageFlavors::PairHasRelation() const
{
    // The row is checked before it indexes the entries. In a table of 7 flavors, a row with 3
    // relations can be edited in columns 0 to 2 but not in 3 to 6.
    return m_nRow >= 0 && m_nRow < Count() && m_nColumn >= 0 &&
           m_nColumn <
               static_cast<int>(m_table.m_entries[static_cast<std::size_t>(m_nRow)].m_relations.size());
}

void CPropPageFlavors::FillLists()
{
    CNotifyGuard guard(*this);
    for (UINT id : {IDC_ROW_LIST, IDC_COLUMN_LIST})
        if (auto* list = GetDlgItemAs<CListBox>(id))
        {
            list->ResetContent();
            for (int i = 0; i < Count(); ++i)
                list->AddString(UiName(m_table, i));
            list->SetCurSel(Count() > 0 ? 0 : -1);
        }
    // The old pair is forgotten and the edit overwritten, so a caller with an unsaved relation
    // stores it beforehand, as OnRename does.
    m_nRow = m_nColumn = Count() > 0 ? 0 : -1;
    ShowRelation();
}

void CPropPageFlavors::ShowRelation()
{
    // A file may give a flavor fewer relations than there are flavors: such a pair has no
    // value of its own, shows 0 and cannot be edited.
    m_nShown = PairHasRelation() ? m_table.GetAffinity(m_nRow, m_nColumn) : 0;
    // Taken because UpdateData sets the edit's text, which would otherwise count as a change by
    // the user.
    CNotifyGuard guard(*this);
    UpdateData(FALSE);
    if (CWnd* edit = GetDlgItem(IDC_RELATION))
        edit->EnableWindow(PairHasRelation());
    if (CWnd* spin = GetDlgItem(IDC_RELATION_SPIN))
        spin->EnableWindow(PairHasRelation());
}

BOOL CPropPageFlavors::StoreRelation()
{
    if (!PairHasRelation())
        return TRUE;
    if (!UpdateData(TRUE))
        return FALSE;
    m_table.SetAffinity(m_nRow, m_nColumn, m_nShown);
    return TRUE;
}

void CPropPageFlavors::OnSelChangeRow()
{
    OnSelChange(IDC_ROW_LIST, m_nRow);
}

void CPropPageFlavors::OnSelChangeColumn()
{
    OnSelChange(IDC_COLUMN_LIST, m_nColumn);
}

// chosen refers to m_nRow or m_nColumn and still names the old pair while StoreRelation runs.
// Going from row 0 to row 2 with 70 in the edit stores 70 for row 0, then shows the value of row
// 2.
void CPropPageFlavors::OnSelChange(UINT listId, int& chosen)
{
    auto* list = GetDlgItemAs<CListBox>(listId);
    if (!list)
        return;
    if (!StoreRelation())
    {
        // The user stays on the pair with the invalid relation.
        CNotifyGuard guard(*this);
        list->SetCurSel(chosen);
        return;
    }
    chosen = list->GetCurSel();
    ShowRelation();
}

void CPropPageFlavors::OnRename()
{
    if (m_nRow < 0 || m_nRow >= Count())
        return;
    // FillLists sets m_nRow back to 0, so the renamed row is remembered here.
    const int row = m_nRow;
    CNameEntryDlg dlg(this);
    dlg.SetCaption(vorn::FormatPrintfId(IDS_RENAME_CAPTION, {UiName(m_table, row)}));
    dlg.SetPrompt(vorn::LoadResString(IDS_RENAME_PROMPT));
    dlg.SetName(CRecordText(), kMaxNameBytes);
    if (dlg.DoModal() != IDOK)
        return;
    const CRecordText name = dlg.GetName();
    // An empty or already used name ends the rename without a message or a change.
    if (name.empty() || !m_table.IsNameUnique(name.Bytes()))
        return;
    // A relation that is not valid keeps the user on it; nothing is renamed.
    if (!StoreRelation())
        return;
    if (IsWindowVisible())
        SetModified(TRUE);
    m_table.SetName(row, name.Bytes());
    SetSpinRange();
    // Both lists show the name, so both are rebuilt. Afterwards the row is chosen again, while the
    // column stays at the first flavor.
    FillLists();
    m_nRow = row;
    {
        CNotifyGuard guard(*this);
        if (auto* list = GetDlgItemAs<CListBox>(IDC_ROW_LIST))
            list->SetCurSel(row);
    }
    // FillLists has shown the relation of the first pair; this shows the one of the restored row.
    ShowRelation();
}
