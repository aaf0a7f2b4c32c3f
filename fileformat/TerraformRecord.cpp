/*
 * Stores one worker job; Write and Read name the fields in the same order, which must stay so
 * because the body carries no field names.
 */
#include "TerraformRecord.h"

void CTerraformRecord::SetDefaults()
{
    *this = CTerraformRecord();
}

void CTerraformRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.WriteAll(m_name, m_quendexKey, m_turns, m_requiredTech, m_requiredResource1, m_requiredResource2,
               m_orderText);
}

void CTerraformRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.ReadChain(m_name, m_quendexKey);
    r.ReadChain(m_turns, m_requiredTech);
    r.ReadTogether(m_requiredResource1, m_requiredResource2);
    r.Read(m_orderText);
}
