/*
 * Answers whether a tile can take a city, colony, unit, resource, start location or overlay, and
 * strips a tile of what it may no longer hold. The site checks return 0 for allowed or a code for
 * the reason, and the yes-or-no methods build on them with conditions of their own. Scenario
 * methods taking coordinates test IsOnMap first, while those taking a tile expect a valid pointer.
 * ValidateTile runs the same checks over what is already there, with again or testCity false so
 * that an item is not refused because of itself.
 */
#include "GoodRecord.h"
#include "RulesRecord.h"
#include "ScenarioMap.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"

namespace
{
const CTerrainRecord* TerrainOf(CWorldMap& map, const CMapTile& tile)
{
    return map.TerrainRecord(tile.GetTerrain());
}
} // namespace

int CMapTile::GetTerrainAfterJob() const
{
    CWorldMap* map = GetCurrentMap();
    return map ? GetTerrainAfterJob(*map) : -1;
}

// Returns -1 when no job applies or the job leaves the terrain as it is. TERRAIN_BASE as a result
// stands for the tile's own base terrain, so it is resolved per tile.
int CMapTile::GetTerrainAfterJob(CWorldMap& map) const
{
    const CTerrainRecord* terr = TerrainOf(map, *this);
    if (!terr)
        return -1;
    const CTerraformJobDef* job = map.GetJob(terr->m_workerJob);
    if (!job || job->m_resultTerrain == -1)
        return -1;
    return job->m_resultTerrain == TERRAIN_BASE ? GetBaseTerrain() : job->m_resultTerrain;
}

int CMapTile::GetPollutedTerrain() const
{
    CWorldMap* map = GetCurrentMap();
    return map ? GetPollutedTerrain(*map) : -1;
}

int CMapTile::GetPollutedTerrain(CWorldMap& map) const
{
    const CTerrainRecord* terr = TerrainOf(map, *this);
    if (!terr)
        return -1;
    return terr->m_pollutionResult == TERRAIN_BASE ? GetBaseTerrain() : terr->m_pollutionResult;
}

// Returns 2 for a tile off the map or occupied, 3 for water and 4 for land whose terrain takes no
// city, 5 with a city next to it and 0 if allowed. colonyOwner is only compared with -1: that
// value ignores a colony on the tile, and any other, 0 included, lets it refuse.
int CWorldMap::CheckCitySite(int x, int y, int colonyOwner, bool testCity)
{
    if (!IsOnMap(x, y))
        return 2;
    const CMapTile& tile = *TileAt(x, y);
    if ((testCity && tile.HasCity()) || (tile.HasColonyIndex() && colonyOwner != -1) ||
        tile.HasBarbarianCamp())
        return 2;
    const CTerrainRecord* terr = TerrainOf(*this, tile);
    if (!terr || !terr->m_allowCities)
        return tile.IsWater() ? 3 : 4;
    // Starts at 1 so that a city on the tile itself does not count as its own neighbour.
    const bool near =
        WalkSpiral(x, y, 1, SPIRAL_RING1, [](int, int, int, CMapTile& t) { return t.HasCity(); });
    return near ? 5 : 0;
}

// The codes follow CheckCitySite, with 1 for a tile that has no luxury or strategic good.
int CWorldMap::CheckColonySite(CMapTile* tile, int, bool testColony)
{
    const CGoodRecord* good = GetRecord<CGoodRecord>(tag::GOOD, tile->GetGood());
    if (!good || !good->IsLuxuryOrStrategic())
        return 1;
    if (tile->HasCity() || (testColony && tile->HasColony()) || tile->HasBarbarianCamp())
        return 2;
    const CTerrainRecord* terr = TerrainOf(*this, *tile);
    if (terr && terr->m_allowColonies)
        return 0;
    return tile->IsWater() ? 3 : 4;
}

int CScenarioMap::CheckCitySite(int x, int y, int colonyOwner, bool testCity)
{
    return CWorldMap::CheckCitySite(x, y, colonyOwner, testCity);
}

int CScenarioMap::CheckColonySite(CMapTile* tile, int reserved, bool testColony)
{
    return CWorldMap::CheckColonySite(tile, reserved, testColony);
}

bool CScenarioMap::IsCityAllowed(int x, int y, bool testCity)
{
    if (!IsOnMap(x, y))
        return false;
    const CMapTile& tile = *TileAt(x, y);
    return !tile.HasColonyIndex() && !tile.HasGoodyHut() && CheckCitySite(x, y, 0, testCity) == 0;
}

bool CScenarioMap::CanPlaceColony(int x, int y, int kind, bool again)
{
    return IsOnMap(x, y) && CanPlaceColonyOnTile(TileAt(x, y), kind, again);
}

// The four structures exclude one another. With again false only the kind being asked about is
// forgiven, which is how an existing one is tested. A colony also needs a resource, through
// CheckColonySite.
bool CScenarioMap::CanPlaceColonyOnTile(CMapTile* tile, int kind, bool again)
{
    if (tile->HasGoodyHut() || tile->HasBarbarianCamp() || tile->HasCity())
        return false;
    const CTerrainRecord* terr = TerrainOf(*this, *tile);
    switch (kind)
    {
    case COLONY_COLONY:
        return !tile->HasAirfield() && !tile->HasRadar() && !tile->HasOutpost() &&
               CheckColonySite(tile, 0, again) == 0;
    case COLONY_AIRFIELD:
        return !tile->HasColony() && !(again && tile->HasAirfield()) && !tile->HasRadar() &&
               !tile->HasOutpost() && terr && terr->m_allowAirfields;
    case COLONY_RADAR:
        return !tile->HasColony() && !tile->HasAirfield() && !(again && tile->HasRadar()) &&
               !tile->HasOutpost() && terr && terr->m_allowRadarTowers;
    case COLONY_OUTPOST:
        return !tile->HasColony() && !tile->HasAirfield() && !tile->HasRadar() &&
               !(again && tile->HasOutpost()) && terr && terr->m_allowOutposts;
    default:
        return false;
    }
}

bool CScenarioMap::CanPlaceUnit(int x, int y, int domain)
{
    if (!IsOnMap(x, y))
        return false;
    const CMapTile& tile = *TileAt(x, y);
    if (tile.HasGoodyHut())
        return false;
    switch (domain)
    {
    case DOMAIN_LAND:
        return !tile.IsWater();
    case DOMAIN_SEA:
        // A ship may stand on land only in a city, so losing the city can make its place invalid.
        return tile.IsWater() || tile.HasCity();
    case DOMAIN_AIR:
        return true;
    default:
        return false;
    }
}

bool CScenarioMap::IsResourceAllowed(int x, int y, int good, bool requireEmpty)
{
    return IsOnMap(x, y) && IsResourceAllowedOnTile(TileAt(x, y), good, requireEmpty);
}

bool CScenarioMap::IsResourceAllowedOnTile(CMapTile* tile, int good, bool requireEmpty)
{
    if (requireEmpty && tile->GetGood() != -1)
        return false;
    const CTerrainRecord* terr = TerrainOf(*this, *tile);
    return terr && terr->IsGoodAllowed(good);
}

bool CScenarioMap::CanPlaceStartLocationOnTile(CMapTile* tile, bool again)
{
    if ((again && tile->IsStartLocation()) || tile->HasGoodyHut() || tile->HasBarbarianCamp())
        return false;
    const CRulesRecord* rules = GetRecord<CRulesRecord>(tag::RULE, 0);
    if (!rules)
        return false;
    // The tile suits if one of the two starting units could stand on it, and an air unit counts
    // for both surfaces. With one land and one sea unit either surface passes; with neither unit
    // usable both flags stay false and the tile is refused.
    bool land = false, water = false;
    for (int unit : {rules->m_startingUnit1, rules->m_startingUnit2})
    {
        if (unit == -1)
            continue;
        const CUnitProtoRecord* proto = GetRecord<CUnitProtoRecord>(tag::PRTO, unit);
        if (!proto)
            continue;
        land = land || proto->m_class == DOMAIN_LAND || proto->m_class == DOMAIN_AIR;
        water = water || proto->m_class == DOMAIN_SEA || proto->m_class == DOMAIN_AIR;
    }
    return tile->IsWater() ? water : land;
}

bool CScenarioMap::IsOverlayAllowed(int x, int y, int kind, int cx, int cy, bool again)
{
    return IsOnMap(x, y) && IsOverlayAllowedOnTile(TileAt(x, y), kind, cx, cy, again);
}

bool CScenarioMap::IsOverlayAllowedOnTile(CMapTile* tile, int kind, int cx, int cy, bool again)
{
    // A river is exempt because a tile that has one can take more of it; its own case tests
    // GetRiverCorners instead.
    if (again && kind != OVERLAY_RIVER && tile->HasOverlay(kind))
        return false;
    const CMapTile& t = *tile;
    auto terr = [&]() { return TerrainOf(*this, t); };
    switch (kind)
    {
    case OVERLAY_RIVER:
        return !t.IsWater() && !(again && GetRiverCorners(cx, cy) == 15);
    case OVERLAY_GOODYHUT:
        return !t.IsWater() && !t.IsStartLocation() && !t.HasBarbarianCamp() && !t.HasCity() &&
               !t.HasColonyIndex() && t.GetRuins() == 0 && !t.HasUnits();
    case OVERLAY_BARBCAMP:
        return !t.IsWater() && !t.IsStartLocation() && !t.HasGoodyHut() && !t.HasCity() &&
               !t.HasColonyIndex() && t.GetRuins() == 0;
    case OVERLAY_FORTRESS:
    case OVERLAY_BARRICADE:
    {
        const CTerrainRecord* r = terr();
        return r && r->m_allowFortresses && !t.HasCity();
    }
    case OVERLAY_IRRIGATION:
    {
        const CTerrainRecord* r = terr();
        return r && r->m_irrigationBonus != 0 && !t.HasCity();
    }
    case OVERLAY_MINE:
    {
        const CTerrainRecord* r = terr();
        return r && r->m_miningBonus != 0 && !t.HasCity();
    }
    case OVERLAY_RAILROAD:
    case OVERLAY_ROAD:
    {
        const CTerrainRecord* r = terr();
        return r && r->m_roadBonus != 0;
    }
    case OVERLAY_POLLUTION:
        return !t.HasCity();
    case OVERLAY_STARTLOC:
        return CanPlaceStartLocationOnTile(tile, again);
    case OVERLAY_COLONY:
    case OVERLAY_AIRFIELD:
    case OVERLAY_RADAR:
    case OVERLAY_OUTPOST:
        // Relies on the four overlay constants running in the same order, without gaps, as their
        // COLONY_ counterparts.
        return CanPlaceColonyOnTile(tile, kind - OVERLAY_COLONY, again);
    case OVERLAY_VICTORYLOC:
        return true;
    case OVERLAY_RUINS:
    {
        const CTerrainRecord* r = terr();
        return r && r->m_allowCities && !t.HasCity() && !t.HasBarbarianCamp() && !t.HasGoodyHut();
    }
    case OVERLAY_CRATER:
        return !t.HasCity() && !t.HasAirfield() && !t.HasBarbarianCamp() && !t.HasGoodyHut() &&
               !t.HasRadar() && !t.HasOutpost() && !t.HasIrrigation() && !t.HasMine() && !t.HasRailroad() &&
               !t.HasFortress() && !t.HasBarricade() && !t.HasRoad();
    default:
        return false;
    }
}

// Works in the order good, overlays, rivers, city, units. Overlays go before the city, so a hut or
// colony sharing its tile falls to the overlay rules and does not cost the city its place. Units
// come last because their right to stand there depends on the city.
void CScenarioMap::ValidateTile(int x, int y)
{
    if (!IsOnMap(x, y))
        return;
    CMapTile* tile = TileAt(x, y);
    const int good = tile->GetGood();
    if (good != -1 && !IsResourceAllowedOnTile(tile, good, false))
    {
        // The per-good count has to change together with the tile.
        tile->SetGood(-1);
        SetGoodTileCount(good, GetGoodTileCount(good) - 1);
    }
    for (int kind = 0; kind < OVERLAY_KIND_COUNT && tile->MayHaveOverlay(); ++kind)
    {
        // The corner values of -1 are not used, since with again false the river case skips
        // GetRiverCorners.
        if (!tile->HasOverlay(kind) || IsOverlayAllowedOnTile(tile, kind, -1, -1, false))
            continue;
        // Start locations and colonies have entries of their own outside the tile, so they go
        // through their removers instead of just losing the overlay.
        if (kind == OVERLAY_STARTLOC)
            RemoveStartLocationAt(x, y);
        else if (kind >= OVERLAY_COLONY && kind <= OVERLAY_OUTPOST && tile->HasColonyIndex() &&
                 tile->GetColony() < static_cast<int>(m_colonies.size()))
            RemoveColony(tile->GetColony(), true);
        else
            tile->ClearOverlay(kind);
    }
    if (!tile->IsWater())
    {
        struct Take
        {
            int dx, dy;
            std::uint8_t theirs, ours;
        };
        // Each entry names a neighbour, the river bit looked for there and the bit this tile gains
        // in return. Entries for opposite offsets carry the same two bits swapped: (1, -1) has
        // 0x20, 0x02 and (-1, 1) has 0x02, 0x20. Keep that symmetry when editing.
        static constexpr Take kTakes[8] = {
            {1, -1, 0x20, 0x02}, {1, 1, 0x80, 0x08}, {-1, 1, 0x02, 0x20}, {-1, -1, 0x08, 0x80},
            {0, -2, 0x10, 0x01}, {2, 0, 0x40, 0x04}, {0, 2, 0x01, 0x10},  {-2, 0, 0x04, 0x40},
        };
        for (const Take& t : kTakes)
        {
            // Wrapped before the IsOnMap test, so on a wrapping map the neighbours across the edge
            // are included.
            const int nx = WrapX(x + t.dx);
            const int ny = WrapY(y + t.dy);
            if (IsOnMap(nx, ny) && (TileAt(nx, ny)->GetRiverBits() & t.theirs))
                tile->AddRiverBits(t.ours);
        }
    }
    if (tile->HasCity() &&
        (tile->HasColonyIndex() || tile->HasGoodyHut() || CheckCitySite(x, y, 0, false) != 0))
    {
        // The index is read before the tile loses it. Units are checked after the removal because
        // ships that relied on the city may now stand on bare land.
        const int c = tile->GetCity();
        if (c < static_cast<int>(m_cities.size()))
            RemoveCityRecord(c);
        tile->SetCity(-1);
        RenumberCities(true);
        ValidateUnits();
    }
    const int stack = tile->GetUnitStack();
    if (stack >= 0 && stack < static_cast<int>(m_unitStacks.size()))
    {
        // Runs from the end down so that removing unit i does not shift the units still to be
        // checked.
        for (int i = static_cast<int>(m_unitStacks[static_cast<std::size_t>(stack)].size()) - 1; i >= 0; --i)
        {
            const CMapUnitRecord& u =
                m_unitStacks[static_cast<std::size_t>(stack)][static_cast<std::size_t>(i)];
            const CUnitProtoRecord* proto = GetRecord<CUnitProtoRecord>(tag::PRTO, u.m_unitType);
            if (!proto || !CanPlaceUnit(x, y, proto->m_class))
            {
                const bool last = m_unitStacks[static_cast<std::size_t>(stack)].size() == 1;
                RemoveUnitFromStack(x, y, stack, i, true);
                if (last)
                    break;
            }
        }
    }
}
