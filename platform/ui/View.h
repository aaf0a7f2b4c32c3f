#pragma once
// The framework's view: a window that shows one document and is told of its changes.
#include "Wnd.h"

class CDC;
class CDocument;
class QPaintEvent;
class QWidget;

class CView : public CWnd
{
public:
    CView() = default;
    ~CView() override;
    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* doc) { m_pDocument = doc; }

    // Creates the view's widget as a child of parent.
    virtual BOOL Create(QWidget* parent, UINT id);
    // After New or Open: OnUpdate (null, 0, null).
    virtual void OnInitialUpdate();
    // Default: repaint everything.
    virtual void OnUpdate(CView* sender, LPARAM hint, void* hintObject);
    // Paints the view into dc, whose clip box is the area to be painted (in logical
    // coordinates after OnPrepareDC). Default: white.
    virtual void OnDraw(CDC* pDC);
    // Prepares dc for drawing (the scroll view sets its origin to the scroll position).
    virtual void OnPrepareDC(CDC* pDC);
    // The paint of widget (the client widget): a context on its painter, OnPrepareDC, OnDraw.
    void PaintClient(QWidget* widget, QPaintEvent* event);

    // The view first, then its document.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

protected:
    // The widget to create; CScrollView makes a scroll area.
    virtual QWidget* CreateViewWidget(QWidget* parent);

    CDocument* m_pDocument = nullptr;
};
