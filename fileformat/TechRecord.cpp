/*
 * Stores one technology record and brings older flavour bits to the current layout while reading.
 */
#include "TechRecord.h"

void CTechRecord::SetDefaults()
{
    *this = CTechRecord();
}

void CTechRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.WriteAll(m_name, m_quendexKey, m_cost, m_era, m_reserved, m_x, m_y);
    for (std::int32_t p : m_prerequisites)
        w.Write(p);
    w.WriteAll(m_flags, m_flavours, m_recordVersion);
}

void CTechRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.ReadChain(m_name, m_quendexKey);
    r.ReadChain(m_cost, m_era, m_reserved, m_x, m_y);
    r.ReadTogether(m_prerequisites[0], m_prerequisites[1], m_prerequisites[2], m_prerequisites[3]);
    if (!r.ReadChain(m_flags, m_flavours))
        m_flavours = 0;
    if (!r.Read(m_recordVersion))
        m_recordVersion = 0;
    // Version 0 kept the flavours in bits 10..16.
    if (m_recordVersion == 0 && (m_flavours & 0x1FC00u))
        m_flavours = (m_flavours >> 10) & 0x7Fu;
    // Set only after the shift above, which depends on the stored version. Version 0 flavours of
    // 0x1400 become 0x5; saved as version 1, they are not shifted again.
    m_recordVersion = kRecordVersion;
}
