/*
 * Works out which map positions touch a rectangle of the picture and draws them pass by pass,
 * layer by layer. DrawMap gets the range from AreaForRect and calls DrawTile for each position;
 * DrawTile runs the layers that the pass's mask holds. The layer methods choose a cell from the
 * tile, its neighbours and a random number seeded by position, then call a virtual primitive that
 * does the drawing. Positions with an even x + y and those with an odd one carry different layers.
 * Init supplies the map that all of this reads; without one nothing is drawn.
 */
#include "MapRenderer.h"

#include "GoodRecord.h"
#include "MapGeometry.h"
#include "Random.h"
#include "Tag.h"
#include "WorldMap.h"

#include <algorithm>
#include <bit>

namespace
{
// Division rounding towards minus infinity, for positive b. FloorDiv(-1, 64) is -1, where plain
// division would give 0 and shift the first column or row for rectangles that start left of or
// above the picture.
int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool IsRaised(int terrain)
{
    return terrain == TERRAIN_HILLS || terrain == TERRAIN_MOUNTAINS || terrain == TERRAIN_VOLCANO;
}

// Gives the same numbers for the same tile at every redraw, so art does not flicker while
// scrolling and strips drawn separately agree. k keeps the choices of different layers apart.
CRandom Generator(const CWorldMap& map, int x, int y, std::uint32_t k, int discard)
{
    CRandom r(PositionSeed(x, y, map.m_width, k, map.m_seed));
    r.Discard(discard);
    return r;
}

// Diagonal neighbour offsets in bit order: up-left, up-right, down-left, down-right.
constexpr int kDiagonal[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
} // namespace

// Decides by arithmetic alone whether two diagonal neighbours join, which leaves irregular gaps in
// ridges. It uses the midpoint of the link, so both ends reach the same answer as long as the link
// does not cross a wrapped edge: (10, 4) going up-right and (11, 3) going down-left both get h =
// 10, v = 3 and connect. From (1, 3) down-right h = 1 and v = 3 make 3h - v zero, so there is a
// gap.
bool RidgeConnects(int x, int y, int dx, int dy)
{
    const int h = (x + x + dx) / 2;
    const int v = (y + y + dy) / 2;
    if (dx != dy) // up-right or down-left
        return (3 * h - v) % 7 != 0 && (h + 2 * v) % 5 != 0 && (7 * h + v) % 11 != 0;
    return (3 * h - v) % 5 != 0 && (h - 2 * v) % 5 != 0;
}

// Numbers the tiles row by row with width / 2 tiles to a row, since only every second x holds one:
// x = 5, y = 3 in width 100 gives 2 + 150 = 152. The unsigned arithmetic wraps and is cut to 16
// bits, so y = -1, which the river layer passes for the top row, is valid too. Changing this
// formula changes the art chosen across the whole map.
std::uint32_t PositionSeed(int x, int y, int width, std::uint32_t k, std::int32_t mapSeed)
{
    const std::uint32_t ux = static_cast<std::uint16_t>(x);
    const std::uint32_t index =
        ((ux >> 1) + static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(width >> 1)) & 0xFFFF;
    return index * k + static_cast<std::uint32_t>(mapSeed);
}

// Keeps the pointer, so the map must outlive its use here. The grid and highlight settings are
// reset, and custom ones have to be set after this call. A null map is accepted and draws nothing.
void CMapRenderer::Init(CWorldMap* map)
{
    m_pMap = map;
    m_crGrid = 0x606060;
    m_nGridWidth = 1;
    m_crHighlight = 255;
    m_nHighlightWidth = 1;
}

// Without horizontal wrapping the picture starts one step further right, through the middle of
// column 0's cell, which cuts off the jagged half at the edge.
int CMapRenderer::MarginX() const
{
    return m_pMap && (m_pMap->m_worldFlags & WORLD_WRAP_X) ? 0 : TILE_STEP_X;
}

// Returns null beyond an edge that does not wrap, so callers must test the result. The map itself
// must be set.
CMapTile* CMapRenderer::Near(int x, int y, int dx, int dy) const
{
    const int nx = m_pMap->WrapX(x + dx);
    const int ny = m_pMap->WrapY(y + dy);
    return m_pMap->IsOnMap(nx, ny) ? m_pMap->GetTile(nx, ny) : nullptr;
}

// Sets bit i for each diagonal neighbour in kDiagonal order that exists and satisfies like:
// matches up-right and down-left give 2 + 4 = 6. With ridge set, RidgeConnects can still drop a
// link.
template <class Like> int CMapRenderer::DiagonalBits(int x, int y, bool ridge, Like&& like) const
{
    int bits = 0;
    for (int i = 0; i < 4; ++i)
    {
        const int dx = kDiagonal[i][0], dy = kDiagonal[i][1];
        const CMapTile* n = Near(x, y, dx, dy);
        if (n && like(*n) && (!ridge || RidgeConnects(x, y, dx, dy)))
            bits |= 1 << i;
    }
    return bits;
}

// Like DiagonalBits, but for all eight neighbours, with bits in the order of SpiralOffset's
// positions 1 to 8. Index 0 is left out, hence the shift by i - 1.
template <class Like> int CMapRenderer::RingBits(int x, int y, Like&& like) const
{
    int bits = 0;
    for (int i = 1; i <= 8; ++i)
    {
        int dx = 0, dy = 0;
        SpiralOffset(i, dx, dy);
        const CMapTile* n = Near(x, y, dx, dy);
        if (n && like(*n))
            bits |= 1 << (i - 1);
    }
    return bits;
}

bool CMapRenderer::AreaForRect(const RECT& rect, POINT& first, POINT& last) const
{
    if (!m_pMap || m_pMap->GetTileCount() == 0 || rect.right <= rect.left || rect.bottom <= rect.top)
        return false;
    const int m = MarginX();
    // Position x covers [64x - m - reach, 64x - m + 128 + reach) horizontally, position y
    // [32y - up, 32y + 64 + down) vertically.
    first.x = FloorDiv(rect.left + m - TILE_CELL_W - ART_REACH_X, TILE_STEP_X) + 1;
    last.x = FloorDiv(rect.right - 1 + m + ART_REACH_X, TILE_STEP_X);
    first.y = FloorDiv(rect.top - TILE_CELL_H - ART_REACH_DOWN, TILE_STEP_Y) + 1;
    last.y = FloorDiv(rect.bottom - 1 + ART_REACH_UP, TILE_STEP_Y);
    // No position is drawn twice: beyond the edges only the wrapped neighbour column or row.
    const bool wrapX = (m_pMap->m_worldFlags & WORLD_WRAP_X) != 0;
    const bool wrapY = (m_pMap->m_worldFlags & WORLD_WRAP_Y) != 0;
    first.x = std::max<LONG>(first.x, wrapX ? -1 : 0);
    last.x = std::min<LONG>(last.x, wrapX ? m_pMap->m_width : m_pMap->m_width - 1);
    first.y = std::max<LONG>(first.y, wrapY ? -1 : 0);
    last.y = std::min<LONG>(last.y, wrapY ? m_pMap->m_height : m_pMap->m_height - 1);
    return first.x <= last.x && first.y <= last.y;
}

// Coordinates in dc are relative to the corner of rect. The pass is the outermost loop, so that a
// later pass covers the art of all tiles of an earlier one; within a pass rows go from top to
// bottom, and lower tiles overlap the ones above. Passes outside the valid range are clipped.
void CMapRenderer::DrawMap(CDC& dc, const RECT& rect, int firstPass, int lastPass)
{
    POINT first{}, last{};
    if (!AreaForRect(rect, first, last))
        return;
    const int m = MarginX();
    const bool clean = IsCleanMap();
    const bool fog = ShowFog();
    for (int pass = std::max(firstPass, 0); pass <= std::min(lastPass, RENDER_PASS_COUNT - 1); ++pass)
    {
        std::uint32_t mask = RenderPassMask[pass];
        if (clean && pass < 4)
            mask &= ~m_nCleanMapMask;
        for (int y = first.y; y <= last.y; ++y)
        {
            const int wy = m_pMap->WrapY(y);
            const int py = TILE_STEP_Y * y - rect.top;
            for (int x = first.x; x <= last.x; ++x)
            {
                const bool corner = ((x + y) & 1) != 0;
                // Skips positions with nothing to draw in this pass. With fog on, tile positions
                // still go on, because an unrevealed tile needs its fog even when the mask holds
                // no layer for it.
                if ((corner ? mask & LAYER_CORNER_LAYERS : mask & ~LAYER_CORNER_LAYERS) == 0 &&
                    (corner || !fog))
                    continue;
                const int wx = m_pMap->WrapX(x);
                if (!m_pMap->IsOnMap(wx, wy))
                    continue;
                const int px = TILE_STEP_X * x - m - rect.left;
                // The wrapped coordinates choose the tile while px and py come from the unwrapped
                // ones, so a wrapped neighbour column appears beyond the edge and not at its own
                // place.
                DrawTile(dc, px, py, wx, wy, mask);
                if (fog && !corner && !m_pMap->GetTile(wx, wy)->IsRevealed())
                    DrawFog(dc, px, py);
            }
        }
    }
}

// The order of the calls is the stacking order within a pass: what comes later covers what came
// before. Moving a layer changes the picture.
void CMapRenderer::DrawTile(CDC& dc, int px, int py, int x, int y, std::uint32_t mask)
{
    if ((x + y) & 1)
        mask &= LAYER_CORNER_LAYERS;
    else
        mask &= ~static_cast<std::uint32_t>(LAYER_CORNER_LAYERS);
    if (mask == 0)
        return;
    if (mask & LAYER_TERRAIN)
        DrawTerrainLayer(x, y, dc, px, py);
    if (mask & (LAYER_MOUNTAINS | LAYER_HILLS))
        DrawHillsLayer(x, y, dc, px, py, mask);
    if (mask & LAYER_IRRIGATION)
        DrawIrrigationLayer(x, y, dc, px, py);
    if (mask & (LAYER_RIVERS_LOW | LAYER_RIVERS_HIGH | LAYER_FLOODPLAIN))
        DrawRiverLayer(x, y, dc, px, py, mask);
    if (mask & LAYER_DETAIL)
        DrawTerrainDetailLayer(x, y, dc, px, py);
    if (mask & LAYER_VEGETATION)
        DrawVegetationLayer(x, y, dc, px, py);
    // The mark follows both detail and vegetation so that neither hides it, and is drawn once when
    // the mask holds both layers.
    if (mask & (LAYER_VEGETATION | LAYER_DETAIL))
    {
        const CMapTile* t = m_pMap->GetTile(x, y);
        if (t->IsLandmark())
            DrawLandmark(dc, px, py, t->GetTerrain());
    }
    if (mask & LAYER_BORDERS)
        DrawBorderLayer(x, y, dc, px, py);
    if (mask & LAYER_ROADS)
    {
        DrawRoadLayer(x, y, dc, px, py);
        DrawRailroadLayer(x, y, dc, px, py);
    }
    if (mask & LAYER_IMPROVEMENTS)
        DrawImprovementLayer(x, y, dc, px, py);
    if (mask & LAYER_POLLUTION)
        DrawPollutionLayer(x, y, dc, px, py);
    if (mask & LAYER_RESOURCES)
        DrawResourceLayer(x, y, dc, px, py);
    if (mask & LAYER_CITIES)
        DrawCityLayer(x, y, dc, px, py);
    if (mask & LAYER_UNITS)
        DrawUnits(dc, px, py, x, y);
    if (mask & LAYER_LABELS)
    {
        DrawStartLocation(dc, px, py, x, y);
        DrawGrid(dc, px, py, x, y);
        DrawHighlight(dc, px, py, x, y);
        DrawTileLabels(dc, px, py, x, y);
    }
}

void CMapRenderer::DrawTerrainLayer(int x, int y, CDC& dc, int px, int py)
{
    // The art of this position is stored in the tile directly below it. The last row of a map
    // without vertical wrapping has no such tile and gets no base terrain, but can still receive
    // ice.
    const int below = m_pMap->WrapY(y + 1);
    if (m_pMap->IsOnMap(x, below))
    {
        const int art = m_pMap->GetTile(x, below)->GetArt();
        const bool landmark = m_pMap->TileAt(x, y)->IsLandmark();
        // The low 8 bits are the cell and the rest the sheet: 0x305 is sheet 3, cell 5. The mask
        // removes the sign bits that the shift brings in for a negative value.
        DrawBaseTerrain(dc, px, py, (art >> 8) & 0xFFFFFF, art & 0xFF, landmark);
    }
    const int h = m_pMap->m_height;
    if ((m_pMap->m_worldFlags & WORLD_WRAP_Y) || !(m_pMap->m_worldFlags & WORLD_POLAR_ICE))
        return;
    // Only the two outermost rows at the top and at the bottom carry ice. Each has its own block
    // of eight cells: a draw of 5 is cell 5 in row 0, 13 in row 1, 29 in row h - 2 and 21 in the
    // last.
    if (y > 1 && y < h - 2)
        return;
    CRandom r = Generator(*m_pMap, x, y, ICECAP_SEED, 0);
    const int cell = r.NextInt(8);
    if (y == 0)
        DrawPolarIceCap(dc, px - 64, py - 32, cell);
    else if (y == 1)
        DrawPolarIceCap(dc, px - 64, py - 32, 8 + cell);
    else if (y == h - 2)
        DrawPolarIceCap(dc, px - 64, py + 32, 24 + cell);
    else
        DrawPolarIceCap(dc, px - 64, py + 32, 16 + cell);
}

void CMapRenderer::DrawHillsLayer(int x, int y, CDC& dc, int px, int py, std::uint32_t mask)
{
    CMapTile* t = m_pMap->GetTile(x, y);
    const int terrain = t->GetTerrain();
    if (!IsRaised(terrain))
        return;
    // Volcanoes go with the mountain layer; hills have a layer of their own.
    const bool wantMountains = terrain != TERRAIN_HILLS && (mask & LAYER_MOUNTAINS);
    const bool wantHills = terrain == TERRAIN_HILLS && (mask & LAYER_HILLS);
    if (!wantMountains && !wantHills)
        return;
    // Any raised neighbour counts, so hills, mountains and volcanoes join into one ridge.
    const int bits = DiagonalBits(x, y, true, [](const CMapTile& n) { return IsRaised(n.GetTerrain()); });
    int variant = 0;
    if (t->IsSnowMountain())
        variant = 3;
    else
    {
        // The surroundings choose the variant. A single neighbour that is neither wooded nor
        // raised forces variant 0; raised neighbours and missing ones have no say. Two forests, a
        // jungle and a hill give variant 1, while one forest and one jungle beside two hills are a
        // tie that the seeded generator breaks.
        int forests = 0, jungles = 0;
        bool plain = false;
        for (const auto& d : kDiagonal)
        {
            const CMapTile* n = Near(x, y, d[0], d[1]);
            if (!n)
                continue;
            const int k = n->GetTerrain();
            forests += k == TERRAIN_FOREST;
            jungles += k == TERRAIN_JUNGLE;
            if (k != TERRAIN_FOREST && k != TERRAIN_JUNGLE && !IsRaised(k))
                plain = true;
        }
        if (plain || (forests == 0 && jungles == 0))
            variant = 0;
        else if (forests > jungles)
            variant = 1;
        else if (jungles > forests)
            variant = 2;
        else
            variant = Generator(*m_pMap, x, y, HILLS_SEED, 4).NextInt(2) != 0 ? 2 : 1;
    }
    // Raised art is placed higher than the tile, by 24 pixels for mountains and volcanoes and 8
    // for hills.
    if (terrain == TERRAIN_MOUNTAINS)
        DrawMountains(dc, px, py - 24, variant, bits, t->IsLandmark());
    else if (terrain == TERRAIN_HILLS)
        DrawHills(dc, px, py - 8, variant, bits, t->IsLandmark());
    else
    {
        // The renderer's own cache, not scenario data.
        t->m_renderCache = bits;
        DrawVolcano(dc, px, py - 24, variant, bits);
    }
}

void CMapRenderer::DrawIrrigationLayer(int x, int y, CDC& dc, int px, int py)
{
    const CMapTile* t = m_pMap->GetTile(x, y);
    if (!t->HasIrrigation())
        return;
    // Uses the ridge rule as well, so irrigation shows gaps between some neighbouring fields.
    const int bits = DiagonalBits(x, y, true, [](const CMapTile& n) { return n.HasIrrigation(); });
    DrawIrrigation(dc, px, py, t->GetBaseTerrain(), bits);
}

// Draws the river piece at the point between four tiles, which lie one step up, left, right and
// down. The cell has one bit for each of the four tile edges meeting there.
void CMapRenderer::DrawRiverLayer(int x, int y, CDC& dc, int px, int py, std::uint32_t mask)
{
    const CMapTile* n = Near(x, y, 0, -1);
    const CMapTile* w = Near(x, y, -1, 0);
    const CMapTile* e = Near(x, y, 1, 0);
    const CMapTile* s = Near(x, y, 0, 1);
    auto has = [](const CMapTile* t, int bit) { return t && (t->GetRiverBits() & bit); };
    auto flood = [&](const CMapTile* t, int bit)
    { return has(t, bit) && t->GetTerrain() == TERRAIN_FLOODPLAIN; };
    int edges = 0, floods = 0;
    // An edge counts when either of its two tiles has the river bit for it. If the upper and the
    // right tile both have 0x20, entries 0 and 3 match and the cell is 1 + 8 = 9.
    const struct
    {
        const CMapTile* a;
        int abit;
        const CMapTile* b;
        int bbit;
    } kEdges[4] = {{n, 0x20, w, 0x02}, {n, 0x08, e, 0x80}, {w, 0x08, s, 0x80}, {e, 0x20, s, 0x02}};
    for (int i = 0; i < 4; ++i)
    {
        if (has(kEdges[i].a, kEdges[i].abit) || has(kEdges[i].b, kEdges[i].bbit))
            edges |= 1 << i;
        if (flood(kEdges[i].a, kEdges[i].abit) || flood(kEdges[i].b, kEdges[i].bbit))
            floods |= 1 << i;
    }
    auto tallThing = [](const CMapTile* t)
    {
        return t && (t->HasCity() || t->HasColony() || t->HasAirfield() || t->HasRadar() || t->HasOutpost() ||
                     t->HasFortress() || t->HasBarricade() || t->HasGoodyHut() || t->HasBarbarianCamp() ||
                     t->GetRuins() != 0);
    };
    auto peak = [](const CMapTile* t)
    { return t && (t->GetTerrain() == TERRAIN_MOUNTAINS || t->GetTerrain() == TERRAIN_VOLCANO); };
    // Selects the layer in which the river is drawn. Buildings on any of the four tiles count, a
    // peak below always, a peak to the left or right only with the river bit tested here, and a
    // peak above not at all.
    const bool tall = tallThing(n) || tallThing(w) || tallThing(e) || tallThing(s) ||
                      (peak(w) && has(w, 0x02)) || (peak(e) && has(e, 0x80)) || peak(s);
    auto base = [](const CMapTile* t) { return t && t->GetBaseTerrain() == TERRAIN_COAST; };
    const bool coast = base(w) || base(e) || base(s);
    auto flag = [](const CMapTile* t, std::uint32_t f) { return t && (t->GetFlagBits() & f); };
    const bool end = flag(n, 0x8000000) || flag(w, 0x4000000) || flag(e, 0x2000000) || flag(s, 0x1000000);
    // Seeded with the tile above; in the top row that is y = -1, which PositionSeed handles.
    int r = Generator(*m_pMap, x, y - 1, RIVER_SEED, 4).NextInt(2);
    if (floods)
    {
        if (mask & LAYER_FLOODPLAIN)
            DrawFloodplain(dc, px, py, floods);
        r = 0;
    }
    // With exactly one edge the river ends here, and the coast decides the sheet. Otherwise the
    // random choice stands, except that floodplains have forced it to 0.
    const int sheet = std::popcount(static_cast<unsigned>(edges)) == 1 ? (coast ? 0 : 1) : r;
    // Without any edge a tile's flag can still ask for a piece, which is then cell 0.
    if (!edges && !end)
        return;
    if (tall ? (mask & LAYER_RIVERS_HIGH) : (mask & LAYER_RIVERS_LOW))
        DrawRiver(dc, px, py, edges, sheet);
}

void CMapRenderer::DrawTerrainDetailLayer(int x, int y, CDC& dc, int px, int py)
{
    const CMapTile* t = m_pMap->GetTile(x, y);
    const int terrain = t->GetTerrain();
    // Relies on the order of the terrain constants: the kinds with detail art must not come after
    // TERRAIN_FLOODPLAIN, which the default branch handles.
    if (terrain > TERRAIN_FLOODPLAIN)
        return;
    const int cell = Generator(*m_pMap, x, y, DETAIL_SEED, 4).NextInt(3);
    switch (terrain)
    {
    case TERRAIN_DESERT:
        DrawDesertDetail(dc, px, py, cell);
        break;
    case TERRAIN_PLAINS:
        DrawPlainsDetail(dc, px, py, cell);
        break;
    case TERRAIN_GRASSLAND:
        if (t->IsBonusGrassland())
            DrawBonusGrasslandDetail(dc, px, py, cell);
        else
            DrawGrasslandDetail(dc, px, py, cell);
        break;
    case TERRAIN_TUNDRA:
        DrawTundraDetail(dc, px, py, cell);
        break;
    default:
        DrawFloodplainDetail(dc, px, py, cell);
        break;
    }
}

void CMapRenderer::DrawVegetationLayer(int x, int y, CDC& dc, int px, int py)
{
    const CMapTile* t = m_pMap->GetTile(x, y);
    const int terrain = t->GetTerrain();
    if (terrain != TERRAIN_FOREST && terrain != TERRAIN_JUNGLE && terrain != TERRAIN_MARSH)
        return;
    const int base = t->GetBaseTerrain();
    const int variant = base == TERRAIN_PLAINS ? 1 : base == TERRAIN_TUNDRA ? 2 : 0;
    // Small art is used beside coast in any diagonal direction, or with raised terrain up-left or
    // up-right; the mask 0x3 keeps just those two bits. Pine forest ignores this.
    bool crowded =
        DiagonalBits(x, y, false, [](const CMapTile& n) { return n.GetTerrain() == TERRAIN_COAST; }) != 0;
    crowded =
        crowded ||
        (DiagonalBits(x, y, false, [](const CMapTile& n) { return IsRaised(n.GetTerrain()); }) & 0x3) != 0;
    // Each branch takes a single number from this generator, with a limit equal to the cells it
    // chooses among.
    CRandom r = Generator(*m_pMap, x, y, VEGETATION_SEED, 4);
    const int vy = py - 12;
    const bool landmark = t->IsLandmark();
    if (terrain == TERRAIN_FOREST)
    {
        if (t->IsPineForest())
            DrawPineForest(dc, px, vy, variant, r.NextInt(12), landmark);
        else if (crowded)
            DrawForestSmall(dc, px, vy, variant, r.NextInt(10), landmark);
        else
            DrawForestLarge(dc, px, vy, variant, r.NextInt(8), landmark);
    }
    else if (terrain == TERRAIN_JUNGLE)
    {
        if (crowded)
            DrawJungleSmall(dc, px, vy, variant, r.NextInt(12));
        else
            DrawJungleLarge(dc, px, vy, variant, r.NextInt(8));
    }
    else if (crowded)
        DrawMarshSmall(dc, px, vy, variant, r.NextInt(10));
    else
        DrawMarshLarge(dc, px, vy, variant, r.NextInt(8));
}

void CMapRenderer::DrawBorderLayer(int x, int y, CDC& dc, int px, int py)
{
    const CMapTile* t = m_pMap->GetTile(x, y);
    const int code = t->GetTerritory();
    if (code == 0)
        return;
    // Each tile draws the border on its own side, so two neighbouring territories give two lines.
    // An unowned neighbour counts as different, while the map's edge gets no border.
    for (int i = 0; i < 4; ++i)
    {
        const int dx = kDiagonal[i][0], dy = kDiagonal[i][1];
        const CMapTile* n = Near(x, y, dx, dy);
        if (!n || n->GetTerritory() == code)
            continue;
        const bool raised =
            IsRaised(t->GetTerrain()) && IsRaised(n->GetTerrain()) && RidgeConnects(x, y, dx, dy);
        DrawTerritoryBorder(dc, px, py - 8, i, raised, x, y);
    }
}

void CMapRenderer::DrawRoadLayer(int x, int y, CDC& dc, int px, int py)
{
    const CMapTile* t = m_pMap->GetTile(x, y);
    if (!t->HasRoad())
        return;
    // On a railroad tile, links to other railroad tiles are left to DrawRailroadLayer. With one
    // neighbour that has only a road and one that has both, just the first sets a bit here.
    const bool rail = t->HasRailroad();
    const int bits =
        RingBits(x, y, [rail](const CMapTile& n) { return n.HasRoad() && !(rail && n.HasRailroad()); });
    // A road without links is still drawn as cell 0, unless a city or the railroad takes its
    // place.
    if (bits == 0 && (t->HasCity() || rail))
        return;
    DrawRoad(dc, px, py, bits);
}

void CMapRenderer::DrawRailroadLayer(int x, int y, CDC& dc, int px, int py)
{
    const CMapTile* t = m_pMap->GetTile(x, y);
    if (!t->HasRailroad())
        return;
    const int bits = RingBits(x, y, [](const CMapTile& n) { return n.HasRailroad(); });
    if (bits == 0 && t->HasCity())
        return;
    // A tile linked on all eight sides picks one of several cells from 255 on, so large rail
    // fields vary: a draw of 4 gives cell 259.
    const int cell = bits == 0xFF ? 255 + Generator(*m_pMap, x, y, RAILROAD_SEED, 3).NextInt(17) : bits;
    DrawRailroad(dc, px, py, cell);
}

void CMapRenderer::DrawImprovementLayer(int x, int y, CDC& dc, int px, int py)
{
    const CMapTile* t = m_pMap->GetTile(x, y);
    // Ruins and goody hut share this generator. On a tile with both, the hut gets the second
    // number, so changing the order of the draws would change the art.
    CRandom r = Generator(*m_pMap, x, y, IMPROVEMENT_SEED, 4);
    if (t->GetRuins() != 0)
        DrawRuins(dc, px, py, r.NextInt(3));
    if (t->HasAirfield())
        DrawAirfield(dc, px, py, x, y);
    if (t->HasMine())
        DrawMine(dc, px, py);
    // A barricade replaces the fortress, so only one of them is drawn.
    if (t->HasBarricade())
        DrawBarricade(dc, px, py, x, y);
    else if (t->HasFortress())
        DrawFortress(dc, px, py, x, y);
    if (t->HasGoodyHut())
        DrawGoodyHut(dc, px, py, r.NextInt(8));
    if (t->HasBarbarianCamp())
        DrawBarbarianCamp(dc, px, py);
    if (t->HasColony())
        DrawColony(dc, px, py, x, y);
    if (t->HasRadar())
        DrawRadarTower(dc, px, py);
    if (t->HasOutpost())
        DrawOutpost(dc, px, py, x, y);
    // On a city tile DrawCityLayer draws the mark instead, after the city, so that the city does
    // not cover it.
    if (t->HasVictoryLocation() && !t->HasCity())
        DrawVictoryLocation(dc, px, py);
}

void CMapRenderer::DrawPollutionLayer(int x, int y, CDC& dc, int px, int py)
{
    const CMapTile* t = m_pMap->GetTile(x, y);
    if (!t->HasPollutionOrCrater())
        return;
    CRandom r = Generator(*m_pMap, x, y, POLLUTION_SEED, 4);
    // Bits 0 up-left, 1 up-right, 2 down-right, 3 down-left.
    auto bits = [&](bool (CMapTile::*has)() const)
    {
        // Swaps bits 2 and 3 of DiagonalBits to get the order around the tile that the art uses:
        // down-left alone is 4 there and becomes 8.
        const int d = DiagonalBits(x, y, false, [has](const CMapTile& n) { return (n.*has)(); });
        return (d & 0x3) | ((d & 0x8) >> 1) | ((d & 0x4) << 1);
    };
    if (t->HasCrater())
    {
        const int b = bits(&CMapTile::HasCrater);
        // Linked craters use the cells from 10 on, since b runs from 1 to 15: down-left alone is 8
        // + 9 = 17. An isolated one takes a random cell. Pollution below follows the same scheme
        // and continues with the same generator.
        DrawCrater(dc, px, py, b ? b + 9 : r.NextInt(10));
    }
    if (t->HasPollution())
    {
        const int b = bits(&CMapTile::HasPollution);
        DrawPollution(dc, px, py, b ? b + 9 : r.NextInt(10));
    }
}

void CMapRenderer::DrawResourceLayer(int x, int y, CDC& dc, int px, int py)
{
    const CMapTile* t = m_pMap->GetTile(x, y);
    // A negative index means that the tile has no good.
    if (t->GetGood() < 0)
        return;
    // A good that no longer exists draws nothing; the map's rule-change checks repair the tile.
    if (const auto* good = m_pMap->GetRecord<CGoodRecord>(tag::GOOD, t->GetGood()))
        DrawResource(dc, px, py, good->m_icon);
}

void CMapRenderer::DrawCityLayer(int x, int y, CDC& dc, int px, int py)
{
    const CMapTile* t = m_pMap->GetTile(x, y);
    if (!t->HasCity())
        return;
    DrawCity(dc, px, py, x, y);
    if (t->HasVictoryLocation())
        DrawVictoryLocation(dc, px, py);
}
