#pragma once
// Pictures of widgets for a look by eye: saved as <name>.png into the folder named by
// VORN_SHOT_DIR when it is set (run under xvfb-run with QT_QPA_PLATFORM=xcb), else nothing.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

inline void SaveShot(QWidget* w, const char* name)
{
    QByteArray dir = qgetenv("VORN_SHOT_DIR");
    if (dir.isEmpty() || !w)
        return;
    QElapsedTimer t; // let it lay out and paint
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    w->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}
