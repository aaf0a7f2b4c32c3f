/*
 * Holds one start location as an owner, given by type and index, and a tile position; Write and
 * Read carry it over a byte stream, and the position is -1 until set.
 */
#pragma once
// SLOC: one start location.
#include "ByteStream.h"

#include <cstdint>

class CStartLocRecord
{
public:
    CStartLocRecord() = default;
    void SetDefaults() { *this = CStartLocRecord(); }
    void Write(CByteStream& file) const;
    void Read(CByteStream& file);
    void SetPosition(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    int GetOwnerType() const { return m_ownerType; }
    int GetOwnerIndex() const { return m_ownerIndex; }
    bool operator==(const CStartLocRecord& o) const = default;

    std::int32_t m_ownerType = 0;
    std::int32_t m_ownerIndex = 0;
    std::int32_t m_x = -1;
    std::int32_t m_y = -1;
};
