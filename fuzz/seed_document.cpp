// Writes scenario files for fuzz_document into the folder argv[1]: the sample scenario of the
// test fixtures plain and compressed, its default rules file, the sample game's two default
// rules files and its scenario (every rules section), and a few damaged copies.
#include "AppContext.h"
#include "SampleGame.h"
#include "ScenarioFixture.h"
#include "TempFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (std::FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

std::vector<std::uint8_t> Load(const std::string& path)
{
    std::vector<unsigned char> bytes;
    sys::ReadWholeFile(path, bytes);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string dir = argv[1];
    const std::string work =
        sys::MakePrivateFolder(sys::TempFolder(), sys::OwnedPrefix("vornedit-seed-doc-"));
    if (work.empty())
        return 1;
    std::filesystem::create_directories(work + "/Zarrow/scenarios");
    const std::vector<std::uint8_t> rules = MakeScenarioRulesFile();
    Save(work + "/Zarrow/zarrow.qrz", rules);
    AppContext().m_strZarrowPath = work + "/Zarrow";
    Save(dir + "/rules.qrz", rules);

    CVornEditDoc doc;
    BuildSampleScenario(doc);
    SectionMask plainMask, packedMask;
    doc.SaveFile(work + "/plain.qrz", plainMask, FALSE);
    doc.SaveFile(work + "/packed.qrz", packedMask, TRUE);
    const std::vector<std::uint8_t> plain = Load(work + "/plain.qrz");
    Save(dir + "/plain.qrz", plain);
    Save(dir + "/packed.qrz", Load(work + "/packed.qrz"));
    // Cut short, and with an incompatible version.
    Save(dir + "/cut.qrz",
         std::vector<std::uint8_t>(plain.begin(), plain.begin() + static_cast<long>(plain.size() / 2)));
    std::vector<std::uint8_t> newer = plain;
    if (newer.size() > 28)
        newer[24] = 13; // major version of the VER# record: magic, tag, count, length, A, B
    Save(dir + "/v13.qrz", newer);
    // The map alone, without rules or players.
    SectionMask mapOnly = SectionMask::None();
    mapOnly.Map() = 0xFFFFFFFFu;
    doc.SaveFile(work + "/map.qrz", mapOnly, FALSE);
    Save(dir + "/map.qrz", Load(work + "/map.qrz"));
    // Every rules section: the sample game's files, and its rules cut inside a section.
    const std::vector<std::uint8_t> historic = sample::MakeRulesFile(false);
    Save(dir + "/sample-historic.qrz", historic);
    Save(dir + "/sample-fantasy.qrz", sample::MakeRulesFile(true));
    Save(dir + "/sample-scenario.qrz", sample::MakeSampleScenario());
    Save(dir + "/sample-cut.qrz",
         std::vector<std::uint8_t>(historic.begin(),
                                   historic.begin() + static_cast<long>(historic.size() * 2 / 3)));
    sys::RemoveFolderTree(work);
    return 0;
}
