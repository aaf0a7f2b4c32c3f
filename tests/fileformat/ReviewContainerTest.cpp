// Malformed sections through the rules owner, and the compression wrapper on edge files.
#include "FileCompression.h"
#include "RawSectionStore.h"
#include "Record.h"
#include "ScenarioFile.h"
#include "Tag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

// A rules section with a negative count holds no records. Whoever takes it, the sections after
// it must still load, as they do when the skipper meets the same section.
TEST(ReviewContainer, NegativeCountDoesNotHideTheSectionsAfterIt)
{
    CByteStream f;
    f.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(f, tag::BLDG, -1);
    WriteSectionHeader(f, tag::TECH, 1);
    f.WriteU32(4);
    f.WriteU32(77);
    const std::vector<std::uint8_t> bytes = f.Data();

    for (bool claimed : {false, true})
    {
        CRawSectionStore rules(SECMASK_RULES, RulesSectionOrder());
        SectionMask mask;
        if (!claimed)
            mask.Rules() = RULESEC_TECH; // BLDG goes to the skipper
        CVersionRecord v;
        CByteStream file(bytes);
        EXPECT_EQ(ReadScenarioFile(file, mask, {&rules, nullptr, nullptr}, v), SectionLoadResult::Ok);
        EXPECT_TRUE(rules.GetLoadedBits() & RULESEC_TECH) << (claimed ? "BLDG claimed" : "BLDG skipped");
    }
}

// A field filled to its width is read as at most width - 1 bytes of text.
TEST(ReviewContainer, FullWidthTextIsTerminatedWithinItsField)
{
    CByteStream f(std::vector<std::uint8_t>{8, 0, 0, 0, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'});
    FixedText<8> t;
    {
        CRecordReader r(f);
        ASSERT_TRUE(r.ReadText(t));
    }
    EXPECT_EQ(t.Text(), "ABCDEFG");
}

// An empty file is not compressed: it is read as it is, and no work file is made.
TEST(ReviewContainer, EmptyFileIsReadPlain)
{
    const fs::path dir = fs::temp_directory_path() / ("vornedit-review-cf-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path empty = dir / "empty.qrz";
    std::ofstream(empty, std::ios::binary).close();
    std::string work;
    EXPECT_EQ(DecompressFile(work, empty.string()), empty.string());
    EXPECT_TRUE(work.empty());

    std::vector<std::uint8_t> out;
    EXPECT_NE(compress::ExplodeBuffer(nullptr, 0, out), 0u);
    EXPECT_EQ(compress::ImplodeBuffer(nullptr, 0, out), 0u);
    std::vector<std::uint8_t> back;
    EXPECT_EQ(compress::ExplodeBuffer(out.data(), out.size(), back), 0u);
    EXPECT_TRUE(back.empty());
    fs::remove_all(dir);
}
