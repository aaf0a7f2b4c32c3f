/*
 * Decodes a BMP held in memory into an 8-bit picture with a palette, whatever the depth of the
 * source. LoadFromMemory checks the header, then m_read moves forward through the masks, the
 * colour table and the pixel data, so the order of these steps is fixed. The palette must be
 * complete before BuildDib runs, because the converters for 16, 24 and 32 bits look up the nearest
 * entry in it. BuildDib checks format and size, creates the pixel memory and picks one converter
 * or the run-length decoder. Plain rows are checked for length once in advance, while run-length
 * data is checked as it is read.
 */
#include "BmpDecoder.h"

#include <cstdint>
#include <cstring>

namespace
{
// Built from single bytes, so neither the alignment of p nor the byte order of the machine
// matters.
inline DWORD Read16(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8);
}
inline DWORD Read32(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// A masked channel scaled to 0..255 (the mask's lowest bit is the channel's lowest bit).
struct Channel
{
    explicit Channel(DWORD m) : mask(m)
    {
        // An empty mask has no lowest bit to find, and the loop would never end properly. It
        // leaves max at 0, for which Value gives 0.
        if (m)
        {
            while (!((m >> shift) & 1))
                ++shift;
            max = m >> shift;
        }
    }
    // In 64 bits: a channel may be as wide as the whole pixel.
    DWORD Value(DWORD pixel) const
    {
        // Adding max / 2 rounds to the nearest value. For the mask 0x7C00 the shift is 10 and max
        // is 31, so a channel of 16 gives (4080 + 15) / 31 = 132, and 31 gives 255.
        return max ? static_cast<DWORD>((std::uint64_t((pixel & mask) >> shift) * 255 + max / 2) / max) : 0;
    }
    DWORD mask;
    int shift = 0;
    std::uint64_t max = 0;
};

} // namespace

BOOL CBmpDecoder::LoadFromMemory(const BYTE* data, const std::string&, std::size_t size)
{
    // 18 bytes are the 14 of the file header and the 4 of the header size read below.
    if (!data || size == 0 || size >= 0xFFFFFFFFu || size < 18)
        return FALSE;
    m_start = data;
    m_end = data + size;
    if (data[0] != 'B' || data[1] != 'M')
        return FALSE;
    const DWORD headerSize = Read32(data + 14);
    if (headerSize != 12 && headerSize != 40 && headerSize != 108)
        return FALSE;
    // All fixed header fields, including the masks of the 108-byte header, lie within this length,
    // so the reads at fixed offsets below need no checks of their own.
    if (size < 14 + headerSize)
        return FALSE;
    if (headerSize == 12)
    {
        m_coreHeader = true;
        // The 12-byte header has unsigned 16-bit sizes, so its height is never negative and its
        // rows are stored from the bottom up.
        m_width = static_cast<int>(Read16(data + 18));
        m_height = static_cast<int>(Read16(data + 20));
        m_bitsPerPixel = static_cast<WORD>(Read16(data + 24));
        m_compression = static_cast<int>(BI_RGB);
        m_coloursUsed = 0;
    }
    else
    {
        m_width = static_cast<LONG>(Read32(data + 18));
        // The height is signed: a negative one means that the rows are stored from the top down.
        m_height = static_cast<LONG>(Read32(data + 22));
        m_bitsPerPixel = static_cast<WORD>(Read16(data + 28));
        const DWORD compression = Read32(data + 30);
        if (compression > BI_BITFIELDS)
            return FALSE;
        m_compression = static_cast<int>(compression);
        const DWORD used = Read32(data + 46);
        // Larger counts would turn negative in the int below.
        if (used > 0x7FFFFFFF)
            return FALSE;
        m_coloursUsed = static_cast<int>(used);
    }
    m_read = data + 14 + headerSize;

    if (m_compression == static_cast<int>(BI_BITFIELDS) && (m_bitsPerPixel == 16 || m_bitsPerPixel == 32))
    {
        // With the 40-byte header the masks follow it and must be stepped over to reach the
        // colours; the 108-byte header contains them.
        if (headerSize == 40)
        {
            if (Remaining() < 12)
                return FALSE;
            m_redMask = Read32(m_read);
            m_greenMask = Read32(m_read + 4);
            m_blueMask = Read32(m_read + 8);
            m_read += 12;
        }
        else if (headerSize == 108)
        {
            m_redMask = Read32(data + 54);
            m_greenMask = Read32(data + 58);
            m_blueMask = Read32(data + 62);
        }
    }

    long long colours = m_coloursUsed;
    // A count of 0 means the full table of the depth: 16 colours for 4 bits. Deeper pixels keep 0
    // and go on to the halftone palette.
    if (colours == 0 && (m_bitsPerPixel == 1 || m_bitsPerPixel == 4 || m_bitsPerPixel == 8))
        colours = 1LL << m_bitsPerPixel;
    if (colours > 0 && colours <= 256)
    {
        // Table entries take three bytes after the 12-byte header and four after the others.
        const BOOL built = m_coreHeader ? BuildPaletteTriple(static_cast<int>(colours))
                                        : BuildPaletteQuad(static_cast<int>(colours));
        if (!built)
            return FALSE;
    }
    else
    {
        // In 64 bits, since a count near the int limit times 4 would overflow an int.
        const long long skip = static_cast<long long>(m_coloursUsed) * 4;
        if (static_cast<long long>(Remaining()) < skip)
            return FALSE;
        m_read += skip;
        BuildHalftonePalette();
    }

    if (BuildDib())
    {
        SetWholeImageCell();
        FixKeyColour();
    }
    return m_bLoaded;
}

// Reads count entries of blue, green, red and an unused byte, and leaves m_read behind them. On a
// short table it returns before anything is changed. The same colours go to the header and to the
// palette, so the stored indices mean the same in both.
BOOL CBmpDecoder::BuildPaletteQuad(int count)
{
    if (count < 0 || Remaining() < static_cast<std::size_t>(count) * 4)
        return FALSE;
    LOGPALETTE log;
    InitLogPalette(log);
    for (int i = 0; i < count && i < 256; ++i)
        log.palPalEntry[i] = PALETTEENTRY{m_read[4 * i + 2], m_read[4 * i + 1], m_read[4 * i], 0};
    // Moves by the whole table, as the pixel data is read from here on.
    m_read += static_cast<std::size_t>(count) * 4;
    SetHeaderColours(log.palPalEntry, 256);
    m_palette.DeleteObject();
    m_palette.CreatePalette(&log);
    return TRUE;
}

// Works like BuildPaletteQuad for entries of three bytes, without the unused one.
BOOL CBmpDecoder::BuildPaletteTriple(int count)
{
    if (count < 0 || Remaining() < static_cast<std::size_t>(count) * 3)
        return FALSE;
    LOGPALETTE log;
    InitLogPalette(log);
    for (int i = 0; i < count && i < 256; ++i)
        log.palPalEntry[i] = PALETTEENTRY{m_read[3 * i + 2], m_read[3 * i + 1], m_read[3 * i], 0};
    m_read += static_cast<std::size_t>(count) * 3;
    SetHeaderColours(log.palPalEntry, 256);
    m_palette.DeleteObject();
    m_palette.CreatePalette(&log);
    return TRUE;
}

// Serves pictures that bring no usable table. The palette is created first here, because the
// header colours are copied from its entries.
void CBmpDecoder::BuildHalftonePalette()
{
    m_palette.DeleteObject();
    m_palette.CreateHalftonePalette(nullptr);
    SetHeaderColours(m_palette.Entries(), 256);
}

// Tells whether all rows, padding included, are still in the input. The converters read without
// checks and rely on this. The product is formed in 64 bits, where two int values cannot overflow.
bool CBmpDecoder::RowsPresent() const
{
    const long long rows = m_height < 0 ? -static_cast<long long>(m_height) : m_height;
    return rows * m_srcStride <= static_cast<long long>(Remaining());
}

// Maps a row in file order to its place in the pixel memory, where the top row comes first. With a
// height of 5, stored row 0 goes to row 4; with a height of -5 it stays row 0.
BYTE* CBmpDecoder::DibRow(int storedRow)
{
    const int rows = m_height < 0 ? -m_height : m_height;
    const int row = m_height > 0 ? rows - 1 - storedRow : storedRow;
    return m_pixels + static_cast<std::size_t>(row) * m_destStride;
}

BOOL CBmpDecoder::BuildDib()
{
    // The smallest int has no positive counterpart, so negating it in DibRow and the converters
    // would overflow.
    if (m_width < 1 || m_height == 0 || m_height == static_cast<int>(0x80000000u))
        return FALSE;
    const int bits = m_bitsPerPixel;
    const auto comp = static_cast<DWORD>(m_compression);
    const bool rle = comp == BI_RLE8 || comp == BI_RLE4;
    bool supported = false;
    if (comp == BI_RGB)
        supported = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    else if (comp == BI_RLE8)
        supported = bits == 8;
    else if (comp == BI_RLE4)
        supported = bits == 4;
    else if (comp == BI_BITFIELDS)
        supported = bits == 16 || bits == 32;
    if (!supported)
        return FALSE;
    const long long rows = m_height < 0 ? -static_cast<long long>(m_height) : m_height;
    if (rle)
    {
        // Run-length rows are stored from the bottom: a top-down run-length file is refused. A
        // short stream may draw a large picture (the rest stays index 0): only a bitmap that
        // cannot be made refuses it.
        if (m_height < 0)
            return FALSE;
    }
    else
    {
        // Source rows are padded to four bytes: 11 pixels of 1 bit give (11 + 31) >> 3 = 5,
        // rounded down to 4, and 9 pixels of 24 bits give 28 for 27 bytes of data.
        const long long stride = ((static_cast<long long>(m_width) * bits + 31) >> 3) & ~3LL;
        if (stride > 0x7FFFFFFF)
            return FALSE;
        m_srcStride = static_cast<int>(stride);
        if (!RowsPresent())
            return FALSE;
    }
    InitHeader(m_width, static_cast<int>(rows));
    void* pixels = nullptr;
    if (!CreateSection(&pixels))
        return FALSE;
    m_pixels = static_cast<BYTE*>(pixels);
    // The target has one byte per pixel at every source depth, so its stride differs from
    // m_srcStride.
    m_destStride = DibStride(m_width, 8);

    if (comp == BI_RLE8)
        DecodeRle(false);
    else if (comp == BI_RLE4)
        DecodeRle(true);
    else if (comp == BI_BITFIELDS)
        bits == 16 ? ConvertBitfields16() : ConvertBitfields32();
    else
        switch (bits)
        {
        case 1:
            Convert1Bit();
            break;
        case 4:
            Convert4Bit();
            break;
        case 8:
            Convert8Bit();
            break;
        case 16:
            Convert16Bit();
            break;
        case 24:
            Convert24Bit();
            break;
        default:
            Convert32Bit();
            break;
        }
    return TRUE;
}

void CBmpDecoder::Convert1Bit()
{
    const int rows = m_height < 0 ? -m_height : m_height;
    for (int i = 0; i < rows; ++i, m_read += m_srcStride)
    {
        BYTE* out = DibRow(i);
        // The leftmost pixel is the highest bit: pixel 10 is bit 5 of byte 1.
        for (int x = 0; x < m_width; ++x)
            out[x] = static_cast<BYTE>((m_read[x >> 3] >> (7 - (x & 7))) & 1);
    }
}

void CBmpDecoder::Convert4Bit()
{
    const int rows = m_height < 0 ? -m_height : m_height;
    for (int i = 0; i < rows; ++i, m_read += m_srcStride)
    {
        BYTE* out = DibRow(i);
        // The left pixel of each pair is in the high nibble.
        for (int x = 0; x < m_width; ++x)
            out[x] = static_cast<BYTE>((x & 1) ? (m_read[x >> 1] & 0x0F) : (m_read[x >> 1] >> 4));
    }
}

void CBmpDecoder::Convert8Bit()
{
    const int rows = m_height < 0 ? -m_height : m_height;
    // Copies just the width, which leaves out the padding of the source row.
    for (int i = 0; i < rows; ++i, m_read += m_srcStride)
        std::memcpy(DibRow(i), m_read, static_cast<std::size_t>(m_width));
}

void CBmpDecoder::Convert16Bit()
{
    CNearestIndexCache cache(m_palette, kFixedKeyIndex);
    const int rows = m_height < 0 ? -m_height : m_height;
    for (int i = 0; i < rows; ++i, m_read += m_srcStride)
    {
        BYTE* out = DibRow(i);
        for (int x = 0; x < m_width; ++x)
        {
            const DWORD w = Read16(m_read + 2 * x);
            // Plain 16-bit pixels hold five bits each of red, green and blue, from bit 10 down.
            // Each is moved to the top of its byte, so 31 becomes 248.
            const DWORD rgb = (((w >> 10) & 31) << 3) << 16 | (((w >> 5) & 31) << 3) << 8 | ((w & 31) << 3);
            out[x] = static_cast<BYTE>(cache.Lookup(rgb));
        }
    }
}

void CBmpDecoder::Convert24Bit()
{
    CNearestIndexCache cache(m_palette, kFixedKeyIndex);
    const int rows = m_height < 0 ? -m_height : m_height;
    for (int i = 0; i < rows; ++i, m_read += m_srcStride)
    {
        BYTE* out = DibRow(i);
        for (int x = 0; x < m_width; ++x)
        {
            const BYTE* p = m_read + 3 * x;
            // The file stores blue first; Lookup gets red in the high byte.
            out[x] = static_cast<BYTE>(cache.Lookup((DWORD(p[2]) << 16) | (DWORD(p[1]) << 8) | p[0]));
        }
    }
}

void CBmpDecoder::Convert32Bit()
{
    CNearestIndexCache cache(m_palette, kFixedKeyIndex);
    const int rows = m_height < 0 ? -m_height : m_height;
    for (int i = 0; i < rows; ++i, m_read += m_srcStride)
    {
        BYTE* out = DibRow(i);
        for (int x = 0; x < m_width; ++x)
        {
            const BYTE* p = m_read + 4 * x;
            // The fourth byte of the pixel is not used.
            out[x] = static_cast<BYTE>(cache.Lookup((DWORD(p[2]) << 16) | (DWORD(p[1]) << 8) | p[0]));
        }
    }
}

void CBmpDecoder::ConvertBitfields16()
{
    ConvertBitfields(2);
}
void CBmpDecoder::ConvertBitfields32()
{
    ConvertBitfields(4);
}

// Shared by both widths, with bytes as the size of a source pixel. Each channel is scaled to
// 0..255 by its mask before the palette lookup, so masks of any width, such as 5-6-5, work alike.
void CBmpDecoder::ConvertBitfields(int bytes)
{
    CNearestIndexCache cache(m_palette, kFixedKeyIndex);
    const Channel red(m_redMask), green(m_greenMask), blue(m_blueMask);
    const int rows = m_height < 0 ? -m_height : m_height;
    for (int i = 0; i < rows; ++i, m_read += m_srcStride)
    {
        BYTE* out = DibRow(i);
        for (int x = 0; x < m_width; ++x)
        {
            const DWORD w = bytes == 2 ? Read16(m_read + 2 * x) : Read32(m_read + 4 * x);
            out[x] =
                static_cast<BYTE>(cache.Lookup(red.Value(w) << 16 | green.Value(w) << 8 | blue.Value(w)));
        }
    }
}

// Run-length pictures of 8 or 4 bits: runs of one value (4 bits: two values taken in turn),
// end of line, end of picture, deltas, and absolute runs padded to 16-bit words. Every write
// is clipped to the picture.
void CBmpDecoder::DecodeRle(bool fourBits)
{
    const int rows = m_height;
    // Starts at the bottom row of the top-down target. Row and column are 64-bit, so long streams
    // of runs and deltas past the right edge do not overflow them.
    long long r = rows - 1;
    long long c = 0;
    auto put = [&](BYTE v)
    {
        if (r >= 0 && r < rows && c >= 0 && c < m_width)
            m_pixels[static_cast<std::size_t>(r) * m_destStride + static_cast<std::size_t>(c)] = v;
        // The column also advances for a clipped pixel, so that later deltas count from the right
        // place.
        ++c;
    };
    // Pixel k of a run or of absolute data b: a whole byte, or its high then low nibble.
    auto pixel = [fourBits](BYTE b, int k)
    { return fourBits ? static_cast<BYTE>((k & 1) ? (b & 0x0F) : (b >> 4)) : b; };
    while (Remaining() >= 2)
    {
        // A pair is a count and a value; a count of 0 makes the second byte a command. In 4-bit
        // mode the pair 5, 0x12 draws 1 2 1 2 1.
        const BYTE n = m_read[0];
        const BYTE v = m_read[1];
        m_read += 2;
        if (n > 0)
        {
            for (int k = 0; k < n; ++k)
                put(pixel(v, k));
        }
        else if (v == 0)
        {
            --r;
            c = 0;
        }
        else if (v == 1)
            break;
        else if (v == 2)
        {
            if (Remaining() < 2)
                break;
            // A delta moves right and up the picture, and up means a smaller row here.
            c += m_read[0];
            r -= m_read[1];
            m_read += 2;
        }
        else
        {
            // For 4 bits, v = 5 takes 3 bytes of data and 4 with the padding.
            const std::size_t bytes = fourBits ? (static_cast<std::size_t>(v) + 1) / 2 : v;
            const std::size_t length = bytes + (bytes & 1);
            if (Remaining() < bytes)
                break;
            for (int k = 0; k < v; ++k)
                put(pixel(m_read[fourBits ? k >> 1 : k], k));
            // The padding byte may be absent at the end of the input, so the step is limited to
            // what is left.
            m_read += std::min(length, Remaining());
        }
        // Rows only ever decrease, so nothing after this point could be drawn.
        if (r < 0)
            break;
    }
}
