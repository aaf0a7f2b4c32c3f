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
#include "ScenarioFile.h"
#include "TerrainRecord.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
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

TEST(CoreOnly, MapSectionsOfAScenarioFileReadAndWriteBackByteForByte)
{
    CFakeDoc doc;
    CScenarioMap original;
    BuildMap(original, doc);
    Bytes mapBytes;
    const Bytes file = WriteScenario(original, mapBytes);
    // The map's sections stand between the others in the file.
    const auto at = std::search(file.begin(), file.end(), mapBytes.begin(), mapBytes.end());
    ASSERT_NE(at, file.end());
    ASSERT_GT(at - file.begin(), 100);
    ASSERT_LT(static_cast<std::size_t>(at - file.begin()) + mapBytes.size(), file.size());

    // Compressed on disk and read back as the editor opens a file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("scenario.qrz").toStdString();
    ASSERT_TRUE(art::WriteFile(path, file));
    std::string work;
    ASSERT_EQ(CompressFile(work, path), 0u);
    CByteStream packed;
    ASSERT_TRUE(packed.LoadFile(path));
    ASSERT_NE(packed.Data(), file);
    const std::string name = DecompressFile(work, path);
    CByteStream opened;
    ASSERT_TRUE(opened.LoadFile(name));
    DeleteIfExists(work);
    ASSERT_EQ(opened.Data(), file);

    CRecordingReporter reporter; // a clean file says nothing
    CScenarioMap map;
    map.SetDocument(&doc);
    CVersionRecord version;
    EXPECT_EQ(ReadMapSections(opened.Data(), map, version), SectionLoadResult::Ok);
    EXPECT_EQ(version.FileVersion(), FileVersion(12, 6));
    EXPECT_EQ(map.GetLoadedBits(), std::uint32_t(MAPSEC_ALL));
    EXPECT_EQ(map.m_width, 20);
    EXPECT_EQ(map.m_playerCount, 3);
    ASSERT_EQ(map.m_cities.size(), 2u);
    EXPECT_EQ(map.m_cities[0].m_name.Text(), "Zed");
    ASSERT_EQ(map.m_unitStacks.size(), 2u);
    EXPECT_EQ(map.m_unitStacks[0].size(), 2u);
    EXPECT_EQ(map.m_colonies.size(), 1u);
    EXPECT_EQ(map.m_startLocs, original.m_startLocs);

    // The fill requests of the loaded map go to any sink, here one without windows.
    CVectorSink cities, stack;
    CDataRequest fillCities(tag::CITY, &cities);
    EXPECT_EQ(map.OnDataRequest(WMU_FILLLIST, &fillCities), 1);
    ASSERT_EQ(cities.items.size(), 2u);
    EXPECT_EQ(cities.items[0].first, "Zed");
    EXPECT_EQ(cities.items[1].first, sys::CodePageToUtf8(map.m_cities[1].m_name.Text()));
    CDataRequest fillStack(tag::UNIT, &stack, 0);
    EXPECT_EQ(map.OnDataRequest(WMU_FILLSTACKCOMBO, &fillStack), 1);
    EXPECT_EQ(stack.items.size(), 2u);

    CByteStream back;
    map.WriteSections(back, MapOnly());
    EXPECT_EQ(back.Data(), mapBytes);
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
