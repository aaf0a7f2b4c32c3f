// A device context on a Qt painter: memory contexts blit onto it in the formats and raster
// operations the editor uses, within the painted area only.
#include "DC.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
constexpr QRgb kBackground = 0xFF808080u;

// A 32-bit memory context whose pixel (x, y) is RGB(10 x, 10 y, 7).
struct Source
{
    Source(int w, int h, int bits = 32)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, static_cast<UINT>(bits), nullptr);
        dc.SelectObject(&bitmap);
        if (bits == 32)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    dc.SetPixel(x, y, RGB(10 * x, 10 * y, 7));
    }
    CBitmap bitmap;
    CDC dc;
};

// A window's paint: a painter on an image, the context on the painter.
struct Screen
{
    explicit Screen(RECT area, int w = 100, int h = 60) : image(w, h, QImage::Format_RGB32)
    {
        image.fill(kBackground);
        painter = std::make_unique<QPainter>(&image);
        EXPECT_TRUE(dc.AttachPainter(painter.get(), area));
    }
    QRgb At(int x, int y)
    {
        painter->end();
        QRgb p = image.pixel(x, y);
        painter->begin(&image);
        return p;
    }
    QImage image;
    std::unique_ptr<QPainter> painter;
    CDC dc;
};

QRgb Rgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST(PainterDc, BitBltPutsTheSourceAtTheOriginShiftedPlace)
{
    Source src(16, 8);
    Screen screen(RECT{0, 0, 100, 60});
    screen.dc.SetViewportOrg(-10, -5); // a view scrolled to (10, 5)
    ASSERT_TRUE(screen.dc.BitBlt(20, 10, 8, 4, &src.dc, 2, 1, SRCCOPY));
    // Logical (20, 10) is device (10, 5); it shows source (2, 1).
    EXPECT_EQ(screen.At(10, 5), Rgb(RGB(20, 10, 7)));
    EXPECT_EQ(screen.At(17, 8), Rgb(RGB(90, 40, 7)));
    EXPECT_EQ(screen.At(18, 8), kBackground);
    EXPECT_EQ(screen.At(10, 9), kBackground);
    EXPECT_EQ(screen.At(9, 5), kBackground);
    RECT box{};
    screen.dc.GetClipBox(&box);
    EXPECT_EQ(CRect(box), CRect(10, 5, 110, 65));
}

TEST(PainterDc, NothingLandsOutsideThePaintedAreaWhateverTheClip)
{
    Source src(16, 8);
    Screen screen(RECT{0, 0, 50, 60});
    ASSERT_TRUE(screen.dc.BitBlt(45, 0, 10, 2, &src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(screen.At(49, 0), Rgb(RGB(40, 0, 7)));
    EXPECT_EQ(screen.At(50, 0), kBackground);
    // A clip rectangle narrows it; removing the clip goes back to the painted area, not beyond.
    EXPECT_EQ(screen.dc.IntersectClipRect(0, 10, 5, 20), 2);
    screen.dc.FillSolidRect(0, 0, 100, 60, RGB(255, 0, 0));
    EXPECT_EQ(screen.At(4, 10), qRgb(255, 0, 0));
    EXPECT_EQ(screen.At(5, 10), kBackground);
    EXPECT_EQ(screen.At(4, 20), kBackground);
    screen.dc.SelectClipRect(nullptr);
    screen.dc.FillSolidRect(0, 0, 100, 60, RGB(0, 0, 255));
    EXPECT_EQ(screen.At(49, 59), qRgb(0, 0, 255));
    EXPECT_EQ(screen.At(50, 59), kBackground);
    RECT box{};
    screen.dc.GetClipBox(&box);
    EXPECT_EQ(CRect(box), CRect(0, 0, 50, 60));
}

TEST(PainterDc, StretchBltWithoutSmoothingRepeatsPixels)
{
    Source src(2, 2);
    Screen screen(RECT{0, 0, 100, 60});
    screen.dc.SetStretchBltMode(COLORONCOLOR);
    ASSERT_TRUE(screen.dc.StretchBlt(0, 0, 4, 4, &src.dc, 0, 0, 2, 2, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(screen.At(x, y), Rgb(RGB(10 * (x / 2), 10 * (y / 2), 7))) << x << "," << y;
    EXPECT_EQ(screen.At(4, 0), kBackground);
    // Shrinking by two takes every other source pixel (which of each pair is Qt's choice).
    Source big(8, 2);
    ASSERT_TRUE(screen.dc.StretchBlt(10, 0, 4, 1, &big.dc, 0, 0, 8, 2, SRCCOPY));
    const int first = qRed(screen.At(10, 0)) / 10;
    EXPECT_LE(first, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(qRed(screen.At(10 + i, 0)), 10 * (first + 2 * i)) << i;
}

TEST(PainterDc, IndexedAndMonochromeSourcesAndRasterOps)
{
    Screen screen(RECT{0, 0, 100, 60});
    // 8 bits: the colour table.
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biBitCount = 8;
    info.bmiColors[0] = RGBQUAD{0, 0, 255, 0}; // blue, green, red: red
    info.bmiColors[1] = RGBQUAD{255, 0, 0, 0}; // blue
    CBitmap indexed;
    indexed.Attach(CreateDIBSection(nullptr, &info, nullptr));
    indexed.GetSafeHandle()->SetRawPixel(1, 0, 1);
    CDC idc;
    idc.CreateCompatibleDC(nullptr);
    idc.SelectObject(&indexed);
    ASSERT_TRUE(screen.dc.BitBlt(0, 0, 2, 1, &idc, 0, 0, SRCCOPY));
    EXPECT_EQ(screen.At(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(screen.At(1, 0), qRgb(0, 0, 255));

    // 1 bit without a table: 1 takes the target's background colour, 0 its text colour.
    Source mono(2, 1, 1);
    mono.bitmap.GetSafeHandle()->SetRawPixel(0, 0, 1);
    screen.dc.SetBkColor(RGB(0, 255, 0));
    screen.dc.SetTextColor(RGB(255, 255, 0));
    ASSERT_TRUE(screen.dc.BitBlt(0, 2, 2, 1, &mono.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(screen.At(0, 2), qRgb(0, 255, 0));
    EXPECT_EQ(screen.At(1, 2), qRgb(255, 255, 0));

    // SRCAND, SRCPAINT, SRCINVERT work on the bits; other raster operations are refused.
    Source one(1, 1);
    one.dc.SetPixel(0, 0, RGB(0xF0, 0xFF, 0x0F));
    struct Case
    {
        DWORD rop;
        QRgb expected; // over 0x808080
    };
    const Case cases[] = {
        {SRCAND, qRgb(0x80, 0x80, 0x00)},
        {SRCPAINT, qRgb(0xF0, 0xFF, 0x8F)},
        {SRCINVERT, qRgb(0x70, 0x7F, 0x8F)},
    };
    int x = 10;
    for (const Case& c : cases)
    {
        ASSERT_TRUE(screen.dc.BitBlt(x, 5, 1, 1, &one.dc, 0, 0, c.rop));
        EXPECT_EQ(screen.At(x, 5), c.expected) << std::hex << c.rop;
        ++x;
    }
    EXPECT_FALSE(screen.dc.BitBlt(x, 5, 1, 1, &one.dc, 0, 0, MERGEPAINT));
    EXPECT_EQ(screen.At(x, 5), kBackground);
    EXPECT_EQ(screen.dc.GetPixel(0, 0), CLR_INVALID);
}

TEST(PainterDc, FillsAndLines)
{
    Screen screen(RECT{0, 0, 100, 60});
    CBrush brush(RGB(1, 2, 3));
    screen.dc.SelectObject(&brush);
    ASSERT_TRUE(screen.dc.PatBlt(0, 0, 2, 2, PATCOPY));
    EXPECT_EQ(screen.At(1, 1), qRgb(1, 2, 3));
    EXPECT_EQ(screen.At(2, 1), kBackground);
    ASSERT_TRUE(screen.dc.PatBlt(0, 0, 1, 1, BLACKNESS));
    EXPECT_EQ(screen.At(0, 0), qRgb(0, 0, 0));
    // Lines leave out their end point.
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    screen.dc.SelectObject(&pen);
    screen.dc.MoveTo(10, 10);
    ASSERT_TRUE(screen.dc.LineTo(15, 10));
    EXPECT_EQ(screen.At(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(screen.At(14, 10), qRgb(255, 255, 255));
    EXPECT_EQ(screen.At(15, 10), kBackground);
}
} // namespace
