#include "PropPageKeptSection.h"

#include "CodePage.h"
#include "FlavorTable.h"
#include "Record.h"
#include "Tag.h"

#include <QLabel>
#include <QVBoxLayout>

namespace
{
// The one section of the store, in its own mask slot.
constexpr std::uint32_t kKeptBit = 1;

SectionMask KeptMask()
{
    SectionMask mask = SectionMask::None();
    mask.Rules() = kKeptBit;
    return mask;
}
} // namespace

CPropPageKeptSection::CPropPageKeptSection(std::uint32_t tag, UINT nIDTemplate, const char* caption,
                                           NameReader names)
    : CPropertyPage(nIDTemplate), m_tag(tag), m_readName(names), m_store(SECMASK_RULES, {{tag, kKeptBit}})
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
    m_store.Clear();
    m_names.clear();
    return TRUE;
}

void CPropPageKeptSection::ReadSection(CByteStream& file, const CVersionRecord& version)
{
    ResetSection();
    // The store reads the run of this tag at the position; only its last section is kept. A
    // flavor table of another version cannot be got past: nothing after it is read.
    if (m_store.ReadSections(file, KeptMask(), version) == 2)
        file.Seek(file.Size());
    const std::vector<std::uint8_t>* bytes = m_store.Get(m_tag);
    if (!bytes)
        return;
    CByteStream kept(*bytes);
    kept.Skip(4);
    if (m_tag == tag::FLAV)
    {
        CFlavorTable table;
        table.Read(kept);
        m_count = table.m_nCount;
        return;
    }
    // The store keeps whole records only, with their number as the count.
    kept.ReadI32(m_count);
    if (m_readName)
        for (std::int32_t i = 0; i < m_count; ++i)
            m_names.push_back(sys::CodePageToUtf8(m_readName(kept)));
}

void CPropPageKeptSection::WriteSection(CByteStream& file)
{
    if (m_store.Has(m_tag))
        m_store.WriteSection(file, m_tag);
    else
        WriteSectionHeader(file, m_tag, 0);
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
