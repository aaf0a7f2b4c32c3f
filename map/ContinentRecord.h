/*
 * Holds whether a body is land and its tile count, which LargestAdjacentWaterBody compares as its
 * size.
 */
#pragma once
// CONT: one continent or water body.
#include "ByteStream.h"

#include <cstdint>

class CContinentRecord
{
public:
    CContinentRecord() = default;
    // Restarts the count at 0, so tiles must be counted afterwards.
    void Init(bool isWater)
    {
        m_isLand = isWater ? 0 : 1;
        m_tileCount = 0;
    }
    void Write(CByteStream& file) const;
    void Read(CByteStream& file);
    bool IsLand() const { return m_isLand != 0; }
    bool operator==(const CContinentRecord& o) const = default;

    std::int32_t m_isLand = 1;
    std::int32_t m_tileCount = 0;
};
