// Loading the map view's whole art set (the sample game's sheets, in the game's layouts), and
// drawing recoloured cells.
#include "ArtPainter.h"
#include "ArtSet.h"
#include "SampleArt.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace
{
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

BENCHMARK_MAIN();
