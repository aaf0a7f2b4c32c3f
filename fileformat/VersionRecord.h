/*
 * Holds the file's version stamp and texts; FileVersion turns the stamp into one number that can
 * be compared with version bounds.
 */
#pragma once
// The version record VER#: two preserved integers, the file version, description and title.
#include "Record.h"

#include <cstdint>

class CVersionRecord
{
public:
    static constexpr std::int32_t kCurrentMajor = 12;
    static constexpr std::int32_t kCurrentMinor = 6;
    // Four 4-byte integers, then 640 and 64 bytes of text: 16 + 640 + 64 = 720.
    static constexpr std::uint32_t kBodyLength = 720;

    CVersionRecord() = default;

    void Reset();
    void Write(CByteStream& stream) const;
    void Read(CByteStream& stream);

    // major * 100 + minor.
    std::int64_t FileVersion() const { return ::FileVersion(m_nMajor, m_nMinor); }
    // Unlike Reset, leaves the reserved integers and both texts alone.
    void StampCurrent()
    {
        m_nMajor = kCurrentMajor;
        m_nMinor = kCurrentMinor;
    }
    bool operator==(const CVersionRecord& o) const = default;

    std::int32_t m_nReservedA = 0;
    std::int32_t m_nReservedB = 0;
    std::int32_t m_nMajor = kCurrentMajor;
    std::int32_t m_nMinor = kCurrentMinor;
    FixedText<640> m_szDescription;
    FixedText<64> m_szTitle;
};
