#pragma once
// The buffers the implode benchmarks measure, made by the same code for the benchmarks and for
// the test that every one of them goes through implode and explode unchanged.
#include <cstdint>
#include <string>
#include <vector>

namespace bench
{
using Bytes = std::vector<std::uint8_t>;

struct Lcg
{
    std::uint32_t s;
    std::uint32_t Next()
    {
        s = s * 1103515245u + 12345u;
        return s >> 8;
    }
    bool Chance(unsigned n) { return Next() % n == 0; }
};

inline void Put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

// Map sections of 65 536 tile records of 40 bytes, whose fields change now and then from one tile to
// the next (terrain in patches, rare rivers, goods and owners), between blocks of text lines.
inline Bytes ScenarioLike(std::size_t size)
{
    static const char* const kWords[] = {"Harrow", "Keld",  "Mirren", "Ostvale", "Brae",   "Tallis", "Quen",
                                         "Sorrow", "Umber", "Vell",   "Wick",    "Yarrow", "Zell",   "Dun"};
    Bytes b;
    Lcg rnd{12345};
    for (unsigned section = 0; b.size() < size; ++section)
    {
        std::uint8_t terrain = 2, variant = 0, owner = 0;
        std::uint16_t continent = 1;
        for (unsigned t = 0; t < 65536 && b.size() < size; ++t)
        {
            if (rnd.Chance(12))
                terrain = std::uint8_t(rnd.Next() % 14);
            if (rnd.Chance(16))
                variant = std::uint8_t(rnd.Next() % 4);
            if (rnd.Chance(256))
                owner = std::uint8_t(rnd.Next() % 8);
            if (rnd.Chance(1024))
                ++continent;
            Put32(b, 36);                                                       // record length
            b.push_back(terrain);                                               // base terrain
            b.push_back(variant);                                               // art variant
            b.push_back(owner);                                                 // territory owner
            b.push_back(rnd.Chance(40) ? std::uint8_t(rnd.Next() % 30) : 0xFF); // good
            Put32(b, rnd.Chance(20) ? 1u << (rnd.Next() % 8) : 0);              // river corners
            b.push_back(std::uint8_t(continent));
            b.push_back(std::uint8_t(continent >> 8));
            b.insert(b.end(), {0, 0, 0xFF, 0xFF, 0xFF, 0xFF}); // city and unit: none
            Put32(b, 0);                                       // improvements
            Put32(b, section);                                 // barbarian camp, ruins, ...
            b.insert(b.end(), 12, 0);
        }
        for (unsigned line = 0; line < 1500 && b.size() < size; ++line)
        {
            std::string s = std::string("城市 ") + kWords[rnd.Next() % 14] + kWords[rnd.Next() % 14] +
                            " size " + std::to_string(rnd.Next() % 20) + " owner " +
                            std::to_string(rnd.Next() % 8) + "\r\n";
            b.insert(b.end(), s.begin(), s.end());
        }
    }
    b.resize(size);
    return b;
}

inline Bytes RandomBytes(std::size_t size)
{
    Bytes b(size);
    Lcg rnd{777};
    for (auto& x : b)
        x = std::uint8_t(rnd.Next());
    return b;
}

// The sizes the benchmarks use.
constexpr std::size_t kScenarioLikeSize = 10u << 20;
constexpr std::size_t kRandomSize = 3u << 20;
} // namespace bench
