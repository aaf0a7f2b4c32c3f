/*
 * Holds a bitmap's pixels and optional colour table in memory, and converts stored pixel values to
 * 0xRRGGBB. Create is the gate: it checks the header and sizes the buffer and table, and the pixel
 * accessors then rely on those sizes without checking again. Two 256-entry look-up tables are
 * built from the colour table on first use, the keyed one from the plain one. SetColourTable must
 * keep both in step with the entries it changes.
 */
#include "DibSection.h"

#include <cstring>

std::unique_ptr<CDibSection> CDibSection::Create(const BITMAPINFOHEADER& header, const RGBQUAD* colours,
                                                 bool monochrome)
{
    const int bits = header.biBitCount;
    if (bits != 1 && bits != 8 && bits != 24 && bits != 32)
        return nullptr;
    if (header.biCompression != BI_RGB && !(header.biCompression == BI_BITFIELDS && bits == 32))
        return nullptr;
    const long long width = header.biWidth;
    // Widened before negating, because the most negative 32-bit height has no positive 32-bit
    // counterpart.
    const long long height = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    if (width < 1 || height < 1)
        return nullptr;
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits need 15 bytes, and (120 +
    // 31) >> 3 = 18 is masked down to 16.
    const long long stride = ((width * bits + 31) >> 3) & ~3LL;
    if (stride * height > static_cast<long long>(kMaxBytes))
        return nullptr;

    auto dib = std::unique_ptr<CDibSection>(new CDibSection);
    dib->m_width = static_cast<int>(width);
    dib->m_height = static_cast<int>(height);
    dib->m_bits = bits;
    dib->m_stride = static_cast<int>(stride);
    dib->m_topDown = header.biHeight < 0;
    dib->m_data.assign(static_cast<std::size_t>(stride * height), 0);
    // A monochrome bitmap keeps an empty table, which PixelRgb takes as the sign to map 0 to black
    // and 1 to white.
    if (bits <= 8 && !(bits == 1 && monochrome))
    {
        const unsigned full = 1u << bits;
        dib->m_table.resize(full);
        // A count of zero means a full table, so colours must then supply 2 or 256 entries.
        unsigned given = header.biClrUsed ? header.biClrUsed : full;
        given = std::min(given, full);
        if (colours)
            std::memcpy(dib->m_table.data(), colours, given * sizeof(RGBQUAD));
    }
    return dib;
}

UINT CDibSection::GetColourTable(UINT start, UINT count, RGBQUAD* out) const
{
    UINT n = 0;
    for (; n < count && start + n < m_table.size(); ++n)
        out[n] = m_table[start + n];
    return n;
}

UINT CDibSection::SetColourTable(UINT start, UINT count, const RGBQUAD* in)
{
    UINT n = 0;
    for (; n < count && start + n < m_table.size(); ++n)
        m_table[start + n] = in[n];
    ++m_tableVersion;
    // The look-up tables follow the changed entries; a change of which entries are keyed makes
    // the keyed one again.
    if (m_lutValid && n < 256)
        for (UINT i = start; i < start + n; ++i)
        {
            m_lut[i] = 0xFF000000u | QuadToRgb(m_table[i]);
            if (!m_keyedValid)
                continue;
            // A keyed entry is stored as 0, which no other entry can equal since those carry alpha
            // 0xFF. If membership changes, the count and remembered indices are stale too, hence
            // the full rebuild.
            const bool keyed = (m_lut[i] & 0xFFFFFF) == m_keyedFor;
            if (keyed != (m_keyed[i] == 0))
                m_keyedValid = false;
            else
                m_keyed[i] = keyed ? 0 : m_lut[i];
        }
    else
        Invalidate();
    return n;
}

DWORD CDibSection::RawPixel(int x, int y) const
{
    const BYTE* row = Row(y);
    switch (m_bits)
    {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 8:
        return row[x];
    case 24:
    {
        const BYTE* p = row + 3 * x;
        return (DWORD(p[2]) << 16) | (DWORD(p[1]) << 8) | p[0];
    }
    default:
    {
        const BYTE* p = row + 4 * x;
        return (DWORD(p[2]) << 16) | (DWORD(p[1]) << 8) | p[0];
    }
    }
}

void CDibSection::SetRawPixel(int x, int y, DWORD value)
{
    BYTE* row = Row(y);
    switch (m_bits)
    {
    case 1:
    {
        const BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
        if (value & 1)
            row[x >> 3] |= bit;
        else
            row[x >> 3] &= static_cast<BYTE>(~bit);
        break;
    }
    case 8:
        row[x] = static_cast<BYTE>(value);
        break;
    case 24:
    {
        BYTE* p = row + 3 * x;
        p[0] = static_cast<BYTE>(value);
        p[1] = static_cast<BYTE>(value >> 8);
        p[2] = static_cast<BYTE>(value >> 16);
        break;
    }
    default:
    {
        BYTE* p = row + 4 * x;
        p[0] = static_cast<BYTE>(value);
        p[1] = static_cast<BYTE>(value >> 8);
        p[2] = static_cast<BYTE>(value >> 16);
        // The fourth byte is set opaque, though RawPixel leaves it out.
        p[3] = 0xFF;
        break;
    }
    }
}

DWORD CDibSection::PixelRgb(int x, int y) const
{
    const DWORD raw = RawPixel(x, y);
    if (m_bits > 8)
        return raw;
    if (m_table.empty())
        return raw ? 0xFFFFFF : 0;
    return QuadToRgb(m_table[raw]);
}

const DWORD* CDibSection::ColourLut() const
{
    if (!m_lutValid)
    {
        for (unsigned i = 0; i < 256; ++i)
            m_lut[i] = i < m_table.size() ? (0xFF000000u | QuadToRgb(m_table[i])) : 0xFF000000u;
        m_lutValid = true;
    }
    return m_lut;
}

// The result is the member table itself, so a later call with a different key overwrites what an
// earlier caller still points to.
const DWORD* CDibSection::KeyedLut(DWORD keyRgb) const
{
    if (!m_keyedValid || m_keyedFor != keyRgb)
    {
        const DWORD* lut = ColourLut();
        m_keyedCount = 0;
        for (unsigned i = 0; i < 256; ++i)
        {
            const bool keyed = (lut[i] & 0xFFFFFF) == keyRgb;
            m_keyed[i] = keyed ? 0 : lut[i];
            // Counts every match but remembers only the first two indices. Slots beyond a short
            // table are opaque black, so key 0 matches them as well.
            if (keyed && m_keyedCount++ < 2)
                m_keyedIndex[m_keyedCount - 1] = static_cast<BYTE>(i);
        }
        m_keyedFor = keyRgb;
        m_keyedValid = true;
    }
    return m_keyed;
}

QImage CDibSection::ImageView()
{
    // These two views borrow the pixel buffer, so they must not outlive it; other layouts get a
    // separate converted copy, and drawing into that does not reach the bitmap.
    if (m_topDown && m_bits == 32)
        return QImage(m_data.data(), m_width, m_height, m_stride, QImage::Format_RGB32);
    if (m_topDown && m_bits == 24)
        return QImage(m_data.data(), m_width, m_height, m_stride, QImage::Format_BGR888);
    QImage image(m_width, m_height, QImage::Format_RGB32);
    for (int y = 0; y < m_height; ++y)
    {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < m_width; ++x)
            out[x] = 0xFF000000u | PixelRgb(x, y);
    }
    return image;
}
