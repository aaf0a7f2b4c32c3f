// Goods, world sizes and the basic rules: short bodies and counts from the file.
#include "RulesRecordsTestFixtures.h"

#include <gtest/gtest.h>

using namespace rules_fixture;

namespace
{
TEST(RulesRecordsBasic, GoodShortBodies)
{
    const Bytes body = BodyOf(Written(FilledGood()));
    struct Case
    {
        std::size_t length;
        const char* name;
        std::int32_t type, tech, food, commerce;
    };
    const Case cases[] = {
        {3, "Good Name", 0, -1, 0, 0}, {56, "铁", 0, -1, 0, 0}, {60, "铁", 2, -1, 0, 0},
        {76, "铁", 2, 12, 0, 0},       {84, "铁", 2, 12, 0, 0}, // the three bonuses go together
        {88, "铁", 2, 12, -2, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const CGoodRecord g =
            ReadFrom<CGoodRecord>(Framed(static_cast<std::uint32_t>(c.length), body, c.length));
        EXPECT_EQ(g.m_name.Text(), c.name);
        EXPECT_EQ(g.m_type, c.type);
        EXPECT_EQ(g.m_prerequisiteTech, c.tech);
        EXPECT_EQ(g.m_foodBonus, c.food);
        EXPECT_EQ(g.m_commerceBonus, c.commerce);
    }
    CGoodRecord g;
    EXPECT_FALSE(g.IsLuxuryOrStrategic());
    g.m_type = 1;
    EXPECT_TRUE(g.IsLuxury() && g.IsLuxuryOrStrategic() && !g.IsStrategic());
    g.m_type = 2;
    EXPECT_TRUE(g.IsStrategic() && g.IsLuxuryOrStrategic() && !g.IsLuxury());
}

TEST(RulesRecordsBasic, WorldSizeShortBodies)
{
    const Bytes body = BodyOf(Written(FilledWorldSize()));
    struct Case
    {
        std::size_t length;
        std::int32_t techRate;
        const char* name;
        std::int32_t height, startDistance, players, width;
    };
    const Case cases[] = {
        {4, 1000, "", 100, 1, 8, 100},
        {64, 640, "巨大", 100, 1, 8, 100},
        {72, 640, "巨大", 180, 14, 8, 100},
        {80, 640, "巨大", 180, 14, 16, 160},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const auto w =
            ReadFrom<CWorldSizeRecord>(Framed(static_cast<std::uint32_t>(c.length), body, c.length));
        EXPECT_EQ(w.m_optimalCities, 24);
        EXPECT_EQ(w.m_techRate, c.techRate);
        EXPECT_EQ(w.m_name.Text(), c.name);
        EXPECT_EQ(w.m_height, c.height);
        EXPECT_EQ(w.m_startDistance, c.startDistance);
        EXPECT_EQ(w.m_playerCount, c.players);
        EXPECT_EQ(w.m_width, c.width);
    }
}

TEST(RulesRecordsBasic, RulesFixedBodyAndShortBody)
{
    const CRulesRecord plain = FilledRules(0, 0);
    EXPECT_EQ(BodyOf(Written(plain)).size(), 296u);
    EXPECT_TRUE(ReadFrom<CRulesRecord>(Written(plain)) == plain);

    // Under 96 bytes nothing is read, not even the part count.
    const Bytes body = BodyOf(Written(FilledRules(3, 2)));
    const CRulesRecord prior = FilledRules(1, 1);
    EXPECT_TRUE(ReadFrom<CRulesRecord>(Framed(95, body, 95), prior) == prior);
    const CRulesRecord names = ReadFrom<CRulesRecord>(Framed(96, body, 96), prior);
    EXPECT_EQ(names.m_levelNames[2].Text(), "大都市");
    EXPECT_EQ(names.m_partQuantities, prior.m_partQuantities);
}

TEST(RulesRecordsBasic, RulesCountsFromTheFile)
{
    // 150 parts on disk: the first 100 are kept and the fields after them still line up.
    CRulesRecord big = FilledRules(150, 1);
    const CRulesRecord back = ReadFrom<CRulesRecord>(Written(big));
    ASSERT_EQ(back.m_partQuantities.size(), 100u);
    EXPECT_EQ(back.m_partQuantities.back(), 100);
    big.m_partQuantities.resize(100);
    EXPECT_TRUE(back == big);

    struct Case
    {
        std::size_t offset; // from the body start
        std::int32_t count;
        std::size_t parts, levels;
        bool restEqual; // every other field as written
    };
    const std::size_t partCount = 96, levelCount = 260 + 4 * 3;
    const Case cases[] = {
        {partCount, -3, 0, 0, false},           // no parts; the quantities are read as later fields
        {partCount, 0x7FFFFFFF, 100, 0, false}, // clamped to 100, whose bytes are not there
        {levelCount, -1, 3, 0, false},
        {levelCount, 0x7FFFFFFF, 3, 0, false}, // names not in the record: none
        {levelCount, 2, 3, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.count));
        Bytes body = BodyOf(Written(FilledRules(3, 2)));
        PutI32(body, c.offset, c.count);
        CByteStream s(Framed(static_cast<std::uint32_t>(body.size()), body, body.size()));
        CRulesRecord r;
        r.Read(s);
        EXPECT_EQ(s.Tell(), 4 + body.size());
        EXPECT_EQ(r.m_partQuantities.size(), c.parts);
        EXPECT_EQ(r.m_cultureLevelNames.size(), c.levels);
        EXPECT_EQ(r == FilledRules(3, 2), c.restEqual);
    }

    // A negative count written with no entries reads as an empty list and the rest lines up.
    for (std::size_t offset : {partCount, std::size_t(260)})
    {
        Bytes body = BodyOf(Written(FilledRules(0, 0)));
        PutI32(body, offset, -7);
        EXPECT_TRUE(ReadFrom<CRulesRecord>(Framed(296, body, 296)) == FilledRules(0, 0)) << offset;
    }
}
} // namespace
