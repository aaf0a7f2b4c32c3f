#include "Profile.h"
#include "TempFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = sys::MakePrivateFolder(sys::TempFolder(), "vornprofile");
        ASSERT_FALSE(m_dir.empty());
        sys::SetProfileFolderForTests(m_dir);
        sys::SetProfileKeys("BRAMLOW", "VornZEdit");
    }
    void TearDown() override
    {
        sys::SetProfileFolderForTests("");
        sys::RemoveFolderTree(m_dir);
    }
    std::string m_dir;
};

TEST_F(ProfileTest, ValuesRoundTripAndDefaults)
{
    EXPECT_EQ(sys::GetProfileInt("Settings", "Zoom", 7), 7);
    EXPECT_EQ(sys::GetProfileString("Settings", "Name", "def"), "def");
    EXPECT_TRUE(sys::GetProfileBinary("Settings", "Bar").empty());

    const std::vector<unsigned char> blob{0, 1, 0xFF, '\n', '=', 0x80};
    ASSERT_TRUE(sys::WriteProfileInt("Settings", "Zoom", -150));
    ASSERT_TRUE(sys::WriteProfileString("Settings", "Name", "剧情 a=b;c"));
    ASSERT_TRUE(sys::WriteProfileBinary("BarState-Bar0", "Data", blob));
    ASSERT_TRUE(sys::WriteProfileString("Other", "Zoom", "not a number"));

    EXPECT_EQ(sys::GetProfileInt("Settings", "Zoom", 7), -150);
    EXPECT_EQ(sys::GetProfileString("Settings", "Name", ""), "剧情 a=b;c");
    EXPECT_EQ(sys::GetProfileBinary("BarState-Bar0", "Data"), blob);
    EXPECT_EQ(sys::GetProfileInt("Other", "Zoom", 3), 3);
    EXPECT_EQ(sys::GetProfileInt("Other", "Zoom2", 4), 4);

    // The values live under the maker and application keys.
    sys::SetProfileKeys("BRAMLOW", "AnotherTitle");
    EXPECT_EQ(sys::GetProfileInt("Settings", "Zoom", 7), 7);
    sys::SetProfileKeys("BRAMLOW", "VornZEdit");
    EXPECT_EQ(sys::GetProfileInt("Settings", "Zoom", 7), -150);
}

// Makes a file unwritable, also for root (immutable flag); false when that is not possible.
bool MakeUnwritable(const std::string& file)
{
    if (::chmod(file.c_str(), 0444) != 0)
        return false;
    if (::access(file.c_str(), W_OK) != 0)
        return true;
    return std::system(("chattr +i '" + file + "' 2>/dev/null").c_str()) == 0;
}

void MakeWritable(const std::string& file)
{
    if (::geteuid() == 0)
        std::system(("chattr -i '" + file + "' 2>/dev/null").c_str());
    ::chmod(file.c_str(), 0644);
}

// A write that cannot reach the disk says so and leaves the values as they were, also for
// the reads that follow in this process.
TEST_F(ProfileTest, FailedWriteChangesNothing)
{
    ASSERT_TRUE(sys::WriteProfileInt("Settings", "Zoom", 3));
    ASSERT_TRUE(sys::WriteProfileString("Recent File List", "File1", "/a.qrz"));
    const std::string file = m_dir + "/BRAMLOW/VornZEdit.ini";
    if (!MakeUnwritable(file))
        GTEST_SKIP() << "cannot make a file unwritable here";
    EXPECT_FALSE(sys::WriteProfileInt("Settings", "Zoom", 4));
    EXPECT_FALSE(sys::WriteProfileString("Recent File List", "File1", "/b.qrz"));
    EXPECT_FALSE(sys::WriteProfileString("Recent File List", "File2", "/c.qrz"));
    EXPECT_FALSE(sys::WriteProfileBinary("Bar", "Data", std::vector<unsigned char>{1, 2}));
    EXPECT_EQ(sys::GetProfileInt("Settings", "Zoom", 0), 3);
    EXPECT_EQ(sys::GetProfileString("Recent File List", "File1", ""), "/a.qrz");
    EXPECT_EQ(sys::GetProfileString("Recent File List", "File2", "none"), "none");
    EXPECT_TRUE(sys::GetProfileBinary("Bar", "Data").empty());

    // Once the file can be written again, the failed values do not come back with a later write.
    MakeWritable(file);
    ASSERT_TRUE(sys::WriteProfileInt("Other", "X", 1));
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("/b.qrz"), std::string::npos) << text;
    EXPECT_EQ(text.find("/c.qrz"), std::string::npos) << text;
    EXPECT_NE(text.find("/a.qrz"), std::string::npos) << text;
}

// Strings are kept byte for byte, also those that are not UTF-8 (a file name in another
// encoding).
TEST_F(ProfileTest, StringsKeepTheirBytes)
{
    for (const std::string& value : {std::string("/home/me/\xD6\xD0\xCE\xC4.qrz"), std::string("\xFF\xFE"),
                                     std::string("/ok/剧情.qrz"), std::string("a\x80")})
    {
        ASSERT_TRUE(sys::WriteProfileString("Recent File List", "File1", value));
        EXPECT_EQ(sys::GetProfileString("Recent File List", "File1", ""), value);
    }
}

} // namespace
