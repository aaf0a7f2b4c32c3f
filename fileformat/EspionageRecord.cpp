/*
 * Saves and loads one mission as three texts and two numbers, 128 + 64 + 32 + 8 = 232 bytes, in
 * the same order both ways.
 */
#include "EspionageRecord.h"

void CEspionageRecord::SetDefaults()
{
    *this = CEspionageRecord();
}

void CEspionageRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.WriteAll(m_description, m_name, m_quendexKey, m_performers, m_baseCost);
}

void CEspionageRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_description);
    r.Read(m_name);
    r.Read(m_quendexKey);
    r.ReadChain(m_performers, m_baseCost);
}
