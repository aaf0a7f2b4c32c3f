/*
 * Resets, writes and reads one good as two fixed texts and eight integers, 24 + 32 + 8 * 4 = 88
 * bytes; Read must keep the field order of Write.
 */
#include "GoodRecord.h"

void CGoodRecord::SetDefaults()
{
    *this = CGoodRecord();
}

void CGoodRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.WriteAll(m_name, m_quendexKey, m_type, m_appearanceRatio, m_disappearanceProbability, m_icon,
               m_prerequisiteTech, m_foodBonus, m_shieldBonus, m_commerceBonus);
}

void CGoodRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.ReadText(m_name);
    r.ReadText(m_quendexKey);
    r.ReadChain(m_type, m_appearanceRatio, m_disappearanceProbability, m_icon, m_prerequisiteTech);
    r.ReadTogether(m_foodBonus, m_shieldBonus, m_commerceBonus);
}
