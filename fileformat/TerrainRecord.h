#pragma once
// One terrain type of the TERR section. The record's index in the table is the terrain kind
// stored on tiles: 0 desert, 1 plains, 2 grassland, 3 tundra, 4 floodplain, 5 hills,
// 6 mountains, 7 forest, 8 jungle, 9 marsh, 10 volcano, 11 coast, 12 sea, 13 ocean.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CTerrainRecord
{
public:
    static constexpr std::uint32_t kRecordVersion = 3;
    static constexpr std::int32_t kDefaultDiseaseStrength = 50;
    // Body length without the allowed-goods bytes.
    static constexpr std::uint32_t kFixedBodyLength = 229;
    // A pollution result of this value means the tile's base terrain.
    static constexpr std::int32_t kBaseTerrain = 14;

    // Bits of m_terrainFlags.
    static constexpr std::uint32_t FLAG_IMPASSABLE = 0x1;
    static constexpr std::uint32_t FLAG_IMPASSABLE_WHEELED = 0x2;
    static constexpr std::uint32_t FLAG_CAUSES_DISEASE = 0x4;
    static constexpr std::uint32_t FLAG_DISEASE_CURABLE = 0x8;

    CTerrainRecord() = default;

    // The defaults below; drops the allowed-goods bits (count 0).
    void SetDefaults();
    // Stamps the record version 3 and writes the record.
    void Write(CByteStream& file);
    // Reads the fields the body covers; the others keep their values, except that an absent
    // record version is 0, an absent flag word is rebuilt from the flag bytes (disease bits
    // clear) and an absent disease strength is 50. A bit count whose bits are not in the
    // record leaves no goods.
    void Read(CByteStream& file);

    std::string GetName() const { return m_name.Text(); }
    void SetName(std::string_view s) { m_name.SetText(s); }
    std::string GetLandmarkName() const { return m_landmarkName.Text(); }
    void SetLandmarkName(std::string_view s) { m_landmarkName.SetText(s); }
    std::string GetLandmarkQuendexEntry() const { return m_landmarkQuendexKey.Text(); }
    void SetLandmarkQuendexEntry(std::string_view s) { m_landmarkQuendexKey.SetText(s); }

    std::int32_t GetLandmarkFood() const { return m_landmarkFood; }
    std::int32_t GetLandmarkShields() const { return m_landmarkShields; }
    std::int32_t GetLandmarkCommerce() const { return m_landmarkCommerce; }
    std::int32_t GetLandmarkIrrigationBonus() const { return m_landmarkIrrigationBonus; }
    std::int32_t GetLandmarkMiningBonus() const { return m_landmarkMiningBonus; }
    std::int32_t GetLandmarkRoadBonus() const { return m_landmarkRoadBonus; }
    std::int32_t GetLandmarkMovementCost() const { return m_landmarkMovementCost; }
    std::int32_t GetLandmarkDefenceBonus() const { return m_landmarkDefenceBonus; }
    void SetLandmarkFood(std::int32_t v) { m_landmarkFood = v; }
    void SetLandmarkShields(std::int32_t v) { m_landmarkShields = v; }
    void SetLandmarkCommerce(std::int32_t v) { m_landmarkCommerce = v; }
    void SetLandmarkIrrigationBonus(std::int32_t v) { m_landmarkIrrigationBonus = v; }
    void SetLandmarkMiningBonus(std::int32_t v) { m_landmarkMiningBonus = v; }
    void SetLandmarkRoadBonus(std::int32_t v) { m_landmarkRoadBonus = v; }
    void SetLandmarkMovementCost(std::int32_t v) { m_landmarkMovementCost = v; }
    void SetLandmarkDefenceBonus(std::int32_t v) { m_landmarkDefenceBonus = v; }

    bool CausesDisease() const { return (m_terrainFlags & FLAG_CAUSES_DISEASE) != 0; }
    void SetCausesDisease(bool on) { SetFlag(FLAG_CAUSES_DISEASE, on); }
    bool IsDiseaseCurable() const { return (m_terrainFlags & FLAG_DISEASE_CURABLE) != 0; }
    void SetDiseaseCurable(bool on) { SetFlag(FLAG_DISEASE_CURABLE, on); }
    std::int32_t GetDiseaseStrength() const { return m_diseaseStrength; }
    void SetDiseaseStrength(std::int32_t v) { m_diseaseStrength = v; }

    // Allowed goods: bit i set means GOOD entry i may appear on this terrain.
    bool HasGoodBits() const { return !m_goodBits.empty(); }
    std::int32_t GetGoodCount() const { return m_goodBitCount; }
    // Sets the bit count; with allocate (and a count above 0) the record gets an all-clear
    // array, else it holds no array. A negative count is 0.
    void SetGoodCount(std::int32_t count, bool allocate = true);
    // Only when this record has no array: takes other's bit count and an all-clear array.
    void AllocGoodBitsLike(const CTerrainRecord& other);
    void AppendGoodBit(bool value);
    // Removes bit index; the later bits move down by one. An index outside the count does nothing
    // (a count of 1 or less frees the array whatever the index).
    void RemoveGoodBit(std::int32_t index);
    // False outside the array.
    bool IsGoodAllowed(std::int32_t index) const;
    // Ignored outside the array.
    void SetGoodAllowed(std::int32_t index, bool allowed);
    void ClearGoodBits();

    // Makes the landmark block a copy of the base terrain; enabled for kinds 0, 1, 2, 5, 6, 7, 12.
    void InitLandmarkFromBase(std::int32_t terrainKind);

    bool operator==(const CTerrainRecord&) const = default;

    std::int32_t m_goodBitCount = 0;      // kept equal to the number of GOOD entries
    std::vector<std::uint8_t> m_goodBits; // (count + 7) / 8 bytes, LSB first; empty: no array
    FixedText<32> m_name;                 // ""
    FixedText<32> m_quendexKey;           // ""
    std::int32_t m_irrigationBonus = 0;   // 0..25
    std::int32_t m_miningBonus = 0;       // 0..25
    std::int32_t m_roadBonus = 0;         // 0..25
    std::int32_t m_defenceBonus = 0;      // -100..1000
    std::int32_t m_movementCost = 0;      // 0..1000
    std::int32_t m_food = 0;              // 0..25
    std::int32_t m_shields = 0;           // 0..25
    std::int32_t m_commerce = 0;          // 0..25
    std::int32_t m_workerJob = -1;        // TFRM index, -1 none
    std::int32_t m_pollutionResult = -1;  // terrain kind, -1 none, kBaseTerrain: base terrain
    std::uint8_t m_allowCities = 1;
    std::uint8_t m_allowColonies = 1;
    std::uint8_t m_impassable = 0;
    std::uint8_t m_impassableWheeled = 0;
    std::uint8_t m_allowAirfields = 1;
    std::uint8_t m_allowFortresses = 1;
    std::uint8_t m_allowOutposts = 1;
    std::uint8_t m_allowRadarTowers = 1;
    std::uint32_t m_recordVersion = kRecordVersion;
    std::uint8_t m_landmarkEnabled = 0;
    std::int32_t m_landmarkFood = 0;
    std::int32_t m_landmarkShields = 0;
    std::int32_t m_landmarkCommerce = 0;
    std::int32_t m_landmarkIrrigationBonus = 0;
    std::int32_t m_landmarkMiningBonus = 0;
    std::int32_t m_landmarkRoadBonus = 0;
    std::int32_t m_landmarkMovementCost = 0;
    std::int32_t m_landmarkDefenceBonus = 0;
    FixedText<32> m_landmarkName;
    FixedText<32> m_landmarkQuendexKey;
    std::uint32_t m_terrainFlags = 0;                         // FLAG_* bits; other bits kept as read
    std::int32_t m_diseaseStrength = kDefaultDiseaseStrength; // 0..100

private:
    void SetFlag(std::uint32_t bit, bool on)
    {
        m_terrainFlags = on ? (m_terrainFlags | bit) : (m_terrainFlags & ~bit);
    }
};
