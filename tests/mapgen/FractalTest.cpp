/*
 * Compares CFractalMap with results worked out independently of it. RefBuild repeats the midpoint
 * displacement on a plain array with draws from RefLcg, and ExpectGrid compares the whole 129 x 65
 * grid. Because both sides consume one stream of random numbers, the order and number of draws
 * must match exactly, not just the formulas. The modifier, sampling and threshold tests bypass the
 * generator and set cells by hand on a field from Uniform.
 */
#include "FractalMap.h"
#include "ReferenceRandom.h"
#include "Ticks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The midpoint displacement written out from its rules on a plain [x][y] array.
struct RefGrid
{
    // The field proper is 128 x 64; the extra column and row give the last interpolated cells a
    // neighbour on their far side.
    int v[129][65] = {};
};

void RefEdges(RefGrid& g, int flags)
{
    // Zero edges take precedence over the Y wrap: with both flags set, rows 0 and 64 are zero.
    // With neither, row 64 keeps its own drawn values.
    if (flags & FRACTAL_ZERO_EDGES)
        for (int x = 0; x < 129; ++x)
            g.v[x][0] = g.v[x][64] = 0;
    else if (flags & FRACTAL_WRAP_Y)
        for (int x = 0; x < 129; ++x)
            g.v[x][64] = g.v[x][0];
    if (flags & FRACTAL_WRAP_X)
        for (int y = 0; y < 65; ++y)
            g.v[128][y] = g.v[0][y];
}

// Works from the coarsest level down to single cells, halving the step each time. Roughness 6
// starts at level 0, so every cell is a plain draw; roughness 0 starts at level 6, where an
// unwrapped grid has just 3 x 2 random cells.
RefGrid RefBuild(int roughness, int flags, std::uint32_t seed)
{
    RefGrid g;
    RefLcg r(seed, 1);
    int top = 6 - roughness;
    top = top < 0 ? 0 : top > 6 ? 6 : top;
    for (int i = top; i >= 0; --i)
    {
        // Interpolation beside column 128 or row 64 reads those cells, and under a wrap flag no
        // draw fills them, so they are refreshed before each level.
        RefEdges(g, flags);
        const int s = 1 << i;
        // A wrapped direction has one column or row fewer, which also means fewer draws; counting
        // the copy would shift all later random values.
        const int nx = (128 >> i) + ((flags & FRACTAL_WRAP_X) ? 0 : 1);
        const int ny = (64 >> i) + ((flags & FRACTAL_WRAP_Y) ? 0 : 1);
        for (int gx = 0; gx < nx; ++gx)
            for (int gy = 0; gy < ny; ++gy)
            {
                const int x = gx * s, y = gy * s;
                if (i == top)
                {
                    g.v[x][y] = r.Int(256);
                    continue;
                }
                int base;
                // The averages read only points of the coarser level, at even gx and gy, so the
                // visiting order matters for the draws alone. Those even points are skipped
                // without a draw.
                if (gx % 2 == 1 && gy % 2 == 1)
                    base =
                        (g.v[x - s][y - s] + g.v[x - s][y + s] + g.v[x + s][y - s] + g.v[x + s][y + s]) / 4;
                else if (gx % 2 == 1)
                    base = (g.v[x - s][y] + g.v[x + s][y]) / 2;
                else if (gy % 2 == 1)
                    base = (g.v[x][y - s] + g.v[x][y + s]) / 2;
                else
                    continue;
                // The spread halves per level: the first refinement has span 128 and adds -64 to
                // 63. Six levels below the top the span is 4, adding -2 to 1.
                const int span = 256 >> (top - i);
                const int value = base + r.Int(span) - span / 2;
                g.v[x][y] = value < 0 ? 0 : value > 255 ? 255 : value;
            }
    }
    // The last level may have drawn new values into the edges, so they are imposed once more.
    RefEdges(g, flags);
    return g;
}

void ExpectGrid(const CFractalMap& f, const RefGrid& g)
{
    // Every mismatch is counted but only the first four are printed, which keeps a shifted draw
    // order from flooding the log.
    int wrong = 0;
    for (int x = 0; x < 129; ++x)
        for (int y = 0; y < 65; ++y)
            if (f.Cell(x, y) != g.v[x][y] && ++wrong < 5)
                ADD_FAILURE() << "cell (" << x << ", " << y << "): " << int(f.Cell(x, y))
                              << " != " << g.v[x][y];
    EXPECT_EQ(wrong, 0);
}

CFractalMap Uniform(int value)
{
    CFractalMap f;
    f.SetSize(256, 128);
    for (int x = 0; x < 129; ++x)
        for (int y = 0; y < 65; ++y)
            f.SetCell(x, y, value);
    return f;
}
} // namespace

TEST(FractalMap, GridMatchesTheRulesForSeedsRoughnessAndFlags)
{
    struct Case
    {
        int roughness, flags;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {6, 0, 1},
        {6, FRACTAL_WRAP_X, 77},
        {0, 0, 5},
        {0, FRACTAL_WRAP_X | FRACTAL_WRAP_Y, 0},
        {2, FRACTAL_WRAP_X | FRACTAL_ZERO_EDGES, 123456789},
        {3, FRACTAL_WRAP_X | FRACTAL_WRAP_Y, 0xFFFFFFFFu},
        {5, FRACTAL_WRAP_X | FRACTAL_WRAP_Y | FRACTAL_ZERO_EDGES, 42},
        {9, FRACTAL_WRAP_Y, 3},  // clamped to level 0
        {-4, FRACTAL_WRAP_X, 3}, // clamped to level 6
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "roughness " << c.roughness << " flags " << c.flags << " seed " << c.seed);
        CFractalMap f;
        f.BuildSeeded(100, 100, c.roughness, c.flags, c.seed, nullptr);
        ExpectGrid(f, RefBuild(c.roughness, c.flags, c.seed));
    }
}

TEST(FractalMap, RoughestFieldIsOneDrawPerCellInColumnOrder)
{
    // Seed 1, one draw discarded, then NextInt(256) for (0,0), (0,1), ... (0,64), (1,0), ...
    CFractalMap f;
    f.BuildSeeded(64, 64, 6, FRACTAL_WRAP_X, 1, nullptr);
    std::uint32_t s = 1;
    auto draw = [&]()
    {
        // Unsigned overflow is wanted here: the generator works modulo 2 to the power 32.
        s = s * 1103515245u + 12345u;
        return static_cast<int>(((s >> 16) & 0x7FFF) >> 7); // k * 256 / 32768
    };
    draw();
    // Column 128 is a copy and uses no draw, so the loop stops at 127.
    for (int x = 0; x < 128; ++x)
        for (int y = 0; y < 65; ++y)
            ASSERT_EQ(f.Cell(x, y), draw()) << x << ", " << y;
    for (int y = 0; y < 65; ++y)
        EXPECT_EQ(f.Cell(128, y), f.Cell(0, y));
}

TEST(FractalMap, FirstRefinementCellByHand)
{
    // Roughness 5: level 1 gives 65 x 33 random cells; at level 0 column 0 refines its 32 odd
    // rows first, then cell (1, 0) is ((0,0) + (2,0)) / 2 + NextInt(128) - 64.
    CFractalMap f;
    f.BuildSeeded(100, 100, 5, 0, 9, nullptr);
    // Skips 1 + 2145 + 32 = 2178 draws, so that the next one belongs to cell (1, 0).
    RefLcg r(9, 1 + 65 * 33 + 32);
    // Level 0 leaves even cells alone, so (0, 0) and (2, 0) still hold in the finished grid the
    // values that were averaged.
    const int expected = std::clamp((f.Cell(0, 0) + f.Cell(2, 0)) / 2 + r.Int(128) - 64, 0, 255);
    EXPECT_EQ(f.Cell(1, 0), expected);
}

TEST(FractalMap, EdgesFollowTheFlags)
{
    CFractalMap f;
    f.BuildSeeded(100, 100, 3, FRACTAL_WRAP_X | FRACTAL_WRAP_Y | FRACTAL_ZERO_EDGES, 11, nullptr);
    for (int x = 0; x < 129; ++x)
    {
        EXPECT_EQ(f.Cell(x, 0), 0);
        EXPECT_EQ(f.Cell(x, 64), 0);
    }
    // The same object is rebuilt with other flags, so nothing of the zeroed edges may survive.
    f.BuildSeeded(100, 100, 3, FRACTAL_WRAP_Y, 11, nullptr);
    for (int x = 0; x < 129; ++x)
        EXPECT_EQ(f.Cell(x, 64), f.Cell(x, 0));
    f.BuildSeeded(100, 100, 3, FRACTAL_WRAP_X, 11, nullptr);
    for (int y = 0; y < 65; ++y)
        EXPECT_EQ(f.Cell(128, y), f.Cell(0, y));
}

TEST(FractalMap, SeedZeroTakesTheTimeOnlyWhenBuiltDirectly)
{
    sys::SetTickSource([] { return DWORD(4242); });
    CFractalMap timed;
    EXPECT_EQ(timed.Build(100, 100, 2, FRACTAL_WRAP_X, 0, nullptr), 4242u);
    // The clock is restored before the comparisons, so later tests do not run on the fixed tick.
    sys::SetTickSource(nullptr);
    ExpectGrid(timed, RefBuild(2, FRACTAL_WRAP_X, 4242));
    CFractalMap exact;
    exact.BuildSeeded(100, 100, 2, FRACTAL_WRAP_X, 0, nullptr);
    ExpectGrid(exact, RefBuild(2, FRACTAL_WRAP_X, 0));
    CFractalMap given;
    EXPECT_EQ(given.Build(100, 100, 2, FRACTAL_WRAP_X, 17, nullptr), 17u);
    ExpectGrid(given, RefBuild(2, FRACTAL_WRAP_X, 17));
}

TEST(FractalMap, ModifierCutsFadingSeams)
{
    CFractalMap m = Uniform(128);
    for (int y = 0; y < 65; ++y)
    {
        // Column 96 places the seam at (152 - 128) / 8 = 3. In row 5 the quotient -17 / 8
        // truncates to -2, which wraps to column 126.
        m.SetCell(96, y, y == 5 ? 111 : 152); // seam at column 3; row 5: (111 - 128) / 8 = -2
        m.SetCell(32, y, 108);                // second seam at -5 + 64 = 59
    }
    CFractalMap f = Uniform(100);
    f.ApplyModifier(m);
    EXPECT_EQ(f.Cell(3, 0), 0);
    // A cell at distance d below 16 from the seam keeps d / 16 of its value: column 7 is 4 away
    // and falls from 100 to 25, while column 19 is 16 away and untouched.
    EXPECT_EQ(f.Cell(7, 0), 100 * 4 / 16);
    EXPECT_EQ(f.Cell(127, 0), 100 * 4 / 16); // 3 - 4 wraps to 127
    EXPECT_EQ(f.Cell(18, 0), 100 * 15 / 16);
    EXPECT_EQ(f.Cell(19, 0), 100);
    EXPECT_EQ(f.Cell(0, 0), 100 * 3 / 16);
    EXPECT_EQ(f.Cell(128, 0), f.Cell(0, 0));
    EXPECT_EQ(f.Cell(126, 5), 0);
    EXPECT_EQ(f.Cell(59, 0), 100); // no second seam without the flag

    CFractalMap two = Uniform(100);
    two.SetFlags(FRACTAL_SECOND_SEAM);
    two.ApplyModifier(m);
    // The second seam fades towards 1 instead of 0, as (value * d + 16 - d) / 16: 1 on the seam,
    // 115 / 16 = 7 beside it and 1501 / 16 = 93 at distance 15.
    EXPECT_EQ(two.Cell(59, 0), (0 + 16) / 16);
    EXPECT_EQ(two.Cell(60, 0), (100 + 15) / 16);
    EXPECT_EQ(two.Cell(44, 0), (1500 + 1) / 16);
    EXPECT_EQ(two.Cell(74, 0), (1500 + 1) / 16);
    EXPECT_EQ(two.Cell(43, 0), 100);
    EXPECT_EQ(two.Cell(3, 0), 0);
}

TEST(FractalMap, SampleBlendsTheFourCells)
{
    CFractalMap f = Uniform(0);
    f.SetCell(0, 0, 100);
    f.SetCell(1, 0, 200);
    f.SetCell(0, 1, 40);
    f.SetCell(1, 1, 61);
    // 256 x 128: scale 0.5 in both directions.
    EXPECT_EQ(f.Sample(0, 0), 100);
    EXPECT_EQ(f.Sample(2, 0), 200);
    EXPECT_EQ(f.Sample(1, 0), 150);
    EXPECT_EQ(f.Sample(0, 1), 70);
    EXPECT_EQ(f.Sample(1, 1), (100 + 200 + 40 + 61) / 4); // 100.25 truncated
    f.SetFlags(FRACTAL_PERCENT);
    // The shift binds after the product: 20000 >> 8 = 78.
    EXPECT_EQ(f.Sample(2, 0), 200 * 100 >> 8);
    EXPECT_EQ(f.Sample(1, 1), 100 * 100 >> 8);
    // 100 wide: x = 25 lands on 32.0 exactly, y = 50 of 100 on 32.0.
    CFractalMap g = Uniform(7);
    g.SetSize(100, 100);
    // All other cells are 7, so even a slight weight on a neighbour would truncate the result to
    // 249 or less.
    g.SetCell(32, 32, 250);
    EXPECT_EQ(g.Sample(25, 50), 250);
}

TEST(FractalMap, ThresholdSearchesTheLevels)
{
    const CFractalMap flat = Uniform(200);
    EXPECT_EQ(flat.Threshold(0), 0);
    EXPECT_EQ(flat.Threshold(50), 200);
    EXPECT_EQ(flat.Threshold(100), 255);
    EXPECT_EQ(flat.Threshold(150), 255);      // at most 100
    // 306 & 0xFF is 50. The mask applies before the limit of 100, since limiting first would give
    // 255.
    EXPECT_EQ(flat.Threshold(256 + 50), 200); // percent & 0xFF
    // Columns of value 2 x gx: worked through the search by hand, 127, 191, 159, 143, 135, 131,
    // 129, 130.
    CFractalMap ramp = Uniform(0);
    for (int x = 0; x < 129; ++x)
        for (int y = 0; y < 65; ++y)
            ramp.SetCell(x, y, std::min(2 * x, 255));
    // After 127 the search moves by 64, 32, 16, 8, 4, 2 and 1, and the last level reached is the
    // answer. It lands near the exact middle, 128, not on it.
    EXPECT_EQ(ramp.Threshold(50), 130);
    // The copied column 128 and row 64 are not counted.
    CFractalMap edge = Uniform(200);
    for (int y = 0; y < 65; ++y)
        edge.SetCell(128, y, 0);
    for (int x = 0; x < 129; ++x)
        edge.SetCell(x, 64, 0);
    EXPECT_EQ(edge.Threshold(50), 200);
}
