// Writes registry override files into the folder argv[1].
#include "../tests/support/RegistryWriter.h"
#include "SeedFile.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string dir = argv[1];
    const std::string key = "SOFTWARE\\Quillmore\\";
    // The first text is well formed. The second starts with a UTF-8 byte order mark and has padded
    // values, a stray CR LF and an equals sign inside both a comment and a value. The third varies
    // the case of key and name and adds broken lines and an empty value.
    const std::string files[] = {
        "# install folders\n" + reg::OverrideLine(key + "Zarrow", "Install_Path", "/home/me/games/Zarrow") +
            reg::OverrideLine(key + "Vorn", "Install_Path", "C:\\Games\\Vorn\\"),
        "\xEF\xBB\xBF" + reg::OverrideLine(key + "Zarrow", "Install_Path", "  /with spaces/  ") + "\r\n" +
            "  # not a comment=x\n" + reg::OverrideLine("K", "V", "/a/#b=c"),
        reg::OverrideLine(key + "VORN", "install_path", "/游戏/Vorn") + "no equals sign\n=\n" +
            reg::OverrideLine(key + "Zarrow", "Install_Path", ""),
    };
    int n = 0;
    for (const std::string& text : files)
    {
        if (!WriteSeed(dir + "/override-" + std::to_string(n++) + ".txt", text))
            return 1;
    }
    return 0;
}
