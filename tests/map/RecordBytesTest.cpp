// Map records read from bytes written out here field by field from the record layouts, and
// written back to the same bytes, so that a field-order error made on both sides shows.
#include "MapTestSupport.h"
#include "Record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Little-endian byte builder.
struct Bytes
{
    std::vector<std::uint8_t> b;
    Bytes& U8(std::uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    Bytes& I16(std::int16_t v)
    {
        const auto u = static_cast<std::uint16_t>(v);
        return U8(static_cast<std::uint8_t>(u)).U8(static_cast<std::uint8_t>(u >> 8));
    }
    Bytes& I32(std::int64_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            U8(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    Bytes& Text(const std::string& s, std::size_t width)
    {
        for (std::size_t i = 0; i < width; ++i)
            U8(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
        return *this;
    }
    // The record: body length, then the body.
    std::vector<std::uint8_t> Record() const
    {
        Bytes r;
        r.I32(static_cast<std::int64_t>(b.size()));
        r.b.insert(r.b.end(), b.begin(), b.end());
        return r.b;
    }
};

template <class R> std::vector<std::uint8_t> Written(R rec)
{
    CByteStream s;
    rec.Write(s);
    return s.Data();
}
} // namespace

TEST(RecordBytes, Tile)
{
    Bytes body;
    body.U8(0x22)        // river bits
        .U8(35)          // territory
        .I32(2)          // resource
        .I32(0x0305)     // art
        .I32(0x12345678) // legacy word
        .I16(7)          // tribe
        .I16(3)          // city
        .I16(4)          // colony
        .I16(5)          // continent
        .U8(6)           // version
        .I16(0)          // victory location
        .I32(1)          // ruins
        .I32(0x20000001) // overlay word
        .I32(0x7200)     // terrain word: forest on grassland
        .I32(0x20008000) // flag word
        .I32(99);        // extra
    ASSERT_EQ(body.b.size(), 45u);
    const std::vector<std::uint8_t> bytes = body.Record();
    CByteStream s(bytes);
    CMapTile t;
    t.Read(s, false, false);
    EXPECT_EQ(s.Tell(), bytes.size());
    EXPECT_FALSE(s.IsIncomplete());
    EXPECT_EQ(t.m_riverBits, 0x22);
    EXPECT_EQ(t.m_territory, 35);
    EXPECT_EQ(t.m_good, 2);
    EXPECT_EQ(t.m_art, 0x0305);
    EXPECT_EQ(t.m_legacyBits, 0x12345678);
    EXPECT_EQ(t.m_tribe, 7);
    EXPECT_EQ(t.m_city, 3);
    EXPECT_EQ(t.m_colony, 4);
    EXPECT_EQ(t.m_continent, 5);
    EXPECT_EQ(t.m_victoryLoc, 0);
    EXPECT_EQ(t.m_ruins, 1);
    EXPECT_EQ(t.m_overlayBits, 0x20000001u);
    EXPECT_EQ(t.GetTerrain(), TERRAIN_FOREST);
    EXPECT_EQ(t.GetBaseTerrain(), TERRAIN_GRASSLAND);
    EXPECT_EQ(t.m_flagBits, 0x20008000u);
    EXPECT_EQ(t.m_extra, 99);
    EXPECT_EQ(t.m_unitStack, -1); // not stored
    EXPECT_EQ(Written(t), bytes);
}

TEST(RecordBytes, WorldCharContinentStartColony)
{
    {
        Bytes body;
        for (int i = 0; i < 13; ++i)
            body.I32(100 + i);
        const auto bytes = body.Record();
        CByteStream s(bytes);
        CWorldCharRecord w;
        w.Read(s);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(w.m_values[static_cast<std::size_t>(i)], 100 + i);
        EXPECT_EQ(Written(w), bytes);
    }
    {
        const auto bytes = Bytes().I32(0).I32(77).Record(); // water, 77 tiles
        CByteStream s(bytes);
        CContinentRecord c;
        c.Read(s);
        EXPECT_EQ(c.m_isLand, 0);
        EXPECT_EQ(c.m_tileCount, 77);
        EXPECT_EQ(Written(c), bytes);
    }
    {
        const auto bytes = Bytes().I32(3).I32(4).I32(10).I32(12).Record(); // player 4 at (10, 12)
        CByteStream s(bytes);
        CStartLocRecord r;
        r.Read(s);
        EXPECT_EQ(r.m_ownerType, 3);
        EXPECT_EQ(r.m_ownerIndex, 4);
        EXPECT_EQ(r.m_x, 10);
        EXPECT_EQ(r.m_y, 12);
        EXPECT_EQ(Written(r), bytes);
    }
    {
        const auto bytes = Bytes().I32(1).I32(6).I32(8).I32(14).I32(COLONY_OUTPOST).Record();
        CByteStream s(bytes);
        CColonyRecord r;
        r.Read(s);
        EXPECT_EQ(r.m_ownerType, 1);
        EXPECT_EQ(r.m_ownerIndex, 6);
        EXPECT_EQ(r.m_x, 8);
        EXPECT_EQ(r.m_y, 14);
        EXPECT_EQ(r.m_kind, COLONY_OUTPOST);
        EXPECT_EQ(Written(r), bytes);
    }
}

TEST(RecordBytes, City)
{
    Bytes body;
    body.U8(1).U8(0).Text("Arden", 24).I32(3); // walls, palace, name, owner type
    body.I32(2).I32(9).I32(4);                 // two buildings
    body.I32(1500).I32(2).I32(14);             // culture, owner index, size
    body.I32(6).I32(8);                        // x, y
    body.I32(1).I32(4).I32(1);                 // city level, border level, automatic name
    ASSERT_EQ(body.b.size(), 66u + 4 * 2);
    const auto bytes = body.Record();
    CByteStream s(bytes);
    CCityRecord c;
    c.Read(s);
    EXPECT_EQ(c.m_walls, 1);
    EXPECT_EQ(c.m_palace, 0);
    EXPECT_EQ(c.m_name.Text(), "Arden");
    EXPECT_EQ(c.m_ownerType, 3);
    EXPECT_EQ(c.m_buildings, (std::vector<std::int32_t>{9, 4}));
    EXPECT_EQ(c.m_culture, 1500);
    EXPECT_EQ(c.m_ownerIndex, 2);
    EXPECT_EQ(c.m_size, 14);
    EXPECT_EQ(c.m_x, 6);
    EXPECT_EQ(c.m_y, 8);
    EXPECT_EQ(c.m_cityLevel, 1);
    EXPECT_EQ(c.m_borderLevel, 4);
    EXPECT_EQ(c.m_autoName, 1);
    EXPECT_EQ(Written(c), bytes);
}

TEST(RecordBytes, Unit)
{
    Bytes body;
    body.Text("old", 32).I32(2).I32(3).I32(5).I32(1).I32(
        7);                                       // text, owner type, experience, owner, type, strategy
    body.I32(4).I32(10).Text("Scout", 57).I32(1); // x, y, name, king flag
    ASSERT_EQ(body.b.size(), 121u);
    const auto bytes = body.Record();
    CByteStream s(bytes);
    CMapUnitRecord u;
    u.Read(s);
    EXPECT_EQ(u.m_text.Text(), "old");
    EXPECT_EQ(u.m_ownerType, 2);
    EXPECT_EQ(u.m_experience, 3);
    EXPECT_EQ(u.m_ownerIndex, 5);
    EXPECT_EQ(u.m_unitType, 1);
    EXPECT_EQ(u.m_strategy, 7);
    EXPECT_EQ(u.m_x, 4);
    EXPECT_EQ(u.m_y, 10);
    EXPECT_EQ(u.m_name.Text(), "Scout");
    EXPECT_EQ(u.m_king, 1);
    EXPECT_EQ(Written(u), bytes);
}

TEST(RecordBytes, WorldMapBlock)
{
    CFakeDoc doc; // three goods
    CScenarioMap map;
    map.SetDocument(&doc);
    Bytes body;
    body.I32(3).I32(11).I32(12).I32(13); // goods and their tile counts
    body.I32(4).I32(40).I32(6).I32(9).I32(28).I32(0).I32(
        60); // first water, height, start distance, players, root, reserved, width
    for (int i = 0; i < 32; ++i)
        body.I32(i < 2 ? 100 + i : -1);              // start tiles
    body.I32(4242).I32(WORLD_WRAP_X | WORLD_WRAP_Y); // seed, flags
    ASSERT_EQ(body.b.size(), 168u + 4 * 3);
    const auto bytes = body.Record();
    CByteStream s(bytes);
    map.ReadWmap(s);
    EXPECT_EQ(map.m_goodTileCounts, (std::vector<std::int32_t>{11, 12, 13}));
    EXPECT_EQ(map.m_firstWaterBody, 4);
    EXPECT_EQ(map.m_height, 40);
    EXPECT_EQ(map.m_startDistance, 6);
    EXPECT_EQ(map.m_playerCount, 9);
    EXPECT_EQ(map.m_tileRoot, 28);
    EXPECT_EQ(map.m_reserved, 0);
    EXPECT_EQ(map.m_width, 60);
    EXPECT_EQ(map.m_startTiles[0], 100);
    EXPECT_EQ(map.m_startTiles[1], 101);
    EXPECT_EQ(map.m_startTiles[2], -1);
    EXPECT_EQ(map.m_seed, 4242);
    EXPECT_EQ(map.m_worldFlags, WORLD_WRAP_X | WORLD_WRAP_Y);
    CByteStream out;
    map.WriteWmap(out);
    EXPECT_EQ(out.Data(), bytes);
}

TEST(RecordBytes, CountsGiveTheirEntriesWhenTheRecordEndsEarly)
{
    {
        // A building count of 3 and the record ends before the indices: three empty entries.
        const auto bytes = Bytes().U8(0).U8(0).Text("", 24).I32(2).I32(3).Record();
        CByteStream s(bytes);
        CCityRecord c;
        c.Read(s);
        EXPECT_EQ(c.m_buildings, (std::vector<std::int32_t>{-1, -1, -1}));
        EXPECT_EQ(c.m_x, -1);
        EXPECT_EQ(c.m_size, 1);
    }
    {
        // Only the first of three indices is there.
        const auto bytes = Bytes().U8(0).U8(0).Text("", 24).I32(2).I32(3).I32(8).Record();
        CByteStream s(bytes);
        CCityRecord c;
        c.Read(s);
        EXPECT_EQ(c.m_buildings, (std::vector<std::int32_t>{8, -1, -1}));
    }
    {
        // A huge count costs no more than the most buildings a city can have.
        const auto bytes = Bytes().U8(0).U8(0).Text("", 24).I32(2).I32(0x7FFFFFFF).Record();
        CByteStream s(bytes);
        CCityRecord c;
        c.Read(s);
        EXPECT_EQ(c.m_buildings.size(), static_cast<std::size_t>(CITY_BUILDINGS_MAX));
        EXPECT_EQ(c.m_buildings.front(), -1);
    }
    {
        // More indices than the cap: the fields after all of them still read from their place.
        Bytes body;
        body.U8(0).U8(0).Text("", 24).I32(2).I32(CITY_BUILDINGS_MAX + 2);
        for (int i = 0; i < CITY_BUILDINGS_MAX + 2; ++i)
            body.I32(i);
        body.I32(500).I32(1).I32(3).I32(2).I32(4);
        CByteStream s(body.Record());
        CCityRecord c;
        c.Read(s);
        EXPECT_EQ(c.m_buildings.size(), static_cast<std::size_t>(CITY_BUILDINGS_MAX));
        EXPECT_EQ(c.m_buildings.back(), CITY_BUILDINGS_MAX - 1);
        EXPECT_EQ(c.m_culture, 500);
        EXPECT_EQ(c.m_x, 2);
        EXPECT_EQ(c.m_y, 4);
    }
    {
        // A good count of 5 and no counters: five zeroed counters.
        CFakeDoc doc;
        CScenarioMap map;
        map.SetDocument(&doc);
        map.m_goodTileCounts = {9, 9};
        CByteStream s(Bytes().I32(5).Record());
        map.ReadWmap(s);
        EXPECT_EQ(map.m_goodTileCounts, (std::vector<std::int32_t>(5, 0)));
        map.m_goodTileCounts = {9};
        CByteStream huge(Bytes().I32(0x7FFFFFFF).Record());
        map.ReadWmap(huge);
        EXPECT_EQ(map.m_goodTileCounts.size(), static_cast<std::size_t>(WMAP_GOODS_MAX));
    }
}
