/*
 * Edits a mission's performers, key, base cost and description. The record holds the performers as
 * bit flags, which LoadMembers splits into two check boxes and StoreMembers joins again, while the
 * other values pass through members of their own. After a read, AfterRead limits the table to nine
 * missions and gives those of older files their base costs. The list of missions itself is handled
 * by the base page from the setup given here.
 */
#include "PropPageEspionage.h"

#include "Button.h"
#include "Edit.h"
#include "SpinButtonCtrl.h"
#include "StringTable.h"
#include "Tag.h"

#include "ui_PropPageEspionage.h"

#include <algorithm>

namespace
{
enum : UINT
{
    IDC_MISSION_LIST = 1260,
    IDC_RENAME = 1261,
    IDC_MISSION_GROUP = 1262,
    IDC_PERFORMERS_GROUP = 1263,
    IDC_DIPLOMATS = 1264,
    IDC_SPIES = 1265,
    IDC_DESCRIPTION = 1267,
    IDC_QUENDEX = 1618,
    IDC_DELETE = 1716,
    IDC_ADD = 1717,
    IDC_BASE_COST = 1738,
    IDC_BASE_COST_SPIN = 1739,
};
constexpr int kKeyBytes = 31;
constexpr int kDescriptionBytes = 127;
// Base costs of missions 0..8 in files below 2.10.
constexpr std::int32_t kOldBaseCosts[] = {20, 10, 10, 1, 60, 10, 100, 10, 80};

RulesPageSetup EspionageSetup()
{
    RulesPageSetup s;
    s.tag = tag::ESPN;
    s.entryList = IDC_MISSION_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_MISSION_GROUP;
    s.entryControls = {IDC_PERFORMERS_GROUP, IDC_DIPLOMATS,      IDC_SPIES,      IDC_QUENDEX,
                       IDC_BASE_COST,        IDC_BASE_COST_SPIN, IDC_DESCRIPTION};
    s.renameCaption = 354;
    s.prompt = 353;
    s.nameExists = 355;
    s.nameWidth = 64;
    s.addAndDelete = false;
    return s;
}
} // namespace

CPropPageEspionage::CPropPageEspionage() : CRulesPage(IDD, EspionageSetup())
{
    SetLayout<Ui::PropPageEspionageLayout>();
    for (UINT id : {IDC_QUENDEX, IDC_BASE_COST, IDC_DESCRIPTION})
        MapControlChange(id, EN_CHANGE);
    // Check boxes report a change as a click, so they need a different notification from the edits
    // above.
    for (UINT id : {IDC_DIPLOMATS, IDC_SPIES})
        MapControlChange(id, BN_CLICKED);
    ResetSection();
}

void CPropPageEspionage::MakeDefaultMissions()
{
    MakeNamedEntries(IDS_DEFAULT_MISSIONS);
}

void CPropPageEspionage::ResetMembers()
{
    m_nDiplomats = m_nSpies = 0;
    m_strDescription = CRecordText();
    m_strQuendexKey = CRecordText();
    m_nBaseCost = 0;
}

void CPropPageEspionage::AfterRead(const CVersionRecord& version)
{
    // The table is cut to nine missions before the costs are filled in; a shorter table is not
    // padded.
    if (m_table.size() > static_cast<std::size_t>(kMaxMissions))
        m_table.resize(kMaxMissions);
    // The costs go by position and replace what the record held: mission 4 gets 60 and mission 6
    // gets 100. The double bound keeps the loop inside a table with fewer than nine missions.
    if (version.FileVersion() < FileVersion(2, 10))
        for (std::size_t i = 0; i < m_table.size() && i < std::size(kOldBaseCosts); ++i)
            m_table[i].m_baseCost = kOldBaseCosts[i];
}

void CPropPageEspionage::DoDataExchange(CDataExchange* pDX)
{
    CRulesPage::DoDataExchange(pDX);
    // The boxes and texts go through without limits of value, but the texts have a byte limit; the
    // base cost is checked against 0 to 1000.
    ExchangeCheck(pDX, IDC_DIPLOMATS, m_nDiplomats);
    ExchangeCheck(pDX, IDC_SPIES, m_nSpies);
    ExchangeText(pDX, IDC_QUENDEX, m_strQuendexKey, kKeyBytes);
    ExchangeInt(pDX, IDC_BASE_COST, m_nBaseCost, kMinCost, kMaxCost);
    ExchangeText(pDX, IDC_DESCRIPTION, m_strDescription, kDescriptionBytes);
}

void CPropPageEspionage::SetSpinRanges()
{
    // Uses the same constants as the exchange and the storing, so the arrows stay within what
    // those accept.
    if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(IDC_BASE_COST_SPIN))
        spin->SetRange(kMinCost, kMaxCost);
}

void CPropPageEspionage::LoadMembers(const CEspionageRecord& r)
{
    // The masked flag is turned into exactly 1 or 0, the state a check box takes, whatever the
    // bit's own value is.
    m_nDiplomats = (r.m_performers & CEspionageRecord::PERFORMER_DIPLOMAT) ? 1 : 0;
    m_nSpies = (r.m_performers & CEspionageRecord::PERFORMER_SPY) ? 1 : 0;
    m_strQuendexKey = CRecordText::FromBytes(r.m_quendexKey.Text());
    m_nBaseCost = r.m_baseCost;
    m_strDescription = CRecordText::FromBytes(r.m_description.Text());
}

void CPropPageEspionage::StoreMembers(CEspionageRecord& r)
{
    // The mask is built from the boxes alone and not merged into the old one, so clearing a box
    // really removes its flag. Both ticked gives both flags, neither gives 0.
    r.m_performers = (m_nDiplomats == 1 ? CEspionageRecord::PERFORMER_DIPLOMAT : 0u) |
                     (m_nSpies == 1 ? CEspionageRecord::PERFORMER_SPY : 0u);
    r.m_quendexKey.SetText(m_strQuendexKey.Bytes());
    // A base cost of 1500 loaded from a record is handed on as 1000.
    StoreField(IDC_BASE_COST, r.m_baseCost, std::clamp(m_nBaseCost, kMinCost, kMaxCost));
    r.m_description.SetText(m_strDescription.Bytes());
}
