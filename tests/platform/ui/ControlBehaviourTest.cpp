// Controls as the dialogs rely on them: notifications, up-down steps, lists, images, tree states.
#include "AddWidget.h"
#include "Button.h"
#include "CodePage.h"
#include "ComboBoxEx.h"
#include "Dialog.h"
#include "Edit.h"
#include "ImageList.h"
#include "ListBox.h"
#include "ProgressCtrl.h"
#include "ScriptedDriver.h"
#include "SliderCtrl.h"
#include "SpinButtonCtrl.h"
#include "SpinButtonWidget.h"
#include "TreeCtrl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
using Notice = std::pair<UINT, int>;

// A dialog with one control of each kind; it records every notification.
class CControlsDlg : public CDialog
{
public:
    // The object names carry the control ids: the widget named "IDC_100" is the one the tests
    // reach as Ctrl<CEdit>(100).
    CControlsDlg() : CDialog(900)
    {
        // The layout function is stored here and builds the widgets when Create runs. Before that
        // GetDlgItem finds nothing, and a second Create after DestroyWindow starts again with
        // empty controls.
        SetLayout(
            [](QWidget* w)
            {
                new QVBoxLayout(w);
                Add<QLineEdit>(w, "IDC_100");
                Add<QPlainTextEdit>(w, "IDC_101");
                Add<QComboBox>(w, "IDC_102");
                // The "sorted" property makes AddString insert in order, so the index it returns
                // need not be the last one. Combo 102 has no such property.
                Add<QComboBox>(w, "IDC_103")->setProperty("sorted", true);
                Add<QListWidget>(w, "IDC_104");
                // Extended selection is what makes CListBox::IsMultiSel true for 105, while 104
                // stays a single-selection list.
                Add<QListWidget>(w, "IDC_105")->setSelectionMode(QAbstractItemView::ExtendedSelection);
                Add<QCheckBox>(w, "IDC_106");
                Add<QCheckBox>(w, "IDC_107")->setTristate(true);
                Add<QRadioButton>(w, "IDC_110");
                Add<QRadioButton>(w, "IDC_111");
                Add<QRadioButton>(w, "IDC_112");
                Add<QLineEdit>(w, "IDC_120");
                // The buddy property names the edit whose text the up-down control reads and
                // writes at each step.
                Add<VornUpDown>(w, "IDC_121")->setProperty("buddy", "IDC_120");
                Add<QProgressBar>(w, "IDC_130");
                Add<QSlider>(w, "IDC_131")->setOrientation(Qt::Horizontal);
                Add<QTreeWidget>(w, "IDC_140");
            });
    }
    // WM_COMMAND packs the control id in the low word and the notification code in the high word.
    // The base call must stay, since it does the normal dispatch after the recording.
    BOOL OnCommand(WPARAM w, LPARAM l) override
    {
        m_notices.emplace_back(LOWORD(w), static_cast<int>(HIWORD(w)));
        return CDialog::OnCommand(w, l);
    }
    // Records before the base class handles the message, so a slider's position is the one it had
    // when the message arrived. In both cases LPARAM carries a pointer: to an NMHDR for WM_NOTIFY,
    // to the slider object for WM_HSCROLL.
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg == WM_NOTIFY)
            m_notices.emplace_back(reinterpret_cast<NMHDR*>(l)->idFrom, reinterpret_cast<NMHDR*>(l)->code);
        if (msg == WM_HSCROLL)
            m_scrolls.push_back(reinterpret_cast<CSliderCtrl*>(l)->GetPos());
        return CDialog::WindowProc(msg, w, l);
    }
    // Dereferences the lookup result at once, so the dialog must have been created and the id must
    // be one of the layout's.
    template <class T> T& Ctrl(UINT id) { return *GetDlgItemAs<T>(id); }
    // Lets a test hang its own handler on a control's notification from outside the class.
    void MapNotifyForTest(UINT id, int code, std::function<void()> fn) { MapNotify(id, code, std::move(fn)); }
    // Pairs of control id and code in order of arrival, from WM_COMMAND and WM_NOTIFY alike.
    // Nothing empties it but the tests, which clear it before the step they want to look at.
    std::vector<Notice> m_notices;
    std::vector<int> m_scrolls;
};

// A freshly created dialog for one test or one table row, so no text, selection or position
// carries over to the next.
struct Shown
{
    CControlsDlg dlg;
    Shown()
    {
        dlg.Create();
        // Whatever the controls send while they are being created is dropped, and a test sees just
        // what its own steps cause.
        dlg.m_notices.clear();
    }
};

// The event goes straight to the widget and is handled before the call returns, so neither focus
// nor an event loop is needed. An edit inserts the text, not the key code, which is why callers
// pass key 0 for characters such as "中".
void Key(QWidget* w, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

// Sends one event, a press or a release, not the pair. The point is in the target's own
// coordinates, so for lists and trees the target is the viewport.
void Click(QWidget* target, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
{
    // Qt reports the buttons still held after the event: none at a release of the left button, the
    // left one at a press.
    QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}
} // namespace

// Walks through the controls and separates changes made by the program from those made by the
// user. The single-line edit is the exception: it reports the program's change too, provided the
// text really differs.
TEST(ControlBehaviour, NotificationsOfProgramAndUser)
{
    Shown s;
    CControlsDlg& d = s.dlg;
    // Compares the complete record, so an extra notice fails as surely as a missing one, then
    // empties it for the next step.
    auto expect = [&](std::vector<Notice> want, const char* what)
    {
        EXPECT_EQ(want, d.m_notices) << what;
        d.m_notices.clear();
    };
    d.Ctrl<CEdit>(100).SetWindowText("abc");
    expect({{100, EN_CHANGE}}, "program sets a single-line edit");
    d.Ctrl<CEdit>(100).SetWindowText("abc");
    expect({}, "the same text again");
    d.Ctrl<CEdit>(101).SetWindowText("x\ny");
    expect({}, "program sets a multi-line edit");
    Key(d.Ctrl<CEdit>(101).GetSafeHwnd(), Qt::Key_Z, "z");
    expect({{101, EN_CHANGE}}, "user types into a multi-line edit");
    Key(d.Ctrl<CEdit>(100).GetSafeHwnd(), Qt::Key_Z, "z");
    expect({{100, EN_CHANGE}}, "user types into a single-line edit");

    CComboBox& combo = d.Ctrl<CComboBox>(102);
    combo.AddString("a");
    combo.AddString("b");
    combo.SetCurSel(0);
    expect({}, "program fills and selects a combo");
    // Item 0 is selected, so the Down key moves to item 1.
    Key(combo.GetSafeHwnd(), Qt::Key_Down);
    expect({{102, CBN_SELCHANGE}}, "user picks in a combo");
    EXPECT_EQ(1, combo.GetCurSel());

    CListBox& list = d.Ctrl<CListBox>(104);
    list.AddString("one");
    list.AddString("two");
    list.SetCurSel(1);
    expect({}, "program selects in a list");
    auto* lw = static_cast<QListWidget*>(list.GetSafeHwnd());
    // visualItemRect gives viewport coordinates, which is why the click goes to the viewport and
    // not to the list widget.
    Click(lw->viewport(), lw->visualItemRect(lw->item(0)).center());
    expect({{104, LBN_SELCHANGE}}, "user clicks a list item");
    EXPECT_EQ(0, list.GetCurSel());

    CButton& check = d.Ctrl<CButton>(106);
    check.SetCheck(BST_CHECKED);
    expect({}, "program checks a box");
    // click() toggles as the user would: the box was checked just before, so it ends unchecked and
    // sends one BN_CLICKED.
    static_cast<QAbstractButton*>(check.GetSafeHwnd())->click();
    expect({{106, BN_CLICKED}}, "user clicks a box");
    EXPECT_EQ(BST_UNCHECKED, check.GetCheck());
}

// A tristate QCheckBox would move to its next state on a click. Here the click is only reported
// and the state stays as set, leaving the change to the dialog: a box at BST_CHECKED is still
// BST_CHECKED afterwards.
TEST(ControlBehaviour, ManualThreeStateBoxKeepsItsState)
{
    Shown s;
    CButton& box = s.dlg.Ctrl<CButton>(107);
    auto* qb = static_cast<QAbstractButton*>(box.GetSafeHwnd());
    for (int state : {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE})
    {
        box.SetCheck(state);
        s.dlg.m_notices.clear();
        qb->click();
        EXPECT_EQ(state, box.GetCheck());
        EXPECT_EQ((std::vector<Notice>{{107, BN_CLICKED}}), s.dlg.m_notices);
    }
}

// Each row sets a range, a last position of 7 and a buddy text, makes one step and compares the
// text that results.
TEST(ControlBehaviour, UpDownSteps)
{
    struct Case
    {
        const char* name;
        // lower may be greater than upper; "up" then moves towards the smaller number, as from 5
        // to 4 in the range 10 to 0.
        int lower, upper;
        const char* text;
        bool up;
        // Pairs of seconds held and step size. An empty list keeps the control's default
        // acceleration.
        std::vector<UDACCEL> accel;
        // How long the button has been held, handed to Step directly so that no test has to wait.
        // With the default acceleration 2500 ms selects a step of 5, and 10 becomes 15.
        qint64 heldMs;
        const char* expect;
    };
    const Case cases[] = {
        {"up", 0, 10, "5", true, {}, 0, "6"},
        {"stops at the upper end", 0, 10, "10", true, {}, 0, "10"},
        {"down stops at the lower end", 0, 10, "0", false, {}, 0, "0"},
        {"reversed range counts down", 10, 0, "5", true, {}, 0, "4"},
        {"negative range", -5, -1, "-3", false, {}, 0, "-4"},
        {"32-bit range", 0, 100000, "99999", true, {}, 0, "100000"},
        {"acceleration step 2", 0, 100, "3", true, {{0, 2}}, 0, "5"},
        {"default acceleration after 2 s", 0, 100, "10", true, {}, 2500, "15"},
        {"invalid text uses the last position", 0, 100, "abc", true, {}, 0, "8"},
        {"out of range text uses the last position", 0, 100, "500", false, {}, 0, "6"},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        Shown s;
        CSpinButtonCtrl& spin = s.dlg.Ctrl<CSpinButtonCtrl>(121);
        spin.SetRange32(tc.lower, tc.upper);
        if (!tc.accel.empty())
            spin.SetAccel(static_cast<int>(tc.accel.size()), tc.accel.data());
        // The position to fall back on when the text is no use: "abc" steps up from 7 to 8, and
        // "500", outside 0 to 100, steps down from 7 to 6. A valid text takes precedence, so 7
        // does no harm in the range -5 to -1.
        spin.SetPos32(7);
        // Must follow SetPos32, so that the edit holds the row's text when the step is made.
        s.dlg.GetDlgItem(120)->SetWindowText(tc.text);
        s.dlg.m_notices.clear();
        static_cast<VornUpDown*>(spin.GetSafeHwnd())->Step(tc.up, tc.heldMs);
        EXPECT_EQ(tc.expect, s.dlg.GetDlgItem(120)->GetWindowText());
        // A step that moves sends one notice; a step stopped at an end, such as "10" in 0 to 10,
        // leaves the text alone and sends none. The std::string makes this a comparison of
        // contents, not of pointers.
        bool changed = std::string(tc.expect) != tc.text;
        EXPECT_EQ(changed ? 1u : 0u, s.dlg.m_notices.size());
    }
}

// As a 16-bit value 40000 becomes 40000 - 65536 = -25536. The range comes back as -40 to -25536, a
// reversed one, and is neither clamped nor refused.
TEST(ControlBehaviour, SixteenBitRangeIsCut)
{
    Shown s;
    CSpinButtonCtrl& spin = s.dlg.Ctrl<CSpinButtonCtrl>(121);
    spin.SetRange(static_cast<short>(-40), static_cast<short>(40000)); // 40000 does not fit 16 bits
    int lo = 0, hi = 0;
    spin.GetRange32(lo, hi);
    EXPECT_EQ(-40, lo);
    EXPECT_EQ(static_cast<short>(40000), hi);
}

// Each item's data is the length of its text, which shows whether data and text stay together
// while later insertions move the items.
TEST(ControlBehaviour, ComboItemsDataAndPrefixSearch)
{
    Shown s;
    CComboBox& sorted = s.dlg.Ctrl<CComboBox>(103);
    // SetItemData has to use the index AddString returns: the four texts go in at 0, 0, 1 and 1,
    // not at 0 to 3.
    for (const char* t : {"pear", "Apple", "banana", "apricot"})
        sorted.SetItemData(sorted.AddString(t), static_cast<std::intptr_t>(std::string(t).size()));
    std::vector<std::string> order;
    for (int i = 0; i < sorted.GetCount(); ++i)
        order.push_back(sorted.GetLBText(i));
    EXPECT_EQ((std::vector<std::string>{"Apple", "apricot", "banana", "pear"}), order);
    EXPECT_EQ(CB_ERR, sorted.GetCurSel()); // adding selects nothing
    // Index 2 is "banana", six letters long.
    EXPECT_EQ(6, sorted.GetItemData(2));
    // The search ignores case and starts after the given index, so -1 searches from the first item
    // and 0 from the second.
    EXPECT_EQ(0, sorted.FindString(-1, "AP"));
    EXPECT_EQ(1, sorted.FindString(0, "ap"));
    EXPECT_EQ(0, sorted.FindString(1, "ap")); // wraps around
    EXPECT_EQ(CB_ERR, sorted.FindString(-1, "kiwi"));
    EXPECT_EQ(3, sorted.SelectString(-1, "pe"));
    EXPECT_EQ(3, sorted.GetCurSel());
    // Four items have the indices 0 to 3. An index past the end fails and also clears the
    // selection that SelectString made.
    EXPECT_EQ(CB_ERR, sorted.SetCurSel(4));
    EXPECT_EQ(CB_ERR, sorted.GetCurSel());
    EXPECT_EQ(CB_ERR, sorted.GetItemData(9));
    // DeleteString returns the number of items left.
    EXPECT_EQ(3, sorted.DeleteString(0));
}

// The calls for one selection mode return LB_ERR on a list of the other mode.
TEST(ControlBehaviour, ListSelectionModesDataAndTopIndex)
{
    Shown s;
    CListBox& single = s.dlg.Ctrl<CListBox>(104);
    CListBox& multi = s.dlg.Ctrl<CListBox>(105);
    for (int i = 0; i < 40; ++i)
    {
        single.SetItemData(single.AddString("item " + std::to_string(i)), 100 + i);
        multi.AddString("item " + std::to_string(i));
    }
    EXPECT_FALSE(single.IsMultiSel());
    EXPECT_TRUE(multi.IsMultiSel());
    EXPECT_EQ(LB_ERR, single.SetSel(1)); // no multiple selection here
    EXPECT_EQ(LB_ERR, multi.SetCurSel(1));
    // SetSel adds to the selection or, with FALSE, takes one item out: 3, 7 and 30 are selected, 3
    // is dropped, and 7 and 30 remain in index order.
    multi.SetSel(3);
    multi.SetSel(7);
    multi.SetSel(3, FALSE);
    multi.SetSel(30);
    EXPECT_EQ((std::vector<int>{7, 30}), multi.GetSelItems());
    EXPECT_EQ(2, multi.GetSelCount());
    // Index -1 addresses all items at once.
    multi.SetSel(-1, FALSE);
    EXPECT_TRUE(multi.GetSelItems().empty());
    EXPECT_EQ(112, single.GetItemData(12));
    // The last index is 39, so 40 is the first one out of range.
    EXPECT_EQ(LB_ERR, single.GetItemData(40));
    single.SetTopIndex(20);
    EXPECT_EQ(20, single.GetTopIndex());
}

// Without a button group the buttons 110 to 112 count as one group, starting at the id asked for.
TEST(ControlBehaviour, RadioGroupsInIdOrder)
{
    Shown s;
    CControlsDlg& d = s.dlg;
    std::vector<QAbstractButton*> group = vorn::RadioGroup(&d, 110);
    ASSERT_EQ(3u, group.size());
    EXPECT_EQ(111u, vorn::WidgetCtrlId(group[1]));
    // A button group in the layout gives the members, ordered by id.
    auto* g = new QButtonGroup(d.GetSafeHwnd());
    // Added as 112 then 110, with 111 left out: the result must be ordered by id, and the button
    // group alone decides who belongs to it.
    g->addButton(group[2]);
    g->addButton(group[0]);
    std::vector<QAbstractButton*> explicitGroup = vorn::RadioGroup(&d, 110);
    ASSERT_EQ(2u, explicitGroup.size());
    EXPECT_EQ(110u, vorn::WidgetCtrlId(explicitGroup[0]));
    EXPECT_EQ(112u, vorn::WidgetCtrlId(explicitGroup[1]));
}

// Fills the combo with items that have only an image and checks that the right colour arrives in
// the right row.
TEST(ControlBehaviour, ImageComboShowsSwatches)
{
    Shown s;
    CImageList swatches;
    ASSERT_TRUE(swatches.Create(130, 10));
    for (int i = 0; i < 32; ++i)
    {
        // An 8-bit image with a one-entry palette: every pixel is index 0, and the colour comes
        // from the table alone.
        QImage img(130, 10, QImage::Format_Indexed8);
        img.setColorTable({qRgb(i * 8, 255 - i * 8, 0)});
        img.fill(0);
        EXPECT_EQ(i, swatches.Add(img));
    }
    EXPECT_EQ(-1, swatches.Add(QPixmap(16, 16))); // wrong size
    CComboBoxEx& combo = s.dlg.Ctrl<CComboBoxEx>(102);
    combo.SetImageList(&swatches);
    for (int i = 0; i < 32; ++i)
    {
        COMBOBOXEXITEM item;
        // The mask says which fields are valid. Text is not among them, so the items' text stays
        // empty.
        item.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        item.iImage = item.iSelectedImage = i;
        combo.InsertItem(item);
    }
    auto* qc = static_cast<QComboBox*>(combo.GetSafeHwnd());
    ASSERT_EQ(32, qc->count());
    QImage shown = qc->itemIcon(31).pixmap(130, 10).toImage();
    // For item 31 the colour is 31 * 8 = 248 red and 255 - 248 = 7 green. The OR sets the alpha
    // bits, so only the colour is compared.
    EXPECT_EQ(qRgb(248, 7, 0), shown.pixel(5, 5) | 0xFF000000u);
    EXPECT_TRUE(qc->itemText(0).isEmpty());
}

// A click on the state image first sends NM_CLICK and then advances the state, so a handler still
// reads the old one.
TEST(ControlBehaviour, TreeClickNotifiesThenCyclesStateImages)
{
    Shown s;
    CTreeCtrl& tree = s.dlg.Ctrl<CTreeCtrl>(140);
    CImageList states;
    states.Create(16, 16);
    // Image 0 is never shown by the cycle, since state 0 means no state image. Four images
    // therefore give the states 1, 2, 3 and then 1 again.
    for (int i = 0; i < 4; ++i)
    {
        QPixmap pm(16, 16);
        pm.fill(QColor(i * 60, 0, 0));
        states.Add(pm);
    }
    tree.SetImageList(&states, TVSIL_STATE);
    HTREEITEM item = tree.InsertItem("root");
    // The state image index is kept in the bits from 12 upwards, hence the shifts by 12 wherever
    // it is read back.
    tree.SetItemState(item, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
    auto* qt = static_cast<QTreeWidget*>(tree.GetSafeHwnd());
    qt->resize(200, 200);
    CRect r = tree.GetStateImageRect(item);
    QPoint onState((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    UINT seenOnNotify = 0;
    // The handler overwrites its value at each click, so the last click counts: it starts at state
    // 1 and ends at 2. A notice sent after the change would leave 2 here.
    s.dlg.MapNotifyForTest(140, NM_CLICK,
                           [&] { seenOnNotify = tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12; });
    std::vector<UINT> states_seen;
    for (int k = 0; k < 4; ++k)
    {
        // The release alone is enough to drive the tree's click handling.
        Click(qt->viewport(), onState, QEvent::MouseButtonRelease);
        states_seen.push_back(tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12);
    }
    EXPECT_EQ((std::vector<UINT>{2, 3, 1, 2}), states_seen);
    EXPECT_EQ(1u, seenOnNotify); // the notice saw the state before the change
    UINT flags = 0;
    // Twenty pixels right of the state image the point lies on the label.
    EXPECT_EQ(item, tree.HitTest(CPoint(r.right + 20, onState.y()), &flags));
    EXPECT_EQ(TVHT_ONITEMLABEL, flags);
    Click(qt->viewport(), QPoint(r.right + 20, onState.y()), QEvent::MouseButtonRelease);
    EXPECT_EQ(2u, tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12); // a label click changes nothing
}

TEST(ControlBehaviour, ProgressStepsAndSliderScrolls)
{
    Shown s;
    CProgressCtrl& bar = s.dlg.Ctrl<CProgressCtrl>(130);
    bar.SetRange(0, 30);
    // SetStep returns the step that was in force before, and 10 is the default.
    EXPECT_EQ(10, bar.SetStep(10));
    // StepIt returns the position before the step, so the first call gives 0 although the bar now
    // stands at 10.
    EXPECT_EQ(0, bar.StepIt());
    bar.StepIt();
    bar.StepIt();
    EXPECT_EQ(30, bar.GetPos());
    // The step would reach 40 in a range that ends at 30; the bar lands on 10, not on 0.
    bar.StepIt(); // past the end: starts again from the lower end
    EXPECT_EQ(10, bar.GetPos());

    CSliderCtrl& slider = s.dlg.Ctrl<CSliderCtrl>(131);
    slider.SetRange(-2, 2);
    slider.SetPos(0);
    // Lets anything queued be delivered first; otherwise an empty record would prove little.
    QApplication::processEvents();
    EXPECT_TRUE(s.dlg.m_scrolls.empty()); // the program's move sends nothing
    // triggerAction takes the path of a user's move, unlike SetPos, and one single step leads from
    // 0 to 1.
    static_cast<QSlider*>(slider.GetSafeHwnd())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QApplication::processEvents();
    EXPECT_EQ((std::vector<int>{1}), s.dlg.m_scrolls);
}

// The limit counts bytes of the code page, not characters: in 936 a Chinese character takes two
// and an ASCII letter one.
TEST(ControlBehaviour, EditByteLimitNeverSplitsADoubleByteCharacter)
{
    sys::SetCodePage(936);
    Shown s;
    CEdit& edit = s.dlg.Ctrl<CEdit>(100);
    edit.SetLimitText(5);
    EXPECT_EQ(5u, edit.GetLimitText());
    auto* w = static_cast<QLineEdit*>(edit.GetSafeHwnd());
    for (const char* ch : {"中", "文", "字", "a", "b"})
        Key(w, 0, QString::fromUtf8(ch));
    EXPECT_EQ("中文a", edit.GetWindowText()); // "字" would need 6 bytes; "b" too

    // A paste is cut to what fits, in whole characters.
    edit.SetWindowText("");
    // 中文 fills four of the five bytes and 字 does not fit. The cut is made there: "b" is dropped as
    // well, although it would fit alone.
    w->insert(QString::fromUtf8("中文字b"));
    EXPECT_EQ("中文", edit.GetWindowText());

    // Text from the program stays whole; the user may shorten it but not lengthen it.
    edit.SetWindowText("中文字典");
    EXPECT_EQ("中文字典", edit.GetWindowText());
    s.dlg.m_notices.clear();
    // With the cursor at the end the backspace removes 典. What remains is six bytes, still above
    // the limit of five, and is accepted because the text got shorter.
    w->end(false);
    Key(w, 0, "a");
    EXPECT_EQ("中文字典", edit.GetWindowText());
    EXPECT_TRUE(s.dlg.m_notices.empty());
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ("中文字", edit.GetWindowText());
}

// In this control a line break weighs two bytes, as the "\r\n" it is read back as.
TEST(ControlBehaviour, MultiLineEditByteLimitCountsLineBreaksAsTwo)
{
    sys::SetCodePage(936);
    Shown s;
    CEdit& edit = s.dlg.Ctrl<CEdit>(101);
    auto* w = static_cast<QPlainTextEdit*>(edit.GetSafeHwnd());
    edit.SetLimitText(7);
    EXPECT_EQ(7u, edit.GetLimitText());
    Key(w, 0, QString::fromUtf8("中"));
    Key(w, Qt::Key_Return, "\r");
    Key(w, 0, QString::fromUtf8("文"));
    Key(w, 0, QString::fromUtf8("字")); // 2 + 2 + 2 + 2 bytes: refused
    // The text stands at 2 + 2 + 2 = 6 bytes after the refused 字, so "a" fills the limit of 7 and
    // "b" is refused.
    Key(w, 0, "a");
    Key(w, 0, "b");
    EXPECT_EQ("中\r\n文a", edit.GetWindowText());
    // Four notices for the four accepted keys; the two refused ones send none.
    EXPECT_EQ((std::vector<Notice>{{101, EN_CHANGE}, {101, EN_CHANGE}, {101, EN_CHANGE}, {101, EN_CHANGE}}),
              s.dlg.m_notices);

    edit.SetWindowText("");
    s.dlg.m_notices.clear();
    // Eight bytes are cut to six. The cut must not show as a second change, so one notice is
    // expected.
    w->insertPlainText(QString::fromUtf8("中文字典"));
    EXPECT_EQ("中文字", edit.GetWindowText());
    EXPECT_EQ((std::vector<Notice>{{101, EN_CHANGE}}), s.dlg.m_notices);
    // Qt counts the cursor position in characters: it stands behind the third one, at the end of
    // what was kept.
    EXPECT_EQ(3, w->textCursor().position());

    // The records' "\r\n" line breaks come in and go out whole, also beyond the limit.
    edit.SetWindowText("中文\r\n字典");
    EXPECT_EQ("中文\r\n字典", edit.GetWindowText());
    EXPECT_EQ(2, edit.GetLineCount());
}

// The C++ objects may live longer than the widgets they are attached to. Once the window is gone
// they answer as empty instead of reaching for the old widget.
TEST(ControlBehaviour, WindowObjectsOutliveTheirWindows)
{
    CControlsDlg d;
    EXPECT_EQ(nullptr, d.GetDlgItem(100));
    ASSERT_TRUE(d.Create());
    CComboBox member;
    // Attaches a second object to the same combo; the item added through it is visible through the
    // dialog's own lookup.
    ASSERT_TRUE(member.SubclassDlgItem(102, &d));
    member.AddString("x");
    EXPECT_EQ(1, d.GetDlgItemAs<CComboBox>(102)->GetCount());
    d.DestroyWindow();
    EXPECT_EQ(nullptr, member.GetSafeHwnd());
    EXPECT_EQ(0, member.GetCount());
    EXPECT_EQ(nullptr, d.GetDlgItem(102));
    ASSERT_TRUE(d.Create()); // a new window for the same object
    EXPECT_EQ(0, d.GetDlgItemAs<CComboBox>(102)->GetCount());
}
