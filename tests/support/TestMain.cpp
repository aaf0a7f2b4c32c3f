// Test main: every test runs on Qt's offscreen platform with a QApplication; the reports of
// the core reach the modal driver in force (a test's scripted driver).
#include "ModalDriver.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    CModalReporter reporter;
    return RUN_ALL_TESTS();
}
