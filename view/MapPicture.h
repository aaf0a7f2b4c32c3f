#pragma once
// The map picture drawn with the art set: the renderer's primitives put the art painter's cells
// into a device context, and the compositor paints any rectangle of the (zoomed) picture in
// strips of one reused buffer, composing each strip at 100 % and scaling it to the zoom.
#include "ArtPainter.h"
#include "Bitmap.h"
#include "MapRenderer.h"

#include <cstdint>
#include <vector>

class CArtMapRenderer : public CMapRenderer
{
public:
    explicit CArtMapRenderer(CArtPainter& painter) : m_painter(painter) {}
    CArtPainter& Painter() { return m_painter; }

    int m_bCleanMap = 0;
    bool IsCleanMap() const override { return m_bCleanMap != 0; }

protected:
    void DrawAirfield(CDC& dc, int px, int py, int x, int y) override;
    void DrawBarbarianCamp(CDC& dc, int px, int py) override;
    void DrawBaseTerrain(CDC& dc, int px, int py, int sheet, int cell, bool landmark) override;
    void DrawCity(CDC& dc, int px, int py, int x, int y) override;
    void DrawColony(CDC& dc, int px, int py, int x, int y) override;
    void DrawFloodplain(CDC& dc, int px, int py, int cell) override;
    void DrawForestLarge(CDC& dc, int px, int py, int variant, int cell, bool landmark) override;
    void DrawPineForest(CDC& dc, int px, int py, int variant, int cell, bool landmark) override;
    void DrawForestSmall(CDC& dc, int px, int py, int variant, int cell, bool landmark) override;
    void DrawFortress(CDC& dc, int px, int py, int x, int y) override;
    void DrawBarricade(CDC& dc, int px, int py, int x, int y) override;
    void DrawResource(CDC& dc, int px, int py, int icon) override;
    void DrawGoodyHut(CDC& dc, int px, int py, int cell) override;
    void DrawGrid(CDC& dc, int px, int py, int x, int y) override;
    void DrawHighlight(CDC& dc, int px, int py, int x, int y) override;
    void DrawHills(CDC& dc, int px, int py, int variant, int cell, bool landmark) override;
    void DrawIrrigation(CDC& dc, int px, int py, int baseTerrain, int cell) override;
    void DrawJungleLarge(CDC& dc, int px, int py, int variant, int cell) override;
    void DrawJungleSmall(CDC& dc, int px, int py, int variant, int cell) override;
    void DrawMine(CDC& dc, int px, int py) override;
    void DrawMountains(CDC& dc, int px, int py, int variant, int cell, bool landmark) override;
    void DrawMarshLarge(CDC& dc, int px, int py, int variant, int cell) override;
    void DrawMarshSmall(CDC& dc, int px, int py, int variant, int cell) override;
    void DrawVolcano(CDC& dc, int px, int py, int variant, int cell) override;
    void DrawOutpost(CDC& dc, int px, int py, int x, int y) override;
    void DrawPolarIceCap(CDC& dc, int px, int py, int cell) override;
    void DrawPollution(CDC& dc, int px, int py, int cell) override;
    void DrawCrater(CDC& dc, int px, int py, int cell) override;
    void DrawRailroad(CDC& dc, int px, int py, int cell) override;
    void DrawRiver(CDC& dc, int px, int py, int cell, int sheet) override;
    void DrawRoad(CDC& dc, int px, int py, int cell) override;
    void DrawRuins(CDC& dc, int px, int py, int cell) override;
    void DrawStartLocation(CDC& dc, int px, int py, int x, int y) override;
    void DrawTerritoryBorder(CDC& dc, int px, int py, int edge, bool raised, int x, int y) override;
    void DrawTileLabels(CDC& dc, int px, int py, int x, int y) override;
    void DrawRadarTower(CDC& dc, int px, int py) override;
    void DrawLandmark(CDC& dc, int px, int py, int terrain) override;
    void DrawDesertDetail(CDC& dc, int px, int py, int cell) override;
    void DrawFloodplainDetail(CDC& dc, int px, int py, int cell) override;
    void DrawGrasslandDetail(CDC& dc, int px, int py, int cell) override;
    void DrawBonusGrasslandDetail(CDC& dc, int px, int py, int cell) override;
    void DrawPlainsDetail(CDC& dc, int px, int py, int cell) override;
    void DrawTundraDetail(CDC& dc, int px, int py, int cell) override;
    void DrawUnits(CDC& dc, int px, int py, int x, int y) override;
    void DrawVictoryLocation(CDC& dc, int px, int py) override;
    void DrawFog(CDC& dc, int px, int py) override;

private:
    CArtPainter& m_painter;
};

// The largest buffer of a strip, in pixels (4 bytes each).
constexpr int STRIP_PIXELS_MAX = 8 * 1024 * 1024;

class CMapCompositor
{
public:
    // Paints the part zoomed of the picture at zoom percent (the zoomed picture's coordinates
    // as target's logical ones) into target; black where the map has nothing.
    // stretchMode is HALFTONE or COLORONCOLOR.
    void Paint(CMapRenderer& renderer, CDC& target, const RECT& zoomed, int percent, int stretchMode);
    // The 100 % rectangle Paint composes for zoomed (edges on multiples of 4, so that every
    // zoom maps them to whole pixels).
    static RECT PictureRect(const RECT& zoomed, int percent);
    // The strip height Paint uses for a picture rectangle of width (a multiple of 32).
    static int StripHeight(int width, int height, int pixels = STRIP_PIXELS_MAX);
    // Size of the reused buffer (0 x 0 before the first paint).
    SIZE BufferSize() const { return m_size; }
    // The most pixels of one strip.
    int m_nStripPixels = STRIP_PIXELS_MAX;
    // Threads that share the pixels of a strip (1: all on the calling thread), for pictures of
    // at least m_nSharedPixels pixels at 100 % (smaller ones are drawn on the calling thread).
    int m_nThreads = DefaultThreads();
    int m_nSharedPixels = 1 << 20;
    static int DefaultThreads();

private:
    // Records passes 1 to 4 of strip (the picture's rectangle) into into; false when the
    // drawing was not only keyed copies.
    bool Record(CMapRenderer& renderer, const RECT& strip, CBlitRecording& into);
    // Paints strip from m_recording: the threads replay it in bands while this thread records
    // next (when given) into m_recording, this thread draws the labels, and the threads scale
    // the bands into target when it is a bitmap. Returns whether next was recorded.
    bool PaintShared(CMapRenderer& renderer, CDC& target, const RECT& strip, int percent, const RECT* next);

    CBlitRecording m_recording, m_nextRecording;
    std::vector<std::vector<std::uint32_t>> m_bandBlits; // the recorded copies of each band
    CDC m_dc;
    CBitmap m_bitmap;
    SIZE m_size{};
};
