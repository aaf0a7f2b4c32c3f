#pragma once
// A view with scroll bars over a logical area of a given size. The scroll bars, the keyboard
// (arrows, Page Up / Page Down, Home, End) and the wheel (Shift: horizontally) all scroll
// through OnScroll and OnScrollBy; the bars' actions arrive as WM_HSCROLL / WM_VSCROLL.
// Scrolling moves the painted pixels and paints only the uncovered strip.
#include "GdiTypes.h"
#include "View.h"

constexpr int MM_TEXT = 1;

constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;
constexpr UINT SB_NONE = 0xFF; // in OnScroll: no scrolling in that direction

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

constexpr UINT MAKEWORD(UINT low, UINT high)
{
    return (low & 0xFF) | ((high & 0xFF) << 8);
}

class CScrollView : public CView
{
public:
    CScrollView();

    // page and line default to the client size and a tenth of it.
    void SetScrollSizes(int mapMode, SIZE total, SIZE page = {}, SIZE line = {});
    CSize GetTotalSize() const { return CSize(m_total.cx, m_total.cy); }
    void GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const;
    CPoint GetScrollPosition() const;
    // Scrolls to pt (clamped to the range).
    void ScrollToPosition(POINT pt);
    // TRUE when the bar (SB_HORZ, SB_VERT) has something to scroll.
    BOOL HasScrollBar(int bar) const;

    // nScrollCode: MAKEWORD(horizontal SB_* code, vertical SB_* code), SB_NONE for none;
    // nPos the thumb position of SB_THUMBTRACK / SB_THUMBPOSITION. TRUE when it scrolled (or,
    // without bDoScroll, would scroll).
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    // Scrolls by size, clamped to the range; TRUE when it moved (would move).
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    // Message handlers (WM_HSCROLL, WM_VSCROLL, WM_MOUSEWHEEL, WM_KEYDOWN).
    virtual void OnHScroll(UINT nSBCode, UINT nPos);
    virtual void OnVScroll(UINT nSBCode, UINT nPos);
    // Vertical by the wheel's lines, horizontal with Shift (or without a vertical bar);
    // never more than a page a notch; paints at once. Ctrl is left alone (FALSE).
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // A horizontal wheel (tilt, touchpad): right for a positive delta.
    virtual BOOL OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt);
    // The scroll keys scroll (DoKeyScroll); other keys go to default processing.
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Page Up / Page Down a page vertically, Home top left, End bottom right, the arrows a
    // line; TRUE when nChar is one of these keys.
    BOOL DoKeyScroll(UINT nChar);

    // The scroll position as the device origin.
    void OnPrepareDC(CDC* pDC) override;

protected:
    QWidget* CreateViewWidget(QWidget* parent) override;
    void UpdateBars();
    friend class CScrollArea;

    int m_nMapMode = MM_TEXT;
    SIZE m_total{};
    SIZE m_page{};
    SIZE m_line{};

private:
    SIZE PageSize() const;
    SIZE LineSize() const;
    BOOL WheelScroll(bool horizontal, double notches);
    double m_wheelRest[2] = {0, 0}; // wheel distance below a pixel, per direction
    // The whole thumb position of the last bar action (the message holds 16 bits of it).
    long long m_trackPos[2] = {-1, -1};
};
