// Qt's own dialogs in Chinese, and the program's file dialogs: the filter names as written,
// matching in any letter case, the folder last used. Set VORN_SHOT_DIR to keep pictures of the
// dialogs (run under xvfb-run with QT_QPA_PLATFORM=xcb to see them as a user does).
#include "ModalDriver.h"
#include "QtModalDriver.h"
#include "Shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
// One character from U+4E00 to U+9FFF is enough, so a Chinese question with a file name in it
// passes, while Latin letters or punctuation alone do not.
bool HasChinese(const QString& s)
{
    return std::any_of(s.begin(), s.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// Runs the event loop while waiting, so timers and dialogs go on working. A timeout is not
// reported; callers look at the result again.
void WaitUntil(const std::function<bool()>& cond, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void Later(std::function<void()> fn)
{
    // A zero timer fires from the next event loop that runs, which may be the one inside a modal
    // dialog. That lets fn act on a dialog while the call that opened it is still blocked.
    QTimer::singleShot(0, std::move(fn));
}

QFileDialog* OpenDialog()
{
    QFileDialog* d = nullptr;
    // The condition also stores the dialog. A modal widget of another type casts to null and the
    // wait goes on; after a timeout d is null.
    WaitUntil([&] { return (d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr; });
    return d;
}

// The names the dialog lists in its current folder; the model filters and sorts from its event
// loop, so this waits a while for the expected list.
QStringList Listed(QFileDialog* d, const QStringList& expected)
{
    auto* model = d->findChild<QFileSystemModel*>();
    if (!model)
        return {};
    QStringList names;
    WaitUntil(
        [&]
        {
            // Looked up again on every pass, because a model index is not to be kept while the
            // model is changing.
            QModelIndex root = model->index(d->directory().absolutePath());
            names.clear();
            for (int i = 0; i < model->rowCount(root); ++i)
                names << model->index(i, 0, root).data().toString();
            // The sort is by character code, capitals first, so the expected list must be in that
            // order too.
            names.sort();
            return names == expected;
        },
        2000);
    return names;
}

QStringList ButtonTexts(QWidget* w)
{
    QStringList texts;
    // Hidden buttons and those showing only an icon have no text for a user to read.
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            texts << b->text();
    return texts;
}

struct Folder
{
    QTemporaryDir tmp;
    QString path;
    Folder()
    {
        // Resolves symbolic links in the temporary path, so that a link there cannot make it
        // differ from the path a dialog reports.
        path = QDir(tmp.path()).canonicalPath();
        for (const char* name : {"a.QRZ", "b.qrz", "c.txt", "noext"})
        {
            QFile f(path + "/" + name);
            f.open(QIODevice::WriteOnly);
            f.write("x");
        }
    }
};
} // namespace

TEST(QtTexts, FileDialogsInChineseWithFiltersAsWrittenAndFolderLastUsed)
{
    ASSERT_TRUE(vorn::LoadQtTranslations()) << "Qt's zh_CN translations (qt6-translations-l10n) are missing";
    EXPECT_TRUE(vorn::LoadQtTranslations()); // a second call changes nothing
    Folder folder;
    CQtModalDriver qt;
    IModalDriver* previous = SetModalDriver(&qt);
    const std::vector<std::string> filters{"VornZ Scenario Files (*.qrz)", "所有文件(*.*)"};

    // Open: the folder given, then the user picks "所有文件(*.*)" and a name in capitals.
    FileDialogCall open;
    open.initialPath = folder.path.toStdString();
    open.filters = filters;
    // Queued before GetFileName is called, since that does not return until the dialog is closed.
    Later(
        [&]
        {
            QFileDialog* d = OpenDialog();
            ASSERT_NE(nullptr, d);
            auto* combo = d->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(nullptr, combo);
            ASSERT_EQ(2, combo->count());
            EXPECT_EQ("VornZ Scenario Files (*.qrz)", combo->itemText(0).toStdString());
            EXPECT_EQ("所有文件(*.*)", combo->itemText(1).toStdString());
            const QStringList qrz{"a.QRZ", "b.qrz"};
            EXPECT_EQ(qrz, Listed(d, qrz));
            QStringList buttons = ButtonTexts(d);
            EXPECT_FALSE(buttons.isEmpty());
            for (const QString& t : buttons)
                EXPECT_TRUE(HasChinese(t)) << t.toStdString();
            SaveShot(d, "qt-texts-file-open");
            // A key press counts as the user's choice and makes the combo box emit activated,
            // which setCurrentIndex would not do.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(combo, &down);
            EXPECT_EQ(1, combo->currentIndex());
            const QStringList all{"a.QRZ", "b.qrz", "c.txt", "noext"};
            EXPECT_EQ(all, Listed(d, all));
            d->findChild<QLineEdit*>("fileNameEdit")->setText("noext");
            // accept is protected in QFileDialog, hence the call by name.
            QMetaObject::invokeMethod(d, "accept");
        });
    ASSERT_TRUE(qt.GetFileName(open));
    EXPECT_EQ((folder.path + "/noext").toStdString(), open.path);
    // Filters are counted from 0, so 1 is the second one.
    EXPECT_EQ(1, open.filterIndex);

    // Save As with only a name: it opens in the folder last used; the overwrite prompt is
    // Qt's own, in Chinese.
    FileDialogCall save;
    save.open = false;
    save.initialPath = "新剧情.qrz";
    save.filters = filters;
    bool prompted = false;
    Later(
        [&]
        {
            QFileDialog* d = OpenDialog();
            ASSERT_NE(nullptr, d);
            // The path given held no folder; this one was left behind by the Open call above.
            EXPECT_EQ(folder.path.toStdString(), d->directory().absolutePath().toStdString());
            auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            EXPECT_EQ("新剧情.qrz", name->text().toStdString());
            for (const QString& t : ButtonTexts(d))
                EXPECT_TRUE(HasChinese(t)) << t.toStdString();
            SaveShot(d, "qt-texts-file-save");
            name->setText("b.qrz");
            // Has to be queued before accept is called: accept shows the overwrite prompt and
            // waits in it, and this function answers from inside that wait.
            Later(
                [&]
                {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    ASSERT_NE(nullptr, box);
                    prompted = true;
                    EXPECT_TRUE(HasChinese(box->text())) << box->text().toStdString();
                    EXPECT_TRUE(box->text().contains("b.qrz"));
                    QAbstractButton* yes = nullptr;
                    for (QAbstractButton* b : box->buttons())
                    {
                        EXPECT_TRUE(HasChinese(b->text())) << b->text().toStdString();
                        // Found by its role, since the label is translated.
                        if (box->buttonRole(b) == QMessageBox::YesRole)
                            yes = b;
                    }
                    SaveShot(box, "qt-texts-overwrite-prompt");
                    ASSERT_NE(nullptr, yes);
                    yes->click();
                });
            QMetaObject::invokeMethod(d, "accept");
        });
    ASSERT_TRUE(qt.GetFileName(save));
    // Set inside the queued function, so it shows that the prompt really came up.
    EXPECT_TRUE(prompted);
    EXPECT_EQ((folder.path + "/b.qrz").toStdString(), save.path);
    EXPECT_EQ(0, save.filterIndex);
    // qt is a local object, so the driver pointer must not stay set to it after the test.
    SetModalDriver(previous);
}
