/*
 * Replaces, crops, refills or regenerates the map as a whole, and runs the commands that place
 * start locations, resources, huts and bonus grassland afresh. Dimensions come from the world size
 * record, and the tile vector has to be brought into line with them by the caller that changes
 * them. Objects live in lists while tiles hold indices into those lists, so each operation clears
 * or renumbers both sides. The reset commands wipe the old marks before placing new ones, with the
 * tick count as the default source of chance.
 */
#include "Random.h"
#include "ScenarioMap.h"
#include "Ticks.h"
#include "WorldSizeRecord.h"

#include <algorithm>

// The stored choice is clamped to the existing records: a value of 7 with 5 records gives 4.
int CScenarioMap::GetWorldSizeIndex()
{
    const int count = GetRecordCount(tag::WSIZ);
    if (count <= 0)
        return -1;
    return std::clamp(m_worldChar.m_values[CWorldCharRecord::WORLD_SIZE], 0, count - 1);
}

// Changes the width and height but not the tiles, so a caller passing true must resize or swap
// them itself. The player count follows the record unless the document has custom players. Without
// a record nothing changes and the result is false.
bool CScenarioMap::ApplyWorldSize(bool setDimensions)
{
    const CWorldSizeRecord* ws = GetRecord<CWorldSizeRecord>(tag::WSIZ, GetWorldSizeIndex());
    if (!ws)
        return false;
    if (setDimensions)
    {
        m_width = ClampMapSize(ws->m_width);
        m_height = ClampMapSize(ws->m_height);
    }
    m_startDistance = std::clamp(ws->m_startDistance, 1, MAP_SIZE_MAX);
    if (ws->m_playerCount != m_playerCount && !(m_doc && m_doc->HasCustomPlayers()))
    {
        m_playerCount = std::clamp(ws->m_playerCount, MAP_PLAYERS_MIN, MAP_PLAYERS_MAX);
        // The broadcast skips the map itself, so its own objects go here.
        ApplyPlayerCount(m_playerCount);
        CDataRequest r(tag::WMAP, static_cast<std::intptr_t>(0), m_playerCount);
        SendRequest(WMU_SETPLAYERCOUNT, &r);
    }
    return true;
}

void CScenarioMap::ClearObjectLists()
{
    // The size may already be the new one (the world settings set it before the tiles are
    // made again): only tiles that exist are touched.
    for (const CStartLocRecord& s : m_startLocs)
        if (IsOnMap(s.m_x, s.m_y) && static_cast<std::size_t>(TileIndex(s.m_x, s.m_y)) < m_tiles.size())
            TileAt(s.m_x, s.m_y)->m_flagBits &= ~std::uint32_t(TFLAG_STARTLOC);
    for (CMapTile& t : m_tiles)
    {
        t.SetCity(-1);
        t.SetColony(-1);
        t.SetUnitStack(-1);
    }
    // The lists go last, because the loop above needs the start locations to find the flags to
    // clear.
    m_startLocs.clear();
    m_cities.clear();
    m_unitStacks.clear();
    m_colonies.clear();
}

bool CScenarioMap::ClearMap()
{
    // Everything that can fail comes first, so that a failure leaves the map as it was.
    const CWorldSizeRecord* ws = GetRecord<CWorldSizeRecord>(tag::WSIZ, GetWorldSizeIndex());
    if (!ws)
        return false;
    // Clamped in the same way as in ApplyWorldSize, so that the new tiles match the dimensions it
    // sets later. Half of the positions are tiles: 100 by 100 gives 5000.
    const int width = ClampMapSize(ws->m_width);
    const int height = ClampMapSize(ws->m_height);
    std::vector<CMapTile> fresh;
    if (!CreateTiles(fresh, width * height / 2))
        return false;

    // The lists are emptied before ApplyWorldSize, which may remove objects of dropped players
    // while the old tiles are still paired with the new dimensions.
    m_startLocs.clear();
    m_cities.clear();
    m_unitStacks.clear();
    m_colonies.clear();
    ApplyWorldSize(true);
    m_tiles.swap(fresh);
    m_tileCount = static_cast<std::uint16_t>(m_tiles.size());
    m_tileRoot = IntSqrt(m_tileCount);
    ClearGoodCounts(GetRecordCount(tag::GOOD));
    m_worldFlags = WORLD_FLAGS_DEFAULT;
    Fill(TERRAIN_OCEAN, true);
    // The entries below WORLD_SIZE return to 1, while the chosen size itself is kept.
    for (int i = 0; i < CWorldCharRecord::WORLD_SIZE; ++i)
        m_worldChar.m_values[static_cast<std::size_t>(i)] = 1;
    m_seed = static_cast<std::int32_t>(GetTickCount());
    return true;
}

bool CScenarioMap::CropToRect(int x0, int y0, int x1, int y1)
{
    const int width = x1 - x0;
    const int height = y1 - y0;
    // Only a rectangle inside the map, of a valid size, whose corner is a tile maps the kept
    // tiles one to one onto the new lattice.
    if (x0 < 0 || y0 < 0 || x1 > m_width || y1 > m_height || !IsValidMapSize(width) ||
        !IsValidMapSize(height) || (x0 + y0) % 2 != 0 || m_tiles.empty())
        return false;
    std::vector<CMapTile> fresh;
    if (!CreateTiles(fresh, width * height / 2))
        return false;
    const int oldWidth = m_width;
    for (int y = 0; y < height; ++y)
        for (int x = y % 2; x < width; x += 2)
        {
            // A row stores width / 2 tiles. With an old width of 100 and a corner at 10, 4, the
            // new tile 3, 1 comes from 5 * 50 + 13 / 2 = 256.
            const int from = (y + y0) * (oldWidth / 2) + (x + x0) / 2;
            fresh[static_cast<std::size_t>(y * (width / 2) + x / 2)] =
                m_tiles[static_cast<std::size_t>(from)];
        }
    m_width = width;
    m_height = height;
    m_tiles.swap(fresh);
    m_tileCount = static_cast<std::uint16_t>(m_tiles.size());
    m_tileRoot = IntSqrt(m_tileCount);
    ComputeContinents();
    ShiftObjects(x0, y0);
    // The world size may lower the player count; what it removes is found on the new tiles.
    ApplyWorldSize(false);
    // Goods on the tiles cut away are gone, so the counts are taken again.
    RecountGoods();
    return true;
}

// Expects the new width and height to be set already, while the objects still have their old
// positions: an object is kept if its shifted position lies on the new map.
void CScenarioMap::ShiftObjects(int x0, int y0)
{
    auto inside = [&](int x, int y) { return IsOnMap(x - x0, y - y0); };
    // The copied tiles still carry indices into the old lists; the renumbering at the end follows
    // the shortened ones.
    for (CMapTile& t : m_tiles)
    {
        t.SetCity(-1);
        t.SetColony(-1);
        t.SetUnitStack(-1);
    }
    std::erase_if(m_startLocs, [&](const CStartLocRecord& s) { return !inside(s.m_x, s.m_y); });
    for (CStartLocRecord& s : m_startLocs)
        s.SetPosition(s.m_x - x0, s.m_y - y0);
    std::erase_if(m_cities, [&](const CCityRecord& c) { return !inside(c.m_x, c.m_y); });
    for (CCityRecord& c : m_cities)
    {
        c.m_x -= x0;
        c.m_y -= y0;
    }
    // Empty stacks are dropped before front is called, and the first unit decides for the whole
    // stack.
    std::erase_if(m_unitStacks,
                  [&](const CUnitStack& s) { return s.empty() || !inside(s.front().m_x, s.front().m_y); });
    for (CUnitStack& s : m_unitStacks)
        for (CMapUnitRecord& u : s)
        {
            u.m_x -= x0;
            u.m_y -= y0;
        }
    std::erase_if(m_colonies, [&](const CColonyRecord& c) { return !inside(c.m_x, c.m_y); });
    for (CColonyRecord& c : m_colonies)
    {
        c.m_x -= x0;
        c.m_y -= y0;
    }
    RenumberCities(true);
    RenumberStacks();
    RenumberColonies();
}

void CScenarioMap::FillTerrain(int paintKind, bool recompute, bool randomBonus)
{
    // The paint kinds of bonus grassland, snow mountains and pine forest carry their flag.
    Fill(paintKind, recompute);
    if (paintKind != TERRAIN_GRASSLAND || !randomBonus)
        return;
    // About one in three tiles without a resource gets the bonus flag.
    for (CMapTile& t : m_tiles)
        if (t.GetGood() == -1 && MapRand() % 3 == 0)
            t.SetBits(CMapTile::WORD_FLAGS, TFLAG_BONUSGRASS);
}

void CScenarioMap::GenerateRandomMap(std::int32_t seed, bool setDimensions)
{
    // Objects are cleared while the old tiles exist, then the size is set, and the tiles are
    // resized to it before the generator runs.
    ClearObjectLists();
    ApplyWorldSize(setDimensions);
    ResizeTiles();
    // "No seed" becomes one seed, chosen here once and kept in the map.
    const std::int32_t chosen = seed != 0 ? seed : static_cast<std::int32_t>(GetTickCount());
    if (m_generator)
        m_generator(*this, chosen, false, 0);
    else
        Fill(TERRAIN_OCEAN, true);
    // Stored after the generator, so that the map ends up with the seed that was passed to it.
    m_seed = chosen;
    RebuildStartLocations();
}

int CScenarioMap::ResetStartLocations()
{
    return ResetStartLocations(static_cast<std::int32_t>(GetTickCount()));
}

// The list and the tile flags are cleared together, so that no old location survives on one side;
// the list is rebuilt after placing.
int CScenarioMap::ResetStartLocations(std::int32_t seedAddend)
{
    m_startLocs.clear();
    for (CMapTile& t : m_tiles)
        t.ClearBits(CMapTile::WORD_FLAGS, TFLAG_STARTLOC);
    const int placed = PlaceStartLocations(true, seedAddend, 1, true, 0);
    RebuildStartLocations();
    return placed;
}

int CScenarioMap::ResetResources()
{
    return ResetResources(GetTickCount());
}

int CScenarioMap::ResetResources(std::uint32_t multiplier)
{
    for (CMapTile& t : m_tiles)
        t.SetGood(-1);
    const int placed = PlaceGoods(multiplier);
    // The resources have moved, so the colonies are checked against the new ones.
    ValidateColonies();
    return placed;
}

int CScenarioMap::ResetGoodyHuts()
{
    return ResetGoodyHuts(GetTickCount());
}

int CScenarioMap::ResetGoodyHuts(std::uint32_t multiplier)
{
    for (CMapTile& t : m_tiles)
        t.ClearBits(CMapTile::WORD_OVERLAY, OVL_GOODYHUT);
    ResolveRandomChoices();
    return PlaceGoodyHuts(multiplier);
}

int CScenarioMap::ResetBonusGrassland()
{
    return ResetBonusGrassland(GetTickCount());
}

int CScenarioMap::ResetBonusGrassland(std::uint32_t multiplier)
{
    for (CMapTile& t : m_tiles)
        t.ClearBits(CMapTile::WORD_FLAGS, TFLAG_BONUSGRASS);
    return PlaceBonusGrassland(multiplier);
}
