#pragma once
// One era of the ERAS section, with the names its researchers are given.
#include "ByteStream.h"
#include "Record.h"

#include <array>
#include <cstdint>
#include <string_view>

class CEraRecord
{
public:
    static constexpr std::uint32_t kBodyLength = 264;
    static constexpr int kMaxResearcherNames = 5;

    CEraRecord() = default;

    void SetDefaults();
    void ClearResearcherNames();
    // Into the next free slot (nothing when all five are in use).
    void AddResearcherName(std::string_view name);
    std::int32_t GetResearcherNameCount() const { return m_researcherNameCount; }

    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values. The name count is kept
    // within 0..5.
    void Read(CByteStream& file);

    bool operator==(const CEraRecord&) const = default;

    FixedText<64> m_name;
    FixedText<32> m_quendexKey;
    std::array<FixedText<32>, kMaxResearcherNames> m_researcherNames{}; // the first count are in use
    std::int32_t m_researcherNameCount = 0;
    std::int32_t m_trailingValue = 1; // carried unchanged
};
