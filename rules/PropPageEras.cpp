/*
 * Edits an era's key and its researcher titles, which the record keeps as a packed list and the
 * page shows as five slots with a tick box and an edit. Ticks must run without a gap from the
 * first slot: a click goes through OnResearcherCheck, which exchanges the controls, clears ticks
 * after a gap and then updates the enabling. LoadMembers spreads the list over the slots and
 * StoreMembers packs it again.
 */
#include "PropPageEras.h"

#include "Button.h"
#include "Edit.h"
#include "Tag.h"

#include "ui_PropPageEras.h"

namespace
{
enum : UINT
{
    IDC_ERA_LIST = 1132,
    IDC_RENAME = 1133,
    IDC_DELETE = 1134,
    IDC_ADD = 1135,
    IDC_RESEARCHER_GROUP = 1505,
    IDC_ERA_GROUP = 1506,
    IDC_QUENDEX = 1616,
};
struct SlotIds
{
    UINT tick, name;
};
// The fifth pair lies outside the run of the first four and has its name below its tick, so the
// numbers are listed rather than computed.
constexpr SlotIds kSlotIds[CPropPageEras::kSlots] = {
    {1507, 1508}, {1509, 1510}, {1511, 1512}, {1513, 1514}, {1378, 1361},
};
constexpr int kTextBytes = 31;

RulesPageSetup ErasSetup()
{
    RulesPageSetup s;
    s.tag = tag::ERAS;
    s.entryList = IDC_ERA_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_ERA_GROUP;
    // Only the first tick box belongs to the entry controls. The other ticks and the name edits
    // also depend on the slots' state, so UpdateDependentControls enables them.
    s.entryControls = {IDC_QUENDEX, IDC_RESEARCHER_GROUP, kSlotIds[0].tick};
    s.renameCaption = 362;
    s.prompt = 361;
    s.nameExists = 363;
    s.nameWidth = 64;
    s.addAndDelete = false;
    return s;
}
} // namespace

CPropPageEras::CPropPageEras() : CRulesPage(IDD, ErasSetup())
{
    SetLayout<Ui::PropPageErasLayout>();
    MapControlChange(IDC_QUENDEX, EN_CHANGE);
    for (const SlotIds& ids : kSlotIds)
    {
        MapControlChange(ids.name, EN_CHANGE);
        MapNotify(ids.tick, BN_CLICKED, [this] { OnResearcherCheck(); });
    }
    ResetSection();
}

void CPropPageEras::ResetMembers()
{
    m_slots = {};
    m_strQuendexKey = CRecordText();
}

void CPropPageEras::DoDataExchange(CDataExchange* pDX)
{
    CRulesPage::DoDataExchange(pDX);
    ExchangeText(pDX, IDC_QUENDEX, m_strQuendexKey, kTextBytes);
    for (std::size_t i = 0; i < std::size(kSlotIds); ++i)
    {
        ExchangeCheck(pDX, kSlotIds[i].tick, m_slots[i].ticked);
        ExchangeText(pDX, kSlotIds[i].name, m_slots[i].name, kTextBytes);
    }
}

void CPropPageEras::AfterRead(const CVersionRecord&)
{
    // Eras past the fourth are dropped after reading; a shorter table is left as it is.
    if (m_table.size() > static_cast<std::size_t>(kMaxEras))
        m_table.resize(kMaxEras);
}

void CPropPageEras::LoadMembers(const CEraRecord& r)
{
    m_strQuendexKey = CRecordText::FromBytes(r.m_quendexKey.Text());
    // The names are packed in the record, so the first n slots are ticked: with two names, slots 0
    // and 1 are ticked and the other three are cleared and emptied.
    const int n = r.GetResearcherNameCount();
    for (int i = 0; i < kSlots; ++i)
    {
        Slot& slot = m_slots[static_cast<std::size_t>(i)];
        slot.ticked = i < n ? 1 : 0;
        slot.name = i < n ? CRecordText::FromBytes(r.m_researcherNames[static_cast<std::size_t>(i)].Text())
                          : CRecordText();
    }
}

void CPropPageEras::StoreMembers(CEraRecord& r)
{
    r.m_quendexKey.SetText(m_strQuendexKey.Bytes());
    // Packed: an empty ticked slot is dropped and the later names move up.
    r.ClearResearcherNames();
    // Ticked slots holding A, nothing and C give the record A and C, so the next load ticks slots
    // 0 and 1. Text in an unticked slot is not stored.
    for (const Slot& slot : m_slots)
        if (slot.ticked == 1 && !slot.name.empty())
            r.AddResearcherName(slot.name.Bytes());
}

void CPropPageEras::UpdateDependentControls()
{
    const BOOL enabled = EntryControlsEnabled();
    for (std::size_t i = 0; i < std::size(kSlotIds); ++i)
    {
        // A tick opens its own name edit and the tick box of the next slot, so slots can only be
        // filled in order.
        const BOOL ticked = m_slots[i].ticked == 1;
        if (CWnd* edit = GetDlgItem(kSlotIds[i].name))
            edit->EnableWindow(enabled && ticked);
        if (i + 1 < std::size(kSlotIds))
            if (CWnd* next = GetDlgItem(kSlotIds[i + 1].tick))
                next->EnableWindow(enabled && ticked);
    }
}

void CPropPageEras::UpdateResearcherControls()
{
    // Going forward lets one cleared tick clear the rest: 1,0,1,1,1 becomes 1,0,0,0,0. The names
    // are left in their slots, since StoreMembers skips unticked ones.
    for (std::size_t i = 1; i < m_slots.size(); ++i)
        if (m_slots[i - 1].ticked != 1)
            m_slots[i].ticked = 0;
    {
        CNotifyGuard guard(*this);
        for (std::size_t i = 0; i < std::size(kSlotIds); ++i)
            CheckDlgButton(kSlotIds[i].tick, m_slots[i].ticked);
    }
    UpdateDependentControls();
}

void CPropPageEras::OnResearcherCheck()
{
    // The exchange below overwrites the slots' ticks, so the state before the click is kept first.
    std::array<int, kSlots> remembered{};
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        remembered[i] = m_slots[i].ticked;
    if (m_nCurrent >= 0 && UpdateData(TRUE))
    {
        OnControlChange();
        UpdateResearcherControls();
        return;
    }
    // Without a current era, or when the exchange fails, the old ticks return to the slots and the
    // boxes, which undoes the click.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i].ticked = remembered[i];
    CNotifyGuard guard(*this);
    for (std::size_t i = 0; i < std::size(kSlotIds); ++i)
        CheckDlgButton(kSlotIds[i].tick, m_slots[i].ticked);
}
