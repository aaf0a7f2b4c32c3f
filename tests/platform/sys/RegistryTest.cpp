#include "Registry.h"
#include "Path.h"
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
        if (const char* old = std::getenv(name))
            m_old = old;
        Set(value);
    }
    ~CEnvVar() { Set(m_old); }

private:
    void Set(const std::optional<std::string>& v)
    {
        if (v)
            ::setenv(m_name, v->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    const char* m_name;
    std::optional<std::string> m_old;
};

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = sys::MakePrivateFolder(sys::TempFolder(), "vornreg");
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override { sys::RemoveFolderTree(m_dir); }
    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::optional<std::string> Read(const std::string& key, const std::string& name)
    {
        std::string value = "untouched";
        if (!sys::ReadMachineString(key, name, value))
            return std::nullopt;
        return value;
    }
    std::string m_dir;
};

TEST_F(RegistryTest, OverrideFileIsTheOnlySource)
{
    const std::string file = m_dir + "/registry.txt";
    Write(file, "# install folders\n"
                "SOFTWARE\\Quillmore\\Zarrow\\Install_Path=/home/me/games/Zarrow/\r\n"
                "  # indented comment\n"
                "software\\quillmore\\vorn\\install_path=C:\\Games\\Vorn\n"
                "SOFTWARE\\Quillmore\\VornKeld\\Other=x\n"
                "no equals sign here\n"
                "SOFTWARE\\Quillmore\\Odd\\Install_Path=/a/#b=c");
    // A Wine prefix that would answer too: it must not be asked.
    Write(m_dir + "/system.reg", "[Software\\\\Quillmore\\\\VornKeld]\n\"Install_Path\"=\"C:\\\\K\"\n");
    CEnvVar reg("VORNEDIT_REGISTRY", file);
    CEnvVar wine("WINEPREFIX", m_dir);

    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Install_Path"), "/home/me/games/Zarrow/");
    EXPECT_EQ(Read("SOFTWARE\\QUILLMORE\\VORN", "Install_Path"), "C:\\Games\\Vorn"); // as written
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Odd", "Install_Path"), "/a/#b=c");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\VornKeld", "Install_Path"), std::nullopt);
    EXPECT_EQ(Read("SOFTWARE\\Quillmore", "Zarrow"), std::nullopt);

    CEnvVar missing("VORNEDIT_REGISTRY", m_dir + "/none.txt");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\VornKeld", "Install_Path"), std::nullopt);
}

TEST_F(RegistryTest, WinePrefix)
{
    const std::string prefix = m_dir + "/prefix";
    ::mkdir(prefix.c_str(), 0755);
    ::mkdir((prefix + "/drive_c").c_str(), 0755);
    ::mkdir((prefix + "/drive_c/GAMES").c_str(), 0755);
    ::mkdir((prefix + "/drive_c/GAMES/Zarrow").c_str(), 0755);
    const std::string d = m_dir + "/ddrive";
    ::mkdir(d.c_str(), 0755);
    ::mkdir((d + "/Keld").c_str(), 0755);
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
    CEnvVar reg("VORNEDIT_REGISTRY", std::nullopt);
    CEnvVar wine("WINEPREFIX", prefix);

    // Without dosdevices, C: is drive_c; the rest is matched without regard to case.
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Install_Path"), prefix + "/drive_c/GAMES/Zarrow/");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Vorn", "Install_Path"), prefix + "/drive_c/GAMES/Vorn");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\VornKeld", "Title"),
              "Say \"hi\" \xE4\xB8\xAD\xE6\x96\x87\xF0\x9F\x98\x80\xEF\xBF\xBD!");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Other", "Install_Path"), "/native/path");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\VornKeld", "Install_Path"), std::nullopt); // no D:
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Count"), std::nullopt);          // not a string
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Missing", "Install_Path"), std::nullopt);

    // With dosdevices, the drive links are used.
    ::mkdir((prefix + "/dosdevices").c_str(), 0755);
    ASSERT_EQ(::symlink("../drive_c", (prefix + "/dosdevices/c:").c_str()), 0);
    ASSERT_EQ(::symlink(d.c_str(), (prefix + "/dosdevices/d:").c_str()), 0);
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Install_Path"), prefix + "/dosdevices/c:/GAMES/Zarrow/");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\VornKeld", "Install_Path"), prefix + "/dosdevices/d:/Keld");
    EXPECT_TRUE(sys::FolderExists(*Read("SOFTWARE\\Quillmore\\VornKeld", "Install_Path")));

    CEnvVar noPrefix("WINEPREFIX", m_dir + "/nowhere");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Install_Path"), std::nullopt);
}

TEST_F(RegistryTest, NativeKeyWinsOverWow6432Node)
{
    Write(m_dir + "/system.reg", "[Software\\\\Wow6432Node\\\\Quillmore\\\\Zarrow]\n"
                                 "\"Install_Path\"=\"/from/wow\"\n"
                                 "[Software\\\\Quillmore\\\\Zarrow]\n"
                                 "\"Install_Path\"=\"/from/native\"\n"
                                 "[Software\\\\Quillmore\\\\Broken\n"
                                 "\"Install_Path\"=\"unterminated\n");
    CEnvVar reg("VORNEDIT_REGISTRY", std::nullopt);
    CEnvVar wine("WINEPREFIX", m_dir);
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Zarrow", "Install_Path"), "/from/native");
    EXPECT_EQ(Read("SOFTWARE\\Quillmore\\Broken", "Install_Path"), std::nullopt);
}

} // namespace
