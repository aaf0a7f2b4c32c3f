#include "Dcl.h"
#include "DclTables.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace dcl
{
namespace
{
using namespace detail;

constexpr std::size_t kInSize = 64 * 1024;
constexpr std::size_t kHistory = 4096;     // the largest dictionary
constexpr std::size_t kChunk = 256 * 1024; // output handed to write at a time
constexpr std::size_t kFlushAt = kHistory + kChunk;
constexpr std::size_t kOutSize = kFlushAt + kMaxMatch + 32; // room for one token and copy overrun

inline std::uint64_t Load64(const std::uint8_t* p)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

class CExploder
{
public:
    CExploder(unsigned (*read)(char*, unsigned*, void*), void (*write)(char*, unsigned*, void*), void* param,
              std::uint8_t* mem)
        : m_read(read), m_write(write), m_param(param), m_in(mem), m_out(mem + kInSize + 8)
    {
    }

    unsigned Run();

private:
    // Appends input after what is left unread; false at the end of the input.
    bool FillInput();
    // Brings at least 57 bits into the bit buffer, zeros past the end of the input.
    void RefillSlow();
    void Refill()
    {
        if (m_inEnd - m_inPos >= 8)
        {
            m_bits |= Load64(m_in + m_inPos) << m_count;
            m_inPos += (63 - m_count) >> 3;
            m_count |= 56;
        }
        else
            RefillSlow();
    }
    void Drop(unsigned n)
    {
        m_bits >>= n;
        m_count -= n;
    }
    // True once a token used bits past the end of the input.
    bool Overrun() const { return m_count < m_padded; }
    void Flush(std::size_t end);

    unsigned (*m_read)(char*, unsigned*, void*);
    void (*m_write)(char*, unsigned*, void*);
    void* m_param;
    std::uint8_t* m_in;
    std::uint8_t* m_out;
    std::size_t m_inPos = 0;
    std::size_t m_inEnd = 0;
    bool m_eof = false;
    std::uint64_t m_bits = 0;
    unsigned m_count = 0;
    unsigned m_padded = 0; // zero bits appended after the end of the input
    std::size_t m_flushed = 0;
};

bool CExploder::FillInput()
{
    if (m_eof)
        return false;
    if (m_inPos > 0)
    {
        std::memmove(m_in, m_in + m_inPos, m_inEnd - m_inPos);
        m_inEnd -= m_inPos;
        m_inPos = 0;
    }
    unsigned size = static_cast<unsigned>(kInSize - m_inEnd);
    unsigned n = m_read(reinterpret_cast<char*>(m_in + m_inEnd), &size, m_param);
    if (n == 0)
    {
        m_eof = true;
        return false;
    }
    if (n > kInSize - m_inEnd)
        n = static_cast<unsigned>(kInSize - m_inEnd); // a callback that claims more than asked for
    m_inEnd += n;
    return true;
}

void CExploder::RefillSlow()
{
    while (m_count <= 56)
    {
        if (m_inPos == m_inEnd && !FillInput())
        {
            m_padded += 8;
            m_count += 8;
            continue;
        }
        if (m_inEnd - m_inPos >= 8)
        {
            Refill();
            return;
        }
        m_bits |= std::uint64_t(m_in[m_inPos++]) << m_count;
        m_count += 8;
    }
}

void CExploder::Flush(std::size_t end)
{
    if (end > m_flushed)
    {
        unsigned size = static_cast<unsigned>(end - m_flushed);
        m_write(reinterpret_cast<char*>(m_out + m_flushed), &size, m_param);
    }
    m_flushed = end;
}

unsigned CExploder::Run()
{
    // Header: refuse anything else before decoding.
    while (m_inEnd < 2 && FillInput())
    {
        if (m_in[0] > CMP_ASCII)
            return CMP_INVALID_MODE;
    }
    if (m_inEnd == 0)
        return CMP_BAD_DATA;
    if (m_in[0] > CMP_ASCII)
        return CMP_INVALID_MODE;
    if (m_inEnd < 2)
        return CMP_BAD_DATA;
    const bool ascii = m_in[0] == CMP_ASCII;
    const unsigned dictBits = m_in[1];
    if (dictBits < 4 || dictBits > 6)
        return CMP_INVALID_DICTSIZE;
    m_inPos = 2;

    std::uint8_t* const out = m_out;
    std::size_t pos = 0;
    for (;;)
    {
        if (m_count < 32)
            Refill();
        if ((m_bits & 1) == 0)
        {
            unsigned lit;
            if (ascii)
            {
                unsigned e = kLitDecode[(m_bits >> 1) & ((1u << kLitMaxBits) - 1)];
                lit = e & 0xFF;
                Drop(1 + (e >> 8));
            }
            else
            {
                lit = (m_bits >> 1) & 0xFF;
                Drop(9);
            }
            if (Overrun())
                return CMP_BAD_DATA;
            out[pos++] = static_cast<std::uint8_t>(lit);
        }
        else
        {
            unsigned e = kLenDecode[(m_bits >> 1) & ((1u << kLenMaxBits) - 1)];
            unsigned sym = e & 0xFF;
            Drop(1 + (e >> 8));
            unsigned extra = kLenExtra[sym];
            unsigned length = kLenBase[sym] + static_cast<unsigned>(m_bits & ((1u << extra) - 1));
            Drop(extra);
            if (length == kEndLength)
            {
                if (Overrun())
                    return CMP_BAD_DATA;
                break;
            }
            e = kDistDecode[m_bits & ((1u << kDistMaxBits) - 1)];
            Drop(e >> 8);
            unsigned low = length == 2 ? 2 : dictBits;
            std::size_t dist = ((std::size_t(e & 0xFF) << low) | (m_bits & ((1u << low) - 1))) + 1;
            Drop(low);
            if (Overrun())
                return CMP_BAD_DATA;
            if (dist > pos)
                return CMP_BAD_DATA;

            std::uint8_t* dst = out + pos;
            const std::uint8_t* src = dst - dist;
            pos += length;
            if (dist >= 8)
            {
                // Each 8-byte step reads only bytes already written; the overrun lands in the slack.
                for (unsigned i = 0; i < length; i += 8)
                    std::memcpy(dst + i, src + i, 8);
            }
            else
            {
                // A multiple of a short period repeats the same bytes: copy the first bytes one by
                // one, then go on 8 bytes at a time at a distance of at least 8.
                std::size_t far = dist;
                while (far < 8)
                    far += dist;
                unsigned head = static_cast<unsigned>(far - dist);
                if (head > length)
                    head = length;
                for (unsigned i = 0; i < head; ++i)
                    dst[i] = src[i];
                const std::uint8_t* from = dst + head - far;
                for (unsigned i = head; i < length; i += 8)
                    std::memcpy(dst + i, from + (i - head), 8);
            }
        }
        if (pos >= kFlushAt)
        {
            Flush(pos);
            std::memmove(out, out + pos - kHistory, kHistory);
            pos = kHistory;
            m_flushed = kHistory;
        }
    }
    Flush(pos);
    return CMP_NO_ERROR;
}
} // namespace

unsigned explode(unsigned (*read)(char* buf, unsigned* size, void* param),
                 void (*write)(char* buf, unsigned* size, void* param), char* work, void* param)
{
    (void)work;
    if (!read || !write)
        return CMP_ABORT;
    std::unique_ptr<std::uint8_t[]> mem(new (std::nothrow) std::uint8_t[kInSize + 8 + kOutSize]);
    if (!mem)
        return CMP_ABORT;
    CExploder ex(read, write, param, mem.get());
    return ex.Run();
}
} // namespace dcl
