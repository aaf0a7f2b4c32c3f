// The editor on the sample game: the view draws the map after the load, at 100 % from the
// top-left corner, and again at 25 %, with the goods and units of the rules pages' art. With
// VORN_SHOT_DIR set, the pictures are written there.
#include "AppContext.h"
#include "ArtWriter.h"
#include "CmdUI.h"
#include "DataRequest.h"
#include "EditorTestSupport.h"
#include "FrameWnd.h"
#include "GoodRecord.h"
#include "IndexedImage.h"
#include "Path.h"
#include "Profile.h"
#include "SampleArt.h"
#include "SampleGame.h"
#include "ScriptedDriver.h"
#include "Tag.h"
#include "UnitProtoRecord.h"
#include "VornEditApp.h"
#include "VornEditDoc.h"
#include "VornEditView.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class CViewApp : public CVornEditApp
{
public:
    CViewApp() { m_bShowMainFrame = FALSE; }
};

// The editor on the sample game's scenario, its frame of the given size; any message box
// fails the test unless scripted.
struct SampleView
{
    SampleGameEnv env;
    CScriptedDriver driver;
    CViewApp app;
    QWidget* frame = nullptr;
    CVornEditView* view = nullptr;
    CVornEditDoc* doc = nullptr;

    void Open(int width, int height)
    {
        ASSERT_TRUE(env.written);
        ASSERT_TRUE(app.InitInstance());
        ASSERT_TRUE(app.OpenDocumentFile(env.folders.scenario.string()));
        frame = app.m_pMainWnd->GetSafeHwnd();
        frame->resize(width, height);
        view = dynamic_cast<CVornEditView*>(app.m_pMainWnd->GetActiveView());
        doc = dynamic_cast<CVornEditDoc*>(app.m_pMainWnd->GetActiveDocument());
    }
};

// Share of pixels that are not black.
double Drawn(const QImage& image)
{
    long long lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += (image.pixel(x, y) & 0xFFFFFF) != 0;
    return static_cast<double>(lit) / (static_cast<double>(image.width()) * image.height());
}

void Keep(const QImage& image, const char* name)
{
    const QByteArray dir = qgetenv("VORN_SHOT_DIR");
    if (!dir.isEmpty())
        image.save(QString::fromUtf8(dir) + "/" + name);
}
} // namespace

TEST(MapView, DrawsTheSampleGameAt100And25Percent)
{
    SampleView sample;
    sample.Open(1200, 800);
    CScriptedDriver& driver = sample.driver;
    CVornEditView* view = sample.view;
    ASSERT_TRUE(view && sample.doc);
    CScenarioMap& map = sample.doc->GetMap();
    const bool wrap = (map.m_worldFlags & WORLD_WRAP_X) != 0;

    EXPECT_EQ(view->GetZoom(), ZOOM_100);
    EXPECT_EQ(view->GetTotalSize().cx, (map.m_width - 1 + (wrap ? 2 : 0)) * 64);
    EXPECT_EQ(view->GetTotalSize().cy, (map.m_height + 1) * 32);
    EXPECT_EQ(view->GetScrollPosition().x, 0);
    const QImage full = view->GetSafeHwnd()->grab().toImage();
    Keep(full, "view-100.png");
    EXPECT_GT(Drawn(full), 0.8);

    // Centring is clamped to the scroll range.
    RECT client{};
    view->GetClientRect(&client);
    view->CenterOnTile(0, 0);
    EXPECT_EQ(view->GetScrollPosition().x, 0);
    EXPECT_EQ(view->GetScrollPosition().y, 0);
    view->CenterOnTile(map.m_width - 1, map.m_height - 1);
    EXPECT_EQ(view->GetScrollPosition().x, std::max<LONG>(0, view->GetTotalSize().cx - client.right));
    EXPECT_EQ(view->GetScrollPosition().y, std::max<LONG>(0, view->GetTotalSize().cy - client.bottom));
    view->CenterOnTile(20, 20); // (21 * 64, 21 * 32) in the middle
    EXPECT_EQ(view->GetScrollPosition().x, 21 * 64 - client.right / 2);
    EXPECT_EQ(view->GetScrollPosition().y, 21 * 32 - client.bottom / 2);
    // The tile under the middle of the window is the centred one.
    const POINT mid = view->PointToTile(POINT{client.right / 2, client.bottom / 2});
    EXPECT_EQ(mid.x, 20);
    EXPECT_EQ(mid.y, 20);
    view->ScrollToPosition(POINT{0, 0});

    // The zoom commands through the frame, with their marks: zoom in is off at 500 %,
    // zoom out at 25 %, one level item carries the radio mark.
    CFrameWnd* mainFrame = sample.app.m_pMainWnd;
    auto ui = [&](UINT id)
    {
        CCmdUI state;
        state.m_nID = id;
        state.DoUpdate(mainFrame, TRUE);
        return state;
    };
    auto marked = [&]()
    {
        int at = -1;
        for (int z = 0; z < ZOOM_COUNT; ++z)
            if (ui(ID_VIEW_ZOOM500 + static_cast<UINT>(z)).m_bRadio)
                at = at == -1 ? z : -2;
        return at;
    };
    EXPECT_EQ(marked(), ZOOM_100);
    EXPECT_TRUE(mainFrame->ExecuteCommand(ID_VIEW_ZOOM500));
    EXPECT_EQ(view->GetZoom(), 0);
    EXPECT_EQ(marked(), 0);
    EXPECT_FALSE(ui(ID_VIEW_ZOOMIN).m_bEnabled);
    EXPECT_TRUE(ui(ID_VIEW_ZOOMOUT).m_bEnabled);
    for (int z = 1; z <= 6; ++z)
    {
        EXPECT_TRUE(mainFrame->ExecuteCommand(ID_VIEW_ZOOMOUT));
        EXPECT_EQ(view->GetZoom(), z);
        EXPECT_EQ(marked(), z);
    }
    EXPECT_FALSE(ui(ID_VIEW_ZOOMOUT).m_bEnabled);
    EXPECT_FALSE(mainFrame->ExecuteCommand(ID_VIEW_ZOOMOUT)); // disabled: nothing happens
    EXPECT_EQ(view->GetZoom(), 6);
    EXPECT_TRUE(mainFrame->ExecuteCommand(ID_VIEW_ZOOMIN));
    EXPECT_EQ(view->GetZoom(), 5);
    EXPECT_TRUE(mainFrame->ExecuteCommand(ID_VIEW_ZOOM25));
    EXPECT_EQ(view->GetZoom(), 6);
    // The two qualities, one marked at a time.
    EXPECT_TRUE(ui(ID_VIEW_ZOOM_HIGHQUALITY).m_bRadio);
    EXPECT_FALSE(ui(ID_VIEW_ZOOM_LOWQUALITY).m_bRadio);
    EXPECT_TRUE(mainFrame->ExecuteCommand(ID_VIEW_ZOOM_LOWQUALITY));
    EXPECT_EQ(view->m_nZoomQuality, 0);
    EXPECT_TRUE(ui(ID_VIEW_ZOOM_LOWQUALITY).m_bRadio);
    EXPECT_FALSE(ui(ID_VIEW_ZOOM_HIGHQUALITY).m_bRadio);
    EXPECT_TRUE(mainFrame->ExecuteCommand(ID_VIEW_ZOOM_HIGHQUALITY));
    EXPECT_EQ(view->m_nZoomQuality, 1);
    // Without stretching only 100 % is left.
    view->Painter().m_bCanStretch = 0;
    EXPECT_FALSE(ui(ID_VIEW_ZOOM500).m_bEnabled);
    EXPECT_FALSE(ui(ID_VIEW_ZOOMIN).m_bEnabled);
    EXPECT_FALSE(ui(ID_VIEW_ZOOM_LOWQUALITY).m_bEnabled);
    view->Painter().m_bCanStretch = 1;
    EXPECT_EQ(view->GetZoom(), 6);
    EXPECT_EQ(view->GetTotalSize().cx, (map.m_width - 1 + (wrap ? 2 : 0)) * 16);
    const QImage quarter = view->GetSafeHwnd()->grab().toImage();
    Keep(quarter, "view-25.png");
    // The whole map fits: drawn where the map is, black beyond it.
    EXPECT_GT(Drawn(quarter.copy(0, 0, view->GetTotalSize().cx - 20, view->GetTotalSize().cy - 20)), 0.8);
    EXPECT_EQ(quarter.pixel(view->GetTotalSize().cx + 40, 20) & 0xFFFFFF, 0u);

    // A zoom out of range is refused with the message and changes nothing.
    driver.ExpectMessage(IDS_ZOOM_INVALID, IDOK);
    EXPECT_FALSE(view->CanZoomTo(7));
    view->SetZoom(7);
    EXPECT_EQ(view->GetZoom(), 6);
}

namespace
{
// A record of the rules through the document's dispatcher, or null.
template <class Record> const Record* RulesEntry(CVornEditDoc& doc, std::uint32_t t, int index)
{
    void* entry = nullptr;
    CDataRequest ask(t, &entry, index);
    doc.DataRequest(WMU_GETENTRY, &ask, DRQ_ANY);
    return static_cast<const Record*>(entry);
}

// Share of the opaque pixels of cell `cell` of a one-row strip that the view shows at (left,
// top) in their colour; the entries below `owned` take the owner's palette.
double Shown(const QImage& view, int left, int top, const art::Picture& strip, int cellWidth, int cell,
             CIndexedImage* owner, int owned)
{
    int opaque = 0, same = 0;
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < cellWidth; ++x)
        {
            const int index = strip.At(cell * cellWidth + x, y);
            if (index == 255)
                continue;
            ++opaque;
            art::Rgb want = strip.palette[static_cast<std::size_t>(index)];
            PALETTEENTRY e{};
            if (owner && index < owned && owner->GetPalette().GetPaletteEntries(index, 1, &e))
                want = {e.peRed, e.peGreen, e.peBlue};
            const QRgb got = view.pixel(left + x, top + y);
            same += qRed(got) == want.r && qGreen(got) == want.g && qBlue(got) == want.b;
        }
    return opaque ? static_cast<double>(same) / opaque : 0.0;
}
} // namespace

// A good and a unit of the sample map are drawn from the pages' strips, each where its tile
// is: the good's icon 40 right of and 8 below the tile's corner, the top unit 48 and 16, in
// the owner's colours.
TEST(MapView, TheSampleMapShowsItsGoodsAndUnitsWhereTheyAre)
{
    SampleView sample;
    sample.Open(1600, 1000);
    CScriptedDriver& driver = sample.driver;
    CVornEditView* view = sample.view;
    ASSERT_TRUE(view && sample.doc);
    sample.frame->show(); // laid out: the view takes its share of the frame
    QApplication::processEvents();
    CVornEditDoc& doc = *sample.doc;
    CScenarioMap& map = doc.GetMap();
    const int margin = view->Renderer().MarginX();

    // Tiles whose picture nothing of a neighbour covers: no city, unit or start location on
    // the eight tiles around, none on the tile itself.
    const auto alone = [&](int x, int y)
    {
        for (int j = y - 2; j <= y + 2; ++j)
            for (int i = x - 2; i <= x + 2; ++i)
            {
                if ((i + j) & 1 || !map.IsOnMap(i, j) || (i == x && j == y))
                    continue;
                const CMapTile* t = map.TileAt(i, j);
                if (t->HasCity() || t->HasUnits() || t->IsStartLocation())
                    return false;
            }
        return !map.TileAt(x, y)->HasCity() && !map.TileAt(x, y)->IsStartLocation();
    };
    POINT good{-1, -1}, unit{-1, -1};
    for (int y = 2; y < map.m_height - 2; ++y)
        for (int x = 2 + (y & 1); x < map.m_width - 2; x += 2)
        {
            const CMapTile* t = map.TileAt(x, y);
            if (good.x < 0 && t->GetGood() >= 0 && !t->HasUnits() && alone(x, y))
                good = {x, y};
            if (unit.x < 0 && t->HasUnits() && alone(x, y))
                unit = {x, y};
        }
    ASSERT_GE(good.x, 0) << "no good stands alone";
    ASSERT_GE(unit.x, 0) << "no unit stands alone";
    // The view centred on the tile: the client position of the tile's corner, and the client
    // area's picture.
    const auto show = [&](POINT tile, const char* name)
    {
        view->CenterOnTile(tile.x, tile.y);
        const POINT scroll = view->GetScrollPosition();
        const QImage picture = view->GetClientWidget()->grab().toImage();
        Keep(picture, name);
        return std::pair{POINT{64 * tile.x - margin - scroll.x, 32 * tile.y - scroll.y}, picture};
    };
    int goods = 0, types = 0;
    CDataRequest countGoods(tag::GOOD, &goods), countTypes(tag::PRTO, &types);
    doc.DataRequest(WMU_GETCOUNT, &countGoods, DRQ_ANY);
    doc.DataRequest(WMU_GETCOUNT, &countTypes, DRQ_ANY);
    const std::vector<sample::ArtSheet> art = sample::MakeRulesArt(goods, types, 1);

    const CGoodRecord* g = RulesEntry<CGoodRecord>(doc, tag::GOOD, map.TileAt(good.x, good.y)->GetGood());
    ASSERT_TRUE(g);
    const auto [gp, goodShot] = show(good, "view-good.png");
    EXPECT_GT(Shown(goodShot, gp.x + 40, gp.y + 8, art[0].picture, 50, g->m_icon, nullptr, 0), 0.9)
        << "good at " << good.x << "," << good.y;
    // Another good's icon is not what is there.
    EXPECT_LT(Shown(goodShot, gp.x + 40, gp.y + 8, art[0].picture, 50, (g->m_icon + 1) % goods, nullptr, 0),
              0.5);

    void* top = nullptr;
    CDataRequest askTop(tag::UNIT, &top, map.TileAt(unit.x, unit.y)->GetUnitStack());
    ASSERT_TRUE(doc.DataRequest(WMU_GETTOPUNIT, &askTop, DRQ_ANY) && top);
    const CUnitProtoRecord* type =
        RulesEntry<CUnitProtoRecord>(doc, tag::PRTO, static_cast<const CMapUnitRecord*>(top)->m_unitType);
    ASSERT_TRUE(type);
    auto* owner = static_cast<CIndexedImage*>(map.GetOwnerColourImage(unit.x, unit.y, false));
    ASSERT_TRUE(owner);
    const auto [up, unitShot] = show(unit, "view-unit.png");
    EXPECT_GT(Shown(unitShot, up.x + 48, up.y + 16, art[1].picture, 33, type->m_iconIndex, owner, 64), 0.85)
        << "unit at " << unit.x << "," << unit.y;
    // Drawn in the owner's colours, not in the strip's own.
    EXPECT_LT(Shown(unitShot, up.x + 48, up.y + 16, art[1].picture, 33, type->m_iconIndex, nullptr, 0), 0.85);
    EXPECT_TRUE(driver.Shown().empty());
}

TEST(MapView, DisplaySettingsDefaultAndRoundTripThroughTheProfile)
{
    QTemporaryDir root;
    sys::SetProfileFolderForTests(root.filePath("profile").toStdString());
    {
        CVornEditView fresh;
        fresh.LoadSettings(); // no section: the defaults
        EXPECT_EQ(fresh.Renderer().m_bGrid, 0);
        EXPECT_EQ(fresh.Painter().m_bGridCoords, 0);
        EXPECT_EQ(fresh.m_nZoomQuality, 1);
        EXPECT_EQ(fresh.Painter().m_bFoodShieldIcons, 0);
        EXPECT_FALSE(fresh.Renderer().IsCleanMap());
        EXPECT_EQ(fresh.Painter().m_bTerritory, 1);
        EXPECT_EQ(fresh.Painter().m_bCityNames, 1);
        EXPECT_EQ(fresh.Painter().m_bTileOwners, 0);
        EXPECT_EQ(fresh.Painter().m_bUnitCounts, 1);

        fresh.Painter().m_bUnitCounts = 0;
        fresh.Renderer().ToggleGrid();
        fresh.Renderer().m_bCleanMap = 1;
        fresh.SaveSettings();
    }
    CVornEditView again;
    again.LoadSettings();
    EXPECT_EQ(again.Painter().m_bUnitCounts, 0);
    EXPECT_EQ(again.Painter().m_bTerritory, 1);
    EXPECT_EQ(again.Renderer().m_bGrid, 1);
    EXPECT_TRUE(again.Renderer().IsCleanMap());
    sys::SetProfileFolderForTests("");
}

namespace
{
// The editor's document with a rules owner that answers the icon strips of goods and units.
class CStripDoc : public CVornEditDoc
{
public:
    int DataRequest(UINT code, CDataRequest* r, int asker) override
    {
        if (code == WMU_GETARTSTRIP && answer && r->GetData() &&
            (r->GetTag() == tag::GOOD || r->GetTag() == tag::PRTO))
        {
            *r->GetDataPtr<CIndexedImage*>() = r->GetTag() == tag::GOOD ? &goods : &units;
            return 1;
        }
        return CVornEditDoc::DataRequest(code, r, asker);
    }
    bool answer = true;
    CIndexedImage goods, units;
};

bool LoadStrip(CIndexedImage& image, const art::Picture& p, int cell)
{
    const art::Bytes b = art::WritePcx(p);
    if (!image.LoadFromMemory(b.data(), "mem", b.size()))
        return false;
    image.SetCellGeometry(cell, cell, p.width / cell);
    return true;
}
} // namespace

TEST(MapView, GoodsAndUnitsShowOnceTheRulesAnswerTheirStrips)
{
    QTemporaryDir root;
    ASSERT_TRUE(sample::WriteSampleGame(root.path().toStdString()));
    AppContext().m_strZarrowPath = sample::FoldersOf(root.path().toStdString()).zarrow.string();
    {
        CStripDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        const art::Picture goods = art::MakeSheet(151, 48, 48, 4, 2),
                           units = art::MakeSheet(150, 32, 32, 8, 2);
        ASSERT_TRUE(LoadStrip(doc.goods, goods, 48));
        ASSERT_TRUE(LoadStrip(doc.units, units, 32));
        CScenarioMap& map = doc.GetMap();
        auto* good = map.GetRecord<CGoodRecord>(tag::GOOD, 1);
        auto* type = map.GetRecord<CUnitProtoRecord>(tag::PRTO, 2);
        ASSERT_TRUE(good && type);
        good->m_icon = 5;
        type->m_iconIndex = 11;
        // A resource on (10, 10), a unit of type 2 on (16, 10); nothing else near them.
        for (int y = 6; y <= 14; ++y)
            for (int x = 6; x <= 20; ++x)
                if ((x + y) % 2 == 0)
                {
                    map.TileAt(x, y)->Reset(TERRAIN_GRASSLAND);
                    map.TileAt(x, y)->m_riverBits = 0;
                }
        map.TileAt(10, 10)->SetGood(1);
        map.AddUnit(16, 10, 2, CMapOwner(OWNER_NONE, 0));

        CArtPainter painter;
        CArtMapRenderer renderer{painter};
        LoadTransparentBlt();
        painter.AttachMap(&map);
        painter.LoadArt([&doc](const std::string& relative) { return doc.ResolveArtPath(relative); });
        painter.m_bUnitCounts = 0;
        renderer.Init(&map);
        CMapCompositor compositor;
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 1024, 256));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        const int m = renderer.MarginX();
        const RECT area{10 * 64 - m - 64, 10 * 32 - 64, 10 * 64 - m - 64 + 1024, 10 * 32 - 64 + 256};
        // Cell c of a strip of cells s wide in k columns, shown with its top-left at (ox, oy) of
        // the map picture: the share of its opaque pixels that show its colour.
        auto shown = [&](const art::Picture& strip, int s, int k, int c, int ox, int oy)
        {
            int opaque = 0, right = 0;
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x)
                {
                    const int i = strip.At((c % k) * s + x, (c / k) * s + y);
                    if (i == 255)
                        continue;
                    const art::Rgb want = strip.palette[static_cast<std::size_t>(i)];
                    ++opaque;
                    right +=
                        dc.GetPixel(ox + x - area.left, oy + y - area.top) == RGB(want.r, want.g, want.b);
                }
            return static_cast<double>(right) / opaque;
        };
        const int goodX = 10 * 64 - m + 40, goodY = 10 * 32 + 8, unitX = 16 * 64 - m + 48,
                  unitY = 10 * 32 + 16;
        // The picture's origin is the scroll area's: paint the area with its top-left at (0, 0).
        dc.SetViewportOrg(-area.left, -area.top);
        compositor.Paint(renderer, dc, area, 100, HALFTONE);
        dc.SetViewportOrg(0, 0);
        EXPECT_EQ(shown(goods, 48, 4, 5, goodX, goodY), 1.0);
        EXPECT_EQ(shown(units, 32, 8, 11, unitX, unitY), 1.0); // no owner: the strip's own colours

        // With every layer, one whole strip drawn on one thread, strips of 32 rows, and the
        // strip shared by four threads (its copies recorded, replayed in bands and scaled in
        // bands) compose the same picture, at 100 %, 75 % and 25 %.
        painter.m_bUnitCounts = 1;
        painter.m_bTileOwners = 1;
        for (int percent : {100, 75, 25})
            for (int mode : {HALFTONE, COLORONCOLOR})
            {
                const RECT zoomed{area.left * percent / 100, area.top * percent / 100,
                                  area.right * percent / 100, area.bottom * percent / 100};
                CBitmap bitmaps[3];
                CDC dcs[3];
                CMapCompositor compositors[3];
                compositors[0].m_nThreads = 1;
                compositors[1].m_nThreads = 1;
                compositors[1].m_nStripPixels = 32 * 1024;
                compositors[2].m_nThreads = 4;
                compositors[2].m_nSharedPixels = 0;
                for (int k = 0; k < 3; ++k)
                {
                    ASSERT_TRUE(bitmaps[k].CreateCompatibleBitmap(nullptr, 1024, 256));
                    dcs[k].CreateCompatibleDC(nullptr);
                    dcs[k].SelectObject(&bitmaps[k]);
                    dcs[k].SetViewportOrg(-zoomed.left, -zoomed.top);
                    compositors[k].Paint(renderer, dcs[k], zoomed, percent, mode);
                    dcs[k].SetViewportOrg(0, 0);
                }
                EXPECT_LE(compositors[1].BufferSize().cy, 32);
                int diff[3] = {};
                long long lit = 0;
                for (int y = 0; y < zoomed.bottom - zoomed.top; ++y)
                    for (int x = 0; x < zoomed.right - zoomed.left; ++x)
                    {
                        const COLORREF one = dcs[0].GetPixel(x, y);
                        lit += one != 0;
                        for (int k = 1; k < 3; ++k)
                            diff[k] += dcs[k].GetPixel(x, y) != one;
                    }
                EXPECT_GT(lit, 0);
                EXPECT_EQ(diff[1], 0) << percent << " % in strips";
                EXPECT_EQ(diff[2], 0) << percent << " % shared";
            }

        doc.answer = false; // no rules owner answers: neither is drawn
        dc.SetViewportOrg(-area.left, -area.top);
        compositor.Paint(renderer, dc, area, 100, HALFTONE);
        dc.SetViewportOrg(0, 0);
        EXPECT_LT(shown(goods, 48, 4, 5, goodX, goodY), 0.1);
        EXPECT_LT(shown(units, 32, 8, 11, unitX, unitY), 0.1);
    }
    sys::SetGameFolders({});
    sys::ForgetUserPaths();
    AppContext() = CAppContext();
}
