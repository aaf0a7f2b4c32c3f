#pragma once
// Maps for the generator tests: a scenario map on the fake document, generated or hand-made.
#include "MapGenerator.h"
#include "MapTestSupport.h"

#include <cstdint>
#include <vector>

// A generator whose region scratch the tests can set and read.
class CTestGenerator : public CMapGenerator
{
public:
    using CMapGenerator::CMapGenerator;
    std::vector<std::uint16_t>& Regions() { return m_regionOfTile; }
    std::vector<std::uint16_t>& Counters() { return m_regionCounter; }
};

struct GenFixture
{
    CFakeDoc doc;
    CScenarioMap map;
    int progress = 0;

    GenFixture(int width, int height, int flags = WORLD_WRAP_X)
    {
        MakeMap(map, doc, width, height, TERRAIN_OCEAN);
        map.m_worldFlags = flags;
        map.SetProgressWindow([this] { ++progress; });
    }
    void SetParams(int value)
    {
        using W = CWorldCharRecord;
        for (int f : {W::CLIMATE, W::LANDFORM, W::OCEAN, W::TEMPERATURE, W::AGE})
            map.m_worldChar.m_values[static_cast<std::size_t>(f)] = value;
        map.m_worldChar.m_values[W::BARBARIANS] = value == 3 ? 4 : value;
    }
    CMapTile& At(int x, int y) { return *map.TileAt(x, y); }
};

// FNV-1a over every tile's record and the continent list.
inline std::uint64_t HashMap(CScenarioMap& map)
{
    CByteStream out;
    for (CMapTile& t : map.m_tiles)
        t.Write(out);
    for (const CContinentRecord& c : map.m_continents)
        c.Write(out);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(out.Size()));
    out.Seek(0);
    out.Read(bytes.data(), bytes.size());
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes)
    {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// Fisher-Yates of 0..n-1 with j = i + NextInt(n - i), on the reference generator.
template <class Rng> std::vector<int> RefShuffle(int n, Rng& r)
{
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = i;
    for (int i = 0; i < n; ++i)
    {
        const int j = i + r.Int(n - i);
        std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(j)]);
    }
    return v;
}
