/*
 * Converts one government to and from its file body and edits its titles and relations. Runs of
 * integers are listed in tables of member pointers, which Write and Read both walk, so the two
 * directions share one order. Between the runs stand the texts, four title slots and a counted
 * list of relations, whose length decides where the later fields begin. The editing methods clamp
 * modifiers and ignore positions outside the list, while Read stores modifiers as the file has
 * them.
 */
#include "GovernmentRecord.h"

#include <algorithm>
#include <iterator>

namespace
{
using Int = std::int32_t CGovernmentRecord::*;

// The order of entries in this and the following tables is the order in the file; moving one
// changes the format.
constexpr Int kFlags[] = {
    &CGovernmentRecord::m_defaultGovernment,   &CGovernmentRecord::m_transitionGovernment,
    &CGovernmentRecord::m_requiresMaintenance, &CGovernmentRecord::m_reservedFlag,
    &CGovernmentRecord::m_standardPenalty,     &CGovernmentRecord::m_standardTradeBonus,
};
constexpr Int kEspionage[] = {
    &CGovernmentRecord::m_corruption,
    &CGovernmentRecord::m_immuneTo,
    &CGovernmentRecord::m_diplomatLevel,
    &CGovernmentRecord::m_spyLevel,
};
// m_titleCount is stored here, after the titles themselves, so the titles have to be read before
// their number is known.
constexpr Int kRules[] = {
    &CGovernmentRecord::m_hurryMethod,       &CGovernmentRecord::m_assimilationChance,
    &CGovernmentRecord::m_conscriptionLimit, &CGovernmentRecord::m_militaryPoliceLimit,
    &CGovernmentRecord::m_titleCount,        &CGovernmentRecord::m_requiredTech,
    &CGovernmentRecord::m_rateCap,           &CGovernmentRecord::m_workerRate,
};
constexpr Int kSupport[] = {
    &CGovernmentRecord::m_freeUnits,        &CGovernmentRecord::m_freeUnitsPerTown,
    &CGovernmentRecord::m_freeUnitsPerCity, &CGovernmentRecord::m_freeUnitsPerMetropolis,
    &CGovernmentRecord::m_unitCost,
};
constexpr Int kTail[] = {
    &CGovernmentRecord::m_warWeariness,
    &CGovernmentRecord::m_xenophobia,
    &CGovernmentRecord::m_forcedResettlement,
};

std::int32_t ClampModifier(std::int32_t v)
{
    return std::clamp(v, CGovernmentRecord::kMinModifier, CGovernmentRecord::kMaxModifier);
}

// Each title takes 64 bytes, two texts of 32, so the four need 256; with fewer left, none is read.
template <class Titles> bool ReadTitles(CRecordReader& r, Titles& titles)
{
    if (!r.Has(CGovernmentRecord::kMaxTitles * 64))
        return false;
    for (auto& t : titles)
        r.ReadChain(t.m_male, t.m_female);
    return true;
}
} // namespace

void CGovernmentRecord::SetDefaults()
{
    *this = CGovernmentRecord();
}

// The fixed parts come to 472 bytes, kFixedBodyLength. All four title slots are written, whatever
// m_titleCount says.
void CGovernmentRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.WriteMembers(*this, kFlags);
    w.WriteAll(m_name, m_quendexKey);
    for (const Title& t : m_titles)
        w.WriteAll(t.m_male, t.m_female);
    w.WriteMembers(*this, kEspionage);
    w.Write(static_cast<std::int32_t>(m_relations.size()));
    // The first integer of each relation is written as 0; Read skips it and does not keep it.
    for (const Relation& rel : m_relations)
        w.WriteAll(std::int32_t{0}, rel.m_propaganda, rel.m_resistance);
    w.WriteMembers(*this, kRules);
    for (std::int32_t v : m_reserved)
        w.Write(v);
    w.WriteMembers(*this, kSupport);
    w.WriteMembers(*this, kTail);
}

void CGovernmentRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.ReadMembers(*this, kFlags);
    r.Read(m_name);
    r.Read(m_quendexKey);
    ReadTitles(r, m_titles);

    std::int32_t count = 0;
    if (r.ReadMembers(*this, kEspionage) && r.Read(count))
    {
        // Never more relations than the body holds; the bytes of those beyond the cap are skipped.
        const std::int64_t fit = r.Remaining() / kRelationBytes;
        // With room for 6000 relations and a count of 5000, n is 4096. With room for only 10, n is
        // 10.
        const std::int64_t n = std::clamp<std::int64_t>(count, 0, std::min<std::int64_t>(fit, kMaxRelations));
        m_relations.assign(static_cast<std::size_t>(n), Relation());
        for (Relation& rel : m_relations)
        {
            r.Skip(4);
            r.ReadChain(rel.m_propaganda, rel.m_resistance);
        }
        // Moves past the 904 relations left over in the 5000 example, 10848 bytes, so that the
        // rules are read from their own place. A count larger than the room is not skipped.
        if (count > n && count <= fit)
            r.Skip(static_cast<std::uint64_t>(count - n) * kRelationBytes);
    }

    r.ReadMembers(*this, kRules);
    if (r.Has(sizeof m_reserved))
        for (std::int32_t& v : m_reserved)
            r.Read(v);
    if (r.Has(sizeof(std::int32_t) * std::size(kSupport)))
        r.ReadMembers(*this, kSupport);
    r.ReadMembers(*this, kTail);
    // Runs even when the body was too short to hold the count. AddTitle uses this number as an
    // index into the four slots.
    m_titleCount = std::clamp(m_titleCount, 0, kMaxTitles);
}

// The texts are blanked along with the count because Write puts out unused slots too.
void CGovernmentRecord::ClearTitles()
{
    m_titles = {};
    m_titleCount = 0;
}

// "King/Queen" gives "King" and "Queen"; "A/B/C" gives "A" and "B/C", since only the first slash
// splits. A fifth title is ignored.
void CGovernmentRecord::AddTitle(std::string_view text)
{
    if (m_titleCount < 0 || m_titleCount >= kMaxTitles)
        return;
    Title& t = m_titles[static_cast<std::size_t>(m_titleCount)];
    const std::size_t slash = text.find('/');
    t.m_male.SetText(text.substr(0, slash));
    if (slash != std::string_view::npos)
        t.m_female.SetText(text.substr(slash + 1));
    ++m_titleCount;
}

void CGovernmentRecord::AddRelation(std::int32_t propaganda, std::int32_t resistance)
{
    m_relations.push_back({ClampModifier(propaganda), ClampModifier(resistance)});
}

// Entry i belongs to government i, so the removal has to match the same removal in the table of
// governments.
void CGovernmentRecord::RemoveRelation(std::int32_t i)
{
    if (i >= 0 && i < GetRelationCount())
        m_relations.erase(m_relations.begin() + i);
}

void CGovernmentRecord::SetRelationCount(std::int32_t n)
{
    m_relations.assign(static_cast<std::size_t>(std::clamp(n, 0, kMaxRelations)), Relation());
}

void CGovernmentRecord::SetPropagandaModifier(std::int32_t i, std::int32_t value)
{
    if (i >= 0 && i < GetRelationCount())
        m_relations[static_cast<std::size_t>(i)].m_propaganda = ClampModifier(value);
}

void CGovernmentRecord::SetResistanceModifier(std::int32_t i, std::int32_t value)
{
    if (i >= 0 && i < GetRelationCount())
        m_relations[static_cast<std::size_t>(i)].m_resistance = ClampModifier(value);
}
