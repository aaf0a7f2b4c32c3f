/*
 * Sets and restores Qt's override cursor only where a QGuiApplication exists; without one m_on
 * stays false and the other calls do nothing.
 */
#include "WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

CWaitCursor::CWaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_on = true;
    }
}

CWaitCursor::~CWaitCursor()
{
    if (m_on)
        QGuiApplication::restoreOverrideCursor();
}

void CWaitCursor::Restore()
{
    if (m_on)
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
}
