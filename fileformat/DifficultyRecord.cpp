/*
 * Saves and loads one difficulty level as its name followed by the numbers of one member table,
 * which both directions use so that their order cannot differ.
 */
#include "DifficultyRecord.h"

namespace
{
using Int = std::int32_t CDifficultyRecord::*;

// The order here is the order in the file. Fourteen numbers of 4 bytes after the 64-byte name make
// 120, kBodyLength, so adding, dropping or moving an entry changes the format.
constexpr Int kNumbers[] = {
    &CDifficultyRecord::m_contentCitizens,         &CDifficultyRecord::m_governmentTransition,
    &CDifficultyRecord::m_aiDefensiveLandUnits,    &CDifficultyRecord::m_aiOffensiveLandUnits,
    &CDifficultyRecord::m_startUnit1Count,         &CDifficultyRecord::m_startUnit2Count,
    &CDifficultyRecord::m_extraFreeSupport,        &CDifficultyRecord::m_freeSupportPerCity,
    &CDifficultyRecord::m_bonusAgainstBarbarians,  &CDifficultyRecord::m_costFactor,
    &CDifficultyRecord::m_optimalCitiesPercentage, &CDifficultyRecord::m_aiTradeRate,
    &CDifficultyRecord::m_corruptionPercentage,    &CDifficultyRecord::m_quelledPerMilitaryUnit,
};
} // namespace

void CDifficultyRecord::SetDefaults()
{
    *this = CDifficultyRecord();
}

void CDifficultyRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.Write(m_name);
    w.WriteMembers(*this, kNumbers);
}

void CDifficultyRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_name);
    r.ReadMembers(*this, kNumbers);
}
