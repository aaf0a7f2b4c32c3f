/*
 * Maps colours to palette indices, by a plain scan or through a cache that must give the same
 * answers. The cache copies what it needs when constructed, so later changes to the palette do not
 * reach it. For the halftone palette it fills closed-form tables; for other palettes it starts
 * with empty boxes, which Lookup has built on demand, coarse box first, then the fine one inside
 * it.
 */
#include "Palette.h"

#include <algorithm>

namespace
{
// The accessors let one loop serve both entry layouts. Only a strictly smaller distance replaces
// the best, so the lowest index wins ties and an exact match can end the scan. The largest
// distance, 3 * 255², fits an int.
template <typename Entry, typename GetR, typename GetG, typename GetB>
UINT Nearest(const Entry* entries, UINT count, DWORD rgb, GetR r, GetG g, GetB b, int skip = -1)
{
    const int cr = static_cast<int>((rgb >> 16) & 0xFF);
    const int cg = static_cast<int>((rgb >> 8) & 0xFF);
    const int cb = static_cast<int>(rgb & 0xFF);
    UINT best = 0;
    int bestDistance = 0x7FFFFFFF;
    for (UINT i = 0; i < count; ++i)
    {
        if (static_cast<int>(i) == skip)
            continue;
        const int dr = r(entries[i]) - cr;
        const int dg = g(entries[i]) - cg;
        const int db = b(entries[i]) - cb;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}
} // namespace

UINT NearestRgbIndex(const PALETTEENTRY* entries, UINT count, DWORD rgb)
{
    return Nearest(
        entries, count, rgb, [](const PALETTEENTRY& e) { return int(e.peRed); },
        [](const PALETTEENTRY& e) { return int(e.peGreen); },
        [](const PALETTEENTRY& e) { return int(e.peBlue); });
}

UINT NearestRgbIndex(const PALETTEENTRY* entries, UINT count, DWORD rgb, int skip)
{
    return Nearest(
        entries, count, rgb, [](const PALETTEENTRY& e) { return int(e.peRed); },
        [](const PALETTEENTRY& e) { return int(e.peGreen); }, [](const PALETTEENTRY& e) { return int(e.peBlue); },
        skip);
}

UINT NearestRgbIndex(const RGBQUAD* entries, UINT count, DWORD rgb)
{
    return Nearest(
        entries, count, rgb, [](const RGBQUAD& e) { return int(e.rgbRed); },
        [](const RGBQUAD& e) { return int(e.rgbGreen); }, [](const RGBQUAD& e) { return int(e.rgbBlue); });
}

void GetHalftoneEntries(PALETTEENTRY out[256])
{
    for (int i = 0; i < 216; ++i)
    {
        // Index 185 gives levels 5, 0, 5 and so (255, 0, 255), the same colour as entry 255.
        out[i].peRed = static_cast<BYTE>(51 * (i / 36));
        out[i].peGreen = static_cast<BYTE>(51 * ((i / 6) % 6));
        out[i].peBlue = static_cast<BYTE>(51 * (i % 6));
        out[i].peFlags = 0;
    }
    for (int k = 0; k < 39; ++k)
    {
        // Integer division gives greys from 6 (k = 0) to 248 (k = 38); pure black and white come
        // from the cube.
        const BYTE v = static_cast<BYTE>(255 * (k + 1) / 40);
        out[216 + k] = PALETTEENTRY{v, v, v, 0};
    }
    out[255] = PALETTEENTRY{255, 0, 255, 0};
}

BOOL CPalette::CreatePalette(const LOGPALETTE* log)
{
    // Checked before anything is assigned, so a refused call leaves the existing palette as it
    // was.
    if (!log || log->palNumEntries == 0 || log->palNumEntries > 256)
        return FALSE;
    m_entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
    m_created = true;
    return TRUE;
}

BOOL CPalette::CreateHalftonePalette(CDC*)
{
    m_entries.resize(256);
    GetHalftoneEntries(m_entries.data());
    m_created = true;
    return TRUE;
}

BOOL CPalette::DeleteObject()
{
    const bool had = m_created;
    m_entries.clear();
    m_created = false;
    return had ? TRUE : FALSE;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* out) const
{
    UINT n = 0;
    for (; n < count && start + n < m_entries.size(); ++n)
        out[n] = m_entries[start + n];
    return n;
}

// Never grows the palette: with 256 entries, start 250 and count 10 write 6 entries and return 6.
UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* in)
{
    UINT n = 0;
    for (; n < count && start + n < m_entries.size(); ++n)
        m_entries[start + n] = in[n];
    return n;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF colour) const
{
    return NearestRgbIndex(m_entries.data(), static_cast<UINT>(m_entries.size()), ColorrefToRgb(colour));
}

CNearestIndexCache::CNearestIndexCache(const CPalette& palette, int skip)
{
    const PALETTEENTRY* entries = palette.Entries();
    const int count = palette.GetEntryCount() < 256 ? palette.GetEntryCount() : 256;
    // The halftone palette (the one of true-colour pictures) has a closed form; 255 repeats cube
    // colour 185 and never wins.
    PALETTEENTRY halftone[256];
    GetHalftoneEntries(halftone);
    // The closed form needs every cube entry, so a skip of 0 to 253 takes the general path; 254,
    // the last grey, is left out in the grey loop below. The count test comes first because the
    // comparison reads 256 entries.
    m_halftone = count == 256 && (skip < 0 || skip >= 254) &&
                 std::equal(entries, entries + 256, halftone, [](const PALETTEENTRY& a, const PALETTEENTRY& b)
                            { return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue; });
    if (m_halftone)
    {
        for (int c = 0; c < 256; ++c)
        {
            // Rounds to the nearest multiple of 51: 25 goes to level 0 and 26 to level 1, each
            // with squared error 625. No value lies halfway, as 51 is odd.
            m_level[c] = static_cast<BYTE>((c + 25) / 51);
            m_levelError[c] = (c - 51 * m_level[c]) * (c - 51 * m_level[c]);
        }
        for (int sum = 0; sum < 766; ++sum)
        {
            m_greyTerm[sum] = 0x3FFFFFFF;
            for (int i = 216; i < 255; ++i)
            {
                const int v = halftone[i].peRed;
                // For sum 300, grey 102 gives 31212 - 61200 = -29988 and beats grey 95 with
                // -29925. Strict comparison keeps the lowest index.
                if (i != skip && 3 * v * v - 2 * v * sum < m_greyTerm[sum])
                {
                    m_greyTerm[sum] = 3 * v * v - 2 * v * sum;
                    m_greyIndex[sum] = static_cast<BYTE>(i);
                }
            }
        }
        return;
    }
    m_large.assign(16 * 16 * 16, kNotBuilt);
    m_small.assign(32 * 32 * 32, kNotBuilt);
    // The 0 in each candidate is a placeholder; Keep computes the distance for the box at hand.
    for (int i = 0; i < count; ++i)
        if (i != skip)
            m_all.push_back(Candidate{0, entries[i].peRed, entries[i].peGreen, entries[i].peBlue, static_cast<BYTE>(i)});
}

std::uint32_t CNearestIndexCache::Keep(const Candidate* from, unsigned count, const int lo[3], int size,
                                       std::vector<Candidate>& to)
{
    // Squared distance from v to the nearest level of the box, 0 inside it. With lo 64 and size 16
    // (64..79), v = 90 gives 11² = 121, and farthest gives 26² = 676.
    const auto nearest = [lo, size](int c, int v)
    {
        const int d = v < lo[c] ? lo[c] - v : v > lo[c] + size - 1 ? v - lo[c] - size + 1 : 0;
        return d * d;
    };
    const auto farthest = [lo, size](int c, int v)
    {
        const int d = v - lo[c] > lo[c] + size - 1 - v ? v - lo[c] : lo[c] + size - 1 - v;
        return d * d;
    };
    int nearMax = 0x7FFFFFFF; // the smallest greatest distance
    // Room for 256 entries, the most that either caller passes.
    int least[256];
    for (unsigned k = 0; k < count; ++k)
    {
        const Candidate& e = from[k];
        least[k] = nearest(0, e.red) + nearest(1, e.green) + nearest(2, e.blue);
        const int most = farthest(0, e.red) + farthest(1, e.green) + farthest(2, e.blue);
        if (most < nearMax)
            nearMax = most;
    }
    const std::size_t first = to.size();
    for (unsigned k = 0; k < count; ++k)
        if (least[k] <= nearMax)
            to.push_back(Candidate{least[k], from[k].red, from[k].green, from[k].blue, from[k].index});
    // Sorts only the part just appended; the positions already handed out for earlier boxes must
    // not move.
    std::sort(to.begin() + static_cast<long>(first), to.end(),
              [](const Candidate& a, const Candidate& b)
              { return a.least != b.least ? a.least < b.least : a.index < b.index; });
    // The count can be 256, which needs 9 bits: position 1000 with 5 entries packs to 512005. A
    // count never reaches 511, so no result equals kNotBuilt.
    return static_cast<std::uint32_t>(first << 9 | (to.size() - first));
}

std::uint32_t CNearestIndexCache::BuildSmall(unsigned box)
{
    const int r = static_cast<int>(box >> 10), g = static_cast<int>((box >> 5) & 31),
              b = static_cast<int>(box & 31);
    // Halving each 5-bit coordinate finds the enclosing box: red 100 is in small box 12 (96..103),
    // inside large box 6 (96..111). What cannot win in the large box cannot win in the small one.
    const unsigned large = static_cast<unsigned>((r >> 1) << 8 | (g >> 1) << 4 | (b >> 1));
    if (m_large[large] == kNotBuilt)
    {
        const int lo[3] = {(r >> 1) * 16, (g >> 1) * 16, (b >> 1) * 16};
        m_large[large] = Keep(m_all.data(), static_cast<unsigned>(m_all.size()), lo, 16, m_largeCandidates);
    }
    const std::uint32_t around = m_large[large];
    const int lo[3] = {r * 8, g * 8, b * 8};
    // The source pointer is taken only after the large list has grown, since growth may move it;
    // this call appends to the other vector.
    m_small[box] = Keep(m_largeCandidates.data() + (around >> 9), around & 511, lo, 8, m_smallCandidates);
    return m_small[box];
}
