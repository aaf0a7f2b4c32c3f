#pragma once
// Logical palettes, nearest-colour search and the fixed halftone palette.
#include "GdiTypes.h"

#include <cstdint>
#include <vector>

class CDC;

// Index of the entry nearest to colour (0x00RRGGBB) by least squared RGB distance; the first
// such index on ties. 0 when count is 0.
UINT NearestRgbIndex(const PALETTEENTRY* entries, UINT count, DWORD rgb);
UINT NearestRgbIndex(const RGBQUAD* entries, UINT count, DWORD rgb);
// The same search leaving out the entry skip (none when skip is negative); 0 when no entry is left.
UINT NearestRgbIndex(const PALETTEENTRY* entries, UINT count, DWORD rgb, int skip);

// The halftone palette, 256 entries: 0..215 the 6 x 6 x 6 colour cube (index 36 r + 6 g + b,
// levels 0, 51, .., 255), 216..254 the greys 255 (k + 1) / 40 for k = 0..38, and 255 the
// colour (255, 0, 255).
void GetHalftoneEntries(PALETTEENTRY out[256]);

class CPalette
{
public:
    BOOL CreatePalette(const LOGPALETTE* log);
    // The halftone palette (the device context does not change it).
    BOOL CreateHalftonePalette(CDC* dc);
    BOOL DeleteObject();
    // Non-null while the palette exists.
    const void* GetSafeHandle() const { return m_created ? this : nullptr; }
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* out) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* in);
    UINT GetNearestPaletteIndex(COLORREF colour) const;
    const PALETTEENTRY* Entries() const { return m_entries.data(); }

private:
    std::vector<PALETTEENTRY> m_entries;
    bool m_created = false;
};

// The nearest-colour search of NearestRgbIndex (with skip) for decoding true-colour pixels, with
// exactly its results, fast for pictures of many colours. The colour cube is cut into boxes, and a
// box, when first met, keeps the entries that can be nearest to a colour in it: an entry whose
// least distance to the box is above the smallest greatest distance of any entry never is. Boxes
// of 8 levels a channel take their entries from the box of 16 around them, which takes them from
// the whole palette; a box's entries come nearest first, so that a search stops at the first one
// too far to win.
class CNearestIndexCache
{
public:
    explicit CNearestIndexCache(const CPalette& palette, int skip = -1);
    UINT Lookup(DWORD rgb)
    {
        const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
                  b = static_cast<int>(rgb & 0xFF);
        if (m_halftone)
            return HalftoneNearest(r, g, b);
        if (m_all.empty())
            return 0;
        const unsigned box = static_cast<unsigned>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        std::uint32_t where = m_small[box];
        if (where == kNotBuilt)
            where = BuildSmall(box);
        const Candidate* cand = m_smallCandidates.data() + (where >> 9);
        const unsigned n = where & 511;
        // The lowest index of equal distances wins, as in the plain search.
        unsigned best = cand[0].index;
        if (n == 1)
            return best;
        int bestDistance = 0x7FFFFFFF;
        for (unsigned i = 0; i < n && cand[i].least <= bestDistance; ++i)
        {
            const int dr = cand[i].red - r, dg = cand[i].green - g, db = cand[i].blue - b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance || (d == bestDistance && cand[i].index < best))
            {
                bestDistance = d;
                best = cand[i].index;
            }
        }
        return best;
    }

private:
    static constexpr std::uint32_t kNotBuilt = 0xFFFFFFFFu;
    struct Candidate
    {
        int least; // least squared distance to the box
        BYTE red, green, blue, index;
    };
    // Appends the entries of from that can be nearest in the box of size levels a channel from lo;
    // returns their first position << 9 | their count.
    static std::uint32_t Keep(const Candidate* from, unsigned count, const int lo[3], int size,
                              std::vector<Candidate>& to);
    std::uint32_t BuildSmall(unsigned box);
    // The halftone palette in closed form: the nearest cube colour is the nearest level channel by
    // channel; the distance to grey v is r² + g² + b² + (3 v² - 2 v (r + g + b)), so the nearest grey
    // depends on r + g + b alone. The cube wins ties (its indices are lower).
    UINT HalftoneNearest(int r, int g, int b) const
    {
        const int cube = m_levelError[r] + m_levelError[g] + m_levelError[b];
        const int sum = r + g + b;
        const int grey = r * r + g * g + b * b + m_greyTerm[sum];
        return grey < cube ? m_greyIndex[sum] : static_cast<UINT>(36 * m_level[r] + 6 * m_level[g] + m_level[b]);
    }
    bool m_halftone = false;
    BYTE m_level[256] = {};       // the nearest cube level 0..5 of a channel value
    int m_levelError[256] = {};   // its squared distance
    BYTE m_greyIndex[766] = {};   // the nearest grey of a channel sum, lowest index on ties
    int m_greyTerm[766] = {};     // 3 v² - 2 v sum of that grey v

    std::vector<Candidate> m_all;           // the entries searched, in index order
    std::vector<std::uint32_t> m_large;     // 16 x 16 x 16 boxes
    std::vector<Candidate> m_largeCandidates;
    std::vector<std::uint32_t> m_small;     // 32 x 32 x 32 boxes
    std::vector<Candidate> m_smallCandidates;
};
