// Records read from arbitrary bytes stay inside their own bytes and write back what they read.
#include "RulesRecordsTestFilled.h"

#include <gtest/gtest.h>

using namespace rules_fixture;

namespace
{
// Reads pseudo-random bodies into a default record of each listed kind, writes the record out,
// reads that back and compares the two records. Records are compared instead of bytes because a
// short body need not be written back at its old length.
template <class R> class RulesRecordsNoise : public ::testing::Test
{
};
using NoiseKinds =
    ::testing::Types<CBuildingRecord, CGovernmentRecord, CTechRecord, CCitizenRecord, CCultureRecord,
                     CDifficultyRecord, CEraRecord, CEspionageRecord, CExperienceRecord, CTerraformRecord,
                     CGoodRecord, CWorldSizeRecord, CRulesRecord, CUnitProtoRecord, CRaceRecord>;
TYPED_TEST_SUITE(RulesRecordsNoise, NoiseKinds);

TYPED_TEST(RulesRecordsNoise, ArbitraryBodiesRoundTrip)
{
    using R = TypeParam;
    // The seed starts anew for each record kind, so all of them read the same bodies and a failure
    // can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed]
    {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    for (std::size_t length : {1u, 7u, 40u, 100u, 300u, 520u, 1000u})
    {
        for (int round = 0; round < 20; ++round)
        {
            SCOPED_TRACE(std::to_string(length) + "/" + std::to_string(round));
            Bytes body(length);
            for (std::uint8_t& b : body)
                b = next();
            // Small counts now and then, so that lists are read too.
            if (length >= 400 && round % 2)
                PutI32(body, 392, round % 5);
            CByteStream s(Framed(static_cast<std::uint32_t>(length), body, length, {0x5A}));
            R rec;
            rec.Read(s);
            // The 0x5A behind the body must stay unread: a body of 7 bytes leaves the stream at
            // 11.
            EXPECT_EQ(s.Tell(), 4 + length);
            const R back = ReadFrom<R>(Written(rec));
            EXPECT_TRUE(back == rec);
        }
    }
}
} // namespace
