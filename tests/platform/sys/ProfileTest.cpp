#include "Profile.h"
#include "TempFile.h"

#include <gtest/gtest.h>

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

} // namespace
