#pragma once
// Dialog data exchange: members of a dialog to and from its controls, with validation. A
// failing validation shows its message, leaves the focus on the control and aborts the
// exchange (UpdateData returns FALSE).
#include "RecordText.h"
#include "WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CWnd;
class QWidget;

// Framework validation messages.
constexpr UINT AFX_IDP_PARSE_INT = 61712;
constexpr UINT AFX_IDP_PARSE_BYTE = 61713;
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 61714;
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 61716;
constexpr UINT AFX_IDP_PARSE_UINT = 9200;
// Text that the code page cannot hold (%1 the code page, %2 the characters).
constexpr UINT IDS_DDX_CODEPAGE_TEXT = 9202;

class CDataExchange
{
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd)
    {
    }

    // The control with id becomes the last control (null when the dialog has none).
    CWnd* PrepareCtrl(UINT id);
    CWnd* PrepareEditCtrl(UINT id);
    // Focuses the last control (and selects an edit's text), then aborts the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    UINT m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// Thrown by CDataExchange::Fail; UpdateData catches it.
struct CDataExchangeFailure
{
};

void DDX_Text(CDataExchange* pDX, UINT id, int& value);
void DDX_Text(CDataExchange* pDX, UINT id, BYTE& value);
// 0 .. 4294967295; a sign, or more, fails with its own message.
void DDX_Text(CDataExchange* pDX, UINT id, DWORD& value);
// Record text: the control shows it as Unicode and refuses input the code page cannot hold;
// text the program put there that the code page cannot hold fails with a message naming the
// characters, and the member keeps its value.
void DDX_Text(CDataExchange* pDX, UINT id, CRecordText& value);
// UTF-8 is not record text: say which one a member is.
void DDX_Text(CDataExchange* pDX, UINT id, std::string& value) = delete;
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, UINT id, int& value);
// The radio group that starts with firstId (see Button.h): the index of the checked button,
// -1 when none.
void DDX_Radio(CDataExchange* pDX, UINT firstId, int& value);
void DDX_CBIndex(CDataExchange* pDX, UINT id, int& index);
void DDX_LBIndex(CDataExchange* pDX, UINT id, int& index);
// Binds a member control to the dialog's control id (once per window).
void DDX_Control(CDataExchange* pDX, UINT id, CWnd& control);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
// The limit counts code-page bytes (and limits the last edit control).
void DDV_MaxChars(CDataExchange* pDX, const CRecordText& value, int maxBytes);

namespace vorn
{
// Shows a validation message with MB_ICONWARNING (help id = the string id) and fails.
[[noreturn]] void FailWithMessage(CDataExchange* pDX, const std::string& text, UINT stringId);
// Fails with IDS_DDX_CODEPAGE_TEXT unless the code page holds every character of utf8 (the text
// of the last control).
void CheckCodePageText(CDataExchange* pDX, const std::string& utf8);
// The integer of text as the framework reads it: optional blanks, sign, digits, blanks.
bool ParseInt(const std::string& text, long long& out);
} // namespace vorn
