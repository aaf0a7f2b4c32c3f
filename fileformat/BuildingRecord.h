#pragma once
// One city improvement, great wonder or small wonder of the BLDG section. References are
// indices into the named section, -1 none.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>

class CBuildingRecord
{
public:
    static constexpr std::uint32_t kBodyLength = 268;
    static constexpr std::int32_t kRecordVersion = 4;

    // Bits of m_improvementFlags.
    static constexpr std::uint32_t IMPR_CENTER_OF_EMPIRE = 1u << 0;
    static constexpr std::uint32_t IMPR_MAGIC_BARRIER = 1u << 26;
    static constexpr std::uint32_t IMPR_UNIVERSAL_COMM = 1u << 28;
    static constexpr std::uint32_t IMPR_PRODUCES_UNITS = 1u << 30;
    static constexpr std::uint32_t IMPR_RESOURCES_IN_RADIUS = 1u << 31;
    // Bits of m_characteristics.
    static constexpr std::uint32_t CHAR_GREAT_WONDER = 1u << 2;
    static constexpr std::uint32_t CHAR_SMALL_WONDER = 1u << 3;

    enum Kind
    {
        KIND_IMPROVEMENT,
        KIND_GREAT_WONDER,
        KIND_SMALL_WONDER,
    };

    CBuildingRecord() { m_name.SetText("New Building"); }

    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values, except that an absent
    // record version is 0, an absent produced unit -1 and an absent frequency 1. Older record
    // versions move their flags into place; the record then has the current version.
    void Read(CByteStream& file);

    bool RequiresGood(std::int32_t good) const
    {
        return m_requiredResource1 == good || m_requiredResource2 == good;
    }
    // Great wonder whatever the small-wonder bit holds.
    Kind GetKind() const
    {
        if (m_characteristics & CHAR_GREAT_WONDER)
            return KIND_GREAT_WONDER;
        return (m_characteristics & CHAR_SMALL_WONDER) ? KIND_SMALL_WONDER : KIND_IMPROVEMENT;
    }

    bool operator==(const CBuildingRecord&) const = default;

    FixedText<64> m_reservedText;             // carried unchanged
    FixedText<32> m_name;                     // "New Building"
    FixedText<32> m_quendexKey;               // ""
    std::int32_t m_doubledHappiness = -1;     // BLDG
    std::int32_t m_actsAsAllCities = -1;      // BLDG
    std::int32_t m_actsAsContinent = -1;      // BLDG
    std::int32_t m_requiredBuilding = -1;     // BLDG
    std::int32_t m_cost = 0;                  // 0..1000
    std::int32_t m_culture = 0;               // -100..100
    std::int32_t m_bombardDefence = 0;        // 0..1000
    std::int32_t m_navalBombardDefence = 0;   // 0..1000
    std::int32_t m_defenceBonus = 0;          // 0..1000
    std::int32_t m_reservedValue = 0;         // carried unchanged
    std::int32_t m_upkeep = 0;                // 0..100
    std::int32_t m_happyAllCities = 0;        // 0..255
    std::int32_t m_happy = 0;                 // 0..255
    std::int32_t m_unhappyAllCities = 0;      // 0..255
    std::int32_t m_unhappy = 0;               // 0..255
    std::int32_t m_requiredBuildingCount = 1; // 1..25
    std::int32_t m_airDefence = 0;            // 0..1000
    std::int32_t m_navalDefence = 0;          // 0..1000
    std::int32_t m_pollution = 0;             // -100..100
    std::int32_t m_production = 0;            // 0..100
    std::int32_t m_requiredGovernment = -1;   // GOVT
    std::int32_t m_spaceshipPart = -1;        // part of the basic rules' list
    std::int32_t m_requiredTech = -1;         // TECH
    std::int32_t m_obsoleteWith = -1;         // TECH
    std::int32_t m_requiredResource1 = -1;    // GOOD, luxury or strategic
    std::int32_t m_requiredResource2 = -1;    // GOOD, luxury or strategic
    std::uint32_t m_improvementFlags = 0;     // IMPR_* and the other improvement bits
    std::uint32_t m_characteristics = 0;      // characteristics and kind
    std::uint32_t m_wonderFlags1 = 0;
    std::uint32_t m_wonderFlags2 = 0;
    std::int32_t m_armiesRequired = 0; // 0..50
    std::uint32_t m_flavours = 0;      // bit f: FLAV entry f
    std::int32_t m_recordVersion = kRecordVersion;
    std::int32_t m_producedUnit = -1;       // PRTO, with IMPR_PRODUCES_UNITS
    std::int32_t m_productionFrequency = 1; // 1..100 turns
};
