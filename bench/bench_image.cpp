// Decoding a large 8-bit PCX sheet, mapping a 24-bit picture of many colours to the palette, and
// keyed drawing of 128 x 64 cells into a 32-bit buffer.
#include "ArtWriter.h"
#include "IndexedImage.h"

#include <benchmark/benchmark.h>

// The sheet is encoded once before the loop: 16 cells of 128 across and 17 of 64 down give 2048 x
// 1088. Each pass loads into a new image, so nothing carries over from the pass before.
static void BM_DecodePcxSheet(benchmark::State& state)
{
    const art::Bytes file = art::WritePcx(art::MakeSheet(1, 128, 64, 16, 17)); // 2048 x 1088
    for (auto _ : state)
    {
        CIndexedImage image;
        benchmark::DoNotOptimize(image.LoadFromMemory(file.data(), "bench", file.size()));
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 2048 * 1088);
}
BENCHMARK(BM_DecodePcxSheet)->Unit(benchmark::kMillisecond);

// 1024 x 1024 pixels of 24 bits, nearly every one a colour of its own.
static void BM_MapTrueColour(benchmark::State& state)
{
    art::Picture p;
    p.width = p.height = 1024;
    p.pixels.assign(1024u * 1024, 0);
    art::Bytes file = art::WriteBmp(p, {.bits = 24});
    // Finds the pixel data by counting back from the end of the file. This holds because a row of
    // 1024 * 3 = 3072 bytes is a multiple of four and needs no padding; another width could break
    // it.
    const std::size_t pixels = file.size() - 3u * 1024 * 1024;
    std::uint32_t seed = 1;
    for (std::size_t i = pixels; i < file.size(); ++i)
    {
        // Unsigned arithmetic wraps at 32 bits. The top byte is taken because the low bits of such
        // a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        file[i] = static_cast<std::uint8_t>(seed >> 24);
    }
    for (auto _ : state)
    {
        CIndexedImage image;
        benchmark::DoNotOptimize(image.LoadFromMemory(file.data(), "bench", file.size()));
    }
    state.counters["px/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1024 * 1024, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MapTrueColour)->Unit(benchmark::kMillisecond);

static void BM_DrawKeyedCells(benchmark::State& state)
{
    const art::Bytes file = art::WritePcx(art::MakeSheet(1, 128, 64, 9, 9));
    CIndexedImage sheet;
    sheet.LoadFromMemory(file.data(), "bench", file.size());
    sheet.SetCellGeometry(128, 64, 9);
    // The mode is static, shared by all images, so each run sets its own from its Arg before
    // drawing.
    CIndexedImage::SetBlitMode(static_cast<int>(state.range(0)));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap back;
    back.CreateCompatibleBitmap(nullptr, 1024, 768);
    dc.SelectObject(&back);
    int cell = 0;
    for (auto _ : state)
    {
        // Keeps each cell wholly inside the 1024 x 768 bitmap: x reaches at most 832 and y 672, so
        // a cell ends by 960 and 736. The 81 is the sheet's 9 x 9 cells.
        sheet.Draw(dc, (cell * 64) % 896, (cell * 32) % 704, cell % 81);
        ++cell;
    }
    state.counters["px/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 128 * 64, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawKeyedCells)->Arg(BLIT_TRANSPARENTBLT)->Arg(BLIT_MASKBLT)->Arg(BLIT_MASKS);

BENCHMARK_MAIN();
