/*
 * Carries out the program's modal requests with Qt: message boxes, dialogs, file choosers and
 * popup menus. Each call arrives as a request and its outcome goes back in Windows terms, such as
 * IDOK or IDYES, or is written into the request itself. The driver keeps one thing between calls
 * here, the folder of the last accepted file dialog. LoadQtTranslations stands apart and installs
 * Qt's own Chinese texts on the application object.
 */
#include "QtModalDriver.h"

#include "Dialog.h"
#include "FileFilter.h"
#include "Menu.h"
#include "MessageBox.h"
#include "StringTable.h"
#include "WinApp.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTranslator>

namespace
{
QWidget* DialogParent()
{
    // An open modal widget comes first, so that a box raised from a dialog belongs to that dialog
    // and not to the window behind it. The result may be null, which gives a box without a parent.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

std::string AppTitle()
{
    if (CWinApp* app = AfxGetApp(); app && !app->m_strAppName.empty())
        return app->m_strAppName;
    return vorn::LoadResString(AFX_IDS_APP_TITLE);
}
} // namespace

int CQtModalDriver::MessageBox(const MessageBoxCall& call)
{
    QMessageBox box(DialogParent());
    box.setWindowTitle(QString::fromStdString(call.caption.empty() ? AppTitle() : call.caption));
    box.setText(QString::fromStdString(call.text));
    // The type packs several choices into one number, so the icon and the button set are each
    // masked out before comparing. A type without an icon value leaves the box without one.
    switch (call.type & MB_ICONMASK)
    {
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    // Ties a Qt button to the result the caller expects. The one list drives creation, labels, the
    // default, Escape and the final answer, so a new box type needs just its entries here and, for
    // a new result, a label.
    struct Button
    {
        QMessageBox::StandardButton button;
        int result;
    };
    // The program's own button texts, whatever translations Qt has.
    auto label = [](int result)
    {
        switch (result)
        {
        case IDOK:
            return QString::fromUtf8("确定");
        case IDCANCEL:
            return QString::fromUtf8("取消");
        case IDABORT:
            return QString::fromUtf8("中止(&A)");
        case IDRETRY:
            return QString::fromUtf8("重试(&R)");
        case IDIGNORE:
            return QString::fromUtf8("忽略(&I)");
        case IDYES:
            return QString::fromUtf8("是(&Y)");
        // IDNO is the one result in the lists below without a case of its own.
        default:
            return QString::fromUtf8("否(&N)");
        }
    };
    std::vector<Button> buttons;
    switch (call.type & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {
            {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_RETRYCANCEL:
        buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default:
        buttons = {{QMessageBox::Ok, IDOK}};
        break;
    }
    // The buttons must exist before the next loop, as box.button gives null for a button that has
    // not been added.
    QMessageBox::StandardButtons all;
    for (const Button& b : buttons)
        all |= b.button;
    box.setStandardButtons(all);
    for (const Button& b : buttons)
        if (QAbstractButton* pb = box.button(b.button))
        {
            pb->setText(label(b.result));
            // Some styles put icons on standard buttons; an empty icon removes them.
            pb->setIcon(QIcon());
        }
    // Used twice: to mark the default button, and as the answer at the end if no listed button was
    // clicked.
    int def = DefaultMessageBoxResult(call.type);
    for (const Button& b : buttons)
        if (b.result == def)
            box.setDefaultButton(b.button);
    // Escape answers Cancel where there is one; boxes without it cannot be escaped
    // (Abort/Retry/Ignore, Yes/No), an OK box answers OK.
    for (const Button& b : buttons)
        if (b.result == IDCANCEL || (buttons.size() == 1 && b.result == IDOK))
            box.setEscapeButton(b.button);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const Button& b : buttons)
        if (clicked && clicked == box.button(b.button))
            return b.result;
    return def;
}

int CQtModalDriver::DoModal(CDialog& dialog)
{
    // The dialog runs its own loop; its result is passed on unchanged.
    return dialog.RunModalLoop();
}

bool CQtModalDriver::GetFileName(FileDialogCall& call)
{
    QFileDialog dlg(DialogParent(), QString::fromStdString(call.title));
    // Qt's own dialog is required: matchAnyCase works on the QFileSystemModel inside it, which a
    // native dialog would not use for its listing.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(call.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(call.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The entries show as written; the listing matches them without regard to case.
    QStringList filters;
    for (const std::string& f : call.filters)
        filters << QString::fromStdString(f);
    dlg.setNameFilters(filters);
    // Finds the entry whose text is shown and replaces the patterns in the file model, leaving the
    // visible entry as it is. A text that matches no entry changes nothing.
    auto matchAnyCase = [&dlg, &call](const QString& shown)
    {
        auto* model = dlg.findChild<QFileSystemModel*>();
        for (const std::string& f : call.filters)
            if (model && QString::fromStdString(f) == shown)
            {
                QStringList patterns;
                for (const std::string& p : vorn::CaseFreePatterns(f))
                    patterns << QString::fromStdString(p);
                model->setNameFilters(patterns);
                return;
            }
    };
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, matchAnyCase);
    // An index out of range leaves the dialog's own first choice in place.
    if (call.filterIndex >= 0 && call.filterIndex < filters.size())
        dlg.selectNameFilter(filters[call.filterIndex]);
    // The signal reports a choice made by the user, so the filter in force at the start is handled
    // by a direct call.
    matchAnyCase(dlg.selectedNameFilter());
    // Without a folder of its own the dialog opens where the last one was left.
    // A native path (the caller resolved it): file names are in the system's encoding.
    QString initial = QFile::decodeName(QByteArray::fromStdString(call.initialPath));
    QFileInfo fi(initial);
    // Three cases follow. An existing folder is opened itself; "/data/maps/a.txt" opens /data/maps
    // with a.txt filled in; a bare "a.txt" goes to the remembered folder, if there is one, with
    // the name filled in. A bare name counts as a folder when it is one relative to the working
    // directory.
    bool hasFolder = initial.contains('/') || initial.contains('\\') || fi.isDir();
    if (hasFolder && fi.isDir())
        dlg.setDirectory(fi.absoluteFilePath());
    else
    {
        if (hasFolder)
            dlg.setDirectory(fi.absolutePath());
        else if (!m_lastFolder.empty())
            dlg.setDirectory(QString::fromStdString(m_lastFolder));
        if (!initial.isEmpty())
            dlg.selectFile(fi.fileName());
    }
    // On cancel the request and the remembered folder stay as they were.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    // Encoded back to the system's form, the reverse of decodeName above. The remembered folder is
    // kept as UTF-8 instead, which is how fromStdString reads it next time.
    call.path = QFile::encodeName(dlg.selectedFiles().front()).toStdString();
    call.filterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
    m_lastFolder = QFileInfo(dlg.selectedFiles().front()).absolutePath().toStdString();
    return true;
}

unsigned CQtModalDriver::TrackPopupMenu(const PopupMenuCall& call)
{
    // A request without a menu gives 0.
    return call.menu ? vorn::RunQtPopupMenu(*call.menu, call.x, call.y, call.owner) : 0;
}

namespace vorn
{
// Can be called repeatedly: the translator is a named child of the application, and finding it
// there means the work is done. Without an application object there is nothing to install on, so
// the result is false.
bool LoadQtTranslations()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    const char* const name = "vornQtChinese";
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto* tr = new QTranslator(app);
    tr->setObjectName(name);
    const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QStringLiteral("/usr/share/qt6/translations")};
    // The first folder that has the file wins: Qt's configured one, then the usual system path.
    for (const QString& folder : folders)
        if (tr->load(QStringLiteral("qtbase_zh_CN"), folder))
        {
            QCoreApplication::installTranslator(tr);
            return true;
        }
    // Deleting it also removes the named child, so a later call tries again and does not take the
    // failed one for loaded.
    delete tr;
    return false;
}
} // namespace vorn
