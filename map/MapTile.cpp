/*
 * Keeps a tile's packed words consistent while they are edited, and converts the tile to and from
 * its binary record. Overlay bits are added through SetBits, which drops whatever cannot share the
 * tile with them; terrain goes through SetTerrainOn, which also picks a fitting base. Adding or
 * clearing rivers swaps desert and floodplain. Read starts from a fresh ocean tile, fills it from
 * the record and ends in Migrate, which splits the single word of older records into three.
 */
#include "MapTile.h"

#include "Record.h"
#include "WorldMap.h"

namespace
{
// Base terrain sits in bits 8 to 11 and the current terrain in bits 12 to 15 of the same word, so
// hills (5) on grassland (2) is 0x5200.
constexpr std::uint32_t kBaseMask = 0xF00;
constexpr std::uint32_t kTerrainMask = 0xF000;

void SetBaseField(std::uint32_t& bits, int kind)
{
    bits = (bits & ~kBaseMask) | (static_cast<std::uint32_t>(kind & 0xF) << 8);
}
void SetTerrainField(std::uint32_t& bits, int kind)
{
    bits = (bits & ~kTerrainMask) | (static_cast<std::uint32_t>(kind & 0xF) << 12);
}
} // namespace

// Paint kinds must be translated before they reach SetTerrain: PAINT_BONUSGRASS equals
// TERRAIN_BASE, which SetTerrainKind takes as a request for the base terrain. Kinds without a
// special case pass through unchanged with no flags.
void TranslatePaintKind(int kind, int& terrain, std::uint32_t& flags)
{
    static constexpr int kLandmarkTerrain[7] = {0, 1, 2, 5, 6, 7, 12};
    flags = 0;
    terrain = kind;
    if (kind == PAINT_BONUSGRASS)
    {
        terrain = TERRAIN_GRASSLAND;
        flags = TFLAG_BONUSGRASS;
    }
    else if (kind == PAINT_SNOWMOUNTAINS)
    {
        terrain = TERRAIN_MOUNTAINS;
        flags = TFLAG_SNOW;
    }
    else if (kind == PAINT_PINEFOREST)
    {
        terrain = TERRAIN_FOREST;
        flags = TFLAG_PINE;
    }
    else if (kind >= PAINT_LANDMARK_FIRST && kind <= PAINT_LANDMARK_LAST)
    {
        // Kind 20 gives index 3 and terrain 5, hills. The table needs one entry for each kind in
        // the landmark range, or the index runs past its end.
        terrain = kLandmarkTerrain[kind - PAINT_LANDMARK_FIRST];
        flags = TFLAG_LANDMARK;
    }
}

void CMapTile::SetBaseTerrain(int kind)
{
    SetBaseField(m_terrainBits, kind >= 0 && kind < 4 ? kind : TERRAIN_GRASSLAND);
}

void CMapTile::SetWaterBase(int kind)
{
    int base = kind;
    if (kind < TERRAIN_COAST)
        base = TERRAIN_COAST;
    else if (kind >= TERRAIN_BASE)
        base = TERRAIN_OCEAN;
    SetBaseField(m_terrainBits, base);
}

void CMapTile::SetTerrainKind(int kind)
{
    // TERRAIN_BASE is a request, not a kind to store: a forest on a tundra base turns back into
    // tundra.
    if (kind == TERRAIN_BASE)
        kind = GetBaseTerrain();
    SetTerrainField(m_terrainBits, kind);
}

// Rebuilds the three words from m_legacyBits for the old format or a version below 4. Read must
// call it before stamping the current version, because the tests here depend on the version the
// record came with.
void CMapTile::Migrate(bool oldFormat)
{
    if (m_version < 5)
        m_extra = 0;
    if (!oldFormat && m_version >= 4)
        return;
    const std::uint32_t legacy = static_cast<std::uint32_t>(m_legacyBits);
    // Bit 29 means airfield in the overlay word but landmark in the flag word. It is taken as
    // airfield here and masked out of the flags below, so migration never yields a landmark.
    m_overlayBits = legacy & 0xE00000FFu;
    m_terrainBits = legacy & 0xFF00u;
    if (!oldFormat)
    {
        m_flagBits = legacy & 0x5FFF8000u;
        return;
    }
    m_flagBits = legacy & 0x5FFF0000u;
    // Water of the old numbering, each tile renumbered once.
    const int t = GetTerrain();
    // The new number is chosen from the old one before anything is written. Old 9 becomes coast,
    // 11; renumbering the tile step by step could then take that 11 for old ocean and make it 13.
    int water = -1;
    if (t == 11)
        water = TERRAIN_OCEAN;
    else if (t == 10)
        water = TERRAIN_SEA;
    else if (t == 9)
        water = TERRAIN_COAST;
    if (water >= 0)
    {
        SetBaseField(m_terrainBits, water);
        SetTerrainField(m_terrainBits, water);
    }
}

void CMapTile::ClearBits(int word, std::uint32_t mask, int, int)
{
    switch (word)
    {
    case WORD_OVERLAY:
        // A railroad tile is also a road tile, so removing the road removes both: mask 0x1 becomes
        // 0x3. SetBits keeps the other half of this rule.
        if (mask & OVL_ROAD)
            mask |= OVL_RAILROAD;
        m_overlayBits &= ~mask;
        break;
    case WORD_TERRAIN:
        m_terrainBits &= ~mask;
        break;
    case WORD_FLAGS:
        m_flagBits &= ~mask;
        break;
    default:
        break;
    }
}

void CMapTile::RemoveRiverBits(std::uint8_t bits)
{
    m_riverBits = static_cast<std::uint8_t>(m_riverBits & ~bits);
    // Losing the last river bit must also drop the river ends and turn floodplain back into
    // desert, which ClearRivers does.
    if (m_riverBits == 0)
        ClearRivers();
}

void CMapTile::ClearRivers()
{
    m_riverBits = 0;
    m_flagBits &= ~std::uint32_t(TFLAG_RIVERENDS);
    if (GetTerrain() == TERRAIN_FLOODPLAIN)
        SetTerrainField(m_terrainBits, TERRAIN_DESERT);
}

// The word decides what the bits mean, as the same values recur between words. Only overlay bits
// trigger exclusions; terrain bits are merely OR-ed in, so an old terrain field has to be cleared
// first.
void CMapTile::SetBits(int word, std::uint32_t bits, int, int)
{
    if (word == WORD_TERRAIN)
    {
        m_terrainBits |= bits;
        return;
    }
    if (word == WORD_FLAGS)
    {
        m_flagBits |= bits;
        return;
    }
    if (word != WORD_OVERLAY)
        return;
    std::uint32_t& w = m_overlayBits;
    w |= bits;
    if (bits & OVL_RAILROAD)
        w |= OVL_ROAD;
    if (bits & OVL_MINE)
        w &= ~std::uint32_t(OVL_IRRIGATION);
    if (bits & OVL_IRRIGATION)
        w &= ~std::uint32_t(OVL_MINE);
    // This mask removes airfield, radar and outpost. Each of the next three keeps its own top bit
    // and removes the other two, fortress and barricade: an airfield on a tile with road and
    // fortress gives 0x20000011, then 0x20000001.
    if (bits & (OVL_FORTRESS | OVL_BARRICADE))
        w &= 0x1FFFFFFFu;
    if (bits & OVL_AIRFIELD)
        w &= 0x2FFFFFEFu;
    if (bits & OVL_RADAR)
        w &= 0x4FFFFFEFu;
    if (bits & OVL_OUTPOST)
        w &= 0x8FFFFFEFu;
    if (bits & (OVL_BARBCAMP | OVL_GOODYHUT))
        m_ruins = 0;
}

void CMapTile::SetCity(int index)
{
    m_city = static_cast<std::int16_t>(index);
    // A new city replaces ruins, but passing -1 only removes the city and leaves ruins as they
    // are.
    if (index != -1)
        m_ruins = 0;
}

void CMapTile::SetColony(int index)
{
    m_colony = static_cast<std::int16_t>(index);
    if (index != -1)
        m_ruins = 0;
}

void CMapTile::AddRiverBits(std::uint8_t bits)
{
    m_riverBits = static_cast<std::uint8_t>(m_riverBits | bits);
    if (m_riverBits != 0 && GetTerrain() == TERRAIN_DESERT)
        SetTerrainField(m_terrainBits, TERRAIN_FLOODPLAIN);
}

bool CMapTile::HasOverlay(int kind) const
{
    switch (kind)
    {
    case OVERLAY_RIVER:
        // River ends count too, so this can be true where HasRiver, which tests m_riverBits alone,
        // is false.
        return m_riverBits != 0 || (m_flagBits & TFLAG_RIVERENDS);
    case OVERLAY_GOODYHUT:
        return HasGoodyHut();
    case OVERLAY_BARBCAMP:
        return HasBarbarianCamp();
    case OVERLAY_FORTRESS:
        return HasFortress();
    case OVERLAY_IRRIGATION:
        return HasIrrigation();
    case OVERLAY_MINE:
        return HasMine();
    case OVERLAY_RAILROAD:
        return HasRailroad();
    case OVERLAY_ROAD:
        return HasRoad();
    case OVERLAY_POLLUTION:
        return HasPollution();
    case OVERLAY_STARTLOC:
        return IsStartLocation();
    case OVERLAY_COLONY:
        return HasColony();
    case OVERLAY_AIRFIELD:
        return HasAirfield();
    case OVERLAY_RADAR:
        return HasRadar();
    case OVERLAY_OUTPOST:
        return HasOutpost();
    case OVERLAY_BARRICADE:
        return HasBarricade();
    case OVERLAY_VICTORYLOC:
        return HasVictoryLocation();
    case OVERLAY_RUINS:
        return m_ruins != 0;
    case OVERLAY_CRATER:
        return HasCrater();
    default:
        return false;
    }
}

// River, colony, airfield, radar, outpost and victory location are ignored here; they are set
// through AddRiverBits, SetColony, SetBits and SetVictoryLocation.
void CMapTile::SetOverlay(int kind)
{
    switch (kind)
    {
    case OVERLAY_GOODYHUT:
        SetBits(WORD_OVERLAY, OVL_GOODYHUT);
        break;
    case OVERLAY_BARBCAMP:
        SetBits(WORD_OVERLAY, OVL_BARBCAMP);
        m_tribe = BARBARIAN_TRIBE_DEFAULT;
        break;
    case OVERLAY_FORTRESS:
        SetBits(WORD_OVERLAY, OVL_FORTRESS);
        break;
    case OVERLAY_IRRIGATION:
        SetBits(WORD_OVERLAY, OVL_IRRIGATION);
        break;
    case OVERLAY_MINE:
        SetBits(WORD_OVERLAY, OVL_MINE);
        break;
    case OVERLAY_RAILROAD:
        SetBits(WORD_OVERLAY, OVL_RAILROAD);
        break;
    case OVERLAY_ROAD:
        SetBits(WORD_OVERLAY, OVL_ROAD);
        break;
    case OVERLAY_POLLUTION:
        SetBits(WORD_OVERLAY, OVL_POLLUTION);
        break;
    case OVERLAY_STARTLOC:
        m_flagBits |= TFLAG_STARTLOC;
        break;
    case OVERLAY_BARRICADE:
        SetBits(WORD_OVERLAY, OVL_BARRICADE);
        break;
    case OVERLAY_RUINS:
        m_ruins = 1;
        break;
    case OVERLAY_CRATER:
        SetBits(WORD_OVERLAY, OVL_CRATER);
        break;
    default:
        break;
    }
}

void CMapTile::ClearOverlay(int kind)
{
    switch (kind)
    {
    case OVERLAY_RIVER:
        ClearRivers();
        break;
    case OVERLAY_GOODYHUT:
        m_overlayBits &= ~std::uint32_t(OVL_GOODYHUT);
        break;
    case OVERLAY_BARBCAMP:
        m_overlayBits &= ~std::uint32_t(OVL_BARBCAMP);
        m_tribe = -1;
        break;
    case OVERLAY_FORTRESS:
        m_overlayBits &= ~std::uint32_t(OVL_FORTRESS);
        break;
    case OVERLAY_IRRIGATION:
        m_overlayBits &= ~std::uint32_t(OVL_IRRIGATION);
        break;
    case OVERLAY_MINE:
        m_overlayBits &= ~std::uint32_t(OVL_MINE);
        break;
    case OVERLAY_RAILROAD:
        m_overlayBits &= ~std::uint32_t(OVL_RAILROAD);
        break;
    case OVERLAY_ROAD:
        m_overlayBits &= ~std::uint32_t(OVL_ROAD | OVL_RAILROAD);
        break;
    case OVERLAY_POLLUTION:
        m_overlayBits &= ~std::uint32_t(OVL_POLLUTION);
        break;
    case OVERLAY_STARTLOC:
        m_flagBits &= ~std::uint32_t(TFLAG_STARTLOC);
        break;
    case OVERLAY_COLONY:
        m_colony = -1;
        break;
    case OVERLAY_AIRFIELD:
        // Airfield, radar and outpost share m_colony with plain colonies. An index left behind
        // without the bit would make HasColony true.
        m_colony = -1;
        m_overlayBits &= ~std::uint32_t(OVL_AIRFIELD);
        break;
    case OVERLAY_RADAR:
        m_colony = -1;
        m_overlayBits &= ~std::uint32_t(OVL_RADAR);
        break;
    case OVERLAY_OUTPOST:
        m_colony = -1;
        m_overlayBits &= ~std::uint32_t(OVL_OUTPOST);
        break;
    case OVERLAY_BARRICADE:
        m_overlayBits &= ~std::uint32_t(OVL_BARRICADE);
        break;
    case OVERLAY_VICTORYLOC:
        m_victoryLoc = -1;
        break;
    case OVERLAY_RUINS:
        m_ruins = 0;
        break;
    case OVERLAY_CRATER:
        m_overlayBits &= ~std::uint32_t(OVL_CRATER);
        break;
    default:
        break;
    }
}

void CMapTile::SetTerrain(int kind, int x, int y)
{
    SetTerrainOn(GetCurrentMap(), kind, x, y);
}

void CMapTile::SetTerrainOn(CWorldMap* map, int kind, int x, int y)
{
    // Desert on a river tile is stored as floodplain over a desert base, so painting desert before
    // or after adding the river gives the same result.
    if (kind == TERRAIN_DESERT && HasRiver())
    {
        SetTerrainField(m_terrainBits, TERRAIN_FLOODPLAIN);
        SetBaseField(m_terrainBits, TERRAIN_DESERT);
    }
    else
    {
        // TERRAIN_BASE is resolved in this call, so the kind is read back and the base is chosen
        // from the real terrain.
        SetTerrainKind(kind);
        const int t = GetTerrain();
        const int base = GetBaseTerrain();
        if (t <= TERRAIN_TUNDRA)
            SetBaseField(m_terrainBits, t);
        else if (t >= TERRAIN_COAST)
            SetWaterBase(t);
        else if (t == TERRAIN_FOREST)
        {
            // Forest keeps a plains, grassland or tundra base but not desert or water: over tundra
            // the base stays 3, over coast it goes from 11 to 2.
            if (base == TERRAIN_DESERT || base >= TERRAIN_COAST)
                SetBaseField(m_terrainBits, TERRAIN_GRASSLAND);
        }
        else if (t == TERRAIN_FLOODPLAIN)
            SetBaseField(m_terrainBits, TERRAIN_DESERT);
        else
            SetBaseField(m_terrainBits, TERRAIN_GRASSLAND);
    }
    if (map && !(x == -1 && y == -1))
        map->ValidateTile(x, y);
}

void CMapTile::Reset(int kind)
{
    m_riverBits = 0;
    m_territory = 0;
    m_good = -1;
    m_unitStack = -1;
    m_art = 0;
    m_legacyBits = 0;
    m_overlayBits = 0;
    m_terrainBits = 0;
    m_flagBits = 0;
    m_tribe = -1;
    m_city = -1;
    m_colony = -1;
    m_continent = -1;
    m_victoryLoc = -1;
    m_ruins = 0;
    m_version = TILE_RECORD_VERSION;
    // Must follow the clearing of river and terrain bits, since SetTerrainOn reads both: a
    // leftover river would turn desert into floodplain. The null map skips validation.
    SetTerrainOn(nullptr, kind, -1, -1);
    m_extra = 0;
    m_renderCache = 0;
}

void CMapTile::Write(CByteStream& file)
{
    m_version = TILE_RECORD_VERSION;
    CSmallRecordWriter<64> w; // tiles are written by the hundred thousand: one copy a record
    // The order is the record layout and must match Read. The field sizes add up to
    // TILE_RECORD_LENGTH: 2 + 12 + 8 + 1 + 2 + 4 + 12 + 4 = 45.
    w.Write(m_riverBits);
    w.Write(m_territory);
    w.Write(m_good);
    w.Write(m_art);
    w.Write(m_legacyBits);
    w.Write(m_tribe);
    w.Write(m_city);
    w.Write(m_colony);
    w.Write(m_continent);
    w.Write(m_version);
    w.Write(m_victoryLoc);
    w.Write(m_ruins);
    w.Write(m_overlayBits);
    w.Write(m_terrainBits);
    w.Write(m_flagBits);
    w.Write(m_extra);
    w.WriteTo(file);
}

void CMapTile::Read(CByteStream& file, bool oldFormat, bool forceOld)
{
    CRecordReader record(file);
    CSmallRecordReader<64> r(record); // the whole body at once: tiles are read by the hundred thousand
    static const CMapTile fresh;      // Reset(TERRAIN_OCEAN), worked out once
    *this = fresh;
    r.Read(m_riverBits);
    r.Read(m_territory);
    r.Read(m_good);
    r.Read(m_art);
    r.Read(m_legacyBits);
    r.Read(m_tribe);
    r.Read(m_city);
    r.Read(m_colony);
    r.Read(m_continent);
    const bool hasVersion = r.Read(m_version);
    r.Read(m_victoryLoc);
    r.Read(m_ruins);
    // The three 4-byte words are read together or not at all; for older versions Migrate fills
    // them from the legacy word.
    if (r.Has(12))
    {
        r.Read(m_overlayBits);
        r.Read(m_terrainBits);
        r.Read(m_flagBits);
    }
    r.Read(m_extra);
    // Version 2 sends Migrate down the legacy path and makes it zero m_extra, so forceOld discards
    // the three words just read.
    if (!hasVersion || forceOld)
        m_version = 2;
    Migrate(oldFormat);
    m_version = TILE_RECORD_VERSION;
}

// m_version is left out, since Write stamps the same value on each tile. A new record field
// belongs here as well as in Reset, Write and Read.
bool CMapTile::SameStoredState(const CMapTile& o) const
{
    return m_riverBits == o.m_riverBits && m_territory == o.m_territory && m_good == o.m_good &&
           m_art == o.m_art && m_legacyBits == o.m_legacyBits && m_tribe == o.m_tribe && m_city == o.m_city &&
           m_colony == o.m_colony && m_continent == o.m_continent && m_victoryLoc == o.m_victoryLoc &&
           m_ruins == o.m_ruins && m_overlayBits == o.m_overlayBits && m_terrainBits == o.m_terrainBits &&
           m_flagBits == o.m_flagBits && m_extra == o.m_extra;
}
