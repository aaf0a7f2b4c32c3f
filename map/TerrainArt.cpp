/*
 * Smooths terrain transitions, then gives each tile the number of its picture. The first pass puts
 * grassland between tundra and other land and coast between deep water and land. The second reads
 * the base terrains at the four corners of each cell and picks a sheet and a cell in it. It needs
 * the first pass, because sheet 0, for example, cannot tell desert from water. Random picks depend
 * on the tile index and the map seed, so unchanged terrain gets the same pictures again.
 */
#include "Random.h"
#include "WorldMap.h"

namespace
{
constexpr int kArtSeedAddend = 121299;
// Corners off the map count as coast, so an edge that does not wrap is drawn like a shore.
constexpr int kOffMapCorner = TERRAIN_COAST;

bool IsWaterBase(int base)
{
    return base >= TERRAIN_COAST;
}
bool IsRaised(int terrain)
{
    return terrain == TERRAIN_HILLS || terrain == TERRAIN_MOUNTAINS || terrain == TERRAIN_VOLCANO;
}

// Seeding anew from the tile index and the map seed makes the numbers independent of the order in
// which tiles are visited, and lets a caller repeat the draws of another tile.
CRandom ArtRandom(int tileIndex, std::int32_t seed)
{
    CRandom r(static_cast<std::uint32_t>(tileIndex) * 101u + static_cast<std::uint32_t>(seed) +
              static_cast<std::uint32_t>(kArtSeedAddend));
    r.Discard(5);
    return r;
}

// The digit a corner's base gives in an encoded sheet.
int SheetDigit(int sheet, int base)
{
    int d0 = -1, d1 = -1;
    switch (sheet)
    {
    case 0:
        d0 = TERRAIN_TUNDRA;
        d1 = TERRAIN_GRASSLAND;
        break;
    case 1:
        d0 = TERRAIN_PLAINS;
        d1 = TERRAIN_GRASSLAND;
        break;
    case 3:
        d0 = TERRAIN_DESERT;
        d1 = TERRAIN_PLAINS;
        break;
    default: // 2 and 4
        d0 = TERRAIN_DESERT;
        d1 = TERRAIN_GRASSLAND;
        break;
    }
    if (base == d0)
        return 0;
    if (base == d1)
        return 1;
    // Digit 2 takes every other base, so plains and water look alike in sheet 2.
    return 2;
}

// Packs the corners as a base-3 number from 0 to 80, in the order north, west, east and the tile
// itself. On sheet 1, the corners plains, grassland, coast, plains give 0 + 3 * 1 + 9 * 2 + 0 =
// 21.
int EncodeCell(int sheet, const int c[4])
{
    return SheetDigit(sheet, c[0]) + 3 * SheetDigit(sheet, c[1]) + 9 * SheetDigit(sheet, c[2]) +
           27 * SheetDigit(sheet, c[3]);
}
} // namespace

// The result is 1 when the selection changed terrain in a way that made it recompute the
// continents, otherwise 0.
int CWorldMap::FixTerrainArt()
{
    FixCoasts();
    return SelectTerrainArt();
}

void CWorldMap::FixCoasts()
{
    const int n = static_cast<int>(m_tiles.size());
    for (int i = 0; i < n; ++i)
    {
        int x = 0, y = 0;
        IndexToPos(i, x, y);
        CMapTile& tile = m_tiles[static_cast<std::size_t>(i)];
        // A tile with the stroke flag keeps its terrain and its neighbours give way. Without the
        // flag the tile itself gives way, and the first conflicting neighbour ends the search.
        const bool marked = (tile.m_flagBits & TFLAG_STROKE) != 0;
        if (tile.GetBaseTerrain() == TERRAIN_TUNDRA)
        {
            for (int k = 1; k < SPIRAL_RING1; ++k)
            {
                int qx = 0, qy = 0;
                CMapTile* q = SpiralTile(x, y, k, &qx, &qy);
                if (!q || q->IsWater())
                    continue;
                const int qb = q->GetBaseTerrain();
                if (qb == TERRAIN_TUNDRA || qb == TERRAIN_GRASSLAND)
                    continue;
                if (!marked)
                {
                    // Forest is noted first and laid again afterwards, so that it ends up on the
                    // new grassland.
                    const bool forest = tile.GetTerrain() == TERRAIN_FOREST;
                    tile.SetTerrainOn(this, TERRAIN_GRASSLAND, x, y);
                    if (forest)
                        tile.SetTerrainOn(this, TERRAIN_FOREST, x, y);
                    break;
                }
                const bool forest = q->GetTerrain() == TERRAIN_FOREST;
                q->SetTerrainOn(this, TERRAIN_GRASSLAND, qx, qy);
                if (forest)
                    q->SetTerrainOn(this, TERRAIN_FOREST, qx, qy);
            }
        }
        const int base = tile.GetBaseTerrain();
        if (base == TERRAIN_OCEAN || base == TERRAIN_SEA)
        {
            for (int k = 1; k < SPIRAL_RING1; ++k)
            {
                int rx = 0, ry = 0;
                CMapTile* r = SpiralTile(x, y, k, &rx, &ry);
                if (!r || r->IsWater())
                    continue;
                if (!marked)
                {
                    tile.SetTerrainOn(this, TERRAIN_COAST, x, y);
                    break;
                }
                r->SetTerrainOn(this, TERRAIN_COAST, rx, ry);
            }
        }
    }
}

int CWorldMap::SelectTerrainArt()
{
    const int n = static_cast<int>(m_tiles.size());
    bool recompute = false;
    auto cornerTile = [&](int x, int y, int k, int* cx, int* cy) -> CMapTile*
    {
        static constexpr int kDx[4] = {0, -1, 1, 0};
        static constexpr int kDy[4] = {-2, -1, -1, 0};
        const int nx = WrapX(x + kDx[k]);
        const int ny = WrapY(y + kDy[k]);
        if (!IsOnMap(nx, ny))
            return nullptr;
        if (cx)
            *cx = nx;
        if (cy)
            *cy = ny;
        return &m_tiles[static_cast<std::size_t>(TileIndex(nx, ny))];
    };
    auto tileAt = [&](int px, int py) -> CMapTile*
    {
        px = WrapX(px);
        py = WrapY(py);
        return IsOnMap(px, py) ? &m_tiles[static_cast<std::size_t>(TileIndex(px, py))] : nullptr;
    };

    for (int i = 0; i < n; ++i)
    {
        int x = 0, y = 0;
        IndexToPos(i, x, y);
        CMapTile& tile = m_tiles[static_cast<std::size_t>(i)];
        CRandom rng = ArtRandom(i, m_seed);

        int c[4];
        int h[16];
        int kinds = 0;
        int water = 0;
        auto computeCorners = [&]()
        {
            for (int& v : h)
                v = 0;
            kinds = 0;
            for (int k = 0; k < 4; ++k)
            {
                CMapTile* t = cornerTile(x, y, k, nullptr, nullptr);
                c[k] = t ? t->GetBaseTerrain() : kOffMapCorner;
                if (h[c[k]]++ == 0)
                    ++kinds;
            }
            water = h[TERRAIN_COAST] + h[TERRAIN_SEA] + h[TERRAIN_OCEAN];
        };
        computeCorners();

        // Three digits cannot tell four bases apart, so the tile takes over the base of another
        // corner, which leaves at most three. An upper neighbour that matches the tile in being
        // land or water is preferred; odd rows try the right one first, even rows the left.
        if (kinds == 4)
        {
            const bool odd = (y % 2) != 0;
            CMapTile* a = tileAt(odd ? x + 1 : x - 1, y - 1);
            CMapTile* b = tileAt(odd ? x - 1 : x + 1, y - 1);
            CMapTile* north = tileAt(x, y - 2);
            if (a && a->IsWater() == tile.IsWater())
                tile.SetTerrainOn(this, a->GetBaseTerrain(), x, y);
            else if (b && b->IsWater() == tile.IsWater())
                tile.SetTerrainOn(this, b->GetBaseTerrain(), x, y);
            else if (north)
            {
                tile.SetTerrainOn(this, north->GetBaseTerrain(), x, y);
                // Copying from the north can turn land into water or the reverse, so the
                // continents must be computed again once all tiles are done.
                recompute = true;
                const int sy = WrapY(y + 2);
                CMapTile* south = tileAt(x, y + 2);
                if (south && south->IsWater())
                    south->SetTerrainOn(this, TERRAIN_COAST, x, sy);
            }
            computeCorners();
            if (kinds == 4)
            {
                tile.SetArt(6 * 256 + 80);
                continue;
            }
        }

        int sheet = 0;
        int cell = 0;
        // Water cells have their own base-3 number, counted up from coast. Four corners at
        // TERRAIN_COAST + 1 give 1 + 3 + 9 + 27 = 40, and at TERRAIN_COAST + 2 they give 80; these
        // uniform cells take a random picture from sheet 7 or 8 instead.
        if (water == 4)
        {
            cell = 0;
            int p = 1;
            for (int k = 0; k < 4; ++k, p *= 3)
                cell += (c[k] - TERRAIN_COAST) * p;
            if (cell == 80)
            {
                sheet = 8;
                cell = rng.NextInt(81);
            }
            else if (cell == 40)
            {
                sheet = 7;
                cell = rng.NextInt(81);
            }
            else
                sheet = 6;
            tile.SetArt(sheet * 256 + cell);
            continue;
        }

        const bool hasGrass = h[TERRAIN_GRASSLAND] > 0;
        const bool hasDesert = h[TERRAIN_DESERT] > 0;
        const bool hasPlains = h[TERRAIN_PLAINS] > 0;
        bool encoded = true;
        bool grassCheck = false;
        // Without tundra, the sheet is chosen so that the land bases present get different digits:
        // desert, grassland and coast pick sheet 2 and become 0, 1 and 2. Where two sheets serve a
        // pair, one is drawn at random.
        if (h[TERRAIN_TUNDRA] > 0)
            sheet = 0;
        else if (kinds >= 3)
        {
            if (water == 0)
                sheet = 4;
            else if (!hasGrass)
                sheet = 3;
            else if (hasDesert)
                sheet = 2;
            else
                sheet = 1;
        }
        else if (kinds == 2 && hasGrass)
        {
            if (hasDesert)
                sheet = 2 + 2 * rng.NextInt(2);
            else if (hasPlains)
                sheet = 1 + 3 * rng.NextInt(2);
            else
                grassCheck = true;
        }
        else if (kinds == 2)
        {
            if (hasDesert && hasPlains)
                sheet = 3 + rng.NextInt(2);
            else if (hasDesert)
                sheet = 2 + rng.NextInt(2);
            else
                sheet = 1 + 2 * rng.NextInt(2);
        }
        else // one kind
        {
            if (hasGrass)
            {
                sheet = 5;
                cell = 0;
                int p = 1;
                for (int k = 0; k < 4; ++k, p *= 3)
                    cell += rng.NextInt(2) * p;
                encoded = false;
            }
            else if (hasDesert)
                sheet = 2 + rng.NextInt(3);
            else
            {
                const int r = 1 + rng.NextInt(3);
                sheet = r == 3 ? 4 : (r == 2 ? 3 : 1);
            }
        }

        // Cells of grassland and water use sheet 5 if at least one corner is open grassland, digit
        // 0. Digit 1 is grassland that is raised, near rough terrain or drawn as closed, and 2 is
        // water.
        if (grassCheck)
        {
            const int fallback = rng.NextInt(3);
            int m[4];
            int open = 0;
            for (int k = 0; k < 4; ++k)
            {
                if (IsWaterBase(c[k]))
                {
                    m[k] = 2;
                    continue;
                }
                int cx = 0, cy = 0;
                CMapTile* ct = cornerTile(x, y, k, &cx, &cy);
                if (!ct || IsRaised(ct->GetTerrain()))
                {
                    m[k] = 1;
                    continue;
                }
                m[k] = 0;
                const bool rough =
                    WalkSpiral(cx, cy, 0, SPIRAL_RING1,
                               [](int, int, int, CMapTile& t)
                               {
                                   // Coast does not make the surroundings rough, but sea and ocean
                                   // do, like other bases that are not grassland.
                                   if (t.GetBaseTerrain() == TERRAIN_COAST)
                                       return false;
                                   return t.GetBaseTerrain() != TERRAIN_GRASSLAND || IsRaised(t.GetTerrain());
                               });
                if (rough)
                {
                    m[k] = 1;
                    continue;
                }
                // The corner tile's own generator is used here, so that cells sharing this corner
                // agree on its digit.
                CRandom cr = ArtRandom(TileIndex(cx, cy), m_seed);
                if (cr.NextInt(4) == 0)
                    m[k] = 1;
                else
                    ++open;
            }
            if (open > 0)
            {
                sheet = 5;
                cell = m[0] + 3 * m[1] + 9 * m[2] + 27 * m[3];
                encoded = false;
            }
            else
                sheet = fallback;
        }
        if (encoded)
            cell = EncodeCell(sheet, c);
        // The cell sits in the low byte and the sheet above it: sheet 1 with cell 21 gives 277.
        tile.SetArt(sheet * 256 + cell);
    }
    if (recompute)
        ComputeContinents();
    return recompute ? 1 : 0;
}
