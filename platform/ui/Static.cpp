#include "Static.h"

#include "ControlRegistry.h"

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

VORN_CONTROL_KIND(
    "static", 0, [](const QWidget* w) { return qobject_cast<const QLabel*>(w) != nullptr; },
    [] { return std::unique_ptr<CWnd>(new CStatic); }, nullptr)
