#pragma once
// Logical palettes, nearest-colour search and the fixed halftone palette.
#include "GdiTypes.h"

#include <vector>

class CDC;

// Index of the entry nearest to colour (0x00RRGGBB) by least squared RGB distance; the first
// such index on ties. 0 when count is 0.
UINT NearestRgbIndex(const PALETTEENTRY* entries, UINT count, DWORD rgb);
UINT NearestRgbIndex(const RGBQUAD* entries, UINT count, DWORD rgb);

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

// GetNearestPaletteIndex with a small direct-mapped cache for decoding true-colour pixels.
class CNearestIndexCache
{
public:
    explicit CNearestIndexCache(const CPalette& palette);
    UINT Lookup(DWORD rgb);

private:
    static constexpr unsigned kSize = 4096;
    const CPalette& m_palette;
    std::vector<DWORD> m_keys; // rgb | 0x01000000 when filled
    std::vector<BYTE> m_values;
};
