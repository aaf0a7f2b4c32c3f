// The progress window of map generation shows and paints every step while the caller keeps
// the main thread busy, and lets no user input through meanwhile.
#include "ProgressDlg.h"
#include "ProgressCtrl.h"
#include "Wnd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Work that never returns to the event loop.
void Busy(int ms)
{
    QElapsedTimer t;
    t.start();
    volatile unsigned sink = 0;
    while (t.elapsed() < ms)
        sink = sink + 1;
}

// Records the bar's value at each of its paints.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QProgressBar* bar) : m_bar(bar) { bar->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            values.push_back(m_bar->value());
        return false;
    }
    std::vector<int> values;

private:
    QProgressBar* m_bar;
};

// Counts the input that reaches it.
class InputCounter : public QWidget
{
public:
    int keys = 0;
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(ProgressWindow, PaintsEveryStepDuringABusyLoop)
{
    CWnd main;
    main.SetWidget(new QWidget);
    main.GetSafeHwnd()->setWindowTitle("VornEdit");
    main.GetSafeHwnd()->setGeometry(0, 0, 640, 480);
    // A dark main window, so that the progress window stands out in a screenshot.
    QPalette dark = main.GetSafeHwnd()->palette();
    dark.setColor(QPalette::Window, QColor(40, 60, 90));
    main.GetSafeHwnd()->setPalette(dark);
    main.GetSafeHwnd()->setAutoFillBackground(true);
    main.GetSafeHwnd()->show();
    ASSERT_TRUE(vorn::WaitUntilExposed(main.GetSafeHwnd()));

    CProgressDlg dlg(&main);
    dlg.SetSteps(19, 274); // any caption of the string table
    ASSERT_TRUE(dlg.Create(&main));
    QWidget* w = dlg.GetSafeHwnd();
    ASSERT_TRUE(w->windowHandle() && w->windowHandle()->isExposed());
    EXPECT_EQ(dlg.GetWindowText(), "编辑Vorn规则");
    auto* bar = qobject_cast<QProgressBar*>(dlg.GetDlgItem(1713)->GetSafeHwnd());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 190);
    PaintLog log(bar);

    const QByteArray shot = qgetenv("VORN_PROGRESS_SHOT");
    for (int i = 1; i <= 19; ++i)
    {
        Busy(2);
        dlg.StepIt();
        ASSERT_FALSE(log.values.empty()) << i;
        EXPECT_EQ(log.values.back(), 10 * i) << "step " << i << " was not painted";
        // Under a real display: the screen as it is now, in the middle of the work.
        QScreen* screen = QGuiApplication::primaryScreen();
        if (i == 10 && !shot.isEmpty() && screen)
        {
            EXPECT_TRUE(screen->grabWindow(0).save(QString::fromLocal8Bit(shot)));
        }
    }
    EXPECT_EQ(dlg.GetPos(), 190);
    dlg.DestroyWindow();
}

TEST(ProgressWindow, UserInputWaitsWhileOtherWorkGoesOn)
{
    InputCounter target;
    target.show();
    CProgressDlg dlg;
    dlg.SetSteps(3, 274);
    ASSERT_TRUE(dlg.Create(nullptr));

    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QCoreApplication::postEvent(&target,
                                new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    bool posted = false;
    QMetaObject::invokeMethod(
        &target, [&] { posted = true; }, Qt::QueuedConnection);
    dlg.StepIt();
    dlg.StepIt();
    EXPECT_TRUE(posted); // the program's own queued work runs
    EXPECT_EQ(target.keys, 0);
    EXPECT_EQ(target.presses, 0);
    // Back in the event loop the input arrives, once each.
    QCoreApplication::processEvents();
    EXPECT_EQ(target.keys, 1);
    EXPECT_EQ(target.presses, 1);
    dlg.DestroyWindow();
}
} // namespace
