#pragma once
// One combat experience level of the EXPR section.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>

class CExperienceRecord
{
public:
    static constexpr std::uint32_t kBodyLength = 40;

    CExperienceRecord() = default;

    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values.
    void Read(CByteStream& file);

    bool operator==(const CExperienceRecord&) const = default;

    FixedText<32> m_name;
    std::int32_t m_hitPointsBase = 1; // 1..20
    std::int32_t m_retreatChance = 0; // percent
};
