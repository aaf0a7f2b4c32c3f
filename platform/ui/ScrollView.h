#pragma once
// A view with scroll bars over a logical area of a given size.
#include "GdiTypes.h"
#include "View.h"

constexpr int MM_TEXT = 1;

class CScrollView : public CView
{
public:
    void SetScrollSizes(int mapMode, SIZE total, SIZE page = {}, SIZE line = {});
    CSize GetTotalSize() const { return CSize(m_total.cx, m_total.cy); }
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT pt);

protected:
    QWidget* CreateViewWidget(QWidget* parent) override;
    void UpdateBars();
    friend class CScrollArea;

    SIZE m_total{};
    SIZE m_page{};
    SIZE m_line{};
};
