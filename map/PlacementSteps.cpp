// The generator steps that furnish a finished landscape: goods, goody huts, bonus grassland
// and start locations. The reset commands run them alone.
#include "GoodRecord.h"
#include "Random.h"
#include "Tag.h"
#include "TerrainRecord.h"
#include "WorldMap.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace
{
// Tile indices 0..n-1 shuffled with j = i + NextInt(n - i).
std::vector<int> ShuffledTiles(CRandom& r, int n)
{
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    for (int i = 0; i < n; ++i)
    {
        const int j = i + r.NextInt(n - i);
        if (j != i)
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    return order;
}

// Unsigned arithmetic wraps, so a negative seed is well defined: multiplier 1, seed -1 and addend
// 98531 give 98530. Each step passes its own addend and so gets its own sequence from the one map
// seed.
std::uint32_t StepSeed(std::uint32_t multiplier, std::int32_t seed, std::uint32_t addend)
{
    return multiplier * (static_cast<std::uint32_t>(seed) + addend);
}
} // namespace

// Places luxuries, then strategic goods, then the rest, each pass seeing the goods already down.
// The scope comes first because the tables read below are reached through it. An added or dropped
// random draw changes everything placed after it.
int CWorldMap::PlaceGoods(std::uint32_t multiplier)
{
    CPlacementScope scope(*this);
    const int goods = static_cast<int>(m_placementRecords->goods.size());
    const int terrains = static_cast<int>(m_placementRecords->terrains.size());
    std::vector<int> goodContinent(static_cast<std::size_t>(goods), -1);
    ClearGoodCounts(goods);
    CRandom r(StepSeed(multiplier, m_seed, 98531u));
    const std::vector<int> order = ShuffledTiles(r, m_tileCount);
    const int n = static_cast<int>(order.size());

    // A tile that refuses a good keeps refusing it for the rest of the step (placing goods only
    // adds refusals), so each good's scan resumes where its last scan stopped.
    std::vector<int> cursor(static_cast<std::size_t>(goods), 0);
    // Counts the terrains that allow good k, with those from TERRAIN_COAST up worth five each: two
    // below it and one above give 7.
    auto weight = [&](int k)
    {
        int w = 0;
        for (int i = 0; i < terrains; ++i)
        {
            const CTerrainRecord* t = m_placementRecords->terrains[static_cast<std::size_t>(i)];
            if (t && t->IsGoodAllowed(k))
                w += i >= TERRAIN_COAST ? 5 : 1;
        }
        return w;
    };
    auto amount = [&](int k, const CGoodRecord& g)
    {
        // A ratio of 0 is replaced by a random 50 to 100. With 8 players and ratio 75, a is 6:
        // weight 1 gives 3, weights 2 and 3 give 4, and more gives 6. Weight 0 is tested after the
        // draws, so even a good with no terrain uses them up.
        int ratio = g.m_appearanceRatio;
        if (ratio == 0)
        {
            ratio = 50 + r.NextInt(26);
            ratio += r.NextInt(26);
        }
        const int a = m_playerCount * ratio / 100;
        const int w = weight(k);
        if (w == 0)
            return 0;
        if (w == 1)
            return std::max(1, a / 2);
        if (w <= 3)
            return std::max(1, a * 3 / 4);
        return std::max(a, 2);
    };
    int total = 0;
    auto give = [&](CMapTile& t, int k)
    {
        t.SetGood(k);
        SetGoodTileCount(k, GetGoodTileCount(k) + 1);
        ++total;
    };
    // The first tile from the good's cursor that passes; -1 when none is left.
    auto scan = [&](int k, auto&& passes)
    {
        int& p = cursor[static_cast<std::size_t>(k)];
        for (; p < n; ++p)
        {
            int x = 0, y = 0;
            IndexToPos(order[static_cast<std::size_t>(p)], x, y);
            // The cursor stays on the tile found. The next scan tests it again and moves on
            // because it now holds a good. passes also gets the number of tiles reached in the
            // order.
            if (passes(p + 1, x, y))
                return p;
        }
        return -1;
    };

    for (int k = 0; k < goods; ++k)
    {
        const CGoodRecord* g = m_placementRecords->goods[static_cast<std::size_t>(k)];
        if (!g || !g->IsLuxury())
            continue;
        const int a = amount(k, *g);
        for (int placed = 0; placed < a; ++placed)
        {
            // On 3000 tiles the first 1999 of the order demand a continent of 75 tiles; from there
            // on 37 are enough.
            const int third = 2 * m_tileCount / 3;
            const int found = scan(k,
                                   [&](int count, int x, int y)
                                   {
                                       // The first seed ties the later seeds of this luxury to its
                                       // continent. PlaceStartLocations relies on that when it
                                       // takes one tile as the good's home.
                                       const int c = goodContinent[static_cast<std::size_t>(k)];
                                       if (c != -1 && TileAt(x, y)->GetContinent() != c)
                                           return false;
                                       return CanPlaceGood(x, y, k, count < third);
                                   });
            if (found < 0)
                break; // every later scan finds nothing as well
            const bool strict = found + 1 < third;
            int qx = 0, qy = 0;
            IndexToPos(order[static_cast<std::size_t>(found)], qx, qy);
            CMapTile& seed = *TileAt(qx, qy);
            goodContinent[static_cast<std::size_t>(k)] = seed.GetContinent();
            give(seed, k);
            // Each flip won, at even odds, tries to add one neighbour of the seed; returning true
            // ends the walk after that tile. A candidate that already touches three of the same
            // good is passed over, which keeps clusters loose.
            while (placed < a && r.NextInt(2) == 0)
            {
                WalkSpiral(qx, qy, 1, SPIRAL_RING1,
                           [&](int, int nx, int ny, CMapTile& t)
                           {
                               int same = 0;
                               WalkSpiral(nx, ny, 1, SPIRAL_RING1,
                                          [&](int, int, int, CMapTile& u)
                                          {
                                              same += u.GetGood() == k ? 1 : 0;
                                              return false;
                                          });
                               if (same >= 3 || !CanPlaceGood(nx, ny, k, strict))
                                   return false;
                               give(t, k);
                               ++placed;
                               return true;
                           });
            }
        }
    }
    StepProgress();

    // Luxuries are left out of the limit further down, while the strategic goods placed next count
    // towards it.
    total = 0;
    for (int k = 0; k < goods; ++k)
    {
        const CGoodRecord* g = m_placementRecords->goods[static_cast<std::size_t>(k)];
        if (!g || !g->IsStrategic())
            continue;
        const int a = amount(k, *g);
        for (int i = 0; i < a; ++i)
        {
            const int found = scan(k, [&](int, int x, int y) { return CanPlaceGood(x, y, k, true); });
            if (found < 0)
                break;
            int x = 0, y = 0;
            IndexToPos(order[static_cast<std::size_t>(found)], x, y);
            give(*TileAt(x, y), k);
        }
    }
    StepProgress();

    // Each pass that continues has raised the total, which stops at a 32nd of the tiles.
    for (;;)
    {
        const int before = total;
        for (int k = 0; k < goods; ++k)
        {
            const CGoodRecord* g = m_placementRecords->goods[static_cast<std::size_t>(k)];
            if (g && g->IsLuxuryOrStrategic())
                continue;
            const int w = weight(k);
            if (w == 0)
                continue;
            // A draw above 1 skips the good, so its chance in a pass is 2 / d: a third at weight
            // 1, a half at 2 or 3, and certain above that.
            const int d = w == 1 ? 6 : (w <= 3 ? 4 : 2);
            if (r.NextInt(d) > 1)
                continue;
            const int found = scan(k, [&](int, int x, int y) { return CanPlaceGood(x, y, k, true); });
            if (found < 0)
                continue;
            int x = 0, y = 0;
            IndexToPos(order[static_cast<std::size_t>(found)], x, y);
            give(*TileAt(x, y), k);
        }
        // The limit is tested only between passes, so the last one can go past it: 3200 tiles stop
        // at 100 or a little more. A pass that places nothing also ends the loop, even if only the
        // draws were against it.
        if (total <= before || total >= (m_tileCount >> 5))
            break;
    }
    StepProgress();

    int count = 0;
    for (int c : m_goodTileCounts)
        count += c;
    return count;
}

int CWorldMap::PlaceGoodyHuts(std::uint32_t multiplier)
{
    CRandom r(StepSeed(multiplier, m_seed, 35534u));
    if (m_worldChar.m_values[CWorldCharRecord::BARBARIANS_RESOLVED] == -1 || m_tileCount < 32)
        return 0;
    int placed = 0;
    // These are tries, not a quota: 3200 tiles give 100 draws, and one that fails is not repeated.
    // Each hut is marked at once, so CanPlaceGoodyHut keeps later ones away from it.
    const int tries = m_tileCount / 32;
    for (int i = 0; i < tries; ++i)
    {
        int x = 0, y = 0;
        IndexToPos(r.NextInt(m_tileCount), x, y);
        if (CanPlaceGoodyHut(x, y))
        {
            TileAt(x, y)->SetBits(CMapTile::WORD_OVERLAY, OVL_GOODYHUT);
            ++placed;
        }
    }
    return placed;
}

// Belongs after the placing of goods: tiles with a good are skipped here, and CanPlaceGood refuses
// bonus grassland, so the other order would take tiles away from the goods.
int CWorldMap::PlaceBonusGrassland(std::uint32_t multiplier)
{
    CRandom r(StepSeed(multiplier, m_seed, 577400u));
    const std::vector<int> order = ShuffledTiles(r, m_tileCount);
    int placed = 0;
    for (int i : order)
    {
        CMapTile& t = *TileByIndex(i);
        if (t.GetBaseTerrain() != TERRAIN_GRASSLAND || t.GetGood() != -1)
            continue;
        if (r.NextInt(3) == 0)
        {
            t.SetBits(CMapTile::WORD_FLAGS, TFLAG_BONUSGRASS);
            ++placed;
        }
    }
    return placed;
}

// Each axis takes the shorter way round on a wrapping map: with width 100, x 5 and 95 are 10
// apart. The longer leg is then reduced by about a quarter of the difference between the legs, so
// dx 10 and dy 4 give 10 - (7 - 4 + 1) / 2 = 8.
int CWorldMap::StartDistance(int x1, int y1, int x2, int y2) const
{
    int dx = std::abs(x1 - x2);
    if ((m_worldFlags & WORLD_WRAP_X) && dx > m_width / 2)
        dx = m_width - dx;
    int dy = std::abs(y1 - y2);
    if ((m_worldFlags & WORLD_WRAP_Y) && dy > m_height / 2)
        dy = m_height - dy;
    const int big = std::max(dx, dy);
    const int small = std::min(dx, dy);
    return big - ((dx + dy) / 2 - small + 1) / 2;
}

// Ranks the tiles by ScoreStartSite and fills the empty entries of m_startTiles in passes with
// falling demands. Entry 0 stays -1; players use 1 upwards. With fresh set, all entries are
// cleared first and shuffled among the players at the end; otherwise existing starts stay and only
// gaps are filled. Returns how many starts this call placed, which can be fewer than the players.
int CWorldMap::PlaceStartLocations(bool fresh, std::int32_t seedAddend, int specialPlayer,
                                   bool groupByContinent, int coastalCount)
{
    CPlacementScope scope(*this);
    const int players = std::clamp(m_playerCount, 0, MAP_START_TILES - 1);
    const int continents = GetContinentCount();
    std::vector<int> share(static_cast<std::size_t>(std::max(continents, 0)), 0);
    std::vector<int> startsOn(share.size(), 0);
    auto validContinent = [&](int v) { return v >= 0 && v < continents; };

    // Luxury share: the continent of each luxury good's first tile in index order.
    const int goods = static_cast<int>(m_placementRecords->goods.size());
    std::vector<int> firstTile(static_cast<std::size_t>(goods), -1);
    for (int i = 0; i < m_tileCount; ++i)
    {
        const int g = TileByIndex(i)->GetGood();
        if (g >= 0 && g < goods && firstTile[static_cast<std::size_t>(g)] == -1)
            firstTile[static_cast<std::size_t>(g)] = i;
    }
    int luxuries = 0;
    for (int k = 0; k < goods; ++k)
    {
        const CGoodRecord* g = m_placementRecords->goods[static_cast<std::size_t>(k)];
        const int first = firstTile[static_cast<std::size_t>(k)];
        if (!g || !g->IsLuxury() || first == -1)
            continue;
        const int v = TileByIndex(first)->GetContinent();
        if (validContinent(v))
            ++share[static_cast<std::size_t>(v)];
        ++luxuries;
    }

    CRandom r(static_cast<std::uint32_t>(m_seed) + static_cast<std::uint32_t>(seedAddend) + 90210u);
    if (fresh)
    {
        for (int& e : m_startTiles)
        {
            e = -1;
            // The draws thrown away here and in the other branch still move the generator, and
            // with it the tile order below.
            r.Next();
        }
    }
    else
    {
        m_startTiles[0] = -1;
        r.Discard(4);
    }
    // next - 1 is the number of filled entries and slot the lowest empty one. As long as next <=
    // players there is a gap, so slot is a valid index when it is used.
    int next = 1;
    for (int p = 1; p <= players; ++p)
        if (m_startTiles[static_cast<std::size_t>(p)] != -1)
            ++next;
    auto freeAfter = [&](int s)
    {
        while (s <= players && m_startTiles[static_cast<std::size_t>(s)] != -1)
            ++s;
        return s;
    };
    int slot = freeAfter(1);

    const int n = m_tileCount;
    // Shuffled before the sort so that tiles of equal score do not reach it in map order.
    std::vector<int> order = ShuffledTiles(r, n);
    std::vector<int> scores(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        int x = 0, y = 0;
        IndexToPos(order[static_cast<std::size_t>(i)], x, y);
        scores[static_cast<std::size_t>(i)] = ScoreStartSite(x, y);
    }
    SortParallel(n, order.data(), scores.data(), true);

    int chosen = 0;
    // Pass 0 asks for an unused luxury share, 75 tiles and the full distance. Pass 1 drops the
    // share, pass 2 accepts 37 tiles, pass 3 half the distance, pass 4 any continent size, and
    // from pass 5 on distance no longer counts. Each pass goes through the order from its start
    // again.
    for (int pass = 0; pass < 7; ++pass)
    {
        for (int i = 0; i < n && next <= players; ++i)
        {
            const int index = order[static_cast<std::size_t>(i)];
            int x = 0, y = 0;
            IndexToPos(index, x, y);
            CMapTile& t = *TileByIndex(index);
            if (chosen < coastalCount)
            {
                // A site next to no water never counts as coastal.
                const CContinentRecord* body = GetContinent(LargestAdjacentWaterBody(x, y));
                if (!body || body->m_tileCount <= 20)
                    continue;
            }
            if (y < 1 || y > m_height - 2)
                continue;
            if (t.IsStartLocation() || t.IsWater() || t.HasGoodyHut() || t.HasCity() || t.HasColony() ||
                t.HasUnits() || t.HasBarbarianCamp())
                continue;
            const int v = t.GetContinent();
            const CContinentRecord* continent = validContinent(v) ? GetContinent(v) : nullptr;
            if (!continent)
                continue;
            // While next is within the number of luxuries, a continent takes one start for each
            // luxury it is home to, so two luxuries allow two.
            if (pass == 0 && next <= luxuries &&
                share[static_cast<std::size_t>(v)] <= startsOn[static_cast<std::size_t>(v)])
                continue;
            const int least = pass < 2 ? 75 : (pass < 4 ? 37 : 0);
            if (continent->m_tileCount < least)
                continue;
            if (pass <= 4)
            {
                const int d = pass <= 2 ? m_startDistance : m_startDistance / 2;
                bool near = false;
                for (int p = 1; p <= players && !near; ++p)
                {
                    const int s = m_startTiles[static_cast<std::size_t>(p)];
                    // Starts on other continents do not count, however near they are.
                    if (s < 0 || s >= n || TileByIndex(s)->GetContinent() != v)
                        continue;
                    int sx = 0, sy = 0;
                    IndexToPos(s, sx, sy);
                    near = StartDistance(x, y, sx, sy) <= d;
                }
                if (near)
                    continue;
            }
            m_startTiles[static_cast<std::size_t>(slot)] = index;
            t.SetBits(CMapTile::WORD_FLAGS, TFLAG_STARTLOC);
            ++startsOn[static_cast<std::size_t>(v)];
            ++next;
            ++chosen;
            slot = freeAfter(slot + 1);
        }
    }
    if (!fresh)
        return chosen;

    const int count = next - 1;
    r.m_seed += static_cast<std::uint32_t>(seedAddend);
    auto& e = m_startTiles;
    for (int i = 1; i <= count; ++i)
    {
        // specialPlayer draws no number and swaps with entry 2 * count / 3 + 1, which is 5 when
        // count is 6 and never exceeds count. The others swap with a random entry from their own
        // upwards.
        const int k = i == specialPlayer ? 2 * count / 3 + 1 : i + r.NextInt(count + 1 - i);
        if (k != i)
            std::swap(e[static_cast<std::size_t>(i)], e[static_cast<std::size_t>(k)]);
    }
    if (groupByContinent && count > 1)
    {
        auto continentOf = [&](int p) { return TileByIndex(e[static_cast<std::size_t>(p)])->GetContinent(); };
        // Pulls a later start on p's continent into the first place after p that holds another:
        // continents A B A B become A A B B. Continents keep the order of their first entry.
        for (int p = 1; p < count; ++p)
            for (int q = p + 1; q <= count; ++q)
            {
                if (continentOf(q) == continentOf(p))
                    continue;
                for (int c = q + 1; c <= count; ++c)
                    if (continentOf(c) == continentOf(p))
                    {
                        std::swap(e[static_cast<std::size_t>(q)], e[static_cast<std::size_t>(c)]);
                        break;
                    }
            }
    }
    return chosen;
}
