/*
 * Keeps an era's researcher names in five fixed slots with a count of those in use, and carries
 * both through the stream.
 */
#include "EraRecord.h"

#include <algorithm>

void CEraRecord::SetDefaults()
{
    *this = CEraRecord();
}

void CEraRecord::ClearResearcherNames()
{
    m_researcherNames = {};
    m_researcherNameCount = 0;
}

void CEraRecord::AddResearcherName(std::string_view name)
{
    // The count is a public field, so a negative one is refused too before it becomes an index.
    if (m_researcherNameCount < 0 || m_researcherNameCount >= kMaxResearcherNames)
        return;
    m_researcherNames[static_cast<std::size_t>(m_researcherNameCount++)].SetText(name);
}

void CEraRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.WriteAll(m_name, m_quendexKey);
    for (const auto& n : m_researcherNames)
        w.Write(n);
    w.WriteAll(m_researcherNameCount, m_trailingValue);
}

void CEraRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_name);
    r.Read(m_quendexKey);
    // The five name slots are read together or not at all.
    if (r.Has(kMaxResearcherNames * decltype(m_researcherNames)::value_type::Width()))
        for (auto& n : m_researcherNames)
            r.Read(n);
    r.ReadChain(m_researcherNameCount, m_trailingValue);
    // A stored 9 becomes 5, a stored -1 becomes 0.
    m_researcherNameCount = std::clamp(m_researcherNameCount, 0, kMaxResearcherNames);
}
