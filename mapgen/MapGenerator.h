#pragma once
// The random map generator: turns an all-ocean map into a world, step by step, each step drawing
// from a CRandom of its own seeded from the map seed.
#include "FractalMap.h"
#include "WorldMap.h"

#include <cstdint>
#include <vector>

namespace mapgen
{
// Seed addends and multipliers of the steps (sums and products wrap in 32 bits).
constexpr std::uint32_t SEED_RESOLVE = 52376;
constexpr std::uint32_t SEED_LAND = 52376;
constexpr std::uint32_t SEED_LAND_BUILD = 113;
constexpr std::uint32_t SEED_LAND_MODIFIER = 12345;
constexpr std::uint32_t SEED_RELIEF_FIELD = 10101010;
constexpr std::uint32_t SEED_RELIEF = 54321;
constexpr std::uint32_t SEED_REGION_ORDER = 54321;
constexpr std::uint32_t SEED_REGION = 29;
constexpr std::uint32_t SEED_CLIMATE_ORDER = 987123;
constexpr std::uint32_t SEED_CLIMATE_FIELD = 1972021;
constexpr std::uint32_t SEED_FOREST_FIELD = 3454366;
constexpr std::uint32_t SEED_LAKES = 1984;
constexpr std::uint32_t SEED_RIVER_ORDER = 555777;
constexpr std::uint32_t SEED_RIVER_DIRECTION = 42;
constexpr std::uint32_t SEED_RIVER_SCORE = 666;
constexpr std::uint32_t SEED_GOODS = 98531;
constexpr std::uint32_t SEED_GOODYHUTS = 35534;
constexpr std::uint32_t SEED_BONUSGRASS = 577400;
constexpr std::uint32_t SEED_STARTS = 90210;

constexpr int RANDOM_CHOICE = 3;
constexpr int RANDOM_BARBARIANS = 4;
constexpr int LANDFORM_ARCHIPELAGO = 0;
constexpr int LANDFORM_SEPARATE = 1;
constexpr int LANDFORM_CONNECTED = 2;
constexpr int LAND_ATTEMPTS = 10;
// Progress calls of one generation: 16 of the pipeline, 3 of the goods step.
constexpr int PROGRESS_STEPS = 19;
constexpr std::uint16_t NO_REGION = 0xFFFF;

// A generator seeded with seed after `discard` draws.
CRandom SeededRandom(std::uint32_t seed, int discard);
// The identity order of n tile indices, shuffled by Fisher-Yates with r.
std::vector<int> ShuffledOrder(int n, CRandom& r);
// River mouth slots of each continent record: running ends (bytes, wrapping) after sharing the
// budget among the records by their tile counts.
std::vector<std::uint8_t> RiverQuotas(const std::vector<int>& tileCounts, int budget);
constexpr int RIVER_SLOTS = 256;
constexpr int RIVER_MAX_LENGTH = 20;
} // namespace mapgen

class CMapGenerator
{
public:
    explicit CMapGenerator(CWorldMap& map);
    virtual ~CMapGenerator() = default;
    CMapGenerator(const CMapGenerator&) = delete;
    CMapGenerator& operator=(const CMapGenerator&) = delete;

    // The whole run on the map's current size, flags, parameters and rules. seed is used as
    // given, 0 included (a caller that wants a fresh seed chooses it first).
    void Generate(std::uint32_t seed, bool plainStartOrder, int coastalCount);

    void ResolveRandomChoices() { m_map.ResolveRandomChoices(); }
    // Land and water; returns the number of height-field builds it made.
    int MakeLandAndWater();
    void SeparateContinents();
    void MakeCoastAndSea();
    void MakeHillsAndMountains();
    void AllocateRegionScratch();
    void FreeRegionScratch();
    void MakeRegions();
    void GrowRegion(int x, int y, std::uint16_t number);
    void MakeClimate();
    void FillClimateRegion(int x, int y, int terrain, std::vector<std::uint8_t>& visited);
    // One-tile lakes; returns how many it made.
    int MakeInlandLakes();
    void MakeFloodPlains();

    // Rivers: mouths on the coasts of the larger bodies, traced upstream; returns the mouths
    // traced.
    int MakeRivers();
    bool TraceRiver(int a, int b, int dir, int length, int sinceFork, int turn, int straight);
    bool ChooseRiverDirection(int r, int t, int dir, int length, int sinceFork, int turn, int straight,
                              const int scores[3]);
    int CheckRiverNeighbourhood(int x, int y, int dir, int length, int divisor);
    int RiverStepScore(int x, int y, int length, int position);
    void SetRiverAtVertex(int a, int b, int o);
    void ClearRiverAtVertex(int a, int b, int o);
    bool RiverCrosses(int x1, int y1, int x2, int y2);

    // The steps that also run alone on a finished map are the map's own; each returns how
    // many it placed (placing goods makes three progress calls, so that a run makes all 19).
    int PlaceGoods(std::uint32_t multiplier) { return m_map.PlaceGoods(multiplier); }
    int PlaceGoodyHuts(std::uint32_t multiplier) { return m_map.PlaceGoodyHuts(multiplier); }
    int PlaceBonusGrassland(std::uint32_t multiplier) { return m_map.PlaceBonusGrassland(multiplier); }
    int PlaceStartLocations(bool fresh, std::int32_t seedAddend, int specialPlayer, bool groupByContinent,
                            int coastalCount)
    {
        return m_map.PlaceStartLocations(fresh, seedAddend, specialPlayer, groupByContinent, coastalCount);
    }

    // The accepted land and shallow levels of the last MakeLandAndWater.
    int GetLandLevel() const { return m_landLevel; }
    int GetShallowLevel() const { return m_shallowLevel; }
    const std::vector<std::uint16_t>& RegionOfTile() const { return m_regionOfTile; }
    const std::vector<std::uint16_t>& RegionCounter() const { return m_regionCounter; }

protected:
    std::uint32_t Seed() const { return static_cast<std::uint32_t>(m_map.m_seed); }
    int Resolved(int field) const;
    // The tile at spiral position i around (x, y), wrapped; null when off the map.
    CMapTile* Around(int x, int y, int i, int* outX = nullptr, int* outY = nullptr);
    CMapTile* EdgeNeighbour(int x, int y, int dir, int* outX, int* outY);
    int TileCount() const { return static_cast<int>(m_map.m_tiles.size()); }
    CMapTile& Tile(int i) { return m_map.m_tiles[static_cast<std::size_t>(i)]; }
    int FieldFlags() const;
    void EndRiver(int a, int b, int dir);
    // The tile at an unwrapped position, null when off the map.
    CMapTile* TileOnMap(int x, int y) { return m_map.IsOnMap(x, y) ? m_map.TileAt(x, y) : nullptr; }

    CWorldMap& m_map;
    int m_landLevel = 0;
    int m_shallowLevel = 0;
    std::vector<std::uint16_t> m_regionCounter;
    std::vector<std::uint16_t> m_regionOfTile;
    // The two draws of the river step score at each tile index, made once per run
    // (0xFFFF: not drawn yet).
    std::vector<std::uint16_t> m_riverDraws;
};
