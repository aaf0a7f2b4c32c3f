/*
 * Plain value record for the four kinds of map structure, told apart by m_kind and otherwise
 * sharing owner and position.
 */
#pragma once
// CLNY: a colony, airfield, radar tower or outpost.
#include "ByteStream.h"

#include <cstdint>

enum ColonyKind : std::int32_t
{
    COLONY_COLONY = 0,
    COLONY_AIRFIELD = 1,
    COLONY_RADAR = 2,
    COLONY_OUTPOST = 3,
    // Stays last so that it equals the number of kinds.
    COLONY_KIND_COUNT = 4
};

class CColonyRecord
{
public:
    CColonyRecord() = default;
    void SetDefaults() { *this = CColonyRecord(); }
    void Write(CByteStream& file) const;
    void Read(CByteStream& file);
    void GetPosition(int& x, int& y) const
    {
        x = m_x;
        y = m_y;
    }
    int GetOwnerType() const { return m_ownerType; }
    int GetOwnerIndex() const { return m_ownerIndex; }
    // Compares all fields, including any added later.
    bool operator==(const CColonyRecord& o) const = default;

    std::int32_t m_ownerType = 2;
    std::int32_t m_ownerIndex = 0;
    // A position of -1, -1 is the default until one is set.
    std::int32_t m_x = -1;
    std::int32_t m_y = -1;
    std::int32_t m_kind = COLONY_COLONY;
};
