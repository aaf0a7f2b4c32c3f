/*
 * Frames records and sections on a byte stream. A reader takes the length first and then counts
 * down what is left, so no field read or skip crosses into the next record; a writer counts up and
 * patches the length at the end. Lengths and counts beyond the stream are cut and the stream is
 * marked incomplete.
 */
#include "Record.h"

#include "Tag.h"

std::string TagToString(std::uint32_t tagValue)
{
    std::string s(4, '?');
    for (int i = 0; i < 4; ++i)
    {
        // The lowest byte comes first: 0x45434152 gives "RACE". Bytes outside printable ASCII stay
        // '?'.
        unsigned char c = static_cast<unsigned char>(tagValue >> (8 * i));
        if (c >= 0x20 && c < 0x7F)
            s[i] = static_cast<char>(c);
    }
    return s;
}

CRecordReader::CRecordReader(CByteStream& stream) : m_stream(stream)
{
    std::uint32_t len = 0;
    if (!m_stream.ReadU32(len))
    {
        m_stream.MarkIncomplete();
        m_stream.Seek(m_stream.Size());
        return;
    }
    m_declared = len;
    if (len > m_stream.Remaining())
        m_stream.MarkIncomplete();
    // With 100 bytes declared and 60 left, m_remaining is 60 while m_declared keeps 100.
    m_remaining = len <= m_stream.Remaining() ? len : static_cast<std::uint32_t>(m_stream.Remaining());
}

void CRecordReader::Skip(std::uint64_t n)
{
    std::uint32_t k = n < m_remaining ? static_cast<std::uint32_t>(n) : m_remaining;
    m_stream.Skip(k);
    m_remaining -= k;
}

void CRecordReader::Finish()
{
    Skip(m_remaining);
}

CRecordWriter::CRecordWriter(CByteStream& stream) : m_stream(stream), m_start(stream.Tell())
{
    m_stream.WriteU32(0);
}

void CRecordWriter::WriteZeros(std::size_t n)
{
    static const char zeros[256] = {};
    while (n)
    {
        std::size_t k = n < sizeof zeros ? n : sizeof zeros;
        // Going through WriteBytes counts the zeros in the record length; 600 go out as 256, 256
        // and 88.
        WriteBytes(zeros, k);
        n -= k;
    }
}

void CRecordWriter::End()
{
    if (m_ended)
        return;
    // The destructor calls End again, and this flag makes that second call do nothing.
    m_ended = true;
    std::uint64_t end = m_stream.Tell();
    m_stream.Seek(m_start);
    m_stream.WriteU32(m_written);
    // Back to the end, so that the next record follows this one instead of overwriting its body.
    m_stream.Seek(end);
}

bool ReadSectionHeader(CByteStream& stream, std::uint32_t& tagValue, std::int32_t& count)
{
    count = 0;
    if (!stream.ReadU32(tagValue))
    {
        stream.MarkIncomplete();
        return false;
    }
    return ReadSectionCount(stream, count);
}

bool ReadSectionCount(CByteStream& stream, std::int32_t& count)
{
    count = 0;
    std::int32_t n = 0;
    if (!stream.ReadI32(n))
    {
        stream.MarkIncomplete();
        return false;
    }
    // With 10 bytes left at most 2 records can start, so a count of 5 becomes 2.
    std::uint64_t most = stream.Remaining() / 4;
    if (n < 0)
        n = 0;
    if (static_cast<std::uint64_t>(n) > most)
    {
        stream.MarkIncomplete();
        n = static_cast<std::int32_t>(most);
    }
    count = n;
    return true;
}

void WriteSectionHeader(CByteStream& stream, std::uint32_t tagValue, std::int32_t count)
{
    stream.WriteU32(tagValue);
    stream.WriteI32(count);
}

bool RecordLeft(CByteStream& stream)
{
    if (stream.Remaining() >= 4)
        return true;
    stream.MarkIncomplete();
    return false;
}

void SkipRecords(CByteStream& stream, std::int64_t count)
{
    for (std::int64_t i = 0; i < count; ++i)
    {
        std::uint32_t len = 0;
        // Skip returns how far it got; less than len means the body is cut.
        if (!stream.ReadU32(len) || stream.Skip(len) < len)
        {
            stream.MarkIncomplete();
            break;
        }
    }
}
