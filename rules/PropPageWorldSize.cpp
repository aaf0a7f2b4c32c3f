/*
 * Edits the world sizes through six number fields that are described in one place, Fields. The
 * constructor, the data exchange and the spin setup loop over that description, while LoadMembers
 * and StoreMembers move the values between a record and the members. Limits are applied twice,
 * when the dialog is read and again when a record is stored, and the second pass also makes the
 * map sides even.
 */
#include "PropPageWorldSize.h"

#include "Edit.h"
#include "SpinButtonCtrl.h"
#include "StringTable.h"
#include "Tag.h"

#include "ui_PropPageWorldSize.h"

#include <algorithm>

namespace
{
enum : UINT
{
    IDC_SIZE_LIST = 1123,
    IDC_RENAME = 1124,
    IDC_DELETE = 1125,
    IDC_ADD = 1126,
    IDC_SIZE_GROUP = 1127,
    IDC_WIDTH = 1015,
    IDC_HEIGHT = 1016,
    IDC_START_DISTANCE = 1017,
    IDC_PLAYERS = 1018,
    IDC_TECH_RATE = 1019,
    IDC_CITIES = 1085,
    IDC_CITIES_SPIN = 1086,
    IDC_WIDTH_SPIN = 1130,
    IDC_HEIGHT_SPIN = 1132,
    IDC_START_DISTANCE_SPIN = 1134,
    IDC_PLAYERS_SPIN = 1136,
    IDC_TECH_RATE_SPIN = 1138,
    IDC_CITIES_LABEL = 1084,
    IDC_WIDTH_LABEL = 1129,
    IDC_HEIGHT_LABEL = 1131,
    IDC_START_DISTANCE_LABEL = 1133,
    IDC_PLAYERS_LABEL = 1135,
    IDC_TECH_RATE_LABEL = 1137,
};
// Both map limits must stay even, because EvenSide clears the lowest bit after clamping; an odd
// minimum would let a side fall below it.
constexpr int kMapMin = 16, kMapMax = 362;
constexpr int kPlayersMin = 1, kPlayersMax = 31;
constexpr int kDistanceMin = 1, kDistanceMax = 362;
constexpr int kCitiesMin = 1, kCitiesMax = 1000;
constexpr int kTechRateMin = 0, kTechRateMax = 1000;

RulesPageSetup WorldSizeSetup()
{
    RulesPageSetup s;
    s.tag = tag::WSIZ;
    s.entryList = IDC_SIZE_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_SIZE_GROUP;
    // A field added to Fields needs its label, edit and spin listed here as well, since this list
    // is kept separately.
    s.entryControls = {IDC_WIDTH_LABEL,          IDC_WIDTH,          IDC_WIDTH_SPIN,
                       IDC_HEIGHT_LABEL,         IDC_HEIGHT,         IDC_HEIGHT_SPIN,
                       IDC_PLAYERS_LABEL,        IDC_PLAYERS,        IDC_PLAYERS_SPIN,
                       IDC_START_DISTANCE_LABEL, IDC_START_DISTANCE, IDC_START_DISTANCE_SPIN,
                       IDC_CITIES_LABEL,         IDC_CITIES,         IDC_CITIES_SPIN,
                       IDC_TECH_RATE_LABEL,      IDC_TECH_RATE,      IDC_TECH_RATE_SPIN};
    s.prompt = 425;
    s.renameCaption = 426;
    s.nameExists = 427;
    s.nameWidth = 32;
    s.addAndDelete = false;
    return s;
}

// A map side: in range and even (an odd value is lowered by one).
int EvenSide(int v)
{
    // Clamping comes first: 363 becomes 362 and stays, 101 becomes 100, and 5 becomes 16.
    return std::clamp(v, kMapMin, kMapMax) & ~1;
}
} // namespace

CPropPageWorldSize::CPropPageWorldSize() : CRulesPage(IDD, WorldSizeSetup())
{
    SetLayout<Ui::PropPageWorldSizeLayout>();
    for (const Field& f : Fields())
        MapControlChange(f.edit, EN_CHANGE);
    ResetSection();
}

// The entries point at this page's own members, so a returned array must not outlive the page.
// Each pairs a member with its controls and its inclusive limits.
std::array<CPropPageWorldSize::Field, 6> CPropPageWorldSize::Fields()
{
    return {{
        {&m_nWidth, IDC_WIDTH, IDC_WIDTH_SPIN, IDC_WIDTH_LABEL, kMapMin, kMapMax},
        {&m_nHeight, IDC_HEIGHT, IDC_HEIGHT_SPIN, IDC_HEIGHT_LABEL, kMapMin, kMapMax},
        {&m_nPlayers, IDC_PLAYERS, IDC_PLAYERS_SPIN, IDC_PLAYERS_LABEL, kPlayersMin, kPlayersMax},
        {&m_nStartDistance, IDC_START_DISTANCE, IDC_START_DISTANCE_SPIN, IDC_START_DISTANCE_LABEL,
         kDistanceMin, kDistanceMax},
        {&m_nOptimalCities, IDC_CITIES, IDC_CITIES_SPIN, IDC_CITIES_LABEL, kCitiesMin, kCitiesMax},
        {&m_nTechRate, IDC_TECH_RATE, IDC_TECH_RATE_SPIN, IDC_TECH_RATE_LABEL, kTechRateMin, kTechRateMax},
    }};
}

void CPropPageWorldSize::MakeDefaultTable()
{
    m_table.clear();
    for (const std::string& name : vorn::LoadResStringList(IDS_DEFAULT_SIZES))
    {
        CRecordText text;
        // A name that cannot be converted is skipped, so the default table can be shorter than the
        // string list.
        if (!CRecordText::FromUiText(name, text))
            continue;
        CWorldSizeRecord r = NewRecord();
        r.m_name.SetText(text.Bytes());
        m_table.push_back(r);
    }
}

void CPropPageWorldSize::ResetMembers()
{
    // Each value lies within its limits in Fields, some right on them, so a fresh page passes the
    // range checks. Change a limit and these need another look.
    m_nWidth = 100;
    m_nHeight = 100;
    m_nPlayers = 8;
    m_nStartDistance = 1;
    m_nOptimalCities = 1;
    m_nTechRate = 1000;
}

void CPropPageWorldSize::AfterRead(const CVersionRecord&)
{
    // Cuts surplus sizes off the end; a shorter table is left at its length.
    if (m_table.size() > static_cast<std::size_t>(kMaxSizes))
        m_table.resize(kMaxSizes);
}

void CPropPageWorldSize::DoDataExchange(CDataExchange* pDX)
{
    CRulesPage::DoDataExchange(pDX);
    for (const Field& f : Fields())
    {
        DDX_Text(pDX, f.edit, *f.value);
        // Follows the DDX call of the same edit directly, as MFC style exchange expects, so that a
        // failed check concerns that edit. An odd map side such as 101 passes here and becomes 100
        // in StoreMembers.
        DDV_MinMaxInt(pDX, *f.value, f.lo, f.hi);
    }
}

void CPropPageWorldSize::SetSpinRanges()
{
    for (const Field& f : Fields())
        if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(f.spin))
            spin->SetRange32(f.lo, f.hi);
    // The arrows of the map sides move by two from the first second on.
    const UDACCEL byTwo = {0, 2};
    // Starting from an even side, steps of two reach values that EvenSide leaves alone.
    for (UINT id : {IDC_WIDTH_SPIN, IDC_HEIGHT_SPIN})
        if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(id))
            spin->SetAccel(1, &byTwo);
}

void CPropPageWorldSize::LoadMembers(const CWorldSizeRecord& r)
{
    // Values are taken over unchecked, so a record with a width of 400 puts 400 in the member.
    m_nWidth = r.m_width;
    m_nHeight = r.m_height;
    m_nPlayers = r.m_playerCount;
    m_nStartDistance = r.m_startDistance;
    m_nOptimalCities = r.m_optimalCities;
    m_nTechRate = r.m_techRate;
}

void CPropPageWorldSize::StoreMembers(CWorldSizeRecord& r)
{
    // The members may hold values that came from a record and not through the dialog's checks, so
    // the limits are applied again: a loaded width of 400 is stored as 362.
    r.m_width = EvenSide(m_nWidth);
    r.m_height = EvenSide(m_nHeight);
    r.m_playerCount = std::clamp(m_nPlayers, kPlayersMin, kPlayersMax);
    r.m_startDistance = std::clamp(m_nStartDistance, kDistanceMin, kDistanceMax);
    r.m_optimalCities = std::clamp(m_nOptimalCities, kCitiesMin, kCitiesMax);
    r.m_techRate = std::clamp(m_nTechRate, kTechRateMin, kTechRateMax);
}
