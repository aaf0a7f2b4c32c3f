// The sample game: written by the tool, opened by the editor as a user's first run would.
#include "SampleGame.h"

#include "AppContext.h"
#include "ArtSet.h"
#include "ArtWriter.h"
#include "CodePage.h"
#include "RulesQuery.h"
#include "ScriptedDriver.h"
#include "Tag.h"
#include "TerrainRecord.h"
#include "VornEditDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
class SampleGame : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("vornedit-sample-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        std::string error;
        ASSERT_TRUE(sample::WriteSampleGame(m_root, &error)) << error;
        m_folders = sample::FoldersOf(fs::absolute(m_root));
        AppContext() = CAppContext();
        AppContext().m_strZarrowPath = m_folders.zarrow.string();
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
    sample::Folders m_folders;
};

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST_F(SampleGame, RegistryFileNamesTheThreeFoldersThatHoldTheGame)
{
    const std::string reg = ReadText(m_folders.registry);
    for (const char* key : {"Vorn", "VornKeld", "Zarrow"})
        EXPECT_NE(reg.find(std::string("SOFTWARE\\Quillmore\\") + key + "\\Install_Path="), std::string::npos)
            << key;
    EXPECT_NE(reg.find("Zarrow\\Install_Path=" + m_folders.zarrow.string() + "\n"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(m_folders.vorn));
    EXPECT_TRUE(fs::is_directory(m_folders.keld));
    for (const char* f :
         {"zarrow.qrz", "vornF.qrk", "Art/Units/Palettes/ntp00.pcx", "Art/Units/Palettes/ntp31.pcx"})
        EXPECT_TRUE(fs::is_regular_file(m_folders.zarrow / f)) << f;
}

TEST_F(SampleGame, ScenarioOpensWithoutAMessageWithItsRulesMapAndPlayers)
{
    CScriptedDriver driver; // fails on any message box
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(m_folders.scenario.string()));
    EXPECT_FALSE(doc.m_bDefaultRules);
    EXPECT_FALSE(doc.m_bDefaultMap);
    EXPECT_TRUE(doc.m_bCustomPlayers);
    for (std::uint32_t bit : {RULESEC_GOOD, RULESEC_RULE, RULESEC_PRTO, RULESEC_RACE, RULESEC_TERR, RULESEC_WSIZ,
                              RULESEC_FLAV})
        EXPECT_TRUE(doc.GetRulesSheet().IsSectionLoaded(bit)) << bit;
    EXPECT_EQ(rules_query::Count(doc, tag::TERR), 14);
    EXPECT_EQ(rules_query::Count(doc, tag::WSIZ), 5);
    EXPECT_EQ(rules_query::Name(doc, tag::TERR, 2), "草原");

    CScenarioMap& map = doc.GetMap();
    EXPECT_EQ(map.GetWidth(), 60);
    EXPECT_EQ(map.GetHeight(), 40);
    EXPECT_EQ(map.m_cities.size(), 6u);
    EXPECT_EQ(map.GetTotalUnitCount(), 7);
    EXPECT_EQ(map.m_startLocs.size(), 4u);
    EXPECT_GE(map.GetContinentCount(), 3); // two land masses and the ocean
    int land = 0, goods = 0;
    for (int i = 0; i < map.GetTileCount(); ++i)
    {
        const CMapTile& t = map.m_tiles[static_cast<std::size_t>(i)];
        land += t.GetBaseTerrain() < 11;
        goods += t.GetGood() >= 0;
    }
    EXPECT_GT(land, map.GetTileCount() / 5);
    EXPECT_LT(land, map.GetTileCount() * 3 / 5);
    EXPECT_GT(goods, 10);
    EXPECT_EQ(doc.GetScenarioData().GetPlayerCount(), 4);
    EXPECT_EQ(doc.GetScenarioData().GetSwatches().GetImageCount(), 32);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SampleGame, NewScenariosTakeTheDefaultRulesOfTheirKind)
{
    CScriptedDriver driver;
    for (int kind : {0, 1})
    {
        AppContext().m_nScenarioKind = kind;
        CVornEditDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_TRUE(doc.m_bDefaultRules);
        ASSERT_EQ(rules_query::Count(doc, tag::PRTO), 7);
        EXPECT_EQ(rules_query::Name(doc, tag::PRTO, 2), kind ? "卫兵" : "战士");
        EXPECT_GT(doc.GetMap().GetTileCount(), 0);
    }
}

TEST_F(SampleGame, MapArtLoadsWithoutAMessageAndHoldsEveryCellTheMapAsksFor)
{
    CScriptedDriver driver; // fails on any message box
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(m_folders.scenario.string()));
    ArtSet art;
    art.Load([&](const std::string& relative) { return doc.ResolveArtPath(relative); });
    ASSERT_EQ(art.LastLoadCount(), static_cast<int>(art.Files().size()));
    for (const ArtSet::File& f : art.Files())
        EXPECT_NE(f.cachedPath, f.relative) << f.relative << " not found in the game's folders";
    for (CIndexedImage* image : art.Images())
        EXPECT_GT(image->GetCellCount(), 0);
    // The cells the drawing reaches: corner encodings 0..80, connection bits 0..15, road bits
    // 0..255 and the railroad junctions 255..271, border cells 0..7, the four eras.
    struct Need
    {
        const char* what;
        CIndexedImage* image;
        int cells;
    };
    std::vector<Need> needs = {
        {"ice", &art.polarIceCaps, 32},
        {"floodplains", &art.floodplains, 16},
        {"roads", &art.roads, 256},
        {"railroads", &art.railroads, 272},
        {"borders", &art.territory, 8},
        {"goody huts", &art.goodyHuts, 8},
        {"pollution", &art.pollution, 25},
        {"craters", &art.craters, 25},
        {"fortress", &art.fortress, 4},
        {"colony", &art.colony, 4},
        {"barricade", &art.barricade, 4},
        {"airfield", &art.airfield, 2},
        {"outpost", &art.outpost, 3},
        {"ruins", &art.ruins, 3},
        {"landmark pine", &art.landmarkPineForest, 8},
        {"jungle small", &art.jungleSmall, 12},
        {"forest large", &art.forestLarge[1], 8},
        {"marsh small", &art.marshSmall, 10},
    };
    for (int i = 0; i < 9; ++i)
        needs.push_back({"terrain", &art.terrain[i], 81});
    for (int g = 0; g < 5; ++g)
    {
        needs.push_back({"city", &art.cities[g], 12});
        needs.push_back({"walled city", &art.walledCities[g], 4});
    }
    for (const Need& n : needs)
        EXPECT_GE(n.image->GetCellCount(), n.cells) << n.what;

    // Every tile's terrain sprite exists.
    CScenarioMap& map = doc.GetMap();
    std::set<int> sheets;
    for (int i = 0; i < map.GetTileCount(); ++i)
    {
        const int selector = map.m_tiles[static_cast<std::size_t>(i)].GetArt();
        ASSERT_GE(selector >> 8, 0);
        ASSERT_LE(selector >> 8, 8);
        EXPECT_LT(selector & 0xFF, art.terrain[selector >> 8].GetCellCount());
        sheets.insert(selector >> 8);
    }
    EXPECT_GE(sheets.size(), 5u); // land, coast and open water blends
}

TEST_F(SampleGame, ArtOfAScenarioFolderReplacesOnlyItsOwnSheet)
{
    CScriptedDriver driver;
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(m_folders.scenario.string()));
    ArtSet set;
    auto resolve = [&](const std::string& relative) { return doc.ResolveArtPath(relative); };
    set.Load(resolve);
    set.Load(resolve);
    EXPECT_EQ(set.LastLoadCount(), 0); // the same folders: nothing read again

    // The scenario's own folder (its name without the extension), in other letter case.
    const fs::path own = m_folders.scenario.parent_path() / "sample" / "art" / "terrain" / "XTGC.PCX";
    fs::create_directories(own.parent_path());
    ASSERT_TRUE(art::WriteSheetPcx(own.string(), 3, 128, 64, 9, 9));
    set.Load(resolve);
    EXPECT_EQ(set.LastLoadCount(), 1);
    EXPECT_EQ(set.terrain[0].GetCellCount(), 81);
    EXPECT_EQ(set.Files().front().cachedPath,
              (m_folders.scenario.parent_path() / "sample").string() + "\\Art\\Terrain\\xtgc.pcx");
    PALETTEENTRY e{};
    set.terrain[0].GetPalette().GetPaletteEntries(5, 1, &e);
    EXPECT_EQ(art::Rgb({e.peRed, e.peGreen, e.peBlue}), art::SheetColour(3, 5));
}

// The document's random map on the sample rules: the generator runs every step, the same seed
// gives the same tiles, and goods and start locations follow the rules.
TEST_F(SampleGame, RandomMapOnTheSampleRulesIsRepeatableAndFollowsTheRules)
{
    CScriptedDriver driver;
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(m_folders.scenario.string()));
    CScenarioMap& map = doc.GetMap();
    auto tiles = [&]
    {
        std::vector<std::uint8_t> bytes;
        CByteStream f;
        for (CMapTile& t : map.m_tiles)
            t.Write(f);
        return f.Data();
    };
    map.GenerateRandomMap(4711, true);
    const auto first = tiles();
    const int players = map.GetPlayerCount();
    map.GenerateRandomMap(4711, true);
    EXPECT_EQ(first, tiles());
    map.GenerateRandomMap(4712, true);
    EXPECT_NE(first, tiles());

    std::vector<CTerrainRecord> terrains;
    for (int i = 0; i < rules_query::Count(doc, tag::TERR); ++i)
        terrains.push_back(*rules_query::Entry<CTerrainRecord>(doc, tag::TERR, i));
    int land = 0, goods = 0;
    for (int i = 0; i < map.GetTileCount(); ++i)
    {
        const CMapTile& t = map.m_tiles[static_cast<std::size_t>(i)];
        land += t.GetBaseTerrain() < 11;
        if (t.GetGood() >= 0)
        {
            ++goods;
            EXPECT_TRUE(terrains[static_cast<std::size_t>(t.GetTerrain())].IsGoodAllowed(t.GetGood()))
                << "tile " << i;
        }
        EXPECT_GE(t.GetContinent(), 0) << "tile " << i;
    }
    EXPECT_GT(land, 0);
    EXPECT_LT(land, map.GetTileCount());
    EXPECT_GT(goods, 0);
    EXPECT_EQ(static_cast<int>(map.m_startLocs.size()), players);
    EXPECT_TRUE(driver.Shown().empty());
}
