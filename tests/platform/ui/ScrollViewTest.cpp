// The scroll view paints only what is exposed, scrolls through its hooks from the bars, the
// keyboard and the wheel, and moves painted pixels instead of painting them again.
#include "ScrollView.h"
#include "DC.h"
#include "WinApp.h"
#include "Wnd.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr COLORREF kPaint = RGB(10, 200, 30);

// Records the clip box of every paint and paints its whole logical area (the context keeps
// it to what is exposed).
class CTestScrollView : public CScrollView
{
public:
    void OnDraw(CDC* pDC) override
    {
        CRect box;
        pDC->GetClipBox(&box);
        clips.push_back(box);
        pDC->FillSolidRect(0, 0, m_total.cx, m_total.cy, kPaint);
    }
    void OnVScroll(UINT code, UINT pos) override
    {
        // Noted even when refuse is set, which leaves out the base call and with it the scrolling.
        codes.push_back(code);
        if (!refuse)
            CScrollView::OnVScroll(code, pos);
    }
    std::vector<CRect> clips;
    std::vector<UINT> codes;
    bool refuse = false;
};

// Each test starts with a 1000 by 800 area scrolled to (100, 100), which leaves room to move in
// every direction, and with no paints noted. area points at the view's own widget.
class ScrollViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(view.Create(nullptr, 1));
        area = qobject_cast<QAbstractScrollArea*>(view.GetSafeHwnd());
        ASSERT_NE(area, nullptr);
        // Without a frame, only the scroll bars can take room from the 240 by 180 widget.
        area->setFrameShape(QFrame::NoFrame);
        area->resize(240, 180);
        // The last pair is the line step, 16 across and 8 down. The page size is left empty, and
        // the tests then expect a page to be the size of the viewport.
        view.SetScrollSizes(MM_TEXT, SIZE{1000, 800}, SIZE{}, SIZE{16, 8});
        area->show();
        ASSERT_TRUE(vorn::WaitUntilExposed(area));
        view.ScrollToPosition(POINT{100, 100});
        Settle();
        // Read once the bars are laid out. Their thickness depends on the style, so the tests
        // calculate with vp and not with fixed sizes.
        vp = area->viewport()->size();
        view.clips.clear();
    }
    void Settle()
    {
        view.UpdateWindow();
        QCoreApplication::processEvents();
    }
    CPoint Pos() const { return view.GetScrollPosition(); }
    CTestScrollView view;
    QAbstractScrollArea* area = nullptr;
    QSize vp;
};

TEST_F(ScrollViewTest, InvalidatedRectangleIsAllThatIsPainted)
{
    // Right and bottom are exclusive: this is 20 by 10 pixels, and (29, 19) is the last one
    // inside.
    RECT r{10, 10, 30, 20};
    view.InvalidateRect(&r);
    view.UpdateWindow();
    ASSERT_EQ(view.clips.size(), 1u);
    EXPECT_EQ(view.clips[0], CRect(110, 110, 130, 120)); // logical: client + scroll position

    // Drawing everything changes only the exposed pixels.
    QImage image(vp, QImage::Format_RGB32);
    image.fill(0xFF123456u);
    // The region's top left lands at the target offset.
    area->viewport()->render(&image, QPoint(10, 10), QRegion(10, 10, 20, 10), QWidget::RenderFlags());
    const QRgb painted = qRgb(10, 200, 30);
    EXPECT_EQ(image.pixel(10, 10), painted);
    EXPECT_EQ(image.pixel(29, 19), painted);
    for (QPoint outside : {QPoint(9, 10), QPoint(30, 10), QPoint(10, 9), QPoint(10, 20), QPoint(100, 100)})
        EXPECT_EQ(image.pixel(outside), 0xFF123456u) << outside.x() << "," << outside.y();
}

TEST_F(ScrollViewTest, ScrollingPaintsOnlyTheUncoveredStrip)
{
    EXPECT_TRUE(view.OnScrollBy(CSize(0, 10)));
    Settle();
    ASSERT_FALSE(view.clips.empty());
    // The uncovered part may be painted in several pieces, so the rectangle around all of them is
    // compared.
    CRect all = view.clips[0];
    for (const CRect& c : view.clips)
        all = CRect(std::min(all.left, c.left), std::min(all.top, c.top), std::max(all.right, c.right),
                    std::max(all.bottom, c.bottom));
    // The view now shows y from 110 to 110 + height, and everything up to 100 + height was already
    // on screen. What is left is a strip 10 pixels high.
    EXPECT_EQ(all, CRect(100, 100 + vp.height(), 100 + vp.width(), 110 + vp.height()));
}

TEST_F(ScrollViewTest, BarActionsGoThroughTheScrollHooks)
{
    QScrollBar* v = area->verticalScrollBar();
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Pos(), CPoint(100, 108));
    v->triggerAction(QAbstractSlider::SliderPageStepSub);
    // A page is the viewport height, and the position stops at 0 when less than a page is left
    // above.
    EXPECT_EQ(Pos(), CPoint(100, std::max(0, 108 - vp.height())));
    v->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Pos(), CPoint(100, 800 - vp.height()));
    EXPECT_EQ(view.codes, (std::vector<UINT>{SB_LINEDOWN, SB_PAGEUP, SB_BOTTOM}));

    // Dragging the thumb tracks it, then reports where it ended.
    view.codes.clear();
    // Holding the slider down and changing its position is what a drag does; letting it go ends
    // the drag and brings the last two codes.
    v->setSliderDown(true);
    v->setSliderPosition(300);
    EXPECT_EQ(Pos(), CPoint(100, 300));
    v->setSliderDown(false);
    EXPECT_EQ(view.codes, (std::vector<UINT>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));

    // Positions beyond 16 bits survive the message.
    view.SetScrollSizes(MM_TEXT, SIZE{1000, 200000}, SIZE{}, SIZE{16, 8});
    v->setSliderDown(true);
    // 150000 does not fit into 16 bits; cut down to them it would arrive as 18928.
    v->setSliderPosition(150000);
    v->setSliderDown(false);
    EXPECT_EQ(Pos(), CPoint(100, 150000));
    view.ScrollToPosition(POINT{100, 300});

    // A hook that does not scroll keeps the bar where it was.
    view.refuse = true;
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    v->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Pos(), CPoint(100, 300));
    // The bar must agree with the view; otherwise the next action would start from a place that is
    // not shown.
    EXPECT_EQ(v->value(), 300);
}

TEST_F(ScrollViewTest, ScrollKeysMoveByLinesPagesAndToTheEnds)
{
    const int maxX = 1000 - vp.width();
    const int maxY = 800 - vp.height();
    struct Case
    {
        int key;
        CPoint expected;
    };
    // A page that would pass an end stops there. Home and End move both axes at once, the arrow
    // and page keys one, and A stands for a key that does not scroll.
    const Case cases[] = {
        {Qt::Key_Left, CPoint(84, 100)},
        {Qt::Key_Right, CPoint(116, 100)},
        {Qt::Key_Up, CPoint(100, 92)},
        {Qt::Key_Down, CPoint(100, 108)},
        {Qt::Key_PageUp, CPoint(100, std::max(0, 100 - vp.height()))},
        {Qt::Key_PageDown, CPoint(100, std::min(maxY, 100 + vp.height()))},
        {Qt::Key_Home, CPoint(0, 0)},
        {Qt::Key_End, CPoint(maxX, maxY)},
        {Qt::Key_A, CPoint(100, 100)},
    };
    for (const Case& c : cases)
    {
        view.ScrollToPosition(POINT{100, 100});
        QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &e);
        EXPECT_EQ(Pos(), c.expected) << c.key;
    }
}

// A modeless window that hands the scroll keys to the view, as the minimap does.
class CForwardingWnd : public CWnd
{
public:
    explicit CForwardingWnd(CWnd* view) : m_view(view) { SetWidget(new QWidget); }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // VK_PRIOR to VK_DOWN is an unbroken run of Page Up, Page Down, End, Home and the four
        // arrows, so one range test covers the scroll keys.
        if (msg->message == WM_KEYDOWN && msg->wParam >= VK_PRIOR && msg->wParam <= VK_DOWN)
        {
            m_view->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
            // TRUE ends the handling, so the key is not also delivered to this window.
            return TRUE;
        }
        return FALSE;
    }

private:
    CWnd* m_view;
};

TEST_F(ScrollViewTest, ScrollKeysForwardedFromAModelessWindowScrollTheView)
{
    CWinApp app;
    // Needed for the Qt key events to reach the modeless window's PreTranslateMessage as
    // WM_KEYDOWN.
    app.InstallInputHook();
    CForwardingWnd modeless(&view);
    modeless.GetSafeHwnd()->show();
    for (int key : {Qt::Key_Down, Qt::Key_Right})
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(modeless.GetSafeHwnd(), &e);
    }
    EXPECT_EQ(Pos(), CPoint(116, 108));
    // A key the view does not scroll by, sent by the program, goes to default processing.
    view.SendMessage(WM_KEYDOWN, 'A', 1);
    EXPECT_EQ(Pos(), CPoint(116, 108));
}

TEST_F(ScrollViewTest, WheelScrollsVerticallyAndWithShiftHorizontallyAPageAtMost)
{
    // This is a user setting, so the expected distances are worked out from it. With 3 lines, a
    // notch is 24 pixels down or 48 across.
    const int lines = QApplication::wheelScrollLines();
    QWidget* client = area->viewport();
    const auto wheel = [&](int delta, Qt::KeyboardModifiers mods)
    {
        // A delta of 120 is one notch. The empty pixel delta leaves only the angle to go by.
        QWheelEvent e(QPointF(5, 5), client->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(client, &e);
    };
    struct Case
    {
        int delta;
        Qt::KeyboardModifiers mods;
        CPoint expected;
    };
    // Ten notches at 3 lines would be 480 pixels across, more than the viewport, so the move ends
    // at one page.
    const Case cases[] = {
        {-120, Qt::NoModifier, CPoint(100, 100 + std::min(lines * 8, vp.height()))},
        {120, Qt::NoModifier, CPoint(100, std::max(0, 100 - std::min(lines * 8, vp.height())))},
        {-120, Qt::ShiftModifier, CPoint(100 + std::min(lines * 16, vp.width()), 100)},
        {-1200, Qt::ShiftModifier, CPoint(100 + vp.width(), 100)},
        {-120, Qt::ControlModifier, CPoint(100, 100)},
    };
    for (const Case& c : cases)
    {
        view.ScrollToPosition(POINT{100, 100});
        wheel(c.delta, c.mods);
        EXPECT_EQ(Pos(), c.expected) << c.delta << " " << int(c.mods);
    }
    // A horizontal wheel scrolls right for a positive delta (Qt's negative x).
    view.ScrollToPosition(POINT{100, 100});
    {
        QWheelEvent e(QPointF(5, 5), client->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(-120, 0),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(client, &e);
    }
    EXPECT_EQ(Pos(), CPoint(100 + std::min(lines * 16, vp.width()), 100));
    // Half notches add up to a whole one.
    view.ScrollToPosition(POINT{100, 100});
    // The first half must be kept until the second arrives: -60 and -60 make -120, one full notch.
    wheel(-60, Qt::NoModifier);
    wheel(-60, Qt::NoModifier);
    EXPECT_EQ(Pos(), CPoint(100, 100 + std::min(lines * 8, vp.height())));
    // Without a horizontal bar Shift+wheel does nothing.
    view.SetScrollSizes(MM_TEXT, SIZE{vp.width(), 800}, SIZE{}, SIZE{16, 8});
    // The area is now just as wide as the viewport, so 0 is the only place left across.
    view.ScrollToPosition(POINT{0, 100});
    wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(Pos(), CPoint(0, 100));
}
} // namespace
