// The write buffer of the byte stream and the small records of the hot loops.
#include "Record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
using Bytes = std::vector<std::uint8_t>;
}

// The stream's vector runs ahead while it is written; what it shows is exactly what was written.
TEST(ByteStream, WritesSeeksAndSizes)
{
    CByteStream s;
    for (std::uint32_t i = 0; i < 3000; ++i) // past several growths
        s.WriteU32(i);
    EXPECT_EQ(s.Size(), 12000u);
    s.Seek(4);
    s.WriteU32(0xAABBCCDDu); // overwriting keeps the size
    EXPECT_EQ(s.Size(), 12000u);
    s.Seek(20000); // clamped to the end
    EXPECT_EQ(s.Tell(), 12000u);
    ASSERT_EQ(s.Data().size(), 12000u);
    EXPECT_EQ(s.Data()[4], 0xDD);
    EXPECT_EQ(s.Data()[11999], 0);
    EXPECT_EQ(s.Data()[11996], 2999 & 0xFF);

    // The vector given out may be resized; the stream follows it until the next write.
    s.MutableData().resize(10);
    EXPECT_EQ(s.Size(), 10u);
    EXPECT_EQ(s.Remaining(), 0u); // the position was past the new end
    s.Seek(8);
    std::uint32_t v = 0;
    EXPECT_FALSE(s.ReadU32(v));
    s.Seek(10);
    s.WriteU32(7);
    EXPECT_EQ(s.Size(), 14u);
    EXPECT_EQ(s.Data(), (Bytes{0, 0, 0, 0, 0xDD, 0xCC, 0xBB, 0xAA, 2, 0, 7, 0, 0, 0}));
}

TEST(ByteStream, LoadsFilesOfAnyLength)
{
    const auto dir = std::filesystem::temp_directory_path() / ("vornedit-stream-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(65535), std::size_t(65536),
                             std::size_t(65537), std::size_t(300001)})
    {
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
        const std::string path = (dir / "f.bin").string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
        CByteStream s;
        ASSERT_TRUE(s.LoadFile(path)) << size;
        EXPECT_EQ(s.Size(), size);
        EXPECT_EQ(s.Tell(), 0u);
        EXPECT_TRUE(s.Data() == bytes) << size;
    }
    CByteStream missing;
    EXPECT_FALSE(missing.LoadFile((dir / "none.bin").string()));
    std::filesystem::remove_all(dir);
}

// A small record is the bytes CRecordWriter writes, and reads like CRecordReader: whole fields
// only, defaults kept for the rest, a longer body skipped past.
TEST(Record, SmallRecordsAreRecordsLikeTheOthers)
{
    CByteStream plain, small;
    {
        CRecordWriter w(plain);
        w.Write(std::uint8_t(0x12));
        w.Write(std::int32_t(-2));
        w.Write(std::int16_t(0x3456));
    }
    CSmallRecordWriter<8> w;
    w.Write(std::uint8_t(0x12));
    w.Write(std::int32_t(-2));
    w.Write(std::int16_t(0x3456));
    w.Write(std::int32_t(99)); // past the room of 8 bytes: left out
    w.WriteTo(small);
    EXPECT_EQ(small.Data(), plain.Data());
    EXPECT_EQ(small.Data(), (Bytes{7, 0, 0, 0, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x56, 0x34}));

    // A body of 6 bytes: the 2-byte field after the 4-byte one does not fit whole.
    CByteStream cut(Bytes{6, 0, 0, 0, 1, 2, 0, 0, 0, 9, 0xEE});
    {
        CRecordReader record(cut);
        CSmallRecordReader<16> r(record);
        std::uint8_t a = 0;
        std::int32_t b = 0;
        std::int16_t c = -1;
        EXPECT_TRUE(r.Read(a));
        EXPECT_TRUE(r.Read(b));
        EXPECT_FALSE(r.Has(2));
        EXPECT_FALSE(r.Read(c));
        EXPECT_TRUE(r.Has(1));
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 2);
        EXPECT_EQ(c, -1);
    }
    EXPECT_EQ(cut.Tell(), 10u); // the record's end, not what was read

    // A body longer than the reader holds: the rest is skipped with the record.
    CByteStream longer(Bytes{5, 0, 0, 0, 1, 2, 3, 4, 5, 0x42});
    {
        CRecordReader record(longer);
        CSmallRecordReader<2> r(record);
        std::uint16_t v = 0;
        EXPECT_TRUE(r.Read(v));
        EXPECT_EQ(v, 0x0201);
        EXPECT_FALSE(r.Read(v));
    }
    EXPECT_EQ(longer.Tell(), 9u);
}
