// The sample game: written by the tool, opened by the editor as a user's first run would.
#include "SampleGame.h"

#include "AppContext.h"
#include "ArtSet.h"
#include "ArtWriter.h"
#include "CodePage.h"
#include "ComboBox.h"
#include "GoodRecord.h"
#include "ListBox.h"
#include "PropPageBuildings.h"
#include "PropSheetRules.h"
#include "PropertyPage.h"
#include "RaceRecord.h"
#include "Record.h"
#include "RulesQuery.h"
#include "ScenarioFile.h"
#include "ScriptedDriver.h"
#include "Tag.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"
#include "VornEditDoc.h"

#include "../platform/ui/Shots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Gives each test a freshly written sample game in a temporary folder and points the global
// application context at it. The process id in the folder name keeps test processes that run side
// by side apart; tests within one process reuse the same path one after another, which is why it
// is removed both before and after.
class SampleGame : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("vornedit-sample-" + std::to_string(::getpid()));
        // A run that was cut short may have left files under a process id that is now used again.
        // Removing a path that does not exist is no error.
        fs::remove_all(m_root);
        std::string error;
        // A fatal failure here skips the test body, so no test runs on a half-written game;
        // TearDown still removes the folder.
        ASSERT_TRUE(sample::WriteSampleGame(m_root, &error)) << error;
        m_folders = sample::FoldersOf(fs::absolute(m_root));
        // The context is global and outlives a test, so a scenario kind set by one test would
        // carry over into the next. The reset has to come before the path is assigned, or it would
        // wipe it.
        AppContext() = CAppContext();
        AppContext().m_strZarrowPath = m_folders.zarrow.string();
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
    sample::Folders m_folders;
};

// Returns the whole file. One that cannot be opened gives an empty string instead of a failure, so
// the searches in the caller are what report it.
std::string ReadText(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

// Checks the override file line by line, in the form key path, backslash, value name, equals sign,
// value, and then that the folders and a few files of the game exist on disk.
TEST_F(SampleGame, RegistryFileNamesTheThreeFoldersThatHoldTheGame)
{
    const std::string reg = ReadText(m_folders.registry);
    for (const char* key : {"Vorn", "VornKeld", "Zarrow"})
        EXPECT_NE(reg.find(std::string("SOFTWARE\\Quillmore\\") + key + "\\Install_Path="), std::string::npos)
            << key;
    // The closing line break is part of the search, so a longer path that merely begins with the
    // folder does not pass.
    EXPECT_NE(reg.find("Zarrow\\Install_Path=" + m_folders.zarrow.string() + "\n"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(m_folders.vorn));
    EXPECT_TRUE(fs::is_directory(m_folders.keld));
    for (const char* f :
         {"zarrow.qrz", "vornF.qrk", "Art/Units/Palettes/ntp00.pcx", "Art/Units/Palettes/ntp31.pcx"})
        EXPECT_TRUE(fs::is_regular_file(m_folders.zarrow / f)) << f;
}

// Opens the scenario as a document and checks its rules, map and players against known counts. The
// driver has no expectations queued, so a prompt of any kind would fail the test as well.
TEST_F(SampleGame, ScenarioOpensWithoutAMessageWithItsRulesMapAndPlayers)
{
    CScriptedDriver driver; // fails on any message box
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(m_folders.scenario.string()));
    EXPECT_FALSE(doc.m_bDefaultRules);
    EXPECT_FALSE(doc.m_bDefaultMap);
    EXPECT_TRUE(doc.m_bCustomPlayers);
    for (std::uint32_t bit :
         {RULESEC_GOOD, RULESEC_RULE, RULESEC_PRTO, RULESEC_RACE, RULESEC_TERR, RULESEC_WSIZ, RULESEC_FLAV})
        EXPECT_TRUE(doc.GetRulesSheet().IsSectionLoaded(bit)) << bit;
    EXPECT_EQ(rules_query::Count(doc, tag::TERR), 14);
    EXPECT_EQ(rules_query::Count(doc, tag::WSIZ), 5);
    EXPECT_EQ(rules_query::Name(doc, tag::TERR, 2), "草原");

    CScenarioMap& map = doc.GetMap();
    EXPECT_EQ(map.GetWidth(), 60);
    EXPECT_EQ(map.GetHeight(), 40);
    EXPECT_EQ(map.m_cities.size(), 6u);
    // Each city bears a name of its player's race (player i plays race i + 1).
    for (const CCityRecord& c : map.m_cities)
    {
        // Entry gives null when nothing answers for the index, so the pointer is asserted before
        // the name list is walked.
        const auto* race = rules_query::Entry<CRaceRecord>(doc, tag::RACE, c.GetOwnerIndex() + 1);
        ASSERT_TRUE(race);
        bool listed = false;
        // Names are compared as stored, in the code page; the conversion to UTF-8 serves the
        // failure text alone.
        for (const CRaceRecord::CityName& n : race->m_cityNames)
            listed |= n.Text() == c.m_name.Text();
        EXPECT_TRUE(listed) << sys::CodePageToUtf8(c.m_name.Text());
    }
    EXPECT_EQ(map.GetTotalUnitCount(), 7);
    EXPECT_EQ(map.m_startLocs.size(), 4u);
    EXPECT_GE(map.GetContinentCount(), 3); // two land masses and the ocean
    int land = 0, goods = 0;
    for (int i = 0; i < map.GetTileCount(); ++i)
    {
        const CMapTile& t = map.m_tiles[static_cast<std::size_t>(i)];
        // Base terrains 0 to 10 count as land, 11 and up as water. The comparison adds 0 or 1 to
        // the sum.
        land += t.GetBaseTerrain() < 11;
        goods += t.GetGood() >= 0;
    }
    // Land must cover more than a fifth and less than three fifths of the tiles. The exact number
    // is left open, so the shape of the coast may change without breaking the test.
    EXPECT_GT(land, map.GetTileCount() / 5);
    EXPECT_LT(land, map.GetTileCount() * 3 / 5);
    EXPECT_GT(goods, 10);
    EXPECT_EQ(doc.GetScenarioData().GetPlayerCount(), 4);
    EXPECT_EQ(doc.GetScenarioData().GetSwatches().GetImageCount(), 32);
    // Opening the file and the queries above must not mark the document as changed.
    EXPECT_FALSE(doc.IsModified());
}

// The scenario kind in the context decides which default rules a new document loads. Both kinds
// have seven unit types, so the name of entry 2, which differs between them, tells which file was
// taken.
TEST_F(SampleGame, NewScenariosTakeTheDefaultRulesOfTheirKind)
{
    CScriptedDriver driver;
    for (int kind : {0, 1})
    {
        // Set before the document exists, because the default rules are chosen from it when the
        // new document is made.
        AppContext().m_nScenarioKind = kind;
        CVornEditDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_TRUE(doc.m_bDefaultRules);
        ASSERT_EQ(rules_query::Count(doc, tag::PRTO), 7);
        EXPECT_EQ(rules_query::Name(doc, tag::PRTO, 2), kind ? "卫兵" : "战士");
        EXPECT_GT(doc.GetMap().GetTileCount(), 0);
    }
}

// Loads the map art through the document's path lookup, then checks that each sheet has enough
// cells for the indexes the drawing can form, and that the sprite chosen for each tile of the
// sample map lies within its sheet.
TEST_F(SampleGame, MapArtLoadsWithoutAMessageAndHoldsEveryCellTheMapAsksFor)
{
    CScriptedDriver driver; // fails on any message box
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(m_folders.scenario.string()));
    ArtSet art;
    art.Load([&](const std::string& relative) { return doc.ResolveArtPath(relative); });
    // On a first load nothing is cached, so the number of files read must equal the number listed.
    ASSERT_EQ(art.LastLoadCount(), static_cast<int>(art.Files().size()));
    // A cached path that is still the relative name counts as a file that was not found.
    for (const ArtSet::File& f : art.Files())
        EXPECT_NE(f.cachedPath, f.relative) << f.relative << " not found in the game's folders";
    for (CIndexedImage* image : art.Images())
        EXPECT_GT(image->GetCellCount(), 0);
    // The cells the drawing reaches: corner encodings 0..80, connection bits 0..15, road bits
    // 0..255 and the railroad junctions 255..271, border cells 0..7, the four eras.
    struct Need
    {
        // One sheet and the least number of cells it must hold, which is the highest index used
        // plus one: railroad indexes run to 271, so 272 cells are needed. Sheets with more cells
        // pass.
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
    // Nine sheets, matching the sheet numbers 0 to 8 that the tile selectors below may hold.
    // Corner encodings 0 to 80 need 81 cells.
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
        // The selector holds the sheet number above its low byte and the cell in the low byte:
        // 0x0250 is sheet 2, cell 80, the last cell of a sheet of 81.
        const int selector = map.m_tiles[static_cast<std::size_t>(i)].GetArt();
        // Both bounds are fatal checks because the sheet number indexes art.terrain on the line
        // after them.
        ASSERT_GE(selector >> 8, 0);
        ASSERT_LE(selector >> 8, 8);
        EXPECT_LT(selector & 0xFF, art.terrain[selector >> 8].GetCellCount());
        sheets.insert(selector >> 8);
    }
    EXPECT_GE(sheets.size(), 5u); // land, coast and open water blends
}

// The goods, units and buildings pages load their art with the scenario and with a new
// document, without a message: one cell for every good's and unit type's icon, one row of the
// buildings sheet for every building, its folders found in other letter case.
TEST_F(SampleGame, RulesArtLoadsWithTheScenarioAndWithANewDocument)
{
    CScriptedDriver driver; // fails on any message box
    // Both ways of filling a document are tried, since each has to bring in the icons; a new
    // document gets them with the default rules.
    for (bool open : {true, false})
    {
        SCOPED_TRACE(open ? "open" : "new");
        CVornEditDoc doc;
        ASSERT_TRUE(open ? doc.OnOpenDocument(m_folders.scenario.string()) : doc.OnNewDocument());
        // Each strip: its tag, cell size, and the icon of entry i.
        struct Strip
        {
            std::uint32_t tag;
            int cell;
            std::function<int(int)> icon;
        };
        // The icon callbacks use the pointer from Entry without a null check, so they may be
        // called only with indexes below the section's count.
        const Strip strips[] = {
            {tag::GOOD, 50,
             [&](int i) { return rules_query::Entry<CGoodRecord>(doc, tag::GOOD, i)->m_icon; }},
            {tag::PRTO, 33,
             [&](int i) { return rules_query::Entry<CUnitProtoRecord>(doc, tag::PRTO, i)->m_iconIndex; }},
        };
        for (const Strip& s : strips)
        {
            SCOPED_TRACE(TagToString(s.tag));
            // The request carries the address of this pointer and the answering page stores its
            // image there. It starts as null, so a request that leaves it unset is caught before
            // the image is used.
            CIndexedImage* image = nullptr;
            CDataRequest ask(s.tag, &image);
            ASSERT_EQ(1, doc.DataRequest(WMU_GETARTSTRIP, &ask, DRQ_ANY));
            ASSERT_TRUE(image && image->IsLoaded());
            EXPECT_EQ(CSize(s.cell, s.cell), image->GetCellSize());
            const int count = rules_query::Count(doc, s.tag);
            ASSERT_EQ(7, count);
            // One cell for each entry, so with seven entries the icon indexes checked below must
            // lie in 0 to 6.
            EXPECT_EQ(count, image->GetCellCount());
            for (int i = 0; i < count; ++i)
                EXPECT_LT(s.icon(i), image->GetCellCount()) << i;
        }

        // The cast is not checked at run time; it relies on the BLDG section being served by the
        // buildings page.
        auto& page = static_cast<CPropPageBuildings&>(*doc.GetRulesSheet().SectionOf(tag::BLDG));
        const CIndexedImage* buildings = page.GetArtSheet();
        ASSERT_TRUE(buildings);
        EXPECT_EQ(183 + 100, buildings->GetWidth());
        // The sheet grows with the table: 33 pixels plus 41 for each building, so ten buildings
        // would give 33 + 410 = 443.
        EXPECT_EQ(33 + 41 * rules_query::Count(doc, tag::BLDG), buildings->GetHeight());
    }
    EXPECT_TRUE(driver.Shown().empty());
}

// Shows that the art cache works file by file. Two loads with the same folders settle the cache;
// then one sheet is added in the scenario's own folder, and the next load must read that sheet and
// leave the others alone.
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
    // Created only after the first two loads. Were the folder there from the start, the first load
    // would already take the sheet and the third would have nothing to read.
    fs::create_directories(own.parent_path());
    // Nine columns by nine rows give the 81 cells expected below. The 3 selects the colours that
    // the palette check looks for.
    ASSERT_TRUE(art::WriteSheetPcx(own.string(), 3, 128, 64, 9, 9));
    set.Load(resolve);
    EXPECT_EQ(set.LastLoadCount(), 1);
    EXPECT_EQ(set.terrain[0].GetCellCount(), 81);
    // The cached path keeps the letter case and backslashes of the request, although the folders
    // and file on disk are spelled differently.
    EXPECT_EQ(set.Files().front().cachedPath,
              (m_folders.scenario.parent_path() / "sample").string() + "\\Art\\Terrain\\xtgc.pcx");
    PALETTEENTRY e{};
    // One palette entry is compared with the colour that the writer gives scheme 3, which shows
    // that the content of the new sheet was loaded and not just its path noted.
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
    // Writes the tiles one after another into a stream, so two maps can be compared by the bytes
    // that would go into a file.
    auto tiles = [&]
    {
        std::vector<std::uint8_t> bytes;
        CByteStream f;
        for (CMapTile& t : map.m_tiles)
            t.Write(f);
        return f.Data();
    };
    map.GenerateRandomMap(4711, true);
    // A copy is kept because the next run overwrites the tiles of the same map.
    const auto first = tiles();
    const int players = map.GetPlayerCount();
    map.GenerateRandomMap(4711, true);
    EXPECT_EQ(first, tiles());
    // A neighbouring seed has to give a different map; without this, a generator that ignored its
    // seed would pass the check above. The checks that follow look at this third map.
    map.GenerateRandomMap(4712, true);
    EXPECT_NE(first, tiles());

    // The records are copied out once, in table order, so that a tile's terrain number can index
    // them directly.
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
            // The rule asked is that of GetTerrain(), whereas land is counted by GetBaseTerrain();
            // the two must not be swapped here.
            EXPECT_TRUE(terrains[static_cast<std::size_t>(t.GetTerrain())].IsGoodAllowed(t.GetGood()))
                << "tile " << i;
        }
        // Water tiles are included: each tile must have been given a continent number.
        EXPECT_GE(t.GetContinent(), 0) << "tile " << i;
    }
    EXPECT_GT(land, 0);
    EXPECT_LT(land, map.GetTileCount());
    EXPECT_GT(goods, 0);
    // One start location for each player, with the player count taken after the first run, so the
    // later runs must not have changed it.
    EXPECT_EQ(static_cast<int>(map.m_startLocs.size()), players);
    EXPECT_TRUE(driver.Shown().empty());
}

namespace
{
// The rules sections of a file, read with the record classes (other sections are skipped).
struct ParsedRules : sample::RulesTables
{
    std::vector<std::uint32_t> tags; // the rules sections in file order
};

// Reads the count and then that many records; the caller has already skipped the tag. A count
// larger than the data stops at the end of the stream, and a negative one reads nothing. Defaults
// are set before each read, so fields that the read does not fill still have defined values.
template <class T> void ReadRecords(CByteStream& f, std::vector<T>& out)
{
    std::int32_t count = 0;
    f.ReadI32(count);
    for (std::int32_t i = 0; i < count && !f.AtEnd(); ++i)
    {
        out.emplace_back();
        out.back().SetDefaults();
        out.back().Read(f);
    }
}

// Reads a rules file straight into tables, without a document, so the tests see the references as
// they stand in the file. The tag is peeked and not consumed: each branch has to move the stream
// past its whole section, or the loop would meet the same tag again. Failed checks are recorded
// and parsing goes on.
ParsedRules ParseRules(const fs::path& path)
{
    ParsedRules p;
    CByteStream f;
    EXPECT_TRUE(f.LoadFile(path.string()));
    std::uint32_t magic = 0;
    EXPECT_TRUE(f.ReadU32(magic));
    EXPECT_EQ(magic, tag::MAGIC_QRBK);
    CVersionRecord version;
    std::uint32_t t = 0;
    while (f.PeekU32(t))
    {
        // Notes the tag, steps over its four bytes and reads the list. VERS and skipped sections
        // do not pass through here, so they leave no trace in p.tags.
        const auto rules = [&](auto& list)
        {
            p.tags.push_back(t);
            f.Skip(4);
            ReadRecords(f, list);
        };
        switch (t)
        {
        case tag::VERS:
            // Starts at the tag itself, hence no Skip before it. The version read here is later
            // handed to SkipSection.
            ReadVersionSection(f, version);
            break;
        case tag::BLDG:
            rules(p.buildings);
            break;
        case tag::CTZN:
            rules(p.citizens);
            break;
        case tag::CULT:
            rules(p.cultures);
            break;
        case tag::DIFF:
            rules(p.difficulties);
            break;
        case tag::ERAS:
            rules(p.eras);
            break;
        case tag::ESPN:
            rules(p.missions);
            break;
        case tag::EXPR:
            rules(p.experience);
            break;
        case tag::GOOD:
            rules(p.goods);
            break;
        case tag::GOVT:
            rules(p.governments);
            break;
        case tag::RULE:
            rules(p.rules);
            break;
        case tag::PRTO:
            rules(p.unitTypes);
            break;
        case tag::RACE:
            rules(p.races);
            break;
        case tag::TECH:
            rules(p.techs);
            break;
        case tag::TFRM:
            rules(p.jobs);
            break;
        case tag::TERR:
            rules(p.terrains);
            break;
        case tag::WSIZ:
            rules(p.worldSizes);
            break;
        case tag::FLAV:
            // The flavor section has a reader of its own that fills one object instead of a list
            // of records, so only the tag is skipped here.
            p.tags.push_back(t);
            f.Skip(4);
            EXPECT_TRUE(p.flavors.Read(f));
            break;
        default:
            SkipSection(f.Tell(), f, version, nullptr);
            break;
        }
    }
    // The loop ends when no further tag can be peeked. The stream must then be at its very end, so
    // stray bytes after the last section fail the test.
    EXPECT_TRUE(f.AtEnd());
    EXPECT_FALSE(f.IsIncomplete());
    return p;
}

// A reference into a table of n entries: none (when allowed) or an entry that exists.
template <class T> bool Names(std::int32_t ref, const std::vector<T>& table, bool noneAllowed = true)
{
    // With a table of seven entries, 0 to 6 pass, 7 and -2 fail, and -1 passes only where none is
    // allowed.
    return (noneAllowed && ref == -1) || (ref >= 0 && ref < static_cast<std::int32_t>(table.size()));
}
// True when no bit at or above count is set: for a count of 7, 0x7F passes and 0x80 fails. Counts
// of 32 or more are answered first, because shifting a 32-bit value that far is undefined.
bool BitsWithin(std::uint32_t bits, std::size_t count)
{
    return count >= 32 || (bits >> count) == 0;
}
} // namespace

// Parses both default rules files and the scenario and follows the references from table to table.
// Anyone who adds, removes or reorders entries in the sample tables has to keep the indexes in the
// other tables in step.
TEST_F(SampleGame, RulesFilesHoldEverySectionWithReferencesThatExist)
{
    const std::vector<std::uint32_t> writeOrder = {
        tag::BLDG, tag::CTZN, tag::CULT, tag::DIFF, tag::ERAS, tag::ESPN, tag::EXPR, tag::GOOD, tag::GOVT,
        tag::RULE, tag::PRTO, tag::RACE, tag::TECH, tag::TFRM, tag::TERR, tag::WSIZ, tag::FLAV};
    for (const fs::path& file :
         {m_folders.zarrow / "zarrow.qrz", m_folders.zarrow / "vornF.qrk", m_folders.scenario})
    {
        SCOPED_TRACE(file.string());
        const ParsedRules p = ParseRules(file);
        // Comparing the whole list catches a missing, a repeated and a misplaced section at once.
        EXPECT_EQ(p.tags, writeOrder);

        // A few entries in every table; the fixed tables at their sizes.
        for (std::size_t n : {p.buildings.size(), p.citizens.size(), p.cultures.size(), p.difficulties.size(),
                              p.eras.size(), p.missions.size(), p.goods.size(), p.governments.size(),
                              p.unitTypes.size(), p.races.size(), p.techs.size()})
            EXPECT_GE(n, 3u);
        EXPECT_EQ(p.rules.size(), 1u);
        EXPECT_EQ(p.experience.size(), 4u);
        EXPECT_EQ(p.jobs.size(), 13u);
        EXPECT_EQ(p.terrains.size(), 14u);
        EXPECT_EQ(p.worldSizes.size(), 5u);
        EXPECT_EQ(p.flavors.m_entries.size(), 7u);
        const std::size_t flavors = p.flavors.m_entries.size();

        for (const CBuildingRecord& b : p.buildings)
        {
            SCOPED_TRACE(sys::CodePageToUtf8(b.m_name.Text()));
            EXPECT_TRUE(Names(b.m_requiredTech, p.techs) && Names(b.m_obsoleteWith, p.techs));
            // A required resource is none or a luxury or strategic good. Names comes first in the
            // condition, so the table is not indexed with a reference outside it.
            for (std::int32_t g : {b.m_requiredResource1, b.m_requiredResource2})
                EXPECT_TRUE(g == -1 || (Names(g, p.goods, false) &&
                                        p.goods[static_cast<std::size_t>(g)].IsLuxuryOrStrategic()));
            for (std::int32_t other :
                 {b.m_requiredBuilding, b.m_doubledHappiness, b.m_actsAsAllCities, b.m_actsAsContinent})
                EXPECT_TRUE(Names(other, p.buildings));
            EXPECT_TRUE(Names(b.m_requiredGovernment, p.governments));
            EXPECT_TRUE(Names(b.m_producedUnit, p.unitTypes));
            // The flag must be set exactly when a unit is named. Unit 0 is a valid entry, so the
            // test is for 0 and above.
            EXPECT_EQ(b.m_producedUnit >= 0,
                      (b.m_improvementFlags & CBuildingRecord::IMPR_PRODUCES_UNITS) != 0);
            EXPECT_TRUE(BitsWithin(b.m_flavours, flavors));
        }
        // The palace and the walls the scenario's cities hold.
        ASSERT_GT(p.buildings.size(), static_cast<std::size_t>(sample::kSampleWalls));
        EXPECT_TRUE(p.buildings[sample::kSamplePalace].m_improvementFlags &
                    CBuildingRecord::IMPR_CENTER_OF_EMPIRE);
        EXPECT_GT(p.buildings[sample::kSampleWalls].m_defenceBonus, 0);

        int defaultCitizens = 0;
        for (const CCitizenRecord& c : p.citizens)
        {
            EXPECT_TRUE(Names(c.m_prerequisite, p.techs));
            defaultCitizens += c.m_defaultCitizen != 0;
            // The default citizen must not depend on a tech.
            EXPECT_TRUE(c.m_defaultCitizen == 0 || c.m_prerequisite == -1);
        }
        EXPECT_EQ(defaultCitizens, 1);
        for (const CGoodRecord& g : p.goods)
            EXPECT_TRUE(Names(g.m_prerequisiteTech, p.techs));
        int defaults = 0, transitions = 0;
        for (const CGovernmentRecord& g : p.governments)
        {
            EXPECT_TRUE(Names(g.m_requiredTech, p.techs));
            EXPECT_TRUE(Names(g.m_immuneTo, p.missions));
            EXPECT_TRUE(Names(g.m_diplomatLevel, p.experience, false) &&
                        Names(g.m_spyLevel, p.experience, false));
            // Each government holds one relation for each government in the table, itself
            // included, so adding one means extending the lists of the others.
            EXPECT_EQ(g.GetRelationCount(), static_cast<std::int32_t>(p.governments.size()));
            defaults += g.m_defaultGovernment != 0;
            transitions += g.m_transitionGovernment != 0;
        }
        EXPECT_EQ(defaults, 1);
        EXPECT_EQ(transitions, 1);
        const CRulesRecord& r = p.rules[0];
        for (std::int32_t u : {r.m_advancedBarbarianUnit, r.m_basicBarbarianUnit, r.m_barbarianSeaUnit,
                               r.m_battleCreatedUnit, r.m_armyUnit, r.m_startingExplorer, r.m_capturedUnit,
                               r.m_startingUnit1, r.m_startingUnit2, r.m_flagUnit})
            EXPECT_TRUE(Names(u, p.unitTypes));
        EXPECT_TRUE(Names(r.m_defaultDifficulty, p.difficulties, false));
        EXPECT_TRUE(Names(r.m_defaultMoneyResource, p.goods));
        // A set drops duplicates, so it ends up as large as the unit table only if no two types
        // share an icon.
        std::set<std::int32_t> icons;
        for (const CUnitProtoRecord& u : p.unitTypes)
        {
            EXPECT_TRUE(Names(u.m_requiredTech, p.techs) && Names(u.m_upgradeTo, p.unitTypes));
            for (std::int32_t g : u.m_requiredGoods)
                EXPECT_TRUE(Names(g, p.goods));
            EXPECT_TRUE(BitsWithin(u.m_availableTo, p.races.size()));
            // A zero mask would leave the unit type available to no race.
            EXPECT_NE(u.m_availableTo, 0u);
            icons.insert(u.m_iconIndex);
        }
        EXPECT_EQ(icons.size(), p.unitTypes.size()); // each type its own art strip
        for (const CRaceRecord& race : p.races)
        {
            for (int i = 0; i < CRaceRecord::kFreeTechCount; ++i)
                EXPECT_TRUE(Names(race.GetFreeTech(i), p.techs));
            EXPECT_TRUE(Names(race.m_favouriteGovernment, p.governments) &&
                        Names(race.m_shunnedGovernment, p.governments));
            EXPECT_TRUE(Names(race.m_kingUnit, p.unitTypes));
            EXPECT_TRUE(BitsWithin(race.m_flavours, flavors));
        }
        for (std::size_t i = 0; i < p.techs.size(); ++i)
        {
            const CTechRecord& t = p.techs[i];
            EXPECT_TRUE(Names(t.m_era, p.eras, false));
            // Prerequisites come earlier in the table, so that the tree has no cycle.
            for (std::int32_t pre : t.m_prerequisites)
                EXPECT_TRUE(pre == -1 || (pre >= 0 && pre < static_cast<std::int32_t>(i)));
            EXPECT_TRUE(BitsWithin(t.m_flavours, flavors));
        }
        for (const CTerraformRecord& j : p.jobs)
        {
            EXPECT_TRUE(Names(j.m_requiredTech, p.techs));
            for (std::int32_t g : {j.m_requiredResource1, j.m_requiredResource2})
                EXPECT_TRUE(g == -1 || (Names(g, p.goods, false) &&
                                        p.goods[static_cast<std::size_t>(g)].IsLuxuryOrStrategic()));
            EXPECT_FALSE(j.m_name.IsEmpty());
        }
        for (const CTerrainRecord& t : p.terrains)
        {
            // Terrains carry their own count of goods, which has to follow the goods table when
            // that grows or shrinks.
            EXPECT_EQ(t.GetGoodCount(), static_cast<std::int32_t>(p.goods.size()));
            EXPECT_TRUE(Names(t.m_workerJob, p.jobs));
        }
        for (const CWorldSizeRecord& w : p.worldSizes)
        {
            // Both limits are included and both sides must be even: 16 and 362 pass, 61 does not.
            EXPECT_TRUE(w.m_width >= 16 && w.m_width <= 362 && w.m_width % 2 == 0);
            EXPECT_TRUE(w.m_height >= 16 && w.m_height <= 362 && w.m_height % 2 == 0);
            EXPECT_TRUE(w.m_playerCount >= 1 && w.m_playerCount <= 31);
        }
    }
}

// Opens the three files in the editor itself, where the parsing test reads them on its own, and
// then checks that what stands on the scenario's map refers to entries of the scenario's rules.
TEST_F(SampleGame, DefaultRulesFilesAndTheScenarioLoadWithoutAMessageAndKeepTheirReferences)
{
    CScriptedDriver driver; // fails on any message box
    for (const fs::path& file :
         {m_folders.zarrow / "zarrow.qrz", m_folders.zarrow / "vornF.qrk", m_folders.scenario})
    {
        SCOPED_TRACE(file.string());
        // A new document for each file, so a section loaded from the file before cannot hide one
        // that is missing.
        CVornEditDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(file.string()));
        // Every tab's section was read from the file.
        for (const CPropSheetRules::PageInfo& page : CPropSheetRules::Pages())
            EXPECT_TRUE(doc.GetRulesSheet().IsSectionLoaded(page.bit)) << TagToString(page.tag);
    }
    // The scenario's cities hold buildings, and its units unit types, of its rules.
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(m_folders.scenario.string()));
    // The tables come from a separate reading of the file, so the map is not checked against the
    // document's own copy.
    const ParsedRules p = ParseRules(m_folders.scenario);
    CScenarioMap& map = doc.GetMap();
    int capitals = 0;
    for (const CCityRecord& c : map.m_cities)
        for (std::int32_t b : c.m_buildings)
        {
            EXPECT_TRUE(Names(b, p.buildings, false));
            capitals += b == sample::kSamplePalace;
        }
    // Four palaces for the four players, though the map has six cities: two cities are without
    // one.
    EXPECT_EQ(capitals, 4);
    for (const CUnitStack& s : map.m_unitStacks)
        for (const CMapUnitRecord& u : s)
            EXPECT_TRUE(Names(u.m_unitType, p.unitTypes, false));
    EXPECT_TRUE(driver.Shown().empty());
}

// Runs the rules sheet once for each of three tabs and reads the controls while the sheet is open.
// The sheet belongs to the document and is used again from tab to tab.
TEST_F(SampleGame, RulesSheetShowsTheSampleFlavorsJobsAndWorldSizes)
{
    CScriptedDriver driver;
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(m_folders.scenario.string()));
    CPropSheetRules& sheet = doc.GetRulesSheet();
    auto selected = [](CPropertyPage& page, UINT id)
    {
        auto* combo = page.GetDlgItemAs<CComboBox>(id);
        return combo->GetLBText(combo->GetCurSel());
    };
    auto items = [](CPropertyPage& page, UINT id)
    {
        std::vector<std::string> texts;
        auto* combo = page.GetDlgItemAs<CComboBox>(id);
        for (int i = 0; i < combo->GetCount(); ++i)
            texts.push_back(combo->GetLBText(i));
        return texts;
    };
    // Each row has the tab to open, the name of its screenshot and the checks to run on the page.
    const struct
    {
        int tab;
        const char* shot;
        std::function<void(CPropertyPage&)> check;
    } tabs[] = {
        {8, "sample_flavors",
         [&](CPropertyPage& page) { EXPECT_EQ("风格1", page.GetDlgItemAs<CListBox>(1911)->GetText(0)); }},
        {15, "sample_terraform",
         [&](CPropertyPage& page)
         {
             // The railroad needs gunpowder and iron; the goods combos list luxury and strategic
             // goods only.
             auto* list = page.GetDlgItemAs<CComboBox>(1011);
             list->SetCurSel(4);
             // Setting the selection from code sends no notification, so the page is told by hand.
             // Without the message its fields would still show the job selected before.
             page.SendMessage(WM_COMMAND, MAKEWPARAM(1011, CBN_SELCHANGE), 0);
             EXPECT_EQ("修筑铁路", page.GetDlgItem(1067)->GetWindowText());
             EXPECT_EQ("火药", selected(page, 1012));
             EXPECT_EQ("铁矿", selected(page, 1015));
             // The first item stands for no resource. Of the seven goods four follow in table
             // order, and the other three are left out.
             EXPECT_EQ((std::vector<std::string>{"无", "丝绸", "香料", "铁矿", "马匹"}), items(page, 1016));
         }},
        {16, "sample_worldsize",
         [&](CPropertyPage& page)
         {
             EXPECT_EQ("微小", page.GetDlgItem(1127)->GetWindowText());
             EXPECT_EQ("60", page.GetDlgItemText(1015));
         }},
    };
    for (const auto& t : tabs)
    {
        SCOPED_TRACE(t.shot);
        // Chosen before the sheet is shown, so that it opens on this tab.
        sheet.SetInitialPage(t.tab);
        // Queued before DoModal, which runs the callback and returns after it. The callback holds
        // references to the loop's variables, so it must not stay queued beyond this pass.
        driver.ExpectDialog(
            [&](CDialog&)
            {
                EXPECT_EQ(t.tab, sheet.GetActiveIndex());
                t.check(sheet.Page(t.tab));
                SaveShot(sheet.GetSafeHwnd(), t.shot);
                return IDOK;
            });
        sheet.DoModal();
    }
    // The sheet was closed with OK three times and a job was picked in a combo box, yet looking
    // without editing must leave the document unchanged.
    EXPECT_FALSE(doc.IsModified());
}
