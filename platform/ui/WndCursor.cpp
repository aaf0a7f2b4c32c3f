/*
 * Backs cursor handles with Qt cursors and puts them on widgets. A handle points to a
 * CursorObject: LoadCursor hands out shared ones from a cache, while CreateCursorFromBitmap makes
 * one that the caller owns until DestroyCursor. SetCursor remembers the handle in g_current and
 * sets its QCursor on one widget, taken from CursorTarget, else from CursorWidget. GetCursor reads
 * g_current back unless a wait cursor overrides it.
 */
#include "WndCursor.h"

#include "Wnd.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <map>
#include <memory>

struct CursorObject
{
    QCursor cursor;
    UINT id = 0; // the standard id, 0 for a bitmap cursor
};

namespace
{
Qt::CursorShape ShapeOf(UINT id)
{
    switch (id)
    {
    case IDC_ARROW:
        return Qt::ArrowCursor;
    case IDC_IBEAM:
        return Qt::IBeamCursor;
    case IDC_WAIT:
        return Qt::WaitCursor;
    case IDC_CROSS:
        return Qt::CrossCursor;
    case IDC_UPARROW:
        return Qt::UpArrowCursor;
    case IDC_SIZENWSE:
        return Qt::SizeFDiagCursor;
    case IDC_SIZENESW:
        return Qt::SizeBDiagCursor;
    case IDC_SIZEWE:
        return Qt::SizeHorCursor;
    case IDC_SIZENS:
        return Qt::SizeVerCursor;
    case IDC_SIZEALL:
        return Qt::SizeAllCursor;
    case IDC_NO:
        return Qt::ForbiddenCursor;
    case IDC_HAND:
        return Qt::PointingHandCursor;
    case IDC_APPSTARTING:
        return Qt::BusyCursor;
    case IDC_HELP:
        return Qt::WhatsThisCursor;
    default:
        // Means "unknown id": no standard id maps to this shape, so LoadCursor can test for it.
        return Qt::BitmapCursor;
    }
}

// The standard cursors, made on first use and kept for the program's run.
std::map<UINT, std::unique_ptr<CursorObject>>& StandardCursors()
{
    static std::map<UINT, std::unique_ptr<CursorObject>> cursors;
    return cursors;
}

// Null until the first SetCursor, after SetCursor(nullptr) and after the current cursor is
// destroyed; readers then substitute the arrow.
HCURSOR g_current = nullptr;

// The widget whose cursor SetCursor sets.
QWidget* CursorWidget()
{
    if (CWnd* w = CWnd::GetCapture())
        return w->GetClientWidget();
    // Finds only widgets of this application; elsewhere the result is null and SetCursor just
    // remembers the handle.
    if (QWidget* w = QApplication::widgetAt(QCursor::pos()))
        return w;
    return nullptr;
}
} // namespace

namespace vorn
{
const QCursor& CursorOf(HCURSOR cursor)
{
    static const QCursor arrow(Qt::ArrowCursor);
    return cursor ? cursor->cursor : arrow;
}

QWidget*& CursorTarget()
{
    static QWidget* target = nullptr;
    return target;
}
} // namespace vorn

HCURSOR LoadCursor(const void*, UINT id)
{
    const Qt::CursorShape shape = ShapeOf(id);
    if (shape == Qt::BitmapCursor)
        return nullptr;
    // Unknown ids have returned by now, so they leave no empty entries in the map.
    std::unique_ptr<CursorObject>& slot = StandardCursors()[id];
    if (!slot)
    {
        slot = std::make_unique<CursorObject>();
        slot->cursor = QCursor(shape);
        slot->id = id;
    }
    return slot.get();
}

HCURSOR CreateCursorFromBitmap(const CBitmap& colour, const CBitmap* mask, int hotX, int hotY)
{
    CDibSection* c = colour.GetSafeHandle();
    if (!c || c->Width() <= 0 || c->Height() <= 0)
        return nullptr;
    CDibSection* m = mask ? mask->GetSafeHandle() : nullptr;
    if (mask && (!m || m->BitCount() != 1 || m->Width() != c->Width() || m->Height() != c->Height()))
        return nullptr;
    QImage image(c->Width(), c->Height(), QImage::Format_ARGB32);
    for (int y = 0; y < c->Height(); ++y)
    {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < c->Width(); ++x)
        {
            const bool clear = m && m->RawPixel(x, y) != 0;
            // ARGB32 needs an explicit alpha: colour 0x336699 becomes the opaque 0xFF336699, a
            // masked pixel becomes 0, fully transparent.
            out[x] = clear ? 0u : 0xFF000000u | c->PixelRgb(x, y);
        }
    }
    auto* cursor = new CursorObject;
    // Keeps the hot spot inside the image: with a width of 32, hotX 40 becomes 31. A negative
    // value, which QCursor would take as the centre, becomes 0.
    cursor->cursor = QCursor(QPixmap::fromImage(image), std::clamp(hotX, 0, c->Width() - 1),
                             std::clamp(hotY, 0, c->Height() - 1));
    return cursor;
}

BOOL DestroyCursor(HCURSOR cursor)
{
    if (!cursor || cursor->id != 0)
        return FALSE; // standard cursors stay
    // Otherwise the next SetCursor or GetCursor would return a handle to the deleted object.
    if (g_current == cursor)
        g_current = nullptr;
    delete cursor;
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = g_current ? g_current : LoadCursor(nullptr, IDC_ARROW);
    g_current = cursor;
    QWidget* target = vorn::CursorTarget() ? vorn::CursorTarget() : CursorWidget();
    if (target)
        target->setCursor(vorn::CursorOf(cursor));
    return old;
}

HCURSOR GetCursor()
{
    // Only a wait-shaped override counts; under an override of another shape the last set cursor
    // is still reported.
    if (const QCursor* over = QGuiApplication::overrideCursor(); over && over->shape() == Qt::WaitCursor)
        return LoadCursor(nullptr, IDC_WAIT);
    return g_current ? g_current : LoadCursor(nullptr, IDC_ARROW);
}
