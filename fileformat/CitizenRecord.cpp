/*
 * Writes and reads one citizen type as a plain run of fields, whose order in Write and Read must
 * stay the same.
 */
#include "CitizenRecord.h"

void CCitizenRecord::SetDefaults()
{
    *this = CCitizenRecord();
}

void CCitizenRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    // One number, three 32-byte texts and six more numbers: 4 + 96 + 24 = 124, kBodyLength.
    w.WriteAll(m_defaultCitizen, m_name, m_quendexKey, m_pluralName, m_prerequisite, m_luxuries, m_research,
               m_taxes, m_corruption, m_construction);
}

void CCitizenRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_defaultCitizen);
    r.ReadChain(m_name, m_quendexKey, m_pluralName);
    r.Read(m_prerequisite);
    r.ReadTogether(m_luxuries, m_research, m_taxes);
    r.ReadChain(m_corruption, m_construction);
}
