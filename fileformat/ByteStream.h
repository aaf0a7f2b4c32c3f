#pragma once
// A scenario file while it is read or written: bytes in memory with one position.
// Reads past the end return what there is; seeks are clamped to the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CByteStream
{
public:
    CByteStream() = default;
    explicit CByteStream(std::vector<std::uint8_t> data) : m_data(std::move(data)) {}

    // Whole-file helpers; false when the file cannot be read.
    bool LoadFile(const std::string& nativePath);

    std::uint64_t Size() const { return m_data.size(); }
    std::uint64_t Tell() const { return m_pos; }
    std::uint64_t Remaining() const { return m_data.size() - m_pos; }
    bool AtEnd() const { return m_pos >= m_data.size(); }
    void Seek(std::uint64_t pos) { m_pos = pos < m_data.size() ? pos : m_data.size(); }
    // Moves forward by n, stopping at the end; returns the bytes actually skipped.
    std::uint64_t Skip(std::uint64_t n);

    // Reads up to n bytes; returns the count read.
    std::size_t Read(void* dst, std::size_t n);
    // Writes n bytes at the position (overwriting, then growing).
    void Write(const void* src, std::size_t n);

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

    const std::vector<std::uint8_t>& Data() const { return m_data; }
    std::vector<std::uint8_t>& MutableData() { return m_data; }

private:
    std::vector<std::uint8_t> m_data;
    std::uint64_t m_pos = 0;
    bool m_incomplete = false;
};
