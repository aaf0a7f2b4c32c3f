#include "View.h"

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
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        m_view->OnDraw(p, e->rect());
    }

private:
    CView* m_view;
};
} // namespace

CView::~CView()
{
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

void CView::OnDraw(QPainter& painter, const QRect& dirty)
{
    painter.fillRect(dirty, Qt::white);
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra)
{
    if (CWnd::OnCmdMsg(id, code, extra))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra);
}
