// Who owns a dialog window: its parent, else the active modal window, else the main window.
#include "Dialog.h"
#include "FrameWnd.h"
#include "ScriptedDriver.h"
#include "WinApp.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace
{
// Checks which widget becomes the Qt parent of a dialog window, for modal and modeless dialogs.
// Each row of the table sets up some of three candidates, an explicit parent, an outer modal
// dialog and a main window, and then runs an inner dialog. The inner callback records the parent
// while the window exists, and the comparison follows once the dialogs have closed.
class CPlainDlg : public CDialog
{
public:
    explicit CPlainDlg(CWnd* parent = nullptr) : CDialog(951, parent) {}
    // Null means either no window or a window without a parent, so the answer tells something only
    // while the dialog is open.
    QWidget* Owner() const { return GetSafeHwnd() ? GetSafeHwnd()->parentWidget() : nullptr; }
};

struct MainWindow
{
    CWinApp app;
    CFrameWnd frame;
    MainWindow()
    {
        frame.SetWidget(new QWidget);
        app.m_pMainWnd = &frame;
    }
    // Members are destroyed in reverse order, frame before app, so the pointer is cleared before
    // it could refer to a dead frame.
    ~MainWindow() { app.m_pMainWnd = nullptr; }
};
} // namespace

TEST(DialogOwner, ParentlessDialogsAreOwnedByTheModalWindowElseTheMainWindow)
{
    struct Case
    {
        const char* name;
        bool mainWindow;
        bool insideModal;
        bool explicitParent;
    };
    const Case cases[] = {
        {"no main window, no modal window", false, false, false},
        {"main window only", true, false, false},
        {"inside a modal dialog", true, true, false},
        {"inside a modal dialog, no main window", false, true, false},
        {"explicit parent wins over the modal window", true, true, true},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        std::unique_ptr<MainWindow> main;
        if (tc.mainWindow)
            main = std::make_unique<MainWindow>();
        QWidget parentWidget;
        CWnd parent;
        parent.Attach(&parentWidget);
        CScriptedDriver driver;
        CPlainDlg outer;
        // A marker that is neither null nor a real widget. Rows that expect null would otherwise
        // pass even if the inner callback never ran.
        QWidget* seen = reinterpret_cast<QWidget*>(1);
        QWidget* expected = nullptr;
        auto runInner = [&]
        {
            CPlainDlg inner(tc.explicitParent ? &parent : nullptr);
            driver.ExpectDialog(
                [&](CDialog&)
                {
                    seen = inner.Owner();
                    return IDCANCEL;
                });
            inner.DoModal();
        };
        if (tc.insideModal)
        {
            driver.ExpectDialog(
                [&](CDialog&)
                {
                    // Read inside the callback, because the outer dialog has a window only while
                    // it is being shown.
                    expected = tc.explicitParent ? &parentWidget : outer.GetSafeHwnd();
                    runInner();
                    return IDCANCEL;
                });
            outer.DoModal();
        }
        else
        {
            expected = main ? main->frame.GetSafeHwnd() : nullptr;
            runInner();
        }
        EXPECT_EQ(expected, seen);
        // parentWidget lives on the stack of this round, so the wrapper lets go of it before both
        // are destroyed.
        parent.Detach();
    }
}

TEST(DialogOwner, ModelessDialogWithoutParentBelongsToTheMainWindow)
{
    MainWindow main;
    CPlainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(main.frame.GetSafeHwnd(), dlg.Owner());
    dlg.DestroyWindow();
}
