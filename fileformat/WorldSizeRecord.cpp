#include "WorldSizeRecord.h"

void CWorldSizeRecord::SetDefaults()
{
    *this = CWorldSizeRecord();
}

void CWorldSizeRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.Write(m_optimalCities);
    w.Write(m_techRate);
    w.WriteBytes(m_reserved.data(), m_reserved.size());
    w.WriteText(m_name);
    w.Write(m_height);
    w.Write(m_startDistance);
    w.Write(m_playerCount);
    w.Write(m_width);
}

void CWorldSizeRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_optimalCities) && r.Read(m_techRate);
    r.ReadBytes(m_reserved.data(), m_reserved.size());
    r.ReadText(m_name);
    r.Read(m_height) && r.Read(m_startDistance) && r.Read(m_playerCount) && r.Read(m_width);
}
