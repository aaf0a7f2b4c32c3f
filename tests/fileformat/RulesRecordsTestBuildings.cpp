// Buildings, governments and techs: layouts, defaults, cut records, record versions and lists.
#include "RulesRecordsTestFilled.h"

#include <gtest/gtest.h>

#include <limits>

using namespace rules_fixture;

namespace
{
// A body is three texts of 64, 32 and 32 bytes and then 35 four-byte words, 268 bytes in all. A
// fresh record has to show its defaults, and SetDefaults has to bring a filled one back to exactly
// those.
TEST(RulesRecordsBuilding, LayoutAndDefaults)
{
    ExpectLayout(FilledBuilding(1), BuildingLayout(1), 268);

    const CBuildingRecord b;
    EXPECT_EQ(b.m_reservedText.raw, (std::array<char, 64>{}));
    EXPECT_EQ(b.m_name.Text(), "New Building");
    EXPECT_TRUE(b.m_quendexKey.IsEmpty());
    // -1 means no reference, which leaves 0 free as the index of a real entry.
    for (std::int32_t ref :
         {b.m_doubledHappiness, b.m_actsAsAllCities, b.m_actsAsContinent, b.m_requiredBuilding,
          b.m_requiredGovernment, b.m_spaceshipPart, b.m_requiredTech, b.m_obsoleteWith,
          b.m_requiredResource1, b.m_requiredResource2, b.m_producedUnit})
        EXPECT_EQ(ref, -1);
    for (std::int32_t n :
         {b.m_cost, b.m_culture, b.m_bombardDefence, b.m_navalBombardDefence, b.m_defenceBonus,
          b.m_reservedValue, b.m_upkeep, b.m_happyAllCities, b.m_happy, b.m_unhappyAllCities, b.m_unhappy,
          b.m_airDefence, b.m_navalDefence, b.m_pollution, b.m_production, b.m_armiesRequired})
        EXPECT_EQ(n, 0);
    for (std::uint32_t w :
         {b.m_improvementFlags, b.m_characteristics, b.m_wonderFlags1, b.m_wonderFlags2, b.m_flavours})
        EXPECT_EQ(w, 0u);
    // These three numbers do not start at 0. The frequency's 1 is also what the reader stores when
    // a body ends before that field.
    EXPECT_EQ(b.m_requiredBuildingCount, 1);
    EXPECT_EQ(b.m_recordVersion, 4);
    EXPECT_EQ(b.m_productionFrequency, 1);

    // A member that SetDefaults left alone would keep its seed 2 value, such as a cost of 208, and
    // break the equality.
    CBuildingRecord changed = FilledBuilding(2);
    changed.SetDefaults();
    EXPECT_TRUE(changed == b);
}

TEST(RulesRecordsBuilding, CutAtFieldBoundaries)
{
    using R = CBuildingRecord;
    // An absent record version is 0 (and then upgraded to 4); an absent produced unit is -1 and
    // an absent frequency 1, whatever the record held.
    auto fix = +[](R& e, std::size_t k)
    {
        // k is the number of fields the row says were taken. Field 37 is the produced unit and
        // field 38 the frequency, so a 264-byte body (k = 37) brings the unit and leaves the
        // frequency to become 1.
        e.m_recordVersion = 4;
        if (k < 37)
            e.m_producedUnit = -1;
        if (k < 38)
            e.m_productionFrequency = 1;
    };
    // From field 4 on, field n starts at 128 + 4 * (n - 4). A body of 223 bytes therefore gives 3
    // + 95 / 4 = 26 fields and its 3 odd bytes are skipped, while 224 bytes give 27. Lengths past
    // 268 add no field.
    const std::vector<Cut<R>> cuts = {
        {0, 0},
        {3, 0},
        {64, 1},
        {96, 2},
        {128, 3},
        {131, 3},
        {132, 4},
        {176, 15},
        {223, 26},
        {224, 27},
        // the two resources go together; the four bytes of the first are then the improvement flags
        {228, 27, [](R& e) { e.m_improvementFlags = 128; }},
        {231, 27, [](R& e) { e.m_improvementFlags = 128; }},
        {232, 29},
        {236, 30},
        {240, 31},
        {244, 32},
        {248, 33},
        {252, 34},
        {256, 35},
        {259, 35},
        {260, 36},
        {264, 37},
        {268, 38},
        {300, 38},
    };
    // Over a fresh record a field that was not read shows its default, over seed 2 the seed 2
    // value, so a reader that reset such fields would fail the second pass. In the 228-byte row
    // the leftover word is field 28, which holds 100 + 28 = 128.
    for (const R& prior : {R(), FilledBuilding(2)})
        ExpectCuts(BuildingLayout(1), FilledBuilding(1), prior, BuildingFields(), cuts, fix);
}

TEST(RulesRecordsBuilding, FieldsThatDoNotFitArePassedOver)
{
    // 40 bytes: no room for the reserved text, so the name is the first 32 bytes and the two
    // numbers after it are the first references.
    Body body;
    // After the name 8 bytes are left, so the 32-byte key is passed over as well, and 7 and 8 land
    // in the fields behind it. The reader measures each field against what is left and does not
    // stop at the first one that is too big.
    body.Text("abc", 32).I32(7).I32(8);
    const CBuildingRecord prior = FilledBuilding(2);
    const CBuildingRecord b = ReadFrom<CBuildingRecord>(body.Framed(), prior);
    EXPECT_EQ(b.m_reservedText, prior.m_reservedText);
    EXPECT_EQ(b.m_name.Text(), "abc");
    EXPECT_EQ(b.m_quendexKey, prior.m_quendexKey);
    EXPECT_EQ(b.m_doubledHappiness, 7);
    EXPECT_EQ(b.m_actsAsAllCities, 8);
    EXPECT_EQ(b.m_actsAsContinent, prior.m_actsAsContinent);
    // The prior held 237 here. A produced unit that the body lacks is reset, not left as it was.
    EXPECT_EQ(b.m_producedUnit, -1);
}

TEST(RulesRecordsBuilding, RecordVersionUpgrades)
{
    // The version and the three words after it go into the body; the last five are the flag words
    // expected after the read.
    struct Case
    {
        std::int32_t version;
        std::uint32_t characteristics, wonders1, wonders2;
        std::uint32_t improvement, characteristicsAfter, wonders1After, wonders2After, flavours;
    };
    const std::uint32_t b9 = 1u << 9, b15 = 1u << 15, b30 = 1u << 30, b31 = 1u << 31;
    // The stored version decides which moves are made. Below 1, characteristics bits 10..16 become
    // flavours; below 3, bit 15 of the second wonder word becomes improvement bit 30; below 4, bit
    // 9 of the first becomes improvement bit 31. In the first row 0x10401 has bits 16, 10 and 0:
    // the upper two turn into flavours 6 and 0, which is 0x41, and 0x1 stays.
    const Case cases[] = {
        // version 0: characteristics bits 10..16 are flavours 0..6
        {0, 0x10401u, 0, 0, 0, 0x1u, 0, 0, 0x41u},
        {0, 0x1FC00u, b9, b15, b30 | b31, 0, 0, 0, 0x7Fu},
        {0, 0x20000u, 0, 0, 0, 0x20000u, 0, 0, 0}, // bit 17 is no flavour
        {1, 0x400u, 0, b15 | 1u, b30, 0x400u, 0, 1u, 0},
        {2, 0, b9 | 4u, b15, b30 | b31, 0, 4u, 0, 0},
        {3, 0, b9, b15, b31, 0, 0, b15, 0},
        {4, 0x400u, b9, b15, 0, 0x400u, b9, b15, 0}, // agricultural stays
        {5, 0x400u, b9, b15, 0, 0x400u, b9, b15, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        // A full body is the base and only the words under test are overwritten. Improvement flags
        // and flavours are zeroed, so a bit found there afterwards was put there by the upgrade.
        Bytes body = BuildingLayout(1).Data();
        PutI32(body, 232, 0);
        PutI32(body, 236, static_cast<std::int32_t>(c.characteristics));
        PutI32(body, 240, static_cast<std::int32_t>(c.wonders1));
        PutI32(body, 244, static_cast<std::int32_t>(c.wonders2));
        PutI32(body, 252, 0);
        PutI32(body, 256, c.version);
        const CBuildingRecord b = ReadFrom<CBuildingRecord>(Framed(268, body, 268));
        EXPECT_EQ(b.m_improvementFlags, c.improvement);
        EXPECT_EQ(b.m_characteristics, c.characteristicsAfter);
        EXPECT_EQ(b.m_wonderFlags1, c.wonders1After);
        EXPECT_EQ(b.m_wonderFlags2, c.wonders2After);
        EXPECT_EQ(b.m_flavours, c.flavours);
        // Version 5 comes out as 4 too: the stored number selects the moves and is then replaced.
        EXPECT_EQ(b.m_recordVersion, 4);
        EXPECT_EQ(b.m_producedUnit, 137);
    }

    // A body that ends after the two resources keeps the flag words it had, reads as version 0
    // and upgrades them.
    CBuildingRecord prior = FilledBuilding(2);
    // 0x10402 has bits 16, 10 and 1. Bits 16 and 10 become flavours 6 and 0, and bit 1 stays as
    // 0x2. Moved flavours are added to those already there: 0x80 | 0x41 = 0xC1.
    prior.m_characteristics = 0x10402u;
    prior.m_wonderFlags1 = b9;
    prior.m_wonderFlags2 = b15;
    prior.m_improvementFlags = 1;
    prior.m_flavours = 0x80u;
    const CBuildingRecord b = ReadFrom<CBuildingRecord>(Framed(232, BuildingLayout(1).Data(), 232), prior);
    EXPECT_EQ(b.m_requiredResource2, 129);
    EXPECT_EQ(b.m_characteristics, 0x2u);
    EXPECT_EQ(b.m_flavours, 0xC1u);
    EXPECT_EQ(b.m_improvementFlags, 1u | b30 | b31);
    EXPECT_EQ(b.m_wonderFlags1, 0u);
    EXPECT_EQ(b.m_wonderFlags2, 0u);
    EXPECT_EQ(b.m_armiesRequired, prior.m_armiesRequired);
    EXPECT_EQ(b.m_recordVersion, 4);
    EXPECT_EQ(b.m_producedUnit, -1);
    EXPECT_EQ(b.m_productionFrequency, 1);
}

TEST(RulesRecordsBuilding, KindAndRequiredGoods)
{
    CBuildingRecord b;
    // Bit 2 makes a great wonder and wins over bit 3, so 0xC, which has both, is still a great
    // wonder. Bits 0 and 1 do not affect the kind.
    const std::pair<std::uint32_t, CBuildingRecord::Kind> kinds[] = {
        {0x0u, CBuildingRecord::KIND_IMPROVEMENT},  {0x3u, CBuildingRecord::KIND_IMPROVEMENT},
        {0x4u, CBuildingRecord::KIND_GREAT_WONDER}, {0x8u, CBuildingRecord::KIND_SMALL_WONDER},
        {0xCu, CBuildingRecord::KIND_GREAT_WONDER},
    };
    for (const auto& [bits, kind] : kinds)
    {
        b.m_characteristics = bits;
        EXPECT_EQ(b.GetKind(), kind) << bits;
    }
    // Both required resources are still -1, so good 0 matches neither.
    EXPECT_FALSE(b.RequiresGood(0));
    b.m_requiredResource1 = 3;
    b.m_requiredResource2 = 5;
    EXPECT_TRUE(b.RequiresGood(3));
    EXPECT_TRUE(b.RequiresGood(5));
    EXPECT_FALSE(b.RequiresGood(4));
}

TEST(RulesRecordsGovernment, LayoutAndDefaults)
{
    // The length follows the relations: 396 bytes up to and including their count, 12 for each
    // relation and 76 for the fields behind them. 0, 1 and 3 relations give 472, 484 and 508.
    for (int relations : {0, 1, 3})
    {
        SCOPED_TRACE(relations);
        ExpectLayout(FilledGovernment(1, relations), GovernmentLayout(1, relations),
                     472 + 12 * static_cast<std::uint32_t>(relations));
    }

    const CGovernmentRecord g;
    for (std::int32_t n : {g.m_defaultGovernment,
                           g.m_transitionGovernment,
                           g.m_requiresMaintenance,
                           g.m_reservedFlag,
                           g.m_standardPenalty,
                           g.m_standardTradeBonus,
                           g.m_corruption,
                           g.m_hurryMethod,
                           g.m_assimilationChance,
                           g.m_conscriptionLimit,
                           g.m_militaryPoliceLimit,
                           g.m_titleCount,
                           g.m_freeUnits,
                           g.m_freeUnitsPerTown,
                           g.m_freeUnitsPerCity,
                           g.m_freeUnitsPerMetropolis,
                           g.m_unitCost,
                           g.m_warWeariness,
                           g.m_xenophobia,
                           g.m_forcedResettlement})
        EXPECT_EQ(n, 0);
    EXPECT_TRUE(g.m_name.IsEmpty() && g.m_quendexKey.IsEmpty());
    for (const auto& t : g.m_titles)
        EXPECT_TRUE(t.m_male.IsEmpty() && t.m_female.IsEmpty());
    EXPECT_EQ(g.m_immuneTo, -1);
    EXPECT_EQ(g.m_requiredTech, -1);
    EXPECT_EQ(g.m_diplomatLevel, 1);
    EXPECT_EQ(g.m_spyLevel, 1);
    EXPECT_EQ(g.m_rateCap, 5);
    EXPECT_EQ(g.m_workerRate, 2);
    EXPECT_EQ(g.m_reserved, (std::array<std::int32_t, 3>{}));
    EXPECT_TRUE(g.m_relations.empty());
    // This record carries three relations and four title pairs, so SetDefaults has to empty the
    // list and the texts as well as reset the numbers.
    CGovernmentRecord changed = FilledGovernment(2);
    changed.SetDefaults();
    EXPECT_TRUE(changed == g);
}

TEST(RulesRecordsGovernment, CutAtFieldBoundaries)
{
    using R = CGovernmentRecord;
    // The four title pairs, the relations with their count and the three reserved words are one
    // field each. That is why the rows below go from 8 fields at 120 bytes to 9 at 376.
    std::vector<Take<R>> fields = {
        TAKE(R, m_defaultGovernment),
        TAKE(R, m_transitionGovernment),
        TAKE(R, m_requiresMaintenance),
        TAKE(R, m_reservedFlag),
        TAKE(R, m_standardPenalty),
        TAKE(R, m_standardTradeBonus),
        TAKE(R, m_name),
        TAKE(R, m_quendexKey),
        TAKE(R, m_titles),
        TAKE(R, m_corruption),
        TAKE(R, m_immuneTo),
        TAKE(R, m_diplomatLevel),
        TAKE(R, m_spyLevel),
        TAKE(R, m_relations),
        TAKE(R, m_hurryMethod),
        TAKE(R, m_assimilationChance),
        TAKE(R, m_conscriptionLimit),
        TAKE(R, m_militaryPoliceLimit),
        TAKE(R, m_titleCount),
        TAKE(R, m_requiredTech),
        TAKE(R, m_rateCap),
        TAKE(R, m_workerRate),
        TAKE(R, m_reserved),
        TAKE(R, m_freeUnits),
        TAKE(R, m_freeUnitsPerTown),
        TAKE(R, m_freeUnitsPerCity),
        TAKE(R, m_freeUnitsPerMetropolis),
        TAKE(R, m_unitCost),
        TAKE(R, m_warWeariness),
        TAKE(R, m_xenophobia),
        TAKE(R, m_forcedResettlement),
    };
    // Three relations: count at 392, relations 396..432, then the run of rules from 432.
    const std::vector<Cut<R>> cuts = {
        {0, 0},
        {24, 6},
        {88, 7},
        {120, 8},
        {376, 9},
        {392, 13}, // ends after the spy level: no relations, the rest as it was
        {396, 14, [](R& e) { e.m_relations.clear(); }},   // the count, but no room for any
        {408, 14, [](R& e) { e.m_relations.resize(1); }}, // as many as the body holds
        {420, 14, [](R& e) { e.m_relations.resize(2); }},
        {432, 14},
        {436, 15},
        {464, 22},
        {476, 23},
        {496, 28},
        {500, 29},
        {508, 31},
        {530, 31},
    };
    // The second prior has five relations, which tells two rows apart: at 392 bytes the count is
    // absent and all five stay, at 396 the count is read and the list has to be emptied.
    for (const R& prior : {R(), FilledGovernment(2, 5)})
        ExpectCuts(GovernmentLayout(1, 3), FilledGovernment(1, 3), prior, fields, cuts);
}

TEST(RulesRecordsGovernment, RelationCountsFromTheFile)
{
    // Six words, texts of 64 and 32 bytes, 256 bytes of titles and four more words stand before
    // the count: 24 + 96 + 256 + 16 = 392.
    const std::size_t countAt = 392;
    struct Case
    {
        int written;        // relations in the body
        std::int32_t count; // count stored in front of them
        std::size_t kept;   // relations read
        bool restLinesUp;   // every field after the relations as written
    };
    // A negative count reads as no relations. A count of 40 over three written ones is limited by
    // the bytes: 112 / 12 = 9. Six of those nine are made from the fields behind the real three,
    // and the 4 bytes left are too few to reach the forced resettlement.
    const Case cases[] = {
        {0, -1, 0, true},
        {0, std::numeric_limits<std::int32_t>::min(), 0, true},
        {3, 0x7FFFFFFF, (508 - 396) / 12, false}, // no more than the body holds
        {3, 40, (508 - 396) / 12, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        Bytes body = GovernmentLayout(1, c.written).Data();
        PutI32(body, countAt, c.count);
        CByteStream s(Framed(static_cast<std::uint32_t>(body.size()), body, body.size()));
        CGovernmentRecord g;
        g.Read(s);
        // Whatever the count says, the read has to end at the end of the framed body.
        EXPECT_TRUE(s.AtEnd());
        EXPECT_EQ(g.m_relations.size(), c.kept);
        EXPECT_EQ(g.m_forcedResettlement == 132, c.restLinesUp);
        // The spy level is the last word before the count, so a bad count cannot disturb it.
        EXPECT_EQ(g.m_spyLevel, 113);
    }

    // Relations beyond the cap are passed over and the fields after them still line up.
    const int many = CGovernmentRecord::kMaxRelations + 2;
    const CGovernmentRecord back = ReadFrom<CGovernmentRecord>(GovernmentLayout(1, many).Framed());
    CGovernmentRecord expected = FilledGovernment(1, CGovernmentRecord::kMaxRelations);
    EXPECT_TRUE(back == expected);

    // The first word of a relation is written as 0 whatever the file held.
    const CGovernmentRecord odd = ReadFrom<CGovernmentRecord>(GovernmentLayout(1, 3, 0x55).Framed());
    // The 0x55 has no place in the record, so the comparison with a plain filled record holds.
    EXPECT_TRUE(odd == FilledGovernment(1, 3));
    EXPECT_EQ(Written(odd), GovernmentLayout(1, 3, 0).Framed());
}

TEST(RulesRecordsGovernment, TitleCountFromTheFileStaysInRange)
{
    // With three relations the run behind them starts at 396 + 36 = 432, and the title count is
    // its fifth word, at 448.
    const std::size_t titleCountAt = 432 + 4 * 4;
    // The stored count is held to 0..4, the number of title slots, so 9 becomes 4 and -2 becomes
    // 0.
    for (const auto& [stored, kept] : {std::pair{9, 4}, std::pair{4, 4}, std::pair{0, 0}, std::pair{-2, 0}})
    {
        Bytes body = GovernmentLayout(1, 3).Data();
        PutI32(body, titleCountAt, stored);
        const CGovernmentRecord g = ReadFrom<CGovernmentRecord>(Framed(508, body, 508));
        EXPECT_EQ(g.GetTitleCount(), kept) << stored;
        // The required tech is the next word after the count. It stays in place because the file
        // has four title pairs whatever the count says.
        EXPECT_EQ(g.m_requiredTech, 121);
    }
}

TEST(RulesRecordsGovernment, TitlesAndRelations)
{
    CGovernmentRecord g = FilledGovernment(1, 0);
    // Clearing sets the count to 0 as well as emptying the texts. AddTitle fills the slot at the
    // count, so the next title goes to slot 0.
    g.ClearTitles();
    EXPECT_EQ(g.GetTitleCount(), 0);
    for (const auto& t : g.m_titles)
        EXPECT_TRUE(t.m_male.IsEmpty() && t.m_female.IsEmpty());

    // A 32-byte title keeps 31 bytes and a terminator, so 40 letters come back as 31.
    const std::string forty(40, 'k');
    g.AddTitle("国王/女王");
    g.AddTitle(forty);
    g.AddTitle("总统/");
    // The split is at the first '/', and later ones stay in the female title.
    g.AddTitle("a/b/c");
    // All four slots are taken, so this title is dropped and the count stays at 4.
    g.AddTitle("fifth");
    ASSERT_EQ(g.GetTitleCount(), 4);
    EXPECT_EQ(g.m_titles[0].m_male.Text(), "国王");
    EXPECT_EQ(g.m_titles[0].m_female.Text(), "女王");
    EXPECT_EQ(g.m_titles[1].m_male.Text(), forty.substr(0, 31));
    EXPECT_TRUE(g.m_titles[1].m_female.IsEmpty());
    EXPECT_EQ(g.m_titles[2].m_male.Text(), "总统");
    EXPECT_TRUE(g.m_titles[2].m_female.IsEmpty());
    EXPECT_EQ(g.m_titles[3].m_male.Text(), "a");
    EXPECT_EQ(g.m_titles[3].m_female.Text(), "b/c");

    // Without '/' the female title stays as it was.
    CGovernmentRecord kept;
    // Writing the text directly does not raise the count, so AddTitle still picks slot 0. An old
    // list therefore has to be cleared before a new one is built, or its female titles can show
    // through.
    kept.m_titles[0].m_female.SetText("Queen");
    kept.AddTitle("King");
    EXPECT_EQ(kept.m_titles[0].m_male.Text(), "King");
    EXPECT_EQ(kept.m_titles[0].m_female.Text(), "Queen");

    CGovernmentRecord r;
    // AddRelation holds both modifiers to -100..100, so 150 and -150 become 100 and -100. Reading
    // a file does not: the filled records bring 150 through a read unchanged.
    r.AddRelation(150, -150);
    r.AddRelation(5, -6);
    r.AddRelation(-100, 100);
    ASSERT_EQ(r.GetRelationCount(), 3);
    EXPECT_EQ(r.m_relations[0], (CGovernmentRecord::Relation{100, -100}));
    // The setters apply the same range, so -300 becomes -100, while 42 is stored as it is.
    r.SetPropagandaModifier(1, -300);
    r.SetResistanceModifier(1, 42);
    EXPECT_EQ(r.m_relations[1], (CGovernmentRecord::Relation{-100, 42}));
    r.SetPropagandaModifier(3, 1); // outside the list
    r.SetResistanceModifier(-1, 1);
    // Removing entry 0 moves the later ones down a place. There is no entry 7, so the second call
    // changes nothing.
    r.RemoveRelation(0);
    r.RemoveRelation(7);
    ASSERT_EQ(r.GetRelationCount(), 2);
    EXPECT_EQ(r.m_relations[0], (CGovernmentRecord::Relation{-100, 42}));
    EXPECT_EQ(r.m_relations[1], (CGovernmentRecord::Relation{-100, 100}));
    // Setting the count does not keep old entries: all four are default relations afterwards,
    // including the two that were there.
    r.SetRelationCount(4);
    EXPECT_EQ(r.m_relations, std::vector<CGovernmentRecord::Relation>(4));
    r.SetRelationCount(-1);
    EXPECT_TRUE(r.m_relations.empty());
}

TEST(RulesRecordsTech, LayoutAndDefaults)
{
    // Two texts of 32 bytes and twelve words (five numbers, four prerequisites, flags, flavours
    // and version) make 64 + 48 = 112 bytes.
    ExpectLayout(FilledTech(1), TechLayout(1), 112);

    const CTechRecord t;
    EXPECT_EQ(t.m_name.Text(), "Tech Name");
    EXPECT_TRUE(t.m_quendexKey.IsEmpty());
    EXPECT_EQ(t.m_cost, 0);
    EXPECT_EQ(t.m_era, -1);
    EXPECT_EQ(t.m_reserved, 0);
    EXPECT_EQ(t.m_x, 0);
    EXPECT_EQ(t.m_y, 0);
    EXPECT_EQ(t.m_prerequisites, (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(t.m_flags, 0u);
    EXPECT_EQ(t.m_flavours, 0u);
    EXPECT_EQ(t.m_recordVersion, 1); // a new record has the current version
    EXPECT_EQ(CTechRecord::TECH_REVEALS_MAP, 1u << 22);
    CTechRecord changed = FilledTech(2);
    changed.SetDefaults();
    EXPECT_TRUE(changed == t);
}

TEST(RulesRecordsTech, CutAtFieldBoundaries)
{
    using R = CTechRecord;
    // The flavours count only when the flags were read before them; every read ends at version 1.
    auto fix = +[](R& e, std::size_t k)
    {
        // Field 10 is the flavours. Unlike other fields that were not read, they do not keep the
        // prior value: over seed 2 a 104-byte body ends with 0 and not with 0x42.
        if (k < 10)
            e.m_flavours = 0;
        e.m_recordVersion = 1;
    };
    const std::vector<Cut<R>> cuts = {
        {0, 0},
        {32, 1},
        {64, 2},
        {68, 3},
        {72, 4},
        {76, 5},
        {80, 6},
        {84, 7},
        // no room for the four prerequisites: flags, flavours and version come from their bytes
        {99, 7,
         [](R& e)
         {
             // Behind y 15 bytes are left, one short of the prerequisites, which are read together
             // or not at all. Their first two words, 106 and 107, go to the flags and flavours.
             // This adjustment is applied after fix, which has already set the flavours to 0.
             e.m_flags = 106;
             e.m_flavours = 107;
         }},
        {100, 8},
        {104, 9},
        {108, 10},
        {112, 11},
        {120, 11},
    };
    for (const R& prior : {R(), FilledTech(2)})
        ExpectCuts(TechLayout(1), FilledTech(1), prior, TechFields(), cuts, fix);
}

TEST(RulesRecordsTech, RecordVersionUpgrade)
{
    struct Case
    {
        std::int32_t version;
        std::uint32_t flavours, after;
    };
    // In version 0, flavours with a bit among 10..16 come out with nothing above bit 6: 0xC01
    // gives 0x3, and 0xFFFFFFFF gives 0x7F with its upper bits dropped. 0x5 and 0xFFFE0000 have no
    // such bit and stay whole. Later versions are not touched.
    const Case cases[] = {
        {0, 0xC01u, 0x3u},       {0, 0x5u, 0x5u},     {0, 0x1FC00u, 0x7Fu}, {0, 0xFFFE0000u, 0xFFFE0000u},
        {0, 0xFFFFFFFFu, 0x7Fu}, {1, 0xC01u, 0xC01u}, {2, 0xC01u, 0xC01u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        Bytes body = TechLayout(1, c.version).Data();
        PutI32(body, 104, static_cast<std::int32_t>(c.flavours));
        const CTechRecord t = ReadFrom<CTechRecord>(Framed(112, body, 112));
        EXPECT_EQ(t.m_flavours, c.after);
        EXPECT_EQ(t.m_recordVersion, 1);
    }

    // A record made here keeps flavour 10 through a save and a reload.
    CTechRecord made;
    // The new record has version 1, so the reader leaves bit 10 alone. Saved as version 0 it would
    // come back as bit 0.
    made.m_flavours = 1u << 10;
    EXPECT_EQ(ReadFrom<CTechRecord>(Written(made)).m_flavours, 1u << 10);
}
} // namespace
