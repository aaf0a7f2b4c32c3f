#pragma once
// The drawing operations of the map view: each puts one cell of one image of the art set at
// a tile's pixel position (the top-left corner of its 128 x 64 cell at 100 %), with the
// owner's player colours where the art takes them. Draws into our own device contexts; knows
// nothing of windows.
#include "ArtSet.h"
#include "DC.h"

#include <string>

class CScenarioMap;
class IMapDocument;

constexpr COLORREF DEFAULT_LABEL_COLOUR = RGB(11, 135, 29);
constexpr int COLOUR_SCHEME_COUNT = 9;

class CArtPainter
{
public:
    CArtPainter() = default;
    CArtPainter(const CArtPainter&) = delete;
    CArtPainter& operator=(const CArtPainter&) = delete;

    // The map drawn; its document answers the requests of the drawing.
    void AttachMap(CScenarioMap* map) { m_pMap = map; }
    CScenarioMap* GetMap() const { return m_pMap; }
    ArtSet& Art() { return m_art; }

    // (Re)loads the art set through the resolver and keeps the display's stretch capability.
    void LoadArt(const ArtSet::Resolver& resolve);

    // The era (0..3) of whoever owns what stands on tile (x, y).
    int GetOwnerEra(int x, int y);

    // The hidden colour-scheme command: the next of the nine palette effects, applied to the
    // rules pages' icon strips and to the art set. The caller repaints.
    void OnCycleColorScheme();

    // Drawing primitives; (x, y) is the tile drawn where the art depends on it.
    void DrawAirfield(CDC& dc, int px, int py, int x, int y);
    void DrawBarbarianCamp(CDC& dc, int px, int py);
    void DrawBaseTerrain(CDC& dc, int px, int py, int sheet, int cell, bool landmark);
    void DrawCity(CDC& dc, int px, int py, int x, int y);
    void DrawColony(CDC& dc, int px, int py, int x, int y);
    void DrawFloodplain(CDC& dc, int px, int py, int cell);
    void DrawForestLarge(CDC& dc, int px, int py, int variant, int cell, bool landmark);
    void DrawPineForest(CDC& dc, int px, int py, int variant, int cell, bool landmark);
    void DrawForestSmall(CDC& dc, int px, int py, int variant, int cell, bool landmark);
    void DrawFortress(CDC& dc, int px, int py, int x, int y);
    void DrawBarricade(CDC& dc, int px, int py, int x, int y);
    void DrawResource(CDC& dc, int px, int py, int icon);
    void DrawGoodyHut(CDC& dc, int px, int py, int cell);
    void DrawGrid(CDC& dc, int px, int py, int x, int y);
    void DrawHighlight(CDC& dc, int px, int py, int x, int y);
    void DrawHills(CDC& dc, int px, int py, int variant, int cell, bool landmark);
    void DrawIrrigation(CDC& dc, int px, int py, int baseTerrain, int cell);
    void DrawJungleLarge(CDC& dc, int px, int py, int variant, int cell);
    void DrawJungleSmall(CDC& dc, int px, int py, int variant, int cell);
    void DrawMine(CDC& dc, int px, int py);
    void DrawMountains(CDC& dc, int px, int py, int variant, int cell, bool landmark);
    void DrawMarshLarge(CDC& dc, int px, int py, int variant, int cell);
    void DrawMarshSmall(CDC& dc, int px, int py, int variant, int cell);
    void DrawVolcano(CDC& dc, int px, int py, int variant, int cell);
    void DrawOutpost(CDC& dc, int px, int py, int x, int y);
    void DrawPolarIceCap(CDC& dc, int px, int py, int cell);
    void DrawPollution(CDC& dc, int px, int py, int cell);
    void DrawCrater(CDC& dc, int px, int py, int cell);
    void DrawRailroad(CDC& dc, int px, int py, int cell);
    void DrawRiver(CDC& dc, int px, int py, int cell, int sheet);
    void DrawRoad(CDC& dc, int px, int py, int cell);
    void DrawRuins(CDC& dc, int px, int py, int cell);
    void DrawStartLocation(CDC& dc, int px, int py, int x, int y);
    void DrawTerritoryBorder(CDC& dc, int px, int py, int edge, bool raised, int x, int y);
    void DrawTileLabels(CDC& dc, int px, int py, int x, int y);
    void DrawRadarTower(CDC& dc, int px, int py);
    void DrawLandmark(CDC& dc, int px, int py, int terrain);
    void DrawDesertDetail(CDC& dc, int px, int py, int cell);
    void DrawFloodplainDetail(CDC& dc, int px, int py, int cell);
    void DrawGrasslandDetail(CDC& dc, int px, int py, int cell);
    void DrawBonusGrasslandDetail(CDC& dc, int px, int py, int cell);
    void DrawPlainsDetail(CDC& dc, int px, int py, int cell);
    void DrawTundraDetail(CDC& dc, int px, int py, int cell);
    void DrawUnits(CDC& dc, int px, int py, int x, int y);
    void DrawVictoryLocation(CDC& dc, int px, int py);
    void DrawWaterfall(CDC& dc, int px, int py, int cell);
    // The fog overlay of a tile not revealed (while the fog brush is chosen).
    void DrawFog(CDC& dc, int px, int py);

    // The text that DrawTileLabels writes under tile (x, y), UTF-8; empty for none.
    std::string GetTileLabel(int x, int y);

    // Display settings of the view.
    int m_bGrid = 0;
    COLORREF m_crGrid = 0x606060;
    int m_nGridWidth = 1;
    int m_bGridCoords = 0;
    int m_bCityNames = 1;
    int m_bUnitCounts = 1;
    int m_bTerritory = 1;
    int m_bTileOwners = 0;
    int m_bFoodShieldIcons = 0;
    int m_bCanStretch = 1;
    int m_nColourScheme = 0;

private:
    IMapDocument* Document() const;
    int Ask(unsigned code, std::uint32_t tag, void* data, int index, int asker) const;
    template <class T> T* Entry(std::uint32_t tag, int index) const;
    CIndexedImage* OwnerColours(int x, int y, bool byTerritory) const;
    // Draws cell of image with entries first .. first + count - 1 of its colour table taken
    // from colours (when there is one), then gives the image its own colours back.
    static void DrawRecoloured(CIndexedImage& image, CIndexedImage* colours, int first, int count, CDC& dc,
                               int x, int y, int cell);

    ArtSet m_art;
    CScenarioMap* m_pMap = nullptr;
};
