/*
 * Damages map section streams on purpose and checks that the loader still ends with a map whose
 * sizes, tiles and object lists agree. Each table row changes a good source map or writes raw
 * sections, then a second map reads the stream with ReadSections and repairs itself in
 * FixUpAfterLoad. CheckConsistent runs after that repair and again after RunPostLoadChecks, with
 * the row's own check in between. A scripted driver takes the message boxes, so a row also states
 * whether the load must complain.
 */
#include "MapTestSupport.h"
#include "Record.h"
#include "ScriptedDriver.h"
#include "VersionRecord.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
constexpr unsigned IDS_MAP_MALFORMED = 2600;

// Starts from None() so that no section but the given bits is chosen; rows that want the whole map
// pass a default SectionMask() instead.
SectionMask MapMask(std::uint32_t bits)
{
    SectionMask m = SectionMask::None();
    m.Map() = bits;
    return m;
}

// A failing ASSERT returns from this helper alone; the calling test goes on with its next
// statement.
void CheckConsistent(CScenarioMap& map)
{
    // Half the positions hold a tile: 16 x 16 gives 128.
    ASSERT_EQ(static_cast<int>(map.m_tiles.size()), map.m_width * map.m_height / 2);
    ASSERT_EQ(map.GetTileCount(), static_cast<int>(map.m_tiles.size()));
    ASSERT_TRUE(IsValidMapSize(map.m_width) && IsValidMapSize(map.m_height));
    ASSERT_TRUE(map.m_playerCount >= 1 && map.m_playerCount <= 31);
    // A tile holds one city index, so two cities left on the same tile fail here for one of them.
    for (std::size_t i = 0; i < map.m_cities.size(); ++i)
        ASSERT_EQ(map.TileAt(map.m_cities[i].m_x, map.m_cities[i].m_y)->GetCity(), static_cast<int>(i));
    for (std::size_t i = 0; i < map.m_colonies.size(); ++i)
        ASSERT_EQ(map.TileAt(map.m_colonies[i].m_x, map.m_colonies[i].m_y)->GetColony(), static_cast<int>(i));
    for (std::size_t i = 0; i < map.m_unitStacks.size(); ++i)
        for (const CMapUnitRecord& u : map.m_unitStacks[i])
            ASSERT_EQ(map.TileAt(u.m_x, u.m_y)->GetUnitStack(), static_cast<int>(i));
    for (const CStartLocRecord& s : map.m_startLocs)
        ASSERT_TRUE(map.IsOnMap(s.m_x, s.m_y));
    for (const CMapTile& t : map.m_tiles)
    {
        // -1 means no object. With an empty list the upper bound is 0, so -1 is the one value that
        // passes.
        ASSERT_TRUE(t.GetCity() >= -1 && t.GetCity() < static_cast<int>(map.m_cities.size()));
        ASSERT_TRUE(t.GetColony() >= -1 && t.GetColony() < static_cast<int>(map.m_colonies.size()));
        ASSERT_TRUE(t.GetUnitStack() >= -1 && t.GetUnitStack() < static_cast<int>(map.m_unitStacks.size()));
        ASSERT_TRUE(t.GetGood() >= -1 && t.GetGood() < 3);
        ASSERT_TRUE(t.GetContinent() >= -1 && t.GetContinent() < map.GetContinentCount());
    }
}

struct Case
{
    const char* what;
    // True: the message is expected before the load. False: a box shown at any step of the row is
    // a failure.
    bool malformed;
    std::function<void(CScenarioMap& src, CByteStream& out)> make;
    // Runs after FixUpAfterLoad and before RunPostLoadChecks.
    std::function<void(CScenarioMap& loaded)> check;
};

// One object of each kind, each on its own tile, so rows can reach them all at index 0.
void Source(CScenarioMap& map, CFakeDoc& doc)
{
    MakeMap(map, doc, 16, 16, TERRAIN_PLAINS);
    map.AddCity(4, 4, 0, Player(0));
    map.AddColony(8, 8, Player(0), COLONY_AIRFIELD);
    map.AddUnit(6, 6, 0, Player(0));
    map.AddStartLocation(10, 10, Player(0));
}

// Writes a city record by hand and stops after the building count. No building entries follow, so
// a positive count promises data the stream does not hold.
void PutCity(CByteStream& s, std::int32_t buildingCount)
{
    CRecordWriter w(s);
    w.Write(std::uint8_t(0));
    w.Write(std::uint8_t(0));
    w.WriteZeros(24);
    w.Write(std::int32_t(2));
    w.Write(buildingCount);
}
} // namespace

TEST(Malformed, BadMapsLoadConsistentWithAMessage)
{
    const Case cases[] = {
        {"valid", false, [](CScenarioMap& m, CByteStream& s) { m.WriteSections(s, SectionMask()); },
         [](CScenarioMap& m) { EXPECT_EQ(m.m_cities.size(), 1u); }},
        {"odd width", true,
         [](CScenarioMap& m, CByteStream& s)
         {
             // 17 must not survive the load: the width becomes 100, and CheckConsistent then wants
             // the tiles resized to match.
             m.m_width = 17;
             m.WriteSections(s, MapMask(MAPSEC_WMAP));
         },
         [](CScenarioMap& m) { EXPECT_EQ(m.m_width, 100); }},
        {"zero and huge sizes", true,
         [](CScenarioMap& m, CByteStream& s)
         {
             m.m_width = 0;
             m.m_height = 100000;
             m.WriteSections(s, MapMask(MAPSEC_WMAP | MAPSEC_TILE));
         },
         [](CScenarioMap& m) { EXPECT_FALSE(m.IsSectionLoaded(MAPSEC_TILE)); }},
        {"tile count differs from WMAP", true,
         [](CScenarioMap& m, CByteStream& s)
         {
             // The 128 tiles come ahead of the size that contradicts them. A width of 18 gives 9
             // tiles per unit of height, and 128 is no multiple of 9, so no height can make them
             // fit.
             m.WriteSections(s, MapMask(MAPSEC_TILE | MAPSEC_CITY));
             CScenarioMap wide;
             wide.m_width = 18;
             wide.WriteSections(s, MapMask(MAPSEC_WMAP));
         },
         [](CScenarioMap& m)
         {
             EXPECT_EQ(m.m_width, 18);
             EXPECT_FALSE(m.IsSectionLoaded(MAPSEC_TILE));
         }},
        {"player count", true,
         [](CScenarioMap& m, CByteStream& s)
         {
             m.m_playerCount = 40;
             m.WriteSections(s, MapMask(MAPSEC_WMAP));
         },
         [](CScenarioMap& m) { EXPECT_EQ(m.m_playerCount, 31); }},
        {"huge section count", true,
         [](CScenarioMap&, CByteStream& s)
         {
             // Announces 2147483647 cities with a single record behind the header; not even that
             // one may be kept.
             WriteSectionHeader(s, tag::CITY, 0x7FFFFFFF);
             PutCity(s, 0);
         },
         [](CScenarioMap& m) { EXPECT_TRUE(m.m_cities.empty()); }},
        {"huge building count", true,
         [](CScenarioMap& m, CByteStream& s)
         {
             // Size and tiles are good here, which leaves the building count as the damage:
             // 1073741824 entries announced, none present.
             m.WriteSections(s, MapMask(MAPSEC_WMAP | MAPSEC_TILE));
             WriteSectionHeader(s, tag::CITY, 1);
             PutCity(s, 0x40000000);
         },
         [](CScenarioMap& m) { EXPECT_TRUE(m.m_cities.empty()); }},
        {"tile indices out of range", false,
         [](CScenarioMap& m, CByteStream& s)
         {
             // Repaired without a message. These tiles hold none of the source objects, so the
             // real links stay intact; the colony and good values are covered by the ranges in
             // CheckConsistent.
             m.TileAt(2, 2)->SetCity(50);
             m.TileAt(2, 4)->SetColony(-7);
             m.TileAt(2, 6)->SetContinent(300);
             m.TileAt(2, 8)->SetGood(99);
             m.WriteSections(s, SectionMask());
         },
         [](CScenarioMap& m)
         {
             EXPECT_EQ(m.TileAt(2, 2)->GetCity(), -1);
             EXPECT_EQ(m.TileAt(2, 6)->GetContinent(), 0);
         }},
        {"objects off the map", true,
         [](CScenarioMap& m, CByteStream& s)
         {
             m.m_unitStacks[0][0].m_x = 500;
             m.m_cities[0].m_y = -3;
             // Columns run from 0 to 15, so 16 is the first one outside; the start is dropped, not
             // wrapped round to column 0.
             m.m_startLocs[0].m_x = 16;
             // This colony stands on the map and must go for its kind alone.
             m.m_colonies[0].m_kind = 9;
             m.WriteSections(s, SectionMask());
         },
         [](CScenarioMap& m)
         {
             EXPECT_TRUE(m.m_unitStacks.empty());
             EXPECT_TRUE(m.m_cities.empty());
             EXPECT_TRUE(m.m_startLocs.empty());
             EXPECT_TRUE(m.m_colonies.empty());
         }},
        {"two cities on one tile", true,
         [](CScenarioMap& m, CByteStream& s)
         {
             m.m_cities.push_back(m.m_cities[0]);
             // Set after the copy, so just the first city carries 40. One city left at level 6
             // shows that the first was kept and its level cut.
             m.m_cities[0].m_borderLevel = 40;
             m.WriteSections(s, SectionMask());
         },
         [](CScenarioMap& m)
         {
             ASSERT_EQ(m.m_cities.size(), 1u);
             EXPECT_EQ(m.m_cities[0].m_borderLevel, 6);
             m.RecomputeTerritory();
         }},
        {"truncated file", false,
         [](CScenarioMap& m, CByteStream& s)
         {
             m.WriteSections(s, SectionMask());
             // What survives depends on where the cut falls, so the row has no check of its own
             // and relies on CheckConsistent.
             s.MutableData().resize(s.Size() / 2);
         },
         [](CScenarioMap&) {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CFakeDoc doc;
        CScenarioMap src;
        Source(src, doc);
        CByteStream s;
        c.make(src, s);
        CScriptedDriver driver;
        // Registered before the load, because the box comes up while the load steps run.
        if (c.malformed)
            driver.ExpectMessage(IDS_MAP_MALFORMED);
        CScenarioMap m;
        m.SetDocument(&doc);
        m.ClearLoadedMask(SectionMask());
        // Writing leaves the position at the end; without the rewind the loader would find nothing
        // to read.
        s.Seek(0);
        const int rc = m.ReadSections(s, SectionMask(), CVersionRecord());
        EXPECT_NE(rc, 2);
        // Takes version then mask, the reverse of ReadSections.
        m.FixUpAfterLoad(CVersionRecord(), SectionMask());
        CheckConsistent(m);
        c.check(m);
        m.RunPostLoadChecks();
        CheckConsistent(m);
        // Done last so that boxes from RunPostLoadChecks count too.
        if (!c.malformed)
            for (const MessageBoxCall& call : driver.Shown())
                ADD_FAILURE() << "unexpected message " << call.stringId;
    }
}

TEST(Malformed, ShortContinentListWithoutTilesIsRebuilt)
{
    // Tiles of an earlier load name continents 0 and 1; an import of CONT alone brings none.
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 16, 16, TERRAIN_OCEAN);
    map.TileAt(4, 4)->Reset(TERRAIN_PLAINS);
    // MakeMap counted one ocean; the new land tile makes a second continent once they are computed
    // again.
    map.ComputeContinents();
    ASSERT_EQ(map.GetContinentCount(), 2);
    CByteStream s;
    WriteSectionHeader(s, tag::CONT, 0);
    s.Seek(0);
    map.ClearLoadedMask(SectionMask());
    // Read into the same map, so its old tiles stay while the continent list arrives empty.
    map.ReadSections(s, MapMask(MAPSEC_CONT), CVersionRecord());
    map.FixUpAfterLoad(CVersionRecord(), MapMask(MAPSEC_CONT));
    ASSERT_EQ(map.GetContinentCount(), 2);
    // Looked up through the tiles, so the numbering does not matter: 1 land tile, and 128 - 1 =
    // 127 of ocean.
    EXPECT_EQ(map.m_continents[map.TileAt(4, 4)->GetContinent()].m_tileCount, 1);
    EXPECT_EQ(map.m_continents[map.TileAt(8, 8)->GetContinent()].m_tileCount, 127);
}
