// What a program without windows can do with the core: read the map sections of a scenario
// file among other sections, write them back byte for byte, decode art, and hear the core's
// messages through a reporter of its own.
#include "ArtWriter.h"
#include "CodePage.h"
#include "FileCompression.h"
#include "GameRecord.h"
#include "IndexedImage.h"
#include "MapTestSupport.h"
#include "MessageReport.h"
#include "PlayerRecord.h"
#include "RulesRecord.h"
#include "SampleGame.h"
#include "ScenarioFile.h"
#include "TerrainRecord.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Sections that are not the map's, written by the record classes: tag, count, records.
class COtherSections : public ISectionOwner
{
public:
    using Writer = std::function<void(CByteStream&)>;
    void Add(std::uint32_t t, int count, Writer write) { m_sections.push_back({t, count, std::move(write)}); }

    void WriteSections(CByteStream& file, const SectionMask&) override
    {
        for (const Section& s : m_sections)
        {
            file.WriteU32(s.tag);
            file.WriteI32(s.count);
            for (int i = 0; i < s.count; ++i)
                s.write(file);
        }
    }
    int ReadSections(CByteStream&, const SectionMask&, const CVersionRecord&) override
    {
        ADD_FAILURE() << "the other sections are skipped, never read";
        return 2;
    }
    void ClearLoadedBits(const SectionMask&) override {}
    std::uint32_t GetLoadedBits() const override { return 0; }

private:
    struct Section
    {
        std::uint32_t tag;
        int count;
        Writer write;
    };
    std::vector<Section> m_sections;
};

SectionMask MapOnly()
{
    SectionMask m = SectionMask::None();
    m.Map() = MAPSEC_ALL;
    return m;
}

// A map with land and sea, a river, a good, cities, units in stacks, colonies and start sites.
void BuildMap(CScenarioMap& map, CFakeDoc& doc)
{
    MakeMap(map, doc, 20, 16, TERRAIN_PLAINS);
    for (int x = 0; x < 20; x += 2)
        map.TileAt(x, 0)->Reset(TERRAIN_OCEAN);
    map.TileAt(7, 7)->AddRiverBits(0x22);
    map.TileAt(9, 9)->SetGood(1);
    map.ComputeContinents();
    map.FixTerrainArt();
    map.m_playerCount = 3;
    map.m_seed = 77;
    map.AddStartLocation(2, 2, Player(1));
    const int c = map.AddCity(6, 6, 1, Race(2));
    map.m_cities[static_cast<std::size_t>(c)].m_name.SetText("Zed");
    map.AddCity(12, 6, 0, Player(0));
    map.AddUnit(6, 6, 0, Race(2));
    map.AddUnit(6, 6, 1, Race(2));
    map.AddUnit(8, 8, 2, Player(1));
    map.AddColony(9, 9, Player(0), COLONY_COLONY);
    map.RecomputeTerritory();
    map.RecountGoods();
}

// A whole scenario file: rules sections before the map's, the scenario's after them.
Bytes WriteScenario(CScenarioMap& map, Bytes& mapBytes)
{
    CFakeDoc doc;
    CRulesRecord rules;
    rules.SetDefaults();
    std::vector<CTerrainRecord> terrains(14);
    for (CTerrainRecord& t : terrains)
        t.SetDefaults();
    CGameRecord game;
    game.SetDefaults();
    CPlayerRecord player;
    player.SetDefaults(true);
    COtherSections before, after;
    before.Add(tag::RULE, 1, [&](CByteStream& f) { rules.Write(f); });
    before.Add(tag::TERR, 14,
               [&, i = 0](CByteStream& f) mutable { terrains[static_cast<std::size_t>(i++)].Write(f); });
    before.Add(tag::EXPR, 0, nullptr);
    after.Add(tag::GAME, 1, [&](CByteStream& f) { game.Write(f); });
    after.Add(tag::LEAD, 3, [&](CByteStream& f) { player.Write(f); });

    CByteStream m;
    map.WriteSections(m, MapOnly());
    mapBytes = m.Data();

    CByteStream file;
    CVersionRecord version;
    WriteScenarioFile(file, SectionMask(), {&before, &map, &after}, version);
    return file.Data();
}

// Reads only the map sections of the file into map, as the document does on open.
SectionLoadResult ReadMapSections(const Bytes& bytes, CScenarioMap& map, CVersionRecord& version)
{
    CByteStream file(bytes);
    const SectionMask mask = MapOnly();
    map.ClearLoadedMask(mask);
    map.ClearObjectLists();
    CScenarioMap* owner = &map;
    const SectionLoadResult rc = ReadScenarioFile(file, mask, {nullptr, owner, nullptr}, version);
    if (map.GetLoadedBits())
        map.FixUpAfterLoad(version, mask);
    return rc;
}

// Collects the items of a fill request, as a program without boxes would.
class CVectorSink : public IItemSink
{
public:
    int AddItem(const std::string& text, std::intptr_t data) override
    {
        items.emplace_back(text, data);
        return static_cast<int>(items.size()) - 1;
    }
    std::vector<std::pair<std::string, std::intptr_t>> items;
};

class CRecordingReporter : public IMessageReporter
{
public:
    CRecordingReporter() : m_previous(vorn::SetMessageReporter(this)) {}
    ~CRecordingReporter() override { vorn::SetMessageReporter(m_previous); }
    int Report(const MessageBoxCall& call) override
    {
        calls.push_back(call);
        return IDOK;
    }
    std::vector<MessageBoxCall> calls;

private:
    IMessageReporter* m_previous;
};
} // namespace

// The sample game's scenario, compressed on disk as the editor saves it: only its map sections
// are read (the rules and scenario sections around them are skipped), they write back byte
// for byte, the map's lists fill a sink without windows, and the game's art decodes.
TEST(CoreOnly, SampleScenarioMapSectionsReadAndWriteBackByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string error;
    ASSERT_TRUE(sample::WriteSampleGame(dir.path().toStdString(), &error)) << error;
    const sample::Folders folders = sample::FoldersOf(dir.path().toStdString());
    CByteStream plain;
    ASSERT_TRUE(plain.LoadFile(folders.scenario.string()));

    std::string work;
    ASSERT_EQ(CompressFile(work, folders.scenario.string()), 0u);
    CByteStream packed;
    ASSERT_TRUE(packed.LoadFile(folders.scenario.string()));
    ASSERT_NE(packed.Data(), plain.Data());
    const std::string name = DecompressFile(work, folders.scenario.string());
    CByteStream opened;
    ASSERT_TRUE(opened.LoadFile(name));
    DeleteIfExists(work);
    ASSERT_EQ(opened.Data(), plain.Data());

    CRecordingReporter reporter; // a sound file says nothing
    sample::CSampleRules rules;
    CScenarioMap map;
    map.SetDocument(&rules);
    CVersionRecord version;
    EXPECT_EQ(ReadMapSections(opened.Data(), map, version), SectionLoadResult::Ok);
    EXPECT_EQ(version.FileVersion(), FileVersion(12, 6));
    EXPECT_EQ(map.GetLoadedBits(), std::uint32_t(MAPSEC_ALL));
    EXPECT_EQ(map.m_width, 60);
    EXPECT_EQ(map.m_height, 40);
    EXPECT_EQ(map.m_playerCount, 4);
    EXPECT_EQ(map.m_cities.size(), 6u);
    EXPECT_EQ(map.GetTotalUnitCount(), 7);
    EXPECT_EQ(map.m_startLocs.size(), 4u);
    EXPECT_TRUE(reporter.calls.empty());

    // Written back, the map's sections are the very bytes between the rules and GAME.
    CByteStream back;
    map.WriteSections(back, MapOnly());
    const Bytes& file = plain.Data();
    const Bytes& mapBytes = back.Data();
    ASSERT_GT(mapBytes.size(), 1000u);
    const auto at = std::search(file.begin(), file.end(), mapBytes.begin(), mapBytes.end());
    ASSERT_NE(at, file.end());
    const std::size_t end = static_cast<std::size_t>(at - file.begin()) + mapBytes.size();
    ASSERT_LE(end + 4, file.size());
    CByteStream rest(Bytes(file.begin() + static_cast<std::ptrdiff_t>(end), file.end()));
    std::uint32_t next = 0;
    ASSERT_TRUE(rest.PeekU32(next));
    EXPECT_EQ(TagToString(next), "GAME");

    // The map answers its fill requests into any sink.
    CVectorSink cities, stack;
    CDataRequest fillCities(tag::CITY, &cities);
    EXPECT_EQ(map.OnDataRequest(WMU_FILLLIST, &fillCities), 1);
    ASSERT_EQ(cities.items.size(), 6u);
    for (std::size_t c = 0; c < 6; ++c)
        EXPECT_EQ(cities.items[c].first, sys::CodePageToUtf8(map.m_cities[c].m_name.Text())) << c;
    const int firstStack = map.TileAt(14, 18)->GetUnitStack();
    ASSERT_GE(firstStack, 0);
    CDataRequest fillStack(tag::UNIT, &stack, firstStack);
    EXPECT_EQ(map.OnDataRequest(WMU_FILLSTACKCOMBO, &fillStack), 1);
    EXPECT_EQ(stack.items.size(), 2u); // two units stand on (14, 18)
    CDataRequest noSink(tag::CITY, nullptr);
    EXPECT_EQ(noSink.GetSink(), nullptr);
    EXPECT_EQ(map.OnDataRequest(WMU_FILLCOMBO, &noSink), 0);

    // The player palettes of the game: 16 x 16, pixel (x, y) is index 16 y + x, and the
    // entries above the sixteen shades are greys.
    for (int n : {0, 17, 31})
    {
        SCOPED_TRACE(n);
        char file[16];
        std::snprintf(file, sizeof file, "ntp%02d.pcx", n);
        CIndexedImage palette;
        ASSERT_TRUE(palette.LoadFile((folders.zarrow / "Art" / "Units" / "Palettes" / file).string()));
        ASSERT_EQ(palette.GetWidth(), 16);
        ASSERT_EQ(palette.GetHeight(), 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const int index = 16 * y + x;
                // The loader gives index 254 to the key colour 255: 254 is never drawn.
                ASSERT_EQ(palette.GetBitmapHandle()->Row(y)[x], index == 254 ? 255 : index) << x << "," << y;
            }
        PALETTEENTRY e{};
        palette.GetPalette().GetPaletteEntries(200, 1, &e);
        EXPECT_EQ(e.peRed, 200);
        EXPECT_EQ(e.peGreen, 200);
        EXPECT_EQ(e.peBlue, 200);
    }
    EXPECT_TRUE(reporter.calls.empty());
}

TEST(CoreOnly, ADamagedMapIsReportedThroughTheInstalledReporterOrAnsweredByDefault)
{
    CFakeDoc doc;
    CScenarioMap original;
    BuildMap(original, doc);
    original.m_playerCount = 40; // above the 31 a map can hold
    Bytes mapBytes;
    const Bytes file = WriteScenario(original, mapBytes);
    for (const bool installed : {true, false})
    {
        SCOPED_TRACE(installed);
        std::optional<CRecordingReporter> reporter;
        if (installed)
            reporter.emplace();
        CScenarioMap map;
        map.SetDocument(&doc);
        CVersionRecord version;
        EXPECT_EQ(ReadMapSections(file, map, version), SectionLoadResult::Ok);
        EXPECT_EQ(map.m_playerCount, 31);
        EXPECT_EQ(map.m_cities.size(), 2u);
        if (installed)
        {
            ASSERT_EQ(reporter->calls.size(), 1u);
            EXPECT_EQ(reporter->calls[0].stringId, 2600u);
            EXPECT_EQ(reporter->calls[0].type, MB_ICONERROR);
            EXPECT_TRUE(vorn::HasResString(2600)); // the string table is there without windows
            EXPECT_EQ(reporter->calls[0].text, vorn::LoadResString(2600));
        }
    }
}

TEST(CoreOnly, ArtDecodesWithoutWindowsAndAMissingFileIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string pcx = QDir(dir.path()).filePath("units.pcx").toStdString();
    const std::string bmp = QDir(dir.path()).filePath("terrain.bmp").toStdString();
    ASSERT_TRUE(art::WriteSheetPcx(pcx, 3, 8, 6, 4, 2));
    ASSERT_TRUE(art::WriteFile(bmp, art::WriteBmp(art::MakeSheet(4, 8, 6, 4, 2), {.bits = 8})));
    for (const auto& [path, sheet] : {std::pair{pcx, 3}, std::pair{bmp, 4}})
    {
        SCOPED_TRACE(path);
        CIndexedImage image;
        ASSERT_TRUE(image.LoadSheetCells(path, 8, 6, 4));
        ASSERT_EQ(image.GetCellCount(), 8);
        CIndexedImage cell;
        ASSERT_TRUE(cell.ExtractCell(image, 6)); // column 2, row 1
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(cell.GetBitmapHandle()->Row(y)[x], art::CellPixelIndex(6, x, y)) << x << "," << y;
        PALETTEENTRY e{};
        image.GetPalette().GetPaletteEntries(20, 1, &e);
        const art::Rgb want = art::SheetColour(sheet, 20);
        EXPECT_EQ(e.peRed, want.r);
        EXPECT_EQ(e.peGreen, want.g);
        EXPECT_EQ(e.peBlue, want.b);
    }
    CRecordingReporter reporter;
    CIndexedImage image;
    EXPECT_FALSE(image.LoadFile(QDir(dir.path()).filePath("missing.pcx").toStdString()));
    ASSERT_EQ(reporter.calls.size(), 1u);
    EXPECT_EQ(reporter.calls[0].stringId, 2052u);
    EXPECT_NE(reporter.calls[0].text.find("missing.pcx"), std::string::npos);
}
