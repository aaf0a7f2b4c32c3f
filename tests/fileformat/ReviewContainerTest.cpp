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

// A file cut anywhere inside a section, taken by the rules owner or skipped, reads as incomplete;
// cut between sections, or whole, it does not.
TEST(ReviewContainer, CutFilesAreMarkedIncomplete)
{
    CByteStream f;
    f.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(f, tag::BLDG, 2);
    for (int i = 0; i < 2; ++i)
    {
        CRecordWriter w(f);
        w.Write(std::int32_t(i));
        w.Write(std::int32_t(100 + i));
    }
    const std::size_t firstEnd = f.Size();
    WriteSectionHeader(f, 0x4B4E4B55, 1); // "UKNK": nobody takes it
    {
        CRecordWriter w(f);
        w.Write(std::int32_t(5));
    }
    const std::vector<std::uint8_t> bytes = f.Data();
    for (bool claimed : {true, false})
        for (std::size_t n = 4; n <= bytes.size(); ++n)
        {
            CRawSectionStore rules(SECMASK_RULES, RulesSectionOrder());
            SectionMask mask;
            if (!claimed)
                mask.Rules() = RULESEC_TECH; // BLDG goes to the skipper
            CVersionRecord v;
            CByteStream file(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)));
            EXPECT_EQ(ReadScenarioFile(file, mask, {&rules, nullptr, nullptr}, v), SectionLoadResult::Ok);
            const bool whole = n == 4 || n == firstEnd || n == bytes.size();
            EXPECT_EQ(file.IsIncomplete(), !whole) << "cut at " << n << (claimed ? ", BLDG read" : ", skipped");
        }
}
