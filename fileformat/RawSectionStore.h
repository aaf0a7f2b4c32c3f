#pragma once
// Keeps sections of the given tags as they were read and writes them back unchanged, in a
// fixed order: the owner of sections whose records the program does not edit yet, so that a
// file opened and saved again keeps them.
#include "SectionOwner.h"

#include <cstdint>
#include <map>
#include <vector>

class CRawSectionStore : public ISectionOwner
{
public:
    struct Section
    {
        std::uint32_t tag;
        std::uint32_t bit; // in the mask slot of this owner
    };
    CRawSectionStore(int maskSlot, std::vector<Section> order) : m_slot(maskSlot), m_order(std::move(order))
    {
    }

    void WriteSections(CByteStream& file, const SectionMask& mask) override;
    // Writes one kept section; a derived owner may write it from records of its own.
    virtual void WriteSection(CByteStream& file, std::uint32_t tag);
    int ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord& version) override;
    void ClearLoadedBits(const SectionMask& mask) override;
    std::uint32_t GetLoadedBits() const override { return m_loaded; }

    // Drops every section (an empty set of rules).
    void Clear();
    bool Has(std::uint32_t tag) const { return m_sections.count(tag) != 0; }
    const std::vector<std::uint8_t>* Get(std::uint32_t tag) const;
    // The file version the section was read with (the current one when it was not read).
    std::int64_t GetReadVersion(std::uint32_t tag) const;
    // Counts every read or clear, so that a cache of parsed records can tell it is stale.
    std::uint64_t GetGeneration() const { return m_generation; }
    bool operator==(const CRawSectionStore& o) const { return m_sections == o.m_sections; }

private:
    int m_slot;
    std::vector<Section> m_order;
    std::map<std::uint32_t, std::vector<std::uint8_t>> m_sections; // whole section: tag onward
    std::map<std::uint32_t, std::int64_t> m_versions;
    std::uint64_t m_generation = 0;
    std::uint32_t m_loaded = 0;
};

// The rules sections in the writer's order, with their mask bits.
std::vector<CRawSectionStore::Section> RulesSectionOrder();
