/*
 * Builds a world in the map it is given: a fractal height field becomes land and water, then
 * relief, climate, lakes, rivers and floodplains, and the map's own steps add goods, huts, bonus
 * grassland and start positions. Generate fixes the order, because each step reads terrain or
 * continent records left by earlier ones. Steps draw from generators seeded by the map seed plus a
 * step constant, so an extra draw in one step does not shift the draws of the next. Region numbers
 * live in scratch arrays that MakeRegions fills, MakeClimate reads and FreeRegionScratch empties.
 * Neighbour searches go through Around, which walks a spiral of positions outward from a tile.
 */
#include "MapGenerator.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace mapgen;

namespace
{
// 169 is 13 * 13, the largest search SeparateContinents makes (k = 4 gives (2 * 4 + 5) squared),
// so its lookups stay inside the table.
constexpr int kSpiralMax = 169;

struct SpiralTable
{
    std::array<int, kSpiralMax> dx{};
    std::array<int, kSpiralMax> dy{};
    SpiralTable()
    {
        for (int i = 0; i < kSpiralMax; ++i)
            SpiralOffset(i, dx[static_cast<std::size_t>(i)], dy[static_cast<std::size_t>(i)]);
    }
};
// Built on the first call and shared by all generators afterwards; the contents never change.
const SpiralTable& Spiral()
{
    static const SpiralTable t;
    return t;
}

// Relief that the climate fill must not overwrite and that forests do not cover.
bool IsRaised(int terrain)
{
    return terrain == TERRAIN_HILLS || terrain == TERRAIN_MOUNTAINS || terrain == TERRAIN_VOLCANO;
}

// Terrain of a generated tile, without re-validating it against the rules.
void SetKind(CMapTile& t, int kind)
{
    t.SetTerrainOn(nullptr, kind, -1, -1);
}

// Percentiles of the height field: samples above the land one may become land, those between the
// two become sea, and those at or below the shallow one become ocean.
struct OceanLevels
{
    int land, shallow;
};
// Row 0 puts the land level at the 82nd percentile, leaving about 18 percent of the field above
// it; row 2 leaves about 38 percent.
constexpr OceanLevels kOceanLevels[3] = {{82, 67}, {72, 57}, {62, 47}};

// a to e are percentiles of the relief field in rising order; p is the chance in 100 that a peak
// is a mountain and not a volcano.
struct AgeLevels
{
    int a, b, c, d, e, p;
};
constexpr AgeLevels kAgeLevels[3] = {
    {18, 28, 55, 65, 77, 94},
    {20, 25, 63, 70, 77, 96},
    {21, 24, 66, 70, 74, 98},
};

// Limits on the adjusted latitude that MakeClimate calls temp, where larger means colder;
// tundraLatitude is compared with the unadjusted latitude. marshFactor is multiplied by the
// wetness of 0 to 2 to give marsh percent.
struct TemperatureParams
{
    int jungle, cold, tundraLatitude, marsh, marshFactor;
};
constexpr TemperatureParams kTemperature[3] = {{3, 35, 45, 10, 3}, {4, 50, 60, 12, 5}, {5, 55, 65, 16, 7}};

// The marsh fields are base chances in percent, jungleAdjust shifts the jungle limit, and the lo
// and hi pairs are exclusive bounds on temp.
struct ClimateParams
{
    int marshJungle, marshGrass, jungleAdjust, plainsLo, plainsHi, desertLo, desertHi;
};
// In each row the desert band lies inside the plains band, so plains remain on both sides of the
// desert.
constexpr ClimateParams kClimate[3] = {
    {7, 2, -1, 12, 44, 13, 34},
    {10, 5, 0, 14, 42, 17, 30},
    {15, 8, 2, 16, 40, 20, 27},
};
} // namespace

CRandom mapgen::SeededRandom(std::uint32_t seed, int discard)
{
    CRandom r(seed);
    r.Discard(discard);
    return r;
}

// Each pass fixes position i by swapping in one of the n - i entries not yet placed. With n = 3
// and draws 2, 0, 0 the order 0 1 2 becomes 2 1 0. A zero or negative n gives an empty order.
// Callers such as MakeClimate go on drawing from the same r, so changing the calls made here can
// change their results.
std::vector<int> mapgen::ShuffledOrder(int n, CRandom& r)
{
    std::vector<int> order(static_cast<std::size_t>(std::max(n, 0)));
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

CMapGenerator::CMapGenerator(CWorldMap& map) : m_map(map) {}

// Meaningful after ResolveRandomChoices has run; callers that index a table clamp the value to
// 0..2 first.
int CMapGenerator::Resolved(int field) const
{
    return m_map.m_worldChar.m_values[static_cast<std::size_t>(field)];
}

// Position 0 is the tile itself, so loops over neighbours start at 1. When the result is null,
// outX and outY are left untouched.
CMapTile* CMapGenerator::Around(int x, int y, int i, int* outX, int* outY)
{
    const SpiralTable& s = Spiral();
    int dx = 0, dy = 0;
    // Positions past the table are computed on the spot, so i has no upper limit here.
    if (i < kSpiralMax)
    {
        dx = s.dx[static_cast<std::size_t>(i)];
        dy = s.dy[static_cast<std::size_t>(i)];
    }
    else
        SpiralOffset(i, dx, dy);
    const int nx = m_map.WrapX(x + dx);
    const int ny = m_map.WrapY(y + dy);
    if (!m_map.IsOnMap(nx, ny))
        return nullptr;
    if (outX)
        *outX = nx;
    if (outY)
        *outY = ny;
    return &Tile(m_map.TileIndex(nx, ny));
}

// dir indexes the edge offset tables directly, so it must be a valid direction; callers pass 0 to
// 3. Unlike in Around, both output pointers are required.
CMapTile* CMapGenerator::EdgeNeighbour(int x, int y, int dir, int* outX, int* outY)
{
    const int nx = m_map.WrapX(x + EdgeOffsetX[dir]);
    const int ny = m_map.WrapY(y + EdgeOffsetY[dir]);
    if (!m_map.IsOnMap(nx, ny))
        return nullptr;
    *outX = nx;
    *outY = ny;
    return &Tile(m_map.TileIndex(nx, ny));
}

// A map that does not wrap vertically gets zeroed edges instead, so one of the two Y flags is set
// in every case.
int CMapGenerator::FieldFlags() const
{
    return FRACTAL_WRAP_X | ((m_map.m_worldFlags & WORLD_WRAP_Y) ? FRACTAL_WRAP_Y : FRACTAL_ZERO_EDGES);
}

void CMapGenerator::Generate(std::uint32_t seed, bool plainStartOrder, int coastalCount)
{
    m_map.Fill(TERRAIN_OCEAN, false);
    // Stored before any step runs, because Seed() reads it back from the map.
    m_map.m_seed = static_cast<std::int32_t>(seed);
    // Must come before the land step, which is the first to read the resolved parameters.
    ResolveRandomChoices();
    m_map.StepProgress();
    MakeLandAndWater();
    if (Resolved(CWorldCharRecord::LANDFORM_RESOLVED) == LANDFORM_SEPARATE)
        SeparateContinents();
    m_map.StepProgress();
    MakeCoastAndSea();
    m_map.StepProgress();
    MakeHillsAndMountains();
    m_map.StepProgress();
    // Sized by the continent count, so it has to follow the last ComputeContinents before the
    // climate step.
    AllocateRegionScratch();
    m_map.StepProgress();
    MakeRegions();
    m_map.StepProgress();
    MakeClimate();
    m_map.StepProgress();
    FreeRegionScratch();
    m_map.StepProgress();
    // Lakes come before rivers, so the water they add is already in place when rivers are traced.
    MakeInlandLakes();
    m_map.StepProgress();
    MakeRivers();
    m_map.StepProgress();
    MakeFloodPlains();
    m_map.StepProgress();
    m_map.FixTerrainArt();
    // Cleared after the terrain art is fixed; MakeCoastAndSea also reads this flag, to leave
    // marked ocean tiles alone.
    for (CMapTile& t : m_map.m_tiles)
        t.ClearBits(CMapTile::WORD_FLAGS, TFLAG_STROKE);
    m_map.StepProgress();
    PlaceGoods(1);
    m_map.StepProgress();
    PlaceGoodyHuts(1);
    m_map.StepProgress();
    PlaceBonusGrassland(1);
    m_map.StepProgress();
    PlaceStartLocations(true, 0, plainStartOrder ? -1 : 1, !plainStartOrder, coastalCount);
    m_map.StepProgress();
}

// Tries up to LAND_ATTEMPTS maps and stops at the first whose continent sizes suit the landform.
// If none suits, the last one stays, so callers cannot rely on the size conditions.
int CMapGenerator::MakeLandAndWater()
{
    const int ocean = std::clamp(Resolved(CWorldCharRecord::OCEAN_RESOLVED), 0, 2);
    const int landform = std::clamp(Resolved(CWorldCharRecord::LANDFORM_RESOLVED), 0, 2);
    const int landPercent = kOceanLevels[ocean].land;
    const int shallowPercent = kOceanLevels[ocean].shallow;
    CRandom r = SeededRandom(Seed() + SEED_LAND, 2);
    const bool wrapY = (m_map.m_worldFlags & WORLD_WRAP_Y) != 0;
    int flags = FieldFlags();
    if (landform == LANDFORM_SEPARATE)
        flags |= FRACTAL_SECOND_SEAM;
    const int w = m_map.m_width;
    const int h = m_map.m_height;
    const int n = TileCount();
    std::vector<int> samples(static_cast<std::size_t>(n));
    int builds = 0;
    for (int attempt = 0; attempt < LAND_ATTEMPTS; ++attempt)
    {
        CFractalMap a;
        int t96 = 0, tL = 0, tS = 0;
        for (;;)
        {
            // builds keeps counting across attempts, so a retry gets a new seed instead of
            // repeating a field that was already turned down.
            const std::uint32_t s = Seed() + SEED_LAND_BUILD * static_cast<std::uint32_t>(builds);
            ++builds;
            if (landform == LANDFORM_ARCHIPELAGO)
                a.BuildSeeded(w, h, 3, flags, ~s, nullptr);
            else
            {
                CFractalMap b;
                b.BuildSeeded(w, h, 2, wrapY ? FRACTAL_WRAP_Y : 0, s + SEED_LAND_MODIFIER, nullptr);
                a.BuildSeeded(w, h, 2, flags, ~s, &b);
                if (landform == LANDFORM_SEPARATE)
                {
                    // Separate land masses use the mean of two fields built with different seeds
                    // but the same modifier. The thresholds below must be taken after this
                    // averaging, as it changes the cells they measure.
                    CFractalMap c;
                    c.BuildSeeded(w, h, 3, flags, s, &b);
                    for (int gx = 0; gx < CFractalMap::GRID_W; ++gx)
                        for (int gy = 0; gy < CFractalMap::GRID_H; ++gy)
                            a.SetCell(gx, gy, (a.Cell(gx, gy) + c.Cell(gx, gy)) / 2);
                }
            }
            t96 = a.Threshold(96);
            tL = a.Threshold(landPercent);
            tS = a.Threshold(shallowPercent);
            // A field is taken when its land level lies outside 70..130; from the 11th build
            // outside 80..120 is enough, and from the 16th any field will do, which guarantees an
            // end. A level of 125 is refused on build 10 but taken on build 11.
            if (builds <= 10 ? (tL < 70 || tL > 130) : builds <= 15 ? (tL < 80 || tL > 120) : true)
                break;
        }
        m_landLevel = tL;
        m_shallowLevel = tS;
        for (int i = 0; i < n; ++i)
        {
            int x = 0, y = 0;
            m_map.IndexToPos(i, x, y);
            // All heights are sampled first because the neighbour test below compares heights, not
            // terrain, and so does not depend on the scan order.
            samples[static_cast<std::size_t>(i)] = a.Sample(x, y);
        }
        for (int i = 0; i < n; ++i)
        {
            int x = 0, y = 0;
            m_map.IndexToPos(i, x, y);
            CMapTile& t = Tile(i);
            const int v = samples[static_cast<std::size_t>(i)];
            // About 4 percent of the field lies above this level, and one in 50 such tiles becomes
            // sea. The draw is made only for those tiles, so the order of the two conditions
            // affects the random stream.
            if (v > t96 && r.NextInt(50) == 0)
                SetKind(t, TERRAIN_SEA);
            else if (v > tL)
            {
                // One neighbour above the land level is enough for grassland, which keeps single
                // high tiles from becoming islands of their own.
                for (int k = 1; k < SPIRAL_RING1; ++k)
                {
                    int nx = 0, ny = 0;
                    if (Around(x, y, k, &nx, &ny) &&
                        samples[static_cast<std::size_t>(m_map.TileIndex(nx, ny))] > tL)
                    {
                        SetKind(t, TERRAIN_GRASSLAND);
                        break;
                    }
                }
            }
            else
                SetKind(t, v <= tS ? TERRAIN_OCEAN : TERRAIN_SEA);
        }
        // The acceptance tests need the records of this attempt's terrain.
        m_map.ComputeContinents();
        const int count = m_map.GetContinentCount();
        auto tiles = [&](int k) { return m_map.GetContinent(k)->m_tileCount; };
        auto land = [&](int k) { return m_map.GetContinent(k)->IsLand(); };
        bool accepted = false;
        // The count test comes first in each case so that no missing record is read. For separate
        // masses, sizes 300, 210 and 70 pass: 300 is below 315 (3 * 210 / 2) and above 280 (4 *
        // 70). For connected land the second record must be water or smaller than an eighth of the
        // first.
        if (landform == LANDFORM_ARCHIPELAGO)
            accepted = count > 2 && land(2) && tiles(0) < 2 * tiles(2);
        else if (landform == LANDFORM_SEPARATE)
            accepted =
                count > 2 && land(1) && tiles(0) < 3 * tiles(1) / 2 && (!land(2) || tiles(0) > 4 * tiles(2));
        else
            accepted = count > 1 && (!land(1) || tiles(0) > 8 * tiles(1));
        if (accepted)
            break;
    }
    return builds;
}

void CMapGenerator::SeparateContinents()
{
    // Only between two land masses: with fewer there is nothing to separate.
    if (m_map.GetContinentCount() < 2 || !m_map.GetContinent(0)->IsLand() || !m_map.GetContinent(1)->IsLand())
        return;
    // The search square widens with the map: width plus height of 200 gives k = 2 and 81
    // positions, a reach of 4 tiles; k stops at 4, a reach of 6.
    const int k = std::min((m_map.m_width + m_map.m_height) / 100, 4);
    const int count = (2 * k + 5) * (2 * k + 5);
    const int n = TileCount();
    for (int i = 0; i < n; ++i)
    {
        CMapTile& t = Tile(i);
        if (t.GetContinent() != 1)
            continue;
        int x = 0, y = 0;
        m_map.IndexToPos(i, x, y);
        for (int s = 1; s < count; ++s)
        {
            const CMapTile* q = Around(x, y, s);
            if (q && q->GetContinent() == 0)
            {
                // Only continent 1 gives up tiles, so the whole channel is cut from its side and
                // continent 0 keeps its shape.
                SetKind(t, TERRAIN_SEA);
                break;
            }
        }
    }
    // Later steps read continent numbers and counts, which must reflect the new channel.
    m_map.ComputeContinents();
}

// Two passes: water touching land becomes coast, then ocean touching coast becomes sea. The second
// needs every coast tile in place. Neither pass tests for the terrain it writes, so each adds a
// belt one tile wide instead of spreading.
void CMapGenerator::MakeCoastAndSea()
{
    const int n = TileCount();
    for (int i = 0; i < n; ++i)
    {
        CMapTile& t = Tile(i);
        if (!t.IsWater())
            continue;
        int x = 0, y = 0;
        m_map.IndexToPos(i, x, y);
        for (int k = 1; k < SPIRAL_RING1; ++k)
        {
            const CMapTile* q = Around(x, y, k);
            if (q && !q->IsWater())
            {
                SetKind(t, TERRAIN_COAST);
                break;
            }
        }
    }
    for (int i = 0; i < n; ++i)
    {
        CMapTile& t = Tile(i);
        if (t.GetTerrain() != TERRAIN_OCEAN || (t.GetFlagBits() & TFLAG_STROKE))
            continue;
        int x = 0, y = 0;
        m_map.IndexToPos(i, x, y);
        for (int k = 1; k < SPIRAL_RING1; ++k)
        {
            const CMapTile* q = Around(x, y, k);
            if (q && q->GetTerrain() == TERRAIN_COAST)
            {
                SetKind(t, TERRAIN_SEA);
                break;
            }
        }
    }
}

// Relief replaces grassland only, so it must run before the climate step changes the flat land.
// With the middle age row, hills take the 20 to 25 and 63 to 70 percentile bands, peaks take 70 to
// 77, and everything else, the highest samples included, stays flat.
void CMapGenerator::MakeHillsAndMountains()
{
    CFractalMap f;
    f.BuildSeeded(m_map.m_width, m_map.m_height, 2, FRACTAL_WRAP_X, Seed() + SEED_RELIEF_FIELD, nullptr);
    const int n = TileCount();
    CRandom r = SeededRandom(Seed() + SEED_RELIEF, n);
    const AgeLevels& L = kAgeLevels[std::clamp(Resolved(CWorldCharRecord::AGE_RESOLVED), 0, 2)];
    const int a = f.Threshold(L.a), b = f.Threshold(L.b), c = f.Threshold(L.c);
    const int d = f.Threshold(L.d), e = f.Threshold(L.e);
    for (int i = 0; i < n; ++i)
    {
        CMapTile& t = Tile(i);
        if (t.GetTerrain() != TERRAIN_GRASSLAND)
            continue;
        int x = 0, y = 0;
        m_map.IndexToPos(i, x, y);
        const int v = f.Sample(x, y);
        if (v > e)
            continue;
        if (v >= d)
            SetKind(t, r.NextInt(100) < L.p ? TERRAIN_MOUNTAINS : TERRAIN_VOLCANO);
        else if (v >= c || (v >= a && v <= b))
            SetKind(t, TERRAIN_HILLS);
    }
}

void CMapGenerator::AllocateRegionScratch()
{
    m_regionCounter.assign(static_cast<std::size_t>(std::max(m_map.GetContinentCount(), 0)), 0);
    m_regionOfTile.assign(static_cast<std::size_t>(TileCount()), NO_REGION);
}

void CMapGenerator::FreeRegionScratch()
{
    // Swapping with an empty vector releases the memory, which clear() need not do.
    // FillClimateRegion treats an empty array as having no regions.
    std::vector<std::uint16_t>().swap(m_regionCounter);
    std::vector<std::uint16_t>().swap(m_regionOfTile);
}

// Divides the land of each continent into small patches that later share one climate. Numbers
// count up separately per continent, so a region is identified by continent and number together.
// Land is visited in shuffled order so that patches do not line up with the rows.
void CMapGenerator::MakeRegions()
{
    // Lets the step run without a prior AllocateRegionScratch, or after the continent count has
    // changed.
    if (m_regionOfTile.size() != static_cast<std::size_t>(TileCount()) ||
        m_regionCounter.size() != static_cast<std::size_t>(std::max(m_map.GetContinentCount(), 0)))
        AllocateRegionScratch();
    std::fill(m_regionOfTile.begin(), m_regionOfTile.end(), NO_REGION);
    std::fill(m_regionCounter.begin(), m_regionCounter.end(), 0);
    CRandom r(Seed() + SEED_REGION_ORDER);
    const std::vector<int> order = ShuffledOrder(TileCount(), r);
    for (int i : order)
    {
        const CMapTile& t = Tile(i);
        if (t.IsWater() || m_regionOfTile[static_cast<std::size_t>(i)] != NO_REGION)
            continue;
        const int c = t.GetContinent();
        if (c < 0 || c >= static_cast<int>(m_regionCounter.size()))
            continue;
        int x = 0, y = 0;
        m_map.IndexToPos(i, x, y);
        GrowRegion(x, y, m_regionCounter[static_cast<std::size_t>(c)]);
    }
}

// The first walker claims the seed tile, which must be unowned; up to 15 more start from it and
// claim at most one tile each. They stay on the continent, on land as hilly or as flat as the
// seed, and may cross the region's own tiles.
void CMapGenerator::GrowRegion(int x, int y, std::uint16_t number)
{
    CRandom r = SeededRandom(static_cast<std::uint32_t>(number) * SEED_REGION + Seed(), 4);
    auto region = [&](int px, int py) -> std::uint16_t&
    { return m_regionOfTile[static_cast<std::size_t>(m_map.TileIndex(px, py))]; };
    const CMapTile& seed = *m_map.TileAt(x, y);
    const int continent = seed.GetContinent();
    const bool hilly = seed.IsHillsOrMountains();
    int count = 0;
    bool cancelled = false;
    for (int walker = 0; walker < 16 && !cancelled; ++walker)
    {
        int cx = x, cy = y;
        if (region(cx, cy) == NO_REGION)
        {
            region(cx, cy) = number;
            ++count;
            continue;
        }
        for (int steps = 1;; ++steps)
        {
            // Starts at a random direction and tries the other three in turn, so a walker fails
            // only when all four are blocked.
            const int d0 = r.NextInt(4);
            bool moved = false;
            for (int k = 0; k < 4; ++k)
            {
                int nx = 0, ny = 0;
                const CMapTile* q = EdgeNeighbour(cx, cy, (d0 + k) % 4, &nx, &ny);
                if (!q || q->GetContinent() != continent || q->IsHillsOrMountains() != hilly)
                    continue;
                const std::uint16_t qr = region(nx, ny);
                if (qr != NO_REGION && qr != number)
                    continue;
                cx = nx;
                cy = ny;
                moved = true;
                break;
            }
            if (!moved)
            {
                // A walker with nowhere to go ends the growth for all those after it.
                cancelled = true;
                break;
            }
            // A tile is claimed after the first or second move; the third only ends the walk. The
            // region therefore stays within two edge steps of its seed.
            if (steps == 3)
                break;
            if (region(cx, cy) == NO_REGION)
            {
                region(cx, cy) = number;
                ++count;
                break;
            }
        }
    }
    // Too small: hand the seed tile and its north-east neighbour to the regions around them.
    bool changed = true;
    // Repeats because giving away one of the two tiles can provide the other with a foreign
    // neighbour it lacked on the previous pass.
    while (count < 4 && changed)
    {
        changed = false;
        for (int pos : {1, 0})
        {
            int px = 0, py = 0;
            const CMapTile* p = Around(x, y, pos, &px, &py);
            if (!p || p->GetContinent() != continent || region(px, py) != number)
                continue;
            std::uint16_t nb[4];
            for (int k = 0; k < 4; ++k)
            {
                nb[k] = NO_REGION;
                int qx = 0, qy = 0;
                const CMapTile* q = EdgeNeighbour(px, py, k, &qx, &qy);
                if (q && q->GetContinent() == continent && region(qx, qy) != number)
                    nb[k] = region(qx, qy);
            }
            auto set = [&](int k) { return nb[k] != NO_REGION; };
            std::uint16_t chosen = NO_REGION;
            // A region found on at least two sides wins; otherwise the highest direction that has
            // one does. Neighbours 5, 7, 5, 9 give 5, while 5, 7, 8, 9 give 9.
            if (set(0) && (nb[0] == nb[1] || nb[0] == nb[2] || nb[0] == nb[3]))
                chosen = nb[0];
            else if (set(1) && (nb[1] == nb[2] || nb[1] == nb[3]))
                chosen = nb[1];
            else if (set(2) && nb[2] == nb[3])
                chosen = nb[2];
            else
                for (int k : {3, 2, 1, 0})
                    if (set(k))
                    {
                        chosen = nb[k];
                        break;
                    }
            if (chosen == NO_REGION)
                continue;
            region(px, py) = chosen;
            --count;
            changed = true;
        }
    }
    // If every tile was handed away the number is unused, and the next region of this continent
    // takes it.
    if (count > 0)
        ++m_regionCounter[static_cast<std::size_t>(continent)];
}

void CMapGenerator::MakeClimate()
{
    const TemperatureParams& T =
        kTemperature[std::clamp(Resolved(CWorldCharRecord::TEMPERATURE_RESOLVED), 0, 2)];
    const ClimateParams& K = kClimate[std::clamp(Resolved(CWorldCharRecord::CLIMATE_RESOLVED), 0, 2)];
    const int jungle = T.jungle + K.jungleAdjust;
    // Between this limit and cold, half the tiles get pines; above cold all do. The middle rows
    // give (50 + 4) / 2 = 27, so 28 to 50 is the mixed zone.
    const int pineLimit = (T.cold + jungle) / 2;
    const int n = TileCount();
    const int w = m_map.m_width;
    const int h = m_map.m_height;
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(n), 0);
    CFractalMap heat;
    heat.BuildSeeded(w, h, 3, FieldFlags(), Seed() + SEED_CLIMATE_FIELD, nullptr);
    CRandom g(Seed() + SEED_CLIMATE_ORDER);
    const std::vector<int> order = ShuffledOrder(n, g);
    for (int i : order)
    {
        CMapTile& t = Tile(i);
        if (t.IsWater())
            continue;
        int x = 0, y = 0;
        m_map.IndexToPos(i, x, y);
        // Runs from 0 at the middle row to 90 at the edge. For h = 80 and y = 10 it is 30 * 180 /
        // 80 = 67; a heat sample of 200 then adds 30 * 72 / 256 = 8, making temp 75.
        const int latitude = std::abs(h / 2 - y) * 180 / h;
        int temp = latitude + 30 * (heat.Sample(x, y) - 128) / 256;
        int wet = 0;
        for (int k = 1; k < 25; ++k)
        {
            const CMapTile* q = Around(x, y, k);
            if (q && q->IsWater())
            {
                // The spiral runs outward, so the first water found is the nearest: 2 when
                // adjacent, 1 when further out, 0 when none is in reach.
                wet = k < SPIRAL_RING1 ? 2 : 1;
                break;
            }
        }
        // Water pushes the middle band towards the cold side, out of the desert range: in the
        // middle climate 29 with wet 2 becomes 33, which is plains. Outside the band it lowers
        // temp slightly.
        if (temp >= 23 && temp < 48)
            temp += 2 * wet;
        else
            temp -= wet;
        if (temp > T.cold)
            t.SetBits(CMapTile::WORD_FLAGS, TFLAG_PINE);
        else if (temp > pineLimit && g.NextInt(100) < 50)
            t.SetBits(CMapTile::WORD_FLAGS, TFLAG_PINE);
        // Placed after the pine choice, which is made for each land tile, while terrain is decided
        // once per region by whichever of its tiles comes first in the shuffled order.
        if (visited[static_cast<std::size_t>(i)])
            continue;
        int kind = TERRAIN_GRASSLAND;
        if (temp > K.plainsLo && temp < K.plainsHi)
            kind = TERRAIN_PLAINS;
        // Tested after plains so that it overrides the inner part of that band. In the middle
        // climate 15 to 17 is plains, 18 to 29 desert and 30 to 41 plains again.
        if (temp > K.desertLo && temp < K.desertHi)
            kind = TERRAIN_DESERT;
        if (temp < jungle)
            kind = TERRAIN_JUNGLE;
        else if (temp > T.cold && latitude > T.tundraLatitude)
            kind = TERRAIN_TUNDRA;
        // In the middle rows, with wet 2, grassland turns to marsh at 2 * 5 + 5 = 15 percent and
        // jungle at 2 * 5 + 10 = 20 percent.
        if (temp < T.marsh)
        {
            if (kind == TERRAIN_GRASSLAND && g.NextInt(100) < wet * T.marshFactor + K.marshGrass)
                kind = TERRAIN_MARSH;
            else if (kind == TERRAIN_JUNGLE && g.NextInt(100) < wet * T.marshFactor + K.marshJungle)
                kind = TERRAIN_MARSH;
        }
        FillClimateRegion(x, y, kind, visited);
    }

    CFractalMap woods;
    woods.BuildSeeded(w, h, 5, heat.GetFlags(), Seed() + SEED_FOREST_FIELD, nullptr);
    // Roughly the upper 30 percent of the field becomes forest. Plains have 10 taken off their
    // sample, so they are wooded less often.
    const int lo = woods.Threshold(70);
    const int hi = woods.Threshold(100);
    for (int i = 0; i < n; ++i)
    {
        CMapTile& t = Tile(i);
        const int terrain = t.GetTerrain();
        if (t.IsWater() || t.GetBaseTerrain() == TERRAIN_DESERT || terrain == TERRAIN_JUNGLE ||
            terrain == TERRAIN_MARSH || IsRaised(terrain))
            continue;
        int x = 0, y = 0;
        m_map.IndexToPos(i, x, y);
        const int v = woods.Sample(x, y) - (terrain == TERRAIN_PLAINS ? 10 : 0);
        if (v >= lo && v <= hi)
            SetKind(t, TERRAIN_FOREST);
    }

    // Runs after the climate fill because it looks for tundra nearby. Each cold tile found gives
    // another roll until one succeeds. Snow peaks count too, within the first 25 positions, so
    // snow can pass from one mountain to the next in index order.
    for (int i = 0; i < n; ++i)
    {
        CMapTile& t = Tile(i);
        if (t.GetTerrain() != TERRAIN_MOUNTAINS)
            continue;
        int x = 0, y = 0;
        m_map.IndexToPos(i, x, y);
        int chance = 50;
        for (int k = 0; k < SPIRAL_RING3; ++k)
        {
            const CMapTile* q = Around(x, y, k);
            if (!q)
                continue;
            if (k == 9 || k == 25)
                chance /= 2;
            if (q->GetBaseTerrain() == TERRAIN_TUNDRA || (k < 25 && q->IsSnowMountain()))
            {
                if (g.NextInt(100) < chance)
                {
                    t.SetBits(CMapTile::WORD_FLAGS, TFLAG_SNOW);
                    break;
                }
            }
        }
    }
}

// Gives one terrain to the connected, unraised tiles that share the start's continent and region.
// visited must hold one entry per tile.
void CMapGenerator::FillClimateRegion(int x, int y, int terrain, std::vector<std::uint8_t>& visited)
{
    // Depth first with an explicit stack: the filled set is the same as the recursive walk's.
    const int start = m_map.TileIndex(x, y);
    visited[static_cast<std::size_t>(start)] = 1;
    if (IsRaised(Tile(start).GetTerrain()))
        return;
    const int continent = Tile(start).GetContinent();
    const std::uint16_t region =
        m_regionOfTile.empty() ? NO_REGION : m_regionOfTile[static_cast<std::size_t>(start)];
    std::vector<int> stack{start};
    while (!stack.empty())
    {
        const int i = stack.back();
        stack.pop_back();
        CMapTile& t = Tile(i);
        // Flat land is already grassland at this stage, so that kind only needs the tiles marked
        // as visited.
        if (terrain != TERRAIN_GRASSLAND)
            SetKind(t, terrain);
        int px = 0, py = 0;
        m_map.IndexToPos(i, px, py);
        for (int k = 1; k < SPIRAL_RING1; ++k)
        {
            int qx = 0, qy = 0;
            CMapTile* q = Around(px, py, k, &qx, &qy);
            if (!q)
                continue;
            const int qi = m_map.TileIndex(qx, qy);
            const std::uint16_t qr =
                m_regionOfTile.empty() ? NO_REGION : m_regionOfTile[static_cast<std::size_t>(qi)];
            if (visited[static_cast<std::size_t>(qi)] || q->GetContinent() != continent || qr != region ||
                IsRaised(q->GetTerrain()))
                continue;
            // Marked when pushed, not when popped, so no tile enters the stack twice.
            visited[static_cast<std::size_t>(qi)] = 1;
            stack.push_back(qi);
        }
    }
}

// Gives each continent of at least 75 tiles at most one lake, on a tile with no water on or around
// it.
int CMapGenerator::MakeInlandLakes()
{
    const int n = TileCount();
    CRandom r = SeededRandom(Seed() + SEED_LAKES, 3);
    const std::vector<int> order = ShuffledOrder(n, r);
    const int records = m_map.GetContinentCount();
    // One pass in the shuffled order finds each large continent's first fitting tile: a lake
    // changes only tiles of its own continent's ring, so continents do not disturb each other.
    std::vector<std::uint8_t> done(static_cast<std::size_t>(std::max(records, 0)), 0);
    int lakes = 0;
    for (int i : order)
    {
        CMapTile& t = Tile(i);
        const int c = t.GetContinent();
        if (c < 0 || c >= records || done[static_cast<std::size_t>(c)] ||
            m_map.GetContinent(c)->m_tileCount < 75 || t.HasRiver())
            continue;
        int x = 0, y = 0;
        m_map.IndexToPos(i, x, y);
        bool water = false;
        // Starts at position 0 so that the tile itself is tested, which also rules out the tiles
        // of water bodies.
        for (int k = 0; k < SPIRAL_RING1 && !water; ++k)
        {
            const CMapTile* q = Around(x, y, k);
            water = q && q->IsWater();
        }
        if (water)
            continue;
        SetKind(t, TERRAIN_COAST);
        done[static_cast<std::size_t>(c)] = 1;
        ++lakes;
    }
    // Delayed until the loop ends, since renumbering earlier would break the match between tiles,
    // done and records.
    m_map.ComputeContinents();
    return lakes;
}

// Needs both the desert from MakeClimate and the finished rivers, so it runs after MakeRivers.
void CMapGenerator::MakeFloodPlains()
{
    for (CMapTile& t : m_map.m_tiles)
        if (t.HasRiver() && t.GetTerrain() == TERRAIN_DESERT)
            SetKind(t, TERRAIN_FLOODPLAIN);
}
