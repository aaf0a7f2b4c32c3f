#include "ScrollView.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

// The scroll view's widget: paints the visible part of the logical area through OnDraw.
class CScrollArea : public QAbstractScrollArea
{
public:
    CScrollArea(CScrollView* view, QWidget* parent) : QAbstractScrollArea(parent), m_view(view) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(viewport());
        QPoint off(horizontalScrollBar()->value(), verticalScrollBar()->value());
        p.translate(-off);
        m_view->OnDraw(p, e->rect().translated(off));
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        m_view->UpdateBars();
    }
    void scrollContentsBy(int, int) override { viewport()->update(); }

private:
    CScrollView* m_view;
};

QWidget* CScrollView::CreateViewWidget(QWidget* parent)
{
    return new CScrollArea(this, parent);
}

void CScrollView::SetScrollSizes(int, SIZE total, SIZE page, SIZE line)
{
    m_total = total;
    m_page = page;
    m_line = line;
    UpdateBars();
}

void CScrollView::UpdateBars()
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetSafeHwnd());
    if (!area)
        return;
    QSize vp = area->viewport()->size();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    h->setRange(0, std::max(0, static_cast<int>(m_total.cx) - vp.width()));
    v->setRange(0, std::max(0, static_cast<int>(m_total.cy) - vp.height()));
    h->setPageStep(m_page.cx > 0 ? static_cast<int>(m_page.cx) : std::max(1, vp.width()));
    v->setPageStep(m_page.cy > 0 ? static_cast<int>(m_page.cy) : std::max(1, vp.height()));
    h->setSingleStep(m_line.cx > 0 ? static_cast<int>(m_line.cx) : std::max(1, h->pageStep() / 10));
    v->setSingleStep(m_line.cy > 0 ? static_cast<int>(m_line.cy) : std::max(1, v->pageStep() / 10));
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
