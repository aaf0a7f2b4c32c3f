#include "Edit.h"

#include "CodePage.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

#include <algorithm>

namespace
{
// Refuses input beyond a limit of code-page bytes.
class CByteLimitValidator : public QValidator
{
public:
    CByteLimitValidator(QObject* parent, UINT limit) : QValidator(parent), m_limit(limit) {}
    State validate(QString& input, int&) const override
    {
        std::string bytes = sys::Utf8ToCodePage(input.toStdString());
        return bytes.size() <= m_limit ? Acceptable : Invalid;
    }
    void fixup(QString& input) const override
    {
        std::string bytes = sys::Utf8ToCodePage(input.toStdString());
        input = QString::fromStdString(sys::CodePageToUtf8(sys::TruncateBytes(bytes, m_limit)));
    }
    UINT m_limit;
};

QStringList Lines(const QWidget* w)
{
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
    QString s = QString::fromStdString(text);
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    {
        if (p->toPlainText() == s)
            return;
        p->setProperty("vornQuiet", true);
        p->setPlainText(s);
        p->setProperty("vornQuiet", false);
        return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w))
    {
        if (e->text() != s)
            e->setText(s);
        return;
    }
    CWnd::SetWindowText(text);
}

void CEdit::SetLimitText(UINT maxBytes)
{
    auto* e = qobject_cast<QLineEdit*>(GetSafeHwnd());
    if (!e)
        return;
    const QValidator* old = e->validator();
    e->setValidator(maxBytes ? new CByteLimitValidator(e, maxBytes) : nullptr);
    delete old;
}

UINT CEdit::GetLimitText() const
{
    auto* e = qobject_cast<QLineEdit*>(GetSafeHwnd());
    auto* v = e ? dynamic_cast<const CByteLimitValidator*>(e->validator()) : nullptr;
    return v ? v->m_limit : 0;
}

void CEdit::SetSel(int start, int end)
{
    if (auto* e = qobject_cast<QLineEdit*>(GetSafeHwnd()))
    {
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
