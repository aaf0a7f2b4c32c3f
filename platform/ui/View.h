#pragma once
// The framework's view: a window that shows one document and is told of its changes.
#include "Wnd.h"

class CDocument;
class QPainter;
class QRect;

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
    // Paints the view; dirty is the area to paint, in widget coordinates.
    virtual void OnDraw(QPainter& painter, const QRect& dirty);

    // The view first, then its document.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

protected:
    // The widget to create; CScrollView makes a scroll area.
    virtual QWidget* CreateViewWidget(QWidget* parent);

    CDocument* m_pDocument = nullptr;
};
