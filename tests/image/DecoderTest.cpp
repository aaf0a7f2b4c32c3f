// PCX and BMP decoding: every layout through the art writer, and the hand-made edge cases.
#include "ArtWriter.h"
#include "BmpDecoder.h"
#include "PcxDecoder.h"

#include <gtest/gtest.h>

namespace
{
// Gives the raw palette index, not a colour, with row 0 at the top of the picture, whichever row
// order the file used.
int Pixel(CIndexedImage& image, int x, int y)
{
    return image.GetBitmapHandle()->Row(y)[x];
}

PALETTEENTRY Entry(const CIndexedImage& image, int i)
{
    // Zeroed first, so an index the palette does not fill reads as black instead of leftover stack
    // bytes.
    PALETTEENTRY e{};
    image.GetPalette().GetPaletteEntries(static_cast<UINT>(i), 1, &e);
    return e;
}

// The flags byte of the entry is not compared; only the three channels count.
bool SameColour(const PALETTEENTRY& e, art::Rgb c)
{
    return e.peRed == c.r && e.peGreen == c.g && e.peBlue == c.b;
}

// Every pixel decodes to the index the picture holds.
void ExpectIndices(CIndexedImage& image, const art::Picture& p, const char* what)
{
    // The load and size checks come before the loops because the loops read pixels up to the
    // picture's own width and height. A failing ASSERT leaves just this helper; the calling test
    // goes on with its next statement.
    ASSERT_TRUE(image.IsLoaded()) << what;
    ASSERT_EQ(image.GetWidth(), p.width) << what;
    ASSERT_EQ(image.GetHeight(), p.height) << what;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
        {
            // A stored 254 is expected back as 255, the transparent index, and every other value
            // unchanged. Sheets that contain 254 therefore need no special picture.
            const int want = p.At(x, y) == 254 ? 255 : p.At(x, y);
            ASSERT_EQ(Pixel(image, x, y), want) << what << " at " << x << "," << y;
        }
}

// Every pixel decodes to the nearest halftone entry of its colour, 254 left out (it turns
// transparent after a decode).
// quantize: the colour as the file stores it.
void ExpectNearest(
    CIndexedImage& image, const art::Picture& p, const char* what,
    art::Rgb (*quantize)(art::Rgb) = [](art::Rgb c) { return c; })
{
    ASSERT_TRUE(image.IsLoaded()) << what;
    PALETTEENTRY halftone[256];
    // The expected palette is fetched from the same source the true-colour decoders are meant to
    // use, so the table is not repeated in the test.
    GetHalftoneEntries(halftone);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
        {
            // The loss of precision is applied before the search: a 16-bit file can only give back
            // the rounded colour, and its nearest entry may differ from that of the original one.
            const art::Rgb c = quantize(p.ColourAt(x, y));
            // Red goes in the high byte, 0x00RRGGBB. Pure red is 0xFF0000 here, the reverse of the
            // byte order of a Win32 COLORREF.
            const DWORD rgb = (DWORD(c.r) << 16) | (DWORD(c.g) << 8) | c.b;
            // The expectation comes from NearestRgbIndex itself, so a mismatch points at channel
            // order, row layout or bit expansion in the decoder rather than at the search. The
            // last argument is the entry the search must not return.
            ASSERT_EQ(Pixel(image, x, y), static_cast<int>(NearestRgbIndex(halftone, 256, rgb, 254)))
                << what << " at " << x << "," << y;
        }
}

// Works for both decoders because they share the LoadFromMemory signature: data, a name, then the
// size. The comparison with FALSE turns its result into a bool for the gtest macros.
template <typename Decoder> bool Decode(Decoder& d, const art::Bytes& b)
{
    return d.LoadFromMemory(b.data(), "test", b.size()) != FALSE;
}
} // namespace

TEST(PcxDecoder, EveryLayoutDecodesItsIndices)
{
    struct Case
    {
        int bits, planes, version;
        bool vga;
    } cases[] = {{1, 1, 5, false}, {1, 2, 5, false}, {1, 3, 5, false}, {1, 4, 5, false}, {2, 1, 5, true},
                 {2, 1, 3, false}, {2, 4, 5, false}, {4, 1, 3, false}, {4, 1, 5, true},  {8, 1, 5, true}};
    for (const Case& c : cases)
    {
        // Planes multiply the depth of an index: 1 bit in 3 planes gives 3 bits and 8 colours,
        // while 2 bits in 4 planes already gives 8 bits and takes the sheet picture. The pattern
        // is 13 pixels wide so that rows of the small depths end inside a byte.
        const int indexBits = c.bits * c.planes;
        art::Picture p = indexBits >= 8 ? art::MakeSheet(3, 7, 5, 3, 2) : art::MakePattern(13, 6, indexBits);
        art::PcxOptions o;
        o.bits = c.bits;
        o.planes = c.planes;
        o.version = c.version;
        o.vgaPalette = c.vga;
        // Lines are longer than the pixels need, so a decoder that works out the line length from
        // the width instead of reading it from the header drifts by two bytes with each line.
        o.extraBytesPerLine = 2;
        CPcxDecoder d;
        const std::string what =
            std::to_string(c.bits) + "x" + std::to_string(c.planes) + " v" + std::to_string(c.version);
        ASSERT_TRUE(Decode(d, art::WritePcx(p, o))) << what;
        // The jump also skips the index check, so for this layout the loop proves only that the
        // file loads.
        if (c.bits == 2 && c.version < 5)
            continue; // CGA colours are checked below
        ExpectIndices(d, p, what.c_str());
        // Files with several planes of less than 8 bits, and 4-bit files before version 5, take 16
        // colours from the header. The 2x4 layout counts here too, although its indices have 8
        // bits.
        const bool ega = c.planes > 1 && c.bits < 8 ? true : c.bits == 4 && c.version < 5;
        // How many entries can be compared with the picture. One bit in one plane gives 0, as its
        // palette is fixed and tested separately; header palettes give 16 even when fewer indices
        // occur; 8 bits give 254, which leaves out the two entries tied to transparency; 2 bits
        // with a 256-colour block give 1 << 2 = 4.
        const int shown = c.bits == 1 && c.planes == 1 ? 0 : ega ? 16 : indexBits >= 8 ? 254 : 1 << indexBits;
        for (int i = 0; i < shown; ++i)
            EXPECT_TRUE(SameColour(Entry(d, i), p.palette[i])) << what << " entry " << i;
    }
}

TEST(PcxDecoder, PalettesOfTheSmallLayouts)
{
    // One bit in one plane ignores the picture's colours: 0 must be black and 1 white. One channel
    // of each entry is sampled.
    art::Picture p = art::MakePattern(8, 2, 1);
    CPcxDecoder mono;
    ASSERT_TRUE(Decode(mono, art::WritePcx(p, {.bits = 1, .planes = 1, .vgaPalette = false})));
    EXPECT_EQ(Entry(mono, 1).peRed, 255);
    EXPECT_EQ(Entry(mono, 0).peGreen, 0);
    EXPECT_EQ(Entry(mono, 255).peBlue, 255);

    struct Cga
    {
        // Values for header bytes 16 and 19, which choose the CGA colours. Byte 16 sets entry 0
        // and byte 19 the set used for the others: 0x00 gives cyan and white, 0x60 green and dark
        // yellow, 0x80 greys.
        int b16, b19;
        // Entry 2 is not compared. In the grey case cyan weighs 0.587 * 255 + 0.114 * 255 =
        // 178.755 and is expected as 178, so the fraction is dropped; white comes out as 254.
        PALETTEENTRY e0, e1, e3;
    } cgas[] = {{0x70, 0x00, {255, 255, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0}},
                {0xC0, 0x60, {128, 0, 0, 0}, {0, 128, 0, 0}, {128, 128, 0, 0}},
                {0x70, 0x80, {254, 254, 254, 0}, {178, 178, 178, 0}, {254, 254, 254, 0}}}; // grey
    for (const Cga& c : cgas)
    {
        CPcxDecoder d;
        // Version 3 without a palette block at the end leaves the header as the only source of
        // colours.
        ASSERT_TRUE(Decode(
            d, art::WritePcx(
                   art::MakePattern(8, 2, 2),
                   {.bits = 2, .version = 3, .vgaPalette = false, .cgaByte16 = c.b16, .cgaByte19 = c.b19})));
        for (auto [i, want] : {std::pair{0, c.e0}, std::pair{1, c.e1}, std::pair{3, c.e3}})
        {
            const PALETTEENTRY e = Entry(d, i);
            EXPECT_EQ(e.peRed, want.peRed) << i;
            EXPECT_EQ(e.peGreen, want.peGreen) << i;
            EXPECT_EQ(e.peBlue, want.peBlue) << i;
        }
    }
}

TEST(PcxDecoder, TrueColourPlanesUseTheHalftonePalette)
{
    art::Picture p = art::MakeSheet(1, 6, 4, 2, 2);
    CPcxDecoder d;
    ASSERT_TRUE(Decode(d, art::WritePcx(p, {.bits = 8, .planes = 3, .vgaPalette = false})));
    PALETTEENTRY halftone[256];
    GetHalftoneEntries(halftone);
    // Two sampled entries show that the palette is the halftone one; the pixel check below would
    // not notice a wrong palette, since it compares indices only.
    EXPECT_EQ(Entry(d, 43).peGreen, halftone[43].peGreen);
    EXPECT_EQ(Entry(d, 215).peRed, halftone[215].peRed);
    ExpectNearest(d, p, "8x3");
}

TEST(PcxDecoder, HeaderOffsetsRunsAndGrey)
{
    art::Picture p = art::MakeSheet(2, 100, 50, 1, 1);
    // The size is the difference of the corners plus one, not the far corner itself. With an
    // origin of 7,300 the corner is 106,349, and 349 needs the high byte of its field as well.
    for (auto [xmin, ymin] : {std::pair{0, 0}, std::pair{7, 300}})
    {
        CPcxDecoder offset;
        ASSERT_TRUE(Decode(offset, art::WritePcx(p, {.xmin = xmin, .ymin = ymin})));
        ExpectIndices(offset, p, "100x50");
    }

    // One run of 24 bytes over four lines of 6, then runs that end inside the next line.
    art::Picture flat = art::MakePattern(6, 6, 8);
    // Of the 36 pixels, 24 are 7, the next 5 are 3 and the last 7 are 200. The run of 200 starts
    // on the last pixel of the fifth line and fills the sixth. 200 is 0xC8, a value that has to be
    // written as a run because its top two bits mark a count.
    for (std::size_t i = 0; i < flat.pixels.size(); ++i)
        flat.pixels[i] = i < 24 ? 7 : i < 29 ? 3 : 200;
    CPcxDecoder across;
    ASSERT_TRUE(Decode(across, art::WritePcx(flat, {.runsAcrossLines = true})));
    ExpectIndices(across, flat, "runs across lines");

    CPcxDecoder grey;
    art::Picture g = art::MakeSheet(0, 4, 4, 1, 1);
    // These colours are grey already, yet the expected values are one lower, 89 and 254. That
    // shows the entries go through the grey conversion instead of being copied, and fixes how it
    // rounds.
    g.palette[10] = {90, 90, 90};
    g.palette[11] = {255, 255, 255};
    ASSERT_TRUE(Decode(grey, art::WritePcx(g, {.paletteInfo = 2})));
    EXPECT_EQ(Entry(grey, 10).peRed, 89);
    EXPECT_EQ(Entry(grey, 10).peBlue, 89);
    EXPECT_EQ(Entry(grey, 11).peGreen, 254);
    // The grey is in the palette entries themselves, so the image's effect value has to stay 0.
    EXPECT_EQ(grey.GetEffect(), 0);
}

// A hand-made 8-bit file: header, the given code bytes and a palette block.
art::Bytes HandPcx(int width, int height, int bits, const art::Bytes& codes, int bytesPerLine = -1,
                   bool palette = true)
{
    // The zeros also put the origin at 0,0, so the far corner written below is simply width - 1
    // and height - 1.
    art::Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = static_cast<std::uint8_t>(bits);
    b[8] = static_cast<std::uint8_t>(width - 1);
    b[9] = static_cast<std::uint8_t>((width - 1) >> 8);
    b[10] = static_cast<std::uint8_t>(height - 1);
    b[11] = static_cast<std::uint8_t>((height - 1) >> 8);
    b[65] = 1;
    // A negative argument means the smallest length that holds the row: 4 pixels of 2 bits give (8
    // + 7) / 8 = 1 byte. An explicit value lets a test claim a line that does not fit the width.
    const int bpl = bytesPerLine >= 0 ? bytesPerLine : (width * bits + 7) / 8;
    b[66] = static_cast<std::uint8_t>(bpl);
    b[67] = static_cast<std::uint8_t>(bpl >> 8);
    b.insert(b.end(), codes.begin(), codes.end());
    if (palette)
    {
        // Marker 12 followed by 768 colour bytes, 769 in all at the very end of the file. Without
        // it the file stops right after the codes.
        b.push_back(12);
        for (int i = 0; i < 256; ++i)
        {
            b.push_back(static_cast<std::uint8_t>(i));
            b.push_back(static_cast<std::uint8_t>(i));
            b.push_back(static_cast<std::uint8_t>(255 - i));
        }
    }
    return b;
}

TEST(PcxDecoder, HandMadeCodes)
{
    struct Case
    {
        const char* what;
        int width, height, bits;
        // A byte with both top bits set is a count in its low six bits, and the next byte is the
        // value. So 0xC0 0x33 writes nothing, 0xBF is the largest literal, and 254 needs 0xC1
        // before it. Packed fields are read from the high bits down: 0x1B is 00 01 10 11, giving
        // 0, 1, 2, 3.
        art::Bytes codes;
        // A run does not stop at the end of a line. With 3 pixels per line, 0x01 0xC4 0x09 0x02
        // gives 1, 9, 9 and then 9, 9, 2: two of the four nines belong to the second line.
        std::vector<int> pixels; // rows top first
    } cases[] = {
        {"empty run and literal 0xBF", 3, 1, 8, {0xC0, 0x33, 0x05, 0xBF, 0xC1, 0x09}, {5, 0xBF, 9}},
        {"2-bit fields", 4, 1, 2, {0x1B}, {0, 1, 2, 3}},
        {"4-bit nibbles", 2, 1, 4, {0x5A}, {5, 10}},
        {"index 254 becomes transparent", 2, 1, 8, {0xC1, 0xFE, 0x01}, {255, 1}},
        {"run continues in the next line", 3, 2, 8, {0x01, 0xC4, 0x09, 0x02}, {1, 9, 9, 9, 9, 2}},
        {"run over three lines", 2, 4, 8, {0x04, 0xC6, 0x06, 0xC0, 0x00, 0x05}, {4, 6, 6, 6, 6, 6, 6, 5}},
    };
    for (const Case& c : cases)
    {
        CPcxDecoder d;
        ASSERT_TRUE(Decode(d, HandPcx(c.width, c.height, c.bits, c.codes))) << c.what;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(Pixel(d, x, y), c.pixels[static_cast<std::size_t>(y * c.width + x)])
                    << c.what << " at " << x << "," << y;
    }
}

TEST(PcxDecoder, RefusesBadFiles)
{
    art::Bytes good = art::WritePcx(art::MakeSheet(0, 4, 4, 2, 2));
    art::Bytes badMarker = good;
    // The marker sits 769 bytes before the end: one byte for itself and 768 for the colours.
    badMarker[badMarker.size() - 769] = 11;
    art::Bytes badMaker = good;
    badMaker[0] = 11;
    art::Bytes badEncoding = good;
    badEncoding[2] = 0;
    art::Bytes badLayout = good;
    badLayout[65] = 2;
    art::Bytes inverted = good;
    // Width becomes 0 - 5 + 1 = -4, which must be refused before it is used as a size.
    inverted[8] = 0; // xmax below xmin
    inverted[4] = 5;
    struct Case
    {
        const char* what;
        // The hand-made cases each break one rule: 9 pixels in a line of 8 bytes; a count, 0xC3,
        // whose value byte is missing after a complete first row; 65535 by 65535 pixels claimed by
        // two code bytes; and a complete picture of 130 bytes that is too short to hold the
        // 769-byte palette block.
        art::Bytes bytes;
    } cases[] = {
        {"short header", art::Bytes(good.begin(), good.begin() + 100)},
        {"wrong palette marker", badMarker},
        {"manufacturer", badMaker},
        {"encoding", badEncoding},
        {"bits and planes", badLayout},
        {"no width", inverted},
        {"plane line too short", HandPcx(9, 1, 8, {1, 2, 3, 4, 5, 6, 7, 8}, 8)},
        {"input ends inside a line", HandPcx(8, 2, 8, {0xC8, 1, 0xC3}, -1, false)},
        {"huge size for the data", HandPcx(0xFFFF, 0xFFFF, 8, {0xFF, 1}, 0xFFFF)},
        {"no room for the palette block", HandPcx(2, 1, 8, {1, 2}, -1, false)},
    };
    for (const Case& c : cases)
    {
        // A new decoder for each case, so the IsLoaded check cannot see a picture left by an
        // earlier one.
        CPcxDecoder d;
        EXPECT_FALSE(Decode(d, c.bytes)) << c.what;
        EXPECT_FALSE(d.IsLoaded()) << c.what;
    }
}

TEST(BmpDecoder, EveryLayoutDecodes)
{
    struct Case
    {
        // Header size 12 is the old core header, 40 the usual info header and 108 the version 4
        // header. Compression 0 is plain rows, 1 and 2 are run lengths for 8 and 4 bits, and 3
        // means channel masks.
        int header, bits;
        std::uint32_t compression;
        bool topDown;
        // Set for the depths above 8 bits, where the file stores colours and the index has to be
        // found by a search; the other layouts must give back their indices exactly.
        bool nearest;
    } cases[] = {{40, 1, 0, false, false}, {40, 4, 0, false, false},  {40, 8, 0, false, false},
                 {40, 8, 0, true, false},  {12, 1, 0, false, false},  {12, 4, 0, false, false},
                 {12, 8, 0, false, false}, {108, 8, 0, false, false}, {40, 8, 1, false, false},
                 {40, 4, 2, false, false}, {40, 16, 0, false, true},  {40, 24, 0, false, true},
                 {40, 24, 0, true, true},  {12, 24, 0, false, true},  {40, 32, 0, false, true},
                 {40, 16, 3, false, true}, {40, 32, 3, true, true},   {108, 16, 3, false, true},
                 {108, 32, 3, false, true}};
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.header) + "/" + std::to_string(c.bits) + "/" +
                                 std::to_string(c.compression) + (c.topDown ? " top-down" : "");
        // A width of 11 makes the small depths pad their rows: 1 bit needs 2 bytes and 4 bits need
        // 6, while a BMP row takes a multiple of 4.
        art::Picture p = c.bits >= 8 ? art::MakeSheet(4, 9, 5, 3, 2) : art::MakePattern(11, 5, c.bits);
        art::BmpOptions o;
        o.headerSize = c.header;
        o.bits = c.bits;
        o.compression = c.compression;
        o.topDown = c.topDown;
        CBmpDecoder d;
        ASSERT_TRUE(Decode(d, art::WriteBmp(p, o))) << what;
        if (c.nearest && c.bits == 16 && c.compression == 0)
            ExpectNearest(d, p, what.c_str(),
                          [](art::Rgb v)
                          {
                              // Without masks each channel has 5 bits, and the expected expansion
                              // is a plain shift that leaves the low three bits zero. 255
                              // therefore comes back as 248, not 255.
                              return art::Rgb{static_cast<std::uint8_t>(v.r & 0xF8),
                                              static_cast<std::uint8_t>(v.g & 0xF8),
                                              static_cast<std::uint8_t>(v.b & 0xF8)};
                          });
        else if (c.nearest && c.bits == 16)
            ExpectNearest(d, p, what.c_str(),
                          [](art::Rgb v)
                          {
                              // With masks a channel is rounded to its own maximum and scaled back
                              // to 255, so full white survives. For 200 and 5 bits: (6200 + 127) /
                              // 255 = 24, then (6120 + 15) / 31 = 197. Green has 6 bits, hence 63.
                              auto q = [](int value, int max) {
                                  return static_cast<std::uint8_t>(
                                      (((value * max + 127) / 255) * 255 + max / 2) / max);
                              };
                              return art::Rgb{q(v.r, 31), q(v.g, 63), q(v.b, 31)};
                          });
        else if (c.nearest)
            ExpectNearest(d, p, what.c_str());
        else
            ExpectIndices(d, p, what.c_str());
    }
}

TEST(BmpDecoder, PalettesAndRowLayout)
{
    // 24 bits, no colours used: the halftone palette.
    art::Picture p = art::MakeSheet(1, 3, 2, 1, 1);
    CBmpDecoder halftone;
    ASSERT_TRUE(Decode(halftone, art::WriteBmp(p, {.bits = 24})));
    PALETTEENTRY ht[256];
    GetHalftoneEntries(ht);
    EXPECT_EQ(Entry(halftone, 100).peGreen, ht[100].peGreen);

    // 8 bits with colours used 16: those colours, black, and the key at 255.
    art::Picture q = art::MakePattern(6, 3, 4);
    CBmpDecoder sixteen;
    ASSERT_TRUE(Decode(sixteen, art::WriteBmp(q, {.bits = 8, .coloursUsed = 16})));
    EXPECT_TRUE(SameColour(Entry(sixteen, 15), q.palette[15]));
    // Index 16 is the first one past the file's table. Entry 255 holds the key colour although the
    // file supplies no such entry.
    EXPECT_TRUE(SameColour(Entry(sixteen, 16), art::Rgb{0, 0, 0}));
    EXPECT_TRUE(SameColour(Entry(sixteen, 255), art::Rgb{255, 0, 255}));
    ExpectIndices(sixteen, q, "colours used 16");

    // A true-colour table of more than 256 entries is skipped; the halftone palette is used.
    CBmpDecoder skipped;
    // The 300 entries still take 1200 bytes in front of the pixels. A decoder that ignored the
    // table without stepping over it would read colours as pixel rows.
    ASSERT_TRUE(Decode(skipped, art::WriteBmp(p, {.bits = 24, .coloursUsed = 300})));
    ExpectNearest(skipped, p, "24 bits, 300 colours used");

    // The pixels are read from the end of the colour table, whatever the pixel offset says.
    art::Picture r = art::MakeSheet(0, 8, 3, 1, 1);
    CBmpDecoder gap;
    // Rows here are exactly 8 bytes, so a gap of 8 bytes shifts the picture by one whole row and
    // leaves the columns in place.
    ASSERT_TRUE(Decode(gap, art::WriteBmp(r, {.bits = 8, .gap = 8})));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(Pixel(gap, x, 2), 7); // the gap's bytes form the bottom row
    // Rows are stored bottom first, so after the gap the picture's last row, 2, lands on row 1,
    // and its top row is never read.
    EXPECT_EQ(Pixel(gap, 3, 1), r.At(3, 2));
}

// Builds a file around arbitrary pixel bytes by patching the header of a 1 by 1 picture. The size
// and pixel offset fields keep the values of that small file, which works because the decoder
// takes the pixels from the end of the colour table.
art::Bytes HandBmp(int width, int height, int bits, std::uint32_t compression, const art::Bytes& pixels)
{
    art::Picture p = art::MakePattern(1, 1, 8);
    art::Bytes b = art::WriteBmp(p, {.bits = 8});
    // Cuts off the pixel row of the small picture and keeps the file header, the info header and
    // 256 colours of 4 bytes, so the given bytes follow the table directly.
    b.resize(14 + 40 + 1024);
    auto put32 = [&](std::size_t at, std::uint32_t v)
    {
        for (int k = 0; k < 4; ++k)
            b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    put32(18, static_cast<std::uint32_t>(width));
    // A negative height passes through the cast as two's complement, so -1 is stored as 0xFFFFFFFF
    // and marks a top-down file.
    put32(22, static_cast<std::uint32_t>(height));
    b[28] = static_cast<std::uint8_t>(bits);
    put32(30, compression);
    if (bits == 4)
    {
        // A 4-bit file has 16 colours, so both the count and the table shrink, to 64 bytes. If the
        // longer table stayed, its remaining bytes would be decoded as the start of the stream.
        put32(46, 16);
        b.resize(14 + 40 + 64);
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

TEST(BmpDecoder, RunLengthStreams)
{
    struct Case
    {
        const char* what;
        int width, height, bits;
        // Pairs of count and value; a count of 0 is an escape, followed by 0 for end of line, 1
        // for end of picture, 2 for a move right and up, or a larger number of literal pixels.
        // Literals are padded to an even number of bytes, which the 0xEE bytes stand in for: 5
        // pixels of 4 bits take 3 bytes and one pad, while 3 pixels take 2 and none.
        art::Bytes codes;
        // Streams start with the bottom row, so the first codes describe the last entry here.
        // Pixels no code touches are 0. In the clipped case the run of 200 fills just the two
        // bottom pixels, and the run after the move of 250,250 leaves no trace.
        std::vector<std::vector<int>> rows; // top row first
    } cases[] = {
        {"rle8 lines", 4, 2, 8, {3, 7, 0, 0, 2, 9, 0, 1, 5, 5}, {{9, 9, 0, 0}, {7, 7, 7, 0}}},
        {"rle8 odd absolute run pads", 4, 1, 8, {0, 3, 1, 2, 3, 0xEE, 1, 4, 0, 1}, {{1, 2, 3, 4}}},
        {"rle8 even absolute run does not", 5, 1, 8, {0, 4, 1, 2, 3, 4, 1, 6, 0, 1}, {{1, 2, 3, 4, 6}}},
        {"rle8 delta", 3, 2, 8, {0, 2, 1, 1, 2, 8, 0, 1}, {{0, 8, 8}, {0, 0, 0}}},
        {"rle8 writes are clipped", 2, 2, 8, {200, 3, 0, 2, 250, 250, 9, 4, 0, 1}, {{0, 0}, {3, 3}}},
        {"rle8 without end code", 2, 1, 8, {1, 6}, {{6, 0}}},
        {"rle4 runs and absolute", 6, 1, 4, {3, 0x12, 0, 3, 0x34, 0x50, 0, 1}, {{1, 2, 1, 3, 4, 5}}},
        {"rle4 absolute run of 3 bytes pads",
         7,
         1,
         4,
         {0, 5, 0x12, 0x34, 0x50, 0xEE, 2, 0x67, 0, 1},
         {{1, 2, 3, 4, 5, 6, 7}}},
        {"rle4 delta and end of line",
         3,
         2,
         4,
         {0, 2, 1, 0, 2, 0x88, 0, 0, 1, 0x30, 0, 1},
         {{3, 0, 0}, {0, 8, 8}}},
    };
    for (const Case& c : cases)
    {
        CBmpDecoder d;
        // The compression value has to match the depth: 1 for 8 bits, 2 for 4 bits.
        ASSERT_TRUE(Decode(d, HandBmp(c.width, c.height, c.bits, c.bits == 8 ? 1 : 2, c.codes))) << c.what;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(Pixel(d, x, y), c.rows[y][x]) << c.what << " at " << x << "," << y;
    }
}

TEST(BmpDecoder, RefusesBadFiles)
{
    art::Bytes good = art::WriteBmp(art::MakeSheet(0, 4, 4, 1, 1), {.bits = 8});
    art::Bytes noMagic = good;
    noMagic[0] = 'X';
    art::Bytes headerSize = good;
    headerSize[14] = 64;
    // A single missing byte in the last stored row is enough for a refusal.
    art::Bytes shortRows(good.begin(), good.end() - 1);
    art::Bytes badBits = good;
    badBits[28] = 7;
    struct Case
    {
        const char* what;
        // The huge run-length claim cannot be refused for its short stream, because a short stream
        // is valid, as SparseRunLengthPicture shows; the claimed size itself has to be the reason.
        // For plain rows, 0x7FFFFFFF * 8 bits does not fit in 32 bits, so a wrapped row size must
        // not pass as a small one.
        art::Bytes bytes;
    } cases[] = {
        {"no BM", noMagic},
        {"unknown header size", headerSize},
        {"rows missing", shortRows},
        {"table missing", art::Bytes(good.begin(), good.begin() + 300)},
        {"unsupported depth", badBits},
        {"rle8 with 4 bits", HandBmp(2, 1, 4, 1, {1, 1, 0, 1})},
        {"top-down run-length file", HandBmp(2, -1, 8, 1, {2, 1, 0, 1})},
        {"huge run-length claim", HandBmp(0x7FFFFFF, 0x7FFFFFF, 8, 1, {0, 1})},
        {"huge rows claim", HandBmp(0x7FFFFFFF, 0x7FFFFFFF, 8, 0, {1, 2, 3, 4})},
        {"zero width", HandBmp(0, 1, 8, 0, {1, 2, 3, 4})},
    };
    for (const Case& c : cases)
    {
        CBmpDecoder d;
        EXPECT_FALSE(Decode(d, c.bytes)) << c.what;
    }
}

// Greys 240..255 of true-colour pictures: the halftone greys nearby are 235 (252), 242 (253),
// 248 (254, transparent after a decode) and white (215). None of them turns into a hole.
TEST(TrueColour, LightGreysStayVisible)
{
    art::Picture p;
    p.width = 16;
    p.height = 1;
    for (int i = 0; i < 16; ++i)
    {
        // Pixel i uses entry i, so column x of the decoded row holds grey 240 + x.
        p.pixels.push_back(static_cast<std::uint8_t>(i));
        const auto v = static_cast<std::uint8_t>(240 + i);
        p.palette[static_cast<std::size_t>(i)] = art::Rgb{v, v, v};
    }
    struct Case
    {
        const char* what;
        art::Bytes file;
        bool pcx;
    } cases[] = {
        {"bmp 24", art::WriteBmp(p, {.bits = 24}), false},
        {"bmp 32", art::WriteBmp(p, {.bits = 32}), false},
        {"bmp 32 bit fields", art::WriteBmp(p, {.bits = 32, .compression = 3}), false},
        {"pcx 8 x 3", art::WritePcx(p, {.bits = 8, .planes = 3, .vgaPalette = false}), true},
    };
    for (const Case& c : cases)
    {
        CBmpDecoder bmp;
        CPcxDecoder pcx;
        // The cast on one side makes both branches refer to the common base class, so image is the
        // decoder itself and sees what the load on the next line does.
        CIndexedImage& image = c.pcx ? static_cast<CIndexedImage&>(pcx) : bmp;
        ASSERT_TRUE(c.pcx ? Decode(pcx, c.file) : Decode(bmp, c.file)) << c.what;
        // 248 is 6 away from 242 and 7 from 255, so it takes entry 253; 249 is the first grey
        // nearer to white. If entry 254 were allowed, greys such as 248 would match it exactly and
        // vanish.
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(Pixel(image, x, 0), 240 + x <= 248 ? 253 : 215) << c.what << " grey " << 240 + x;
    }
}

// A run-length stream far shorter than its picture: a delta, one run and the end code.
TEST(BmpDecoder, SparseRunLengthPicture)
{
    for (int bits : {8, 4})
    {
        CBmpDecoder d;
        // Eight bytes describe six million pixels, so the decoder may not demand a stream in
        // proportion to the size. The move goes 10 right and 5 up from the bottom row: 1999 - 5 =
        // 1994.
        ASSERT_TRUE(Decode(d, HandBmp(3000, 2000, bits, bits == 8 ? 1 : 2, {0, 2, 10, 5, 2, 0x99, 0, 1})))
            << bits;
        ASSERT_EQ(d.GetWidth(), 3000);
        ASSERT_EQ(d.GetHeight(), 2000);
        const int run = bits == 8 ? 0x99 : 9; // one byte, or its two nibbles
        EXPECT_EQ(Pixel(d, 10, 1994), run) << bits;
        EXPECT_EQ(Pixel(d, 11, 1994), run) << bits;
        // The neighbours of the run, the row where the stream began and the far corner must be 0,
        // so skipped pixels are cleared rather than left undefined.
        EXPECT_EQ(Pixel(d, 12, 1994), 0) << bits;
        EXPECT_EQ(Pixel(d, 10, 1999), 0) << bits;
        EXPECT_EQ(Pixel(d, 2999, 0), 0) << bits;
    }
}

// A channel mask of all 32 bits: 0x80000000 is red 128 (nearest level 153, index 108), all bits
// set with green and blue at their maximum too is white (215).
TEST(BmpDecoder, ChannelMaskOfTheWholePixel)
{
    // Two pixels of 32 bits fill the row without padding, so they are the last 8 bytes of the file
    // and can be patched from its end.
    art::Picture p = art::MakePattern(2, 1, 1);
    art::Bytes b = art::WriteBmp(p, {.bits = 32, .compression = 3});
    auto put32 = [&](std::size_t at, std::uint32_t v)
    {
        for (int k = 0; k < 4; ++k)
            b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    // The red mask overlaps the other two, so each channel has to be cut out of the whole pixel
    // separately. Scaling a 32-bit red value by 255 also needs more than 32 bits.
    put32(54, 0xFFFFFFFFu); // red, green and blue masks after the 40-byte header
    put32(58, 0x0000FF00u);
    put32(62, 0x000000FFu);
    // Only the top bit is set, outside the green and blue masks, so those channels are 0 and red
    // is about half of its range.
    put32(b.size() - 8, 0x80000000u);
    put32(b.size() - 4, 0xFFFFFFFFu);
    CBmpDecoder d;
    ASSERT_TRUE(Decode(d, b));
    EXPECT_EQ(Pixel(d, 0, 0), 108);
    EXPECT_EQ(Pixel(d, 1, 0), 215);
}
