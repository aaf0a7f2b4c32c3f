/*
 * Keeps the scenario's cities, colonies, unit stacks and start locations in vectors and ties them
 * to the map tiles. A tile stores the index of its city, colony or stack, so erasing a record
 * shifts the later ones and their tiles stay wrong until the matching renumber method has run; a
 * start location is only a flag on the tile and is found by searching. Rules, races, players and
 * unit types are fetched from the document through requests, and without a document the lookups
 * fall back to defaults. City positions, owners, culture and border levels feed
 * RecomputeTerritory, which writes the owner code of each tile.
 */
#include "ScenarioMap.h"

#include "PlayerRecord.h"
#include "RaceRecord.h"
#include "Random.h"
#include "ResString.h"
#include "RulesRecord.h"
#include "UnitProtoRecord.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace
{
constexpr unsigned IDS_OWNER_NONE = 272;
constexpr int kTerritoryRings = 169; // spiral positions of rings 0..6

// Gives the bit number of the one strategy set in the mask, or -1 for none or several; bits from
// kAiStrategyCount up are dropped first. bits & (bits - 1) removes the lowest set bit, so 6 leaves
// 4 and is refused, while 4 leaves 0 and gives 2.
int SingleStrategy(std::uint32_t mask)
{
    const std::uint32_t bits = mask & ((1u << kAiStrategyCount) - 1);
    if (bits == 0 || (bits & (bits - 1)) != 0)
        return -1;
    int n = 0;
    while (!(bits >> n & 1u))
        ++n;
    return n;
}

std::string Lower(const std::string& s)
{
    // Bytes of a double-byte character keep their case; only ASCII letters fold.
    std::string r = s;
    for (std::size_t i = 0; i < r.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(r[i]);
        if (c >= 0x80)
        {
            // Steps over the second byte as well, since in double-byte code pages it can have the
            // value of an ASCII letter. A lead byte at the very end just ends the loop.
            ++i;
            continue;
        }
        r[i] = static_cast<char>(std::tolower(c));
    }
    return r;
}
} // namespace

CScenarioMap::CScenarioMap() = default;
CScenarioMap::~CScenarioMap() = default;

// Without a document nothing is answered, so callers set their output variables to a default
// before they send.
int CScenarioMap::SendRequest(UINT code, CDataRequest* request)
{
    return m_doc ? m_doc->DataRequest(code, request, DRQ_MAP) : 0;
}

void CScenarioMap::UpdateAllViews(std::intptr_t hint)
{
    if (m_doc)
        m_doc->UpdateAllViews(hint);
}

void CScenarioMap::StepProgress()
{
    if (m_progressStep)
        m_progressStep();
}

void CScenarioMap::AddContinent(const CContinentRecord& record)
{
    m_continents.push_back(record);
}

void CScenarioMap::ClearContinents()
{
    m_continents.clear();
    // -1 means not found yet; RemapContinents fills it in only while it has this value.
    m_firstWaterBody = -1;
}

// order[i] names the old index whose record moves to slot i: with {2, 0, 1}, slot 0 gets old
// record 2. The list keeps its length, and slots without a valid source keep their record.
void CScenarioMap::RemapContinents(const std::vector<int>& order)
{
    // A full copy is needed because slots are overwritten while later ones still have to be read.
    const std::vector<CContinentRecord> old = m_continents;
    const int n = std::min(static_cast<int>(order.size()), static_cast<int>(old.size()));
    for (int i = 0; i < n; ++i)
    {
        const int from = order[static_cast<std::size_t>(i)];
        if (from < 0 || from >= static_cast<int>(old.size()))
            continue;
        m_continents[static_cast<std::size_t>(i)] = old[static_cast<std::size_t>(from)];
        if (m_firstWaterBody == -1 && !m_continents[static_cast<std::size_t>(i)].IsLand())
            m_firstWaterBody = i;
    }
}

void CScenarioMap::FreeAll()
{
    CWorldMap::FreeAll();
    ClearContinents();
}

// The pointer goes straight into m_continents, so it must not be kept across AddContinent or
// ClearContinents.
CContinentRecord* CScenarioMap::GetContinent(int i)
{
    return i >= 0 && i < static_cast<int>(m_continents.size()) ? &m_continents[static_cast<std::size_t>(i)]
                                                               : nullptr;
}

// Returns the record count whether or not the index is valid, so an index of -1 with a null out
// serves as a plain count. Out is set to null before the entry is requested, so an unanswered
// request yields null.
int CScenarioMap::QueryRecord(std::uint32_t tagValue, int index, void** out)
{
    int count = 0;
    CDataRequest r(tagValue, &count);
    SendRequest(WMU_GETCOUNT, &r);
    if (index < 0 || index >= count)
    {
        if (out)
            *out = nullptr;
        return count;
    }
    if (out)
    {
        *out = nullptr;
        CDataRequest e(tagValue, static_cast<void*>(out), index);
        SendRequest(WMU_GETENTRY, &e);
    }
    return count;
}

// ---- paint kinds

int CScenarioMap::TerrainBrushOfTile(const CMapTile* tile, bool randomBonus) const
{
    // The checks run from landmark to bonus grass, snow and pine, and the first hit decides; a
    // tile with none of them is painted as its plain terrain.
    const int t = tile->GetTerrain();
    if (tile->IsLandmark())
    {
        // The place in this table, not the terrain value, is added to PAINT_LANDMARK_FIRST:
        // terrain 5 is entry 3 and gives PAINT_LANDMARK_FIRST + 3. A landmark on a terrain not
        // listed falls through to the checks below.
        static constexpr int kLandmarkTerrain[7] = {0, 1, 2, 5, 6, 7, 12};
        for (int i = 0; i < 7; ++i)
            if (kLandmarkTerrain[i] == t)
                return PAINT_LANDMARK_FIRST + i;
    }
    // With randomBonus the bonus is left out of the answer, as ApplyTerrainBrush in that mode
    // rolls for it itself.
    if (t == TERRAIN_GRASSLAND && tile->IsBonusGrassland())
        return randomBonus ? static_cast<int>(TERRAIN_GRASSLAND) : static_cast<int>(PAINT_BONUSGRASS);
    if (tile->IsSnowMountain())
        return PAINT_SNOWMOUNTAINS;
    if (tile->IsPineForest())
        return PAINT_PINEFOREST;
    return t;
}

// Changes only the variant flags of the tile and returns the terrain, which the caller still has
// to set. The old variant flags are cleared first so that none survives under the new kind.
int CScenarioMap::ApplyTerrainBrush(int kind, CMapTile* tile, bool randomBonus)
{
    tile->m_flagBits &= ~std::uint32_t(TFLAG_BONUSGRASS | TFLAG_SNOW | TFLAG_PINE | TFLAG_LANDMARK);
    int terrain = kind;
    std::uint32_t flags = 0;
    TranslatePaintKind(kind, terrain, flags);
    tile->m_flagBits |= flags;
    // One chance in three. The draw stands last in the condition, so MapRand is called only for
    // plain grassland without a good; moving it would shift the numbers that later draws receive.
    if (kind == TERRAIN_GRASSLAND && randomBonus && tile->GetGood() == -1 && MapRand() % 3 == 0)
        tile->m_flagBits |= TFLAG_BONUSGRASS;
    return terrain;
}

// ---- owners

void CScenarioMap::GetOwnerName(CMapOwner& owner)
{
    std::string name;
    switch (owner.m_nType)
    {
    case OWNER_TRIBE:
    {
        // Tribes are asked for under the race tag too; the request code is what tells a tribe name
        // from a race name.
        CDataRequest r(tag::RACE, &name, owner.m_nIndex);
        SendRequest(WMU_GETTRIBENAME, &r);
        break;
    }
    case OWNER_RACE:
    {
        CDataRequest r(tag::RACE, &name, owner.m_nIndex);
        SendRequest(WMU_GETNAME, &r);
        break;
    }
    case OWNER_PLAYER:
    {
        CDataRequest r(tag::LEAD, &name, owner.m_nIndex);
        SendRequest(WMU_GETNAME, &r);
        break;
    }
    default:
        // Resets the type and index along with the name, and returns early so that the empty name
        // below does not replace the resource text.
        owner.SetFromResource(OWNER_NONE, 0, IDS_OWNER_NONE);
        return;
    }
    owner.SetName(name);
}

// The first match decides: territory if asked for and set, then city, units, barbarian camp, start
// location and colony. An index beyond its vector counts as no match, so the search goes on. A
// null tile gives a default owner with no name looked up.
CMapOwner CScenarioMap::GetOwnerOfTile(CMapTile* tile, bool byTerritory)
{
    CMapOwner owner;
    if (!tile)
        return owner;
    if (byTerritory && tile->GetTerritory() != 0)
        owner = CMapOwner::FromTerritory(tile->GetTerritory());
    else if (tile->HasCity() && tile->GetCity() < static_cast<int>(m_cities.size()))
    {
        const CCityRecord& c = m_cities[static_cast<std::size_t>(tile->GetCity())];
        owner = CMapOwner(c.m_ownerType, c.m_ownerIndex);
    }
    else if (tile->HasUnits() && tile->GetUnitStack() < static_cast<int>(m_unitStacks.size()) &&
             !m_unitStacks[static_cast<std::size_t>(tile->GetUnitStack())].empty())
    {
        // The first unit speaks for the whole stack; the check for an empty stack is what makes
        // front() valid.
        const CMapUnitRecord& u = m_unitStacks[static_cast<std::size_t>(tile->GetUnitStack())].front();
        owner = CMapOwner(u.m_ownerType, u.m_ownerIndex);
    }
    else if (tile->HasBarbarianCamp())
        owner = CMapOwner(OWNER_TRIBE, tile->GetBarbarianTribe());
    else if (tile->IsStartLocation() && FindStartLocationOfTile(tile) >= 0)
    {
        const CStartLocRecord& s = m_startLocs[static_cast<std::size_t>(FindStartLocationOfTile(tile))];
        owner = CMapOwner(s.m_ownerType, s.m_ownerIndex);
    }
    else if (tile->HasColonyIndex() && tile->GetColony() < static_cast<int>(m_colonies.size()))
    {
        const CColonyRecord& c = m_colonies[static_cast<std::size_t>(tile->GetColony())];
        owner = CMapOwner(c.m_ownerType, c.m_ownerIndex);
    }
    GetOwnerName(owner);
    return owner;
}

CMapOwner CScenarioMap::GetTileOwner(int x, int y, bool byTerritory)
{
    return IsOnMap(x, y) ? GetOwnerOfTile(TileAt(x, y), byTerritory) : CMapOwner();
}

void CScenarioMap::SetTileOwner(int x, int y, const CMapOwner& owner)
{
    if (IsOnMap(x, y))
        SetOwnerOfTile(TileAt(x, y), owner, x, y);
}

// Unlike GetOwnerOfTile, which stops at the first match, this gives the owner to everything on the
// tile that can have one. The tile must not be null.
void CScenarioMap::SetOwnerOfTile(CMapTile* tile, const CMapOwner& owner, int, int)
{
    if (tile->HasUnits() && tile->GetUnitStack() < static_cast<int>(m_unitStacks.size()))
        for (CMapUnitRecord& u : m_unitStacks[static_cast<std::size_t>(tile->GetUnitStack())])
        {
            u.m_ownerType = owner.m_nType;
            u.m_ownerIndex = owner.m_nIndex;
        }
    if (tile->HasBarbarianCamp())
        tile->SetBarbarianTribe(owner.m_nIndex);
    const int s = FindStartLocationOfTile(tile);
    if (s >= 0)
    {
        m_startLocs[static_cast<std::size_t>(s)].m_ownerType = owner.m_nType;
        m_startLocs[static_cast<std::size_t>(s)].m_ownerIndex = owner.m_nIndex;
    }
    if (tile->HasColonyIndex() && tile->GetColony() < static_cast<int>(m_colonies.size()))
    {
        m_colonies[static_cast<std::size_t>(tile->GetColony())].m_ownerType = owner.m_nType;
        m_colonies[static_cast<std::size_t>(tile->GetColony())].m_ownerIndex = owner.m_nIndex;
    }
    if (tile->HasCity() && tile->GetCity() < static_cast<int>(m_cities.size()))
    {
        m_cities[static_cast<std::size_t>(tile->GetCity())].m_ownerType = owner.m_nType;
        m_cities[static_cast<std::size_t>(tile->GetCity())].m_ownerIndex = owner.m_nIndex;
        // Territory follows city owners, so it is recomputed only when a city changed hands, and
        // before the views are refreshed.
        RecomputeTerritory();
    }
    UpdateAllViews(HINT_MINIMAP);
}

// Gives a colour number, or -1 when there is no owner or the race record cannot be had.
int CScenarioMap::GetOwnerColour(int x, int y, bool byTerritory)
{
    const CMapOwner owner = GetTileOwner(x, y, byTerritory);
    const bool custom = m_doc && m_doc->HasCustomPlayers();
    switch (owner.m_nType)
    {
    case OWNER_TRIBE:
    {
        // All tribes share the default colour of race 0, whatever their index.
        const CRaceRecord* r = GetRecord<CRaceRecord>(tag::RACE, 0);
        return r ? r->m_defaultColour : -1;
    }
    case OWNER_RACE:
    {
        const CRaceRecord* race = GetRecord<CRaceRecord>(tag::RACE, owner.m_nIndex);
        if (!race)
            return -1;
        if (custom)
        {
            const int players = GetRecordCount(tag::LEAD);
            for (int i = 0; i < players; ++i)
            {
                const CPlayerRecord* p = GetRecord<CPlayerRecord>(tag::LEAD, i);
                // The first player with this race decides: its own colour if it has custom data,
                // otherwise the default colour of the race. The alternate colour is used only if
                // no player has the race or there are no custom players.
                if (p && p->m_race == owner.m_nIndex)
                    return p->m_customData ? p->m_colour : race->m_defaultColour;
            }
        }
        return race->m_alternateColour;
    }
    case OWNER_PLAYER:
    {
        if (custom)
        {
            const CPlayerRecord* p = GetRecord<CPlayerRecord>(tag::LEAD, owner.m_nIndex);
            if (p && p->m_customData)
                return p->m_colour;
            if (p)
                if (const CRaceRecord* race = GetRecord<CRaceRecord>(tag::RACE, p->m_race))
                    return race->m_defaultColour;
        }
        // Counts down from 31, so player 0 gets 31 and player 3 gets 28. Custom games also end up
        // here when the player record or its race is missing.
        return 31 - owner.m_nIndex;
    }
    default:
        return -1;
    }
}

void* CScenarioMap::LookUpOwnerColourImage(int x, int y, bool byTerritory)
{
    // The colour number serves as the index of the requested image. The request goes to the
    // document with DRQ_ANY, so it cannot use SendRequest, which passes DRQ_MAP.
    const int c = GetOwnerColour(x, y, byTerritory);
    if (c < 0 || !m_doc)
        return nullptr;
    void* image = nullptr;
    CDataRequest r(tag::LEAD, static_cast<void*>(&image), c);
    m_doc->DataRequest(WMU_GETARTSTRIP, &r, DRQ_ANY);
    return image;
}

// ---- cities

int CScenarioMap::AddCity(int x, int y, int sizeLevel, const CMapOwner& owner)
{
    // At 32767 cities no more are added, so the highest index is 32766.
    if (!IsOnMap(x, y) || m_cities.size() >= 0x7FFF)
        return -1;
    CCityRecord city;
    city.m_x = x;
    city.m_y = y;
    city.m_ownerType = owner.m_nType;
    city.m_ownerIndex = owner.m_nIndex;
    if (sizeLevel == 1 || sizeLevel == 2)
    {
        const CRulesRecord* rules = GetRecord<CRulesRecord>(tag::RULE, 0);
        const int maxSize = rules ? (sizeLevel == 1 ? rules->m_level1MaxSize : rules->m_level2MaxSize) : 0;
        // One above the largest size of the given level: a limit of 6 gives size 7. Without rules
        // the result is 1. Other size levels keep the defaults of the record.
        city.m_size = std::clamp(maxSize + 1, 1, 255);
        city.m_cityLevel = sizeLevel;
    }
    bool automatic = false;
    city.m_name.SetText(MakeCityName(owner, automatic));
    city.m_autoName = automatic ? 1 : 0;
    m_cities.push_back(city);
    const int index = static_cast<int>(m_cities.size()) - 1;
    CMapTile* tile = TileAt(x, y);
    tile->SetCity(index);
    if (tile->GetTerrainAfterJob(*this) != -1)
        tile->SetTerrainOn(this, tile->GetBaseTerrain(), x, y);
    tile = TileAt(x, y);
    tile->ClearBits(CMapTile::WORD_OVERLAY, 0xF00001FCu);
    const int s = FindStartLocation(x, y);
    // A start location without an owner takes over that of the first city, colony or unit placed
    // on it; one that has an owner keeps it.
    if (s >= 0 && m_startLocs[static_cast<std::size_t>(s)].m_ownerType == OWNER_NONE)
    {
        m_startLocs[static_cast<std::size_t>(s)].m_ownerType = owner.m_nType;
        m_startLocs[static_cast<std::size_t>(s)].m_ownerIndex = owner.m_nIndex;
    }
    // Reads the index back, so the caller gets -1 if the terrain change above took the city off
    // the tile.
    return tile->GetCity() == index ? index : -1;
}

// The tile is cleared only if it still points to this city. After the erase later cities move down
// by one: with city 2 gone, old city 3 is number 2 while its tile still says 3.
void CScenarioMap::RemoveCityRecord(int n)
{
    if (n < 0 || n >= static_cast<int>(m_cities.size()))
        return;
    const CCityRecord& c = m_cities[static_cast<std::size_t>(n)];
    if (IsOnMap(c.m_x, c.m_y) && TileAt(c.m_x, c.m_y)->GetCity() == n)
        TileAt(c.m_x, c.m_y)->SetCity(-1);
    m_cities.erase(m_cities.begin() + n);
}

// With renumber off, the caller must run RenumberCities once its deletions are done. ValidateUnits
// comes last so that it meets tiles with correct city numbers.
void CScenarioMap::DeleteCity(int n, bool renumber)
{
    RemoveCityRecord(n);
    if (renumber)
    {
        RenumberCities(true);
        ValidateUnits();
    }
}

// Writes only to tiles of cities still in the list, so the tile of a removed city must have been
// cleared before.
void CScenarioMap::RenumberCities(bool recompute)
{
    for (std::size_t i = 0; i < m_cities.size(); ++i)
        if (IsOnMap(m_cities[i].m_x, m_cities[i].m_y))
            TileAt(m_cities[i].m_x, m_cities[i].m_y)->SetCity(static_cast<int>(i));
    if (recompute)
        RecomputeTerritory();
}

// The city numbered except is skipped, so a city can be checked against the others without
// clashing with its own name. Case is ignored for ASCII letters.
bool CScenarioMap::IsCityNameUnique(const std::string& name, int except) const
{
    const std::string key = Lower(name);
    for (std::size_t i = 0; i < m_cities.size(); ++i)
        if (static_cast<int>(i) != except && Lower(m_cities[i].m_name.Text()) == key)
            return false;
    return true;
}

void CScenarioMap::UpdateCityBorders(int n)
{
    if (n < 0 || n >= static_cast<int>(m_cities.size()))
        return;
    const CRulesRecord* rules = GetRecord<CRulesRecord>(tag::RULE, 0);
    // The costly recomputation runs only when the border level is reported as changed; without
    // rules the factor is 1.
    if (m_cities[static_cast<std::size_t>(n)].UpdateBorderLevel(rules ? rules->m_borderFactor : 1))
        RecomputeTerritory();
}

// ---- start locations

void CScenarioMap::AddStartLocation(int x, int y, const CMapOwner& owner)
{
    if (!IsOnMap(x, y))
        return;
    CStartLocRecord s;
    s.m_ownerType = owner.m_nType;
    s.m_ownerIndex = owner.m_nIndex;
    s.SetPosition(x, y);
    m_startLocs.push_back(s);
    // Only a flag is kept here, so start locations need no renumbering after a removal.
    TileAt(x, y)->m_flagBits |= TFLAG_STARTLOC;
}

// Takes the tile flags as the truth and builds new records in tile index order. Only positions can
// be recovered this way; owners return to the record's default.
void CScenarioMap::RebuildStartLocations()
{
    std::vector<CStartLocRecord> fresh;
    const int n = static_cast<int>(m_tiles.size());
    for (int i = 0; i < n; ++i)
        if (m_tiles[static_cast<std::size_t>(i)].IsStartLocation())
        {
            CStartLocRecord s;
            int x = 0, y = 0;
            IndexToPos(i, x, y);
            s.SetPosition(x, y);
            fresh.push_back(s);
        }
    m_startLocs.swap(fresh);
}

void CScenarioMap::RemoveStartLocRecord(int n)
{
    if (n < 0 || n >= static_cast<int>(m_startLocs.size()))
        return;
    const CStartLocRecord& s = m_startLocs[static_cast<std::size_t>(n)];
    // The flag must be cleared before the erase, because s refers to the element that is about to
    // go.
    if (IsOnMap(s.m_x, s.m_y))
        TileAt(s.m_x, s.m_y)->m_flagBits &= ~std::uint32_t(TFLAG_STARTLOC);
    m_startLocs.erase(m_startLocs.begin() + n);
}

void CScenarioMap::RemoveStartLocation(int n)
{
    RemoveStartLocRecord(n);
}

void CScenarioMap::RemoveStartLocationAt(int x, int y)
{
    const int n = FindStartLocation(x, y);
    if (n >= 0)
        RemoveStartLocRecord(n);
    else if (IsOnMap(x, y)) // a flag without its record
        TileAt(x, y)->m_flagBits &= ~std::uint32_t(TFLAG_STARTLOC);
}

int CScenarioMap::FindStartLocation(int x, int y)
{
    if (!IsOnMap(x, y))
        return -1;
    return FindStartLocationOfTile(TileAt(x, y));
}

// Compares addresses, so the tile must be the one stored in this map; a copy is never found. If
// two records share a tile, the lower index is returned.
int CScenarioMap::FindStartLocationOfTile(const CMapTile* tile)
{
    for (std::size_t i = 0; i < m_startLocs.size(); ++i)
    {
        const CStartLocRecord& s = m_startLocs[i];
        if (IsOnMap(s.m_x, s.m_y) && TileAt(s.m_x, s.m_y) == tile)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- colonies

int CScenarioMap::AddColony(int x, int y, const CMapOwner& owner, int kind)
{
    if (!IsOnMap(x, y) || m_colonies.size() >= 0x7FFF || kind < 0 || kind >= COLONY_KIND_COUNT)
        return -1;
    CColonyRecord c;
    c.m_ownerType = owner.m_nType;
    c.m_ownerIndex = owner.m_nIndex;
    c.m_x = x;
    c.m_y = y;
    c.m_kind = kind;
    m_colonies.push_back(c);
    const int index = static_cast<int>(m_colonies.size()) - 1;
    CMapTile* tile = TileAt(x, y);
    tile->SetColony(index);
    // A plain colony is known by its index alone, so bits of an earlier structure are removed; the
    // other kinds add their own bit.
    if (kind == COLONY_COLONY)
        tile->m_overlayBits &= ~std::uint32_t(OVL_COLONYBITS);
    else
    {
        // Indexed by kind. The check on entry lets through each kind below COLONY_KIND_COUNT, so
        // the table has to grow along with that constant.
        static constexpr std::uint32_t kBits[4] = {0, OVL_AIRFIELD, OVL_RADAR, OVL_OUTPOST};
        tile->SetBits(CMapTile::WORD_OVERLAY, kBits[kind]);
    }
    const int s = FindStartLocation(x, y);
    if (s >= 0 && m_startLocs[static_cast<std::size_t>(s)].m_ownerType == OWNER_NONE)
    {
        m_startLocs[static_cast<std::size_t>(s)].m_ownerType = owner.m_nType;
        m_startLocs[static_cast<std::size_t>(s)].m_ownerIndex = owner.m_nIndex;
    }
    return index;
}

void CScenarioMap::ClearTileColony(CMapTile& tile)
{
    tile.SetColony(-1);
    tile.m_overlayBits &= ~std::uint32_t(OVL_COLONYBITS);
}

void CScenarioMap::RemoveColonyRecord(int n)
{
    if (n < 0 || n >= static_cast<int>(m_colonies.size()))
        return;
    const CColonyRecord& c = m_colonies[static_cast<std::size_t>(n)];
    if (IsOnMap(c.m_x, c.m_y))
        ClearTileColony(*TileAt(c.m_x, c.m_y));
    m_colonies.erase(m_colonies.begin() + n);
}

// Passing false leaves tiles of later colonies one number too high, which suits several removals
// in a row if RenumberColonies follows.
void CScenarioMap::RemoveColony(int n, bool renumber)
{
    RemoveColonyRecord(n);
    if (renumber)
        RenumberColonies();
}

void CScenarioMap::RenumberColonies()
{
    for (std::size_t i = 0; i < m_colonies.size(); ++i)
        if (IsOnMap(m_colonies[i].m_x, m_colonies[i].m_y))
            TileAt(m_colonies[i].m_x, m_colonies[i].m_y)->SetColony(static_cast<int>(i));
}

// Compares the stored coordinates as they are, without wrapping, so x and y must be in the same
// form as when the colony was added.
int CScenarioMap::FindColony(int x, int y) const
{
    for (std::size_t i = 0; i < m_colonies.size(); ++i)
        if (m_colonies[i].m_x == x && m_colonies[i].m_y == y)
            return static_cast<int>(i);
    return -1;
}

// ---- units

void CScenarioMap::AddUnit(int x, int y, int unitType, const CMapOwner& owner)
{
    if (!IsOnMap(x, y))
        return;
    CMapUnitRecord u;
    u.m_ownerType = owner.m_nType;
    u.m_ownerIndex = owner.m_nIndex;
    u.m_x = x;
    u.m_y = y;
    u.m_unitType = unitType;
    const CUnitProtoRecord* proto = GetRecord<CUnitProtoRecord>(tag::PRTO, unitType);
    // A strategy is preset only when the unit type allows exactly one; with several, or an unknown
    // type, it stays -1.
    u.m_strategy = proto ? SingleStrategy(proto->m_aiStrategies) : -1;
    AddUnitRecord(u);
    const int s = FindStartLocation(x, y);
    if (s >= 0 && m_startLocs[static_cast<std::size_t>(s)].m_ownerType == OWNER_NONE)
    {
        m_startLocs[static_cast<std::size_t>(s)].m_ownerType = owner.m_nType;
        m_startLocs[static_cast<std::size_t>(s)].m_ownerIndex = owner.m_nIndex;
    }
}

// Units on a tile share one stack in the order they were added. A stack index outside the vector
// counts as no stack, so a new one is started and its number written to the tile.
void CScenarioMap::AddUnitRecord(const CMapUnitRecord& unit)
{
    if (!IsOnMap(unit.m_x, unit.m_y))
        return;
    CMapTile* tile = TileAt(unit.m_x, unit.m_y);
    const int s = tile->GetUnitStack();
    if (s >= 0 && s < static_cast<int>(m_unitStacks.size()))
    {
        m_unitStacks[static_cast<std::size_t>(s)].push_back(unit);
        return;
    }
    m_unitStacks.emplace_back(1, unit);
    tile->SetUnitStack(static_cast<int>(m_unitStacks.size()) - 1);
}

void CScenarioMap::RemoveUnit(int x, int y, int i, bool renumber)
{
    if (!IsOnMap(x, y))
        return;
    RemoveUnitFromStack(x, y, TileAt(x, y)->GetUnitStack(), i, renumber);
}

void CScenarioMap::RemoveUnitFromStack(int x, int y, int stack, int i, bool renumber)
{
    if (stack < 0 || stack >= static_cast<int>(m_unitStacks.size()))
        return;
    CUnitStack& s = m_unitStacks[static_cast<std::size_t>(stack)];
    if (i < 0 || i >= static_cast<int>(s.size()))
        return;
    s.erase(s.begin() + i);
    // An emptied stack is removed at once, and s is no longer valid after that. RemoveStack clears
    // the tile's index, so the tile stops counting as occupied.
    if (s.empty())
        RemoveStack(x, y, stack, renumber);
}

void CScenarioMap::RemoveStack(int x, int y, int stack, bool renumber)
{
    if (stack < 0 || stack >= static_cast<int>(m_unitStacks.size()))
        return;
    if (IsOnMap(x, y) && TileAt(x, y)->GetUnitStack() == stack)
        TileAt(x, y)->SetUnitStack(-1);
    m_unitStacks.erase(m_unitStacks.begin() + stack);
    // Without this step the tiles of later stacks point one too high, and a unit added there would
    // join the wrong stack.
    if (renumber)
        RenumberStacks();
}

// Finds the tile through the first unit, which relies on all units of a stack standing on the same
// tile. Empty stacks have no position and are skipped.
void CScenarioMap::RenumberStacks()
{
    for (std::size_t i = 0; i < m_unitStacks.size(); ++i)
    {
        const CUnitStack& s = m_unitStacks[i];
        if (!s.empty() && IsOnMap(s.front().m_x, s.front().m_y))
            TileAt(s.front().m_x, s.front().m_y)->SetUnitStack(static_cast<int>(i));
    }
}

int CScenarioMap::GetUnitCount(int x, int y)
{
    if (!IsOnMap(x, y))
        return 0;
    const int s = TileAt(x, y)->GetUnitStack();
    return s >= 0 && s < static_cast<int>(m_unitStacks.size())
               ? static_cast<int>(m_unitStacks[static_cast<std::size_t>(s)].size())
               : 0;
}

int CScenarioMap::GetTotalUnitCount() const
{
    std::size_t n = 0;
    for (const CUnitStack& s : m_unitStacks)
        n += s.size();
    return static_cast<int>(n);
}

// The unit's own name goes before that of its type; an unknown type gives an empty string.
std::string CScenarioMap::GetUnitName(const CMapUnitRecord& unit)
{
    if (!unit.m_name.IsEmpty())
        return unit.m_name.Text();
    const CUnitProtoRecord* proto = GetRecord<CUnitProtoRecord>(tag::PRTO, unit.m_unitType);
    return proto ? proto->m_name.Text() : std::string();
}

// ---- territory

void CScenarioMap::RecomputeTerritory()
{
    // Works in four steps: pick the winning city for each tile, write the owner codes, fill
    // enclosed gaps, and wipe what is left of the old territory. It reads city indices from the
    // tiles, so cities must be renumbered before it runs.
    const int n = static_cast<int>(m_tiles.size());
    if (n == 0)
        return;
    // Coverage is gathered from the cities outwards, ring position by ring position, so that
    // each tile meets its covering cities in the same spiral order as a walk from the tile.
    // The scratch mark is this pass's own; one read from a file would wipe a covered tile.
    for (CMapTile& t : m_tiles)
        t.m_flagBits &= ~std::uint32_t(TFLAG_TERRITORYMARK);
    // The city that holds each tile so far, and below it the squared distance at which it got the
    // tile. That distance is kept in a byte, so offsets in the spiral walk must not exceed 255
    // squared.
    std::vector<int> candidate(static_cast<std::size_t>(n), -1);
    std::vector<std::uint8_t> candidateRing(static_cast<std::size_t>(n), 0);
    const int cityCount = static_cast<int>(m_cities.size());
    // How far each city's border reaches (squared), -1 for a city not on its tile: the same for
    // every ring position.
    std::vector<int> reach(static_cast<std::size_t>(cityCount), -1);
    for (int c = 0; c < cityCount; ++c)
    {
        const CCityRecord& city = m_cities[static_cast<std::size_t>(c)];
        // A city whose tile names another index keeps a reach of -1, and since r2 is never
        // negative it then claims nothing.
        if (IsOnMap(city.m_x, city.m_y) && TileAt(city.m_x, city.m_y)->GetCity() == c)
            reach[static_cast<std::size_t>(c)] =
                BorderRadiusSquared[std::clamp(city.m_borderLevel, 0, CITY_BORDER_LEVEL_MAX)];
    }
    for (int j = 0; j < kTerritoryRings; ++j)
    {
        int dx = 0, dy = 0;
        SpiralOffset(j, dx, dy);
        const int r2 = dx * dx + dy * dy;
        for (int c = 0; c < cityCount; ++c)
        {
            if (r2 > reach[static_cast<std::size_t>(c)])
                continue;
            const CCityRecord& city = m_cities[static_cast<std::size_t>(c)];
            // The tile from which the city lies at offset (dx, dy).
            const int tx = WrapX(city.m_x - dx);
            const int ty = WrapY(city.m_y - dy);
            // The way back from the tile must lead to the city again; otherwise the offset ran
            // over an edge that does not wrap.
            if (!IsOnMap(tx, ty) || WrapX(tx + dx) != city.m_x || WrapY(ty + dy) != city.m_y)
                continue;
            const int ti = TileIndex(tx, ty);
            // Ocean is claimed only within the first SPIRAL_CITY_AREA positions around a city;
            // further out borders cover land alone.
            if (j >= SPIRAL_CITY_AREA && m_tiles[static_cast<std::size_t>(ti)].GetTerrain() == TERRAIN_OCEAN)
                continue;
            int& cand = candidate[static_cast<std::size_t>(ti)];
            if (cand == -1)
            {
                cand = c;
                candidateRing[static_cast<std::size_t>(ti)] = static_cast<std::uint8_t>(r2);
                continue;
            }
            // On a wrapping map the same city can reach a tile by two offsets; the earlier one
            // stays.
            if (cand == c)
                continue;
            const int candR2 = candidateRing[static_cast<std::size_t>(ti)];
            int k = 0;
            // Finds the smallest border level that covers the holder's distance. A challenger
            // needs at least equal culture and must lie within that same level. If the table held
            // 2, 8 and 20, a holder at 5 could lose the tile to a challenger at 8 but not to one
            // at 10.
            while (k < CITY_BORDER_LEVEL_MAX && BorderRadiusSquared[k] < candR2)
                ++k;
            if (city.m_culture >= m_cities[static_cast<std::size_t>(cand)].m_culture &&
                r2 <= BorderRadiusSquared[k])
            {
                cand = c;
                candidateRing[static_cast<std::size_t>(ti)] = static_cast<std::uint8_t>(r2);
            }
        }
    }
    // Covered tiles take the code of their city's owner. Uncovered tiles keep their old code for
    // now but are marked, so that the fill below treats them as unowned.
    for (int i = 0; i < n; ++i)
    {
        CMapTile& t = m_tiles[static_cast<std::size_t>(i)];
        const int c = candidate[static_cast<std::size_t>(i)];
        if (c >= 0)
        {
            const CCityRecord& city = m_cities[static_cast<std::size_t>(c)];
            t.m_territory =
                static_cast<std::uint8_t>(CMapOwner(city.m_ownerType, city.m_ownerIndex).ToTerritory());
        }
        else if (t.m_territory != 0)
            t.m_flagBits |= TFLAG_TERRITORYMARK;
    }
    // Repeats because a filled tile can enclose its neighbour in turn. Each filled tile ends up
    // unmarked with a nonzero code and is skipped from then on, so the loop must come to an end.
    bool assigned = true;
    while (assigned)
    {
        assigned = false;
        for (int i = 0; i < n; ++i)
        {
            CMapTile& t = m_tiles[static_cast<std::size_t>(i)];
            if ((t.m_territory != 0 && !(t.m_flagBits & TFLAG_TERRITORYMARK)) ||
                t.GetTerrain() == TERRAIN_OCEAN)
                continue; // as FillEnclosedTerritory would say, without finding the position
            int x = 0, y = 0;
            IndexToPos(i, x, y);
            const int code = FillEnclosedTerritory(x, y);
            if (code == 0)
                continue;
            t.m_flagBits &= ~std::uint32_t(TFLAG_TERRITORYMARK);
            if (t.m_territory != code)
                t.m_territory = static_cast<std::uint8_t>(code);
            assigned = true;
        }
    }
    // Tiles still marked were neither covered nor enclosed and lose their old owner. No mark
    // outlives this pass.
    for (CMapTile& t : m_tiles)
        if (t.m_flagBits & TFLAG_TERRITORYMARK)
        {
            t.m_flagBits &= ~std::uint32_t(TFLAG_TERRITORYMARK);
            t.m_territory = 0;
        }
}

// Gives the code that should fill this tile, or 0 to leave it alone; RecomputeTerritory does the
// writing. Land with no settled owner is filled when two opposite neighbours have the same one.
int CScenarioMap::FillEnclosedTerritory(int x, int y)
{
    if (!IsOnMap(x, y))
        return 0;
    const CMapTile* t = TileAt(x, y);
    if (t->GetTerrain() == TERRAIN_OCEAN)
        return 0;
    if (t->m_territory != 0 && !(t->m_flagBits & TFLAG_TERRITORYMARK))
        return 0;
    // The first ring of the spiral, taken once: this runs for most tiles of the map.
    static const auto ring = []
    {
        std::array<std::pair<int, int>, 9> r{};
        for (int k = 0; k < 9; ++k)
            SpiralOffset(k, r[static_cast<std::size_t>(k)].first, r[static_cast<std::size_t>(k)].second);
        return r;
    }();
    auto at = [&](int k) -> const CMapTile*
    {
        const int nx = WrapX(x + ring[static_cast<std::size_t>(k)].first);
        const int ny = WrapY(y + ring[static_cast<std::size_t>(k)].second);
        return IsOnMap(nx, ny) ? &m_tiles[static_cast<std::size_t>(TileIndex(nx, ny))] : nullptr;
    };
    auto pair = [&](int a, int b) -> int
    {
        const CMapTile* ta = at(a);
        const CMapTile* tb = at(b);
        // A neighbour off the map fails the pair, so tiles on an edge that does not wrap can be
        // filled only along a line that stays on the map.
        if (!ta || !tb)
            return 0;
        // A marked neighbour has only a leftover code, which must not spread. Two unowned
        // neighbours also match, but their shared code is 0 and so means no fill.
        if ((ta->m_flagBits & TFLAG_TERRITORYMARK) || (tb->m_flagBits & TFLAG_TERRITORYMARK))
            return 0;
        return ta->m_territory == tb->m_territory ? ta->m_territory : 0;
    };
    // This pair goes first: if positions 7 and 3 both have code 4 while 1 and 5 both have 6, the
    // tile gets 4.
    const int nwse = pair(7, 3);
    return nwse != 0 ? nwse : pair(1, 5);
}
