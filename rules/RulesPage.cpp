/*
 * Runs the window side of a rules page: the entry list, the controls of the one current entry, and
 * the add, rename and delete commands. Records are reached only through virtuals such as
 * EntryCount, ShowEntry and CommitEntry, which CRulesPage implements over its table. To change
 * entries, StoreCurrent validates the controls and commits the members, then LoadEntry makes the
 * new index current and fills both again; if validation fails, the old entry stays. m_nCurrent is
 * -1 while no entry is current, and m_skipped names the disabled controls that the last save
 * passed over.
 */
#include "RulesPage.h"

#include "Button.h"
#include "ComboBox.h"
#include "DataExchange.h"
#include "Edit.h"
#include "MessageBox.h"
#include "NameEntryDlg.h"
#include "StringTable.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace
{
// Collects the item data of a fill.
class CRefSink : public IItemSink
{
public:
    // Keeps a reference, so the list must outlive the sink.
    explicit CRefSink(CFilteredRefs& refs) : m_refs(refs) {}
    // Drops the text and keeps the data. The result is the zero-based index of the new item.
    int AddItem(const std::string&, std::intptr_t data) override
    {
        m_refs.Add(data);
        return m_refs.Count() - 1;
    }

private:
    CFilteredRefs& m_refs;
};
} // namespace

// With refs 4, 7, 9 the reference 7 gives position 2, while 5 and -1 give 0.
int CFilteredRefs::PosFromRef(std::int32_t ref) const
{
    if (ref < 0)
        return 0;
    for (std::size_t i = 0; i < m_refs.size(); ++i)
        if (m_refs[i] == ref)
            return static_cast<int>(i) + 1;
    return 0;
}

// With refs 4, 7, 9 position 2 gives 7 and position 4 gives -1. A reference that the fill does not
// list therefore comes back from a round trip as -1: 5 becomes position 0, then -1.
std::int32_t CFilteredRefs::RefFromPos(int pos) const
{
    if (pos <= 0 || pos > Count())
        return -1;
    return static_cast<std::int32_t>(m_refs[static_cast<std::size_t>(pos - 1)]);
}

CRulesPageBase::CRulesPageBase(UINT nIDTemplate, RulesPageSetup setup)
    : CPropertyPage(nIDTemplate), m_setup(std::move(setup))
{
    m_psp.dwFlags |= PSP_HASHELP;
    // Reads the ids from m_setup, since the parameter was moved from in the initializer list. An
    // id of 0 for add or remove means that the page has no such button.
    MapNotify(m_setup.entryList, CBN_SELCHANGE, [this] { OnSelChangeEntry(); });
    MapNotify(m_setup.rename, BN_CLICKED, [this] { OnRename(); });
    if (m_setup.add)
        MapNotify(m_setup.add, BN_CLICKED, [this] { OnAdd(); });
    if (m_setup.remove)
        MapNotify(m_setup.remove, BN_CLICKED, [this] { OnDelete(); });
}

// With d = 3: 3 becomes -1, 5 becomes 4, and 2 and -1 stay.
void CRulesPageBase::RenumberRef(std::int32_t& r, int d)
{
    if (r == d)
        r = -1;
    else if (r > d)
        --r;
}

// With d = 3: position 4 becomes 0, 6 becomes 5, and 0 stays, because 0 - 1 never equals a deleted
// index.
void CRulesPageBase::RenumberPos(int& p, int d)
{
    if (p - 1 == d)
        p = 0;
    else if (p - 1 > d)
        --p;
}

void CRulesPageBase::MapControlChange(UINT id, int code)
{
    MapNotify(id, code, [this] { OnControlChange(); });
}

BOOL CRulesPageBase::Exchanges(CDataExchange* pDX, UINT id)
{
    if (!pDX->m_bSaveAndValidate)
        return TRUE;
    // Only a control that exists and is disabled is skipped; a missing one still goes on to the
    // exchange.
    CWnd* w = GetDlgItem(id);
    if (w && !w->IsWindowEnabled())
    {
        m_skipped.push_back(id);
        return FALSE;
    }
    return TRUE;
}

void CRulesPageBase::ExchangeInt(CDataExchange* pDX, UINT id, int& value, int lo, int hi)
{
    if (!Exchanges(pDX, id))
        return;
    DDX_Text(pDX, id, value);
    // Must directly follow the DDX call for the same control, as a failed check returns the focus
    // to the control exchanged last.
    DDV_MinMaxInt(pDX, value, lo, hi);
}

void CRulesPageBase::ExchangeText(CDataExchange* pDX, UINT id, CRecordText& value, int maxBytes)
{
    if (!Exchanges(pDX, id))
        return;
    DDX_Text(pDX, id, value);
    DDV_MaxChars(pDX, value, maxBytes);
}

void CRulesPageBase::ExchangeCheck(CDataExchange* pDX, UINT id, int& value)
{
    if (Exchanges(pDX, id))
        DDX_Check(pDX, id, value);
}

void CRulesPageBase::ExchangeComboPos(CDataExchange* pDX, UINT id, int& pos)
{
    if (Exchanges(pDX, id))
        DDX_CBIndex(pDX, id, pos);
}

BOOL CRulesPageBase::WasExchanged(UINT id) const
{
    // Also TRUE for a control that was never exchanged, since only skipped ids are recorded.
    return std::find(m_skipped.begin(), m_skipped.end(), id) == m_skipped.end();
}

void CRulesPageBase::EnableWithLabel(UINT id, BOOL enable)
{
    CWnd* w = GetDlgItem(id);
    if (!w)
        return;
    w->EnableWindow(enable);
    if (QWidget* root = GetSafeHwnd())
        for (QLabel* label : root->findChildren<QLabel*>())
            if (label->buddy() == w->GetSafeHwnd())
                label->setEnabled(enable != FALSE);
}

// The list is emptied first, so when nobody answers it stays empty and every reference maps to
// position 0. The sink lives on the stack, and the fill has to be finished when Query returns.
void CRulesPageBase::CollectFilteredRefs(CFilteredRefs& refs, UINT code, std::uint32_t tagValue, int index)
{
    refs.Clear();
    CRefSink sink(refs);
    CDataRequest request(tagValue, static_cast<IItemSink*>(&sink), index);
    Query(code, request);
}

LRESULT CRulesPageBase::Query(UINT code, CDataRequest& request)
{
    return QuerySiblings(code, reinterpret_cast<LPARAM>(&request));
}

// Clears the skip list at the start of a save, so a page's override must call this before its own
// exchanges; called afterwards, it would forget the controls they skipped and StoreField would
// write those fields.
void CRulesPageBase::DoDataExchange(CDataExchange* pDX)
{
    // The selection of the entry list names the current entry; it is read by the handlers
    // themselves, never stored over the current index.
    if (pDX->m_bSaveAndValidate)
        m_skipped.clear();
    else if (auto* list = GetDlgItemAs<CComboBox>(m_setup.entryList))
        list->SetCurSel(m_nCurrent);
}

BOOL CRulesPageBase::FillReferenceCombo(UINT comboId, UINT code, std::uint32_t tagValue, int pos, int index)
{
    auto* combo = GetDlgItemAs<CComboBox>(comboId);
    if (!combo)
        return FALSE;
    combo->ResetContent();
    combo->AddString(vorn::LoadResString(IDS_RULES_NONE));
    CDataRequest request(tagValue, static_cast<IItemSink*>(combo), index);
    BOOL answered = Query(code, request) != 0;
    // The selection waits for the fill, because the position does not exist in the combo before.
    // With no answer the combo holds just the "无" item.
    combo->SetCurSel(pos);
    return answered;
}

BOOL CRulesPageBase::FillCombos()
{
    CNotifyGuard guard(*this);
    auto* list = GetDlgItemAs<CComboBox>(m_setup.entryList);
    if (!list)
        return FALSE;
    list->ResetContent();
    // The sheet offers the request to this page as well, whose own table answers it with the entry
    // names.
    CDataRequest request(m_setup.tag, static_cast<IItemSink*>(list));
    BOOL answered = Query(WMU_FILLCOMBO, request) != 0;
    list->SetCurSel(m_nCurrent);
    // FillReferenceCombos stands first so that the reference combos are filled even when the entry
    // list got no answer.
    return FillReferenceCombos() && answered;
}

// A failed validation leaves the record untouched. An index outside the table is validated but
// commits nothing.
BOOL CRulesPageBase::StoreEntry(int index)
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (index >= 0 && index < EntryCount())
        CommitEntry(index);
    return TRUE;
}

BOOL CRulesPageBase::StoreCurrent()
{
    if (m_nCurrent == -1 && !m_setup.validateWithoutEntry)
        return TRUE;
    return StoreEntry(m_nCurrent);
}

// The index must lie inside the table, as ShowEntry and EntryName use it unchecked.
void CRulesPageBase::LoadEntry(int index)
{
    m_nCurrent = index;
    // Must be empty before ShowEntry, whose StoreMembers would otherwise leave out fields that
    // were skipped for the previous entry.
    m_skipped.clear();
    m_bEntryEdited = FALSE;
    // Fills the edit members, which UpdateData(FALSE) below then copies to the controls.
    ShowEntry(index);
    CNotifyGuard guard(*this);
    SetDlgItemText(m_setup.group, EntryName(index).ToUiText());
    UpdateData(FALSE);
    UpdateDependentControls();
}

void CRulesPageBase::EnableControls(UINT groupId, BOOL enable)
{
    if (groupId != m_setup.group)
        return;
    CNotifyGuard guard(*this);
    if (CWnd* group = GetDlgItem(groupId))
    {
        group->EnableWindow(enable);
        if (!enable)
            group->SetWindowText("");
    }
    for (UINT id : m_setup.entryControls)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(enable);
    // The labels inside the group follow it (or their buddy, when they have one).
    if (CWnd* group = GetDlgItem(groupId))
        if (QWidget* box = group->GetSafeHwnd())
            for (QLabel* label : box->findChildren<QLabel*>())
                label->setEnabled(enable && (!label->buddy() || label->buddy()->isEnabled()));
    if (CWnd* w = GetDlgItem(m_setup.rename))
        w->EnableWindow(enable);
    if (m_setup.remove)
        if (CWnd* w = GetDlgItem(m_setup.remove))
            w->EnableWindow(enable && m_setup.addAndDelete && !m_setup.hideDelete);
    // Without addFollowsEntries the Add button keeps its state, so an empty table can still get
    // its first entry.
    if (m_setup.add && m_setup.addFollowsEntries)
        if (CWnd* w = GetDlgItem(m_setup.add))
            w->EnableWindow(enable && m_setup.addAndDelete);
    // Comes after the enabling above, so that a hidden button ends up disabled whatever the lists
    // contain; the page's dependent controls then have the last word.
    ApplyButtonState();
    UpdateDependentControls();
}

BOOL CRulesPageBase::EntryControlsEnabled() const
{
    CWnd* group = GetDlgItem(m_setup.group);
    return group && group->IsWindowEnabled();
}

void CRulesPageBase::ApplyButtonState()
{
    std::vector<UINT> hidden;
    if (!m_setup.addAndDelete)
        hidden = {m_setup.add, m_setup.remove};
    else if (m_setup.hideDelete)
        hidden = {m_setup.remove};
    else
        return;
    for (UINT id : hidden)
        if (CWnd* w = id ? GetDlgItem(id) : nullptr)
        {
            w->EnableWindow(FALSE);
            w->ShowWindow(SW_HIDE);
        }
}

BOOL CRulesPageBase::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return FALSE;
    CancelToClose();
    {
        CNotifyGuard guard(*this);
        // Puts the members into the controls before StoreCurrent below reads them back; otherwise
        // the current entry would be stored from controls that were never filled.
        UpdateData(FALSE);
        SetSpinRanges();
    }
    if (!FillCombos())
        return FALSE;
    if (EntryCount() > 0)
    {
        // The table may have become shorter: current 5 with three entries left becomes -1, and
        // entry 0 is shown.
        if (m_nCurrent >= EntryCount())
            m_nCurrent = -1;
        if (StoreCurrent())
        {
            LoadEntry(m_nCurrent == -1 ? 0 : m_nCurrent);
            RefreshEntry();
        }
        // Runs even when storing failed, so the user can correct the rejected value.
        EnableControls(m_setup.group, TRUE);
    }
    else
        EnableControls(m_setup.group, FALSE);
    return TRUE;
}

BOOL CRulesPageBase::OnKillActive()
{
    if (m_nCurrent == -1)
        return CPropertyPage::OnKillActive();
    // FALSE from a failed validation keeps this page active.
    return StoreEntry(m_nCurrent);
}

void CRulesPageBase::OnSelChangeEntry()
{
    auto* list = GetDlgItemAs<CComboBox>(m_setup.entryList);
    if (!list)
        return;
    const int chosen = list->GetCurSel();
    if (chosen < 0 || chosen >= EntryCount())
        return;
    if (StoreCurrent())
    {
        LoadEntry(chosen);
        RefreshEntry();
    }
    else
    {
        CNotifyGuard guard(*this);
        // The list already shows the new choice, so a rejected change has to put the old entry
        // back.
        list->SetCurSel(m_nCurrent);
    }
}

BOOL CRulesPageBase::AskName(UINT captionId, const CRecordText& initial, CRecordText& name)
{
    CNameEntryDlg dlg(this);
    dlg.SetCaption(vorn::LoadResString(captionId));
    dlg.SetPrompt(vorn::LoadResString(m_setup.prompt));
    // The field width counts the closing NUL: 32 leaves 31 for the name.
    dlg.SetName(initial, m_setup.nameWidth - 1);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    name = dlg.GetName();
    return !name.empty();
}

int CRulesPageBase::FindName(const CRecordText& name) const
{
    for (int i = 0; i < EntryCount(); ++i)
        if (EntryName(i) == name)
            return i;
    return -1;
}

void CRulesPageBase::OnAdd()
{
    // Reading the controls first stops the command while a value is invalid, before the table has
    // changed.
    if (!m_setup.addAndDelete || !UpdateData(TRUE))
        return;
    CRecordText name;
    if (!AskName(m_setup.addCaption, CRecordText(), name))
        return;
    if (FindName(name) >= 0)
    {
        AfxMessageBox(m_setup.nameExists, MB_OK);
        return;
    }
    if (IsWindowVisible())
        SetModified(TRUE);
    AppendEntry(name);
    const int added = EntryCount() - 1;
    CDataRequest notice(m_setup.tag, nullptr, added);
    Query(WMU_ENTRYADDED, notice);
    FillCombos();
    // m_nCurrent still names the previous entry here, so its pending edits are stored before the
    // new one is loaded.
    if (StoreCurrent())
    {
        LoadEntry(added);
        RefreshEntry();
    }
    // The first entry ends the empty state in which the entry controls were disabled.
    if (EntryCount() == 1)
        EnableControls(m_setup.group, TRUE);
}

void CRulesPageBase::OnRename()
{
    if (m_nCurrent < 0 || m_nCurrent >= EntryCount() || !UpdateData(TRUE))
        return;
    const CRecordText current = EntryName(m_nCurrent);
    CRecordText name;
    // An unchanged name leaves here, since FindName would find the entry itself and report a
    // duplicate.
    if (!AskName(m_setup.renameCaption, current, name) || name == current)
        return;
    if (FindName(name) >= 0)
    {
        AfxMessageBox(m_setup.nameExists, MB_OK);
        return;
    }
    if (IsWindowVisible())
        SetModified(TRUE);
    SetEntryName(m_nCurrent, name);
    FillCombos();
    if (StoreEntry(m_nCurrent))
    {
        LoadEntry(m_nCurrent);
        RefreshEntry();
    }
}

void CRulesPageBase::OnDelete()
{
    if (!m_setup.addAndDelete || m_setup.hideDelete || m_nCurrent < 0 || m_nCurrent >= EntryCount())
        return;
    // The name is an argument of the message, never a format.
    if (AfxMessageBoxFormat(IDS_RULES_CONFIRM_DELETE, {EntryName(m_nCurrent).ToUiText()}, MB_YESNO) != IDYES)
        return;
    if (IsWindowVisible())
        SetModified(TRUE);
    const int deleted = m_nCurrent;
    RemoveEntry(deleted);
    // Nothing may stay current at this point, or a later store would write the deleted entry's
    // members into the record that moved up to its index.
    m_nCurrent = -1;
    FillCombos();
    CDataRequest notice(m_setup.tag, nullptr, deleted);
    // Carries the index from before the removal, by which the pages, this one included, renumber
    // their references.
    Query(WMU_ENTRYDELETED, notice);
    if (EntryCount() > 0)
    {
        if (!CheckBeforeShowingNext())
            return;
        // Deleting 2 of five entries shows index 2, formerly 3; deleting 4, the last one, shows 3.
        LoadEntry(deleted < EntryCount() ? deleted : EntryCount() - 1);
        RefreshEntry();
    }
    else
    {
        m_nCurrent = -1;
        // Empties the edit members so that the disabled controls do not go on showing the deleted
        // entry's values.
        ResetMembers();
        {
            CNotifyGuard guard(*this);
            UpdateData(FALSE);
        }
        EnableControls(m_setup.group, FALSE);
    }
}

void CRulesPageBase::OnControlChange()
{
    // Changes on a page that is not visible do not come from the user. m_bEntryEdited makes
    // CommitEntry write the record even if its values compare equal to those shown.
    if (IsWindowVisible())
    {
        SetModified(TRUE);
        m_bEntryEdited = TRUE;
    }
}
