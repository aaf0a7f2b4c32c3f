// Rules sections made by hand to be hostile: counts that promise more records than the file
// holds, lengths past the end. Every reader takes what is there, marks the stream incomplete
// and never allocates for what a count only claims.
#include "PropSheetRules.h"
#include "RulesTestSupport.h"

#include <gtest/gtest.h>

using namespace rules_test;

namespace
{
// The sheet reads bytes as a file of the current version; whether the stream ended up marked.
bool ReadsIncomplete(const std::vector<std::uint8_t>& bytes)
{
    CPropSheetRules sheet;
    CByteStream in(bytes);
    sheet.ReadSections(in, SectionMask(), CVersionRecord());
    return in.IsIncomplete();
}
} // namespace

TEST(HostileSections, ACountBeyondTheRecordsThatEndTheFileMarksItIncomplete)
{
    // A count of two whose first record takes every byte left: the bound of the count (four
    // bytes a record) lets it through, and the second record is simply not there. The
    // generic reader (EXPR), the terrain reader and the unit-type reader each stop early.
    for (std::uint32_t t : {tag::EXPR, tag::TERR, tag::PRTO, tag::TECH})
    {
        const std::string name = TagToString(t);
        EXPECT_TRUE(ReadsIncomplete(SectionBytes(t, 2).Opaque(4, 0).bytes)) << name;
        EXPECT_FALSE(ReadsIncomplete(SectionBytes(t, 1).Opaque(4, 0).bytes)) << name;
        EXPECT_TRUE(ReadsIncomplete(SectionBytes(t, 3).Opaque(0, 0).Opaque(0, 0).bytes)) << name;
    }
}
