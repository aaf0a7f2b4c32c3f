/*
 * Edits a difficulty level through thirteen numeric edits and a track bar for corruption. One
 * field table drives the edits: it supplies their control numbers, change mapping, reset values,
 * limits, loading and storing, and its row index is also the index into m_values. Corruption
 * travels beside the table in m_nCorruption, and its caption must be rewritten whenever that
 * member changes. After a file is read, AfterRead overwrites fields by level position according to
 * the file version.
 */
#include "PropPageDifficulty.h"

#include "Button.h"
#include "Edit.h"
#include "SliderCtrl.h"
#include "SpinButtonCtrl.h"
#include "StringTable.h"
#include "Tag.h"

#include "ui_PropPageDifficulty.h"

#include <algorithm>

namespace
{
enum : UINT
{
    IDC_LEVEL_LIST = 1483,
    IDC_RENAME = 1484,
    IDC_LEVEL_GROUP = 1485,
    IDC_CONTENT = 1487,
    IDC_BARBARIANS = 1490,
    IDC_COST_FACTOR = 1493,
    IDC_DEFENSIVE = 1496,
    IDC_OFFENSIVE = 1499,
    IDC_START_UNIT1 = 1502,
    IDC_START_UNIT2 = 1505,
    IDC_PER_CITY = 1508,
    IDC_EXTRA_SUPPORT = 1511,
    IDC_TRANSITION = 1514,
    IDC_OPTIMAL_CITIES = 1517,
    IDC_DELETE = 1519,
    IDC_ADD = 1520,
    IDC_TRADE_RATE = 1522,
    IDC_QUELLED = 1525,
    IDC_COMPUTER_GROUP = 1734,
    IDC_EXTRA_UNITS_GROUP = 1735,
    IDC_SUPPORT_GROUP = 1736,
    IDC_CORRUPTION = 1796,
    IDC_CORRUPTION_TEXT = 1798,
};
// Each edit's up-down follows it.
constexpr UINT SpinOf(UINT edit)
{
    // Edit 1487 has its up-down at 1488. A new edit in the field table therefore needs the
    // following number kept free for its up-down.
    return edit + 1;
}
constexpr int kCorruptionMax = 200;
constexpr int kCorruptionTicks = 25;
constexpr int kCorruptionWidth = 225;

struct Field
{
    // A row ties an edit to a record field through a member pointer, so the loops below can read
    // and write the field without naming it. The limits are inclusive and serve the exchange, the
    // up-down and the storing alike.
    UINT id;
    std::int32_t CDifficultyRecord::*field;
    int lo, hi;
    int reset; // the page's value after a reset
};
// The value edits, in the order of their validation.
const Field kFields[] = {
    {IDC_DEFENSIVE, &CDifficultyRecord::m_aiDefensiveLandUnits, 0, 100, 0},
    {IDC_OFFENSIVE, &CDifficultyRecord::m_aiOffensiveLandUnits, 0, 100, 0},
    {IDC_START_UNIT1, &CDifficultyRecord::m_startUnit1Count, 0, 100, 0},
    {IDC_START_UNIT2, &CDifficultyRecord::m_startUnit2Count, 0, 100, 0},
    {IDC_EXTRA_SUPPORT, &CDifficultyRecord::m_extraFreeSupport, 0, 100, 0},
    {IDC_PER_CITY, &CDifficultyRecord::m_freeSupportPerCity, 0, 100, 0},
    {IDC_TRANSITION, &CDifficultyRecord::m_governmentTransition, 0, 100, 0},
    {IDC_COST_FACTOR, &CDifficultyRecord::m_costFactor, 1, 100, 1},
    {IDC_TRADE_RATE, &CDifficultyRecord::m_aiTradeRate, 100, 1000, 100},
    {IDC_CONTENT, &CDifficultyRecord::m_contentCitizens, 0, 255, 0},
    {IDC_QUELLED, &CDifficultyRecord::m_quelledPerMilitaryUnit, 0, 255, 1},
    {IDC_BARBARIANS, &CDifficultyRecord::m_bonusAgainstBarbarians, 0, 1000, 0},
    {IDC_OPTIMAL_CITIES, &CDifficultyRecord::m_optimalCitiesPercentage, 0, 1000, 100},
};
// Corruption has no row in the field table because it sits on a track bar, so its reset value is
// kept apart.
constexpr int kCorruptionReset = 100;

RulesPageSetup DifficultySetup()
{
    RulesPageSetup s;
    s.tag = tag::DIFF;
    s.entryList = IDC_LEVEL_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_LEVEL_GROUP;
    s.entryControls = {IDC_COMPUTER_GROUP, IDC_EXTRA_UNITS_GROUP, IDC_SUPPORT_GROUP, IDC_CORRUPTION,
                       IDC_CORRUPTION_TEXT};
    // Adds the edit and up-down of the thirteen rows to the five controls above, 31 in all. A new
    // row is picked up here without further change.
    for (const Field& f : kFields)
    {
        s.entryControls.push_back(f.id);
        s.entryControls.push_back(SpinOf(f.id));
    }
    s.addCaption = 344;
    s.prompt = 345;
    s.renameCaption = 346;
    s.nameExists = 347;
    s.nameWidth = 64;
    s.hideDelete = true;
    s.addFollowsEntries = true;
    return s;
}

// Version fixes of levels 0..7.
struct LevelFix
{
    // The index into the values is the position of the level in the table, not anything stored in
    // the record.
    std::int32_t CDifficultyRecord::*field;
    std::int32_t values[8];
};
// Read a column for one level: level 3 gets a transition of 4, one defensive unit, an extra
// support of 4 and a cost factor of 9.
const LevelFix kBefore206[] = {
    {&CDifficultyRecord::m_governmentTransition, {0, 0, 0, 4, 3, 3, 2, 2}},
    {&CDifficultyRecord::m_aiDefensiveLandUnits, {0, 0, 0, 1, 2, 2, 3, 2}},
    {&CDifficultyRecord::m_aiOffensiveLandUnits, {0, 0, 0, 0, 1, 1, 2, 1}},
    {&CDifficultyRecord::m_startUnit1Count, {0, 0, 0, 0, 0, 0, 1, 0}},
    {&CDifficultyRecord::m_startUnit2Count, {0, 0, 0, 0, 0, 0, 1, 0}},
    {&CDifficultyRecord::m_extraFreeSupport, {0, 0, 0, 4, 8, 8, 16, 12}},
    {&CDifficultyRecord::m_freeSupportPerCity, {0, 0, 0, 1, 2, 2, 4, 2}},
    {&CDifficultyRecord::m_bonusAgainstBarbarians, {800, 400, 200, 100, 50, 50, 0, 0}},
    {&CDifficultyRecord::m_costFactor, {20, 12, 10, 9, 6, 8, 6, 4}},
};
const LevelFix kBefore207 = {&CDifficultyRecord::m_optimalCitiesPercentage,
                             {100, 94, 88, 81, 75, 70, 69, 100}};
// Levels 5 and 7 keep their trade rate.
constexpr int kKeepsTradeRate = -1;
// The marker -1 lies outside the edit's range of 100 to 1000, so it cannot be mistaken for a real
// rate.
const LevelFix kBefore306 = {&CDifficultyRecord::m_aiTradeRate,
                             {110, 120, 130, 140, 150, kKeepsTradeRate, 160, kKeepsTradeRate}};
} // namespace

CPropPageDifficulty::CPropPageDifficulty() : CRulesPage(IDD, DifficultySetup())
{
    SetLayout<Ui::PropPageDifficultyLayout>();
    for (const Field& f : kFields)
        MapControlChange(f.id, EN_CHANGE);
    MapMessage(WM_HSCROLL, &CPropPageDifficulty::OnHScroll);
    ResetSection();
}

void CPropPageDifficulty::MakeDefaultLevels()
{
    MakeNamedEntries(IDS_DEFAULT_LEVELS);
}

void CPropPageDifficulty::ResetMembers()
{
    // The header fixes the size of m_values without seeing the field table. This stops the build
    // when a row is added or removed and kValueCount is not changed with it, which would let the
    // index loops run past one of the two.
    static_assert(std::size(kFields) == kValueCount);
    for (std::size_t i = 0; i < kValueCount; ++i)
        m_values[i] = kFields[i].reset;
    m_nCorruption = kCorruptionReset;
}

void CPropPageDifficulty::DoDataExchange(CDataExchange* pDX)
{
    CRulesPage::DoDataExchange(pDX);
    for (std::size_t i = 0; i < kValueCount; ++i)
        ExchangeInt(pDX, kFields[i].id, m_values[i], kFields[i].lo, kFields[i].hi);
    auto* slider = GetDlgItemAs<CSliderCtrl>(IDC_CORRUPTION);
    if (slider && Exchanges(pDX, IDC_CORRUPTION))
    {
        // Saving takes the thumb position as it is. Showing limits the value to the bar, so a
        // record with 250 puts the thumb at 200.
        if (pDX->m_bSaveAndValidate)
            m_nCorruption = slider->GetPos();
        else
            slider->SetPos(std::clamp(m_nCorruption, 0, kCorruptionMax));
    }
}

void CPropPageDifficulty::SetSpinRanges()
{
    for (const Field& f : kFields)
        if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(SpinOf(f.id)))
            spin->SetRange(f.lo, f.hi);
}

void CPropPageDifficulty::LoadMembers(const CDifficultyRecord& r)
{
    // Relies on m_values and the field table having the same order; values are copied without a
    // limit check.
    for (std::size_t i = 0; i < kValueCount; ++i)
        m_values[i] = r.*kFields[i].field;
    m_nCorruption = r.m_corruptionPercentage;
}

void CPropPageDifficulty::StoreMembers(CDifficultyRecord& r)
{
    // Limits come from the row itself: a trade rate of 40 is handed on as 100, while a cost factor
    // of 0 becomes 1.
    for (std::size_t i = 0; i < kValueCount; ++i)
        StoreField(kFields[i].id, r.*kFields[i].field, std::clamp(m_values[i], kFields[i].lo, kFields[i].hi));
    StoreField(IDC_CORRUPTION, r.m_corruptionPercentage, std::clamp(m_nCorruption, 0, kCorruptionMax));
}

void CPropPageDifficulty::AfterRead(const CVersionRecord& version)
{
    // The three tests are cumulative: a 2.05 file gets all the fixes, a 2.06 file the optimal
    // cities and trade rates, and a 3.05 file only the trade rates. The tables touch different
    // fields, so their order does not matter.
    const std::int64_t v = version.FileVersion();
    auto apply = [this](const LevelFix& fix)
    {
        // Stops at the shorter of the eight values and the table, so a short table is not overrun
        // and levels from 8 on keep what was read. The marker test applies to every fix table, so
        // none of them can use -1 as a real value.
        for (std::size_t level = 0; level < std::size(fix.values) && level < m_table.size(); ++level)
            if (fix.values[level] != kKeepsTradeRate)
                m_table[level].*fix.field = fix.values[level];
    };
    if (v < FileVersion(2, 6))
        for (const LevelFix& fix : kBefore206)
            apply(fix);
    if (v < FileVersion(2, 7))
        apply(kBefore207);
    if (v < FileVersion(3, 6))
        apply(kBefore306);
}

BOOL CPropPageDifficulty::OnSetActive()
{
    {
        CNotifyGuard guard(*this);
        if (CWnd* add = GetDlgItem(IDC_ADD))
        {
            add->ShowWindow(SW_SHOW);
            add->EnableWindow(TRUE);
        }
        if (auto* slider = GetDlgItemAs<CSliderCtrl>(IDC_CORRUPTION))
        {
            // The range is set before the position because a track bar holds its position within
            // the current range; with a smaller range still in force, a corruption of 150 could be
            // cut.
            slider->SetRange(0, kCorruptionMax, TRUE);
            slider->SetTicFreq(kCorruptionTicks);
            slider->SetPos(std::clamp(m_nCorruption, 0, kCorruptionMax));
            if (QWidget* w = slider->GetSafeHwnd())
                w->setFixedWidth(kCorruptionWidth);
        }
    }
    // The caption is written only after the base page has accepted the activation, and outside the
    // guard's block above.
    if (!CRulesPage::OnSetActive())
        return FALSE;
    UpdateCorruptionText();
    return TRUE;
}

LRESULT CPropPageDifficulty::OnHScroll(WPARAM wParam, LPARAM control)
{
    auto* slider = reinterpret_cast<CSliderCtrl*>(control);
    // Horizontal scroll messages from anything but the corruption bar are ignored, including those
    // that carry no control.
    if (!slider || slider != GetDlgItem(IDC_CORRUPTION))
        return 0;
    OnControlChange();
    // While the thumb is dragged the message carries the position the bar moves to.
    m_nCorruption = LOWORD(wParam) == TB_THUMBTRACK ? static_cast<int>(HIWORD(wParam)) : slider->GetPos();
    // The member already holds the new position, so the caption follows the thumb during the drag
    // and not just after its release.
    UpdateCorruptionText();
    return 0;
}

std::string CPropPageDifficulty::CorruptionText(int percentage)
{
    // Only exactly 100 counts as normal: 99 takes the low word and 101 the high one. The result
    // for 130 is the high word, two spaces and "(130%)".
    const UINT word = percentage == 100  ? IDS_CORRUPTION_NORMAL
                      : percentage < 100 ? IDS_CORRUPTION_LOW
                                         : IDS_CORRUPTION_HIGH;
    return vorn::LoadResString(word) + "  (" + std::to_string(percentage) + "%)";
}

// The caption is not part of DoDataExchange, so code that changes m_nCorruption has to call this
// as well.
void CPropPageDifficulty::UpdateCorruptionText()
{
    CNotifyGuard guard(*this);
    SetDlgItemText(IDC_CORRUPTION_TEXT, CorruptionText(m_nCorruption));
}
