// The generator's placement checks and the start-site score.
#include "GoodRecord.h"
#include "Tag.h"
#include "TerrainRecord.h"
#include "WorldMap.h"

#include <algorithm>

// Fills two tables with record pointers and then points the map at them, so TerrainRecord and
// GoodRecord index a vector instead of looking each record up. The previous pointer is kept so
// that nested scopes unwind in order. The map holds the address of m_records, so the scope has to
// stay where it was built, and records added while it lives are not seen.
CPlacementScope::CPlacementScope(CWorldMap& map) : m_map(map), m_previous(map.m_placementRecords)
{
    const int terrains = std::max(map.GetRecordCount(tag::TERR), 0);
    for (int i = 0; i < terrains; ++i)
        m_records.terrains.push_back(map.GetRecord<CTerrainRecord>(tag::TERR, i));
    const int goods = std::max(map.GetRecordCount(tag::GOOD), 0);
    for (int i = 0; i < goods; ++i)
        m_records.goods.push_back(map.GetRecord<CGoodRecord>(tag::GOOD, i));
    map.m_placementRecords = &m_records;
}

CPlacementScope::~CPlacementScope()
{
    m_map.m_placementRecords = m_previous;
}

// Reads the scope's table while a CPlacementScope lives and the map's records otherwise. On the
// table path a kind out of range gives null, so callers test the result.
const CTerrainRecord* CWorldMap::TerrainRecord(int kind)
{
    if (!m_placementRecords)
        return GetRecord<CTerrainRecord>(tag::TERR, kind);
    const auto& v = m_placementRecords->terrains;
    return kind >= 0 && kind < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(kind)] : nullptr;
}

const CGoodRecord* CWorldMap::GoodRecord(int good)
{
    if (!m_placementRecords)
        return GetRecord<CGoodRecord>(tag::GOOD, good);
    const auto& v = m_placementRecords->goods;
    return good >= 0 && good < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(good)] : nullptr;
}

bool CWorldMap::CanPlaceGoodyHut(int x, int y)
{
    if (!IsOnMap(x, y))
        return false;
    const CMapTile& t = *TileAt(x, y);
    if (t.IsWater() || t.IsStartLocation() || t.HasBarbarianCamp() || t.HasCity() || t.HasColony() ||
        t.HasUnits() || t.GetGood() != -1)
        return false;
    return !WalkSpiral(x, y, 0, SPIRAL_RING3, [](int, int, int, CMapTile& n) { return n.HasGoodyHut(); });
}

bool CWorldMap::CanPlaceBarbarianCamp(int x, int y)
{
    if (!IsOnMap(x, y))
        return false;
    const CMapTile& t = *TileAt(x, y);
    if (t.IsWater() || t.HasGoodyHut() || t.IsStartLocation() || t.HasCity() || t.HasColony() || t.HasUnits())
        return false;
    const CContinentRecord* continent = GetContinent(t.GetContinent());
    if (!continent || continent->m_tileCount <= 74)
        return false;
    // Both distances grow with the map and stop at 4. On a 100 by 100 map c is 4 and d is 1, so no
    // camp may lie in the first 13 * 13 = 169 spiral positions and no territory in the first 5 * 5
    // = 25. Position 0 is the tile itself, which is why the test above need not ask for a camp.
    const int c = std::min(4, (m_width + m_height) / 50);
    const int d = std::min(4, (m_width + m_height) / 200);
    if (WalkSpiral(x, y, 0, (2 * c + 5) * (2 * c + 5),
                   [](int, int, int, CMapTile& n) { return n.HasBarbarianCamp(); }))
        return false;
    return !WalkSpiral(x, y, 0, (2 * d + 3) * (2 * d + 3),
                       [](int, int, int, CMapTile& n) { return n.GetTerritory() != 0; });
}

// Decides from the tile's continent, its terrain and the goods already around it. strict matters
// only for a luxury, which then needs a continent of 75 tiles instead of 37.
bool CWorldMap::CanPlaceGood(int x, int y, int good, bool strict)
{
    if (!IsOnMap(x, y))
        return false;
    const CGoodRecord* record = GoodRecord(good);
    if (!record)
        return false;
    CMapTile& t = *TileAt(x, y);
    const int continent = t.GetContinent();
    if (record->IsLuxury())
    {
        const CContinentRecord* c = GetContinent(continent);
        if (!c || c->m_tileCount < (strict ? 75 : 37))
            return false;
    }
    const CTerrainRecord* terr = TerrainRecord(t.GetTerrain());
    if (!terr || !terr->IsGoodAllowed(good))
        return false;
    if (t.GetGood() != -1 || t.IsBonusGrassland())
        return false;
    int count = SPIRAL_RING1;
    if (record->IsLuxuryOrStrategic())
    {
        // Luxuries and strategic goods look further on larger maps: 100 by 100 gives k = 2 and 9 *
        // 9 = 81 positions. Other goods look at the first ring only.
        const int k = std::min(4, (m_width + m_height) / 100);
        count = (2 * k + 5) * (2 * k + 5);
    }
    const bool strategic = record->IsStrategic();
    const bool refused = WalkSpiral(x, y, 1, count,
                                    [&](int i, int, int, CMapTile& n)
                                    {
                                        const int r = n.GetGood();
                                        if (r == -1 || n.GetContinent() != continent)
                                            return false;
                                        // Next to the tile a different good refuses, and so does
                                        // the same one if it is strategic. Equal luxuries may
                                        // therefore touch, which PlaceGoods needs to grow its
                                        // clusters.
                                        if (i < SPIRAL_RING1)
                                            return r != good || strategic;
                                        // Only luxuries and strategic goods get this far out. A
                                        // strategic good keeps away from its own kind, a luxury
                                        // from the other luxuries.
                                        if (strategic)
                                            return r == good;
                                        if (r == good)
                                            return false;
                                        const CGoodRecord* other = GoodRecord(r);
                                        return other && other->IsLuxury();
                                    });
    if (refused)
        return false;
    if (t.IsWater())
        return WalkSpiral(x, y, 1, SPIRAL_CITY_AREA, [](int, int, int, CMapTile& n) { return !n.IsWater(); });
    return true;
}

namespace
{
struct Yield
{
    int food = 0, shields = 0, commerce = 0, irrigation = 0, mining = 0, road = 0;
};

Yield TerrainYield(const CTerrainRecord* t)
{
    Yield y;
    if (t)
    {
        y.food = t->m_food;
        y.shields = t->m_shields;
        y.commerce = t->m_commerce;
        y.irrigation = t->m_irrigationBonus;
        y.mining = t->m_miningBonus;
        y.road = t->m_roadBonus;
    }
    return y;
}
} // namespace

// Rates a tile as a start site, with 1 as the floor. Unfit sites return 1 rather than an error, so
// PlaceStartLocations keeps them in its ranking and applies its own tests.
int CWorldMap::ScoreStartSite(int x, int y)
{
    if (!IsOnMap(x, y) || CheckCitySite(x, y, 0, true) != 0)
        return 1;
    CMapTile& centre = *TileAt(x, y);
    const CTerrainRecord* base = TerrainRecord(centre.GetBaseTerrain());
    if (!base || base->m_irrigationBonus == 0)
        return 1;

    // One walk over spiral positions 0..76 gathers what every step below asks for: cities
    // within 25, the survey and classes of the city area (21), luxuries and rivers within 45
    // and lakes within 77 (9 for fresh water).
    int countA = 0, countB = 0, land = 0, jungle = 0;
    int n5 = 0, n4 = 0, n3 = 0, n2 = 0, n0 = 0, rivers = 0, luxuries = 0, resources = 0, centreClass = 0;
    bool luxuryNear = false, riverNear = false, lakeNear = false, lakeAdjacent = false;
    const bool cityNear =
        WalkSpiral(x, y, 0, 77,
                   [&](int i, int, int, CMapTile& t)
                   {
                       // The one case that ends the walk early. The counts are then incomplete,
                       // but the method returns 1 without using them.
                       if (i < 25 && t.HasCity())
                           return true;
                       const bool water = t.IsWater();
                       int body = -1;
                       if (water)
                       {
                           const CContinentRecord* c = GetContinent(t.GetContinent());
                           body = c ? c->m_tileCount : -1;
                       }
                       const bool lake = body >= 0 && body < SPIRAL_CITY_AREA;
                       if (lake)
                       {
                           lakeNear = true;
                           lakeAdjacent = lakeAdjacent || i < SPIRAL_RING1;
                       }
                       // Positions come in rising order, so this exit and the next limit rivers
                       // and luxuries to 45 positions and the survey to the city area, while lakes
                       // are still looked for up to position 76.
                       if (i >= 45)
                           return false;
                       riverNear = riverNear || t.HasRiver();
                       const CGoodRecord* good = t.GetGood() != -1 ? GoodRecord(t.GetGood()) : nullptr;
                       luxuryNear = luxuryNear || (good && good->IsLuxury());
                       if (i >= SPIRAL_CITY_AREA)
                           return false;
                       // A good's bonuses count only without a prerequisite technology.
                       const CGoodRecord* g = good && good->m_prerequisiteTech == -1 ? good : nullptr;
                       const CTerrainRecord* own = TerrainRecord(t.GetTerrain());
                       if (i > 0)
                       {
                           const Yield ty = TerrainYield(own);
                           // Food before any improvement: terrain food 1 in a lake gives 2 and
                           // enters countA, and countB if there is a shield as well.
                           const int food = ty.food + (lake ? 1 : 0) + (g ? g->m_foodBonus : 0);
                           if (food > 1)
                           {
                               ++countA;
                               if (ty.shields > 0 || t.IsBonusGrassland() || (g && g->m_shieldBonus > 0))
                                   ++countB;
                           }
                           if (i < SPIRAL_RING1 && !water)
                               ++land;
                           if (t.GetTerrain() == TERRAIN_JUNGLE)
                               ++jungle;
                       }
                       if (good)
                       {
                           // This tests good, not g, so a resource counts even when it has a
                           // prerequisite technology. A luxury in the first ring adds 4 to
                           // resources and 1 to luxuries.
                           if (good->IsLuxuryOrStrategic())
                               resources += i < SPIRAL_RING1 ? 4 : 2;
                           else
                               ++resources;
                           if (good->IsLuxury())
                               ++luxuries;
                       }
                       if (t.HasRiver())
                           ++rivers;
                       const CTerrainRecord* terr = own;
                       if (i == 0 && terr && GetJob(terr->m_workerJob) &&
                           GetJob(terr->m_workerJob)->m_resultTerrain != -1)
                           terr = TerrainRecord(t.GetBaseTerrain());
                       const Yield ty = TerrainYield(terr);
                       // From here the tile is rated as improved, with irrigation and mining both
                       // added: food 2 + 1 and shields 0 + 1 make class 5. The centre's food is
                       // fixed at 2, so centreClass becomes 3 with shields or commerce and 1
                       // without.
                       const int food =
                           i == 0 ? 2 : ty.food + ty.irrigation + (g ? g->m_foodBonus : 0) + (water ? 1 : 0);
                       const int shields = ty.shields + ty.mining + (g ? g->m_shieldBonus : 0) +
                                           (water && body > 20 ? 1 : 0) + (t.IsBonusGrassland() ? 1 : 0);
                       const int commerce = ty.commerce + 2 * ty.road + (g ? g->m_commerceBonus : 0);
                       // The order of the tests matters: a tile without food lands in class 0
                       // however many shields it gives, which leaves class 2 for tiles with food
                       // 1. Class 1 is the remainder and is not counted.
                       int cls = 1;
                       if (food > 2 && shields > 0)
                           cls = 5, ++n5;
                       else if (food > 2 && commerce >= 1)
                           cls = 4, ++n4;
                       else if (food >= 2 && (shields >= 1 || commerce >= 1))
                           cls = 3, ++n3;
                       else if (food < 1)
                           cls = 0, ++n0;
                       else if (shields >= 1 || commerce >= 1)
                           cls = 2, ++n2;
                       if (i == 0)
                           centreClass = cls;
                       return false;
                   });
    if (cityNear || countA == 0)
        return 1;
    const int fresh = lakeAdjacent || centre.HasRiver() ? 4 : 0;

    // The base of 1000000 outweighs the sum added to it, so the divisions below decide most of the
    // rank. With land 4 and no luxury near, 1000000 / 5 = 200000 and 200000 / 16 = 12500.
    int score =
        1000000 + 2 * n5 + n4 + n3 / 2 + n2 / 3 - n0 + rivers + luxuries + centreClass + resources + fresh;
    // land counts at most the eight tiles around the centre, so the divisor stays between 1 and 9.
    score /= 9 - land;
    if (!luxuryNear)
        score /= 16;
    // One jungle tile gives 32 / 20 + 1 = 2, two give 4 and five give 9.
    score /= jungle * 32 / 20 + 1;
    if (countA == 1)
        score /= 64;
    if (countB < 2)
        score /= 128;
    if (fresh == 0)
        score /= riverNear || lakeNear ? 256 : 512;
    switch (centre.GetTerrain())
    {
    case TERRAIN_JUNGLE:
        score /= 1024;
        break;
    case TERRAIN_DESERT:
        score /= 2048;
        break;
    case TERRAIN_TUNDRA:
        score /= 4096;
        break;
    default:
        break;
    }
    // Stacked divisions can reach 0, which is raised to the floor.
    return score > 0 ? score : 1;
}
