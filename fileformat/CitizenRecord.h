#pragma once
// One citizen type (specialist) of the CTZN section.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>

class CCitizenRecord
{
public:
    static constexpr std::uint32_t kBodyLength = 124;

    CCitizenRecord() = default;

    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values.
    void Read(CByteStream& file);

    bool operator==(const CCitizenRecord&) const = default;

    std::int32_t m_defaultCitizen = 0; // 1 for the one default citizen type
    FixedText<32> m_name;
    FixedText<32> m_quendexKey;
    FixedText<32> m_pluralName;
    std::int32_t m_prerequisite = -1; // TECH; -1 for the default citizen type
    std::int32_t m_luxuries = 0;      // -10..10 each
    std::int32_t m_research = 0;
    std::int32_t m_taxes = 0;
    std::int32_t m_corruption = 0;
    std::int32_t m_construction = 0;
};
