#include "RecordText.h"

#include "CodePage.h"

#include <QString>

bool CRecordText::FromUiText(std::string_view utf8, CRecordText& out)
{
    std::string bytes = sys::Utf8ToCodePage(utf8);
    // A character the code page lacks comes back as '?' (or not at all).
    if (sys::CodePageToUtf8(bytes) != utf8)
        return false;
    out.m_bytes = std::move(bytes);
    return true;
}

std::string CRecordText::ToUiText() const
{
    return sys::CodePageToUtf8(m_bytes);
}

namespace vorn
{
bool CodePageHolds(std::string_view utf8)
{
    CRecordText unused;
    return CRecordText::FromUiText(utf8, unused);
}

std::string CharsCodePageLacks(std::string_view utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QString lacking;
    for (qsizetype i = 0; i < text.size();)
    {
        qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        if (!lacking.contains(ch) && !CodePageHolds(ch.toStdString()))
            lacking += ch;
        i += len;
    }
    return lacking.toStdString();
}
} // namespace vorn
