#include "Static.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

void CStatic::SetBitmap(const QPixmap& picture)
{
    if (auto* l = qobject_cast<QLabel*>(GetSafeHwnd()))
        l->setPixmap(picture);
}

void CStatic::SetBitmap(const QImage& picture)
{
    SetBitmap(QPixmap::fromImage(picture));
}
