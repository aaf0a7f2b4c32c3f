#pragma once
// One worker job of the TFRM section; entry k is the map's worker job k.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>
#include <string_view>

class CTerraformRecord
{
public:
    static constexpr std::uint32_t kBodyLength = 112;
    static constexpr std::int32_t kJobCount = 13;

    CTerraformRecord() = default;

    void SetDefaults();
    bool RequiresGood(std::int32_t good) const
    {
        return m_requiredResource1 == good || m_requiredResource2 == good;
    }
    // Each cut to 31 bytes.
    void SetName(std::string_view s) { m_name.SetText(s); }
    void SetQuendexKey(std::string_view s) { m_quendexKey.SetText(s); }
    void SetOrderText(std::string_view s) { m_orderText.SetText(s); }

    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values.
    void Read(CByteStream& file);

    bool operator==(const CTerraformRecord&) const = default;

    FixedText<32> m_name;
    FixedText<32> m_quendexKey;
    std::int32_t m_turns = 1;              // 1..1000
    std::int32_t m_requiredTech = -1;      // TECH
    std::int32_t m_requiredResource1 = -1; // GOOD
    std::int32_t m_requiredResource2 = -1; // GOOD
    FixedText<32> m_orderText;
};
