#pragma once
// One diplomat or spy mission of the ESPN section.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>

class CEspionageRecord
{
public:
    static constexpr std::uint32_t kBodyLength = 232;

    // Bits of m_performers.
    static constexpr std::uint32_t PERFORMER_DIPLOMAT = 0x1;
    static constexpr std::uint32_t PERFORMER_SPY = 0x2;

    CEspionageRecord() = default;

    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values.
    void Read(CByteStream& file);

    bool operator==(const CEspionageRecord&) const = default;

    FixedText<128> m_description;
    FixedText<64> m_name;
    FixedText<32> m_quendexKey;
    std::uint32_t m_performers = 0; // PERFORMER_* bits
    std::int32_t m_baseCost = 0;    // 0..1000
};
