/*
 * Holds one word of section bits per owner, used by the loader and writer to decide which owners
 * take part and which sections they handle. The enums name the slots and the bits within them; a
 * bit has meaning only in its own slot, since 0x1 is BLDG for rules, CITY for the map and GAME for
 * scenario data.
 */
#pragma once
// Five 32-bit masks {rules, map, scenario, reserved, reserved} that select sections.
#include <cstdint>

enum SectionMaskIndex
{
    SECMASK_RULES = 0,
    SECMASK_MAP = 1,
    SECMASK_SCENARIO = 2,
    SECMASK_COUNT = 5
};

enum : std::uint32_t
{
    RULESEC_BLDG = 0x1,
    RULESEC_CTZN = 0x2,
    RULESEC_CULT = 0x4,
    RULESEC_DIFF = 0x8,
    RULESEC_ERAS = 0x10,
    RULESEC_ESPN = 0x20,
    RULESEC_EXPR = 0x40,
    RULESEC_GOOD = 0x80,
    RULESEC_GOVT = 0x100,
    RULESEC_RULE = 0x200,
    RULESEC_PRTO = 0x400,
    RULESEC_RACE = 0x800,
    RULESEC_TECH = 0x1000,
    RULESEC_TERR = 0x2000,
    RULESEC_TFRM = 0x4000,
    RULESEC_WSIZ = 0x8000,
    RULESEC_FLAV = 0x10000,
    // Bits 0 to 16, one per section above; a new section must widen this value too.
    RULESEC_ALL = 0x1FFFF,
};

enum : std::uint32_t
{
    MAPSEC_CITY = 0x01,
    MAPSEC_CLNY = 0x02,
    MAPSEC_SLOC = 0x04,
    MAPSEC_UNIT = 0x08,
    MAPSEC_WMAP = 0x10,
    MAPSEC_CONT = 0x20,
    MAPSEC_TILE = 0x40,
    MAPSEC_WCHR = 0x80,
    MAPSEC_ALL = 0xFF,
};

enum : std::uint32_t
{
    SCENSEC_GAME = 0x1,
    SCENSEC_LEAD = 0x2,
    SCENSEC_ALL = 0x3,
};

struct SectionMask
{
    // SetAll and the comparison cover the two reserved slots as well. A fresh mask also has bits
    // beyond the ALL values set, so it does not compare equal to one built from them.
    std::uint32_t m_nMask[SECMASK_COUNT];

    // A fresh mask selects everything.
    SectionMask() { SetAll(0xFFFFFFFFu); }
    static SectionMask None()
    {
        SectionMask m;
        m.SetAll(0);
        return m;
    }
    void SetAll(std::uint32_t v)
    {
        for (std::uint32_t& x : m_nMask)
            x = v;
    }
    // The non-const forms return references, so that a caller can change a slot in place, as in
    // mask.Rules() &= ~RULESEC_FLAV.
    std::uint32_t& Rules() { return m_nMask[SECMASK_RULES]; }
    std::uint32_t& Map() { return m_nMask[SECMASK_MAP]; }
    std::uint32_t& Scenario() { return m_nMask[SECMASK_SCENARIO]; }
    std::uint32_t Rules() const { return m_nMask[SECMASK_RULES]; }
    std::uint32_t Map() const { return m_nMask[SECMASK_MAP]; }
    std::uint32_t Scenario() const { return m_nMask[SECMASK_SCENARIO]; }
    bool operator==(const SectionMask& o) const
    {
        for (int i = 0; i < SECMASK_COUNT; ++i)
            if (m_nMask[i] != o.m_nMask[i])
                return false;
        return true;
    }
};
