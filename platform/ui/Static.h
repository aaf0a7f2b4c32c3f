#pragma once
// Static text and static pictures.
#include "Wnd.h"

class QImage;
class QPixmap;

class CStatic : public CWnd
{
public:
    void SetBitmap(const QPixmap& picture);
    void SetBitmap(const QImage& picture);
};
