/*
 * Edits a cultural opinion through five numeric edits with up-downs. LoadMembers copies the record
 * into the page's members, DoDataExchange moves them to the controls or back with a range check,
 * and StoreMembers returns them to the record within the limits. The setup structure hands the
 * control and string numbers to the base page, which owns the list of entries. Changing a limit
 * affects the exchange, the up-downs and the storing together, because all three use the same
 * constants.
 */
#include "PropPageCulture.h"

#include "Button.h"
#include "Edit.h"
#include "SpinButtonCtrl.h"
#include "Tag.h"

#include "ui_PropPageCulture.h"

#include <algorithm>

namespace
{
enum : UINT
{
    IDC_OPINION_LIST = 1496,
    IDC_RENAME = 1497,
    IDC_DELETE = 1498,
    IDC_ADD = 1499,
    IDC_OPINION_GROUP = 1500,
    IDC_NUMERATOR = 1502,
    IDC_NUMERATOR_SPIN = 1503,
    IDC_DENOMINATOR = 1505,
    IDC_DENOMINATOR_SPIN = 1506,
    IDC_PROPAGANDA = 1508,
    IDC_PROPAGANDA_SPIN = 1509,
    IDC_INITIAL = 1511,
    IDC_INITIAL_SPIN = 1512,
    IDC_CONTINUED = 1516,
    IDC_CONTINUED_SPIN = 1517,
};
// Files below 4.00 hold 8 bytes between the tag and the count.
constexpr std::int64_t kVersionWithoutGap = FileVersion(4, 0);
constexpr std::uint64_t kOldGapBytes = 8;

RulesPageSetup CultureSetup()
{
    RulesPageSetup s;
    s.tag = tag::CULT;
    s.entryList = IDC_OPINION_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_OPINION_GROUP;
    s.entryControls = {IDC_NUMERATOR,  IDC_NUMERATOR_SPIN,  IDC_DENOMINATOR, IDC_DENOMINATOR_SPIN,
                       IDC_PROPAGANDA, IDC_PROPAGANDA_SPIN, IDC_INITIAL,     IDC_INITIAL_SPIN,
                       IDC_CONTINUED,  IDC_CONTINUED_SPIN};
    s.addCaption = 336;
    s.prompt = 337;
    s.renameCaption = 338;
    s.nameExists = 339;
    s.nameWidth = 64;
    s.validateWithoutEntry = true;
    return s;
}
} // namespace

CPropPageCulture::CPropPageCulture() : CRulesPage(IDD, CultureSetup())
{
    SetLayout<Ui::PropPageCultureLayout>();
    // Only the edits are mapped to the change handling; their up-downs have no mapping of their
    // own here.
    for (UINT id : {IDC_NUMERATOR, IDC_DENOMINATOR, IDC_PROPAGANDA, IDC_INITIAL, IDC_CONTINUED})
        MapControlChange(id, EN_CHANGE);
    ResetSection();
}

void CPropPageCulture::ResetMembers()
{
    m_nPropagandaChance = 0;
    // The ratio starts at 1:1, matching the member initialisers in the header, while the chance
    // and both resistances start at 0.
    m_nRatioDenominator = 1;
    m_nRatioNumerator = 1;
    m_nInitialResistance = 0;
    m_nContinuedResistance = 0;
}

void CPropPageCulture::DoDataExchange(CDataExchange* pDX)
{
    CRulesPage::DoDataExchange(pDX);
    constexpr int lo = CCultureRecord::kMinRatioTerm, hi = CCultureRecord::kMaxRatioTerm;
    ExchangeInt(pDX, IDC_NUMERATOR, m_nRatioNumerator, lo, hi);
    ExchangeInt(pDX, IDC_DENOMINATOR, m_nRatioDenominator, lo, hi);
    ExchangeInt(pDX, IDC_PROPAGANDA, m_nPropagandaChance, kMinChance, kMaxChance);
    ExchangeInt(pDX, IDC_INITIAL, m_nInitialResistance, kMinChance, kMaxChance);
    ExchangeInt(pDX, IDC_CONTINUED, m_nContinuedResistance, kMinChance, kMaxChance);
}

void CPropPageCulture::SetSpinRanges()
{
    struct Range
    {
        UINT id;
        int lo, hi;
    };
    // These are the limits that DoDataExchange checks, so the arrows cannot reach a value that the
    // exchange would then reject.
    const Range ranges[] = {
        {IDC_NUMERATOR_SPIN, CCultureRecord::kMinRatioTerm, CCultureRecord::kMaxRatioTerm},
        {IDC_DENOMINATOR_SPIN, CCultureRecord::kMinRatioTerm, CCultureRecord::kMaxRatioTerm},
        {IDC_PROPAGANDA_SPIN, kMinChance, kMaxChance},
        {IDC_INITIAL_SPIN, kMinChance, kMaxChance},
        {IDC_CONTINUED_SPIN, kMinChance, kMaxChance},
    };
    for (const Range& r : ranges)
        if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(r.id))
            spin->SetRange(r.lo, r.hi);
}

void CPropPageCulture::LoadMembers(const CCultureRecord& r)
{
    // The values are taken as the record holds them, even outside the limits; the clamping happens
    // only on the way back in StoreMembers.
    m_nPropagandaChance = r.m_propagandaChance;
    m_nRatioDenominator = r.m_ratioDenominator;
    m_nRatioNumerator = r.m_ratioNumerator;
    m_nInitialResistance = r.m_initialResistance;
    m_nContinuedResistance = r.m_continuedResistance;
}

void CPropPageCulture::StoreMembers(CCultureRecord& r)
{
    // Both terms go to the record in one call, so a term whose edit was not exchanged is filled in
    // from the record. With a record of 1:2 and only the numerator exchanged as 3, the call is
    // SetRatio(3, 2) and the denominator survives.
    r.SetRatio(WasExchanged(IDC_NUMERATOR) ? m_nRatioNumerator : r.m_ratioNumerator,
               WasExchanged(IDC_DENOMINATOR) ? m_nRatioDenominator : r.m_ratioDenominator);
    // A chance of 130 loaded from a record is handed on as 100, and a negative one as 0.
    StoreField(IDC_PROPAGANDA, r.m_propagandaChance, std::clamp(m_nPropagandaChance, kMinChance, kMaxChance));
    StoreField(IDC_INITIAL, r.m_initialResistance, std::clamp(m_nInitialResistance, kMinChance, kMaxChance));
    StoreField(IDC_CONTINUED, r.m_continuedResistance,
               std::clamp(m_nContinuedResistance, kMinChance, kMaxChance));
}

void CPropPageCulture::SkipAfterTag(CByteStream& file, const CVersionRecord& version)
{
    // The gap must be passed before the count is read, or its bytes would be taken for the count.
    // A 3.99 file skips 8 bytes; a 4.00 file skips none.
    if (version.FileVersion() < kVersionWithoutGap)
        file.Skip(kOldGapBytes);
}

// Runs DoDataExchange in the saving direction and gives FALSE when an edit fails its check.
BOOL CPropPageCulture::CheckBeforeShowingNext()
{
    // The controls still show the removed opinion.
    return UpdateData(TRUE);
}
