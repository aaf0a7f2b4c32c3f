#pragma once
// A rules tab whose page cannot edit yet: it keeps its section as read (in the layout of the
// current version where an older file differs, a section cut by the end of the file as its
// whole records) and writes it back unchanged, answers the number of entries (and, where the
// record class can be read alone, the entry names and fills), and shows a note.
#include "PropertyPage.h"
#include "RawSectionStore.h"
#include "RulesSection.h"

#include <cstdint>
#include <string>
#include <vector>

class CPropPageKeptSection : public CPropertyPage, public IRulesSection
{
public:
    // Reads one record and gives its name (code-page bytes).
    using NameReader = std::string (*)(CByteStream& file);
    CPropPageKeptSection(std::uint32_t tag, UINT nIDTemplate, const char* caption, NameReader names = nullptr);
    template <class Record> static std::string ReadName(CByteStream& file)
    {
        Record r{};
        r.Read(file);
        return r.m_name.Text();
    }

    std::uint32_t SectionTag() const override { return m_tag; }
    BOOL ResetSection() override;
    void ReadSection(CByteStream& file, const CVersionRecord& version) override;
    void WriteSection(CByteStream& file) override;
    int OnQuerySiblings(UINT code, CDataRequest* request) override;

private:
    std::uint32_t m_tag;
    NameReader m_readName;
    std::int32_t m_count = 0;
    std::vector<std::string> m_names; // UI text, when the names are read
    CRawSectionStore m_store;         // the section as kept, tag onward
};
