#include "PropPageKeptSection.h"

#include "CodePage.h"
#include "Record.h"

#include <QLabel>
#include <QVBoxLayout>

CPropPageKeptSection::CPropPageKeptSection(std::uint32_t tag, UINT nIDTemplate, const char* caption,
                                           NameReader names)
    : CPropertyPage(nIDTemplate), m_tag(tag), m_readName(names)
{
    m_psp.dwFlags |= PSP_HASHELP;
    const QString title = QString::fromUtf8(caption);
    SetLayout(
        [title](QWidget* w)
        {
            w->setWindowTitle(title);
            auto* layout = new QVBoxLayout(w);
            layout->addWidget(new QLabel(QStringLiteral("此页尚不能编辑."), w));
            layout->addStretch(1);
        });
}

BOOL CPropPageKeptSection::ResetSection()
{
    m_count = 0;
    m_records.clear();
    m_names.clear();
    return TRUE;
}

void CPropPageKeptSection::ReadSection(CByteStream& file, const CVersionRecord&)
{
    ResetSection();
    std::uint32_t tag = 0;
    std::int32_t count = 0;
    if (!ReadSectionHeader(file, tag, count))
        return;
    const std::uint64_t start = file.Tell();
    std::int32_t taken = 0;
    // Whole records only: a record cut by the end of the file is dropped.
    for (; taken < count; ++taken)
    {
        std::uint32_t length = 0;
        if (!file.PeekU32(length) || file.Remaining() - 4 < length)
            break;
        file.Skip(4 + std::uint64_t{length});
    }
    const std::uint64_t end = file.Tell();
    m_count = taken;
    m_records.assign(file.Data().begin() + static_cast<std::ptrdiff_t>(start),
                     file.Data().begin() + static_cast<std::ptrdiff_t>(end));
    if (taken < count)
        file.Seek(file.Size());
    if (m_readName)
    {
        CByteStream records(m_records);
        for (std::int32_t i = 0; i < taken; ++i)
            m_names.push_back(sys::CodePageToUtf8(m_readName(records)));
    }
}

void CPropPageKeptSection::WriteSection(CByteStream& file)
{
    WriteSectionHeader(file, m_tag, m_count);
    if (!m_records.empty())
        file.Write(m_records.data(), m_records.size());
}

int CPropPageKeptSection::OnQuerySiblings(UINT code, CDataRequest* request)
{
    if (request->GetTag() != m_tag)
        return 0;
    const bool named = m_readName != nullptr;
    const int index = request->GetIndex();
    switch (code)
    {
    case WMU_GETCOUNT:
        *request->GetDataPtr<int>() = m_count;
        return 1;
    case WMU_FILLCOMBO:
    case WMU_FILLLIST:
        if (!named)
            return 0;
        if (IItemSink* sink = request->GetSink())
            for (const std::string& name : m_names)
                sink->AddItem(name, 0);
        return 1;
    case WMU_GETNAME:
        if (!named || index < 0 || index >= static_cast<int>(m_names.size()))
            return 0;
        *request->GetDataPtr<std::string>() = m_names[static_cast<std::size_t>(index)];
        return 1;
    default:
        return 0;
    }
}
