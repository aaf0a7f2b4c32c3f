// Radio groups in their declared order, group boxes and their contents, record text against the
// code page, and unsigned 32-bit exchange.
#include "Button.h"
#include "CodePage.h"
#include "Dialog.h"
#include "Edit.h"
#include "ScriptedDriver.h"

#include "ui_RadioOrderTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The goods type group (declared in the layout) and the corruption group (declared in code),
// whose orders differ from their id orders.
class CRadioDlg : public CDialog
{
public:
    CRadioDlg() : CDialog(920) { SetLayout<Ui::RadioOrderTestLayout>(); }
    BOOL OnInitDialog() override
    {
        // 1363 stands before 1314 here, so place 4 is 1363, where sorting by id would give 1314.
        // Declared ahead of the base call, so the order is known to whatever that does with the
        // controls.
        vorn::DeclareRadioGroup(this, {1310, 1311, 1312, 1313, 1363, 1314});
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // A group is named by its first id, and the member holds the place of the checked button
        // in the group, counted from 0, not its id.
        DDX_Radio(pDX, 1082, m_type);
        DDX_Radio(pDX, 1310, m_corruption);
    }
    int m_type = 0;
    int m_corruption = 0;
};

bool Checked(CDialog& d, UINT id)
{
    return static_cast<QAbstractButton*>(d.GetDlgItem(id)->GetSafeHwnd())->isChecked();
}
} // namespace

TEST(RadioOrder, ValuesFollowTheDeclaredOrderBothWays)
{
    struct Case
    {
        UINT first;
        int value;
        UINT checkedId;
    };
    const Case cases[] = {
        {1082, 0, 1082}, {1082, 1, 1087}, {1082, 2, 1086}, // bonus, luxury, strategic
        {1310, 0, 1310}, {1310, 3, 1313}, {1310, 4, 1363}, {1310, 5, 1314},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(testing::Message() << tc.first << " = " << tc.value);
        CRadioDlg d;
        ASSERT_TRUE(d.Create());
        (tc.first == 1082 ? d.m_type : d.m_corruption) = tc.value;
        // FALSE carries members to controls, TRUE the other way. For 1082 = 1, button 1087 must be
        // checked and 1082 and 1086 not.
        d.UpdateData(FALSE);
        const std::vector<QAbstractButton*> group = vorn::RadioGroup(&d, tc.first);
        for (QAbstractButton* b : group)
            EXPECT_EQ(vorn::WidgetCtrlId(b) == tc.checkedId, b->isChecked()) << vorn::WidgetCtrlId(b);
        // And back: the user clicks the button, the member gets its place in the order.
        (tc.first == 1082 ? d.m_type : d.m_corruption) = -7;
        // Cleared first, so the click has to turn the button on and does not find it already
        // checked.
        d.CheckDlgButton(tc.checkedId, BST_UNCHECKED);
        static_cast<QAbstractButton*>(d.GetDlgItem(tc.checkedId)->GetSafeHwnd())->click();
        ASSERT_TRUE(d.UpdateData(TRUE));
        // The member was set to -7, which is no place in a group, so the right value can only have
        // come from the exchange.
        EXPECT_EQ(tc.value, tc.first == 1082 ? d.m_type : d.m_corruption);
    }
}

TEST(RadioOrder, GroupsAreExclusiveEachByItselfAndNoneCheckedReadsMinusOne)
{
    CRadioDlg d;
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(3u, vorn::RadioGroup(&d, 1082).size());
    EXPECT_EQ(6u, vorn::RadioGroup(&d, 1310).size());
    // The clicks go into different groups. If they formed one exclusive set, the second click
    // would uncheck 1086.
    static_cast<QAbstractButton*>(d.GetDlgItem(1086)->GetSafeHwnd())->click();
    static_cast<QAbstractButton*>(d.GetDlgItem(1363)->GetSafeHwnd())->click();
    EXPECT_TRUE(Checked(d, 1086));
    EXPECT_TRUE(Checked(d, 1363));
    EXPECT_FALSE(Checked(d, 1082));
    ASSERT_TRUE(d.UpdateData(TRUE));
    EXPECT_EQ(2, d.m_type);
    EXPECT_EQ(4, d.m_corruption);
    d.m_type = 9; // out of the group: nothing checked, read back as -1
    d.UpdateData(FALSE);
    ASSERT_TRUE(d.UpdateData(TRUE));
    EXPECT_EQ(-1, d.m_type);
    EXPECT_EQ(4, d.m_corruption);
}

TEST(GroupBox, DisablingKeepsTheControlsInsideUnlessTheBoxSaysSo)
{
    CRadioDlg d;
    ASSERT_TRUE(d.Create());
    CWnd* type = d.GetDlgItem(1081);
    // EnableWindow returns whether the window was disabled before the call, so disabling an
    // enabled box gives FALSE.
    EXPECT_FALSE(type->EnableWindow(FALSE));
    EXPECT_FALSE(type->IsWindowEnabled());
    EXPECT_TRUE(d.GetDlgItem(1082)->IsWindowEnabled());
    EXPECT_TRUE(d.GetDlgItem(1014)->IsWindowEnabled());
    // Disabled by itself while the box is disabled too, to show that enabling the box later does
    // not bring it back.
    d.GetDlgItem(1014)->EnableWindow(FALSE);
    EXPECT_TRUE(type->EnableWindow(TRUE)); // it was disabled
    EXPECT_TRUE(type->IsWindowEnabled());
    EXPECT_FALSE(d.GetDlgItem(1014)->IsWindowEnabled()); // its own state stays

    CWnd* corruption = d.GetDlgItem(1309); // "disablesContents" in the layout
    corruption->EnableWindow(FALSE);
    EXPECT_FALSE(corruption->IsWindowEnabled());
    EXPECT_FALSE(d.GetDlgItem(1363)->IsWindowEnabled());
    corruption->EnableWindow(TRUE);
    EXPECT_TRUE(d.GetDlgItem(1363)->IsWindowEnabled());
}

namespace
{
// Builds its controls in code. The object names carry the control ids, so "IDC_300" is reached as
// 300. Field 301 is the only multi-line one.
class CTextDlg : public CDialog
{
public:
    CTextDlg() : CDialog(921)
    {
        SetLayout(
            [](QWidget* w)
            {
                // The layout attaches itself to w, which then owns it, so no pointer is kept and
                // w->layout() finds it below.
                new QVBoxLayout(w);
                for (const char* name : {"IDC_300", "IDC_302", "IDC_303"})
                {
                    auto* e = new QLineEdit(w);
                    e->setObjectName(name);
                    w->layout()->addWidget(e);
                }
                auto* p = new QPlainTextEdit(w);
                p->setObjectName("IDC_301");
                w->layout()->addWidget(p);
            });
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 300, m_name);
        DDX_Text(pDX, 301, m_notes);
        DDX_Text(pDX, 302, m_seed);
    }
    CRecordText m_name;
    CRecordText m_notes;
    DWORD m_seed = 0;
};

// The code page is shared by the whole program, so the destructor puts the old one back, even when
// a failed ASSERT leaves the test early.
struct CodePageScope
{
    explicit CodePageScope(int cp) : old(sys::GetCodePage()) { sys::SetCodePage(cp); }
    ~CodePageScope() { sys::SetCodePage(old); }
    int old;
};

void Type(QWidget* w, const QString& text)
{
    // No key code is needed: the fields insert the event's text, so one press can carry a
    // character such as 😀 that has no key.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}
} // namespace

TEST(RecordText, InputTheCodePageCannotHoldIsRefusedAtOnce)
{
    struct Case
    {
        int codePage;
        bool multiLine;
        bool paste;
        const char* input;
        bool refused;
    };
    // A paste is taken or refused as a whole: "名😀字" under 936 leaves "ab", not "a名字b", because one
    // character does not fit.
    const Case cases[] = {
        {936, false, false, "城", false},       {936, false, false, "😀", true},
        {936, false, true, "名😀字", true},      {936, false, true, "名字", false},
        {936, true, false, "😀", true},          {936, true, true, "a\nก", true},
        {936, true, true, "第一\n第二", false}, {1252, false, false, "é", false},
        {1252, false, true, "汉", true},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(testing::Message() << tc.codePage << (tc.multiLine ? " multi " : " single ")
                                        << (tc.paste ? "paste " : "type ") << tc.input);
        CodePageScope cp(tc.codePage);
        CTextDlg d;
        // Set before Create, which fills the controls from the members.
        d.m_name = CRecordText::FromBytes("ab");
        d.m_notes = CRecordText::FromBytes("ab");
        ASSERT_TRUE(d.Create());
        // The application has a single tool tip, and one left over from before would count as a
        // refusal.
        QToolTip::hideText();
        QWidget* w = d.GetDlgItem(tc.multiLine ? 301 : 300)->GetSafeHwnd();
        const QString input = QString::fromUtf8(tc.input);
        if (auto* e = qobject_cast<QLineEdit*>(w))
        {
            // Between the a and the b, so that an accepted 城 gives "a城b".
            e->setCursorPosition(1);
            // insert hands over the whole string at once as a paste does, while Type goes through
            // a key press, so both ways into the field are tried.
            if (tc.paste)
                e->insert(input);
            else
                Type(e, input);
        }
        else
        {
            auto* p = static_cast<QPlainTextEdit*>(w);
            QTextCursor c = p->textCursor();
            c.setPosition(1);
            p->setTextCursor(c);
            if (tc.paste)
                p->insertPlainText(input);
            else
                Type(p, input);
        }
        std::string shown = d.GetDlgItem(tc.multiLine ? 301 : 300)->GetWindowText();
        // The multi-line field returns its line ends as \r\n, so an accepted "第一\n第二" is expected
        // back as "a第一\r\n第二b".
        std::string expect = tc.refused ? "ab" : "a" + std::string(tc.input) + "b";
        if (tc.multiLine && !tc.refused)
            expect = QString::fromStdString(expect).replace("\n", "\r\n").toStdString();
        EXPECT_EQ(expect, shown);
        EXPECT_EQ(tc.refused, QToolTip::isVisible());
        if (tc.refused)
        {
            EXPECT_TRUE(QToolTip::text().contains(QString::number(tc.codePage)));
            // Taking out the characters the page does hold leaves those the tip must name: "名😀字"
            // becomes "😀" and "a\nก" becomes "ก".
            EXPECT_TRUE(QToolTip::text().contains(
                QString::fromUtf8(tc.input).remove("名").remove("字").remove("a").remove("\n")))
                << QToolTip::text().toStdString();
        }
        QToolTip::hideText();
    }
}

TEST(RecordText, ProgramTextTheCodePageCannotHoldFailsTheExchangeWithAMessage)
{
    CodePageScope cp(936);
    CScriptedDriver driver;
    CTextDlg d;
    d.m_name = CRecordText::FromBytes(sys::Utf8ToCodePage("旧"));
    ASSERT_TRUE(d.Create());
    d.SetDlgItemText(300, "新😀名"); // the program, not the user
    // Must be announced before UpdateData, since the message comes up during the exchange.
    driver.ExpectMessage(IDS_DDX_CODEPAGE_TEXT);
    EXPECT_FALSE(d.UpdateData(TRUE));
    ASSERT_EQ(1u, driver.Shown().size());
    EXPECT_NE(std::string::npos, driver.Shown()[0].text.find("936"));
    EXPECT_NE(std::string::npos, driver.Shown()[0].text.find("😀"));
    EXPECT_EQ(sys::Utf8ToCodePage("旧"), d.m_name.Bytes()); // the member keeps its value
    EXPECT_EQ(d.GetDlgItem(300)->GetSafeHwnd(), d.GetSafeHwnd()->focusWidget());

    d.SetDlgItemText(300, "新名");
    EXPECT_TRUE(d.UpdateData(TRUE));
    EXPECT_EQ(sys::Utf8ToCodePage("新名"), d.m_name.Bytes());
    CRecordText text;
    EXPECT_TRUE(d.GetDlgItemAs<CEdit>(300)->GetRecordText(text));
    EXPECT_EQ(d.m_name, text);
}

TEST(RecordText, ConversionBothWays)
{
    CodePageScope cp(936);
    CRecordText t;
    EXPECT_TRUE(CRecordText::FromUiText("城墙 wall?", t));
    // The question mark is part of the input, so it must not be taken for the mark of a failed
    // conversion.
    EXPECT_EQ("\xB3\xC7\xC7\xBD wall?", t.Bytes());
    EXPECT_EQ("城墙 wall?", t.ToUiText());
    EXPECT_FALSE(CRecordText::FromUiText("ก", t));
    EXPECT_EQ("\xB3\xC7\xC7\xBD wall?", t.Bytes());   // unchanged
    EXPECT_FALSE(CRecordText::FromUiText("\xFF", t)); // not UTF-8 at all
    // Each missing character is listed once, in the order of first appearance.
    EXPECT_EQ("😀ก", vorn::CharsCodePageLacks("a😀bก😀"));
}

TEST(DdxUnsigned, SeedTexts)
{
    struct Case
    {
        const char* text;
        bool ok;
        DWORD value;
    };
    // 4294967295 is the largest 32-bit value; one more is refused instead of wrapping to 0. Spaces
    // around the number are accepted, but a sign, even +, is not.
    const Case cases[] = {
        {"0", true, 0},     {"4294967295", true, 4294967295u},
        {" 12 ", true, 12}, {"4294967296", false, 0},
        {"-1", false, 0},   {"+5", false, 0},
        {"", false, 0},     {"1e3", false, 0},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.text);
        CScriptedDriver driver;
        CTextDlg d;
        // 77 is none of the values tried, so it shows both that Create filled the field and that a
        // refused text leaves the member alone.
        d.m_seed = 77;
        ASSERT_TRUE(d.Create());
        EXPECT_EQ("77", d.GetDlgItemText(302));
        d.SetDlgItemText(302, tc.text);
        if (!tc.ok)
            driver.ExpectMessage(AFX_IDP_PARSE_UINT);
        EXPECT_EQ(tc.ok, d.UpdateData(TRUE) != FALSE);
        EXPECT_EQ(tc.ok ? tc.value : 77u, d.m_seed);
        if (!tc.ok)
        {
            EXPECT_EQ("请输入一个在 0 和 4294967295 之间的整数。", driver.Shown().at(0).text);
        }
    }
}
