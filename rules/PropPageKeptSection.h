#pragma once
// A rules tab whose page cannot edit yet: it keeps its section's bytes as read and writes them
// back unchanged, answers the number of entries, and shows a note.
#include "PropertyPage.h"
#include "RulesSection.h"

#include <cstdint>
#include <vector>

class CPropPageKeptSection : public CPropertyPage, public IRulesSection
{
public:
    CPropPageKeptSection(std::uint32_t tag, const char* caption);

    std::uint32_t SectionTag() const override { return m_tag; }
    BOOL ResetSection() override;
    void ReadSection(CByteStream& file, const CVersionRecord& version) override;
    void WriteSection(CByteStream& file) override;
    int OnQuerySiblings(UINT code, CDataRequest* request) override;

private:
    std::uint32_t m_tag;
    std::int32_t m_count = 0;
    std::vector<std::uint8_t> m_records; // the records as read, after tag and count
};
