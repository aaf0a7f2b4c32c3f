#pragma once
// CITY: one city with its buildings, culture, size and border level.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>
#include <vector>

constexpr int CITY_CULTURE_MAX = 1000000;
constexpr int CITY_BORDER_LEVEL_MAX = 6;
// The most entries a building list can have: one per BLDG entry, of which there are at most 256.
constexpr int CITY_BUILDINGS_MAX = 256;

class CCityRecord
{
public:
    CCityRecord() = default;
    void SetDefaults() { *this = CCityRecord(); }
    void Write(CByteStream& file) const;
    void Read(CByteStream& file);
    void CopyFrom(const CCityRecord& other);
    void SetBuildingCount(int n);
    void RemoveBuilding(int i);
    // Level 1 plus the powers factor .. factor^5 that the culture reaches; true when it changed.
    bool UpdateBorderLevel(int factor);

    void GetPosition(int& x, int& y) const
    {
        x = m_x;
        y = m_y;
    }
    int GetOwnerType() const { return m_ownerType; }
    int GetOwnerIndex() const { return m_ownerIndex; }
    int GetBuildingCount() const { return static_cast<int>(m_buildings.size()); }
    bool operator==(const CCityRecord& o) const = default;

    std::uint8_t m_walls = 0;
    std::uint8_t m_palace = 0;
    FixedText<24> m_name;
    std::int32_t m_ownerType = 2;
    std::vector<std::int32_t> m_buildings;
    std::int32_t m_culture = 0;
    std::int32_t m_ownerIndex = 0;
    std::int32_t m_size = 1;
    std::int32_t m_x = -1;
    std::int32_t m_y = -1;
    std::int32_t m_cityLevel = 0;
    std::int32_t m_borderLevel = 1;
    std::int32_t m_autoName = 0;
};
