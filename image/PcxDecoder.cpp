/*
 * Turns the bytes of a PCX picture into an 8-bit indexed DIB. LoadFromMemory reads the header
 * fields, then runs BuildPalette and BuildDib in that order, because 24-bit pixels are matched
 * against the finished palette. BuildDib takes each row through DecodeLine, which undoes the
 * run-length coding into a line buffer, and ConvertLine, which merges bits and planes into one
 * index per pixel. The members m_header, m_read, m_end and m_vgaPalette point into the caller's
 * buffer and own nothing, so these methods work only while that buffer lives.
 */
#include "PcxDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kVgaBlock = 769;

// The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts it right by 5.
inline int Bit(const BYTE* plane, int x)
{
    return (plane[x >> 3] >> (7 - (x & 7))) & 1;
}
// Four pixels share a byte, leftmost in the top two bits: x = 5 reads byte 1 and shifts it right
// by 4.
inline int Field2(const BYTE* plane, int x)
{
    return (plane[x >> 2] >> (6 - 2 * (x & 3))) & 3;
}

// The weighted sum is cut, not rounded: pure red of 255 comes to about 76.5 and gives 76.
BYTE GreyLevel(const PALETTEENTRY& e)
{
    const double sum = static_cast<double>(0.3f) * e.peRed + static_cast<double>(0.59f) * e.peGreen +
                       static_cast<double>(0.11f) * e.peBlue;
    return static_cast<BYTE>(static_cast<int>(sum));
}
} // namespace

BOOL CPcxDecoder::LoadFromMemory(const BYTE* data, const std::string&, std::size_t size)
{
    // The whole 128-byte header must be present before any of its fields is read.
    if (!data || size == 0 || size >= 0xFFFFFFFFu || size < kHeaderSize)
        return FALSE;
    m_header = data;
    m_end = data + size;
    // The 256-colour block is found by counting back from the end of the data, so it needs at
    // least 128 + 769 = 897 bytes. A shorter file gets null here, which BuildVgaPalette refuses.
    m_vgaPalette = size >= kHeaderSize + kVgaBlock ? data + size - kVgaBlock : nullptr;
    if (data[0] != 10)
        return FALSE;
    // Corners are 16-bit little-endian and inclusive: xmin 0 and xmax 319 give a width of 320.
    // Reversed corners give a size below 1, which BuildDib refuses.
    const int xmin = data[4] | (data[5] << 8);
    const int ymin = data[6] | (data[7] << 8);
    const int xmax = data[8] | (data[9] << 8);
    const int ymax = data[10] | (data[11] << 8);
    m_width = xmax - xmin + 1;
    m_height = ymax - ymin + 1;
    m_read = data + kHeaderSize;
    if (BuildPalette() && BuildDib())
    {
        SetWholeImageCell();
        FixKeyColour();
    }
    return m_bLoaded;
}

// Shared last step of the palette builders: the same entries go into the GDI palette and the DIB
// header, so the two agree.
void CPcxDecoder::CreateFrom(LOGPALETTE& log)
{
    // Palette information 2: a grey-scale picture.
    if ((m_header[68] | (m_header[69] << 8)) == 2)
    {
        // Entries 254 and 255 are left as they are; 255 is the transparent index and 254 is
        // kFixedKeyIndex.
        for (int i = 0; i < 254; ++i)
        {
            const BYTE v = GreyLevel(log.palPalEntry[i]);
            log.palPalEntry[i] = PALETTEENTRY{v, v, v, 0};
        }
    }
    m_palette.DeleteObject();
    m_palette.CreatePalette(&log);
    SetHeaderColours(log.palPalEntry, 256);
}

// Picks the colour source from bits per pixel, plane count and version. A format accepted here
// also needs a branch in ConvertLine, or the load fails at the first row.
BOOL CPcxDecoder::BuildPalette()
{
    const int bits = Bits();
    const int planes = Planes();
    const int version = m_header[1];
    if (bits == 1 && planes == 1)
        return BuildMonoPalette();
    if (bits == 1 && planes >= 2 && planes <= 4)
        return BuildEgaPalette();
    if (bits == 2 && planes == 1)
        return version >= 5 ? BuildVgaPalette() : BuildCgaPalette();
    if (bits == 2 && planes == 4)
        return BuildEgaPalette();
    // Versions below 5 take 16 colours from the header; from 5 on the block at the end of the file
    // is required.
    if (bits == 4 && planes == 1)
        return version < 5 ? BuildEgaPalette() : BuildVgaPalette();
    if (bits == 8 && planes == 1)
        return BuildVgaPalette();
    if (bits == 8 && planes == 3)
        return BuildHalftonePalette();
    return FALSE;
}

// Sets entry 1 alone; entry 0 keeps what InitLogPalette gave it. ConvertLine yields just 0 and 1
// for this format.
BOOL CPcxDecoder::BuildMonoPalette()
{
    LOGPALETTE log;
    InitLogPalette(log);
    log.palPalEntry[1] = PALETTEENTRY{255, 255, 255, 0};
    CreateFrom(log);
    return TRUE;
}

BOOL CPcxDecoder::BuildCgaPalette()
{
    LOGPALETTE log;
    InitLogPalette(log);
    const BYTE b16 = m_header[16];
    const BYTE b19 = m_header[19];
    const BYTE l0 = (b16 & 0x80) ? 128 : 255;
    log.palPalEntry[0] =
        PALETTEENTRY{static_cast<BYTE>((b16 & 0x40) ? l0 : 0), static_cast<BYTE>((b16 & 0x20) ? l0 : 0),
                     static_cast<BYTE>((b16 & 0x10) ? l0 : 0), 0};
    const BYTE l1 = (b19 & 0x20) ? 128 : 255;
    // This bit picks between the two colour triples: green, red, yellow when set, otherwise cyan,
    // magenta, white.
    if (b19 & 0x40)
    {
        log.palPalEntry[1] = PALETTEENTRY{0, l1, 0, 0};
        log.palPalEntry[2] = PALETTEENTRY{l1, 0, 0, 0};
        log.palPalEntry[3] = PALETTEENTRY{l1, l1, 0, 0};
    }
    else
    {
        log.palPalEntry[1] = PALETTEENTRY{0, l1, l1, 0};
        log.palPalEntry[2] = PALETTEENTRY{l1, 0, l1, 0};
        log.palPalEntry[3] = PALETTEENTRY{l1, l1, l1, 0};
    }
    if (b19 & 0x80)
    {
        for (int i = 0; i < 254; ++i)
        {
            const BYTE v = GreyLevel(log.palPalEntry[i]);
            log.palPalEntry[i] = PALETTEENTRY{v, v, v, 0};
        }
    }
    CreateFrom(log);
    return TRUE;
}

BOOL CPcxDecoder::BuildEgaPalette()
{
    LOGPALETTE log;
    InitLogPalette(log);
    // The 16 RGB triples fill header bytes 16 to 63; entry 15 takes bytes 61 to 63.
    for (int i = 0; i < 16; ++i)
        log.palPalEntry[i] =
            PALETTEENTRY{m_header[16 + 3 * i], m_header[17 + 3 * i], m_header[18 + 3 * i], 0};
    CreateFrom(log);
    return TRUE;
}

BOOL CPcxDecoder::BuildVgaPalette()
{
    // The block must open with the marker byte 12; the triples start one byte later, and entry 255
    // ends at byte 768, the last of the block.
    if (!m_vgaPalette || m_vgaPalette[0] != 12)
        return FALSE;
    LOGPALETTE log;
    InitLogPalette(log);
    for (int i = 0; i < 256; ++i)
        log.palPalEntry[i] =
            PALETTEENTRY{m_vgaPalette[1 + 3 * i], m_vgaPalette[2 + 3 * i], m_vgaPalette[3 + 3 * i], 0};
    CreateFrom(log);
    return TRUE;
}

BOOL CPcxDecoder::BuildHalftonePalette()
{
    LOGPALETTE log;
    InitLogPalette(log);
    GetHalftoneEntries(log.palPalEntry);
    CreateFrom(log);
    return TRUE;
}

BOOL CPcxDecoder::BuildDib()
{
    const int bits = Bits();
    const int planes = Planes();
    // Computed in 64 bits because the product with the height below can exceed an int.
    const long long lineSize = static_cast<long long>(BytesPerPlaneLine()) * planes;
    if (m_header[2] != 1 || m_width < 1 || m_height < 1)
        return FALSE;
    // A plane line must cover the full width, as ConvertLine indexes it by pixel without a check:
    // 640 pixels at 1 bit need 80 bytes.
    if (static_cast<long long>(BytesPerPlaneLine()) * 8 < static_cast<long long>(m_width) * bits)
        return FALSE;
    // Each code pair gives at most 63 bytes: refuse pictures the data cannot hold before
    // anything is allocated.
    const long long available = static_cast<long long>(m_end - m_read);
    // For 1000 bytes of data the limit is 501 * 63 = 31563 decoded bytes; the + 1 allows for an
    // odd last byte.
    if (lineSize * m_height > (available / 2 + 1) * 63)
        return FALSE;
    InitHeader(m_width, m_height);
    void* pixels = nullptr;
    if (!CreateSection(&pixels))
        return FALSE;
    m_pixels = static_cast<BYTE*>(pixels);
    m_lineSize = static_cast<int>(lineSize);
    m_stride = DibStride(m_width, 8);
    std::vector<BYTE> line(static_cast<std::size_t>(m_lineSize));
    // The run state lives outside the loop because a run may cross from one row into the next.
    int runCount = 0;
    BYTE runValue = 0;
    for (int row = 0; row < m_height; ++row)
    {
        // A short count means the data ended inside this row, and the build fails.
        if (DecodeLine(line.data(), runCount, runValue) < m_lineSize)
            return FALSE;
        if (!ConvertLine(line.data(), row))
            return FALSE;
    }
    return TRUE;
}

namespace
{
inline void Fill(BYTE* out, BYTE value, int count)
{
    if (count <= 8)
        for (int k = 0; k < count; ++k)
            out[k] = value;
    else
        std::memset(out, value, static_cast<std::size_t>(count));
}
} // namespace

// Reading the next code at the end of a line or at the start of the next one gives the same
// pixels, so a code is read only when the line still has room; the input never runs past end.
int CPcxDecoder::DecodeLine(BYTE* line, int& runCount, BYTE& runValue)
{
    const BYTE* read = m_read;
    const BYTE* const end = m_end;
    const int size = m_lineSize;
    // What is left of the previous line's run comes first. If it fills this line too, the loop is
    // skipped and the remainder waits for the next call.
    int i = std::min(runCount, size);
    Fill(line, runValue, i);
    runCount -= i;
    while (i < size && read < end)
    {
        const BYTE b = *read++;
        // A byte below 0xC0 is a pixel value itself; a higher one holds a run length in its low
        // six bits. Values from 0xC0 up can therefore appear only as the value of a run, even for
        // one byte.
        if (b < 0xC0)
        {
            line[i++] = b;
            continue;
        }
        if (read >= end)
            break;
        const int n = b & 0x3F;
        const BYTE v = *read++;
        const int k = std::min(n, size - i);
        Fill(line + i, v, k);
        i += k;
        // With 10 bytes of room and a run of 30, 10 are written here and 20 are kept. The line is
        // then full, so no further code can overwrite the saved run.
        if (k < n)
        {
            // The run goes on in the next line.
            runCount = n - k;
            runValue = v;
        }
    }
    m_read = read;
    return i;
}

// Writes one index per pixel, m_width in all, and ignores padding bytes at the end of each plane
// line. Planes lie one after another in the line, bpl bytes apart.
BOOL CPcxDecoder::ConvertLine(const BYTE* line, int row)
{
    BYTE* out = m_pixels + static_cast<std::size_t>(row) * m_stride;
    const int bits = Bits();
    const int planes = Planes();
    const int bpl = BytesPerPlaneLine();
    if (bits == 8 && planes == 1)
    {
        std::copy(line, line + m_width, out);
        return TRUE;
    }
    if (bits == 8 && planes == 3)
    {
        // The cache is built at the first three-plane row and reused, so it relies on m_palette
        // being complete by then.
        if (!m_cache)
            m_cache = std::make_unique<CNearestIndexCache>(m_palette, kFixedKeyIndex);
        CNearestIndexCache& cache = *m_cache;
        for (int x = 0; x < m_width; ++x)
        {
            // Planes come as red, green, blue and are packed as 0xRRGGBB for the lookup.
            const DWORD rgb = (DWORD(line[x]) << 16) | (DWORD(line[bpl + x]) << 8) | line[2 * bpl + x];
            out[x] = static_cast<BYTE>(cache.Lookup(rgb));
        }
        return TRUE;
    }
    if (bits == 1 && planes == 1)
    {
        for (int x = 0; x < m_width; ++x)
            out[x] = static_cast<BYTE>(Bit(line, x));
        return TRUE;
    }
    if (bits == 1 && planes == 2)
    {
        // Plane 0 supplies the low bit, plane 1 the next.
        for (int x = 0; x < m_width; ++x)
            out[x] = static_cast<BYTE>(Bit(line, x) | (Bit(line + bpl, x) << 1));
        return TRUE;
    }
    if (bits == 1 && planes == 3)
    {
        ConvertLine1x3(line, out);
        return TRUE;
    }
    if (bits == 1 && planes == 4)
    {
        ConvertLine1x4(line, out);
        return TRUE;
    }
    if (bits == 2 && planes == 1)
    {
        for (int x = 0; x < m_width; ++x)
            out[x] = static_cast<BYTE>(Field2(line, x));
        return TRUE;
    }
    if (bits == 2 && planes == 4)
    {
        ConvertLine2x4(line, out);
        return TRUE;
    }
    if (bits == 4 && planes == 1)
    {
        // The left pixel is the high nibble: 0x5A gives 5, then 10.
        for (int x = 0; x < m_width; ++x)
            out[x] = static_cast<BYTE>((x & 1) ? (line[x >> 1] & 0x0F) : (line[x >> 1] >> 4));
        return TRUE;
    }
    return FALSE;
}

void CPcxDecoder::ConvertLine1x3(const BYTE* line, BYTE* out)
{
    const int bpl = BytesPerPlaneLine();
    // Plane bits 1, 0, 1 give index 1 + 4 = 5.
    for (int x = 0; x < m_width; ++x)
        out[x] = static_cast<BYTE>(Bit(line, x) | (Bit(line + bpl, x) << 1) | (Bit(line + 2 * bpl, x) << 2));
}

void CPcxDecoder::ConvertLine1x4(const BYTE* line, BYTE* out)
{
    const int bpl = BytesPerPlaneLine();
    for (int x = 0; x < m_width; ++x)
        out[x] = static_cast<BYTE>(Bit(line, x) | (Bit(line + bpl, x) << 1) | (Bit(line + 2 * bpl, x) << 2) |
                                   (Bit(line + 3 * bpl, x) << 3));
}

void CPcxDecoder::ConvertLine2x4(const BYTE* line, BYTE* out)
{
    const int bpl = BytesPerPlaneLine();
    // Each plane adds two bits, the first the lowest: fields 3, 0, 1, 2 give 3 + 0 + 16 + 128 =
    // 147.
    for (int x = 0; x < m_width; ++x)
        out[x] = static_cast<BYTE>(Field2(line, x) | (Field2(line + bpl, x) << 2) |
                                   (Field2(line + 2 * bpl, x) << 4) | (Field2(line + 3 * bpl, x) << 6));
}
