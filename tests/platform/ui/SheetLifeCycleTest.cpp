// The property sheet's life cycle, driven through the scripted modal driver on two pages built
// from layouts.
#include "Button.h"
#include "Edit.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "PropertySheetTabs.h"
#include "ScriptedDriver.h"

#include "ui_SheetTestPageA.h"
#include "ui_SheetTestPageB.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

class CTestPage : public CPropertyPage
{
public:
    // Constructor template arguments cannot be written out explicitly, so the unnamed pointer
    // exists just to let Ui be deduced; callers pass a typed null and it is not read.
    template <class Ui>
    CTestPage(Ui*, UINT id, std::string name, Log& log, UINT editId)
        : CPropertyPage(id), m_name(std::move(name)), m_log(log), m_editId(editId)
    {
        SetLayout<Ui>();
        // EN_CHANGE also arrives when code fills the edit. The visibility test keeps such filling
        // on a hidden page from marking it as modified.
        MapNotify(editId, EN_CHANGE,
                  [this]
                  {
                      if (IsWindowVisible())
                          SetModified(TRUE);
                  });
        // Answers query 77 with m_answer and other queries with 0. A 0 does not end the round: in
        // the sibling test B has a window and answers 0, and C's 42 still comes back.
        MapMessage(vorn::kPsmQuerySiblings,
                   [this](WPARAM w, LPARAM) -> LRESULT { return w == 77 ? m_answer : 0; });
    }
    BOOL OnInitDialog() override
    {
        m_log.push_back(m_name + ":init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        // The suffix tells an activation of a page already on screen, such as an old page taking
        // over again after a refusal, from one that comes before the page is shown.
        m_log.push_back(m_name + (IsWindowVisible() ? ":set(visible)" : ":set"));
        if (m_refuseSet)
            return FALSE;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        // Logged before the base call, so a deactivation that fails on bad input still shows as
        // "kill".
        m_log.push_back(m_name + ":kill");
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        m_log.push_back(m_name + ":apply");
        return m_refuseApply ? FALSE : CPropertyPage::OnApply();
    }
    void OnReset() override { m_log.push_back(m_name + ":reset"); }
    // Goes through the control, so the page must have its window. On a visible page it counts as a
    // user's edit and sets the modified state.
    void SetText(const std::string& t) { GetDlgItem(m_editId)->SetWindowText(t); }

    int m_value = 5;
    bool m_refuseSet = false;
    bool m_refuseApply = false;
    LRESULT m_answer = 0;

protected:
    // The order matters: the text is parsed first and the range is checked on the parsed number.
    // "x" fails in DDX_Text with the parse message, while "99" parses and fails in DDV_MinMaxInt
    // with the range message.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, m_editId, m_value);
        DDV_MinMaxInt(pDX, m_value, 0, 10);
    }

private:
    std::string m_name;
    // A reference shared by all the pages of a fixture, so the entries show the order of calls
    // across pages. The log must outlive them.
    Log& m_log;
    UINT m_editId;
};

class CTestSheet : public CPropertySheet
{
public:
    CTestSheet() : CPropertySheet(0)
    {
        m_psh.dwFlags |= PSH_HASHELP;
        MapCommand(IDHELP, [this] { m_help.push_back(IDHELP); });
        MapCommand(ID_DEFAULT_HELP, [this] { m_help.push_back(ID_DEFAULT_HELP); });
        // Counts the change notices that reach the sheet, so a test can tell one notice from none
        // or several.
        MapMessage(vorn::kPsmChanged,
                   [this](WPARAM, LPARAM) -> LRESULT
                   {
                       ++m_changed;
                       return 1;
                   });
    }
    std::vector<UINT> m_help;
    int m_changed = 0;
};

QAbstractButton* Button(CWnd& w, UINT id)
{
    return qobject_cast<QAbstractButton*>(w.GetDlgItem(id)->GetSafeHwnd());
}

// Member order matters: the log is built before the pages that refer to it, and the sheet comes
// last so that it is destroyed before its pages.
struct Fixture
{
    Log log;
    CTestPage a{static_cast<Ui::SheetTestPageA*>(nullptr), 901, "A", log, 1001};
    CTestPage b{static_cast<Ui::SheetTestPageB*>(nullptr), 902, "B", log, 1011};
    CTestPage c{static_cast<Ui::SheetTestPageB*>(nullptr), 903, "C", log, 1011};
    CTestSheet sheet;
    Fixture()
    {
        // Gives B a window when the sheet starts, without activating it. C lacks the flag and gets
        // its window on its first activation, so the three pages cover shown, hidden with a
        // window, and no window.
        b.m_psp.dwFlags |= PSP_PREMATURE;
        sheet.AddPage(&a);
        sheet.AddPage(&b);
        sheet.AddPage(&c);
    }
};

// How a test ends the sheet.
enum class Close
{
    OkButton,
    ApplyButton,
    CancelButton,
    Escape,
    CloseBox
};

// Every route runs synchronously, so the log and the sheet's state can be checked as soon as this
// returns.
void Press(CPropertySheet& sheet, Close how)
{
    QWidget* w = sheet.GetSafeHwnd();
    switch (how)
    {
    case Close::OkButton:
        Button(sheet, IDOK)->click();
        break;
    case Close::ApplyButton:
        // click() does nothing on a disabled button, and Apply is disabled until a page is
        // modified. Cases that use this route therefore have to change A's text first.
        Button(sheet, ID_APPLY_NOW)->click();
        break;
    case Close::CancelButton:
        Button(sheet, IDCANCEL)->click();
        break;
    case Close::Escape:
    {
        // Sent straight to the sheet's window, so the route does not depend on which control has
        // the focus or on the window being active.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        break;
    }
    case Close::CloseBox:
        w->close();
        break;
    }
}
} // namespace

TEST(SheetLifeCycle, StartPageAndPrematurePagesBeforeShowing)
{
    CScriptedDriver driver;
    Fixture f;
    f.sheet.m_psh.nStartPage = 0;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            // B comes first because its window is made early, before the start page's. It has no
            // "set" entry, since it was not activated.
            EXPECT_EQ((Log{"B:init", "A:init", "A:set"}), f.log);
            EXPECT_TRUE(f.a.IsWindowVisible());
            EXPECT_FALSE(f.b.IsWindowVisible()); // has a window, is not shown
            EXPECT_EQ(nullptr, f.c.GetSafeHwnd());
            EXPECT_EQ(0, f.sheet.GetActiveIndex());
            return IDCANCEL;
        });
    EXPECT_EQ(IDCANCEL, f.sheet.DoModal());
    // The page objects outlive the showing, but their windows do not.
    EXPECT_EQ(nullptr, f.a.GetSafeHwnd());
    EXPECT_EQ(nullptr, f.b.GetSafeHwnd());
}

TEST(SheetLifeCycle, TabChanges)
{
    struct Case
    {
        const char* name;
        std::string textOnA; // what the user left in A's edit
        bool refuseSetOnC;
        bool expectMessage;
        int expectActive;
        Log expectLog; // after the start
    };
    // In the two invalid cases the change stops at A:kill, before C is even created. In the last
    // case C is created and refuses while A is still on screen, hence "A:set(visible)".
    const Case cases[] = {
        {"valid change", "7", false, false, 2, {"A:kill", "C:init", "C:set"}},
        {"old page refuses", "99", false, true, 0, {"A:kill"}},
        {"not a number", "x", false, true, 0, {"A:kill"}},
        // The old page stays and takes its activation back.
        {"new page refuses", "7", true, false, 0, {"A:kill", "C:init", "C:set", "A:set(visible)"}},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        CScriptedDriver driver;
        Fixture f;
        f.c.m_refuseSet = tc.refuseSetOnC;
        driver.ExpectDialog(
            [&](CDialog&)
            {
                f.a.SetText(tc.textOnA);
                // Must be registered before the click: the message opens inside the event's
                // handling, and the driver has to be ready to answer it.
                if (tc.expectMessage)
                    driver.ExpectMessage(tc.textOnA == "x" ? AFX_IDP_PARSE_INT : AFX_IDP_PARSE_INT_RANGE);
                // Drops the start-up entries so that the expected logs hold just the tab change.
                f.log.clear();
                // A click on the tab goes the same way as SetActivePage.
                auto* tabs = f.sheet.GetSafeHwnd()->findChild<VornSheetTabs*>();
                QPoint at = tabs->TabRect(2).center();
                QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(tabs, &press);
                EXPECT_EQ(tc.expectLog, f.log);
                EXPECT_EQ(tc.expectActive, f.sheet.GetActiveIndex());
                EXPECT_EQ(tc.expectActive, tabs->CurrentIndex());
                return IDCANCEL;
            });
        f.sheet.DoModal();
    }
}

TEST(SheetLifeCycle, ClosingRoutes)
{
    struct Case
    {
        const char* name;
        Close how;
        const char* textA; // typed into A's edit first ("" = untouched)
        bool cancelToClose;
        bool expectOpen;
        int expectResult;
        Log expectLog;
    };
    // C is missing from every log because it was not visited and has no window, while B is applied
    // and reset thanks to its early one. The valid range is 0 to 10, so "11" fails on the routes
    // that deactivate A. Cancelling skips that check, so there the same "11" closes the sheet
    // without a message.
    const Case cases[] = {
        {"OK", Close::OkButton, "", false, false, IDOK, {"A:kill", "A:apply", "B:apply"}},
        {"OK refused", Close::OkButton, "11", false, true, 0, {"A:kill"}},
        {"Apply", Close::ApplyButton, "7", false, true, 0, {"A:kill", "A:apply", "B:apply"}},
        {"Apply refused", Close::ApplyButton, "11", false, true, 0, {"A:kill"}},
        {"Cancel", Close::CancelButton, "11", false, false, IDCANCEL, {"A:reset", "B:reset"}},
        {"Esc", Close::Escape, "11", false, false, IDCANCEL, {"A:reset", "B:reset"}},
        {"close box", Close::CloseBox, "11", false, false, IDCANCEL, {"A:reset", "B:reset"}},
        {"Esc after cancel-to-close", Close::Escape, "", true, false, IDOK, {"A:kill", "A:apply", "B:apply"}},
        {"Esc after cancel-to-close, invalid", Close::Escape, "11", true, true, 0, {"A:kill"}},
        {"close box after cancel-to-close, invalid", Close::CloseBox, "11", true, true, 0, {"A:kill"}},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        CScriptedDriver driver;
        Fixture f;
        bool open = false;
        driver.ExpectDialog(
            [&](CDialog&)
            {
                if (tc.cancelToClose)
                {
                    // From here on Escape and the close box act like OK: they check and apply, and
                    // the sheet ends with IDOK. The Cancel button is disabled, so it is not one of
                    // the routes tried in this state.
                    f.a.CancelToClose();
                    EXPECT_FALSE(f.sheet.GetDlgItem(IDCANCEL)->IsWindowEnabled());
                }
                // An empty string means leave the edit alone; it is not typed in as empty text.
                if (*tc.textA)
                {
                    f.a.SetText(tc.textA);
                    // A message is due just when "11" is checked, which is when the sheet is
                    // expected to stay open. The cancelling cases also type "11" but must not
                    // raise one.
                    if (tc.expectOpen && std::string(tc.textA) == "11")
                        driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
                }
                f.log.clear();
                Press(f.sheet, tc.how);
                // Read inside the callback, because by the time DoModal returns the sheet has
                // ended in every case.
                open = !f.sheet.IsEnded();
                EXPECT_EQ(tc.expectLog, f.log);
                // With 0 an ended sheet keeps its own IDOK or IDCANCEL, and one that is still open
                // makes DoModal return 0, which is the result listed for the open cases.
                return 0;
            });
        int result = f.sheet.DoModal();
        EXPECT_EQ(tc.expectOpen, open);
        EXPECT_EQ(tc.expectResult, result);
    }
}

TEST(SheetLifeCycle, ApplyFollowsModifiedAndRefusingPageBecomesActive)
{
    CScriptedDriver driver;
    Fixture f;
    f.c.m_refuseApply = true;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            CWnd* apply = f.sheet.GetDlgItem(ID_APPLY_NOW);
            EXPECT_FALSE(apply->IsWindowEnabled());
            f.a.SetText("6"); // a user change on the visible page
            EXPECT_TRUE(f.a.IsModified());
            EXPECT_TRUE(apply->IsWindowEnabled());
            EXPECT_EQ(1, f.sheet.m_changed);
            // C is set to refuse but has no window yet, so it is not asked and this apply
            // succeeds.
            Press(f.sheet, Close::ApplyButton);
            EXPECT_FALSE(apply->IsWindowEnabled());
            EXPECT_FALSE(f.a.IsModified());
            EXPECT_EQ(6, f.a.m_value);

            // Visiting C gives it a window, which makes it take part in the next apply. Going back
            // leaves A as the page to be deactivated.
            EXPECT_TRUE(f.sheet.SetActivePage(2));
            EXPECT_TRUE(f.sheet.SetActivePage(0));
            f.log.clear();
            Press(f.sheet, Close::OkButton); // C refuses its apply: it becomes the active page
            // A and B have already applied by the time C refuses; nothing is rolled back. A was
            // deactivated at the start of the apply, so C is activated without a second A:kill.
            EXPECT_EQ((Log{"A:kill", "A:apply", "B:apply", "C:apply", "C:set"}), f.log);
            EXPECT_EQ(2, f.sheet.GetActiveIndex());
            EXPECT_FALSE(f.sheet.IsEnded());
            return IDCANCEL;
        });
    f.sheet.DoModal();
}

TEST(SheetLifeCycle, FillingAHiddenPageMarksNothing)
{
    CScriptedDriver driver;
    Fixture f;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            f.b.SetText("3"); // B has a window but is not shown
            EXPECT_FALSE(f.b.IsModified());
            EXPECT_EQ(0, f.sheet.m_changed);
            return IDCANCEL;
        });
    f.sheet.DoModal();
}

TEST(SheetLifeCycle, QuerySiblingsWithAndWithoutWindows)
{
    Fixture f;
    f.c.m_answer = 42;
    // Without any window the default routing asks no page windows.
    EXPECT_EQ(0, f.a.QuerySiblings(77, 0));
    CScriptedDriver driver;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            EXPECT_EQ(0, f.a.QuerySiblings(77, 0)); // C has no window yet
            f.sheet.SetActivePage(2);
            // Activating C created its window, and that alone changes the answer from 0 to 42.
            EXPECT_EQ(42, f.a.QuerySiblings(77, 0));
            return IDCANCEL;
        });
    f.sheet.DoModal();
}

TEST(SheetLifeCycle, HelpButtonAndF1)
{
    CScriptedDriver driver;
    Fixture f;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            Button(f.sheet, IDHELP)->click();
            auto* f1 = f.sheet.GetSafeHwnd()->findChild<QShortcut*>();
            EXPECT_NE(nullptr, f1);
            if (f1)
            {
                EXPECT_EQ(QKeySequence(Qt::Key_F1), f1->key());
                // Emitting the signal directly tests the shortcut's wiring without needing an
                // active window or keyboard focus.
                emit f1->activated();
            }
            return IDCANCEL;
        });
    f.sheet.DoModal();
    // The button and F1 arrive as two different commands, in the order they were used.
    EXPECT_EQ((std::vector<UINT>{IDHELP, ID_DEFAULT_HELP}), f.sheet.m_help);
}

TEST(SheetLifeCycle, SecondShowingStartsAfresh)
{
    CScriptedDriver driver;
    Fixture f;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            f.sheet.SetActivePage(2);
            return IDCANCEL;
        });
    f.sheet.DoModal();
    f.log.clear();
    // Changed between showings to prove that the next one fills the edit from the member and not
    // from text left over from before.
    f.a.m_value = 9;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            // Although the first showing ended on C, the second begins at A again, and C has no
            // window until it is visited.
            EXPECT_EQ((Log{"B:init", "A:init", "A:set"}), f.log);
            EXPECT_EQ("9", f.a.GetDlgItem(1001)->GetWindowText());
            return IDCANCEL;
        });
    f.sheet.DoModal();
}
