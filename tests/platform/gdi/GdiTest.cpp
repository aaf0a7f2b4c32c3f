// The drawing layer: palettes, raster operations, format conversions, clipping, lines, text.
#include "DC.h"
#include "Palette.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// A memory context with a fresh bitmap of the given depth selected.
struct Surface
{
    // Makes a w by h bitmap and selects it. At 8 bits entry i of the colour table is RGB(i, 255 -
    // i, i), so each index has its own colour and can be told from the pixel read back. The fill
    // argument plays no part at 8 bits, where pixels are set through Dib().
    Surface(int w, int h, int bits, COLORREF fill = RGB(0, 0, 0))
    {
        dc.CreateCompatibleDC(nullptr);
        if (bits == 8)
        {
            BITMAPINFO info{};
            info.bmiHeader.biWidth = w;
            // A negative height asks for top-down rows, so the first row in memory is the top one.
            info.bmiHeader.biHeight = -h;
            info.bmiHeader.biBitCount = 8;
            for (int i = 0; i < 256; ++i)
                info.bmiColors[i] =
                    RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 0};
            bitmap.Attach(CreateDIBSection(nullptr, &info, nullptr));
        }
        else
            bitmap.CreateBitmap(w, h, 1, static_cast<UINT>(bits), nullptr);
        dc.SelectObject(&bitmap);
        if (bits != 8)
            dc.FillSolidRect(0, 0, w, h, fill);
    }
    CDibSection& Dib() { return *bitmap.GetSafeHandle(); }
    // Declared before the context: members are destroyed in reverse order, so the context goes
    // first, while the bitmap selected into it still exists.
    CBitmap bitmap;
    CDC dc;
};
} // namespace

TEST(Gdi, NearestPaletteIndexTakesTheFirstOnTies)
{
    LOGPALETTE log;
    log.palNumEntries = 4;
    log.palPalEntry[0] = {0, 0, 0, 0};
    log.palPalEntry[1] = {10, 0, 0, 0};
    log.palPalEntry[2] = {0, 10, 0, 0};
    log.palPalEntry[3] = {200, 200, 200, 0};
    CPalette pal;
    ASSERT_TRUE(pal.CreatePalette(&log));
    // Squared distances: 4 + 64 = 68 to entry 1, 64 + 4 = 68 to entry 2 and 128 to entry 0, so the
    // lower index of the tied pair is wanted.
    EXPECT_EQ(pal.GetNearestPaletteIndex(RGB(8, 8, 0)), 1u); // equal distance to 1 and 2, 0 farther
    EXPECT_EQ(pal.GetNearestPaletteIndex(RGB(5, 0, 0)), 0u); // tie between 0 and 1
    EXPECT_EQ(pal.GetNearestPaletteIndex(RGB(150, 150, 255)), 3u);
    PALETTEENTRY ht[256];
    GetHalftoneEntries(ht);
    // The index is written as cube digits 5, 2 and 1 in base 6. Green is the middle digit, and
    // with steps of 51 that gives 2 * 51 = 102.
    EXPECT_EQ(ht[36 * 5 + 6 * 2 + 1].peGreen, 102);
    EXPECT_EQ(ht[255].peGreen, 0);
}

TEST(Gdi, RasterOperationsOnColour)
{
    // Each case works on every channel by itself, for example 0xF0 & 0x3C = 0x30 for SRCAND and
    // 0xFF ^ 0x0F = 0xF0 for SRCINVERT. The two copy cases must ignore the old 9, 9, 9 of the
    // target.
    struct Case
    {
        DWORD rop;
        COLORREF src, dst, want;
    } cases[] = {
        {SRCCOPY, RGB(1, 2, 3), RGB(9, 9, 9), RGB(1, 2, 3)},
        {NOTSRCCOPY, RGB(0, 255, 15), RGB(9, 9, 9), RGB(255, 0, 240)},
        {SRCAND, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x3C), RGB(0x30, 0x0C, 0x3C)},
        {SRCPAINT, RGB(0xF0, 0x0F, 0x00), RGB(0x03, 0x30, 0x00), RGB(0xF3, 0x3F, 0x00)},
        {SRCINVERT, RGB(0xFF, 0x00, 0x0F), RGB(0x0F, 0x0F, 0x0F), RGB(0xF0, 0x0F, 0x00)},
    };
    for (const Case& c : cases)
    {
        Surface src(2, 2, 32, c.src), dst(2, 2, 32, c.dst);
        ASSERT_TRUE(dst.dc.BitBlt(0, 0, 2, 2, &src.dc, 0, 0, c.rop));
        EXPECT_EQ(dst.dc.GetPixel(1, 1), c.want) << std::hex << c.rop;
        // Byte 7 is 1 * 4 + 3, the last byte of pixel 1. An operation on whole 32-bit words would
        // spoil it: SRCINVERT of 0xFF with 0xFF gives 0.
        EXPECT_EQ(dst.Dib().Row(1)[7], 0xFF); // the fourth byte of 32-bit pixels stays 0xFF
    }
    Surface pat(3, 1, 32, RGB(1, 1, 1));
    CBrush brush(RGB(40, 50, 60));
    pat.dc.SelectObject(&brush);
    // The rectangle runs from x 1 to 6 on a bitmap 3 wide, so it must be cut at the right edge,
    // and pixel 0 must keep its colour.
    pat.dc.PatBlt(1, 0, 5, 1, PATCOPY);
    EXPECT_EQ(pat.dc.GetPixel(0, 0), RGB(1, 1, 1));
    EXPECT_EQ(pat.dc.GetPixel(2, 0), RGB(40, 50, 60));
    // The coloured brush is still selected here; WHITENESS has to ignore it.
    pat.dc.PatBlt(0, 0, 1, 1, WHITENESS);
    EXPECT_EQ(pat.dc.GetPixel(0, 0), RGB(255, 255, 255));
}

TEST(Gdi, ColourAndMonochromeConversions)
{
    Surface colour(3, 1, 32);
    colour.dc.SetPixel(0, 0, RGB(255, 0, 255));
    colour.dc.SetPixel(1, 0, RGB(1, 2, 3));
    Surface mono(3, 1, 1);
    // Going to monochrome, the background colour that counts is the one of the source context, so
    // it is set on colour and not on mono.
    colour.dc.SetBkColor(RGB(255, 0, 255));
    mono.dc.BitBlt(0, 0, 3, 1, &colour.dc, 0, 0, SRCCOPY); // background colour -> 1
    EXPECT_EQ(mono.Dib().RawPixel(0, 0), 1u);
    EXPECT_EQ(mono.Dib().RawPixel(1, 0), 0u);

    Surface back(3, 1, 32, RGB(7, 7, 7));
    // Going from monochrome to colour, it is the target context that supplies both colours.
    back.dc.SetBkColor(RGB(10, 20, 30));
    back.dc.SetTextColor(RGB(40, 50, 60));
    back.dc.BitBlt(0, 0, 3, 1, &mono.dc, 0, 0, SRCCOPY); // 1 -> background, 0 -> text colour
    EXPECT_EQ(back.dc.GetPixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(back.dc.GetPixel(1, 0), RGB(40, 50, 60));

    Surface indexed(2, 1, 8);
    indexed.Dib().Row(0)[0] = 9;
    Surface other(2, 1, 8);
    other.dc.BitBlt(0, 0, 2, 1, &indexed.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(other.Dib().Row(0)[0], 9); // indices are kept between 8-bit bitmaps
    Surface wide(2, 1, 32);
    wide.dc.BitBlt(0, 0, 2, 1, &indexed.dc, 0, 0, SRCCOPY);
    // Entry 9 of the table made by Surface is RGB(9, 255 - 9, 9).
    EXPECT_EQ(wide.dc.GetPixel(0, 0), RGB(9, 246, 9));
    Surface narrow(1, 1, 8);
    narrow.dc.BitBlt(0, 0, 1, 1, &wide.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(narrow.Dib().Row(0)[0], 9); // colour into 8 bits: the nearest table entry
}

TEST(Gdi, MaskAndTransparentBlits)
{
    Surface src(3, 1, 32);
    src.dc.SetPixel(0, 0, RGB(255, 0, 255));
    src.dc.SetPixel(1, 0, RGB(5, 5, 5));
    src.dc.SetPixel(2, 0, RGB(6, 6, 6));
    Surface dst(3, 1, 32, RGB(100, 100, 100));
    // The colour passed last is the key: pixel 0 of the source has it, so the target keeps its
    // 100, 100, 100 there.
    ASSERT_TRUE(dst.dc.TransparentBlt(0, 0, 3, 1, &src.dc, 0, 0, 3, 1, RGB(255, 0, 255)));
    EXPECT_EQ(dst.dc.GetPixel(0, 0), RGB(100, 100, 100));
    EXPECT_EQ(dst.dc.GetPixel(2, 0), RGB(6, 6, 6));

    CBitmap mask;
    // The highest bit is the leftmost pixel, so 0x40 = 01000000 sets x = 1. The second byte fills
    // the row up to the 16-bit boundary that CreateBitmap expects.
    const BYTE bits[2] = {0x40, 0}; // only pixel 1 set
    mask.CreateBitmap(3, 1, 1, 1, bits);
    Surface target(3, 1, 32, RGB(100, 100, 100));
    // Where the mask bit is 1 the first operation of the pair applies, where it is 0 the second,
    // which leaves the target pixel as it was.
    ASSERT_TRUE(target.dc.MaskBlt(0, 0, 3, 1, &src.dc, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
    EXPECT_EQ(target.dc.GetPixel(0, 0), RGB(100, 100, 100));
    EXPECT_EQ(target.dc.GetPixel(1, 0), RGB(5, 5, 5));
    EXPECT_EQ(target.dc.GetPixel(2, 0), RGB(100, 100, 100));
}

TEST(Gdi, StretchModes)
{
    Surface src(4, 1, 32);
    const COLORREF colours[4] = {RGB(0, 0, 0), RGB(100, 0, 0), RGB(200, 0, 0), RGB(50, 0, 0)};
    for (int i = 0; i < 4; ++i)
        src.dc.SetPixel(i, 0, colours[i]);
    Surface fast(2, 1, 32);
    fast.dc.SetStretchBltMode(COLORONCOLOR);
    fast.dc.StretchBlt(0, 0, 2, 1, &src.dc, 0, 0, 4, 1, SRCCOPY);
    // With a ratio of 2 the centre of pixel 0 lies at 0.5 * 2 = 1 and that of pixel 1 at 1.5 * 2 =
    // 3; sources 0 and 2 are dropped.
    EXPECT_EQ(fast.dc.GetPixel(0, 0), colours[1]); // centre of target pixel 0 is source 1
    EXPECT_EQ(fast.dc.GetPixel(1, 0), colours[3]);
    Surface fine(2, 1, 32);
    fine.dc.SetStretchBltMode(HALFTONE);
    fine.dc.StretchBlt(0, 0, 2, 1, &src.dc, 0, 0, 4, 1, SRCCOPY);
    // Shrinking in this mode averages the covered source pixels: (0 + 100) / 2 = 50 here and (200
    // + 50) / 2 = 125 for the next one.
    EXPECT_EQ(fine.dc.GetPixel(0, 0), RGB(50, 0, 0));
    EXPECT_EQ(fine.dc.GetPixel(1, 0), RGB(125, 0, 0));
    Surface big(8, 1, 32);
    big.dc.SetStretchBltMode(HALFTONE);
    big.dc.StretchBlt(0, 0, 8, 1, &src.dc, 0, 0, 4, 1, SRCCOPY);
    // Enlarging must not blend, even in HALFTONE mode: 5.5 * 4 / 8 = 2.75 falls into source pixel
    // 2, whose colour comes through unchanged.
    EXPECT_EQ(big.dc.GetPixel(5, 0), colours[2]);
}

TEST(Gdi, ClipOriginAndVisibility)
{
    Surface s(10, 10, 32);
    s.dc.SetViewportOrg(2, 3);
    s.dc.IntersectClipRect(0, 0, 4, 4); // device 2..6, 3..7
    EXPECT_TRUE(s.dc.RectVisible(CRect(3, 3, 5, 5)));
    // The clip ends before logical x = 4, so a rectangle that starts there only touches it and is
    // not visible.
    EXPECT_FALSE(s.dc.RectVisible(CRect(4, 0, 9, 9)));
    RECT box;
    s.dc.GetClipBox(&box);
    // The box comes back in logical coordinates, without the viewport origin of 2, 3.
    EXPECT_EQ(CRect(box), CRect(0, 0, 4, 4));
    // Much larger than the clip on every side, so the edges found below are those of the clip.
    s.dc.FillSolidRect(-5, -5, 20, 20, RGB(1, 2, 3));
    // Origin and clip are reset before reading, so that the coordinates given to GetPixel are
    // plain device pixels.
    s.dc.SetViewportOrg(0, 0);
    s.dc.SelectClipRect(nullptr);
    EXPECT_EQ(s.dc.GetPixel(2, 3), RGB(1, 2, 3));
    EXPECT_EQ(s.dc.GetPixel(5, 6), RGB(1, 2, 3));
    // Device x = 6 is 2 + 4, the first column past the exclusive right edge; x = 1 below is the
    // last one before the left edge.
    EXPECT_EQ(s.dc.GetPixel(6, 6), RGB(0, 0, 0));
    EXPECT_EQ(s.dc.GetPixel(1, 3), RGB(0, 0, 0));
    // Reading outside the bitmap reports CLR_INVALID, which differs from a black pixel.
    EXPECT_EQ(s.dc.GetPixel(10, 0), CLR_INVALID);
}

TEST(Gdi, LinesExcludeTheirEndPoint)
{
    Surface s(8, 8, 32);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    s.dc.SelectObject(&pen);
    s.dc.MoveTo(0, 0);
    s.dc.LineTo(4, 2);
    // The line climbs half a pixel per step. At x = 1 and x = 3 the exact heights 0.5 and 1.5 are
    // ties, and both go to the smaller y.
    const int want[8][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    // The lit pixels of the whole bitmap are counted, so a stray pixel away from the line fails
    // the test too.
    int lit = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            lit += s.dc.GetPixel(x, y) != 0;
    EXPECT_EQ(lit, 4);
    for (auto& p : want)
        EXPECT_EQ(s.dc.GetPixel(p[0], p[1]), RGB(255, 255, 255)) << p[0] << "," << p[1];
    EXPECT_EQ(s.dc.GetPixel(4, 2), 0u);
    // The position moves to the end point although that pixel is not drawn, so a following LineTo
    // would start by drawing it.
    EXPECT_EQ(s.dc.GetCurrentPosition(), CPoint(4, 2));

    Surface w(8, 8, 32);
    CPen thick(PS_SOLID, 3, RGB(9, 9, 9));
    w.dc.SelectObject(&thick);
    w.dc.MoveTo(4, 4);
    w.dc.LineTo(5, 4); // one point, a 3 x 3 square around it
    // The square around 4, 4 covers 3 to 5 in both directions, which leaves x = 6 dark.
    EXPECT_EQ(w.dc.GetPixel(3, 3), RGB(9, 9, 9));
    EXPECT_EQ(w.dc.GetPixel(5, 5), RGB(9, 9, 9));
    EXPECT_EQ(w.dc.GetPixel(6, 4), 0u);
}

TEST(Gdi, TextStaysInItsRectangleAndImageViewSharesPixels)
{
    Surface s(80, 30, 32);
    // No background mode is set, so the default opaque one paints white behind the text. Those
    // white pixels are what the loop counts, since black text on a black bitmap would not show.
    s.dc.SetBkColor(RGB(255, 255, 255));
    s.dc.SetTextColor(RGB(0, 0, 0));
    RECT r{10, 5, 70, 25};
    s.dc.DrawText(QStringLiteral("12,34"), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    int inside = 0, outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x)
            (CRect(r).PtInRect(POINT{x, y}) ? inside : outside) += s.dc.GetPixel(x, y) != 0;
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    const CSize extent = s.dc.GetTextExtent(QStringLiteral("12,34"));
    EXPECT_GT(extent.cx, 0);
    QImage view = s.Dib().ImageView();
    // Equal addresses prove that the view is no copy. constBits is used because the non-const
    // bits() may detach a QImage and give it a buffer of its own.
    EXPECT_EQ(view.constBits(), s.Dib().Bits());
    // The mask drops the alpha byte of QRgb, leaving red, green and blue from high to low, as
    // PixelRgb gives them.
    EXPECT_EQ(view.pixel(40, 15) & 0xFFFFFF, s.Dib().PixelRgb(40, 15));
}

// Text without a background is blended in from a picture made once per text and colour: the
// pixels are Qt's own painting of it, up to rounding, in every colour asked for, and stay in
// the rectangle.
TEST(Gdi, TransparentTextIsQtsPaintingInEachColourAndStaysInItsRectangle)
{
    const QString text = QStringLiteral("城市 12 (Ab)");
    const COLORREF back = RGB(40, 90, 160);
    Surface s(160, 30, 32, back); // one context: its pictures serve the later draws
    // The third round repeats the first colour after another one was drawn, so a picture kept for
    // one colour must not turn up under the other.
    for (const COLORREF colour : {RGB(250, 220, 30), RGB(255, 0, 0), RGB(250, 220, 30)})
    {
        // Wipes the text of the previous round; transparent text would otherwise be blended on top
        // of it.
        s.dc.FillSolidRect(0, 0, 160, 30, back);
        s.dc.SetBkMode(TRANSPARENT);
        s.dc.SetTextColor(colour);
        RECT r{5, 4, 155, 28};
        s.dc.DrawText(text, &r, DT_CENTER | DT_SINGLELINE);
        const CSize extent = s.dc.GetTextExtent(text);
        QImage want(160, 30, QImage::Format_RGB32);
        want.fill(QColor(GetRValue(back), GetGValue(back), GetBValue(back)));
        {
            // The inner scope ends the painter before the image is read below.
            QPainter p(&want);
            p.setPen(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
            // The centring is done by hand: 150 is the width of r, so an extent of 90 would start
            // at 5 + 30 = 35. Without DT_VCENTER the text sits at the top, y = 4.
            p.drawText(QRect(5 + (150 - extent.cx) / 2, 4, extent.cx, extent.cy),
                       Qt::AlignLeft | Qt::AlignTop, text);
        }
        int lit = 0, off = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 160; ++x)
            {
                const QRgb w = want.pixel(x, y);
                const COLORREF got = s.dc.GetPixel(x, y);
                lit += got != back;
                // Up to 2 steps per channel are let through for rounding in the blended edge
                // pixels.
                off += std::abs(qRed(w) - GetRValue(got)) > 2 || std::abs(qGreen(w) - GetGValue(got)) > 2 ||
                       std::abs(qBlue(w) - GetBValue(got)) > 2;
            }
        // Without this check, text missing from both pictures would pass, since two blank pictures
        // also agree.
        EXPECT_GT(lit, 20);
        EXPECT_EQ(off, 0);

        // A rectangle narrower and lower than the text cuts it.
        Surface c(160, 30, 32, back);
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.SetTextColor(colour);
        RECT narrow{60, 8, 100, 12};
        c.dc.DrawText(text, &narrow, DT_CENTER | DT_SINGLELINE);
        int inside = 0, outside = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 160; ++x)
                (CRect(narrow).PtInRect(POINT{x, y}) ? inside : outside) += c.dc.GetPixel(x, y) != back;
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
    }
}

TEST(Gdi, BottomUpBitmapsStoreTheBottomRowFirst)
{
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2; // bottom-up
    info.bmiHeader.biBitCount = 8;
    // The members of RGBQUAD run blue, green, red, so entry i is RGB(i, 0, 0) and the red channel
    // alone names the index.
    for (int i = 0; i < 256; ++i)
        info.bmiColors[i] = RGBQUAD{0, 0, static_cast<BYTE>(i), 0};
    void* bits = nullptr;
    CBitmap indexed;
    ASSERT_TRUE(indexed.Attach(CreateDIBSection(nullptr, &info, &bits)));
    auto* stored = static_cast<BYTE*>(bits);
    stored[0] = 5; // bottom row
    // DIB rows are padded to a multiple of four bytes, so the top row starts one stride further
    // on, not two bytes on.
    stored[indexed.GetSafeHandle()->Stride()] = 6;
    CDC from;
    from.CreateCompatibleDC(nullptr);
    from.SelectObject(&indexed);

    Surface top(2, 2, 32);
    ASSERT_TRUE(top.dc.BitBlt(0, 0, 2, 2, &from, 0, 0, SRCCOPY));
    EXPECT_EQ(top.dc.GetPixel(0, 0), RGB(6, 0, 0));
    EXPECT_EQ(top.dc.GetPixel(0, 1), RGB(5, 0, 0));

    // The same header serves again with a new depth. The call below overwrites bits with the new
    // bitmap's memory, so stored has to be fetched again before it is read.
    info.bmiHeader.biBitCount = 24;
    CBitmap wide;
    ASSERT_TRUE(wide.Attach(CreateDIBSection(nullptr, &info, &bits)));
    CDC to;
    to.CreateCompatibleDC(nullptr);
    to.SelectObject(&wide);
    ASSERT_TRUE(to.BitBlt(0, 0, 2, 2, &top.dc, 0, 0, SRCCOPY));
    stored = static_cast<BYTE*>(bits);
    EXPECT_EQ(stored[2], 5); // blue, green, red of the bottom-left pixel
    EXPECT_EQ(stored[wide.GetSafeHandle()->Stride() + 2], 6);
}

// The boxed search of true-colour decoding gives exactly the plain search's index, ties to the
// first, for colours all over the cube, on palettes of many, few, equal and left-out entries.
TEST(Gdi, FastNearestColourEqualsThePlainSearch)
{
    // A fixed seed gives the same colours in every run, so a failure can be repeated.
    std::uint32_t seed = 7;
    auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short cycles.
        return static_cast<BYTE>(seed >> 24);
    };
    struct Case
    {
        const char* what;
        std::vector<PALETTEENTRY> entries;
        // An entry that must not be returned, or -1 to search them all.
        int skip;
    };
    std::vector<PALETTEENTRY> halftone(256), random(256), few(16), equal(256, PALETTEENTRY{90, 90, 90, 0}),
        one(1, PALETTEENTRY{10, 200, 30, 0});
    GetHalftoneEntries(halftone.data());
    for (PALETTEENTRY& e : random)
        e = PALETTEENTRY{next(), next(), next(), 0};
    for (std::size_t i = 0; i < few.size(); ++i) // pairs of equal entries: ties everywhere
        few[i] = PALETTEENTRY{static_cast<BYTE>(i / 2 * 36), static_cast<BYTE>(255 - i / 2 * 30),
                              static_cast<BYTE>(i / 2 * 17), 0};
    const Case cases[] = {
        {"halftone", halftone, -1}, {"halftone without 254", halftone, 254},
        {"random", random, -1},     {"random without 0", random, 0},
        {"few with ties", few, -1}, {"all equal", equal, 3},
        {"one entry", one, -1},
    };
    std::vector<DWORD> colours;
    // These colours are packed with red in the high byte, as NearestRgbIndex and Lookup take them;
    // a COLORREF has red in the low byte. Steps of 5 give 52 values per channel.
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 5)
                colours.push_back(static_cast<DWORD>(r << 16 | g << 8 | b));
    for (int box = 0; box < 16; ++box) // both edges of every box
        for (int edge : {0, 15})
        {
            // Boxes are 16 wide, so box 3 spans 48 to 63. Green uses 255 - v, which lies on an
            // edge as well: 255 - 48 = 207 = 12 * 16 + 15.
            const int v = box * 16 + edge;
            colours.push_back(static_cast<DWORD>(v << 16 | (255 - v) << 8 | v));
        }
    for (int v = 0; v < 256; ++v) // around the greys
        for (int dg = -2; dg <= 2; ++dg)
            for (int db = -2; db <= 2; ++db)
            {
                const int g = std::clamp(v + dg, 0, 255), b = std::clamp(v + db, 0, 255);
                colours.push_back(static_cast<DWORD>(v << 16 | g << 8 | b));
            }
    for (int i = 0; i < 50000; ++i)
        colours.push_back(static_cast<DWORD>(next() << 16 | next() << 8 | next()));
    for (const Case& c : cases)
    {
        LOGPALETTE log{};
        log.palVersion = 0x300;
        log.palNumEntries = static_cast<WORD>(c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            log.palPalEntry[i] = c.entries[i];
        CPalette palette;
        ASSERT_TRUE(palette.CreatePalette(&log));
        CNearestIndexCache fast(palette, c.skip);
        for (int pass = 0; pass < 2; ++pass) // the second pass answers from the cache
            for (DWORD rgb : colours)
            {
                const UINT want =
                    NearestRgbIndex(c.entries.data(), static_cast<UINT>(c.entries.size()), rgb, c.skip);
                // ASSERT leaves the test at the first difference; with EXPECT one wrong box could
                // print thousands of lines.
                ASSERT_EQ(fast.Lookup(rgb), want) << c.what << " colour " << std::hex << rgb;
            }
    }
}

// The 32-bit targets take their own fast paths; a 24-bit target follows the pixel-by-pixel
// rules, so both must show the same picture for keyed copies and stretches.
TEST(Gdi, ThirtyTwoBitFastPathsMatchThePixelRules)
{
    // Counts the pixels that differ. GetPixel turns both depths into a COLORREF, so bitmaps of 32
    // and 24 bits can be compared.
    auto same = [](Surface& a, Surface& b, int w, int h)
    {
        int diff = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                diff += a.dc.GetPixel(x, y) != b.dc.GetPixel(x, y);
        return diff;
    };
    unsigned seed = 7;
    auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };

    // Keyed copies of a sheet with transparent stretches of every length, the key colour on
    // none, one, two and three entries.
    Surface sheet(53, 9, 8);
    // Index 255 is laid out in a pattern: in row 0, x = 0 and 1 give 0 and 7, below 9, while x = 2
    // and 3 give 14 and 21. About one in six of the other pixels is index 3, the second entry to
    // be keyed.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 53; ++x)
            sheet.Dib().Row(y)[x] =
                static_cast<BYTE>((x * 7 + y) % 23 < 9 ? 255 : (next() % 6 == 0 ? 3 : next()));
    const RGBQUAD key{255, 0, 255, 0};
    for (int keyed : {0, 1, 2, 3})
    {
        RGBQUAD table[256];
        // Red is i / 2 and stays at or below 127, so no entry has the key colour by accident and
        // the round with 0 keyed entries copies every pixel.
        for (int i = 0; i < 256; ++i)
            table[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
        for (int i = 0; i < keyed; ++i)
            table[i == 0 ? 255 : i == 1 ? 3 : 40] = key;
        sheet.Dib().SetColourTable(0, 256, table);
        Surface fast(40, 12, 32, RGB(9, 8, 7)), rule(40, 12, 24, RGB(9, 8, 7));
        for (Surface* s : {&fast, &rule})
        {
            s->dc.IntersectClipRect(1, 0, 38, 11);
            // The copy would span x from -3 to 42, so the clip cuts it on both sides and the
            // source start must move along: the first visible column, 1, reads source column 5 + 4
            // = 9.
            s->dc.TransparentBlt(-3, 2, 45, 8, &sheet.dc, 5, 1, 45, 8, RGB(255, 0, 255));
        }
        EXPECT_EQ(same(fast, rule, 40, 12), 0) << keyed << " keyed entries";
    }

    // Stretches down, up and by odd ratios, both modes, from an offset source into a clip.
    Surface photo(50, 30, 32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x)
            photo.dc.SetPixel(x, y, RGB(next() & 255, next() & 255, next() & 255));
    // Target sizes for a source of 46 by 27: about a quarter, about half, slightly smaller,
    // slightly larger and about double. The largest one also runs past the clip at 80 by 60.
    const int sizes[][2] = {{12, 7}, {11, 6}, {25, 15}, {36, 20}, {48, 28}, {90, 61}};
    for (int mode : {HALFTONE, COLORONCOLOR})
        for (const auto& size : sizes)
        {
            Surface fast(92, 64, 32, RGB(1, 2, 3)), rule(92, 64, 24, RGB(1, 2, 3));
            for (Surface* s : {&fast, &rule})
            {
                s->dc.SetStretchBltMode(mode);
                s->dc.IntersectClipRect(2, 1, 80, 60);
                s->dc.StretchBlt(1, 0, size[0], size[1], &photo.dc, 3, 2, 46, 27, SRCCOPY);
            }
            EXPECT_EQ(same(fast, rule, 92, 64), 0) << mode << " " << size[0] << "x" << size[1];
        }

    // Solid fills of 32 and 8 bits.
    Surface solid(9, 4, 32), indexed(9, 4, 8);
    solid.dc.FillSolidRect(2, 1, 5, 2, RGB(10, 20, 30));
    // This is exactly entry 7 of the table, 255 - 7 = 248, so the fill must store index 7.
    indexed.dc.FillSolidRect(2, 1, 5, 2, RGB(7, 248, 7));
    EXPECT_EQ(solid.dc.GetPixel(2, 1), RGB(10, 20, 30));
    EXPECT_EQ(solid.dc.GetPixel(6, 2), RGB(10, 20, 30));
    // The fill covers x 2 to 6 and y 1 to 2, so x = 7 is the first column outside.
    EXPECT_EQ(solid.dc.GetPixel(7, 2), RGB(0, 0, 0));
    EXPECT_EQ(indexed.Dib().Row(2)[6], 7);
    EXPECT_EQ(indexed.Dib().Row(2)[7], 0);
    EXPECT_EQ(indexed.Dib().Row(0)[2], 0);
}

// Colour-table changes between keyed copies: a changed entry shows its new colour, an entry
// that takes the key colour turns transparent, and one that leaves it shows again.
TEST(Gdi, KeyedCopiesFollowColourTableChanges)
{
    Surface sheet(4, 1, 8);
    for (int x = 0; x < 4; ++x)
        sheet.Dib().Row(0)[x] = static_cast<BYTE>(10 + x); // entries 10..13
    const RGBQUAD key{255, 0, 255, 0}, red{0, 0, 200, 0}, blue{200, 0, 0, 0};
    // No pixel uses entry 255. It keeps one key-coloured entry in the table even while entries 10
    // to 13 are all opaque.
    sheet.Dib().SetColourTable(255, 1, &key);
    struct Step
    {
        UINT entry;
        RGBQUAD colour;
        COLORREF pixel1; // what pixel 1 (entry 11) shows
    };
    // The steps build on each other, as the table is never reset: in the last one entry 11 is
    // still red from the step before, and only entry 12 changes.
    const Step steps[] = {
        {11, red, RGB(200, 0, 0)},  {11, key, RGB(9, 9, 9)},   // keyed: the background stays
        {11, blue, RGB(0, 0, 200)}, {11, red, RGB(200, 0, 0)}, // a new colour, still opaque
        {12, key, RGB(200, 0, 0)},
    };
    for (const Step& s : steps)
    {
        sheet.Dib().SetColourTable(s.entry, 1, &s.colour);
        // A new target each time, so a pixel left alone shows 9, 9, 9 and not the result of an
        // earlier step.
        Surface target(4, 1, 32, RGB(9, 9, 9));
        target.dc.TransparentBlt(0, 0, 4, 1, &sheet.dc, 0, 0, 4, 1, RGB(255, 0, 255));
        EXPECT_EQ(target.dc.GetPixel(1, 0), s.pixel1) << s.entry;
        EXPECT_EQ(target.dc.GetPixel(0, 0), RGB(10, 245, 10)); // entry 10 as the sheet made it
    }
    Surface last(4, 1, 32, RGB(9, 9, 9));
    last.dc.TransparentBlt(0, 0, 4, 1, &sheet.dc, 0, 0, 4, 1, RGB(255, 0, 255));
    EXPECT_EQ(last.dc.GetPixel(2, 0), RGB(9, 9, 9)); // entry 12 took the key colour
}

// Keyed copies recorded and replayed in two bands give the picture drawn directly, with the
// colours each copy had when it was recorded; any other drawing call fails the recording.
TEST(Gdi, RecordedKeyedCopiesReplayAsDrawn)
{
    Surface sheet(24, 10, 8);
    // Every fifth diagonal is transparent; the others use indices 20 + x + y, at most 52. Entry 31
    // is the diagonal x + y = 11, which is not a multiple of 5 and so is visible.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 24; ++x)
            sheet.Dib().Row(y)[x] = static_cast<BYTE>((x + y) % 5 == 0 ? 255 : 20 + x + y);
    const RGBQUAD key{255, 0, 255, 0}, red{0, 0, 200, 0};
    sheet.Dib().SetColourTable(255, 1, &key);
    RGBQUAD own{};
    sheet.Dib().GetColourTable(31, 1, &own);
    // Runs once on a bitmap and once on the recorder. It puts entry 31 and the viewport origin
    // back at the end, so both runs start from the same state.
    auto draw = [&](CDC& dc)
    {
        dc.SetViewportOrg(-2, 1);
        dc.TransparentBlt(0, 0, 12, 8, &sheet.dc, 3, 1, 12, 8, RGB(255, 0, 255));
        sheet.Dib().SetColourTable(31, 1, &red); // taken for the next copy only
        // With the origin at -2, 1 this copy lands at 4, 4. Source pixel 11, 0 has entry 31 and
        // shows red at 5, 4.
        dc.TransparentBlt(6, 3, 12, 7, &sheet.dc, 10, 0, 12, 7, RGB(255, 0, 255));
        sheet.Dib().SetColourTable(31, 1, &own);
        dc.TransparentBlt(-5, 9, 14, 6, &sheet.dc, 0, 2, 14, 6, RGB(255, 0, 255)); // clipped below
        dc.SetViewportOrg(0, 0);
    };
    Surface direct(20, 12, 32, RGB(0, 0, 0)), replayed(20, 12, 32, RGB(0, 0, 0));
    draw(direct.dc);
    CBlitRecording recording;
    CDC recorder;
    recorder.CreateCompatibleDC(nullptr);
    // No bitmap is selected into the recorder, so the size of the later targets is passed in here.
    recorder.BeginRecording(&recording, SIZE{20, 12});
    draw(recorder);
    recorder.EndRecording();
    EXPECT_FALSE(recording.failed);
    EXPECT_EQ(recording.blits.size(), 3u);
    // The lower band, rows 7 to 11, goes first to show that bands do not depend on their order;
    // the second copy crosses row 7 and is split between them. By now entry 31 has its own colour
    // back, so the red can only come from the recording.
    recording.Replay(replayed.Dib(), 7, 12);
    recording.Replay(replayed.Dib(), 0, 7);
    int diff = 0, lit = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
        {
            diff += direct.dc.GetPixel(x, y) != replayed.dc.GetPixel(x, y);
            lit += direct.dc.GetPixel(x, y) == RGB(200, 0, 0);
        }
    EXPECT_EQ(diff, 0);
    EXPECT_GT(lit, 0); // the recoloured entry shows where the second copy has it

    recording.Clear();
    recorder.BeginRecording(&recording, SIZE{20, 12});
    recorder.FillSolidRect(0, 0, 4, 4, RGB(1, 1, 1));
    recorder.EndRecording();
    EXPECT_TRUE(recording.failed);
    // A failed recording keeps no copies that could be replayed as half a picture.
    EXPECT_TRUE(recording.blits.empty());
}
