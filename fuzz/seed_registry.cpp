// Writes system.reg files of every value form into the folder argv[1].
#include "../tests/support/RegistryWriter.h"
#include "SeedFile.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string dir = argv[1];
    const std::string zarrow = "Software\\Quillmore\\Zarrow";
    const std::string wow = "Software\\Wow6432Node\\Quillmore\\Zarrow";
    // The second text has the native key twice with the Wow6432Node key between, each with a
    // different path, so a reader has to choose. The third has just the Wow6432Node key, with
    // values in hex form.
    const std::string files[] = {
        reg::Header() + reg::Key(zarrow) + reg::StringValue("Install_Path", "C:\\Games\\Zarrow\\"),
        reg::Header() + reg::Key(zarrow) + reg::StringValue("Install_Path", "/native") + reg::Key(wow) +
            reg::StringValue("Install_Path", "D:\\游戏\\Zarrow") + reg::Key(zarrow) +
            reg::StringValue("Install_Path", "C:\\again"),
        reg::Header() + reg::Key(wow) +
            reg::HexStringValue("Install_Path", "C:\\Program Files (x86)\\Zarrow\\", 2) +
            reg::HexStringValue("Other", "剧情 \U0001F600", 1) +
            reg::StringValue("Expand", "%ProgramFiles%", true),
        reg::Header() + reg::Key("Software\\Quillmore\\VornKeld") +
            reg::StringValue("Title", "Say \"hi\" \\ 中文\n") + "\"Count\"=dword:00000001\n@=\"default\"\n" +
            "\"Binary\"=hex:01,02,03\n" + reg::Key("Software\\Quillmore\\Vorn") +
            reg::StringValue("Install_Path", "C:\\Games\\Vorn"),
    };
    int n = 0;
    for (const std::string& text : files)
    {
        if (!WriteSeed(dir + "/system-" + std::to_string(n++) + ".reg", text))
            return 1;
    }
    return 0;
}
