/*
 * Stores one player's settings, with a list of starting units and a list of free technologies, and
 * moves them to and from the file. Each list is written as a count followed by its entries, and
 * Read limits that count by the bytes left before it sizes the vector. m_recordVersion is read
 * near the end and decides how the difficulty read earlier is taken. Start unit counts, treasury
 * and colour are clamped on copying, not on reading.
 */
#include "PlayerRecord.h"

#include <algorithm>

namespace
{
std::int32_t ClampValue(std::int32_t v, std::int32_t lo, std::int32_t hi)
{
    if (v < lo || hi < lo)
        return lo;
    return v < hi ? v : hi;
}

// A count read from a file, cut to the number of elements the rest of the body can hold.
std::int32_t BoundedCount(std::int32_t n, const CRecordReader& r, std::uint32_t elemSize)
{
    // Has to come before the conversion to unsigned, where a negative count would become huge. A
    // count of 100 with 40 bytes left and 8 per element gives 5.
    if (n <= 0)
        return 0;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(n, r.Remaining() / elemSize));
}
} // namespace

void CPlayerRecord::SetDefaults(bool human)
{
    *this = CPlayerRecord();
    // Set after the assignment, which would otherwise overwrite it.
    m_human = human ? 1 : 0;
}

void CPlayerRecord::CopyFrom(const CPlayerRecord& other)
{
    if (&other == this)
        return;
    // The target keeps its own record version; the assignment below would replace it with the
    // other's.
    const std::int32_t version = m_recordVersion;
    *this = other;
    m_recordVersion = version;
    for (StartUnit& u : m_startUnits)
        u.m_count = ClampValue(u.m_count, kMinStartUnits, kMaxStartUnits);
    m_treasury = ClampValue(m_treasury, 0, kMaxTreasury);
    m_colour = ClampValue(m_colour, 0, kMaxColour);
}

void CPlayerRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.Write(m_customData);
    w.Write(m_human);
    w.WriteText(m_leaderName);
    w.Write(GetStartUnitCount());
    for (const StartUnit& u : m_startUnits)
    {
        w.Write(u.m_count);
        w.Write(u.m_unitType);
    }
    w.Write(m_gender);
    w.Write(GetTechCount());
    for (std::int32_t t : m_freeTechs)
        w.Write(t);
    w.Write(m_difficulty);
    w.Write(m_era);
    w.Write(m_treasury);
    w.Write(m_government);
    w.Write(m_race);
    w.Write(m_colour);
    w.Write(m_skipFirstTurn);
    w.Write(m_recordVersion);
    w.Write(m_startEmbassies);
}

void CPlayerRecord::Read(CByteStream& file)
{
    // A body that ends before the version field then counts as version 0, whatever the record held
    // before.
    m_recordVersion = 0;
    CRecordReader r(file);
    r.Read(m_customData) && r.Read(m_human);
    r.ReadText(m_leaderName);

    std::int32_t s = 0;
    if (r.Read(s))
    {
        // If the full count does not fit, the shortened list keeps default entries and no unit is
        // read.
        SetStartUnitCount(BoundedCount(s, r, 8));
        if (s > 0 && r.Fits(s, 8))
            for (StartUnit& u : m_startUnits)
            {
                r.Read(u.m_count);
                r.Read(u.m_unitType);
            }
    }
    if (r.Read(m_gender))
    {
        std::int32_t f = 0;
        if (r.Read(f))
        {
            SetTechCount(BoundedCount(f, r, 4));
            if (f > 0 && r.Fits(f, 4))
                for (std::int32_t& t : m_freeTechs)
                    r.Read(t);
        }
    }
    const bool six = r.Read(m_difficulty) && r.Read(m_era) && r.Read(m_treasury) && r.Read(m_government) &&
                     r.Read(m_race) && r.Read(m_colour);
    // Needs all six values before it. This flag and m_startEmbassies fall back to 0 when not
    // covered, while other fields keep their values.
    if (!(six && r.Read(m_skipFirstTurn)))
        m_skipFirstTurn = 0;
    r.Read(m_recordVersion);
    if (!r.Read(m_startEmbassies))
        m_startEmbassies = 0;
    // Only in records of version 0 or below is a difficulty of 6 replaced by the default; later
    // versions keep it.
    if (m_recordVersion <= 0 && m_difficulty == 6)
        m_difficulty = kDefaultDifficulty;
}

void CPlayerRecord::SetStartUnitCount(std::int32_t s)
{
    m_startUnits.assign(s > 0 ? s : 0, StartUnit{});
}

// The count is clamped but the unit type is stored as given. The list does not grow here, so
// SetStartUnitCount comes first.
void CPlayerRecord::SetStartUnit(std::int32_t i, std::int32_t unitType, std::int32_t count)
{
    if (i < 0 || i >= GetStartUnitCount())
        return;
    m_startUnits[i].m_unitType = unitType;
    m_startUnits[i].m_count = ClampValue(count, kMinStartUnits, kMaxStartUnits);
}

// A position outside the list gives type -1 and sets count to 0, so the caller's variable is set
// either way.
std::int32_t CPlayerRecord::GetStartUnit(std::int32_t i, std::int32_t& count) const
{
    if (i < 0 || i >= GetStartUnitCount())
    {
        count = 0;
        return -1;
    }
    count = m_startUnits[i].m_count;
    return m_startUnits[i].m_unitType;
}

void CPlayerRecord::RemoveStartUnit(std::int32_t i)
{
    if (i >= 0 && i < GetStartUnitCount())
        m_startUnits.erase(m_startUnits.begin() + i);
}

// Discards the old list. New slots hold -1, which is also what GetTech returns outside the list,
// so the two cases look alike to a caller.
void CPlayerRecord::SetTechCount(std::int32_t f)
{
    m_freeTechs.assign(f > 0 ? f : 0, -1);
}

std::int32_t CPlayerRecord::GetTech(std::int32_t i) const
{
    return i >= 0 && i < GetTechCount() ? m_freeTechs[i] : -1;
}

void CPlayerRecord::SetTech(std::int32_t i, std::int32_t tech)
{
    if (i >= 0 && i < GetTechCount())
        m_freeTechs[i] = tech;
}

// Later entries move down by one, so a loop that removes several should run from the end.
void CPlayerRecord::RemoveTech(std::int32_t i)
{
    if (i >= 0 && i < GetTechCount())
        m_freeTechs.erase(m_freeTechs.begin() + i);
}
