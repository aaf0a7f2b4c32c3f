// Reads arbitrary bytes as the rules sections of a file, after a version-selector byte, through
// the rules sheet alone (no window, no document). What was read is written, and that writing,
// read again as a file of this version, must write the same bytes (see the checks below).
#include "PropSheetRules.h"
#include "VersionRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// File versions on both sides of the rules readers' branches.
CVersionRecord FuzzVersion(unsigned char selector)
{
    static constexpr int kVersions[][2] = {{12, 6},  {12, 4}, {12, 2}, {11, 19}, {11, 14},
                                           {11, 11}, {11, 4}, {11, 0}, {10, 5},  {3, 10},
                                           {3, 7},   {2, 10}, {2, 7},  {2, 5},   {1, 0}};
    constexpr unsigned kCount = sizeof(kVersions) / sizeof(kVersions[0]);
    CVersionRecord v;
    v.m_nMajor = kVersions[selector % kCount][0];
    v.m_nMinor = kVersions[selector % kCount][1];
    return v;
}

void Read(CPropSheetRules& sheet, const std::vector<std::uint8_t>& bytes, const CVersionRecord& version)
{
    sheet.ResetAllSections();
    CByteStream in(bytes);
    sheet.ReadSections(in, SectionMask(), version);
}

std::vector<std::uint8_t> Written(CPropSheetRules& sheet, int tab)
{
    CByteStream out;
    sheet.Section(tab).WriteSection(out);
    return out.Data();
}

std::vector<std::uint8_t> WriteAll(CPropSheetRules& sheet)
{
    CByteStream out;
    sheet.WriteSections(out, SectionMask());
    return out.Data();
}

// Tabs whose sections differ between two sheets, checked only where check(tab) holds.
template <class Check> bool Same(CPropSheetRules& a, CPropSheetRules& b, const char* what, Check check)
{
    bool same = true;
    for (int tab : CPropSheetRules::WriteOrder())
        if (check(tab) && Written(a, tab) != Written(b, tab))
        {
            std::fprintf(stderr, "section %s: %s\n", TagToString(a.Section(tab).SectionTag()).c_str(), what);
            same = false;
        }
    return same;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    CPropSheetRules first, second, third;
    Read(first, std::vector<std::uint8_t>(data + 1, data + size), FuzzVersion(data[0]));
    Read(second, WriteAll(first), CVersionRecord());
    Read(third, WriteAll(second), CVersionRecord());
    // A section that was read writes what reads back the same; one that the input lacks holds
    // its reset entries, which a read may complete (fewer default jobs and terrains than a read
    // table has), so it is settled from the second writing on.
    const auto read = [&](int tab)
    { return first.IsSectionLoaded(CPropSheetRules::Pages()[static_cast<std::size_t>(tab)].bit) != FALSE; };
    const bool once = Same(first, second, "what was read does not read back the same", read);
    const bool twice =
        Same(second, third, "a second writing does not read back the same", [](int) { return true; });
    if (!once || !twice)
        std::abort();
    return 0;
}
