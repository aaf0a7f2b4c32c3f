#pragma once
// The abstract world map: tiles, map-wide parameters, radius queries, continents and fill.
#include "ContinentRecord.h"
#include "MapGeometry.h"
#include "MapTile.h"
#include "TerraformJobDef.h"
#include "WorldCharRecord.h"

#include <array>
#include <cstdint>
#include <vector>

class CWorldMap;
class CGoodRecord;
class CTerrainRecord;

// The TERR and GOOD records the placement checks ask for, fetched once for a pass over the
// whole map (a request per tile and neighbour would dominate the pass).
struct CPlacementRecords
{
    std::vector<const CTerrainRecord*> terrains;
    std::vector<const CGoodRecord*> goods;
};

// The process-wide current map that tiles reach their map through. A new map becomes current;
// when the current map is destroyed the most recently built live map (or none) takes its place.
void SetCurrentMap(CWorldMap* map);
CWorldMap* GetCurrentMap();

constexpr int MAP_SIZE_MIN = 16;
constexpr int MAP_SIZE_MAX = 362;
constexpr int MAP_TILES_MAX = MAP_SIZE_MAX * MAP_SIZE_MAX / 2;
constexpr int MAP_PLAYERS_MIN = 1;
constexpr int MAP_PLAYERS_MAX = 31;
constexpr int MAP_START_TILES = 32;
constexpr std::int32_t WORLD_FLAGS_DEFAULT = WORLD_WRAP_X | WORLD_POLAR_ICE;
constexpr std::uint32_t WMAP_FIXED_LENGTH = 168;
// The most per-good counters a WMAP record can have: the rules hold at most 8192 entries a section.
constexpr int WMAP_GOODS_MAX = 8192;

// True for a width or height the map can have: even, 16..362.
constexpr bool IsValidMapSize(std::int64_t v)
{
    return v >= MAP_SIZE_MIN && v <= MAP_SIZE_MAX && v % 2 == 0;
}
// Brought into 16..362 and made even (down).
int ClampMapSize(int v);

class CWorldMap
{
public:
    CWorldMap();
    virtual ~CWorldMap();
    CWorldMap(const CWorldMap&) = delete;
    CWorldMap& operator=(const CWorldMap&) = delete;

    // Tiles. SetTileCount keeps the old tiles when the new ones cannot be allocated or n is
    // beyond the largest map; ResizeTiles frees them when width or height is not a valid size.
    virtual bool SetTileCount(int n);
    virtual bool ResizeTiles();
    virtual void StepProgress() {}
    virtual void FreeTiles();
    virtual void SortContinents();
    virtual void AddContinent(const CContinentRecord& record) = 0;
    virtual void ClearContinents() = 0;
    virtual void RemapContinents(const std::vector<int>& order) = 0;
    virtual bool IsHalfSize() const { return false; }
    virtual CMapTile* GetTile(int x, int y) { return TileAt(x, y); }
    virtual CMapTile* TileAt(int x, int y) { return TileByIndex(TileIndex(x, y)); }
    virtual CMapTile* TileByIndex(int i) { return &m_tiles[static_cast<std::size_t>(i)]; }
    virtual void FreeAll();
    virtual void ValidateTile(int, int) {}
    virtual bool CreateTiles(std::vector<CMapTile>& tiles, int n);
    // True means failure.
    virtual bool Reallocate();
    virtual bool HasLakeWithin(int x, int y, int count);
    virtual bool HasRiverWithin(int x, int y, int count);
    virtual bool HasWaterWithin(int x, int y, int count);
    virtual bool HasFreshWater(int x, int y);
    virtual int CheckCitySite(int x, int y, int colonyOwner, bool testCity);
    virtual int CheckColonySite(CMapTile* tile, int reserved, bool testColony);
    virtual int CheckColonySiteAt(int x, int y, int reserved, bool testColony);
    // Generator placement checks.
    virtual bool CanPlaceGoodyHut(int x, int y);
    virtual bool CanPlaceBarbarianCamp(int x, int y);
    virtual bool CanPlaceGood(int x, int y, int good, bool strict);
    // The start-site rating of (x, y), at least 1 (1: unusable).
    virtual int ScoreStartSite(int x, int y);
    // Whether a river separates the tile at (x, y) from its neighbour in spiral direction
    // 2, 4, 6 or 8, passing the corner between them on both sides.
    bool RiverCrosses(int x, int y, int direction);
    // The continent index of the largest water body among the ring-1 neighbours, -1 for none.
    int LargestAdjacentWaterBody(int x, int y);
    // Fills the resolved world parameters from the chosen ones (seeded from m_seed).
    void ResolveRandomChoices();

    // Generator steps that also run alone on a finished map. Each returns how many it placed.
    int PlaceGoods(std::uint32_t multiplier);
    int PlaceGoodyHuts(std::uint32_t multiplier);
    int PlaceBonusGrassland(std::uint32_t multiplier);
    int PlaceStartLocations(bool fresh, std::int32_t seedAddend, int specialPlayer, bool groupByContinent,
                            int coastalCount);
    // Start-site distance of two positions, with the wrap rules.
    int StartDistance(int x1, int y1, int x2, int y2) const;
    virtual int NeighbourIndex(int x1, int y1, int x2, int y2, int count) const;
    virtual int Fill(int paintKind, bool recompute);
    virtual void ComputeContinents();
    virtual int FixTerrainArt();
    virtual CContinentRecord* GetContinent(int i) = 0;
    virtual int GetContinentCount() const = 0;
    // Number of records of tag; with 0 <= index < count, *out receives record index.
    virtual int QueryRecord(std::uint32_t tag, int index, void** out) = 0;

    // Typed lookup: record index of tag, or null.
    template <class T> T* GetRecord(std::uint32_t tagValue, int index)
    {
        void* p = nullptr;
        QueryRecord(tagValue, index, &p);
        return static_cast<T*>(p);
    }
    int GetRecordCount(std::uint32_t tagValue) { return QueryRecord(tagValue, -1, nullptr); }

    int WrapX(int x) const
    {
        if (m_worldFlags & WORLD_WRAP_X)
        {
            if (x < 0)
                return x + m_width;
            if (x >= m_width)
                return x - m_width;
        }
        return x;
    }
    int WrapY(int y) const
    {
        if (m_worldFlags & WORLD_WRAP_Y)
        {
            if (y < 0)
                return y + m_height;
            if (y >= m_height)
                return y - m_height;
        }
        return y;
    }
    // On the map and the map has tiles.
    bool IsOnMap(int x, int y) const
    {
        return x >= 0 && x < m_width && y >= 0 && y < m_height && m_tileCount != 0;
    }
    int TileIndex(int x, int y) const { return (y * (m_width / 2) + x / 2) & 0xFFFF; }
    void IndexToPos(int i, int& x, int& y) const
    {
        const int half = m_width / 2;
        y = i / half;
        x = 2 * (i % half) + (y % 2);
    }
    // The tile at a spiral position around (x, y) after wrapping, or null when off the map.
    CMapTile* SpiralTile(int x, int y, int i, int* outX = nullptr, int* outY = nullptr);

    void SetWmapDefaults();
    void WriteWmap(CByteStream& file);
    void ReadWmap(CByteStream& file);
    void ClearGoodCounts(int n);
    int GetGoodTileCount(int i) const;
    void SetGoodTileCount(int i, int value);
    void RecountGoods();
    void ClearTileMarks();

    void FixCoasts();
    int SelectTerrainArt();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetTileCount() const { return m_tileCount; }
    int GetPlayerCount() const { return m_playerCount; }
    const CTerraformJobDef* GetJob(int i) const
    {
        return i >= 0 && i < TERRAFORM_JOB_COUNT ? &m_jobs[static_cast<std::size_t>(i)] : nullptr;
    }
    // Sets the terrain of the tile at (x, y) and re-validates it on this map.
    void SetTileTerrain(int x, int y, int kind);

    // The records of the pass in progress, or null (each check then asks for its own).
    const CPlacementRecords* m_placementRecords = nullptr;
    const CTerrainRecord* TerrainRecord(int kind);
    const CGoodRecord* GoodRecord(int good);

    CWorldCharRecord m_worldChar;
    std::int32_t m_genScratch[2] = {0, 0};
    std::uint16_t m_tileCount = 0;
    std::array<CTerraformJobDef, TERRAFORM_JOB_COUNT> m_jobs{};
    std::vector<CMapTile> m_tiles;
    std::vector<std::int32_t> m_goodTileCounts;
    std::int32_t m_firstWaterBody = -1;
    std::int32_t m_height = 100;
    std::int32_t m_startDistance = 1;
    std::int32_t m_playerCount = 8;
    std::int32_t m_tileRoot = 0;
    std::int32_t m_reserved = 0;
    std::int32_t m_width = 100;
    std::array<std::int32_t, MAP_START_TILES> m_startTiles{};
    std::int32_t m_seed = 0;
    std::int32_t m_worldFlags = WORLD_FLAGS_DEFAULT;

protected:
    // Walks the spiral positions first..count-1 around (x, y) with the wrap rules; f(i, x, y,
    // tile) returns true to stop. Returns whether it stopped.
    template <class F> bool WalkSpiral(int x, int y, int first, int count, F&& f)
    {
        for (int i = first; i < count; ++i)
        {
            int dx = 0, dy = 0;
            SpiralOffset(i, dx, dy);
            const int nx = WrapX(x + dx);
            const int ny = WrapY(y + dy);
            if (!IsOnMap(nx, ny))
                continue;
            if (f(i, nx, ny, m_tiles[static_cast<std::size_t>(TileIndex(nx, ny))]))
                return true;
        }
        return false;
    }
    bool IsLakeTile(const CMapTile& t);
};

// Fetches the records for the placement checks and keeps them on the map while it lives.
class CPlacementScope
{
public:
    explicit CPlacementScope(CWorldMap& map);
    ~CPlacementScope();
    CPlacementScope(const CPlacementScope&) = delete;
    CPlacementScope& operator=(const CPlacementScope&) = delete;

private:
    CWorldMap& m_map;
    const CPlacementRecords* m_previous;
    CPlacementRecords m_records;
};
