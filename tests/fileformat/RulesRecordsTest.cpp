// Behaviour shared by every rules record: round trip, cut records, files that end early.
#include "RulesRecordsTestFilled.h"

#include <gtest/gtest.h>

using namespace rules_fixture;

namespace
{
// Per record: a filled record, its expected body length, and what a default record becomes when
// it reads an empty body (fields that take values of their own when absent).
struct GoodTraits
{
    using Record = CGoodRecord;
    static Record Filled() { return FilledGood(); }
    static std::size_t BodyLength() { return 88; }
    static Record AfterEmptyRead() { return Record(); }
};
struct WorldSizeTraits
{
    using Record = CWorldSizeRecord;
    static Record Filled() { return FilledWorldSize(); }
    static std::size_t BodyLength() { return 80; }
    static Record AfterEmptyRead() { return Record(); }
};
struct TerrainTraits
{
    using Record = CTerrainRecord;
    static Record Filled() { return FilledTerrain(9); }
    static std::size_t BodyLength() { return 229 + 2; }
    static Record AfterEmptyRead()
    {
        Record r;
        // The version is the one field that does not keep its default when the body is empty.
        r.m_recordVersion = 0;
        return r;
    }
};
struct RulesTraits
{
    using Record = CRulesRecord;
    static Record Filled() { return FilledRules(3, 2); }
    // The fixed part is 296 bytes, then 4 per part quantity and 64 per culture level name: 296 +
    // 12 + 128 = 436.
    static std::size_t BodyLength() { return 296 + 4 * 3 + 64 * 2; }
    static Record AfterEmptyRead() { return Record(); }
};
struct ProtoTraits
{
    using Record = CUnitProtoRecord;
    static Record Filled() { return FilledProto(); }
    static std::size_t BodyLength() { return 255 + 4 * (2 + 1 + 3); }
    static Record AfterEmptyRead()
    {
        Record r;
        r.m_workRate = 0.0f; // no worker action, no terraform strategy
        return r;
    }
};
struct RaceTraits
{
    using Record = CRaceRecord;
    static Record Filled() { return FilledRace(3, 2, 1); }
    // The three counts differ, so a list handled with the count of another one does not pass
    // unnoticed.
    static std::size_t BodyLength() { return 2388 + 24 * 3 + 32 * 2 + 32 * 1; }
    static Record AfterEmptyRead()
    {
        Record r;
        r.m_recordVersion = 3; // read as version 0, then upgraded
        return r;
    }
};

// Records whose empty read is the default record.
template <class R, R (*F)(int), std::size_t L> struct PlainTraits
{
    using Record = R;
    static Record Filled() { return F(1); }
    static std::size_t BodyLength() { return L; }
    static Record AfterEmptyRead() { return Record(); }
};
// PlainTraits takes a function of a single int, so this fixes the second argument at 3. The 12 * 3
// in the body length of GovernmentTraits depends on that value.
inline CGovernmentRecord FilledGovernment3(int s)
{
    return FilledGovernment(s, 3);
}
using BuildingTraits = PlainTraits<CBuildingRecord, FilledBuilding, 268>;
using GovernmentTraits = PlainTraits<CGovernmentRecord, FilledGovernment3, 472 + 12 * 3>;
using TechTraits = PlainTraits<CTechRecord, FilledTech, 112>;
using CitizenTraits = PlainTraits<CCitizenRecord, FilledCitizen, 124>;
using CultureTraits = PlainTraits<CCultureRecord, FilledCulture, 88>;
using DifficultyTraits = PlainTraits<CDifficultyRecord, FilledDifficulty, 120>;
using EraTraits = PlainTraits<CEraRecord, FilledEra, 264>;
using EspionageTraits = PlainTraits<CEspionageRecord, FilledEspionage, 232>;
using ExperienceTraits = PlainTraits<CExperienceRecord, FilledExperience, 40>;
using TerraformTraits = PlainTraits<CTerraformRecord, FilledTerraform, 112>;

// Holds no state: TypeParam is a traits struct, not the record itself. A new record kind gets all
// the tests below once its traits are added to RecordKinds.
template <class T> class RulesRecordsTest : public ::testing::Test
{
};
using RecordKinds =
    ::testing::Types<GoodTraits, WorldSizeTraits, TerrainTraits, RulesTraits, ProtoTraits, RaceTraits,
                     BuildingTraits, GovernmentTraits, TechTraits, CitizenTraits, CultureTraits,
                     DifficultyTraits, EraTraits, EspionageTraits, ExperienceTraits, TerraformTraits>;
TYPED_TEST_SUITE(RulesRecordsTest, RecordKinds);

TYPED_TEST(RulesRecordsTest, RoundTripIsEqualAndByteExact)
{
    using R = typename TypeParam::Record;
    const R filled = TypeParam::Filled();
    const Bytes first = Written(filled);
    // BodyLength leaves out the 4-byte length prefix that starts the written record.
    ASSERT_EQ(first.size(), 4 + TypeParam::BodyLength());
    // Rebuilds the prefix low byte first. For a 436-byte body it starts with 180 and 1, and 180 +
    // 1 * 256 = 436.
    EXPECT_EQ(BodyOf(first).size(), first[0] | first[1] << 8 | first[2] << 16 | first[3] << 24);

    const R back = ReadFrom<R>(first);
    EXPECT_TRUE(back == filled);
    // Comparing bytes as well covers anything the record's equality operator does not look at.
    EXPECT_EQ(Written(back), first);
    EXPECT_FALSE(back == R()); // the fixture really moves every record off its defaults
    // Reading over a filled record replaces every field.
    EXPECT_TRUE(ReadFrom<R>(Written(R()), filled) == ReadFrom<R>(Written(R())));
}

TYPED_TEST(RulesRecordsTest, EmptyBodyKeepsDefaults)
{
    using R = typename TypeParam::Record;
    const R empty = ReadFrom<R>(Framed(0, {}, 0));
    EXPECT_TRUE(empty == TypeParam::AfterEmptyRead());
}

TYPED_TEST(RulesRecordsTest, CutAtEveryLengthStaysInsideTheRecord)
{
    using R = typename TypeParam::Record;
    const Bytes body = BodyOf(Written(TypeParam::Filled()));
    const Bytes next = Written(TypeParam::Filled());
    for (std::size_t len = 0; len <= body.size(); ++len)
    {
        SCOPED_TRACE(len);
        // A short record followed by a whole one: both read, each from its own bytes.
        CByteStream s(Framed(static_cast<std::uint32_t>(len), body, len, next));
        R cut;
        cut.Read(s);
        // With len 10 the stream must stand at 14, where the next record's length begins. If the
        // short record took more or less, the whole one would be read from the wrong place.
        EXPECT_EQ(s.Tell(), 4 + len);
        R whole;
        whole.Read(s);
        EXPECT_TRUE(whole == TypeParam::Filled());
        EXPECT_TRUE(s.AtEnd());

        // A file that ends inside the record: the reader stops at the end.
        CByteStream ends(Framed(static_cast<std::uint32_t>(body.size()), body, len));
        R early;
        early.Read(ends);
        EXPECT_TRUE(ends.AtEnd());
        // Only the full length has a known result for all record kinds; for shorter ones the test
        // checks just the position.
        if (len == body.size())
        {
            EXPECT_TRUE(early == TypeParam::Filled());
        }
    }
}

TYPED_TEST(RulesRecordsTest, LongerBodyIsReadAndTheRestSkipped)
{
    using R = typename TypeParam::Record;
    Bytes body = BodyOf(Written(TypeParam::Filled()));
    body.insert(body.end(), 40, 0xEE);
    // The single byte after the record keeps its end apart from the end of the stream. An 88-byte
    // body grows to 128, so the reader must stop at 132 with one byte left.
    CByteStream s(Framed(static_cast<std::uint32_t>(body.size()), body, body.size(), {0x5A}));
    R rec;
    rec.Read(s);
    EXPECT_TRUE(rec == TypeParam::Filled());
    EXPECT_EQ(s.Tell(), 4 + body.size());
}

TYPED_TEST(RulesRecordsTest, StreamShorterThanTheLengthField)
{
    using R = typename TypeParam::Record;
    for (std::size_t n = 0; n < 4; ++n)
    {
        // The bytes are not zero, so a partial prefix taken for a length would not pass as an
        // empty record by chance.
        CByteStream s(Bytes(n, 0x7F));
        R rec;
        rec.Read(s);
        EXPECT_TRUE(s.AtEnd());
        // A missing length counts as an empty body, including the fields that take values of their
        // own in that case.
        EXPECT_TRUE(rec == TypeParam::AfterEmptyRead());
    }
}
} // namespace
