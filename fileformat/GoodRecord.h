#pragma once
// One good (natural resource) of the GOOD section: bonus, luxury or strategic.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>

class CGoodRecord
{
public:
    static constexpr std::uint32_t kBodyLength = 88;
    enum GoodType : std::int32_t
    {
        GOOD_BONUS = 0,
        GOOD_LUXURY = 1,
        GOOD_STRATEGIC = 2,
    };

    CGoodRecord() { m_name.SetText("Good Name"); }

    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values.
    void Read(CByteStream& file);

    bool IsLuxuryOrStrategic() const { return m_type == GOOD_LUXURY || m_type == GOOD_STRATEGIC; }
    bool IsLuxury() const { return m_type == GOOD_LUXURY; }
    bool IsStrategic() const { return m_type == GOOD_STRATEGIC; }

    bool operator==(const CGoodRecord&) const = default;

    FixedText<24> m_name;                        // "Good Name"
    FixedText<32> m_quendexKey;                  // ""
    std::int32_t m_type = 0;                     // GoodType
    std::int32_t m_appearanceRatio = 0;          // 0..900
    std::int32_t m_disappearanceProbability = 0; // 0..10000
    std::int32_t m_icon = 0;                     // cell of the resources strip
    std::int32_t m_prerequisiteTech = -1;        // TECH index, -1 none
    std::int32_t m_foodBonus = 0;                // -25..25
    std::int32_t m_shieldBonus = 0;
    std::int32_t m_commerceBonus = 0;
};
