// Filling the visible page of a sheet under the notification guard marks nothing modified; the
// same change by the user after the fill does.
#include "Edit.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "ScriptedDriver.h"

#include "ui_SheetTestPageA.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace
{
// Shows, inside a modal property sheet, that filling a visible page marks it modified unless a
// CNotifyGuard is held, while typing after the fill marks it in both cases. A changed control
// notifies the page, the page calls SetModified, and that sends the sheet a message which the
// sheet counts. The test plays the same steps with and without the guard and compares the count
// with the page's own flag.
class CFillPage : public CPropertyPage
{
public:
    CFillPage() : CPropertyPage(901)
    {
        SetLayout<Ui::SheetTestPageA>();
        MapNotify(1001, EN_CHANGE,
                  [this]
                  {
                      // A fill that happens before the page is shown does not mark it. Only
                      // changes to a visible page get through, which is why LoadEntry needs the
                      // guard.
                      if (IsWindowVisible())
                          SetModified(TRUE);
                  });
    }
    // The page's load of an entry: members into the controls.
    void LoadEntry(int value, bool guarded)
    {
        m_value = value;
        if (guarded)
        {
            // The transfer has to stay inside this block, because the guard ends at the closing
            // brace.
            CNotifyGuard guard(*this);
            UpdateData(FALSE);
        }
        else
            UpdateData(FALSE);
    }
    int m_value = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1001, m_value); }
};

class CCountingSheet : public CPropertySheet
{
public:
    CCountingSheet() : CPropertySheet(0)
    {
        MapMessage(vorn::kPsmChanged,
                   [this](WPARAM, LPARAM) -> LRESULT
                   {
                       ++m_changed;
                       return 1;
                   });
    }
    int m_changed = 0;
};
} // namespace

TEST(FillGuardSheet, FillingTheVisiblePageMarksNothingOnlyUnderTheGuard)
{
    for (bool guarded : {true, false})
    {
        SCOPED_TRACE(guarded ? "guarded" : "unguarded");
        CScriptedDriver driver;
        CFillPage page;
        CCountingSheet sheet;
        // The sheet is given the address of page. page is declared first and so destroyed last,
        // which keeps that address valid for the sheet's whole life.
        sheet.AddPage(&page);
        driver.ExpectDialog(
            [&](CDialog&)
            {
                EXPECT_TRUE(page.IsWindowVisible());
                // 7 differs from the initial 0 that the page shows, so the text really changes and
                // the unguarded round has something to report.
                page.LoadEntry(7, guarded);
                EXPECT_EQ("7", page.GetDlgItemText(1001));
                EXPECT_EQ(guarded ? 0 : 1, sheet.m_changed);
                EXPECT_EQ(!guarded, page.IsModified() != FALSE);
                // The user's change after the fill counts.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
                QApplication::sendEvent(page.GetDlgItem(1001)->GetSafeHwnd(), &press);
                // Without the guard the count goes from 1 to 2: a page that is already modified
                // still reports the next change.
                EXPECT_EQ(guarded ? 1 : 2, sheet.m_changed);
                EXPECT_TRUE(page.IsModified());
                return IDCANCEL;
            });
        sheet.DoModal();
    }
}
