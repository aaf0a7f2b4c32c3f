// The system.reg reader on arbitrary text: no crash, no hang, and a value no larger than the
// text can give.
#include "Path.h"
#include "Registry.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const char* const keys[][2] = {
        {"SOFTWARE\\Quillmore\\Zarrow", "Install_Path"},
        {"SOFTWARE\\Quillmore\\Vorn", "Install_Path"},
        {"Software\\Quillmore\\Zarrow\\", ""},
        {"SOFTWARE\\Quillmore\\VornKeld", "Title"},
    };
    for (const auto& key : keys)
    {
        std::string value;
        if (!sys::FindWineValue(text, key[0], key[1], value))
            continue;
        // An escape or a hex pair gives at most three bytes of UTF-8 per two of text.
        if (value.size() > 2 * size + 4)
            std::abort();
        // Windows paths are mapped below a prefix that does not exist.
        if (value.size() >= 2 && value[1] == ':')
            sys::ResolveBelow("/nonexistent-vornedit-prefix/drive_c", value.substr(2));
    }
    return 0;
}
