#pragma once
// One cultural opinion of the CULT section.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>

class CCultureRecord
{
public:
    static constexpr std::uint32_t kBodyLength = 88;
    static constexpr std::int32_t kMinRatioTerm = 1;
    static constexpr std::int32_t kMaxRatioTerm = 10;

    CCultureRecord() = default;

    void SetDefaults();
    // Each term clamped to 1..10; the percentage numerator * 100 / denominator, rounded half up.
    void SetRatio(std::int32_t numerator, std::int32_t denominator);
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values.
    void Read(CByteStream& file);

    bool operator==(const CCultureRecord&) const = default;

    FixedText<64> m_name;
    std::int32_t m_propagandaChance = 0;    // percent
    std::int32_t m_ratioPercentage = 100;   // 10..1000
    std::int32_t m_ratioDenominator = 1;    // 1..10
    std::int32_t m_ratioNumerator = 1;      // 1..10
    std::int32_t m_initialResistance = 0;   // percent
    std::int32_t m_continuedResistance = 0; // percent
};
