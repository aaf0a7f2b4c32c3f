// Generator helpers that the reset commands need as well.
#include "Random.h"
#include "WorldMap.h"

#include <algorithm>

// Returns the continent number of the largest water body touching the tile, or -1 if no neighbour
// is water. On equal size the first one met stays; a missing record counts as size 0.
int CWorldMap::LargestAdjacentWaterBody(int x, int y)
{
    int best = -1;
    int bestSize = -1;
    WalkSpiral(x, y, 1, SPIRAL_RING1,
               [&](int, int, int, CMapTile& t)
               {
                   if (!t.IsWater())
                       return false;
                   const CContinentRecord* c = GetContinent(t.GetContinent());
                   const int size = c ? c->m_tileCount : 0;
                   if (best == -1 || size > bestSize)
                   {
                       best = t.GetContinent();
                       bestSize = size;
                   }
                   return false;
               });
    return best;
}

void CWorldMap::ResolveRandomChoices()
{
    // Seeding from the map seed makes the same settings resolve the same way each time.
    CRandom r(static_cast<std::uint32_t>(m_seed) + 52376u);
    r.Discard(3);
    auto& v = m_worldChar.m_values;
    using W = CWorldCharRecord;
    for (int field : {W::OCEAN, W::CLIMATE, W::AGE, W::LANDFORM, W::TEMPERATURE})
    {
        const int chosen = v[static_cast<std::size_t>(field)];
        // 3 means random. The result goes into the next slot, so the choice itself is kept.
        const int resolved = chosen == 3 ? r.NextInt(3) : chosen;
        v[static_cast<std::size_t>(field + 1)] = std::clamp(resolved, 0, 2);
    }
    const int chosen = v[W::BARBARIANS];
    // Here 4 means random, and results run from -1 to 3.
    v[W::BARBARIANS_RESOLVED] = std::clamp(chosen == 4 ? r.NextInt(5) - 1 : chosen, -1, 3);
}
