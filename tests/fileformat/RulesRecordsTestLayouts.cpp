// Goods, world sizes, basic rules, unit types, races and terrain: each record's bytes laid out by
// hand, its defaults, and the record cut at its field boundaries over two prior records.
#include "CodePage.h"
#include "FlavorTable.h"
#include "RulesRecordsTestFilled.h"

#include <gtest/gtest.h>

#include <bit>
#include <tuple>

using namespace rules_fixture;

namespace
{
// Layout s = 1 is the filled record of the fixtures; s = 2 shifts every number by 1000 and marks
// every text, and is read to give a second prior record.
std::int64_t Shift(int s)
{
    // Layout 1 adds 0 and layout 2 adds 1000, so a value kept from the second prior stands apart
    // from the one in the stream: 1160 against 160.
    return (s - 1) * 1000;
}
std::string Mark(const char* text, int s)
{
    // Layout 1 must keep its texts as they are, since its bytes are compared with those of the
    // filled record.
    return s == 1 ? std::string(text) : Seeded(text, s);
}
template <class R> R Prior(const Body& layout)
{
    // The hand-written bytes pass through the reader, so the prior holds what a full read of that
    // layout gives, not a copy of the numbers typed in the layout function.
    return ReadFrom<R>(layout.Framed());
}

// ---- GOOD -------------------------------------------------------------------------------------

Body GoodLayout(int s = 1)
{
    // Offsets: name 0, key 24, type 56, appearance ratio 60, disappearance probability 64, icon
    // 68, prerequisite 72, bonuses 76, end 88. The integers below follow the same order as the
    // assignments in FilledGood.
    const std::int64_t k = Shift(s);
    Body b;
    b.Text(Mark("铁", s), 24).Text(Mark("GOOD_Iron", s), 32);
    for (std::int64_t v : {2, 160, 1250, 7, 12, -2, 3, 4})
        b.I32(v + k);
    return b;
}

// Each entry copies one unit of reading from src to d, in disk order. A cut listed with k fields
// expects the prior record with the first k entries taken from the stream, so the order and
// grouping here must match the reader.
std::vector<Take<CGoodRecord>> GoodFields()
{
    using R = CGoodRecord;
    return {TAKE(R, m_name),
            TAKE(R, m_quendexKey),
            TAKE(R, m_type),
            TAKE(R, m_appearanceRatio),
            TAKE(R, m_disappearanceProbability),
            TAKE(R, m_icon),
            TAKE(R, m_prerequisiteTech),
            [](R& d, const R& src)
            {
                // These twelve bytes make a single entry, the eighth, so the cuts at 80 and 87,
                // which fall inside them, still expect 7.
                d.m_foodBonus = src.m_foodBonus;
                d.m_shieldBonus = src.m_shieldBonus;
                d.m_commerceBonus = src.m_commerceBonus;
            }};
}

TEST(RulesRecordsLayouts, GoodLayoutDefaultsAndCuts)
{
    using R = CGoodRecord;
    ExpectLayout(FilledGood(), GoodLayout(1), 88);
    const R d;
    EXPECT_EQ(d.m_name.Text(), "Good Name");
    EXPECT_TRUE(d.m_quendexKey.IsEmpty());
    EXPECT_EQ(d.m_type, CGoodRecord::GOOD_BONUS);
    EXPECT_EQ(d.m_prerequisiteTech, -1);
    for (std::int32_t n : {d.m_appearanceRatio, d.m_disappearanceProbability, d.m_icon, d.m_foodBonus,
                           d.m_shieldBonus, d.m_commerceBonus})
        EXPECT_EQ(n, 0);

    // The three bonuses are read together or not at all.
    const std::vector<Cut<R>> cuts = {{0, 0},  {3, 0},  {24, 1}, {56, 2}, {58, 2}, {60, 3},  {64, 4}, {68, 5},
                                      {72, 6}, {76, 7}, {80, 7}, {87, 7}, {88, 8}, {100, 8}};
    // Over a default record a missing field looks the same whether it was kept or reset. The
    // second prior holds other values, so there the two outcomes differ.
    for (const R& prior : {R(), Prior<R>(GoodLayout(2))})
        ExpectCuts(GoodLayout(1), FilledGood(), prior, GoodFields(), cuts);

    // Type 1 is a luxury and type 2 strategic, while 0 and 3 are neither. The 3 matters because it
    // has the bits of both 1 and 2: the predicates must compare whole values, not test bits.
    for (const auto& [type, luxuryOrStrategic, luxury, strategic] :
         {std::tuple{0, false, false, false}, std::tuple{1, true, true, false}, std::tuple{2, true, false, true},
          std::tuple{3, false, false, false}})
    {
        R g;
        g.m_type = type;
        EXPECT_EQ(g.IsLuxuryOrStrategic(), luxuryOrStrategic) << type;
        EXPECT_EQ(g.IsLuxury(), luxury) << type;
        EXPECT_EQ(g.IsStrategic(), strategic) << type;
    }
}

// ---- WSIZ -------------------------------------------------------------------------------------

Body WorldSizeLayout(int s = 1)
{
    // Offsets: optimal cities 0, tech rate 4, reserved bytes 8, name 32, height 64, start distance
    // 68, player count 72, width 76, end 80.
    const std::int64_t k = Shift(s);
    Body b;
    b.I32(24 + k).I32(640 + k);
    // The second layout moves the block up by one, to A1 through B8 hex, because the shift of 1000
    // used for the integers does not fit a byte.
    for (int i = 0; i < 24; ++i)
        b.U8(static_cast<std::uint8_t>(0xA0 + i + s - 1));
    b.Text(Mark("巨大", s), 32);
    for (std::int64_t v : {180, 14, 16, 160})
        b.I32(v + k);
    return b;
}

std::vector<Take<CWorldSizeRecord>> WorldSizeFields()
{
    using R = CWorldSizeRecord;
    return {TAKE(R, m_optimalCities), TAKE(R, m_techRate),    TAKE(R, m_reserved),    TAKE(R, m_name),
            TAKE(R, m_height),        TAKE(R, m_startDistance), TAKE(R, m_playerCount), TAKE(R, m_width)};
}

TEST(RulesRecordsLayouts, WorldSizeLayoutDefaultsAndCuts)
{
    using R = CWorldSizeRecord;
    ExpectLayout(FilledWorldSize(), WorldSizeLayout(1), 80);
    const R d;
    EXPECT_EQ(d.m_optimalCities, 16);
    EXPECT_EQ(d.m_techRate, 1000);
    for (std::uint8_t b : d.m_reserved)
        EXPECT_EQ(b, 0);
    EXPECT_TRUE(d.m_name.IsEmpty());
    EXPECT_EQ(d.m_height, 100);
    EXPECT_EQ(d.m_startDistance, 1);
    EXPECT_EQ(d.m_playerCount, 8);
    EXPECT_EQ(d.m_width, 100);

    const std::vector<Cut<R>> cuts = {{0, 0},  {3, 0},  {4, 1},  {8, 2},  {32, 3}, {64, 4},
                                      {68, 5}, {72, 6}, {76, 7}, {79, 7}, {80, 8}, {96, 8}};
    // The cut at 79 leaves the width one byte short, and it then counts as missing: the prior's
    // width, 100 or 1160, is expected instead of a value made of three bytes.
    for (const R& prior : {R(), Prior<R>(WorldSizeLayout(2))})
        ExpectCuts(WorldSizeLayout(1), FilledWorldSize(), prior, WorldSizeFields(), cuts);
}

// ---- RULE -------------------------------------------------------------------------------------

// Three spaceship parts and two culture levels; the 48 single integers count up from 100.
Body RulesLayout(int s = 1)
{
    const std::int64_t k = Shift(s);
    Body b;
    b.Text(Mark("城镇", s), 32).Text(Mark("城市", s), 32).Text(Mark("大都市", s), 32);
    // The part count stays 3 in both layouts, as the level count below stays 2. Shifted to 1003,
    // it would make the reader take the integers that follow for quantities.
    b.I32(3).I32(1 + k).I32(2 + k).I32(3 + k);
    for (std::int64_t v = 100; v <= 132; ++v) // advanced barbarians .. celebration minimum
        b.I32(v + k);
    for (std::int64_t v = 133; v <= 139; ++v) // three defences, three maximum sizes, walls
        b.I32(v + k);
    b.I32(2).Text(Mark("level 0", s), 64).Text(Mark("level 1", s), 64);
    for (std::int64_t v = 140; v <= 147; ++v) // culture step .. upgrade cost
        b.I32(v + k);
    return b;
}

// Entry 1 is the names and 2 the quantities, 3 to 35 are the single integers up to the celebration
// minimum, 36 and 37 are groups of three, 38 is the walls, 39 the culture level names, and 40 to
// 47 the integers after them.
std::vector<Take<CRulesRecord>> RulesFields()
{
    using R = CRulesRecord;
    std::vector<Take<R>> f = {TAKE(R, m_levelNames), TAKE(R, m_partQuantities), TAKE(R, m_advancedBarbarianUnit),
                              TAKE(R, m_basicBarbarianUnit), TAKE(R, m_barbarianSeaUnit), TAKE(R, m_citiesPerArmy),
                              TAKE(R, m_riotChance), TAKE(R, m_conscriptionPenalty), TAKE(R, m_shieldValue),
                              TAKE(R, m_fortressDefence), TAKE(R, m_citizensPerHappyFace), TAKE(R, m_reserved1),
                              TAKE(R, m_reserved2), TAKE(R, m_forestShields), TAKE(R, m_hurryGoldPerShield),
                              TAKE(R, m_shieldsPerCitizen), TAKE(R, m_defaultDifficulty),
                              TAKE(R, m_battleCreatedUnit), TAKE(R, m_armyUnit), TAKE(R, m_buildingDefence),
                              TAKE(R, m_citizenDefence), TAKE(R, m_defaultMoneyResource),
                              TAKE(R, m_airInterceptChance), TAKE(R, m_spyInterceptChance),
                              TAKE(R, m_startingTreasury), TAKE(R, m_reserved3), TAKE(R, m_foodPerCitizen),
                              TAKE(R, m_riverDefence), TAKE(R, m_hurryPenalty), TAKE(R, m_startingExplorer),
                              TAKE(R, m_capturedUnit), TAKE(R, m_roadMovementRate), TAKE(R, m_startingUnit1),
                              TAKE(R, m_startingUnit2), TAKE(R, m_celebrationMinimum)};
    // The three defences count as one entry, and so do the three sizes below. That is why the cut
    // at 256 expects 36 fields and the one at 268 expects 37, although three integers lie between
    // them.
    f.push_back([](R& d, const R& src)
                {
                    d.m_townDefence = src.m_townDefence;
                    d.m_cityDefence = src.m_cityDefence;
                    d.m_metropolisDefence = src.m_metropolisDefence;
                });
    f.push_back([](R& d, const R& src)
                {
                    d.m_level1MaxSize = src.m_level1MaxSize;
                    d.m_level2MaxSize = src.m_level2MaxSize;
                    d.m_level3MaxSize = src.m_level3MaxSize;
                });
    // The culture level names sit in the middle of this run because on disk their count and texts
    // separate the walls defence from the culture step.
    for (Take<R> t : std::initializer_list<Take<R>>{
             TAKE(R, m_wallsDefence), TAKE(R, m_cultureLevelNames), TAKE(R, m_cultureLevelStep),
             TAKE(R, m_borderFactor), TAKE(R, m_futureTechValue), TAKE(R, m_goldenAgeDuration),
             TAKE(R, m_maxResearchTime), TAKE(R, m_minResearchTime), TAKE(R, m_flagUnit), TAKE(R, m_upgradeCost)})
        f.push_back(t);
    return f;
}

TEST(RulesRecordsLayouts, RulesLayoutDefaultsAndCuts)
{
    using R = CRulesRecord;
    // The 296 fixed bytes are 96 of names, two counts and 48 integers: 96 + 8 + 192. Three parts
    // add 12 and two levels add 128, which makes 436.
    ExpectLayout(FilledRules(3, 2), RulesLayout(1), 296 + 4 * 3 + 64 * 2);
    // The cut table below counts in these entries, so one added or lost would shift its numbers.
    // Stopping here keeps that from appearing as a row of unrelated failures.
    ASSERT_EQ(RulesFields().size(), 47u);

    const R d;
    for (const auto& n : d.m_levelNames)
        EXPECT_TRUE(n.IsEmpty());
    EXPECT_TRUE(d.m_partQuantities.empty());
    EXPECT_TRUE(d.m_cultureLevelNames.empty());
    for (std::int32_t unit : {d.m_advancedBarbarianUnit, d.m_basicBarbarianUnit, d.m_barbarianSeaUnit,
                              d.m_battleCreatedUnit, d.m_armyUnit, d.m_defaultMoneyResource, d.m_startingExplorer,
                              d.m_capturedUnit, d.m_startingUnit1, d.m_startingUnit2, d.m_flagUnit})
        EXPECT_EQ(unit, -1);
    for (std::int32_t one : {d.m_citiesPerArmy, d.m_shieldValue, d.m_citizensPerHappyFace, d.m_hurryGoldPerShield,
                             d.m_shieldsPerCitizen, d.m_foodPerCitizen, d.m_roadMovementRate, d.m_cultureLevelStep,
                             d.m_borderFactor, d.m_maxResearchTime, d.m_minResearchTime, d.m_upgradeCost})
        EXPECT_EQ(one, 1);
    for (std::int32_t zero :
         {d.m_riotChance, d.m_conscriptionPenalty, d.m_fortressDefence, d.m_reserved1, d.m_reserved2,
          d.m_forestShields, d.m_defaultDifficulty, d.m_buildingDefence, d.m_citizenDefence,
          d.m_airInterceptChance, d.m_spyInterceptChance, d.m_startingTreasury, d.m_reserved3, d.m_riverDefence,
          d.m_hurryPenalty, d.m_celebrationMinimum, d.m_townDefence, d.m_cityDefence, d.m_metropolisDefence,
          d.m_level1MaxSize, d.m_level2MaxSize, d.m_level3MaxSize, d.m_wallsDefence, d.m_futureTechValue,
          d.m_goldenAgeDuration})
        EXPECT_EQ(zero, 0);

    // Offsets: names 0, part count 96, quantities 100, single integers 112, defences 244, maximum
    // sizes 256, walls 268, culture count 272, culture names 276, culture step 404, end 436.
    const std::vector<Cut<R>> cuts = {
        {0, 0},
        {95, 0},
        {96, 1},
        // the count is read, its quantities are not there: that many zero quantities
        {100, 1, [](R& e) { e.m_partQuantities.assign(3, 0); }},
        {112, 2},
        {116, 3},
        {243, 34},
        {244, 35},
        {256, 36},
        {268, 37},
        {272, 38},
        // a culture count whose names are not there: no culture levels
        {276, 38, [](R& e) { e.m_cultureLevelNames.clear(); }},
        {404, 39},
        {408, 40},
        {432, 46},
        {436, 47},
        {460, 47},
    };
    // The cut at 100 behaves differently for the two priors: over the default record the empty
    // part list must grow to three zeros, over the second one the kept 1001, 1002 and 1003 must
    // give way to them.
    for (const R& prior : {R(), Prior<R>(RulesLayout(2))})
        ExpectCuts(RulesLayout(1), FilledRules(3, 2), prior, RulesFields(), cuts);
}

TEST(RulesRecordsLayouts, RulesNoPartsNoLevelsAndTooManyParts)
{
    // 296 bytes, no parts and no culture levels: every fixed field.
    Body empty;
    // With a part count of 0 the fixed integers follow at once, giving 96 + 4 + 160 + 4 + 32
    // bytes.
    empty.Text("a", 32).Text("b", 32).Text("c", 32).I32(0);
    for (std::int64_t v = 100; v <= 139; ++v)
        empty.I32(v);
    empty.I32(0);
    for (std::int64_t v = 140; v <= 147; ++v)
        empty.I32(v);
    ASSERT_EQ(empty.Size(), 296u);
    // The single integers do not depend on the two counts, so they are still 100 to 147 and match
    // the loops above; just the three names need replacing.
    CRulesRecord expected = FilledRules(0, 0);
    expected.m_levelNames[0].SetText("a");
    expected.m_levelNames[1].SetText("b");
    expected.m_levelNames[2].SetText("c");
    // The prior record has three parts and two levels, so equality requires that a stored count of
    // 0 empties both lists instead of leaving them alone.
    EXPECT_TRUE(ReadFrom<CRulesRecord>(empty.Framed(), FilledRules(3, 2)) == expected);
    EXPECT_EQ(Written(expected), empty.Framed());

    // 150 parts on disk: the first 100 are kept, the rest skipped, and what follows is in place.
    Body many;
    many.Text("a", 32).Text("b", 32).Text("c", 32).I32(150);
    // Part i holds 1000 + i, so the last one kept is 1099 and the first one skipped 1100. If the
    // reader did not step over the remaining 50, that 1100 would turn up as the advanced barbarian
    // unit, where 100 is expected.
    for (int i = 0; i < 150; ++i)
        many.I32(1000 + i);
    for (std::int64_t v = 100; v <= 139; ++v)
        many.I32(v);
    many.I32(0);
    for (std::int64_t v = 140; v <= 147; ++v)
        many.I32(v);
    const CRulesRecord r = ReadFrom<CRulesRecord>(many.Framed());
    ASSERT_EQ(r.m_partQuantities.size(), 100u);
    EXPECT_EQ(r.m_partQuantities.front(), 1000);
    EXPECT_EQ(r.m_partQuantities.back(), 1099);
    EXPECT_EQ(r.m_advancedBarbarianUnit, 100);
    EXPECT_EQ(r.m_wallsDefence, 139);
    EXPECT_EQ(r.m_upgradeCost, 147);
}

// ---- PRTO -------------------------------------------------------------------------------------

// Two communicating units, one stealth target, three communicating buildings.
Body ProtoLayout(int s = 1, std::int32_t recordVersion = 7)
{
    const std::int64_t k = Shift(s);
    Body b;
    b.I32(1 + k).Text(Mark("步兵", s), 32).Text(Mark("PRTO_Infantry", s), 32);
    for (std::int64_t v = 20; v <= 32; ++v) // bombard strength .. upgrade to
        b.I32(v + k);
    b.I32(4 + k).I32(5 + k).I32(-1 + k);
    for (std::int64_t v : {0x40000003, 0x1003, 0x00FF00FF, 0x11, 0x22})
        b.I32(v + k);
    b.I32(1 + k).I32(3 + k).I32(-5 + k);
    for (std::int64_t v : {0x7F, 0x3C00FF, 0x1FFFF, 0x1F, 0x1FFFF})
        b.I32(v + k);
    b.I32(1 + k);
    // Layout 1 gives 0, 1, 0, 1 and so on, and layout 2 the reverse, so each of the fourteen bytes
    // differs between the two.
    for (int t = 0; t < 14; ++t)
        b.U8(static_cast<std::uint8_t>((t + s - 1) % 2));
    // The record version goes in as given, without the shift, since it decides how the reader
    // takes the shield cost. The tests pass 0, 6, 7 and 8 through this parameter.
    b.I32(0 + k).I32(recordVersion).I32(9 + k);
    // A list is its version, its count and then the entries. Version and count are not shifted;
    // the two units here take 4 + 4 + 8 = 16 bytes, from 214 to 230.
    b.I32(1).I32(2).I32(1 + k).I32(2 + k);
    b.I32(6 + k);
    b.I32(1).I32(1).I32(7 + k);
    b.I32(1).I32(3).I32(8 + k).I32(9 + k).I32(10 + k);
    b.U8(static_cast<std::uint8_t>(s == 1));
    // The float is stored as its raw 32 bits. Both 2.5 and 1002.5 have exact float forms, so no
    // rounding enters the comparison.
    b.I32(std::bit_cast<std::uint32_t>(2.5f + static_cast<float>(k)));
    b.I32(8 + k).I32(33 + k);
    return b;
}

std::vector<Take<CUnitProtoRecord>> ProtoFields()
{
    using R = CUnitProtoRecord;
    // The five action words form one entry, the 26th, so the cut at 164 expects 25 fields and the
    // one at 184 expects 26. The record version is the 30th entry, which is what the k < 30 in
    // ProtoAbsent refers to.
    return {TAKE(R, m_zoneOfControl),  TAKE(R, m_name),           TAKE(R, m_quendexKey),
            TAKE(R, m_bombardStrength), TAKE(R, m_bombardRange),  TAKE(R, m_capacity),
            TAKE(R, m_shieldCost),     TAKE(R, m_defence),        TAKE(R, m_iconIndex),
            TAKE(R, m_attack),         TAKE(R, m_operationalRange), TAKE(R, m_populationCost),
            TAKE(R, m_rateOfFire),     TAKE(R, m_movement),       TAKE(R, m_requiredTech),
            TAKE(R, m_upgradeTo),      TAKE(R, m_requiredGoods),  TAKE(R, m_abilities),
            TAKE(R, m_aiStrategies),   TAKE(R, m_availableTo),    TAKE(R, m_oldOrders),
            TAKE(R, m_oldAirMissions), TAKE(R, m_class),          TAKE(R, m_strategyOwner),
            TAKE(R, m_hitPointBonus),
            [](R& d, const R& src)
            {
                d.m_standardOrders = src.m_standardOrders;
                d.m_specialActions = src.m_specialActions;
                d.m_workerActions = src.m_workerActions;
                d.m_airMissions = src.m_airMissions;
                d.m_actionSummary = src.m_actionSummary;
            },
            TAKE(R, m_bombardEffects), TAKE(R, m_ignoreMoveCost), TAKE(R, m_requiresSupport),
            TAKE(R, m_recordVersion),  TAKE(R, m_commRange),      TAKE(R, m_commUnits),
            TAKE(R, m_enslaveResult),  TAKE(R, m_stealthTargets), TAKE(R, m_commBuildings),
            TAKE(R, m_createsCraters), TAKE(R, m_workRate),       TAKE(R, m_abilitiesHigh),
            TAKE(R, m_airDefence)};
}

// What the reader gives the fields after the first k when the body ends: the values of their own,
// the work rate from the worker actions, and shields times ten without a record version.
void ProtoAbsent(CUnitProtoRecord& e, std::size_t k)
{
    // This applies whether or not the cost itself was read. Cut at 206, the 23 from the stream
    // becomes 230; cut at 4 over the second prior, the kept 1023 becomes 10230.
    if (k < 30)
        e.m_shieldCost *= 10;
    // No condition here, because the record ends up at 7 whatever the stream held or left out.
    e.m_recordVersion = 7;
    // From here on, apart from the work rate, a missing field takes a fixed value and the prior's
    // is dropped: the range of 1009 in the second prior becomes 0.
    if (k < 31)
        e.m_commRange = 0;
    if (k < 32)
        e.m_commUnits.Clear();
    if (k < 33)
        e.m_enslaveResult = -1;
    if (k < 34)
        e.m_stealthTargets.Clear();
    if (k < 35)
        e.m_commBuildings.Clear();
    if (k < 36)
        e.m_createsCraters = 0;
    if (k < 37)
    {
        // Bits 1, 11 and 12 are left out, so the mask is 1E7FD hex; worker actions made up of just
        // those three bits do not count as worker jobs.
        std::uint32_t workerJobs = 1u << 0;
        for (int bit : {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16})
            workerJobs |= 1u << bit;
        // Both words are taken from the expected record after the cut. Cut at 4 over a default
        // record they are 0 and the rate is 0.0, although a new record has 1.0. Cut at 267, the
        // strategies 1003 hex have bit 12 set and the rate is 1.0.
        const bool worker = (e.m_aiStrategies & (1u << 12)) != 0 || (e.m_workerActions & workerJobs) != 0;
        e.m_workRate = worker ? 1.0f : 0.0f;
    }
    if (k < 38)
        e.m_abilitiesHigh = 0;
    if (k < 39)
        e.m_airDefence = 0;
}

TEST(RulesRecordsLayouts, ProtoLayoutDefaultsAndCuts)
{
    using R = CUnitProtoRecord;
    // The fixed part is 255 bytes, list versions and counts included; the six list entries add 24,
    // which gives 279.
    ExpectLayout(FilledProto(), ProtoLayout(1), 255 + 4 * (2 + 1 + 3));
    ASSERT_EQ(ProtoFields().size(), 39u);

    const R d;
    EXPECT_EQ(d.m_name.Text(), "New Proto");
    EXPECT_EQ(d.m_movement, 1);
    EXPECT_EQ(d.m_requiredTech, -1);
    EXPECT_EQ(d.m_upgradeTo, -1);
    EXPECT_EQ(d.m_requiredGoods, (std::array<std::int32_t, 3>{-1, -1, -1}));
    EXPECT_EQ(d.m_strategyOwner, -1);
    EXPECT_EQ(d.m_standardOrders, 0x0FFFFFFFu);
    EXPECT_EQ(d.m_requiresSupport, 1);
    EXPECT_EQ(d.m_recordVersion, 7);
    EXPECT_EQ(d.m_enslaveResult, -1);
    EXPECT_EQ(d.m_workRate, 1.0f);
    for (const CIntList* l : {&d.m_commUnits, &d.m_stealthTargets, &d.m_commBuildings})
    {
        EXPECT_EQ(l->m_version, 1);
        EXPECT_EQ(l->m_count, 0);
        EXPECT_TRUE(l->m_entries.empty());
    }
    for (std::int32_t zero : {d.m_zoneOfControl, d.m_bombardStrength, d.m_shieldCost, d.m_attack, d.m_class,
                              d.m_hitPointBonus, d.m_bombardEffects, d.m_commRange, d.m_airDefence})
        EXPECT_EQ(zero, 0);
    // The OR of the words is 0 just when each word is 0, so one comparison covers the eight masks.
    EXPECT_EQ(d.m_abilities | d.m_aiStrategies | d.m_availableTo | d.m_specialActions | d.m_workerActions |
                  d.m_airMissions | d.m_actionSummary | d.m_abilitiesHigh,
              0u);

    // Offsets: names 4 and 36, integers 68, goods 120, masks 132, class 152, actions 164, bombard
    // effects 184, terrain bytes 188, support 202, version 206, range 210, lists 214 / 230 enslave /
    // 234 / 246, craters 266, work rate 267, abilities 271, air defence 275, end 279.
    const std::vector<Cut<R>> cuts = {
        {0, 0},    {4, 1},    {36, 2},   {68, 3},   {72, 4},   {120, 16}, {132, 17}, {152, 22},
        {164, 25}, {184, 26}, {188, 27}, {202, 28}, {206, 29}, {210, 30}, {214, 31}, {230, 32},
        {234, 33}, {246, 34}, {266, 35}, {267, 36}, {271, 37}, {275, 38}, {279, 39}, {300, 39},
    };
    // ProtoAbsent is passed because the missing tail fields get values of their own here; the
    // goods and world sizes need no such step, as their missing fields stay at the prior's.
    for (const R& prior : {R(), Prior<R>(ProtoLayout(2))})
        ExpectCuts(ProtoLayout(1), FilledProto(), prior, ProtoFields(), cuts, ProtoAbsent);

    // Records below version 7 count shields in tenths; version 7 and above keep them.
    for (const auto& [version, shields] : {std::pair{0, 230}, std::pair{6, 230}, std::pair{7, 23}, std::pair{8, 23}})
    {
        const R p = ReadFrom<R>(ProtoLayout(1, version).Framed());
        EXPECT_EQ(p.m_shieldCost, shields) << version;
        EXPECT_EQ(p.m_recordVersion, 7) << version;
    }
}

TEST(RulesRecordsLayouts, ProtoWorkRateKeepsItsBytes)
{
    // Whatever four bytes the work rate holds, the record equals itself and writes them back.
    for (std::uint32_t bits : {0x7FC00001u, 0xFFFFFFFFu, 0x80000000u, 0x00000001u})
    {
        Bytes body = ProtoLayout(1).Data();
        // 267 is the work rate's offset as long as the lists hold two, one and three entries;
        // other counts would move it.
        PutI32(body, 267, static_cast<std::int32_t>(bits));
        // The length matches the body again, so the frame is complete and can be compared byte for
        // byte with what Written returns.
        const Bytes framed = Framed(static_cast<std::uint32_t>(body.size()), body, body.size());
        const CUnitProtoRecord p = ReadFrom<CUnitProtoRecord>(framed);
        EXPECT_TRUE(p == p) << bits;
        EXPECT_EQ(Written(p), framed) << bits;
        EXPECT_FALSE(p == FilledProto()) << bits;
    }
    CUnitProtoRecord zero = FilledProto(), minusZero = FilledProto();
    zero.m_workRate = 0.0f;
    minusZero.m_workRate = -0.0f;
    // The two rates differ in the sign bit alone and are equal as floats, yet the records must
    // count as different, since they write different bytes.
    EXPECT_FALSE(zero == minusZero);
    EXPECT_TRUE(zero.m_workRate == 0.0f);
    EXPECT_EQ(static_cast<float>(FilledProto().m_workRate), 2.5f);
}

// ---- RACE -------------------------------------------------------------------------------------

// Three city names, two military leaders, one scientific leader.
Body RaceLayout(int s = 1)
{
    // The three name lists have their own counts in front: 3 at offset 0, 2 at 76 and 1 at 2520.
    // They stay unshifted because the reader takes its number of texts from them.
    const std::int64_t k = Shift(s);
    Body b;
    b.I32(3);
    for (int i = 0; i < 3; ++i)
        b.Text(Mark(("city " + std::to_string(i)).c_str(), s), 24);
    b.I32(2);
    for (int i = 0; i < 2; ++i)
        b.Text(Mark(("general " + std::to_string(i)).c_str(), s), 32);
    b.Text(Mark("Leader", s), 32).Text(Mark("Title", s), 24).Text(Mark("RACE_Test", s), 32);
    b.Text(Mark("Testish", s), 40).Text(Mark("测试", s), 40).Text(Mark("Testers", s), 40);
    // The direction is the outer loop, so the four forward paths come first and the four reverse
    // ones after them. At 260 bytes a path, each group takes 1040 bytes, which puts the second at
    // 1392.
    for (const char* dir : {"fwd", "rev"})
        for (int e = 0; e < 4; ++e)
            b.Text(Mark(("Art\\Leaders\\" + std::string(dir) + std::to_string(e) + ".flc").c_str(), s), 260);
    for (std::int64_t v = 1; v <= 9; ++v) // culture group .. alternate colour
        b.I32(v + k);
    b.I32(3 + k).I32(4 + k).I32(-1 + k).I32(5 + k);
    for (std::int64_t v : {0x81, 0x7F, 0x10, 0x4000, 1, 12, 0x45})
        b.I32(v + k);
    // The version stays 3 in both layouts, so reading the second prior moves no bonus bits: its
    // bonus word, 469 hex, keeps bit 10.
    b.I32(3).I32(17 + k);
    b.I32(1).Text(Mark("scholar 0", s), 32);
    return b;
}

std::vector<Take<CRaceRecord>> RaceFields()
{
    using R = CRaceRecord;
    // The bonuses are entry 21, the flavours 27 and the version 28. A cut can therefore take the
    // bonuses from the stream and still lack the version, which is the case RaceAbsent handles.
    return {TAKE(R, m_cityNames),           TAKE(R, m_militaryLeaders), TAKE(R, m_leaderName),
            TAKE(R, m_leaderTitle),         TAKE(R, m_quendexKey),      TAKE(R, m_adjective),
            TAKE(R, m_name),                TAKE(R, m_noun),            TAKE(R, m_eraForwardFiles),
            TAKE(R, m_eraReverseFiles),     TAKE(R, m_cultureGroup),    TAKE(R, m_leaderGender),
            TAKE(R, m_nounGender),          TAKE(R, m_aggression),      TAKE(R, m_raceNumber),
            TAKE(R, m_shunnedGovernment),   TAKE(R, m_favouriteGovernment), TAKE(R, m_defaultColour),
            TAKE(R, m_alternateColour),     TAKE(R, m_freeTechs),       TAKE(R, m_bonuses),
            TAKE(R, m_governorSettings),    TAKE(R, m_buildNever),      TAKE(R, m_buildOften),
            TAKE(R, m_plurality),           TAKE(R, m_kingUnit),        TAKE(R, m_flavours),
            TAKE(R, m_recordVersion),       TAKE(R, m_diplomacyIndex),  TAKE(R, m_scientificLeaders)};
}

// Without a record version the record is version 0: its bonus bits 8..14 become flavours 0..6.
void RaceAbsent(CRaceRecord& e, std::size_t k)
{
    // With 28 or more entries read, the version came from the stream, where the layout holds 3,
    // and nothing is converted.
    if (k >= 28)
        return;
    // This has to run before the next line clears the bits. In the second prior the bonuses are
    // 469 hex: bit 10 becomes flavour bit 2, and 69 hex stays. The filled record's 81 hex has none
    // of these bits and passes unchanged.
    e.m_flavours |= (e.m_bonuses >> 8) & 0x7Fu;
    e.m_bonuses &= ~0x7F00u;
    e.m_recordVersion = 3;
}

TEST(RulesRecordsLayouts, RaceLayoutDefaultsAndCuts)
{
    using R = CRaceRecord;
    // 2388 fixed bytes, with 72 for the cities, 64 for the military leaders and 32 for the
    // scientific one, make 2556.
    ExpectLayout(FilledRace(3, 2, 1), RaceLayout(1), 2388 + 24 * 3 + 32 * 2 + 32);
    ASSERT_EQ(RaceFields().size(), 30u);

    const R d;
    EXPECT_TRUE(d.m_cityNames.empty() && d.m_militaryLeaders.empty() && d.m_scientificLeaders.empty());
    EXPECT_TRUE(d.m_name.IsEmpty() && d.m_noun.IsEmpty() && d.m_adjective.IsEmpty() && d.m_leaderName.IsEmpty());
    EXPECT_EQ(d.m_cultureGroup, -1);
    EXPECT_EQ(d.m_shunnedGovernment, -1);
    EXPECT_EQ(d.m_favouriteGovernment, -1);
    EXPECT_EQ(d.m_freeTechs, (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(d.m_governorSettings, 17u);
    EXPECT_EQ(d.m_kingUnit, -1);
    EXPECT_EQ(d.m_recordVersion, 3); // a new record has the current version
    EXPECT_EQ(d.m_diplomacyIndex, -1);
    for (std::int32_t zero : {d.m_leaderGender, d.m_nounGender, d.m_aggression, d.m_raceNumber, d.m_defaultColour,
                              d.m_alternateColour, d.m_plurality})
        EXPECT_EQ(zero, 0);
    EXPECT_EQ(d.m_bonuses | d.m_buildNever | d.m_buildOften | d.m_flavours, 0u);

    // Offsets: military count 76, leader name 144, title 176, key 200, adjective 232, name 272,
    // noun 312, files 352 and 1392, integers 2432, free techs 2468, words 2484, version 2512,
    // diplomacy 2516, scientific count 2520, end 2556.
    const std::vector<Cut<R>> cuts = {
        {0, 0},
        // a count whose names are not there leaves an empty list
        {4, 0, [](R& e) { e.m_cityNames.clear(); }},
        {76, 1},
        {144, 2},
        {176, 3},
        {200, 4},
        {232, 5},
        {272, 6},
        {312, 7},
        {352, 8},
        {1392, 9},
        {2432, 10},
        {2436, 11},
        {2468, 19},
        {2484, 20},
        {2512, 27},
        {2516, 28},
        {2520, 29},
        {2524, 29, [](R& e) { e.m_scientificLeaders.clear(); }},
        {2556, 30},
        {2600, 30},
    };
    // The cuts at 4 and 76 show two different rules: a count that was read without its names
    // empties the city list, while a military count that is itself missing leaves the prior's
    // leaders in place.
    for (const R& prior : {R(), Prior<R>(RaceLayout(2))})
        ExpectCuts(RaceLayout(1), FilledRace(3, 2, 1), prior, RaceFields(), cuts, RaceAbsent);

    // Bonus bits 8..14 of a version-0 record move to flavours; versions 1..3 keep their words.
    for (const auto& [version, bonuses, flavours] :
         {std::tuple{0, 0x201u, 0x2u | 0x45u}, std::tuple{1, 0x281u, 0x45u}, std::tuple{2, 0x281u, 0x45u},
          std::tuple{3, 0x281u, 0x45u}})
    {
        Bytes body = RaceLayout(1).Data();
        // Offset 2484 is the bonus word and 2512 the version. 281 hex has bit 9 set; for version 0
        // that becomes flavour bit 1, leaving bonuses of 81 hex and flavours of 45 | 2 = 47 hex.
        PutI32(body, 2484, 0x281);
        PutI32(body, 2512, version);
        const R r = ReadFrom<R>(Framed(static_cast<std::uint32_t>(body.size()), body, body.size()));
        EXPECT_EQ(r.m_bonuses, version == 0 ? 0x81u : bonuses) << version;
        EXPECT_EQ(r.m_flavours, version == 0 ? flavours : 0x45u) << version;
        // Version 0 is reported as 3 once its bits have moved, whereas 1 and 2 are kept as they
        // were read.
        EXPECT_EQ(r.m_recordVersion, version == 0 ? 3 : version) << version;
    }
}

// ---- TERR -------------------------------------------------------------------------------------

// Nine allowed-goods bits (goods 0, 3 and 6) in two bytes.
Body TerrainLayout(int s = 1)
{
    const std::int64_t k = Shift(s);
    Body b;
    // 49 hex is bits 0, 3 and 6 of the first byte. The second layout allows goods 1, 4 and 8
    // instead, which is 12 hex and then bit 0 of the second byte.
    b.I32(9).U8(static_cast<std::uint8_t>(s == 1 ? 0x49 : 0x12)).U8(s == 1 ? 0x00 : 0x01);
    b.Text(Mark("草原", s), 32).Text(Mark("TERR_Grassland", s), 32);
    for (std::int64_t v : {1, 2, 3, -10, 4, 5, 6, 7, 8, 14})
        b.I32(v + k);
    // The XOR swaps 0 and 1 for the second layout, so each of these eight flags differs between
    // the two records.
    for (std::uint8_t v : {0, 0, 1, 1, 0, 0, 0, 0})
        b.U8(static_cast<std::uint8_t>(v ^ (s - 1)));
    b.I32(3).U8(static_cast<std::uint8_t>(s == 1));
    for (std::int64_t v = 11; v <= 18; ++v) // landmark food .. landmark defence
        b.I32(v + k);
    b.Text(Mark("Landmark", s), 32).Text(Mark("TERR_Landmark", s), 32);
    // The first integer is the spare one, which has no entry in TerrainFields; the flag word
    // follows it. In the second layout that word is 100 hex, with the low four bits clear and an
    // unknown bit set, so a test can see whether the unknown bit survives.
    b.I32(15 + k).I32(s == 1 ? 0x4D : 0x100).I32(70 + k);
    return b;
}

std::vector<Take<CTerrainRecord>> TerrainFields()
{
    using R = CTerrainRecord;
    // The count and the packed bits form one entry; copying one without the other would leave a
    // count that does not fit the bytes.
    return {[](R& d, const R& src)
            {
                d.m_goodBitCount = src.m_goodBitCount;
                d.m_goodBits = src.m_goodBits;
            },
            TAKE(R, m_name), TAKE(R, m_quendexKey), TAKE(R, m_irrigationBonus), TAKE(R, m_miningBonus),
            TAKE(R, m_roadBonus), TAKE(R, m_defenceBonus), TAKE(R, m_movementCost),
            [](R& d, const R& src)
            {
                d.m_food = src.m_food;
                d.m_shields = src.m_shields;
                d.m_commerce = src.m_commerce;
            },
            TAKE(R, m_workerJob), TAKE(R, m_pollutionResult), TAKE(R, m_allowCities), TAKE(R, m_allowColonies),
            TAKE(R, m_impassable), TAKE(R, m_impassableWheeled), TAKE(R, m_allowAirfields),
            TAKE(R, m_allowFortresses), TAKE(R, m_allowOutposts), TAKE(R, m_allowRadarTowers),
            TAKE(R, m_recordVersion), TAKE(R, m_landmarkEnabled), TAKE(R, m_landmarkFood),
            TAKE(R, m_landmarkShields), TAKE(R, m_landmarkCommerce), TAKE(R, m_landmarkIrrigationBonus),
            TAKE(R, m_landmarkMiningBonus), TAKE(R, m_landmarkRoadBonus), TAKE(R, m_landmarkMovementCost),
            TAKE(R, m_landmarkDefenceBonus), TAKE(R, m_landmarkName), TAKE(R, m_landmarkQuendexKey),
            TAKE(R, m_terrainFlags), TAKE(R, m_diseaseStrength)};
}

// Without a version it is 0; without the flag word it comes from the two impassable bytes (the
// disease bits clear, unknown bits kept); without a disease strength it is 50.
void TerrainAbsent(CTerrainRecord& e, std::size_t k)
{
    // A missing version ends up as 0, not as the 3 of a new record, even when the prior held 3.
    if (k < 20)
        e.m_recordVersion = 0;
    if (k < 32)
    {
        // The low four bits are cleared before two of them are set again, so nothing of the
        // prior's remains there. Cut at 223 over the second prior, 100 hex becomes 103, since both
        // impassable bytes were read as 1.
        e.m_terrainFlags &= ~0xFu;
        e.m_terrainFlags |= (e.m_impassable ? 1u : 0u) | (e.m_impassableWheeled ? 2u : 0u);
    }
    // Over the second prior this replaces the kept 1070; the result is the 50 a new record starts
    // with.
    if (k < 33)
        e.m_diseaseStrength = 50;
}

TEST(RulesRecordsLayouts, TerrainLayoutDefaultsAndCuts)
{
    using R = CTerrainRecord;
    // Nine goods need two bytes of bits, which with the 229 fixed bytes gives 231.
    ExpectLayout(FilledTerrain(9), TerrainLayout(1), 229 + 2);
    ASSERT_EQ(TerrainFields().size(), 33u);

    const R d;
    EXPECT_FALSE(d.HasGoodBits());
    EXPECT_EQ(d.GetGoodCount(), 0);
    EXPECT_TRUE(d.m_name.IsEmpty() && d.m_quendexKey.IsEmpty() && d.m_landmarkName.IsEmpty() &&
                d.m_landmarkQuendexKey.IsEmpty());
    EXPECT_EQ(d.m_workerJob, -1);
    EXPECT_EQ(d.m_pollutionResult, -1);
    for (std::uint8_t on : {d.m_allowCities, d.m_allowColonies, d.m_allowAirfields, d.m_allowFortresses,
                            d.m_allowOutposts, d.m_allowRadarTowers})
        EXPECT_EQ(on, 1);
    EXPECT_EQ(d.m_impassable | d.m_impassableWheeled | d.m_landmarkEnabled, 0);
    EXPECT_EQ(d.m_recordVersion, 3u);
    for (std::int32_t zero : {d.m_irrigationBonus, d.m_miningBonus, d.m_roadBonus, d.m_defenceBonus,
                              d.m_movementCost, d.m_food, d.m_shields, d.m_commerce, d.m_landmarkFood,
                              d.m_landmarkShields, d.m_landmarkCommerce, d.m_landmarkIrrigationBonus,
                              d.m_landmarkMiningBonus, d.m_landmarkRoadBonus, d.m_landmarkMovementCost,
                              d.m_landmarkDefenceBonus})
        EXPECT_EQ(zero, 0);
    EXPECT_EQ(d.m_terrainFlags, 0u);
    EXPECT_EQ(d.m_diseaseStrength, 50);

    // Offsets: bits 4, name 6, key 38, bonuses 70, yields 90, job 102, pollution 106, flag bytes 110,
    // version 118, landmark 122, landmark integers 123, landmark texts 155 and 187, spare 219,
    // flags 223, disease 227, end 231.
    const std::vector<Cut<R>> cuts = {
        {0, 0},
        // a bit count whose bits are not there leaves no goods
        {4, 0, [](R& e) { e.SetGoodCount(0); }},
        {6, 1},
        {38, 2},
        {70, 3},
        {74, 4},
        {90, 8},
        {102, 9},
        {106, 10},
        {110, 11},
        {111, 12},
        {118, 19},
        {122, 20},
        {123, 21},
        {127, 22},
        {155, 29},
        {187, 30},
        {219, 31},
        {223, 31}, // the spare integer without the flag word
        {226, 31},
        {227, 32},
        {231, 33},
        {250, 33},
    };
    // Of the cuts around the flag word, 223 has none of its bytes and 226 has three; both expect
    // 31 fields, so a partly present word is treated as missing.
    for (const R& prior : {R(), Prior<R>(TerrainLayout(2))})
        ExpectCuts(TerrainLayout(1), FilledTerrain(9), prior, TerrainFields(), cuts, TerrainAbsent);
}

TEST(RulesRecordsLayouts, TerrainFromArbitraryBytesWritesBackWhatItRead)
{
    // The seed is fixed, so the bytes are the same on each run, and the trace below names the
    // length and round of a failure.
    std::uint32_t seed = 777;
    auto next = [&seed]
    {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the lowest bits of a generator of this kind repeat after
        // very short periods.
        return static_cast<std::uint8_t>(seed >> 16);
    };
    // A length of 1 cannot hold the bit count, and 400 is well past the 231 bytes of a record with
    // nine goods.
    for (std::size_t length : {1u, 5u, 60u, 120u, 230u, 400u})
    {
        for (int round = 0; round < 20; ++round)
        {
            SCOPED_TRACE(std::to_string(length) + "/" + std::to_string(round));
            Bytes body(length);
            for (std::uint8_t& b : body)
                b = next();
            // Four random bytes seldom give a count whose bits fit into the body. Odd rounds put 3
            // to 57 there, at most eight bytes of bits, so the fields behind them can be reached.
            if (length >= 8 && round % 2) // a small bit count now and then
                PutI32(body, 0, round * 3);
            CByteStream s(Framed(static_cast<std::uint32_t>(length), body, length, {0x5A}));
            CTerrainRecord rec;
            rec.Read(s);
            // The reader must stop right after the announced length, whether the body ran short or
            // had bytes to spare. The extra 5A hex behind it gives an overrun something to
            // consume, which would show in the position.
            EXPECT_EQ(s.Tell(), 4 + length);
            // One bit per good, rounded up to whole bytes: 9 goods need (9 + 7) / 8 = 2. A count
            // of zero or less goes with no bytes at all.
            EXPECT_EQ(rec.m_goodBits.size(), rec.GetGoodCount() > 0 ? (rec.GetGoodCount() + 7u) / 8 : 0u);
            // Written works on a copy, so rec still has the version it was read with and has to be
            // brought to 3 before the two are compared.
            const CTerrainRecord back = ReadFrom<CTerrainRecord>(Written(rec));
            rec.m_recordVersion = 3; // the writer stamps the version
            EXPECT_TRUE(back == rec);
        }
    }
}

// ---- FLAV -------------------------------------------------------------------------------------

// Version, count, then per flavor: version, 256-byte name, relation count, relations.
Bytes FlavorSection(const std::vector<std::pair<std::string, std::vector<std::int32_t>>>& flavors,
                    std::int32_t tableVersion = 1, std::int32_t flavorVersion = 1)
{
    // Unlike the records, the section has no length in front, so its end follows from the counts
    // inside it. The two version parameters exist for building sections the reader must refuse.
    Body b;
    b.I32(tableVersion).I32(static_cast<std::int64_t>(flavors.size()));
    for (const auto& [name, relations] : flavors)
    {
        b.I32(flavorVersion).Text(name, 256).I32(static_cast<std::int64_t>(relations.size()));
        for (std::int32_t v : relations)
            b.I32(v);
    }
    return b.Data();
}

TEST(RulesRecordsLayouts, FlavorTableLayoutAndDamagedSections)
{
    // The default table: seven flavors, 100 with themselves and 50 with every other.
    std::vector<std::pair<std::string, std::vector<std::int32_t>>> seven;
    for (int j = 0; j < 7; ++j)
    {
        std::vector<std::int32_t> rel(7, 50);
        rel[static_cast<std::size_t>(j)] = 100;
        // The section holds names in code page bytes, so the expected names are converted from
        // UTF-8 before they are laid out.
        seven.emplace_back(sys::Utf8ToCodePage("风格" + std::to_string(j + 1)), rel);
    }
    CFlavorTable def;
    CByteStream out;
    def.Write(out);
    EXPECT_EQ(out.Data(), FlavorSection(seven));

    // A 3 x 3 table replaces the defaults; trailing bytes after it are left.
    const std::vector<std::pair<std::string, std::vector<std::int32_t>>> three = {
        {"甲", {100, 10, 20}}, {"乙", {30, 100, 40}}, {"丙", {50, 60, 100}}};
    Bytes bytes = FlavorSection(three);
    bytes.push_back(0xA5);
    {
        CByteStream in(bytes);
        CFlavorTable t;
        ASSERT_TRUE(t.Read(in));
        EXPECT_FALSE(in.IsIncomplete());
        EXPECT_EQ(in.Tell(), bytes.size() - 1);
        ASSERT_EQ(t.m_nCount, 3);
        EXPECT_EQ(t.GetName(1), "乙");
        // The first index picks the flavor whose row is used: (2, 1) is the second number of the
        // third row, 60, while (1, 2) would be 40. The table is not symmetric, so swapped indices
        // show up.
        EXPECT_EQ(t.GetAffinity(2, 1), 60);
        EXPECT_EQ(t.GetAffinity(0, 2), 20);
        EXPECT_FALSE(t.IsNameUnique("丙"));
        EXPECT_TRUE(t.IsNameUnique("风格1"));
        CByteStream again;
        t.Write(again);
        // Drops the added byte, so that the rewritten table is compared with the section alone.
        bytes.pop_back();
        EXPECT_EQ(again.Data(), bytes);
    }

    // A flavor of version 2 makes the section unreadable; so does a table of version 2.
    for (const auto& [table, flavor] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{0, 1}})
    {
        CByteStream in(FlavorSection(three, table, flavor));
        CFlavorTable t;
        EXPECT_FALSE(t.Read(in)) << table << flavor;
    }

    // A section cut inside the last flavor's relations: read as far as it goes, the rest 0, and
    // the stream marked incomplete.
    {
        Bytes cut = FlavorSection(three);
        // The last row, 50, 60 and 100, takes 12 bytes, and 6 of them remain: the 50 is whole, the
        // 60 has two of its four bytes and the 100 is gone. Both of these read as 0, with no value
        // made from the partial bytes.
        cut.resize(cut.size() - 6);
        CByteStream in(cut);
        CFlavorTable t;
        // Read still returns true here, so its result alone does not reveal a shortened section; a
        // caller has to ask IsIncomplete too.
        EXPECT_TRUE(t.Read(in));
        EXPECT_TRUE(in.IsIncomplete());
        ASSERT_EQ(t.m_entries.size(), 3u);
        EXPECT_EQ(t.GetAffinity(1, 2), 40);
        EXPECT_EQ(t.GetAffinity(2, 0), 50);
        EXPECT_EQ(t.GetAffinity(2, 1), 0);
        EXPECT_EQ(t.GetAffinity(2, 2), 0);
    }

    // Indices outside the table neither read nor write outside it.
    CFlavorTable t;
    // The default table has flavors 0 to 6, so 7 is the first index past the end; a name from
    // outside is empty and an affinity is 0.
    EXPECT_EQ(t.GetName(7), "");
    EXPECT_EQ(t.GetName(-1), "");
    EXPECT_EQ(t.GetAffinity(0, 7), 0);
    EXPECT_EQ(t.GetAffinity(7, 0), 0);
    t.SetAffinity(7, 0, 5);
    t.SetAffinity(0, -1, 5);
    t.SetName(9, "x");
    // Equality with a new table shows that none of the three setter calls above changed anything.
    EXPECT_TRUE(t == CFlavorTable());

    // A negative count writes as an empty table.
    t.m_nCount = -3;
    // The seven flavors are still held while the count says -3. The writer goes by the count,
    // raised to 0, and puts out eight bytes: version 1 and a count of 0.
    CByteStream neg;
    t.Write(neg);
    EXPECT_EQ(neg.Data(), FlavorSection({}));
}
} // namespace
