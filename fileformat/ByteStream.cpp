#include "ByteStream.h"

#include <cstdio>
#include <cstring>
#include <memory>

bool CByteStream::LoadFile(const std::string& nativePath)
{
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(nativePath.c_str(), "rb"), &std::fclose);
    if (!f)
        return false;
    std::vector<std::uint8_t> data;
    std::uint8_t buf[1 << 16];
    for (;;)
    {
        std::size_t n = std::fread(buf, 1, sizeof buf, f.get());
        data.insert(data.end(), buf, buf + n);
        if (n < sizeof buf)
            break;
    }
    if (std::ferror(f.get()))
        return false;
    m_data = std::move(data);
    m_pos = 0;
    m_incomplete = false;
    return true;
}

std::uint64_t CByteStream::Skip(std::uint64_t n)
{
    std::uint64_t k = n < Remaining() ? n : Remaining();
    if (k < n)
        m_incomplete = true;
    m_pos += k;
    return k;
}

std::size_t CByteStream::Read(void* dst, std::size_t n)
{
    std::size_t k = n < Remaining() ? n : static_cast<std::size_t>(Remaining());
    if (k < n)
        m_incomplete = true;
    if (k)
        std::memcpy(dst, m_data.data() + m_pos, k);
    m_pos += k;
    return k;
}

void CByteStream::Write(const void* src, std::size_t n)
{
    if (m_pos + n > m_data.size())
        m_data.resize(m_pos + n);
    if (n)
        std::memcpy(m_data.data() + m_pos, src, n);
    m_pos += n;
}

bool CByteStream::ReadU32(std::uint32_t& v)
{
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
    v = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    return true;
}

void CByteStream::WriteU32(std::uint32_t v)
{
    std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    Write(b, 4);
}
