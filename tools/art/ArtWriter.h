#pragma once
// Synthetic art: indexed pictures whose colours encode sheet, cell and index, written as PCX
// or BMP files of any layout the decoders read.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace art
{
using Bytes = std::vector<std::uint8_t>;

struct Rgb
{
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// An indexed picture, rows top first.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<Rgb, 256> palette{};
    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rgb ColourAt(int x, int y) const { return palette[At(x, y)]; }
};

// Palette entry index of sheet: red = index, green = 37 sheet + 11, blue = 5 index + sheet
// (bytes); entry 255 is the key colour (255, 0, 255), which no other entry equals.
Rgb SheetColour(int sheet, int index);
// The index of pixel (x, y) of cell: 255 (transparent) where (x + y + cell) % 9 == 0, else
// (16 cell + (3 x + y) % 16) % 254, never 254.
int CellPixelIndex(int cell, int x, int y);
// A sheet of columns x rows cells, cell n at column n % columns, row n / columns.
Picture MakeSheet(int sheet, int cellWidth, int cellHeight, int columns, int rows);
// A picture of indices below 2^bits: index (x + 2 y) % 2^bits, palette of sheet 0.
Picture MakePattern(int width, int height, int bits);

struct PcxOptions
{
    int bits = 8;   // bits per pixel per plane
    int planes = 1; // 8 x 3 writes the palette colours as red, green and blue planes
    int version = 5;
    int xmin = 0;
    int ymin = 0;
    int extraBytesPerLine = 0;    // plane lines longer than needed
    int paletteInfo = 1;          // 2: grey scale
    bool vgaPalette = true;       // append the 769-byte palette block
    bool runsAcrossLines = false; // let runs continue from one scan line into the next
    int cgaByte16 = -1;           // >= 0: header bytes 16 and 19 (CGA palette bits)
    int cgaByte19 = -1;
};
Bytes WritePcx(const Picture& picture, const PcxOptions& options = {});

struct BmpOptions
{
    int headerSize = 40;           // 12, 40 or 108
    int bits = 8;                  // 1, 4, 8, 16, 24, 32
    std::uint32_t compression = 0; // 0 RGB, 1 RLE8, 2 RLE4, 3 bit fields
    bool topDown = false;
    int coloursUsed = 0;                                    // 0: the full table for 1..8 bits, none for more
    int gap = 0;                                            // bytes between the colour table and the pixels
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0; // bit fields (0: 5-6-5 or 8-8-8)
};
Bytes WriteBmp(const Picture& picture, const BmpOptions& options = {});

bool WriteFile(const std::string& nativePath, const Bytes& bytes);
// MakeSheet written as an 8-bit PCX file.
bool WriteSheetPcx(const std::string& nativePath, int sheet, int cellWidth, int cellHeight, int columns,
                   int rows);
} // namespace art
