#include "ScrollView.h"

#include "DC.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>

#include <climits>
#include <cmath>

// The scroll view's widget: paints the visible part of the logical area through OnDraw.
class CScrollArea : public QAbstractScrollArea
{
public:
    CScrollArea(CScrollView* view, QWidget* parent) : QAbstractScrollArea(parent), m_view(view)
    {
        viewport()->setMouseTracking(true);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        Route(horizontalScrollBar(), WM_HSCROLL);
        Route(verticalScrollBar(), WM_VSCROLL);
    }

protected:
    bool viewportEvent(QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
        {
            m_view->PaintClient(viewport(), static_cast<QPaintEvent*>(e));
            return true;
        }
        return QAbstractScrollArea::viewportEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        m_view->UpdateBars();
    }
    // Moves what is painted and paints only the uncovered strip.
    void scrollContentsBy(int dx, int dy) override { viewport()->scroll(dx, dy); }

private:
    // The bar's actions go to the view as scroll messages; the view decides the position.
    void Route(QScrollBar* bar, UINT msg)
    {
        QObject::connect(bar, &QAbstractSlider::actionTriggered, this,
                         [this, bar, msg](int action)
                         {
                             UINT code = SB_ENDSCROLL;
                             switch (action)
                             {
                             case QAbstractSlider::SliderSingleStepSub:
                                 code = SB_LINEUP;
                                 break;
                             case QAbstractSlider::SliderSingleStepAdd:
                                 code = SB_LINEDOWN;
                                 break;
                             case QAbstractSlider::SliderPageStepSub:
                                 code = SB_PAGEUP;
                                 break;
                             case QAbstractSlider::SliderPageStepAdd:
                                 code = SB_PAGEDOWN;
                                 break;
                             case QAbstractSlider::SliderToMinimum:
                                 code = SB_TOP;
                                 break;
                             case QAbstractSlider::SliderToMaximum:
                                 code = SB_BOTTOM;
                                 break;
                             case QAbstractSlider::SliderMove:
                                 code = SB_THUMBTRACK;
                                 break;
                             default:
                                 return;
                             }
                             const int target = bar->sliderPosition();
                             m_view->m_trackPos[msg == WM_HSCROLL ? 0 : 1] = target;
                             bar->setSliderPosition(bar->value());
                             m_view->SendMessage(msg, MAKEWPARAM(code, static_cast<UINT>(target)), 0);
                         });
        QObject::connect(bar, &QAbstractSlider::sliderReleased, this,
                         [this, bar, msg]
                         {
                             m_view->m_trackPos[msg == WM_HSCROLL ? 0 : 1] = bar->value();
                             m_view->SendMessage(
                                 msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<UINT>(bar->value())), 0);
                             m_view->SendMessage(msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
                         });
    }

    CScrollView* m_view;
};

CScrollView::CScrollView()
{
    MapMessage(WM_HSCROLL,
               [this](WPARAM w, LPARAM)
               {
                   OnHScroll(LOWORD(w), HIWORD(w));
                   return LRESULT(0);
               });
    MapMessage(WM_VSCROLL,
               [this](WPARAM w, LPARAM)
               {
                   OnVScroll(LOWORD(w), HIWORD(w));
                   return LRESULT(0);
               });
    MapMouseWheel(WM_MOUSEWHEEL, &CScrollView::OnMouseWheel);
    MapMouseWheel(WM_MOUSEHWHEEL, &CScrollView::OnMouseHWheel);
    MapKey(WM_KEYDOWN, &CScrollView::OnKeyDown);
}

QWidget* CScrollView::CreateViewWidget(QWidget* parent)
{
    return new CScrollArea(this, parent);
}

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line)
{
    m_nMapMode = mapMode;
    m_total = SIZE{std::max<LONG>(0, total.cx), std::max<LONG>(0, total.cy)};
    m_page = page;
    m_line = line;
    UpdateBars();
}

void CScrollView::GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const
{
    mapMode = m_nMapMode;
    total = m_total;
    page = PageSize();
    line = LineSize();
}

SIZE CScrollView::PageSize() const
{
    RECT client{};
    GetClientRect(&client);
    return SIZE{m_page.cx > 0 ? m_page.cx : std::max<LONG>(1, client.right),
                m_page.cy > 0 ? m_page.cy : std::max<LONG>(1, client.bottom)};
}

SIZE CScrollView::LineSize() const
{
    const SIZE page = PageSize();
    return SIZE{m_line.cx > 0 ? m_line.cx : std::max<LONG>(1, page.cx / 10),
                m_line.cy > 0 ? m_line.cy : std::max<LONG>(1, page.cy / 10)};
}

void CScrollView::UpdateBars()
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetSafeHwnd());
    if (!area)
        return;
    QSize vp = area->viewport()->size();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    const SIZE page = PageSize();
    const SIZE line = LineSize();
    h->setRange(0, std::max(0, static_cast<int>(m_total.cx) - vp.width()));
    v->setRange(0, std::max(0, static_cast<int>(m_total.cy) - vp.height()));
    h->setPageStep(static_cast<int>(page.cx));
    v->setPageStep(static_cast<int>(page.cy));
    h->setSingleStep(static_cast<int>(line.cx));
    v->setSingleStep(static_cast<int>(line.cy));
}

CPoint CScrollView::GetScrollPosition() const
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetSafeHwnd());
    if (!area)
        return CPoint();
    return CPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

void CScrollView::ScrollToPosition(POINT pt)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetSafeHwnd());
    if (!area)
        return;
    area->horizontalScrollBar()->setValue(static_cast<int>(pt.x));
    area->verticalScrollBar()->setValue(static_cast<int>(pt.y));
}

BOOL CScrollView::HasScrollBar(int bar) const
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetSafeHwnd());
    if (!area)
        return FALSE;
    QScrollBar* b = bar == SB_HORZ ? area->horizontalScrollBar() : area->verticalScrollBar();
    return b->maximum() > b->minimum();
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetSafeHwnd());
    if (!area)
        return FALSE;
    const SIZE page = PageSize();
    const SIZE line = LineSize();
    // The thumb position: the bar's whole one when the message carries its low 16 bits.
    const auto thumb = [&](int dir)
    {
        const long long whole = m_trackPos[dir];
        return whole >= 0 && static_cast<UINT>(whole & 0xFFFF) == nPos ? whole : static_cast<long long>(nPos);
    };
    // The new position of one direction for code.
    const auto step = [&](UINT code, long long pos, long long maxPos, LONG pageSize, LONG lineSize, int dir)
    {
        switch (code)
        {
        case SB_TOP:
            return 0LL;
        case SB_BOTTOM:
            return maxPos;
        case SB_LINEUP:
            return pos - lineSize;
        case SB_LINEDOWN:
            return pos + lineSize;
        case SB_PAGEUP:
            return pos - pageSize;
        case SB_PAGEDOWN:
            return pos + pageSize;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            return thumb(dir);
        default:
            return pos;
        }
    };
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    const long long x = step(nScrollCode & 0xFF, h->value(), h->maximum(), page.cx, line.cx, 0);
    const long long y = step((nScrollCode >> 8) & 0xFF, v->value(), v->maximum(), page.cy, line.cy, 1);
    const auto clampInt = [](long long d)
    { return static_cast<int>(std::clamp<long long>(d, INT_MIN, INT_MAX)); };
    return OnScrollBy(CSize(clampInt(x - h->value()), clampInt(y - v->value())), bDoScroll);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetSafeHwnd());
    if (!area)
        return FALSE;
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    const auto target = [](QScrollBar* b, LONG d)
    {
        return static_cast<int>(
            std::clamp<long long>(static_cast<long long>(b->value()) + d, b->minimum(), b->maximum()));
    };
    const int x = target(h, sizeScroll.cx);
    const int y = target(v, sizeScroll.cy);
    if (x == h->value() && y == v->value())
        return FALSE;
    if (bDoScroll)
    {
        h->setValue(x);
        v->setValue(y);
    }
    return TRUE;
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos)
{
    OnScroll(MAKEWORD(nSBCode, SB_NONE), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos)
{
    OnScroll(MAKEWORD(SB_NONE, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    if (nFlags & MK_CONTROL)
        return FALSE;
    const bool horizontal = (nFlags & MK_SHIFT) || !HasScrollBar(SB_VERT);
    // A notch up (positive) scrolls back.
    return WheelScroll(horizontal, -static_cast<double>(zDelta) / WHEEL_DELTA);
}

BOOL CScrollView::OnMouseHWheel(UINT nFlags, short zDelta, CPoint)
{
    if (nFlags & MK_CONTROL)
        return FALSE;
    return WheelScroll(true, static_cast<double>(zDelta) / WHEEL_DELTA);
}

BOOL CScrollView::WheelScroll(bool horizontal, double notches)
{
    if (!HasScrollBar(horizontal ? SB_HORZ : SB_VERT))
        return FALSE;
    const SIZE page = PageSize();
    const SIZE line = LineSize();
    const int lines = std::max(1, QApplication::wheelScrollLines());
    const LONG pageSize = horizontal ? page.cx : page.cy;
    double& rest = m_wheelRest[horizontal ? 0 : 1];
    double distance = static_cast<double>(lines) * (horizontal ? line.cx : line.cy) * notches;
    distance = std::clamp(distance, -static_cast<double>(pageSize), static_cast<double>(pageSize)) + rest;
    const int pixels = static_cast<int>(std::trunc(distance));
    rest = distance - pixels;
    if (pixels == 0)
        return FALSE;
    const BOOL moved = OnScrollBy(horizontal ? CSize(pixels, 0) : CSize(0, pixels));
    if (moved)
        UpdateWindow();
    return moved;
}

BOOL CScrollView::DoKeyScroll(UINT nChar)
{
    switch (nChar)
    {
    case VK_PRIOR:
        OnScroll(MAKEWORD(SB_NONE, SB_PAGEUP), 0);
        return TRUE;
    case VK_NEXT:
        OnScroll(MAKEWORD(SB_NONE, SB_PAGEDOWN), 0);
        return TRUE;
    case VK_HOME:
        OnScroll(MAKEWORD(SB_LEFT, SB_TOP), 0);
        return TRUE;
    case VK_END:
        OnScroll(MAKEWORD(SB_RIGHT, SB_BOTTOM), 0);
        return TRUE;
    case VK_LEFT:
        OnScroll(MAKEWORD(SB_LINELEFT, SB_NONE), 0);
        return TRUE;
    case VK_RIGHT:
        OnScroll(MAKEWORD(SB_LINERIGHT, SB_NONE), 0);
        return TRUE;
    case VK_UP:
        OnScroll(MAKEWORD(SB_NONE, SB_LINEUP), 0);
        return TRUE;
    case VK_DOWN:
        OnScroll(MAKEWORD(SB_NONE, SB_LINEDOWN), 0);
        return TRUE;
    default:
        return FALSE;
    }
}

void CScrollView::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (!DoKeyScroll(nChar))
        Default();
}

void CScrollView::OnPrepareDC(CDC* pDC)
{
    const CPoint pos = GetScrollPosition();
    pDC->SetViewportOrg(-pos.x, -pos.y);
}
