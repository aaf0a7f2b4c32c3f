// The map view's hit tests, scroll sizes and redraw areas at every zoom, with and without x
// wrap, the seam included.
#include "MapViewGeometry.h"
#include "ScenarioMap.h"

#include <gtest/gtest.h>

namespace
{
class MapViewGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        map.m_width = 100;
        map.m_height = 100;
        map.m_worldFlags = 0;
        g.map = &map;
    }
    CScenarioMap map;
    MapViewGeometry g;
};

TEST_F(MapViewGeometryTest, ScrollSizesOfAHundredByHundredMap)
{
    EXPECT_EQ(g.ScrollSize(0, 0).cx, 99 * 64);
    EXPECT_EQ(g.ScrollSize(0, 0).cy, 101 * 32);
    map.m_worldFlags = WORLD_WRAP_X;
    EXPECT_EQ(g.ScrollSize(0, 0).cx, 101 * 64);
    g.zoom = 6; // 25 %: steps 16 and 8
    EXPECT_EQ(g.ScrollSize(0, 0).cx, 101 * 16);
    EXPECT_EQ(g.ScrollSize(0, 0).cy, 101 * 8);
    g.zoom = 0; // 500 %
    EXPECT_EQ(g.ScrollSize(0, 0).cx, 101 * 320);
    g.map = nullptr;
    EXPECT_EQ(g.ScrollSize(60, 40).cx, 60 * 320);
}

TEST_F(MapViewGeometryTest, TileUnderAPointAtEveryZoom)
{
    struct Case
    {
        int ox, oy; // point in the cell of the even tile (c, a), in cell units of 1/64 of a step
        int dx, dy; // expected offset from (c, a)
    };
    // At 100 % the cell of tile (c, a) is 128 x 64 with the diamond in its middle.
    const Case cases[] = {
        {0, 0, -1, -1},                  // left edge, upper half: up-left neighbour
        {0, 40, -1, 1},                  // left edge, lower half: down-left neighbour
        {64, 32, 0, 0},                  // centre
        {10, 10, -1, -1},                // 2 * (32 - 10) >= 10
        {40, 8, -1, -1},                 // 2 * (32 - 8) = 48 >= 40
        {127, 0, 1, -1},                 // upper right corner
        {127, 63, 1, 1},                 // lower right corner
        {70, 33, 0, 0},   {64, 0, 0, 0}, // top vertex of the diamond belongs to the tile
    };
    for (int wrap : {0, 1})
        for (int z = 0; z < ZOOM_COUNT; ++z)
        {
            map.m_worldFlags = wrap ? WORLD_WRAP_X : 0;
            g.zoom = z;
            const int p = ZoomPercent[z];
            const int W = 128 * p / 100, H = 64 * p / 100, hx = 64 * p / 100, hy = 32 * p / 100;
            const int m = wrap ? 0 : 64 * p / 100;
            // The cell of tile (10, 20) starts at x = 5 W - m, y = 10 H.
            for (const Case& c : cases)
            {
                const int ox = c.ox * W / 128, oy = c.oy * H / 64;
                // Expected from the cell rules themselves.
                int ex = 10, ey = 20;
                if (oy < hy)
                {
                    if (ox < hx && 2 * (hy - oy) >= ox)
                        ex = 9, ey = 19;
                    else if (ox >= hx && 2 * oy < ox - hx)
                        ex = 11, ey = 19;
                }
                else
                {
                    if (ox < hx && 2 * (oy - hy) >= ox)
                        ex = 9, ey = 21;
                    else if (ox >= hx && 2 * (H - oy) < ox - hx)
                        ex = 11, ey = 21;
                }
                const POINT t = g.PointToTile(POINT{5 * W - m + ox, 10 * H + oy});
                EXPECT_EQ(t.x, ex) << "zoom " << p << " wrap " << wrap << " at " << ox << "," << oy;
                EXPECT_EQ(t.y, ey) << "zoom " << p << " wrap " << wrap << " at " << ox << "," << oy;
            }
        }
}

TEST_F(MapViewGeometryTest, EdgeAndCentreOfACellAt100)
{
    // Left edge: always a left neighbour; centre: the tile.
    EXPECT_EQ(g.PointToTile(POINT{5 * 128 - 64, 10 * 64 + 5}).x, 9);
    EXPECT_EQ(g.PointToTile(POINT{5 * 128 - 64, 10 * 64 + 5}).y, 19);
    EXPECT_EQ(g.PointToTile(POINT{5 * 128 - 64, 10 * 64 + 40}).y, 21);
    const POINT c = g.PointToTile(POINT{5 * 128 - 64 + 64, 10 * 64 + 32});
    EXPECT_EQ(c.x, 10);
    EXPECT_EQ(c.y, 20);
}

TEST_F(MapViewGeometryTest, HitTestAtTheSeamWithXWrap)
{
    map.m_worldFlags = WORLD_WRAP_X;
    for (int z = 0; z < ZOOM_COUNT; ++z)
    {
        g.zoom = z;
        const int p = ZoomPercent[z];
        const int W = 128 * p / 100, H = 64 * p / 100;
        // Tile (0, 0) fills x 0 .. W at the left; column 100 shows tile 0 again at the right end.
        const POINT left = g.PointToTile(POINT{W / 2, H / 2});
        EXPECT_EQ(left.x, 0) << p;
        EXPECT_EQ(left.y, 0) << p;
        // The cell of (100, 0): 50 W, the scroll area's last column, wraps to 0.
        const POINT right = g.PointToTile(POINT{50 * W + W / 2, H / 2});
        EXPECT_EQ(right.x, 0) << p;
        // Left edge of the area in the lower half: the down-left neighbour (-1, 1) is (99, 1).
        const POINT seam = g.PointToTile(POINT{0, H - 1});
        EXPECT_EQ(seam.x, 99) << p;
        EXPECT_EQ(seam.y, 1) << p;
        // Just right of the seam at the right end: (101, 1) is (1, 1).
        const POINT beyond = g.PointToTile(POINT{50 * W + W - 1, H - 1});
        EXPECT_EQ(beyond.x, 1) << p;
        EXPECT_EQ(beyond.y, 1) << p;
    }
    // Without wrap the same point left of the map stays off it.
    map.m_worldFlags = 0;
    g.zoom = ZOOM_100;
    EXPECT_EQ(g.PointToTile(POINT{0, 63}).x, 0); // m = 64 moves the cell: centre of (0, 0)
    EXPECT_EQ(g.PointToTile(POINT{-64, 63}).x, -1);
}

TEST_F(MapViewGeometryTest, CornerUnderAPoint)
{
    struct Case
    {
        int ox, oy, dx, dy;
    };
    // At 100 %: the nearest vertex of the diamond of (c, a).
    const Case cases[] = {{64, 1, 0, -1}, {10, 20, -1, 0}, {120, 30, 1, 0},
                          {64, 62, 0, 1}, {10, 40, -1, 0}, {120, 34, 1, 0}};
    for (const Case& c : cases)
    {
        const POINT t = g.PointToTileCorner(POINT{5 * 128 - 64 + c.ox, 10 * 64 + c.oy});
        EXPECT_EQ(t.x, 10 + c.dx) << c.ox << "," << c.oy;
        EXPECT_EQ(t.y, 20 + c.dy) << c.ox << "," << c.oy;
        EXPECT_EQ((t.x + t.y) & 1, 1);
    }
}

TEST_F(MapViewGeometryTest, RedrawAreaAroundATileAndAcrossTheSeam)
{
    // Radius 1 at (10, 20): positions 5 .. 17, 15 .. 27 at 100 %.
    RECT r = g.RedrawRect(10, 20, 1, POINT{0, 0}, SIZE{6336, 3232});
    EXPECT_EQ(r.left, 5 * 64);
    EXPECT_EQ(r.top, 15 * 32);
    EXPECT_EQ(r.right, 17 * 64);
    EXPECT_EQ(r.bottom, 27 * 32);
    g.zoom = 6;
    r = g.RedrawRect(10, 20, 0, POINT{0, 0}, SIZE{0, 0});
    EXPECT_EQ(r.left, 7 * 16);
    EXPECT_EQ(r.bottom, 25 * 8);
    // At the seam with x wrap: left 97, right 5 straddle; scrolled to the left half the area
    // reaches left of 0, scrolled to the right half beyond the width.
    map.m_worldFlags = WORLD_WRAP_X;
    g.zoom = ZOOM_100;
    r = g.RedrawRect(0, 20, 0, POINT{0, 0}, SIZE{6464, 3232});
    EXPECT_EQ(r.left, -3 * 64);
    EXPECT_EQ(r.right, 5 * 64);
    r = g.RedrawRect(0, 20, 0, POINT{6000, 0}, SIZE{6464, 3232});
    EXPECT_EQ(r.left, 97 * 64);
    EXPECT_EQ(r.right, 105 * 64);
}
} // namespace
