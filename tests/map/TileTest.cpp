/*
 * Tests the rules a single tile keeps when its overlays, terrain, rivers and objects change, and
 * the form in which it is stored. Most tiles here stand alone, made by Land without a map, so a
 * change can show effects on that one tile only. The record tests write a tile or build its bytes
 * by hand, then read it either as a current record or as an old one whose legacy word replaces the
 * current words.
 */
#include "MapTestSupport.h"
#include "Record.h"

#include <gtest/gtest.h>

namespace
{
CMapTile Land(int terrain)
{
    CMapTile t;
    t.Reset(terrain);
    return t;
}
} // namespace

TEST(Tile, OverlayExclusionRules)
{
    struct Case
    {
        const char* what;
        std::uint32_t before;
        std::uint32_t set;
        std::uint32_t after;
    } cases[] = {
        {"railroad brings the road", 0, OVL_RAILROAD, OVL_ROAD | OVL_RAILROAD},
        {"mine removes irrigation", OVL_IRRIGATION, OVL_MINE, OVL_MINE},
        {"irrigation removes the mine", OVL_MINE, OVL_IRRIGATION, OVL_IRRIGATION},
        {"airfield keeps only itself", OVL_FORTRESS | OVL_BARRICADE | OVL_RADAR | OVL_OUTPOST | OVL_ROAD,
         OVL_AIRFIELD, OVL_AIRFIELD | OVL_ROAD},
        {"fortress removes the airfield, keeps the barricade", OVL_AIRFIELD | OVL_BARRICADE, OVL_FORTRESS,
         OVL_FORTRESS | OVL_BARRICADE},
        {"radar removes outpost and fortress", OVL_OUTPOST | OVL_FORTRESS, OVL_RADAR, OVL_RADAR},
    };
    for (const Case& c : cases)
    {
        CMapTile t = Land(TERRAIN_PLAINS);
        // The starting bits are assigned directly, because SetBits would apply the exclusion rules
        // to them as well.
        t.m_overlayBits = c.before;
        t.SetBits(CMapTile::WORD_OVERLAY, c.set);
        EXPECT_EQ(t.m_overlayBits, c.after) << c.what;
    }
    CMapTile t = Land(TERRAIN_PLAINS);
    // Roads and railroads are not removed alike. Setting the railroad brings the road; clearing
    // the railroad leaves that road, while clearing the road takes the railroad with it, so a
    // railroad does not remain without a road.
    t.SetBits(CMapTile::WORD_OVERLAY, OVL_RAILROAD);
    t.ClearBits(CMapTile::WORD_OVERLAY, OVL_RAILROAD);
    EXPECT_TRUE(t.HasRoad());
    t.SetBits(CMapTile::WORD_OVERLAY, OVL_RAILROAD);
    t.ClearBits(CMapTile::WORD_OVERLAY, OVL_ROAD);
    EXPECT_FALSE(t.HasRoad() || t.HasRailroad());
}

TEST(Tile, ObjectsRemoveRuins)
{
    // Each pass uses a fresh tile with ruins and places one object, so the four calls are tested
    // apart from each other.
    for (int step = 0; step < 4; ++step)
    {
        CMapTile t = Land(TERRAIN_PLAINS);
        t.SetRuins(1);
        if (step == 0)
            t.SetOverlay(OVERLAY_GOODYHUT);
        else if (step == 1)
            t.SetOverlay(OVERLAY_BARBCAMP);
        else if (step == 2)
            t.SetCity(0);
        else
            t.SetColony(3);
        EXPECT_EQ(t.GetRuins(), 0) << step;
    }
    CMapTile t = Land(TERRAIN_PLAINS);
    t.SetRuins(1);
    // Index -1 means no city, so nothing is placed and the ruins stay.
    t.SetCity(-1);
    EXPECT_EQ(t.GetRuins(), 1);
    // Placing a camp also assigns a tribe, and clearing the camp has to take the tribe back to -1.
    t.SetOverlay(OVERLAY_BARBCAMP);
    EXPECT_EQ(t.GetBarbarianTribe(), BARBARIAN_TRIBE_DEFAULT);
    t.ClearOverlay(OVERLAY_BARBCAMP);
    EXPECT_EQ(t.GetBarbarianTribe(), -1);
    EXPECT_FALSE(t.HasBarbarianCamp());
}

TEST(Tile, TerrainAndBase)
{
    // A row holds the starting terrain, whether there is a river, the terrain to set, and the
    // terrain and base expected. Forest keeps a plains base but gets grassland on desert or coast;
    // hills get grassland even on plains. Desert on a river becomes flood plain over a desert
    // base, and TERRAIN_BASE brings the base back.
    struct Case
    {
        int startTerrain;
        bool river;
        int set;
        int terrain, base;
    } cases[] = {
        {TERRAIN_PLAINS, true, TERRAIN_DESERT, TERRAIN_FLOODPLAIN, TERRAIN_DESERT},
        {TERRAIN_PLAINS, false, TERRAIN_FOREST, TERRAIN_FOREST, TERRAIN_PLAINS},
        {TERRAIN_DESERT, false, TERRAIN_FOREST, TERRAIN_FOREST, TERRAIN_GRASSLAND},
        {TERRAIN_COAST, false, TERRAIN_FOREST, TERRAIN_FOREST, TERRAIN_GRASSLAND},
        {TERRAIN_PLAINS, false, TERRAIN_HILLS, TERRAIN_HILLS, TERRAIN_GRASSLAND},
        {TERRAIN_PLAINS, false, TERRAIN_SEA, TERRAIN_SEA, TERRAIN_SEA},
        {TERRAIN_TUNDRA, false, TERRAIN_BASE, TERRAIN_TUNDRA, TERRAIN_TUNDRA},
        {TERRAIN_PLAINS, false, TERRAIN_FLOODPLAIN, TERRAIN_FLOODPLAIN, TERRAIN_DESERT},
    };
    for (const Case& c : cases)
    {
        CMapTile t = Land(c.startTerrain);
        if (c.river)
            t.m_riverBits = 0x02;
        // With no map and no position the change stays on this tile.
        t.SetTerrainOn(nullptr, c.set, -1, -1);
        EXPECT_EQ(t.GetTerrain(), c.terrain) << c.startTerrain << "->" << c.set;
        EXPECT_EQ(t.GetBaseTerrain(), c.base) << c.startTerrain << "->" << c.set;
    }
    CMapTile t = Land(TERRAIN_PLAINS);
    // Base values outside the permitted set are corrected, not stored: water base 2 becomes coast,
    // 20 becomes ocean, and 7 as a plain base becomes grassland.
    t.SetWaterBase(2);
    EXPECT_EQ(t.GetBaseTerrain(), TERRAIN_COAST);
    t.SetWaterBase(20);
    EXPECT_EQ(t.GetBaseTerrain(), TERRAIN_OCEAN);
    t.SetBaseTerrain(7);
    EXPECT_EQ(t.GetBaseTerrain(), TERRAIN_GRASSLAND);

    CMapTile d = Land(TERRAIN_DESERT);
    d.AddRiverBits(0x08);
    EXPECT_EQ(d.GetTerrain(), TERRAIN_FLOODPLAIN);
    // A river end is marked by hand, because removing the last river bit must clear the end flags
    // as well as turn the flood plain back into desert.
    d.m_flagBits |= TFLAG_RIVEREND_N;
    d.RemoveRiverBits(0x08);
    EXPECT_EQ(d.GetTerrain(), TERRAIN_DESERT);
    EXPECT_EQ(d.m_flagBits & TFLAG_RIVERENDS, 0u);
}

TEST(Tile, OverlayKindsRoundTrip)
{
    // Every kind that SetOverlay places is seen by HasOverlay and removed by ClearOverlay.
    for (int kind = 0; kind < OVERLAY_KIND_COUNT; ++kind)
    {
        CMapTile t = Land(TERRAIN_GRASSLAND);
        t.SetOverlay(kind);
        // SetOverlay must do nothing for these six kinds. ClearOverlay is still called for them,
        // so it has to cope with a kind that is not there.
        const bool placeable = kind != OVERLAY_RIVER && kind != OVERLAY_COLONY && kind != OVERLAY_AIRFIELD &&
                               kind != OVERLAY_RADAR && kind != OVERLAY_OUTPOST && kind != OVERLAY_VICTORYLOC;
        EXPECT_EQ(t.HasOverlay(kind), placeable) << kind;
        t.ClearOverlay(kind);
        EXPECT_FALSE(t.HasOverlay(kind)) << kind;
    }
    CMapTile t = Land(TERRAIN_GRASSLAND);
    t.SetColony(0);
    EXPECT_TRUE(t.HasOverlay(OVERLAY_COLONY));
    // The colony index stays the same, but the airfield bit changes which kind the tile reports.
    // Clearing the airfield then drops the index too, as colony and airfield share it.
    t.SetBits(CMapTile::WORD_OVERLAY, OVL_AIRFIELD);
    EXPECT_FALSE(t.HasOverlay(OVERLAY_COLONY));
    EXPECT_TRUE(t.HasOverlay(OVERLAY_AIRFIELD));
    t.ClearOverlay(OVERLAY_AIRFIELD);
    EXPECT_EQ(t.GetColony(), -1);
}

namespace
{
// Puts the length before the body as four bytes, lowest first: {0x10, 7} becomes 02 00 00 00 10
// 07. This allows bodies shorter than those Write produces.
std::vector<std::uint8_t> TileBody(std::initializer_list<std::uint8_t> body)
{
    std::vector<std::uint8_t> bytes;
    const std::uint32_t n = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    bytes.insert(bytes.end(), body);
    return bytes;
}
} // namespace

TEST(TileRecord, WritesFortyFiveBytesAndReadsBack)
{
    // The fields get values that mostly differ from each other, so that a swapped or dropped field
    // shows in the comparison.
    CMapTile t = Land(TERRAIN_FOREST);
    t.m_riverBits = 0x22;
    t.m_territory = 5;
    t.m_good = 2;
    t.m_art = 0x0503;
    t.m_legacyBits = 0x1234;
    t.m_tribe = 7;
    t.m_city = 3;
    t.m_colony = 4;
    t.m_continent = 1;
    t.m_victoryLoc = 0;
    t.m_ruins = 1;
    t.m_overlayBits = OVL_ROAD | OVL_BARRICADE;
    t.m_flagBits = TFLAG_REVEALED | TFLAG_PINE;
    t.m_extra = 77;
    // The stack index and the version are set although neither comes back: the stack is not
    // stored, and Write puts TILE_RECORD_VERSION at body offset 22 whatever the tile holds.
    t.m_unitStack = 9;
    t.m_version = 3;
    CByteStream s;
    t.Write(s);
    ASSERT_EQ(s.Size(), 4u + TILE_RECORD_LENGTH);
    EXPECT_EQ(s.Data()[4 + 22], TILE_RECORD_VERSION);
    s.Seek(0);
    CMapTile r;
    r.Read(s, false, false);
    EXPECT_TRUE(r.SameStoredState(t));
    EXPECT_EQ(r.GetUnitStack(), -1);
    EXPECT_TRUE(s.AtEnd());
}

TEST(TileRecord, ShortAndOldRecordsAreUpgraded)
{
    {
        // The body ends after the river bits and the territory. The remaining fields take their
        // defaults, such as -1 for the good and the city, and the version is raised to the current
        // one.
        CByteStream s(TileBody({0x10, 7}));
        CMapTile t;
        t.Read(s, false, false);
        EXPECT_EQ(t.GetRiverBits(), 0x10);
        EXPECT_EQ(t.GetTerritory(), 7);
        EXPECT_EQ(t.GetTerrain(), TERRAIN_DESERT);
        EXPECT_EQ(t.GetBaseTerrain(), TERRAIN_DESERT);
        EXPECT_EQ(t.GetOverlayBits(), 0u);
        EXPECT_EQ(t.GetGood(), -1);
        EXPECT_EQ(t.GetCity(), -1);
        EXPECT_EQ(t.m_version, TILE_RECORD_VERSION);
    }
    // Old numbering: terrain 9 in the legacy word was coast, 10 sea, 11 ocean.
    const std::pair<int, int> water[] = {
        {9, TERRAIN_COAST}, {10, TERRAIN_SEA}, {11, TERRAIN_OCEAN}, {2, TERRAIN_GRASSLAND}};
    for (const auto& [old, now] : water)
    {
        CMapTile t = Land(TERRAIN_PLAINS);
        // For old terrain 10 the terrain part is 0xAA00, the base in the upper nibble and the
        // terrain in the lower. The current words say plains and a mine, so the road, the start
        // location and the missing mine prove that the legacy word replaced them.
        t.m_legacyBits = static_cast<std::int32_t>((old << 12) | (old << 8) | 0x80000 | OVL_ROAD);
        t.m_overlayBits = OVL_MINE;
        CByteStream s;
        t.Write(s);
        s.Seek(0);
        CMapTile r;
        r.Read(s, true, true);
        EXPECT_EQ(r.GetTerrain(), now) << old;
        EXPECT_EQ(r.GetOverlayBits(), std::uint32_t(OVL_ROAD)) << old;
        EXPECT_TRUE(r.IsStartLocation()) << old;
        EXPECT_EQ(r.GetExtra(), 0) << old;
    }
    // A current record keeps its words whatever its legacy word says.
    CMapTile t = Land(TERRAIN_HILLS);
    // As an old record this word would make the tile coast. With both flags false it is ignored,
    // and the extra value, which an old record resets to 0, is kept.
    t.m_legacyBits = 0x9900;
    t.m_extra = 5;
    CByteStream s;
    t.Write(s);
    s.Seek(0);
    CMapTile r;
    r.Read(s, false, false);
    EXPECT_EQ(r.GetTerrain(), TERRAIN_HILLS);
    EXPECT_EQ(r.GetExtra(), 5);
}
