/*
 * Saves and loads one experience level: a 32-byte name, then two 4-byte numbers, 40 bytes in all.
 */
#include "ExperienceRecord.h"

void CExperienceRecord::SetDefaults()
{
    *this = CExperienceRecord();
}

void CExperienceRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.WriteAll(m_name, m_hitPointsBase, m_retreatChance);
}

void CExperienceRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_name);
    r.ReadChain(m_hitPointsBase, m_retreatChance);
}
