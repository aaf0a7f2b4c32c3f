// Files of older versions through the document: what is shown after the load must be what a
// save of it reopens to.
#include "AppContext.h"
#include "MessageBox.h"
#include "ModalDriver.h"
#include "Record.h"
#include "RulesQuery.h"
#include "Tag.h"
#include "UnitProtoRecord.h"
#include "VornEditDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& data)
{
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// A file of the given version with one unit type that has a bombard strength.
std::vector<std::uint8_t> OldUnitFile(std::int32_t major, std::int32_t minor)
{
    CByteStream f;
    f.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(f, tag::VERS, 1);
    CVersionRecord v;
    v.m_nMajor = major;
    v.m_nMinor = minor;
    v.Write(f);
    WriteSectionHeader(f, tag::PRTO, 1);
    CUnitProtoRecord unit;
    unit.SetDefaults();
    unit.m_bombardStrength = 3;
    unit.m_bombardEffects = 0;
    unit.Write(f);
    return f.Data();
}

class ReviewDocument : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vornedit-review-doc-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        AppContext() = CAppContext();
        AppContext().m_strZarrowPath = m_dir.string();
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};
} // namespace

// Unit types of a file below 11.05 gain their bombard effect when read; a save writes them as
// shown under the current version, so the reopened file is the scenario that was shown.
TEST_F(ReviewDocument, UpgradedRulesOfAnOldFileSurviveASave)
{
    const fs::path old = m_dir / "old.qrz", saved = m_dir / "saved.qrz";
    WriteBytes(old, OldUnitFile(11, 4));

    CVornEditDoc doc;
    ASSERT_TRUE(doc.LoadFile(old.string(), SectionMask(), FALSE));
    ASSERT_EQ(rules_query::Count(doc, tag::PRTO), 1);
    const auto* shown = rules_query::Entry<CUnitProtoRecord>(doc, tag::PRTO, 0);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->m_bombardEffects, 1); // the fix of files below 11.05
    SectionMask all;
    ASSERT_TRUE(doc.SaveFile(saved.string(), all, FALSE));

    CVornEditDoc back;
    ASSERT_TRUE(back.LoadFile(saved.string(), SectionMask(), FALSE));
    ASSERT_EQ(rules_query::Count(back, tag::PRTO), 1);
    const auto* reopened = rules_query::Entry<CUnitProtoRecord>(back, tag::PRTO, 0);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->m_bombardEffects, 1);
    EXPECT_TRUE(*reopened == *shown);
}

namespace
{
// Answers every message box and keeps its string id.
class CAnyMessage : public IModalDriver
{
public:
    CAnyMessage() : m_previous(SetModalDriver(this)) {}
    ~CAnyMessage() override { SetModalDriver(m_previous); }
    int MessageBox(const MessageBoxCall& call) override
    {
        m_ids.push_back(call.stringId);
        return IDOK;
    }
    std::vector<unsigned> m_ids;

private:
    IModalDriver* m_previous;
};

// The rules and scenario sections of a document (an unbound document keeps its map on a load).
std::vector<std::uint8_t> Dump(CVornEditDoc& doc)
{
    CByteStream f;
    CVersionRecord v = doc.GetVersionRecord();
    SectionMask mask;
    mask.Map() = 0;
    WriteScenarioFile(f, mask, {&doc.GetRulesOwner(), &doc.GetMap(), &doc.GetScenarioData()}, v);
    return f.Data();
}
} // namespace

// Every prefix and every byte flipped of a saved file, through the real owners: the load ends
// with the loader's messages only, and a good file loads as before afterwards.
TEST_F(ReviewDocument, DamagedFilesLoadSafely)
{
    const fs::path source = m_dir / "source.qrz", good = m_dir / "good.qrz", bad = m_dir / "bad.qrz";
    WriteBytes(source, OldUnitFile(12, 6));
    CVornEditDoc doc;
    ASSERT_TRUE(doc.LoadFile(source.string(), SectionMask(), FALSE));
    doc.m_bCustomPlayers = TRUE;
    doc.m_bDefaultMap = TRUE; // the map sections have tests of their own; keep the file small
    SectionMask all;
    ASSERT_TRUE(doc.SaveFile(good.string(), all, FALSE));
    // What a load of the good file gives (tables that were only reset read back longer).
    CVornEditDoc clean;
    ASSERT_TRUE(clean.LoadFile(good.string(), SectionMask(), FALSE));
    const std::vector<std::uint8_t> expect = Dump(clean);
    CByteStream saved;
    ASSERT_TRUE(saved.LoadFile(good.string()));
    const std::vector<std::uint8_t> bytes = saved.Data();

    CAnyMessage messages;
    CVornEditDoc target;
    std::vector<std::vector<std::uint8_t>> variants;
    for (std::size_t n = 0; n < bytes.size(); n += 5)
        variants.emplace_back(bytes.begin(), bytes.begin() + static_cast<long>(n));
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        variants.push_back(bytes);
        variants.back()[i] ^= i % 2 ? 0xFF : 0x80;
    }
    for (const auto& v : variants)
    {
        WriteBytes(bad, v);
        target.LoadFile(bad.string(), SectionMask(), FALSE);
    }
    for (unsigned id : messages.m_ids)
        EXPECT_TRUE(id == 2048 || id == 2050 || id == 2053 || id == 2058 || id == 2600 || id == 9000) << id;
    ASSERT_TRUE(target.LoadFile(good.string(), SectionMask(), FALSE));
    const std::vector<std::uint8_t> got = Dump(target);
    std::size_t at = 0;
    while (at < got.size() && at < expect.size() && got[at] == expect[at])
        ++at;
    EXPECT_TRUE(got == expect) << "first difference at " << at << " of " << got.size() << "/"
                               << expect.size();
}

// A file of the magic alone: the rules come from the default rules file; imported, it lacks the
// selected parts and says so with its path.
TEST_F(ReviewDocument, MagicAloneTakesDefaultsAndFailsAnImport)
{
    WriteBytes(m_dir / "zarrow.qrz", OldUnitFile(12, 6));
    const fs::path bare = m_dir / "bare.qrz";
    WriteBytes(bare, {'Q', 'R', 'B', 'K'});

    CVornEditDoc doc;
    ASSERT_TRUE(doc.LoadFile(bare.string(), SectionMask(), FALSE));
    EXPECT_TRUE(doc.m_bDefaultRules);
    EXPECT_FALSE(doc.m_bCustomPlayers);
    EXPECT_EQ(rules_query::Count(doc, tag::PRTO), 1);
    EXPECT_TRUE(doc.IsSectionDirty(DIRTY_RULES));

    CAnyMessage messages;
    SectionMask rulesOnly = SectionMask::None();
    rulesOnly.Rules() = RULESEC_ALL;
    doc.m_bDefaultRules = FALSE;
    doc.ImportParts(bare.string(), rulesOnly);
    EXPECT_EQ(messages.m_ids, std::vector<unsigned>{2319});
    EXPECT_FALSE(doc.m_bDefaultRules); // an import takes no default rules
    EXPECT_EQ(rules_query::Count(doc, tag::PRTO), 1);
}
