// The terrain record: older record layouts, allowed-goods bits, the landmark block.
#include "RulesRecordsTestFixtures.h"

#include <gtest/gtest.h>

using namespace rules_fixture;

namespace
{
// Checks how the terrain record reads bodies of several lengths, keeps its list of allowed goods
// and fills its landmark block. The goods are a count followed by packed bits, one byte for every
// eight goods begun, so each later offset in the body moves with the count. The tests turn bits
// into strings of 0 and 1 and back, with good 0 as the first character. Reading, appending and
// removing must all keep the count and the size of the bit array in step.
std::string BitsOf(const CTerrainRecord& t)
{
    std::string s;
    for (std::int32_t i = 0; i < t.GetGoodCount(); ++i)
        s += t.IsGoodAllowed(i) ? '1' : '0';
    return s;
}

CTerrainRecord WithBits(const std::string& bits)
{
    CTerrainRecord t;
    // The count must come first: it sets up the array and clears all bits, so flags set before it
    // would be lost.
    t.SetGoodCount(static_cast<std::int32_t>(bits.size()));
    for (std::size_t i = 0; i < bits.size(); ++i)
        t.SetGoodAllowed(static_cast<std::int32_t>(i), bits[i] == '1');
    return t;
}

TEST(RulesRecordsTerrain, ShortBodiesOfOlderWriters)
{
    const CTerrainRecord filled = FilledTerrain(9); // 2 bytes of bits
    const Bytes body = BodyOf(Written(filled));
    constexpr std::size_t b = 2;
    CTerrainRecord prior;
    // 0x04 and 0x08 are the disease bits, 0x30 the unknown ones. A body without the flag word
    // drops the first pair and keeps the second.
    prior.m_terrainFlags = 0x3C; // disease bits and two unknown bits
    prior.m_diseaseStrength = 99;

    struct Case
    {
        std::size_t length;
        std::uint32_t version;
        std::uint32_t flags;
        std::int32_t disease;
        bool landmarkKeyRead;
    };
    // The flag bytes supply the low bits, so 0x30 becomes 0x33. Once the flag word is there it
    // replaces the whole value: 0x4D has neither 0x02 nor 0x30. A missing disease strength gives
    // 50, not the earlier 99.
    const Case cases[] = {
        {0, 0, 0x30, 50, false},       // flags rebuilt from the (default) flag bytes
        {116 + b, 0, 0x33, 50, false}, // ends after the flag bytes: no record version
        {120 + b, 3, 0x33, 50, false}, {217 + b, 3, 0x33, 50, true}, // ends after the landmark key
        {221 + b, 3, 0x33, 50, true},                                // spare integer but no flag word
        {225 + b, 3, 0x4D, 50, true},                                // flag word read, no disease strength
        {229 + b, 3, 0x4D, 70, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        CByteStream s(Framed(static_cast<std::uint32_t>(c.length), body, c.length));
        CTerrainRecord t = prior;
        t.Read(s);
        EXPECT_EQ(s.Tell(), 4 + c.length);
        EXPECT_EQ(t.m_recordVersion, c.version);
        EXPECT_EQ(t.m_terrainFlags, c.flags);
        EXPECT_EQ(t.m_diseaseStrength, c.disease);
        EXPECT_EQ(t.GetLandmarkQuendexEntry(), c.landmarkKeyRead ? "TERR_Landmark" : "");
        if (c.length >= 116 + b)
        {
            EXPECT_EQ(t.m_impassable, 1);
        }
    }
    // Food, shields and commerce are taken together or not at all.
    const CTerrainRecord partial = ReadFrom<CTerrainRecord>(Framed(96 + b, body, 96 + b));
    EXPECT_EQ(partial.m_movementCost, 4);
    EXPECT_EQ(partial.m_food, 0);
    EXPECT_EQ(partial.m_shields, 0);
}

TEST(RulesRecordsTerrain, WriteStampsVersionAndSpareIsLandmarkMining)
{
    CTerrainRecord t = FilledTerrain(9);
    // The old version must not be written back: the body always has the current layout, and
    // version 3 has to say so.
    t.m_recordVersion = 1;
    const Bytes body = BodyOf(Written(t));
    // 229 bytes without goods and 2 for the bits of nine goods.
    ASSERT_EQ(body.size(), 231u);
    EXPECT_EQ(body[116 + 2], 3);             // record version
    EXPECT_EQ(body[217 + 2], 15);            // spare = landmark mining bonus
    EXPECT_EQ(body[4] | body[5] << 8, 0x49); // bits 0, 3, 6 and 8
}

TEST(RulesRecordsTerrain, BitCountsFromTheFileAreBounded)
{
    struct Case
    {
        std::int32_t count;
        std::int32_t expectedCount;
        std::size_t expectedBytes;
    };
    // A count whose bits are not in the record gives no bits; a negative count is 0.
    const Case cases[] = {{0x7FFFFFFF, 0, 0}, {-5, 0, 0}, {2000, 0, 0}, {12, 12, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        Bytes body = BodyOf(Written(FilledTerrain(0)));
        // The record was written without goods, so two bytes are put in behind the count to serve
        // as its bits.
        body.insert(body.begin() + 4, {0xFF, 0xFF});
        PutI32(body, 0, c.count);
        // The record starts with 20 goods, so a rejected count must also clear the old count and
        // the old array.
        CTerrainRecord t = FilledTerrain(20);
        CByteStream s(Framed(static_cast<std::uint32_t>(body.size()), body, body.size()));
        t.Read(s);
        EXPECT_EQ(s.Tell(), 4 + body.size());
        EXPECT_EQ(t.GetGoodCount(), c.expectedCount);
        EXPECT_EQ(t.m_goodBits.size(), c.expectedBytes);
    }
    // Bits above the count are cleared, so they never show up after an append.
    CTerrainRecord t = ReadFrom<CTerrainRecord>(Framed(6, {12, 0, 0, 0, 0xFF, 0xFF}, 6));
    EXPECT_EQ(BitsOf(t), "111111111111");
    t.AppendGoodBit(false);
    EXPECT_EQ(BitsOf(t), "1111111111110");
}

TEST(RulesRecordsTerrain, GoodBitEditing)
{
    struct Case
    {
        const char* start;
        int op; // -1 append 0, -2 append 1, else remove that index
        const char* result;
        std::size_t bytes;
    };
    // Going from 8 to 9 goods adds a byte, and removing one of 9 gives it back. Removing index 0
    // moves the ninth bit down across the byte border.
    const Case cases[] = {
        {"", -2, "1", 1},
        {"10110011", -1, "101100110", 2},
        {"101100111", 0, "01100111", 1},
        {"101100111", 8, "10110011", 1},
        {"101100111", 2, "10100111", 1},
        {"1", 0, "", 0},
        {"", 0, "", 0},
        {"101", 7, "101", 1}, // index outside the count
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.start) + " op " + std::to_string(c.op));
        CTerrainRecord t = WithBits(c.start);
        if (c.op < 0)
            t.AppendGoodBit(c.op == -2);
        else
            t.RemoveGoodBit(c.op);
        EXPECT_EQ(BitsOf(t), c.result);
        EXPECT_EQ(t.m_goodBits.size(), c.bytes);
        EXPECT_EQ(t.HasGoodBits(), c.bytes > 0);
    }
}

TEST(RulesRecordsTerrain, GoodCountAndAllocationLikeAnother)
{
    CTerrainRecord t = WithBits("111");
    // Setting a count clears the flags already there, even when the list grows.
    t.SetGoodCount(10);
    EXPECT_EQ(BitsOf(t), "0000000000");
    // With false the array is dropped while the count stays, so the two can differ in memory.
    t.SetGoodCount(10, false);
    EXPECT_FALSE(t.HasGoodBits());
    EXPECT_EQ(t.GetGoodCount(), 10);
    // A count without an array still writes a body that matches its count.
    EXPECT_EQ(BodyOf(Written(t)).size(), 229u + 2);

    const CTerrainRecord other = WithBits("1010110");
    CTerrainRecord empty;
    // Only the size is taken from the other record; its set bits are not copied.
    empty.AllocGoodBitsLike(other);
    EXPECT_EQ(BitsOf(empty), "0000000");
    CTerrainRecord own = WithBits("11");
    // A record that already has bits keeps both its count and its flags.
    own.AllocGoodBitsLike(other);
    EXPECT_EQ(BitsOf(own), "11");
    EXPECT_FALSE(own.IsGoodAllowed(-1));
    EXPECT_FALSE(own.IsGoodAllowed(2));
}

TEST(RulesRecordsTerrain, LandmarkFromBaseAndDiseaseBits)
{
    const bool enabled[14] = {1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0};
    for (int kind = 0; kind < 14; ++kind)
    {
        CTerrainRecord t = FilledTerrain(0);
        // The flag starts at the opposite of the expected value, so the call has to write it for
        // both outcomes.
        t.m_landmarkEnabled = enabled[kind] ? 0 : 1;
        t.InitLandmarkFromBase(kind);
        EXPECT_EQ(t.m_landmarkEnabled, enabled[kind] ? 1 : 0) << kind;
        EXPECT_EQ(t.GetLandmarkFood(), 5);
        EXPECT_EQ(t.GetLandmarkShields(), 6);
        EXPECT_EQ(t.GetLandmarkCommerce(), 7);
        EXPECT_EQ(t.GetLandmarkIrrigationBonus(), 1);
        EXPECT_EQ(t.GetLandmarkMiningBonus(), 2);
        EXPECT_EQ(t.GetLandmarkRoadBonus(), 3);
        EXPECT_EQ(t.GetLandmarkMovementCost(), 4);
        EXPECT_EQ(t.GetLandmarkDefenceBonus(), -10);
        EXPECT_EQ(t.GetLandmarkName(), "草原");
        EXPECT_EQ(t.GetLandmarkQuendexEntry(), "TERR_Grassland");
    }

    CTerrainRecord t;
    // Setting both disease bits turns 0xF0 into 0xFC. Clearing the first leaves 0xF8: the curable
    // bit and the unknown high bits do not depend on it.
    t.m_terrainFlags = 0xF0;
    t.SetCausesDisease(true);
    t.SetDiseaseCurable(true);
    EXPECT_EQ(t.m_terrainFlags, 0xFCu);
    t.SetCausesDisease(false);
    EXPECT_TRUE(t.IsDiseaseCurable());
    EXPECT_FALSE(t.CausesDisease());
    EXPECT_EQ(t.m_terrainFlags, 0xF8u);

    t.SetLandmarkName(std::string(40, 'x'));
    EXPECT_EQ(t.GetLandmarkName(), std::string(31, 'x'));
}
} // namespace
