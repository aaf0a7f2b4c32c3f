// The custom exchanges and checks of the pages, with their messages.
#include "CodePage.h"
#include "ComboBox.h"
#include "DdxHelpers.h"
#include "Dialog.h"
#include "Edit.h"
#include "ListBox.h"
#include "ScriptedDriver.h"
#include "StringTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// A dialog whose exchange is given by the test.
class CHelperDlg : public CDialog
{
public:
    // The four controls carry in their object names the numbers 400 to 403 that the tests pass to
    // the exchanges and to GetDlgItem.
    CHelperDlg() : CDialog(960)
    {
        SetLayout(
            [](QWidget* w)
            {
                auto* l = new QVBoxLayout(w);
                auto add = [&](QWidget* c, const char* name)
                {
                    c->setObjectName(name);
                    l->addWidget(c);
                };
                add(new QLineEdit(w), "IDC_400");
                add(new QPlainTextEdit(w), "IDC_401");
                auto* list = new QListWidget(w);
                // With single selection the list could not hold the two selected rows that the
                // list box test expects.
                list->setSelectionMode(QAbstractItemView::MultiSelection);
                add(list, "IDC_402");
                add(new QComboBox(w), "IDC_403");
            });
        Create();
        // Code page 936 is GBK, where a Chinese character takes two bytes; the length limits in
        // the tests count those bytes.
        sys::SetCodePage(936);
    }
    // Set before each UpdateData that should use it. The lambdas capture locals by reference, so
    // one set inside a loop must be replaced before the next round's exchange.
    std::function<void(CDataExchange*)> exchange;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Calling an empty std::function throws, so an exchange that runs before a test has set
        // one does nothing.
        if (exchange)
            exchange(pDX);
    }
};

CRecordText GBK(const std::string& utf8)
{
    return CRecordText::FromBytes(sys::Utf8ToCodePage(utf8));
}
} // namespace

TEST(SharedDialogDdxHelpers, WordsAndChars)
{
    struct Case
    {
        const char* text;
        bool ok;
    };
    const std::string word31(31, 'a'), word32(32, 'a');
    // The limit is two words split by '/'. "a/b/c" has three and fails, while "a//" passes
    // although it has two separators: the empty pieces after them don't count as words.
    const Case cases[] = {
        {"alpha/beta", true}, {"a/b/c", false}, {"alpha/", true}, {"", true},
        {"/", true},          {"a//", true},    {"alpha", true},  {"中文/汉字", true},
    };
    CHelperDlg dlg;
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.text);
        // A new driver for each case, so that Shown().at(0) is this case's message and a box in a
        // case that should pass is unexpected.
        CScriptedDriver driver;
        CRecordText text = GBK(tc.text);
        dlg.exchange = [&](CDataExchange* pDX)
        {
            // The check is given no control number; it works on the control prepared last, so this
            // call has to come first.
            pDX->PrepareEditCtrl(400);
            DDV_WordsAndChars(pDX, text, 31, 2, '/');
        };
        if (!tc.ok)
            driver.ExpectMessage(IDS_DDV_WORDSANDCHARS);
        EXPECT_EQ(tc.ok, dlg.UpdateData(TRUE) != FALSE);
        if (!tc.ok)
        {
            EXPECT_EQ("您输入的单词数或字符数超过了 2 / 的上限.", driver.Shown().at(0).text);
        }
    }
    // Both sides of the 31 limit, then two words of which only the second is too long: the limit
    // holds for each word, not just the first.
    for (const std::string& word : {word31, word32, word31 + "/" + word32})
    {
        CScriptedDriver driver;
        dlg.exchange = [&](CDataExchange* pDX)
        {
            pDX->PrepareEditCtrl(400);
            DDV_WordsAndChars(pDX, GBK(word), 31, 2, '/');
        };
        bool ok = word == word31;
        if (!ok)
            driver.ExpectMessage(IDS_DDV_WORDSANDCHARS);
        EXPECT_EQ(ok, dlg.UpdateData(TRUE) != FALSE) << word.size();
    }
    // To the control: the edit takes at most w * (c + 1) - 1 characters.
    dlg.exchange = [](CDataExchange* pDX)
    {
        pDX->PrepareEditCtrl(400);
        DDV_WordsAndChars(pDX, CRecordText(), 31, 2, '/');
    };
    dlg.UpdateData(FALSE);
    // 2 * (31 + 1) - 1 = 63, which is two full words and the one separator between them.
    EXPECT_EQ(63u, dlg.GetDlgItemAs<CEdit>(400)->GetLimitText());
}

TEST(SharedDialogDdxHelpers, ExcludeChars)
{
    const std::string forbidden = "/:*?\"<>|";
    struct Case
    {
        CRecordText text;
        bool ok;
    };
    // GBK "丨" is 0xD8 0x7C: its trail byte is '|' but the character is not.
    const Case cases[] = {{GBK("Scenarios;Old Maps;My Maps"), true},
                          {GBK("C:Maps"), false},
                          {GBK("a|b"), false},
                          {GBK("剧情;地图"), true},
                          {GBK("丨"), true},
                          {GBK("maps?"), false}};
    CHelperDlg dlg;
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.text.ToUiText());
        CScriptedDriver driver;
        dlg.exchange = [&](CDataExchange* pDX) { DDV_ExcludeChars(pDX, tc.text, forbidden); };
        if (!tc.ok)
            driver.ExpectMessage(IDS_DDV_EXCLUDECHARS);
        EXPECT_EQ(tc.ok, dlg.UpdateData(TRUE) != FALSE);
        if (!tc.ok)
        {
            // The message lists the whole forbidden set, not the character that was found.
            EXPECT_EQ("输入单词不能包含: " + forbidden + ".", driver.Shown().at(0).text);
        }
    }
}

// The bytes survive only while the text as a whole is unedited. The control shows '?' for a
// character it can't represent, so reading the text back literally would lose the original bytes.
TEST(SharedDialogDdxHelpers, UneditedTextLinesKeepTheirBytes)
{
    CHelperDlg dlg;
    const CLineArray original{CRecordText::FromBytes("\xA2\xAB" + GBK("行").Bytes()), GBK(""),
                              GBK("b")}; // A2AB has no character
    CLineArray lines = original;
    dlg.exchange = [&](CDataExchange* pDX) { DDX_TextLines(pDX, 401, lines); };
    dlg.UpdateData(FALSE);
    EXPECT_EQ("?行\r\n\r\nb", dlg.GetDlgItem(401)->GetWindowText());
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(original, lines);
    // Only the third line differs, yet the first is converted anew as well and its A2AB becomes a
    // real '?'.
    dlg.GetDlgItem(401)->SetWindowText("?行\r\n\r\nc");
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ((CLineArray{GBK("?行"), GBK(""), GBK("c")}), lines);
}

TEST(SharedDialogDdxHelpers, TextLinesLineLengthAndLineCount)
{
    CHelperDlg dlg;
    CLineArray lines;
    lines.push_back(GBK("第一行"));
    lines.push_back(CRecordText());
    lines.push_back(GBK("third"));
    // Captured by reference, so the blocks below change the limits without setting a new exchange.
    int maxLength = 10;
    int count = 3;
    dlg.exchange = [&](CDataExchange* pDX)
    {
        DDX_TextLines(pDX, 401, lines);
        DDV_MaxLineLength(pDX, lines, maxLength);
        DDV_LineCount(pDX, count);
    };
    dlg.UpdateData(FALSE);
    EXPECT_EQ("第一行\r\n\r\nthird", dlg.GetDlgItem(401)->GetWindowText());
    EXPECT_EQ(3, dlg.GetDlgItemAs<CEdit>(401)->GetLineCount());
    // Emptied so that the lines compared next can only have come from the control.
    lines.clear();
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ((CLineArray{GBK("第一行"), CRecordText(), GBK("third")}), lines);

    {
        CScriptedDriver driver;
        maxLength = 5; // "第一行" is six bytes
        driver.ExpectMessage(IDS_DDV_MAXLINELENGTH);
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ("每行输入的字符请不要超过 5 .", driver.Shown().at(0).text);
    }
    {
        CScriptedDriver driver;
        // Back above the six bytes of the longest line, so that the length check passes and the
        // line count check is reached with three lines against 2.
        maxLength = 10;
        count = 2;
        driver.ExpectMessage(IDS_DDV_LINECOUNT);
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ("输入正确2的句子.", driver.Shown().at(0).text);
    }
    {
        // A line the program put there that the code page cannot hold: a message, the lines stay.
        CScriptedDriver driver;
        count = 3;
        dlg.SetDlgItemText(401, "第一行\r\n\r\nก");
        driver.ExpectMessage(IDS_DDX_CODEPAGE_TEXT);
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        // The first two lines could be converted, but one failing line leaves the whole array as
        // it was.
        EXPECT_EQ((CLineArray{GBK("第一行"), CRecordText(), GBK("third")}), lines);
    }
    // The line checks act only after an edit control.
    CScriptedDriver driver;
    dlg.exchange = [&](CDataExchange* pDX)
    {
        // Control 402 is a list box and is not prepared as an edit. The limit of 1 would reject
        // "third" if the check acted, so success without a message shows that it was skipped.
        pDX->PrepareCtrl(402);
        DDV_MaxLineLength(pDX, lines, 1);
        DDV_LineCount(pDX, 99);
    };
    EXPECT_TRUE(dlg.UpdateData(TRUE));
}

TEST(SharedDialogDdxHelpers, MultiSelListBox)
{
    CHelperDlg dlg;
    auto* list = dlg.GetDlgItemAs<CListBox>(402);
    for (int i = 0; i < 6; ++i)
        list->AddString(std::to_string(i));
    // The list has rows 0 to 5, so 9 and -1 name no row. Reading back gives the selected rows in
    // list order, 1 before 4, whatever the order here.
    CIndexArray indices{4, 1, 9, -1};
    dlg.exchange = [&](CDataExchange* pDX) { DDX_MultiSelListBox(pDX, 402, indices); };
    list->SetSel(0);
    dlg.UpdateData(FALSE);
    EXPECT_EQ((std::vector<int>{1, 4}), list->GetSelItems()); // old selection cleared, bad indices ignored
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ((CIndexArray{1, 4}), indices);
    // An empty array is not skipped: it clears the selection left from before.
    indices.clear();
    dlg.UpdateData(FALSE);
    EXPECT_TRUE(list->GetSelItems().empty());
}

TEST(SharedDialogDdxHelpers, LineArrayFromStringResource)
{
    CStringLines a;
    a.push_back("old");
    // The old entry is replaced, not added to, and the final line break doesn't produce a fourth,
    // empty line.
    a.FillFromStringResource(299); // "规则\n地图\n玩家\n"
    EXPECT_EQ((CStringLines{"规则", "地图", "玩家"}), a);
    a.FillFromStringResource(272); // "无": no line break, nothing is taken
    EXPECT_TRUE(a.empty());
}

TEST(SharedDialogDdxHelpers, ReferenceComboPositions)
{
    // Position 0 stands for no reference, so a reference is its position less one. CB_ERR is -1
    // and would become -2 by that sum.
    EXPECT_EQ(-1, RefFromComboPos(CB_ERR)); // no selection stores -1, never -2
    EXPECT_EQ(-1, RefFromComboPos(0));
    EXPECT_EQ(4, RefFromComboPos(5));
    EXPECT_EQ(0, ComboPosFromRef(-1));
    EXPECT_EQ(0, ComboPosFromRef(-7));
    EXPECT_EQ(3, ComboPosFromRef(2));

    CHelperDlg dlg;
    auto* combo = dlg.GetDlgItemAs<CComboBox>(403);
    combo->AddString(vorn::LoadResString(272));
    // Positions 1, 2 and 3 get the entries 2, 5 and 9. In such a list the reference comes from the
    // item data, not from the position.
    for (int entry : {2, 5, 9})
        combo->SetItemData(combo->AddString("entry"), entry);
    EXPECT_EQ(5, RefFromFilteredCombo(*combo, 2));
    EXPECT_EQ(-1, RefFromFilteredCombo(*combo, 0));
    EXPECT_EQ(-1, RefFromFilteredCombo(*combo, CB_ERR));
    // The last position is 3, so 4 is past the end and gives no reference.
    EXPECT_EQ(-1, RefFromFilteredCombo(*combo, 4));
    EXPECT_EQ(3, FilteredComboPosFromRef(*combo, 9));
    // Entry 3 is not in the list, so the position falls back to 0, as for -1.
    EXPECT_EQ(0, FilteredComboPosFromRef(*combo, 3));
    EXPECT_EQ(0, FilteredComboPosFromRef(*combo, -1));
}
