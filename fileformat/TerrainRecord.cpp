/*
 * Stores one terrain record and manages its list of allowed goods, packed eight to a byte with the
 * lowest bit first. The bit count and the byte array are separate state: a count may stand without
 * an array, in which case lookups answer false and Write puts out zeros. Methods that change the
 * count therefore resize or rebuild the array with it. Reading also accepts shorter, older records
 * and fills the gaps from other fields or defaults.
 */
#include "TerrainRecord.h"

namespace
{
// Rounds up to whole bytes: 8 bits need 1, 9 need 2, and zero or a negative count needs none. The
// count is widened before 7 is added, so that a count near the 32-bit limit does not overflow.
std::size_t BytesFor(std::int32_t bitCount)
{
    return bitCount > 0 ? (static_cast<std::size_t>(bitCount) + 7) / 8 : 0;
}

// Clears the bits of the last byte at and above count.
void MaskTail(std::vector<std::uint8_t>& bits, std::int32_t count)
{
    // For a count of 10 the mask is (1 << 2) - 1 = 3, keeping bits 8 and 9. A multiple of 8 must
    // be left out, as its mask would be 0 and wipe a full byte.
    if (!bits.empty() && count % 8 != 0)
        bits.back() = static_cast<std::uint8_t>(bits.back() & ((1u << (count % 8)) - 1));
}
} // namespace

void CTerrainRecord::SetDefaults()
{
    *this = CTerrainRecord();
}

void CTerrainRecord::Write(CByteStream& file)
{
    // Stamped in the object itself, which is why Write is not const.
    m_recordVersion = kRecordVersion;
    CRecordWriter w(file);
    w.Write(m_goodBitCount);
    const std::size_t bytes = BytesFor(m_goodBitCount);
    if (m_goodBits.size() == bytes)
        w.WriteBytes(m_goodBits.data(), bytes);
    else
        w.WriteZeros(bytes); // a count without an array of its own
    w.WriteText(m_name);
    w.WriteText(m_quendexKey);
    for (std::int32_t v : {m_irrigationBonus, m_miningBonus, m_roadBonus, m_defenceBonus, m_movementCost,
                           m_food, m_shields, m_commerce, m_workerJob, m_pollutionResult})
        w.Write(v);
    for (std::uint8_t v : {m_allowCities, m_allowColonies, m_impassable, m_impassableWheeled,
                           m_allowAirfields, m_allowFortresses, m_allowOutposts, m_allowRadarTowers})
        w.Write(v);
    w.Write(m_recordVersion);
    w.Write(m_landmarkEnabled);
    for (std::int32_t v :
         {m_landmarkFood, m_landmarkShields, m_landmarkCommerce, m_landmarkIrrigationBonus,
          m_landmarkMiningBonus, m_landmarkRoadBonus, m_landmarkMovementCost, m_landmarkDefenceBonus})
        w.Write(v);
    w.WriteText(m_landmarkName);
    w.WriteText(m_landmarkQuendexKey);
    // Fills the slot that Read takes into a local and drops; it must stay, because the flag word
    // follows it.
    w.Write(m_landmarkMiningBonus); // spare
    w.Write(m_terrainFlags);
    w.Write(m_diseaseStrength);
}

void CTerrainRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    std::int32_t n = 0;
    if (r.Read(n))
    {
        // The bits are taken only when the record holds all of them; a count whose bits are not
        // there leaves the record without goods, so that no count allocates beyond the record.
        m_goodBits.clear();
        m_goodBitCount = 0;
        const std::size_t bytes = BytesFor(n);
        // A count of 20 needs 3 bytes. The count is stored only along with its bits, so the two
        // agree after a read.
        if (bytes > 0 && r.Has(bytes))
        {
            m_goodBits.assign(bytes, 0);
            r.ReadBytes(m_goodBits.data(), bytes);
            m_goodBitCount = n;
            MaskTail(m_goodBits, n);
        }
    }
    // The && stops at the first failure, so the key is not tried when the name is missing.
    r.ReadText(m_name) && r.ReadText(m_quendexKey);
    r.ReadChain(m_irrigationBonus, m_miningBonus, m_roadBonus, m_defenceBonus, m_movementCost);
    // Food, shields and commerce are three 4-byte values, taken as a set or not at all.
    if (r.Has(12))
        r.ReadChain(m_food, m_shields, m_commerce);
    r.ReadChain(m_workerJob, m_pollutionResult);
    r.ReadChain(m_allowCities, m_allowColonies, m_impassable, m_impassableWheeled, m_allowAirfields,
              m_allowFortresses, m_allowOutposts, m_allowRadarTowers);
    if (!r.Read(m_recordVersion))
        m_recordVersion = 0;
    r.Read(m_landmarkEnabled);
    r.ReadChain(m_landmarkFood, m_landmarkShields, m_landmarkCommerce, m_landmarkIrrigationBonus,
              m_landmarkMiningBonus, m_landmarkRoadBonus, m_landmarkMovementCost, m_landmarkDefenceBonus);
    r.ReadText(m_landmarkName) && r.ReadText(m_landmarkQuendexKey);
    std::int32_t spare = 0;
    const bool hasSpare = r.Read(spare);
    if (!(hasSpare && r.Read(m_terrainFlags)))
    {
        // An older record: the flag word comes from the flag bytes.
        m_terrainFlags &=
            ~(FLAG_IMPASSABLE | FLAG_IMPASSABLE_WHEELED | FLAG_CAUSES_DISEASE | FLAG_DISEASE_CURABLE);
        if (m_impassable)
            m_terrainFlags |= FLAG_IMPASSABLE;
        if (m_impassableWheeled)
            m_terrainFlags |= FLAG_IMPASSABLE_WHEELED;
    }
    if (!r.Read(m_diseaseStrength))
        m_diseaseStrength = kDefaultDiseaseStrength;
}

// Drops the old bits in every case. With allocate false only the count remains, and each good then
// reads as not allowed.
void CTerrainRecord::SetGoodCount(std::int32_t count, bool allocate)
{
    if (count < 0)
        count = 0;
    m_goodBitCount = count;
    m_goodBits.clear();
    if (count > 0 && allocate)
        m_goodBits.assign(BytesFor(count), 0);
}

void CTerrainRecord::AllocGoodBitsLike(const CTerrainRecord& other)
{
    if (!HasGoodBits())
        SetGoodCount(other.m_goodBitCount, true);
}

void CTerrainRecord::AppendGoodBit(bool value)
{
    // A count without an array first gets its zero bytes, so that the goods already counted stay
    // not allowed.
    if (m_goodBits.size() != BytesFor(m_goodBitCount))
        m_goodBits.assign(BytesFor(m_goodBitCount), 0);
    // The existing bytes are full, or there are none yet: going from 8 goods to 9 starts a second
    // byte.
    if (m_goodBitCount % 8 == 0)
        m_goodBits.push_back(0);
    // Raised before the bit is set, because SetGoodAllowed ignores an index at or above the count.
    ++m_goodBitCount;
    SetGoodAllowed(m_goodBitCount - 1, value);
}

void CTerrainRecord::RemoveGoodBit(std::int32_t index)
{
    if (m_goodBitCount <= 1)
    {
        SetGoodCount(0);
        return;
    }
    if (index < 0 || index >= m_goodBitCount)
        return;
    if (!HasGoodBits())
    {
        SetGoodCount(m_goodBitCount - 1, false);
        return;
    }
    // Moves each later bit down by one: removing index 0 from 1, 0, 1 leaves 0, 1. The count must
    // still be the old one here, or the last bit could not be read.
    for (std::int32_t i = index; i + 1 < m_goodBitCount; ++i)
        SetGoodAllowed(i, IsGoodAllowed(i + 1));
    --m_goodBitCount;
    m_goodBits.resize(BytesFor(m_goodBitCount));
    // The loop leaves the old last bit in place; this clears it when its byte is kept.
    MaskTail(m_goodBits, m_goodBitCount);
}

bool CTerrainRecord::IsGoodAllowed(std::int32_t index) const
{
    // The size test covers a count that has no array.
    if (index < 0 || index >= m_goodBitCount || static_cast<std::size_t>(index >> 3) >= m_goodBits.size())
        return false;
    // Index 10 is byte 10 >> 3 = 1, bit 10 & 7 = 2.
    return (m_goodBits[static_cast<std::size_t>(index >> 3)] >> (index & 7) & 1) != 0;
}

void CTerrainRecord::SetGoodAllowed(std::int32_t index, bool allowed)
{
    if (index < 0 || index >= m_goodBitCount || static_cast<std::size_t>(index >> 3) >= m_goodBits.size())
        return;
    std::uint8_t& b = m_goodBits[static_cast<std::size_t>(index >> 3)];
    const auto mask = static_cast<std::uint8_t>(1u << (index & 7));
    b = static_cast<std::uint8_t>(allowed ? (b | mask) : (b & ~mask));
}

// Disallows every good but keeps the count and the array, unlike SetGoodCount.
void CTerrainRecord::ClearGoodBits()
{
    for (std::uint8_t& b : m_goodBits)
        b = 0;
}

// Copies the base values whatever the kind, so a landmark that starts disabled still has sensible
// values if it is switched on later. Earlier landmark values are overwritten.
void CTerrainRecord::InitLandmarkFromBase(std::int32_t terrainKind)
{
    m_landmarkFood = m_food;
    m_landmarkShields = m_shields;
    m_landmarkCommerce = m_commerce;
    m_landmarkIrrigationBonus = m_irrigationBonus;
    m_landmarkMiningBonus = m_miningBonus;
    m_landmarkRoadBonus = m_roadBonus;
    m_landmarkMovementCost = m_movementCost;
    m_landmarkDefenceBonus = m_defenceBonus;
    m_landmarkName.SetText(m_name.Text());
    m_landmarkQuendexKey.SetText(m_quendexKey.Text());
    // The kind decides only whether the landmark starts enabled; a kind not listed, negative ones
    // included, starts disabled.
    switch (terrainKind)
    {
    case 0:
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 12:
        m_landmarkEnabled = 1;
        break;
    default:
        m_landmarkEnabled = 0;
        break;
    }
}
