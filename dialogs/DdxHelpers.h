#pragma once
// Data exchange and validation beyond the framework's: a multi-selection list against an index
// array, a multi-line edit against a line array, and checks of forbidden characters, words,
// line lengths and line counts. Texts held by the members are record text (code-page bytes);
// lengths count bytes and a double-byte character is never taken for a single one.
#include "DataExchange.h"

#include <string>
#include <vector>

class CEdit;
class CComboBox;

// Messages of the checks.
constexpr UINT IDS_DDV_MAXLINELENGTH = 256;
constexpr UINT IDS_DDV_WORDSANDCHARS = 257;
constexpr UINT IDS_DDV_LINECOUNT = 258;
constexpr UINT IDS_DDV_EXCLUDECHARS = 260;

// The lines of a multi-line edit as record text.
class CLineArray : public std::vector<CRecordText>
{
public:
    using std::vector<CRecordText>::vector;
    // The edit's lines (an empty line gives an empty text). FALSE when a line holds a character
    // the code page cannot (it comes out as '?'); DDX_TextLines refuses such text before.
    bool FillFromEditLines(const CEdit& edit);
};

// Lines of UI text (UTF-8) from the string table.
class CStringLines : public std::vector<std::string>
{
public:
    using std::vector<std::string>::vector;
    // The pieces of the entry that end with "\n"; text after the last one is not used.
    void FillFromStringResource(UINT id);
};

using CIndexArray = std::vector<int>;

void DDX_MultiSelListBox(CDataExchange* pDX, UINT id, CIndexArray& indices);
void DDX_TextLines(CDataExchange* pDX, UINT id, CLineArray& lines);
// chars: single-byte characters.
void DDV_ExcludeChars(CDataExchange* pDX, const CRecordText& text, const std::string& chars);
void DDV_WordsAndChars(CDataExchange* pDX, const CRecordText& text, int maxChars, int maxWords,
                       char separator);
void DDV_MaxLineLength(CDataExchange* pDX, const CLineArray& lines, int maxLength);
void DDV_LineCount(CDataExchange* pDX, int count);

// Reference combos whose item 0 is "无": the stored reference is position - 1, and both "无"
// and no selection at all store -1.
int RefFromComboPos(int pos);
int ComboPosFromRef(int ref);
// Filtered reference combos: each item but "无" carries the entry index as item data.
int RefFromFilteredCombo(const CComboBox& combo, int pos);
int FilteredComboPosFromRef(const CComboBox& combo, int ref);
