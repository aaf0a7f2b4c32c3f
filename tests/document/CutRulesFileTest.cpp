// The sample game's rules file cut at a spread of lengths and opened through the document:
// a cut inside a section says so (the incomplete-file message) and leaves the document
// modified; a cut between two sections loses no bytes of a section and says nothing.
#include "AppContext.h"
#include "ArtWriter.h"
#include "SampleGame.h"
#include "ScenarioFile.h"
#include "ScenarioFixture.h"
#include "ScriptedDriver.h"
#include "Tag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct Section
{
    std::string tag;
    std::size_t start, end;
};

// The sections of a plain file after its magic, with their extents.
std::vector<Section> SectionsOf(const std::vector<std::uint8_t>& file)
{
    std::vector<Section> sections;
    CByteStream f(file);
    std::uint32_t magic = 0;
    f.ReadU32(magic);
    CVersionRecord v;
    while (!f.AtEnd())
    {
        std::uint32_t t = 0;
        f.PeekU32(t);
        const auto start = static_cast<std::size_t>(f.Tell());
        SkipSection(f.Tell(), f, v);
        sections.push_back({TagToString(t), start, static_cast<std::size_t>(f.Tell())});
    }
    return sections;
}

class CutRulesFile : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vornedit-cutrules-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Zarrow" / "scenarios");
        WriteFileBytes((m_dir / "Zarrow" / "zarrow.qrz").string(), MakeScenarioRulesFile());
        AppContext() = CAppContext();
        AppContext().m_strZarrowPath = (m_dir / "Zarrow").string();
        const fs::path palettes = m_dir / "Zarrow" / "Art" / "Units" / "Palettes";
        fs::create_directories(palettes);
        for (int i = 0; i < 32; ++i)
            ASSERT_TRUE(art::WriteSheetPcx(
                (palettes / ("ntp" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".pcx")).string(),
                i, 4, 4, 1, 1));
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};
} // namespace

TEST_F(CutRulesFile, EveryCutInsideASectionSaysSoAndLeavesTheDocumentModified)
{
    const std::vector<std::uint8_t> bytes = sample::MakeRulesFile(false);
    const std::vector<Section> sections = SectionsOf(bytes);
    ASSERT_EQ(sections.size(), 18u); // the version record and the seventeen rules sections
    ASSERT_EQ(sections.front().tag, "VER#");
    ASSERT_EQ(sections.back().end, bytes.size());

    struct Cut
    {
        std::size_t size;
        std::string where;
        bool lost; // bytes of a section were cut off
    };
    std::vector<Cut> cuts;
    for (std::size_t i = 1; i < sections.size(); ++i)
    {
        const Section& s = sections[i];
        const std::size_t body = s.end - s.start;
        cuts.push_back({s.start, "before " + s.tag, false});
        for (std::size_t in : {std::size_t{2}, std::size_t{4}, std::size_t{6}, std::size_t{8},
                               std::size_t{10}, std::size_t{14}, body / 3, body / 2, body - 1})
            if (in > 0 && in < body)
                cuts.push_back({s.start + in, s.tag + " + " + std::to_string(in), true});
    }
    const fs::path cut = m_dir / "scenarios" / "cut.qrz";
    fs::create_directories(cut.parent_path());
    for (const Cut& c : cuts)
    {
        WriteFileBytes(cut.string(),
                       std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(c.size)));
        CVornEditDoc doc;
        doc.OnNewDocument();
        CScriptedDriver driver;
        if (c.lost)
            driver.ExpectMessage(9000);
        EXPECT_TRUE(doc.OnOpenDocument(cut.string())) << c.where;
        EXPECT_EQ(driver.Pending(), 0u) << c.where;
        EXPECT_EQ(doc.IsModified() != FALSE, c.lost) << c.where;
        EXPECT_EQ(doc.WasLastLoadIncomplete(), c.lost) << c.where;
        // Rules of the file once a section was reached; the default rules while no tag was whole.
        EXPECT_EQ(doc.m_bDefaultRules != FALSE, c.size < sections[1].start + 4) << c.where;
    }
}
