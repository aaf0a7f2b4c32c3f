/*
 * Holds the defaults, the file layout and the comparison of the scenario-wide settings, and keeps
 * the playable race list. Write puts out one fixed field order; Read follows it, but leaves it
 * after the search folders for files older than 11.20. Apart from m_reservedByte and
 * m_maxVolcanoPeriod, fields a short body does not cover keep what the record held, so the
 * defaults must be in place before Read. The two race vectors form one list and change together;
 * when empty, every race is playable. Ranges are enforced in CopyFrom, not in Read.
 */
#include "GameRecord.h"

#include <algorithm>

namespace
{
// Unlike std::clamp, this has a defined result when hi is below lo: it is lo. With 1..12, 0 gives
// 1, 13 gives 12 and 7 stays 7.
std::int32_t ClampValue(std::int32_t v, std::int32_t lo, std::int32_t hi)
{
    if (v < lo || hi < lo)
        return lo;
    return v < hi ? v : hi;
}

// All or nothing: the size is checked first, so a body that ends inside the array leaves every
// element as it was. The seven time scale values need 28 bytes.
template <std::size_t N> bool ReadInts(CRecordReader& r, std::array<std::int32_t, N>& a)
{
    if (!r.Has(4 * N))
        return false;
    for (std::int32_t& v : a)
        r.Read(v);
    return true;
}

// Reads the values one by one while each is covered; true when all were read.
template <std::size_t N> bool ReadIntsChained(CRecordReader& r, std::array<std::int32_t, N>& a)
{
    for (std::int32_t& v : a)
        if (!r.Read(v))
            return false;
    return true;
}

template <std::size_t N> void WriteInts(CRecordWriter& w, const std::array<std::int32_t, N>& a)
{
    for (std::int32_t v : a)
        w.Write(v);
}
} // namespace

CGameRecord::CGameRecord()
{
    m_gamebase = 0;
    SetDefaults();
}

// Assigning a whole record also empties both race vectors. The int constructor is used because the
// default one calls this method and would recurse without end.
void CGameRecord::SetDefaults()
{
    const std::int32_t gamebase = m_gamebase;
    *this = CGameRecord(0);
    m_gamebase = gamebase;
}

// The int only selects this overload; its value is not used. Members not listed here take their
// initialisers from the class.
CGameRecord::CGameRecord(int)
    : m_timeScaleTurns{25, 25, 40, 50, 100, 100, 100}, m_timeScaleUnitsPerTurn{50, 40, 25, 20, 10, 5, 2},
      m_victoryPoints{50000, 1, 20000, 100000, 66, 66, 10, 10, 5, 100, 25, 1000}, m_plague{0, 0, 0, 0, 1, 1}
{
    m_plagueName.SetText("Black Death");
    m_reservedText.SetText("Unknown");
}

// With no races the fields add up to 7321 bytes, which is kFixedBodyLength. Each race adds 4 bytes
// for its id and 4 further down for its alliance.
void CGameRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.Write(m_defaultGameRules);
    w.Write(m_defaultVictoryConditions);
    w.Write(GetRaceListCount());
    for (std::int32_t id : m_raceIds)
        w.Write(id);
    w.Write(m_conditions);
    w.Write(m_autoPlaceCaptureUnits);
    w.Write(m_autoPlaceKings);
    w.Write(m_autoPlaceVictoryLocations);
    w.Write(m_debugMode);
    w.Write(m_timeLimitOn);
    w.Write(m_baseTimeUnit);
    w.Write(m_startMonth);
    w.Write(m_startWeek);
    w.Write(m_startYear);
    w.Write(m_timeLimitMinutes);
    w.Write(m_timeLimitTurns);
    WriteInts(w, m_timeScaleTurns);
    WriteInts(w, m_timeScaleUnitsPerTurn);
    w.WriteText(m_searchFolders);
    // No count precedes the alliances; Read takes it from the length of the id list.
    for (std::int32_t a : m_raceAlliances)
        w.Write(a);
    WriteInts(w, m_victoryPoints);
    w.Write(m_gamebase);
    w.Write(m_reservedByte);
    for (const AllianceName& n : m_allianceNames)
        w.WriteText(n);
    for (const auto& row : m_allianceWar)
        WriteInts(w, row);
    w.Write(m_allianceVictoryType);
    w.WriteText(m_plagueName);
    w.Write(m_plagueAllowed);
    WriteInts(w, m_plague);
    w.Write(m_reservedInt);
    w.WriteText(m_reservedText);
    w.Write(m_respawnFlagUnits);
    w.Write(m_anyoneCapturesFlags);
    w.Write(m_vpCaptureGold);
    w.Write(m_revealMap);
    w.Write(m_keepCultureAfterCapture);
    w.Write(m_reservedInt2);
    w.Write(m_maxVolcanoPeriod);
}

void CGameRecord::Read(CByteStream& file, std::int64_t version)
{
    CRecordReader r(file);
    std::int32_t n = 0;
    if (r.Read(m_defaultGameRules) && r.Read(m_defaultVictoryConditions) && r.Read(n))
    {
        // A count the rest of the body cannot hold is cut to what it could; such a list is
        // not read and keeps ids -1.
        const std::int32_t kept =
            n <= 0 ? 0 : static_cast<std::int32_t>(std::min<std::uint64_t>(n, r.Remaining() / 4));
        // Sizes both vectors, although the alliances come much later in the body. With a count of
        // 10 and 12 bytes left, kept is 3 and the three ids stay -1. The n <= 0 test matters
        // because a negative count made unsigned would be huge, and min would pick the whole
        // remainder.
        SetRaceListCount(kept);
        if (n > 0 && r.Fits(n, 4))
            for (std::int32_t& id : m_raceIds)
                r.Read(id);
    }
    // The chain stops at the first value the body does not cover.
    r.Read(m_conditions) && r.Read(m_autoPlaceCaptureUnits) && r.Read(m_autoPlaceKings) &&
        r.Read(m_autoPlaceVictoryLocations) && r.Read(m_debugMode) && r.Read(m_timeLimitOn) &&
        r.Read(m_baseTimeUnit) && r.Read(m_startMonth) && r.Read(m_startWeek) && r.Read(m_startYear) &&
        r.Read(m_timeLimitMinutes) && r.Read(m_timeLimitTurns);
    ReadInts(r, m_timeScaleTurns);
    ReadInts(r, m_timeScaleUnitsPerTurn);
    r.ReadText(m_searchFolders);

    // In the older layout one integer follows the folders and is the last value read. It is
    // reduced to 0 or 1 because m_revealMap is a single byte, in which 256 would become 0. Race
    // alliances stay 0 from SetRaceListCount.
    if (version < FileVersion(11, 20))
    {
        std::int32_t reveal = 0;
        if (r.Read(reveal))
            m_revealMap = reveal != 0 ? 1 : 0;
        m_reservedByte = 0;
        m_maxVolcanoPeriod = 5000;
        return;
    }

    const std::int32_t count = GetRaceListCount();
    if (count > 0 && r.Fits(count, 4))
        for (std::int32_t& a : m_raceAlliances)
            r.Read(a);
    ReadIntsChained(r, m_victoryPoints) && r.Read(m_gamebase);
    if (!r.Read(m_reservedByte))
        m_reservedByte = 0;
    // Five names of 256 bytes, read together or not at all; the 5 by 5 matrix of integers below
    // needs its 100 bytes in the same way.
    if (r.Has(1280))
        for (AllianceName& name : m_allianceNames)
            r.ReadText(name);
    if (r.Has(100))
        for (auto& row : m_allianceWar)
            ReadInts(r, row);
    r.Read(m_allianceVictoryType);
    r.ReadText(m_plagueName);
    r.Read(m_plagueAllowed);
    ReadIntsChained(r, m_plague) && r.Read(m_reservedInt);
    r.ReadText(m_reservedText);
    r.Read(m_respawnFlagUnits);
    r.Read(m_anyoneCapturesFlags);
    r.Read(m_vpCaptureGold);
    if (r.Read(m_revealMap))
        r.Read(m_keepCultureAfterCapture);
    if (r.Read(m_reservedInt2) && r.Read(m_maxVolcanoPeriod))
        return;
    m_maxVolcanoPeriod = 5000;
}

// Takes over m_gamebase too, which SetDefaults leaves alone. Because values out of range are
// adjusted, a copy can differ from its source in IsEqual.
void CGameRecord::CopyFrom(const CGameRecord& other)
{
    if (&other == this)
        return;
    *this = other;
    m_startMonth = ClampValue(m_startMonth, 1, 12);
    m_startWeek = ClampValue(m_startWeek, 1, 52);
    m_startYear = ClampValue(m_startYear, -10000, 10000);
    // Zero passes the range check above but is not a valid year, so this has to follow the clamp.
    if (m_startYear == 0)
        m_startYear = 1;
    m_timeLimitMinutes = ClampValue(m_timeLimitMinutes, 0, 1440);
    m_timeLimitTurns = ClampValue(m_timeLimitTurns, 1, 1000);
    for (std::int32_t& v : m_timeScaleTurns)
        v = ClampValue(v, 0, 1000);
    for (std::int32_t& v : m_timeScaleUnitsPerTurn)
        v = ClampValue(v, 0, 1000);
    m_keepCultureAfterCapture = m_keepCultureAfterCapture != 0 ? 1 : 0;
}

// An m_gamebase of 1 equals one of 2, but not 0. A field added to the class must be added here by
// hand to take part.
bool CGameRecord::IsEqual(const CGameRecord& o) const
{
    return m_defaultGameRules == o.m_defaultGameRules &&
           m_defaultVictoryConditions == o.m_defaultVictoryConditions && m_raceIds == o.m_raceIds &&
           m_raceAlliances == o.m_raceAlliances && m_conditions == o.m_conditions &&
           m_autoPlaceCaptureUnits == o.m_autoPlaceCaptureUnits && m_autoPlaceKings == o.m_autoPlaceKings &&
           m_autoPlaceVictoryLocations == o.m_autoPlaceVictoryLocations && m_debugMode == o.m_debugMode &&
           m_timeLimitOn == o.m_timeLimitOn && m_baseTimeUnit == o.m_baseTimeUnit &&
           m_startMonth == o.m_startMonth && m_startWeek == o.m_startWeek && m_startYear == o.m_startYear &&
           m_timeLimitMinutes == o.m_timeLimitMinutes && m_timeLimitTurns == o.m_timeLimitTurns &&
           m_timeScaleTurns == o.m_timeScaleTurns && m_timeScaleUnitsPerTurn == o.m_timeScaleUnitsPerTurn &&
           m_searchFolders == o.m_searchFolders && m_victoryPoints == o.m_victoryPoints &&
           (m_gamebase != 0) == (o.m_gamebase != 0) && m_reservedByte == o.m_reservedByte &&
           m_allianceNames == o.m_allianceNames && m_allianceWar == o.m_allianceWar &&
           m_allianceVictoryType == o.m_allianceVictoryType && m_plagueName == o.m_plagueName &&
           m_plagueAllowed == o.m_plagueAllowed && m_plague == o.m_plague &&
           m_reservedInt == o.m_reservedInt && m_reservedText == o.m_reservedText &&
           m_respawnFlagUnits == o.m_respawnFlagUnits && m_anyoneCapturesFlags == o.m_anyoneCapturesFlags &&
           m_vpCaptureGold == o.m_vpCaptureGold && m_revealMap == o.m_revealMap &&
           m_keepCultureAfterCapture == o.m_keepCultureAfterCapture &&
           m_maxVolcanoPeriod == o.m_maxVolcanoPeriod;
}

bool CGameRecord::IsRaceListed(std::int32_t race) const
{
    return m_raceIds.empty() || FindRaceId(race) >= 0;
}

std::int32_t CGameRecord::GetRaceAlliance(std::int32_t race) const
{
    const std::int32_t i = FindRaceId(race);
    return i < 0 ? 0 : m_raceAlliances[static_cast<std::size_t>(i)];
}

std::int32_t CGameRecord::FindRaceId(std::int32_t race) const
{
    auto it = std::find(m_raceIds.begin(), m_raceIds.end(), race);
    return it == m_raceIds.end() ? -1 : static_cast<std::int32_t>(it - m_raceIds.begin());
}

// Uses assign, not resize, so earlier ids and alliances are dropped even when the count stays the
// same.
void CGameRecord::SetRaceListCount(std::int32_t n)
{
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    m_raceIds.assign(count, -1);
    m_raceAlliances.assign(count, 0);
}

// Both vectors lose the same position, which keeps them parallel. Removing 3 from a list of only 3
// leaves it empty, and IsRaceListed then accepts every race.
void CGameRecord::RemoveRaceId(std::int32_t race)
{
    const std::int32_t i = FindRaceId(race);
    if (i < 0)
        return;
    m_raceIds.erase(m_raceIds.begin() + i);
    m_raceAlliances.erase(m_raceAlliances.begin() + i);
}

// An empty list already admits every race; appending to it would shut out all the others. To start
// a list, size it with SetRaceListCount and fill in the ids.
void CGameRecord::AddRaceId(std::int32_t race)
{
    if (m_raceIds.empty() || FindRaceId(race) >= 0)
        return;
    m_raceIds.push_back(race);
    m_raceAlliances.push_back(0);
}
