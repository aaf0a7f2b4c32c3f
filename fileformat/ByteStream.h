#pragma once
// A scenario file while it is read or written: bytes in memory with one position.
// Reads past the end return what there is; seeks are clamped to the end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class CByteStream
{
public:
    CByteStream() = default;
    explicit CByteStream(std::vector<std::uint8_t> data) : m_data(std::move(data)), m_size(m_data.size()) {}

    // Whole-file helpers; false when the file cannot be read.
    bool LoadFile(const std::string& nativePath);

    std::uint64_t Size() const { return m_size == kVectorSize ? m_data.size() : m_size; }
    std::uint64_t Tell() const { return m_pos; }
    std::uint64_t Remaining() const { return m_pos < Size() ? Size() - m_pos : 0; }
    bool AtEnd() const { return m_pos >= Size(); }
    void Seek(std::uint64_t pos) { m_pos = pos < Size() ? pos : Size(); }
    // Moves forward by n, stopping at the end; returns the bytes actually skipped.
    std::uint64_t Skip(std::uint64_t n);

    // Reads up to n bytes; returns the count read.
    std::size_t Read(void* dst, std::size_t n)
    {
        if (n <= Remaining())
        {
            // The whole read, with its size known where a field of a record is read.
            if (n)
                std::memcpy(dst, m_data.data() + m_pos, n);
            m_pos += n;
            return n;
        }
        const std::size_t k = static_cast<std::size_t>(Remaining());
        if (k < n)
            m_incomplete = true;
        if (k)
            std::memcpy(dst, m_data.data() + m_pos, k);
        m_pos += k;
        return k;
    }
    // Writes n bytes at the position (overwriting, then growing).
    void Write(const void* src, std::size_t n)
    {
        if (m_size == kVectorSize)
            m_size = m_data.size();
        if (m_pos + n > m_data.size())
            Grow(m_pos + n);
        if (n)
            std::memcpy(m_data.data() + m_pos, src, n);
        m_pos += n;
        if (m_pos > m_size)
            m_size = m_pos;
    }

    bool ReadU32(std::uint32_t& v);
    bool ReadI32(std::int32_t& v);
    // The next four bytes without moving; false at the end.
    bool PeekU32(std::uint32_t& v) const;
    void WriteU32(std::uint32_t v);
    void WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }

    // Set when a read or skip asked for more bytes than were left (the data ended early) or a
    // reader found a section or record cut short; cleared by LoadFile and ClearIncomplete.
    bool IsIncomplete() const { return m_incomplete; }
    void MarkIncomplete() { m_incomplete = true; }
    void ClearIncomplete() { m_incomplete = false; }

    const std::vector<std::uint8_t>& Data() const
    {
        if (m_size != kVectorSize)
            m_data.resize(m_size);
        return m_data;
    }
    // The vector itself, also to be resized: its size is the stream's size until the next write.
    std::vector<std::uint8_t>& MutableData()
    {
        Data();
        m_size = kVectorSize;
        return m_data;
    }

private:
    // Makes room for at least size bytes: the vector runs ahead of the stream's size while it is
    // written, so that small writes are a copy.
    void Grow(std::uint64_t size);

    static constexpr std::uint64_t kVectorSize = ~std::uint64_t(0); // m_size: the vector's size
    mutable std::vector<std::uint8_t> m_data;
    std::uint64_t m_size = 0;
    std::uint64_t m_pos = 0;
    bool m_incomplete = false;
};
