/*
 * Keeps equally sized pixmaps, cut from a strip or added singly, and addresses them by index;
 * Create or CreateFromStrip must fix the size before Add accepts anything.
 */
#include "ImageList.h"

#include <QImage>

BOOL CImageList::Create(int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return FALSE;
    m_cx = cx;
    m_cy = cy;
    m_images.clear();
    return TRUE;
}

BOOL CImageList::CreateFromStrip(const QImage& strip, int cx, unsigned maskRgb)
{
    if (strip.isNull() || cx <= 0 || strip.width() < cx)
        return FALSE;
    if (!Create(cx, strip.height()))
        return FALSE;
    // ARGB32 gives the pixels an alpha channel. The comparison ignores alpha, and writing 0 makes
    // a match fully transparent.
    QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if ((argb.pixel(x, y) & 0xFFFFFFu) == (maskRgb & 0xFFFFFFu))
                argb.setPixel(x, y, 0);
    // Columns short of a full image are dropped: a strip 50 wide with cx 16 gives images at 0, 16
    // and 32.
    for (int x = 0; x + cx <= argb.width(); x += cx)
        m_images.push_back(QPixmap::fromImage(argb.copy(x, 0, cx, argb.height())));
    return TRUE;
}

void CImageList::DeleteImageList()
{
    m_images.clear();
    m_cx = m_cy = 0;
}

int CImageList::Add(const QPixmap& image)
{
    // Without the m_cx test, a null pixmap of size 0 by 0 would fit a list that has no size yet.
    if (m_cx <= 0 || image.width() != m_cx || image.height() != m_cy)
        return -1;
    m_images.push_back(image);
    return GetImageCount() - 1;
}

int CImageList::Add(const QImage& image)
{
    return Add(QPixmap::fromImage(image));
}

QPixmap CImageList::GetImage(int index) const
{
    return index >= 0 && index < GetImageCount() ? m_images[static_cast<size_t>(index)] : QPixmap();
}
