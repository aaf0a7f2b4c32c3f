// Chains, groups and member tables of record fields.
#include "RulesRecordsTestFilled.h"

#include <gtest/gtest.h>

using namespace rules_fixture;

namespace
{
struct Sample
{
    // The value -1 marks a field the reader did not reach, since the tests write only positive
    // numbers.
    std::int32_t a = -1, b = -1, c = -1;
};
using Field = std::int32_t Sample::*;
// The order of this table is the order of the fields in the record, for reading and writing alike.
constexpr Field kFields[] = {&Sample::a, &Sample::b, &Sample::c};

TEST(RecordFields, ChainsStopAtTheFirstFieldThatDoesNotFit)
{
    // 10 bytes: the 8-byte text fits, the 4-byte integer after it does not; the byte is never
    // reached although it would fit.
    Body body;
    body.Text("abcdefg", 8).I32(0x01020304);
    Bytes bytes = Framed(10, body.Data(), 10);
    CByteStream s(bytes);
    {
        CRecordReader r(s);
        FixedText<8> text;
        std::int32_t n = 5;
        std::uint8_t byte = 9;
        EXPECT_FALSE(r.ReadChain(text, n, byte));
        EXPECT_EQ(text.Text(), "abcdefg");
        EXPECT_EQ(n, 5);
        EXPECT_EQ(byte, 9);
        EXPECT_EQ(r.Remaining(), 2u);
        EXPECT_TRUE(r.ReadChain(byte));
        // The failed integer consumed nothing, so this read starts at its first byte. Integers are
        // stored low byte first, which makes that 0x04.
        EXPECT_EQ(byte, 0x04);
    }
    // One body byte was still unread when the reader went out of scope. The stream stands at the
    // record's end all the same: 4 length bytes + 10.
    EXPECT_EQ(s.Tell(), 14u);
}

TEST(RecordFields, GroupsAreReadWholeOrNotAtAll)
{
    // The group needs 4 + 4 + 4 = 12 bytes. At 11 the text and the first integer would fit, yet
    // nothing is assigned or consumed; at 16 the last 4 bytes stay unread.
    for (std::uint32_t length : {0u, 11u, 12u, 16u})
    {
        SCOPED_TRACE(length);
        Body body;
        body.Text("xy", 4).I32(7).I32(8).I32(9);
        CByteStream s(Framed(length, body.Data(), length));
        CRecordReader r(s);
        FixedText<4> text;
        std::int32_t m = 0, n = 0;
        EXPECT_EQ(r.ReadTogether(text, m, n), length >= 12);
        EXPECT_EQ(text.Text(), length >= 12 ? "xy" : "");
        EXPECT_EQ(m, length >= 12 ? 7 : 0);
        EXPECT_EQ(n, length >= 12 ? 8 : 0);
        EXPECT_EQ(r.Remaining(), length >= 12 ? length - 12 : length);
    }
}

TEST(RecordFields, MemberTablesKeepTheirOrder)
{
    Sample in;
    in.a = 1;
    in.b = 2;
    in.c = 3;
    CByteStream s;
    {
        CRecordWriter w(s);
        w.WriteMembers(in, kFields);
        w.WriteAll(FixedText<2>{}, std::int32_t{4});
    }
    Body expected;
    expected.I32(1).I32(2).I32(3).Text("", 2).I32(4);
    EXPECT_EQ(s.Data(), expected.Framed());

    // Unlike a group, a member table keeps the fields that fit: 7 bytes give a, 8 give a and b, 12
    // give all three. The result is true only when the whole table was read.
    for (std::uint32_t length : {7u, 8u, 12u})
    {
        CByteStream cut(Framed(length, expected.Data(), length));
        CRecordReader r(cut);
        Sample out;
        EXPECT_EQ(r.ReadMembers(out, kFields), length >= 12);
        EXPECT_EQ(out.a, 1);
        EXPECT_EQ(out.b, length >= 8 ? 2 : -1);
        EXPECT_EQ(out.c, length >= 12 ? 3 : -1);
    }
}
} // namespace
