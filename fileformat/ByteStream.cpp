/*
 * Keeps a file's bytes in memory and reads or writes little-endian numbers at a moving position.
 * Running short while reading or skipping sets m_incomplete, which stays set until a later
 * successful load clears it.
 */
#include "ByteStream.h"

#include <cstdio>
#include <cstring>
#include <memory>

bool CByteStream::LoadFile(const std::string& nativePath)
{
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(nativePath.c_str(), "rb"), &std::fclose);
    if (!f)
        return false;
    // Read straight into the vector, sized from the file's length while the file keeps it.
    std::vector<std::uint8_t> data;
    std::size_t size = 0;
    if (std::fseek(f.get(), 0, SEEK_END) == 0)
    {
        const long end = std::ftell(f.get());
        // An empty file or a failed ftell (-1) leaves the vector empty, and the loop then grows it
        // as bytes arrive.
        if (end > 0)
            data.resize(static_cast<std::size_t>(end));
        std::rewind(f.get());
    }
    for (;;)
    {
        // Probing one byte avoids doubling the buffer when the measured length was exact.
        if (size == data.size())
        {
            // Full: grow only when the file goes on.
            const int c = std::fgetc(f.get());
            if (c == EOF)
                break;
            data.resize(size < 65536 ? 65536 : 2 * size);
            data[size++] = static_cast<std::uint8_t>(c);
        }
        std::size_t n = std::fread(data.data() + size, 1, data.size() - size, f.get());
        size += n;
        if (n == 0)
            break;
    }
    // fread returns 0 for an error as well as the end; members are still untouched here, so
    // failure keeps the old contents.
    if (std::ferror(f.get()))
        return false;
    data.resize(size);
    m_data = std::move(data);
    m_size = size;
    m_pos = 0;
    m_incomplete = false;
    return true;
}

std::uint64_t CByteStream::Skip(std::uint64_t n)
{
    // Clamped: skipping 10 with 4 left moves 4, returns 4 and marks the stream incomplete.
    std::uint64_t k = n < Remaining() ? n : Remaining();
    if (k < n)
        m_incomplete = true;
    m_pos += k;
    return k;
}

void CByteStream::Grow(std::uint64_t size)
{
    // Doubling keeps repeated small writes cheap: from 4096, a need of 5000 gives 8192, a need of
    // 10000 exactly 10000.
    std::uint64_t room = m_data.size() < 4096 ? 4096 : 2 * static_cast<std::uint64_t>(m_data.size());
    m_data.resize(static_cast<std::size_t>(room < size ? size : room));
}

bool CByteStream::ReadU32(std::uint32_t& v)
{
    // On failure neither the position nor v changes.
    if (!PeekU32(v))
    {
        m_incomplete = true;
        return false;
    }
    m_pos += 4;
    return true;
}

bool CByteStream::ReadI32(std::int32_t& v)
{
    std::uint32_t u;
    if (!ReadU32(u))
        return false;
    v = static_cast<std::int32_t>(u);
    return true;
}

bool CByteStream::PeekU32(std::uint32_t& v) const
{
    if (Remaining() < 4)
        return false;
    const std::uint8_t* p = m_data.data() + m_pos;
    // The top byte is widened to unsigned first, since 128 or more shifted by 24 overflows a
    // signed int.
    v = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    return true;
}

void CByteStream::WriteU32(std::uint32_t v)
{
    // Low byte first whatever the host's byte order, matching PeekU32.
    std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    Write(b, 4);
}
