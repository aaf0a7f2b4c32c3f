/*
 * Runs sys::ReadMachineString against text files written into a fresh temporary folder. A test
 * writes an override file, a system.reg or both, points VORNEDIT_REGISTRY and WINEPREFIX at them
 * through CEnvVar, and reads values back through the fixture's Read, which turns a refusal into
 * nullopt. The environment is shared by the whole process, so the CEnvVar objects must be made
 * before the reads that depend on them and live until those are done. They are locals of the test
 * body, so the environment is restored before TearDown removes the folder.
 */
#include "Registry.h"
#include "Path.h"
#include "RegistryWriter.h"
#include "TempFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace
{

// Sets or clears an environment variable for the life of the object.
class CEnvVar
{
public:
    CEnvVar(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        // getenv returns a pointer into the environment, which the Set below may change, so the
        // old value is copied first. A variable that was not set leaves m_old empty.
        if (const char* old = std::getenv(name))
            m_old = old;
        Set(value);
    }
    // Puts back the former value, or unsets the variable if it had none. Two objects for one name
    // nest: the later one is destroyed first and gives back the value the earlier one had set.
    ~CEnvVar() { Set(m_old); }

private:
    // An empty optional removes the variable; an empty string would leave it set, with an empty
    // value.
    void Set(const std::optional<std::string>& v)
    {
        // The 1 lets setenv replace an existing value; with 0 a variable that is already set would
        // keep its old one.
        if (v)
            ::setenv(m_name, v->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // Kept as a bare pointer and used again in the destructor, so the name must outlive the
    // object; the tests pass string literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Failure comes back as an empty string. The fatal assertion then keeps the test body from
        // running with paths such as "/registry.txt" at the root.
        m_dir = sys::MakePrivateFolder(sys::TempFolder(), "vornreg");
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override { sys::RemoveFolderTree(m_dir); }
    static void Write(const std::string& path, const std::string& text)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the code under test sees the whole text.
        std::ofstream(path, std::ios::binary) << text;
    }
    // A bufferChars of 0 asks for no limit on the length of the value.
    static std::optional<std::string> Read(const std::string& key, const std::string& name,
                                           std::size_t bufferChars = 0)
    {
        // This text would show up in the comparison if the call reported success without setting
        // the value.
        std::string value = "untouched";
        if (!sys::ReadMachineString(key, name, value, bufferChars))
            return std::nullopt;
        return value;
    }
    std::string m_dir;
};

// The override file gives the values it names, trimmed, and maps Windows paths through the
// prefix; the Wine prefix gives the others.
TEST_F(RegistryTest, OverrideFileComesFirstThenTheWinePrefix)
{
    const std::string file = m_dir + "/registry.txt";
    // The lines cover a byte order mark before the first key, both line endings, comments with and
    // without indentation, spaces round the equals sign, a line without one, and a last line that
    // has no newline.
    Write(file, "\xEF\xBB\xBFSOFTWARE\\Quillmore\\Zarrow\\Install_Path=/home/me/games/Zarrow/\r\n"
                "# install folders\n"
                "  # indented comment\n"
                "software\\quillmore\\vorn\\install_path = C:\\Games\\Vorn \t\n"
                "SOFTWARE\\Quillmore\\VornKeld\\Other=x\n"
                "no equals sign here\n"
                "#SOFTWARE\\Quillmore\\Hidden\\Install_Path=/commented\n"
                "SOFTWARE\\Quillmore\\Odd\\Install_Path=  /a/#b=c  ");
    // Zarrow has a different path in each file, so the answer tells which file was used. VornKeld
    // has just the value Other in the override file, so its Install_Path has to come from here.
    Write(m_dir + "/system.reg", "[Software\\\\Quillmore\\\\VornKeld]\n\"Install_Path\"=\"/from/wine\"\n"
                                 "[Software\\\\Quillmore\\\\Zarrow]\n\"Install_Path\"=\"/not/this\"\n");
    CEnvVar reg("VORNEDIT_REGISTRY", file);
    CEnvVar wine("WINEPREFIX", m_dir);

    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Install_Path"), "/home/me/games/Zarrow/"); // after a BOM
    // The key matches without regard to case. No drive_c folder exists in this test, so Games/Vorn
    // keeps the spelling of the stored path.
    EXPECT_EQ(Read("SOFTWARE\\QUILLMORE\\VORN", "Install_Path"), m_dir + "/drive_c/Games/Vorn");
    // The first equals sign splits the line and later ones belong to the value; a # inside a value
    // does not start a comment.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Odd", "Install_Path"), "/a/#b=c");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\VornKeld", "Install_Path"), "/from/wine");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Hidden", "Install_Path"), std::nullopt);
    // A key is not a value: asking for Zarrow in Quillmore must not match the longer line that
    // goes on to \Install_Path.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore", "Zarrow"), std::nullopt);

    // This second object for the same variable hides reg until the test ends. The file it names
    // does not exist, so the lookup goes on to system.reg and finds the path that the override had
    // covered.
    CEnvVar missing("VORNEDIT_REGISTRY", m_dir + "/none.txt");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Install_Path"), "/not/this");
}

// The limit of the caller's buffer counts the characters of the value as stored, not the
// bytes of the path it maps to.
TEST_F(RegistryTest, BufferLimitCountsTheStoredValue)
{
    std::string wide; // 200 characters of three UTF-8 bytes each
    for (int i = 0; i < 200; ++i)
        wide += "中";
    // With a limit of 260, a value of 259 characters passes and one of 260 is refused, as in a
    // buffer that also has to hold a terminator.
    const std::string fits(259, 'a'), tooLong(260, 'a');
    const std::string file = m_dir + "/registry.txt";
    // A slash takes the place of one filler character, which keeps the length and makes a native
    // path that comes back unmapped: substr(3) drops one three-byte character, substr(1) one 'a'.
    // Wide then has 200 characters in 1 + 199 * 3 = 598 bytes.
    Write(file, "K\\Wide\\V=/" + wide.substr(3) +
                    "\n"
                    "K\\Fits\\V=/" +
                    fits.substr(1) +
                    "\n"
                    "K\\Long\\V=/" +
                    tooLong.substr(1) +
                    "\n"
                    "K\\Mapped\\V=C:\\" +
                    std::string(250, 'd') + "\n");
    CEnvVar reg("VORNEDIT_REGISTRY", file);
    CEnvVar wine("WINEPREFIX", m_dir);
    // Counted in bytes, these 598 would be over the limit.
    EXPECT_EQ(Read("K\\Wide", "V", 260), "/" + wide.substr(3));
    EXPECT_EQ(Read("K\\Fits", "V", 260), "/" + fits.substr(1));
    EXPECT_EQ(Read("K\\Long", "V", 260), std::nullopt);
    EXPECT_EQ(Read("K\\Long", "V"), "/" + tooLong.substr(1)); // no limit asked
    const auto mapped = Read("K\\Mapped", "V", 260);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(*mapped, m_dir + "/drive_c/" + std::string(250, 'd'));
}

// Reads one prefix twice, first with drive_c alone and then with dosdevices links, to show how the
// same stored Windows paths turn into different paths on disk.
TEST_F(RegistryTest, WinePrefix)
{
    // The folder is GAMES on disk but Games in the registry text, so a match by exact case would
    // miss it.
    const std::string prefix = m_dir + "/prefix";
    ::mkdir(prefix.c_str(), 0755);
    ::mkdir((prefix + "/drive_c").c_str(), 0755);
    ::mkdir((prefix + "/drive_c/GAMES").c_str(), 0755);
    ::mkdir((prefix + "/drive_c/GAMES/Zarrow").c_str(), 0755);
    // Drive D: lies outside the prefix and can be reached through a dosdevices link alone. Its
    // folder is Keld, while the registry text says keld.
    const std::string d = m_dir + "/ddrive";
    ::mkdir(d.c_str(), 0755);
    ::mkdir((d + "/Keld").c_str(), 0755);
    // Backslashes are doubled in the file format and once more by the C++ literal, so four here
    // stand for one in the key or path. The numbers after the section names and the lines that
    // start with # or ; must not disturb the parser.
    Write(prefix + "/system.reg", "WINE REGISTRY Version 2\n"
                                  ";; All keys relative to \\\\Machine\n"
                                  "\n"
                                  "[Software\\\\Quillmore\\\\Zarrow] 1700000000\n"
                                  "#time=1d9f0e3c2a1b2c3\n"
                                  "\"Install_Path\"=\"C:\\\\Games\\\\Zarrow\\\\\"\n"
                                  "\"Count\"=dword:00000001\n"
                                  "\n"
                                  "[Software\\\\Wow6432Node\\\\Quillmore\\\\Vorn] 1700000000\n"
                                  "\"install_path\"=\"C:\\\\Games\\\\Vorn\"\n"
                                  "\n"
                                  "[SOFTWARE\\\\Quillmore\\\\VornKeld] 1700000000\n"
                                  "\"Install_Path\"=\"D:\\\\keld\"\n"
                                  "\"Title\"=\"Say \\\"hi\\\" \\x4e2d\\x6587\\xd83d\\xde00\\xd800!\"\n"
                                  "\n"
                                  "[Software\\\\Quillmore\\\\Other] 1700000000\n"
                                  "\"Install_Path\"=str(2):\"/native/path\"\n");
    // Clears a value that the developer's own environment may have; an override file would answer
    // before the prefix.
    CEnvVar reg("VORNEDIT_REGISTRY", std::nullopt);
    CEnvVar wine("WINEPREFIX", prefix);

    // Without dosdevices, C: is drive_c; the rest is matched without regard to case.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Install_Path"), prefix + "/drive_c/GAMES/Zarrow/");
    // The request does not name Wow6432Node, yet the value is found there. GAMES has no Vorn
    // folder, so the part that exists takes its spelling from the disk and the rest stays as
    // written.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Vorn", "Install_Path"), prefix + "/drive_c/GAMES/Vorn");
    // The \x escapes are UTF-16 units: 4e2d and 6587 are one character each, d83d and de00 join
    // into U+1F600, and the lone d800 becomes the replacement character U+FFFD, which is EF BF BD
    // in UTF-8.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\VornKeld", "Title"),
              "Say \"hi\" \xE4\xB8\xAD\xE6\x96\x87\xF0\x9F\x98\x80\xEF\xBF\xBD!");
    // The str(2) form counts as a string too, and a path that starts with a slash is returned as
    // it stands.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Other", "Install_Path"), "/native/path");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\VornKeld", "Install_Path"), std::nullopt); // no D:
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Count"), std::nullopt);          // not a string
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Missing", "Install_Path"), std::nullopt);

    // With dosdevices, the drive links are used.
    ::mkdir((prefix + "/dosdevices").c_str(), 0755);
    // The target is relative to the folder of the link, so ../drive_c is the drive_c of this
    // prefix.
    ASSERT_EQ(::symlink("../drive_c", (prefix + "/dosdevices/c:").c_str()), 0);
    ASSERT_EQ(::symlink(d.c_str(), (prefix + "/dosdevices/d:").c_str()), 0);
    // The path goes through the link and keeps its name c: instead of being resolved to drive_c.
    // The trailing backslash of the stored value comes back as a slash.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Install_Path"), prefix + "/dosdevices/c:/GAMES/Zarrow/");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\VornKeld", "Install_Path"), prefix + "/dosdevices/d:/Keld");
    EXPECT_TRUE(sys::FolderExists(*Read("SOFTWARE\\Quillmore\\VornKeld", "Install_Path")));

    // A prefix folder that does not exist gives no value, though the one set before it is still on
    // disk.
    CEnvVar noPrefix("WINEPREFIX", m_dir + "/nowhere");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Install_Path"), std::nullopt);
}

// As a 32-bit program sees them: the Wow6432Node key wins over the 64-bit one; of repeated
// sections of a key, the last value counts; hex string forms are strings.
TEST_F(RegistryTest, Wow6432NodeWinsAndTheLastSectionCounts)
{
    // Native Zarrow sections stand both before and after the Wow6432Node one, so its value cannot
    // win by its place in the file. Twice is split by another section, and Keep stands in its
    // first part alone.
    Write(m_dir + "/system.reg", "[Software\\\\Quillmore\\\\Zarrow]\n"
                                 "\"Install_Path\"=\"/from/native\"\n"
                                 "[Software\\\\Wow6432Node\\\\Quillmore\\\\Zarrow]\n"
                                 "\"Install_Path\"=\"/from/wow\"\n"
                                 "[Software\\\\Quillmore\\\\Zarrow]\n"
                                 "\"Install_Path\"=\"/native/again\"\n"
                                 "[Software\\\\Quillmore\\\\Only64]\n"
                                 "\"Install_Path\"=\"/only/64\"\n"
                                 "[Software\\\\Quillmore\\\\Twice]\n"
                                 "\"Install_Path\"=\"/first\"\n"
                                 "\"Keep\"=\"kept\"\n"
                                 "[Software\\\\Quillmore\\\\Other]\n"
                                 "\"Install_Path\"=\"/other\"\n"
                                 "[Software\\\\Quillmore\\\\Twice]\n"
                                 "\"Install_Path\"=\"/second\"\n"
                                 "[Software\\\\Quillmore\\\\Hex]\n" +
                                     reg::HexStringValue("Install_Path", "/games/中文/Zarrow/\U0001F600", 2) +
                                     reg::HexStringValue("Short", "/s", 1) +
                                     "\"Binary\"=hex:2f,00,62,00,00,00\n"
                                     "\"Broken\"=hex(1):2f,00,zz,00\n"
                                     "\"After\"=\"/after\"\n"
                                     "[Software\\\\Quillmore\\\\Broken\n"
                                     "\"Install_Path\"=\"unterminated\n");
    CEnvVar reg("VORNEDIT_REGISTRY", std::nullopt);
    CEnvVar wine("WINEPREFIX", m_dir);
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Install_Path"), "/from/wow");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Only64", "Install_Path"), "/only/64");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Twice", "Install_Path"), "/second");
    // Repeated sections are merged value by value: the second one replaces Install_Path but does
    // not drop Keep.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Twice", "Keep"), "kept");
    // U+1F600 needs two UTF-16 units, so this also checks that a pair survives the hex form.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Hex", "Install_Path"), "/games/中文/Zarrow/\U0001F600");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Hex", "Short"), "/s");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Hex", "Binary"), std::nullopt); // not a string
    // The zz is no hex byte, and the value is refused as a whole instead of being cut before it.
    // The next check shows that parsing goes on with the following line.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Hex", "Broken"), std::nullopt);
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Hex", "After"), "/after");
    // The section name has no closing bracket and the value no closing quote; such lines must not
    // yield a value.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Broken", "Install_Path"), std::nullopt);
}

} // namespace
