/*
 * Holds sections as byte blocks keyed by tag, each running from its tag to the end of its last
 * record. ReadSections checks the framing before it keeps a block: FLAV is parsed and written
 * anew, an old CULT loses its extra header bytes, a cut section is reduced to its whole records,
 * and other sections are copied as they stand. WriteSections sends the blocks out in the order
 * given to the constructor. The loaded bits, read versions and generation counter are kept beside
 * the blocks and follow different rules when cleared.
 */
#include "RawSectionStore.h"

#include "FlavorTable.h"
#include "Record.h"
#include "Tag.h"
#include "VersionRecord.h"

void CRawSectionStore::WriteSections(CByteStream& file, const SectionMask& mask)
{
    for (const Section& s : m_order)
    {
        // Both tests are needed: the mask says what the caller wants, Has what is kept. An
        // overridden WriteSection is therefore called from here only for sections with a kept
        // block.
        if ((mask.m_nMask[m_slot] & s.bit) && Has(s.tag))
            WriteSection(file, s.tag);
    }
}

void CRawSectionStore::WriteSection(CByteStream& file, std::uint32_t t)
{
    auto it = m_sections.find(t);
    if (it != m_sections.end())
        file.Write(it->second.data(), it->second.size());
}

int CRawSectionStore::ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord& version)
{
    return ReadOwnedSections(
        file,
        [&](std::uint32_t t, bool* failed)
        {
            for (const Section& s : m_order)
            {
                if (s.tag != t || !(mask.m_nMask[m_slot] & s.bit))
                    continue;
                ++m_generation;
                // This stays the file's own version even where the block is rebuilt below, since
                // the record bodies of CULT are copied without conversion.
                m_versions[t] = version.FileVersion();
                // The stream stands at the tag here, so the block copied from this position
                // includes it.
                std::uint64_t start = file.Tell();
                if (t == tag::FLAV)
                {
                    file.Skip(4);
                    CFlavorTable table;
                    // When the table cannot be read, the block kept earlier and the loaded bit
                    // stay as they were.
                    if (!table.Read(file))
                    {
                        *failed = true;
                        return false;
                    }
                    // Kept as written by the table, so that a cut table stays whole.
                    CByteStream copy;
                    copy.WriteU32(t);
                    table.Write(copy);
                    m_sections[t] = copy.Data();
                    m_loaded |= s.bit;
                    return true;
                }
                else
                {
                    file.Skip(4);
                    // Old files carry 8 more bytes in CULT; the copy kept is in the current layout.
                    bool oldCulture = t == tag::CULT && version.FileVersion() < FileVersion(4, 0);
                    if (oldCulture)
                        file.Skip(8);
                    // Taken after the extra bytes are skipped, so copying from here leaves them
                    // out of the kept block.
                    std::uint64_t countPos = file.Tell();
                    std::int32_t count = 0;
                    file.ReadI32(count);
                    if (count < 0)
                        count = 0;
                    // Keep whole records only, so that a cut section cannot swallow what is
                    // written after it.
                    std::int32_t whole = 0;
                    // Marks the end of the last whole record. With a count of 3, bodies of 10 and
                    // 20 bytes and a third that is cut, it stops 14 + 24 = 38 bytes after the
                    // count, and whole is 2.
                    std::uint64_t end = file.Tell();
                    for (; whole < count; ++whole)
                    {
                        std::uint32_t len = 0;
                        if (!file.ReadU32(len) || file.Remaining() < len)
                            break;
                        file.Skip(len);
                        end = file.Tell();
                    }
                    file.Seek(end);
                    // The second test catches a count that could not be read: whole and count are
                    // then both 0 and would look complete.
                    if (whole != count || file.Tell() < countPos + 4)
                    {
                        file.MarkIncomplete();
                        std::vector<std::uint8_t>& kept = m_sections[t];
                        const auto& data = file.Data();
                        kept.assign(data.begin() + static_cast<long>(start),
                                    data.begin() + static_cast<long>(start) + 4);
                        CByteStream n;
                        // The stored count must match the records kept, or a later reader would
                        // take the next section's bytes for records.
                        n.WriteI32(whole);
                        kept.insert(kept.end(), n.Data().begin(), n.Data().end());
                        if (file.Tell() > countPos + 4)
                            kept.insert(kept.end(), data.begin() + static_cast<long>(countPos) + 4,
                                        data.begin() + static_cast<long>(file.Tell()));
                        file.Seek(file.Size()); // what follows a cut section cannot be found
                        m_loaded |= s.bit;
                        return true;
                    }
                    if (oldCulture)
                    {
                        const auto& data = file.Data();
                        std::vector<std::uint8_t>& kept = m_sections[t];
                        kept.assign(data.begin() + static_cast<long>(start),
                                    data.begin() + static_cast<long>(start) + 4);
                        kept.insert(kept.end(), data.begin() + static_cast<long>(countPos),
                                    data.begin() + static_cast<long>(file.Tell()));
                        m_loaded |= s.bit;
                        return true;
                    }
                }
                const auto& data = file.Data();
                m_sections[t].assign(data.begin() + static_cast<long>(start),
                                     data.begin() + static_cast<long>(file.Tell()));
                m_loaded |= s.bit;
                return true;
            }
            // The tag is not in this store's list, or the mask leaves it out.
            return false;
        });
}

void CRawSectionStore::ClearLoadedBits(const SectionMask& mask)
{
    // Only the bits go; the blocks stay and can still be written.
    m_loaded &= ~mask.m_nMask[m_slot];
}

void CRawSectionStore::Clear()
{
    // Counts on instead of restarting at 0, so that a cache holding an earlier number sees the
    // change.
    ++m_generation;
    m_sections.clear();
    m_versions.clear();
    m_loaded = 0;
}

const std::vector<std::uint8_t>* CRawSectionStore::Get(std::uint32_t t) const
{
    // The pointer stays valid until Clear, but reading the same tag again changes the bytes behind
    // it. The block begins with the 4-byte tag, which a parser has to pass first.
    auto it = m_sections.find(t);
    return it == m_sections.end() ? nullptr : &it->second;
}

std::int64_t CRawSectionStore::GetReadVersion(std::uint32_t t) const
{
    auto it = m_versions.find(t);
    return it == m_versions.end() ? FileVersion(CVersionRecord::kCurrentMajor, CVersionRecord::kCurrentMinor)
                                  : it->second;
}

// The sequence matters for writing only; reading finds a section by its tag.
std::vector<CRawSectionStore::Section> RulesSectionOrder()
{
    return {{tag::BLDG, RULESEC_BLDG}, {tag::CTZN, RULESEC_CTZN}, {tag::CULT, RULESEC_CULT},
            {tag::DIFF, RULESEC_DIFF}, {tag::ERAS, RULESEC_ERAS}, {tag::ESPN, RULESEC_ESPN},
            {tag::EXPR, RULESEC_EXPR}, {tag::GOOD, RULESEC_GOOD}, {tag::GOVT, RULESEC_GOVT},
            {tag::RULE, RULESEC_RULE}, {tag::PRTO, RULESEC_PRTO}, {tag::RACE, RULESEC_RACE},
            {tag::TECH, RULESEC_TECH}, {tag::TFRM, RULESEC_TFRM}, {tag::TERR, RULESEC_TERR},
            {tag::WSIZ, RULESEC_WSIZ}, {tag::FLAV, RULESEC_FLAV}};
}
