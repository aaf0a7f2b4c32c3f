/*
 * Moves list selections and multi-line text between dialog controls and members, and checks the
 * text on the way back. The exchange object's save flag picks the direction: loading fills the
 * control, saving reads or validates it. Checks that need the edit itself find it through the last
 * control the exchange object recorded, so they must directly follow the exchange call for that
 * edit. A failed check formats a message from the string table and does not return to its caller.
 * The functions at the end convert between combo positions and stored references, with -1 for no
 * reference.
 */
#include "DdxHelpers.h"

#include "CodePage.h"
#include "ComboBox.h"
#include "Edit.h"
#include "ListBox.h"
#include "MessageBox.h"
#include "StringTable.h"

namespace
{
// Byte offsets of every occurrence of ch that starts a character (never a trail byte).
std::vector<size_t> FindChars(const std::string& text, char ch)
{
    std::vector<size_t> out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Steps over both bytes of a double-byte character, so a trail byte equal to ch is not
        // reported. A lead byte at the very end has no partner and is compared like a single byte.
        if (sys::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size())
        {
            ++i;
            continue;
        }
        if (text[i] == ch)
            out.push_back(i);
    }
    return out;
}

// Gives null when the last exchanged control was not an edit, when there is no dialog, or when the
// control is of another class; callers then skip their work.
CEdit* LastEdit(CDataExchange* pDX)
{
    if (!pDX->m_bEditLastControl || !pDX->m_pDlgWnd)
        return nullptr;
    return dynamic_cast<CEdit*>(pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl));
}

// Never returns, so the checks can call it from inside a loop without leaving the loop themselves.
[[noreturn]] void FailPrintf(CDataExchange* pDX, UINT id, const std::vector<vorn::PrintfArg>& args)
{
    std::string format = vorn::LoadResString(id);
    // "%C" is the character conversion of the wide form.
    for (size_t p = format.find("%C"); p != std::string::npos; p = format.find("%C", p + 2))
        format[p + 1] = 'c';
    vorn::FailWithMessage(pDX, vorn::FormatPrintf(format, args), id);
}
} // namespace

// Replaces the old content. One line that does not fit the code page turns the result false, but
// the remaining lines are still read.
bool CLineArray::FillFromEditLines(const CEdit& edit)
{
    clear();
    bool held = true;
    int count = edit.GetLineCount();
    for (int line = 0; line < count; ++line)
    {
        int start = edit.LineIndex(line);
        if (start < 0)
            break;
        // An empty line still adds a record, so later lines keep their positions.
        if (edit.LineLength(start) == 0)
        {
            push_back(CRecordText());
            continue;
        }
        std::string text = edit.GetLine(line);
        if (text.empty())
            continue;
        CRecordText record;
        if (!CRecordText::FromUiText(text, record))
        {
            held = false;
            record = CRecordText::FromBytes(sys::Utf8ToCodePage(text));
        }
        push_back(std::move(record));
    }
    return held;
}

void CStringLines::FillFromStringResource(UINT id)
{
    clear();
    for (std::string& piece : vorn::LoadResStringList(id))
        push_back(std::move(piece));
}

// Saving replaces the whole array with the selected positions; loading does the reverse and
// ignores positions outside the list, such as those of entries since removed.
void DDX_MultiSelListBox(CDataExchange* pDX, UINT id, CIndexArray& indices)
{
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(id));
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate)
    {
        indices = list->GetSelItems();
        return;
    }
    // Index -1 addresses all items, so an earlier selection does not mix with the new one.
    list->SetSel(-1, FALSE);
    for (int i : indices)
        if (i >= 0 && i < list->GetCount())
            list->SetSel(i, TRUE);
}

// The lines are joined with CR LF in both directions: when loading as the text to show, when
// saving as the reference that tells whether the edit was changed.
void DDX_TextLines(CDataExchange* pDX, UINT id, CLineArray& lines)
{
    auto* edit = dynamic_cast<CEdit*>(pDX->PrepareEditCtrl(id));
    if (!edit)
        return;
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i)
            text += "\r\n";
        text += lines[i].Bytes();
    }
    if (pDX->m_bSaveAndValidate)
    {
        // Lines nobody edited keep their bytes.
        if (edit->GetWindowText() == sys::CodePageToUtf8(text))
            return;
        // Comes before the array is refilled, while the old lines are still in place.
        vorn::CheckCodePageText(pDX, edit->GetWindowText());
        lines.FillFromEditLines(*edit);
        return;
    }
    edit->SetRecordText(CRecordText::FromBytes(std::move(text)));
}

void DDV_ExcludeChars(CDataExchange* pDX, const CRecordText& text, const std::string& chars)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    for (char c : chars)
        if (!FindChars(text.Bytes(), c).empty())
            FailPrintf(pDX, IDS_DDV_EXCLUDECHARS, {chars});
}

// Loading only limits the typing length; saving does the real check. Lengths are bytes, and the
// limits themselves are allowed.
void DDV_WordsAndChars(CDataExchange* pDX, const CRecordText& record, int maxChars, int maxWords,
                       char separator)
{
    const std::string& text = record.Bytes();
    if (!pDX->m_bSaveAndValidate)
    {
        if (CEdit* e = LastEdit(pDX))
        {
            // Room for all words plus the separators between them: 3 words of 5 bytes give 3 * 6 -
            // 1 = 17. With maxWords 0 the result is -1 and no limit is set.
            long long limit = static_cast<long long>(maxWords) * (maxChars + 1) - 1;
            if (limit > 0)
                e->SetLimitText(static_cast<UINT>(limit));
        }
        return;
    }
    auto fail = [&]
    {
        // The separator goes through unsigned char so that a byte above 127 is not passed as a
        // negative number.
        FailPrintf(pDX, IDS_DDV_WORDSANDCHARS,
                   {static_cast<long long>(maxWords),
                    static_cast<long long>(static_cast<unsigned char>(separator)),
                    static_cast<long long>(maxChars)});
    };
    long long words = 0;
    size_t start = 0;
    // Each separator closes a word, even an empty one. For "ab;cde" with ';' the hit at 2 closes a
    // word of 2 bytes and start becomes 3; the 3 bytes left are checked after the loop.
    for (size_t p : FindChars(text, separator))
    {
        ++words;
        if (words > maxWords || static_cast<long long>(p - start) > maxChars)
            fail();
        start = p + 1;
    }
    // Nothing follows the last separator, so "ab;" counts as one word and an empty text as none.
    if (start == text.size())
        return;
    ++words;
    if (words > maxWords || static_cast<long long>(text.size() - start) > maxChars)
        fail();
}

void DDV_MaxLineLength(CDataExchange* pDX, const CLineArray& lines, int maxLength)
{
    if (!pDX->m_bSaveAndValidate || !pDX->m_bEditLastControl)
        return;
    for (const CRecordText& line : lines)
        if (static_cast<long long>(line.size()) > maxLength)
            FailPrintf(pDX, IDS_DDV_MAXLINELENGTH, {static_cast<long long>(maxLength)});
}

// Demands exactly count lines; fewer fail just as more do.
void DDV_LineCount(CDataExchange* pDX, int count)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    CEdit* e = LastEdit(pDX);
    if (!e)
        return;
    if (e->GetLineCount() != count)
        FailPrintf(pDX, IDS_DDV_LINECOUNT, {static_cast<long long>(count)});
}

// Position 3 gives reference 2; position 0 and the -1 of an empty selection both give -1.
int RefFromComboPos(int pos)
{
    return pos <= 0 ? -1 : pos - 1;
}

// Inverse of RefFromComboPos: reference 2 gives position 3, and any negative reference gives item
// 0.
int ComboPosFromRef(int ref)
{
    return ref < 0 ? 0 : ref + 1;
}

// Filtering breaks the fixed offset between position and reference, so the index comes from the
// item data. Item 0 and positions outside the list give -1.
int RefFromFilteredCombo(const CComboBox& combo, int pos)
{
    if (pos <= 0 || pos >= combo.GetCount())
        return -1;
    return static_cast<int>(combo.GetItemData(pos));
}

// Searches from item 1, since item 0 carries no entry index. A reference that no item carries
// selects item 0.
int FilteredComboPosFromRef(const CComboBox& combo, int ref)
{
    if (ref < 0)
        return 0;
    for (int i = 1; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == ref)
            return i;
    return 0;
}
