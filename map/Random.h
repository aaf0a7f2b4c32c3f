#pragma once
// The seeded generator every repeatable map step draws from.
#include <cstdint>
#include <functional>

class CRandom
{
public:
    CRandom() = default;
    explicit CRandom(std::uint32_t seed) : m_seed(seed) {}

    // seed = seed * 1103515245 + 12345; ((seed >> 16) & 0x7FFF) / 32768 of the new seed.
    double Next()
    {
        m_seed = m_seed * 1103515245u + 12345u;
        return static_cast<double>((m_seed >> 16) & 0x7FFF) / 32768.0;
    }
    // 0..n-1 for n taken as 16 bits unsigned; 0 for n & 0xFFFF == 0.
    int NextInt(int n)
    {
        return static_cast<int>(Next() * static_cast<double>(static_cast<std::uint32_t>(n) & 0xFFFF));
    }
    // n draws thrown away.
    void Discard(int n)
    {
        for (int i = 0; i < n; ++i)
            Next();
    }

    std::uint32_t m_seed = 0;
};

// The process-wide C-style random generator (seeded at start-up) that a few map edits draw
// from; tests replace it.
int MapRand();
// Replaces the source of MapRand; an empty function restores the C library's rand.
void SetMapRandSource(std::function<int()> source);
