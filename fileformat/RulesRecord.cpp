/*
 * Converts a rules record to and from its byte layout. Tables of member pointers fix the order of
 * the integer runs, and Write and Read walk the same tables, so those runs stay in step. The
 * names, part quantities, walls value and culture levels between the runs are coded by hand in
 * both methods, so a change to one needs the same change in the other. Two counted lists make the
 * length variable, and Read limits each count before it sizes a list.
 */
#include "RulesRecord.h"

namespace
{
using Field = std::int32_t CRulesRecord::*;

// The run of single integers between the part quantities and the city defences, in file order.
constexpr Field kMiddleFields[] = {
    &CRulesRecord::m_advancedBarbarianUnit,
    &CRulesRecord::m_basicBarbarianUnit,
    &CRulesRecord::m_barbarianSeaUnit,
    &CRulesRecord::m_citiesPerArmy,
    &CRulesRecord::m_riotChance,
    &CRulesRecord::m_conscriptionPenalty,
    &CRulesRecord::m_shieldValue,
    &CRulesRecord::m_fortressDefence,
    &CRulesRecord::m_citizensPerHappyFace,
    &CRulesRecord::m_reserved1,
    &CRulesRecord::m_reserved2,
    &CRulesRecord::m_forestShields,
    &CRulesRecord::m_hurryGoldPerShield,
    &CRulesRecord::m_shieldsPerCitizen,
    &CRulesRecord::m_defaultDifficulty,
    &CRulesRecord::m_battleCreatedUnit,
    &CRulesRecord::m_armyUnit,
    &CRulesRecord::m_buildingDefence,
    &CRulesRecord::m_citizenDefence,
    &CRulesRecord::m_defaultMoneyResource,
    &CRulesRecord::m_airInterceptChance,
    &CRulesRecord::m_spyInterceptChance,
    &CRulesRecord::m_startingTreasury,
    &CRulesRecord::m_reserved3,
    &CRulesRecord::m_foodPerCitizen,
    &CRulesRecord::m_riverDefence,
    &CRulesRecord::m_hurryPenalty,
    &CRulesRecord::m_startingExplorer,
    &CRulesRecord::m_capturedUnit,
    &CRulesRecord::m_roadMovementRate,
    &CRulesRecord::m_startingUnit1,
    &CRulesRecord::m_startingUnit2,
    &CRulesRecord::m_celebrationMinimum,
};
// Kept apart from the middle run because Read takes these three together or not at all; the same
// goes for the maximum sizes below.
constexpr Field kDefenceFields[] = {&CRulesRecord::m_townDefence, &CRulesRecord::m_cityDefence,
                                    &CRulesRecord::m_metropolisDefence};
constexpr Field kMaxSizeFields[] = {&CRulesRecord::m_level1MaxSize, &CRulesRecord::m_level2MaxSize,
                                    &CRulesRecord::m_level3MaxSize};
constexpr Field kTailFields[] = {
    &CRulesRecord::m_cultureLevelStep,  &CRulesRecord::m_borderFactor,    &CRulesRecord::m_futureTechValue,
    &CRulesRecord::m_goldenAgeDuration, &CRulesRecord::m_maxResearchTime, &CRulesRecord::m_minResearchTime,
    &CRulesRecord::m_flagUnit,          &CRulesRecord::m_upgradeCost,
};

} // namespace

void CRulesRecord::SetDefaults()
{
    *this = CRulesRecord();
}

// With both lists empty the parts add up to kFixedBodyLength: names 96, part count 4, middle run
// 33 * 4 = 132, defences and sizes 24, walls 4, level count 4, tail 32, in all 296.
void CRulesRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    for (const auto& name : m_levelNames)
        w.WriteText(name);
    w.Write(static_cast<std::int32_t>(m_partQuantities.size()));
    for (std::int32_t q : m_partQuantities)
        w.Write(q);
    w.WriteMembers(*this, kMiddleFields);
    w.WriteMembers(*this, kDefenceFields);
    w.WriteMembers(*this, kMaxSizeFields);
    w.Write(m_wallsDefence);
    w.Write(static_cast<std::int32_t>(m_cultureLevelNames.size()));
    for (const auto& name : m_cultureLevelNames)
        w.WriteText(name);
    w.WriteMembers(*this, kTailFields);
}

void CRulesRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    // Three names of 32 bytes each; a body too short for them changes nothing in the record.
    if (!r.Has(96))
        return;
    for (auto& name : m_levelNames)
        r.ReadText(name);

    std::int32_t stored = 0;
    if (r.Read(stored))
    {
        // A stored count of 130 gives n = 100, and the 30 * 4 = 120 bytes left over are skipped
        // below so that the middle run starts at the right place. A negative count gives an empty
        // list.
        const std::int32_t n = stored < 0 ? 0 : (stored > kMaxParts ? kMaxParts : stored);
        m_partQuantities.assign(static_cast<std::size_t>(n), 0);
        if (n > 0 && r.Fits(n, 4))
        {
            for (std::int32_t& q : m_partQuantities)
                r.Read(q);
            // Quantities beyond the hundredth are dropped.
            r.Skip(static_cast<std::uint64_t>(stored - n) * 4);
        }
    }

    r.ReadMembers(*this, kMiddleFields);
    if (r.Has(12))
        r.ReadMembers(*this, kDefenceFields);
    if (r.Has(12))
        r.ReadMembers(*this, kMaxSizeFields);

    std::int32_t m = 0;
    // The order matters: the walls value precedes the level count, and the count is not tried when
    // the walls value is missing.
    if (r.Read(m_wallsDefence) && r.Read(m))
    {
        // A count whose names the record does not hold reads as no culture levels.
        m_cultureLevelNames.clear();
        // Checked before the resize, so that a huge count cannot allocate more names than the
        // record has bytes for.
        if (m > 0 && r.Fits(m, 64))
        {
            m_cultureLevelNames.resize(static_cast<std::size_t>(m));
            for (auto& name : m_cultureLevelNames)
                r.ReadText(name);
        }
    }
    r.ReadMembers(*this, kTailFields);
}
