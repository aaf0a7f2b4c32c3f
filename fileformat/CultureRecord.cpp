/*
 * Stores one cultural opinion and derives its percentage from two clamped terms; Read takes
 * percentage and terms as the file has them, without going through SetRatio.
 */
#include "CultureRecord.h"

#include <algorithm>

void CCultureRecord::SetDefaults()
{
    *this = CCultureRecord();
}

void CCultureRecord::SetRatio(std::int32_t numerator, std::int32_t denominator)
{
    m_ratioNumerator = std::clamp(numerator, kMinRatioTerm, kMaxRatioTerm);
    m_ratioDenominator = std::clamp(denominator, kMinRatioTerm, kMaxRatioTerm);
    // The clamp keeps the denominator at 1 or more, so this never divides by zero. The cast drops
    // the fraction: 2 and 3 give 66.67 + 0.5 = 67.17, stored as 67.
    m_ratioPercentage =
        static_cast<std::int32_t>(static_cast<double>(m_ratioNumerator) / m_ratioDenominator * 100.0 + 0.5);
}

void CCultureRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.WriteAll(m_name, m_propagandaChance, m_ratioPercentage, m_ratioDenominator, m_ratioNumerator,
               m_initialResistance, m_continuedResistance);
}

void CCultureRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_name);
    r.ReadChain(m_propagandaChance, m_ratioPercentage, m_ratioDenominator, m_ratioNumerator,
                m_initialResistance, m_continuedResistance);
}
