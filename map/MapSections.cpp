/*
 * Writes the map's sections to a file, reads them back, and joins the loaded parts into one
 * consistent map. Sections may arrive in any order and over several passes, so tiles wait in
 * m_pendingTiles until the map size matches them, and units wait in m_loadedUnits until the final
 * step. ClearLoadedMask resets the state, ReadSections reads and records in m_loadedSections what
 * arrived, and FixUpAfterLoad then builds the unit stacks and checks the links between tiles and
 * objects. Malformed input is corrected or dropped where possible and reported once.
 */
#include "MessageReport.h"
#include "Record.h"
#include "ScenarioMap.h"
#include "Tag.h"
#include "VersionRecord.h"

#include <algorithm>

namespace
{
constexpr unsigned IDS_MAP_MALFORMED = 2600;
// Version limits are written as major times 100 plus minor.
constexpr std::int64_t kOldTileFormatBelow = 1203; // 12.03
constexpr std::int64_t kOldUnitNameBelow = 1107;   // 11.07
constexpr std::int64_t kStartFlagsBelow = 310;     // 3.10
constexpr std::int64_t kTerritoryBelow = 315;      // 3.15
constexpr std::size_t kMaxIndexedList = 0x7FFF;    // tiles keep 16-bit indices

// Zero marks a tag that is not a map section, which makes ReadSections leave that section to
// others.
std::uint32_t MapSectionBit(std::uint32_t t)
{
    switch (t)
    {
    case tag::WCHR:
        return MAPSEC_WCHR;
    case tag::WMAP:
        return MAPSEC_WMAP;
    case tag::TILE:
        return MAPSEC_TILE;
    case tag::CONT:
        return MAPSEC_CONT;
    case tag::SLOC:
        return MAPSEC_SLOC;
    case tag::CITY:
        return MAPSEC_CITY;
    case tag::UNIT:
        return MAPSEC_UNIT;
    case tag::CLNY:
        return MAPSEC_CLNY;
    default:
        return 0;
    }
}

template <class T> void WriteList(CByteStream& file, std::uint32_t t, const std::vector<T>& list)
{
    WriteSectionHeader(file, t, static_cast<std::int32_t>(list.size()));
    for (const T& r : list)
        r.Write(file);
}

// Reads count records into list (appending), at most limit of them; false when some were dropped.
template <class T>
bool ReadList(CByteStream& file, std::int32_t count, std::vector<T>& list, std::size_t limit)
{
    // Means that no record was over the limit. A file that ends early is reported through the
    // stream instead, and the result stays true.
    bool complete = true;
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (file.AtEnd())
        {
            file.MarkIncomplete(); // the file ends before the records the count promised
            break;
        }
        T r;
        // Records over the limit are still read, so the stream ends up at the next section. A
        // negative count reads nothing.
        r.Read(file);
        if (list.size() < limit)
            list.push_back(r);
        else
            complete = false;
    }
    return complete;
}
} // namespace

void CScenarioMap::ReportMalformed()
{
    // One message covers a whole load, however many problems turn up; ClearLoadedMask arms it
    // again.
    if (m_malformedShown)
        return;
    m_malformedShown = true;
    vorn::ReportMessage(IDS_MAP_MALFORMED, MB_ICONERROR);
}

void CScenarioMap::WriteSections(CByteStream& file, const SectionMask& mask)
{
    const std::uint32_t m = mask.Map();
    // A rough size used just to reserve memory in one go. A wrong estimate does not alter the
    // file, it only costs memory or further allocations.
    std::size_t estimate =
        m_tiles.size() * (4 + TILE_RECORD_LENGTH) + static_cast<std::size_t>(GetTotalUnitCount()) * 125;
    for (const CCityRecord& c : m_cities)
        estimate += 70 + 4 * c.m_buildings.size();
    file.MutableData().reserve(file.MutableData().size() + estimate + 4096);
    if (m & MAPSEC_WCHR)
    {
        WriteSectionHeader(file, tag::WCHR, 1);
        m_worldChar.Write(file);
    }
    // WMAP goes ahead of TILE, so that on loading, the size is already known when the tiles
    // arrive.
    if (m & MAPSEC_WMAP)
    {
        WriteSectionHeader(file, tag::WMAP, 1);
        WriteWmap(file);
    }
    if (m & MAPSEC_TILE)
    {
        WriteSectionHeader(file, tag::TILE, static_cast<std::int32_t>(m_tiles.size()));
        for (CMapTile& t : m_tiles)
            t.Write(file);
    }
    if (m & MAPSEC_CONT)
        WriteList(file, tag::CONT, m_continents);
    if (m & MAPSEC_SLOC)
        WriteList(file, tag::SLOC, m_startLocs);
    if (m & MAPSEC_CITY)
        WriteList(file, tag::CITY, m_cities);
    if (m & MAPSEC_UNIT)
        WriteUnits(file);
    if (m & MAPSEC_CLNY)
        WriteColonies(file);
}

void CScenarioMap::WriteUnits(CByteStream& file)
{
    // The file holds a flat list without stack limits, in stack order. The count has to equal the
    // number of records that the loops write.
    WriteSectionHeader(file, tag::UNIT, GetTotalUnitCount());
    for (const CUnitStack& s : m_unitStacks)
        for (const CMapUnitRecord& u : s)
            u.Write(file);
}

void CScenarioMap::WriteColonies(CByteStream& file)
{
    WriteList(file, tag::CLNY, m_colonies);
}

void CScenarioMap::ClearLoadedMask(const SectionMask& mask)
{
    // Resets only the sections named in the mask; others stay marked as loaded.
    for (int i = 0; i < SECMASK_COUNT; ++i)
        m_loadedSections[i] &= ~mask.m_nMask[i];
    m_oldTileFormat = false;
    m_malformedShown = false;
    // Swapping with an empty vector also releases the memory, which clear() would keep.
    std::vector<CMapTile>().swap(m_pendingTiles);
}

bool CScenarioMap::InstallPendingTiles()
{
    // The tiles are taken only if they fill the diamond lattice, which uses half of the width by
    // height cells: a 100 by 100 map needs 5000. On a mismatch they keep waiting, and false is
    // returned. Both sizes are checked before they are multiplied.
    if (m_pendingTiles.empty() || !IsValidMapSize(m_width) || !IsValidMapSize(m_height) ||
        m_pendingTiles.size() != static_cast<std::size_t>(m_width * m_height / 2))
        return false;
    m_tiles.swap(m_pendingTiles);
    // After the swap this vector holds the map's former tiles, which are freed here.
    std::vector<CMapTile>().swap(m_pendingTiles);
    m_tileCount = static_cast<std::uint16_t>(m_tiles.size());
    // Rounded down: 5000 tiles give 70, as 71 squared is 5041.
    m_tileRoot = IntSqrt(m_tileCount);
    MarkSectionLoaded(SECMASK_MAP, MAPSEC_TILE);
    return true;
}

void CScenarioMap::MarkSectionLoaded(int word, std::uint32_t bits)
{
    // A word outside the mask array is ignored.
    if (word >= 0 && word < SECMASK_COUNT)
        m_loadedSections[word] |= bits;
}

int CScenarioMap::ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord& version)
{
    const std::int64_t v = version.FileVersion();
    m_oldTileFormat = v < kOldTileFormatBelow;
    const int result = ReadOwnedSections(file,
                                         [&](std::uint32_t t, bool*)
                                         {
                                             const std::uint32_t bit = MapSectionBit(t);
                                             // Returning false passes the section by: it is not
                                             // part of the map, or the caller did not ask for it.
                                             if (bit == 0 || !(mask.Map() & bit))
                                                 return false;
                                             // The section counts as handled even when nothing is
                                             // marked. Tiles, for instance, are marked by
                                             // InstallPendingTiles at the moment they are taken.
                                             if (ReadOneSection(file, t, mask, v))
                                                 MarkSectionLoaded(SECMASK_MAP, bit);
                                             return true;
                                         });
    // Whatever the file said, the tiles always cover the map's width and height. Tiles read
    // before the WMAP that sizes them wait for it (it may come in a later pass).
    if (m_tileCount != m_width * m_height / 2 || m_tiles.size() != m_tileCount)
    {
        // Tiles once accepted no longer match the size, so they are discarded and their loaded
        // mark goes too. Tiles that were never loaded are replaced without a message.
        if (IsSectionLoaded(MAPSEC_TILE))
            ReportMalformed();
        m_loadedSections[SECMASK_MAP] &= ~std::uint32_t(MAPSEC_TILE);
        if (!ResizeTiles())
            FreeTiles();
    }
    if (result != 0)
        DropPendingTiles(); // no WMAP can follow the end of the file
    return result;
}

void CScenarioMap::DropPendingTiles()
{
    // An empty buffer is the normal case and raises no message.
    if (m_pendingTiles.empty())
        return;
    // A TILE section that no WMAP of the file (nor the map's own size) fits.
    std::vector<CMapTile>().swap(m_pendingTiles);
    ReportMalformed();
}

bool CScenarioMap::ReadOneSection(CByteStream& file, std::uint32_t t, const SectionMask&,
                                  std::int64_t version)
{
    // Tiles and units read their own section header, so they must branch off before the header is
    // read below.
    if (t == tag::TILE)
    {
        ReadTiles(file); // marks TILE loaded once the tiles are taken
        return false;
    }
    if (t == tag::UNIT)
    {
        ReadUnits(file, version);
        return true;
    }
    std::uint32_t readTag = 0;
    std::int32_t count = 0;
    ReadSectionHeader(file, readTag, count);
    switch (t)
    {
    case tag::WCHR:
        // Defaults come first, so a section without records or with a short one still leaves
        // usable values.
        m_worldChar.SetDefaults();
        if (count > 0)
        {
            m_worldChar.Read(file);
            // One record is used; the rest are skipped to reach the next section.
            SkipRecords(file, count - 1);
        }
        return true;
    case tag::WMAP:
    {
        // Kept so that an invalid size in the file can be undone and the map stays at the size it
        // had.
        const int oldWidth = m_width, oldHeight = m_height;
        SetWmapDefaults();
        if (count > 0)
        {
            ReadWmap(file);
            SkipRecords(file, count - 1);
        }
        bool bad = false;
        if (!IsValidMapSize(m_width) || !IsValidMapSize(m_height))
        {
            m_width = oldWidth;
            m_height = oldHeight;
            bad = true;
        }
        if (m_playerCount < MAP_PLAYERS_MIN || m_playerCount > MAP_PLAYERS_MAX)
        {
            // The count is pulled to the nearest limit, but the file is still reported as
            // malformed.
            m_playerCount = std::clamp(m_playerCount, MAP_PLAYERS_MIN, MAP_PLAYERS_MAX);
            bad = true;
        }
        m_startDistance = std::clamp(m_startDistance, 1, MAP_SIZE_MAX);
        if (bad)
            ReportMalformed();
        // Called once the size is settled, for tiles that came before this section. If none are
        // waiting, it does nothing.
        InstallPendingTiles();
        return true;
    }
    case tag::CONT:
    {
        // Held across ClearContinents, so that emptying the list does not lose the value.
        const std::int32_t firstWater = m_firstWaterBody;
        ClearContinents();
        m_firstWaterBody = firstWater;
        for (std::int32_t i = 0; i < count; ++i)
        {
            if (file.AtEnd())
            {
                file.MarkIncomplete();
                break;
            }
            CContinentRecord c;
            c.Read(file);
            AddContinent(c);
        }
        return true;
    }
    case tag::SLOC:
        m_startLocs.clear();
        // No limit is needed here, since a tile marks a start location with a flag and stores no
        // index to it.
        ReadList(file, count, m_startLocs, m_startLocs.max_size());
        return true;
    case tag::CITY:
        m_cities.clear();
        // At most 32767 cities are kept, so the highest index is 32766 and fits a signed 16-bit
        // field.
        if (!ReadList(file, count, m_cities, kMaxIndexedList))
            ReportMalformed();
        return true;
    case tag::CLNY:
        m_colonies.clear();
        if (!ReadList(file, count, m_colonies, kMaxIndexedList))
            ReportMalformed();
        return true;
    default:
        SkipRecords(file, count);
        return false;
    }
}

bool CScenarioMap::ReadTiles(CByteStream& file)
{
    std::uint32_t readTag = 0;
    std::int32_t count = 0;
    ReadSectionHeader(file, readTag, count);
    // The section's own count sizes the tiles; they are taken once the map's width and
    // height (from the WMAP of the file, before or after) match them.
    std::vector<CMapTile> tiles;
    // The count is checked before memory is requested for it. On failure the records are skipped,
    // and the map gets fresh tiles for its current size, or none if that fails.
    if (count <= 0 || count > MAP_TILES_MAX || !CreateTiles(tiles, count))
    {
        SkipRecords(file, count);
        ReportMalformed();
        if (!ResizeTiles())
            FreeTiles();
        return false;
    }
    for (CMapTile& t : tiles)
    {
        t.Read(file, m_oldTileFormat, m_oldTileFormat);
        // The stack index is not taken from the file; stacks are built anew from the unit records
        // in FixUpAfterLoad.
        t.SetUnitStack(-1);
        if (t.GetBaseTerrain() == TERRAIN_DESERT && t.GetTerrain() == TERRAIN_FOREST)
            t.SetTerrainOn(nullptr, TERRAIN_FOREST, -1, -1);
    }
    // Tiles of an earlier section that were still waiting end up in the local vector and are freed
    // with it.
    m_pendingTiles.swap(tiles);
    return InstallPendingTiles();
}

void CScenarioMap::ReadUnits(CByteStream& file, std::int64_t version)
{
    std::uint32_t readTag = 0;
    std::int32_t count = 0;
    ReadSectionHeader(file, readTag, count);
    // The units are parked here because stacks can be formed only when the tiles are final. The
    // map's present stacks stay until then.
    m_loadedUnits.clear();
    ReadList(file, count, m_loadedUnits, m_loadedUnits.max_size());
    // Files below 11.07 hold the unit's name in the text field, so it is moved to the name field.
    if (version < kOldUnitNameBelow)
        for (CMapUnitRecord& u : m_loadedUnits)
            u.MoveOldName();
}

void CScenarioMap::FixUpAfterLoad(const CVersionRecord& version, const SectionMask& loaded)
{
    FixUpAfterLoad(version.FileVersion(), loaded.Map());
}

void CScenarioMap::FixUpAfterLoad(std::int64_t version, std::uint32_t loadedMapBits)
{
    // No more sections will come at this point, so tiles still waiting for a matching size are
    // given up.
    DropPendingTiles();
    // A section counts when the caller names it and it was also really loaded.
    const std::uint32_t loaded = loadedMapBits & m_loadedSections[SECMASK_MAP];
    const bool tiles = loaded & MAPSEC_TILE;
    const bool cities = loaded & MAPSEC_CITY;
    const bool colonies = loaded & MAPSEC_CLNY;
    const bool starts = loaded & MAPSEC_SLOC;
    const bool units = loaded & MAPSEC_UNIT;
    if (tiles)
        RecountGoods();
    // Links between tiles and a list hold only if both came from the same load. If just one side
    // is new, for example tiles without cities, the city links are cleared; if both or neither are
    // new, they stay and are checked later.
    const bool clearCities = tiles != cities;
    const bool clearColonies = tiles != colonies;
    const bool clearStarts = tiles != starts;
    const bool clearStacks = units && !tiles;
    if (clearCities || clearColonies || clearStarts || clearStacks)
        for (CMapTile& t : m_tiles)
        {
            if (clearCities)
                t.SetCity(-1);
            if (clearColonies)
            {
                t.SetColony(-1);
                // The overlay bits go along with the index, or the tile would still show a colony
                // that it no longer names.
                t.m_overlayBits &= ~std::uint32_t(OVL_COLONYBITS);
            }
            if (clearStarts)
                t.m_flagBits &= ~std::uint32_t(TFLAG_STARTLOC);
            if (clearStacks)
                t.SetUnitStack(-1);
        }
    if (units)
    {
        // The old stacks and the tiles' links to them must go before the loaded units are added
        // one at a time.
        m_unitStacks.clear();
        for (CMapTile& t : m_tiles)
            t.SetUnitStack(-1);
        for (const CMapUnitRecord& u : m_loadedUnits)
            AddUnitRecord(u);
        CUnitStack().swap(m_loadedUnits);
    }
    // Needs the stacks built above, since it checks the tiles' stack links against them.
    RelinkAfterLoad();
    // Files below 3.10 get their start locations rebuilt, provided that both the tiles and the
    // locations were loaded.
    if (version < kStartFlagsBelow && tiles && starts)
        RebuildStartLocations();
    if (version < kTerritoryBelow && (tiles || cities) && !m_cities.empty())
        RecomputeTerritory();
}

void CScenarioMap::RelinkAfterLoad()
{
    // Objects off the map, or a second one on an occupied tile, cannot be kept.
    std::vector<char> taken(m_tiles.size(), 0);
    // Compacts a list in place and keeps the order. If the middle one of three entries is off the
    // map, the third moves to slot 1 and the list shrinks to two. Tile links to moved entries are
    // then out of date, which the tile pass and the renumbering below deal with. Returns whether
    // anything was dropped.
    auto dropInvalid = [&](auto& list, auto keep)
    {
        // Starts afresh for each list, as objects of different kinds may share a tile.
        std::fill(taken.begin(), taken.end(), 0);
        std::size_t out = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const auto& r = list[i];
            // The position must be on the map before it is turned into an index into taken.
            if (!IsOnMap(r.m_x, r.m_y) || !keep(r))
                continue;
            char& t = taken[static_cast<std::size_t>(TileIndex(r.m_x, r.m_y))];
            // The first object in list order keeps the tile.
            if (t)
                continue;
            t = 1;
            if (out != i)
                list[out] = std::move(list[i]);
            ++out;
        }
        const bool dropped = out != list.size();
        list.resize(out);
        return dropped;
    };
    bool bad = false;
    bad |= dropInvalid(m_cities, [](const CCityRecord&) { return true; });
    bad |= dropInvalid(m_colonies,
                       [](const CColonyRecord& c) { return c.m_kind >= 0 && c.m_kind < COLONY_KIND_COUNT; });
    {
        std::fill(taken.begin(), taken.end(), 0);
        std::vector<CUnitStack> kept;
        for (CUnitStack& st : m_unitStacks)
        {
            const std::size_t before = st.size();
            // Units off the map go one by one, so the rest of their stack survives.
            st.erase(std::remove_if(st.begin(), st.end(),
                                    [&](const CMapUnitRecord& u) { return !IsOnMap(u.m_x, u.m_y); }),
                     st.end());
            bad |= before != st.size();
            if (st.empty())
                continue;
            // The front unit stands for the position of the stack; a later stack on the same tile
            // is dropped whole.
            char& t = taken[static_cast<std::size_t>(TileIndex(st.front().m_x, st.front().m_y))];
            if (t)
            {
                bad = true;
                continue;
            }
            t = 1;
            kept.push_back(std::move(st));
        }
        m_unitStacks.swap(kept);
    }
    const std::size_t startCount = m_startLocs.size();
    // Only locations off the map are removed here; two on the same tile are both kept.
    m_startLocs.erase(std::remove_if(m_startLocs.begin(), m_startLocs.end(),
                                     [&](const CStartLocRecord& s) { return !IsOnMap(s.m_x, s.m_y); }),
                      m_startLocs.end());
    bad |= startCount != m_startLocs.size();

    const int goods = std::max(GetRecordCount(tag::GOOD), 0);
    const int continents = GetContinentCount();
    bool continentsBad = false;        // some tile without a valid continent
    bool continentsOutOfRange = false; // some tile naming a continent the list lacks
    // One pass over the tiles: each is put in range, then its links are checked.
    const int n = static_cast<int>(m_tiles.size());
    for (int i = 0; i < n; ++i)
    {
        CMapTile& t = m_tiles[static_cast<std::size_t>(i)];
        // The range checks come first because the link checks further down index the lists with
        // these values. The value -1 means no object and is valid.
        if (t.m_city < -1 || t.m_city >= static_cast<int>(m_cities.size()))
            t.SetCity(-1);
        if (t.m_colony < -1 || t.m_colony >= static_cast<int>(m_colonies.size()))
        {
            t.SetColony(-1);
            t.m_overlayBits &= ~std::uint32_t(OVL_COLONYBITS);
        }
        if (t.m_unitStack < -1 || t.m_unitStack >= static_cast<int>(m_unitStacks.size()))
            t.SetUnitStack(-1);
        if (t.m_good < -1 || t.m_good >= goods)
            t.SetGood(-1);
        if (t.m_tribe < -1)
            t.SetBarbarianTribe(-1);
        // A tile with no continent counts here as well, so a single such tile leads to a rebuild
        // of the continents.
        if (t.m_continent < 0 || t.m_continent >= continents)
            continentsBad = true;
        if (t.m_continent < -1 || t.m_continent >= continents)
            continentsOutOfRange = true;
        // A tile index must name the object that stands on it.
        if (t.m_city >= 0)
        {
            const CCityRecord& c = m_cities[static_cast<std::size_t>(t.m_city)];
            // An index in range may still name an object elsewhere, for instance after the lists
            // were compacted above, and such a link is cleared.
            if (TileIndex(c.m_x, c.m_y) != i)
                t.SetCity(-1);
        }
        if (t.m_colony >= 0)
        {
            const CColonyRecord& c = m_colonies[static_cast<std::size_t>(t.m_colony)];
            if (TileIndex(c.m_x, c.m_y) != i)
            {
                t.SetColony(-1);
                t.m_overlayBits &= ~std::uint32_t(OVL_COLONYBITS);
            }
        }
        if (t.m_unitStack >= 0)
        {
            const CUnitStack& s = m_unitStacks[static_cast<std::size_t>(t.m_unitStack)];
            // The empty test protects the access to the front unit.
            if (s.empty() || TileIndex(s.front().m_x, s.front().m_y) != i)
                t.SetUnitStack(-1);
        }
    }
    // Runs after the stale links are cleared and the lists have their final order.
    RenumberCities(false);
    RenumberColonies();
    RenumberStacks();
    // Continents that do not fit the tiles are rebuilt: a tile without a continent (tiles
    // reset by a repair) or one naming an entry the list lacks.
    if ((continentsBad || continentsOutOfRange) && !m_tiles.empty())
        ComputeContinents();
    // Reported at the end, when the map is consistent again; dropped objects count, corrected tile
    // links do not.
    if (bad)
        ReportMalformed();
}
