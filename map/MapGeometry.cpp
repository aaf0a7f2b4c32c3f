#include "MapGeometry.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace
{
void ComputeSpiral(int i, int& dx, int& dy)
{
    if (i <= 0)
    {
        dx = 0;
        dy = 0;
        return;
    }
    static constexpr int kRing1[8][2] = {{1, -1}, {2, 0},  {1, 1},   {0, 2},
                                         {-1, 1}, {-2, 0}, {-1, -1}, {0, -2}};
    if (i <= 8)
    {
        dx = kRing1[i - 1][0];
        dy = kRing1[i - 1][1];
        return;
    }
    int k = 1;
    while ((2 * k + 1) * (2 * k + 1) <= i)
        ++k;
    const int p = i - (2 * k - 1) * (2 * k - 1) + 1; // 1..8k
    if (p < 2 * k)
    {
        dx = p;
        dy = p - 2 * k;
    }
    else if (p < 4 * k - 1)
    {
        dx = 4 * k - p - 1;
        dy = p + 1 - 2 * k;
    }
    else if (p < 6 * k - 2)
    {
        dx = 4 * k - p - 2;
        dy = 6 * k - p - 2;
    }
    else if (p < 8 * k - 3)
    {
        dx = p + 3 - 8 * k;
        dy = 6 * k - p - 3;
    }
    else if (p == 8 * k - 3)
    {
        dx = 0;
        dy = -2 * k;
    }
    else if (p == 8 * k - 2)
    {
        dx = 2 * k;
        dy = 0;
    }
    else if (p == 8 * k - 1)
    {
        dx = 0;
        dy = 2 * k;
    }
    else
    {
        dx = -2 * k;
        dy = 0;
    }
}

// The first rings are asked for constantly; keep them precomputed.
constexpr int kCached = 1024;
struct SpiralCache
{
    std::array<std::pair<short, short>, kCached> off{};
    SpiralCache()
    {
        for (int i = 0; i < kCached; ++i)
        {
            int dx = 0, dy = 0;
            ComputeSpiral(i, dx, dy);
            off[static_cast<std::size_t>(i)] = {static_cast<short>(dx), static_cast<short>(dy)};
        }
    }
};
const SpiralCache& Cache()
{
    static const SpiralCache cache;
    return cache;
}
} // namespace

void SpiralOffset(int i, int& dx, int& dy)
{
    if (i >= 0 && i < kCached)
    {
        const auto& o = Cache().off[static_cast<std::size_t>(i)];
        dx = o.first;
        dy = o.second;
        return;
    }
    ComputeSpiral(i, dx, dy);
}

int SpiralIndex(int dx, int dy, int count)
{
    for (int i = 0; i < count; ++i)
    {
        int ox = 0, oy = 0;
        SpiralOffset(i, ox, oy);
        if (ox == dx && oy == dy)
            return i;
    }
    return -1;
}

int IntSqrt(int a)
{
    if (a <= 1)
        return a;
    int r = a >> 1;
    for (;;)
    {
        const int next = (r + a / r) >> 1;
        if (next >= r)
            return r;
        r = next;
    }
}

void SortParallel(int count, int* values, int* keys, bool descending)
{
    // The order is that of a pass per key value (smallest first when descending): the pass
    // moves the elements of its value behind the rest, each found element swapped with the
    // last one of the unsorted part. Only the holes and the tail a pass fills change, so the
    // passes are replayed here for the values that occur, touching only those positions.
    if (count <= 0)
        return;
    const std::size_t n = static_cast<std::size_t>(count);
    std::vector<int> distinct(keys, keys + n);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (!descending)
        std::reverse(distinct.begin(), distinct.end());
    const std::size_t groups = distinct.size();
    auto rankOf = [&](int key)
    {
        const auto it = descending
                            ? std::lower_bound(distinct.begin(), distinct.end(), key)
                            : std::lower_bound(distinct.begin(), distinct.end(), key, std::greater<int>());
        return static_cast<int>(it - distinct.begin());
    };

    // rank[p]: pass number of the element at p; members of a rank: their positions.
    std::vector<int> rank(n);
    std::vector<std::size_t> start(groups + 1, 0);
    for (std::size_t p = 0; p < n; ++p)
    {
        rank[p] = rankOf(keys[p]);
        ++start[static_cast<std::size_t>(rank[p]) + 1];
    }
    for (std::size_t g = 0; g < groups; ++g)
        start[g + 1] += start[g];
    std::vector<std::size_t> members(n);
    std::vector<std::size_t> slotOf(n); // index into members of the element at a position
    {
        std::vector<std::size_t> fill(start.begin(), start.end() - 1);
        for (std::size_t p = 0; p < n; ++p)
        {
            const std::size_t s = fill[static_cast<std::size_t>(rank[p])]++;
            members[s] = p;
            slotOf[p] = s;
        }
    }
    auto put = [&](std::size_t to, int k, int v, int rk)
    {
        keys[to] = k;
        values[to] = v;
        rank[to] = rk;
    };

    std::size_t length = n;
    std::vector<std::size_t> holes;
    for (std::size_t g = 0; g < groups; ++g)
    {
        const int t = static_cast<int>(g);
        const std::size_t m = start[g + 1] - start[g];
        const std::size_t kept = length - m;
        holes.clear();
        for (std::size_t s = start[g]; s < start[g + 1]; ++s)
            if (members[s] < kept)
                holes.push_back(members[s]);
        std::sort(holes.begin(), holes.end());
        std::size_t last = length - 1;
        for (std::size_t h : holes)
        {
            int ck = keys[h], cv = values[h];
            for (;;)
            {
                const int ok = keys[last], ov = values[last], orank = rank[last];
                put(last, ck, cv, t);
                --last;
                if (orank == t)
                {
                    ck = ok;
                    cv = ov;
                    continue;
                }
                // An element of a later pass fills the hole.
                put(h, ok, ov, orank);
                const std::size_t s = slotOf[last + 1];
                members[s] = h;
                slotOf[h] = s;
                break;
            }
        }
        if (last + 1 > kept)
        {
            // The rest of the tail holds only this pass's elements: the one at the front of
            // the tail goes to the back, each other moves one place forward.
            const std::size_t j = kept;
            int ck = keys[j], cv = values[j];
            while (last > j)
            {
                const int ok = keys[last], ov = values[last];
                put(last, ck, cv, t);
                --last;
                ck = ok;
                cv = ov;
            }
            put(j, ck, cv, t);
        }
        length = kept;
    }
}
