#include "Dcl.h"
#include "DclTables.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace dcl
{
namespace
{
using namespace detail;

constexpr std::size_t kBufSize = 512 * 1024;          // input window: history + lookahead
constexpr std::size_t kBufPad = 16;                   // zeros behind the window for 8-byte compares
constexpr std::size_t kLookahead = 2 * kMaxMatch + 8; // kept ahead of the position while input lasts
constexpr unsigned kHashBits = 13; // the window holds 4096 positions: small tables stay in cache
constexpr std::size_t kHashSize = std::size_t(1) << kHashBits;
constexpr std::size_t kPrevSize = 8192; // twice the largest dictionary
constexpr unsigned kPairBits = 12;
constexpr std::size_t kPairSize = std::size_t(1) << kPairBits;
constexpr unsigned kTriBits = 12;
constexpr std::size_t kTriSize = std::size_t(1) << kTriBits;
constexpr std::size_t kOutSize = 64 * 1024;
constexpr unsigned kMaxChain = 48;        // candidates looked at per position
constexpr unsigned kLiteralRunLimit = 16; // after this many literals in a row recent distances are not tried
// One byte past a match shorter than kLazyLimit a longer one is looked for among the newest
// candidates; a long match is taken as it is, since the next match can still move its end back
// (see EmitMatch).
constexpr unsigned kLazyLimit = 48;
constexpr unsigned kLazyChain = 8;
constexpr unsigned kInsertTail = 40; // positions of a match that enter the chains, from its end

inline std::uint64_t Load64(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    return v;
}

inline std::uint32_t Load32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    return v;
}

constexpr unsigned kLiteralBits = 9;
constexpr unsigned kNoToken = 1000; // bits of a token the format cannot hold
// The lengths after which the bits of a match grow (up to 9 at each length, then at the end of
// each length code): where two matches meet, the costs change only there. By length: the
// greatest such length below it.
constexpr std::array<std::uint16_t, kMaxMatch + 1> MakeCodeEndBelow()
{
    std::array<std::uint16_t, kMaxMatch + 1> below{};
    unsigned last = 0;
    for (unsigned length = 1; length <= kMaxMatch; ++length)
    {
        below[length] = static_cast<std::uint16_t>(last);
        bool end = length <= 9;
        for (unsigned s = 9; s < kLenBase.size(); ++s)
            end = end || length + 1 == kLenBase[s];
        if (end)
            last = length;
    }
    return below;
}
constexpr std::array<std::uint16_t, kMaxMatch + 1> kCodeEndBelow = MakeCodeEndBelow();

struct Match
{
    unsigned length = 0; // 0: none
    unsigned dist = 0;
};

// Shared memory of one call.
struct Memory
{
    std::uint8_t buf[kBufSize + kBufPad];
    std::int32_t head[kHashSize];
    std::int32_t prev[kPrevSize];
    std::int32_t tri[kTriSize];   // last position of a three-byte value by its hash
    std::int32_t pair[kPairSize]; // last position of a two-byte value by its hash
    std::uint8_t out[kOutSize + 16];
};

class CImploder
{
public:
    CImploder(unsigned (*read)(char*, unsigned*, void*), void (*write)(char*, unsigned*, void*), void* param,
              Memory& mem, unsigned dictBits)
        : m_read(read), m_write(write), m_param(param), m(mem), m_dictBits(dictBits),
          m_dictSize(1u << (dictBits + 6))
    {
    }

    void Run();

private:
    void Fill();
    // Keeps one dictionary of history before pos and moves the rest out; returns the new pos.
    std::size_t Slide(std::size_t pos);
    // Of the four (three, two) bytes at p, from the four loaded there (the pad lies behind the
    // data). The chains go by four bytes: in runs of zeros and of 0xFF three bytes tell little
    // apart, and a chain of them holds mostly candidates that fail at their fourth byte.
    static unsigned Hash(std::uint32_t four) { return (four * 2654435761u) >> (32 - kHashBits); }
    static unsigned Tri(std::uint32_t four) { return ((four & 0xFFFFFF) * 2654435761u) >> (32 - kTriBits); }
    static unsigned Pair(std::uint32_t four) { return ((four & 0xFFFF) * 2654435761u) >> (32 - kPairBits); }
    // Enters position p into the tables of the values that begin there.
    void Insert(std::size_t p)
    {
        const std::uint32_t four = Load32(m.buf + p);
        if (p + 3 < m_end)
        {
            const unsigned h = Hash(four);
            m.prev[p & (kPrevSize - 1)] = m.head[h];
            m.head[h] = static_cast<std::int32_t>(p);
        }
        if (p + 2 < m_end)
            m.tri[Tri(four)] = static_cast<std::int32_t>(p);
        if (p + 1 < m_end)
            m.pair[Pair(four)] = static_cast<std::int32_t>(p);
    }
    // Enters the positions a .. b - 1 of a match (a > 0) into the chains, but not those inside a
    // run of one byte (five equal bytes from the one before): a run enters by its first position
    // and its last three, which are the ones a later run lines up with, and its chain stays short.
    // The two- and three-byte tables keep the positions that Insert gives them.
    void InsertRange(std::size_t a, std::size_t b)
    {
        const std::size_t all = m_end > 3 ? m_end - 3 : 0; // below it a position enters the chains
        const std::size_t stop = b < all ? b : all;
        std::size_t p = a;
        while (p < stop)
        {
            const std::uint32_t four = Load32(m.buf + p);
            if (four == Load32(m.buf + p - 1))
            {
                // On to the last three positions of the run.
                const std::uint8_t byte = m.buf[p];
                const std::uint64_t run = 0x0101010101010101ull * byte;
                const std::size_t end = stop + 3;
                std::size_t q = p + 4;
                for (;;)
                {
                    if (q + 8 > end)
                    {
                        while (q < end && m.buf[q] == byte)
                            ++q;
                        break;
                    }
                    const std::uint64_t x = Load64(m.buf + q) ^ run;
                    if (x != 0)
                    {
                        q += static_cast<unsigned>(__builtin_ctzll(x)) >> 3;
                        break;
                    }
                    q += 8;
                }
                p = q - 3;
                continue;
            }
            const unsigned h = Hash(four);
            m.prev[p & (kPrevSize - 1)] = m.head[h];
            m.head[h] = static_cast<std::int32_t>(p);
            ++p;
        }
        for (p = stop > a ? stop : a; p < b; ++p)
            Insert(p);
    }
    unsigned MatchLength(std::size_t a, std::size_t b, unsigned limit) const;
    // How many of the bytes before pos (up to max) equal those dist before them.
    unsigned MatchBack(std::size_t pos, unsigned dist, unsigned max) const;
    // The best match at p, looking at up to maxChain candidates of the hash chain; only one of at
    // least atLeast bytes counts.
    Match Find(std::size_t p, unsigned maxChain, unsigned atLeast = 0) const;

    void Put(std::uint32_t bits, unsigned count)
    {
        m_acc |= std::uint64_t(bits) << m_accCount;
        m_accCount += count;
        if (m_accCount >= 32)
        {
            std::uint8_t* o = m.out + m_outPos;
            o[0] = static_cast<std::uint8_t>(m_acc);
            o[1] = static_cast<std::uint8_t>(m_acc >> 8);
            o[2] = static_cast<std::uint8_t>(m_acc >> 16);
            o[3] = static_cast<std::uint8_t>(m_acc >> 24);
            m_outPos += 4;
            m_acc >>= 32;
            m_accCount -= 32;
            if (m_outPos >= kOutSize)
                FlushOut();
        }
    }
    // Bits that a match takes in the stream.
    unsigned Bits(const Match& mt) const
    {
        const unsigned low = mt.length == 2 ? 2 : m_dictBits;
        return kLengthCodes[mt.length].count + kDistLengths[(mt.dist - 1) >> low] + low;
    }
    // Bits of a literal (length 1), of a match, or of nothing (length 0).
    unsigned Cost(unsigned length, unsigned dist) const
    {
        if (length < kMinMatch)
            return length * kLiteralBits;
        if (length == 2 && dist > kMaxShortDistance)
            return kNoToken;
        return Bits(Match{length, dist});
    }
    void PutLiteral(unsigned byte) { Put(byte << 1, kLiteralBits); }
    void PutMatch(const Match& mt)
    {
        const LengthCode& lc = kLengthCodes[mt.length];
        Put(lc.bits, lc.count);
        unsigned low = mt.length == 2 ? 2 : m_dictBits;
        unsigned d = mt.dist - 1;
        unsigned high = d >> low;
        Put(kDistCodes[high] | (d & ((1u << low) - 1)) << kDistLengths[high], kDistLengths[high] + low);
    }
    // The distances Find tries first: the last two and multiples within the dictionary.
    void SetTries()
    {
        const unsigned tries[] = {m_recent[0],     m_recent[1],     2 * m_recent[0],
                                  3 * m_recent[0], 4 * m_recent[0], 2 * m_recent[1]};
        unsigned n = 0;
        for (unsigned d : tries)
        {
            m_try[n] = d;
            n += d != 0 && d <= m_dictSize;
        }
        m_tryCount = n;
    }
    // The held match, or the literal of its first byte if one byte is left of it.
    void PutHeld()
    {
        if (m_held.length >= kMinMatch)
            PutMatch(m_held);
        else if (m_held.length == 1)
            PutLiteral(m_heldFirst);
        m_held.length = 0;
    }
    // The parse goes out one match late: the next match may reach back into it, and where the
    // two meet is then chosen by their bits. The end of one match is where the next could not be
    // extended, and a bit or a whole match is often saved by moving it.
    void EmitMatch(std::size_t pos, Match mt);
    // A literal after the held match: its last byte and the literal may go as a match of two bytes
    // at a distance of up to four, where that and the held match a byte shorter take fewer bits.
    void EmitLiteral(std::size_t pos);
    void FlushOut()
    {
        if (m_outPos > 0)
        {
            unsigned size = static_cast<unsigned>(m_outPos);
            m_write(reinterpret_cast<char*>(m.out), &size, m_param);
        }
        m_outPos = 0;
    }

    unsigned (*m_read)(char*, unsigned*, void*);
    void (*m_write)(char*, unsigned*, void*);
    void* m_param;
    Memory& m;
    const unsigned m_dictBits;
    const unsigned m_dictSize;
    std::size_t m_end = 0; // valid bytes in buf
    bool m_eof = false;
    std::uint64_t m_acc = 0;
    unsigned m_accCount = 0;
    std::size_t m_outPos = 0;
    unsigned m_recent[2] = {0, 0};
    unsigned m_try[6] = {};
    unsigned m_tryCount = 0;
    unsigned m_literalRun = 0;    // literals since the last match
    Match m_held;                 // the match not yet written (length 0: none)
    std::uint8_t m_heldFirst = 0; // and its first byte
};

void CImploder::Fill()
{
    while (!m_eof && m_end < kBufSize)
    {
        unsigned size = static_cast<unsigned>(kBufSize - m_end);
        unsigned n = m_read(reinterpret_cast<char*>(m.buf + m_end), &size, m_param);
        if (n == 0)
            m_eof = true;
        else
            m_end += n > kBufSize - m_end ? kBufSize - m_end : n;
    }
    std::memset(m.buf + m_end, 0, kBufPad); // compares may look a few bytes past the data
}

std::size_t CImploder::Slide(std::size_t pos)
{
    // A multiple of the size of prev, so that its slots keep their positions.
    std::size_t shift = pos > m_dictSize ? (pos - m_dictSize) & ~(kPrevSize - 1) : 0;
    if (shift == 0)
        return pos;
    std::memmove(m.buf, m.buf + shift, m_end - shift);
    m_end -= shift;
    const auto rebase = [shift](std::int32_t& v)
    { v = v >= std::int32_t(shift) ? v - std::int32_t(shift) : -1; };
    for (auto& v : m.head)
        rebase(v);
    for (auto& v : m.prev)
        rebase(v);
    for (auto& v : m.pair)
        rebase(v);
    for (auto& v : m.tri)
        rebase(v);
    return pos - shift;
}

unsigned CImploder::MatchLength(std::size_t a, std::size_t b, unsigned limit) const
{
    // buf has kBufPad bytes behind kBufSize, so 8-byte loads below limit stay inside.
    unsigned n = 0;
    while (n < limit)
    {
        std::uint64_t x = Load64(m.buf + a + n) ^ Load64(m.buf + b + n);
        if (x != 0)
        {
            n += static_cast<unsigned>(__builtin_ctzll(x)) >> 3;
            return n < limit ? n : limit;
        }
        n += 8;
    }
    return limit;
}

unsigned CImploder::MatchBack(std::size_t pos, unsigned dist, unsigned max) const
{
    if (max > pos - dist)
        max = static_cast<unsigned>(pos - dist);
    unsigned n = 0;
    while (n + 8 <= max)
    {
        std::uint64_t x = Load64(m.buf + pos - n - 8) ^ Load64(m.buf + pos - dist - n - 8);
        if (x != 0)
            return n + (static_cast<unsigned>(__builtin_clzll(x)) >> 3);
        n += 8;
    }
    while (n < max && m.buf[pos - n - 1] == m.buf[pos - dist - n - 1])
        ++n;
    return n;
}

Match CImploder::Find(std::size_t p, unsigned maxChain, unsigned atLeast) const
{
    Match best;
    std::size_t avail = m_end - p;
    unsigned limit = avail < kMaxMatch ? static_cast<unsigned>(avail) : kMaxMatch;
    // A hit must be longer than bestLen, or as long and nearer.
    unsigned bestLen = atLeast > 3 ? atLeast - 1 : 2;
    if (limit < kMinMatch || (atLeast > 2 && bestLen >= limit))
        return best;
    if (limit >= 3)
    {
        // The distances of the last two matches first, and multiples of them: records repeat at
        // them, a byte that differs in one record is passed by going a record or more further
        // back, and a long match found early lets the chain's candidates fail at their first
        // compare. Of two as long, the nearer costs fewer bits.
        // (Not in a long run of literals, where data does not repeat.)
        const unsigned tries = m_literalRun < kLiteralRunLimit ? m_tryCount : 0;
        for (unsigned r = 0; r < tries; ++r)
        {
            const unsigned dist = m_try[r];
            if (dist > p)
                continue;
            std::size_t c = p - dist;
            if (((m.buf[c + bestLen] ^ m.buf[p + bestLen]) | (m.buf[c] ^ m.buf[p])) == 0)
            {
                unsigned len = MatchLength(c, p, limit);
                if (len > bestLen)
                {
                    bestLen = len;
                    best.length = len;
                    best.dist = dist;
                }
            }
            else if (dist < best.dist && m.buf[c + bestLen - 1] == m.buf[p + bestLen - 1] &&
                     m.buf[c] == m.buf[p] && MatchLength(c, p, bestLen) == bestLen)
                best.dist = dist;
        }
        if (bestLen >= limit)
            return best;
        std::int32_t cand = m.head[Hash(Load32(m.buf + p))];
        const std::int32_t oldest = p > m_dictSize ? static_cast<std::int32_t>(p - m_dictSize) : 0;
        unsigned chain = maxChain;
        // Candidates nearer than the best so far: as long is enough, so they must agree on the
        // four bytes before the best length. (Not one byte past a match, where only a longer one
        // counts.)
        if (best.length >= 4 && atLeast == 0)
        {
            const std::uint32_t tie = Load32(m.buf + p + bestLen - 4);
            const std::int32_t nearer = static_cast<std::int32_t>(p - best.dist);
            while (cand > nearer && chain > 0)
            {
                --chain;
                std::size_t c = std::size_t(cand);
                if (Load32(m.buf + c + bestLen - 4) == tie)
                {
                    unsigned len = MatchLength(c, p, limit);
                    if (len >= bestLen)
                    {
                        bestLen = len;
                        best.length = len;
                        best.dist = static_cast<unsigned>(p - c);
                        if (len >= limit)
                            return best;
                        break;
                    }
                }
                cand = m.prev[c & (kPrevSize - 1)];
            }
        }
        // A candidate can only be longer when it agrees on the four bytes up to the best length.
        // (Two bytes: the three a candidate must have to be a match.)
        unsigned tailAt = bestLen >= 3 ? bestLen - 3 : 0;
        std::uint32_t tailMask = bestLen >= 3 ? 0xFFFFFFFFu : 0xFFFFFFu;
        std::uint32_t tail = Load32(m.buf + p + tailAt) & tailMask;
        while (cand >= oldest && chain-- > 0)
        {
            std::size_t c = std::size_t(cand);
            if ((Load32(m.buf + c + tailAt) & tailMask) == tail)
            {
                unsigned len = MatchLength(c, p, limit);
                if (len > bestLen)
                {
                    tailAt = len - 3;
                    tailMask = 0xFFFFFFFFu;
                    tail = Load32(m.buf + p + tailAt);
                    bestLen = len;
                    best.length = len;
                    best.dist = static_cast<unsigned>(p - c);
                    if (len >= limit)
                        break;
                }
            }
            cand = m.prev[c & (kPrevSize - 1)];
        }
        if (best.length >= 3 || atLeast > 3)
            return best;
        // Three bytes that no chain holds: the newest position of them.
        cand = m.tri[Tri(Load32(m.buf + p))];
        if (cand >= oldest && (Load32(m.buf + cand) & 0xFFFFFF) == (Load32(m.buf + p) & 0xFFFFFF))
        {
            best.length = MatchLength(std::size_t(cand), p, limit);
            best.dist = static_cast<unsigned>(p - std::size_t(cand));
            return best;
        }
    }
    std::int32_t cand = m.pair[Pair(Load32(m.buf + p))];
    if (cand >= 0 && p - std::size_t(cand) <= kMaxShortDistance && m.buf[cand] == m.buf[p] &&
        m.buf[cand + 1] == m.buf[p + 1])
    {
        best.length = 2;
        best.dist = static_cast<unsigned>(p - std::size_t(cand));
    }
    return best;
}

void CImploder::EmitMatch(std::size_t pos, Match mt)
{
    Match& held = m_held;
    if (held.length > 0)
    {
        const unsigned room = kMaxMatch - mt.length;
        const unsigned back = MatchBack(pos, mt.dist, held.length < room ? held.length : room);
        if (back > 0)
        {
            // The held match's lengths from the longest down, so that of equal costs it keeps the
            // most.
            const unsigned shortest = held.length - back;
            unsigned bestBits = Cost(held.length, held.dist) + Cost(mt.length, mt.dist);
            unsigned bestMove = 0;
            const auto tryLength = [&](unsigned length)
            {
                const unsigned move = held.length - length;
                const unsigned bits = Cost(length, held.dist) + Cost(mt.length + move, mt.dist);
                if (bits < bestBits)
                {
                    bestBits = bits;
                    bestMove = move;
                }
            };
            for (unsigned length = kCodeEndBelow[held.length]; length > shortest;
                 length = kCodeEndBelow[length])
                tryLength(length);
            tryLength(shortest);
            held.length -= bestMove;
            mt.length += bestMove;
            pos -= bestMove;
        }
        PutHeld();
    }
    held = mt;
    m_heldFirst = m.buf[pos];
}

void CImploder::EmitLiteral(std::size_t pos)
{
    Match& held = m_held;
    if (held.length >= 3)
        for (unsigned d = 1; d <= 4 && d < pos; ++d)
            if (m.buf[pos] == m.buf[pos - d] && m.buf[pos - 1] == m.buf[pos - 1 - d] &&
                Cost(held.length - 1, held.dist) + Cost(2, d) < Cost(held.length, held.dist) + kLiteralBits)
            {
                --held.length;
                PutHeld();
                PutMatch(Match{2, d});
                return;
            }
    PutHeld();
    PutLiteral(m.buf[pos]);
}

void CImploder::Run()
{
    // All bits set: position -1, no entry.
    std::memset(m.head, 0xFF, sizeof m.head);
    std::memset(m.prev, 0xFF, sizeof m.prev);
    std::memset(m.pair, 0xFF, sizeof m.pair);
    std::memset(m.tri, 0xFF, sizeof m.tri);

    m.out[0] = static_cast<std::uint8_t>(CMP_BINARY);
    m.out[1] = static_cast<std::uint8_t>(m_dictBits);
    m_outPos = 2;

    Fill();
    std::size_t pos = 0;
    Match cur;
    bool haveCur = false;
    while (pos < m_end)
    {
        if (!m_eof && m_end - pos < kLookahead)
        {
            pos = Slide(pos);
            Fill();
        }
        if (!haveCur)
            cur = Find(pos, kMaxChain);
        haveCur = false;
        if (cur.length < kMinMatch)
        {
            ++m_literalRun;
            EmitLiteral(pos);
            Insert(pos);
            ++pos;
            continue;
        }
        Insert(pos);
        if (pos + 1 < m_end && cur.length < kLazyLimit)
        {
            Match next = Find(pos + 1, kLazyChain, cur.length);
            // One literal more pays when the next match is longer by two, or by one at no more
            // bits, or as long and cheaper by more than the literal.
            if (next.length > cur.length + 1 || (next.length == cur.length + 1 && Bits(next) <= Bits(cur)) ||
                (next.length == cur.length && Bits(next) + kLiteralBits < Bits(cur)))
            {
                EmitLiteral(pos);
                ++pos;
                cur = next;
                haveCur = true;
                continue;
            }
        }
        EmitMatch(pos, cur);
        m_literalRun = 0;
        if (cur.length >= 3 && cur.dist != m_recent[0])
        {
            m_recent[1] = m_recent[0];
            m_recent[0] = cur.dist;
            SetTries();
        }
        // Of a long match only the end enters the chains: the rest repeats what lies one distance
        // back, which the chains hold already.
        InsertRange(cur.length > kInsertTail ? pos + cur.length - kInsertTail : pos + 1, pos + cur.length);
        pos += cur.length;
    }
    PutHeld();

    // End code, then the last bits padded with zeros to a whole byte.
    const LengthCode& end = kLengthCodes[kEndLength];
    Put(end.bits, end.count);
    while (m_accCount > 0)
    {
        m.out[m_outPos++] = static_cast<std::uint8_t>(m_acc);
        m_acc >>= 8;
        m_accCount = m_accCount > 8 ? m_accCount - 8 : 0;
    }
    FlushOut();
}
} // namespace

unsigned implode(unsigned (*read)(char* buf, unsigned* size, void* param),
                 void (*write)(char* buf, unsigned* size, void* param), char* work, void* param,
                 unsigned* type, unsigned* dsize)
{
    (void)work;
    if (!type || *type != CMP_BINARY)
        return CMP_INVALID_MODE;
    if (!dsize)
        return CMP_INVALID_DICTSIZE;
    unsigned dictBits;
    switch (*dsize)
    {
    case 1024:
        dictBits = 4;
        break;
    case 2048:
        dictBits = 5;
        break;
    case 4096:
        dictBits = 6;
        break;
    default:
        return CMP_INVALID_DICTSIZE;
    }
    if (!read || !write)
        return CMP_ABORT;
    std::unique_ptr<Memory> mem(new (std::nothrow) Memory);
    if (!mem)
        return CMP_ABORT;
    CImploder im(read, write, param, *mem, dictBits);
    im.Run();
    return CMP_NO_ERROR;
}
} // namespace dcl
