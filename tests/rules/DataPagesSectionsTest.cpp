// Reading and writing the sections of the terrain, goods, basic rules and government pages:
// byte-exact round trips, the single basic rules record and the upgrades of older files.
#include "DataPagesFixture.h"

#include <gtest/gtest.h>

using namespace rules_test;

namespace
{
constexpr std::uint32_t kFour = RULESEC_GOOD | RULESEC_GOVT | RULESEC_RULE | RULESEC_TERR;

std::vector<std::uint8_t> OldTerrains(int count);
} // namespace

TEST(DataPagesSections, CurrentFilesWriteBackByteForByte)
{
    const std::vector<std::uint8_t> bytes = Join(DataSections());
    DataSheet f(bytes);
    EXPECT_EQ(kFour, f.sheet.GetLoadedMask().Rules());
    // Write order GOOD, GOVT, RULE, TERR is the fixture's order.
    EXPECT_EQ(bytes, f.Written(kFour));

    // Fields of each page's records as the bytes give them.
    const CGoodRecord& silk = f.Goods().m_table[1];
    EXPECT_EQ("SilkKey", silk.m_quendexKey.Text());
    EXPECT_EQ(1, silk.m_type);
    EXPECT_EQ(300, silk.m_appearanceRatio);
    EXPECT_EQ(-2, silk.m_shieldBonus);
    const CGovernmentRecord& despotism = f.Governments().m_table[1];
    EXPECT_EQ(1, despotism.m_defaultGovernment);
    EXPECT_EQ("Queen", despotism.m_titles[0].m_female.Text());
    EXPECT_EQ((CGovernmentRecord::Relation{21, -22}), despotism.m_relations[2]);
    EXPECT_EQ(8, despotism.m_rateCap);
    EXPECT_EQ(1, despotism.m_forcedResettlement);
    const CRulesRecord& rules = f.Rules().Record();
    EXPECT_EQ((std::vector<std::int32_t>{10, 11, 12}), rules.m_partQuantities);
    EXPECT_EQ(109, rules.m_citiesPerArmy);
    EXPECT_EQ(145, rules.m_wallsDefence);
    EXPECT_EQ("High", rules.m_cultureLevelNames[1].Text());
    EXPECT_EQ(9, rules.m_upgradeCost);
    const CTerrainRecord& t5 = f.Terrains().m_table[5];
    EXPECT_EQ("T5", t5.GetName());
    EXPECT_EQ(5, t5.m_workerJob);
    EXPECT_EQ(8, t5.m_pollutionResult);
    EXPECT_EQ(1, t5.m_landmarkEnabled);
    EXPECT_EQ(26, t5.GetLandmarkMovementCost());
}

TEST(DataPagesSections, TheBasicRulesSectionHoldsOneRecordWhateverItsCount)
{
    struct Case
    {
        std::int32_t count;
        int records; // in the file
        std::int32_t border;
        std::size_t parts;
    };
    const Case cases[] = {
        {0, 0, 1, 0},  // the defaults
        {0, 1, 1, 0},  // a record behind a count of 0 is not read
        {1, 1, 7, 3},  // the record
        {3, 3, 7, 3},  // the first of three; the others are skipped
        {2, 1, 7, 3},  // a count beyond the file
        {-4, 1, 1, 0}, // a negative count is none
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.records));
        SectionBytes rule(tag::RULE, c.count);
        for (int i = 0; i < c.records; ++i)
            Add(rule, Rules({.parts = 3 + 2 * i, .border = 7 + i}));
        SectionBytes after(tag::GOOD, 1);
        Add(after, Good("Gold", 1, -1));
        // A whole count of records is skipped up to the next section.
        const bool followed = c.count == c.records;
        DataSheet f(followed ? Join({rule, after}) : rule.bytes);
        EXPECT_TRUE(f.sheet.IsSectionLoaded(RULESEC_RULE));
        EXPECT_EQ(c.border, f.Rules().Record().m_borderFactor);
        EXPECT_EQ(c.parts, f.Rules().Record().m_partQuantities.size());
        if (followed)
        {
            ASSERT_EQ(1u, f.Goods().m_table.size());
            EXPECT_EQ("Gold", f.Goods().m_table[0].m_name.Text());
        }
        // Written with a count of 1.
        const std::vector<std::uint8_t> out = f.Written(RULESEC_RULE);
        SectionBytes expected(tag::RULE, 1);
        if (c.parts)
            Add(expected, Rules({}));
        else
            expected.bytes = SectionBytes(tag::RULE, 1).bytes;
        if (c.parts)
            EXPECT_EQ(expected.bytes, out);
        else
        {
            ASSERT_GE(out.size(), 12u);
            EXPECT_EQ(296u, out.size() - 12); // the default record, no parts, no levels
        }
    }
}

TEST(DataPagesSections, BasicRulesOfOlderFiles)
{
    struct Case
    {
        int major, minor;
        std::int32_t border, futureTech, goldenAge, maxResearch, minResearch, upgradeCost;
    };
    // The record holds border 7, future tech 150, golden age 151, research 152 / 153, upgrade 9.
    const Case cases[] = {
        {2, 8, 10, 400, 20, 40, 4, 2},     {2, 9, 7, 150, 151, 152, 153, 2},
        {12, 4, 7, 150, 151, 152, 153, 2}, {12, 5, 7, 150, 151, 152, 153, 9},
        {12, 6, 7, 150, 151, 152, 153, 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        SectionBytes rule(tag::RULE, 1);
        Add(rule, Rules({}));
        DataSheet f(rule.bytes, Version(c.major, c.minor));
        const CRulesRecord& r = f.Rules().Record();
        EXPECT_EQ(c.border, r.m_borderFactor);
        EXPECT_EQ(c.futureTech, r.m_futureTechValue);
        EXPECT_EQ(c.goldenAge, r.m_goldenAgeDuration);
        EXPECT_EQ(c.maxResearch, r.m_maxResearchTime);
        EXPECT_EQ(c.minResearch, r.m_minResearchTime);
        EXPECT_EQ(c.upgradeCost, r.m_upgradeCost);
    }
}

TEST(DataPagesSections, TerrainTablesOfOtherSizes)
{
    struct Case
    {
        int count;
        std::vector<std::string> names; // the fourteen entries
    };
    const std::vector<std::string> defaults(14, "");
    const Case cases[] = {
        {12, {"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "海岸", "大海", "F9", "F10", "F11"}},
        {13, {"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "海岸", "大海", "F9", "F10", "F11"}},
        {14, {"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13"}},
        {16, {"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13"}},
        {0, defaults},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        // The current version: no upgrade renames anything. Short tables keep the reset
        // entries at 9 and 10; records beyond entry 13 are read and dropped.
        const std::vector<std::uint8_t> bytes = OldTerrains(c.count);
        CPropPageTerrain page;
        CByteStream in(bytes);
        page.ReadSection(in, CVersionRecord());
        EXPECT_TRUE(in.AtEnd());
        std::vector<std::string> names;
        for (const CTerrainRecord& t : page.m_table)
            names.push_back(sys::CodePageToUtf8(t.GetName()));
        EXPECT_EQ(c.names, names);
    }
    // No records in a file older than 12: fourteen default entries, marsh and volcano named.
    {
        CPropPageTerrain page;
        const std::vector<std::uint8_t> bytes = OldTerrains(0);
        CByteStream in(bytes);
        page.ReadSection(in, Version(11, 99));
        std::vector<std::string> names;
        for (const CTerrainRecord& t : page.m_table)
            names.push_back(t.GetName());
        std::vector<std::string> expected(14, "");
        expected[9] = "Marsh";
        expected[10] = "Volcano";
        EXPECT_EQ(expected, names);
    }
    // The reset table: the twelve default names.
    CPropSheetRules sheet;
    sheet.ResetAllSections();
    int count = 0;
    CDataRequest r(tag::TERR, &count);
    sheet.QueryPages(WMU_GETCOUNT, &r);
    EXPECT_EQ(12, count);
}

namespace
{
// What the upgrades leave of one entry.
struct Look
{
    std::string name;
    int cities, colonies, airfields, fortresses, outposts, radar, impassable, wheeled;
    std::int32_t movement;
    bool disease, curable;
    int landmark;
    std::string landmarkName;
    bool operator==(const Look&) const = default;
};
Look LookOf(const CTerrainRecord& t)
{
    return {sys::CodePageToUtf8(t.GetName()),
            t.m_allowCities,
            t.m_allowColonies,
            t.m_allowAirfields,
            t.m_allowFortresses,
            t.m_allowOutposts,
            t.m_allowRadarTowers,
            t.m_impassable,
            t.m_impassableWheeled,
            t.m_movementCost,
            t.CausesDisease(),
            t.IsDiseaseCurable(),
            t.m_landmarkEnabled,
            sys::CodePageToUtf8(t.GetLandmarkName())};
}
void PrintTo(const Look& l, std::ostream* os)
{
    *os << l.name << " allow " << l.cities << l.colonies << l.airfields << l.fortresses << l.outposts << l.radar
        << " impassable " << l.impassable << l.wheeled << " move " << l.movement << " disease " << l.disease
        << l.curable << " landmark " << l.landmark << " " << l.landmarkName;
}

// A terrain section of count records F0, F1, ...: everything allowed, movement cost 5, no
// landmark (named "F<i>Mark"), no disease.
std::vector<std::uint8_t> OldTerrains(int count)
{
    SectionBytes s(tag::TERR, count);
    for (int i = 0; i < count; ++i)
        Add(s, Terrain({.name = "F" + std::to_string(i)}));
    return s.bytes;
}
} // namespace

TEST(DataPagesSections, TwelveTerrainsOfVersionThreeBecomeFourteen)
{
    DataSheet f(OldTerrains(12), Version(3, 0));
    auto land = [](const std::string& n, int landmark, int cities, int wheeled, bool disease = false,
                   bool curable = false) -> Look
    { return {n, cities, 1, 1, 1, 1, 1, 0, wheeled, 5, disease, curable, landmark, n}; };
    auto water = [](const std::string& n, int landmark) -> Look
    { return {n, 0, 0, 0, 0, 0, 0, 0, 0, 5, false, false, landmark, n}; };
    const std::vector<Look> expected = {
        land("F0", 1, 1, 0),
        land("F1", 1, 1, 0),
        land("F2", 1, 1, 0),
        land("F3", 0, 1, 0),
        land("F4", 0, 1, 0, true, true), // floodplain
        land("F5", 1, 1, 0),
        land("F6", 1, 0, 1), // mountains: no cities, no wheels
        land("F7", 1, 1, 0),
        land("F8", 0, 1, 1, true), // jungle
        // Marsh and volcano on the reset entries coast and sea, whose names the landmarks took.
        {"Marsh", 0, 0, 0, 1, 1, 0, 0, 1, 2, true, false, 0, "海岸"},
        {"Volcano", 0, 0, 0, 0, 0, 0, 1, 1, 9, false, false, 0, "大海"},
        water("F9", 0),
        water("F10", 1),
        water("F11", 0),
    };
    std::vector<Look> looks;
    for (const CTerrainRecord& t : f.Terrains().m_table)
        looks.push_back(LookOf(t));
    EXPECT_EQ(expected, looks);
    // The landmark is a copy of the base terrain; marsh and volcano get goods bits like desert.
    const CTerrainRecord& plains = f.Terrains().m_table[1];
    EXPECT_EQ(plains.m_food, plains.GetLandmarkFood());
    EXPECT_EQ(plains.m_movementCost, plains.GetLandmarkMovementCost());
    EXPECT_EQ("F1Key", plains.GetLandmarkQuendexEntry());
    for (int k : {9, 10})
    {
        const CTerrainRecord& t = f.Terrains().m_table[static_cast<std::size_t>(k)];
        EXPECT_EQ(3, t.GetGoodCount());
        EXPECT_TRUE(t.HasGoodBits());
        EXPECT_FALSE(t.IsGoodAllowed(0) || t.IsGoodAllowed(2));
    }
}

TEST(DataPagesSections, EachTerrainUpgradeStopsAtItsVersion)
{
    struct Case
    {
        int major, minor;
        int entry;
        std::function<int(const CTerrainRecord&)> field;
        int value;
    };
    const auto cities = [](const CTerrainRecord& t) { return int{t.m_allowCities}; };
    const auto colonies = [](const CTerrainRecord& t) { return int{t.m_allowColonies}; };
    const auto wheeled = [](const CTerrainRecord& t) { return int{t.m_impassableWheeled}; };
    const auto airfields = [](const CTerrainRecord& t) { return int{t.m_allowAirfields}; };
    const auto marsh = [](const CTerrainRecord& t) { return int{t.GetName() == "Marsh"}; };
    const auto landmark = [](const CTerrainRecord& t) { return int{t.m_landmarkEnabled}; };
    const auto disease = [](const CTerrainRecord& t) { return int{t.CausesDisease()}; };
    const Case cases[] = {
        {3, 8, 6, cities, 0},     {3, 9, 6, cities, 1},     {3, 12, 12, colonies, 0}, {3, 13, 12, colonies, 1},
        {11, 9, 8, wheeled, 1},   {11, 10, 8, wheeled, 0},  {11, 11, 13, airfields, 0},
        {11, 12, 13, airfields, 1}, {11, 99, 9, marsh, 1},  {12, 0, 9, marsh, 0},     {12, 1, 2, landmark, 1},
        {12, 2, 2, landmark, 0},  {12, 3, 8, disease, 1},   {12, 4, 8, disease, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + " entry " + std::to_string(c.entry));
        DataSheet f(OldTerrains(14), Version(c.major, c.minor));
        EXPECT_EQ(c.value, c.field(f.Terrains().m_table[static_cast<std::size_t>(c.entry)]));
    }
}

TEST(DataPagesSections, ArbitraryBytesReadIntoBoundedTablesThatWriteBackStably)
{
    // Each section: a tag, a count from the bytes, then bytes of any kind.
    std::uint32_t seed = 12345;
    auto next = [&seed]
    {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE(round);
        const std::uint32_t tags[] = {tag::GOOD, tag::GOVT, tag::RULE, tag::TERR};
        const std::uint32_t bits[] = {RULESEC_GOOD, RULESEC_GOVT, RULESEC_RULE, RULESEC_TERR};
        const std::uint32_t t = tags[round % 4];
        // Small counts and lengths often, huge ones sometimes.
        const std::uint32_t count = round % 7 == 0 ? 0x7FFFFFFFu : next() % 20;
        SectionBytes s(t, static_cast<std::int32_t>(count));
        const int records = next() % 6;
        for (int r = 0; r < records; ++r)
        {
            const std::uint32_t length = round % 5 == 0 ? 0xFFFFFFF0u : static_cast<std::uint32_t>(next()) * 3;
            s.U32(length);
            for (std::uint32_t i = 0; i < std::min<std::uint32_t>(length, 700); ++i)
                s.bytes.push_back(next());
        }
        DataSheet f(s.bytes, Version(next() % 13, next() % 20));
        EXPECT_TRUE(f.sheet.IsSectionLoaded(bits[round % 4]));
        int n = 0;
        f.Ask(WMU_GETCOUNT, t, &n);
        EXPECT_LE(n, t == tag::TERR ? 14 : (t == tag::RULE ? 1 : records));
        // What was read writes back and reads again to the same bytes.
        const std::vector<std::uint8_t> once = f.Written(bits[round % 4]);
        DataSheet g(once);
        EXPECT_EQ(once, g.Written(bits[round % 4]));
    }
}
