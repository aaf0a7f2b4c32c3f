/*
 * Answers tagged requests for the map's counts, records and names, and keeps the map consistent
 * when the data it refers to changes. OnDataRequest picks the action by message code and then by
 * the request's tag, and writes answers through the request's data pointer. The recheck codes lead
 * to the Validate methods, which remove or correct objects that the tiles, owners or rules do not
 * allow. When an entry of another table is deleted, references to it are dropped and higher
 * indices lowered by one. Loops that remove records by list index run from the end, so the
 * positions still to be visited do not move.
 */
#include "BuildingRecord.h"
#include "CodePage.h"
#include "GameRecord.h"
#include "RulesRecord.h"
#include "ScenarioMap.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"

#include <algorithm>

namespace
{
// Hands out the address of the list element itself, not a copy. The pointer goes stale as soon as
// the vector grows or loses entries, so a receiver should not keep it across edits. A bad index or
// a missing data pointer leaves the request untouched.
template <class T> bool AnswerEntry(std::vector<T>& list, CDataRequest* r)
{
    const int i = r->GetIndex();
    if (i < 0 || i >= static_cast<int>(list.size()) || !r->GetData())
        return false;
    *r->GetDataPtr<void*>() = &list[static_cast<std::size_t>(i)];
    return true;
}

// Fails without writing when the request has no place for the answer.
bool SetInt(CDataRequest* r, int v)
{
    if (!r->GetData())
        return false;
    *r->GetDataPtr<int>() = v;
    return true;
}

// Returns the number of the one strategy in the mask, or -1 when there is none or more than one.
// Bits from kAiStrategyCount upwards are ignored; the count has to stay below 32 for the shift to
// be defined.
int SingleStrategyOf(std::uint32_t mask)
{
    const std::uint32_t bits = mask & ((1u << kAiStrategyCount) - 1);
    // Taking away the lowest set bit leaves zero only for a single bit: 4 & 3 is 0, so mask 4
    // gives strategy 2, while 6 & 5 is 4, so mask 6 gives -1.
    if (bits == 0 || (bits & (bits - 1)) != 0)
        return -1;
    int n = 0;
    // Ends because exactly one bit is known to be set by now.
    while (!(bits >> n & 1u))
        ++n;
    return n;
}

// Adds record texts (code-page bytes) to the combo or list box that the request carries.
void AddTexts(CDataRequest* r, const std::vector<std::string>& texts)
{
    IItemSink* sink = r->GetSink();
    for (const std::string& text : texts)
        sink->AddItem(sys::CodePageToUtf8(text), 0);
}

// Adjusts one reference after entry d has left its table. With d = 4, a 4 becomes none, 6 becomes
// 5, and 2 stays.
void LowerAbove(std::int32_t& ref, int d, std::int32_t none)
{
    if (ref == d)
        ref = none;
    else if (ref > d)
        --ref;
}
} // namespace

bool CScenarioMap::IsPlayableRace(int race, int raceCount, const CGameRecord* game) const
{
    if (race < 0 || race >= raceCount)
        return false;
    // Without a game record there is no list to restrict the races, so any race in range is
    // playable.
    return !game || game->IsRaceListed(race);
}

bool CScenarioMap::GetBuildingTraits(int building, bool& palace, bool& walls)
{
    const CBuildingRecord* b = GetRecord<CBuildingRecord>(tag::BLDG, building);
    // The two outputs keep the caller's values when the record cannot be found.
    if (!b)
        return false;
    palace = (b->m_improvementFlags & CBuildingRecord::IMPR_CENTER_OF_EMPIRE) != 0;
    walls = b->m_bombardDefence > 0;
    return true;
}

// Returns 1 for an answered query or a completed recheck, and 0 for an unknown code, tag or index.
// The player count, game replaced and entry deleted messages return 0 even after doing their work.
int CScenarioMap::OnDataRequest(UINT code, CDataRequest* r)
{
    if (!r)
        return 0;
    const std::uint32_t t = r->GetTag();
    // For the recheck codes the data value is not a pointer but a flag: nonzero asks for the views
    // to be updated. Query codes use the same value as the address of the answer.
    const bool redraw = r->GetData() != 0;
    switch (code)
    {
    case WMU_GETCOUNT:
        switch (t)
        {
        case tag::SLOC:
            return SetInt(r, static_cast<int>(m_startLocs.size()));
        case tag::CONT:
            return SetInt(r, static_cast<int>(m_continents.size()));
        case tag::CLNY:
            return SetInt(r, static_cast<int>(m_colonies.size()));
        case tag::CITY:
            return SetInt(r, static_cast<int>(m_cities.size()));
        case tag::TILE:
            return SetInt(r, m_tileCount);
        case tag::WMAP:
        case tag::WCHR:
            return SetInt(r, 1);
        case tag::UNIT:
            // Unit counts are added to the caller's number instead of replacing it, so the caller
            // has to set a start value first.
            if (!r->GetData())
                return 0;
            *r->GetDataPtr<int>() += GetTotalUnitCount();
            return 1;
        default:
            return 0;
        }
    case WMU_GETSTACKCOUNT:
        return t == tag::UNIT && SetInt(r, static_cast<int>(m_unitStacks.size()));
    case WMU_GETSTACKSIZE:
        if (t != tag::UNIT || r->GetIndex() < 0 || r->GetIndex() >= static_cast<int>(m_unitStacks.size()))
            return 0;
        return SetInt(r, static_cast<int>(m_unitStacks[static_cast<std::size_t>(r->GetIndex())].size()));
    case WMU_GETENTRY:
        switch (t)
        {
        case tag::SLOC:
            return AnswerEntry(m_startLocs, r);
        case tag::CLNY:
            return AnswerEntry(m_colonies, r);
        case tag::CITY:
            return AnswerEntry(m_cities, r);
        case tag::CONT:
            return AnswerEntry(m_continents, r);
        case tag::TILE:
            return AnswerEntry(m_tiles, r);
        case tag::UNIT:
            return AnswerEntry(m_unitStacks, r);
        case tag::WMAP:
            if (!r->GetData())
                return 0;
            *r->GetDataPtr<void*>() = static_cast<CScenarioMap*>(this);
            return 1;
        case tag::WCHR:
            if (!r->GetData())
                return 0;
            *r->GetDataPtr<void*>() = &m_worldChar;
            return 1;
        case tag::TIMP:
            // The job lookup also serves as the index check for the access to m_jobs below.
            if (!r->GetData() || !GetJob(r->GetIndex()))
                return 0;
            *r->GetDataPtr<void*>() = &m_jobs[static_cast<std::size_t>(r->GetIndex())];
            return 1;
        default:
            return 0;
        }
    case WMU_GETNAME:
        if (t != tag::CITY || !r->GetData() || r->GetIndex() < 0 ||
            r->GetIndex() >= static_cast<int>(m_cities.size()))
            return 0;
        *r->GetDataPtr<std::string>() =
            sys::CodePageToUtf8(m_cities[static_cast<std::size_t>(r->GetIndex())].m_name.Text());
        return 1;
    case WMU_GETTOPUNIT:
    {
        const int i = r->GetIndex();
        if (t != tag::UNIT || !r->GetData() || i < 0 || i >= static_cast<int>(m_unitStacks.size()) ||
            m_unitStacks[static_cast<std::size_t>(i)].empty())
            return 0;
        *r->GetDataPtr<void*>() = &m_unitStacks[static_cast<std::size_t>(i)].back();
        return 1;
    }
    case WMU_FILLCOMBO:
    case WMU_FILLLIST:
    {
        if ((t != tag::UNIT && t != tag::CITY) || !r->GetData())
            return 0;
        // The texts are gathered in code-page bytes and converted by AddTexts. Units are listed
        // stack by stack, so their position in the box is not a stack index.
        std::vector<std::string> texts;
        if (t == tag::CITY)
            for (const CCityRecord& c : m_cities)
                texts.push_back(c.m_name.Text());
        else
            for (const CUnitStack& s : m_unitStacks)
                for (const CMapUnitRecord& u : s)
                    texts.push_back(GetUnitName(u));
        AddTexts(r, texts);
        return 1;
    }
    case WMU_FILLSTACKCOMBO:
    case WMU_FILLSTACKLIST:
    {
        const int i = r->GetIndex();
        if (t != tag::UNIT || !r->GetData() || i < 0 || i >= static_cast<int>(m_unitStacks.size()))
            return 0;
        std::vector<std::string> texts;
        for (const CMapUnitRecord& u : m_unitStacks[static_cast<std::size_t>(i)])
            texts.push_back(GetUnitName(u));
        AddTexts(r, texts);
        return 1;
    }
    case WMU_RECHECKCITIES:
        if (t != tag::CITY)
            return 0;
        // Checks placement, owner, buildings and level, whereas the prune message below looks at
        // placement alone.
        ValidateCities();
        if (redraw)
            UpdateAllViews(HINT_BRUSHES);
        return 1;
    case WMU_PRUNECITIES:
        if (t != tag::CITY)
            return 0;
        // From the end, since removing entry i shifts those after it, which have already been
        // checked.
        for (int i = static_cast<int>(m_cities.size()) - 1; i >= 0; --i)
        {
            const CCityRecord& c = m_cities[static_cast<std::size_t>(i)];
            if (!IsCityAllowed(c.m_x, c.m_y, false))
                RemoveCityRecord(i);
        }
        RenumberCities(true);
        if (redraw)
            UpdateAllViews(HINT_BRUSHES);
        return 1;
    case WMU_RECHECKCOLONIES:
        if (t != tag::CLNY)
            return 0;
        for (int i = static_cast<int>(m_colonies.size()) - 1; i >= 0; --i)
        {
            const CColonyRecord& c = m_colonies[static_cast<std::size_t>(i)];
            if (!CanPlaceColony(c.m_x, c.m_y, c.m_kind, false))
                RemoveColonyRecord(i);
        }
        // Removals shift the positions of later colonies, so the renumbering waits until the list
        // is final.
        RenumberColonies();
        if (redraw)
            UpdateAllViews(HINT_BRUSHES);
        return 1;
    case WMU_RECHECKGOODS:
        if (t != tag::GOOD)
            return 0;
        ValidateResources(redraw);
        return 1;
    case WMU_RECHECKTILES:
        if (t != tag::TILE)
            return 0;
        ValidateOverlays();
        if (redraw)
            UpdateAllViews(HINT_REDRAW);
        return 1;
    case WMU_PLAYERSCHANGED:
        if (t != tag::WMAP)
            return 0;
        RecomputeTerritory();
        if (redraw)
            UpdateAllViews(HINT_REDRAW);
        return 1;
    case WMU_PRUNEUNITS:
        if (t != tag::UNIT)
            return 0;
        for (int s = static_cast<int>(m_unitStacks.size()) - 1; s >= 0; --s)
            for (int i = static_cast<int>(m_unitStacks[static_cast<std::size_t>(s)].size()) - 1; i >= 0; --i)
            {
                // A copy, because the removal below destroys the record while its position is
                // still being passed along.
                const CMapUnitRecord u =
                    m_unitStacks[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
                // A unit whose type has no record is removed like one on a forbidden tile.
                const CUnitProtoRecord* proto = GetRecord<CUnitProtoRecord>(tag::PRTO, u.m_unitType);
                if (!proto || !CanPlaceUnit(u.m_x, u.m_y, proto->m_class))
                {
                    // Taken before the removal, as the stack at s may be gone once its last unit
                    // is.
                    const bool last = m_unitStacks[static_cast<std::size_t>(s)].size() == 1;
                    RemoveUnitFromStack(u.m_x, u.m_y, s, i, false);
                    if (last)
                        break;
                }
            }
        RenumberStacks();
        if (redraw)
            UpdateAllViews(HINT_BRUSHES);
        return 1;
    case WMU_RECHECKUNITS:
        if (t != tag::UNIT)
            return 0;
        ValidateUnits();
        if (redraw)
            UpdateAllViews(HINT_BRUSHES);
        return 1;
    case WMU_SETPLAYERCOUNT:
        // A count outside the limits is ignored, and nothing is removed.
        if (t == tag::WMAP && r->GetIndex() >= MAP_PLAYERS_MIN && r->GetIndex() <= MAP_PLAYERS_MAX)
        {
            m_playerCount = r->GetIndex();
            ApplyPlayerCount(r->GetIndex());
        }
        return 0;
    case WMU_GAMEREPLACED:
        if (t == tag::GAME)
            RemoveNonPlayableRaces();
        return 0;
    case WMU_ENTRYDELETED:
    {
        const int d = r->GetIndex();
        if (d < 0)
            return 0;
        // Tiles that held the deleted good lose it, and with it the colony on the tile. With d =
        // 3, a tile with good 5 now names 4, and one without a good keeps -1.
        if (t == tag::GOOD)
        {
            for (int i = 0; i < static_cast<int>(m_tiles.size()); ++i)
            {
                CMapTile& tile = m_tiles[static_cast<std::size_t>(i)];
                if (tile.m_good == d)
                {
                    tile.SetGood(-1);
                    // The colony index is checked against the list before it is used to remove a
                    // record.
                    if (tile.HasColony() && tile.GetColony() < static_cast<int>(m_colonies.size()))
                        RemoveColony(tile.GetColony(), true);
                }
                else if (tile.m_good > d)
                    --tile.m_good;
            }
            // The per-good tile counts are indexed by good number, so they have to be rebuilt
            // after the renumbering.
            ValidateResources(true);
        }
        else if (t == tag::RACE)
        {
            // Whatever race d owned goes: race owners are renumbered below, so a leftover
            // would pass to the next race. Entry 0 also owns the barbarian tribes.
            if (d == 0)
                RemoveEverythingOf(OWNER_TRIBE, -1);
            RemoveEverythingOf(OWNER_RACE, d);
            // Shifts race indices alone: with d = 2, race 5 becomes 4, while player 5 stays 5.
            auto lower = [d](std::int32_t type, std::int32_t& index)
            {
                if (type == OWNER_RACE && index > d)
                    --index;
            };
            for (CCityRecord& c : m_cities)
                lower(c.m_ownerType, c.m_ownerIndex);
            for (CColonyRecord& c : m_colonies)
                lower(c.m_ownerType, c.m_ownerIndex);
            for (CStartLocRecord& s : m_startLocs)
                lower(s.m_ownerType, s.m_ownerIndex);
            for (CUnitStack& s : m_unitStacks)
                for (CMapUnitRecord& u : s)
                    lower(u.m_ownerType, u.m_ownerIndex);
            // Runs after the owners have their new indices, so the territory is not computed from
            // the old numbering.
            RecomputeTerritory();
        }
        else if (t == tag::BLDG)
        {
            for (CCityRecord& c : m_cities)
            {
                // Erasing has to come before lowering. With d = 10, the list 4, 10, 12 becomes 4,
                // 11; in the other order, an 11 lowered to 10 would be erased too.
                c.m_buildings.erase(std::remove(c.m_buildings.begin(), c.m_buildings.end(), d),
                                    c.m_buildings.end());
                for (std::int32_t& b : c.m_buildings)
                    if (b > d)
                        --b;
            }
        }
        else if (t == tag::PRTO)
        {
            for (int s = static_cast<int>(m_unitStacks.size()) - 1; s >= 0; --s)
            {
                CUnitStack& st = m_unitStacks[static_cast<std::size_t>(s)];
                // An empty stack has no front unit from which to take a position.
                if (st.empty())
                    continue;
                // Kept now because the erase may empty the stack, and RemoveStack still needs its
                // tile.
                const int x = st.front().m_x, y = st.front().m_y;
                st.erase(std::remove_if(st.begin(), st.end(),
                                        [d](const CMapUnitRecord& u) { return u.m_unitType == d; }),
                         st.end());
                for (CMapUnitRecord& u : st)
                    if (u.m_unitType > d)
                        --u.m_unitType;
                if (st.empty())
                    RemoveStack(x, y, s, false);
            }
            RenumberStacks();
        }
        else if (t == tag::EXPR)
        {
            for (CUnitStack& s : m_unitStacks)
                for (CMapUnitRecord& u : s)
                    LowerAbove(u.m_experience, d, -1);
        }
        if (t == tag::RACE || t == tag::BLDG || t == tag::PRTO)
        {
            UpdateAllViews(HINT_PLAYERS);
            UpdateAllViews(HINT_REDRAW);
        }
        return 0;
    }
    default:
        return 0;
    }
}

// Removes start locations, cities, units and colonies of an owner. A negative index matches the
// whole owner type. For players, index 4 takes 4, 5 and so on and leaves 0 to 3; for a race, index
// 4 takes that race alone.
void CScenarioMap::RemoveEverythingOf(int ownerType, int ownerIndex)
{
    auto owned = [&](std::int32_t type, std::int32_t index)
    {
        return type == ownerType &&
               (ownerIndex < 0 || index == ownerIndex || (ownerType == OWNER_PLAYER && index >= ownerIndex));
    };
    // Players are removed from an index upwards; tribes and races by their index.
    for (int i = static_cast<int>(m_startLocs.size()) - 1; i >= 0; --i)
        if (owned(m_startLocs[static_cast<std::size_t>(i)].m_ownerType,
                  m_startLocs[static_cast<std::size_t>(i)].m_ownerIndex))
            RemoveStartLocRecord(i);
    // Remembered so that cities are renumbered only if some were removed.
    const std::size_t cities = m_cities.size();
    for (int i = static_cast<int>(m_cities.size()) - 1; i >= 0; --i)
        if (owned(m_cities[static_cast<std::size_t>(i)].m_ownerType,
                  m_cities[static_cast<std::size_t>(i)].m_ownerIndex))
            RemoveCityRecord(i);
    if (cities != m_cities.size())
        RenumberCities(true);
    // A stack led by such a unit goes whole; such units further down other stacks go alone.
    for (int s = static_cast<int>(m_unitStacks.size()) - 1; s >= 0; --s)
    {
        CUnitStack& st = m_unitStacks[static_cast<std::size_t>(s)];
        // The front unit decides for the whole stack. In the other branch the front unit stays, so
        // a stack that had units never becomes empty there.
        if (!st.empty() && owned(st.front().m_ownerType, st.front().m_ownerIndex))
            RemoveStack(st.front().m_x, st.front().m_y, s, false);
        else
            std::erase_if(st, [&](const CMapUnitRecord& u) { return owned(u.m_ownerType, u.m_ownerIndex); });
    }
    for (int i = static_cast<int>(m_colonies.size()) - 1; i >= 0; --i)
        if (owned(m_colonies[static_cast<std::size_t>(i)].m_ownerType,
                  m_colonies[static_cast<std::size_t>(i)].m_ownerIndex))
            RemoveColonyRecord(i);
    RenumberStacks();
    RenumberColonies();
}

void CScenarioMap::ApplyPlayerCount(int count)
{
    // Player indices start at 0, so a count of 4 keeps 0 to 3. The lower bound keeps a negative
    // count from acting as the match-all index.
    RemoveEverythingOf(OWNER_PLAYER, std::max(count, 0));
}

void CScenarioMap::RemoveNonPlayableRaces()
{
    const CGameRecord* game = GetRecord<CGameRecord>(tag::GAME, 0);
    // Without a game record nothing is known about which races are listed, so nothing is removed.
    if (!game)
        return;
    const int races = GetRecordCount(tag::RACE);
    for (int race = 0; race < races; ++race)
        if (!game->IsRaceListed(race))
            RemoveEverythingOf(OWNER_RACE, race);
}

// Removes cities on tiles that do not allow them or with an unplayable race as owner, then brings
// the buildings, the palace and walls flags and the city level of the others into line with the
// tables.
void CScenarioMap::ValidateCities()
{
    const int buildings = GetRecordCount(tag::BLDG);
    const int races = GetRecordCount(tag::RACE);
    const CGameRecord* game = GetRecord<CGameRecord>(tag::GAME, 0);
    const CRulesRecord* rules = GetRecord<CRulesRecord>(tag::RULE, 0);
    const std::size_t before = m_cities.size();
    for (int i = static_cast<int>(m_cities.size()) - 1; i >= 0; --i)
    {
        CCityRecord& c = m_cities[static_cast<std::size_t>(i)];
        // Only race owners are tested; tribes, players and unowned cities pass.
        const bool ownerOk = c.m_ownerType != OWNER_RACE || IsPlayableRace(c.m_ownerIndex, races, game);
        if (!IsCityAllowed(c.m_x, c.m_y, false) || !ownerOk)
        {
            RemoveCityRecord(i);
            // The reference c must not be used after the removal, so the rest of the checks are
            // skipped.
            continue;
        }
        // Indices past the end of the building table go, while -1 placeholders stay.
        c.m_buildings.erase(std::remove_if(c.m_buildings.begin(), c.m_buildings.end(),
                                           [buildings](std::int32_t b) { return b >= buildings; }),
                            c.m_buildings.end());
        // The flags are derived from the buildings only if all of them have a record. If one
        // lookup fails, the city keeps its stored palace and walls flags.
        bool palace = false, walls = false, known = true;
        for (std::int32_t b : c.m_buildings)
        {
            if (b < 0)
                continue;
            bool p = false, w = false;
            if (!GetBuildingTraits(b, p, w))
                known = false;
            palace = palace || p;
            walls = walls || w;
        }
        if (known)
        {
            c.m_palace = palace ? 1 : 0;
            c.m_walls = walls ? 1 : 0;
        }
        // The limits belong to the lower level. With limits of 6 and 12, size 6 is level 0, 7 and
        // 12 are level 1, and 13 is level 2. Without rules the stored level stays.
        if (rules)
            c.m_cityLevel =
                c.m_size > rules->m_level2MaxSize ? 2 : (c.m_size > rules->m_level1MaxSize ? 1 : 0);
    }
    RenumberCities(before != m_cities.size());
}

void CScenarioMap::ValidateStartLocations()
{
    const int races = GetRecordCount(tag::RACE);
    const CGameRecord* game = GetRecord<CGameRecord>(tag::GAME, 0);
    for (int i = static_cast<int>(m_startLocs.size()) - 1; i >= 0; --i)
    {
        const CStartLocRecord& s = m_startLocs[static_cast<std::size_t>(i)];
        const bool ownerOk = s.m_ownerType != OWNER_RACE || IsPlayableRace(s.m_ownerIndex, races, game);
        // The map check comes first because the tile is looked up from the same coordinates.
        // Accepted locations set the flag on their tile again.
        if (IsOnMap(s.m_x, s.m_y) && ownerOk && CanPlaceStartLocationOnTile(TileAt(s.m_x, s.m_y), false))
            TileAt(s.m_x, s.m_y)->m_flagBits |= TFLAG_STARTLOC;
        else
            RemoveStartLocRecord(i);
    }
}

// Removes units with an unknown type, an unplayable race or a forbidden tile. For the rest,
// experience, king flag and strategy are fitted to the tables and the unit type.
void CScenarioMap::ValidateUnits()
{
    const int levels = GetRecordCount(tag::EXPR);
    const int protos = GetRecordCount(tag::PRTO);
    const int races = GetRecordCount(tag::RACE);
    const CGameRecord* game = GetRecord<CGameRecord>(tag::GAME, 0);
    for (int s = static_cast<int>(m_unitStacks.size()) - 1; s >= 0; --s)
    {
        for (int i = static_cast<int>(m_unitStacks[static_cast<std::size_t>(s)].size()) - 1; i >= 0; --i)
        {
            CMapUnitRecord& u = m_unitStacks[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
            // The type is range-checked before the lookup, and a null prototype leads to removal
            // below.
            const CUnitProtoRecord* proto = u.m_unitType >= 0 && u.m_unitType < protos
                                                ? GetRecord<CUnitProtoRecord>(tag::PRTO, u.m_unitType)
                                                : nullptr;
            const bool ownerOk = u.m_ownerType != OWNER_RACE || IsPlayableRace(u.m_ownerIndex, races, game);
            if (proto && ownerOk && CanPlaceUnit(u.m_x, u.m_y, proto->m_class))
            {
                // With four levels, experience 4 or more becomes 3.
                if (u.m_experience >= levels)
                    u.m_experience = levels - 1;
                if (!proto->HasAbility(ABILITY_KING))
                    u.m_king = 0;
                // A type with one strategy imposes it. Otherwise -1 is kept, and a strategy
                // outside the mask becomes -1: with mask 5, strategy 2 stays and strategy 1 is
                // reset. The range test has to precede the shift by the strategy number.
                const int single = SingleStrategyOf(proto->m_aiStrategies);
                if (single >= 0)
                    u.m_strategy = single;
                else if (u.m_strategy != -1 && (u.m_strategy < 0 || u.m_strategy >= kAiStrategyCount ||
                                                !(proto->m_aiStrategies >> u.m_strategy & 1u)))
                    u.m_strategy = -1;
                continue;
            }
            // Copied out because u refers to an element that the removal destroys.
            const int x = u.m_x, y = u.m_y;
            const bool last = m_unitStacks[static_cast<std::size_t>(s)].size() == 1;
            RemoveUnitFromStack(x, y, s, i, false);
            if (last)
                break;
        }
    }
    RenumberStacks();
}

void CScenarioMap::ValidateColonies()
{
    const int races = GetRecordCount(tag::RACE);
    const CGameRecord* game = GetRecord<CGameRecord>(tag::GAME, 0);
    for (int i = static_cast<int>(m_colonies.size()) - 1; i >= 0; --i)
    {
        const CColonyRecord& c = m_colonies[static_cast<std::size_t>(i)];
        const bool ownerOk = c.m_ownerType != OWNER_RACE || IsPlayableRace(c.m_ownerIndex, races, game);
        if (!ownerOk || !CanPlaceColony(c.m_x, c.m_y, c.m_kind, false))
            RemoveColonyRecord(i);
    }
    RenumberColonies();
}

void CScenarioMap::ValidateResources(bool redraw)
{
    // A negative record count is treated as an empty table, so any good still on a tile is then
    // cleared.
    const int goods = std::max(GetRecordCount(tag::GOOD), 0);
    // The counts start from zero and are rebuilt from the tiles, so repeated calls do not add up.
    ClearGoodCounts(goods);
    for (CMapTile& t : m_tiles)
    {
        if (t.m_good == -1)
            continue;
        if (t.m_good >= 0 && t.m_good < goods && IsResourceAllowedOnTile(&t, t.m_good, false))
            ++m_goodTileCounts[static_cast<std::size_t>(t.m_good)];
        else
            t.SetGood(-1);
    }
    if (redraw)
        UpdateAllViews(HINT_BRUSHES);
}

void CScenarioMap::ValidateOverlays()
{
    const int n = static_cast<int>(m_tiles.size());
    for (int i = 0; i < n; ++i)
    {
        CMapTile* tile = &m_tiles[static_cast<std::size_t>(i)];
        // The tile is asked again on each round, since clearing one overlay can leave it with none
        // and end the loop early.
        for (int kind = 0; kind < OVERLAY_KIND_COUNT && tile->MayHaveOverlay(); ++kind)
        {
            // Only overlays that are present and not allowed go on to removal.
            if (!tile->HasOverlay(kind) || IsOverlayAllowedOnTile(tile, kind, -1, -1, false))
                continue;
            int x = 0, y = 0;
            IndexToPos(i, x, y);
            // Objects go with their records, so that no list keeps an entry without its tile.
            if (kind == OVERLAY_STARTLOC)
                RemoveStartLocationAt(x, y);
            else if (kind >= OVERLAY_COLONY && kind <= OVERLAY_OUTPOST && tile->HasColonyIndex() &&
                     tile->GetColony() < static_cast<int>(m_colonies.size()))
                RemoveColony(tile->GetColony(), true);
            else
                tile->ClearOverlay(kind);
        }
    }
}

// Surplus players go first among the objects, so the later checks do not spend time on their
// records. Overlays come last, when the lists already hold just the objects that passed.
void CScenarioMap::RunPostLoadChecks()
{
    ValidateResources(false);
    ApplyPlayerCount(m_playerCount);
    ValidateStartLocations();
    ValidateCities();
    ValidateUnits();
    ValidateColonies();
    ValidateOverlays();
}
