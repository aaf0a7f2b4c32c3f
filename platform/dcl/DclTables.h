#pragma once
// The fixed codes of the implode format, built at compile time.
//
// Every code is a canonical Huffman code (shorter codes first, then symbol order) whose bits are
// inverted and sent most significant bit first. Since the stream is read from bit 0 up, the
// tables below hold each code bit-reversed: "stream code" = the bits in the order they arrive.
#include <array>
#include <cstddef>
#include <cstdint>

namespace dcl::detail
{
constexpr unsigned kMinMatch = 2;
constexpr unsigned kMaxMatch = 518;
constexpr unsigned kEndLength = 519;        // length value of the end code
constexpr unsigned kMaxShortDistance = 256; // length-2 matches carry only 2 low distance bits

// Length symbols: base length and extra bits.
constexpr std::array<std::uint16_t, 16> kLenBase = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::array<std::uint8_t, 16> kLenExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// Code lengths in symbol order, run-length packed: each byte is (run - 1) << 4 | length.
constexpr std::uint8_t kLenPacked[] = {0x02, 0x23, 0x24, 0x35, 0x26, 0x17};
constexpr std::uint8_t kDistPacked[] = {0x02, 0x14, 0x35, 0xE6, 0xF7, 0x97, 0xF8};
constexpr std::uint8_t kLitPacked[] = {
    11, 124, 8,  7,  28, 7,  188, 13,  76,  4,   10,  8,   12, 10, 12, 10, 8,  23, 8,  9,  7,  6,  7,  8,  7,
    6,  55,  8,  23, 24, 12, 11,  7,   9,   11,  12,  6,   7,  22, 5,  7,  24, 6,  11, 9,  6,  7,  22, 7,  11,
    38, 7,   9,  8,  25, 11, 8,   11,  9,   12,  8,   12,  5,  38, 5,  38, 5,  11, 7,  5,  6,  21, 6,  10, 53,
    8,  7,   24, 10, 27, 44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45, 44, 173};

template <std::size_t N, std::size_t M>
constexpr std::array<std::uint8_t, N> Unpack(const std::uint8_t (&packed)[M])
{
    std::array<std::uint8_t, N> lengths{};
    std::size_t n = 0;
    for (std::uint8_t b : packed)
        for (unsigned run = (b >> 4) + 1u; run > 0 && n < N; --run)
            lengths[n++] = static_cast<std::uint8_t>(b & 15);
    return lengths;
}

constexpr std::array<std::uint8_t, 16> kLenLengths = Unpack<16>(kLenPacked);
constexpr std::array<std::uint8_t, 64> kDistLengths = Unpack<64>(kDistPacked);
constexpr std::array<std::uint8_t, 256> kLitLengths = Unpack<256>(kLitPacked);

constexpr unsigned kLenMaxBits = 7;
constexpr unsigned kDistMaxBits = 8;
constexpr unsigned kLitMaxBits = 13;

// Stream codes: canonical code, inverted, bit-reversed.
template <std::size_t N>
constexpr std::array<std::uint16_t, N> StreamCodes(const std::array<std::uint8_t, N>& lengths)
{
    std::array<unsigned, 16> count{};
    for (std::uint8_t l : lengths)
        ++count[l];
    count[0] = 0;
    std::array<unsigned, 16> next{};
    unsigned code = 0;
    for (unsigned bits = 1; bits < 16; ++bits)
    {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::array<std::uint16_t, N> out{};
    for (std::size_t s = 0; s < N; ++s)
    {
        unsigned len = lengths[s];
        if (len == 0)
            continue;
        unsigned c = ~next[len]++ & ((1u << len) - 1);
        unsigned r = 0;
        for (unsigned i = 0; i < len; ++i)
            r |= ((c >> i) & 1u) << (len - 1 - i);
        out[s] = static_cast<std::uint16_t>(r);
    }
    return out;
}

constexpr std::array<std::uint16_t, 16> kLenCodes = StreamCodes(kLenLengths);
constexpr std::array<std::uint16_t, 64> kDistCodes = StreamCodes(kDistLengths);
constexpr std::array<std::uint16_t, 256> kLitCodes = StreamCodes(kLitLengths);

// Decoding tables indexed by the next maxBits bits of the stream: symbol | code length << 8.
template <std::size_t Bits, std::size_t N>
constexpr std::array<std::uint16_t, (1u << Bits)> DecodeTable(const std::array<std::uint8_t, N>& lengths,
                                                              const std::array<std::uint16_t, N>& codes)
{
    std::array<std::uint16_t, (1u << Bits)> table{};
    for (std::size_t s = 0; s < N; ++s)
    {
        unsigned len = lengths[s];
        for (unsigned i = codes[s]; i < (1u << Bits); i += 1u << len)
            table[i] = static_cast<std::uint16_t>(s | len << 8);
    }
    return table;
}

constexpr auto kLenDecode = DecodeTable<kLenMaxBits>(kLenLengths, kLenCodes);
constexpr auto kDistDecode = DecodeTable<kDistMaxBits>(kDistLengths, kDistCodes);
constexpr auto kLitDecode = DecodeTable<kLitMaxBits>(kLitLengths, kLitCodes);

// Sent for a match of a length 2..519: the match flag, the length code and its extra bits.
struct LengthCode
{
    std::uint32_t bits;
    std::uint8_t count;
};

constexpr std::array<LengthCode, kEndLength + 1> MakeLengthCodes()
{
    std::array<LengthCode, kEndLength + 1> out{};
    for (unsigned s = 0; s < 16; ++s)
        for (unsigned e = 0; e < (1u << kLenExtra[s]); ++e)
        {
            unsigned length = kLenBase[s] + e;
            unsigned bits = 1u | unsigned(kLenCodes[s]) << 1 | e << (1 + kLenLengths[s]);
            out[length] = {bits, static_cast<std::uint8_t>(1 + kLenLengths[s] + kLenExtra[s])};
        }
    return out;
}

constexpr std::array<LengthCode, kEndLength + 1> kLengthCodes = MakeLengthCodes();
} // namespace dcl::detail
