// Modal and modeless dialogs through the modal seam.
#include "Dialog.h"
#include "Edit.h"
#include "ScriptedDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{
// Runs a small dialog, a number field limited to 1 to 9 plus two buttons, through DoModal and
// Create, and checks what each way of closing it leaves behind. In most modal tests a callback
// queued with ExpectDialog plays the user: DoModal hands it the live dialog, it types and clicks,
// and its return value counts only if the dialog has not ended itself. The last test installs a
// driver that runs a real event loop instead. The value and the counters belong to the C++ object,
// so they outlast the window and can be checked after DoModal returns.
class CNumberDlg : public CDialog
{
public:
    CNumberDlg() : CDialog(950)
    {
        SetLayout(
            [](QWidget* w)
            {
                w->setWindowTitle("数字");
                auto* l = new QVBoxLayout(w);
                auto* e = new QLineEdit(w);
                // The object name carries the control id: GetDlgItem(300) and DDX_Text reach this
                // field through "IDC_300", and the buttons below are reached through "IDOK" and
                // "IDCANCEL".
                e->setObjectName("IDC_300");
                l->addWidget(e);
                for (const char* name : {"IDOK", "IDCANCEL"})
                {
                    auto* b = new QPushButton(name, w);
                    b->setObjectName(name);
                    l->addWidget(b);
                }
            });
    }
    BOOL OnInitDialog() override
    {
        ++m_inits;
        m_visibleAtInit = IsWindowVisible();
        return CDialog::OnInitDialog();
    }
    void OnCancel() override
    {
        ++m_cancels;
        CDialog::OnCancel();
    }
    int m_value = 3;
    int m_inits = 0;
    int m_cancels = 0;
    // Starts as TRUE so that the check for FALSE also fails when OnInitDialog never ran.
    BOOL m_visibleAtInit = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The transfer goes first so that the range check sees the number just read. In the other
        // order a typed "12" would be checked as the old 3 and pass.
        DDX_Text(pDX, 300, m_value);
        DDV_MinMaxInt(pDX, m_value, 1, 9);
    }
};

void Click(CWnd& dlg, UINT id)
{
    // The id must name a button. click() runs the connected handlers before it returns, so callers
    // can check the result on the next line.
    qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id)->GetSafeHwnd())->click();
}
} // namespace

TEST(DialogModal, OkValidatesAndEndsWithItsCode)
{
    CScriptedDriver driver;
    CNumberDlg dlg;
    driver.ExpectDialog(
        [&](CDialog& d)
        {
            EXPECT_EQ(&dlg, &d);
            EXPECT_FALSE(dlg.m_visibleAtInit); // initialised before it shows
            EXPECT_TRUE(dlg.IsWindowVisible());
            EXPECT_EQ("3", dlg.GetDlgItem(300)->GetWindowText());
            dlg.GetDlgItem(300)->SetWindowText("12");
            // Queued before the click, because the message box opens while Click is still running.
            driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
            Click(dlg, IDOK);
            EXPECT_FALSE(dlg.IsEnded()); // refused: the dialog stays
            dlg.GetDlgItem(300)->SetWindowText("8");
            Click(dlg, IDOK);
            EXPECT_TRUE(dlg.IsEnded());
            return IDCANCEL; // the dialog's own end code wins
        });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(8, dlg.m_value);
    EXPECT_EQ(nullptr, dlg.GetSafeHwnd());
}

TEST(DialogModal, EscapeCloseBoxAndCancelRunOnCancel)
{
    // Way 0 clicks the Cancel button, 1 sends the Escape key and 2 closes the window.
    for (int how = 0; how < 3; ++how)
    {
        SCOPED_TRACE(how);
        CScriptedDriver driver;
        CNumberDlg dlg;
        driver.ExpectDialog(
            [&](CDialog&)
            {
                dlg.GetDlgItem(300)->SetWindowText("x"); // Cancel does not validate
                if (how == 0)
                    Click(dlg, IDCANCEL);
                else if (how == 1)
                {
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(dlg.GetSafeHwnd(), &esc);
                }
                else
                    dlg.GetSafeHwnd()->close();
                // Differs from the expected result on purpose: the dialog has already ended with
                // IDCANCEL, so this code must be ignored.
                return IDOK;
            });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_EQ(1, dlg.m_cancels);
        // The "x" typed above never reached the member, which still holds its initial 3.
        EXPECT_EQ(3, dlg.m_value);
    }
}

TEST(DialogModal, DriverCodeStandsWhenTheDialogDidNotEnd)
{
    {
        CScriptedDriver driver;
        CNumberDlg dlg;
        driver.ExpectDialog([](CDialog&) { return IDRETRY; });
        EXPECT_EQ(IDRETRY, dlg.DoModal());
    }
    // Without a driver the silent one cancels; the object can be shown again.
    CNumberDlg other;
    EXPECT_EQ(IDCANCEL, other.DoModal());
    EXPECT_EQ(1, other.m_inits);
}

TEST(DialogModal, ModelessCreateAndDestroy)
{
    CNumberDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_FALSE(dlg.Create()); // one window at a time
    EXPECT_EQ("数字", dlg.GetWindowText());
    dlg.SetWindowText("标题");
    EXPECT_EQ("标题", dlg.GetSafeHwnd()->windowTitle().toStdString());
    EXPECT_NE(nullptr, dlg.GetDlgItemAs<CEdit>(300));
    // The id exists but belongs to a push button, so the lookup by type gives null instead of a
    // wrongly cast pointer.
    EXPECT_EQ(nullptr, dlg.GetDlgItemAs<CEdit>(IDOK));
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(nullptr, dlg.GetSafeHwnd());
}

TEST(DialogModal, RealModalLoopRunsUntilEndDialog)
{
    // The Qt driver's way: an event loop that the dialog's own OK ends.
    struct CLoopDriver : IModalDriver
    {
        int MessageBox(const MessageBoxCall& call) override { return DefaultMessageBoxResult(call.type); }
        int DoModal(CDialog& dialog) override
        {
            // RunModalLoop blocks until the dialog ends, so the input is queued before it and
            // delivered by the loop itself.
            QTimer::singleShot(0,
                               [&dialog]
                               {
                                   dialog.GetDlgItem(300)->SetWindowText("4");
                                   Click(dialog, IDOK);
                               });
            return dialog.RunModalLoop();
        }
    } loopDriver;
    IModalDriver* previous = SetModalDriver(&loopDriver);
    CNumberDlg dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(4, dlg.m_value);
    // loopDriver is a local object, so the earlier driver goes back in before its address becomes
    // invalid.
    SetModalDriver(previous);
}
