// Input reaches PreTranslateMessage as the editor's input messages, once per event.
#include "WinApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Takes the place of the program's application object. The base class picks up the input and calls
// the virtual PreTranslateMessage; this override notes the message number and gives the answer the
// test has chosen.
class CInputApp : public CWinApp
{
public:
    std::vector<UINT> seen;
    bool swallow = false;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Noted before the answer is given, so a swallowed message is listed as well.
        seen.push_back(msg->message);
        return swallow ? TRUE : FALSE;
    }
};

// Counts the presses that get through to it.
class CCountingWidget : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Mouse and key presses share this counter, so only its change between two moments tells
        // about one event.
        ++presses;
        e->ignore(); // let it travel to the parent as Qt does
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        ++presses;
        e->ignore();
    }
};

TEST(FrameworkInput, EventsMapToInputMessagesOnce)
{
    CInputApp app;
    // Without the hook the events sent below would go straight to the widgets and seen would stay
    // empty.
    app.InstallInputHook();
    QWidget top;
    auto* child = new CCountingWidget;
    auto* layout = new QVBoxLayout(&top);
    // The layout makes child a child of top, so top deletes it. It also gives ignored events a
    // parent to travel to, where the same press could be reported a second time.
    layout->addWidget(child);

    struct Case
    {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        UINT message;
    };
    const Case cases[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, WM_LBUTTONDOWN},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::NoModifier, WM_RBUTTONDOWN},
        {QEvent::MouseButtonPress, Qt::MiddleButton, Qt::NoModifier, WM_MBUTTONDOWN},
        {QEvent::NonClientAreaMouseButtonPress, Qt::LeftButton, Qt::NoModifier, WM_NCLBUTTONDOWN},
        {QEvent::KeyPress, Qt::NoButton, Qt::NoModifier, WM_KEYDOWN},
        {QEvent::KeyPress, Qt::NoButton, Qt::AltModifier, WM_SYSKEYDOWN},
    };
    for (const Case& c : cases)
    {
        app.seen.clear();
        if (c.type == QEvent::KeyPress)
        {
            // The key stays the same; the Alt modifier alone turns WM_KEYDOWN into WM_SYSKEYDOWN.
            QKeyEvent e(QEvent::KeyPress, Qt::Key_A, c.mods);
            QCoreApplication::sendEvent(child, &e);
        }
        else
        {
            QMouseEvent e(c.type, QPointF(1, 1), QPointF(1, 1), c.button, c.button, c.mods);
            QCoreApplication::sendEvent(child, &e);
        }
        // The whole list is compared, so a message reported twice fails just as a missing or a
        // wrong one does.
        EXPECT_EQ(app.seen, std::vector<UINT>{c.message}) << c.message;
    }

    // Two presses in a row are two messages.
    app.seen.clear();
    for (int i = 0; i < 2; ++i)
    {
        // Each pass builds a new event, possibly at the same stack address as the last one, so
        // telling events apart by address alone could lose the second message.
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(child, &e);
    }
    EXPECT_EQ(app.seen.size(), 2u);

    // Moves and releases are pre-translated too (a modeless window takes its mouse input
    // there), once each; a TRUE answer swallows the press.
    app.seen.clear();
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(child, &move);
    // A release names the button that caused it, but that button is no longer held, hence
    // LeftButton followed by NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(child, &release);
    EXPECT_EQ(app.seen, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP}));
    int before = child->presses;
    app.swallow = true;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(child, &press);
    EXPECT_EQ(child->presses, before);
}
} // namespace

namespace
{
class CIdleApp : public CWinApp
{
public:
    std::vector<LONG> counts;
    BOOL OnIdle(LONG count) override
    {
        counts.push_back(count);
        // Asks for more after 0, 1 and 2 and declines after 3, so one run notes four counts.
        return count < 3;
    }
};

// Returns silently when five seconds have run out, so callers must check the result themselves.
void PumpUntil(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(FrameworkIdle, CountsUpWhileWantedAndStartsAgainAfterInput)
{
    CIdleApp app;
    app.RestartIdle();
    PumpUntil([&] { return app.counts.size() >= 4; });
    EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 2, 3}));
    // Idle has stopped: a later pass of the event loop calls nothing more.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(app.counts.size(), 4u);

    // Input (here a command) starts it again from 0.
    app.counts.clear();
    app.RestartIdle();
    PumpUntil([&] { return app.counts.size() >= 4; });
    EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 2, 3}));
}
} // namespace
