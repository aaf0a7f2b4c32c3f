/*
 * Holds one tile as small public fields plus three packed 32-bit words for overlays, terrain and
 * flags, with inline accessors that mask and shift those words. Plain setters store a value as
 * given, while those such as SetBits, SetCity and SetTerrainOn also adjust related fields, so
 * writing a field directly bypasses these rules. An index of -1 means there is none. The
 * constructor goes through Reset, so a new tile is ocean with nothing on it.
 */
#pragma once
// One tile of the world map and its TILE record.
#include "ByteStream.h"

#include <cstdint>

class CWorldMap;

// The order carries meaning: 0 to 3 are land kinds that serve as their own base, and 11 to 13 are
// water, and SetTerrainOn and IsWater test these as ranges. Kinds are stored in four bits, so no
// number may exceed 15.
enum TerrainKind : std::int32_t
{
    TERRAIN_DESERT = 0,
    TERRAIN_PLAINS = 1,
    TERRAIN_GRASSLAND = 2,
    TERRAIN_TUNDRA = 3,
    TERRAIN_FLOODPLAIN = 4,
    TERRAIN_HILLS = 5,
    TERRAIN_MOUNTAINS = 6,
    TERRAIN_FOREST = 7,
    TERRAIN_JUNGLE = 8,
    TERRAIN_MARSH = 9,
    TERRAIN_VOLCANO = 10,
    TERRAIN_COAST = 11,
    TERRAIN_SEA = 12,
    TERRAIN_OCEAN = 13,
    TERRAIN_BASE = 14,
};
constexpr int TERRAIN_KIND_COUNT = 14;

enum TileOverlayBits : std::uint32_t
{
    OVL_ROAD = 0x1,
    OVL_RAILROAD = 0x2,
    OVL_MINE = 0x4,
    OVL_IRRIGATION = 0x8,
    OVL_FORTRESS = 0x10,
    OVL_GOODYHUT = 0x20,
    OVL_POLLUTION = 0x40,
    OVL_BARBCAMP = 0x80,
    OVL_CRATER = 0x100,
    OVL_BARRICADE = 0x10000000,
    OVL_AIRFIELD = 0x20000000,
    OVL_RADAR = 0x40000000,
    OVL_OUTPOST = 0x80000000,
    // Airfield, radar and outpost together. SetBits lets at most one of them remain on a tile.
    OVL_COLONYBITS = 0xE0000000,
};

enum TileFlagBits : std::uint32_t
{
    TFLAG_REVEALED = 0x8000,
    TFLAG_BONUSGRASS = 0x10000,
    TFLAG_TERRITORYMARK = 0x40000,
    TFLAG_STARTLOC = 0x80000,
    TFLAG_SNOW = 0x100000,
    TFLAG_PINE = 0x200000,
    TFLAG_STROKE = 0x400000,
    TFLAG_LEGACY = 0x800000,
    TFLAG_RIVEREND_N = 0x1000000,
    TFLAG_RIVEREND_W = 0x2000000,
    TFLAG_RIVEREND_E = 0x4000000,
    TFLAG_RIVEREND_S = 0x8000000,
    // The union of the four river end bits, which ClearRivers drops in one step.
    TFLAG_RIVERENDS = 0xF000000,
    TFLAG_LANDMARK = 0x20000000,
};

enum OverlayKind : int
{
    OVERLAY_RIVER = 0,
    OVERLAY_GOODYHUT,
    OVERLAY_BARBCAMP,
    OVERLAY_FORTRESS,
    OVERLAY_IRRIGATION,
    OVERLAY_MINE,
    OVERLAY_RAILROAD,
    OVERLAY_ROAD,
    OVERLAY_POLLUTION,
    OVERLAY_STARTLOC,
    OVERLAY_COLONY,
    OVERLAY_AIRFIELD,
    OVERLAY_RADAR,
    OVERLAY_OUTPOST,
    OVERLAY_BARRICADE,
    OVERLAY_VICTORYLOC,
    OVERLAY_RUINS,
    OVERLAY_CRATER,
    OVERLAY_KIND_COUNT
};

enum PaintKind : int
{
    PAINT_BONUSGRASS = 14,
    PAINT_SNOWMOUNTAINS = 15,
    PAINT_PINEFOREST = 16,
    PAINT_LANDMARK_FIRST = 17,
    PAINT_LANDMARK_LAST = 23,
    PAINT_KIND_COUNT = 24
};

constexpr std::int16_t BARBARIAN_TRIBE_DEFAULT = 75;
constexpr std::uint8_t TILE_RECORD_VERSION = 6;
constexpr std::uint32_t TILE_RECORD_LENGTH = 45;

// The terrain kind and extra flag bits a paint kind stands for.
void TranslatePaintKind(int kind, int& terrain, std::uint32_t& flags);

class CMapTile
{
public:
    CMapTile() { Reset(TERRAIN_OCEAN); }

    // Selects the word for SetBits and ClearBits; a value outside these three changes nothing.
    enum Word
    {
        WORD_OVERLAY = 0,
        WORD_TERRAIN = 1,
        WORD_FLAGS = 2
    };

    std::uint32_t GetTerrainBits() const { return m_terrainBits; }
    void SetBaseTerrain(int kind);
    void SetWaterBase(int kind);
    void SetTerrainKind(int kind);
    void Migrate(bool oldFormat);

    bool HasAirfield() const { return (m_overlayBits & OVL_AIRFIELD) != 0; }
    bool HasBarbarianCamp() const { return (m_overlayBits & OVL_BARBCAMP) != 0; }
    bool HasLegacyFlag() const { return (m_flagBits & TFLAG_LEGACY) != 0; }
    int GetOldVersion() const { return HasOldVersion() ? m_version : 0; }
    bool HasOldVersion() const { return m_version >= 2 && m_version <= 4; }
    // A version outside 2 to 4 is stored as 0, which HasOldVersion reports as not old. The number
    // lasts only until the next Write or Read, since both set m_version to the current one.
    void SetOldVersion(int v) { m_version = static_cast<std::uint8_t>(v >= 2 && v <= 4 ? v : 0); }
    // The terrain is tested too, because SetTerrainOn leaves m_flagBits alone and the pine flag
    // can outlast the forest. IsSnowMountain follows the same rule.
    bool IsPineForest() const { return GetTerrain() == TERRAIN_FOREST && (m_flagBits & TFLAG_PINE); }
    bool HasFortress() const { return (m_overlayBits & OVL_FORTRESS) != 0; }
    bool HasBarricade() const { return (m_overlayBits & OVL_BARRICADE) != 0; }
    bool HasGoodyHut() const { return (m_overlayBits & OVL_GOODYHUT) != 0; }
    bool IsHillsOrMountains() const
    {
        return GetTerrain() == TERRAIN_HILLS || GetTerrain() == TERRAIN_MOUNTAINS;
    }
    bool HasIrrigation() const { return (m_overlayBits & OVL_IRRIGATION) != 0; }
    bool HasMine() const { return (m_overlayBits & OVL_MINE) != 0; }
    bool HasOutpost() const { return (m_overlayBits & OVL_OUTPOST) != 0; }
    bool HasPollution() const { return (m_overlayBits & OVL_POLLUTION) != 0; }
    bool HasCrater() const { return (m_overlayBits & OVL_CRATER) != 0; }
    bool HasPollutionOrCrater() const { return HasPollution() || HasCrater(); }
    bool HasRailroad() const { return (m_overlayBits & OVL_RAILROAD) != 0; }
    bool HasRiver() const { return m_riverBits != 0; }
    bool HasRoad() const { return (m_overlayBits & OVL_ROAD) != 0; }
    bool HasColonyIndex() const { return m_colony != -1; }
    bool IsBonusGrassland() const { return (m_flagBits & TFLAG_BONUSGRASS) != 0; }
    bool IsRevealed() const { return (m_flagBits & TFLAG_REVEALED) != 0; }
    bool IsSnowMountain() const { return GetTerrain() == TERRAIN_MOUNTAINS && (m_flagBits & TFLAG_SNOW); }
    bool IsLandmark() const { return (m_flagBits & TFLAG_LANDMARK) != 0; }
    void SetLandmark(bool on)
    {
        m_flagBits = on ? (m_flagBits | TFLAG_LANDMARK) : (m_flagBits & ~std::uint32_t(TFLAG_LANDMARK));
    }
    bool IsStartLocation() const { return (m_flagBits & TFLAG_STARTLOC) != 0; }
    bool HasRadar() const { return (m_overlayBits & OVL_RADAR) != 0; }
    bool HasVictoryLocation() const { return m_victoryLoc != -1; }
    // False when HasOverlay is false for every kind.
    bool MayHaveOverlay() const
    {
        // A quick test that saves asking HasOverlay kind by kind. It has to cover each field
        // HasOverlay reads, so an overlay kept in a new field must be added here. It can be true
        // with no overlay present, for instance when a bit that no kind names, such as 0x200, is
        // set.
        return m_riverBits != 0 || (m_flagBits & (TFLAG_RIVERENDS | TFLAG_STARTLOC)) != 0 || m_overlayBits != 0 ||
               m_colony != -1 || m_victoryLoc != -1 || m_ruins != 0;
    }
    bool IsWater() const { return GetTerrain() >= TERRAIN_COAST && GetTerrain() <= TERRAIN_OCEAN; }
    std::int32_t GetRuins() const { return m_ruins; }
    std::uint8_t GetRiverBits() const { return m_riverBits; }
    std::uint8_t GetTerritory() const { return m_territory; }
    std::int32_t GetGood() const { return m_good; }
    std::int32_t GetUnitStack() const { return m_unitStack; }
    std::int32_t GetArt() const { return m_art; }
    std::uint32_t GetOverlayBits() const { return m_overlayBits; }
    std::uint32_t GetFlagBits() const { return m_flagBits; }
    int GetBarbarianTribe() const { return m_tribe; }
    int GetCity() const { return m_city; }
    int GetContinent() const { return m_continent; }
    int GetColony() const { return m_colony; }
    int GetVictoryLocation() const { return m_victoryLoc; }
    // Terrain bits of 0x5200 give base 2 here and terrain 5 from GetTerrain.
    int GetBaseTerrain() const { return static_cast<int>((m_terrainBits >> 8) & 0xF); }
    int GetTerrain() const { return static_cast<int>((m_terrainBits >> 12) & 0xF); }

    void ClearBits(int word, std::uint32_t mask, int x = -1, int y = -1);
    void RemoveRiverBits(std::uint8_t bits);
    void ClearRivers();
    void SetArt(std::int32_t v) { m_art = v; }
    // Narrowed to 16 bits, like the city, colony, continent and victory location indexes, so a
    // value above 32767 is not kept intact.
    void SetBarbarianTribe(int v) { m_tribe = static_cast<std::int16_t>(v); }
    void SetBits(int word, std::uint32_t bits, int x = -1, int y = -1);
    void SetCity(int index);
    void SetContinent(int index) { m_continent = static_cast<std::int16_t>(index); }
    void SetGood(std::int32_t index) { m_good = index; }
    void SetRuins(std::int32_t v) { m_ruins = v; }
    void AddRiverBits(std::uint8_t bits);
    void SetColony(int index);
    std::int32_t GetExtra() const { return m_extra; }
    void SetExtra(std::int32_t v) { m_extra = v; }
    void SetUnitStack(std::int32_t index) { m_unitStack = index; }
    void SetTerritory(std::uint8_t code) { m_territory = code; }
    void SetVictoryLocation(int v) { m_victoryLoc = static_cast<std::int16_t>(v); }
    bool HasOverlay(int kind) const;
    int GetCityOwner() const { return -1; }
    int GetColonyOwner() const { return -1; }
    // Rules lookups through the current map (or the given one).
    int GetTerrainAfterJob() const;
    int GetTerrainAfterJob(CWorldMap& map) const;
    int GetPollutedTerrain() const;
    int GetPollutedTerrain(CWorldMap& map) const;
    void SetOverlay(int kind);
    // Sets terrain and base; re-validates at (x, y) on the current map unless (x, y) is (-1, -1).
    void SetTerrain(int kind, int x, int y);
    // The same on a named map.
    void SetTerrainOn(CWorldMap* map, int kind, int x, int y);
    void Reset(int kind);
    void ClearOverlay(int kind);

    bool HasCity() const { return m_city != -1; }
    // An index of 4 with the radar bit set belongs to a radar, so this is false while
    // HasColonyIndex is true.
    bool HasColony() const { return m_colony != -1 && !(m_overlayBits & OVL_COLONYBITS); }
    bool HasUnits() const { return m_unitStack != -1; }

    // Not const, because it sets m_version before writing.
    void Write(CByteStream& file);
    // Replaces the whole tile. oldFormat rebuilds the words from the legacy one and applies the
    // old water numbering; forceOld only makes the record count as version 2.
    void Read(CByteStream& file, bool oldFormat, bool forceOld);

    // Every stored field equal (renderer scratch and unit stack excluded).
    bool SameStoredState(const CMapTile& o) const;

    std::uint8_t m_riverBits = 0;
    std::uint8_t m_territory = 0;
    std::int32_t m_good = -1;
    // Not part of the record: Read leaves it at -1, so unit stacks have to be attached again after
    // loading.
    std::int32_t m_unitStack = -1;
    std::int32_t m_art = 0;
    // The single word that older records use for overlays, terrain and flags together. The setters
    // do not update it and Write stores it as it is, so it may disagree with the three words
    // below.
    std::int32_t m_legacyBits = 0;
    std::int16_t m_tribe = -1;
    std::int16_t m_city = -1;
    std::int16_t m_colony = -1;
    std::int16_t m_continent = -1;
    std::uint8_t m_version = TILE_RECORD_VERSION;
    std::int16_t m_victoryLoc = -1;
    std::int32_t m_ruins = 0;
    std::uint32_t m_overlayBits = 0;
    std::uint32_t m_terrainBits = 0;
    std::uint32_t m_flagBits = 0;
    // Migrate zeroes this for versions below 5, so a value read from such a record is dropped.
    std::int32_t m_extra = 0;
    // Neither saved nor compared; Reset and Read put it back to 0.
    std::int32_t m_renderCache = 0;
};
