// Filling controls under a notification guard, control kinds from the registry, notification
// payloads, and the control lookup of dialogs.
#include "AddWidget.h"
#include "Button.h"
#include "ComboBox.h"
#include "ControlRegistry.h"
#include "Dialog.h"
#include "Edit.h"
#include "ListBox.h"
#include "SliderCtrl.h"
#include "TreeCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// A widget kind that only this test knows: registering it must be enough for dialogs to bind
// it and route its signal (its title change stands for a turn).
class CTestDial : public QWidget
{
public:
    using QWidget::QWidget;
    // Turning to the number already shown reports nothing, because Qt emits windowTitleChanged
    // only when the title differs.
    void Turn(int to) { setWindowTitle(QString::number(to)); }
};

// Adds nothing to CWnd; its distinct type is what lets GetDlgItemAs tell a dial from other
// controls.
class CDialCtrl : public CWnd
{
};

constexpr int DN_TURNED = 0x77;

// Registers a kind by three functions: one recognises the widget, one creates its window object,
// one connects its signal to the owner. Recognition uses dynamic_cast because CTestDial has no
// Q_OBJECT macro, which qobject_cast would need.
VORN_CONTROL_KIND(
    "test dial", 0, [](const QWidget* w) { return dynamic_cast<const CTestDial*>(w) != nullptr; },
    [] { return std::unique_ptr<CWnd>(new CDialCtrl); },
    [](CWnd* owner, QWidget* w, UINT id)
    {
        // The widget is also the context object, so the connection ends with it. The captured
        // owner pointer has to stay valid for as long as the widget can signal.
        QObject::connect(w, &QWidget::windowTitleChanged, w,
                         [owner, id] { vorn::NotifyOwner(owner, id, DN_TURNED); });
    })

namespace
{
using Notice = std::pair<UINT, int>;

class CFillDlg : public CDialog
{
public:
    CFillDlg() : CDialog(910)
    {
        SetLayout(
            [](QWidget* w)
            {
                new QVBoxLayout(w);
                Add<QLineEdit>(w, "IDC_100");
                Add<QPlainTextEdit>(w, "IDC_101");
                // The "editable combo text" row relies on this: without an edit field the combo
                // has no free text to change.
                Add<QComboBox>(w, "IDC_102")->setEditable(true);
                Add<QListWidget>(w, "IDC_104");
                Add<QCheckBox>(w, "IDC_106");
                Add<QRadioButton>(w, "IDC_110");
                Add<QSlider>(w, "IDC_131")->setOrientation(Qt::Horizontal);
                Add<QTreeWidget>(w, "IDC_140");
                Add<CTestDial>(w, "IDC_150");
            });
    }
    BOOL OnCommand(WPARAM w, LPARAM l) override
    {
        // Recorded before the base class handles it, so a notice counts whether or not a handler
        // is mapped. The low word is the control id and the high word the code, which gives {100,
        // EN_CHANGE} for the line edit.
        m_notices.emplace_back(LOWORD(w), static_cast<int>(HIWORD(w)));
        return CDialog::OnCommand(w, l);
    }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        // Payload structures begin with an NMHDR, so id and code can be read without knowing which
        // structure was sent.
        if (msg == WM_NOTIFY)
            m_notices.emplace_back(reinterpret_cast<NMHDR*>(l)->idFrom, reinterpret_cast<NMHDR*>(l)->code);
        // The low word holds the scroll code and wParam names no control. The id is filled in as
        // 131, the only slider of this dialog; a second one would need telling apart here.
        if (msg == WM_HSCROLL)
            m_notices.emplace_back(131, static_cast<int>(LOWORD(w)));
        return CDialog::WindowProc(msg, w, l);
    }
    // The id must name a control of type T: the lookup gives null for a missing id or another
    // type, and the result is dereferenced at once.
    template <class T> T& Ctrl(UINT id) { return *GetDlgItemAs<T>(id); }
    // Lets a test body add a handler that receives the payload P, also after the dialog has been
    // created.
    template <class P> void OnNotify(UINT id, int code, std::function<void(const P&)> fn)
    {
        MapNotifyWith<P>(id, code, std::move(fn));
    }
    std::vector<Notice> m_notices;
};

// Program changes and what they notify when no guard holds the owner.
struct Change
{
    const char* what;
    std::function<void(CFillDlg&)> act;
    // The expected notices in order. An empty list means that the change is silent even without a
    // guard, as with SetCheck on the check box.
    std::vector<Notice> unguarded;
};

// Each row is run on a freshly created dialog, so it has to bring what it needs and cannot build
// on the row before it.
std::vector<Change> Changes()
{
    return {
        {"single-line edit text",
         [](CFillDlg& d) { d.Ctrl<CEdit>(100).SetWindowText("12"); },
         {{100, EN_CHANGE}}},
        {"multi-line edit text", [](CFillDlg& d) { d.Ctrl<CEdit>(101).SetWindowText("a\r\nb"); }, {}},
        {"editable combo text",
         [](CFillDlg& d) { d.Ctrl<CComboBox>(102).SetWindowText("x"); },
         {{102, CBN_EDITCHANGE}}},
        {"combo fill and selection",
         [](CFillDlg& d)
         {
             // The string comes first: the combo of a new dialog is empty, so index 0 exists only
             // after this line.
             d.Ctrl<CComboBox>(102).AddString("a");
             d.Ctrl<CComboBox>(102).SetCurSel(0);
         },
         {}},
        {"list fill and selection",
         [](CFillDlg& d)
         {
             d.Ctrl<CListBox>(104).AddString("a");
             d.Ctrl<CListBox>(104).SetCurSel(0);
         },
         {}},
        {"check box", [](CFillDlg& d) { d.Ctrl<CButton>(106).SetCheck(BST_CHECKED); }, {}},
        {"button clicked by the program",
         [](CFillDlg& d) { static_cast<QAbstractButton*>(d.Ctrl<CButton>(110).GetSafeHwnd())->click(); },
         {{110, BN_CLICKED}}},
        {"slider stepped by the program",
         [](CFillDlg& d)
         {
             static_cast<QSlider*>(d.Ctrl<CSliderCtrl>(131).GetSafeHwnd())
                 ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
             // Runs the pending events so that a report still in the queue arrives before the row
             // ends.
             QApplication::processEvents();
         },
         {{131, TB_ENDTRACK}}},
        {"registered test kind",
         [](CFillDlg& d) { static_cast<CTestDial*>(d.GetDlgItem(150)->GetSafeHwnd())->Turn(3); },
         {{150, DN_TURNED}}},
    };
}
} // namespace

TEST(FillGuard, ProgramChangesNotifyOnlyWithoutTheGuard)
{
    for (const Change& c : Changes())
    {
        for (bool guarded : {false, true})
        {
            CFillDlg d;
            ASSERT_TRUE(d.Create());
            // Drops whatever creating the dialog reported, so that only the notices of this row's
            // change are compared.
            d.m_notices.clear();
            {
                // The optional lets both rounds share one block: the guard exists only when asked
                // for, yet ends with the block and therefore after the queued events have run.
                std::optional<CNotifyGuard> guard;
                if (guarded)
                    guard.emplace(d);
                // The comparison with FALSE turns the BOOL into a bool, so any non-zero value
                // equals true.
                EXPECT_EQ(guarded, d.IsNotifyGuarded() != FALSE);
                c.act(d);
                // Queued reports of the guarded change are dropped as well.
                QApplication::processEvents();
            }
            EXPECT_EQ(guarded ? std::vector<Notice>{} : c.unguarded, d.m_notices)
                << c.what << (guarded ? " (guarded)" : "");
            EXPECT_FALSE(d.IsNotifyGuarded());
        }
    }
}

// The guard is set on the parent window while the change happens in the page. The end of the inner
// guard must not release the outer one: a plain flag instead of nesting would let the "7" through.
TEST(FillGuard, GuardOfAParentHoldsItsChildWindowsAndNests)
{
    CWnd sheet;
    CFillDlg page;
    // sheet never gets a widget here, so the guard has to find its way through the link between
    // the window objects, not through Qt parents.
    page.SetParentWnd(&sheet);
    ASSERT_TRUE(page.Create());
    page.m_notices.clear();
    {
        CNotifyGuard outer(sheet);
        {
            CNotifyGuard inner(sheet);
        }
        page.Ctrl<CEdit>(100).SetWindowText("7"); // still held by the outer guard
    }
    EXPECT_TRUE(page.m_notices.empty());
    // The text must differ from the "7" already there, since a line edit reports only real
    // changes.
    page.Ctrl<CEdit>(100).SetWindowText("8");
    EXPECT_EQ((std::vector<Notice>{{100, EN_CHANGE}}), page.m_notices);
}

TEST(FillGuard, UserChangeAfterTheFillNotifies)
{
    CFillDlg d;
    ASSERT_TRUE(d.Create());
    {
        CNotifyGuard guard(d);
        d.Ctrl<CEdit>(100).SetWindowText("1");
    }
    d.m_notices.clear();
    // The last argument is the text that the line edit inserts. The cursor stands behind the "1"
    // from the fill, so the field ends up as "12".
    QKeyEvent press(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, "2");
    QApplication::sendEvent(d.GetDlgItem(100)->GetSafeHwnd(), &press);
    EXPECT_EQ((std::vector<Notice>{{100, EN_CHANGE}}), d.m_notices);
    EXPECT_EQ("12", d.GetDlgItemText(100));
}

TEST(ControlKinds, EachWidgetGetsTheWindowObjectOfItsKind)
{
    CFillDlg d;
    ASSERT_TRUE(d.Create());
    EXPECT_NE(nullptr, d.GetDlgItemAs<CEdit>(100));
    // Several widget classes can share one kind: this is a QPlainTextEdit, the line above a
    // QLineEdit, and both come back as CEdit.
    EXPECT_NE(nullptr, d.GetDlgItemAs<CEdit>(101));
    EXPECT_NE(nullptr, d.GetDlgItemAs<CComboBox>(102));
    EXPECT_NE(nullptr, d.GetDlgItemAs<CListBox>(104));
    EXPECT_NE(nullptr, d.GetDlgItemAs<CButton>(106));
    EXPECT_NE(nullptr, d.GetDlgItemAs<CSliderCtrl>(131));
    EXPECT_NE(nullptr, d.GetDlgItemAs<CTreeCtrl>(140));
    EXPECT_NE(nullptr, d.GetDlgItemAs<CDialCtrl>(150));
    EXPECT_EQ(nullptr, d.GetDlgItemAs<CEdit>(150));
    // An id without a widget gives null, not an empty window object.
    EXPECT_EQ(nullptr, d.GetDlgItem(999));
    ASSERT_NE(nullptr, vorn::ControlRegistry::Find(d.GetDlgItem(150)->GetSafeHwnd()));
    // The name is the first argument of VORN_CONTROL_KIND above, which shows that the dial was
    // bound through that registration.
    EXPECT_STREQ("test dial", vorn::ControlRegistry::Find(d.GetDlgItem(150)->GetSafeHwnd())->name);
}

TEST(ControlKinds, MemberControlTakesTheWidgetOverInTheLookup)
{
    CFillDlg d;
    ASSERT_TRUE(d.Create());
    CEdit member;
    ASSERT_TRUE(member.SubclassDlgItem(100, &d));
    EXPECT_EQ(&member, d.GetDlgItem(100));
    // From here the lookup must stop handing out the address of member, although the widget itself
    // stays in the dialog.
    member.Detach();
    EXPECT_NE(&member, d.GetDlgItem(100));
}

TEST(ControlKinds, TreeClickCarriesItsPlaceAndItemToTheHandler)
{
    CFillDlg d;
    ASSERT_TRUE(d.Create());
    CTreeCtrl& tree = d.Ctrl<CTreeCtrl>(140);
    tree.InsertItem("first");
    HTREEITEM second = tree.InsertItem("second");
    auto* tw = static_cast<QTreeWidget*>(tree.GetSafeHwnd());
    // Gives the tree its place and lets the layout run, because visualItemRect is useful only for
    // items that have been laid out.
    d.GetSafeHwnd()->resize(300, 600);
    QApplication::processEvents();
    std::vector<NMTREECLICK> got;
    // The payload arrives by reference and is copied, so its fields can be checked after the event
    // has been handled.
    d.OnNotify<NMTREECLICK>(140, NM_CLICK, [&](const NMTREECLICK& c) { got.push_back(c); });
    // The rectangle is in viewport coordinates, the same ones that the handler is expected to
    // report in pt.
    QPoint at = tw->visualItemRect(second).center();
    QMouseEvent release(QEvent::MouseButtonRelease, at, tw->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Only the release is sent, so the click is reported on button up and needs no press before
    // it.
    QApplication::sendEvent(tw->viewport(), &release);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(second, got[0].item);
    EXPECT_EQ(at.x(), got[0].pt.x);
    EXPECT_EQ(at.y(), got[0].pt.y);
    EXPECT_EQ(140u, got[0].hdr.idFrom);
    // The sender is the same window object that the lookup returned, not a second wrapper around
    // the widget.
    EXPECT_EQ(&tree, got[0].hdr.hwndFrom);
    EXPECT_TRUE(got[0].flags & TVHT_ONITEMLABEL);
    // A notification without a payload does not reach a payload handler.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(140, static_cast<UINT>(NM_CLICK)), 0);
    EXPECT_EQ(1u, got.size());
}
