/*
 * Shows pictures in the QLabel behind a static control and converts DIB sections to QImages.
 * m_hBitmap remembers the bitmap on show so that the next call can hand it back; a Qt picture
 * resets it to null.
 */
#include "Static.h"

#include "ControlRegistry.h"

#include <QImage>
#include <QLabel>
#include <QList>
#include <QPixmap>

#include <cstring>

void CStatic::SetBitmap(const QPixmap& picture)
{
    m_hBitmap = nullptr;
    if (auto* l = qobject_cast<QLabel*>(GetSafeHwnd()))
        l->setPixmap(picture);
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap)
{
    HBITMAP old = m_hBitmap;
    auto* l = qobject_cast<QLabel*>(GetSafeHwnd());
    // Without a label nothing is shown, so the remembered bitmap stays as it was.
    if (!l)
        return old;
    if (bitmap)
        l->setPixmap(QPixmap::fromImage(vorn::ImageOfBitmap(*bitmap)));
    else
        l->clear();
    m_hBitmap = bitmap;
    return old;
}

QImage vorn::ImageOfBitmap(const CDibSection& dib)
{
    if (dib.BitCount() != 8)
        return const_cast<CDibSection&>(dib).ImageView().copy();
    QImage image(dib.Width(), dib.Height(), QImage::Format_Indexed8);
    if (image.isNull())
        return image;
    const DWORD* lut = dib.ColourLut();
    image.setColorTable(QList<QRgb>(lut, lut + 256));
    // QImage pads its rows to four bytes, so the pixels go over row by row: a width of 5 copies 5
    // bytes into an 8-byte row.
    for (int y = 0; y < dib.Height(); ++y)
        std::memcpy(image.scanLine(y), dib.Row(y), static_cast<std::size_t>(dib.Width()));
    return image;
}

void CStatic::SetBitmap(const QImage& picture)
{
    SetBitmap(QPixmap::fromImage(picture));
}

VORN_CONTROL_KIND(
    "static", 0, [](const QWidget* w) { return qobject_cast<const QLabel*>(w) != nullptr; },
    [] { return std::unique_ptr<CWnd>(new CStatic); }, nullptr)
