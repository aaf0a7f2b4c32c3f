/*
 * Builds small test pictures in memory and encodes them as PCX or BMP bytes, which can then be
 * written to disk. The pictures follow fixed formulas, so a reader's result can be checked pixel
 * by pixel against SheetColour and CellPixelIndex. Both encoders start from a Picture of palette
 * indices and turn it into scan lines. PCX lines then go through run-length packing, while BMP
 * rows are packed raw or as one of two compressed forms. Header fields that depend on the finished
 * length are patched last.
 */
#include "ArtWriter.h"

#include <cstdio>

namespace art
{
namespace
{
// Low byte first, as both formats need. Bits above the lowest 16 are dropped, so a negative int
// cast to unsigned comes out in two's complement.
void Put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Overwrites in place, so bytes at and at + 1 must already exist; WritePcx allocates its whole
// header before calling it.
void Set16(Bytes& b, std::size_t at, unsigned v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// One scan line of a PCX file: the plane lines one after the other.
Bytes PcxLine(const Picture& p, int y, const PcxOptions& o, int bytesPerLine)
{
    // The zero fill gives the padding after the last pixel its value, and the planar branch needs
    // it because it ORs fields into the bytes.
    Bytes line(static_cast<std::size_t>(bytesPerLine) * o.planes, 0);
    for (int plane = 0; plane < o.planes; ++plane)
    {
        std::uint8_t* out = line.data() + static_cast<std::size_t>(plane) * bytesPerLine;
        for (int x = 0; x < p.width; ++x)
        {
            const int index = p.At(x, y);
            // Three planes of 8 bits hold true colour, so the palette is resolved here and the
            // planes carry red, green and blue in that order.
            if (o.bits == 8 && o.planes == 3)
            {
                const Rgb c = p.palette[index];
                out[x] = plane == 0 ? c.r : plane == 1 ? c.g : c.b;
                continue;
            }
            if (o.bits == 8)
            {
                out[x] = static_cast<std::uint8_t>(index);
                continue;
            }
            // Planar layouts take bits-wide fields of the index, plane 0 the lowest.
            const int field = (index >> (plane * o.bits)) & ((1 << o.bits) - 1);
            const int perByte = 8 / o.bits;
            // The leftmost pixel takes the highest bits. With 2 bits per pixel, x = 1 gives 8 - 2
            // * 2 = 4, so the field lands in bits 4 and 5. With 1 bit and four planes, index 5
            // sets its bit in planes 0 and 2 only.
            const int shift = 8 - o.bits * (x % perByte + 1);
            out[x / perByte] = static_cast<std::uint8_t>(out[x / perByte] | (field << shift));
        }
    }
    return line;
}

// A count byte has its top two bits set and the run length in the low six, hence the limit of 63
// per run.
void RunLengthPcx(Bytes& out, const Bytes& data)
{
    std::size_t i = 0;
    while (i < data.size())
    {
        std::size_t n = 1;
        while (i + n < data.size() && data[i + n] == data[i] && n < 63)
            ++n;
        // A lone value of 0xC0 or more would be read as a count, so it gets a count of one: 0xC5
        // becomes C1 C5. Smaller single values stand for themselves.
        if (n > 1 || data[i] >= 0xC0)
            out.push_back(static_cast<std::uint8_t>(0xC0 | n));
        out.push_back(data[i]);
        i += n;
    }
}

// BMP rows are padded to whole 32-bit units. Three pixels at 24 bits are 72 bits, which round up
// to three units, or 12 bytes.
int BmpStride(int width, int bits)
{
    return ((width * bits + 31) / 32) * 4;
}

// Packs one row as count and value pairs mixed with literal stretches. The row 1 2 3 4 4 becomes 0
// 3 1 2 3 0, then 2 4, then the end-of-line mark 0 0.
void Rle8Row(Bytes& out, const std::vector<std::uint8_t>& row)
{
    std::size_t i = 0;
    while (i < row.size())
    {
        std::size_t n = 1;
        while (i + n < row.size() && row[i + n] == row[i] && n < 255)
            ++n;
        if (n >= 2 || row.size() - i < 3)
        {
            out.push_back(static_cast<std::uint8_t>(n));
            out.push_back(row[i]);
            i += n;
            continue;
        }
        // An absolute run up to the next pair of equal bytes.
        std::size_t m = 1;
        while (i + m < row.size() && m < 255 && !(i + m + 1 < row.size() && row[i + m] == row[i + m + 1]))
            ++m;
        // After a zero byte, the values 0, 1 and 2 are escapes for end of line, end of bitmap and
        // a move, so a literal stretch needs at least three bytes. Shorter ones go out as runs of
        // one.
        if (m < 3)
        {
            out.push_back(1);
            out.push_back(row[i]);
            ++i;
            continue;
        }
        out.push_back(0);
        out.push_back(static_cast<std::uint8_t>(m));
        out.insert(out.end(), row.begin() + static_cast<long>(i), row.begin() + static_cast<long>(i + m));
        // Literal data must fill whole 16-bit words; the pad byte is not counted in m.
        if (m & 1)
            out.push_back(0);
        i += m;
    }
    out.push_back(0);
    out.push_back(0);
}

void Rle4Row(Bytes& out, const std::vector<std::uint8_t>& row)
{
    // Encoded runs of two alternating pixels, or absolute runs of up to 254 pixels.
    std::size_t i = 0;
    while (i < row.size())
    {
        // From such a position the literal form takes the rest of the row, up to 254 pixels. The
        // minimum of 4 keeps the count clear of the escape values, and an even count means that
        // the next run starts on a full byte.
        if (row.size() - i >= 4 && (row.size() - i) % 2 == 0 && i % 8 == 4)
        {
            const std::size_t m = std::min<std::size_t>(row.size() - i, 254);
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(m));
            const std::size_t bytes = (m + 1) / 2;
            for (std::size_t k = 0; k < bytes; ++k)
            {
                const int hi = row[i + 2 * k] & 15;
                const int lo = 2 * k + 1 < m ? row[i + 2 * k + 1] & 15 : 0;
                out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
            }
            // The padding goes by bytes, not pixels: 6 pixels fill 3 bytes and need one more, 8
            // pixels fill 4 and need none.
            if (bytes & 1)
                out.push_back(0);
            i += m;
            continue;
        }
        // The run grows while each pixel equals the one two places before it. For 1 2 1 2 1 3 it
        // stops at n = 5 and writes 05 12; the last pixel follows as 01 30.
        std::size_t n = 1;
        while (i + n < row.size() && n < 255 && row[i + n] == row[i + (n & 1)])
            ++n;
        const int hi = row[i] & 15;
        const int lo = n > 1 ? row[i + 1] & 15 : 0;
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
        i += n;
    }
    out.push_back(0);
    out.push_back(0);
}
} // namespace

// Index 255 is the same magenta on every sheet. For the others green depends on the sheet alone,
// and the casts wrap modulo 256: sheet 7 gives 270, stored as 14.
Rgb SheetColour(int sheet, int index)
{
    if (index == 255)
        return Rgb{255, 0, 255};
    return Rgb{static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(37 * sheet + 11),
               static_cast<std::uint8_t>(5 * index + sheet)};
}

// Diagonal stripes of 255 shift with the cell number, so neighbouring cells differ. The final
// modulo keeps the other pixels within 0 to 253, so 255 comes from the stripes alone. Cell 1 at
// (2, 3) gives 16 + 9 = 25.
int CellPixelIndex(int cell, int x, int y)
{
    if ((x + y + cell) % 9 == 0)
        return 255;
    return (16 * cell + (3 * x + y) % 16) % 254;
}

Picture MakeSheet(int sheet, int cellWidth, int cellHeight, int columns, int rows)
{
    Picture p;
    p.width = cellWidth * columns;
    p.height = cellHeight * rows;
    p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
    for (int i = 0; i < 256; ++i)
        p.palette[i] = SheetColour(sheet, i);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
        {
            // Cells are numbered row by row. With 64 x 32 cells in 3 columns, pixel (70, 40) lies
            // in cell 4 at local position (6, 8).
            const int cell = (y / cellHeight) * columns + x / cellWidth;
            p.pixels[static_cast<std::size_t>(y) * p.width + x] =
                static_cast<std::uint8_t>(CellPixelIndex(cell, x % cellWidth, y % cellHeight));
        }
    return p;
}

Picture MakePattern(int width, int height, int bits)
{
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int i = 0; i < 256; ++i)
        p.palette[i] = SheetColour(0, i);
    // Keeps indices within what the depth can store, for example 0 to 15 at 4 bits. From 8 bits
    // up, 254 and 255 stay unused.
    const int count = bits >= 8 ? 254 : 1 << bits;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>((x + 2 * y) % count);
    return p;
}

Bytes WritePcx(const Picture& p, const PcxOptions& o)
{
    // A plane line is rounded up to an even number of bytes before the extra ones are added: 5
    // pixels at 1 bit take 2 bytes.
    const int bytesPerLine = ((p.width * o.bits + 15) / 16) * 2 + o.extraBytesPerLine;
    Bytes out(128, 0);
    out[0] = 10;
    out[1] = static_cast<std::uint8_t>(o.version);
    out[2] = 1;
    out[3] = static_cast<std::uint8_t>(o.bits);
    Set16(out, 4, static_cast<unsigned>(o.xmin));
    Set16(out, 6, static_cast<unsigned>(o.ymin));
    // The window's maximum is inclusive, so a reader gets the width as xmax - xmin + 1.
    Set16(out, 8, static_cast<unsigned>(o.xmin + p.width - 1));
    Set16(out, 10, static_cast<unsigned>(o.ymin + p.height - 1));
    Set16(out, 12, 72);
    Set16(out, 14, 72);
    for (int i = 0; i < 16; ++i)
    {
        out[16 + 3 * i] = p.palette[i].r;
        out[17 + 3 * i] = p.palette[i].g;
        out[18 + 3 * i] = p.palette[i].b;
    }
    // These two overrides replace the red bytes of palette entries 0 and 1, so they must follow
    // the loop above. A negative option leaves the palette byte alone.
    if (o.cgaByte16 >= 0)
        out[16] = static_cast<std::uint8_t>(o.cgaByte16);
    if (o.cgaByte19 >= 0)
        out[19] = static_cast<std::uint8_t>(o.cgaByte19);
    out[65] = static_cast<std::uint8_t>(o.planes);
    Set16(out, 66, static_cast<unsigned>(bytesPerLine));
    Set16(out, 68, static_cast<unsigned>(o.paletteInfo));
    Bytes all;
    for (int y = 0; y < p.height; ++y)
    {
        Bytes line = PcxLine(p, y, o, bytesPerLine);
        // Packing all lines in one go lets a run continue from the end of one line into the next;
        // packing line by line ends every run at the line's edge.
        if (o.runsAcrossLines)
            all.insert(all.end(), line.begin(), line.end());
        else
            RunLengthPcx(out, line);
    }
    if (o.runsAcrossLines)
        RunLengthPcx(out, all);
    // The marker byte 12 and the palette are found by counting back from the end of the file, so
    // nothing may be appended after them.
    if (o.vgaPalette)
    {
        out.push_back(12);
        for (const Rgb& c : p.palette)
        {
            out.push_back(c.r);
            out.push_back(c.g);
            out.push_back(c.b);
        }
    }
    return out;
}

Bytes WriteBmp(const Picture& p, const BmpOptions& o)
{
    const bool core = o.headerSize == 12;
    const bool fields = o.compression == 3;
    // An explicit colour count wins, even above 8 bits. Otherwise only indexed depths get a table,
    // with 2, 16 or 256 entries for 1, 4 or 8 bits.
    int tableCount = o.coloursUsed;
    if (tableCount == 0 && o.bits <= 8)
        tableCount = 1 << o.bits;
    std::uint32_t red = o.redMask, green = o.greenMask, blue = o.blueMask;
    // The default masks, 5-6-5 or 8-8-8, apply only when all three are zero; a single mask set by
    // the caller keeps the others as given.
    if (fields && !red && !green && !blue)
    {
        if (o.bits == 16)
            red = 0xF800, green = 0x07E0, blue = 0x001F;
        else
            red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
    }

    Bytes out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 0); // file size, patched below
    Put32(out, 0);
    Put32(out, 0); // pixel offset, patched below
    Put32(out, static_cast<std::uint32_t>(o.headerSize));
    if (core)
    {
        Put16(out, static_cast<unsigned>(p.width));
        Put16(out, static_cast<unsigned>(p.height));
        Put16(out, 1);
        Put16(out, static_cast<unsigned>(o.bits));
    }
    else
    {
        Put32(out, static_cast<std::uint32_t>(p.width));
        Put32(out, static_cast<std::uint32_t>(o.topDown ? -p.height : p.height));
        Put16(out, 1);
        Put16(out, static_cast<unsigned>(o.bits));
        Put32(out, o.compression);
        Put32(out, 0);
        Put32(out, 2835);
        Put32(out, 2835);
        Put32(out, static_cast<std::uint32_t>(o.coloursUsed));
        Put32(out, 0);
        // The 108-byte header holds the masks itself and is zero-filled to its full size. With the
        // other long headers they follow as 12 separate bytes, and only for compression 3.
        if (o.headerSize == 108)
        {
            Put32(out, red);
            Put32(out, green);
            Put32(out, blue);
            out.resize(14 + 108, 0);
        }
        else if (fields)
        {
            Put32(out, red);
            Put32(out, green);
            Put32(out, blue);
        }
    }
    for (int i = 0; i < tableCount; ++i)
    {
        // The index wraps, so a table longer than 256 entries repeats the palette. Entries are
        // stored blue first, with a fourth byte except after the 12-byte header.
        const Rgb c = p.palette[static_cast<std::size_t>(i) & 255];
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        if (!core)
            out.push_back(0);
    }
    // The filler is not zero, so a reader that skips the offset field and reads straight after the
    // table gets visibly wrong pixels. The offset must be taken after it.
    out.insert(out.end(), static_cast<std::size_t>(o.gap), 0x07);
    const std::uint32_t offset = static_cast<std::uint32_t>(out.size());

    auto rowOrder = [&](int i) { return o.topDown ? i : p.height - 1 - i; };
    if (o.compression == 1 || o.compression == 2)
    {
        for (int i = 0; i < p.height; ++i)
        {
            const int y = p.height - 1 - i;
            std::vector<std::uint8_t> row(p.pixels.begin() + static_cast<long>(y) * p.width,
                                          p.pixels.begin() + static_cast<long>(y + 1) * p.width);
            if (o.compression == 1)
                Rle8Row(out, row);
            else
                Rle4Row(out, row);
        }
        // Ends the bitmap, after the end-of-line mark that the last row already wrote.
        out.push_back(0);
        out.push_back(1);
    }
    else
    {
        const int stride = BmpStride(p.width, o.bits);
        // Scales an 8-bit channel to the width of its mask, rounding to nearest, and moves it into
        // place. For 128 and mask 0x07E0 the shift is 5 and max is 63, giving 32, stored as
        // 0x0400. The mask's bits must be contiguous.
        auto scale = [](std::uint32_t v, std::uint32_t mask)
        {
            // An empty mask has no set bit for the loop below to stop at.
            if (!mask)
                return 0u;
            int shift = 0;
            while (!((mask >> shift) & 1))
                ++shift;
            const std::uint32_t max = mask >> shift;
            return ((v * max + 127) / 255) << shift;
        };
        for (int i = 0; i < p.height; ++i)
        {
            const int y = rowOrder(i);
            Bytes row(static_cast<std::size_t>(stride), 0);
            for (int x = 0; x < p.width; ++x)
            {
                const int index = p.At(x, y);
                const Rgb c = p.palette[index];
                switch (o.bits)
                {
                case 1:
                    row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | ((index & 1) << (7 - x % 8)));
                    break;
                case 4:
                    row[x / 2] = static_cast<std::uint8_t>(row[x / 2] | ((index & 15) << (x % 2 ? 0 : 4)));
                    break;
                case 8:
                    row[x] = static_cast<std::uint8_t>(index);
                    break;
                case 16:
                {
                    // Without masks a 16-bit pixel is 5-5-5 with the top bit clear, made by
                    // dropping the low three bits of each channel.
                    const std::uint32_t w = fields ? scale(c.r, red) | scale(c.g, green) | scale(c.b, blue)
                                                   : (std::uint32_t(c.r >> 3) << 10) |
                                                         (std::uint32_t(c.g >> 3) << 5) | (c.b >> 3);
                    row[2 * x] = static_cast<std::uint8_t>(w);
                    row[2 * x + 1] = static_cast<std::uint8_t>(w >> 8);
                    break;
                }
                case 24:
                    row[3 * x] = c.b;
                    row[3 * x + 1] = c.g;
                    row[3 * x + 2] = c.r;
                    break;
                default:
                {
                    const std::uint32_t w =
                        fields ? scale(c.r, red) | scale(c.g, green) | scale(c.b, blue)
                               : (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
                    for (int k = 0; k < 4; ++k)
                        row[4 * x + k] = static_cast<std::uint8_t>(w >> (8 * k));
                    break;
                }
                }
            }
            out.insert(out.end(), row.begin(), row.end());
        }
    }
    // Only now is the total length known; it goes to byte 2 and the pixel offset to byte 10, both
    // low byte first.
    const std::uint32_t size = static_cast<std::uint32_t>(out.size());
    for (int k = 0; k < 4; ++k)
    {
        out[2 + k] = static_cast<std::uint8_t>(size >> (8 * k));
        out[10 + k] = static_cast<std::uint8_t>(offset >> (8 * k));
    }
    return out;
}

bool WriteFile(const std::string& nativePath, const Bytes& bytes)
{
    std::FILE* f = std::fopen(nativePath.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts too, because buffered data may fail only when flushed.
    return std::fclose(f) == 0 && ok;
}

bool WriteSheetPcx(const std::string& nativePath, int sheet, int cellWidth, int cellHeight, int columns,
                   int rows)
{
    return WriteFile(nativePath, WritePcx(MakeSheet(sheet, cellWidth, cellHeight, columns, rows)));
}
} // namespace art
