// The drawing primitives: which cell of which sheet lands at which pixel rectangle, the
// owner's era and culture, player colours, labels and the grid.
#include "ArtPainter.h"
#include "ArtFixture.h"
#include "CodePage.h"
#include "PlayerRecord.h"
#include "RaceRecord.h"
#include "ScenarioMap.h"
#include "ScriptedDriver.h"
#include "Tag.h"
#include "UnitProtoRecord.h"

#include <gtest/gtest.h>

#include <functional>

using namespace artfix;

namespace
{
// SheetOf compares names exactly, so a path built from these prefixes must match an entry of
// Files() in case and in backslashes.
const std::string T = "Art\\Terrain\\";
const std::string C = "Art\\Cities\\";

// Colour image c: entry i is (250 - c, i, 77).
art::Picture ColourPicture(int c)
{
    // 16 x 16 pixels, all of index 0: only the palette of these pictures matters to the tests. The
    // 256 entries of pixels must stay equal to width times height.
    art::Picture p;
    p.width = p.height = 16;
    p.pixels.assign(256, 0);
    // Red tells the image and green tells the entry, so a wrong colour number and a wrong index
    // both show up as a different colour. Image numbers 0 to 31 give red 250 down to 219.
    for (int i = 0; i < 256; ++i)
        p.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(250 - c),
                                                  static_cast<std::uint8_t>(i), 77};
    // Entry 255 is the same in each colour image, so it can't tell two of them apart.
    p.palette[255] = {255, 0, 255};
    return p;
}
// The colour expected from entry i of colour image c, taken from the same picture that SetUp loads
// into doc.colours[c]. ColourEntry(31, 6) is (219, 6, 77).
DWORD ColourEntry(int c, int i)
{
    return Rgb(ColourPicture(c).palette[static_cast<std::size_t>(i)]);
}

// Encodes the picture as PCX and reads it back from memory, so the image gets its palette through
// the real loader and no file is needed.
bool LoadPicture(CIndexedImage& image, const art::Picture& p)
{
    const art::Bytes b = art::WritePcx(p);
    return image.LoadFromMemory(b.data(), "mem", b.size());
}

// The document as the drawing sees it: players, races, unit types, the icon strips and the
// player colour images; everything else goes to the map.
class CViewDoc : public IMapDocument
{
public:
    // Answers 1 when the request was served and 0 when not. Scheme, strip, player name and record
    // requests are tried in that order; what none of them takes reaches the map at the end.
    int DataRequest(UINT code, CDataRequest* r, int asker) override
    {
        const std::uint32_t t = r->GetTag();
        if (code == WMU_APPLYCOLORSCHEME)
        {
            // Kept in order of arrival, as the colour scheme test checks the sequence as well as
            // the values.
            schemes.push_back({t, r->GetData()});
            return 0;
        }
        if (code == WMU_GETARTSTRIP)
        {
            // Recorded before the answer is known, so a refused request leaves its entry too.
            stripAskers.push_back({t, asker});
            CIndexedImage* image = nullptr;
            // For LEAD the index is the number of the colour image, not of a player. An image that
            // isn't loaded counts as absent, which lets a test take one away with Reset.
            if (t == tag::LEAD && r->GetIndex() >= 0 && r->GetIndex() < 32 &&
                colours[r->GetIndex()].IsLoaded())
                image = &colours[r->GetIndex()];
            else if (t == tag::GOOD && strips)
                image = &goodStrip;
            else if (t == tag::PRTO && strips)
                image = &unitStrip;
            // Without an image, or without a place to put its address, the request is refused and
            // nothing is written.
            if (!image || !r->GetData())
                return 0;
            *r->GetDataPtr<CIndexedImage*>() = image;
            return 1;
        }
        // Player 1 is named 玩家1, which is the text the label test expects.
        if (code == WMU_GETNAME && t == tag::LEAD)
        {
            *r->GetDataPtr<std::string>() = "玩家" + std::to_string(r->GetIndex());
            return 1;
        }
        if (code == WMU_GETCOUNT || code == WMU_GETENTRY)
        {
            // Shared by the three record lists, whose element types differ. A count is written as
            // an int, an entry as the address of the element in the vector, so that address holds
            // only until the vector is resized.
            auto answer = [&](auto& list) -> int
            {
                const int n = static_cast<int>(list.size());
                if (code == WMU_GETCOUNT)
                {
                    *r->GetDataPtr<int>() = n;
                    return 1;
                }
                // Valid indices run from 0 to n - 1; any other leaves the caller's pointer as it
                // was.
                if (r->GetIndex() < 0 || r->GetIndex() >= n)
                    return 0;
                *r->GetDataPtr<void*>() = &list[static_cast<std::size_t>(r->GetIndex())];
                return 1;
            };
            switch (t)
            {
            case tag::LEAD:
                return answer(players);
            case tag::RACE:
                return answer(races);
            case tag::PRTO:
                return answer(protos);
            // Counts and entries of other tags leave the switch and go on to the map.
            default:
                break;
            }
        }
        // With no map set the request is simply unanswered.
        return map ? map->OnDataRequest(code, r) : 0;
    }
    // While false, the tests expect era 0 for owned tiles, whatever era the player records hold.
    bool HasCustomPlayers() const override { return custom; }

    // Not owned; SetUp points it at the fixture's map, which in turn gets this document.
    CScenarioMap* map = nullptr;
    bool custom = false;
    // Set to false, both icon strips are refused as if no rules were loaded; the colour images are
    // still served.
    bool strips = true;
    std::vector<CPlayerRecord> players;
    std::vector<CRaceRecord> races;
    std::vector<CUnitProtoRecord> protos;
    // One image for each colour number. The tests expect player p, without player data of its own,
    // to use image 31 - p.
    CIndexedImage colours[32];
    CIndexedImage goodStrip;
    CIndexedImage unitStrip;
    // The tag and the data of each colour scheme request.
    std::vector<std::pair<std::uint32_t, std::intptr_t>> schemes;
    // The tag and the asker of each strip request, LEAD included.
    std::vector<std::pair<std::uint32_t, int>> stripAskers;
};

// The tile's corner lies well inside the back buffer, so art that starts above or left of the tile
// is still visible in full: a city reaches x = 84 and a radar tower y = 56.
constexpr int kPx = 100;
constexpr int kPy = 120;

class ArtPainterTest : public testing::Test
{
protected:
    // The sheets are written once for the whole suite, since the tests only read them.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        WriteAll(s_dir->path().toStdString());
    }
    // Deleting the QTemporaryDir also removes the folder and the art in it.
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    // Builds the same small world for each test: map and document linked, records filled, images
    // loaded, and the painter last, as it draws from all of them. A failed ASSERT here keeps the
    // test body from running.
    void SetUp() override
    {
        // The link goes both ways: the document passes unknown requests to the map, and the map
        // asks the document for records and names.
        doc.map = &map;
        map.SetDocument(&doc);
        map.m_width = 16;
        map.m_height = 16;
        map.m_playerCount = 4;
        // The size has to be set before this call, which takes no arguments, and the tiles have to
        // exist before the loop below resets them.
        map.ResizeTiles();
        for (CMapTile& t : map.m_tiles)
            t.Reset(TERRAIN_GRASSLAND);
        // Players 0 to 3, in step with m_playerCount.
        doc.players.resize(4);
        for (CPlayerRecord& p : doc.players)
            p.SetDefaults(false);
        // Races 0 to 4, so that the tests can use a race that no player has.
        doc.races.resize(5);
        for (CRaceRecord& r : doc.races)
            r.SetDefaults();
        doc.protos.resize(3);
        // All 32 images are loaded, so a test that wants a missing one must reset it.
        for (int c = 0; c < 32; ++c)
            ASSERT_TRUE(LoadPicture(doc.colours[c], ColourPicture(c)));
        // Sheet numbers 150 and 151 lie beyond those of the files, which end at 68, so a strip's
        // colours can't be taken for those of a terrain or city sheet.
        ASSERT_TRUE(LoadPicture(doc.unitStrip, art::MakeSheet(150, 32, 32, 8, 2)));
        // Must match the grid the sheet was made with. Icon 9 is then column 9 % 8 = 1, row 9 / 8
        // = 1.
        doc.unitStrip.SetCellGeometry(32, 32, 8);
        ASSERT_TRUE(LoadPicture(doc.goodStrip, art::MakeSheet(151, 48, 48, 4, 2)));
        doc.goodStrip.SetCellGeometry(48, 48, 4);
        // LoadArt asks for mixed-case names with backslashes while the files on disk are
        // lower-case, so each drawing test also depends on that lookup working.
        painter.AttachMap(&map);
        painter.LoadArt(FolderResolver(s_dir->path().toStdString()));
    }

    // TileAt's pointer is used unchecked, so the coordinates must be those of an existing tile.
    CMapTile& Tile(int x, int y) { return *map.TileAt(x, y); }

    CScriptedDriver driver; // any message fails
    // The order of these members matters: the painter points to the map and the map to the
    // document, and members are destroyed in reverse order, so each one goes before what it points
    // to.
    CViewDoc doc;
    CScenarioMap map;
    CArtPainter painter;
    // Large enough for the widest and tallest cells drawn at (kPx, kPy), with a margin in which
    // stray pixels are found.
    Back back{420, 300};
    static QTemporaryDir* s_dir;
};
QTemporaryDir* ArtPainterTest::s_dir = nullptr;

// One draw and the rectangle of its file that it must show.
struct Shown
{
    // Names the case in a failure message.
    const char* what;
    std::function<void(CArtPainter&, CDC&)> draw;
    std::string file; // empty: nothing may be drawn
    int sx, sy, w, h; // source rectangle in the file's picture
    int dx, dy;       // where it lands
};

// Draws each case on a freshly cleared buffer and compares the whole buffer, so drawing too much
// fails as well as drawing too little. Painter settings made before the call hold for all cases.
void Check(CArtPainter& painter, Back& back, const std::vector<Shown>& cases)
{
    for (const Shown& c : cases)
    {
        // Adds the name of the case to the failures below; the expectations aren't fatal, so the
        // remaining cases still run.
        SCOPED_TRACE(c.what);
        back.Clear();
        c.draw(painter, back.dc);
        if (c.file.empty())
            EXPECT_TRUE(Untouched(back));
        else
            EXPECT_TRUE(ShowsOnly(back, PictureOf(c.file), c.sx, c.sy, c.w, c.h, c.dx, c.dy));
    }
}
} // namespace

// Indices are chosen mostly so that column and row differ or both are above 0. Railroad cell 271
// is column 271 % 16 = 15, row 271 / 16 = 16, the last cell of the sheet. The refused values sit
// right at the edge: terrain cell 81 is one past 9 x 9, road cell 256 one past 16 x 16, and
// landmark pine cell 8 one past its 4 x 2 piece.
TEST_F(ArtPainterTest, CellPrimitivesDrawTheirCellAtTheTileOrItsOffset)
{
    using P = CArtPainter;
    // Cut pieces have fewer columns than their sheet. Tundra forest cell 5 counts in 4 columns
    // from y = 352: column 1, row 1, so (128, 352 + 88). Plains small forest cell 9 counts in 5
    // columns from y = 528: column 4, row 1. Landmark small forest cell 11 counts in 6 columns
    // from y = 176: column 5, row 1.
    const std::vector<Shown> cases = {
        // Cell n of a sheet of k columns: ((n % k) w, (n / k) h).
        {"base terrain", [](P& p, CDC& dc) { p.DrawBaseTerrain(dc, kPx, kPy, 3, 40, false); }, T + "xdpc.pcx",
         4 * 128, 4 * 64, 128, 64, kPx, kPy},
        {"landmark terrain", [](P& p, CDC& dc) { p.DrawBaseTerrain(dc, kPx, kPy, 5, 7, true); },
         T + "lxggc.pcx", 7 * 128, 0, 128, 64, kPx, kPy},
        {"ocean", [](P& p, CDC& dc) { p.DrawBaseTerrain(dc, kPx, kPy, 8, 80, false); }, T + "wOOO.pcx",
         8 * 128, 8 * 64, 128, 64, kPx, kPy},
        {"floodplain", [](P& p, CDC& dc) { p.DrawFloodplain(dc, kPx, kPy, 13); }, T + "floodplains.pcx", 128,
         3 * 64, 128, 64, kPx, kPy},
        {"river mouth", [](P& p, CDC& dc) { p.DrawRiver(dc, kPx, kPy, 2, 0); }, T + "deltaRivers.pcx",
         2 * 128, 0, 128, 64, kPx, kPy},
        {"river source", [](P& p, CDC& dc) { p.DrawRiver(dc, kPx, kPy, 6, 1); }, T + "mtnRivers.pcx", 2 * 128,
         64, 128, 64, kPx, kPy},
        {"ice cap", [](P& p, CDC& dc) { p.DrawPolarIceCap(dc, kPx, kPy, 27); }, T + "polarICEcaps-final.pcx",
         3 * 128, 3 * 64, 128, 64, kPx, kPy},
        {"pollution", [](P& p, CDC& dc) { p.DrawPollution(dc, kPx, kPy, 24); }, T + "pollution.pcx", 4 * 128,
         4 * 64, 128, 64, kPx, kPy},
        {"crater", [](P& p, CDC& dc) { p.DrawCrater(dc, kPx, kPy, 9); }, T + "craters.pcx", 4 * 128, 64, 128,
         64, kPx, kPy},
        {"road", [](P& p, CDC& dc) { p.DrawRoad(dc, kPx, kPy, 200); }, T + "roads.pcx", 8 * 128, 12 * 64, 128,
         64, kPx, kPy},
        {"railroad junction", [](P& p, CDC& dc) { p.DrawRailroad(dc, kPx, kPy, 271); }, T + "railroads.pcx",
         15 * 128, 16 * 64, 128, 64, kPx, kPy},
        {"goody hut", [](P& p, CDC& dc) { p.DrawGoodyHut(dc, kPx, kPy, 7); }, T + "goodyhuts.pcx", 128,
         2 * 64, 128, 64, kPx, kPy},
        {"waterfall", [](P& p, CDC& dc) { p.DrawWaterfall(dc, kPx, kPy, 5); }, T + "waterfalls.pcx", 128, 64,
         128, 64, kPx, kPy},
        {"irrigation desert", [](P& p, CDC& dc) { p.DrawIrrigation(dc, kPx, kPy, 0, 5); },
         T + "irrigation DESETT.pcx", 128, 64, 128, 64, kPx, kPy},
        {"irrigation plains", [](P& p, CDC& dc) { p.DrawIrrigation(dc, kPx, kPy, 1, 0); },
         T + "irrigation PLAINS.pcx", 0, 0, 128, 64, kPx, kPy},
        {"irrigation tundra", [](P& p, CDC& dc) { p.DrawIrrigation(dc, kPx, kPy, 3, 15); },
         T + "irrigation TUNDRA.pcx", 3 * 128, 3 * 64, 128, 64, kPx, kPy},
        {"irrigation floodplain base", [](P& p, CDC& dc) { p.DrawIrrigation(dc, kPx, kPy, 4, 2); },
         T + "irrigation.pcx", 2 * 128, 0, 128, 64, kPx, kPy},
        {"irrigation coast base", [](P& p, CDC& dc) { p.DrawIrrigation(dc, kPx, kPy, 11, 2); },
         T + "irrigation.pcx", 2 * 128, 0, 128, 64, kPx, kPy},
        // 72 and 88 high cells at the offsets the layer passed.
        {"jungle hills", [](P& p, CDC& dc) { p.DrawHills(dc, kPx, kPy - 8, 2, 9, false); },
         T + "hill jungle.pcx", 128, 2 * 72, 128, 72, kPx, kPy - 8},
        {"landmark hills", [](P& p, CDC& dc) { p.DrawHills(dc, kPx, kPy - 8, 1, 3, true); },
         T + "LMhills.pcx", 3 * 128, 0, 128, 72, kPx, kPy - 8},
        {"snow mountains", [](P& p, CDC& dc) { p.DrawMountains(dc, kPx, kPy - 24, 3, 15, false); },
         T + "Mountains-snow.pcx", 3 * 128, 3 * 88, 128, 88, kPx, kPy - 24},
        {"landmark mountains", [](P& p, CDC& dc) { p.DrawMountains(dc, kPx, kPy - 24, 0, 4, true); },
         T + "LMMountains.pcx", 0, 88, 128, 88, kPx, kPy - 24},
        {"forest volcano", [](P& p, CDC& dc) { p.DrawVolcano(dc, kPx, kPy - 24, 1, 6); },
         T + "volcanos forests.pcx", 2 * 128, 88, 128, 88, kPx, kPy - 24},
        // Cut pieces: the piece's origin plus its own grid.
        {"tundra forest large", [](P& p, CDC& dc) { p.DrawForestLarge(dc, kPx, kPy - 12, 2, 5, false); },
         T + "tundra forests.pcx", 128, 352 + 88, 128, 88, kPx, kPy - 12},
        {"landmark forest large", [](P& p, CDC& dc) { p.DrawForestLarge(dc, kPx, kPy - 12, 1, 6, true); },
         T + "LMForests.pcx", 2 * 128, 88, 128, 88, kPx, kPy - 12},
        {"plains forest small", [](P& p, CDC& dc) { p.DrawForestSmall(dc, kPx, kPy - 12, 1, 9, false); },
         T + "plains forests.pcx", 4 * 128, 528 + 88, 128, 88, kPx, kPy - 12},
        {"landmark forest small", [](P& p, CDC& dc) { p.DrawForestSmall(dc, kPx, kPy - 12, 0, 11, true); },
         T + "LMForests.pcx", 5 * 128, 176 + 88, 128, 88, kPx, kPy - 12},
        {"grassland pine", [](P& p, CDC& dc) { p.DrawPineForest(dc, kPx, kPy - 12, 0, 11, false); },
         T + "grassland forests.pcx", 5 * 128, 704 + 88, 128, 88, kPx, kPy - 12},
        {"landmark pine", [](P& p, CDC& dc) { p.DrawPineForest(dc, kPx, kPy - 12, 2, 7, true); },
         T + "LMForests.pcx", 3 * 128, 352 + 88, 128, 88, kPx, kPy - 12},
        {"jungle large, any variant", [](P& p, CDC& dc) { p.DrawJungleLarge(dc, kPx, kPy - 12, 2, 3); },
         T + "grassland forests.pcx", 3 * 128, 0, 128, 88, kPx, kPy - 12},
        {"jungle small", [](P& p, CDC& dc) { p.DrawJungleSmall(dc, kPx, kPy - 12, 0, 11); },
         T + "grassland forests.pcx", 5 * 128, 176 + 88, 128, 88, kPx, kPy - 12},
        {"marsh large", [](P& p, CDC& dc) { p.DrawMarshLarge(dc, kPx, kPy - 12, 1, 7); }, T + "marsh.pcx",
         3 * 128, 88, 128, 88, kPx, kPy - 12},
        {"marsh small", [](P& p, CDC& dc) { p.DrawMarshSmall(dc, kPx, kPy - 12, 2, 9); }, T + "marsh.pcx",
         4 * 128, 176 + 88, 128, 88, kPx, kPy - 12},
        // Fixed cells and offsets of their own.
        {"barbarian camp", [](P& p, CDC& dc) { p.DrawBarbarianCamp(dc, kPx, kPy); },
         T + "TerrainBuildings.pcx", 256, 0, 128, 64, kPx, kPy},
        {"mine", [](P& p, CDC& dc) { p.DrawMine(dc, kPx, kPy); }, T + "TerrainBuildings.pcx", 256, 64, 128,
         64, kPx, kPy},
        {"radar tower", [](P& p, CDC& dc) { p.DrawRadarTower(dc, kPx, kPy); },
         T + "x_airfields and detect.pcx", 0, 192, 128, 128, kPx, kPy - 64},
        {"victory location", [](P& p, CDC& dc) { p.DrawVictoryLocation(dc, kPx, kPy); }, T + "x_victory.pcx",
         0, 0, 60, 30, kPx, kPy},
        {"landmark mark", [](P& p, CDC& dc) { p.DrawLandmark(dc, kPx, kPy, TERRAIN_PLAINS); },
         T + "landmark_terrain.pcx", 0, 0, 128, 64, kPx, kPy},
        {"fog", [](P& p, CDC& dc) { p.DrawFog(dc, kPx, kPy); }, T + "EditFog.pcx", 0, 0, 128, 64, kPx, kPy},
        // Ruins: 96 x 48 cells centred on (px + 64, py + 32).
        {"ruins", [](P& p, CDC& dc) { p.DrawRuins(dc, kPx, kPy, 2); }, C + "DESTROY.PCX", 192, 0, 96, 48,
         kPx + 64 - 48, kPy + 32 - 24},
        // Beyond a sheet or its family: nothing.
        {"terrain sheet 9", [](P& p, CDC& dc) { p.DrawBaseTerrain(dc, kPx, kPy, 9, 0, false); }, "", 0, 0, 0,
         0, 0, 0},
        {"terrain sheet -1", [](P& p, CDC& dc) { p.DrawBaseTerrain(dc, kPx, kPy, -1, 0, true); }, "", 0, 0, 0,
         0, 0, 0},
        {"terrain cell 81", [](P& p, CDC& dc) { p.DrawBaseTerrain(dc, kPx, kPy, 0, 81, false); }, "", 0, 0, 0,
         0, 0, 0},
        {"hills variant 3", [](P& p, CDC& dc) { p.DrawHills(dc, kPx, kPy, 3, 0, false); }, "", 0, 0, 0, 0, 0,
         0},
        {"mountains variant 4", [](P& p, CDC& dc) { p.DrawMountains(dc, kPx, kPy, 4, 0, false); }, "", 0, 0,
         0, 0, 0, 0},
        {"volcano variant -1", [](P& p, CDC& dc) { p.DrawVolcano(dc, kPx, kPy, -1, 0); }, "", 0, 0, 0, 0, 0,
         0},
        {"forest variant 3", [](P& p, CDC& dc) { p.DrawForestLarge(dc, kPx, kPy, 3, 0, false); }, "", 0, 0, 0,
         0, 0, 0},
        {"landmark pine cell 8", [](P& p, CDC& dc) { p.DrawPineForest(dc, kPx, kPy, 0, 8, true); }, "", 0, 0,
         0, 0, 0, 0},
        {"river sheet 2", [](P& p, CDC& dc) { p.DrawRiver(dc, kPx, kPy, 1, 2); }, "", 0, 0, 0, 0, 0, 0},
        {"road cell 256", [](P& p, CDC& dc) { p.DrawRoad(dc, kPx, kPy, 256); }, "", 0, 0, 0, 0, 0, 0},
        {"irrigation base -1", [](P& p, CDC& dc) { p.DrawIrrigation(dc, kPx, kPy, -1, 0); }, "", 0, 0, 0, 0,
         0, 0},
        {"highlight", [](P& p, CDC& dc) { p.DrawHighlight(dc, kPx, kPy, 4, 4); }, "", 0, 0, 0, 0, 0, 0},
    };
    Check(painter, back, cases);
}

// The column is the last argument of the draw and the row follows from the kind of detail and the
// icon setting. Bonus grassland is the one kind with a row for both settings; the others must
// leave the buffer untouched with icons off.
TEST_F(ArtPainterTest, DetailShowsOnlyWithFoodShieldIconsButBonusGrasslandAlways)
{
    using P = CArtPainter;
    using Draw = void (P::*)(CDC&, int, int, int);
    // The draw functions share one signature, so a member pointer lets a single loop run through
    // them all.
    struct Row
    {
        const char* what;
        Draw draw;
        int rowOn;  // detail row with icons on
        int rowOff; // with icons off, -1 none
    };
    // Row 3 occurs twice: as desert with icons on and as bonus grassland with icons off.
    const Row rows[] = {
        {"grassland", &P::DrawGrasslandDetail, 0, -1},
        {"bonus grassland", &P::DrawBonusGrasslandDetail, 1, 3},
        {"plains", &P::DrawPlainsDetail, 2, -1},
        {"desert", &P::DrawDesertDetail, 3, -1},
        {"tundra", &P::DrawTundraDetail, 4, -1},
        {"floodplain", &P::DrawFloodplainDetail, 5, -1},
    };
    for (int on : {1, 0})
        for (const Row& r : rows)
        {
            // Set before Check, as the draw is expected to follow the current setting without the
            // art being loaded again.
            painter.m_bFoodShieldIcons = on;
            const int row = on ? r.rowOn : r.rowOff;
            // For row -1 the file name is empty, so Check only looks for an untouched buffer and
            // the negative source y isn't used. The lambda refers to r, which is fine because
            // Check calls it before this iteration ends.
            Check(painter, back,
                  {{r.what, [&](P& p, CDC& dc) { (p.*r.draw)(dc, kPx, kPy, 2); },
                    row < 0 ? "" : T + "tnt.pcx", 2 * 128, 64 * row, 128, 64, kPx, kPy}});
        }
}

// The era is looked up from the owner of the tile: directly for a player, through the first player
// of that race for a race, and 0 for a tribe or for no owner.
TEST_F(ArtPainterTest, OwnerEraComesFromTheOwnersPlayerWithItsOwnPlayerData)
{
    // The second-last argument is the unit type; here the units serve only to give their tiles an
    // owner.
    map.AddUnit(4, 4, 0, CMapOwner(OWNER_PLAYER, 1)); // player 1 owns tile (4, 4)
    map.AddUnit(8, 4, 0, CMapOwner(OWNER_RACE, 2));   // race 2 owns tile (8, 4)
    map.AddUnit(10, 4, 0, CMapOwner(OWNER_RACE, 4));  // no player has race 4
    map.AddUnit(12, 4, 0, CMapOwner(OWNER_TRIBE, 3));
    // Two players have race 2, with different eras, so that the result tells which of them was
    // picked.
    doc.players[0].m_race = 1;
    doc.players[0].m_era = 1;
    doc.players[1].m_race = 2;
    doc.players[1].m_era = 2;
    doc.players[2].m_race = 2;
    doc.players[2].m_era = 1;
    // Both owners have players with an era above 0, so 0 here can come only from the missing
    // custom player data.
    EXPECT_EQ(painter.GetOwnerEra(4, 4), 0); // no player data of its own
    EXPECT_EQ(painter.GetOwnerEra(8, 4), 0);
    // From here to the end of the test the eras of the records count.
    doc.custom = true;
    EXPECT_EQ(painter.GetOwnerEra(4, 4), 2);
    EXPECT_EQ(painter.GetOwnerEra(8, 4), 2); // the first player of race 2
    // A race without a player, a tribe and a tile without an owner each fall back to era 0.
    EXPECT_EQ(painter.GetOwnerEra(10, 4), 0);
    EXPECT_EQ(painter.GetOwnerEra(12, 4), 0);
    EXPECT_EQ(painter.GetOwnerEra(6, 6), 0);
    // An era beyond the last one is held at 3, so the sheets aren't asked for a fifth row.
    doc.players[1].m_era = 4;
    EXPECT_EQ(painter.GetOwnerEra(4, 4), 3);

    // Tile (4, 4) belongs to player 1 himself and keeps his era 3; only the lookup by race on tile
    // (8, 4) changes.
    doc.players[1].m_race = 0; // race 2's first player is now player 2, of era 1

    // Era 3: fortress, colony and barricade cell 3, airfield 3 / 2 = 1, outpost min(3, 2) = 2.
    using P = CArtPainter;
    const std::string b = T + "TerrainBuildings.pcx";
    const std::string a = T + "x_airfields and detect.pcx";
    // In the buildings sheet the era is the row and the structure the column: fortress 0, colony
    // 1, barricade 3. The other sheet has the era in the column: airfields use era / 2, so era 1
    // still shows column 0, and outposts use the era itself up to 2. An outpost is 128 high and
    // starts 64 above the tile, so its foot meets the tile's bottom edge.
    Check(painter, back,
          {
              {"fortress", [](P& p, CDC& dc) { p.DrawFortress(dc, kPx, kPy, 4, 4); }, b, 0, 3 * 64, 128, 64,
               kPx, kPy},
              {"colony", [](P& p, CDC& dc) { p.DrawColony(dc, kPx, kPy, 4, 4); }, b, 128, 3 * 64, 128, 64,
               kPx, kPy},
              {"barricade", [](P& p, CDC& dc) { p.DrawBarricade(dc, kPx, kPy, 4, 4); }, b, 384, 3 * 64, 128,
               64, kPx, kPy},
              {"airfield", [](P& p, CDC& dc) { p.DrawAirfield(dc, kPx, kPy, 4, 4); }, a, 128, 0, 128, 64, kPx,
               kPy},
              {"outpost", [](P& p, CDC& dc) { p.DrawOutpost(dc, kPx, kPy, 4, 4); }, a, 256, 64, 128, 128, kPx,
               kPy - 64},
              // Era 1 of race 2's first player.
              {"race fortress", [](P& p, CDC& dc) { p.DrawFortress(dc, kPx, kPy, 8, 4); }, b, 0, 64, 128, 64,
               kPx, kPy},
              {"race airfield", [](P& p, CDC& dc) { p.DrawAirfield(dc, kPx, kPy, 8, 4); }, a, 0, 0, 128, 64,
               kPx, kPy},
              {"race outpost", [](P& p, CDC& dc) { p.DrawOutpost(dc, kPx, kPy, 8, 4); }, a, 128, 64, 128, 128,
               kPx, kPy - 64},
              // Era 0 of an unowned tile.
              {"own colony", [](P& p, CDC& dc) { p.DrawColony(dc, kPx, kPy, 6, 6); }, b, 128, 0, 128, 64, kPx,
               kPy},
              {"own airfield", [](P& p, CDC& dc) { p.DrawAirfield(dc, kPx, kPy, 6, 6); }, a, 0, 0, 128, 64,
               kPx, kPy},
          });
}

// The owner gives the culture group, which picks the file, and the era, which picks the row; the
// city's level and palace pick the column. Walls switch to the wall sheet only at level 0 without
// a palace.
TEST_F(ArtPainterTest, CitiesTakeTheirCultureLevelAndEraCentredOnTheTile)
{
    // AddCity returns the city's index in m_cities, or a negative number on failure, hence the
    // check before it is used below.
    const int n = map.AddCity(4, 4, 0, CMapOwner(OWNER_PLAYER, 0));
    ASSERT_GE(n, 0);
    const int m = map.AddCity(8, 4, 0, CMapOwner(OWNER_RACE, 3));
    ASSERT_GE(m, 0);
    // Group 4 is the last of the five city sheets, ASIAN, and group 0 the first, AMER.
    doc.races[1].m_cultureGroup = 4;
    doc.races[3].m_cultureGroup = 0;
    // Race 2 has no culture group; the city of race 3 is handed to it at the end.
    doc.races[2].m_cultureGroup = -1;
    doc.players[0].m_race = 1;
    doc.players[0].m_era = 2;
    struct Case
    {
        const char* what;
        bool custom;
        int level, palace, walls, era;
        std::string file; // empty: nothing
        int cell;
        bool walled;
    };
    // City cells 160 x 120 (3 x 4), walled cells 100 x 80 (1 x 4).
    const Case cases[] = {
        {"level 1, era 2", true, 1, 0, 0, 2, C + "rASIAN.PCX", 1 + 3 * 2, false},
        {"level 0 with walls", true, 0, 0, 1, 3, C + "ASIANWALL.PCX", 3, true},
        {"level 0 with palace", true, 0, 1, 0, 0, C + "rASIAN.PCX", 1, false},
        {"level 0 with palace and walls", true, 0, 1, 1, 1, C + "rASIAN.PCX", 1 + 3, false},
        {"level 1 with palace", true, 1, 1, 0, 1, C + "rASIAN.PCX", 2 + 3, false},
        {"level 2 ignores the palace", true, 2, 1, 0, 3, C + "rASIAN.PCX", 2 + 9, false},
        {"no player data: group 2, era 0", false, 1, 0, 0, 2, C + "rROMAN.PCX", 1, false},
        {"no player data, walls", false, 0, 0, 1, 2, C + "ROMANWALL.PCX", 0, true},
        {"level out of range", true, 3, 0, 0, 0, "", 0, false},
    };
    // The column is the level, plus one for a palace below level 2, and the row is the era. Level
    // 1 with a palace in era 1 is column 2, row 1, so cell 2 + 3 = 5. At level 2 the palace
    // changes nothing, as column 2 is the last.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without custom player data the city shows group 2 and era 0, although the player's race
        // has group 4 and his era is set to 2.
        doc.custom = c.custom;
        doc.players[0].m_era = c.era;
        // The city is changed in place, so one city serves for all the cases.
        CCityRecord& city = map.m_cities[static_cast<std::size_t>(n)];
        city.m_cityLevel = c.level;
        city.m_palace = static_cast<std::uint8_t>(c.palace);
        city.m_walls = static_cast<std::uint8_t>(c.walls);
        back.Clear();
        painter.DrawCity(back.dc, kPx, kPy, 4, 4);
        if (c.file.empty())
        {
            EXPECT_TRUE(Untouched(back));
            // For an empty file name there is no sheet to look up, and PictureOf would report a
            // failure.
            continue;
        }
        const int w = c.walled ? 100 : 160, h = c.walled ? 80 : 120, columns = c.walled ? 1 : 3;
        // A cell is centred on the tile's middle (64, 32). A city of 160 x 120 starts at (-16,
        // -28) from the tile's corner, a walled one of 100 x 80 at (14, -8).
        EXPECT_TRUE(ShowsOnly(back, PictureOf(c.file), (c.cell % columns) * w, (c.cell / columns) * h, w, h,
                              kPx + 64 - w / 2, kPy + 32 - h / 2));
    }
    // A race owner: its own culture group; with none (-1), nothing.
    doc.custom = false;
    // Level 2 of group 0 in era 0: column 2, row 0 of the AMER sheet.
    map.m_cities[static_cast<std::size_t>(m)].m_cityLevel = 2;
    back.Clear();
    painter.DrawCity(back.dc, kPx, kPy, 8, 4);
    EXPECT_TRUE(ShowsOnly(back, PictureOf(C + "rAMER.PCX"), 2 * 160, 0, 160, 120, kPx - 16, kPy - 28));
    // Only the owner's index changes; the owner type stays a race, now one with group -1.
    map.m_cities[static_cast<std::size_t>(m)].m_ownerIndex = 2;
    back.Clear();
    painter.DrawCity(back.dc, kPx, kPy, 8, 4);
    EXPECT_TRUE(Untouched(back));
    // No clearing is needed before this draw, as the buffer was just found untouched.
    painter.DrawCity(back.dc, kPx, kPy, 6, 6); // no city there
    EXPECT_TRUE(Untouched(back));
}

// Only the last unit added to the stack is drawn. Palette entries 0 to 63 of its icon come from
// the owner's colour image, the others from the strip.
TEST_F(ArtPainterTest, UnitsShowTheTopUnitsIconInTheOwnersColours)
{
    // Icons 9 and 4 lie in different rows and columns, so drawing the wrong unit of the stack
    // would show.
    doc.protos[1].m_iconIndex = 9;
    doc.protos[2].m_iconIndex = 4;
    map.AddUnit(4, 4, 2, CMapOwner(OWNER_PLAYER, 0));
    map.AddUnit(4, 4, 1, CMapOwner(OWNER_PLAYER, 0)); // the top unit: the last of the stack
    const art::Picture strip = art::MakeSheet(150, 32, 32, 8, 2);
    // Player 0 without player data of its own: colour 31 - 0.
    auto owned = [&](int i)
    { return i < 64 ? ColourEntry(31, i) : Rgb(strip.palette[static_cast<std::size_t>(i)]); };
    // Icon 9 is the strip's cell at (32, 32). A 32 x 32 icon centred on the 128 x 64 tile starts
    // at ((128 - 32) / 2, (64 - 32) / 2) = (48, 16).
    painter.DrawUnits(back.dc, kPx, kPy, 4, 4);
    EXPECT_TRUE(ShowsOnly(back, strip, 32, 32, 32, 32, kPx + 48, kPy + 16, owned));
    // The strip has its own colours again.
    for (int i = 0; i < 256; ++i)
    {
        // The strip is shared by all units, so an owner's colours left in its table would also
        // tint the next unit drawn from it.
        RGBQUAD q{};
        doc.unitStrip.GetBitmapHandle()->GetColourTable(static_cast<UINT>(i), 1, &q);
        ASSERT_EQ(QuadToRgb(q), Rgb(strip.palette[static_cast<std::size_t>(i)])) << i;
    }
    // Without a colour image the strip's own colours.
    doc.colours[31].Reset(TRUE);
    back.Clear();
    painter.DrawUnits(back.dc, kPx, kPy, 4, 4);
    // Without a colour function ShowsOnly expects the picture's own palette for all entries.
    EXPECT_TRUE(ShowsOnly(back, strip, 32, 32, 32, 32, kPx + 48, kPy + 16));
    // No strip (no rules), no stack: nothing.
    doc.strips = false;
    back.Clear();
    painter.DrawUnits(back.dc, kPx, kPy, 4, 4);
    // The strips are back, so the second draw can stay empty only because tile (6, 6) has no
    // units. The buffer isn't cleared in between, so the one check covers both draws.
    doc.strips = true;
    painter.DrawUnits(back.dc, kPx, kPy, 6, 6);
    EXPECT_TRUE(Untouched(back));
}

TEST_F(ArtPainterTest, ResourceIconComesFromTheGoodsStripAskedAsTheMap)
{
    // Resource 5 in 4 columns is column 1, row 1, so (48, 48) in the strip. A 48 x 48 icon centred
    // on the tile starts at (40, 8).
    painter.DrawResource(back.dc, kPx, kPy, 5);
    EXPECT_TRUE(ShowsOnly(back, art::MakeSheet(151, 48, 48, 4, 2), 48, 48, 48, 48, kPx + 40, kPy + 8));
    ASSERT_FALSE(doc.stripAskers.empty());
    // The request has to name the map as its asker.
    EXPECT_EQ(doc.stripAskers.back(), std::make_pair(tag::GOOD, static_cast<int>(DRQ_MAP)));
    doc.strips = false;
    back.Clear();
    painter.DrawResource(back.dc, kPx, kPy, 5);
    EXPECT_TRUE(Untouched(back));
}

// The flag takes only entry 6 from the owner's colours, the border only entries 64 and 65. Player
// 2 uses colour 31 - 2 = 29. A territory code is the player's number plus one, so code 5 is player
// 4 and colour 31 - 4 = 27; the document has no record for that player, as it holds only players 0
// to 3.
TEST_F(ArtPainterTest, StartFlagAndBordersTakeTheirEntriesOfTheOwnersColours)
{
    map.AddStartLocation(4, 4, CMapOwner(OWNER_PLAYER, 2)); // colour 29
    const art::Picture flag = PictureOf(T + "StartLoc.pcx");
    painter.DrawStartLocation(back.dc, kPx, kPy, 4, 4);
    EXPECT_TRUE(ShowsOnly(
        back, flag, 0, 0, 40, 50, kPx, kPy,
        [&](int i) { return i == 6 ? ColourEntry(29, 6) : Rgb(flag.palette[static_cast<std::size_t>(i)]); }));
    // A tile without a start location draws no flag.
    back.Clear();
    painter.DrawStartLocation(back.dc, kPx, kPy, 6, 6);
    EXPECT_TRUE(Untouched(back));

    // Territory of player 4 (code 5, colour 27): entries 64 and 65 from its colours, the rest
    // inverted, indices 0 and 1 transparent.
    Tile(6, 6).SetTerritory(5);
    // A copy of the sheet, changed to what the border should look like, so that ShowsOnly can
    // compare with it.
    art::Picture edges = PictureOf(T + "Territory.pcx");
    // ShowsOnly treats 255 as transparent, so indices 0 and 1 are mapped to it and the sentinel is
    // expected there.
    for (auto& p : edges.pixels)
        p = p <= 1 ? 255 : p;
    // Gets the index after the mapping above; the transparent ones don't reach it.
    auto colour = [&](int i)
    {
        if (i == 64 || i == 65)
            return ColourEntry(27, i);
        const art::Rgb c = edges.palette[static_cast<std::size_t>(i)];
        return Rgb({static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
                    static_cast<std::uint8_t>(255 - c.b)});
    };
    back.Clear();
    // Cell 5 in 2 columns is column 1, row 2, so (128, 144).
    painter.DrawTerritoryBorder(back.dc, kPx, kPy - 8, 2, true, 6, 6); // cell 2 * 2 + 1
    EXPECT_TRUE(ShowsOnly(back, edges, 128, 2 * 72, 128, 72, kPx, kPy - 8, colour));
    back.Clear();
    // With false the cell is 2 * 3 + 0 = 6: column 0, row 3, so (0, 216).
    painter.DrawTerritoryBorder(back.dc, kPx, kPy - 8, 3, false, 6, 6); // cell 6
    EXPECT_TRUE(ShowsOnly(back, edges, 0, 3 * 72, 128, 72, kPx, kPy - 8, colour));
    // The setting alone has to hide the border; tile (6, 6) still has its territory.
    painter.m_bTerritory = 0;
    back.Clear();
    painter.DrawTerritoryBorder(back.dc, kPx, kPy - 8, 3, false, 6, 6);
    EXPECT_TRUE(Untouched(back));
}

// A city's name goes before the owner's name, and the unit count follows in brackets, standing
// alone when there is no name to show. A start location without units reads as its owner plus 开始,
// or as 任何开始 for a default owner.
TEST_F(ArtPainterTest, LabelsNameTheCityOrTheOwnerAndCountTheUnits)
{
    const int c = map.AddCity(4, 4, 0, CMapOwner(OWNER_PLAYER, 1));
    // The record holds its name in the code page, while the label is compared as UTF-8, so the
    // conversion back is checked too.
    map.m_cities[static_cast<std::size_t>(c)].m_name.SetText(sys::Utf8ToCodePage("青岚城"));
    map.AddUnit(4, 4, 0, CMapOwner(OWNER_PLAYER, 1));
    map.AddUnit(4, 4, 0, CMapOwner(OWNER_PLAYER, 1));
    map.AddUnit(8, 4, 0, CMapOwner(OWNER_PLAYER, 3));
    map.AddStartLocation(10, 4, CMapOwner(OWNER_PLAYER, 2));
    map.AddStartLocation(12, 4, CMapOwner());
    struct Case
    {
        int names, owners, counts, x, y;
        const char* label;
    };
    // Tile (8, 4) has a unit but no city: with only names and counts on, its label is just the
    // count. Tile (6, 6) is empty and gives an empty label with all three settings on.
    const Case cases[] = {
        {1, 0, 1, 4, 4, "青岚城 [2]"}, {1, 1, 0, 4, 4, "青岚城"},    {0, 1, 1, 4, 4, "玩家1 [2]"},
        {0, 0, 1, 4, 4, "[2]"},        {0, 0, 0, 4, 4, ""},          {0, 1, 1, 8, 4, "玩家3 [1]"},
        {1, 1, 1, 10, 4, "玩家2开始"}, {1, 1, 1, 12, 4, "任何开始"}, {1, 1, 1, 6, 6, ""},
        {1, 0, 1, 8, 4, "[1]"},
    };
    for (const Case& k : cases)
    {
        painter.m_bCityNames = k.names;
        painter.m_bTileOwners = k.owners;
        painter.m_bUnitCounts = k.counts;
        // The failure message ends with the three settings as digits, in the order names, owners,
        // counts.
        EXPECT_EQ(painter.GetTileLabel(k.x, k.y), k.label)
            << k.x << "," << k.y << " " << k.names << k.owners << k.counts;
    }
}

// Glyph shapes depend on the font, so the test measures the box around the drawn pixels and
// compares it with the text extent instead of comparing pixels.
TEST_F(ArtPainterTest, LabelSitsOnTheTilesBottomEdgeInTheOwnersColour)
{
    map.AddUnit(4, 4, 0, CMapOwner(OWNER_PLAYER, 1)); // colour 30
    map.AddUnit(8, 4, 0, CMapOwner(OWNER_NONE, 0));
    painter.m_bTileOwners = 1;
    struct Case
    {
        int x, y;
        DWORD colour;
    };
    // Player 1's label takes entry 6 of colour 30; without an owner the default label colour
    // applies.
    for (const Case& c : {Case{4, 4, ColourEntry(30, 6)}, Case{8, 4, ColorrefToRgb(DEFAULT_LABEL_COLOUR)}})
    {
        back.Clear();
        painter.DrawTileLabels(back.dc, kPx, kPy, c.x, c.y);
        const CSize extent = back.dc.GetTextExtent(QString::fromStdString(painter.GetTileLabel(c.x, c.y)));
        // An empty label would make the bounds below meaningless.
        ASSERT_GT(extent.cx, 0);
        // The bounds start inverted, so right stays at -1 if no pixel was drawn.
        int left = back.Width(), right = -1, top = back.Height(), bottom = -1, exact = 0;
        for (int y = 0; y < back.Height(); ++y)
            for (int x = 0; x < back.Width(); ++x)
                if (back.At(x, y) != SentinelRgb())
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    // Smoothed glyph edges may blend with the background, so only one pixel or
                    // more must have the exact colour.
                    exact += back.At(x, y) == c.colour;
                }
        ASSERT_GE(right, 0) << "nothing drawn";
        EXPECT_GT(exact, 0);
        // Inside the text box centred on the tile, ending at the tile's bottom edge.
        const int boxLeft = kPx + 64 - (extent.cx + 1) / 2;
        // An odd width rounds to the left: for 41 the box starts at 64 - 21 = 43 from the tile's
        // corner. One more pixel on either side is allowed.
        EXPECT_GE(left, boxLeft - 1);
        EXPECT_LE(right, boxLeft + extent.cx);
        EXPECT_GE(top, kPy + 64 - extent.cy);
        // The bottom is the last row drawn, and kPy + 64 is the first row below the tile.
        EXPECT_LT(bottom, kPy + 64);
    }
}

// The grid must show in its own colour without blending, and nothing may be drawn while m_bGrid is
// off, which is how the painter starts.
TEST_F(ArtPainterTest, GridDrawsTheDiamondAndItsCoordinatesOnlyWhileOn)
{
    painter.m_crGrid = RGB(10, 20, 30);
    painter.DrawGrid(back.dc, kPx, kPy, 4, 6);
    EXPECT_TRUE(Untouched(back));
    painter.m_bGrid = 1;
    painter.DrawGrid(back.dc, kPx, kPy, 4, 6);
    const DWORD grid = ColorrefToRgb(RGB(10, 20, 30));
    // Four edges of 64 points each (end points excluded), each stepping y after every second
    // point: the two from the left vertex share it and the point after it, (1, 32).
    int count = 0;
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x)
        {
            const DWORD p = back.At(x, y);
            // Fatal, so a wrong colour stops at its first pixel instead of reporting each one.
            ASSERT_TRUE(p == grid || p == SentinelRgb()) << x << "," << y;
            count += p == grid;
        }
    // 256 points less the two that the left edges share: 254.
    EXPECT_EQ(count, 4 * 64 - 2);
    // The left, top and bottom vertices are drawn as the start of some edge, and the middle of
    // each edge is hit.
    for (auto [x, y] : {std::pair{0, 32},
                        {32, 16},
                        {64, 0},
                        {96, 16},
                        {96, 48},
                        {32, 48},
                        {64, 64},
                        {1, 32},
                        {127, 31},
                        {127, 33}})
        EXPECT_EQ(back.At(kPx + x, kPy + y), grid) << x << "," << y;
    // The right vertex (128, 32) is only an end point and stays empty, so the edges there stop at
    // (127, 31) and (127, 33). The diamond isn't filled, and the tile's corner is outside it.
    for (auto [x, y] : {std::pair{64, 32}, {128, 32}, {127, 32}, {0, 0}})
        EXPECT_EQ(back.At(kPx + x, kPy + y), SentinelRgb()) << x << "," << y;

    // Coordinates: "4,6" on white, centred in the tile's cell.
    painter.m_bGridCoords = 1;
    back.Clear();
    painter.DrawGrid(back.dc, kPx, kPy, 4, 6);
    const CSize extent = back.dc.GetTextExtent("4,6");
    // The white background of the text marks its box. Its left and right edges must match the
    // extent exactly, while vertically the white pixels must only lie inside it.
    int white = 0, left = back.Width(), right = -1;
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x)
            if (back.At(x, y) == 0xFFFFFF)
            {
                ++white;
                left = std::min(left, x);
                right = std::max(right, x);
                EXPECT_GE(y, kPy + (64 - extent.cy) / 2);
                EXPECT_LT(y, kPy + (64 - extent.cy) / 2 + extent.cy);
            }
    EXPECT_GT(white, 0);
    EXPECT_EQ(left, kPx + (128 - extent.cx) / 2);
    // The last column belongs to the box, hence the - 1.
    EXPECT_EQ(right, kPx + (128 - extent.cx) / 2 + extent.cx - 1);
}

// Each step applies the next effect to the painter's own sheets and sends it to the document,
// first for GOOD and then for PRTO, so that the icon pages can follow.
TEST_F(ArtPainterTest, ColourSchemeCyclesThroughTheNineEffectsAndTellsThePages)
{
    // Nine steps go through effects 1 to 8 and back to 0.
    for (int k = 1; k <= 9; ++k)
    {
        painter.OnCycleColorScheme();
        const int scheme = k % 9;
        EXPECT_EQ(painter.m_nColourScheme, scheme);
        // Two requests per step, so step k owns entries 2k - 2 and 2k - 1.
        ASSERT_EQ(doc.schemes.size(), static_cast<std::size_t>(2 * k));
        EXPECT_EQ(doc.schemes[static_cast<std::size_t>(2 * k - 2)],
                  std::make_pair(tag::GOOD, std::intptr_t{scheme}));
        EXPECT_EQ(doc.schemes[static_cast<std::size_t>(2 * k - 1)],
                  std::make_pair(tag::PRTO, std::intptr_t{scheme}));
        EXPECT_EQ(painter.Art().roads.GetEffect(), scheme);
        EXPECT_EQ(painter.Art().cities[4].GetEffect(), scheme);
        // The landmark mark keeps its own colours through all the effects.
        EXPECT_EQ(painter.Art().landmarkMark.GetEffect(), 0);
    }
    // Back at 0: the sheets' own colours.
    Check(painter, back,
          {{"road", [](CArtPainter& p, CDC& dc) { p.DrawRoad(dc, kPx, kPy, 17); }, T + "roads.pcx", 128, 64,
            128, 64, kPx, kPy}});
}

TEST_F(ArtPainterTest, LoadArtKeepsTheStretchCapabilityOfTheProbe)
{
    // Cleared first, so the value checked can't be one left from the load in SetUp.
    painter.m_bCanStretch = 0;
    painter.LoadArt(FolderResolver(s_dir->path().toStdString()));
    // The setting has to agree with the probe on whatever platform runs the test, so neither
    // result is fixed here.
    EXPECT_EQ(painter.m_bCanStretch != 0, CIndexedImage::GetStretchCaps() == RC_STRETCHBLT);
}
