#include "Palette.h"

namespace
{
template <typename Entry, typename GetR, typename GetG, typename GetB>
UINT Nearest(const Entry* entries, UINT count, DWORD rgb, GetR r, GetG g, GetB b)
{
    const int cr = static_cast<int>((rgb >> 16) & 0xFF);
    const int cg = static_cast<int>((rgb >> 8) & 0xFF);
    const int cb = static_cast<int>(rgb & 0xFF);
    UINT best = 0;
    int bestDistance = 0x7FFFFFFF;
    for (UINT i = 0; i < count; ++i)
    {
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
        out[i].peRed = static_cast<BYTE>(51 * (i / 36));
        out[i].peGreen = static_cast<BYTE>(51 * ((i / 6) % 6));
        out[i].peBlue = static_cast<BYTE>(51 * (i % 6));
        out[i].peFlags = 0;
    }
    for (int k = 0; k < 39; ++k)
    {
        const BYTE v = static_cast<BYTE>(255 * (k + 1) / 40);
        out[216 + k] = PALETTEENTRY{v, v, v, 0};
    }
    out[255] = PALETTEENTRY{255, 0, 255, 0};
}

BOOL CPalette::CreatePalette(const LOGPALETTE* log)
{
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

CNearestIndexCache::CNearestIndexCache(const CPalette& palette)
    : m_palette(palette), m_keys(kSize, 0), m_values(kSize, 0)
{
}

UINT CNearestIndexCache::Lookup(DWORD rgb)
{
    rgb &= 0xFFFFFF;
    const unsigned slot = ((rgb * 2654435761u) >> 20) & (kSize - 1);
    if (m_keys[slot] == (rgb | 0x01000000u))
        return m_values[slot];
    const UINT index =
        NearestRgbIndex(m_palette.Entries(), static_cast<UINT>(m_palette.GetEntryCount()), rgb);
    m_keys[slot] = rgb | 0x01000000u;
    m_values[slot] = static_cast<BYTE>(index);
    return index;
}
