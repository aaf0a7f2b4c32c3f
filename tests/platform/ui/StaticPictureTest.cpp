// Picture controls showing our own bitmaps, 8-bit ones straight from their colour table.
#include "DibSection.h"
#include "Static.h"

#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// width x height, 8 bits, index = x + 10 * y; colour k = (red k, green 255 - k, blue 7).
std::unique_ptr<CDibSection> Indexed(int width, int height, bool topDown)
{
    BITMAPINFOHEADER h;
    h.biWidth = width;
    h.biHeight = topDown ? -height : height;
    h.biBitCount = 8;
    RGBQUAD table[256];
    for (int k = 0; k < 256; ++k)
    {
        table[k].rgbRed = static_cast<BYTE>(k);
        table[k].rgbGreen = static_cast<BYTE>(255 - k);
        table[k].rgbBlue = 7;
    }
    auto dib = CDibSection::Create(h, table);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dib->SetRawPixel(x, y, static_cast<DWORD>(x + 10 * y));
    return dib;
}
} // namespace

TEST(StaticPicture, EightBitBitmapShowsItsIndicesThroughItsColourTable)
{
    for (bool topDown : {false, true})
    {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        auto dib = Indexed(5, 3, topDown); // odd width: padded rows
        QLabel label;
        CStatic pic;
        ASSERT_TRUE(pic.Attach(&label));
        EXPECT_EQ(nullptr, pic.SetBitmap(dib.get()));
        EXPECT_EQ(dib.get(), pic.GetBitmap());
        QImage shown = label.pixmap().toImage();
        ASSERT_EQ(QSize(5, 3), shown.size());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
            {
                const int k = x + 10 * y;
                EXPECT_EQ(qRgb(k, 255 - k, 7), shown.pixel(x, y) | 0xFF000000u) << x << "," << y;
            }
        const QImage direct = vorn::ImageOfBitmap(*dib);
        EXPECT_EQ(QImage::Format_Indexed8, direct.format());
        EXPECT_EQ(12, direct.pixelIndex(2, 1));
        // A later change shows after the next call; null clears.
        dib->SetRawPixel(0, 0, 200);
        EXPECT_EQ(dib.get(), pic.SetBitmap(dib.get()));
        EXPECT_EQ(qRgb(200, 55, 7), label.pixmap().toImage().pixel(0, 0) | 0xFF000000u);
        EXPECT_EQ(dib.get(), pic.SetBitmap(nullptr));
        EXPECT_TRUE(label.pixmap().isNull());
        pic.Detach();
    }
}

TEST(StaticPicture, OtherDepthsShowTheirColours)
{
    BITMAPINFOHEADER h;
    h.biWidth = 2;
    h.biHeight = 2; // bottom-up 32-bit: no view, a copy
    h.biBitCount = 32;
    auto dib = CDibSection::Create(h, nullptr);
    dib->SetRawPixel(1, 0, 0x123456);
    QLabel label;
    CStatic pic;
    pic.Attach(&label);
    pic.SetBitmap(dib.get());
    EXPECT_EQ(qRgb(0x12, 0x34, 0x56), label.pixmap().toImage().pixel(1, 0) | 0xFF000000u);
    EXPECT_EQ(qRgb(0, 0, 0), label.pixmap().toImage().pixel(0, 1) | 0xFF000000u);
    pic.Detach();
}
