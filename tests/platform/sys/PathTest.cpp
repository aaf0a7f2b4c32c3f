/*
 * Exercises path lookup, path splitting, folder queries and file mapping against a real directory
 * tree. The fixture builds a fresh temporary tree, makes it the current folder and takes it down
 * again, so relative names in the tests refer to that tree. Expected results depend on the exact
 * case of the names on disk, so the tree needs a file system that tells case apart. Registered
 * game folders and user paths outlive a single call and change later lookups, which is why they
 * are cleared after each test.
 */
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
    // The fatal assertions keep a test body from running in the wrong folder: when one fails here,
    // the body is skipped, yet TearDown still runs.
    void SetUp() override
    {
        // mkdtemp writes the generated name over the six X characters, so this has to be a
        // writable array and not a pointer to a literal.
        char templ[] = "/tmp/vornpathXXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_root = templ;
        // Must be read before the switch below, or TearDown would have nowhere to return to.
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
        // Both registrations belong to the process and not to the fixture; left in place, they
        // would alter lookups in the next test.
        sys::SetGameFolders({});
        sys::ForgetUserPaths();
        // Leave the tree before it is deleted, so that the process does not stay in a removed
        // folder.
        sys::SetCurrentFolder(m_oldCwd);
        std::system(("rm -rf '" + m_root + "'").c_str());
    }
    static void Write(const std::string& path, const std::string& text)
    {
        // The stream is a temporary, so the file is flushed and closed when this statement ends.
        // Empty text still creates a file, of size zero.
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
        {"Art\\\\Units\\units_32.pcx", "Art/UNITS/Units_32.PCX"},            // doubled separator
        {"art\\units\\", "Art/UNITS/"},                                      // trailing separator kept
        {"art\\leaders\\..\\units\\units_32.pcx", "Art/UNITS/Units_32.PCX"}, // ".." collapsed first
        {"art\\missing\\..\\..\\art\\.\\units", "Art/UNITS"},
        {".\\README.TXT", "readme.txt"},
        {"..\\x", "../x"},                                          // above the working folder: kept
        {"art\\missing\\units_32.pcx", "Art/missing/units_32.pcx"}, // rest kept as written
        {"Nothing\\At\\All", "Nothing/At/All"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::ResolvePath(c.in), c.out) << c.in;

    // Absolute paths resolve below the root as well.
    EXPECT_EQ(sys::ResolvePath(m_root + "\\ART\\units\\UNITS_32.pcx"), m_root + "/Art/UNITS/Units_32.PCX");
}

// Paths of this system (what the user chose, or any absolute path without a backslash) are
// used as they are; only what the editor builds below a folder is looked up.
TEST_F(PathTest, UserPathsAreUsedAsTheyAre)
{
    Write("map.qrz", "old");
    // A backslash is an ordinary character in a name here: this makes one file in the root, not
    // b.qrz in a folder a.
    Write("a\\b.qrz", "x");
    ::mkdir("maps", 0755);
    ::mkdir("maps/MyScen", 0755);
    ::mkdir("maps/MyScen/ART", 0755);
    Write("maps/MyScen/ART/u.pcx", "");
    ::mkdir("odd\\dir", 0755);
    ::mkdir("odd\\dir/Art", 0755);
    Write("odd\\dir/Art/x.pcx", "");

    const std::string r = m_root;
    // Only map.qrz exists, so a lookup that folded case would turn a new Map.qrz into the old
    // file.
    EXPECT_EQ(sys::ResolvePath(r + "/Map.qrz"), r + "/Map.qrz"); // never map.qrz
    EXPECT_FALSE(sys::FileExists(r + "/Map.qrz"));
    EXPECT_EQ(sys::ResolvePath(r + "/a\\b.qrz"), r + "/a\\b.qrz"); // exists as written
    EXPECT_TRUE(sys::FileExists(r + "/a\\b.qrz"));

    // A new name with a backslash, once the user chose it.
    EXPECT_EQ(sys::ResolvePath(r + "/new\\x.qrz"), r + "/new/x.qrz");
    // The same string is resolved before and after this call, so the order matters: first the
    // backslash separates folders, then it is part of the name.
    sys::AddUserPath(r + "/new\\x.qrz");
    EXPECT_EQ(sys::ResolvePath(r + "/new\\x.qrz"), r + "/new\\x.qrz");

    // What the editor builds beside a chosen file is looked up below the file's folder.
    sys::AddUserPath(r + "/maps/scen.qrz");
    // scen.qrz is never created; registering its path is enough. All three parts below its folder
    // are then matched: myscen to MyScen, art to ART, U.PCX to u.pcx.
    EXPECT_EQ(sys::ResolvePath(r + "/maps/myscen\\art\\U.PCX"), r + "/maps/MyScen/ART/u.pcx");
    EXPECT_EQ(sys::ResolvePath(r + "/maps/Scen.qrz"), r + "/maps/Scen.qrz");
    sys::AddUserPath(r + "/odd\\dir/s.qrz");
    // The first backslash belongs to the chosen folder's name and stays; only the one after ART
    // separates.
    EXPECT_EQ(sys::ResolvePath(r + "/odd\\dir/ART\\X.pcx"), r + "/odd\\dir/Art/x.pcx");
}

TEST_F(PathTest, GameFoldersAndCaseVariants)
{
    ::mkdir("Game", 0755);
    ::mkdir("Game/Scenarios", 0755);
    ::mkdir("Game/Keld", 0755);
    ::mkdir("Game/Keld/Art", 0755);
    Write("Game/Scenarios/map.qrz", "");
    ::mkdir("Data", 0755);
    ::mkdir("Data/a", 0755);
    ::mkdir("DATA", 0755);
    ::mkdir("DATA/b", 0755);
    // Of the three spellings only DATA/b holds f.txt, so "Data\b\F.TXT" has to pass over the
    // exactly named Data, which contains just a.
    Write("DATA/b/f.txt", "");
    ::mkdir("data", 0755);
    ::mkdir("data/b", 0755);

    const std::string r = m_root;
    const std::string game = r + "/Game";
    // The folders are given with trailing separators, and the second in the wrong case; lookups
    // below it must still yield Game/Keld.
    sys::SetGameFolders({game + "/", game + "\\keld\\"});
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {game + "\\SCENARIOS\\MAP.qrz", game + "/Scenarios/map.qrz"},
        {game + "/Scenarios/Map.qrz", game + "/Scenarios/Map.qrz"}, // chosen by a user: as it is
        {game + "\\..\\Game\\scenarios\\new.qrz", game + "/Scenarios/new.qrz"},
        {game + "\\keld\\\\art", game + "/Keld/Art"},
        {game + "\\scenarios\\", game + "/Scenarios/"},
        // Folders that differ only in case: the one below which the rest exists.
        {"Data\\b\\F.TXT", "DATA/b/f.txt"},
        {"data\\A", "Data/a"},
        {"DATA\\b", "DATA/b"},
        {"Data\\b\\none.txt", "DATA/b/none.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::ResolvePath(c.in), c.out) << c.in;
}

TEST_F(PathTest, ExactNameWinsOverFoldedOne)
{
    // For the third lookup both files match when case is ignored. 'U' (0x55) sorts before 'u'
    // (0x75), so UNITS_32.pcx wins.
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
    // In each row the two results joined, upTo then after, give back the input: the last separator
    // of either kind goes with the folder part.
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
    // A failed change must leave the current folder as it was, which the next line checks.
    EXPECT_FALSE(sys::SetCurrentFolder("does-not-exist"));
    EXPECT_EQ(sys::CurrentFolder(), m_root);

    EXPECT_FALSE(sys::IsReadOnly("readme.txt"));
    // A missing file does not count as read-only.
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
    // Fatal because the next line reads Size() bytes; the length is passed along since mapped
    // contents carry no terminating zero.
    ASSERT_EQ(file.Size(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.Data()), file.Size()), "abc");

    // Moving hands over the mapping and leaves the source closed with size 0.
    sys::CMappedFile moved(std::move(file));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Size(), 0u);
    ASSERT_TRUE(moved.IsOpen());
    EXPECT_EQ(moved.Data()[2], 'c');

    // An empty file opens successfully with a non-null Data() and size 0, so it can be told from a
    // closed one, whose Data() is null.
    sys::CMappedFile empty;
    ASSERT_TRUE(empty.Open("Art/Leaders/lead.pcx"));
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_NE(empty.Data(), nullptr);
    // The target still holds the three-byte file here, so the assignment has to replace an open
    // mapping.
    moved = std::move(empty);
    EXPECT_EQ(moved.Size(), 0u);
    EXPECT_TRUE(moved.IsOpen());
    moved.Close();
    EXPECT_FALSE(moved.IsOpen());
    EXPECT_EQ(moved.Data(), nullptr);
}

} // namespace
