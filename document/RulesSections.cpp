/*
 * Answers data requests about the rules sections from records parsed out of the kept raw bytes.
 * Parsed() rebuilds the records when the store's generation differs from the one last parsed;
 * requests, counts and the rewriting of an older PRTO section go through it. Unit types take a
 * path of their own: the file holds one record per AI strategy, which reading merges into one unit
 * type and writing splits again. Entry pointers given to requesters point into the parsed vectors,
 * so they must not be kept across a change of the sections.
 */
#include "RulesSections.h"

#include "CodePage.h"
#include "FlavorTable.h"
#include "Record.h"
#include "Tag.h"
#include "VersionRecord.h"

#include <algorithm>
#include <string>

namespace
{
constexpr std::int64_t kCurrentVersion =
    FileVersion(CVersionRecord::kCurrentMajor, CVersionRecord::kCurrentMinor);
// Strategy bits run from 0 to 19; higher bits are not merged from a copy and get no record of
// their own when written.
constexpr int kStrategyBits = 20;

// The stream of a kept section, positioned after its tag.
bool OpenSection(const CRawSectionStore& store, std::uint32_t t, CByteStream& file)
{
    const std::vector<std::uint8_t>* bytes = store.Get(t);
    if (!bytes)
        return false;
    file = CByteStream(*bytes);
    file.Skip(4);
    return true;
}

// A negative count becomes 0 and 10000 becomes 8192, so a damaged count cannot drive the loops
// that use it beyond the table limit.
std::int32_t ReadCount(CByteStream& file)
{
    std::int32_t count = 0;
    file.ReadI32(count);
    return std::clamp(count, 0, CRulesSections::kMaxEntries);
}

// Records are added as they are read, so that a count the data cannot back costs nothing.
template <class T> void ParseSection(const CRawSectionStore& store, std::uint32_t t, std::vector<T>& out)
{
    out.clear();
    CByteStream file;
    if (!OpenSection(store, t, file))
        return;
    std::int32_t count = ReadCount(file);
    for (std::int32_t i = 0; i < count && !file.AtEnd(); ++i)
    {
        out.emplace_back();
        out.back().Read(file);
    }
}

// The number of whole records of a framed section, or of flavors.
int CountEntries(const CRawSectionStore& store, std::uint32_t t)
{
    CByteStream file;
    if (!OpenSection(store, t, file))
        return 0;
    if (t == tag::FLAV)
    {
        CFlavorTable table;
        table.Read(file);
        return table.m_nCount;
    }
    std::int32_t count = ReadCount(file);
    // An entry is a four-byte length followed by that many bytes. One whose length runs past the
    // end is not counted: a count of 5 with data for three whole entries gives 3.
    int whole = 0;
    for (; whole < count; ++whole)
    {
        std::uint32_t len = 0;
        if (!file.ReadU32(len) || file.Remaining() < len)
            break;
        file.Skip(len);
    }
    return whole;
}

// Serves the three requests for one record vector. A result of 0 means that the requester's data
// was not written.
template <class T> int Answer(UINT code, CDataRequest* request, std::vector<T>& records)
{
    const int index = request->GetIndex();
    switch (code)
    {
    case WMU_GETCOUNT:
        *request->GetDataPtr<int>() = static_cast<int>(records.size());
        return 1;
    case WMU_GETENTRY:
        if (index < 0 || index >= static_cast<int>(records.size()))
            return 0;
        *request->GetDataPtr<void*>() = &records[static_cast<std::size_t>(index)];
        return 1;
    case WMU_GETNAME:
        // For a record type without such an m_name this branch is dropped at compile time and the
        // request gets 0, so one template serves named and unnamed records.
        if constexpr (requires(const T& r) { r.m_name.Text(); })
        {
            if (index < 0 || index >= static_cast<int>(records.size()))
                return 0;
            *request->GetDataPtr<std::string>() =
                sys::CodePageToUtf8(records[static_cast<std::size_t>(index)].m_name.Text());
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}
} // namespace

// A record with strategy owner -1 is a primary one, and only these receive an index, in reading
// order. A copy is matched against the units read so far, so it has to follow its owner. Primaries
// A (bit 0) and B (bit 2), then a copy with owner 0 and bit 3, give A the strategies 1 | 8 = 9 and
// B 4.
void CRulesSections::ReadUnitSection(CByteStream& file, std::int64_t fileVersion,
                                     std::vector<CUnitProtoRecord>& units)
{
    units.clear();
    std::int32_t count = ReadCount(file);
    for (std::int32_t i = 0; i < count && !file.AtEnd(); ++i)
    {
        CUnitProtoRecord record;
        record.Read(file);
        if (record.m_strategyOwner == -1)
        {
            units.push_back(std::move(record));
            continue;
        }
        // A strategy copy adds its bits to its unit type; one naming no unit type is dropped.
        if (record.m_strategyOwner >= 0 && record.m_strategyOwner < static_cast<std::int32_t>(units.size()))
            units[static_cast<std::size_t>(record.m_strategyOwner)].m_aiStrategies |=
                record.m_aiStrategies & ((1u << kStrategyBits) - 1);
    }
    // The fixes run after the loop, so they see each unit type with its merged strategies.
    for (CUnitProtoRecord& u : units)
        u.ApplyFileVersionFixes(fileVersion);
}

void CRulesSections::WriteUnitSection(CByteStream& file, const std::vector<CUnitProtoRecord>& units)
{
    file.WriteU32(tag::PRTO);
    // The number of records is known only after the strategies are split, so a 0 holds the place
    // until the end.
    std::uint64_t countPos = file.Tell();
    file.WriteI32(0);
    std::int32_t written = 0;
    // Copies wait until the primaries are out, so that record i of the section is unit type i, the
    // index that m_strategyOwner refers to.
    std::vector<CUnitProtoRecord> copies;
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        const CUnitProtoRecord& u = units[i];
        bool first = true;
        for (int bit = 0; bit < kStrategyBits; ++bit)
        {
            if (!(u.m_aiStrategies & (1u << bit)))
                continue;
            CUnitProtoRecord copy = u;
            copy.m_aiStrategies = 1u << bit;
            if (first)
            {
                copy.Write(file);
                ++written;
                first = false;
            }
            else
            {
                // Unit type 2 with bits 0 and 3 writes a primary record with the value 1 in its
                // place, and later a copy with the value 8 and owner 2.
                copy.m_strategyOwner = static_cast<std::int32_t>(i);
                copies.push_back(std::move(copy));
            }
        }
        // No strategy (or only bits that are not kept): one primary record all the same.
        if (first)
        {
            CUnitProtoRecord plain = u;
            plain.m_aiStrategies = 0;
            plain.Write(file);
            ++written;
        }
    }
    for (const CUnitProtoRecord& c : copies)
    {
        c.Write(file);
        ++written;
    }
    std::uint64_t end = file.Tell();
    file.Seek(countPos);
    file.WriteI32(written);
    // Back to the end, or whatever is written next would overwrite the records.
    file.Seek(end);
}

CRulesSections::Records& CRulesSections::Parsed()
{
    if (m_parsedGeneration == GetGeneration())
        return m_records;
    // The member starts at the largest 64-bit value, so the first call parses unless the
    // generation has that very value.
    m_parsedGeneration = GetGeneration();
    ParseSection(*this, tag::TERR, m_records.terrain);
    ParseSection(*this, tag::GOOD, m_records.goods);
    ParseSection(*this, tag::RULE, m_records.rules);
    ParseSection(*this, tag::RACE, m_records.races);
    ParseSection(*this, tag::WSIZ, m_records.worldSizes);
    m_records.units.clear();
    CByteStream units;
    if (OpenSection(*this, tag::PRTO, units))
        ReadUnitSection(units, GetReadVersion(tag::PRTO), m_records.units);
    m_records.counts.clear();
    for (const Section& s : RulesSectionOrder())
        if (Has(s.tag))
            m_records.counts[s.tag] = CountEntries(*this, s.tag);
    // CountEntries also counted the strategy copies, so the merged number replaces its result;
    // without a PRTO section this stores 0.
    m_records.counts[tag::PRTO] = static_cast<int>(m_records.units.size());
    return m_records;
}

int CRulesSections::GetCount(std::uint32_t t)
{
    Records& r = Parsed();
    auto it = r.counts.find(t);
    return it == r.counts.end() ? 0 : it->second;
}

void CRulesSections::WriteSections(CByteStream& file, const SectionMask& mask)
{
    CRawSectionStore::WriteSections(file, mask);
    // Rules that were all cleared write one empty section, so that a reload takes them as
    // the scenario's own (empty) rules and not as missing ones.
    if (!(mask.Rules() & RULESEC_BLDG))
        return;
    // One kept section is enough to leave out the empty header, whether or not the mask selects
    // that section.
    for (const Section& s : RulesSectionOrder())
        if (Has(s.tag))
            return;
    WriteSectionHeader(file, tag::BLDG, 0);
}

void CRulesSections::WriteSection(CByteStream& file, std::uint32_t t)
{
    // Unit types of an older file carry fixes the kept bytes lack.
    if (t == tag::PRTO && GetReadVersion(t) < kCurrentVersion)
    {
        WriteUnitSection(file, Parsed().units);
        return;
    }
    CRawSectionStore::WriteSection(file, t);
}

int CRulesSections::OnDataRequest(UINT code, CDataRequest* request)
{
    // The world-size names, for the world settings dialog's box.
    if (code == WMU_FILLCOMBO && request && request->GetTag() == tag::WSIZ && request->GetSink())
    {
        for (const CWorldSizeRecord& w : Parsed().worldSizes)
            request->GetSink()->AddItem(sys::CodePageToUtf8(w.m_name.Text()), 0);
        return 1;
    }
    // From here on answers go through the data pointer, so a request without one is refused. The
    // combo fill comes before this check because it writes to a sink instead.
    if (!request || !request->GetData() ||
        (code != WMU_GETCOUNT && code != WMU_GETENTRY && code != WMU_GETNAME))
        return 0;
    Records& r = Parsed();
    switch (request->GetTag())
    {
    case tag::TERR:
        return Answer(code, request, r.terrain);
    case tag::GOOD:
        return Answer(code, request, r.goods);
    case tag::PRTO:
        return Answer(code, request, r.units);
    case tag::RACE:
        return Answer(code, request, r.races);
    case tag::WSIZ:
        return Answer(code, request, r.worldSizes);
    case tag::RULE:
        // The one record of the basic rules, whatever the index.
        if (code == WMU_GETENTRY && !r.rules.empty())
        {
            *request->GetDataPtr<void*>() = &r.rules.front();
            return 1;
        }
        // The count is the real number of parsed records, although an entry request gets the first
        // one for any index.
        if (code == WMU_GETCOUNT)
            return Answer(code, request, r.rules);
        return 0;
    default:
        break;
    }
    // The sections that are only kept: their count.
    if (code == WMU_GETCOUNT && Has(request->GetTag()))
    {
        *request->GetDataPtr<int>() = GetCount(request->GetTag());
        return 1;
    }
    return 0;
}
