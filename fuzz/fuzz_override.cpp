// The registry override file on arbitrary text: no crash, no hang, and a value that is a
// trimmed piece of one line.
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
        {"SOFTWARE\\Quillmore\\Vorn\\", "Install_Path"},
        {"K", "V"},
    };
    for (const auto& key : keys)
    {
        std::string value;
        if (!sys::FindOverrideValue(text, key[0], key[1], value))
            continue;
        if (value.size() > size || value.find('\n') != std::string::npos ||
            text.find(value) == std::string_view::npos)
            std::abort();
        if (!value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '\t' ||
                               value.back() == '\t' || value.back() == '\r'))
            std::abort();
    }
    return 0;
}
