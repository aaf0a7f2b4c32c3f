// Up-down controls stepped from the keyboard of their buddy edit.
#include "Dialog.h"
#include "Edit.h"
#include "ScriptedDriver.h"
#include "SpinButtonCtrl.h"
#include "SpinButtonWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <vector>

namespace
{
class CSpinDlg : public CDialog
{
public:
    CSpinDlg() : CDialog(952)
    {
        SetLayout(
            [](QWidget* w)
            {
                auto* l = new QVBoxLayout(w);
                auto* e = new QLineEdit(w);
                e->setObjectName("IDC_130");
                l->addWidget(e);
                auto* u = new VornUpDown(w);
                u->setObjectName("IDC_131");
                u->setProperty("buddy", "IDC_130");
                l->addWidget(u);
            });
        MapNotify(130, EN_CHANGE, [this] { ++m_changes; });
    }
    CSpinButtonCtrl& Spin() { return *GetDlgItemAs<CSpinButtonCtrl>(131); }
    QWidget* Buddy() { return GetDlgItem(130)->GetSafeHwnd(); }
    int m_changes = 0;
};

struct Key
{
    Qt::Key key;
    ulong time = 0;
    bool repeat = false;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

bool SendKey(QWidget* w, const Key& k)
{
    QKeyEvent e(QEvent::KeyPress, k.key, k.mods, QString(), k.repeat);
    e.setTimestamp(k.time);
    return QApplication::sendEvent(w, &e) && e.isAccepted();
}
} // namespace

TEST(SpinKeyboard, KeysStepTheBuddyWithinRangeAndAcceleration)
{
    struct Case
    {
        const char* name;
        int lower, upper, start;
        std::vector<UDACCEL> accel; // empty: the default table (0 s: 1, 2 s: 5, 5 s: 20)
        std::vector<Key> keys;
        int expect;
    };
    const Case cases[] = {
        {"up", 0, 100, 50, {}, {{Qt::Key_Up}}, 51},
        {"down", 0, 100, 50, {}, {{Qt::Key_Down}}, 49},
        {"page up is ten steps", 0, 100, 50, {}, {{Qt::Key_PageUp}}, 60},
        {"page down is ten steps", 0, 100, 50, {}, {{Qt::Key_PageDown}}, 40},
        {"stops at the upper limit", 0, 100, 95, {}, {{Qt::Key_PageUp}}, 100},
        {"stops at the lower limit", -5, 5, -4, {}, {{Qt::Key_Down}, {Qt::Key_Down}}, -5},
        {"reversed range: up goes towards the upper end", 100, 0, 50, {}, {{Qt::Key_Up}}, 49},
        {"held key accelerates",
         0,
         1000,
         0,
         {},
         {{Qt::Key_Up, 1000}, {Qt::Key_Up, 1500, true}, {Qt::Key_Up, 3100, true}, {Qt::Key_Up, 6000, true}},
         1 + 1 + 5 + 20},
        {"a new press starts slow again",
         0,
         1000,
         0,
         {},
         {{Qt::Key_Up, 1000}, {Qt::Key_Up, 7000, true}, {Qt::Key_Up, 7100}},
         1 + 20 + 1},
        {"held page key accelerates by ten steps",
         0,
         1000,
         0,
         {},
         {{Qt::Key_PageUp, 100}, {Qt::Key_PageUp, 2200, true}},
         10 + 50},
        {"the control's own table",
         0,
         1000,
         0,
         {{0, 3}, {1, 7}},
         {{Qt::Key_Up, 0}, {Qt::Key_Up, 1000, true}},
         10},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        CScriptedDriver driver;
        CSpinDlg dlg;
        driver.ExpectDialog(
            [&](CDialog&)
            {
                CSpinButtonCtrl& spin = dlg.Spin();
                spin.SetRange32(tc.lower, tc.upper);
                if (!tc.accel.empty())
                    spin.SetAccel(static_cast<int>(tc.accel.size()), tc.accel.data());
                spin.SetPos32(tc.start);
                dlg.m_changes = 0;
                for (const Key& k : tc.keys)
                    EXPECT_TRUE(SendKey(dlg.Buddy(), k));
                BOOL error = TRUE;
                EXPECT_EQ(tc.expect, spin.GetPos32(&error));
                EXPECT_FALSE(error);
                EXPECT_EQ(std::to_string(tc.expect), dlg.GetDlgItemText(130));
                EXPECT_GE(dlg.m_changes, 1); // each step is a change of the buddy
                return IDCANCEL;
            });
        dlg.DoModal();
    }
}

TEST(SpinKeyboard, KeysThatDoNotStep)
{
    struct Case
    {
        const char* name;
        Key key;
        bool disable;
    };
    const Case cases[] = {
        {"Ctrl+Up belongs to someone else", {Qt::Key_Up, 0, false, Qt::ControlModifier}, false},
        {"Alt+Down", {Qt::Key_Down, 0, false, Qt::AltModifier}, false},
        {"a letter", {Qt::Key_A}, false},
        {"disabled up-down", {Qt::Key_Up}, true},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        CScriptedDriver driver;
        CSpinDlg dlg;
        driver.ExpectDialog(
            [&](CDialog&)
            {
                dlg.Spin().SetRange32(0, 10);
                dlg.Spin().SetPos32(5);
                if (tc.disable)
                    dlg.Spin().EnableWindow(FALSE);
                dlg.m_changes = 0;
                SendKey(dlg.Buddy(), tc.key);
                EXPECT_EQ(5, dlg.Spin().GetPos32());
                EXPECT_EQ(0, dlg.m_changes);
                return IDCANCEL;
            });
        dlg.DoModal();
    }
}

TEST(SpinKeyboard, ABuddySetLaterStepsAndTheOldOneNoLonger)
{
    CScriptedDriver driver;
    CSpinDlg dlg;
    driver.ExpectDialog(
        [&](CDialog&)
        {
            QLineEdit other(dlg.GetSafeHwnd());
            CWnd otherWnd;
            otherWnd.Attach(&other);
            dlg.Spin().SetRange32(0, 10);
            dlg.Spin().SetPos32(5);
            dlg.Spin().SetBuddy(&otherWnd);
            SendKey(&other, {Qt::Key_Up});
            EXPECT_EQ("6", other.text().toStdString());
            SendKey(dlg.Buddy(), {Qt::Key_Up});
            EXPECT_EQ("5", dlg.GetDlgItemText(130));
            dlg.Spin().SetBuddy(dlg.GetDlgItem(130));
            otherWnd.Detach();
            return IDCANCEL;
        });
    dlg.DoModal();
}
