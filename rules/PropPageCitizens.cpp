/*
 * Edits the citizen types and lets the user make one of them the default. LoadMembers copies a
 * record into the members, DoDataExchange moves these to and from the controls, and StoreMembers
 * writes them back. The default mark spans the whole table, so m_nDefaultState has three values: 1
 * when the shown citizen is the default, 2 when another one is, 0 when none is. OnDefaultCitizen
 * changes it and ShowDefaultState brings the check box in line.
 */
#include "PropPageCitizens.h"

#include "Button.h"
#include "ComboBox.h"
#include "DdxHelpers.h"
#include "Edit.h"
#include "MessageBox.h"
#include "SpinButtonCtrl.h"
#include "Tag.h"

#include "ui_PropPageCitizens.h"

#include <algorithm>

namespace
{
enum : UINT
{
    IDC_CITIZEN_LIST = 1464,
    IDC_RENAME = 1465,
    IDC_DELETE = 1466,
    IDC_ADD = 1467,
    IDC_CITIZEN_GROUP = 1468,
    IDC_PLURAL = 1470,
    IDC_PREREQUISITE = 1472,
    IDC_DEFAULT = 1473,
    IDC_LUXURIES = 1474,
    IDC_RESEARCH = 1475,
    IDC_TAXES = 1476,
    IDC_BONUS_GROUP = 1477,
    IDC_LUXURIES_SPIN = 1481,
    IDC_RESEARCH_SPIN = 1482,
    IDC_TAXES_SPIN = 1483,
    IDC_CORRUPTION = 1485,
    IDC_CORRUPTION_SPIN = 1486,
    IDC_CONSTRUCTION = 1488,
    IDC_CONSTRUCTION_SPIN = 1489,
    IDC_QUENDEX = 1637,
};
constexpr int kBonusMin = -10, kBonusMax = 10;
constexpr int kTextBytes = 31;
// DoDataExchange pairs these with its list of members by position, so both must keep the same
// order and length.
constexpr UINT kBonusEdits[] = {IDC_LUXURIES, IDC_RESEARCH, IDC_TAXES, IDC_CORRUPTION, IDC_CONSTRUCTION};
constexpr UINT kBonusSpins[] = {IDC_LUXURIES_SPIN, IDC_RESEARCH_SPIN, IDC_TAXES_SPIN, IDC_CORRUPTION_SPIN,
                                IDC_CONSTRUCTION_SPIN};

RulesPageSetup CitizensSetup()
{
    RulesPageSetup s;
    s.tag = tag::CTZN;
    s.entryList = IDC_CITIZEN_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_CITIZEN_GROUP;
    s.entryControls = {IDC_PLURAL, IDC_QUENDEX, IDC_DEFAULT, IDC_PREREQUISITE, IDC_BONUS_GROUP};
    s.entryControls.insert(s.entryControls.end(), std::begin(kBonusEdits), std::end(kBonusEdits));
    s.entryControls.insert(s.entryControls.end(), std::begin(kBonusSpins), std::end(kBonusSpins));
    s.addCaption = 328;
    s.prompt = 329;
    s.renameCaption = 330;
    s.nameExists = 332;
    s.nameWidth = 32;
    return s;
}
} // namespace

CPropPageCitizens::CPropPageCitizens() : CRulesPage(IDD, CitizensSetup())
{
    SetLayout<Ui::PropPageCitizensLayout>();
    for (UINT id : {IDC_PLURAL, IDC_QUENDEX})
        MapControlChange(id, EN_CHANGE);
    for (UINT id : kBonusEdits)
        MapControlChange(id, EN_CHANGE);
    MapControlChange(IDC_PREREQUISITE, CBN_SELCHANGE);
    // The check box gets its own handler because a click may first need the user's consent to
    // replace another default.
    MapNotify(IDC_DEFAULT, BN_CLICKED, [this] { OnDefaultCitizen(); });
    ResetSection();
}

void CPropPageCitizens::ResetMembers()
{
    m_strPluralName = CRecordText();
    m_nDefaultState = 0;
    m_nPrerequisitePos = 0;
    m_nLuxuries = m_nResearch = m_nTaxes = m_nCorruption = m_nConstruction = 0;
    m_strQuendexKey = CRecordText();
}

void CPropPageCitizens::DoDataExchange(CDataExchange* pDX)
{
    CRulesPage::DoDataExchange(pDX);
    ExchangeText(pDX, IDC_PLURAL, m_strPluralName, kTextBytes);
    ExchangeText(pDX, IDC_QUENDEX, m_strQuendexKey, kTextBytes);
    ExchangeCheck(pDX, IDC_DEFAULT, m_nDefaultState);
    ExchangeComboPos(pDX, IDC_PREREQUISITE, m_nPrerequisitePos);
    int* const bonuses[] = {&m_nLuxuries, &m_nResearch, &m_nTaxes, &m_nCorruption, &m_nConstruction};
    for (std::size_t i = 0; i < std::size(kBonusEdits); ++i)
        ExchangeInt(pDX, kBonusEdits[i], *bonuses[i], kBonusMin, kBonusMax);
}

void CPropPageCitizens::SetSpinRanges()
{
    for (UINT id : kBonusSpins)
        if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(id))
            spin->SetRange(kBonusMin, kBonusMax);
}

BOOL CPropPageCitizens::FillReferenceCombos()
{
    return FillReferenceCombo(IDC_PREREQUISITE, WMU_FILLCOMBO, tag::TECH, m_nPrerequisitePos);
}

void CPropPageCitizens::UpdateDependentControls()
{
    // A default citizen has no prerequisite: the combo is disabled here and StoreMembers writes -1
    // for it.
    EnableWithLabel(IDC_PREREQUISITE, EntryControlsEnabled() && m_nDefaultState != 1);
}

int CPropPageCitizens::OtherDefault() const
{
    // Finds the first default apart from the shown entry. With no entry shown (m_nCurrent below 0)
    // nothing is left out.
    for (int i = 0; i < static_cast<int>(m_table.size()); ++i)
        if (i != m_nCurrent && m_table[static_cast<std::size_t>(i)].m_defaultCitizen != 0)
            return i;
    return -1;
}

void CPropPageCitizens::LoadMembers(const CCitizenRecord& r)
{
    m_strPluralName = CRecordText::FromBytes(r.m_pluralName.Text());
    m_nDefaultState = r.m_defaultCitizen != 0 ? 1 : 0;
    // OtherDefault leaves out m_nCurrent, so that must already be the index of the record being
    // loaded.
    if (m_nDefaultState != 1 && OtherDefault() >= 0)
        m_nDefaultState = 2;
    m_nPrerequisitePos = ComboPosFromRef(r.m_prerequisite);
    m_nLuxuries = r.m_luxuries;
    m_nResearch = r.m_research;
    m_nTaxes = r.m_taxes;
    m_nCorruption = r.m_corruption;
    m_nConstruction = r.m_construction;
    m_strQuendexKey = CRecordText::FromBytes(r.m_quendexKey.Text());
}

void CPropPageCitizens::StoreMembers(CCitizenRecord& r)
{
    r.m_pluralName.SetText(m_strPluralName.Bytes());
    // State 2 is for display only and is stored as 0, since the mark belongs to the other record.
    r.m_defaultCitizen = m_nDefaultState == 1 ? 1 : 0;
    r.m_prerequisite = m_nDefaultState == 1 ? -1 : RefFromComboPos(m_nPrerequisitePos);
    StoreField(IDC_LUXURIES, r.m_luxuries, std::clamp(m_nLuxuries, kBonusMin, kBonusMax));
    StoreField(IDC_RESEARCH, r.m_research, std::clamp(m_nResearch, kBonusMin, kBonusMax));
    StoreField(IDC_TAXES, r.m_taxes, std::clamp(m_nTaxes, kBonusMin, kBonusMax));
    StoreField(IDC_CORRUPTION, r.m_corruption, m_nCorruption);
    StoreField(IDC_CONSTRUCTION, r.m_construction, m_nConstruction);
    r.m_quendexKey.SetText(m_strQuendexKey.Bytes());
}

void CPropPageCitizens::RenumberRecord(CCitizenRecord& r, std::uint32_t t, int deleted)
{
    if (t == tag::TECH)
        RenumberRef(r.m_prerequisite, deleted);
}

// The shown combo position is a copy apart from the record. If only the record were renumbered,
// the next StoreMembers would write the outdated reference back.
void CPropPageCitizens::RenumberMembers(std::uint32_t t, int deleted)
{
    if (t == tag::TECH)
        RenumberPos(m_nPrerequisitePos, deleted);
}

void CPropPageCitizens::ShowDefaultState()
{
    // State 1 is kept as it is; 0 and 2 are worked out again from the table, because another entry
    // may have gained or lost the mark.
    if (m_nDefaultState != 1)
        m_nDefaultState = OtherDefault() >= 0 ? 2 : 0;
    {
        // The inner block ends the guard before the dependent controls are updated.
        CNotifyGuard guard(*this);
        CheckDlgButton(IDC_DEFAULT, m_nDefaultState);
    }
    UpdateDependentControls();
}

void CPropPageCitizens::OnDefaultCitizen()
{
    // UpdateData(TRUE) overwrites m_nDefaultState with what the click made of the check box. The
    // decision below needs the state from before the click, so it is saved here and put back
    // afterwards.
    const int remembered = m_nDefaultState;
    // With no entry or with invalid input in a control, the click is undone: the old state returns
    // and the box is redrawn.
    if (m_nCurrent < 0 || !UpdateData(TRUE))
    {
        m_nDefaultState = remembered;
        ShowDefaultState();
        return;
    }
    m_nDefaultState = remembered;
    // A click on the current default takes the mark away, which leaves the table without one
    // unless another entry has it too.
    if (remembered == 1)
    {
        m_nDefaultState = 0;
        OnControlChange();
    }
    else if (const int other = OtherDefault(); other < 0)
    {
        m_nDefaultState = 1;
        OnControlChange();
    }
    else if (AfxMessageBoxFormat(IDS_REPLACE_DEFAULT, {EntryName(other).ToUiText(), EntryName(m_nCurrent).ToUiText()},
                                 MB_YESNO) == IDYES)
    {
        // The other record is not the one on show, so its mark is cleared directly in the table.
        // With entry 0 as default and entry 3 shown, Yes clears 0 and sets the state to 1; No
        // changes no record.
        m_table[static_cast<std::size_t>(other)].m_defaultCitizen = 0;
        m_nDefaultState = 1;
        OnControlChange();
    }
    // Needed after a No as well: the click has already altered the box, and this puts it back to
    // state 2.
    ShowDefaultState();
}
