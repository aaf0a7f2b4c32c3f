#pragma once
// The map view's art: every sprite sheet of the game's terrain, overlay and city art, each
// cut into its cells, with the path it was last loaded from so that a reload reads only the
// files whose resolved path changed.
#include "IndexedImage.h"

#include <functional>
#include <string>
#include <vector>

class ArtSet
{
public:
    // Game-relative path ("Art\\Terrain\\xtgc.pcx") to the path to read.
    using Resolver = std::function<std::string(const std::string&)>;

    // One piece cut from a sheet: the source rectangle and the piece's own cell grid.
    struct Piece
    {
        CIndexedImage* image;
        int x, y, width, height;
        int cellWidth, cellHeight, columns;
    };
    enum class Layout
    {
        Cells, // cell width, height and columns given
        Whole, // one cell, the whole picture
        Sheet, // columns x rows of equal cells
        Cut,   // pieces copied out of the sheet
    };
    struct File
    {
        std::string relative;
        Layout layout = Layout::Cells;
        CIndexedImage* image = nullptr; // all layouts but Cut
        int a = 0, b = 0, c = 0;        // Cells: cell width, height, columns; Sheet: columns, rows
        std::vector<Piece> pieces;      // Cut
        bool borderEdges = false;       // indices 0 and 1 transparent, colours inverted for good
        std::string cachedPath;         // resolved path of the last load, empty at first
    };

    ArtSet();
    ArtSet(const ArtSet&) = delete;
    ArtSet& operator=(const ArtSet&) = delete;

    // Loads every file whose resolved path differs from its cached one, in table order, then
    // lets the pollution sheet choose the transparent blit. Returns the stretch capability of
    // the probe (RC_STRETCHBLT or 0). A file that cannot be read is reported by the image and
    // not again until its resolved path changes.
    int Load(const Resolver& resolve);
    // Number of files read by the last Load.
    int LastLoadCount() const { return m_lastLoadCount; }
    const std::vector<File>& Files() const { return m_files; }

    // The temporary palette effect of a colour scheme (0 restores) on every image but the
    // landmark mark.
    void ApplyColourScheme(int effect);
    // Every image of the set, the landmark mark included.
    std::vector<CIndexedImage*> Images();

    // The images. Variant arrays are indexed by the variant the renderer chooses.
    CIndexedImage terrain[9];
    CIndexedImage landmarkTerrain[9];
    CIndexedImage polarIceCaps;
    CIndexedImage landmarkHills;
    CIndexedImage hills[3];
    CIndexedImage floodplains;
    CIndexedImage rivers[2];
    CIndexedImage waterfalls;
    CIndexedImage irrigation[4];
    CIndexedImage landmarkMountains;
    CIndexedImage mountains[4];
    CIndexedImage volcanoes[4];
    CIndexedImage roads;
    CIndexedImage railroads;
    CIndexedImage territory;
    CIndexedImage landmarkForestLarge;
    CIndexedImage landmarkForestSmall;
    CIndexedImage landmarkPineForest;
    CIndexedImage jungleLarge;
    CIndexedImage jungleSmall;
    CIndexedImage forestLarge[3];
    CIndexedImage forestSmall[3];
    CIndexedImage pineForest[3];
    CIndexedImage marshLarge;
    CIndexedImage marshSmall;
    CIndexedImage landmarkMark;
    CIndexedImage detail[6]; // grassland, bonus grassland, plains, desert, tundra, floodplain
    CIndexedImage goodyHuts;
    CIndexedImage fortress;
    CIndexedImage colony;
    CIndexedImage barbarianCamp;
    CIndexedImage mine;
    CIndexedImage barricade;
    CIndexedImage airfield;
    CIndexedImage outpost;
    CIndexedImage radarTower;
    CIndexedImage pollution;
    CIndexedImage craters;
    CIndexedImage fog;
    CIndexedImage startLocation;
    CIndexedImage victoryLocation;
    CIndexedImage cities[5];       // by culture group
    CIndexedImage walledCities[5]; // by culture group
    CIndexedImage ruins;

private:
    void LoadOne(File& f, const std::string& path);

    std::vector<File> m_files;
    CIndexedImage m_scratch;
    int m_lastLoadCount = 0;
};
