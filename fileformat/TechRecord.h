#pragma once
// One technology of the TECH section.
#include "ByteStream.h"
#include "Record.h"

#include <array>
#include <cstdint>

class CTechRecord
{
public:
    static constexpr std::uint32_t kBodyLength = 112;
    static constexpr std::int32_t kRecordVersion = 1;
    static constexpr int kPrerequisiteCount = 4;

    // Bits of m_flags.
    enum Flag : std::uint32_t
    {
        TECH_EMBASSIES = 1u << 0,
        TECH_IRRIGATION_WITHOUT_RIVER = 1u << 1,
        TECH_BRIDGES = 1u << 2,
        TECH_NO_FLOODPLAIN_DISEASE = 1u << 3,
        TECH_CONSCRIPTION = 1u << 4,
        TECH_MOBILIZATION = 1u << 5,
        TECH_RECYCLING = 1u << 6,
        TECH_PRECISION_BOMBING = 1u << 7,
        TECH_MUTUAL_PROTECTION = 1u << 8,
        TECH_RIGHT_OF_PASSAGE = 1u << 9,
        TECH_MILITARY_ALLIANCES = 1u << 10,
        TECH_TRADE_EMBARGOES = 1u << 11,
        TECH_DOUBLE_WEALTH = 1u << 12,
        TECH_SEA_TRADE = 1u << 13,
        TECH_OCEAN_TRADE = 1u << 14,
        TECH_MAP_TRADING = 1u << 15,
        TECH_COMMUNICATION_TRADING = 1u << 16,
        TECH_NOT_FOR_ERA = 1u << 17,
        TECH_DOUBLE_WORKERS = 1u << 18,
        TECH_CANNOT_TRADE = 1u << 19,
        TECH_SACRIFICE = 1u << 20,
        TECH_BONUS = 1u << 21,
        TECH_REVEALS_MAP = 1u << 22,
    };
    static constexpr int kFlagCount = 23;

    CTechRecord() { m_name.SetText("Tech Name"); }

    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values, except that the flavours
    // are 0 unless both the flags and the flavours are read. A record of version 0 moves
    // flavour bits 10..16 down to 0..6; the record then has the current version.
    void Read(CByteStream& file);

    bool operator==(const CTechRecord&) const = default;

    FixedText<32> m_name;                                                         // "Tech Name"
    FixedText<32> m_quendexKey;                                                   // ""
    std::int32_t m_cost = 0;                                                      // 0..1000
    std::int32_t m_era = -1;                                                      // ERAS
    std::int32_t m_reserved = 0;                                                  // carried unchanged
    std::int32_t m_x = 0;                                                         // -5000..5000
    std::int32_t m_y = 0;                                                         // -5000..5000
    std::array<std::int32_t, kPrerequisiteCount> m_prerequisites{-1, -1, -1, -1}; // TECH
    std::uint32_t m_flags = 0;                                                    // Flag bits
    std::uint32_t m_flavours = 0;                                                 // bit f: FLAV entry f
    // A record made here has the current version, so that a reload never remaps its flavours.
    std::int32_t m_recordVersion = kRecordVersion;
};
