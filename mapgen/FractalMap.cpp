/*
 * Builds a grid of values from 0 to 255 by midpoint displacement and reads it back scaled to a
 * map's size. BuildSeeded scatters coarse random values and refines them level by level, with
 * FixEdges between levels to keep the borders usable as input; a second map may then bend low
 * seams into the result. Sample and Threshold only read the grid, so a build has to come first.
 */
#include "FractalMap.h"

#include "Ticks.h"

#include <algorithm>

void CFractalMap::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
    m_scaleX = width > 0 ? 128.0 / static_cast<double>(width) : 0.0;
    m_scaleY = height > 0 ? 64.0 / static_cast<double>(height) : 0.0;
}

std::uint32_t CFractalMap::Build(int width, int height, int roughness, int flags, std::uint32_t seed,
                                 const CFractalMap* modifier)
{
    // Zero asks for a seed from the clock; the seed used is returned so that BuildSeeded can
    // repeat the grid.
    if (seed == 0)
        seed = static_cast<std::uint32_t>(timeGetTime());
    BuildSeeded(width, height, roughness, flags, seed, modifier);
    return seed;
}

void CFractalMap::FixEdges()
{
    if (m_flags & FRACTAL_ZERO_EDGES)
    {
        for (int gx = 0; gx < GRID_W; ++gx)
        {
            SetCell(gx, 0, 0);
            SetCell(gx, GRID_H - 1, 0);
        }
    }
    else if (m_flags & FRACTAL_WRAP_Y)
    {
        for (int gx = 0; gx < GRID_W; ++gx)
            SetCell(gx, GRID_H - 1, Cell(gx, 0));
    }
    if (m_flags & FRACTAL_WRAP_X)
        for (int gy = 0; gy < GRID_H; ++gy)
            SetCell(GRID_W - 1, gy, Cell(0, gy));
}

void CFractalMap::BuildSeeded(int width, int height, int roughness, int flags, std::uint32_t seed,
                              const CFractalMap* modifier)
{
    m_flags = flags;
    m_random.m_seed = seed;
    SetSize(width, height);
    m_grid.fill(0);
    // Roughness 2 gives top 4, so the first random values lie 16 cells apart.
    const int top = std::clamp(6 - roughness, 0, 6);
    // The result is dropped, but the draw moves the sequence on; without it each seed would give
    // another grid.
    m_random.Next();
    const bool wrapX = (flags & FRACTAL_WRAP_X) != 0;
    const bool wrapY = (flags & FRACTAL_WRAP_Y) != 0;
    for (int level = top; level >= 0; --level)
    {
        // With wrapping, the loops stop short of column 128 and row 64, yet the last midpoints
        // read them, so they are copied in before each level.
        FixEdges();
        const int s = 1 << level;
        const int columns = (128 >> level) + (wrapX ? 0 : 1);
        const int rows = (64 >> level) + (wrapY ? 0 : 1);
        const int depth = top - level;
        // The spread halves with each level: 256 at the top, then 128, which shifts a midpoint by
        // -64 to 63.
        const int range = 1 << (8 - depth);
        const int half = range >> 1;
        for (int gx = 0; gx < columns; ++gx)
            for (int gy = 0; gy < rows; ++gy)
            {
                const int x = gx * s;
                const int y = gy * s;
                if (level == top)
                {
                    SetCell(x, y, m_random.NextInt(256));
                    continue;
                }
                // Cells with two even indices were set at a coarser level and draw nothing. The
                // others average such cells only, never one made in this pass.
                const bool oddX = (gx & 1) != 0;
                const bool oddY = (gy & 1) != 0;
                int base = 0;
                if (oddX && oddY)
                    base =
                        (Cell(x - s, y - s) + Cell(x - s, y + s) + Cell(x + s, y - s) + Cell(x + s, y + s)) >>
                        2;
                else if (oddX)
                    base = (Cell(x - s, y) + Cell(x + s, y)) >> 1;
                else if (oddY)
                    base = (Cell(x, y - s) + Cell(x, y + s)) >> 1;
                else
                    continue;
                const int value = base + m_random.NextInt(range) - half;
                SetCell(x, y, std::clamp(value, 0, 255));
            }
    }
    FixEdges();
    if (modifier)
        ApplyModifier(*modifier);
}

namespace
{
int IntoGrid(int c)
{
    if (c < 0)
        return c + 128;
    if (c > 127)
        return c - 128;
    return c;
}
} // namespace

// Fades each row toward 0 around a centre the modifier shifts: 192 in its column 96 gives s1 = 8.
// At distance k a cell keeps k / 16 of its value, so 200 becomes 100 at k = 8. The second seam
// lies around column 64 and fades to 1.
void CFractalMap::ApplyModifier(const CFractalMap& modifier)
{
    const bool second = (m_flags & FRACTAL_SECOND_SEAM) != 0;
    for (int y = 0; y < GRID_H; ++y)
    {
        const int s1 = (modifier.Cell(96, y) - 128) / 8;
        const int s2 = (modifier.Cell(32, y) - 128) / 4;
        for (int k = 0; k < 16; ++k)
        {
            for (int c : {IntoGrid(s1 + k), IntoGrid(s1 - k)})
                SetCell(c, y, Cell(c, y) * k / 16);
            if (!second)
                continue;
            for (int c : {IntoGrid(s2 + k + 64), IntoGrid(s2 - k + 64)})
                SetCell(c, y, (Cell(c, y) * k + 16 - k) / 16);
        }
    }
    for (int gy = 0; gy < GRID_H; ++gy)
        SetCell(GRID_W - 1, gy, Cell(0, gy));
}

int CFractalMap::Sample(int x, int y) const
{
    const double fx = static_cast<double>(x) * m_scaleX;
    const double fy = static_cast<double>(y) * m_scaleY;
    // Positions outside the map are brought onto the grid rather than read past it.
    const int ix = std::clamp(static_cast<int>(fx), 0, GRID_W - 2);
    const int iy = std::clamp(static_cast<int>(fy), 0, GRID_H - 2);
    // At width 100, x = 1 scales to 1.28, which blends 72% of column 1 with 28% of column 2.
    const double u = fx - static_cast<double>(ix);
    const double v = fy - static_cast<double>(iy);
    const double g00 = Cell(ix, iy);
    const double g10 = Cell(ix + 1, iy);
    const double g01 = Cell(ix, iy + 1);
    const double g11 = Cell(ix + 1, iy + 1);
    // Written term by term, left to right; the library is built without contraction.
    const double t0 = ((1.0 - v) * (1.0 - u)) * g00;
    const double t1 = ((1.0 - v) * u) * g10;
    const double t2 = (v * (1.0 - u)) * g01;
    const double t3 = (v * u) * g11;
    const double sum = ((t0 + t1) + t2) + t3;
    int value = std::clamp(static_cast<int>(sum), 0, 255);
    // 255 * 100 >> 8 is 99, so the result runs from 0 to 99.
    if (m_flags & FRACTAL_PERCENT)
        value = value * 100 >> 8;
    return value;
}

int CFractalMap::Threshold(int percent) const
{
    const int p = std::min(percent & 0xFF, 100);
    int g = p * 255 / 100;
    if (g == 0)
        return 0;
    // below[v] = cells of the counted 128 x 64 whose value is below v.
    std::array<int, 257> below{};
    // Each value is counted one place up, so the running sum at v leaves out v itself.
    for (int gx = 0; gx < 128; ++gx)
        for (int gy = 0; gy < 64; ++gy)
            ++below[static_cast<std::size_t>(Cell(gx, gy)) + 1];
    for (std::size_t v = 1; v < below.size(); ++v)
        below[v] += below[v - 1];
    // Narrows lo and hi around the point where the share of cells below g, rounded down, passes p.
    // With 32 cells of each value and p = 50, g goes 127, 191, 159, 143, 135, 131, 129, 130, and
    // 130 is returned.
    int lo = 0, hi = 255;
    for (;;)
    {
        const int n = below[static_cast<std::size_t>(g)];
        const int q = n * 100 / 8192;
        int next = 0;
        if (q > p)
        {
            hi = g;
            next = (lo + g) / 2;
        }
        else
        {
            lo = g;
            next = (g + hi) / 2;
        }
        if (next == lo)
            return next;
        g = next;
    }
}
