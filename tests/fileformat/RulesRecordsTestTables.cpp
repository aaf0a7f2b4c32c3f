// Citizens, culture, difficulty, eras, espionage, experience and worker jobs: layouts, defaults,
// cut records and the few operations of each.
#include "RulesRecordsTestFilled.h"

#include <gtest/gtest.h>

using namespace rules_fixture;

namespace
{
// Holds the fixed-size table records to their byte layouts and defaults, then reads bodies cut at
// chosen lengths. A cut row gives a body length and how many leading fields come from that body;
// the remaining fields keep what the record held before. A field that does not fit is skipped
// without using up bytes, so a smaller field after it can take them, and the hand-built bodies
// check this. The other tests cover the limits that setters and stored counts are held to.
TEST(RulesRecordsTables, CitizenLayoutDefaultsAndCuts)
{
    using R = CCitizenRecord;
    ExpectLayout(FilledCitizen(1), CitizenLayout(1), 124);
    const R d;
    EXPECT_EQ(d.m_defaultCitizen, 0);
    EXPECT_TRUE(d.m_name.IsEmpty() && d.m_quendexKey.IsEmpty() && d.m_pluralName.IsEmpty());
    EXPECT_EQ(d.m_prerequisite, -1);
    for (std::int32_t n : {d.m_luxuries, d.m_research, d.m_taxes, d.m_corruption, d.m_construction})
        EXPECT_EQ(n, 0);

    // The first integer and three texts of 32 bytes end at 100, the prerequisite at 104. A body of
    // 108 has 4 bytes left there, while the three bonuses need 12.
    const std::vector<Cut<R>> cuts = {
        {0, 0},
        {4, 1},
        {36, 2},
        {68, 3},
        {100, 4},
        {104, 5},
        // the three bonuses go together; corruption then takes the luxury bonus's bytes
        {108, 5, [](R& e) { e.m_corruption = 12; }},
        {116, 8},
        {120, 9},
        {124, 10},
        {140, 10},
    };
    // Two starting records tell kept values from defaults: with a default record alone, a read
    // that reset the missing fields would pass too.
    for (const R& prior : {R(), FilledCitizen(2)})
        ExpectCuts(CitizenLayout(1), FilledCitizen(1), prior, CitizenFields(), cuts);

    // Without the key's room the prerequisite comes from the key's first bytes.
    Body body;
    // The body has 4 + 32 + 4 = 40 bytes. Only 4 are left after the name, so both the key and the
    // plural name are skipped.
    body.I32(1).Text("name", 32).I32(9);
    const R c = ReadFrom<R>(body.Framed(), FilledCitizen(2));
    EXPECT_EQ(c.m_name.Text(), "name");
    EXPECT_EQ(c.m_quendexKey, FilledCitizen(2).m_quendexKey);
    EXPECT_EQ(c.m_prerequisite, 9);
}

TEST(RulesRecordsTables, CultureLayoutDefaultsAndCuts)
{
    using R = CCultureRecord;
    ExpectLayout(FilledCulture(1), CultureLayout(1), 88);
    const R d;
    EXPECT_TRUE(d.m_name.IsEmpty());
    EXPECT_EQ(d.m_propagandaChance, 0);
    EXPECT_EQ(d.m_ratioPercentage, 100);
    EXPECT_EQ(d.m_ratioDenominator, 1);
    EXPECT_EQ(d.m_ratioNumerator, 1);
    EXPECT_EQ(d.m_initialResistance, 0);
    EXPECT_EQ(d.m_continuedResistance, 0);

    // Three bytes are less than one integer, so nothing is read. Lengths from 4 to 63 are left out
    // because integers would then take the name's bytes and the simple field count would not hold.
    const std::vector<Cut<R>> cuts = {{0, 0},  {3, 0},  {64, 1}, {68, 2}, {72, 3},
                                      {76, 4}, {80, 5}, {84, 6}, {88, 7}, {100, 7}};
    for (const R& prior : {R(), FilledCulture(2)})
        ExpectCuts(CultureLayout(1), FilledCulture(1), prior, CultureFields(), cuts);
}

// Both parts are brought into range before the percentage is worked out, so the percentage follows
// the stored ratio and not the arguments.
TEST(RulesRecordsTables, CultureRatio)
{
    struct Case
    {
        std::int32_t numerator, denominator;
        std::int32_t storedNumerator, storedDenominator, percentage;
    };
    // 0:5 is stored as 1:5 and gives 20; 12:-4 becomes 10:1 and gives 1000. Halves round up: 1:8
    // is 12.5 and gives 13.
    const Case cases[] = {
        {1, 3, 1, 3, 33}, {2, 3, 2, 3, 67}, {10, 1, 10, 1, 1000},  {1, 10, 1, 10, 10}, {0, 5, 1, 5, 20},
        {1, 8, 1, 8, 13}, {3, 8, 3, 8, 38}, {12, -4, 10, 1, 1000}, {7, 7, 7, 7, 100},  {9, 7, 9, 7, 129},
    };
    for (const Case& c : cases)
    {
        CCultureRecord r;
        r.SetRatio(c.numerator, c.denominator);
        EXPECT_EQ(r.m_ratioNumerator, c.storedNumerator) << c.numerator << ":" << c.denominator;
        EXPECT_EQ(r.m_ratioDenominator, c.storedDenominator) << c.numerator << ":" << c.denominator;
        EXPECT_EQ(r.m_ratioPercentage, c.percentage) << c.numerator << ":" << c.denominator;
    }
}

TEST(RulesRecordsTables, DifficultyLayoutDefaultsAndCuts)
{
    using R = CDifficultyRecord;
    ExpectLayout(FilledDifficulty(1), DifficultyLayout(1), 120);
    const R d;
    EXPECT_TRUE(d.m_name.IsEmpty());
    for (std::int32_t n : {d.m_contentCitizens, d.m_governmentTransition, d.m_aiDefensiveLandUnits,
                           d.m_aiOffensiveLandUnits, d.m_startUnit1Count, d.m_startUnit2Count,
                           d.m_extraFreeSupport, d.m_freeSupportPerCity, d.m_bonusAgainstBarbarians})
        EXPECT_EQ(n, 0);
    EXPECT_EQ(d.m_costFactor, 1);
    EXPECT_EQ(d.m_optimalCitiesPercentage, 100);
    EXPECT_EQ(d.m_aiTradeRate, 100);
    EXPECT_EQ(d.m_corruptionPercentage, 100);
    EXPECT_EQ(d.m_quelledPerMilitaryUnit, 1);

    // A name of 64 bytes and 14 integers make 15 fields, so 100 bytes hold the name and 9
    // integers. 67 and 119 end inside an integer, which is then not taken in part.
    const std::vector<Cut<R>> cuts = {{0, 0},    {64, 1},   {67, 1},   {68, 2},  {100, 10},
                                      {116, 14}, {119, 14}, {120, 15}, {130, 15}};
    for (const R& prior : {R(), FilledDifficulty(2)})
        ExpectCuts(DifficultyLayout(1), FilledDifficulty(1), prior, DifficultyFields(), cuts);
}

TEST(RulesRecordsTables, EraLayoutDefaultsAndCuts)
{
    using R = CEraRecord;
    ExpectLayout(FilledEra(1), EraLayout(1), 264);
    const R d;
    EXPECT_TRUE(d.m_name.IsEmpty() && d.m_quendexKey.IsEmpty());
    for (const auto& n : d.m_researcherNames)
        EXPECT_TRUE(n.IsEmpty());
    EXPECT_EQ(d.GetResearcherNameCount(), 0);
    EXPECT_EQ(d.m_trailingValue, 1);

    // The five researcher names count as one field of 160 bytes, from 96 to 256. The count follows
    // at 256 and the trailing value at 260.
    const std::vector<Cut<R>> cuts = {{0, 0},   {64, 1},  {96, 2},  {256, 3},
                                      {260, 4}, {263, 4}, {264, 5}, {270, 5}};
    for (const R& prior : {R(), FilledEra(2)})
        ExpectCuts(EraLayout(1), FilledEra(1), prior, EraFields(), cuts);
}

TEST(RulesRecordsTables, EraNamesAndCounts)
{
    CEraRecord e = FilledEra(1);
    // Clearing must empty the name slots as well as the count, or old names would remain in the
    // array.
    e.ClearResearcherNames();
    EXPECT_EQ(e.GetResearcherNameCount(), 0);
    for (const auto& n : e.m_researcherNames)
        EXPECT_TRUE(n.IsEmpty());
    const std::string forty(40, 'n');
    for (const char* name : {"一", "二", "三", "四"})
        e.AddResearcherName(name);
    // This takes the fifth and last slot. A slot has 32 bytes, so 31 characters are kept and the
    // last byte ends the text.
    e.AddResearcherName(forty);
    // With all five slots in use the name is dropped; the count stays 5 and the fifth name is
    // unchanged.
    e.AddResearcherName("sixth");
    ASSERT_EQ(e.GetResearcherNameCount(), 5);
    EXPECT_EQ(e.m_researcherNames[0].Text(), "一");
    EXPECT_EQ(e.m_researcherNames[4].Text(), forty.substr(0, 31));

    // A count from the file outside 0..5.
    for (const auto& [stored, kept] :
         {std::pair{6, 5}, std::pair{1000, 5}, std::pair{-1, 0}, std::pair{3, 3}})
    {
        Bytes body = EraLayout(1).Data();
        // The count sits behind the name, the key and the five names: 64 + 32 + 160 = 256.
        PutI32(body, 256, stored);
        const CEraRecord r = ReadFrom<CEraRecord>(Framed(264, body, 264));
        EXPECT_EQ(r.GetResearcherNameCount(), kept) << stored;
        // The trailing value shows that a count out of range does not shift the reading: the bytes
        // after it are still found in place.
        EXPECT_EQ(r.m_trailingValue, 107);
    }
}

TEST(RulesRecordsTables, EspionageLayoutDefaultsAndCuts)
{
    using R = CEspionageRecord;
    ExpectLayout(FilledEspionage(1), EspionageLayout(1), 232);
    const R d;
    EXPECT_TRUE(d.m_description.IsEmpty() && d.m_name.IsEmpty() && d.m_quendexKey.IsEmpty());
    EXPECT_EQ(d.m_performers, 0u);
    EXPECT_EQ(d.m_baseCost, 0);
    // The two flags together make 3, the performers value that the short body below carries.
    EXPECT_EQ(CEspionageRecord::PERFORMER_DIPLOMAT | CEspionageRecord::PERFORMER_SPY, 3u);

    const std::vector<Cut<R>> cuts = {{0, 0}, {128, 1}, {192, 2}, {224, 3}, {228, 4}, {232, 5}, {240, 5}};
    for (const R& prior : {R(), FilledEspionage(2)})
        ExpectCuts(EspionageLayout(1), FilledEspionage(1), prior, EspionageFields(), cuts);

    // Too short for the description: the name, the key and the performers come first.
    Body body;
    // The body has 64 + 32 + 4 = 100 bytes, less than the 128 of the description. Nothing is left
    // for the base cost, which keeps its earlier value.
    body.Text("名称", 64).Text("ESPN_Key", 32).I32(3);
    const R e = ReadFrom<R>(body.Framed(), FilledEspionage(2));
    EXPECT_EQ(e.m_description, FilledEspionage(2).m_description);
    EXPECT_EQ(e.m_name.Text(), "名称");
    EXPECT_EQ(e.m_quendexKey.Text(), "ESPN_Key");
    EXPECT_EQ(e.m_performers, 3u);
    EXPECT_EQ(e.m_baseCost, FilledEspionage(2).m_baseCost);
}

TEST(RulesRecordsTables, ExperienceLayoutDefaultsAndCuts)
{
    using R = CExperienceRecord;
    ExpectLayout(FilledExperience(1), ExperienceLayout(1), 40);
    const R d;
    EXPECT_TRUE(d.m_name.IsEmpty());
    EXPECT_EQ(d.m_hitPointsBase, 1);
    EXPECT_EQ(d.m_retreatChance, 0);

    // 39 bytes leave 3 after the hit points, too few for the retreat chance, so it keeps its
    // earlier value.
    const std::vector<Cut<R>> cuts = {{0, 0}, {3, 0}, {32, 1}, {36, 2}, {39, 2}, {40, 3}, {44, 3}};
    for (const R& prior : {R(), FilledExperience(2)})
        ExpectCuts(ExperienceLayout(1), FilledExperience(1), prior, ExperienceFields(), cuts);

    Body body;
    // Eight bytes cannot hold the 32-byte name, so the two integers are read from the start of the
    // body.
    body.I32(5).I32(6);
    const R e = ReadFrom<R>(body.Framed(), FilledExperience(2));
    EXPECT_EQ(e.m_name, FilledExperience(2).m_name);
    EXPECT_EQ(e.m_hitPointsBase, 5);
    EXPECT_EQ(e.m_retreatChance, 6);
}

TEST(RulesRecordsTables, TerraformLayoutDefaultsAndCuts)
{
    using R = CTerraformRecord;
    ExpectLayout(FilledTerraform(1), TerraformLayout(1), 112);
    const R d;
    EXPECT_TRUE(d.m_name.IsEmpty() && d.m_quendexKey.IsEmpty() && d.m_orderText.IsEmpty());
    EXPECT_EQ(d.m_turns, 1);
    EXPECT_EQ(d.m_requiredTech, -1);
    EXPECT_EQ(d.m_requiredResource1, -1);
    EXPECT_EQ(d.m_requiredResource2, -1);

    // The two resources are read as a pair of 8 bytes: at 76 neither is taken, at 80 both are. The
    // order text needs all of its last 32 bytes, so 111 still gives 6 fields.
    const std::vector<Cut<R>> cuts = {{0, 0},  {32, 1}, {64, 2},  {68, 3},  {72, 4},
                                      {76, 4}, {80, 6}, {111, 6}, {112, 7}, {120, 7}};
    for (const R& prior : {R(), FilledTerraform(2)})
        ExpectCuts(TerraformLayout(1), FilledTerraform(1), prior, TerraformFields(), cuts);

    // Without the key's room the turns and the tech come from the key's bytes.
    Body body;
    // After the name 8 bytes are left, too few for the key but enough for the turns and the tech.
    // The resources then find no bytes and keep their earlier values.
    body.Text("道路", 32).I32(5).I32(6);
    const R t = ReadFrom<R>(body.Framed(), FilledTerraform(2));
    EXPECT_EQ(t.m_name.Text(), "道路");
    EXPECT_EQ(t.m_quendexKey, FilledTerraform(2).m_quendexKey);
    EXPECT_EQ(t.m_turns, 5);
    EXPECT_EQ(t.m_requiredTech, 6);
    EXPECT_EQ(t.m_requiredResource1, FilledTerraform(2).m_requiredResource1);
}

TEST(RulesRecordsTables, TerraformSettersAndGoods)
{
    CTerraformRecord t;
    const std::string forty(40, 'x');
    t.SetName(forty);
    t.SetQuendexKey("TFRM_Mine");
    t.SetOrderText(forty);
    EXPECT_EQ(t.m_name.Text(), forty.substr(0, 31));
    // The last byte must stay zero, so that a text cut to fit still has an end.
    EXPECT_EQ(t.m_name.raw[31], '\0');
    EXPECT_EQ(t.m_quendexKey.Text(), "TFRM_Mine");
    EXPECT_EQ(t.m_orderText.Text(), forty.substr(0, 31));
    // Both resources are -1 in a new record, so -2 matches neither. The check is a plain
    // comparison with the two fields and does not treat negative numbers apart.
    EXPECT_FALSE(t.RequiresGood(-2));
    t.m_requiredResource2 = 4;
    EXPECT_TRUE(t.RequiresGood(4));
    EXPECT_TRUE(t.RequiresGood(-1)); // the first resource is none
    EXPECT_FALSE(t.RequiresGood(3));
    // The defaults must also clear the three texts, since the comparison with a new record covers
    // them.
    t.SetDefaults();
    EXPECT_TRUE(t == CTerraformRecord());
}
} // namespace
