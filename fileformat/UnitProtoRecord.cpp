/*
 * Converts a unit type and its counted integer lists to and from record bytes, and brings older
 * data up to date. Read and Write walk the same sequence, partly through the shared member tables,
 * so reordering a table moves fields in both directions at once and no longer matches existing
 * files. Upgrading has two separate steps: Read handles what depends on the record version, while
 * ApplyFileVersionFixes handles what depends on the file version and works on the fields Read has
 * filled.
 */
#include "UnitProtoRecord.h"

#include <bit>
#include <limits>

namespace
{
using Int = std::int32_t CUnitProtoRecord::*;
using Word = std::uint32_t CUnitProtoRecord::*;

constexpr Int kCombatFields[] = {
    &CUnitProtoRecord::m_bombardStrength, &CUnitProtoRecord::m_bombardRange,
    &CUnitProtoRecord::m_capacity,        &CUnitProtoRecord::m_shieldCost,
    &CUnitProtoRecord::m_defence,         &CUnitProtoRecord::m_iconIndex,
    &CUnitProtoRecord::m_attack,          &CUnitProtoRecord::m_operationalRange,
    &CUnitProtoRecord::m_populationCost,  &CUnitProtoRecord::m_rateOfFire,
    &CUnitProtoRecord::m_movement,        &CUnitProtoRecord::m_requiredTech,
    &CUnitProtoRecord::m_upgradeTo,
};
constexpr Word kMaskFields[] = {&CUnitProtoRecord::m_abilities, &CUnitProtoRecord::m_aiStrategies,
                                &CUnitProtoRecord::m_availableTo, &CUnitProtoRecord::m_oldOrders,
                                &CUnitProtoRecord::m_oldAirMissions};
constexpr Int kClassFields[] = {&CUnitProtoRecord::m_class, &CUnitProtoRecord::m_strategyOwner,
                                &CUnitProtoRecord::m_hitPointBonus};
constexpr Word kActionFields[] = {&CUnitProtoRecord::m_standardOrders, &CUnitProtoRecord::m_specialActions,
                                  &CUnitProtoRecord::m_workerActions, &CUnitProtoRecord::m_airMissions,
                                  &CUnitProtoRecord::m_actionSummary};

// Worker actions 0, 2..10 and 13..16: the jobs that make a unit a worker.
constexpr std::uint32_t kWorkerJobActions = 0x1u | 0x7FCu | 0x1E000u;

// n must be 0..31; callers subtract 32 for the high ability word. The unsigned 1 keeps bit 31 well
// defined.
constexpr std::uint32_t Bit(int n)
{
    return 1u << n;
}
} // namespace

void CIntList::Clear()
{
    m_version = 1;
    m_count = 0;
    m_entries.clear();
}

void CIntList::Read(CRecordReader& record)
{
    // Emptied first, so a record that ends early leaves an empty list and not the previous
    // entries.
    Clear();
    if (!record.Read(m_version))
        return;
    std::int32_t count = 0;
    if (!record.Read(count))
        return;
    // Never more entries than the rest of the record can hold.
    const std::uint32_t room = record.Remaining() / 4;
    // Tested before the cast below, which would turn -1 into 4294967295 and so into a full list.
    if (count < 0)
        count = 0;
    // Bounding the count before the allocation keeps a damaged count from reserving huge memory: a
    // count of 1000 with 22 bytes left becomes 5.
    if (static_cast<std::uint32_t>(count) > room)
        count = static_cast<std::int32_t>(room);
    m_count = count;
    m_entries.assign(static_cast<std::size_t>(count), 0);
    for (std::int32_t& v : m_entries)
        record.Read(v);
}

void CIntList::Write(CRecordWriter& record) const
{
    record.Write(m_version);
    // The size is written rather than m_count, so the count matches the entries that follow.
    record.Write(static_cast<std::int32_t>(m_entries.size()));
    for (std::int32_t v : m_entries)
        record.Write(v);
}

bool CIntList::Contains(std::int32_t value) const
{
    // Both bounds are tested because m_count is a public field and could differ from the vector's
    // size.
    for (std::int32_t i = 0; i < m_count && static_cast<std::size_t>(i) < m_entries.size(); ++i)
        if (m_entries[static_cast<std::size_t>(i)] == value)
            return true;
    return false;
}

void CIntList::AddUnique(std::int32_t value)
{
    if (Contains(value))
        return;
    m_entries.push_back(value);
    m_count = static_cast<std::int32_t>(m_entries.size());
}

void CIntList::Remove(std::int32_t value)
{
    // Drops the first match only. A list read from a file may hold duplicates, and later ones
    // stay.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i] == value)
        {
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            m_count = static_cast<std::int32_t>(m_entries.size());
            return;
        }
    }
}

void CUnitProtoRecord::SetDefaults()
{
    *this = CUnitProtoRecord();
}

void CUnitProtoRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    w.Write(m_zoneOfControl);
    w.WriteText(m_name);
    w.WriteText(m_quendexKey);
    w.WriteMembers(*this, kCombatFields);
    for (std::int32_t g : m_requiredGoods)
        w.Write(g);
    w.WriteMembers(*this, kMaskFields);
    w.WriteMembers(*this, kClassFields);
    w.WriteMembers(*this, kActionFields);
    w.Write(m_bombardEffects);
    w.WriteBytes(m_ignoreMoveCost.data(), m_ignoreMoveCost.size());
    w.Write(m_requiresSupport);
    // Written as it stands, not stamped. A value below 7 would make the next Read multiply the
    // shield cost by ten.
    w.Write(m_recordVersion);
    w.Write(m_commRange);
    m_commUnits.Write(w);
    w.Write(m_enslaveResult);
    m_stealthTargets.Write(w);
    m_commBuildings.Write(w);
    w.Write(m_createsCraters);
    // The float travels as its bit pattern, so even a NaN comes back unchanged.
    w.Write(std::bit_cast<std::uint32_t>(m_workRate.value));
    w.Write(m_abilitiesHigh);
    w.Write(m_airDefence);
}

void CUnitProtoRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    r.Read(m_zoneOfControl);
    r.ReadText(m_name);
    r.ReadText(m_quendexKey);
    r.ReadMembers(*this, kCombatFields);
    // The three 4-byte goods are read together or not at all, so file values never mix with
    // earlier ones.
    if (r.Has(12))
        for (std::int32_t& g : m_requiredGoods)
            r.Read(g);
    r.ReadMembers(*this, kMaskFields);
    r.ReadMembers(*this, kClassFields);
    if (r.Has(20))
        r.ReadMembers(*this, kActionFields);
    r.Read(m_bombardEffects);
    r.ReadBytes(m_ignoreMoveCost.data(), m_ignoreMoveCost.size());
    r.Read(m_requiresSupport);
    // Version 0 counts as older than 7, so a body that ends before this field also gets the shield
    // cost scaling below.
    if (!r.Read(m_recordVersion))
        m_recordVersion = 0;
    if (!r.Read(m_commRange))
        m_commRange = 0;
    m_commUnits.Read(r);
    if (!r.Read(m_enslaveResult))
        m_enslaveResult = -1;
    m_stealthTargets.Read(r);
    m_commBuildings.Read(r);
    if (!r.Read(m_createsCraters))
        m_createsCraters = 0;
    // Without a stored rate, it is derived from strategies and worker actions, which must already
    // be read. Worker actions 0x4 (bit 2) give 1.0; 0x800 (bit 11) is outside the mask and gives
    // 0.0 unless AI_TERRAFORM is set.
    std::uint32_t rate = 0;
    if (r.Read(rate))
        m_workRate = std::bit_cast<float>(rate);
    else
        m_workRate =
            (m_aiStrategies & AI_TERRAFORM) != 0 || (m_workerActions & kWorkerJobActions) != 0 ? 1.0f : 0.0f;
    if (!r.Read(m_abilitiesHigh))
        m_abilitiesHigh = 0;
    if (!r.Read(m_airDefence))
        m_airDefence = 0;

    if (m_recordVersion < kRecordVersion)
    {
        // Older records count shields in tenths; the result is held within the field's range.
        const std::int64_t cost = static_cast<std::int64_t>(m_shieldCost) * 10;
        // A cost of 3 becomes 30; 300000000 would become 3000000000 and is held at 2147483647.
        m_shieldCost =
            cost > std::numeric_limits<std::int32_t>::max()   ? std::numeric_limits<std::int32_t>::max()
            : cost < std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::min()
                                                              : static_cast<std::int32_t>(cost);
    }
    // Marks the cost as already scaled, so writing and rereading the record does not multiply it
    // again.
    m_recordVersion = kRecordVersion;
}

void CUnitProtoRecord::SetAbility(int n)
{
    // Ability 33 is bit 1 of the high word.
    if (n >= 32 && n < 64)
        m_abilitiesHigh |= Bit(n - 32);
    else if (n >= 0 && n < 32)
        m_abilities |= Bit(n);
}

bool CUnitProtoRecord::HasAbility(int n) const
{
    if (n >= 32 && n < 64)
        return (m_abilitiesHigh & Bit(n - 32)) != 0;
    if (n >= 0 && n < 32)
        return (m_abilities & Bit(n)) != 0;
    return false;
}

bool CUnitProtoRecord::RequiresGood(std::int32_t good) const
{
    // Unused slots hold -1, so asking for -1 returns true while a slot is free.
    for (std::int32_t g : m_requiredGoods)
        if (g == good)
            return true;
    return false;
}

// m_oldOrders holds 5 standard, 9 special and 13 worker bits from the bottom up; m_oldAirMissions
// holds 5 mission and 14 summary bits. Orders 0x8022 give standard 2, special 1 and worker 2. The
// five words are overwritten and the packed ones cleared, so a second call would zero them all.
void CUnitProtoRecord::UnpackOldFields()
{
    m_standardOrders = m_oldOrders & 0x1Fu;
    m_specialActions = (m_oldOrders >> 5) & 0x1FFu;
    m_workerActions = (m_oldOrders >> 14) & 0x1FFFu;
    m_airMissions = m_oldAirMissions & 0x1Fu;
    m_actionSummary = (m_oldAirMissions >> 5) & 0x3FFFu;
    m_oldOrders = 0;
    m_oldAirMissions = 0;
}

// Run once per record: for files below 10.00 a repeat would unpack cleared words. Unpacking comes
// first because the later fixes test the words it fills.
void CUnitProtoRecord::ApplyFileVersionFixes(std::int64_t fileVersion)
{
    auto has = [](std::uint32_t word, int bit) { return (word & Bit(bit)) != 0; };
    // Only adds bits; those already set stay set whatever the condition.
    auto gainIf = [](std::uint32_t& word, std::uint32_t bits, bool cond)
    {
        if (cond)
            word |= bits;
    };
    if (fileVersion < FileVersion(10, 0))
        UnpackOldFields();
    if (fileVersion < FileVersion(2, 11))
    {
        // A reference, so the gains below land in m_actionSummary itself.
        std::uint32_t& s = m_actionSummary;
        const std::uint32_t wk = m_workerActions;
        gainIf(s, Bit(1), has(m_specialActions, 4));
        gainIf(s, Bit(2), has(wk, 0) || has(wk, 2));
        // With the line above, worker action 2 alone adds summary bits 2, 3 and 5 (0x2C).
        gainIf(s, Bit(3) | Bit(5), has(wk, 2));
        gainIf(s, Bit(4), has(wk, 3));
        gainIf(s, Bit(6), has(wk, 6));
        gainIf(s, Bit(7), has(wk, 7));
        gainIf(s, Bit(8), has(wk, 8));
        gainIf(s, Bit(9), has(wk, 10));
        gainIf(s, Bit(10) | Bit(11), has(wk, 11));
        gainIf(s, Bit(12), has(m_airMissions, 0));
        gainIf(s, Bit(13), has(m_airMissions, 4));
    }
    if (fileVersion < FileVersion(11, 0))
    {
        // Must precede the summary step below, which copies bit 6: standard order 2 sets order 6,
        // which then sets summary bit 0.
        gainIf(m_standardOrders, Bit(6), has(m_standardOrders, 2));
        gainIf(m_standardOrders, Bit(5), (m_aiStrategies & AI_EXPLORE) != 0);
        gainIf(m_specialActions, Bit(9),
               m_class == DOMAIN_LAND && m_attack > 0 && !HasAbility(ABILITY_IMMOBILE));
        gainIf(m_workerActions, Bit(13) | Bit(14) | Bit(15), (m_aiStrategies & AI_TERRAFORM) != 0);
        gainIf(m_actionSummary, Bit(0), has(m_standardOrders, 6));
        gainIf(m_actionSummary, Bit(14), has(m_workerActions, 11));
        gainIf(m_actionSummary, Bit(15), has(m_standardOrders, 4) || has(m_airMissions, 3));
    }
    // Also reaches files of exactly 11.00. In older files every unit that is not immobile gains
    // bit 5 here, so the AI_EXPLORE test above matters only for immobile ones.
    if (fileVersion < FileVersion(11, 1))
        gainIf(m_standardOrders, Bit(5), !HasAbility(ABILITY_IMMOBILE));
    if (fileVersion < FileVersion(11, 3))
        m_actionSummary |= Bit(16);
    if (fileVersion < FileVersion(11, 5) && m_bombardStrength > 0)
        m_bombardEffects = 1;
}
