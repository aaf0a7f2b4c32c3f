#include "MapGeometry.h"

#include <algorithm>
#include <array>
#include <utility>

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
    if (count <= 0)
        return;
    int lo = keys[0], hi = keys[0];
    for (int i = 1; i < count; ++i)
    {
        lo = std::min(lo, keys[i]);
        hi = std::max(hi, keys[i]);
    }
    int last = count - 1;
    const long long first = descending ? lo : hi;
    const long long step = descending ? 1 : -1;
    const long long span = static_cast<long long>(hi) - lo + 1;
    for (long long n = 0; n < span && last >= 0; ++n)
    {
        const int t = static_cast<int>(first + step * n);
        int j = 0;
        while (j <= last)
        {
            if (keys[j] == t)
            {
                if (j != last)
                {
                    std::swap(keys[j], keys[last]);
                    std::swap(values[j], values[last]);
                }
                --last;
            }
            else
                ++j;
        }
    }
}
