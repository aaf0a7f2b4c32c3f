#include "Dcl.h"
#include "DclBuffers.h"
#include "DclTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Feeds input in pieces of at most `piece` bytes and collects the output.
struct Io
{
    const Bytes* in = nullptr;
    std::size_t pos = 0;
    std::size_t piece = ~std::size_t(0);
    Bytes out;
    unsigned writes = 0;
};

unsigned ReadCb(char* buf, unsigned* size, void* param)
{
    Io& io = *static_cast<Io*>(param);
    std::size_t n = std::min({std::size_t(*size), io.in->size() - io.pos, io.piece});
    if (n > 0)
        std::memcpy(buf, io.in->data() + io.pos, n);
    io.pos += n;
    return static_cast<unsigned>(n);
}

void WriteCb(char* buf, unsigned* size, void* param)
{
    Io& io = *static_cast<Io*>(param);
    io.out.insert(io.out.end(), buf, buf + *size);
    ++io.writes;
}

unsigned Implode(const Bytes& in, Bytes& out, unsigned dsize = 4096, std::size_t piece = ~std::size_t(0),
                 unsigned type = dcl::CMP_BINARY)
{
    Io io;
    io.in = &in;
    io.piece = piece;
    std::vector<char> work(dcl::IMPLODE_WORK_SIZE);
    unsigned r = dcl::implode(ReadCb, WriteCb, work.data(), &io, &type, &dsize);
    out = std::move(io.out);
    return r;
}

unsigned Explode(const Bytes& in, Bytes& out, std::size_t piece = ~std::size_t(0))
{
    Io io;
    io.in = &in;
    io.piece = piece;
    std::vector<char> work(dcl::EXPLODE_WORK_SIZE);
    unsigned r = dcl::explode(ReadCb, WriteCb, work.data(), &io);
    out = std::move(io.out);
    return r;
}

Bytes FromString(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// A hand-made stream: header, then fields appended bit by bit from bit 0 of each byte.
class StreamBuilder
{
public:
    StreamBuilder(unsigned mode, unsigned dictBits) : m_bytes{std::uint8_t(mode), std::uint8_t(dictBits)} {}
    // A code as written in the tables below: its bits in the order they are sent.
    StreamBuilder& Code(const char* bits)
    {
        for (; *bits; ++bits)
            Bit(*bits == '1');
        return *this;
    }
    // A plain value, least significant bit first.
    StreamBuilder& Value(unsigned v, unsigned count)
    {
        for (unsigned i = 0; i < count; ++i)
            Bit((v >> i) & 1);
        return *this;
    }
    StreamBuilder& Literal(std::uint8_t c) { return Code("0").Value(c, 8); }
    // The end code: length symbol 15 with all 8 extra bits set.
    StreamBuilder& End() { return Code("1").Code("0000000").Value(255, 8); }
    Bytes Done() const { return m_bytes; }

private:
    void Bit(bool b)
    {
        if (m_bit == 0)
            m_bytes.push_back(0);
        if (b)
            m_bytes.back() |= std::uint8_t(1u << m_bit);
        m_bit = (m_bit + 1) & 7;
    }
    Bytes m_bytes;
    unsigned m_bit = 0;
};

// Codes worked out by hand from the code lengths of the format (canonical, inverted, sent from the
// top bit down).
const char* const kDist0 = "11";        // high distance bits 0
const char* const kDist63 = "00000000"; // high distance bits 63
const char* const kLen2 = "101";        // length symbol 1: length 2
const char* const kLen3 = "11";         // length symbol 0: length 3

// A match of `length` 3..518 at distance 1 (high bits 0, low bits 0): its length code and extras.
struct LengthCase
{
    unsigned length;
    const char* code;
    unsigned extra;
    unsigned extraBits;
};
const LengthCase kLengthCases[] = {
    {3, "11", 0, 0},          {4, "100", 0, 0},       {9, "00101", 0, 0},       {10, "00100", 0, 1},
    {11, "00100", 1, 1},      {15, "00011", 3, 2},    {16, "00010", 0, 3},      {39, "000011", 15, 4},
    {71, "000010", 31, 5},    {135, "000001", 63, 6}, {263, "0000001", 127, 7}, {264, "0000000", 0, 8},
    {518, "0000000", 254, 8},
};

TEST(Explode, KnownStream)
{
    const Bytes stream = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
    for (std::size_t piece : {std::size_t(1), std::size_t(3), ~std::size_t(0)})
    {
        Bytes out;
        ASSERT_EQ(Explode(stream, out, piece), dcl::CMP_NO_ERROR) << piece;
        EXPECT_EQ(out, FromString("AIAIAIAIAIAIA")) << piece;
    }
}

TEST(Explode, EveryLengthSymbol)
{
    for (const LengthCase& c : kLengthCases)
    {
        for (unsigned dictBits : {4u, 5u, 6u})
        {
            Bytes stream = StreamBuilder(dcl::CMP_BINARY, dictBits)
                               .Literal('z')
                               .Code("1")
                               .Code(c.code)
                               .Value(c.extra, c.extraBits)
                               .Code(kDist0)
                               .Value(0, dictBits)
                               .End()
                               .Done();
            Bytes out;
            ASSERT_EQ(Explode(stream, out), dcl::CMP_NO_ERROR) << c.length;
            EXPECT_EQ(out, Bytes(c.length + 1, 'z')) << c.length << " dict bits " << dictBits;
        }
    }
}

// 'b', then 'a' up to `size` bytes in all, built from one literal and matches at distance 1.
StreamBuilder& FillTo(StreamBuilder& s, unsigned size, unsigned dictBits)
{
    s.Literal('b').Literal('a');
    for (unsigned have = 2; have < size;)
    {
        unsigned n = std::min(size - have, 9u);
        if (n < 3)
        {
            for (; n > 0; --n, ++have)
                s.Literal('a');
            continue;
        }
        const char* codes[] = {"", "", "", "11", "100", "011", "0101", "0100", "0011", "00101"};
        s.Code("1").Code(codes[n]).Code(kDist0).Value(0, dictBits);
        have += n;
    }
    return s;
}

TEST(Explode, DistanceLimits)
{
    for (unsigned dictBits : {4u, 5u, 6u})
    {
        const unsigned dict = 1u << (dictBits + 6);
        // The farthest distance of a long match reaches the first byte.
        StreamBuilder s(dcl::CMP_BINARY, dictBits);
        FillTo(s, dict, dictBits)
            .Code("1")
            .Code(kLen3)
            .Code(kDist63)
            .Value((1u << dictBits) - 1, dictBits)
            .End();
        Bytes out;
        ASSERT_EQ(Explode(s.Done(), out), dcl::CMP_NO_ERROR) << dictBits;
        Bytes expect(dict, 'a');
        expect[0] = 'b';
        expect.insert(expect.end(), {'b', 'a', 'a'});
        EXPECT_EQ(out, expect) << dictBits;

        // One byte less output: the same match reaches before the start.
        StreamBuilder t(dcl::CMP_BINARY, dictBits);
        FillTo(t, dict - 1, dictBits)
            .Code("1")
            .Code(kLen3)
            .Code(kDist63)
            .Value((1u << dictBits) - 1, dictBits)
            .End();
        EXPECT_EQ(Explode(t.Done(), out), dcl::CMP_BAD_DATA) << dictBits;
    }
    // A length-2 match reaches at most 256 bytes back, whatever the dictionary.
    StreamBuilder s(dcl::CMP_BINARY, 6);
    FillTo(s, 256, 6).Code("1").Code(kLen2).Code(kDist63).Value(3, 2).End();
    Bytes out;
    ASSERT_EQ(Explode(s.Done(), out), dcl::CMP_NO_ERROR);
    Bytes expect(256, 'a');
    expect[0] = 'b';
    expect.insert(expect.end(), {'b', 'a'});
    EXPECT_EQ(out, expect);
    // Near distance with a length-2 match: "AB" then "AB" again.
    Bytes near = StreamBuilder(dcl::CMP_BINARY, 4)
                     .Literal('A')
                     .Literal('B')
                     .Code("1")
                     .Code(kLen2)
                     .Code(kDist0)
                     .Value(1, 2)
                     .End()
                     .Done();
    ASSERT_EQ(Explode(near, out), dcl::CMP_NO_ERROR);
    EXPECT_EQ(out, FromString("ABAB"));
}

TEST(Explode, AsciiLiterals)
{
    // Literal codes worked out by hand from the code lengths of the ASCII table.
    struct Lit
    {
        std::uint8_t c;
        const char* code;
    };
    const Lit lits[] = {{' ', "1111"},          {'a', "11100"},       {'e', "11011"},
                        {'\n', "0100011"},      {'Z', "00001000100"}, {0x00, "00001001001"},
                        {0xFF, "0000000000000"}};
    StreamBuilder s(dcl::CMP_ASCII, 5);
    Bytes expect;
    for (const Lit& l : lits)
    {
        s.Code("0").Code(l.code);
        expect.push_back(l.c);
    }
    // A match works as in binary mode: 4 bytes back, length 3.
    s.Code("1").Code(kLen3).Code(kDist0).Value(3, 5).End();
    const Bytes back(expect.end() - 4, expect.end() - 1);
    expect.insert(expect.end(), back.begin(), back.end());
    Bytes out;
    ASSERT_EQ(Explode(s.Done(), out), dcl::CMP_NO_ERROR);
    EXPECT_EQ(out, expect);

    // Every literal of the table decodes to itself.
    StreamBuilder all(dcl::CMP_ASCII, 6);
    Bytes every;
    for (unsigned c = 0; c < 256; ++c)
    {
        all.Code("0").Value(dcl::detail::kLitCodes[c], dcl::detail::kLitLengths[c]);
        every.push_back(std::uint8_t(c));
    }
    ASSERT_EQ(Explode(all.End().Done(), out, 5), dcl::CMP_NO_ERROR);
    EXPECT_EQ(out, every);
}

TEST(Codes, TablesAreCompletePrefixCodes)
{
    // Sum of 2^-length over the symbols is exactly 1, in units of 2^-13.
    const auto kraft = [](const auto& lengths)
    {
        unsigned long sum = 0;
        for (auto l : lengths)
            sum += 1ul << (13 - l);
        return sum;
    };
    EXPECT_EQ(kraft(dcl::detail::kLenLengths), 1ul << 13);
    EXPECT_EQ(kraft(dcl::detail::kDistLengths), 1ul << 13);
    EXPECT_EQ(kraft(dcl::detail::kLitLengths), 1ul << 13);
}

TEST(Explode, BadHeaders)
{
    struct Case
    {
        Bytes stream;
        unsigned result;
    };
    const Case cases[] = {
        {{}, dcl::CMP_BAD_DATA},
        {{0x00}, dcl::CMP_BAD_DATA},
        {{0x00, 0x06}, dcl::CMP_BAD_DATA},
        {{0x02, 0x06, 0x00, 0x00}, dcl::CMP_INVALID_MODE},
        {{0x51}, dcl::CMP_INVALID_MODE},
        {FromString("QRBK\x01\x00\x00\x00"), dcl::CMP_INVALID_MODE},
        {FromString("QRB \x01\x00\x00\x00"), dcl::CMP_INVALID_MODE},
        {{0x00, 0x03, 0xFF, 0xFF}, dcl::CMP_INVALID_DICTSIZE},
        {{0x00, 0x07, 0xFF, 0xFF}, dcl::CMP_INVALID_DICTSIZE},
        {{0x01, 0x00, 0xFF, 0xFF}, dcl::CMP_INVALID_DICTSIZE},
        {{0x00, 0x06, 0x00}, dcl::CMP_BAD_DATA},                         // a literal cut short
        {{0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80}, dcl::CMP_BAD_DATA}, // end code cut short
        {StreamBuilder(dcl::CMP_BINARY, 4).Code("1").Code(kLen3).Code(kDist0).Value(0, 4).End().Done(),
         dcl::CMP_BAD_DATA}, // a match before any output
    };
    for (const Case& c : cases)
    {
        for (std::size_t piece : {std::size_t(1), ~std::size_t(0)})
        {
            Bytes out;
            EXPECT_EQ(Explode(c.stream, out, piece), c.result) << ::testing::PrintToString(c.stream);
            if (c.result != dcl::CMP_BAD_DATA)
            {
                EXPECT_TRUE(out.empty());
            }
        }
    }
}

Bytes Random(std::size_t n, std::uint32_t seed)
{
    Bytes b(n);
    for (auto& x : b)
    {
        seed = seed * 1664525u + 1013904223u;
        x = std::uint8_t(seed >> 24);
    }
    return b;
}

TEST(Explode, DamagedStreams)
{
    Bytes text;
    for (int i = 0; i < 40; ++i)
    {
        std::string line = "city " + std::to_string(i * 37 % 11) + " unit " + std::to_string(i) + "\n";
        text.insert(text.end(), line.begin(), line.end());
    }
    Bytes rnd = Random(600, 5);
    text.insert(text.end(), rnd.begin(), rnd.end());
    Bytes stream;
    ASSERT_EQ(Implode(text, stream), dcl::CMP_NO_ERROR);
    Bytes out;
    // Every proper prefix misses (part of) the end code.
    for (std::size_t n = 0; n < stream.size(); ++n)
    {
        Bytes prefix(stream.begin(), stream.begin() + std::ptrdiff_t(n));
        EXPECT_NE(Explode(prefix, out), dcl::CMP_NO_ERROR) << n;
    }
    // Damaged bytes decode to something or fail with a code, within bounds (checked by ASan).
    for (std::size_t i = 0; i < stream.size(); ++i)
    {
        for (std::uint8_t mask : {std::uint8_t(0x01), std::uint8_t(0x10), std::uint8_t(0xFF)})
        {
            Bytes bad = stream;
            bad[i] ^= mask;
            unsigned r = Explode(bad, out);
            EXPECT_LE(r, dcl::CMP_BAD_DATA);
            EXPECT_LE(out.size(), bad.size() * 8 * dcl::detail::kMaxMatch);
        }
    }
    // Bytes after the end code are ignored.
    Bytes tail = stream;
    tail.insert(tail.end(), {1, 2, 3});
    ASSERT_EQ(Explode(tail, out), dcl::CMP_NO_ERROR);
    EXPECT_EQ(out, text);
}

// Records of fixed size, most fields the same, as in a map section.
Bytes Records(std::size_t count, std::size_t size)
{
    Bytes b;
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t k = 0; k < size; ++k)
            b.push_back(k == 5 ? std::uint8_t(i / 7) : k == 9 ? std::uint8_t(i % 3) : std::uint8_t(k));
    return b;
}

TEST(Implode, RoundTrips)
{
    Bytes all256(256);
    for (unsigned i = 0; i < 256; ++i)
        all256[i] = std::uint8_t(i);
    Bytes mixed = Random(300000, 9);
    Bytes recs = Records(20000, 40);
    mixed.insert(mixed.end(), recs.begin(), recs.end());
    struct Case
    {
        const char* name;
        Bytes data;
        std::size_t maxPacked; // 0: not checked
    };
    const Case cases[] = {
        {"empty", {}, 4},
        {"one byte", {0x7F}, 6},
        {"all byte values", all256, 0},
        {"run", Bytes(5000, 'a'), 40},
        {"zeros past the window", Bytes(1500000, 0), 10000},
        {"records", Records(30000, 40), 60000},
        {"random", Random(100000, 1), 0},
        {"window size", Random(512 * 1024, 2), 0},
        {"window size + 1", Records(512 * 1024 / 40 + 1, 40), 0},
        {"random then records", mixed, 0},
    };
    for (const Case& c : cases)
    {
        for (unsigned dsize : {1024u, 2048u, 4096u})
        {
            Bytes packed, out;
            ASSERT_EQ(Implode(c.data, packed, dsize), dcl::CMP_NO_ERROR) << c.name;
            ASSERT_GE(packed.size(), 2u);
            EXPECT_EQ(packed[0], dcl::CMP_BINARY);
            EXPECT_EQ(packed[1], dsize == 1024 ? 4 : dsize == 2048 ? 5 : 6);
            if (c.maxPacked)
            {
                EXPECT_LE(packed.size(), c.maxPacked) << c.name << " " << dsize;
            }
            // Random data grows by at most one bit a byte plus the frame.
            EXPECT_LE(packed.size(), c.data.size() * 9 / 8 + 8) << c.name;
            ASSERT_EQ(Explode(packed, out), dcl::CMP_NO_ERROR) << c.name << " " << dsize;
            EXPECT_TRUE(out == c.data) << c.name << " " << dsize;
        }
    }
}

// Records of a stride with one random byte each, then of another stride, then the first again:
// the matches at the distances used last are found first, and the stream stays valid where
// those distances are as far as the dictionary reaches or beyond it.
TEST(Implode, RecentDistances)
{
    const Bytes noise = Random(4500, 31);
    std::size_t next = 0;
    auto records = [&](Bytes& b, std::size_t count, std::size_t stride)
    {
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t k = 0; k < stride; ++k)
                b.push_back(k == 3 ? noise[next++] : std::uint8_t(k * 7 + stride));
    };
    Bytes strides;
    records(strides, 2000, 40);
    records(strides, 500, 53);
    records(strides, 2000, 40);
    for (unsigned dsize : {1024u, 2048u, 4096u})
    {
        Bytes packed, out;
        ASSERT_EQ(Implode(strides, packed, dsize), dcl::CMP_NO_ERROR);
        // A literal and one match a record: well under four bytes each.
        EXPECT_LE(packed.size(), 4500u * 4) << dsize;
        ASSERT_EQ(Explode(packed, out), dcl::CMP_NO_ERROR);
        EXPECT_TRUE(out == strides) << dsize;

        // One record in five with a byte of its own: each costs a literal and at most two matches
        // more (back to the record before it, and past its copy one record further back).
        Bytes oneOff;
        for (std::size_t i = 0; i < 5000; ++i)
            for (std::size_t k = 0; k < 40; ++k)
                oneOff.push_back(k == 9 && i % 5 == 2 ? noise[i % 4500] : std::uint8_t(k * 3 + 1));
        ASSERT_EQ(Implode(oneOff, packed, dsize), dcl::CMP_NO_ERROR);
        EXPECT_LE(packed.size(), 1000u * 9) << dsize;
        ASSERT_EQ(Explode(packed, out), dcl::CMP_NO_ERROR);
        EXPECT_TRUE(out == oneOff) << dsize;

        for (std::size_t stride : {std::size_t(dsize) - 1, std::size_t(dsize), std::size_t(dsize) + 1})
        {
            Bytes far = Random(stride, 5);
            for (int copy = 0; copy < 6; ++copy)
                far.insert(far.end(), far.begin(), far.begin() + static_cast<long>(stride));
            far[far.size() / 2] ^= 0x55;
            ASSERT_EQ(Implode(far, packed, dsize), dcl::CMP_NO_ERROR);
            ASSERT_EQ(Explode(packed, out), dcl::CMP_NO_ERROR) << dsize << " " << stride;
            EXPECT_TRUE(out == far) << dsize << " " << stride;
            if (stride <= dsize)
            {
                EXPECT_LE(packed.size(), far.size() / 4) << dsize << " " << stride;
            }
        }
    }
}

// Where one match ends and the next begins is chosen after both are found: the next may start
// earlier and take bytes of the one before, up to all of them, and the last byte of a match and a
// literal after it may go as a match of two bytes. The streams stay valid where this happens at
// the end of the input, at the largest distance of the dictionary and at the longest length.
TEST(Implode, WhereMatchesMeet)
{
    const Bytes noise = Random(9000, 77);
    const auto block = [&](std::size_t from, std::size_t n)
    { return Bytes(noise.begin() + long(from), noise.begin() + long(from + n)); };
    const auto cat = [](std::initializer_list<Bytes> parts)
    {
        Bytes b;
        for (const Bytes& p : parts)
            b.insert(b.end(), p.begin(), p.end());
        return b;
    };
    // Records whose bytes change now and then, for good or for one record only: the match after
    // a change for one record reaches back past it at twice the record length.
    const auto changing = [&](std::size_t count, std::size_t size)
    {
        Bytes record = block(0, size), b;
        for (std::size_t i = 0; i < count; ++i)
        {
            if (i % 7 == 3)
                record[i % size] = noise[i];
            Bytes r = record;
            if (i % 5 == 1)
                r[(i * 3) % size] ^= 0x40;
            b.insert(b.end(), r.begin(), r.end());
        }
        return b;
    };
    const struct
    {
        const char* name;
        Bytes data;
    } cases[] = {
        {"copy to the last byte", cat({block(0, 300), block(0, 300)})},
        {"copy to one byte before the end", cat({block(0, 300), block(0, 299), block(5000, 1)})},
        {"two-byte tail at distance 1 to 4",
         cat({FromString("abcdefgg"), FromString("abcdefgg"), FromString("g"), FromString("xyzxyz"),
              FromString("xyzxy"), FromString("qrstqrst"), FromString("t")})},
        {"copy of a copy at the end", cat({block(0, 40), block(0, 40), block(0, 40), block(0, 3)})},
        {"changing records", changing(600, 40)},
        {"changing records of 49 bytes", changing(400, 49)},
        {"runs longer than a match",
         cat({Bytes(1100, 'a'), Bytes(600, 'b'), Bytes(1037, 'a'), FromString("ab")})},
        {"run then copy at the longest length",
         cat({Bytes(518, 'z'), block(0, 20), Bytes(519, 'z'), block(0, 21)})},
        {"copies 4095 to 4097 back", cat({block(0, 4097), block(0, 600), block(1, 600), block(2, 600)})},
        {"copies 1023 to 1025 back", cat({block(0, 1025), block(0, 300), block(1, 300), block(2, 300)})},
    };
    for (const auto& c : cases)
    {
        for (unsigned dsize : {1024u, 2048u, 4096u})
        {
            Bytes packed, bytewise, out;
            ASSERT_EQ(Implode(c.data, packed, dsize), dcl::CMP_NO_ERROR) << c.name;
            ASSERT_EQ(Implode(c.data, bytewise, dsize, 1), dcl::CMP_NO_ERROR) << c.name;
            EXPECT_EQ(bytewise, packed) << c.name << " " << dsize;
            ASSERT_EQ(Explode(packed, out), dcl::CMP_NO_ERROR) << c.name << " " << dsize;
            EXPECT_TRUE(out == c.data) << c.name << " " << dsize;
        }
    }
}

// "abcdefgg" twice, then "g": eight literals and a match of eight bytes, whose last byte goes with
// the final "g" as a match of two bytes at distance 1 (8 bits instead of the 9 of a literal; the
// first match costs as much at seven bytes as at eight).
TEST(Implode, TwoByteTailAfterAMatch)
{
    const Bytes data = FromString("abcdefggabcdefggg");
    for (unsigned dictBits : {4u, 5u, 6u})
    {
        StreamBuilder s(dcl::CMP_BINARY, dictBits);
        for (std::uint8_t c : FromString("abcdefgg"))
            s.Literal(c);
        const Bytes expect = s.Code("1")
                                 .Code("0100") // length 7
                                 .Code(kDist0)
                                 .Value(7, dictBits) // distance 8
                                 .Code("1")
                                 .Code(kLen2)
                                 .Code(kDist0)
                                 .Value(0, 2) // distance 1
                                 .End()
                                 .Done();
        Bytes packed;
        ASSERT_EQ(Implode(data, packed, 1u << (dictBits + 6)), dcl::CMP_NO_ERROR);
        EXPECT_EQ(packed, expect) << dictBits;
    }
}

// The buffers the implode benchmarks measure come back unchanged, and the scenario-like one
// keeps its packing: at most 2.38 % of its size (random bytes grow by at most a bit a byte).
TEST(Implode, BenchmarkBuffersRoundTrip)
{
    const struct
    {
        const char* name;
        Bytes data;
        double maxPercent;
    } cases[] = {{"scenario-like", bench::ScenarioLike(bench::kScenarioLikeSize), 2.38},
                 {"random", bench::RandomBytes(bench::kRandomSize), 112.5}};
    for (const auto& c : cases)
    {
        Bytes packed, out;
        ASSERT_EQ(Implode(c.data, packed), dcl::CMP_NO_ERROR) << c.name;
        EXPECT_LE(100.0 * double(packed.size()) / double(c.data.size()), c.maxPercent) << c.name;
        ASSERT_EQ(Explode(packed, out), dcl::CMP_NO_ERROR) << c.name;
        EXPECT_TRUE(out == c.data) << c.name;
    }
}

TEST(Implode, BytewiseCallbacks)
{
    Bytes data = Records(15000, 37);
    Bytes rnd = Random(5000, 3);
    data.insert(data.begin() + 1000, rnd.begin(), rnd.end());
    Bytes whole, piecewise, out;
    ASSERT_EQ(Implode(data, whole), dcl::CMP_NO_ERROR);
    ASSERT_EQ(Implode(data, piecewise, 4096, 1), dcl::CMP_NO_ERROR);
    EXPECT_EQ(piecewise, whole);
    ASSERT_EQ(Explode(whole, out, 1), dcl::CMP_NO_ERROR);
    EXPECT_TRUE(out == data);
}

TEST(Implode, BadParameters)
{
    struct Case
    {
        unsigned type;
        unsigned dsize;
        unsigned result;
    };
    const Case cases[] = {
        {dcl::CMP_ASCII, 4096, dcl::CMP_INVALID_MODE},
        {2, 4096, dcl::CMP_INVALID_MODE},
        {dcl::CMP_BINARY, 0, dcl::CMP_INVALID_DICTSIZE},
        {dcl::CMP_BINARY, 512, dcl::CMP_INVALID_DICTSIZE},
        {dcl::CMP_BINARY, 4095, dcl::CMP_INVALID_DICTSIZE},
        {dcl::CMP_BINARY, 8192, dcl::CMP_INVALID_DICTSIZE},
    };
    for (const Case& c : cases)
    {
        Bytes out;
        EXPECT_EQ(Implode(Bytes(10, 'x'), out, c.dsize, ~std::size_t(0), c.type), c.result)
            << c.type << " " << c.dsize;
        EXPECT_TRUE(out.empty());
    }
}

TEST(Crc32, MatchesBitwiseAndContinues)
{
    const auto bitwise = [](const Bytes& b, std::uint32_t c)
    {
        for (std::uint8_t x : b)
        {
            c ^= x;
            for (int i = 0; i < 8; ++i)
                c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        }
        return c;
    };
    Bytes check = FromString("123456789");
    unsigned n = unsigned(check.size());
    unsigned long reg = 0xFFFFFFFFul;
    EXPECT_EQ(dcl::crc32(reinterpret_cast<char*>(check.data()), &n, &reg) ^ 0xFFFFFFFFul, 0xCBF43926ul);

    Bytes data = Random(1000, 4);
    for (std::size_t split : {0u, 1u, 7u, 8u, 9u, 500u, 1000u})
    {
        unsigned a = unsigned(split), b = unsigned(data.size() - split);
        unsigned long r = 0xFFFFFFFFul;
        r = dcl::crc32(reinterpret_cast<char*>(data.data()), &a, &r);
        r = dcl::crc32(reinterpret_cast<char*>(data.data() + split), &b, &r);
        EXPECT_EQ(r, bitwise(data, 0xFFFFFFFFu)) << split;
    }
}
} // namespace
