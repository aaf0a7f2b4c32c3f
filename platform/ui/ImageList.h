#pragma once
// A list of images of one size.
#include "WinTypes.h"

#include <QPixmap>

#include <vector>

class QImage;

class CImageList
{
public:
    BOOL Create(int cx, int cy);
    // Cuts a horizontal strip into images of width cx; pixels of maskColour become transparent.
    BOOL CreateFromStrip(const QImage& strip, int cx, unsigned maskRgb);
    void DeleteImageList();
    int Add(const QPixmap& image); // index, -1 when the size is wrong
    int Add(const QImage& image);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    QPixmap GetImage(int index) const; // null pixmap when out of range
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

private:
    int m_cx = 0;
    int m_cy = 0;
    std::vector<QPixmap> m_images;
};
