#include "GoodRecord.h"

void CGoodRecord::SetDefaults()
{
    *this = CGoodRecord();
}

void CGoodRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.WriteText(m_name);
    w.WriteText(m_quendexKey);
    w.Write(m_type);
    w.Write(m_appearanceRatio);
    w.Write(m_disappearanceProbability);
    w.Write(m_icon);
    w.Write(m_prerequisiteTech);
    w.Write(m_foodBonus);
    w.Write(m_shieldBonus);
    w.Write(m_commerceBonus);
}

void CGoodRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.ReadText(m_name);
    r.ReadText(m_quendexKey);
    r.Read(m_type) && r.Read(m_appearanceRatio) && r.Read(m_disappearanceProbability) && r.Read(m_icon) &&
        r.Read(m_prerequisiteTech);
    if (r.Has(12))
    {
        r.Read(m_foodBonus);
        r.Read(m_shieldBonus);
        r.Read(m_commerceBonus);
    }
}
