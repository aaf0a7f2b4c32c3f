// The goods, goody-hut, bonus-grassland and start-location steps and the reset commands.
#include "MapTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Goods 0 bonus, 1 luxury, 2 strategic, each allowed only on the given terrains.
void AllowGoods(CFakeDoc& doc, const std::vector<std::vector<int>>& terrainsOfGood)
{
    for (CTerrainRecord& t : doc.terrains)
        for (int g = 0; g < 3; ++g)
            t.SetGoodAllowed(g, false);
    for (std::size_t g = 0; g < terrainsOfGood.size(); ++g)
        for (int t : terrainsOfGood[g])
            doc.terrains[static_cast<std::size_t>(t)].SetGoodAllowed(static_cast<int>(g), true);
}

std::vector<int> TilesWithGood(CScenarioMap& map, int good)
{
    std::vector<int> r;
    for (int i = 0; i < map.GetTileCount(); ++i)
        if (map.TileByIndex(i)->GetGood() == good)
            r.push_back(i);
    return r;
}
} // namespace

TEST(PlacementSteps, StartDistanceExamples)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 100, 100); // wraps in x only
    struct Case
    {
        int dx, dy, distance;
    } cases[] = {{2, 0, 1}, {1, 1, 1}, {2, 2, 2}, {4, 0, 3}, {6, 0, 4}, {3, 1, 2}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(map.StartDistance(10, 10, 10 + c.dx, 10 + c.dy), c.distance) << c.dx << "," << c.dy;
        EXPECT_EQ(map.StartDistance(10 + c.dx, 10 + c.dy, 10, 10), c.distance);
    }
    EXPECT_EQ(map.StartDistance(1, 10, 99, 10), 1);  // across the x wrap
    EXPECT_EQ(map.StartDistance(10, 1, 10, 99), 73); // no y wrap: dy 98, 98 - (49 + 1) / 2
}

TEST(PlacementSteps, GoodsByWeightRatioAndSpacing)
{
    CFakeDoc doc;
    // Bonus on four land terrains (tried every pass), luxury and strategic on grassland only.
    AllowGoods(doc, {{0, 1, 2, 3}, {TERRAIN_GRASSLAND}, {TERRAIN_GRASSLAND}});
    for (CGoodRecord& g : doc.goods)
        g.m_appearanceRatio = 100;
    CScenarioMap map;
    MakeMap(map, doc, 40, 40); // 800 tiles, one continent, 8 players
    int progress = 0;
    map.SetProgressWindow([&] { ++progress; });
    map.m_seed = 1234;
    const int placed = map.PlaceGoods(1);
    EXPECT_EQ(progress, 3);
    // Luxury: 8 * 100 / 100 = 8, weight 1 halves it to 4; the seed tile counts after its
    // cluster, so 4 or 5 tiles.
    const std::vector<int> luxury = TilesWithGood(map, 1);
    EXPECT_GE(luxury.size(), 4u);
    EXPECT_LE(luxury.size(), 5u);
    // Strategic: 4 tiles, none within 25 spiral positions of another.
    const std::vector<int> strategic = TilesWithGood(map, 2);
    ASSERT_EQ(strategic.size(), 4u);
    for (int a : strategic)
        for (int b : strategic)
        {
            int ax = 0, ay = 0, bx = 0, by = 0;
            map.IndexToPos(a, ax, ay);
            map.IndexToPos(b, bx, by);
            EXPECT_TRUE(a == b || map.NeighbourIndex(ax, ay, bx, by, 25) == -1);
        }
    // Bonus passes go on until strategic and bonus tiles reach 800 / 32 = 25.
    EXPECT_EQ(TilesWithGood(map, 0).size(), 21u);
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(map.GetGoodTileCount(g), static_cast<int>(TilesWithGood(map, g).size()));
    EXPECT_EQ(placed, static_cast<int>(luxury.size()) + 4 + 21);

    // The same seed gives the same goods; the reset with the same multiplier as well.
    std::vector<int> before;
    for (const CMapTile& t : map.m_tiles)
        before.push_back(t.GetGood());
    EXPECT_EQ(map.ResetResources(1), placed);
    std::vector<int> after;
    for (const CMapTile& t : map.m_tiles)
        after.push_back(t.GetGood());
    EXPECT_EQ(after, before);
    map.ResetResources(7);
    after.clear();
    for (const CMapTile& t : map.m_tiles)
        after.push_back(t.GetGood());
    EXPECT_NE(after, before);
}

TEST(PlacementSteps, LuxuryAmountsByTerrainWeight)
{
    struct Case
    {
        std::vector<int> terrains;
        std::size_t least, most;
    } cases[] = {
        {{TERRAIN_GRASSLAND}, 4, 5},                 // 8 halved
        {{TERRAIN_GRASSLAND, TERRAIN_PLAINS}, 6, 7}, // 8 * 0.75
        {{}, 0, 0},                                  // weight 0: not placed
        {{TERRAIN_DESERT}, 0, 0},                    // no such terrain on the map: the scan ends
    };
    for (const Case& c : cases)
    {
        CFakeDoc doc;
        AllowGoods(doc, {{}, c.terrains, {}});
        doc.goods[1].m_appearanceRatio = 100;
        CScenarioMap map;
        MakeMap(map, doc, 40, 40);
        for (int i = 0; i < map.GetTileCount(); i += 2)
            map.TileByIndex(i)->Reset(TERRAIN_PLAINS);
        map.ComputeContinents();
        map.m_seed = 99;
        map.PlaceGoods(1);
        const std::vector<int> tiles = TilesWithGood(map, 1);
        EXPECT_GE(tiles.size(), c.least) << c.terrains.size();
        EXPECT_LE(tiles.size(), c.most) << c.terrains.size();
    }
}

TEST(PlacementSteps, GoodyHutsAndBonusGrassland)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc); // 128 tiles: 4 tries
    map.m_seed = 5;
    map.m_worldChar.m_values[CWorldCharRecord::BARBARIANS_RESOLVED] = 1;
    const int huts = map.PlaceGoodyHuts(1);
    int count = 0;
    for (const CMapTile& t : map.m_tiles)
        count += t.HasGoodyHut() ? 1 : 0;
    EXPECT_EQ(count, huts);
    EXPECT_GE(huts, 1);
    EXPECT_LE(huts, 4);
    map.m_worldChar.m_values[CWorldCharRecord::BARBARIANS] = -1;
    EXPECT_EQ(map.ResetGoodyHuts(1), 0);
    for (const CMapTile& t : map.m_tiles)
        EXPECT_FALSE(t.HasGoodyHut());

    // Bonus grassland: grassland bases without a good only.
    for (int i = 0; i < map.GetTileCount(); ++i)
    {
        if (i % 4 == 1)
            map.TileByIndex(i)->Reset(TERRAIN_PLAINS);
        if (i % 4 == 2)
            map.TileByIndex(i)->SetGood(0);
    }
    map.TileByIndex(1)->SetBits(CMapTile::WORD_FLAGS, TFLAG_BONUSGRASS); // cleared by the reset
    const int bonus = map.ResetBonusGrassland(3);
    int flagged = 0;
    for (int i = 0; i < map.GetTileCount(); ++i)
    {
        const CMapTile& t = *map.TileByIndex(i);
        if (!t.IsBonusGrassland())
            continue;
        ++flagged;
        EXPECT_EQ(t.GetBaseTerrain(), TERRAIN_GRASSLAND);
        EXPECT_EQ(t.GetGood(), -1);
    }
    EXPECT_EQ(flagged, bonus);
    EXPECT_GT(bonus, 0);
    EXPECT_LT(bonus, 64);
    std::vector<std::uint32_t> first;
    for (const CMapTile& t : map.m_tiles)
        first.push_back(t.GetFlagBits());
    map.ResetBonusGrassland(3);
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(map.m_tiles[i].GetFlagBits(), first[i]);
}

namespace
{
// Grassland of food 2 (scores as in the start-score tests), 40 x 40, start distance 4. P at
// (10, 10) has a river; Q at (30, 30) has a river and a luxury good near: Q ranks first, P second.
void RankedFixture(CFakeDoc& doc, CScenarioMap& map)
{
    doc.terrains[TERRAIN_GRASSLAND].m_food = 2;
    MakeMap(map, doc, 40, 40);
    map.m_startDistance = 4;
    map.TileAt(10, 10)->AddRiverBits(0x02);
    map.TileAt(30, 30)->AddRiverBits(0x02);
    map.SpiralTile(30, 30, 9)->SetGood(1);
    map.m_seed = 77;
}
} // namespace

TEST(PlacementSteps, StartsTakeTheBestTilesAndPlayerOneTheSpecialPlace)
{
    CFakeDoc doc;
    CScenarioMap map;
    RankedFixture(doc, map);
    ASSERT_GT(map.ScoreStartSite(30, 30), map.ScoreStartSite(10, 10));
    const int p = map.TileIndex(10, 10);
    const int q = map.TileIndex(30, 30);

    map.m_playerCount = 1;
    EXPECT_EQ(map.ResetStartLocations(0), 1);
    EXPECT_EQ(map.m_startTiles[1], q);
    EXPECT_EQ(map.m_startTiles[0], -1);
    EXPECT_EQ(map.m_startTiles[2], -1);

    // Two players: chosen Q then P; player 1 takes place 2 * 2 / 3 + 1 = 2.
    map.m_playerCount = 2;
    EXPECT_EQ(map.ResetStartLocations(0), 2);
    EXPECT_EQ(map.m_startTiles[1], p);
    EXPECT_EQ(map.m_startTiles[2], q);
    ASSERT_EQ(map.m_startLocs.size(), 2u);
    int flagged = 0;
    for (const CMapTile& t : map.m_tiles)
        flagged += t.IsStartLocation() ? 1 : 0;
    EXPECT_EQ(flagged, 2);

    // Not fresh: the set entry stays, only the free one is filled, nothing is reordered.
    map.m_startTiles[2] = -1;
    map.TileAt(30, 30)->ClearBits(CMapTile::WORD_FLAGS, TFLAG_STARTLOC);
    EXPECT_EQ(map.PlaceStartLocations(false, 0, 1, true, 0), 1);
    EXPECT_EQ(map.m_startTiles[1], p);
    EXPECT_EQ(map.m_startTiles[2], q);
}

TEST(PlacementSteps, StartsKeepTheirRulesAndEnd)
{
    CFakeDoc doc;
    CScenarioMap map;
    RankedFixture(doc, map);
    map.m_startDistance = 10;
    map.m_playerCount = 8;
    map.TileAt(20, 20)->SetBits(CMapTile::WORD_OVERLAY, OVL_GOODYHUT);
    ASSERT_EQ(map.ResetStartLocations(12345), 8);
    std::vector<int> starts(map.m_startTiles.begin() + 1, map.m_startTiles.begin() + 9);
    std::set<int> distinct(starts.begin(), starts.end());
    EXPECT_EQ(distinct.size(), 8u);
    for (int s : starts)
    {
        int x = 0, y = 0;
        map.IndexToPos(s, x, y);
        EXPECT_GE(y, 1);
        EXPECT_LE(y, map.m_height - 2);
        EXPECT_FALSE(map.TileByIndex(s)->HasGoodyHut());
        // Passes 0..4 keep starts on one continent more than 10 / 2 apart.
        for (int o : starts)
        {
            int ox = 0, oy = 0;
            map.IndexToPos(o, ox, oy);
            EXPECT_TRUE(o == s || map.StartDistance(x, y, ox, oy) > 5);
        }
    }
    // Two starts fit more than 10 apart, so passes 0..2 place them.
    map.m_playerCount = 2;
    ASSERT_EQ(map.ResetStartLocations(5), 2);
    {
        int ax = 0, ay = 0, bx = 0, by = 0;
        map.IndexToPos(map.m_startTiles[1], ax, ay);
        map.IndexToPos(map.m_startTiles[2], bx, by);
        EXPECT_GT(map.StartDistance(ax, ay, bx, by), 10);
    }
    map.m_playerCount = 8;
    map.ResetStartLocations(12345);
    // The same seed gives the same table.
    const auto table = map.m_startTiles;
    map.ResetStartLocations(12345);
    EXPECT_EQ(map.m_startTiles, table);

    // Coastal starts asked for on a map without water: no start, no stray index.
    map.m_playerCount = 3;
    EXPECT_EQ(map.PlaceStartLocations(true, 0, 1, true, 1), 0);
    for (int e : map.m_startTiles)
        EXPECT_EQ(e, -1);

    // More players than land: the others keep -1.
    CScenarioMap small;
    MakeMap(small, doc, 16, 16, TERRAIN_OCEAN);
    small.TileAt(4, 4)->Reset(TERRAIN_GRASSLAND);
    small.TileAt(10, 10)->Reset(TERRAIN_GRASSLAND);
    small.ComputeContinents();
    small.m_playerCount = 5;
    EXPECT_EQ(small.ResetStartLocations(0), 2);
    EXPECT_EQ(small.m_startLocs.size(), 2u);
    for (int p = 3; p <= 5; ++p)
        EXPECT_EQ(small.m_startTiles[static_cast<std::size_t>(p)], -1);
}

TEST(PlacementSteps, StartsGroupedByContinent)
{
    CFakeDoc doc;
    doc.terrains[TERRAIN_GRASSLAND].m_food = 2;
    CScenarioMap map;
    MakeMap(map, doc, 60, 40, TERRAIN_OCEAN);
    // Two land masses of 10 x 30 columns each.
    for (int y = 4; y < 36; ++y)
        for (int x = y % 2; x < 60; x += 2)
            if ((x >= 4 && x < 24) || (x >= 34 && x < 54))
                map.TileAt(x, y)->Reset(TERRAIN_GRASSLAND);
    map.ComputeContinents();
    map.m_startDistance = 3;
    map.m_playerCount = 6;
    map.m_seed = 3;
    ASSERT_EQ(map.ResetStartLocations(0), 6);
    // Players of one continent have consecutive numbers.
    std::vector<int> continents;
    for (int p = 1; p <= 6; ++p)
        continents.push_back(map.TileByIndex(map.m_startTiles[static_cast<std::size_t>(p)])->GetContinent());
    int changes = 0;
    for (std::size_t i = 1; i < continents.size(); ++i)
        changes += continents[i] != continents[i - 1] ? 1 : 0;
    EXPECT_LE(changes, 1);
}

TEST(PlacementSteps, FirstStartsGoWhereTheLuxuriesAre)
{
    CFakeDoc doc;
    doc.terrains[TERRAIN_GRASSLAND].m_food = 2;
    CScenarioMap map;
    MakeMap(map, doc, 60, 40, TERRAIN_OCEAN);
    for (int y = 4; y < 36; ++y)
        for (int x = y % 2; x < 60; x += 2)
            if ((x >= 4 && x < 24) || (x >= 34 && x < 54))
                map.TileAt(x, y)->Reset(TERRAIN_GRASSLAND);
    map.ComputeContinents();
    map.m_startDistance = 3;
    map.m_playerCount = 1;
    // The best site by far is the river tile P on the west mass; the only luxury lies on the east.
    map.TileAt(14, 20)->AddRiverBits(0x02);
    const int p = map.TileIndex(14, 20);
    ASSERT_EQ(map.ResetStartLocations(0), 1);
    EXPECT_EQ(map.m_startTiles[1], p);
    map.TileAt(44, 20)->SetGood(1);
    ASSERT_EQ(map.ResetStartLocations(0), 1);
    const int east = map.TileAt(44, 20)->GetContinent();
    ASSERT_NE(east, map.TileAt(14, 20)->GetContinent());
    // With one luxury good (L = 1) the first start must lie on its continent.
    EXPECT_EQ(map.TileByIndex(map.m_startTiles[1])->GetContinent(), east);
    // Pass 0 goes on from there, past P, so the second start lies further down the ranking,
    // on the east mass as well.
    map.m_playerCount = 2;
    ASSERT_EQ(map.ResetStartLocations(0), 2);
    EXPECT_EQ(map.TileByIndex(map.m_startTiles[1])->GetContinent(), east);
    EXPECT_EQ(map.TileByIndex(map.m_startTiles[2])->GetContinent(), east);
    // Without the luxury the two best sites are taken: P and the best east one.
    map.TileAt(44, 20)->SetGood(-1);
    ASSERT_EQ(map.ResetStartLocations(0), 2);
    EXPECT_TRUE(map.m_startTiles[1] == p || map.m_startTiles[2] == p);
}

// Goods, goody huts and bonus grassland seed their generator with multiplier × (seed + addend):
// seed s with multiplier m draws as seed m × (s + addend) - addend with multiplier 1, and a seed
// one off draws otherwise.
TEST(PlacementSteps, SeedTableOfGoodsHutsAndBonusGrassland)
{
    struct Step
    {
        const char* name;
        std::uint32_t addend;
        int (CWorldMap::*place)(std::uint32_t);
    } steps[] = {
        {"goods", 98531, &CWorldMap::PlaceGoods},
        {"goody huts", 35534, &CWorldMap::PlaceGoodyHuts},
        {"bonus grassland", 577400, &CWorldMap::PlaceBonusGrassland},
    };
    const auto placed = [](const Step& step, std::uint32_t seed, std::uint32_t multiplier)
    {
        CFakeDoc doc;
        CScenarioMap map;
        MakeMap(map, doc, 60, 40);
        // Grassland and plains in stripes, a sea across the middle rows.
        for (int i = 0; i < map.GetTileCount(); ++i)
        {
            int x = 0, y = 0;
            map.IndexToPos(i, x, y);
            map.TileByIndex(i)->Reset(y >= 18 && y < 22 ? TERRAIN_OCEAN : (x / 6) % 2 ? TERRAIN_PLAINS
                                                                                       : TERRAIN_GRASSLAND);
        }
        map.ComputeContinents();
        map.m_worldChar.m_values[CWorldCharRecord::BARBARIANS_RESOLVED] = 1;
        map.m_seed = static_cast<std::int32_t>(seed);
        (map.*step.place)(multiplier);
        std::vector<std::uint32_t> tiles;
        for (const CMapTile& t : map.m_tiles)
        {
            tiles.push_back(t.GetFlagBits());
            tiles.push_back(t.GetOverlayBits());
            tiles.push_back(static_cast<std::uint32_t>(t.GetGood()));
        }
        return tiles;
    };
    for (const Step& step : steps)
        for (const auto& [seed, multiplier] : {std::pair{7u, 3u}, std::pair{0xFFFFFFF0u, 12345u}})
        {
            SCOPED_TRACE(testing::Message() << step.name << " seed " << seed << " multiplier " << multiplier);
            const std::uint32_t same = multiplier * (seed + step.addend) - step.addend;
            const std::vector<std::uint32_t> tiles = placed(step, seed, multiplier);
            EXPECT_EQ(tiles, placed(step, same, 1));
            EXPECT_NE(tiles, placed(step, same + 1, 1));
        }
}
