// The requests and notices particular to the unit types, races, technologies and buildings
// pages, their fixes of older files, and the map's walls and palace from the building records;
// all through the rules sheet without any window.
#include "../map/MapTestSupport.h"
#include "ArtWriter.h"
#include "GameRecord.h"
#include "PropPageBuildings.h"
#include "PropPageRaces.h"
#include "PropPageTechs.h"
#include "PropPageUnits.h"
#include "PropSheetRules.h"
#include "RulesTestSupport.h"
#include "ScriptedDriver.h"
#include "TablePagesTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rules_test;
using namespace table_test;

namespace
{
// A fill through the sheet: its answer and its items.
std::pair<int, Items> Fill(CPropSheetRules& sheet, UINT code, std::uint32_t t, int index = -1)
{
    Sink sink;
    CDataRequest r(t, static_cast<IItemSink*>(&sink), index);
    const int answer = sheet.QueryPages(code, &r);
    return {answer, sink.items};
}

// A name query: its answer and the string ("unset" when nobody wrote it).
std::pair<int, std::string> Name(CPropSheetRules& sheet, UINT code, std::uint32_t t, int index)
{
    std::string name = "unset";
    CDataRequest r(t, &name, index);
    const int answer = sheet.QueryPages(code, &r);
    return {answer, name};
}

void Notify(CPropSheetRules& sheet, UINT code, std::uint32_t t, int index, std::intptr_t data = 0)
{
    CDataRequest r(t, data, index);
    EXPECT_EQ(0, sheet.QueryPages(code, &r)); // a notice is answered by nobody
}

// A document that holds a GAME record and finds art in one folder.
class GameDocument : public FakeRulesDocument
{
public:
    int DataRequest(UINT code, CDataRequest* request, int asker) override
    {
        FakeRulesDocument::DataRequest(code, request, asker);
        if (code != WMU_GETENTRY || request->GetTag() != tag::GAME)
            return 0;
        *request->GetDataPtr<void*>() = &game;
        return 1;
    }
    std::string ResolveArtPath(const std::string& relativePath) override
    {
        ++resolved;
        if (relativePath.find("units_32") != std::string::npos)
            return folder + "/" + unitsFile;
        return folder + "/" +
               (relativePath.find("buildings-large") != std::string::npos ? "buildings.pcx" : "none");
    }
    CGameRecord game;
    std::string folder;
    std::string unitsFile = "units.pcx";
    int resolved = 0;
};
} // namespace

TEST(RulesTableRequests, UnitTypesByClassAndTheirUsers)
{
    CPropSheetRules sheet;
    auto& units = PageOf<CPropPageUnits>(sheet, tag::PRTO).m_table;
    units = {Make<CUnitProtoRecord>("Warrior"), Make<CUnitProtoRecord>("Galley"),
             Make<CUnitProtoRecord>("Archer"), Make<CUnitProtoRecord>("Plane")};
    units[1].m_class = DOMAIN_SEA;
    units[3].m_class = DOMAIN_AIR;
    units[0].m_upgradeTo = 2;
    units[2].m_requiredGoods = {-1, -1, 4};
    units[3].m_upgradeTo = 1;

    struct FillCase
    {
        UINT code;
        int unitClass;
        Items items;
    };
    const FillCase fills[] = {
        {WMU_FILLUNITSFILTERED, DOMAIN_LAND, {{"Warrior", 0}, {"Archer", 2}}},
        {WMU_FILLUNITLISTFILTERED, DOMAIN_LAND, {{"Warrior", 0}, {"Archer", 2}}},
        {WMU_FILLUNITSFILTERED, DOMAIN_SEA, {{"Galley", 1}}},
        {WMU_FILLUNITLISTFILTERED, DOMAIN_AIR, {{"Plane", 3}}},
        {WMU_FILLUNITSFILTERED, 7, {}},
    };
    for (const FillCase& f : fills)
        EXPECT_EQ(std::make_pair(1, f.items), Fill(sheet, f.code, tag::PRTO, f.unitClass)) << f.unitClass;

    struct NameCase
    {
        UINT code;
        int index;
        int answer;
        std::string name;
    };
    const NameCase names[] = {
        {WMU_GETDEPENDENTS, 4, 1, "Archer"}, {WMU_GETDEPENDENTS, 0, 0, "unset"},
        {WMU_GETUNITUSERS, 2, 1, "Warrior"}, {WMU_GETUNITUSERS, 1, 1, "Plane"},
        {WMU_GETUNITUSERS, 0, 0, "unset"},
    };
    for (const NameCase& n : names)
        EXPECT_EQ(std::make_pair(n.answer, n.name), Name(sheet, n.code, tag::PRTO, n.index))
            << std::hex << n.code << " " << n.index;

    // A good that became a bonus is required by nobody; one that became a resource changes no record.
    units[0].m_requiredGoods = {4, 2, 4};
    Notify(sheet, WMU_GOODBECAMEBONUS, tag::GOOD, 4);
    EXPECT_EQ((std::array<std::int32_t, 3>{-1, 2, -1}), units[0].m_requiredGoods);
    EXPECT_EQ((std::array<std::int32_t, 3>{-1, -1, -1}), units[2].m_requiredGoods);
    Notify(sheet, WMU_GOODBECAMERESOURCE, tag::GOOD, 1);
    EXPECT_EQ((std::array<std::int32_t, 3>{-1, 2, -1}), units[0].m_requiredGoods);

    // Archer becomes a sea unit: the land Warrior no longer upgrades to it; Plane keeps Galley.
    units[1].m_upgradeTo = 2; // a sea unit upgrading to Archer keeps it
    Notify(sheet, WMU_UNITCLASSCHANGED, tag::PRTO, 2, DOMAIN_SEA);
    EXPECT_EQ(-1, units[0].m_upgradeTo);
    EXPECT_EQ(2, units[1].m_upgradeTo);
    EXPECT_EQ(1, units[3].m_upgradeTo);
}

TEST(RulesTableRequests, UnitAndBuildingArtLoadsOnceKeepsWhatItHeldAndTakesTheColourScheme)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GameDocument doc;
    doc.folder = dir.path().toStdString();
    ASSERT_TRUE(art::WriteSheetPcx(doc.folder + "/units.pcx", 0, CPropPageUnits::kIconSize,
                                   CPropPageUnits::kIconSize, 3, 2));
    CPropSheetRules sheet;
    sheet.SetDocument(&doc);
    CPropPageUnits& units = PageOf<CPropPageUnits>(sheet, tag::PRTO);

    CIndexedImage* strip = nullptr;
    CDataRequest ask(tag::PRTO, &strip);
    EXPECT_EQ(0, sheet.QueryPages(WMU_GETARTSTRIP, &ask)); // nothing loaded yet
    units.LoadArt(doc);
    ASSERT_EQ(1, sheet.QueryPages(WMU_GETARTSTRIP, &ask));
    ASSERT_NE(nullptr, strip);
    EXPECT_EQ(6, strip->GetCellCount());
    EXPECT_EQ(CSize(33, 33), strip->GetCellSize());
    // The same path again keeps the strip as it is.
    units.LoadArt(doc);
    EXPECT_EQ(strip, units.GetArtStrip());

    Notify(sheet, WMU_APPLYCOLORSCHEME, tag::PRTO, -1, IMGFX_GREY);
    EXPECT_EQ(IMGFX_GREY, strip->GetEffect());
    Notify(sheet, WMU_APPLYCOLORSCHEME, tag::GOOD, -1, IMGFX_INVERT); // not the units'
    EXPECT_EQ(IMGFX_GREY, strip->GetEffect());
    // A strip that cannot be loaded is reported and leaves the one held.
    CScriptedDriver driver;
    doc.unitsFile = "missing.pcx";
    driver.ExpectMessage(2052);
    units.LoadArt(doc);
    EXPECT_EQ(strip, units.GetArtStrip());
    EXPECT_EQ(6, units.GetArtStrip()->GetCellCount());

    // The buildings page holds its art sheet the same way.
    CPropPageBuildings& buildings = PageOf<CPropPageBuildings>(sheet, tag::BLDG);
    ASSERT_TRUE(art::WriteSheetPcx(doc.folder + "/buildings.pcx", 1, 283, 41, 1, 3));
    EXPECT_EQ(nullptr, buildings.GetArtSheet());
    buildings.LoadArt(doc);
    ASSERT_NE(nullptr, buildings.GetArtSheet());
    EXPECT_EQ(283, buildings.GetArtSheet()->GetWidth());
    EXPECT_EQ(123, buildings.GetArtSheet()->GetHeight());
}

TEST(RulesTableRequests, RacesTribesAndPlayableRaces)
{
    GameDocument doc;
    CPropSheetRules sheet;
    sheet.SetDocument(&doc);
    auto& races = PageOf<CPropPageRaces>(sheet, tag::RACE).m_table;
    races = {Make<CRaceRecord>("Rome"), Make<CRaceRecord>("Tribes"), Make<CRaceRecord>("Greece"),
             Make<CRaceRecord>("Egypt")};
    races[0].m_raceNumber = 1;
    races[2].m_raceNumber = 2;
    races[3].m_raceNumber = 3;
    races[1].SetCityNameCount(2);
    races[1].m_cityNames[0].SetText("Goths");
    races[1].m_cityNames[1].SetText("Huns");

    const Items all = {{"Rome", 0}, {"Tribes", 1}, {"Greece", 2}, {"Egypt", 3}};
    EXPECT_EQ(std::make_pair(1, all), Fill(sheet, WMU_FILLCOMBO, tag::RACE));
    EXPECT_EQ(std::make_pair(1, all), Fill(sheet, WMU_FILLLIST, tag::RACE));
    EXPECT_EQ(std::make_pair(1, (Items{{"Goths", 0}, {"Huns", 0}})), Fill(sheet, WMU_FILLTRIBES, tag::RACE));

    // Without a filter every race but the barbarians; with one, those the GAME record lists
    // (an empty list lists every race).
    const Items playable = {{"Rome", 0}, {"Greece", 2}, {"Egypt", 3}};
    struct Case
    {
        std::vector<std::int32_t> listed;
        int filter;
        Items items;
    };
    const Case cases[] = {
        {{}, 0, playable},
        {{}, 1, playable},
        {{2}, 0, playable},
        {{2}, 1, {{"Greece", 2}}},
        {{3, 1}, 1, {{"Rome", 0}, {"Egypt", 3}}},
    };
    for (const Case& c : cases)
    {
        doc.game.SetRaceListCount(static_cast<std::int32_t>(c.listed.size()));
        for (std::size_t i = 0; i < c.listed.size(); ++i)
            doc.game.m_raceIds[i] = c.listed[i];
        for (UINT code : {WMU_FILLRACES, WMU_FILLRACELIST})
            EXPECT_EQ(std::make_pair(1, c.items), Fill(sheet, code, tag::RACE, c.filter))
                << c.listed.size() << " " << c.filter;
    }

    int count = -1;
    CDataRequest tribes(tag::RACE, &count);
    EXPECT_EQ(1, sheet.QueryPages(WMU_GETTRIBECOUNT, &tribes));
    EXPECT_EQ(2, count);
    EXPECT_EQ(std::make_pair(1, std::string("Huns")), Name(sheet, WMU_GETTRIBENAME, tag::RACE, 1));
    EXPECT_EQ(std::make_pair(1, std::string()), Name(sheet, WMU_GETTRIBENAME, tag::RACE, 75));
    void* table = nullptr;
    CDataRequest tableRequest(tag::RACE, &table);
    EXPECT_EQ(1, sheet.QueryPages(WMU_GETRACETABLE, &tableRequest));
    EXPECT_EQ(static_cast<void*>(races.data()), table);

    // The GAME reset fills an empty playable list with the race numbers, and leaves a full one.
    CGameRecord fresh;
    CDataRequest reset(tag::RACE, &fresh);
    EXPECT_EQ(1, sheet.QueryPages(WMU_GAMERESET, &reset));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3}), fresh.m_raceIds);
    EXPECT_EQ((std::vector<std::int32_t>{0, 0, 0}), fresh.m_raceAlliances);
    fresh.SetRaceListCount(1);
    fresh.m_raceIds[0] = 3;
    EXPECT_EQ(1, sheet.QueryPages(WMU_GAMERESET, &reset));
    EXPECT_EQ((std::vector<std::int32_t>{3}), fresh.m_raceIds);

    // Without barbarians there are no tribes; the count is left as the asker set it.
    races[1].m_raceNumber = 4;
    EXPECT_EQ(0, Fill(sheet, WMU_FILLTRIBES, tag::RACE).first);
    count = -1;
    EXPECT_EQ(1, sheet.QueryPages(WMU_GETTRIBECOUNT, &tribes));
    EXPECT_EQ(-1, count);
    EXPECT_EQ(std::make_pair(1, std::string("unset")), Name(sheet, WMU_GETTRIBENAME, tag::RACE, 0));
}

TEST(RulesTableRequests, BuildingsGoodsPartsDependentsAndFlaggedBuildings)
{
    CPropSheetRules sheet;
    auto& buildings = PageOf<CPropPageBuildings>(sheet, tag::BLDG).m_table;
    buildings = {Make<CBuildingRecord>("Temple"), Make<CBuildingRecord>("Radio"),
                 Make<CBuildingRecord>("Part"), Make<CBuildingRecord>("Tower")};
    buildings[0].m_requiredResource2 = 3;
    buildings[1].m_requiredResource1 = 3;
    buildings[1].m_improvementFlags = CBuildingRecord::IMPR_UNIVERSAL_COMM;
    buildings[3].m_improvementFlags =
        CBuildingRecord::IMPR_UNIVERSAL_COMM | CBuildingRecord::IMPR_CENTER_OF_EMPIRE;
    buildings[1].m_spaceshipPart = 2;
    buildings[2].m_spaceshipPart = 3;
    buildings[3].m_spaceshipPart = 4;

    EXPECT_EQ(std::make_pair(1, std::string("Temple")), Name(sheet, WMU_GETDEPENDENTS, tag::GOOD, 3));
    EXPECT_EQ(std::make_pair(0, std::string("unset")), Name(sheet, WMU_GETDEPENDENTS, tag::GOOD, 1));
    EXPECT_EQ(std::make_pair(1, (Items{{"Radio", 1}, {"Tower", 3}})),
              Fill(sheet, WMU_FILLFLAGGEDBUILDINGS, tag::BLDG));

    // The part count drops from 5 to 3: parts 3 and 4 are none, part 2 stays.
    Notify(sheet, WMU_PARTCOUNTCHANGED, tag::RULE, -1, 3);
    EXPECT_EQ(2, buildings[1].m_spaceshipPart);
    EXPECT_EQ(-1, buildings[2].m_spaceshipPart);
    EXPECT_EQ(-1, buildings[3].m_spaceshipPart);

    Notify(sheet, WMU_GOODBECAMERESOURCE, tag::GOOD, 1);
    EXPECT_EQ(3, buildings[0].m_requiredResource2);
    Notify(sheet, WMU_GOODBECAMEBONUS, tag::GOOD, 3);
    EXPECT_EQ(-1, buildings[0].m_requiredResource2);
    EXPECT_EQ(-1, buildings[1].m_requiredResource1);
    EXPECT_EQ(0, Name(sheet, WMU_GETDEPENDENTS, tag::GOOD, 3).first);
}

TEST(RulesTableRequests, BuildingsAreFixedByTheFileVersionAndLimited)
{
    CBuildingRecord wonder = Make<CBuildingRecord>("Wonder");
    wonder.m_wonderFlags1 = 0x5; // the old leader bit 0 and the old armies bit 2
    wonder.m_improvementFlags = CBuildingRecord::IMPR_MAGIC_BARRIER | CBuildingRecord::IMPR_CENTER_OF_EMPIRE;
    CBuildingRecord second = Make<CBuildingRecord>("Second");
    second.m_improvementFlags = CBuildingRecord::IMPR_CENTER_OF_EMPIRE;
    second.m_wonderFlags1 = 0x2;
    second.m_spaceshipPart = -5;
    struct Case
    {
        int major, minor;
        std::uint32_t wonderFlags, secondFlags;
        std::int32_t armies;
        bool barrier;
    };
    const Case cases[] = {
        {2, 7, 0x405, 0x402, 3, false}, {2, 8, 0x5, 0x2, 0, false}, {11, 17, 0x5, 0x2, 0, false},
        {11, 18, 0x5, 0x2, 0, true},    {12, 6, 0x5, 0x2, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        CPropSheetRules sheet;
        CByteStream in(Section<CBuildingRecord>(tag::BLDG, {wonder, second}));
        EXPECT_TRUE(sheet.ReadSections(in, SectionMask(), Version(c.major, c.minor)));
        const auto& t = PageOf<CPropPageBuildings>(sheet, tag::BLDG).m_table;
        ASSERT_EQ(2u, t.size());
        EXPECT_EQ(c.wonderFlags, t[0].m_wonderFlags1);
        EXPECT_EQ(c.secondFlags, t[1].m_wonderFlags1);
        EXPECT_EQ(c.armies, t[0].m_armiesRequired);
        EXPECT_EQ(c.barrier, (t[0].m_improvementFlags & CBuildingRecord::IMPR_MAGIC_BARRIER) != 0);
        // One center of empire, the first; no spaceship part below none.
        EXPECT_TRUE(t[0].m_improvementFlags & CBuildingRecord::IMPR_CENTER_OF_EMPIRE);
        EXPECT_FALSE(t[1].m_improvementFlags & CBuildingRecord::IMPR_CENTER_OF_EMPIRE);
        EXPECT_EQ(-1, t[1].m_spaceshipPart);
    }

    // 257 buildings and 40 races: the first 256 and 32 stay.
    std::vector<CBuildingRecord> many(257, Make<CBuildingRecord>("B"));
    many[255].m_cost = 255;
    std::vector<CRaceRecord> races(40, Make<CRaceRecord>("R"));
    races[31].m_raceNumber = 31;
    std::vector<std::uint8_t> bytes = Section(tag::BLDG, many);
    const std::vector<std::uint8_t> raceBytes = Section(tag::RACE, races);
    bytes.insert(bytes.end(), raceBytes.begin(), raceBytes.end());
    CPropSheetRules sheet;
    CByteStream in(bytes);
    EXPECT_TRUE(sheet.ReadSections(in, SectionMask(), CVersionRecord()));
    const auto& b = PageOf<CPropPageBuildings>(sheet, tag::BLDG).m_table;
    ASSERT_EQ(256u, b.size());
    EXPECT_EQ(255, b.back().m_cost);
    const auto& r = PageOf<CPropPageRaces>(sheet, tag::RACE).m_table;
    ASSERT_EQ(32u, r.size());
    EXPECT_EQ(31, r.back().m_raceNumber);
}

TEST(RulesTableRequests, UnitTypesOfOlderFilesGainTheirActions)
{
    // A land unit that fortifies, bombards, builds colonies, roads and railroads, automates,
    // bombs and bomb precisely, explores and terraforms.
    CUnitProtoRecord u = Make<CUnitProtoRecord>("Worker");
    u.m_standardOrders = 0x4;
    u.m_specialActions = 0x10;
    u.m_workerActions = 0x80D;
    u.m_airMissions = 0x11;
    u.m_actionSummary = 0;
    u.m_aiStrategies = AI_EXPLORE | AI_TERRAFORM;
    u.m_attack = 1;
    u.m_bombardStrength = 2;
    // The same words packed as files below 10 held them.
    CUnitProtoRecord packed = u;
    packed.m_standardOrders = packed.m_specialActions = packed.m_workerActions = packed.m_airMissions = 0;
    packed.m_oldOrders = 0x4u | 0x10u << 5 | 0x80Du << 14;
    packed.m_oldAirMissions = 0x11;

    struct Case
    {
        int major, minor;
        bool old;
        std::uint32_t standard, special, worker, summary;
        std::int32_t bombardEffects;
    };
    const Case cases[] = {
        {12, 6, false, 0x4, 0x10, 0x80D, 0x0, 0},
        {11, 5, false, 0x4, 0x10, 0x80D, 0x0, 0},
        {11, 3, false, 0x4, 0x10, 0x80D, 0x0, 1},
        {11, 1, false, 0x4, 0x10, 0x80D, 0x10000, 1},
        {11, 0, false, 0x24, 0x10, 0x80D, 0x10000, 1},
        // Sentry with fortify, explore, capture, the three jobs of terraforming; summary 0, 14, 16.
        {10, 50, false, 0x64, 0x210, 0xE80D, 0x14001, 1},
        // Unpacked, then the summary of bombard, jobs, automation and bombing too.
        {2, 10, true, 0x64, 0x210, 0xE80D, 0x17C3F, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        CPropSheetRules sheet;
        PageOf<CPropPageUnits>(sheet, tag::PRTO).m_table = {c.old ? packed : u};
        CByteStream bytes;
        SectionMask units = SectionMask::None();
        units.Rules() = RULESEC_PRTO;
        sheet.WriteSections(bytes, units);
        CPropSheetRules again;
        CByteStream in(bytes.Data());
        EXPECT_TRUE(again.ReadSections(in, SectionMask(), Version(c.major, c.minor)));
        const auto& t = PageOf<CPropPageUnits>(again, tag::PRTO).m_table;
        ASSERT_EQ(1u, t.size());
        EXPECT_EQ(u.m_aiStrategies, t[0].m_aiStrategies); // merged before the fixes
        EXPECT_EQ(c.standard, t[0].m_standardOrders);
        EXPECT_EQ(c.special, t[0].m_specialActions);
        EXPECT_EQ(c.worker, t[0].m_workerActions);
        EXPECT_EQ(0x11u, t[0].m_airMissions);
        EXPECT_EQ(c.summary, t[0].m_actionSummary);
        EXPECT_EQ(c.bombardEffects, t[0].m_bombardEffects);
        EXPECT_EQ(0u, t[0].m_oldOrders);
        EXPECT_EQ(0u, t[0].m_oldAirMissions);
    }
}

TEST(RulesTableRequests, ANewTechnologyKeepsItsFlavoursThroughAReload)
{
    // A record made here has the current version: its flavours 10 and 16 survive a reload,
    // while a record of version 0 in a file has them moved down.
    CTechRecord made = Make<CTechRecord>("Made");
    made.m_flavours = 1u << 10 | 1u << 16 | 1u << 3;
    CPropSheetRules sheet;
    PageOf<CPropPageTechs>(sheet, tag::TECH).m_table = {made};
    CByteStream out;
    SectionMask techs = SectionMask::None();
    techs.Rules() = RULESEC_TECH;
    sheet.WriteSections(out, techs);

    // The same body stamped version 0 by an older writer.
    SectionBytes old(tag::TECH, 1);
    old.U32(112).Text("Old", 32).Text("", 32).U32(0).U32(static_cast<std::uint32_t>(-1)).U32(0).U32(0).U32(0);
    for (int i = 0; i < 4; ++i)
        old.U32(static_cast<std::uint32_t>(-1));
    old.U32(0).U32(made.m_flavours).U32(0);
    for (const auto& [bytes, flavours] :
         {std::make_pair(out.Data(), made.m_flavours), std::make_pair(old.bytes, (1u << 0) | (1u << 6))})
    {
        CPropSheetRules again;
        CByteStream in(bytes);
        EXPECT_TRUE(again.ReadSections(in, SectionMask(), CVersionRecord()));
        const auto& t = PageOf<CPropPageTechs>(again, tag::TECH).m_table;
        ASSERT_EQ(1u, t.size());
        EXPECT_EQ(flavours, t[0].m_flavours);
        EXPECT_EQ(CTechRecord::kRecordVersion, t[0].m_recordVersion);
    }
}

namespace
{
// A map whose building requests go to a rules sheet, the rest to the map's own fake.
class SheetMapDoc : public CFakeDoc
{
public:
    explicit SheetMapDoc(CPropSheetRules& s) : sheet(s) {}
    int DataRequest(UINT code, CDataRequest* r, int asker) override
    {
        if (r->GetTag() == tag::BLDG && answerBuildings)
        {
            askers.push_back(asker);
            return sheet.QueryPages(code, r);
        }
        return CFakeDoc::DataRequest(code, r, asker); // counts buildings, has no records
    }
    CPropSheetRules& sheet;
    bool answerBuildings = true;
};
} // namespace

TEST(RulesTableRequests, CityWallsAndPalaceComeFromTheBuildingRecords)
{
    CPropSheetRules sheet;
    CBuildingRecord palace = Make<CBuildingRecord>("Palace");
    palace.m_improvementFlags = CBuildingRecord::IMPR_CENTER_OF_EMPIRE;
    CBuildingRecord walls = Make<CBuildingRecord>("Walls");
    walls.m_bombardDefence = 50;
    CBuildingRecord granary = Make<CBuildingRecord>("Granary");
    granary.m_defenceBonus = 100; // a defence bonus is no wall
    PageOf<CPropPageBuildings>(sheet, tag::BLDG).m_table = {palace, walls, granary};

    SheetMapDoc doc(sheet);
    CScenarioMap map;
    MakeMap(map, doc);
    struct City
    {
        std::vector<std::int32_t> buildings;
        std::int32_t palace, walls; // as read
        std::vector<std::int32_t> kept;
        std::int32_t expectedPalace, expectedWalls;
    };
    const City cities[] = {
        {{2}, 1, 1, {2}, 0, 0}, {{0, 1}, 0, 0, {0, 1}, 1, 1}, {{1, 2}, 1, 0, {1, 2}, 0, 1},
        {{}, 1, 1, {}, 0, 0},   {{0, 3}, 0, 1, {0}, 1, 0}, // 3 is past the buildings: dropped
    };
    for (int i = 0; i < static_cast<int>(std::size(cities)); ++i)
    {
        map.AddCity(2 + 6 * (i % 3), 2 + 6 * (i / 3), 0, Player(0));
        CCityRecord& c = map.m_cities.back();
        c.m_buildings = cities[i].buildings;
        c.m_palace = cities[i].palace;
        c.m_walls = cities[i].walls;
    }
    CDataRequest recheck(tag::CITY, static_cast<std::intptr_t>(0));
    EXPECT_EQ(1, map.OnDataRequest(WMU_RECHECKCITIES, &recheck));
    ASSERT_EQ(std::size(cities), map.m_cities.size());
    for (std::size_t i = 0; i < std::size(cities); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cities[i].kept, map.m_cities[i].m_buildings);
        EXPECT_EQ(cities[i].expectedPalace, map.m_cities[i].m_palace);
        EXPECT_EQ(cities[i].expectedWalls, map.m_cities[i].m_walls);
    }
    // The map asked as the map.
    ASSERT_FALSE(doc.askers.empty());
    for (int asker : doc.askers)
        EXPECT_EQ(DRQ_MAP, asker);

    // Buildings whose records nobody answers leave the flags as they were read.
    doc.answerBuildings = false;
    doc.bldgCount = 3;
    map.m_cities[0].m_palace = 1;
    map.m_cities[1].m_walls = 0;
    map.ValidateCities();
    EXPECT_EQ(1, map.m_cities[0].m_palace);
    EXPECT_EQ(0, map.m_cities[1].m_walls);
}
