#pragma once
// An integer form of the map generator's linear congruential generator, written apart from
// CRandom so that the tests check the draws against the formula, not against the code.
#include <cstdint>

struct RefLcg
{
    explicit RefLcg(std::uint32_t s, int discard = 0) : seed(s)
    {
        for (int i = 0; i < discard; ++i)
            Int(1);
    }
    // ((seed >> 16) & 0x7FFF) / 32768 * n, truncated: the same as (k * n) >> 15.
    int Int(int n)
    {
        seed = seed * 1103515245u + 12345u;
        const std::uint64_t k = (seed >> 16) & 0x7FFFu;
        return static_cast<int>((k * (static_cast<std::uint32_t>(n) & 0xFFFFu)) >> 15);
    }
    std::uint32_t seed;
};
