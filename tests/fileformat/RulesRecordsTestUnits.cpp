// Unit types and races: record versions, absent fields, counted lists, copies.
#include "RulesRecordsTestFixtures.h"

#include <gtest/gtest.h>

using namespace rules_fixture;

namespace
{
// Cuts one written body at several lengths and reads each piece over a record already holding
// other values. This separates three outcomes for a field: read from the bytes, reset to its
// default, or left as it was before the read.
TEST(RulesRecordsUnits, ProtoShortBodiesAndRecordVersion)
{
    const Bytes body = BodyOf(Written(FilledProto()));
    // These values differ both from the defaults and from FilledProto's, so each expectation below
    // shows where a field came from. For example, m_commRange is 77 here, 9 in the body and 0 when
    // absent.
    CUnitProtoRecord prior;
    prior.m_requiresSupport = 5;
    prior.m_commRange = 77;
    prior.m_enslaveResult = 44;
    prior.m_createsCraters = 1;
    prior.m_abilitiesHigh = 9;
    prior.m_airDefence = 8;
    prior.m_commUnits.AddUnique(3);
    struct Case
    {
        std::size_t length;
        std::int32_t shieldCost, requiresSupport, commRange, enslave;
        std::size_t commUnits;
        std::uint8_t craters;
        float workRate;
        std::int32_t airDefence;
    };
    // Each 4 bytes more bring in one further field. At 202 m_requiresSupport is absent and keeps
    // the prior 5; at 206 it is read as 0. Without a record version the shield cost is taken as an
    // old unit and multiplied by ten, 23 to 230; from 210 on version 7 is present and 23 stays.
    const Case cases[] = {
        {202, 230, 5, 0, -1, 0, 0, 1.0f, 0}, // ends after the terrain array: an older record
        {206, 230, 0, 0, -1, 0, 0, 1.0f, 0}, // no record version
        {210, 23, 0, 0, -1, 0, 0, 1.0f, 0},  // version 7: the cost stays
        {214, 23, 0, 9, -1, 0, 0, 1.0f, 0},  {body.size(), 23, 0, 9, 6, 2, 1, 2.5f, 33},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        // The stated length and the bytes supplied agree, so each case is a complete but short
        // record, not a stream that breaks off.
        CByteStream s(Framed(static_cast<std::uint32_t>(c.length), body, c.length));
        CUnitProtoRecord p = prior;
        p.Read(s);
        // The 4 is the length prefix. The reader must stop at the record's end whatever it took
        // from the body, or the next record would be read from the wrong place.
        EXPECT_EQ(s.Tell(), 4 + c.length);
        EXPECT_EQ(p.m_shieldCost, c.shieldCost);
        // Expected in every case, also where the body holds no version: an upgraded record counts
        // as current, so its cost is not multiplied again later.
        EXPECT_EQ(p.m_recordVersion, 7);
        EXPECT_EQ(p.m_requiresSupport, c.requiresSupport);
        EXPECT_EQ(p.m_commRange, c.commRange);
        EXPECT_EQ(p.m_enslaveResult, c.enslave);
        EXPECT_EQ(p.m_commUnits.m_count, static_cast<std::int32_t>(c.commUnits));
        EXPECT_EQ(p.m_commUnits.m_entries.size(), c.commUnits);
        EXPECT_EQ(p.m_createsCraters, c.craters);
        EXPECT_EQ(p.m_workRate, c.workRate);
        EXPECT_EQ(p.m_airDefence, c.airDefence);
        // The prior 9 must not survive a short body: this field is reset to 0 when absent, unlike
        // m_requiresSupport.
        EXPECT_EQ(p.m_abilitiesHigh, c.length == body.size() ? 8u : 0u);
    }
    // The five action words are taken together or not at all.
    const auto partial = ReadFrom<CUnitProtoRecord>(Framed(176, body, 176));
    EXPECT_EQ(partial.m_hitPointBonus, -5);
    EXPECT_EQ(partial.m_standardOrders, CUnitProtoRecord::kDefaultStandardOrders);
    EXPECT_EQ(partial.m_specialActions, 0u);
    // The shield upgrade of an old record cannot overflow.
    CUnitProtoRecord big = FilledProto();
    // Ten times this value does not fit in 32 signed bits. The 206 byte body lacks the version, so
    // the upgrade runs and has to stop at the largest value.
    big.m_shieldCost = 0x7FFFFFF0;
    const auto old = ReadFrom<CUnitProtoRecord>(Framed(206, BodyOf(Written(big)), 206));
    EXPECT_EQ(old.m_shieldCost, 0x7FFFFFFF);
}

// A record without a work rate gets one derived from its worker actions and AI strategies: 1.0 if
// they include work that needs a rate, otherwise 0.0. Bit 1 alone gives 0.0, as do bits 11 and 12
// together, while bit 0, 2 or 16 or the terraform strategy gives 1.0.
TEST(RulesRecordsUnits, ProtoWorkRateWhenAbsent)
{
    struct Case
    {
        std::uint32_t workerActions, aiStrategies;
        float rate;
    };
    const Case cases[] = {
        {1u << 1, 0, 0.0f}, // build city only
        {1u << 2, 0, 1.0f}, // road
        {0, AI_TERRAFORM, 1.0f}, {1u << 11 | 1u << 12, 0, 0.0f}, {1u << 16, 0, 1.0f}, {1u << 0, 0, 1.0f},
    };
    for (const Case& c : cases)
    {
        CUnitProtoRecord p;
        p.m_workerActions = c.workerActions;
        p.m_aiStrategies = c.aiStrategies;
        // Matches no expected rate, so a result taken from the written value would be noticed.
        p.m_workRate = 7.0f;
        const Bytes body = BodyOf(Written(p));
        // 255 is the length with all lists empty. Each list entry would add 4 bytes and move the
        // later fields, and the cut at 243 would no longer fall after the crater byte.
        ASSERT_EQ(body.size(), 255u);
        const auto back = ReadFrom<CUnitProtoRecord>(Framed(243, body, 243)); // ends after the crater byte
        EXPECT_EQ(back.m_workRate, c.rate) << c.workerActions << " " << c.aiStrategies;
    }
}

// A count in the file may claim more entries than the record holds. The reader has to limit it to
// the bytes left, so that it neither allocates for the claimed number nor reads into the next
// record.
TEST(RulesRecordsUnits, ProtoListCountsAreBounded)
{
    struct Case
    {
        std::int32_t count;
        bool bounded;
    };
    for (const Case c : {Case{0x7FFFFFFF, true}, Case{-4, false}, Case{1000, true}})
    {
        SCOPED_TRACE(c.count);
        Bytes body = BodyOf(Written(FilledProto()));
        PutI32(body, 218, c.count); // count of m_commUnits
        CByteStream s(Framed(static_cast<std::uint32_t>(body.size()), body, body.size()));
        CUnitProtoRecord p;
        p.Read(s);
        EXPECT_EQ(s.Tell(), 4 + body.size());
        // The entries start at 222, after the 4 byte count at 218. A body of 255 + 4n bytes leaves
        // room for n + 8 whole entries and one odd byte.
        const std::size_t room = (body.size() - 222) / 4;
        EXPECT_EQ(p.m_commUnits.m_entries.size(), c.bounded ? room : 0u);
        // m_count has to follow the entries really kept, not the number found in the file.
        EXPECT_EQ(p.m_commUnits.m_count, static_cast<std::int32_t>(p.m_commUnits.m_entries.size()));
        if (c.bounded)
        {
            EXPECT_EQ(p.m_enslaveResult, -1);
        } // nothing is left for the fields after the list
    }
}

TEST(RulesRecordsUnits, ProtoSmallOperations)
{
    CUnitProtoRecord p;
    p.m_abilities = 0x5;
    // Abilities 0 to 31 are bits of m_abilities, 32 to 63 bits of m_abilitiesHigh: 35 is bit 3 of
    // the high word, 0x8.
    p.SetAbility(35);
    EXPECT_EQ(p.m_abilitiesHigh, 0x8u);
    EXPECT_EQ(p.m_abilities, 0x5u);
    p.SetAbility(31);
    EXPECT_TRUE(p.HasAbility(31) && p.HasAbility(35) && p.HasAbility(2) && !p.HasAbility(3) &&
                !p.HasAbility(36));
    // Numbers outside 0 to 63 are ignored; the value checked below holds just bits 0, 2 and 31.
    p.SetAbility(64);
    p.SetAbility(-1);
    EXPECT_FALSE(p.HasAbility(64) || p.HasAbility(-1));
    EXPECT_EQ(p.m_abilities, 0x80000005u);
    p.ClearAbilities();
    EXPECT_EQ(p.m_abilities | p.m_abilitiesHigh, 0u);

    p.m_requiredGoods = {-1, 4, -1};
    EXPECT_TRUE(p.RequiresGood(4));
    EXPECT_FALSE(p.RequiresGood(5));

    CIntList l;
    l.AddUnique(3);
    l.AddUnique(5);
    l.AddUnique(3);
    l.AddUnique(8);
    l.Remove(5);
    l.Remove(42);
    EXPECT_EQ(l.m_entries, (std::vector<std::int32_t>{3, 8}));
    EXPECT_EQ(l.m_count, 2);
    EXPECT_TRUE(l.Contains(8));
    EXPECT_FALSE(l.Contains(5));

    const CUnitProtoRecord source = FilledProto();
    CUnitProtoRecord copy;
    copy.CopyFrom(source);
    EXPECT_TRUE(copy == source);
    // The copy owns its list: adding to it must not reach the source.
    copy.m_commUnits.AddUnique(99);
    EXPECT_FALSE(source.m_commUnits.Contains(99));

    // Orders packed in two words by older files.
    p.m_standardOrders = p.m_specialActions = p.m_workerActions = p.m_airMissions = p.m_actionSummary = ~0u;
    // Standard orders take bits 0 to 4, special actions 5 to 13 and worker actions 14 to 28. The
    // top three bits are set as well and must not leak into the worker actions.
    p.m_oldOrders = 0x15u | 0x1A5u << 5 | 0x1234u << 14 | 0xE0000000u;
    // Air missions take bits 0 to 4 and the action summary starts at bit 5; the ones from bit 23
    // up must be dropped.
    p.m_oldAirMissions = 0x0Bu | 0x2A5Au << 5 | 0xFF800000u;
    p.UnpackOldFields();
    EXPECT_EQ(p.m_standardOrders, 0x15u);
    EXPECT_EQ(p.m_specialActions, 0x1A5u);
    EXPECT_EQ(p.m_workerActions, 0x1234u);
    EXPECT_EQ(p.m_airMissions, 0x0Bu);
    EXPECT_EQ(p.m_actionSummary, 0x2A5Au);
    EXPECT_EQ(p.m_oldOrders | p.m_oldAirMissions, 0u);
}

TEST(RulesRecordsUnits, ProtoFileVersionFixes)
{
    struct Case
    {
        std::int64_t version;
        bool immobileSeaUnit;
        std::uint32_t standard, special, worker, summary;
        std::int32_t bombardEffects;
    };
    // Neighbouring rows bracket the version at which a fix stops. Bombard effects become 1 at 11.4
    // but stay 0 at 11.5, and summary bit 16 is added at 11.2 but not at 11.3. Older files collect
    // the fixes of the newer ones, so the order of versions matters.
    const Case cases[] = {
        {FileVersion(12, 6), false, 0x4, 0x10, 0xDCD, 0, 0},
        {FileVersion(11, 5), false, 0x4, 0x10, 0xDCD, 0, 0},
        {FileVersion(11, 4), false, 0x4, 0x10, 0xDCD, 0, 1},
        {FileVersion(11, 3), false, 0x4, 0x10, 0xDCD, 0, 1},
        {FileVersion(11, 2), false, 0x4, 0x10, 0xDCD, 0x10000, 1},
        {FileVersion(11, 0), false, 0x24, 0x10, 0xDCD, 0x10000, 1},
        {FileVersion(10, 50), false, 0x64, 0x210, 0xEDCD, 0x1C001, 1},
        {FileVersion(10, 50), true, 0x44, 0x10, 0xEDCD, 0x1C001, 1},
        {FileVersion(2, 11), false, 0x64, 0x210, 0xEDCD, 0x1C001, 1},
        {FileVersion(2, 10), false, 0x64, 0x210, 0xEDCD, 0x1FFFF, 1},
        {FileVersion(9, 99), false, 0x64, 0x210, 0xEDCD, 0x1C001, 1}, // unpacked from the old words
    };
    for (const Case& c : cases)
    {
        // Two rows share version 10.50, so the label also names the immobile case.
        SCOPED_TRACE(std::to_string(c.version) + (c.immobileSeaUnit ? " immobile" : ""));
        CUnitProtoRecord p;
        p.m_attack = 1;
        p.m_bombardStrength = 5;
        p.m_standardOrders = 0x4;  // fortify
        p.m_specialActions = 0x10; // bombard
        p.m_workerActions = 0xDCD; // 0, 2, 3, 6, 7, 8, 10, 11
        p.m_airMissions = 0x19;    // 0, 3, 4
        p.m_aiStrategies = AI_EXPLORE | AI_TERRAFORM;
        if (c.immobileSeaUnit)
        {
            p.m_class = DOMAIN_SEA;
            p.SetAbility(ABILITY_IMMOBILE);
            p.m_aiStrategies = AI_TERRAFORM;
        }
        if (c.version < FileVersion(10, 0))
        {
            // The same orders as above in packed form, so the results match those of 10.50. The
            // 0xF0000000 put in the unpacked words has to vanish.
            p.m_oldOrders = 0x4u | 0x10u << 5 | 0xDCDu << 14;
            p.m_oldAirMissions = 0x19u;
            p.m_standardOrders = p.m_specialActions = p.m_workerActions = p.m_actionSummary = 0xF0000000u;
        }
        p.ApplyFileVersionFixes(c.version);
        EXPECT_EQ(p.m_standardOrders, c.standard);
        EXPECT_EQ(p.m_specialActions, c.special);
        EXPECT_EQ(p.m_workerActions, c.worker);
        EXPECT_EQ(p.m_actionSummary, c.summary);
        EXPECT_EQ(p.m_bombardEffects, c.bombardEffects);
    }
}

// Only a version 0 record is changed: bonus bits from 8 up move down by 8 into the flavours, and
// the version becomes 3. Versions 1 to 3 keep their bits and their number.
TEST(RulesRecordsUnits, RaceVersionUpgrade)
{
    struct Case
    {
        std::int32_t version;
        std::uint32_t bonuses, flavours;
        std::int32_t versionAfter;
    };
    const Case cases[] = {
        {0, 0x1, 0x2 | 0x10, 3}, // bit 9 to flavour 1, flavour bit 4 kept
        {1, 0x201, 0x10, 1},
        {2, 0x201, 0x10, 2},
        {3, 0x201, 0x10, 3},
    };
    for (const Case& c : cases)
    {
        CRaceRecord r;
        r.m_bonuses = 0x201;
        r.m_flavours = 0x10;
        r.m_recordVersion = c.version;
        const CRaceRecord back = ReadFrom<CRaceRecord>(Written(r));
        EXPECT_EQ(back.m_bonuses, c.bonuses) << c.version;
        EXPECT_EQ(back.m_flavours, c.flavours) << c.version;
        EXPECT_EQ(back.m_recordVersion, c.versionAfter) << c.version;
    }

    // A body that ends after the free techs is a version 0 record: the bonus bits held before
    // the read move into the flavours.
    const CRaceRecord r = FilledRace(0, 0, 0);
    CRaceRecord prior;
    prior.m_bonuses = 0x4181;
    // With no names, the two list counts before the fixed fields take 8 bytes, so the cut falls at
    // 2348 of the 2388 bytes.
    const std::size_t q = 8, freeTechsEnd = q + 2340;
    const CRaceRecord back =
        ReadFrom<CRaceRecord>(Framed(freeTechsEnd, BodyOf(Written(r)), freeTechsEnd), prior);
    EXPECT_EQ(back.m_freeTechs, r.m_freeTechs);
    // 0x4181 has bits 0, 7, 8 and 14. Bits 0 and 7 stay as 0x81; bits 8 and 14 become flavours 0
    // and 6, which is 0x41.
    EXPECT_EQ(back.m_bonuses, 0x81u);
    EXPECT_EQ(back.m_flavours, 0x41u);
    EXPECT_EQ(back.m_governorSettings, 17u);
    EXPECT_EQ(back.m_diplomacyIndex, -1);
    EXPECT_EQ(back.m_recordVersion, 3);
}

TEST(RulesRecordsUnits, RaceNameCountsFromTheFile)
{
    // 2388 fixed bytes, 76 city names of 24 and two leaders of 32: 2388 + 1824 + 64.
    EXPECT_EQ(BodyOf(Written(FilledRace(76, 2, 0))).size(), 4276u);

    struct Case
    {
        std::int32_t count;
        std::size_t names; // city names kept
        bool restEqual;
    };
    const Bytes full = BodyOf(Written(FilledRace(3, 2, 1)));
    // A count whose names are not in the record keeps empty names, never more than the rest holds.
    const Case cases[] = {{-1, 0, false}, {0x7FFFFFFF, (full.size() - 4) / 24, false}, {3, 3, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        Bytes body = full;
        PutI32(body, 0, c.count);
        CByteStream s(Framed(static_cast<std::uint32_t>(body.size()), body, body.size()));
        CRaceRecord r;
        r.Read(s);
        EXPECT_EQ(s.Tell(), 4 + body.size());
        EXPECT_EQ(r.m_cityNames.size(), c.names);
        EXPECT_EQ(r == FilledRace(3, 2, 1), c.restEqual);
        if (!c.restEqual && c.names > 0)
        {
            // Even the first name is empty although its bytes are present: the names are read as
            // one block or not at all.
            EXPECT_EQ(r.m_cityNames.front().Text(), "");
        }
    }
}

// CopyFrom is not plain assignment: it clamps the aggression to -2 to 2 and copies names only up
// to their terminator, zeroing the rest.
TEST(RulesRecordsUnits, RaceCopyAndAccessors)
{
    CRaceRecord source = FilledRace(2, 1, 1);
    source.m_name.raw[10] = 'Z'; // bytes after the terminator
    source.m_cityNames[1].raw[20] = 'Q';
    for (const auto& [aggression, clamped] : {std::pair{5, 2}, std::pair{-9, -2}, std::pair{1, 1}})
    {
        source.m_aggression = aggression;
        CRaceRecord copy;
        copy.CopyFrom(source);
        EXPECT_EQ(copy.m_aggression, clamped);
        EXPECT_EQ(copy.m_name.Text(), source.m_name.Text());
        EXPECT_EQ(copy.m_name.raw[10], '\0');
        EXPECT_EQ(copy.m_cityNames[1].raw[20], '\0');
        EXPECT_EQ(copy.m_cityNames[1].Text(), "city 1");
        // Assigning these three members restores what CopyFrom altered. Equality afterwards shows
        // that it changed no other compared field.
        copy.m_aggression = source.m_aggression;
        copy.m_name = source.m_name;
        copy.m_cityNames = source.m_cityNames;
        EXPECT_TRUE(copy == source);
    }

    EXPECT_TRUE(source.HasFlag(7));
    // Flag numbers outside 0 to 31 must answer false; shifting a 32-bit value by them would be
    // undefined.
    EXPECT_FALSE(source.HasFlag(1) || source.HasFlag(32) || source.HasFlag(-1));
    EXPECT_EQ(source.GetFreeTech(3), 5);
    EXPECT_EQ(source.GetFreeTech(4), -1);
    EXPECT_EQ(source.GetLeaderTitle(), "Title");
}
} // namespace
