/*
 * Connects a Qt widget to a document view's drawing and command handling. The widget's paint event
 * goes to PaintClient, which wraps a QPainter in a CDC and calls OnPrepareDC and then OnDraw.
 */
#include "View.h"

#include "DC.h"
#include "Document.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace
{
// The view's own widget: paints through CView::OnDraw.
class CViewWidget : public QWidget
{
public:
    CViewWidget(CView* view, QWidget* parent) : QWidget(parent), m_view(view) {}

protected:
    void paintEvent(QPaintEvent* e) override { m_view->PaintClient(this, e); }

private:
    CView* m_view;
};
} // namespace

CView::~CView()
{
    // SetDocument stores only a bare pointer, so a document still set here has to be alive.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

QWidget* CView::CreateViewWidget(QWidget* parent)
{
    return new CViewWidget(this, parent);
}

BOOL CView::Create(QWidget* parent, UINT id)
{
    QWidget* w = CreateViewWidget(parent);
    if (!w)
        return FALSE;
    SetWidget(w, id);
    w->setFocusPolicy(Qt::StrongFocus);
    return TRUE;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, void*)
{
    Invalidate(TRUE);
}

void CView::OnDraw(CDC* pDC)
{
    RECT box{};
    pDC->GetClipBox(&box);
    pDC->FillSolidRect(box, RGB(255, 255, 255));
}

void CView::OnPrepareDC(CDC*) {}

void CView::PaintClient(QWidget* widget, QPaintEvent* event)
{
    QPainter painter(widget);
    const QRect r = event->rect();
    CDC dc;
    // QRect's right and bottom lie inside the area, RECT's just outside: columns 0 to 99 give
    // right 100. dc is declared after painter and so is destroyed before it.
    dc.AttachPainter(&painter, RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra)
{
    // The document sees only the commands that the view leaves unhandled.
    if (CWnd::OnCmdMsg(id, code, extra))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra);
}
