/*
 * Gives single-line and multi-line Qt edits a limit in code-page bytes and refuses typed
 * characters that the code page lacks. A single-line edit is checked before the change, by a
 * validator; a multi-line edit is checked after it, in EnforceByteLimit, which takes the excess
 * out again. Both compare the new text with the last known one to find what was inserted, and cut
 * or refuse only that. Limit, last text and record flag live on the widget as properties or in its
 * validator, not in CEdit. Program changes are marked, by vornQuiet or m_programmatic, so that
 * they pass unchecked.
 */
#include "Edit.h"

#include "CodePage.h"
#include "ControlRegistry.h"
#include "MessageBox.h"
#include "StringTable.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QValidator>

#include <algorithm>

namespace
{
// Set on multi-line edits only; its mere presence also tells that textChanged is already connected
// to EnforceByteLimit.
const char* const kByteLimit = "vornByteLimit";
const char* const kLastText = "vornLastText";

// Code-page bytes of text; a line break counts two when it stands for "\r\n".
size_t Bytes(const QString& text, bool crlf)
{
    size_t n = sys::Utf8ToCodePage(text.toStdString()).size();
    return crlf ? n + static_cast<size_t>(text.count('\n')) : n;
}

// after is before with one range replaced by the user. Keeps the longest head of the inserted
// text, in whole characters, that fits limit; cursor is set behind it. A change that does not
// make the text longer stands, so that an over-long text can be shortened.
// after is before with the range [pre, before.size() - suf) replaced, in whole characters.
struct Change
{
    qsizetype pre = 0;
    qsizetype suf = 0;
    QString Inserted(const QString& after) const { return after.mid(pre, after.size() - pre - suf); }
};

Change ChangeOf(const QString& before, const QString& after)
{
    Change c;
    qsizetype n = std::min(before.size(), after.size());
    while (c.pre < n && before[c.pre] == after[c.pre])
        ++c.pre;
    // Two characters can share their high surrogate and differ in the low one; stepping back keeps
    // the pair whole.
    if (c.pre > 0 && after[c.pre - 1].isHighSurrogate())
        --c.pre;
    // Bounding by n - pre keeps head and tail from overlapping: from "aa" to "aaa" pre is 2, suf
    // stays 0 and the inserted text is one "a".
    while (c.suf < n - c.pre && before[before.size() - 1 - c.suf] == after[after.size() - 1 - c.suf])
        ++c.suf;
    if (c.suf > 0 && after[after.size() - c.suf].isLowSurrogate())
        --c.suf;
    return c;
}

QString FitEdit(const QString& before, const QString& after, size_t limit, bool crlf, int* cursor)
{
    size_t afterBytes = Bytes(after, crlf);
    if (afterBytes <= limit || afterBytes <= Bytes(before, crlf))
        return after;
    const Change change = ChangeOf(before, after);
    const qsizetype pre = change.pre, suf = change.suf;
    const QString head = after.left(pre);
    const QString tail = after.right(suf);
    const QString inserted = change.Inserted(after);
    // With limit 5 and "abcd" changed to "abXYZcd", head and tail use 4 bytes, "X" makes 5 and "Y"
    // would make 6, so the result is "abXcd" with the cursor at 3.
    size_t used = Bytes(head, crlf) + Bytes(tail, crlf);
    QString keep;
    for (qsizetype i = 0; i < inserted.size();)
    {
        qsizetype len = inserted[i].isHighSurrogate() && i + 1 < inserted.size() ? 2 : 1;
        QString ch = inserted.mid(i, len);
        size_t b = Bytes(ch, crlf);
        // Stops at the first character that does not fit, even if a shorter one follows; a
        // two-byte character with one byte left is dropped whole.
        if (used + b > limit)
            break;
        used += b;
        keep += ch;
        i += len;
    }
    if (cursor)
        *cursor = static_cast<int>(pre + keep.size());
    return head + keep + tail;
}

const char* const kRecordInput = "vornRecordText";

bool IsRecordInputWidget(const QWidget* w)
{
    return w && w->property(kRecordInput).toBool();
}

// Refuses an insertion that the code page cannot hold: a beep, and a tooltip at the edit that
// names the characters. TRUE when it refused.
bool RefuseUnheld(QWidget* edit, const QString& inserted)
{
    // A deletion inserts nothing and passes. Only the inserted part is tested, so unheld
    // characters that the program put elsewhere in the text do not block typing.
    if (inserted.isEmpty() || vorn::CodePageHolds(inserted.toStdString()))
        return false;
    QApplication::beep();
    const std::string text =
        vorn::FormatMessageId(IDS_CODEPAGE_INPUT, {std::to_string(sys::GetCodePage()),
                                                   vorn::CharsCodePageLacks(inserted.toStdString())});
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), QString::fromStdString(text), edit);
    return true;
}

// What the user types or pastes into a single-line edit: refused when it holds a character the
// code page lacks (record text), cut to the byte limit.
class CEditValidator : public QValidator
{
public:
    CEditValidator(QLineEdit* edit, UINT limit)
        : QValidator(edit), m_limit(limit), m_edit(edit), m_last(edit->text())
    {
        // Follows program changes too, so the next keystroke is compared with what is really
        // shown.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_last = t; });
    }
    State validate(QString& input, int& pos) const override
    {
        if (m_programmatic || input == m_last)
            return Acceptable;
        // Comes before the limit test, since a record input may have no limit.
        if (IsRecordInputWidget(m_edit) && RefuseUnheld(m_edit, ChangeOf(m_last, input).Inserted(input)))
            return Invalid;
        if (m_limit == 0)
            return Acceptable;
        int cursor = pos;
        QString fitted = FitEdit(m_last, input, m_limit, false, &cursor);
        if (fitted == input)
            return Acceptable;
        // None of the insertion fitted and nothing was replaced, so the line edit drops the
        // change; otherwise it takes over the shortened input and cursor.
        if (fitted == m_last)
            return Invalid;
        input = fitted;
        pos = cursor;
        return Acceptable;
    }
    UINT m_limit;
    QLineEdit* m_edit;
    QString m_last;
    bool m_programmatic = false;
};

CEditValidator* ValidatorOf(QLineEdit* e)
{
    return dynamic_cast<CEditValidator*>(const_cast<QValidator*>(e->validator()));
}

// The edit's validator, made when missing.
CEditValidator* EnsureValidator(QLineEdit* e)
{
    if (CEditValidator* v = ValidatorOf(e))
        return v;
    const QValidator* old = e->validator();
    auto* v = new CEditValidator(e, 0);
    e->setValidator(v);
    // setValidator does not delete the previous validator, so that is done here, once the edit no
    // longer refers to it.
    delete old;
    return v;
}

QString FromRecordText(const std::string& text)
{
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}
} // namespace

namespace vorn
{
bool EnforceByteLimit(QPlainTextEdit* p)
{
    if (!p || p->property("vornQuiet").toBool())
        return true;
    const QString now = p->toPlainText();
    const QString before = p->property(kLastText).toString();
    if (IsRecordInputWidget(p) && now != before)
    {
        const Change change = ChangeOf(before, now);
        if (RefuseUnheld(p, change.Inserted(now)))
        {
            // Put back what the insertion replaced.
            p->setProperty("vornQuiet", true);
            QTextCursor c(p->document());
            // Joins the user's edit block, so one undo takes back the change and its repair
            // together.
            c.joinPreviousEditBlock();
            c.setPosition(static_cast<int>(change.pre));
            c.setPosition(static_cast<int>(now.size() - change.suf), QTextCursor::KeepAnchor);
            // With "abcd" turned into "aXd", pre and suf are 1: positions 1 to 2 are selected and
            // "bc" goes back in.
            c.insertText(before.mid(change.pre, before.size() - change.pre - change.suf));
            c.endEditBlock();
            p->setProperty("vornQuiet", false);
            QTextCursor shown = p->textCursor();
            shown.setPosition(static_cast<int>(change.pre));
            p->setTextCursor(shown);
            return false;
        }
    }
    const auto limit = static_cast<size_t>(p->property(kByteLimit).toUInt());
    if (limit == 0)
    {
        p->setProperty(kLastText, now);
        return true;
    }
    int cursor = 0;
    QString fitted = FitEdit(before, now, limit, true, &cursor);
    if (fitted == now)
    {
        p->setProperty(kLastText, now);
        return now != before;
    }
    // Remove what does not fit: the tail of the inserted text.
    const int cut = static_cast<int>(now.size() - fitted.size());
    // Without the quiet flag the removal would raise textChanged and run the whole check again.
    p->setProperty("vornQuiet", true);
    QTextCursor c(p->document());
    c.joinPreviousEditBlock();
    c.setPosition(cursor);
    // For "abXYZcd" cut to "abXcd", cursor is 3 and cut is 2, so "YZ" goes.
    c.setPosition(cursor + cut, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.endEditBlock();
    p->setProperty("vornQuiet", false);
    QTextCursor shown = p->textCursor();
    shown.setPosition(cursor);
    p->setTextCursor(shown);
    p->setProperty(kLastText, fitted);
    // The text can differ although nothing inserted was kept: at limit 4, replacing the b of
    // "abcd" with a two-byte character leaves "acd", which is a change to report.
    return fitted != before;
}
} // namespace vorn

namespace
{
QStringList Lines(const QWidget* w)
{
    // Splitting an empty text gives one empty line; without a widget the list is empty.
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText().split('\n');
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return {e->text()};
    return {};
}
} // namespace

BOOL CEdit::IsMultiLine() const
{
    return qobject_cast<QPlainTextEdit*>(GetSafeHwnd()) != nullptr;
}

void CEdit::SetWindowText(const std::string& text)
{
    QWidget* w = GetSafeHwnd();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    {
        QString s = FromRecordText(text);
        // Equal text leaves the cursor and undo history alone, which setPlainText would reset.
        if (p->toPlainText() == s)
            return;
        p->setProperty("vornQuiet", true);
        p->setPlainText(s);
        p->setProperty("vornQuiet", false);
        // EnforceByteLimit did not record the quiet change, so the base for the next comparison is
        // set here.
        p->setProperty(kLastText, s);
        return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w))
    {
        QString s = QString::fromStdString(text);
        if (e->text() == s)
            return;
        CEditValidator* v = ValidatorOf(e);
        if (v)
            v->m_programmatic = true;
        // The validator lets this text through uncut, but textChanged still fires and a connected
        // owner gets EN_CHANGE.
        e->setText(s);
        if (v)
            v->m_programmatic = false;
        return;
    }
    CWnd::SetWindowText(text);
}

std::string CEdit::GetWindowText() const
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(GetSafeHwnd()))
        return p->toPlainText().replace('\n', QStringLiteral("\r\n")).toStdString();
    return CWnd::GetWindowText();
}

void CEdit::SetLimitText(UINT maxBytes)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(GetSafeHwnd()))
    {
        // Must be tested before the property is set below, or the check would not be connected.
        if (!p->property(kByteLimit).isValid())
            // Also without a dialog's wiring; a second call finds the text within the limit.
            QObject::connect(p, &QPlainTextEdit::textChanged, p, [p] { vorn::EnforceByteLimit(p); });
        p->setProperty(kByteLimit, maxBytes);
        // Makes the present text the base, so that setting a limit does not cut it.
        p->setProperty(kLastText, p->toPlainText());
        return;
    }
    auto* e = qobject_cast<QLineEdit*>(GetSafeHwnd());
    if (!e)
        return;
    // A record input keeps its validator, which still checks the characters; its limit just
    // becomes 0.
    if (maxBytes == 0 && !IsRecordInputWidget(e))
    {
        const QValidator* old = e->validator();
        e->setValidator(nullptr);
        delete old;
        return;
    }
    EnsureValidator(e)->m_limit = maxBytes;
}

UINT CEdit::GetLimitText() const
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(GetSafeHwnd()))
        return p->property(kByteLimit).toUInt();
    auto* e = qobject_cast<QLineEdit*>(GetSafeHwnd());
    auto* v = e ? ValidatorOf(e) : nullptr;
    return v ? v->m_limit : 0;
}

void CEdit::SetRecordInput(BOOL on)
{
    QWidget* w = GetSafeHwnd();
    if (!w || IsRecordInputWidget(w) == (on != FALSE))
        return;
    // Switching off leaves the validator or the connection in place; the checks read this property
    // each time.
    w->setProperty(kRecordInput, on != FALSE);
    if (auto* e = qobject_cast<QLineEdit*>(w); e && on)
        EnsureValidator(e);
    if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && on && !p->property(kByteLimit).isValid())
    {
        // Also without a dialog's wiring (SetLimitText connects the same check).
        p->setProperty(kByteLimit, 0u);
        p->setProperty(kLastText, p->toPlainText());
        QObject::connect(p, &QPlainTextEdit::textChanged, p, [p] { vorn::EnforceByteLimit(p); });
    }
}

BOOL CEdit::IsRecordInput() const
{
    return IsRecordInputWidget(GetSafeHwnd());
}

void CEdit::SetRecordText(const CRecordText& text)
{
    SetRecordInput(TRUE);
    SetWindowText(text.ToUiText());
}

BOOL CEdit::GetRecordText(CRecordText& text) const
{
    return CRecordText::FromUiText(GetWindowText(), text);
}

void CEdit::SetSel(int start, int end)
{
    if (auto* e = qobject_cast<QLineEdit*>(GetSafeHwnd()))
    {
        // Otherwise 2 to 5 selects 3 characters, and an end before start, such as 5 to 3, selects
        // none.
        if (start == 0 && end == -1)
            e->selectAll();
        else
            e->setSelection(start, std::max(0, end - start));
    }
    else if (auto* p = qobject_cast<QPlainTextEdit*>(GetSafeHwnd()))
    {
        if (start == 0 && end == -1)
            p->selectAll();
    }
}

void CEdit::SetReadOnly(BOOL readOnly)
{
    if (auto* e = qobject_cast<QLineEdit*>(GetSafeHwnd()))
        e->setReadOnly(readOnly);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(GetSafeHwnd()))
        p->setReadOnly(readOnly);
}

int CEdit::GetLineCount() const
{
    return static_cast<int>(Lines(GetSafeHwnd()).size());
}

int CEdit::LineIndex(int line) const
{
    QStringList lines = Lines(GetSafeHwnd());
    if (line < 0 || line >= lines.size())
        return -1;
    int index = 0;
    for (int i = 0; i < line; ++i)
        index += static_cast<int>(lines[i].size()) + 1;
    return index;
}

int CEdit::LineLength(int charIndex) const
{
    QStringList lines = Lines(GetSafeHwnd());
    int start = 0;
    for (const QString& l : lines)
    {
        int end = start + static_cast<int>(l.size());
        // The position of a break belongs to the line it ends: in "ab\ncde" index 2 gives 2 and
        // index 3 gives 3. An index outside the text gives 0.
        if (charIndex >= start && charIndex <= end)
            return static_cast<int>(l.size());
        start = end + 1;
    }
    return 0;
}

std::string CEdit::GetLine(int line) const
{
    QStringList lines = Lines(GetSafeHwnd());
    return line >= 0 && line < lines.size() ? lines[line].toStdString() : std::string();
}

namespace
{
bool TakesEdit(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

void ConnectEdit(CWnd* owner, QWidget* w, UINT id)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
    {
        // The widget is the context object, so the connection ends with it; owner is held as a
        // plain pointer and must live as long as the widget.
        QObject::connect(e, &QLineEdit::textChanged, e,
                         [owner, id] { vorn::NotifyOwner(owner, id, EN_CHANGE); });
        return;
    }
    auto* p = qobject_cast<QPlainTextEdit*>(w);
    QObject::connect(p, &QPlainTextEdit::textChanged, p,
                     [owner, p, id]
                     {
                         // A change refused whole by the byte limit is no change.
                         if (!p->property("vornQuiet").toBool() && vorn::EnforceByteLimit(p))
                             vorn::NotifyOwner(owner, id, EN_CHANGE);
                     });
}
} // namespace

// Hands the registry the widget test, the factory and the hook that reports changes to the owner.
VORN_CONTROL_KIND(
    "edit", 0, TakesEdit, [] { return std::unique_ptr<CWnd>(new CEdit); }, ConnectEdit)
