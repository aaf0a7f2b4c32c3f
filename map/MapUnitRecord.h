#pragma once
// UNIT: one unit standing on the map.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>
#include <vector>

class CMapUnitRecord
{
public:
    CMapUnitRecord() = default;
    void SetDefaults() { *this = CMapUnitRecord(); }
    void Write(CByteStream& file) const;
    void Read(CByteStream& file);
    int GetOwnerType() const { return m_ownerType; }
    int GetOwnerIndex() const { return m_ownerIndex; }
    // Files below 11.07 kept the name in the first text field.
    void MoveOldName();
    bool operator==(const CMapUnitRecord& o) const = default;

    FixedText<32> m_text;
    std::int32_t m_ownerType = 1;
    std::int32_t m_experience = 1;
    std::int32_t m_ownerIndex = 75;
    std::int32_t m_unitType = 0;
    std::int32_t m_strategy = -1;
    std::int32_t m_x = -1;
    std::int32_t m_y = -1;
    FixedText<57> m_name;
    std::int32_t m_king = 0;
};

// The units standing on one tile, in the order they were added.
using CUnitStack = std::vector<CMapUnitRecord>;
