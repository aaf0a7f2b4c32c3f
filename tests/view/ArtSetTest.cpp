// The art set: every file found without regard to case, cut into the cells of its table row,
// reloaded only when its resolved path changes, and failures reported once.
#include "ArtSet.h"
#include "ArtFixture.h"
#include "ScriptedDriver.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace artfix;

namespace
{
// Checks ArtSet against a folder of generated pictures, through load counts, cell geometry, drawn
// pixels and reported messages. The folder is written once for the suite, and each test builds its
// own ArtSet from it through a resolver that turns relative names into paths. Tests that need
// replaced, missing or broken files make a temporary folder of their own, so the shared one stays
// as written. A scripted driver must be in place before Load, since it receives the messages.
// Pixel checks draw one cell into a Back and compare it with the matching rectangle of the source
// picture.
class ArtSetTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        WriteAll(s_dir->path().toStdString());
    }
    // Deleting the QTemporaryDir also removes the folder and its files from disk. Root()
    // dereferences the pointer, so it may be called only between suite set-up and this point.
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static std::string Root() { return s_dir->path().toStdString(); }

    static QTemporaryDir* s_dir;
};
// Static because googletest constructs a new fixture object for each test; an ordinary member
// could not carry the folder from one test to the next.
QTemporaryDir* ArtSetTest::s_dir = nullptr;

// One expected row: the size of a cell in pixels, the columns of the grid and the total number of
// cells, not of rows. Roads, for example, have 16 columns and 256 cells, so 16 rows. The image
// pointer refers into the test's ArtSet and owns nothing.
struct Geometry
{
    const char* what;
    CIndexedImage* image;
    int cellWidth, cellHeight, columns, cells;
};
} // namespace

TEST_F(ArtSetTest, LoadsEveryFileWithTheCellsOfItsKind)
{
    CScriptedDriver driver; // any message fails
    ArtSet art;
    art.Load(FolderResolver(Root()));
    EXPECT_EQ(art.LastLoadCount(), static_cast<int>(Files().size()));
    // The left side is ArtSet's own file table, the right side the fixture's list. A file added to
    // only one of them shows up here.
    ASSERT_EQ(art.Files().size(), Files().size());

    // Cell counts: picture height / cell height rows of the given columns (the fixture's
    // picture sizes), pieces as cut.
    std::vector<Geometry> table = {
        {"polar ice", &art.polarIceCaps, 128, 64, 8, 32},
        {"landmark hills", &art.landmarkHills, 128, 72, 4, 16},
        {"floodplains", &art.floodplains, 128, 64, 4, 16},
        {"waterfalls", &art.waterfalls, 128, 64, 4, 16},
        {"landmark mountains", &art.landmarkMountains, 128, 88, 4, 16},
        {"roads", &art.roads, 128, 64, 16, 256},
        {"railroads", &art.railroads, 128, 64, 16, 272},
        {"territory", &art.territory, 128, 72, 2, 8},
        {"landmark forest large", &art.landmarkForestLarge, 128, 88, 4, 8},
        {"landmark forest small", &art.landmarkForestSmall, 128, 88, 6, 12},
        {"landmark pine", &art.landmarkPineForest, 128, 88, 4, 8},
        {"jungle large", &art.jungleLarge, 128, 88, 4, 8},
        {"jungle small", &art.jungleSmall, 128, 88, 6, 12},
        {"marsh large", &art.marshLarge, 128, 88, 4, 8},
        {"marsh small", &art.marshSmall, 128, 88, 5, 10},
        {"landmark mark", &art.landmarkMark, 128, 64, 1, 1},
        {"goody huts", &art.goodyHuts, 128, 64, 3, 9},
        {"fortress", &art.fortress, 128, 64, 1, 4},
        {"colony", &art.colony, 128, 64, 1, 4},
        {"barbarian camp", &art.barbarianCamp, 128, 64, 1, 1},
        {"mine", &art.mine, 128, 64, 1, 1},
        {"barricade", &art.barricade, 128, 64, 1, 4},
        {"airfield", &art.airfield, 128, 64, 2, 2},
        {"outpost", &art.outpost, 128, 128, 3, 3},
        {"radar", &art.radarTower, 128, 128, 1, 1},
        {"pollution", &art.pollution, 128, 64, 5, 25},
        {"craters", &art.craters, 128, 64, 5, 25},
        {"fog", &art.fog, 128, 64, 1, 1},
        {"start location", &art.startLocation, 40, 50, 1, 1},
        {"victory", &art.victoryLocation, 60, 30, 1, 1},
        {"ruins", &art.ruins, 96, 48, 3, 3},
    };
    for (int i = 0; i < 9; ++i)
    {
        table.push_back({"terrain", &art.terrain[i], 128, 64, 9, 81});
        table.push_back({"landmark terrain", &art.landmarkTerrain[i], 128, 64, 9, 81});
    }
    // The three vegetation sets of one index share a sheet and differ in columns: with two rows
    // each, 4, 5 and 6 columns give 8, 10 and 12 cells.
    for (int v = 0; v < 3; ++v)
    {
        table.push_back({"hills", &art.hills[v], 128, 72, 4, 16});
        table.push_back({"forest large", &art.forestLarge[v], 128, 88, 4, 8});
        table.push_back({"forest small", &art.forestSmall[v], 128, 88, 5, 10});
        table.push_back({"pine forest", &art.pineForest[v], 128, 88, 6, 12});
    }
    for (int v = 0; v < 4; ++v)
    {
        table.push_back({"mountains", &art.mountains[v], 128, 88, 4, 16});
        table.push_back({"volcano", &art.volcanoes[v], 128, 88, 4, 16});
        table.push_back({"irrigation", &art.irrigation[v], 128, 64, 4, 16});
    }
    for (int s = 0; s < 2; ++s)
        table.push_back({"river", &art.rivers[s], 128, 64, 4, 16});
    for (int k = 0; k < 6; ++k)
        table.push_back({"detail", &art.detail[k], 128, 64, 3, 3});
    // City cells are written as picture size over grid: 480 / 3 by 480 / 4 is 160 x 120 in 3
    // columns and 4 rows, so 12 cells. Walled cities are a single column of four cells, 100 x 80
    // each.
    for (int g = 0; g < 5; ++g)
    {
        table.push_back({"city", &art.cities[g], 480 / 3, 480 / 4, 3, 12});
        table.push_back({"walled city", &art.walledCities[g], 100, 320 / 4, 1, 4});
    }
    for (const Geometry& g : table)
    {
        SCOPED_TRACE(g.what);
        // Fatal, unlike the checks below, because size and count mean nothing for an image that
        // did not load.
        ASSERT_TRUE(g.image->IsLoaded());
        EXPECT_EQ(g.image->GetCellSize(), CSize(g.cellWidth, g.cellHeight));
        EXPECT_EQ(g.image->GetColumns(), g.columns);
        EXPECT_EQ(g.image->GetCellCount(), g.cells);
    }
    // Closes the table: an image that ArtSet gains without a row here makes the counts differ, so
    // geometry cannot go unchecked unnoticed.
    EXPECT_EQ(art.Images().size(), table.size());
}

TEST_F(ArtSetTest, CutPiecesHoldTheirRectanglesOfTheSheet)
{
    CScriptedDriver driver;
    ArtSet art;
    art.Load(FolderResolver(Root()));
    struct Case
    {
        // The piece position is the top left corner of the cut within the sheet, in pixels; cell
        // counts from 0 inside the piece, row by row.
        CIndexedImage* image;
        const char* file;
        int pieceX, pieceY, cellWidth, cellHeight, columns, cell;
    };
    const std::string t = "Art\\Terrain\\";
    // Pieces stacked on one sheet start where the previous one ends: two rows of 88 put the next
    // piece at 176, then 352, 528 and 704. A wrong offset would therefore draw a neighbour's
    // cells.
    const Case cases[] = {
        {&art.landmarkForestLarge, "LMForests.pcx", 0, 0, 128, 88, 4, 5},
        {&art.landmarkForestSmall, "LMForests.pcx", 0, 176, 128, 88, 6, 11},
        {&art.landmarkPineForest, "LMForests.pcx", 0, 352, 128, 88, 4, 7},
        {&art.jungleLarge, "grassland forests.pcx", 0, 0, 128, 88, 4, 6},
        {&art.jungleSmall, "grassland forests.pcx", 0, 176, 128, 88, 6, 7},
        {&art.forestLarge[0], "grassland forests.pcx", 0, 352, 128, 88, 4, 3},
        {&art.forestSmall[0], "grassland forests.pcx", 0, 528, 128, 88, 5, 9},
        {&art.pineForest[0], "grassland forests.pcx", 0, 704, 128, 88, 6, 11},
        {&art.marshLarge, "marsh.pcx", 0, 0, 128, 88, 4, 4},
        {&art.marshSmall, "marsh.pcx", 0, 176, 128, 88, 5, 8},
        {&art.forestLarge[1], "plains forests.pcx", 0, 352, 128, 88, 4, 1},
        {&art.forestSmall[1], "plains forests.pcx", 0, 528, 128, 88, 5, 6},
        {&art.pineForest[1], "plains forests.pcx", 0, 704, 128, 88, 6, 10},
        {&art.forestLarge[2], "tundra forests.pcx", 0, 352, 128, 88, 4, 7},
        {&art.forestSmall[2], "tundra forests.pcx", 0, 528, 128, 88, 5, 0},
        {&art.pineForest[2], "tundra forests.pcx", 0, 704, 128, 88, 6, 5},
        {&art.landmarkMark, "landmark_terrain.pcx", 0, 0, 128, 64, 1, 0},
        {&art.detail[0], "tnt.pcx", 0, 0, 128, 64, 3, 2},
        {&art.detail[1], "tnt.pcx", 0, 64, 128, 64, 3, 1},
        {&art.detail[3], "tnt.pcx", 0, 192, 128, 64, 3, 0},
        {&art.detail[5], "tnt.pcx", 0, 320, 128, 64, 3, 2},
        {&art.fortress, "TerrainBuildings.pcx", 0, 0, 128, 64, 1, 3},
        {&art.colony, "TerrainBuildings.pcx", 128, 0, 128, 64, 1, 2},
        {&art.barbarianCamp, "TerrainBuildings.pcx", 256, 0, 128, 64, 1, 0},
        {&art.mine, "TerrainBuildings.pcx", 256, 64, 128, 64, 1, 0},
        {&art.barricade, "TerrainBuildings.pcx", 384, 0, 128, 64, 1, 1},
        {&art.airfield, "x_airfields and detect.pcx", 0, 0, 128, 64, 2, 1},
        {&art.outpost, "x_airfields and detect.pcx", 0, 64, 128, 128, 3, 2},
        {&art.radarTower, "x_airfields and detect.pcx", 0, 192, 128, 128, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " cell " + std::to_string(c.cell));
        // Large enough for the biggest cell, 128 x 128 drawn at (10, 20), with a margin left on
        // all sides where stray pixels would show.
        Back back(200, 160);
        ASSERT_TRUE(c.image->Draw(back.dc, 10, 20, c.cell));
        // Cell 11 of the small landmark forest, 6 columns wide and starting at y 176, is column 5
        // of row 1: sx = 5 * 128 = 640 and sy = 176 + 88 = 264.
        const int sx = c.pieceX + (c.cell % c.columns) * c.cellWidth;
        const int sy = c.pieceY + (c.cell / c.columns) * c.cellHeight;
        EXPECT_TRUE(ShowsOnly(back, PictureOf(t + c.file), sx, sy, c.cellWidth, c.cellHeight, 10, 20));
    }
}

TEST_F(ArtSetTest, BorderEdgesLoseIndicesZeroAndOneAndAreInvertedForGood)
{
    CScriptedDriver driver;
    ArtSet art;
    art.Load(FolderResolver(Root()));
    const art::Picture pic = PictureOf("Art\\Terrain\\Territory.pcx");
    // A scheme and its restore keep the permanent inversion.
    art.ApplyColourScheme(IMGFX_GREY);
    art.ApplyColourScheme(IMGFX_RESTORE);
    // With two columns, cell 5 is column 1 of row 2, so its source rectangle starts at (128, 144);
    // cell 0 alone would not test the row and column arithmetic.
    for (int cell : {0, 5})
    {
        Back back(160, 100);
        ASSERT_TRUE(art.territory.Draw(back.dc, 0, 0, cell));
        art::Picture edges = pic;
        for (auto& p : edges.pixels)
            p = p <= 1 ? 255 : p;
        // Gives the expected colour of an index as the complement of each palette channel: (10,
        // 200, 255) becomes (245, 55, 0). The subtraction yields int, so the casts are needed
        // inside the braces, where narrowing is an error.
        auto inverted = [&](int i)
        {
            const art::Rgb c = pic.palette[static_cast<std::size_t>(i)];
            return Rgb({static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
                        static_cast<std::uint8_t>(255 - c.b)});
        };
        EXPECT_TRUE(ShowsOnly(back, edges, (cell % 2) * 128, (cell / 2) * 72, 128, 72, 0, 0, inverted))
            << cell;
    }
}

TEST_F(ArtSetTest, ReloadsOnlyFilesWhoseResolvedPathChanged)
{
    CScriptedDriver driver;
    ArtSet art;
    art.Load(FolderResolver(Root()));
    // A new resolver object that yields the same paths: what counts is the resolved path, not the
    // resolver that produced it.
    art.Load(FolderResolver(Root()));
    EXPECT_EQ(art.LastLoadCount(), 0);

    // A scenario folder of its own with one terrain sheet.
    QTemporaryDir own;
    const std::string mine = own.path().toStdString() + "/Art/Terrain/xtgc.pcx";
    std::filesystem::create_directories(std::filesystem::path(mine).parent_path());
    // The arguments must stay equal to those of the MakeSheet call below, which rebuilds this
    // picture as the expected one.
    ASSERT_TRUE(art::WriteSheetPcx(mine, 200, 128, 64, 9, 9));
    // Redirects a single file and leaves the others on the shared folder. The comparison is exact,
    // so it depends on ArtSet asking for the name with this case and these backslashes.
    auto resolve = [&](const std::string& relative)
    {
        return relative == "Art\\Terrain\\xtgc.pcx" ? own.path().toStdString() + "\\" + relative
                                                    : Root() + "\\" + relative;
    };
    art.Load(resolve);
    EXPECT_EQ(art.LastLoadCount(), 1);
    Back back(128, 64);
    // Cell 4 of 9 columns lies in row 0 and starts at x = 4 * 128 = 512. The pixels show that the
    // new sheet replaced the old one, which the load count alone would not.
    art.terrain[0].Draw(back.dc, 0, 0, 4);
    EXPECT_TRUE(ShowsOnly(back, art::MakeSheet(200, 128, 64, 9, 9), 4 * 128, 0, 128, 64, 0, 0));
    // The redirected path has now become the remembered one, so asking again reads nothing.
    art.Load(resolve);
    EXPECT_EQ(art.LastLoadCount(), 0);
}

TEST_F(ArtSetTest, MissingAndMalformedFilesAreReportedOncePerPathAndDrawNothing)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    WriteAll(root);
    const std::string base = root + "/art/terrain/";
    // These names are spelled as the files lie on disk. remove() only returns false for a name it
    // does not find, so a misspelling would surface later as a missing message.
    std::filesystem::remove(base + "xhills.pcx");
    std::filesystem::remove(base + "lmforests.pcx");
    std::filesystem::remove(root + "/art/cities/reuro.pcx");
    {
        // The block ends before Load runs, so the streams are closed and their contents flushed.
        // Opening with trunc and writing nothing leaves roads.pcx with zero length.
        std::ofstream bad(base + "pollution.pcx", std::ios::binary | std::ios::trunc);
        bad << "not a picture at all";
        std::ofstream empty(base + "roads.pcx", std::ios::binary | std::ios::trunc);
        std::ofstream cut(base + "marsh.pcx", std::ios::binary | std::ios::trunc);
        cut << "\x0a\x05\x01\x08 truncated";
    }
    ArtSet art;
    {
        CScriptedDriver driver;
        // In table order.
        driver.ExpectMessage(2052); // xhills
        driver.ExpectMessage(2052); // roads, empty
        driver.ExpectMessage(2052); // LMForests
        // Code 2051 goes with files that have content but cannot be decoded, 2052 with files that
        // are absent or empty. Marsh feeds two images and LMForests three, yet each file is
        // reported once.
        driver.ExpectMessage(2051); // marsh
        driver.ExpectMessage(2051); // pollution
        driver.ExpectMessage(2052); // rEURO
        art.Load(FolderResolver(root));
        // Fatal, because the next lines index into the list of messages.
        ASSERT_EQ(driver.Shown().size(), 6u);
        EXPECT_NE(driver.Shown()[0].text.find("xhills.pcx"), std::string::npos);
        EXPECT_NE(driver.Shown()[4].text.find("pollution.pcx"), std::string::npos);
    }
    {
        CScriptedDriver driver; // the same paths again: nothing read, nothing said
        // A failed path is remembered just like a good one, so it is not tried again while it
        // resolves to the same place.
        art.Load(FolderResolver(root));
        EXPECT_EQ(art.LastLoadCount(), 0);
    }
    // Several entries share a sheet: one bad file must leave the pieces cut from it empty, not
    // just the first.
    for (CIndexedImage* empty : {&art.hills[0], &art.roads, &art.landmarkForestLarge, &art.landmarkPineForest,
                                 &art.marshLarge, &art.marshSmall, &art.pollution, &art.cities[1]})
    {
        EXPECT_EQ(empty->GetCellCount(), 0);
        Back back(64, 64);
        empty->Draw(back.dc, 0, 0, 0);
        EXPECT_TRUE(Untouched(back));
    }
    // Neighbours from intact files, two of them in the same arrays as failed images: one failure
    // neither stops the load nor empties the rest of its family.
    EXPECT_TRUE(art.hills[1].IsLoaded());
    EXPECT_TRUE(art.cities[0].IsLoaded());
    EXPECT_TRUE(art.jungleLarge.IsLoaded());
}

TEST_F(ArtSetTest, ColourSchemeReachesEveryImageButTheLandmarkMark)
{
    CScriptedDriver driver;
    ArtSet art;
    art.Load(FolderResolver(Root()));
    art.ApplyColourScheme(IMGFX_GREY_R);
    // The landmark mark is expected to report IMGFX_RESTORE even while a scheme is active.
    for (CIndexedImage* image : art.Images())
        EXPECT_EQ(image->GetEffect(), image == &art.landmarkMark ? IMGFX_RESTORE : IMGFX_GREY_R);
    art.ApplyColourScheme(IMGFX_RESTORE);
    for (CIndexedImage* image : art.Images())
        EXPECT_EQ(image->GetEffect(), IMGFX_RESTORE);
    // The effect value alone would not prove that the colours came back, so one terrain cell is
    // compared with its source picture after the restore.
    Back back(128, 64);
    art.terrain[3].Draw(back.dc, 0, 0, 0);
    EXPECT_TRUE(ShowsOnly(back, PictureOf("Art\\Terrain\\xdpc.pcx"), 0, 0, 128, 64, 0, 0));
}
