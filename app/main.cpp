// The editor's entry point.
#include "ModalDriver.h"
#include "QtModalDriver.h"
#include "VornEditApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    // The editor speaks Chinese; so do Qt's own dialogs, whatever the locale.
    vorn::LoadQtTranslations();
    CQtModalDriver driver;
    SetModalDriver(&driver);
    CModalReporter reporter; // the reports of the core show as message boxes
    CVornEditApp app;
    int rc = app.RunApplication(argc, argv);
    SetModalDriver(nullptr);
    return rc;
}
