// Rivers at tile corners: the corner (5, 4) lies between N (5, 3), W (4, 4), E (6, 4), S (5, 5).
#include "MapTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct Corner
{
    CScenarioMap& map;
    CMapTile* N() { return map.TileAt(5, 3); }
    CMapTile* W() { return map.TileAt(4, 4); }
    CMapTile* E() { return map.TileAt(6, 4); }
    CMapTile* S() { return map.TileAt(5, 5); }
};
} // namespace

TEST(RiverCorners, IsolatedCornerIsARiverPointWithEndMarks)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    Corner c{map};
    EXPECT_EQ(map.GetRiverCorners(5, 4), -1);
    map.AddRiverEdges(5, 4);
    EXPECT_EQ(map.GetRiverCorners(5, 4), 0);
    EXPECT_EQ(c.N()->GetFlagBits() & TFLAG_RIVERENDS, std::uint32_t(TFLAG_RIVEREND_S));
    EXPECT_EQ(c.W()->GetFlagBits() & TFLAG_RIVERENDS, std::uint32_t(TFLAG_RIVEREND_E));
    EXPECT_EQ(c.E()->GetFlagBits() & TFLAG_RIVERENDS, std::uint32_t(TFLAG_RIVEREND_W));
    EXPECT_EQ(c.S()->GetFlagBits() & TFLAG_RIVERENDS, std::uint32_t(TFLAG_RIVEREND_N));
    for (CMapTile* t : {c.N(), c.W(), c.E(), c.S()})
        EXPECT_EQ(t->GetRiverBits(), 0);
    // The neighbour corners see nothing of it.
    EXPECT_EQ(map.GetRiverCorners(6, 3), -1);
}

TEST(RiverCorners, NeighbourCornerWithRiverGetsTheSharedArm)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    Corner c{map};
    map.AddRiverEdges(6, 3); // north-east neighbour corner
    map.AddRiverEdges(5, 4);
    EXPECT_EQ(map.GetRiverCorners(5, 4), 2);
    EXPECT_EQ(map.GetRiverCorners(6, 3), 4);
    EXPECT_EQ(c.N()->GetRiverBits(), 0x08);
    EXPECT_EQ(c.E()->GetRiverBits(), 0x80);
    EXPECT_EQ(c.W()->GetRiverBits(), 0);
    EXPECT_EQ(c.S()->GetRiverBits(), 0);
}

TEST(RiverCorners, StraightRiverSetsTheVertexBitsAndRemovesCleanly)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    Corner c{map};
    c.N()->Reset(TERRAIN_DESERT);
    map.AddRiverEdges(4, 3); // north-west
    map.AddRiverEdges(6, 5); // south-east
    map.AddRiverEdges(5, 4);
    EXPECT_EQ(map.GetRiverCorners(5, 4), 1 | 8);
    // Arms north-west (N 0x20, W 0x02) and south-east (E 0x20, S 0x02) pass the corner on both
    // sides, so each tile also gets its vertex at the corner.
    EXPECT_EQ(c.N()->GetRiverBits(), 0x20 | 0x10);
    EXPECT_EQ(c.W()->GetRiverBits(), 0x02 | 0x04);
    EXPECT_EQ(c.E()->GetRiverBits(), 0x20 | 0x40);
    EXPECT_EQ(c.S()->GetRiverBits(), 0x02 | 0x01);
    EXPECT_EQ(c.N()->GetTerrain(), TERRAIN_FLOODPLAIN);
    EXPECT_TRUE(map.RiverCrosses(5, 3, 4));
    EXPECT_TRUE(map.RiverCrosses(4, 4, 2));
    EXPECT_FALSE(map.RiverCrosses(6, 3, 4)); // a tile away from the river

    map.RemoveRiverEdges(5, 4);
    for (CMapTile* t : {c.N(), c.W(), c.E(), c.S()})
    {
        EXPECT_EQ(t->GetRiverBits(), 0);
        EXPECT_EQ(t->GetFlagBits() & TFLAG_RIVERENDS, 0u);
    }
    EXPECT_EQ(c.N()->GetTerrain(), TERRAIN_DESERT);
    EXPECT_EQ(map.GetRiverCorners(5, 4), -1);
    // The neighbour corners lost the arm back; the crossing there fails, which clears their marks.
    EXPECT_EQ(map.GetRiverCorners(4, 3), -1);
    EXPECT_EQ(map.GetRiverCorners(6, 5), -1);
}

TEST(RiverCorners, WaterTilesTakeNoBits)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    Corner c{map};
    c.S()->Reset(TERRAIN_COAST);
    map.AddRiverEdges(5, 4);
    EXPECT_EQ(c.S()->GetFlagBits() & TFLAG_RIVERENDS, 0u);
    EXPECT_NE(c.N()->GetFlagBits() & TFLAG_RIVEREND_S, 0u);
    map.AddRiverEdges(6, 5); // south-east arm: E 0x20 and S 0x02, S is water
    EXPECT_EQ(c.E()->GetRiverBits() & 0x20, 0x20);
    EXPECT_EQ(c.S()->GetRiverBits(), 0);
    EXPECT_EQ(map.GetRiverCorners(5, 4), 8);
    // Without S as land there is no N-S vertex.
    map.AddRiverEdges(4, 3);
    EXPECT_EQ(c.N()->GetRiverBits() & 0x10, 0);
}

TEST(RiverCorners, FullCornerRefusesMoreRiverOnlyWhenPlacingAgain)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    for (auto [x, y] : {std::pair{4, 3}, {6, 3}, {4, 5}, {6, 5}})
        map.AddRiverEdges(x, y);
    map.AddRiverEdges(5, 4);
    EXPECT_EQ(map.GetRiverCorners(5, 4), 15);
    EXPECT_FALSE(map.IsOverlayAllowed(5, 3, OVERLAY_RIVER, 5, 4, true));
    EXPECT_TRUE(map.IsOverlayAllowed(5, 3, OVERLAY_RIVER, 5, 4, false));
    map.TileAt(7, 7)->Reset(TERRAIN_COAST);
    EXPECT_FALSE(map.IsOverlayAllowed(7, 7, OVERLAY_RIVER, 7, 6, false));

    // Overlays of the tile plus one for the river at the corner.
    CMapTile* n = map.TileAt(5, 3);
    EXPECT_EQ(map.CountTileOverlays(n, 5, 4), 1);
    n->SetBits(CMapTile::WORD_OVERLAY, OVL_GOODYHUT | OVL_ROAD);
    EXPECT_EQ(map.CountTileOverlays(n, 5, 4), 3);
    EXPECT_EQ(map.CountTileOverlays(n, 9, 8), 2);
}

TEST(RiverCorners, CornersWrapAcrossTheEdge)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc); // wraps in x
    // Corner (0, 3): W is (-1, 3), which wraps to (15, 3).
    map.AddRiverEdges(0, 3);
    EXPECT_NE(map.TileAt(15, 3)->GetFlagBits() & TFLAG_RIVEREND_E, 0u);
    map.m_worldFlags = 0;
    map.AddRiverEdges(0, 5);
    EXPECT_NE(map.TileAt(1, 5)->GetFlagBits() & TFLAG_RIVEREND_W, 0u);
    EXPECT_EQ(map.TileAt(15, 5)->GetFlagBits() & TFLAG_RIVEREND_E, 0u);
}
