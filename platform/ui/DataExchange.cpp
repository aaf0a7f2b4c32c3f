/*
 * Moves values between a dialog's members and its controls, in the direction m_bSaveAndValidate
 * gives, and checks them when saving. The DDX functions that move a value first record their
 * control as the last one; a failure focuses that control and DDV_MaxChars limits it, so a DDV
 * call belongs right after the DDX call of its value. Failures end in CDataExchange::Fail, whose
 * exception skips the rest of the exchange. Members stored before the failure keep their new
 * values.
 */
#include "DataExchange.h"

#include "Button.h"
#include "CodePage.h"
#include "ComboBox.h"
#include "Dialog.h"
#include "Edit.h"
#include "ListBox.h"
#include "MessageBox.h"
#include "ModalDriver.h"
#include "StringTable.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cctype>
#include <climits>

CWnd* CDataExchange::PrepareCtrl(UINT id)
{
    // Recorded even when the dialog has no such control; Fail looks the id up again and then moves
    // no focus.
    m_idLastControl = id;
    m_bEditLastControl = FALSE;
    return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
}

CWnd* CDataExchange::PrepareEditCtrl(UINT id)
{
    CWnd* w = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return w;
}

void CDataExchange::Fail()
{
    // The focus moves only when saving, but the exception is thrown in both directions.
    if (m_bSaveAndValidate && m_pDlgWnd)
        if (CWnd* ctrl = m_pDlgWnd->GetDlgItem(m_idLastControl))
        {
            ctrl->SetFocus();
            if (auto* e = qobject_cast<QLineEdit*>(ctrl->GetSafeHwnd()))
                e->selectAll();
        }
    throw CDataExchangeFailure{};
}

namespace vorn
{
void FailWithMessage(CDataExchange* pDX, const std::string& text, UINT stringId)
{
    MessageBoxCall call;
    call.text = text;
    call.type = MB_ICONWARNING;
    call.stringId = stringId; // the text is this string, formatted
    call.helpId = stringId;
    GetModalDriver().MessageBox(call);
    pDX->Fail();
}

void CheckCodePageText(CDataExchange* pDX, const std::string& utf8)
{
    if (CodePageHolds(utf8))
        return;
    std::string message = FormatMessageId(IDS_DDX_CODEPAGE_TEXT,
                                          {std::to_string(sys::GetCodePage()), CharsCodePageLacks(utf8)});
    FailWithMessage(pDX, message, IDS_DDX_CODEPAGE_TEXT);
}

// On failure out is left unwritten.
bool ParseInt(const std::string& text, long long& out)
{
    size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        neg = text[i++] == '-';
    size_t digits = i;
    long long v = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i])))
    {
        v = v * 10 + (text[i] - '0');
        // Giving up past 2^40 keeps v * 10 from overflowing however many digits follow. The limit
        // lies well above 4294967295, the largest value the DDX_Text functions accept, so their
        // own range checks still decide.
        if (v > 1LL << 40)
            return false;
        ++i;
    }
    // No digits were read, as with an empty text, a lone "-" or "+ 5", where a blank follows the
    // sign.
    if (i == digits)
        return false;
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // Anything left over fails the whole text, so "12a" and "1 2" are refused rather than read as
    // 12 and 1.
    if (i != n)
        return false;
    out = neg ? -v : v;
    return true;
}
} // namespace vorn

void DDX_Text(CDataExchange* pDX, UINT id, int& value)
{
    CWnd* ctrl = pDX->PrepareEditCtrl(id);
    if (!ctrl)
        return;
    if (!pDX->m_bSaveAndValidate)
    {
        ctrl->SetWindowText(std::to_string(value));
        return;
    }
    long long v = 0;
    // FailWithMessage does not return, so the member keeps its old value when the text is no
    // number or does not fit an int.
    if (!vorn::ParseInt(ctrl->GetWindowText(), v) || v < INT_MIN || v > INT_MAX)
        vorn::FailWithMessage(pDX, vorn::LoadResString(AFX_IDP_PARSE_INT), AFX_IDP_PARSE_INT);
    value = static_cast<int>(v);
}

void DDX_Text(CDataExchange* pDX, UINT id, BYTE& value)
{
    CWnd* ctrl = pDX->PrepareEditCtrl(id);
    if (!ctrl)
        return;
    if (!pDX->m_bSaveAndValidate)
    {
        // The BYTE is promoted to int here, so 65 shows as "65" and not as a character.
        ctrl->SetWindowText(std::to_string(value));
        return;
    }
    long long v = 0;
    if (!vorn::ParseInt(ctrl->GetWindowText(), v) || v < 0 || v > 255)
        vorn::FailWithMessage(pDX, vorn::LoadResString(AFX_IDP_PARSE_BYTE), AFX_IDP_PARSE_BYTE);
    value = static_cast<BYTE>(v);
}

void DDX_Text(CDataExchange* pDX, UINT id, DWORD& value)
{
    CWnd* ctrl = pDX->PrepareEditCtrl(id);
    if (!ctrl)
        return;
    if (!pDX->m_bSaveAndValidate)
    {
        ctrl->SetWindowText(std::to_string(value));
        return;
    }
    const std::string text = ctrl->GetWindowText();
    long long v = 0;
    // Signs are looked for in the text itself because ParseInt accepts them: "+5" and "-0" would
    // otherwise pass the range check.
    if (text.find_first_of("+-") != std::string::npos || !vorn::ParseInt(text, v) || v < 0 ||
        v > 0xFFFFFFFFLL)
        vorn::FailWithMessage(pDX, vorn::LoadResString(AFX_IDP_PARSE_UINT), AFX_IDP_PARSE_UINT);
    value = static_cast<DWORD>(v);
}

void DDX_Text(CDataExchange* pDX, UINT id, CRecordText& value)
{
    CWnd* ctrl = pDX->PrepareEditCtrl(id);
    if (!ctrl)
        return;
    auto* edit = dynamic_cast<CEdit*>(ctrl);
    if (!pDX->m_bSaveAndValidate)
    {
        if (edit)
            edit->SetRecordText(value);
        else
            ctrl->SetWindowText(value.ToUiText());
        return;
    }
    const std::string text = ctrl->GetWindowText();
    if (text == value.ToUiText())
        return; // text nobody edited keeps its bytes
    if (!CRecordText::FromUiText(text, value))
        vorn::CheckCodePageText(pDX, text); // fails with the message
}

void DDX_Check(CDataExchange* pDX, UINT id, int& value)
{
    // A missing control, or one that is not a CButton, is skipped and leaves value as it was.
    auto* b = dynamic_cast<CButton*>(pDX->PrepareCtrl(id));
    if (!b)
        return;
    if (pDX->m_bSaveAndValidate)
        value = b->GetCheck();
    else
        b->SetCheck(value);
}

void DDX_Radio(CDataExchange* pDX, UINT firstId, int& value)
{
    // Called only to record the first button as the last control, which a later failure then
    // focuses.
    pDX->PrepareCtrl(firstId);
    std::vector<QAbstractButton*> group = vorn::RadioGroup(pDX->m_pDlgWnd, firstId);
    if (group.empty())
        return;
    if (pDX->m_bSaveAndValidate)
    {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->isChecked())
            {
                value = static_cast<int>(i);
                break;
            }
        return;
    }
    // A value outside the group, such as -1, matches no index, so every button is set to
    // unchecked.
    for (size_t i = 0; i < group.size(); ++i)
        vorn::SetButtonCheck(group[i], static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_CBIndex(CDataExchange* pDX, UINT id, int& index)
{
    auto* c = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(id));
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate)
        index = c->GetCurSel();
    else
        c->SetCurSel(index);
}

void DDX_LBIndex(CDataExchange* pDX, UINT id, int& index)
{
    auto* l = dynamic_cast<CListBox*>(pDX->PrepareCtrl(id));
    if (!l)
        return;
    if (pDX->m_bSaveAndValidate)
        index = l->GetCurSel();
    else
        l->SetCurSel(index);
}

void DDX_Control(CDataExchange* pDX, UINT id, CWnd& control)
{
    // An exchange can run many times in both directions; a control that already has its window is
    // left alone.
    if (control.GetSafeHwnd() || !pDX->m_pDlgWnd)
        return;
    control.SubclassDlgItem(id, pDX->m_pDlgWnd);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Both limits belong to the range: with 1 and 10, the values 1 and 10 pass while 0 and 11
    // fail.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    std::string text =
        vorn::FormatMessageId(AFX_IDP_PARSE_INT_RANGE, {std::to_string(minVal), std::to_string(maxVal)});
    vorn::FailWithMessage(pDX, text, AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MaxChars(CDataExchange* pDX, const CRecordText& value, int maxBytes)
{
    if (!pDX->m_bSaveAndValidate)
    {
        // When loading, nothing is checked; the limit is handed to the control instead, provided
        // the last one was prepared as an edit.
        if (pDX->m_bEditLastControl && pDX->m_pDlgWnd)
            if (auto* e = dynamic_cast<CEdit*>(pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl)))
                e->SetLimitText(maxBytes > 0 ? static_cast<UINT>(maxBytes) : 0);
        return;
    }
    // Compared as signed numbers; as size_t, a negative maxBytes would become huge and let any
    // length pass.
    if (static_cast<long long>(value.size()) <= maxBytes)
        return;
    std::string text = vorn::FormatMessageId(AFX_IDP_PARSE_STRING_SIZE, {std::to_string(maxBytes)});
    vorn::FailWithMessage(pDX, text, AFX_IDP_PARSE_STRING_SIZE);
}
