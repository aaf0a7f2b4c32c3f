/*
 * Serves the section that holds one record: it reads and writes it, keeps its references valid and
 * answers the other pages that ask about it. Record() takes the front of the table, so the table
 * must hold an entry before the methods here use it. Changes arrive as requests in OnPageRequest
 * and as deletions in RenumberRecord, while SetPartCount sends its own notice to the pages that
 * refer to parts.
 */
#include "PropPageBasicRules.h"

#include "CodePage.h"
#include "StringTable.h"
#include "Tag.h"

#include "ui_PropPageBasicRules.h"

#include <algorithm>
#include <array>

namespace
{
using UnitRef = std::int32_t CRulesRecord::*;

// Units that must be land units, and the one that must be a sea unit.
constexpr std::array<UnitRef, 7> kLandUnits = {
    &CRulesRecord::m_advancedBarbarianUnit, &CRulesRecord::m_basicBarbarianUnit, &CRulesRecord::m_battleCreatedUnit,
    &CRulesRecord::m_startingExplorer,      &CRulesRecord::m_startingUnit1,      &CRulesRecord::m_startingUnit2,
    &CRulesRecord::m_flagUnit,
};
constexpr UnitRef kSeaUnit = &CRulesRecord::m_barbarianSeaUnit;
// Units of any class.
constexpr std::array<UnitRef, 2> kAnyUnits = {&CRulesRecord::m_capturedUnit, &CRulesRecord::m_armyUnit};

// Limits of a single part's quantity, not of the number of parts, which kMaxParts bounds.
constexpr std::int32_t kMinQuantity = 0, kMaxQuantity = 100;

RulesPageSetup BasicRulesSetup()
{
    RulesPageSetup s;
    s.tag = tag::RULE;
    s.addAndDelete = false;
    return s;
}
} // namespace

CPropPageBasicRules::CPropPageBasicRules() : CRulesPage(IDD, BasicRulesSetup())
{
    // PSP_PREMATURE asks for the page to be created together with its sheet, not at its first
    // activation.
    m_psp.dwFlags |= PSP_PREMATURE;
    SetLayout<Ui::PropPageBasicRulesLayout>();
    ResetSection();
}

void CPropPageBasicRules::ReadSection(CByteStream& file, const CVersionRecord& version)
{
    // Resetting first means that an unreadable header or a count of 0 leaves defaults and not the
    // record of the file read before.
    ResetSection();
    std::uint32_t tagValue = 0;
    std::int32_t count = 0;
    if (!ReadSectionHeader(file, tagValue, count))
        return;
    // With a count of 3 the first record is read and two are skipped, which leaves the stream
    // behind the whole section.
    if (count >= 1)
    {
        Record().Read(file);
        SkipRecords(file, count - 1);
    }
    CRulesRecord& r = Record();
    const std::int64_t v = version.FileVersion();
    // The fixed values replace whatever Read left in these fields. The version steps add up: a 2.8
    // file gets these five and the upgrade cost below, a 3.0 file only the latter. They also run
    // when the count was 0.
    if (v < FileVersion(2, 9))
    {
        r.m_borderFactor = 10;
        r.m_futureTechValue = 400;
        r.m_goldenAgeDuration = 20;
        r.m_maxResearchTime = 40;
        r.m_minResearchTime = 4;
    }
    if (v < FileVersion(12, 5))
        r.m_upgradeCost = 2;
}

void CPropPageBasicRules::WriteSection(CByteStream& file)
{
    WriteSectionHeader(file, tag::RULE, 1);
    Record().Write(file);
}

void CPropPageBasicRules::SetPartCount(int count)
{
    count = std::clamp(count, 0, CRulesRecord::kMaxParts);
    std::vector<std::int32_t>& quantities = Record().m_partQuantities;
    // An unchanged count ends here, so no notice goes out and the quantities stay untouched.
    if (count == static_cast<int>(quantities.size()))
        return;
    // The clamp after the resize covers the kept quantities too: a 150 becomes 100.
    quantities.resize(static_cast<std::size_t>(count), 0);
    for (std::int32_t& q : quantities)
        q = std::clamp(q, kMinQuantity, kMaxQuantity);
    // Sent after the resize, so a page that asks for the parts in response sees the new list.
    CDataRequest notice(tag::RULE, static_cast<std::intptr_t>(count));
    Query(WMU_PARTCOUNTCHANGED, notice);
}

BOOL CPropPageBasicRules::OnSetActive()
{
    // No entry list: the one record is always the one shown.
    if (!CPropertyPage::OnSetActive())
        return FALSE;
    CancelToClose();
    m_nCurrent = 0;
    ShowEntry(0);
    CNotifyGuard guard(*this);
    UpdateData(FALSE);
    SetSpinRanges();
    return TRUE;
}

int CPropPageBasicRules::OnQuerySiblings(UINT code, CDataRequest* request)
{
    // The one record has no name: nothing to fill or name.
    if (request->GetTag() == tag::RULE && (code == WMU_FILLCOMBO || code == WMU_FILLLIST || code == WMU_GETNAME))
        return 0;
    return CRulesPage::OnQuerySiblings(code, request);
}

// A field that refers to another section must be renumbered here, for units through the arrays
// above, or it names the wrong entry after a deletion.
void CPropPageBasicRules::RenumberRecord(CBasicRulesEntry& record, std::uint32_t tagValue, int deleted)
{
    switch (tagValue)
    {
    case tag::GOOD:
        RenumberRef(record.m_defaultMoneyResource, deleted);
        break;
    case tag::DIFF:
        RenumberRef(record.m_defaultDifficulty, deleted);
        break;
    case tag::PRTO:
        for (UnitRef f : kLandUnits)
            RenumberRef(record.*f, deleted);
        RenumberRef(record.*kSeaUnit, deleted);
        for (UnitRef f : kAnyUnits)
            RenumberRef(record.*f, deleted);
        break;
    default:
        break;
    }
}

int CPropPageBasicRules::OnPageRequest(UINT code, CDataRequest* request)
{
    const std::uint32_t t = request->GetTag();
    CRulesRecord& r = Record();
    if (t == tag::PRTO)
    {
        const int unit = request->GetIndex();
        if (code == WMU_UNITCLASSCHANGED)
        {
            // The data is the unit's new class, 0 for land and 1 for sea. A change to 1 clears the
            // land references to the unit, a change to 0 the sea reference, and any other class
            // both; the kAnyUnits fields stay.
            const auto unitClass = request->GetData();
            if (unitClass != 0)
                for (UnitRef f : kLandUnits)
                    if (r.*f == unit)
                        r.*f = -1;
            if (unitClass != 1 && r.*kSeaUnit == unit)
                r.*kSeaUnit = -1;
            return 0;
        }
        if (code == WMU_GETUNITUSERS)
        {
            // Only the fields bound to a class count as users; m_capturedUnit and m_armyUnit do
            // not.
            bool used = r.*kSeaUnit == unit;
            for (UnitRef f : kLandUnits)
                used = used || r.*f == unit;
            if (!used)
                return 0;
            if (auto* user = request->GetDataPtr<std::string>())
                *user = vorn::LoadResString(IDS_USED_BY_RULES);
            return 1;
        }
        return 0;
    }
    if (t != tag::RULE)
        return 0;
    switch (code)
    {
    // Hands out the address of the live record, not a copy. It travels as void*, so the receiver
    // must cast it back to CRulesRecord*.
    case WMU_GETENTRY:
        if (!request->GetData())
            return 0;
        *request->GetDataPtr<void*>() = static_cast<CRulesRecord*>(&r);
        return 1;
    case WMU_GETCITYLEVELNAMES:
        if (auto* names = request->GetDataPtr<std::vector<std::string>>())
            for (const auto& name : r.m_levelNames)
                names->push_back(sys::CodePageToUtf8(name.Text()));
        return 1;
    case WMU_FILLPARTS:
    case WMU_FILLPARTLIST:
        if (IItemSink* sink = request->GetSink())
        {
            for (std::size_t part = 1; part <= r.m_partQuantities.size(); ++part)
                sink->AddItem(vorn::FormatPrintfId(IDS_PART_NAME, {static_cast<long long>(part)}), 0);
        }
        return 1;
    case WMU_PARTCOUNTCHANGED:
    {
        // With 5 parts left a selection of 7 moves to 4, the last one; with 0 parts a selection of
        // 2 becomes -1, which means none.
        const auto parts = static_cast<int>(request->GetData());
        if (m_nSelectedPart >= parts)
            m_nSelectedPart = parts - 1;
        return 0;
    }
    default:
        return 0;
    }
}
