#pragma once
// Decides what is drawn where on the isometric map: walks the positions of an area, splits
// each position into layers and computes, per layer, which cell of which sprite it shows. The
// art choices depend only on the map, its seed and the neighbours, so the same map always looks
// the same. Never draws pixels itself and never changes the map: the drawing primitives are
// supplied by a derived class.
#include "DC.h"

#include <cstdint>

class CWorldMap;
class CMapTile;

enum : std::uint32_t
{
    LAYER_TERRAIN = 0x1,
    LAYER_RIVERS_LOW = 0x2,
    LAYER_RIVERS_HIGH = 0x4,
    LAYER_FLOODPLAIN = 0x8,
    LAYER_MOUNTAINS = 0x10,
    LAYER_VEGETATION = 0x20,
    LAYER_DETAIL = 0x40,
    LAYER_IMPROVEMENTS = 0x80,
    LAYER_LABELS = 0x100,
    LAYER_BORDERS = 0x200,
    LAYER_ROADS = 0x400,
    LAYER_IRRIGATION = 0x800,
    LAYER_RESOURCES = 0x1000,
    LAYER_CITIES = 0x2000,
    LAYER_HILLS = 0x4000,
    LAYER_POLLUTION = 0x8000,
    LAYER_UNITS = 0x10000,
    LAYER_CORNER_LAYERS = 0xF,
};
constexpr std::uint32_t CLEAN_MAP_LAYERS = 0x1AE80;
constexpr int RENDER_PASS_COUNT = 5;
constexpr std::uint32_t RenderPassMask[RENDER_PASS_COUNT] = {0x9, 0x4, 0x1FEF0, 0x2, 0x100};

constexpr std::uint32_t ICECAP_SEED = 21031;
constexpr std::uint32_t HILLS_SEED = 121472;
constexpr std::uint32_t RIVER_SEED = 8675309;
constexpr std::uint32_t VEGETATION_SEED = 1313;
constexpr std::uint32_t DETAIL_SEED = 64536;
constexpr std::uint32_t IMPROVEMENT_SEED = 134269;
constexpr std::uint32_t POLLUTION_SEED = 21030;
constexpr std::uint32_t RAILROAD_SEED = 15221;

constexpr int TILE_STEP_X = 64;
constexpr int TILE_STEP_Y = 32;
constexpr int TILE_CELL_W = 128;
constexpr int TILE_CELL_H = 64;

// How far the art of a position may reach beyond its 128 x 64 cell (ice caps half a cell to
// the left, above and below, outposts and towers a cell above, labels wider than the cell): a
// position is walked for a rectangle when its cell grown by these reaches the rectangle.
constexpr int ART_REACH_X = 192;
constexpr int ART_REACH_UP = 96;
constexpr int ART_REACH_DOWN = 64;

// Whether the connection of (x, y) to its diagonal neighbour (x + dx, y + dy) holds (the pair's
// midpoint does not fall on a ridge break).
bool RidgeConnects(int x, int y, int dx, int dy);
// The per-position generator's seed for the tile index of (x, y) on a map of width.
std::uint32_t PositionSeed(int x, int y, int width, std::uint32_t k, std::int32_t mapSeed);

class CMapRenderer
{
public:
    CMapRenderer() = default;
    virtual ~CMapRenderer() = default;
    CMapRenderer(const CMapRenderer&) = delete;
    CMapRenderer& operator=(const CMapRenderer&) = delete;

    void Init(CWorldMap* map);
    CWorldMap* GetRenderMap() const { return m_pMap; }
    virtual void ToggleGrid() { m_bGrid ^= 1; }
    virtual bool IsCleanMap() const { return false; }
    // The fog overlay is shown over tiles not revealed (while the fog brush is chosen).
    virtual bool ShowFog() const { return false; }

    // The horizontal margin of the picture: 64 without x wrap, 0 with it.
    int MarginX() const;

    // The five passes over the part of the map picture (100 %, the picture's origin at the
    // scroll area's top-left) that rect covers, drawn with rect's top-left at dc's (0, 0).
    // Walks only the positions whose art can reach rect; draws nothing without tiles. Passes
    // first .. last only (0-based) when given.
    void DrawMap(CDC& dc, const RECT& rect, int first = 0, int last = RENDER_PASS_COUNT - 1);
    // The positions walked for rect: columns first.x .. last.x, rows first.y .. last.y.
    // False when there are none.
    bool AreaForRect(const RECT& rect, POINT& first, POINT& last) const;
    // One position (x, y) on the map for one layer mask, its cell's top-left at (px, py).
    void DrawTile(CDC& dc, int px, int py, int x, int y, std::uint32_t mask);

    int m_bGrid = 0;
    int m_bHighlight = 0;
    COLORREF m_crGrid = static_cast<COLORREF>(-1);
    int m_nGridWidth = 1;
    COLORREF m_crHighlight = static_cast<COLORREF>(-1);
    int m_nHighlightWidth = 1;
    int m_nHighlightRadius = 0;
    POINT m_ptHighlight{-1, -1};
    std::uint32_t m_nCleanMapMask = CLEAN_MAP_LAYERS;

protected:
    // The layers, in the order DrawTile calls them.
    void DrawTerrainLayer(int x, int y, CDC& dc, int px, int py);
    void DrawHillsLayer(int x, int y, CDC& dc, int px, int py, std::uint32_t mask);
    void DrawIrrigationLayer(int x, int y, CDC& dc, int px, int py);
    void DrawRiverLayer(int x, int y, CDC& dc, int px, int py, std::uint32_t mask);
    void DrawTerrainDetailLayer(int x, int y, CDC& dc, int px, int py);
    void DrawVegetationLayer(int x, int y, CDC& dc, int px, int py);
    void DrawBorderLayer(int x, int y, CDC& dc, int px, int py);
    void DrawRoadLayer(int x, int y, CDC& dc, int px, int py);
    void DrawRailroadLayer(int x, int y, CDC& dc, int px, int py);
    void DrawImprovementLayer(int x, int y, CDC& dc, int px, int py);
    void DrawPollutionLayer(int x, int y, CDC& dc, int px, int py);
    void DrawResourceLayer(int x, int y, CDC& dc, int px, int py);
    void DrawCityLayer(int x, int y, CDC& dc, int px, int py);

    // The drawing primitives.
    virtual void DrawAirfield(CDC& dc, int px, int py, int x, int y) = 0;
    virtual void DrawBarbarianCamp(CDC& dc, int px, int py) = 0;
    virtual void DrawBaseTerrain(CDC& dc, int px, int py, int sheet, int cell, bool landmark) = 0;
    virtual void DrawCity(CDC& dc, int px, int py, int x, int y) = 0;
    virtual void DrawColony(CDC& dc, int px, int py, int x, int y) = 0;
    virtual void DrawFloodplain(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawForestLarge(CDC& dc, int px, int py, int variant, int cell, bool landmark) = 0;
    virtual void DrawPineForest(CDC& dc, int px, int py, int variant, int cell, bool landmark) = 0;
    virtual void DrawForestSmall(CDC& dc, int px, int py, int variant, int cell, bool landmark) = 0;
    virtual void DrawFortress(CDC& dc, int px, int py, int x, int y) = 0;
    virtual void DrawBarricade(CDC& dc, int px, int py, int x, int y) = 0;
    virtual void DrawResource(CDC& dc, int px, int py, int icon) = 0;
    virtual void DrawGoodyHut(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawGrid(CDC& dc, int px, int py, int x, int y) = 0;
    virtual void DrawHighlight(CDC& dc, int px, int py, int x, int y) = 0;
    virtual void DrawHills(CDC& dc, int px, int py, int variant, int cell, bool landmark) = 0;
    virtual void DrawIrrigation(CDC& dc, int px, int py, int baseTerrain, int cell) = 0;
    virtual void DrawJungleLarge(CDC& dc, int px, int py, int variant, int cell) = 0;
    virtual void DrawJungleSmall(CDC& dc, int px, int py, int variant, int cell) = 0;
    virtual void DrawMine(CDC& dc, int px, int py) = 0;
    virtual void DrawMountains(CDC& dc, int px, int py, int variant, int cell, bool landmark) = 0;
    virtual void DrawMarshLarge(CDC& dc, int px, int py, int variant, int cell) = 0;
    virtual void DrawMarshSmall(CDC& dc, int px, int py, int variant, int cell) = 0;
    virtual void DrawVolcano(CDC& dc, int px, int py, int variant, int cell) = 0;
    virtual void DrawOutpost(CDC& dc, int px, int py, int x, int y) = 0;
    virtual void DrawPolarIceCap(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawPollution(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawCrater(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawRailroad(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawRiver(CDC& dc, int px, int py, int cell, int sheet) = 0;
    virtual void DrawRoad(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawRuins(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawStartLocation(CDC& dc, int px, int py, int x, int y) = 0;
    virtual void DrawTerritoryBorder(CDC& dc, int px, int py, int edge, bool raised, int x, int y) = 0;
    virtual void DrawTileLabels(CDC& dc, int px, int py, int x, int y) = 0;
    virtual void DrawRadarTower(CDC& dc, int px, int py) = 0;
    virtual void DrawLandmark(CDC& dc, int px, int py, int terrain) = 0;
    virtual void DrawDesertDetail(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawFloodplainDetail(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawGrasslandDetail(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawBonusGrasslandDetail(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawPlainsDetail(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawTundraDetail(CDC& dc, int px, int py, int cell) = 0;
    virtual void DrawUnits(CDC& dc, int px, int py, int x, int y) = 0;
    virtual void DrawVictoryLocation(CDC& dc, int px, int py) = 0;
    virtual void DrawFog(CDC& dc, int px, int py) = 0;

    CWorldMap* m_pMap = nullptr;

private:
    // The tile at (x + dx, y + dy) after wrapping, or null when off the map.
    CMapTile* Near(int x, int y, int dx, int dy) const;
    // Bits 0 up-left, 1 up-right, 2 down-left, 3 down-right for diagonal neighbours that pass
    // like (and, with ridge, the ridge break).
    template <class Like> int DiagonalBits(int x, int y, bool ridge, Like&& like) const;
    // Bit i - 1 for ring-1 spiral neighbour i (1..8) that passes like.
    template <class Like> int RingBits(int x, int y, Like&& like) const;
};
