// The map renderer on small hand-made maps: which primitive draws which cell at which pixel
// position, in which order, per layer; with and without x wrap; the seeded art choices.
#include "MapRenderer.h"
#include "MapPicture.h"

#include "DataRequest.h"
#include "GoodRecord.h"
#include "MapDocument.h"
#include "ScenarioMap.h"
#include "Tag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
struct Call
{
    std::string what;
    int px, py;
    std::vector<int> args;
    int pass;
    bool operator==(const Call& o) const
    {
        return what == o.what && px == o.px && py == o.py && args == o.args;
    }
};
void PrintTo(const Call& c, std::ostream* os)
{
    *os << c.what << "(" << c.px << "," << c.py;
    for (int a : c.args)
        *os << "," << a;
    *os << ")";
}

// Records every primitive; the pass is told apart by the layer mask DrawTile receives.
class CRecorder : public CMapRenderer
{
public:
    std::vector<Call> calls;
    bool clean = false;
    bool fog = false;
    bool IsCleanMap() const override { return clean; }
    bool ShowFog() const override { return fog; }
    // The calls of what at (px, py).
    std::vector<Call> At(const std::string& what, int px, int py) const
    {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what && c.px == px && c.py == py)
                out.push_back(c);
        return out;
    }
    std::vector<Call> Named(const std::string& what) const
    {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what)
                out.push_back(c);
        return out;
    }

protected:
    void Add(const char* what, int px, int py, std::vector<int> args = {})
    {
        calls.push_back({what, px, py, args, 0});
    }
    void DrawAirfield(CDC&, int px, int py, int x, int y) override { Add("Airfield", px, py, {x, y}); }
    void DrawBarbarianCamp(CDC&, int px, int py) override { Add("BarbarianCamp", px, py); }
    void DrawBaseTerrain(CDC&, int px, int py, int sheet, int cell, bool lm) override
    {
        Add("BaseTerrain", px, py, {sheet, cell, lm});
    }
    void DrawCity(CDC&, int px, int py, int x, int y) override { Add("City", px, py, {x, y}); }
    void DrawColony(CDC&, int px, int py, int x, int y) override { Add("Colony", px, py, {x, y}); }
    void DrawFloodplain(CDC&, int px, int py, int cell) override { Add("Floodplain", px, py, {cell}); }
    void DrawForestLarge(CDC&, int px, int py, int v, int cell, bool lm) override
    {
        Add("ForestLarge", px, py, {v, cell, lm});
    }
    void DrawPineForest(CDC&, int px, int py, int v, int cell, bool lm) override
    {
        Add("PineForest", px, py, {v, cell, lm});
    }
    void DrawForestSmall(CDC&, int px, int py, int v, int cell, bool lm) override
    {
        Add("ForestSmall", px, py, {v, cell, lm});
    }
    void DrawFortress(CDC&, int px, int py, int x, int y) override { Add("Fortress", px, py, {x, y}); }
    void DrawBarricade(CDC&, int px, int py, int x, int y) override { Add("Barricade", px, py, {x, y}); }
    void DrawResource(CDC&, int px, int py, int icon) override { Add("Resource", px, py, {icon}); }
    void DrawGoodyHut(CDC&, int px, int py, int cell) override { Add("GoodyHut", px, py, {cell}); }
    void DrawGrid(CDC&, int px, int py, int x, int y) override { Add("Grid", px, py, {x, y}); }
    void DrawHighlight(CDC&, int, int, int, int) override {}
    void DrawHills(CDC&, int px, int py, int v, int cell, bool lm) override
    {
        Add("Hills", px, py, {v, cell, lm});
    }
    void DrawIrrigation(CDC&, int px, int py, int base, int cell) override
    {
        Add("Irrigation", px, py, {base, cell});
    }
    void DrawJungleLarge(CDC&, int px, int py, int v, int cell) override
    {
        Add("JungleLarge", px, py, {v, cell});
    }
    void DrawJungleSmall(CDC&, int px, int py, int v, int cell) override
    {
        Add("JungleSmall", px, py, {v, cell});
    }
    void DrawMine(CDC&, int px, int py) override { Add("Mine", px, py); }
    void DrawMountains(CDC&, int px, int py, int v, int cell, bool lm) override
    {
        Add("Mountains", px, py, {v, cell, lm});
    }
    void DrawMarshLarge(CDC&, int px, int py, int v, int cell) override
    {
        Add("MarshLarge", px, py, {v, cell});
    }
    void DrawMarshSmall(CDC&, int px, int py, int v, int cell) override
    {
        Add("MarshSmall", px, py, {v, cell});
    }
    void DrawVolcano(CDC&, int px, int py, int v, int cell) override { Add("Volcano", px, py, {v, cell}); }
    void DrawOutpost(CDC&, int px, int py, int x, int y) override { Add("Outpost", px, py, {x, y}); }
    void DrawPolarIceCap(CDC&, int px, int py, int cell) override { Add("IceCap", px, py, {cell}); }
    void DrawPollution(CDC&, int px, int py, int cell) override { Add("Pollution", px, py, {cell}); }
    void DrawCrater(CDC&, int px, int py, int cell) override { Add("Crater", px, py, {cell}); }
    void DrawRailroad(CDC&, int px, int py, int cell) override { Add("Railroad", px, py, {cell}); }
    void DrawRiver(CDC&, int px, int py, int cell, int sheet) override
    {
        Add("River", px, py, {cell, sheet});
    }
    void DrawRoad(CDC&, int px, int py, int cell) override { Add("Road", px, py, {cell}); }
    void DrawRuins(CDC&, int px, int py, int cell) override { Add("Ruins", px, py, {cell}); }
    void DrawStartLocation(CDC&, int, int, int, int) override {}
    void DrawTerritoryBorder(CDC&, int px, int py, int edge, bool raised, int x, int y) override
    {
        Add("Border", px, py, {edge, raised, x, y});
    }
    void DrawTileLabels(CDC&, int, int, int, int) override {}
    void DrawRadarTower(CDC&, int px, int py) override { Add("Radar", px, py); }
    void DrawLandmark(CDC&, int px, int py, int terrain) override { Add("Landmark", px, py, {terrain}); }
    void DrawDesertDetail(CDC&, int px, int py, int cell) override { Add("DesertDetail", px, py, {cell}); }
    void DrawFloodplainDetail(CDC&, int px, int py, int cell) override { Add("FloodDetail", px, py, {cell}); }
    void DrawGrasslandDetail(CDC&, int px, int py, int cell) override { Add("GrassDetail", px, py, {cell}); }
    void DrawBonusGrasslandDetail(CDC&, int px, int py, int cell) override
    {
        Add("BonusDetail", px, py, {cell});
    }
    void DrawPlainsDetail(CDC&, int px, int py, int cell) override { Add("PlainsDetail", px, py, {cell}); }
    void DrawTundraDetail(CDC&, int px, int py, int cell) override { Add("TundraDetail", px, py, {cell}); }
    void DrawUnits(CDC&, int px, int py, int x, int y) override { Add("Units", px, py, {x, y}); }
    void DrawVictoryLocation(CDC&, int px, int py) override { Add("Victory", px, py); }
    void DrawFog(CDC&, int px, int py) override { Add("Fog", px, py); }
};

// Answers the map's GOOD requests.
class CGoodsDoc : public IMapDocument
{
public:
    std::vector<CGoodRecord> goods;
    int DataRequest(UINT code, CDataRequest* r, int) override
    {
        if (r->GetTag() != tag::GOOD)
            return 0;
        if (code == WMU_GETCOUNT)
            *r->GetDataPtr<int>() = static_cast<int>(goods.size());
        else if (code == WMU_GETENTRY)
            *r->GetDataPtr<void*>() = &goods[static_cast<std::size_t>(r->GetIndex())];
        return 0;
    }
};

// The generator of the per-position art: seed = index * k + mapSeed, then the linear
// congruential steps, NextInt(n) = ((seed >> 16) & 0x7FFF) * n / 32768.
int Draw(int x, int y, int width, std::uint32_t k, std::uint32_t mapSeed, int discard, int n, int which = 0)
{
    std::uint32_t s =
        ((static_cast<std::uint32_t>(x) >> 1) + static_cast<std::uint32_t>(y) * (width >> 1)) % 65536;
    s = s * k + mapSeed;
    int value = 0;
    for (int i = 0; i <= discard + which; ++i)
    {
        s = s * 1103515245u + 12345u;
        value = static_cast<int>(((s >> 16) & 0x7FFF) * static_cast<std::uint32_t>(n) / 32768u);
    }
    return value;
}

class MapRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        map.SetDocument(&doc);
        map.m_width = 16;
        map.m_height = 16;
        map.m_worldFlags = 0;
        map.m_seed = 4242;
        ASSERT_TRUE(map.ResizeTiles());
        for (CMapTile& t : map.m_tiles)
            t.Reset(TERRAIN_GRASSLAND);
        for (int y = 0; y < 16; ++y)
            for (int x = y % 2; x < 16; x += 2)
                map.TileAt(x, y)->SetArt((2 << 8) | (x + y)); // sheet 2, cell x + y
        r.Init(&map);
        dc.CreateCompatibleDC(nullptr);
    }
    CMapTile& T(int x, int y) { return *map.TileAt(x, y); }
    static void Kind(CMapTile& t, int terrain, int base = -1)
    {
        t.m_terrainBits = (t.m_terrainBits & ~0xFF00u) | (static_cast<std::uint32_t>(terrain) << 12) |
                          (static_cast<std::uint32_t>(base < 0 ? terrain : base) << 8);
    }
    // The whole picture, from the scroll area's origin.
    void DrawAll()
    {
        r.calls.clear();
        r.DrawMap(dc, RECT{0, 0, 4096, 4096});
    }
    int M() const { return (map.m_worldFlags & WORLD_WRAP_X) ? 0 : 64; }

    CGoodsDoc doc;
    CScenarioMap map;
    CRecorder r;
    CDC dc;
};

TEST_F(MapRendererTest, BaseTerrainAtEveryCornerFromTheTileBelowAtItsPixelPosition)
{
    for (int wrap : {0, 1})
    {
        SCOPED_TRACE(wrap);
        map.m_worldFlags = wrap ? WORLD_WRAP_X : 0;
        DrawAll();
        std::vector<Call> want;
        // Corners x + y odd; rows top to bottom, columns left to right; with x wrap column -1
        // (as 15) and column 16 (as 0) too, each once.
        for (int y = 0; y < 16; ++y)
            for (int x = wrap ? -1 : 0; x <= (wrap ? 16 : 15); ++x)
            {
                if (((x + y) & 1) == 0 || y + 1 >= 16)
                    continue;
                const int wx = (x + 16) % 16;
                want.push_back({"BaseTerrain", 64 * x - M(), 32 * y, {2, wx + y + 1, 0}, 0});
            }
        EXPECT_EQ(r.Named("BaseTerrain"), want);
    }
}

TEST_F(MapRendererTest, ARectangleWalksOnlyThePositionsThatReachItShiftedToItsOrigin)
{
    map.m_worldFlags = WORLD_WRAP_X;
    r.calls.clear();
    const RECT rect{640, 320, 704, 352}; // one step: the cell of (10, 10) starts here
    r.DrawMap(dc, rect);
    const std::vector<Call> got = r.Named("BaseTerrain");
    ASSERT_FALSE(got.empty());
    for (const Call& c : got)
    {
        // Every corner walked has art that can reach the rectangle, and sits at its pixel
        // position relative to the rectangle.
        EXPECT_LT(c.px, rect.right - rect.left + ART_REACH_X);
        EXPECT_GT(c.px + 128 + ART_REACH_X, 0);
        EXPECT_LT(c.py, rect.bottom - rect.top + ART_REACH_UP);
        EXPECT_GT(c.py + 64 + ART_REACH_DOWN, 0);
    }
    // Corner (11, 10)'s cell covers the rectangle: drawn at (64 * 11 - 640, 0).
    EXPECT_NE(std::find(got.begin(), got.end(), Call{"BaseTerrain", 64, 0, {2, 11 + 11, 0}, 0}), got.end());
    // Far columns are not walked.
    EXPECT_LT(got.size(), 8u * 16u);
}

TEST_F(MapRendererTest, PolarIceCapsInTheFirstAndLastTwoRowsOnlyWithoutYWrap)
{
    map.m_worldFlags = WORLD_POLAR_ICE;
    DrawAll();
    std::vector<Call> want;
    for (int y : {0, 1, 14, 15})
        for (int x = (y + 1) % 2; x < 16; x += 2)
        {
            const int n = Draw(x, y, 16, ICECAP_SEED, 4242, 0, 8);
            const int cell = y == 0 ? n : y == 1 ? 8 + n : y == 14 ? 24 + n : 16 + n;
            want.push_back({"IceCap", 64 * x - 64 - 64, 32 * y + (y < 2 ? -32 : 32), {cell}, 0});
        }
    EXPECT_EQ(r.Named("IceCap"), want);
    map.m_worldFlags = WORLD_POLAR_ICE | WORLD_WRAP_Y;
    DrawAll();
    EXPECT_TRUE(r.Named("IceCap").empty());
}

TEST_F(MapRendererTest, RiverSheetAndPassFollowTheCornerAndItsNeighbours)
{
    // Tile (5, 5)'s down-left edge (0x20) runs from its left vertex, corner (4, 5), where it is
    // the E-S edge (0x8), to its bottom vertex, corner (5, 6), where it is the N-W edge (0x1).
    T(5, 5).m_riverBits = 0x20;
    DrawAll();
    const int lx = 64 * 4 - 64, ly = 32 * 5, bx = 64 * 5 - 64, by = 32 * 6;
    EXPECT_EQ(r.Named("River"),
              (std::vector<Call>{{"River", lx, ly, {0x8, 1}, 0}, {"River", bx, by, {0x1, 1}, 0}}));
    // A single edge next to coast (E of the corner (5, 6)) uses the mouth sheet.
    Kind(T(6, 6), TERRAIN_COAST);
    DrawAll();
    EXPECT_EQ(r.Named("River"),
              (std::vector<Call>{{"River", lx, ly, {0x8, 1}, 0}, {"River", bx, by, {0x1, 0}, 0}}));
    Kind(T(6, 6), TERRAIN_GRASSLAND);
    // Two edges at (5, 6): S's up-left edge (0x02) is its E-S edge; the sheet is the draw seeded
    // for (5, 5).
    T(5, 7).m_riverBits = 0x02;
    DrawAll();
    EXPECT_EQ(r.At("River", bx, by),
              (std::vector<Call>{{"River", bx, by, {0x9, Draw(5, 5, 16, RIVER_SEED, 4242, 4, 2)}, 0}}));

    auto index = [&](const char* what, int px, int py)
    {
        return std::find_if(r.calls.begin(), r.calls.end(),
                            [&](const Call& c) { return c.what == what && c.px == px && c.py == py; }) -
               r.calls.begin();
    };
    // Not tall: drawn after the tiles' contents (a city further down, drawn in pass 3).
    T(9, 9).SetCity(0);
    DrawAll();
    EXPECT_GT(index("River", bx, by), index("City", 64 * 9 - 64, 32 * 9));
    // A fortress on S makes it tall: drawn before the tiles' contents (pass 2).
    T(5, 7).m_overlayBits |= OVL_FORTRESS;
    DrawAll();
    EXPECT_LT(index("River", bx, by), index("City", 64 * 9 - 64, 32 * 9));
    EXPECT_GT(index("River", bx, by), index("BaseTerrain", 64 * 14 - 64, 32 * 13)); // after pass 1
    // Mountains on S make it tall too.
    T(5, 7).m_overlayBits &= ~static_cast<std::uint32_t>(OVL_FORTRESS);
    Kind(T(5, 7), TERRAIN_MOUNTAINS);
    DrawAll();
    EXPECT_LT(index("River", bx, by), index("City", 64 * 9 - 64, 32 * 9));
}

TEST_F(MapRendererTest, FloodplainEdgesAreDrawnInTheFirstPassAndZeroTheRiverDraw)
{
    Kind(T(5, 5), TERRAIN_FLOODPLAIN);
    T(5, 5).m_riverBits = 0x20 | 0x08; // down-left and down-right edges: N-W and N-E at (5, 6)
    DrawAll();
    const int px = 64 * 5 - 64, py = 32 * 6;
    EXPECT_EQ(r.At("Floodplain", px, py), (std::vector<Call>{{"Floodplain", px, py, {0x3}, 0}}));
    EXPECT_EQ(r.At("River", px, py), (std::vector<Call>{{"River", px, py, {0x3, 0}, 0}}));
}

TEST_F(MapRendererTest, HillsVariantAndConnectionsFromTheDiagonalNeighbours)
{
    // Hills at (6, 6); neighbours forest, forest, jungle and mountains.
    Kind(T(6, 6), TERRAIN_HILLS);
    Kind(T(5, 5), TERRAIN_FOREST);
    Kind(T(7, 5), TERRAIN_FOREST);
    Kind(T(5, 7), TERRAIN_JUNGLE);
    Kind(T(7, 7), TERRAIN_MOUNTAINS);
    DrawAll();
    // Down-right (bit 3) connects unless (3h - v) % 5 or (h - 2v) % 5 is 0 at h = v = 6.
    const int h = 6, v = 6;
    const int bits = ((3 * h - v) % 5 != 0 && (h - 2 * v) % 5 != 0) ? 0x8 : 0;
    const int px = 64 * 6 - 64, py = 32 * 6;
    EXPECT_EQ(r.Named("Hills"), (std::vector<Call>{{"Hills", px, py - 8, {1, bits, 0}, 0}}));
    // Mountains draw at py - 24; (6, 6) up-left of (7, 7).
    const int hm = 6, vm = 6;
    const int mbits = ((3 * hm - vm) % 5 != 0 && (hm - 2 * vm) % 5 != 0) ? 0x1 : 0;
    EXPECT_EQ(r.Named("Mountains"),
              (std::vector<Call>{{"Mountains", px + 64, py + 32 - 24, {0, mbits, 0}, 0}}));

    // Two forests, two jungles: the seeded tie break.
    Kind(T(7, 7), TERRAIN_JUNGLE);
    DrawAll();
    const int variant = Draw(6, 6, 16, HILLS_SEED, 4242, 4, 2) ? 2 : 1;
    EXPECT_EQ(r.Named("Hills"), (std::vector<Call>{{"Hills", px, py - 8, {variant, 0, 0}, 0}}));
    // A grassland neighbour makes it plain.
    Kind(T(7, 7), TERRAIN_GRASSLAND);
    DrawAll();
    EXPECT_EQ(r.Named("Hills"), (std::vector<Call>{{"Hills", px, py - 8, {0, 0, 0}, 0}}));
}

TEST_F(MapRendererTest, RidgeBreakOnTheMidpoint)
{
    struct Case
    {
        int x, y, dx, dy;
        bool connects;
    };
    // (h, v) the midpoint. Up-right from (1, 4): (1, 3), 3h - v = 0 breaks; from (3, 2): (3, 1),
    // h + 2v = 5 breaks; from (6, 6): (6, 5), 13, 16, 47 connect. Down-right from (5, 5): (5, 5),
    // 3h - v = 10 breaks; from (4, 4): (4, 4), 8, -4 connect. Up-left from (2, 2): (1, 1)
    // connects. Down-left from (0, 0): (-1/2, 1/2) truncates to (0, 0) and breaks.
    const Case cases[] = {{1, 4, 1, -1, false}, {3, 2, 1, -1, false}, {6, 6, 1, -1, true},
                          {5, 5, 1, 1, false},  {4, 4, 1, 1, true},   {2, 2, -1, -1, true},
                          {0, 0, -1, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(RidgeConnects(c.x, c.y, c.dx, c.dy), c.connects)
            << c.x << "," << c.y << " " << c.dx << c.dy;
}

TEST_F(MapRendererTest, RailroadsAllAroundDrawASeededCellFrom255)
{
    for (int y = 4; y <= 8; ++y)
        for (int x = 4 + y % 2; x <= 8; x += 2)
            T(x, y).m_overlayBits |= OVL_RAILROAD;
    for (int y = 4; y <= 8; ++y) // the ring of (6, 6) is rows 4 .. 8 within two columns
        for (int x = 2 + y % 2; x <= 10; x += 2)
            T(x, y).m_overlayBits |= OVL_RAILROAD;
    DrawAll();
    const int cell = 255 + Draw(6, 6, 16, RAILROAD_SEED, 4242, 3, 17);
    const std::vector<Call> rails = r.Named("Railroad");
    EXPECT_NE(std::find(rails.begin(), rails.end(), Call{"Railroad", 64 * 6 - 64, 32 * 6, {cell}, 0}),
              rails.end());
}

TEST_F(MapRendererTest, VegetationCrowdingAndSeededCells)
{
    Kind(T(6, 6), TERRAIN_FOREST, TERRAIN_PLAINS);
    DrawAll();
    const int px = 64 * 6 - 64, py = 32 * 6 - 12;
    EXPECT_EQ(
        r.Named("ForestLarge"),
        (std::vector<Call>{{"ForestLarge", px, py, {1, Draw(6, 6, 16, VEGETATION_SEED, 4242, 4, 8), 0}, 0}}));
    Kind(T(7, 5), TERRAIN_HILLS); // up-right hills crowd it
    DrawAll();
    EXPECT_EQ(r.Named("ForestSmall"),
              (std::vector<Call>{
                  {"ForestSmall", px, py, {1, Draw(6, 6, 16, VEGETATION_SEED, 4242, 4, 10), 0}, 0}}));
    Kind(T(7, 5), TERRAIN_GRASSLAND);
    Kind(T(5, 7), TERRAIN_HILLS); // down-left hills do not
    DrawAll();
    EXPECT_EQ(r.Named("ForestLarge").size(), 1u);
}

TEST_F(MapRendererTest, ChangingTheSeedChangesTheVariedArtOnly)
{
    Kind(T(6, 6), TERRAIN_FOREST);
    T(8, 8).m_overlayBits |= OVL_ROAD;
    T(9, 9).m_overlayBits |= OVL_ROAD;
    map.m_worldFlags = WORLD_POLAR_ICE;
    DrawAll();
    const std::vector<Call> first = r.calls;
    DrawAll();
    EXPECT_EQ(r.calls, first); // the same map looks the same
    map.m_seed = 777;
    DrawAll();
    EXPECT_EQ(r.Named("Road"),
              [&]
              {
                  std::vector<Call> out;
                  for (const Call& c : first)
                      if (c.what == "Road")
                          out.push_back(c);
                  return out;
              }());
    EXPECT_NE(r.Named("IceCap"),
              [&]
              {
                  std::vector<Call> out;
                  for (const Call& c : first)
                      if (c.what == "IceCap")
                          out.push_back(c);
                  return out;
              }());
}

TEST_F(MapRendererTest, CleanMapHidesCitiesUnitsRoadsAndBorders)
{
    T(6, 6).SetCity(0);
    T(6, 6).SetUnitStack(0);
    T(8, 8).m_overlayBits |= OVL_ROAD;
    T(9, 9).m_overlayBits |= OVL_ROAD;
    T(6, 6).SetTerritory(1);
    Kind(T(8, 8), TERRAIN_HILLS);
    for (bool clean : {false, true})
    {
        r.clean = clean;
        DrawAll();
        EXPECT_EQ(r.Named("City").empty(), clean);
        EXPECT_EQ(r.Named("Units").empty(), clean);
        EXPECT_EQ(r.Named("Road").empty(), clean);
        EXPECT_EQ(r.Named("Border").empty(), clean);
        EXPECT_FALSE(r.Named("Hills").empty());
        EXPECT_FALSE(r.Named("BaseTerrain").empty());
    }
}

TEST_F(MapRendererTest, ResourceOfAMissingGoodDrawsNothingAndLeavesTheTile)
{
    doc.goods.resize(2);
    doc.goods[1].m_icon = 17;
    T(6, 6).SetGood(1);
    T(8, 8).SetGood(5);
    DrawAll();
    EXPECT_EQ(r.Named("Resource"), (std::vector<Call>{{"Resource", 64 * 6 - 64, 32 * 6, {17}, 0}}));
    EXPECT_EQ(T(8, 8).GetGood(), 5); // painting never changes the scenario
}

TEST_F(MapRendererTest, LayersOfOneTileInTheirOrder)
{
    CMapTile& t = T(6, 6);
    t.m_overlayBits |= OVL_IRRIGATION | OVL_ROAD | OVL_MINE | OVL_POLLUTION;
    T(7, 7).m_overlayBits |= OVL_ROAD; // a city tile draws a road only when it connects
    t.SetTerritory(2);
    t.SetCity(0);
    t.SetUnitStack(0);
    doc.goods.resize(1);
    t.SetGood(0);
    r.m_bGrid = 1;
    DrawAll();
    std::vector<std::string> order;
    for (const Call& c : r.calls)
        if (c.px == 64 * 6 - 64 && c.py <= 32 * 6 && c.py >= 32 * 6 - 12 && c.what != "BaseTerrain" &&
            c.what != "River")
            order.push_back(c.what);
    // Detail and borders have no neighbours of another kind here: borders on all four sides.
    const std::vector<std::string> want = {"Irrigation", "GrassDetail", "Border", "Border",    "Border",
                                           "Border",     "Road",        "Mine",   "Pollution", "Resource",
                                           "City",       "Units",       "Grid"};
    EXPECT_EQ(order, want);
    EXPECT_EQ(r.Named("Pollution")[0].args[0], Draw(6, 6, 16, POLLUTION_SEED, 4242, 4, 10));
    // The south-east neighbour is ring neighbour 3: bit 0x4.
    EXPECT_EQ(r.At("Road", 64 * 6 - 64, 32 * 6),
              (std::vector<Call>{{"Road", 64 * 6 - 64, 32 * 6, {0x4}, 0}}));
}

TEST_F(MapRendererTest, FogOverUnrevealedTilesAfterEveryPass)
{
    r.fog = true;
    T(6, 6).m_flagBits &= ~static_cast<std::uint32_t>(TFLAG_REVEALED);
    DrawAll();
    int fogs = 0;
    for (const Call& c : r.calls)
        if (c.what == "Fog" && c.px == 64 * 6 - 64 && c.py == 32 * 6)
            ++fogs;
    EXPECT_EQ(fogs, RENDER_PASS_COUNT);
}

// Each position paints a solid colour of its own: a picture to compare pixels on.
class CSolid : public CRecorder
{
protected:
    void DrawBaseTerrain(CDC& dc, int px, int py, int, int cell, bool) override
    {
        dc.FillSolidRect(px + 32, py + 16, 64, 32, RGB(cell * 5, 255 - cell * 3, 40));
    }
};

TEST_F(MapRendererTest, StripsAndZoomsComposeTheSamePicture)
{
    CSolid solid;
    solid.Init(&map);
    map.m_worldFlags = WORLD_WRAP_X;
    const int w = 1088, h = 544; // the whole scroll area at 100 %
    CBitmap whole;
    ASSERT_TRUE(whole.CreateCompatibleBitmap(nullptr, w, h));
    CDC one;
    one.CreateCompatibleDC(nullptr);
    one.SelectObject(&whole);
    one.FillSolidRect(0, 0, w, h, RGB(0, 0, 0));
    solid.DrawMap(one, RECT{0, 0, w, h});

    CMapCompositor strips;
    strips.m_nStripPixels = w * 64; // strips of 64 rows
    CBitmap out;
    ASSERT_TRUE(out.CreateCompatibleBitmap(nullptr, w, h));
    CDC target;
    target.CreateCompatibleDC(nullptr);
    target.SelectObject(&out);
    target.FillSolidRect(0, 0, w, h, RGB(1, 2, 3));
    // Two partial paints that cover the area.
    strips.Paint(solid, target, RECT{0, 0, w, 200}, 100, COLORONCOLOR);
    strips.Paint(solid, target, RECT{0, 200, w, h}, 100, COLORONCOLOR);
    EXPECT_EQ(strips.BufferSize().cy, 64);
    int diff = 0;
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3)
            diff += target.GetPixel(x, y) != one.GetPixel(x, y);
    EXPECT_EQ(diff, 0);

    // At 25 % a quarter of the size, each pixel one of the 100 % picture's.
    target.FillSolidRect(0, 0, w, h, RGB(1, 2, 3));
    strips.Paint(solid, target, RECT{0, 0, w / 4, h / 4}, 25, COLORONCOLOR);
    for (int y = 0; y < h / 4; y += 5)
        for (int x = 0; x < w / 4; x += 5)
            EXPECT_EQ(target.GetPixel(x, y), one.GetPixel(4 * x + 2, 4 * y + 2)) << x << "," << y;
    EXPECT_EQ(target.GetPixel(w / 4 + 1, 1), RGB(1, 2, 3)); // nothing beyond the rectangle
}

TEST_F(MapRendererTest, HalftoneStripsGiveTheSinglePicture)
{
    CSolid solid;
    solid.Init(&map);
    const int w = 1088 / 4, h = 544 / 4;
    auto paint = [&](int stripPixels, CBitmap& out, CDC& target)
    {
        ASSERT_TRUE(out.CreateCompatibleBitmap(nullptr, w, h));
        target.CreateCompatibleDC(nullptr);
        target.SelectObject(&out);
        CMapCompositor c;
        c.m_nStripPixels = stripPixels;
        c.Paint(solid, target, RECT{0, 0, w, h}, 25, HALFTONE);
    };
    CBitmap a, b;
    CDC da, db;
    paint(STRIP_PIXELS_MAX, a, da); // one strip
    paint(4 * w * 32, b, db);       // strips of 32 rows at 100 %
    int diff = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            diff += da.GetPixel(x, y) != db.GetPixel(x, y);
    EXPECT_EQ(diff, 0);
}
} // namespace
