/*
 * Saves and loads the map's record types field by field, and converts map owners to and from
 * one-number territory codes. A record's Write and Read name the fields in the same order, and
 * that order is the file layout, so the two must change together. Fields that a short record lacks
 * keep the value they had before the read. City values are clamped after loading, so later code
 * can rely on their ranges.
 */
#include "CityRecord.h"
#include "ColonyRecord.h"
#include "ContinentRecord.h"
#include "MapOwner.h"
#include "MapUnitRecord.h"
#include "Record.h"
#include "ResString.h"
#include "StartLocRecord.h"
#include "WorldCharRecord.h"

#include <algorithm>

namespace
{
// A text read from a file always ends within its field.
template <std::size_t N> void Terminate(FixedText<N>& t)
{
    // Overwrites the last of the N bytes, so a text that fills the whole field loses its final
    // character.
    t.raw[N - 1] = '\0';
}
} // namespace

void CWorldCharRecord::SetDefaults()
{
    // The fill covers the size entry too, so the size has to be set after it.
    m_values.fill(1);
    m_values[WORLD_SIZE] = 2;
}

void CWorldCharRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    for (std::int32_t v : m_values)
        w.Write(v);
}

void CWorldCharRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    for (std::int32_t& v : m_values)
        r.Read(v);
}

void CContinentRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.Write(m_isLand);
    w.Write(m_tileCount);
}

void CContinentRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_isLand);
    r.Read(m_tileCount);
}

void CStartLocRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.Write(m_ownerType);
    w.Write(m_ownerIndex);
    w.Write(m_x);
    w.Write(m_y);
}

void CStartLocRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_ownerType);
    r.Read(m_ownerIndex);
    // Eight bytes are the two four-byte coordinates: both are read or neither, so a record that
    // stops between them cannot mix a new x with an old y.
    if (r.Has(8))
    {
        r.Read(m_x);
        r.Read(m_y);
    }
}

void CColonyRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.Write(m_ownerType);
    w.Write(m_ownerIndex);
    w.Write(m_x);
    w.Write(m_y);
    w.Write(m_kind);
}

void CColonyRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_ownerType);
    r.Read(m_ownerIndex);
    if (r.Has(8))
    {
        r.Read(m_x);
        r.Read(m_y);
    }
    r.Read(m_kind);
}

void CCityRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.Write(m_walls);
    w.Write(m_palace);
    w.WriteText(m_name);
    w.Write(m_ownerType);
    w.Write(static_cast<std::int32_t>(m_buildings.size()));
    for (std::int32_t b : m_buildings)
        w.Write(b);
    w.Write(m_culture);
    w.Write(m_ownerIndex);
    w.Write(m_size);
    w.Write(m_x);
    w.Write(m_y);
    w.Write(m_cityLevel);
    w.Write(m_borderLevel);
    w.Write(m_autoName);
}

void CCityRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    // The palace flag is tried only when the walls flag could be read.
    if (r.Read(m_walls))
        r.Read(m_palace);
    if (r.ReadText(m_name))
        Terminate(m_name);
    r.Read(m_ownerType);
    // Stays 0 unless the read succeeds. A negative count gives an empty list and skips nothing.
    std::int32_t count = 0;
    if (r.Read(count))
    {
        // As many entries as the count says, up to the most buildings there can be; those the
        // record does not hold stay -1, and indices beyond the cap are passed over.
        SetBuildingCount(std::clamp(count, 0, CITY_BUILDINGS_MAX));
        for (std::int32_t& b : m_buildings)
            r.Read(b);
        // Four bytes per surplus index are skipped to keep the later fields aligned: three entries
        // over the cap skip 12 bytes, and the culture is read next.
        if (count > CITY_BUILDINGS_MAX)
            r.Skip(static_cast<std::uint64_t>(count - CITY_BUILDINGS_MAX) * 4);
    }
    r.Read(m_culture);
    r.Read(m_ownerIndex);
    r.Read(m_size);
    if (r.Has(8))
    {
        r.Read(m_x);
        r.Read(m_y);
    }
    r.Read(m_cityLevel);
    r.Read(m_borderLevel);
    r.Read(m_autoName);
    m_culture = std::clamp(m_culture, 0, CITY_CULTURE_MAX);
    m_size = std::clamp(m_size, 1, 255);
    m_borderLevel = std::clamp(m_borderLevel, 0, CITY_BORDER_LEVEL_MAX);
    m_cityLevel = std::clamp(m_cityLevel, 0, 2);
}

void CCityRecord::CopyFrom(const CCityRecord& other)
{
    *this = other;
    m_name.SetText(other.m_name.Text());
    m_culture = std::clamp(m_culture, 0, CITY_CULTURE_MAX);
    m_size = std::clamp(m_size, 1, 255);
    m_borderLevel = std::clamp(m_borderLevel, 0, CITY_BORDER_LEVEL_MAX);
}

void CCityRecord::SetBuildingCount(int n)
{
    // Drops the old entries as well: the list ends up with n times -1, or empty for a negative n.
    m_buildings.assign(static_cast<std::size_t>(std::max(n, 0)), -1);
}

void CCityRecord::RemoveBuilding(int i)
{
    // Here i is a position in the list, not a building number; later entries move down by one.
    if (i >= 0 && i < static_cast<int>(m_buildings.size()))
        m_buildings.erase(m_buildings.begin() + i);
}

// Level 1 is the start, and one level is added for each power of factor that the culture reaches.
// With factor 10 and culture 150, the thresholds 10 and 100 are met and 1000 is not, giving level
// 3 if the cap allows it. Returns whether the level changed.
bool CCityRecord::UpdateBorderLevel(int factor)
{
    const int old = m_borderLevel;
    int level = 1;
    long long threshold = factor;
    while (m_culture >= threshold && level < CITY_BORDER_LEVEL_MAX)
    {
        // Widened to 64 bits and held within 2^32, which is above any 32-bit culture, so large
        // factors cannot overflow the product.
        threshold = std::clamp(threshold * factor, -(1LL << 32), 1LL << 32); // stays in range
        ++level;
    }
    m_borderLevel = level;
    return level != old;
}

void CMapUnitRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.WriteText(m_text);
    w.Write(m_ownerType);
    w.Write(m_experience);
    w.Write(m_ownerIndex);
    w.Write(m_unitType);
    w.Write(m_strategy);
    w.Write(m_x);
    w.Write(m_y);
    w.WriteText(m_name);
    w.Write(m_king);
}

void CMapUnitRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    if (r.ReadText(m_text))
        Terminate(m_text);
    r.Read(m_ownerType);
    r.Read(m_experience);
    r.Read(m_ownerIndex);
    r.Read(m_unitType);
    r.Read(m_strategy);
    if (r.Has(8))
    {
        r.Read(m_x);
        r.Read(m_y);
    }
    if (r.ReadText(m_name))
        Terminate(m_name);
    r.Read(m_king);
}

void CMapUnitRecord::MoveOldName()
{
    // The name must be copied before the text it comes from is cleared.
    m_name.SetText(m_text.Text());
    m_text.Clear();
}

void CMapOwner::SetFromResource(int type, int index, unsigned stringId)
{
    Set(type, index, vorn::LoadResString(stringId));
}

int CMapOwner::ToTerritory() const
{
    // Codes 1 to 31 are players, 32 the barbarians, and 33 upwards races: player 0 gives 1 and
    // race 3 gives 36. Players are capped at 31 so that a high index never reads as barbarians.
    switch (m_nType)
    {
    case OWNER_TRIBE:
        return TERRITORY_BARBARIANS;
    case OWNER_RACE:
        return std::clamp(m_nIndex + TERRITORY_RACE_BASE, 0, 255);
    case OWNER_PLAYER:
        return std::clamp(m_nIndex + 1, 0, 31);
    default:
        return TERRITORY_NONE;
    }
}

CMapOwner CMapOwner::FromTerritory(int code)
{
    if (code >= 1 && code <= 31)
        return CMapOwner(OWNER_PLAYER, code - 1);
    // All tribes share one code, so the tribe index is lost and a fixed one is returned.
    if (code == TERRITORY_BARBARIANS)
        return CMapOwner(OWNER_TRIBE, 75);
    if (code > TERRITORY_BARBARIANS)
        return CMapOwner(OWNER_RACE, code - TERRITORY_RACE_BASE);
    // Zero and negative codes mean nobody.
    return CMapOwner();
}
