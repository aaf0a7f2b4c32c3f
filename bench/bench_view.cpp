// Loading the map view's whole art set (the sample game's sheets, in the game's layouts),
// drawing recoloured cells, and painting the largest map with every layer.
#include "AppContext.h"
#include "ArtPainter.h"
#include "ArtSet.h"
#include "ArtWriter.h"
#include "BenchMaps.h"
#include "DataRequest.h"
#include "MapPicture.h"
#include "MapViewGeometry.h"
#include "SampleArt.h"
#include "SampleGame.h"
#include "Tag.h"
#include "VornEditDoc.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include <memory>
#include <tuple>

namespace
{
// Resident memory of the process in MB.
double ResidentMB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// The sample game's map art in a folder of its own, written once.
const std::string& ArtFolder()
{
    static QTemporaryDir dir;
    static const bool written = sample::WriteMapArt(dir.path().toStdString());
    (void)written;
    static const std::string root = dir.path().toStdString();
    return root;
}

ArtSet::Resolver Resolver()
{
    const std::string root = ArtFolder();
    return [root](const std::string& relative) { return root + "\\" + relative; };
}
} // namespace

static void BM_LoadWholeArtSet(benchmark::State& state)
{
    const ArtSet::Resolver resolve = Resolver();
    for (auto _ : state)
    {
        ArtSet art;
        benchmark::DoNotOptimize(art.Load(resolve));
        if (art.LastLoadCount() != static_cast<int>(art.Files().size()))
            state.SkipWithError("not every file loaded");
    }
}
BENCHMARK(BM_LoadWholeArtSet)->Unit(benchmark::kMillisecond);

static void BM_ReloadUnchangedArtSet(benchmark::State& state)
{
    const ArtSet::Resolver resolve = Resolver();
    ArtSet art;
    art.Load(resolve);
    for (auto _ : state)
        benchmark::DoNotOptimize(art.Load(resolve));
}
BENCHMARK(BM_ReloadUnchangedArtSet)->Unit(benchmark::kMicrosecond);

// A border edge with the owner's two colours taken in and given back, per draw, with the blit
// the probe chooses when the colour-keyed blit is available (as at start-up).
static void BM_DrawRecolouredBorder(benchmark::State& state)
{
    LoadTransparentBlt();
    CArtPainter painter;
    painter.LoadArt(Resolver());
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap back;
    back.CreateCompatibleBitmap(nullptr, 1024, 768);
    dc.SelectObject(&back);
    CIndexedImage colours;
    colours.CopyRect(painter.Art().roads, 0, 0, 16, 16);
    CIndexedImage& edges = painter.Art().territory;
    int cell = 0;
    for (auto _ : state)
    {
        edges.Recolour(colours, 64, 2);
        edges.Draw(dc, (cell * 64) % 896, (cell * 32) % 696, cell % 8);
        edges.Recolour(edges, 0, 256);
        ++cell;
    }
    if (CIndexedImage::GetBlitMode() != BLIT_TRANSPARENTBLT)
        state.SkipWithError("the probe did not choose the colour-keyed blit");
}
BENCHMARK(BM_DrawRecolouredBorder);

namespace
{
// The document with a rules owner that answers the goods' and units' icon strips.
class CStripDoc : public CVornEditDoc
{
public:
    CStripDoc()
    {
        for (auto [image, sheet, cell, columns] :
             {std::tuple{&goods, 151, 48, 4}, std::tuple{&units, 150, 32, 8}})
        {
            const art::Bytes b = art::WritePcx(art::MakeSheet(sheet, cell, cell, columns, 4));
            image->LoadFromMemory(b.data(), "mem", b.size());
            image->SetCellGeometry(cell, cell, columns);
        }
    }
    int DataRequest(UINT code, CDataRequest* r, int asker) override
    {
        if (code == WMU_GETARTSTRIP && r->GetData() && (r->GetTag() == tag::GOOD || r->GetTag() == tag::PRTO))
        {
            *r->GetDataPtr<CIndexedImage*>() = r->GetTag() == tag::GOOD ? &goods : &units;
            return 1;
        }
        return CVornEditDoc::DataRequest(code, r, asker);
    }
    CIndexedImage goods, units;
};

// The sample game's rules and art with the largest map: terrain, rivers, overlays, goods, 512
// cities, 8192 units, borders, city names and tile owners.
struct BigView
{
    QTemporaryDir dir;
    std::unique_ptr<CStripDoc> doc;
    CArtPainter painter;
    CArtMapRenderer renderer{painter};
    CMapCompositor compositor;
    CBitmap screen;
    CDC dc;
    double documentMB = 0; // resident with the document and its map, before the view's art

    BigView()
    {
        sample::WriteSampleGame(dir.path().toStdString());
        AppContext().m_strZarrowPath = sample::FoldersOf(dir.path().toStdString()).zarrow.string();
        doc = std::make_unique<CStripDoc>();
        doc->OnNewDocument();
        CScenarioMap& map = doc->GetMap();
        FillBigMap(&map);
        CRandom r(5);
        for (CMapTile& t : map.m_tiles)
        {
            if (t.IsWater())
                continue;
            if (r.NextInt(6) == 0)
                t.m_riverBits = static_cast<std::uint8_t>(0x02 << (2 * r.NextInt(4)));
            if (r.NextInt(4) == 0)
                t.m_overlayBits |= OVL_ROAD;
            if (r.NextInt(10) == 0)
                t.m_overlayBits |= OVL_RAILROAD | OVL_ROAD;
            if (r.NextInt(8) == 0)
                t.m_overlayBits |= OVL_IRRIGATION;
            if (r.NextInt(40) == 0)
                t.m_overlayBits |= OVL_POLLUTION;
            if (r.NextInt(60) == 0)
                t.m_overlayBits |= OVL_MINE;
        }
        map.SelectTerrainArt();
        map.RecomputeTerritory();
        documentMB = ResidentMB();
        LoadTransparentBlt();
        painter.AttachMap(&map);
        CVornEditDoc* d = doc.get();
        painter.LoadArt([d](const std::string& relative) { return d->ResolveArtPath(relative); });
        renderer.Init(&map);
        painter.m_bTileOwners = 1;
        dc.CreateCompatibleDC(nullptr);
        screen.CreateCompatibleBitmap(nullptr, 1920, 1080);
        dc.SelectObject(&screen);
    }
    // A 1920 x 1080 window into the middle of the map at zoom z, in zoomed coordinates.
    RECT Window(int zoom) const
    {
        MapViewGeometry g;
        g.map = &doc->GetMap();
        g.zoom = zoom;
        const SIZE total = g.ScrollSize(0, 0);
        const int x = std::max(0, static_cast<int>(total.cx) / 2 - 960),
                  y = std::max(0, static_cast<int>(total.cy) / 2 - 540);
        return RECT{x, y, x + 1920, y + 1080};
    }
    void Paint(const RECT& zoomed, int zoom)
    {
        RECT r = zoomed;
        const RECT w = Window(zoom);
        dc.SetViewportOrg(-w.left, -w.top);
        compositor.Paint(renderer, dc, r, ZoomPercent[zoom], HALFTONE);
    }
};

BigView& View()
{
    static BigView view;
    return view;
}
} // namespace

static void BM_FullRepaint(benchmark::State& state)
{
    BigView& v = View();
    const int zoom = static_cast<int>(state.range(0));
    const RECT w = v.Window(zoom);
    for (auto _ : state)
        v.Paint(w, zoom);
    state.counters["buffer_MB"] =
        static_cast<double>(v.compositor.BufferSize().cx) * v.compositor.BufferSize().cy * 4 / 1e6;
    // Art, strip buffer and the 1920 x 1080 target above the document (resident, so an upper bound).
    state.counters["view_MB"] = ResidentMB() - v.documentMB;
}
BENCHMARK(BM_FullRepaint)->Arg(ZOOM_100)->Arg(6)->Arg(5)->Arg(0)->Unit(benchmark::kMillisecond);

// Zoom 100 % -> 25 % and its repaint.
static void BM_ZoomOutAndRepaint(benchmark::State& state)
{
    BigView& v = View();
    for (auto _ : state)
    {
        state.PauseTiming();
        v.Paint(v.Window(ZOOM_100), ZOOM_100);
        state.ResumeTiming();
        v.Paint(v.Window(6), 6);
    }
}
BENCHMARK(BM_ZoomOutAndRepaint)->Unit(benchmark::kMillisecond);

// Scrolling by one tile to the right at 100 %: the uncovered strip of 128 x 1080.
static void BM_ScrollOneTile(benchmark::State& state)
{
    BigView& v = View();
    const RECT w = v.Window(ZOOM_100);
    const RECT strip{w.right - 128, w.top, w.right, w.bottom};
    for (auto _ : state)
        v.Paint(strip, ZOOM_100);
}
BENCHMARK(BM_ScrollOneTile)->Unit(benchmark::kMillisecond);

// One changed tile with its neighbours (radius 0) at 100 %.
static void BM_RedrawOneTile(benchmark::State& state)
{
    BigView& v = View();
    MapViewGeometry g;
    g.map = &v.doc->GetMap();
    const RECT w = v.Window(ZOOM_100);
    const RECT area =
        g.RedrawRect((w.left + 960) / 64, (w.top + 540) / 32, 0, POINT{w.left, w.top}, SIZE{0, 0});
    for (auto _ : state)
        v.Paint(area, ZOOM_100);
}
BENCHMARK(BM_RedrawOneTile)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
