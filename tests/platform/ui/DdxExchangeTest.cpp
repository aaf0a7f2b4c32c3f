// The framework's data exchange and validation, and UpdateData's failure rules.
#include "AddWidget.h"
#include "Button.h"
#include "CodePage.h"
#include "ComboBox.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "Edit.h"
#include "ListBox.h"
#include "ScriptedDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{
// One control for each kind of exchange, with the members as the other side of it. The tests set
// members or controls, call UpdateData and look at the opposite side.
class CExchangeDlg : public CDialog
{
public:
    CExchangeDlg() : CDialog(901)
    {
        SetLayout(
            [](QWidget* w)
            {
                new QVBoxLayout(w);
                Add<QLineEdit>(w, "IDC_200");
                Add<QLineEdit>(w, "IDC_201");
                Add<QLineEdit>(w, "IDC_202");
                Add<QCheckBox>(w, "IDC_203")->setTristate(true);
                Add<QRadioButton>(w, "IDC_210");
                Add<QRadioButton>(w, "IDC_211");
                Add<QRadioButton>(w, "IDC_212");
                Add<QComboBox>(w, "IDC_220");
                Add<QListWidget>(w, "IDC_221");
            });
    }
    int m_int = 0;
    // Starts at 0, which the tests use as the sign that the exchange never got as far as this
    // field.
    BYTE m_byte = 0;
    // Holds the text as bytes of the code page, while the control shows Unicode.
    CRecordText m_text;
    int m_check = 0;
    // The position within the radio group, not a control id: 0 is button 210, 2 is 212, and -1
    // means none is checked.
    int m_radio = 0;
    int m_combo = 0;
    int m_list = 0;
    // Read anew at each exchange, so a test sets the limits just before it calls UpdateData.
    int m_min = 0, m_max = 100;
    int m_maxBytes = 64;

protected:
    // Runs for both directions: UpdateData(FALSE) fills the controls, UpdateData(TRUE) reads them.
    // The order matters, because the first failure ends the exchange and later members keep their
    // values. Each DDV call stands directly after the DDX call of its field, as it gets no control
    // id and a failure puts the focus on the control exchanged last.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 200, m_int);
        DDV_MinMaxInt(pDX, m_int, m_min, m_max);
        DDX_Text(pDX, 201, m_byte);
        DDX_Text(pDX, 202, m_text);
        // Checks the byte length when reading; when filling it sets the limit of the edit.
        DDV_MaxChars(pDX, m_text, m_maxBytes);
        DDX_Check(pDX, 203, m_check);
        DDX_Radio(pDX, 210, m_radio);
        DDX_CBIndex(pDX, 220, m_combo);
        DDX_LBIndex(pDX, 221, m_list);
    }
};

struct Shown
{
    CExchangeDlg dlg;
    Shown()
    {
        // Set before anything converts text, since the expected bytes and byte counts hold only
        // for code page 936.
        sys::SetCodePage(936);
        dlg.Create();
        // Three items give both boxes the valid indices 0 to 2.
        for (const char* t : {"a", "b", "c"})
        {
            dlg.GetDlgItemAs<CComboBox>(220)->AddString(t);
            dlg.GetDlgItemAs<CListBox>(221)->AddString(t);
        }
    }
    // Replaces the whole text as the program would, without key events.
    void Type(UINT id, const std::string& text) { dlg.GetDlgItem(id)->SetWindowText(text); }
    // Asks the dialog for its own focus child, which Qt remembers even while the window is not
    // active.
    QWidget* Focus() const { return dlg.GetSafeHwnd()->focusWidget(); }
};
} // namespace

// Blanks around the number and a leading sign are accepted; blanks inside it, trailing letters, a
// lone sign and values too large for an int are parse errors. 101 and -11 parse well but lie
// outside -10 to 100 and give the range message instead.
TEST(DdxExchange, IntegerTexts)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
        // 0 means that no message is expected.
        UINT message;
    };
    const Case cases[] = {
        {"42", true, 42, 0},
        {"  -7 ", true, -7, 0},
        {"+8", true, 8, 0},
        {"0", true, 0, 0},
        {"", false, 0, AFX_IDP_PARSE_INT},
        {"1 2", false, 0, AFX_IDP_PARSE_INT},
        {"12a", false, 0, AFX_IDP_PARSE_INT},
        {"-", false, 0, AFX_IDP_PARSE_INT},
        {"99999999999", false, 0, AFX_IDP_PARSE_INT},
        {"101", false, 0, AFX_IDP_PARSE_INT_RANGE},
        {"-11", false, 0, AFX_IDP_PARSE_INT_RANGE},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.text);
        CScriptedDriver driver;
        Shown s;
        s.dlg.m_min = -10;
        s.dlg.m_int = 5;
        // Puts valid values into all controls first, so that only the texts typed afterwards can
        // fail.
        s.dlg.UpdateData(FALSE);
        s.Type(200, tc.text);
        s.Type(201, "77"); // exchanged only when the int passes
        if (tc.message)
            driver.ExpectMessage(tc.message);
        EXPECT_EQ(tc.ok, s.dlg.UpdateData(TRUE) != FALSE);
        if (tc.ok)
        {
            EXPECT_EQ(tc.value, s.dlg.m_int);
            EXPECT_EQ(77, s.dlg.m_byte);
        }
        else
        {
            EXPECT_EQ(0, s.dlg.m_byte); // the exchange stopped at the first failure
            // The focus goes back to the field that failed, for the user to correct it.
            EXPECT_EQ(s.dlg.GetDlgItem(200)->GetSafeHwnd(), s.Focus());
            EXPECT_EQ(1u, driver.Shown().size());
        }
    }
}

// 13 is one above the upper limit, and the message must show the limits in force, not fixed ones.
TEST(DdxExchange, RangeMessageNamesTheLimits)
{
    CScriptedDriver driver;
    Shown s;
    s.dlg.m_min = -3;
    s.dlg.m_max = 12;
    s.Type(200, "13");
    driver.ExpectMessage(AFX_IDP_PARSE_INT_RANGE);
    EXPECT_FALSE(s.dlg.UpdateData(TRUE));
    ASSERT_EQ(1u, driver.Shown().size());
    EXPECT_EQ("请输入一个介于 -3 和 12 之间的正整数.", driver.Shown()[0].text);
    EXPECT_EQ(MB_ICONWARNING, driver.Shown()[0].type);
}

// 256 and -1 lie just outside the range of a byte. A plain conversion would turn them into 0 and
// 255, so they have to be refused before they are stored.
TEST(DdxExchange, ByteTexts)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    };
    for (const Case& tc :
         {Case{"255", true, 255}, Case{"0", true, 0}, Case{"256", false, 0}, Case{"-1", false, 0}})
    {
        SCOPED_TRACE(tc.text);
        CScriptedDriver driver;
        Shown s;
        // The integer is exchanged first; left empty, it would fail before the byte is reached.
        s.Type(200, "1");
        s.Type(201, tc.text);
        if (!tc.ok)
            driver.ExpectMessage(AFX_IDP_PARSE_BYTE);
        EXPECT_EQ(tc.ok, s.dlg.UpdateData(TRUE) != FALSE);
        if (tc.ok)
        {
            EXPECT_EQ(tc.value, s.dlg.m_byte);
        }
    }
}

// The length check works on the converted bytes: 中文 is two characters but four bytes, so it fits a
// limit of 4 and one more letter does not. An empty text passes even with limit 0.
TEST(DdxExchange, StringsGoThroughTheCodePageAndCountBytes)
{
    struct Case
    {
        const char* typed;
        int maxBytes;
        bool ok;
    };
    const Case cases[] = {
        {"中文", 4, true},   // four bytes in GBK
        {"中文a", 4, false}, // five
        {"abcd", 4, true},   {"", 0, true}, {"中", 1, false},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.typed);
        CScriptedDriver driver;
        Shown s;
        s.Type(200, "1");
        s.Type(201, "1");
        s.dlg.m_maxBytes = tc.maxBytes;
        s.Type(202, tc.typed);
        if (!tc.ok)
            driver.ExpectMessage(AFX_IDP_PARSE_STRING_SIZE);
        EXPECT_EQ(tc.ok, s.dlg.UpdateData(TRUE) != FALSE);
        if (tc.ok)
        {
            EXPECT_EQ(sys::Utf8ToCodePage(tc.typed), s.dlg.m_text.Bytes());
        }
        else
        {
            EXPECT_EQ("请输入不超过 " + std::to_string(tc.maxBytes) + " 的字符.", driver.Shown().at(0).text);
        }
    }
    // To the controls: the bytes show as Unicode, and the edit takes the byte limit.
    Shown s;
    s.dlg.m_text = CRecordText::FromBytes(sys::Utf8ToCodePage("汉字"));
    // Larger than the four bytes of 汉字, so the 6 read back can only come from the limit and not
    // from the length.
    s.dlg.m_maxBytes = 6;
    s.dlg.UpdateData(FALSE);
    EXPECT_EQ("汉字", s.dlg.GetDlgItem(202)->GetWindowText());
    EXPECT_EQ(6u, s.dlg.GetDlgItemAs<CEdit>(202)->GetLimitText());
}

// Bytes without a Unicode form show as '?': they are kept while the text is not edited.
TEST(DdxExchange, UneditedStringKeepsItsBytes)
{
    const std::string bytes = "\xA2\xAB\xD6\xD0"; // no character for A2AB, then 中
    // The empty string stands for leaving the edit untouched; the other types exactly what is
    // already shown. Neither counts as an edit.
    for (const char* typed : {"", "?中"})
    {
        SCOPED_TRACE(typed);
        CScriptedDriver driver;
        Shown s;
        s.dlg.m_text = CRecordText::FromBytes(bytes);
        s.dlg.UpdateData(FALSE);
        EXPECT_EQ("?中", s.dlg.GetDlgItem(202)->GetWindowText());
        if (*typed)
            s.Type(202, typed); // the same text typed again
        // The integer and the byte pass because UpdateData(FALSE) has written their zeros into the
        // edits.
        ASSERT_TRUE(s.dlg.UpdateData(TRUE));
        EXPECT_EQ(bytes, s.dlg.m_text.Bytes());
    }
    CScriptedDriver driver;
    Shown s;
    s.dlg.m_text = CRecordText::FromBytes(bytes);
    s.dlg.UpdateData(FALSE);
    s.Type(202, "?中文");
    ASSERT_TRUE(s.dlg.UpdateData(TRUE));
    // Once the text differs, all of it is converted anew: the two bytes without a character are
    // lost and a real '?' takes their place, followed by 中 and 文.
    EXPECT_EQ("?\xD6\xD0\xCE\xC4", s.dlg.m_text.Bytes());
}

TEST(DdxExchange, ChecksRadiosAndIndices)
{
    Shown s;
    CExchangeDlg& d = s.dlg;
    d.m_check = BST_INDETERMINATE;
    d.m_radio = 2;
    d.m_combo = 1;
    d.m_list = 2;
    d.UpdateData(FALSE);
    EXPECT_EQ(BST_INDETERMINATE, d.GetDlgItemAs<CButton>(203)->GetCheck());
    EXPECT_EQ(BST_CHECKED, d.GetDlgItemAs<CButton>(212)->GetCheck());
    EXPECT_EQ(1, d.GetDlgItemAs<CComboBox>(220)->GetCurSel());
    EXPECT_EQ(2, d.GetDlgItemAs<CListBox>(221)->GetCurSel());

    // -1 must take away the selection made above, in all three radio buttons as well as in both
    // boxes.
    d.m_radio = -1;
    d.m_combo = -1;
    d.m_list = -1;
    d.UpdateData(FALSE);
    for (UINT id : {210u, 211u, 212u})
        EXPECT_EQ(BST_UNCHECKED, d.GetDlgItemAs<CButton>(id)->GetCheck()) << id;
    s.Type(200, "1");
    s.Type(201, "1");
    // 9 is not a possible result, so the -1 values that follow must have been read from the
    // controls.
    d.m_radio = d.m_combo = d.m_list = 9;
    EXPECT_TRUE(d.UpdateData(TRUE));
    EXPECT_EQ(-1, d.m_radio);
    EXPECT_EQ(CB_ERR, d.m_combo);
    EXPECT_EQ(LB_ERR, d.m_list);

    // 211 is the second button of the group that starts at 210, hence index 1.
    d.GetDlgItemAs<CButton>(211)->SetCheck(BST_CHECKED);
    EXPECT_TRUE(d.UpdateData(TRUE));
    EXPECT_EQ(1, d.m_radio);
}
