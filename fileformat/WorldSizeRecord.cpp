/*
 * Stores one map size as 80 bytes: 8 for two integers, 24 reserved, 32 of name and 16 for four
 * integers. Read must follow Write's order.
 */
#include "WorldSizeRecord.h"

void CWorldSizeRecord::SetDefaults()
{
    *this = CWorldSizeRecord();
}

void CWorldSizeRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.WriteAll(m_optimalCities, m_techRate);
    w.WriteBytes(m_reserved.data(), m_reserved.size());
    w.WriteAll(m_name, m_height, m_startDistance, m_playerCount, m_width);
}

void CWorldSizeRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.ReadChain(m_optimalCities, m_techRate);
    r.ReadBytes(m_reserved.data(), m_reserved.size());
    r.ReadText(m_name);
    r.ReadChain(m_height, m_startDistance, m_playerCount, m_width);
}
