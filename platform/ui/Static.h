#pragma once
// Static text and static pictures.
#include "Bitmap.h"
#include "Wnd.h"

class QImage;
class QPixmap;

class CStatic : public CWnd
{
public:
    void SetBitmap(const QPixmap& picture);
    void SetBitmap(const QImage& picture);
    // Shows a bitmap of ours (an indexed image's 8-bit section with its colour table, or any
    // other depth) as it is now; later changes of the bitmap show after the next call. Returns
    // the bitmap shown before (null for none or a Qt picture); null clears the picture.
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return m_hBitmap; }

private:
    HBITMAP m_hBitmap = nullptr;
};

namespace vorn
{
// The picture of a bitmap of ours: 8-bit ones as an indexed QImage with their colour table.
QImage ImageOfBitmap(const CDibSection& dib);
} // namespace vorn
