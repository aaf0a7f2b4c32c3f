/*
 * Turns points of the scroll area into map positions and tiles back into rectangles to repaint.
 * Both hit tests find the even cell and the offset inside it through CellAt, let the offset pick
 * that cell or a neighbour, and fold the result with Wrap.
 */
#include "MapViewGeometry.h"

#include "WorldMap.h"

#include <algorithm>

namespace
{
int FloorDiv(int a, int b)
{
    // Rounds down where plain division rounds toward zero: -1 / 128 gives -1, not 0. b must be
    // positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int FloorMod(int a, int b)
{
    return a - FloorDiv(a, b) * b;
}
} // namespace

SIZE MapViewGeometry::ScrollSize(int mapWidth, int mapHeight) const
{
    if (!map)
        return SIZE{mapWidth * StepX(), mapHeight * StepY()};
    const bool wrapX = (map->m_worldFlags & WORLD_WRAP_X) != 0;
    // With x wrap the area is two steps wider: at 100 % a map 100 wide gives 101 * 64 = 6464,
    // otherwise 99 * 64 = 6336.
    return SIZE{(map->m_width - 1 + (wrapX ? 2 : 0)) * std::max(1, StepX()),
                (map->m_height + 1) * std::max(1, StepY())};
}

MapViewGeometry::Cell MapViewGeometry::CellAt(POINT pt) const
{
    // Reads map unchecked, so callers test it for null first.
    const int p = Percent();
    Cell k{};
    k.w = std::max(1, 128 * p / 100);
    k.h = std::max(1, 64 * p / 100);
    k.hx = std::max(1, 64 * p / 100);
    k.hy = std::max(1, 32 * p / 100);
    const int margin = (map->m_worldFlags & WORLD_WRAP_X) ? 0 : 64;
    const int m = margin ? std::max(1, margin * p / 100) : 0;
    const int X = pt.x + m;
    // Floor division keeps points left of or above the area in the right cell.
    k.c = FloorDiv(X, k.w) * 2;
    k.a = FloorDiv(pt.y, k.h) * 2;
    k.ox = FloorMod(X, k.w);
    k.oy = FloorMod(pt.y, k.h);
    return k;
}

POINT MapViewGeometry::Wrap(POINT p) const
{
    if (map->m_worldFlags & WORLD_WRAP_X)
        p.x = FloorMod(p.x, map->m_width);
    if (map->m_worldFlags & WORLD_WRAP_Y)
        p.y = FloorMod(p.y, map->m_height);
    return p;
}

POINT MapViewGeometry::PointToTile(POINT pt) const
{
    if (!map)
        return pt;
    const Cell k = CellAt(pt);
    POINT r{k.c, k.a};
    // The cell's four corners belong to the diagonal neighbours. At 100 %, offset (10, 10) gives 2
    // * (32 - 10) = 44 >= 10, so the up-left tile is hit.
    if (k.oy < k.hy)
    {
        if (k.ox < k.hx && 2 * (k.hy - k.oy) >= k.ox)
            r = POINT{k.c - 1, k.a - 1};
        else if (k.ox >= k.hx && 2 * k.oy < k.ox - k.hx)
            r = POINT{k.c + 1, k.a - 1};
    }
    else
    {
        if (k.ox < k.hx && 2 * (k.oy - k.hy) >= k.ox)
            r = POINT{k.c - 1, k.a + 1};
        else if (k.ox >= k.hx && 2 * (k.h - k.oy) < k.ox - k.hx)
            r = POINT{k.c + 1, k.a + 1};
    }
    return Wrap(r);
}

POINT MapViewGeometry::PointToTileCorner(POINT pt) const
{
    if (!map)
        return pt;
    const Cell k = CellAt(pt);
    POINT r{};
    // Here the cell's two diagonals split it into four triangles, one per diamond corner. At 100
    // %, offset (10, 20) gives 40 >= 10, the left corner.
    if (k.oy < k.hy)
    {
        r = POINT{k.c, k.a - 1};
        if (k.ox < k.hx && 2 * k.oy >= k.ox)
            r = POINT{k.c - 1, k.a};
        else if (k.ox >= k.hx && 2 * (k.hy - k.oy) < k.ox - k.hx)
            r = POINT{k.c + 1, k.a};
    }
    else
    {
        r = POINT{k.c, k.a + 1};
        if (k.ox < k.hx && 2 * (k.h - k.oy) >= k.ox)
            r = POINT{k.c - 1, k.a};
        else if (k.ox >= k.hx && 2 * (k.oy - k.hy) < k.ox - k.hx)
            r = POINT{k.c + 1, k.a};
    }
    return Wrap(r);
}

RECT MapViewGeometry::RedrawRect(int x, int y, int r, POINT scroll, SIZE total) const
{
    int left = x - 3 - 2 * r, top = y - 3 - 2 * r, right = x + 5 + 2 * r, bottom = y + 5 + 2 * r;
    if (map)
    {
        // After folding, hi < lo means the span crosses the seam. For width 100 and x = 1, r = 0,
        // -2..6 becomes 98..6, then 98..106 if scrolled past the middle, else -2..6.
        auto seam = [](int& lo, int& hi, int size, long pos, long extent)
        {
            lo = FloorMod(lo, size);
            hi = FloorMod(hi, size);
            if (hi < lo)
            {
                if (pos > extent / 2)
                    hi += size;
                else
                    lo -= size;
            }
        };
        if (map->m_worldFlags & WORLD_WRAP_X)
            seam(left, right, map->m_width, scroll.x, total.cx);
        if (map->m_worldFlags & WORLD_WRAP_Y)
            seam(top, bottom, map->m_height, scroll.y, total.cy);
    }
    const int sx = std::max(1, StepX()), sy = std::max(1, StepY());
    return RECT{left * sx, top * sy, right * sx, bottom * sy};
}
