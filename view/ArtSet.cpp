/*
 * Keeps a table that ties each art file to the images it fills and to the way it is cut. The
 * constructor fills the table, Load resolves each name and passes the files whose path has changed
 * to LoadOne, and the colour scheme reaches the images through the same table. An image that is
 * not entered in the constructor is therefore neither loaded nor recoloured. The entries point at
 * the images themselves, so these must stay in place as long as the table is used.
 */
#include "ArtSet.h"

namespace
{
// The names go to the resolver as written, with backslashes; turning them into a usable path is
// its task.
const std::string kTerrain = "Art\\Terrain\\";
const std::string kCities = "Art\\Cities\\";

// Cut pieces of the forest, jungle and marsh sheets: 176 pixels (two rows of 88) high.
constexpr int kRowsOf88 = 176;
} // namespace

ArtSet::ArtSet()
{
    // The meaning of a, b and c depends on the layout: here they are cell width, cell height and
    // columns. LoadOne must read them the same way.
    auto cells = [this](const std::string& name, CIndexedImage& image, int w, int h, int columns)
    {
        File f;
        f.relative = name;
        f.layout = Layout::Cells;
        f.image = &image;
        f.a = w;
        f.b = h;
        f.c = columns;
        m_files.push_back(std::move(f));
    };
    auto whole = [this](const std::string& name, CIndexedImage& image)
    {
        File f;
        f.relative = name;
        f.layout = Layout::Whole;
        f.image = &image;
        m_files.push_back(std::move(f));
    };
    // Here a and b count columns and rows, not pixels; the cell size is left to follow from the
    // picture.
    auto sheet = [this](const std::string& name, CIndexedImage& image, int columns, int rows)
    {
        File f;
        f.relative = name;
        f.layout = Layout::Sheet;
        f.image = &image;
        f.a = columns;
        f.b = rows;
        m_files.push_back(std::move(f));
    };
    // Sets no image of its own, since the pieces name theirs; Images tests for that.
    auto cut = [this](const std::string& name, std::vector<Piece> pieces)
    {
        File f;
        f.relative = name;
        f.layout = Layout::Cut;
        f.pieces = std::move(pieces);
        m_files.push_back(std::move(f));
    };
    // A forest-like piece: a band of 88-pixel cells two rows high.
    auto band = [](CIndexedImage& image, int y, int columns)
    { return Piece{&image, 0, y, 128 * columns, kRowsOf88, 128, 88, columns}; };

    // The position in this list is the sheet number given to DrawBaseTerrain. The landmark files
    // have the same names with an l in front, such as lxtgc.pcx for sheet 0, so both families keep
    // one order.
    static const char* const kBase[9] = {"xtgc.pcx", "xpgc.pcx", "xdgc.pcx", "xdpc.pcx", "xdgp.pcx",
                                         "xggc.pcx", "wCSO.pcx", "wSSS.pcx", "wOOO.pcx"};
    for (int i = 0; i < 9; ++i)
        cells(kTerrain + kBase[i], terrain[i], 128, 64, 9);
    for (int i = 0; i < 9; ++i)
        cells(kTerrain + "l" + kBase[i], landmarkTerrain[i], 128, 64, 9);
    cells(kTerrain + "polarICEcaps-final.pcx", polarIceCaps, 128, 64, 8);
    cells(kTerrain + "LMhills.pcx", landmarkHills, 128, 72, 4);
    // The index is the variant the painter asks for: plain, forest, jungle, and for mountains and
    // volcanoes a fourth with snow.
    cells(kTerrain + "xhills.pcx", hills[0], 128, 72, 4);
    cells(kTerrain + "hill forests.pcx", hills[1], 128, 72, 4);
    cells(kTerrain + "hill jungle.pcx", hills[2], 128, 72, 4);
    cells(kTerrain + "floodplains.pcx", floodplains, 128, 64, 4);
    cells(kTerrain + "deltaRivers.pcx", rivers[0], 128, 64, 4);
    cells(kTerrain + "mtnRivers.pcx", rivers[1], 128, 64, 4);
    cells(kTerrain + "waterfalls.pcx", waterfalls, 128, 64, 4);
    // The order is the base terrain number in DrawIrrigation: desert, plains, grassland, tundra.
    cells(kTerrain + "irrigation DESETT.pcx", irrigation[0], 128, 64, 4);
    cells(kTerrain + "irrigation PLAINS.pcx", irrigation[1], 128, 64, 4);
    cells(kTerrain + "irrigation.pcx", irrigation[2], 128, 64, 4);
    cells(kTerrain + "irrigation TUNDRA.pcx", irrigation[3], 128, 64, 4);
    cells(kTerrain + "LMMountains.pcx", landmarkMountains, 128, 88, 4);
    cells(kTerrain + "Mountains.pcx", mountains[0], 128, 88, 4);
    cells(kTerrain + "mountain forests.pcx", mountains[1], 128, 88, 4);
    cells(kTerrain + "mountain jungles.pcx", mountains[2], 128, 88, 4);
    cells(kTerrain + "Mountains-snow.pcx", mountains[3], 128, 88, 4);
    cells(kTerrain + "Volcanos.pcx", volcanoes[0], 128, 88, 4);
    cells(kTerrain + "volcanos forests.pcx", volcanoes[1], 128, 88, 4);
    cells(kTerrain + "volcanos jungles.pcx", volcanoes[2], 128, 88, 4);
    cells(kTerrain + "Volcanos-snow.pcx", volcanoes[3], 128, 88, 4);
    cells(kTerrain + "roads.pcx", roads, 128, 64, 16);
    cells(kTerrain + "railroads.pcx", railroads, 128, 64, 16);
    cells(kTerrain + "Territory.pcx", territory, 128, 72, 2);
    // Marks the entry added just above, so it has to follow the Territory line directly.
    m_files.back().borderEdges = true;
    // Each band starts where the one before ends: 0, 176, 352. A band of 4 columns is 512 x 176
    // pixels and gives 8 cells.
    cut(kTerrain + "LMForests.pcx", {band(landmarkForestLarge, 0, 4), band(landmarkForestSmall, 176, 6),
                                     band(landmarkPineForest, 352, 4)});
    cut(kTerrain + "grassland forests.pcx",
        {band(jungleLarge, 0, 4), band(jungleSmall, 176, 6), band(forestLarge[0], 352, 4),
         band(forestSmall[0], 528, 5), band(pineForest[0], 704, 6)});
    cut(kTerrain + "marsh.pcx", {band(marshLarge, 0, 4), band(marshSmall, 176, 5)});
    // Laid out like the grassland file, but nothing is taken from the two bands above 352, where
    // that file has its jungle.
    cut(kTerrain + "plains forests.pcx",
        {band(forestLarge[1], 352, 4), band(forestSmall[1], 528, 5), band(pineForest[1], 704, 6)});
    cut(kTerrain + "tundra forests.pcx",
        {band(forestLarge[2], 352, 4), band(forestSmall[2], 528, 5), band(pineForest[2], 704, 6)});
    cut(kTerrain + "landmark_terrain.pcx", {Piece{&landmarkMark, 0, 0, 128, 64, 128, 64, 1}});
    {
        std::vector<Piece> rows;
        // Row k becomes detail[k], the numbers the painter's detail methods use; row 5 starts at y
        // = 320 and has three cells.
        for (int k = 0; k < 6; ++k)
            rows.push_back(Piece{&detail[k], 0, 64 * k, 384, 64, 128, 64, 3});
        cut(kTerrain + "tnt.pcx", std::move(rows));
    }
    cells(kTerrain + "goodyhuts.pcx", goodyHuts, 128, 64, 3);
    // The 256-pixel pieces hold four cells of 64, one for each era. Camp and mine are single
    // cells, one above the other in the third column.
    cut(kTerrain + "TerrainBuildings.pcx",
        {Piece{&fortress, 0, 0, 128, 256, 128, 64, 1}, Piece{&colony, 128, 0, 128, 256, 128, 64, 1},
         Piece{&barbarianCamp, 256, 0, 128, 64, 128, 64, 1}, Piece{&mine, 256, 64, 128, 64, 128, 64, 1},
         Piece{&barricade, 384, 0, 128, 256, 128, 64, 1}});
    // Cells differ in height here: 64 for the airfields, 128 for the outposts from y = 64, and 128
    // for the tower from 64 + 128 = 192.
    cut(kTerrain + "x_airfields and detect.pcx",
        {Piece{&airfield, 0, 0, 256, 64, 128, 64, 2}, Piece{&outpost, 0, 64, 384, 128, 128, 128, 3},
         Piece{&radarTower, 0, 192, 128, 128, 128, 128, 1}});
    cells(kTerrain + "pollution.pcx", pollution, 128, 64, 5);
    cells(kTerrain + "craters.pcx", craters, 128, 64, 5);
    cells(kTerrain + "EditFog.pcx", fog, 128, 64, 1);
    whole(kTerrain + "StartLoc.pcx", startLocation);
    whole(kTerrain + "x_victory.pcx", victoryLocation);
    // The order is the culture group number that DrawCity uses as index.
    static const char* const kGroups[5] = {"AMER", "EURO", "ROMAN", "MIDEAST", "ASIAN"};
    for (int g = 0; g < 5; ++g)
        sheet(kCities + "r" + kGroups[g] + ".PCX", cities[g], 3, 4);
    for (int g = 0; g < 5; ++g)
        sheet(kCities + kGroups[g] + "WALL.PCX", walledCities[g], 1, 4);
    sheet(kCities + "DESTROY.PCX", ruins, 3, 1);
}

int ArtSet::Load(const Resolver& resolve)
{
    m_lastLoadCount = 0;
    for (File& f : m_files)
    {
        const std::string path = resolve(f.relative);
        // Only the path is compared, so a file whose content changes under the same path is not
        // read again.
        if (path == f.cachedPath)
            continue;
        // Stored first: a file that cannot be read is reported once per resolved path.
        f.cachedPath = path;
        // LoadOne reports no result, so the count covers files tried, including those that could
        // not be read.
        LoadOne(f, path);
        ++m_lastLoadCount;
    }
    // Probed on each call, even when no file was loaded; the painter keeps the answer as its
    // stretch setting.
    return pollution.ProbeTransparency();
}

void ArtSet::LoadOne(File& f, const std::string& path)
{
    switch (f.layout)
    {
    case Layout::Cells:
        f.image->LoadSheetCells(path, f.a, f.b, f.c);
        break;
    case Layout::Whole:
        f.image->LoadFile(path);
        break;
    case Layout::Sheet:
        f.image->LoadSheet(path, f.a, f.b);
        break;
    case Layout::Cut:
        // Empty first, so that a file that cannot be opened leaves nothing of the last sheet.
        m_scratch.Reset(TRUE);
        // One scratch image serves the cut files in turn; each piece copies its rectangle out of
        // it.
        m_scratch.LoadFile(path);
        for (const Piece& p : f.pieces)
        {
            // The copy comes first; a piece that could not be copied is given no new cell
            // geometry.
            if (p.image->CopyRect(m_scratch, p.x, p.y, p.width, p.height))
                p.image->SetCellGeometry(p.cellWidth, p.cellHeight, p.columns);
        }
        // Frees the whole sheet once its pieces are cut.
        m_scratch.Reset(TRUE);
        break;
    }
    // Done once after each load, on the fresh picture. It uses the file's own image, so the mark
    // suits a file with a single image and not a cut one.
    if (f.borderEdges && f.image->IsLoaded())
    {
        f.image->ReplaceIndex(0);
        f.image->ReplaceIndex(1);
        f.image->ApplyEffect(IMGFX_INVERT, TRUE);
    }
}

// The landmark mark is left out and keeps its colours under every scheme.
void ArtSet::ApplyColourScheme(int effect)
{
    for (CIndexedImage* image : Images())
        if (image != &landmarkMark)
            image->ApplyEffect(effect, FALSE);
}

// Follows the table, so an image entered twice would be listed twice and get an effect twice.
std::vector<CIndexedImage*> ArtSet::Images()
{
    std::vector<CIndexedImage*> all;
    for (const File& f : m_files)
    {
        if (f.image)
            all.push_back(f.image);
        for (const Piece& p : f.pieces)
            all.push_back(p.image);
    }
    return all;
}
