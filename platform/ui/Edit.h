#pragma once
// An edit control: single-line (QLineEdit) or multi-line (QPlainTextEdit). It keeps whatever
// text the user typed until data exchange reads it. A programmatic change of a single-line
// edit sends EN_CHANGE, one of a multi-line edit does not; the same text again sends nothing.
// The text of a multi-line edit has "\r\n" line breaks, as the records hold them.
#include "RecordText.h"
#include "Wnd.h"

#include <string>

class QPlainTextEdit;

constexpr int EN_CHANGE = 0x0300;
// The tooltip of a refused character.
constexpr UINT IDS_CODEPAGE_INPUT = 9201;

class CEdit : public CWnd
{
public:
    BOOL IsMultiLine() const;
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    // Limit in code-page bytes (a line break of a multi-line edit counts two); what the user
    // types or pastes is cut to it and never splits a double-byte character. Text set by the
    // program is kept whole; the user may shorten an over-long text. 0 removes the limit.
    void SetLimitText(UINT maxBytes);
    UINT GetLimitText() const;
    // Record text (code-page bytes) shown as Unicode. Setting it makes the edit a record input:
    // from then on what the user types or pastes that the code page cannot hold is refused at
    // once, with a beep and a tooltip naming the characters.
    void SetRecordText(const CRecordText& text);
    // FALSE (text unchanged) when the edit holds a character the code page cannot, which only
    // the program can have put there.
    BOOL GetRecordText(CRecordText& text) const;
    void SetRecordInput(BOOL on = TRUE);
    BOOL IsRecordInput() const;
    void SetSel(int start, int end);
    void SetReadOnly(BOOL readOnly = TRUE);
    // Lines as the text holds them (a multi-line edit does not wrap); an empty edit has one.
    int GetLineCount() const;
    // Character index of the start of line, -1 beyond the last line.
    int LineIndex(int line) const;
    // Length of the line that holds character index charIndex.
    int LineLength(int charIndex) const;
    std::string GetLine(int line) const; // UTF-8
};

namespace vorn
{
// Cuts the user's last change of a multi-line edit to its byte limit; FALSE when the change was
// refused whole (the text is as before, nothing to report).
bool EnforceByteLimit(QPlainTextEdit* edit);
} // namespace vorn
