/*
 * Writes scenario maps into byte streams and reads them back, checking what survives, what is
 * rebuilt and what older file versions change. BuildFullMap makes a source map, Write turns the
 * chosen sections into a stream, and Load reads that stream under a given file version.
 * ReadSections only brings in the records; FixUpAfterLoad then links tiles, stacks, territory and
 * counters, so the order of the two matters. One CFakeDoc serves both the written and the reopened
 * map, which keeps the rules the same on both sides unless a test changes them in between.
 */
#include "MapTestSupport.h"
#include "Record.h"
#include "ScriptedDriver.h"
#include "VersionRecord.h"

#include <gtest/gtest.h>

namespace
{
constexpr unsigned IDS_MAP_MALFORMED = 2600;

CVersionRecord Version(int major, int minor)
{
    CVersionRecord v;
    v.m_nMajor = major;
    v.m_nMinor = minor;
    return v;
}

// Starts from None so that no section group other than the map's has bits set. The same bits later
// decide which sections WriteSections puts into the stream.
SectionMask MapMask(std::uint32_t bits)
{
    SectionMask m = SectionMask::None();
    m.Map() = bits;
    return m;
}

// The stream comes back positioned behind the last section, so a caller that reads it without Load
// has to seek to 0 first.
CByteStream Write(CScenarioMap& map, std::uint32_t bits = MAPSEC_ALL)
{
    CByteStream s;
    map.WriteSections(s, MapMask(bits));
    return s;
}

// Loads the stream as the document does: loaded bits and lists cleared, sections, fix-ups.
int Load(CScenarioMap& map, CByteStream& s, const CVersionRecord& v = CVersionRecord())
{
    const SectionMask all;
    map.ClearLoadedMask(all);
    map.ClearObjectLists();
    // A stream fresh from Write stands at its end. Rewinding here also lets one stream be loaded
    // twice under different versions, as the 12.02 and 12.03 check does.
    s.Seek(0);
    const int rc = map.ReadSections(s, all, v);
    // The fix-ups run whatever ReadSections returned, and with the same version, because both
    // steps choose their upgrades by it. The caller gets the result of the reading step.
    map.FixUpAfterLoad(v, all);
    return rc;
}

// Every index on a tile names the object standing there, and every object's tile names it.
void ExpectConsistent(CScenarioMap& map)
{
    // Half of the coordinate pairs have a tile: x and y are both even or both odd. A 20 by 16 map
    // therefore holds 160 tiles. A failed ASSERT here leaves this helper but not the test that
    // called it.
    ASSERT_EQ(static_cast<int>(map.m_tiles.size()), map.m_width * map.m_height / 2);
    ASSERT_EQ(map.GetTileCount(), static_cast<int>(map.m_tiles.size()));
    ASSERT_TRUE(IsValidMapSize(map.m_width) && IsValidMapSize(map.m_height));
    ASSERT_TRUE(map.m_playerCount >= 1 && map.m_playerCount <= 31);
    for (std::size_t i = 0; i < map.m_cities.size(); ++i)
    {
        // The position is tested before TileAt, whose result the next line dereferences.
        ASSERT_TRUE(map.IsOnMap(map.m_cities[i].m_x, map.m_cities[i].m_y));
        ASSERT_EQ(map.TileAt(map.m_cities[i].m_x, map.m_cities[i].m_y)->GetCity(), static_cast<int>(i));
        ASSERT_TRUE(map.m_cities[i].m_borderLevel >= 0 && map.m_cities[i].m_borderLevel <= 6);
    }
    for (std::size_t i = 0; i < map.m_colonies.size(); ++i)
        ASSERT_EQ(map.TileAt(map.m_colonies[i].m_x, map.m_colonies[i].m_y)->GetColony(), static_cast<int>(i));
    for (std::size_t i = 0; i < map.m_unitStacks.size(); ++i)
    {
        // Stacks must hold at least one unit, since a tile without units has the index -1 instead
        // of an empty stack.
        ASSERT_FALSE(map.m_unitStacks[i].empty());
        for (const CMapUnitRecord& u : map.m_unitStacks[i])
            ASSERT_EQ(map.TileAt(u.m_x, u.m_y)->GetUnitStack(), static_cast<int>(i));
    }
    for (const CStartLocRecord& s : map.m_startLocs)
        ASSERT_TRUE(map.IsOnMap(s.m_x, s.m_y));
    // The loops above match positions; this one checks ranges. City, colony and stack may be -1
    // for "none", but the continent may not: a tile has to belong to one that exists.
    for (const CMapTile& t : map.m_tiles)
    {
        ASSERT_TRUE(t.GetCity() >= -1 && t.GetCity() < static_cast<int>(map.m_cities.size()));
        ASSERT_TRUE(t.GetColony() >= -1 && t.GetColony() < static_cast<int>(map.m_colonies.size()));
        ASSERT_TRUE(t.GetUnitStack() >= -1 && t.GetUnitStack() < static_cast<int>(map.m_unitStacks.size()));
        ASSERT_TRUE(t.GetContinent() >= 0 && t.GetContinent() < map.GetContinentCount());
    }
}

// A map holding every kind of object.
void BuildFullMap(CScenarioMap& map, CFakeDoc& doc)
{
    MakeMap(map, doc, 20, 16, TERRAIN_PLAINS);
    // Ten ocean tiles along the top edge give the map water beside its land, so the continent list
    // and the first water body have something to carry.
    for (int x = 0; x < 20; x += 2)
        map.TileAt(x, 0)->Reset(TERRAIN_OCEAN);
    map.TileAt(7, 7)->AddRiverBits(0x22);
    map.TileAt(9, 9)->SetGood(1);
    map.TileAt(11, 11)->SetOverlay(OVERLAY_BARBCAMP);
    map.TileAt(13, 13)->SetVictoryLocation(0);
    // Continents depend on the terrain, so they are computed after the ocean row is in place.
    map.ComputeContinents();
    map.FixTerrainArt();
    map.m_worldChar.m_values[3] = 2;
    map.m_playerCount = 5;
    map.m_seed = 1234;
    map.m_startTiles[0] = 17;
    map.AddStartLocation(2, 2, Player(1));
    map.AddStartLocation(4, 4, CMapOwner());
    // AddCity returns the index in m_cities. The fields below are then written straight into the
    // record; border level 3 lies within the 0 to 6 that ExpectConsistent accepts.
    const int c = map.AddCity(6, 6, 1, Race(2));
    map.m_cities[static_cast<std::size_t>(c)].m_name.SetText("Zed");
    map.m_cities[static_cast<std::size_t>(c)].m_buildings = {0, 3};
    map.m_cities[static_cast<std::size_t>(c)].m_culture = 150;
    map.m_cities[static_cast<std::size_t>(c)].m_borderLevel = 3;
    map.AddCity(12, 6, 0, Player(0));
    // The first and third unit share tile (6, 6) and form stack 0; the second stands alone in
    // stack 1. So m_unitStacks[0][1] below is the unit added last, and its name and text are what
    // the 11.06 upgrade check looks for.
    map.AddUnit(6, 6, 0, Race(2));
    map.AddUnit(8, 8, 2, Player(1));
    map.AddUnit(6, 6, 1, Race(2));
    map.m_unitStacks[0][1].m_name.SetText("Flagship");
    map.m_unitStacks[0][1].m_text.SetText("kept");
    map.TileAt(9, 9)->SetGood(1);
    map.AddColony(9, 9, Player(0), COLONY_COLONY);
    map.AddColony(14, 14, Race(1), COLONY_RADAR);
    // Territory and good counts come last so that they take in the cities and goods placed above.
    map.RecomputeTerritory();
    map.RecountGoods();
}
} // namespace

TEST(Sections, SavedMapReopensEqual)
{
    CFakeDoc doc;
    CScenarioMap map;
    BuildFullMap(map, doc);
    CByteStream saved = Write(map);

    CScenarioMap again;
    again.SetDocument(&doc);
    EXPECT_EQ(Load(again, saved), 1);
    EXPECT_EQ(again.GetLoadedBits(), std::uint32_t(MAPSEC_ALL));
    EXPECT_EQ(again.m_worldChar, map.m_worldChar);
    EXPECT_EQ(again.m_width, 20);
    EXPECT_EQ(again.m_playerCount, 5);
    EXPECT_EQ(again.m_seed, 1234);
    EXPECT_EQ(again.m_startTiles, map.m_startTiles);
    EXPECT_EQ(again.m_goodTileCounts, map.m_goodTileCounts);
    EXPECT_EQ(again.m_firstWaterBody, map.m_firstWaterBody);
    ASSERT_EQ(again.m_tiles.size(), map.m_tiles.size());
    for (std::size_t i = 0; i < map.m_tiles.size(); ++i)
    {
        ASSERT_TRUE(again.m_tiles[i].SameStoredState(map.m_tiles[i])) << i;
        // SameStoredState leaves the unit stack out because the tile record does not store it. An
        // equal index here shows that the fix-ups rebuilt the stacks in the same order.
        ASSERT_EQ(again.m_tiles[i].GetUnitStack(), map.m_tiles[i].GetUnitStack()) << i;
    }
    EXPECT_EQ(again.m_continents, map.m_continents);
    EXPECT_EQ(again.m_startLocs, map.m_startLocs);
    EXPECT_EQ(again.m_cities, map.m_cities);
    EXPECT_EQ(again.m_unitStacks, map.m_unitStacks);
    EXPECT_EQ(again.m_colonies, map.m_colonies);
    ExpectConsistent(again);
    // Writing the reopened map again must give the same bytes, which also covers stored fields
    // that the comparisons above do not name.
    EXPECT_EQ(Write(again).Data(), saved.Data());
}

TEST(Sections, OrderCountsAndStacks)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    // Three stacks of 2, 1 and 4 units. The UNIT section and the count request must both say 7,
    // the number of units, not 3, the number of stacks.
    for (const auto& [x, n] : {std::pair{2, 2}, std::pair{4, 1}, std::pair{6, 4}})
        for (int i = 0; i < n; ++i)
            map.AddUnit(x, 2, 0, Player(0));
    CByteStream s = Write(map, MAPSEC_ALL);
    const std::uint32_t order[] = {tag::WCHR, tag::WMAP, tag::TILE, tag::CONT,
                                   tag::SLOC, tag::CITY, tag::UNIT, tag::CLNY};
    s.Seek(0);
    for (std::uint32_t expected : order)
    {
        std::uint32_t t = 0;
        std::int32_t count = 0;
        ASSERT_TRUE(ReadSectionHeader(s, t, count));
        EXPECT_EQ(TagToString(t), TagToString(expected));
        if (t == tag::UNIT)
        {
            EXPECT_EQ(count, 7);
        }
        // Stepping over exactly count records leads to the next header, so a wrong count would
        // make the following tag comparison fail.
        SkipRecords(s, count);
    }
    EXPECT_TRUE(s.AtEnd());
    int units = 0;
    CDataRequest r(tag::UNIT, &units);
    EXPECT_EQ(map.OnDataRequest(WMU_GETCOUNT, &r), 1);
    EXPECT_EQ(units, 7);

    // Units A (tile 1), B (tile 2), C (tile 1) form the stacks {A, C} and {B}.
    CScenarioMap other;
    MakeMap(other, doc);
    const int xs[] = {2, 4, 2};
    for (int i = 0; i < 3; ++i)
    {
        CMapUnitRecord u;
        u.m_x = xs[i];
        u.m_y = 2;
        u.m_unitType = i;
        other.m_loadedUnits.push_back(u);
    }
    // The units were put into m_loadedUnits by hand, without ReadSections, so the loaded bits that
    // the fix-ups look at are set by hand too.
    other.MarkSectionLoaded(SECMASK_MAP, MAPSEC_UNIT | MAPSEC_TILE);
    other.FixUpAfterLoad(1206, MAPSEC_UNIT | MAPSEC_TILE);
    ASSERT_EQ(other.m_unitStacks.size(), 2u);
    // Unit types 0, 1 and 2 stand at x = 2, 4 and 2, so stack 0 holds types 0 and 2 in load order
    // and stack 1 holds type 1. The waiting list is emptied once the stacks exist.
    EXPECT_EQ(other.m_unitStacks[0][1].m_unitType, 2);
    EXPECT_EQ(other.m_unitStacks[1][0].m_unitType, 1);
    EXPECT_TRUE(other.m_loadedUnits.empty());
}

TEST(Sections, PartialFilesClearMarkers)
{
    CFakeDoc doc;
    CScenarioMap map;
    BuildFullMap(map, doc);
    {
        // The source tiles carry city, colony and start location markers, but the sections with
        // those objects are left out. Markers that stayed would name objects the new map does not
        // have.
        CByteStream s = Write(map, MAPSEC_WMAP | MAPSEC_TILE);
        CScenarioMap m;
        m.SetDocument(&doc);
        Load(m, s);
        EXPECT_TRUE(m.m_cities.empty() && m.m_colonies.empty() && m.m_startLocs.empty() &&
                    m.m_unitStacks.empty());
        for (const CMapTile& t : m.m_tiles)
        {
            ASSERT_EQ(t.GetCity(), -1);
            ASSERT_EQ(t.GetColony(), -1);
            ASSERT_FALSE(t.IsStartLocation());
            ASSERT_EQ(t.GetOverlayBits() & OVL_COLONYBITS, 0u);
        }
    }
    {
        // CONT after WMAP keeps the first water body that WMAP carried (on a map whose tiles
        // have continents; tiles reset for want of a TILE section get theirs recomputed).
        map.m_firstWaterBody = 7;
        CByteStream s = Write(map, MAPSEC_WMAP | MAPSEC_CONT);
        CScenarioMap m;
        MakeMap(m, doc, 20, 16);
        Load(m, s);
        EXPECT_EQ(m.m_firstWaterBody, 7);
        EXPECT_EQ(m.m_continents, map.m_continents);
    }
}

TEST(Sections, VersionUpgrades)
{
    CFakeDoc doc;
    CScenarioMap map;
    BuildFullMap(map, doc);
    {
        // 3.05: start locations come from the tile flags, owned by nobody.
        // Stored territory that a recomputation would not give: every tile player 8's.
        for (CMapTile& t : map.m_tiles)
        {
            // The 12.02 block below shows tiles being rebuilt from the legacy word, and 3.05 is
            // older still, so the current terrain, flag and overlay words are packed into it here.
            // The start location bit 0x80000 passes through the flag mask 0x5FFF0000. The later
            // blocks reuse this changed map.
            t.m_legacyBits = static_cast<std::int32_t>(
                (t.m_terrainBits & 0xFF00u) | (t.m_flagBits & 0x5FFF0000u) | (t.m_overlayBits & 0xE00000FFu));
            // A player's territory is stored as the player's index plus one, which leaves 0 for
            // nobody: player 8 gives 9.
            t.SetTerritory(9);
        }
        CByteStream s = Write(map);
        CScenarioMap m;
        m.SetDocument(&doc);
        Load(m, s, Version(3, 5));
        ASSERT_EQ(m.m_startLocs.size(), 2u);
        // The map's own record at (2, 2) belongs to player 1. An owner of none shows that the
        // entry was made from the tile flag and not taken from that record.
        for (const CStartLocRecord& sl : m.m_startLocs)
            EXPECT_EQ(sl.m_ownerType, OWNER_NONE);
        EXPECT_EQ(m.m_startLocs[0].m_x, 2);
        // Territory recomputed for files below 3.15: race 2's city owns its tile, far tiles nobody.
        EXPECT_EQ(m.TileAt(6, 6)->GetTerritory(), TERRITORY_RACE_BASE + 2);
        EXPECT_EQ(m.TileAt(18, 14)->GetTerritory(), 0);
    }
    {
        // 11.06: the old name field moves into the name.
        CByteStream s = Write(map, MAPSEC_WMAP | MAPSEC_TILE | MAPSEC_UNIT);
        CScenarioMap m;
        m.SetDocument(&doc);
        Load(m, s, Version(11, 6));
        ASSERT_EQ(m.m_unitStacks.size(), 2u);
        // This unit is also named "Flagship", so the old text replaces the name and is then
        // emptied.
        EXPECT_EQ(m.m_unitStacks[0][1].m_name.Text(), "kept");
        EXPECT_TRUE(m.m_unitStacks[0][1].m_text.IsEmpty());
    }
    {
        // 12.02: every tile is rebuilt from its legacy word.
        for (CMapTile& t : map.m_tiles)
            t.m_legacyBits = (9 << 12) | (9 << 8);
        CByteStream s = Write(map, MAPSEC_WMAP | MAPSEC_TILE);
        CScenarioMap m;
        m.SetDocument(&doc);
        Load(m, s, Version(12, 2));
        EXPECT_TRUE(m.m_oldTileFormat);
        for (const CMapTile& t : m.m_tiles)
            ASSERT_EQ(t.GetTerrain(), TERRAIN_COAST);
        // The same bytes are read as 12.03, where the current words count again. The version
        // passed in decides the tile format, not the stream.
        CScenarioMap cur;
        cur.SetDocument(&doc);
        s.Seek(0);
        Load(cur, s, Version(12, 3));
        EXPECT_FALSE(cur.m_oldTileFormat);
        EXPECT_EQ(cur.TileAt(6, 6)->GetTerrain(), TERRAIN_PLAINS);
    }
}

TEST(Sections, ShortRecordsKeepDefaults)
{
    // A CITY body of 30 bytes: flags, name and owner type.
    CByteStream s;
    {
        // The sizes add up to 1 + 1 + 24 + 4 = 30 bytes. The inner scope destroys the writer
        // before the stream is rewound and read.
        CRecordWriter w(s);
        w.Write(std::uint8_t(1));
        w.Write(std::uint8_t(1));
        FixedText<24> name;
        name.SetText("Short");
        w.WriteText(name);
        w.Write(std::int32_t(3));
    }
    s.Seek(0);
    CCityRecord c;
    c.Read(s);
    EXPECT_EQ(c.m_name.Text(), "Short");
    EXPECT_EQ(c.m_ownerType, 3);
    // The record ends before these fields, so they keep the values of a new CCityRecord.
    EXPECT_EQ(c.m_x, -1);
    EXPECT_EQ(c.m_size, 1);
    EXPECT_TRUE(c.m_buildings.empty());

    // A UNIT body of 52 bytes keeps the default name and king flag.
    CMapUnitRecord u;
    u.m_name.SetText("Named");
    u.m_king = 1;
    CByteStream us;
    u.Write(us);
    std::vector<std::uint8_t> bytes = us.Data();
    // The body is cut behind the 4-byte length prefix, and the prefix must then say 52. Patching
    // its lowest byte is enough as long as the full record is shorter than 256 bytes.
    bytes.resize(4 + 52);
    bytes[0] = 52;
    CByteStream shortUnit(bytes);
    CMapUnitRecord r;
    r.Read(shortUnit);
    EXPECT_TRUE(r.m_name.IsEmpty());
    EXPECT_EQ(r.m_king, 0);
    EXPECT_EQ(r.m_x, -1);

    // A WMAP body written with 3 goods, read while the rules hold 5, keeps 3 counters until the recount.
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc);
    // Good 4 does not exist among the 3 goods at writing time; it becomes countable once the rules
    // hold goods 0 to 4.
    map.TileAt(2, 2)->SetGood(4);
    CByteStream ws = Write(map, MAPSEC_WMAP | MAPSEC_TILE);
    doc.goods.resize(5);
    ws.Seek(0);
    CScenarioMap m;
    m.SetDocument(&doc);
    // ReadSections is called directly instead of through Load, to see the counters before the
    // fix-ups recount them.
    m.ReadSections(ws, SectionMask(), CVersionRecord());
    EXPECT_EQ(m.m_goodTileCounts.size(), 3u);
    m.FixUpAfterLoad(CVersionRecord(), SectionMask());
    EXPECT_EQ(m.m_goodTileCounts.size(), 5u);
    EXPECT_EQ(m.GetGoodTileCount(4), 1);
}
