#pragma once
// WCHR: the world parameters, each as chosen in the settings and as resolved by the generator.
#include "ByteStream.h"

#include <array>
#include <cstdint>

class CWorldCharRecord
{
public:
    enum Field
    {
        CLIMATE = 0,
        CLIMATE_RESOLVED,
        BARBARIANS,
        BARBARIANS_RESOLVED,
        LANDFORM,
        LANDFORM_RESOLVED,
        OCEAN,
        OCEAN_RESOLVED,
        TEMPERATURE,
        TEMPERATURE_RESOLVED,
        AGE,
        AGE_RESOLVED,
        WORLD_SIZE,
        FIELD_COUNT
    };

    CWorldCharRecord() { SetDefaults(); }
    void SetDefaults();
    void Write(CByteStream& file) const;
    void Read(CByteStream& file);
    bool operator==(const CWorldCharRecord& o) const = default;

    std::array<std::int32_t, FIELD_COUNT> m_values{};
};
