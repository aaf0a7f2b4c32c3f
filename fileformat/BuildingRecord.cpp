/*
 * Carries one building between its fixed-order file body and its fields, and lifts older records
 * to the current layout as they are read. Write and Read go through the fields in the same order
 * and share kNumbers for the middle run, so a change to one side must be made on the other. The
 * flag moves happen only after the whole body is read, because they depend on the record version
 * stored near its end.
 */
#include "BuildingRecord.h"

namespace
{
using Int = std::int32_t CBuildingRecord::*;
using Word = std::uint32_t CBuildingRecord::*;

// From the doubled happiness to the obsoleting tech, in file order.
constexpr Int kNumbers[] = {
    &CBuildingRecord::m_doubledHappiness,
    &CBuildingRecord::m_actsAsAllCities,
    &CBuildingRecord::m_actsAsContinent,
    &CBuildingRecord::m_requiredBuilding,
    &CBuildingRecord::m_cost,
    &CBuildingRecord::m_culture,
    &CBuildingRecord::m_bombardDefence,
    &CBuildingRecord::m_navalBombardDefence,
    &CBuildingRecord::m_defenceBonus,
    &CBuildingRecord::m_reservedValue,
    &CBuildingRecord::m_upkeep,
    &CBuildingRecord::m_happyAllCities,
    &CBuildingRecord::m_happy,
    &CBuildingRecord::m_unhappyAllCities,
    &CBuildingRecord::m_unhappy,
    &CBuildingRecord::m_requiredBuildingCount,
    &CBuildingRecord::m_airDefence,
    &CBuildingRecord::m_navalDefence,
    &CBuildingRecord::m_pollution,
    &CBuildingRecord::m_production,
    &CBuildingRecord::m_requiredGovernment,
    &CBuildingRecord::m_spaceshipPart,
    &CBuildingRecord::m_requiredTech,
    &CBuildingRecord::m_obsoleteWith,
};

// Moves bit from of src to bit to of dst.
void MoveBit(std::uint32_t& src, int from, std::uint32_t& dst, int to)
{
    // ORs the bit in, so a target bit that is already set stays set.
    if (src >> from & 1u)
        dst |= 1u << to;
    src &= ~(1u << from);
}
} // namespace

void CBuildingRecord::SetDefaults()
{
    *this = CBuildingRecord();
}

void CBuildingRecord::Write(CByteStream& file) const
{
    // 128 bytes of text, 24 numbers (96) and 11 closing values (44) make up the 268 of
    // kBodyLength.
    CRecordWriter w(file);
    w.WriteAll(m_reservedText, m_name, m_quendexKey);
    w.WriteMembers(*this, kNumbers);
    w.WriteAll(m_requiredResource1, m_requiredResource2, m_improvementFlags, m_characteristics,
               m_wonderFlags1, m_wonderFlags2, m_armiesRequired, m_flavours, m_recordVersion, m_producedUnit,
               m_productionFrequency);
}

void CBuildingRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_reservedText);
    r.ReadChain(m_name, m_quendexKey);
    r.ReadMembers(*this, kNumbers);
    r.ReadTogether(m_requiredResource1, m_requiredResource2);
    const bool allFlags = r.ReadChain(m_improvementFlags, m_characteristics, m_wonderFlags1, m_wonderFlags2,
                                      m_armiesRequired, m_flavours);
    // A body that ends within the flags has no version either, so it goes through every conversion
    // below.
    if (!(allFlags && r.Read(m_recordVersion)))
        m_recordVersion = 0;
    if (!r.Read(m_producedUnit))
        m_producedUnit = -1;
    if (!r.Read(m_productionFrequency))
        m_productionFrequency = 1;

    // For example, characteristics 0x1404 give flavours 5 and leave 0x4, the great wonder bit.
    if (m_recordVersion == 0 && (m_characteristics & 0x1FC00u))
    {
        // Version 0 kept the flavours in bits 10..16 of the characteristics.
        m_flavours |= (m_characteristics >> 10) & 0x7Fu;
        m_characteristics &= ~0x1FC00u;
    }
    // The version tests accumulate: version 2 gets both moves, version 3 only the second.
    if (m_recordVersion < 3)
        MoveBit(m_wonderFlags2, 15, m_improvementFlags, 30);
    if (m_recordVersion < 4)
        MoveBit(m_wonderFlags1, 9, m_improvementFlags, 31);
    // Without this stamp, a saved record would be converted again on its next load.
    m_recordVersion = kRecordVersion;
}
