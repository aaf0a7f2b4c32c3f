#pragma once
// The one mechanism every record class reads and writes with.
//
// A record is a u32 body length and the body. A reader takes a field only while the remaining
// length covers it whole, keeps the defaults of what it does not read, and skips what is left.
// A writer writes a length of 0, the body, then back-patches the length.
#include "ByteStream.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

// File versions compare as the integer major * 100 + minor (12.06 -> 1206).
constexpr std::int64_t FileVersion(std::int64_t major, std::int64_t minor)
{
    return major * 100 + minor;
}

// A NUL-terminated 8-bit text in a fixed-width field. The raw bytes are kept as read, so that
// an unedited record writes back byte for byte; the text is at most N - 1 bytes.
namespace record_detail
{
template <std::size_t N> struct UnsignedOfSize;
template <> struct UnsignedOfSize<1>
{
    using type = std::uint8_t;
};
template <> struct UnsignedOfSize<2>
{
    using type = std::uint16_t;
};
template <> struct UnsignedOfSize<4>
{
    using type = std::uint32_t;
};
template <> struct UnsignedOfSize<8>
{
    using type = std::uint64_t;
};
template <class T> using UnsignedOf = typename UnsignedOfSize<sizeof(T)>::type;
// Bytes a field takes on disk: a fixed text its width, an integer its size.
template <class T> constexpr std::size_t FieldWidth()
{
    if constexpr (requires { T::Width(); })
        return T::Width();
    else
        return sizeof(T);
}
} // namespace record_detail

// Little-endian integers in memory.
namespace record_detail
{
template <class T> T LoadLe(const unsigned char* b)
{
    UnsignedOf<T> u = 0;
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&u, b, sizeof(T)); // one load: records are read by the hundred thousand
    else
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u = static_cast<UnsignedOf<T>>(
                u | static_cast<UnsignedOf<T>>(static_cast<UnsignedOf<T>>(b[i]) << (8 * i)));
    if constexpr (std::is_same_v<T, bool>)
        return u != 0;
    else
        return static_cast<T>(u);
}
template <class T> void StoreLe(unsigned char* b, T v)
{
    const auto u = static_cast<UnsignedOf<T>>(v);
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(b, &u, sizeof(T));
    else
        for (std::size_t i = 0; i < sizeof(T); ++i)
            b[i] = static_cast<unsigned char>(u >> (8 * i));
}
} // namespace record_detail

template <std::size_t N> struct FixedText
{
    static_assert(N >= 1);
    std::array<char, N> raw{};

    static constexpr std::size_t Width() { return N; }
    // The text up to the first NUL, at most N - 1 bytes.
    std::string Text() const
    {
        std::size_t len = 0;
        while (len < N - 1 && raw[len] != '\0')
            ++len;
        return std::string(raw.data(), len);
    }
    // Stores at most N - 1 bytes of s and zero-fills the rest of the field.
    void SetText(std::string_view s)
    {
        raw.fill('\0');
        std::memcpy(raw.data(), s.data(), s.size() < N - 1 ? s.size() : N - 1);
    }
    void Clear() { raw.fill('\0'); }
    bool IsEmpty() const { return raw[0] == '\0'; }
    bool operator==(const FixedText& o) const { return raw == o.raw; }
};

class CRecordReader
{
public:
    // Reads the body length; a length past the end of the stream is cut to what is left.
    // With fewer than 4 bytes left the record is empty.
    explicit CRecordReader(CByteStream& stream);
    // Skips what is left of the body.
    ~CRecordReader() { Finish(); }
    CRecordReader(const CRecordReader&) = delete;
    CRecordReader& operator=(const CRecordReader&) = delete;

    // The body length as stored in the file, and what is left of the (cut) body.
    std::uint32_t DeclaredLength() const { return m_declared; }
    std::uint32_t Remaining() const { return m_remaining; }
    bool Has(std::uint64_t n) const { return n <= m_remaining; }
    // True when count elements of elemSize bytes fit in what is left (count < 0 never fits).
    bool Fits(std::int64_t count, std::uint64_t elemSize) const
    {
        return count >= 0 && (elemSize == 0 || static_cast<std::uint64_t>(count) <= m_remaining / elemSize);
    }

    // Little-endian integer fields of 1, 2, 4 or 8 bytes (and enums and bool as bytes of their size).
    template <class T> bool Read(T& v)
    {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
        unsigned char b[sizeof(T)] = {};
        if (!ReadBytes(b, sizeof(T)))
            return false;
        v = record_detail::LoadLe<T>(b);
        return true;
    }
    // Reads n raw bytes only when all of them are left.
    bool ReadBytes(void* dst, std::size_t n)
    {
        if (n > m_remaining)
            return false;
        m_stream.Read(dst, n);
        m_remaining -= static_cast<std::uint32_t>(n);
        return true;
    }
    template <std::size_t N> bool ReadText(FixedText<N>& t) { return ReadBytes(t.raw.data(), N); }
    template <std::size_t N> bool Read(FixedText<N>& t) { return ReadText(t); }
    // Reads the fields in order while they fit; stops at the first that does not.
    template <class... T> bool ReadChain(T&... fields) { return (Read(fields) && ...); }
    // Reads the fields only when the record covers all of them.
    template <class... T> bool ReadTogether(T&... fields)
    {
        return Has((record_detail::FieldWidth<T>() + ...)) && ReadChain(fields...);
    }
    // ReadChain over a table of members of rec, in table order.
    template <class R, class T, std::size_t N> bool ReadMembers(R& rec, T R::*const (&fields)[N])
    {
        for (T R::*f : fields)
            if (!Read(rec.*f))
                return false;
        return true;
    }
    // Skips n bytes (at most what is left).
    void Skip(std::uint64_t n);
    void Finish();

private:
    CByteStream& m_stream;
    std::uint32_t m_declared = 0;
    std::uint32_t m_remaining = 0;
};

class CRecordWriter
{
public:
    // Remembers the position and writes a length of 0.
    explicit CRecordWriter(CByteStream& stream);
    // Back-patches the length when End was not called.
    ~CRecordWriter() { End(); }
    CRecordWriter(const CRecordWriter&) = delete;
    CRecordWriter& operator=(const CRecordWriter&) = delete;

    template <class T> void Write(T v)
    {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
        unsigned char b[sizeof(T)];
        record_detail::StoreLe(b, v);
        WriteBytes(b, sizeof(T));
    }
    void WriteBytes(const void* src, std::size_t n)
    {
        m_stream.Write(src, n);
        m_written += static_cast<std::uint32_t>(n);
    }
    template <std::size_t N> void WriteText(const FixedText<N>& t) { WriteBytes(t.raw.data(), N); }
    template <std::size_t N> void Write(const FixedText<N>& t) { WriteText(t); }
    template <class... T> void WriteAll(const T&... fields) { (Write(fields), ...); }
    template <class R, class T, std::size_t N> void WriteMembers(const R& rec, T R::*const (&fields)[N])
    {
        for (T R::*f : fields)
            Write(rec.*f);
    }
    // Writes n zero bytes.
    void WriteZeros(std::size_t n);
    std::uint32_t Written() const { return m_written; }
    void End();

private:
    CByteStream& m_stream;
    std::uint64_t m_start = 0;
    std::uint32_t m_written = 0;
    bool m_ended = false;
};

// The first N bytes of a record's body, copied at once and read by the rules of CRecordReader
// (a field is taken only when the rest covers it whole). What lies beyond N is skipped with
// the record.
template <std::size_t N> class CSmallRecordReader
{
public:
    explicit CSmallRecordReader(CRecordReader& record)
        : m_size(record.Remaining() < N ? record.Remaining() : static_cast<std::uint32_t>(N))
    {
        record.ReadBytes(m_bytes, m_size);
    }
    bool Has(std::uint64_t n) const { return n <= m_size - m_pos; }
    template <class T> bool Read(T& v)
    {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
        if (!Has(sizeof(T)))
            return false;
        v = record_detail::LoadLe<T>(m_bytes + m_pos);
        m_pos += sizeof(T);
        return true;
    }

private:
    unsigned char m_bytes[N];
    std::uint32_t m_size;
    std::uint32_t m_pos = 0;
};

// A record of at most N bytes of body built in memory and written with its length at once.
template <std::size_t N> class CSmallRecordWriter
{
public:
    template <class T> void Write(T v)
    {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
        if (m_size + sizeof(T) > N)
            return;
        record_detail::StoreLe(m_bytes + 4 + m_size, v);
        m_size += sizeof(T);
    }
    void WriteTo(CByteStream& stream)
    {
        record_detail::StoreLe(m_bytes, m_size);
        stream.Write(m_bytes, 4 + m_size);
    }

private:
    unsigned char m_bytes[4 + N];
    std::uint32_t m_size = 0;
};

// Section framing: tag and record count. The count read is bounded by what the rest of the
// stream can hold (every record takes at least its 4-byte length); a negative count is 0.
bool ReadSectionHeader(CByteStream& stream, std::uint32_t& tag, std::int32_t& count);
// The count alone, bounded in the same way (for sections whose older files hold more between
// the tag and the count).
bool ReadSectionCount(CByteStream& stream, std::int32_t& count);
void WriteSectionHeader(CByteStream& stream, std::uint32_t tag, std::int32_t count);
// Whether another record of a section can start (its 4-byte length is left); when not, the
// records the count promised are missing and the stream is marked incomplete.
bool RecordLeft(CByteStream& stream);
// Skips count records of a framed section (the header already read), stopping at the end
// (the stream is then marked incomplete). Costs one length read per record.
void SkipRecords(CByteStream& stream, std::int64_t count);
