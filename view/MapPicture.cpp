/*
 * Passes the renderer's drawing primitives on to the art painter and paints a zoomed part of the
 * map through one reused buffer. Paint turns the zoomed rectangle into one at 100 %, cuts it into
 * strips and composes each strip in the buffer before scaling it into the target. Small pictures,
 * and strips that could not be recorded, are drawn wholly on the calling thread. For large ones
 * Record captures the copies, and PaintShared lets threads replay them in bands while the calling
 * thread records the strip below. These methods share the buffer and both recordings, so a
 * compositor can serve only one Paint at a time.
 */
#include "MapPicture.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{
// Converts a zoomed coordinate to 100 % and rounds it down to a multiple of 4, towards minus
// infinity on both steps. Integer division truncates towards zero, so negative values are negated,
// rounded up and negated back: -5 at 50 % gives -10, then -12. percent must be positive. The
// 64-bit product keeps v * 100 from overflowing.
int FloorTo4(long v, int percent)
{
    const long long s = static_cast<long long>(v) * 100;
    long long q = s >= 0 ? s / percent : -((-s + percent - 1) / percent);
    q = q >= 0 ? q / 4 * 4 : -((-q + 3) / 4 * 4);
    return static_cast<int>(q);
}
// Rounding up is rounding down mirrored at zero: 50 at 75 % becomes FloorTo4(-50), which goes
// through -67 to -68, and so the result is 68.
int CeilTo4(long v, int percent)
{
    return -FloorTo4(-v, percent);
}

// Rows of the bands that the threads take in turn: a multiple of 4, so that every zoom
// scales a band to whole rows exactly as it scales the strip.
constexpr int BAND_ROWS = 16;

// Work items 0 .. count - 1 taken in turn by helper threads from the start and by the calling
// thread once it calls Finish.
class CSharedWork
{
public:
    // The threads start in the constructor's body, when every member is already set up, because
    // Run uses them at once. No more threads are started than there are items; with no helpers all
    // the work waits for Finish.
    CSharedWork(int count, int helpers, std::function<void(int)> work)
        : m_count(count), m_work(std::move(work))
    {
        for (int t = 0; t < std::min(helpers, count); ++t)
            m_threads.emplace_back([this] { Run(); });
    }
    // Joins the threads even when the caller leaves early, since destroying a joinable std::thread
    // ends the program. After an explicit Finish this does nothing: the counter is past the end
    // and the list of threads is empty.
    ~CSharedWork() { Finish(); }
    // The threads hold a pointer to this object, so it must stay where it was built.
    CSharedWork(const CSharedWork&) = delete;
    CSharedWork& operator=(const CSharedWork&) = delete;
    void Finish()
    {
        // The caller works through the remaining items first. The joins then wait for items that
        // helpers still have in hand, so on return the whole work is done.
        Run();
        for (std::thread& t : m_threads)
            t.join();
        m_threads.clear();
    }

private:
    // Runs on several threads at once. The atomic increment hands each index to exactly one of
    // them, in rising order but with no promise about which finishes first, so the work for
    // different indices must not depend on each other.
    void Run()
    {
        for (int i = m_next++; i < m_count; i = m_next++)
            m_work(i);
    }
    std::atomic<int> m_next{0};
    int m_count;
    std::function<void(int)> m_work;
    std::vector<std::thread> m_threads;
};

} // namespace

// The grid settings live in the renderer and are copied to the painter at every call, so a change
// made between two paints takes effect without further notice.
void CArtMapRenderer::DrawGrid(CDC& dc, int px, int py, int x, int y)
{
    m_painter.m_bGrid = m_bGrid;
    m_painter.m_crGrid = m_crGrid;
    m_painter.m_nGridWidth = m_nGridWidth;
    m_painter.DrawGrid(dc, px, py, x, y);
}

// This and the following overrides pass their arguments on unchanged. Cell choice and pixel
// offsets are already settled by the base class, and the art is the painter's concern.
void CArtMapRenderer::DrawAirfield(CDC& dc, int px, int py, int x, int y)
{
    m_painter.DrawAirfield(dc, px, py, x, y);
}

void CArtMapRenderer::DrawBarbarianCamp(CDC& dc, int px, int py)
{
    m_painter.DrawBarbarianCamp(dc, px, py);
}

void CArtMapRenderer::DrawBaseTerrain(CDC& dc, int px, int py, int sheet, int cell, bool landmark)
{
    m_painter.DrawBaseTerrain(dc, px, py, sheet, cell, landmark);
}

void CArtMapRenderer::DrawCity(CDC& dc, int px, int py, int x, int y)
{
    m_painter.DrawCity(dc, px, py, x, y);
}

void CArtMapRenderer::DrawColony(CDC& dc, int px, int py, int x, int y)
{
    m_painter.DrawColony(dc, px, py, x, y);
}

void CArtMapRenderer::DrawFloodplain(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawFloodplain(dc, px, py, cell);
}

void CArtMapRenderer::DrawForestLarge(CDC& dc, int px, int py, int variant, int cell, bool landmark)
{
    m_painter.DrawForestLarge(dc, px, py, variant, cell, landmark);
}

void CArtMapRenderer::DrawPineForest(CDC& dc, int px, int py, int variant, int cell, bool landmark)
{
    m_painter.DrawPineForest(dc, px, py, variant, cell, landmark);
}

void CArtMapRenderer::DrawForestSmall(CDC& dc, int px, int py, int variant, int cell, bool landmark)
{
    m_painter.DrawForestSmall(dc, px, py, variant, cell, landmark);
}

void CArtMapRenderer::DrawFortress(CDC& dc, int px, int py, int x, int y)
{
    m_painter.DrawFortress(dc, px, py, x, y);
}

void CArtMapRenderer::DrawBarricade(CDC& dc, int px, int py, int x, int y)
{
    m_painter.DrawBarricade(dc, px, py, x, y);
}

void CArtMapRenderer::DrawResource(CDC& dc, int px, int py, int icon)
{
    m_painter.DrawResource(dc, px, py, icon);
}

void CArtMapRenderer::DrawGoodyHut(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawGoodyHut(dc, px, py, cell);
}

void CArtMapRenderer::DrawHighlight(CDC& dc, int px, int py, int x, int y)
{
    m_painter.DrawHighlight(dc, px, py, x, y);
}

void CArtMapRenderer::DrawHills(CDC& dc, int px, int py, int variant, int cell, bool landmark)
{
    m_painter.DrawHills(dc, px, py, variant, cell, landmark);
}

void CArtMapRenderer::DrawIrrigation(CDC& dc, int px, int py, int baseTerrain, int cell)
{
    m_painter.DrawIrrigation(dc, px, py, baseTerrain, cell);
}

void CArtMapRenderer::DrawJungleLarge(CDC& dc, int px, int py, int variant, int cell)
{
    m_painter.DrawJungleLarge(dc, px, py, variant, cell);
}

void CArtMapRenderer::DrawJungleSmall(CDC& dc, int px, int py, int variant, int cell)
{
    m_painter.DrawJungleSmall(dc, px, py, variant, cell);
}

void CArtMapRenderer::DrawMine(CDC& dc, int px, int py)
{
    m_painter.DrawMine(dc, px, py);
}

void CArtMapRenderer::DrawMountains(CDC& dc, int px, int py, int variant, int cell, bool landmark)
{
    m_painter.DrawMountains(dc, px, py, variant, cell, landmark);
}

void CArtMapRenderer::DrawMarshLarge(CDC& dc, int px, int py, int variant, int cell)
{
    m_painter.DrawMarshLarge(dc, px, py, variant, cell);
}

void CArtMapRenderer::DrawMarshSmall(CDC& dc, int px, int py, int variant, int cell)
{
    m_painter.DrawMarshSmall(dc, px, py, variant, cell);
}

void CArtMapRenderer::DrawVolcano(CDC& dc, int px, int py, int variant, int cell)
{
    m_painter.DrawVolcano(dc, px, py, variant, cell);
}

void CArtMapRenderer::DrawOutpost(CDC& dc, int px, int py, int x, int y)
{
    m_painter.DrawOutpost(dc, px, py, x, y);
}

void CArtMapRenderer::DrawPolarIceCap(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawPolarIceCap(dc, px, py, cell);
}

void CArtMapRenderer::DrawPollution(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawPollution(dc, px, py, cell);
}

void CArtMapRenderer::DrawCrater(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawCrater(dc, px, py, cell);
}

void CArtMapRenderer::DrawRailroad(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawRailroad(dc, px, py, cell);
}

void CArtMapRenderer::DrawRiver(CDC& dc, int px, int py, int cell, int sheet)
{
    m_painter.DrawRiver(dc, px, py, cell, sheet);
}

void CArtMapRenderer::DrawRoad(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawRoad(dc, px, py, cell);
}

void CArtMapRenderer::DrawRuins(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawRuins(dc, px, py, cell);
}

void CArtMapRenderer::DrawStartLocation(CDC& dc, int px, int py, int x, int y)
{
    m_painter.DrawStartLocation(dc, px, py, x, y);
}

void CArtMapRenderer::DrawTerritoryBorder(CDC& dc, int px, int py, int edge, bool raised, int x, int y)
{
    m_painter.DrawTerritoryBorder(dc, px, py, edge, raised, x, y);
}

void CArtMapRenderer::DrawTileLabels(CDC& dc, int px, int py, int x, int y)
{
    m_painter.DrawTileLabels(dc, px, py, x, y);
}

void CArtMapRenderer::DrawRadarTower(CDC& dc, int px, int py)
{
    m_painter.DrawRadarTower(dc, px, py);
}

void CArtMapRenderer::DrawLandmark(CDC& dc, int px, int py, int terrain)
{
    m_painter.DrawLandmark(dc, px, py, terrain);
}

void CArtMapRenderer::DrawDesertDetail(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawDesertDetail(dc, px, py, cell);
}

void CArtMapRenderer::DrawFloodplainDetail(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawFloodplainDetail(dc, px, py, cell);
}

void CArtMapRenderer::DrawGrasslandDetail(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawGrasslandDetail(dc, px, py, cell);
}

void CArtMapRenderer::DrawBonusGrasslandDetail(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawBonusGrasslandDetail(dc, px, py, cell);
}

void CArtMapRenderer::DrawPlainsDetail(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawPlainsDetail(dc, px, py, cell);
}

void CArtMapRenderer::DrawTundraDetail(CDC& dc, int px, int py, int cell)
{
    m_painter.DrawTundraDetail(dc, px, py, cell);
}

void CArtMapRenderer::DrawUnits(CDC& dc, int px, int py, int x, int y)
{
    m_painter.DrawUnits(dc, px, py, x, y);
}

void CArtMapRenderer::DrawVictoryLocation(CDC& dc, int px, int py)
{
    m_painter.DrawVictoryLocation(dc, px, py);
}

void CArtMapRenderer::DrawFog(CDC& dc, int px, int py)
{
    m_painter.DrawFog(dc, px, py);
}

// Rounds outwards, so the composed rectangle always covers the zoomed one. At 75 % the span 10 to
// 90 starts at 13, rounded to 12, and ends at 120.
RECT CMapCompositor::PictureRect(const RECT& zoomed, int percent)
{
    return RECT{FloorTo4(zoomed.left, percent), FloorTo4(zoomed.top, percent), CeilTo4(zoomed.right, percent),
                CeilTo4(zoomed.bottom, percent)};
}

// Takes as many rows as the pixel bound allows, in steps of 32 and at least 32, but no more than
// the picture needs. For width 2000 and the default bound, 8388608 / 2000 is 4194, cut to 4192; a
// picture 1000 rows high then needs only 1024. A width of 0 counts as 1 to avoid dividing by zero.
int CMapCompositor::StripHeight(int width, int height, int pixels)
{
    const int most = std::max(32, pixels / std::max(1, width) / 32 * 32);
    return std::min(most, (height + 31) / 32 * 32);
}

void CMapCompositor::Paint(CMapRenderer& renderer, CDC& target, const RECT& zoomed, int percent,
                           int stretchMode)
{
    if (zoomed.right <= zoomed.left || zoomed.bottom <= zoomed.top || percent <= 0)
        return;
    if (!renderer.GetRenderMap())
    {
        target.FillSolidRect(zoomed, RGB(0, 0, 0));
        return;
    }
    const RECT pic = PictureRect(zoomed, percent);
    const int width = pic.right - pic.left;
    // The strip follows the buffer's width, so that the buffer stays within the pixel bound.
    const int bufferWidth = std::max<int>(m_size.cx, width);
    const int strip = StripHeight(bufferWidth, pic.bottom - pic.top, m_nStripPixels);
    // The buffer is rebuilt only when it is too small, and each side keeps at least its former
    // length, so scrolling and repeated paints reuse it.
    if (m_size.cx < width || m_size.cy < strip)
    {
        // The device context goes before the bitmap, because GDI does not allow a bitmap to be
        // deleted while it is selected into one.
        m_dc.DeleteDC();
        m_bitmap.DeleteObject();
        const SIZE want{bufferWidth, std::max<LONG>(m_size.cy, strip)};
        if (!m_dc.CreateCompatibleDC(nullptr) || !m_bitmap.CreateCompatibleBitmap(nullptr, want.cx, want.cy))
        {
            m_size = SIZE{};
            return; // the next paint tries again
        }
        m_dc.SelectObject(&m_bitmap);
        m_size = want;
    }
    target.SetStretchBltMode(stretchMode);
    // The whole picture is measured here, not one strip: at the default setting 1024 x 1024 pixels
    // are just enough to use the threads.
    const bool shared = m_nThreads > 1 && static_cast<long long>(width) * (pic.bottom - pic.top) >= m_nSharedPixels;
    bool recorded = false; // m_recording holds passes 1 to 4 of the strip at top
    for (int top = pic.top; top < pic.bottom; top += strip)
    {
        const int height = std::min(strip, static_cast<int>(pic.bottom) - top);
        const RECT here{pic.left, top, pic.right, top + height};
        // Needed for the first strip, and again whenever the strip could not be recorded ahead of
        // time. If it fails here too, the strip falls through to the direct drawing below.
        if (shared && !recorded)
            recorded = Record(renderer, here, m_recording);
        if (recorded)
        {
            // The strip below is handed over so that it can be recorded while this one is
            // replayed. It is cut at the picture's bottom, and the last strip passes null.
            const int below = top + strip;
            const RECT next{pic.left, below, pic.right, std::min<int>(pic.bottom, below + strip)};
            recorded = PaintShared(renderer, target, here, percent, below < pic.bottom ? &next : nullptr);
            continue;
        }
        // DrawMap leaves pixels outside the map untouched, so the rest of the previous strip would
        // show there without this fill.
        m_dc.FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
        renderer.DrawMap(m_dc, RECT{pic.left, top, pic.right, top + height});
        // pic.left and top are multiples of 4, since strips are multiples of 32 high. At zooms in
        // steps of 25 % the division is therefore exact, also for negative values: -12 at 75 % is
        // -9. Adjoining strips then meet without gap or overlap.
        const int dx = static_cast<int>(static_cast<long long>(pic.left) * percent / 100);
        const int dy = static_cast<int>(static_cast<long long>(top) * percent / 100);
        if (percent == 100)
            target.BitBlt(dx, dy, width, height, &m_dc, 0, 0, SRCCOPY);
        else
            target.StretchBlt(dx, dy, width * percent / 100, height * percent / 100, &m_dc, 0, 0, width,
                              height, SRCCOPY);
    }
}

int CMapCompositor::DefaultThreads()
{
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into one
    // thread.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

bool CMapCompositor::Record(CMapRenderer& renderer, const RECT& strip, CBlitRecording& into)
{
    // The art choices, data requests and colour changes stay on this thread: it records the
    // keyed copies of passes 1 to 4, with the colours each copy had.
    into.Clear();
    // While the recording is on, helper threads may be writing to the bitmap selected into m_dc.
    // The overlap in PaintShared relies on recorded drawing leaving those pixels alone.
    m_dc.BeginRecording(&into, SIZE{strip.right - strip.left, strip.bottom - strip.top});
    // Leaves out the last pass, the labels, which PaintShared draws directly once the replay is
    // complete.
    renderer.DrawMap(m_dc, strip, 0, RENDER_PASS_COUNT - 2);
    m_dc.EndRecording();
    if (!into.failed)
        return true;
    // A partial recording is dropped, so that the caller can draw the strip afresh and no stale
    // copies remain.
    into.Clear();
    return false;
}

bool CMapCompositor::PaintShared(CMapRenderer& renderer, CDC& target, const RECT& strip, int percent,
                                 const RECT* next)
{
    const int width = strip.right - strip.left, height = strip.bottom - strip.top;
    CDibSection& pixels = *m_bitmap.GetSafeHandle();
    // Rounded up, so a strip of 40 rows has three bands, the last with 8 rows.
    const int bands = (height + BAND_ROWS - 1) / BAND_ROWS;
    m_bandBlits.resize(static_cast<std::size_t>(bands));
    for (auto& list : m_bandBlits)
        list.clear();
    // Lists each copy in every band it touches: rows 10 to 39 go to bands 0, 1 and 2. The indices
    // are added in rising order, which keeps the drawing order within a band, so later art still
    // covers earlier art.
    for (std::size_t i = 0; i < m_recording.blits.size(); ++i)
    {
        const CRect& r = m_recording.blits[i].target;
        for (int b = std::max<int>(0, r.top / BAND_ROWS);
             b <= std::min<int>(bands - 1, (r.bottom - 1) / BAND_ROWS); ++b)
            m_bandBlits[static_cast<std::size_t>(b)].push_back(static_cast<std::uint32_t>(i));
    }
    bool nextRecorded = false;
    {
        // The helpers replay this strip while this thread records the next one, then helps.
        CSharedWork replay(bands, m_nThreads - 1,
                           [&](int b)
                           {
                               // Each band clears and fills only its own rows, so the threads need
                               // no lock on the pixels.
                               const int first = b * BAND_ROWS, last = std::min(height, first + BAND_ROWS);
                               for (int row = first; row < last; ++row)
                                   std::fill_n(reinterpret_cast<DWORD*>(pixels.Row(row)), width, 0xFF000000u);
                               m_recording.Replay(pixels, first, last,
                                                  &m_bandBlits[static_cast<std::size_t>(b)]);
                           });
        // Writes to the second recording, because the helpers are still reading m_recording.
        if (next)
            nextRecorded = Record(renderer, *next, m_nextRecording);
        // All bands must be complete before the labels are drawn over them and before the
        // recordings are swapped.
        replay.Finish();
    }
    renderer.DrawMap(m_dc, strip, RENDER_PASS_COUNT - 1, RENDER_PASS_COUNT - 1); // labels
    // The strip recorded ahead becomes the current one for the next call. Without a next strip
    // m_nextRecording was empty, and both end up empty.
    std::swap(m_recording, m_nextRecording);
    m_nextRecording.Clear();
    const int dx = static_cast<int>(static_cast<long long>(strip.left) * percent / 100);
    const int dy = static_cast<int>(static_cast<long long>(strip.top) * percent / 100);
    if (!target.GetCurrentBitmap())
    {
        // A window's painter takes the strip in one copy, on this thread.
        target.StretchBlt(dx, dy, width * percent / 100, height * percent / 100, &m_dc, 0, 0, width, height,
                          SRCCOPY);
        return nextRecorded;
    }
    // Bands start at multiples of 16, so their target rows join exactly: band 2 starts at row 32,
    // which is row 24 at 75 %.
    CSharedWork scale(bands, m_nThreads - 1,
                      [&](int b)
                      {
                          const int first = b * BAND_ROWS, rows = std::min(height, first + BAND_ROWS) - first;
                          target.StretchBlt(dx, dy + first * percent / 100, width * percent / 100,
                                            rows * percent / 100, &m_dc, 0, first, width, rows, SRCCOPY);
                      });
    scale.Finish();
    return nextRecorded;
}
