/*
 * Computes the CRC eight bytes at a time from tables built at compile time, then takes the
 * remaining bytes singly.
 */
#include "Dcl.h"

#include <array>
#include <cstdint>

namespace dcl
{
namespace
{
// Eight tables: table[k][b] is the register after byte b followed by k zero bytes.
constexpr std::array<std::array<std::uint32_t, 256>, 8> MakeTables()
{
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    for (std::uint32_t b = 0; b < 256; ++b)
    {
        std::uint32_t c = b;
        for (int i = 0; i < 8; ++i)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[0][b] = c;
    }
    // Table k adds one zero byte to table k - 1, running its value through the basic table once
    // more.
    for (std::size_t k = 1; k < 8; ++k)
        for (std::uint32_t b = 0; b < 256; ++b)
            t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
    return t;
}

constexpr auto kTables = MakeTables();
} // namespace

unsigned long crc32(char* buffer, unsigned* size, unsigned long* old_crc)
{
    std::uint32_t c = old_crc ? static_cast<std::uint32_t>(*old_crc) : 0xFFFFFFFFu;
    if (!buffer || !size)
        return c;
    const auto* p = reinterpret_cast<const std::uint8_t*>(buffer);
    unsigned n = *size;
    const auto& t = kTables;
    for (; n >= 8; n -= 8, p += 8)
    {
        std::uint32_t lo = c ^ (p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24);
        // The first byte has seven behind it in the block and so uses t[7]; the last has none and
        // uses t[0]. 13 bytes make one block and five single steps.
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
            t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n)
        c = (c >> 8) ^ t[0][(c ^ *p++) & 0xFF];
    return c;
}
} // namespace dcl
