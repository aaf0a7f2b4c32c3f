// The generator's placement checks and the start-site score.
#include "GoodRecord.h"
#include "Tag.h"
#include "TerrainRecord.h"
#include "WorldMap.h"

#include <algorithm>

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
    const int c = std::min(4, (m_width + m_height) / 50);
    const int d = std::min(4, (m_width + m_height) / 200);
    if (WalkSpiral(x, y, 0, (2 * c + 5) * (2 * c + 5),
                   [](int, int, int, CMapTile& n) { return n.HasBarbarianCamp(); }))
        return false;
    return !WalkSpiral(x, y, 0, (2 * d + 3) * (2 * d + 3),
                       [](int, int, int, CMapTile& n) { return n.GetTerritory() != 0; });
}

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
                                        if (i < SPIRAL_RING1)
                                            return r != good || strategic;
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

int CWorldMap::ScoreStartSite(int x, int y)
{
    if (!IsOnMap(x, y) || CheckCitySite(x, y, 0, true) != 0)
        return 1;
    CMapTile& centre = *TileAt(x, y);
    const CTerrainRecord* base = TerrainRecord(centre.GetBaseTerrain());
    if (!base || base->m_irrigationBonus == 0)
        return 1;
    if (WalkSpiral(x, y, 0, 25, [](int, int, int, CMapTile& n) { return n.HasCity(); }))
        return 1;

    // The good's bonuses count only without a prerequisite technology.
    auto goodOf = [&](const CMapTile& t) -> const CGoodRecord* { return GoodRecord(t.GetGood()); };
    auto bonus = [](const CGoodRecord* g) { return g && g->m_prerequisiteTech == -1 ? g : nullptr; };
    auto bodySize = [&](const CMapTile& t)
    {
        const CContinentRecord* c = GetContinent(t.GetContinent());
        return c ? c->m_tileCount : -1;
    };

    int countA = 0, countB = 0;
    WalkSpiral(x, y, 1, SPIRAL_CITY_AREA,
               [&](int, int, int, CMapTile& t)
               {
                   const Yield ty = TerrainYield(TerrainRecord(t.GetTerrain()));
                   const CGoodRecord* g = bonus(goodOf(t));
                   const bool lake = t.IsWater() && bodySize(t) >= 0 && bodySize(t) < 21;
                   const int food = ty.food + (lake ? 1 : 0) + (g ? g->m_foodBonus : 0);
                   if (food > 1)
                   {
                       ++countA;
                       if (ty.shields > 0 || t.IsBonusGrassland() || (g && g->m_shieldBonus > 0))
                           ++countB;
                   }
                   return false;
               });
    if (countA == 0)
        return 1;
    const int fresh = HasFreshWater(x, y) ? 4 : 0;

    int n5 = 0, n4 = 0, n3 = 0, n2 = 0, n0 = 0, rivers = 0, luxuries = 0, resources = 0, centreClass = 0;
    WalkSpiral(x, y, 0, SPIRAL_CITY_AREA,
               [&](int i, int, int, CMapTile& t)
               {
                   const CGoodRecord* good = goodOf(t);
                   if (good)
                   {
                       if (good->IsLuxuryOrStrategic())
                           resources += i < SPIRAL_RING1 ? 4 : 2;
                       else
                           ++resources;
                       if (good->IsLuxury())
                           ++luxuries;
                   }
                   if (t.HasRiver())
                       ++rivers;
                   int kind = t.GetTerrain();
                   const CTerrainRecord* terr = TerrainRecord(kind);
                   if (i == 0 && terr && GetJob(terr->m_workerJob) &&
                       GetJob(terr->m_workerJob)->m_resultTerrain != -1)
                       terr = TerrainRecord(t.GetBaseTerrain());
                   const Yield ty = TerrainYield(terr);
                   const CGoodRecord* g = bonus(good);
                   const int food =
                       i == 0 ? 2
                              : ty.food + ty.irrigation + (g ? g->m_foodBonus : 0) + (t.IsWater() ? 1 : 0);
                   const int shields = ty.shields + ty.mining + (g ? g->m_shieldBonus : 0) +
                                       (t.IsWater() && bodySize(t) > 20 ? 1 : 0) +
                                       (t.IsBonusGrassland() ? 1 : 0);
                   const int commerce = ty.commerce + 2 * ty.road + (g ? g->m_commerceBonus : 0);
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

    int score =
        1000000 + 2 * n5 + n4 + n3 / 2 + n2 / 3 - n0 + rivers + luxuries + centreClass + resources + fresh;
    int land = 0, jungle = 0;
    WalkSpiral(x, y, 1, SPIRAL_CITY_AREA,
               [&](int i, int, int, CMapTile& t)
               {
                   if (i < SPIRAL_RING1 && !t.IsWater())
                       ++land;
                   if (t.GetTerrain() == TERRAIN_JUNGLE)
                       ++jungle;
                   return false;
               });
    score /= 9 - land;
    const bool luxuryNear = WalkSpiral(x, y, 0, 45,
                                       [&](int, int, int, CMapTile& t)
                                       {
                                           const CGoodRecord* g = goodOf(t);
                                           return g && g->IsLuxury();
                                       });
    if (!luxuryNear)
        score /= 16;
    score /= jungle * 32 / 20 + 1;
    if (countA == 1)
        score /= 64;
    if (countB < 2)
        score /= 128;
    if (fresh == 0)
        score /= HasRiverWithin(x, y, 45) || HasLakeWithin(x, y, 77) ? 256 : 512;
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
    return score > 0 ? score : 1;
}
