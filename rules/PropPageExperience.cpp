/*
 * Edits the hit points and retreat chance of an experience level. Values go from the record to two
 * members, from there to the edits, and back the same way, with one pair of limits per value
 * shared by the exchange, the up-downs and the storing. Names and selection are left to the base
 * page, and the table never keeps more than four levels after a read.
 */
#include "PropPageExperience.h"

#include "Edit.h"
#include "SpinButtonCtrl.h"
#include "StringTable.h"
#include "Tag.h"

#include "ui_PropPageExperience.h"

#include <algorithm>

namespace
{
enum : UINT
{
    IDC_LEVEL_LIST = 1188,
    IDC_RENAME = 1189,
    IDC_DELETE = 1742,
    IDC_ADD = 1743,
    IDC_LEVEL_GROUP = 1530,
    IDC_HITPOINTS = 1532,
    IDC_HITPOINTS_SPIN = 1533,
    IDC_RETREAT = 1535,
    IDC_RETREAT_SPIN = 1536,
};
// Hit points start at 1, not 0, so the reset value and the member initialiser have to stay at 1 or
// above.
constexpr int kHitPointsMin = 1, kHitPointsMax = 20;
constexpr int kRetreatMin = 0, kRetreatMax = 100;

RulesPageSetup ExperienceSetup()
{
    RulesPageSetup s;
    s.tag = tag::EXPR;
    s.entryList = IDC_LEVEL_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_LEVEL_GROUP;
    s.entryControls = {IDC_HITPOINTS, IDC_HITPOINTS_SPIN, IDC_RETREAT, IDC_RETREAT_SPIN};
    s.renameCaption = 370;
    s.prompt = 369;
    s.nameExists = 371;
    s.nameWidth = 32;
    s.addAndDelete = false;
    return s;
}
} // namespace

CPropPageExperience::CPropPageExperience() : CRulesPage(IDD, ExperienceSetup())
{
    SetLayout<Ui::PropPageExperienceLayout>();
    MapControlChange(IDC_HITPOINTS, EN_CHANGE);
    MapControlChange(IDC_RETREAT, EN_CHANGE);
    ResetSection();
}

void CPropPageExperience::MakeDefaultLevels()
{
    // The levels come from the default string, so its names decide how many are made; the limit of
    // four is applied in AfterRead, not here.
    MakeNamedEntries(IDS_DEFAULT_LEVELS);
}

void CPropPageExperience::ResetMembers()
{
    // A reset to 0 would fall below the lower limit and fail the check in DoDataExchange.
    m_nHitPointsBase = 1;
    m_nRetreatChance = 0;
}

void CPropPageExperience::AfterRead(const CVersionRecord&)
{
    // Levels past the fourth are dropped whatever the file version; fewer than four are kept as
    // read.
    if (m_table.size() > static_cast<std::size_t>(kMaxLevels))
        m_table.resize(kMaxLevels);
}

void CPropPageExperience::DoDataExchange(CDataExchange* pDX)
{
    CRulesPage::DoDataExchange(pDX);
    ExchangeInt(pDX, IDC_HITPOINTS, m_nHitPointsBase, kHitPointsMin, kHitPointsMax);
    ExchangeInt(pDX, IDC_RETREAT, m_nRetreatChance, kRetreatMin, kRetreatMax);
}

void CPropPageExperience::SetSpinRanges()
{
    if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(IDC_HITPOINTS_SPIN))
        spin->SetRange(kHitPointsMin, kHitPointsMax);
    if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(IDC_RETREAT_SPIN))
        spin->SetRange(kRetreatMin, kRetreatMax);
}

void CPropPageExperience::LoadMembers(const CExperienceRecord& record)
{
    // Copied without a check, so a member can be out of range until it is exchanged or stored.
    m_nHitPointsBase = record.m_hitPointsBase;
    m_nRetreatChance = record.m_retreatChance;
}

void CPropPageExperience::StoreMembers(CExperienceRecord& record)
{
    // Hit points of 0 are handed on as 1 and 25 as 20; a retreat chance of 120 becomes 100 below.
    StoreField(IDC_HITPOINTS, record.m_hitPointsBase,
               std::clamp(m_nHitPointsBase, kHitPointsMin, kHitPointsMax));
    StoreField(IDC_RETREAT, record.m_retreatChance, std::clamp(m_nRetreatChance, kRetreatMin, kRetreatMax));
}
