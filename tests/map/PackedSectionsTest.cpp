// The map sections of the largest map, as the implode benchmark of map sections packs them: a
// compressed save of them opens to the same bytes.
#include "BenchMaps.h"
#include "FileCompression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(PackedSections, LargestMapRoundTrips)
{
    CBenchMapDoc doc;
    CScenarioMap map;
    map.SetDocument(&doc);
    FillBigMap(&map);
    CByteStream s;
    map.WriteSections(s, SectionMask());
    const std::vector<std::uint8_t>& plain = s.Data();
    ASSERT_GT(plain.size(), 362u * 362u / 2u * 40u); // every tile is in it

    std::vector<std::uint8_t> packed, back;
    ASSERT_EQ(compress::ImplodeBuffer(plain.data(), plain.size(), packed), 0u);
    // Tiles repeat their neighbours' fields: well under a tenth of the size.
    EXPECT_LT(packed.size(), plain.size() / 10);
    ASSERT_EQ(compress::ExplodeBuffer(packed.data(), packed.size(), back), 0u);
    EXPECT_TRUE(back == plain);
}
