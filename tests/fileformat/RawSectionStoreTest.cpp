/*
 * Loads rules sections from a byte stream into a raw section store and checks what the store
 * writes back. Both tests assemble the input by hand, rewind it and read it with a version record
 * that selects the layout. The first compares the rewritten bytes with the expected ones; the
 * second feeds them to another store and compares the two stores.
 */
#include "RawSectionStore.h"
#include "FlavorTable.h"
#include "ScenarioFile.h"
#include "Tag.h"

#include <gtest/gtest.h>

namespace
{
// Fills the body of record i with the byte i + 1, so records that are swapped or shifted show up
// in a byte comparison.
void PutRecords(CByteStream& f, std::uint32_t t, std::int32_t count, std::uint32_t recordSize)
{
    WriteSectionHeader(f, t, count);
    for (std::int32_t i = 0; i < count; ++i)
    {
        f.WriteU32(recordSize);
        std::vector<std::uint8_t> body(recordSize, static_cast<std::uint8_t>(i + 1));
        f.Write(body.data(), body.size());
    }
}

std::vector<std::uint8_t> Rewrite(const CRawSectionStore& store)
{
    CByteStream out;
    const_cast<CRawSectionStore&>(store).WriteSections(out, SectionMask());
    return out.Data();
}
} // namespace

TEST(RawSectionStore, KeepsRulesSectionsByteForByteInWriterOrder)
{
    CByteStream f;
    PutRecords(f, tag::TECH, 2, 12);
    PutRecords(f, tag::BLDG, 3, 5);
    f.WriteU32(tag::FLAV);
    CFlavorTable flav;
    flav.Write(f);
    f.Seek(0);
    CRawSectionStore store(SECMASK_RULES, RulesSectionOrder());
    CVersionRecord v;
    EXPECT_EQ(store.ReadSections(f, SectionMask(), v), 1);
    EXPECT_EQ(store.GetLoadedBits(), RULESEC_TECH | RULESEC_BLDG | RULESEC_FLAV);

    // Written back in the fixed order: BLDG before TECH, FLAV last.
    CByteStream expected;
    PutRecords(expected, tag::BLDG, 3, 5);
    PutRecords(expected, tag::TECH, 2, 12);
    expected.WriteU32(tag::FLAV);
    flav.Write(expected);
    EXPECT_EQ(Rewrite(store), expected.Data());
}

TEST(RawSectionStore, OldCultureAndCutSectionsAreKeptReadable)
{
    CVersionRecord old;
    // A major version below 4 makes the store expect 8 extra bytes in the CULT section.
    old.m_nMajor = 3;
    CByteStream f;
    f.WriteU32(tag::CULT);
    f.WriteU32(1);
    f.WriteU32(2); // the 8 bytes of files below 4.0
    f.WriteI32(1);
    f.WriteU32(4);
    f.WriteU32(99);
    PutRecords(f, tag::DIFF, 3, 8);
    f.MutableData().resize(f.Size() - 3); // the last DIFF record is cut
    f.Seek(0);
    CRawSectionStore store(SECMASK_RULES, RulesSectionOrder());
    store.ReadSections(f, SectionMask(), old);
    EXPECT_TRUE(f.AtEnd());

    // What is kept reads back in the current layout, whole records only.
    CByteStream back(Rewrite(store));
    CRawSectionStore again(SECMASK_RULES, RulesSectionOrder());
    CVersionRecord current;
    EXPECT_EQ(again.ReadSections(back, SectionMask(), current), 1);
    ASSERT_TRUE(again.Get(tag::CULT));
    EXPECT_EQ(again.Get(tag::CULT)->size(), 4u + 4u + 8u);
    ASSERT_TRUE(again.Get(tag::DIFF));
    // Three records of 4 + 8 bytes lost 3 bytes, leaving the last with 5 of its 8 body bytes, so
    // two records of 12 remain.
    EXPECT_EQ(again.Get(tag::DIFF)->size(), 4u + 4u + 2 * 12u);
    EXPECT_TRUE(again == store);
}
