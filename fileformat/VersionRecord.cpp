/*
 * Resets, writes and reads the version record, with Write and Read sharing one field order.
 */
#include "VersionRecord.h"

void CVersionRecord::Reset()
{
    m_nReservedA = 0;
    m_nReservedB = 0;
    m_nMajor = kCurrentMajor;
    m_nMinor = kCurrentMinor;
    m_szDescription.Clear();
    m_szTitle.Clear();
}

void CVersionRecord::Write(CByteStream& stream) const
{
    CRecordWriter w(stream);
    w.Write(m_nReservedA);
    w.Write(m_nReservedB);
    w.Write(m_nMajor);
    w.Write(m_nMinor);
    w.WriteText(m_szDescription);
    w.WriteText(m_szTitle);
}

void CVersionRecord::Read(CByteStream& stream)
{
    CRecordReader r(stream);
    // The chain stops at the first integer that cannot be read, so the later ones keep their
    // values.
    r.Read(m_nReservedA) && r.Read(m_nReservedB) && r.Read(m_nMajor) && r.Read(m_nMinor);
    r.ReadText(m_szDescription);
    r.ReadText(m_szTitle);
}
