/*
 * Holds the settings of a difficulty level as public fields whose initializers are the defaults;
 * SetDefaults assigns a fresh record, and Write and Read pass the name and then the numbers
 * through a stream. The ranges beside the fields are notes for callers: the fields take any value
 * assigned to them.
 */
#pragma once
// One difficulty level of the DIFF section.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>

class CDifficultyRecord
{
public:
    static constexpr std::uint32_t kBodyLength = 120;

    CDifficultyRecord() = default;

    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values.
    void Read(CByteStream& file);

    // Compares every field, so a new member counts toward equality without a change here.
    bool operator==(const CDifficultyRecord&) const = default;

    FixedText<64> m_name;
    std::int32_t m_contentCitizens = 0;           // 0..255
    std::int32_t m_governmentTransition = 0;      // 0..100 turns
    std::int32_t m_aiDefensiveLandUnits = 0;      // 0..100
    std::int32_t m_aiOffensiveLandUnits = 0;      // 0..100
    std::int32_t m_startUnit1Count = 0;           // 0..100
    std::int32_t m_startUnit2Count = 0;           // 0..100
    std::int32_t m_extraFreeSupport = 0;          // 0..100
    std::int32_t m_freeSupportPerCity = 0;        // 0..100
    std::int32_t m_bonusAgainstBarbarians = 0;    // 0..1000
    std::int32_t m_costFactor = 1;                // 1..100
    std::int32_t m_optimalCitiesPercentage = 100; // 0..1000
    std::int32_t m_aiTradeRate = 100;             // 100..1000
    std::int32_t m_corruptionPercentage = 100;    // 0..200
    std::int32_t m_quelledPerMilitaryUnit = 1;    // 0..255
};
