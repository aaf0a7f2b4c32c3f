#pragma once
// One map size of the WSIZ section.
#include "ByteStream.h"
#include "Record.h"

#include <array>
#include <cstdint>

class CWorldSizeRecord
{
public:
    static constexpr std::uint32_t kBodyLength = 80;

    CWorldSizeRecord() = default;

    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values.
    void Read(CByteStream& file);

    bool operator==(const CWorldSizeRecord&) const = default;

    std::int32_t m_optimalCities = 16;         // 1..1000
    std::int32_t m_techRate = 1000;            // 0..1000
    std::array<std::uint8_t, 24> m_reserved{}; // carried unchanged
    FixedText<32> m_name;                      // ""
    std::int32_t m_height = 100;               // 16..362, even
    std::int32_t m_startDistance = 1;          // 1..362
    std::int32_t m_playerCount = 8;            // 1..31
    std::int32_t m_width = 100;                // 16..362, even
};
