#include "Path.h"
#include "MappedFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

// A temporary folder tree that is the current folder while the test runs.
class PathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/vornpathXXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_root = templ;
        m_oldCwd = sys::CurrentFolder();
        ASSERT_TRUE(sys::SetCurrentFolder(m_root));
        ::mkdir("Art", 0755);
        ::mkdir("Art/UNITS", 0755);
        ::mkdir("Art/Leaders", 0755);
        Write("Art/UNITS/Units_32.PCX", "abc");
        Write("Art/Leaders/lead.pcx", "");
        Write("readme.txt", "x");
    }
    void TearDown() override
    {
        sys::SetCurrentFolder(m_oldCwd);
        std::system(("rm -rf '" + m_root + "'").c_str());
    }
    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string m_root;
    std::string m_oldCwd;
};

TEST_F(PathTest, ResolvesSeparatorsAndCase)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Art\\Units\\units_32.pcx", "Art/UNITS/Units_32.PCX"},
        {"art/units/UNITS_32.pcx", "Art/UNITS/Units_32.PCX"},
        {"ART\\units/units_32.pcx", "Art/UNITS/Units_32.PCX"},
        {"Art\\\\Units\\units_32.pcx", "Art/UNITS/Units_32.PCX"}, // doubled separator
        {"art\\units\\", "Art/UNITS/"},                           // trailing separator kept
        {"art\\leaders\\..\\units\\units_32.pcx", "Art/Leaders/../UNITS/Units_32.PCX"},
        {".\\README.TXT", "./readme.txt"},
        {"art\\missing\\units_32.pcx", "Art/missing/units_32.pcx"}, // rest kept as written
        {"Nothing\\At\\All", "Nothing/At/All"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::ResolvePath(c.in), c.out) << c.in;

    // Absolute paths resolve below the root as well.
    EXPECT_EQ(sys::ResolvePath(m_root + "\\ART\\units\\UNITS_32.pcx"), m_root + "/Art/UNITS/Units_32.PCX");
}

TEST_F(PathTest, ExactNameWinsOverFoldedOne)
{
    Write("Art/units_32.pcx", "lower");
    Write("Art/UNITS_32.pcx", "upper");
    EXPECT_EQ(sys::ResolvePath("Art\\units_32.pcx"), "Art/units_32.pcx");
    EXPECT_EQ(sys::ResolvePath("Art\\UNITS_32.pcx"), "Art/UNITS_32.pcx");
    // Neither written form: the least name in byte order, whatever the directory order.
    EXPECT_EQ(sys::ResolvePath("Art\\Units_32.pcx"), "Art/UNITS_32.pcx");
}

TEST_F(PathTest, ExistenceAndSplitting)
{
    EXPECT_TRUE(sys::FileExists("art\\units\\units_32.pcx"));
    EXPECT_FALSE(sys::FileExists("art\\units"));
    EXPECT_FALSE(sys::FileExists("art\\units\\nope.pcx"));
    EXPECT_FALSE(sys::FileExists(""));
    EXPECT_TRUE(sys::FolderExists("ART\\leaders\\"));
    EXPECT_FALSE(sys::FolderExists("readme.txt"));

    struct Split
    {
        const char* in;
        const char* after;
        const char* upTo;
    };
    const Split splits[] = {
        {"Art\\Units\\a.pcx", "a.pcx", "Art\\Units\\"},
        {"Art/Units\\a.pcx", "a.pcx", "Art/Units\\"},
        {"Art\\Units/a.pcx", "a.pcx", "Art\\Units/"},
        {"a.pcx", "a.pcx", ""},
        {"Art\\", "", "Art\\"},
        {"", "", ""},
    };
    for (const Split& s : splits)
    {
        EXPECT_EQ(sys::AfterLastSeparator(s.in), s.after) << s.in;
        EXPECT_EQ(sys::UpToLastSeparator(s.in), s.upTo) << s.in;
    }
}

TEST_F(PathTest, FoldersAndReadOnly)
{
    EXPECT_EQ(sys::CurrentFolder(), m_root);
    EXPECT_EQ(sys::MakeAbsolute("Art/x"), m_root + "/Art/x");
    EXPECT_EQ(sys::MakeAbsolute("/etc"), "/etc");
    EXPECT_FALSE(sys::SetCurrentFolder("does-not-exist"));
    EXPECT_EQ(sys::CurrentFolder(), m_root);

    EXPECT_FALSE(sys::IsReadOnly("readme.txt"));
    EXPECT_FALSE(sys::IsReadOnly("missing.txt"));
    ::chmod("readme.txt", 0444);
    if (::geteuid() != 0)
    { // root may write anything
        EXPECT_TRUE(sys::IsReadOnly("readme.txt"));
    }
}

TEST_F(PathTest, MappedFile)
{
    sys::CMappedFile file;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Open("missing.bin"));
    EXPECT_FALSE(file.Open("Art")); // a folder is not a file
    ASSERT_TRUE(file.Open("Art/UNITS/Units_32.PCX"));
    ASSERT_EQ(file.Size(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.Data()), file.Size()), "abc");

    sys::CMappedFile moved(std::move(file));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Size(), 0u);
    ASSERT_TRUE(moved.IsOpen());
    EXPECT_EQ(moved.Data()[2], 'c');

    sys::CMappedFile empty;
    ASSERT_TRUE(empty.Open("Art/Leaders/lead.pcx"));
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_NE(empty.Data(), nullptr);
    moved = std::move(empty);
    EXPECT_EQ(moved.Size(), 0u);
    EXPECT_TRUE(moved.IsOpen());
    moved.Close();
    EXPECT_FALSE(moved.IsOpen());
    EXPECT_EQ(moved.Data(), nullptr);
}

} // namespace
