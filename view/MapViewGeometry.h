#pragma once
// The map view's geometry at its seven zoom levels: scroll sizes, the hit tests that turn a
// point of the scroll area into a tile or a tile corner, and the area repainted around a tile.
#include "GdiTypes.h"

class CWorldMap;

constexpr int ZOOM_COUNT = 7;
constexpr int ZOOM_100 = 3;
constexpr int ZoomPercent[ZOOM_COUNT] = {500, 200, 150, 100, 75, 50, 25};

struct MapViewGeometry
{
    // The map (null: none bound) and the zoom index.
    const CWorldMap* map = nullptr;
    int zoom = ZOOM_100;

    int Percent() const { return ZoomPercent[zoom]; }
    int StepX() const { return 64 * Percent() / 100; }
    int StepY() const { return 32 * Percent() / 100; }
    // The scroll area's size; width and height of the map from the document without a map.
    SIZE ScrollSize(int mapWidth, int mapHeight) const;
    // The tile (x + y even) under point pt of the scroll area (scroll position added); x and
    // y wrap as the map does, and are not checked against the map otherwise.
    POINT PointToTile(POINT pt) const;
    // The nearest corner (x + y odd) of the tile diamond under pt, wrapped the same way.
    POINT PointToTileCorner(POINT pt) const;
    // The scroll-area rectangle repainted around tile (x, y) for a brush of radius r;
    // scrollX, scrollY and total decide on which side of a seam a straddling area lies.
    RECT RedrawRect(int x, int y, int r, POINT scroll, SIZE total) const;

private:
    // The cell arithmetic of both hit tests: even cell (c, a), offsets in the cell and sizes.
    struct Cell
    {
        int c, a, ox, oy, w, h, hx, hy;
    };
    Cell CellAt(POINT pt) const;
    POINT Wrap(POINT p) const;
};
