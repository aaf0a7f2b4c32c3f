/*
 * Runs the file and buffer compression calls on real files in a directory of the test's own. The
 * fixture points TMPDIR at a folder inside it, so counting files there tells whether a work file
 * was left. DecompressFile returns the name to read from: the source itself if it is plain,
 * corrupt or too large, otherwise a work file whose name also goes into the caller's string until
 * DeleteIfExists removes the file and clears it. CompressFile returns 0 on success and leaves the
 * target as it was on failure.
 */
#include "FileCompression.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// The temporary stream closes at the end of the statement, so the data is on disk before the next
// call opens the file.
void Put(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
std::string Get(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Directories are not counted, so the tmp folder inside m_dir does not add to the numbers expected
// below.
int CountFiles(const fs::path& d)
{
    int n = 0;
    for (auto& e : fs::directory_iterator(d))
        n += e.is_regular_file();
    return n;
}

class Compression : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's files.
        m_dir = fs::temp_directory_path() / ("vornedit-cmp-" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "tmp");
        // Copied into a string because setenv may invalidate the pointer from getenv. An unset
        // variable is stored as empty, which TearDown answers by unsetting it.
        m_oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        ::setenv("TMPDIR", (m_dir / "tmp").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_oldTmp.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_oldTmp.c_str(), 1);
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
    std::string m_oldTmp;
};
} // namespace

TEST_F(Compression, CompressedAndPlainFilesReadAlikeAndLeaveNoWorkFile)
{
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "QRBK record " + std::to_string(i % 17) + ";";
    fs::path plain = m_dir / "plain.qrz", packed = m_dir / "packed.qrz";
    Put(plain, text);
    Put(packed, text);
    std::string work;
    ASSERT_EQ(CompressFile(work, packed.string()), 0u);
    EXPECT_TRUE(work.empty());
    EXPECT_EQ(CountFiles(m_dir), 2); // replaced in place, no work file beside it
    std::string bytes = Get(packed);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 6);
    EXPECT_LT(bytes.size(), text.size() / 4);

    // A plain file is read as it is: no work file at all.
    EXPECT_EQ(DecompressFile(work, plain.string()), plain.string());
    EXPECT_TRUE(work.empty());
    EXPECT_EQ(CountFiles(m_dir / "tmp"), 0);

    std::string name = DecompressFile(work, packed.string());
    EXPECT_EQ(name, work);
    EXPECT_EQ(Get(name), text);
    EXPECT_EQ(fs::path(name).parent_path(), m_dir / "tmp");
    DeleteIfExists(work);
    EXPECT_TRUE(work.empty());
    EXPECT_EQ(CountFiles(m_dir / "tmp"), 0);
}

TEST_F(Compression, FailuresLeaveTheTargetAlone)
{
    fs::path target = m_dir / "t.qrz";
    Put(target, "old contents");
    std::string work;
    std::string targetName = target.string();
    EXPECT_NE(CompressFile(work, (m_dir / "missing").string(), &targetName), 0u);
    EXPECT_EQ(Get(target), "old contents");
    EXPECT_EQ(CountFiles(m_dir), 1);

    // Something in the format's header but corrupt after it is read as it is.
    Put(m_dir / "bad.qrz", std::string("\x00\x06\xFF\xFF\xFF", 5));
    EXPECT_EQ(DecompressFile(work, (m_dir / "bad.qrz").string()), (m_dir / "bad.qrz").string());
    EXPECT_EQ(CountFiles(m_dir / "tmp"), 0);

    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> big(1 << 20, 'x'), packed;
    ASSERT_EQ(compress::ImplodeBuffer(big.data(), big.size(), packed), 0u);
    // The data explodes to 1048576 bytes, far above the limit of 1000 passed here; the same input
    // succeeds under the default limit.
    EXPECT_NE(compress::ExplodeBuffer(packed.data(), packed.size(), out, 1000), 0u); // beyond the bound
    EXPECT_EQ(compress::ExplodeBuffer(packed.data(), packed.size(), out), 0u);
    EXPECT_EQ(out, big);
}

TEST_F(Compression, StreamsThatExplodePast64MiBAreRefusedBeforeAnythingIsWritten)
{
    // A small file whose data would be far larger than any scenario.
    std::vector<std::uint8_t> huge((std::size_t(64) << 20) + 1, 0), packed;
    huge[0] = 'Q';
    ASSERT_EQ(compress::ImplodeBuffer(huge.data(), huge.size(), packed), 0u);
    ASSERT_LT(packed.size(), std::size_t(1) << 20);
    fs::path bomb = m_dir / "bomb.qrz";
    Put(bomb, std::string(packed.begin(), packed.end()));
    // Swapping with an empty temporary frees the 64 MiB now; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(huge);
    std::string work;
    // The source is handed back as it is (its implode header then fails the magic test).
    EXPECT_EQ(DecompressFile(work, bomb.string()), bomb.string());
    EXPECT_TRUE(work.empty());
    EXPECT_EQ(CountFiles(m_dir / "tmp"), 0);
    std::vector<std::uint8_t> out;
    EXPECT_NE(compress::ExplodeBuffer(packed.data(), packed.size(), out), 0u);
    EXPECT_LE(out.size(), compress::kMaxExplodedSize);
}
