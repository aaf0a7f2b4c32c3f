#pragma once
// Files embedded from res/ at build time.
#include <string_view>

namespace vorn::res
{
struct Entry
{
    const char* name; // path below res/, "/"-separated
    const unsigned char* data;
    unsigned long size;
};

// All entries; the list ends with a null name.
const Entry* Entries();
// The bytes of one embedded file, empty when there is none of that name.
std::string_view Find(std::string_view name);
} // namespace vorn::res
