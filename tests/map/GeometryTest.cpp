/*
 * Checks the arithmetic that the map code builds on: the spiral order of tiles around a centre,
 * random numbers, the integer root, the parallel sort and the wrapping of coordinates. Expected
 * values are written out or derived from a rule stated in the test. The sort is also run against a
 * slow reference, because the order it gives to equal keys is part of its result. Generators are
 * seeded with fixed numbers, so a failure can be repeated.
 */
#include "MapGeometry.h"
#include "MapTestSupport.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <cstdlib>
#include <set>
#include <utility>

TEST(Spiral, OffsetsOfTheFirstRingsAndTheRing3WestCorner)
{
    const std::pair<int, std::pair<int, int>> golden[] = {
        {0, {0, 0}},    {1, {1, -1}},   {2, {2, 0}},    {3, {1, 1}},   {4, {0, 2}},   {5, {-1, 1}},
        {6, {-2, 0}},   {7, {-1, -1}},  {8, {0, -2}},   {9, {1, -3}},  {10, {2, -2}}, {11, {3, -1}},
        {12, {3, 1}},   {13, {2, 2}},   {14, {1, 3}},   {15, {-1, 3}}, {16, {-2, 2}}, {17, {-3, 1}},
        {18, {-3, -1}}, {19, {-2, -2}}, {20, {-1, -3}}, {21, {0, -4}}, {22, {4, 0}},  {23, {0, 4}},
        {24, {-4, 0}},  {48, {-6, 0}},
    };
    for (const auto& [i, off] : golden)
    {
        // 99 is no expected offset, so a call that leaves its outputs unset is noticed.
        int dx = 99, dy = 99;
        SpiralOffset(i, dx, dy);
        EXPECT_EQ(std::make_pair(dx, dy), off) << "index " << i;
    }
}

TEST(Spiral, EveryRingHoldsItsEightKTilesOnce)
{
    for (int k = 1; k <= 12; ++k)
    {
        std::set<std::pair<int, int>> seen;
        // Ring k takes the indices from (2k - 1)² up to, but not including, (2k + 1)²: ring 1 is 1
        // to 8 and ring 2 is 9 to 24.
        for (int i = (2 * k - 1) * (2 * k - 1); i < (2 * k + 1) * (2 * k + 1); ++i)
        {
            int dx = 0, dy = 0;
            SpiralOffset(i, dx, dy);
            EXPECT_EQ((dx + dy) % 2, 0) << i;
            // The ring follows from the larger diagonal distance: (3, -1) gives 2 and 4, and 4 / 2
            // puts it in ring 2.
            EXPECT_EQ(std::max(std::abs(dx + dy), std::abs(dy - dx)) / 2, k) << i;
            seen.insert({dx, dy});
        }
        // The set drops duplicates, so a full count shows that no tile came up twice.
        EXPECT_EQ(static_cast<int>(seen.size()), 8 * k);
    }
}

TEST(Spiral, IndexSearch)
{
    EXPECT_EQ(SpiralIndex(0, 0, 1), 0);
    // The last argument is how many offsets are searched. (0, -4) has index 21, so a search of 21,
    // indices 0 to 20, misses it.
    EXPECT_EQ(SpiralIndex(0, -4, 21), -1);
    EXPECT_EQ(SpiralIndex(0, -4, 25), 21);
    EXPECT_EQ(SpiralIndex(0, 0, 0), -1);
    EXPECT_EQ(SpiralIndex(0, 0, -5), -1);
    EXPECT_EQ(SpiralIndex(-6, 0, 49), 48);
}

TEST(Random, GoldenSequences)
{
    CRandom r;
    EXPECT_EQ(r.Next(), 0.0);
    EXPECT_EQ(r.Next(), 21468 / 32768.0);
    EXPECT_EQ(r.Next(), 9988 / 32768.0);
    EXPECT_EQ(r.Next(), 22117 / 32768.0);

    CRandom one(1);
    for (int expected : {51, 17, 30, 53, 94})
        EXPECT_EQ(one.NextInt(100), expected);
}

TEST(Random, NextIntTakesSixteenBits)
{
    CRandom a(7), b(7), c(7);
    // Just the low 16 bits of the limit count: 65536 acts as 0 and 65636 as 100. These calls use
    // their own generator, so b and c stay in step.
    EXPECT_EQ(a.NextInt(0), 0);
    EXPECT_EQ(a.NextInt(65536), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(b.NextInt(65536 + 100), c.NextInt(100));
}

TEST(Random, MapRandIsInjectable)
{
    int calls = 0;
    SetMapRandSource([&] { return ++calls * 10; });
    EXPECT_EQ(MapRand(), 10);
    EXPECT_EQ(MapRand(), 20);
    // A null source brings back the built-in one; calls stays at 2 because the lambda is no longer
    // used.
    SetMapRandSource(nullptr);
    EXPECT_GE(MapRand(), 0);
    EXPECT_EQ(calls, 2);
}

TEST(Geometry, IntSqrt)
{
    // The last case is 65522, just below 256 * 256 = 65536, so the root must be rounded down to
    // 255.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1},
                                         {4, 2}, {8, 2}, {9, 3}, {362 * 362 / 2, 255}};
    for (const auto& [a, r] : cases)
        EXPECT_EQ(IntSqrt(a), r) << a;
}

TEST(Geometry, SortParallelKeepsItsSwapOrder)
{
    struct Case
    {
        bool descending;
        int keys[4], values[4];
    } cases[] = {
        {true, {3, 3, 2, 1}, {'c', 'a', 'd', 'b'}},
        {false, {1, 2, 3, 3}, {'b', 'd', 'c', 'a'}},
    };
    for (const Case& c : cases)
    {
        // Traced for descending order: 1 is swapped to the end, giving a d c b, then 2 to the
        // place before it, giving a c d b. The two 3s then swap with each other, which gives c a d
        // b.
        int keys[4] = {3, 1, 3, 2};
        int values[4] = {'a', 'b', 'c', 'd'};
        SortParallel(4, values, keys, c.descending);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(keys[i], c.keys[i]) << c.descending << i;
            EXPECT_EQ(values[i], c.values[i]) << c.descending << i;
        }
    }
}

namespace
{
// The sort as defined: one pass per key value from min to max (or back), each moving the
// elements of its value behind the unsorted part by swapping with the last unsorted one.
void ReferenceSort(std::vector<int>& values, std::vector<int>& keys, bool descending)
{
    const int lo = *std::min_element(keys.begin(), keys.end());
    const int hi = *std::max_element(keys.begin(), keys.end());
    int last = static_cast<int>(keys.size()) - 1;
    for (int n = 0; n <= hi - lo; ++n)
    {
        // Values that belong at the back are moved first, so a descending sort starts with the
        // smallest.
        const int t = descending ? lo + n : hi - n;
        for (int j = 0; j <= last;)
            if (keys[static_cast<std::size_t>(j)] == t)
            {
                // After a swap j stays where it is, because the element that came in has not been
                // looked at yet.
                std::swap(keys[static_cast<std::size_t>(j)], keys[static_cast<std::size_t>(last)]);
                std::swap(values[static_cast<std::size_t>(j)], values[static_cast<std::size_t>(last)]);
                --last;
            }
            else
                ++j;
    }
}
} // namespace

TEST(Geometry, SortParallelGivesTheSwapOrderOfManyTies)
{
    CRandom r(7);
    for (int round = 0; round < 300; ++round)
    {
        const int n = 1 + r.NextInt(200);
        // Every third round draws from at most 3 key values, which makes long runs of ties.
        const int spread = 1 + r.NextInt(round % 3 == 0 ? 3 : 60);
        std::vector<int> keys(static_cast<std::size_t>(n)), values(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            keys[static_cast<std::size_t>(i)] = r.NextInt(spread) - spread / 2;
            // Each value is its starting position, so comparing the values shows how ties were
            // ordered.
            values[static_cast<std::size_t>(i)] = i;
        }
        for (bool descending : {true, false})
        {
            std::vector<int> k1 = keys, v1 = values, k2 = keys, v2 = values;
            ReferenceSort(v1, k1, descending);
            SortParallel(n, v2.data(), k2.data(), descending);
            ASSERT_EQ(k2, k1) << round;
            ASSERT_EQ(v2, v1) << round << " n " << n << " spread " << spread;
        }
    }
    // Keys far apart cost nothing extra.
    int keys[3] = {-2000000000, 2000000000, 0};
    // These keys span 4000000000, more than a 32-bit int holds, so the reference with its pass per
    // key value is not used.
    int values[3] = {0, 1, 2};
    SortParallel(3, values, keys, true);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(values[2], 0);
}

TEST(Geometry, WrapAndNeighbourIndex)
{
    CFakeDoc doc;
    CScenarioMap map;
    MakeMap(map, doc, 100, 100);
    map.m_worldFlags = 0;
    // On a width of 100, x = 98 is two columns left of 0 across the seam. Offset (-2, 0) is spiral
    // index 6, and it is found even with wrapping switched off.
    EXPECT_EQ(map.NeighbourIndex(0, 0, 98, 0, 9), 6);
    EXPECT_EQ(map.WrapX(-1), -1);
    EXPECT_FALSE(map.IsOnMap(map.WrapX(-1), 0));
    map.m_worldFlags = WORLD_WRAP_X;
    EXPECT_EQ(map.WrapX(-1), 99);
    EXPECT_EQ(map.WrapX(100), 0);
    EXPECT_EQ(map.WrapY(-1), -1);
    // A row holds 50 tiles, because two neighbouring x values share one index.
    EXPECT_EQ(map.TileIndex(3, 2), 2 * 50 + 1);
    EXPECT_EQ(map.TileIndex(3, 0), map.TileIndex(2, 0)); // odd x + y on an even row: the tile at x - 1
    EXPECT_EQ(map.GetEdgeMarginX(), 0);
    EXPECT_EQ(map.GetEdgeMarginY(), 32);
}
