// The full rules set (every section at a large game's size, every field off its default)
// through the rules sheet alone and through a document's open, save and reopen: every record
// comes back equal and every rules section byte for byte as it was written.
#include "FullRules.h"

#include "AppContext.h"
#include "DataRequest.h"
#include "PropSheetRules.h"
#include "PropertyPage.h"
#include "RulesPage.h"
#include "ScenarioFile.h"
#include "ScenarioFixture.h"
#include "ScriptedDriver.h"
#include "VornEditDoc.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using fullrules::Bytes;

namespace
{
using Query = std::function<int(UINT code, CDataRequest* request)>;

int CountOf(const Query& query, std::uint32_t tagValue)
{
    int n = -1;
    CDataRequest request(tagValue, &n);
    query(WMU_GETCOUNT, &request);
    return n;
}

template <class Record> const Record* EntryOf(const Query& query, std::uint32_t tagValue, int index)
{
    void* entry = nullptr;
    CDataRequest request(tagValue, &entry, index);
    query(WMU_GETENTRY, &request);
    return static_cast<const Record*>(entry);
}

// Where the bytes of two records first differ, as their writer puts them (the offset names
// the field in the record's layout).
template <class Record> std::string BodyDifference(Record a, Record b)
{
    CByteStream x, y;
    a.Write(x);
    b.Write(y);
    const Bytes& p = x.Data();
    const Bytes& q = y.Data();
    std::size_t at = 0;
    while (at < p.size() && at < q.size() && p[at] == q[at])
        ++at;
    if (at == p.size() && at == q.size())
        return "no byte (a field the writer does not write)";
    return "body offset " + std::to_string(static_cast<long long>(at) - 4) + " (lengths " +
           std::to_string(p.size() - 4) + "/" + std::to_string(q.size() - 4) + ")";
}

// Every record of the table the pages hold for the tag equals the one that was written.
template <class Record>
void ExpectTable(const Query& query, std::uint32_t tagValue, const std::vector<Record>& expected)
{
    const std::string section = TagToString(tagValue);
    ASSERT_EQ(CountOf(query, tagValue), static_cast<int>(expected.size())) << section << ": entry count";
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const Record* got = EntryOf<Record>(query, tagValue, static_cast<int>(i));
        ASSERT_NE(got, nullptr) << section << " record " << i << ": no entry";
        EXPECT_TRUE(*got == expected[i])
            << section << " record " << i << " differs at " << BodyDifference(*got, expected[i]);
    }
}

void ExpectAllTables(const Query& q, const sample::CSampleRules& r)
{
    ExpectTable(q, tag::BLDG, r.buildings);
    ExpectTable(q, tag::CTZN, r.citizens);
    ExpectTable(q, tag::CULT, r.cultures);
    ExpectTable(q, tag::DIFF, r.difficulties);
    ExpectTable(q, tag::ERAS, r.eras);
    ExpectTable(q, tag::ESPN, r.missions);
    ExpectTable(q, tag::EXPR, r.experience);
    ExpectTable(q, tag::FLAV, r.flavors.m_entries);
    ExpectTable(q, tag::GOOD, r.goods);
    ExpectTable(q, tag::GOVT, r.governments);
    ExpectTable(q, tag::PRTO, r.unitTypes);
    ExpectTable(q, tag::RACE, r.races);
    ExpectTable(q, tag::RULE, r.rules);
    ExpectTable(q, tag::TECH, r.techs);
    ExpectTable(q, tag::TERR, r.terrains);
    ExpectTable(q, tag::TFRM, r.jobs);
    ExpectTable(q, tag::WSIZ, r.worldSizes);
}

// Where two section images first differ: the record (walking the u32 record lengths after
// tag and count) and the offset in its body.
std::string FirstDifference(std::uint32_t tagValue, const Bytes& want, const Bytes& got)
{
    std::size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at])
        ++at;
    std::string where = "byte " + std::to_string(at) + " of " + std::to_string(want.size()) + "/" +
                        std::to_string(got.size());
    if (tagValue == tag::FLAV || at < 8)
        return where;
    CByteStream s(want);
    s.Skip(8);
    for (int record = 0; s.Tell() <= at; ++record)
    {
        std::uint32_t length = 0;
        const std::uint64_t start = s.Tell();
        if (!s.ReadU32(length))
            break;
        if (at < start + 4 + length)
            return where + ", record " + std::to_string(record) + " body offset " +
                   std::to_string(static_cast<long long>(at) - static_cast<long long>(start) - 4);
        s.Skip(length);
    }
    return where;
}

// Each rules section of the file equals the section as the record classes write it.
void ExpectRulesSectionsAsWritten(const Bytes& file, const sample::CSampleRules& rules)
{
    std::vector<fullrules::FileSection> sections = fullrules::SplitSections(file);
    for (const fullrules::RulesSection& s : fullrules::RulesSections())
    {
        const std::string name = TagToString(s.tag);
        const Bytes want = fullrules::SectionBytes(rules, s.tag);
        int found = 0;
        for (const fullrules::FileSection& f : sections)
            if (f.tag == s.tag)
            {
                ++found;
                EXPECT_TRUE(f.bytes == want)
                    << name << " differs at " << FirstDifference(s.tag, want, f.bytes);
            }
        EXPECT_EQ(found, 1) << name << ": sections of the tag in the file";
    }
}

class FullRules : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_rules = new sample::CSampleRules(fullrules::MakeFullRules());
        s_file = new Bytes(fullrules::MakeScenarioFile(*s_rules));
    }
    static void TearDownTestSuite()
    {
        delete s_rules;
        delete s_file;
        s_rules = nullptr;
        s_file = nullptr;
    }
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vornedit-fullrules-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        // The sample game's folders: default rules and the player palettes a document loads.
        ASSERT_TRUE(sample::WriteSampleGame(m_dir));
        AppContext() = CAppContext();
        AppContext().m_strZarrowPath = sample::FoldersOf(m_dir).zarrow.string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static sample::CSampleRules* s_rules;
    static Bytes* s_file;
    fs::path m_dir;
};
sample::CSampleRules* FullRules::s_rules = nullptr;
Bytes* FullRules::s_file = nullptr;

// Reads the rules of a scenario file into the sheet: magic, VER#, then the sections.
void ReadRules(CPropSheetRules& sheet, const Bytes& file)
{
    CByteStream f(file);
    std::uint32_t magic = 0;
    f.ReadU32(magic);
    CVersionRecord version;
    ReadVersionSection(f, version);
    sheet.ReadSections(f, SectionMask(), version);
}

Bytes WriteRulesFile(CPropSheetRules& sheet)
{
    CByteStream f;
    f.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(f, tag::VERS, 1);
    CVersionRecord().Write(f);
    sheet.WriteSections(f, SectionMask());
    return f.Data();
}
} // namespace

TEST_F(FullRules, TheSetIsLargeAndItsReferencesNameEntries)
{
    const sample::CSampleRules& r = *s_rules;
    EXPECT_EQ(r.unitTypes.size(), 400u);
    EXPECT_EQ(r.buildings.size(), 200u);
    EXPECT_EQ(r.techs.size(), 100u);
    EXPECT_EQ(r.races.size(), 32u);
    EXPECT_EQ(r.governments.size(), 32u);
    EXPECT_EQ(r.goods.size(), 40u);
    EXPECT_EQ(r.terrains.size(), 14u);
    // A few references checked by hand: the chart has no forward prerequisite, the strategy
    // copies name their owner, the relations cover every government.
    for (std::size_t i = 0; i < r.techs.size(); ++i)
        for (std::int32_t pre : r.techs[i].m_prerequisites)
            EXPECT_LT(pre, static_cast<std::int32_t>(i));
    for (const CGovernmentRecord& g : r.governments)
        EXPECT_EQ(g.GetRelationCount(), 32);
    for (const CTerrainRecord& t : r.terrains)
        EXPECT_EQ(t.GetGoodCount(), 40);
    // The unit section holds one record per unit type and strategy.
    std::size_t strategies = 0;
    for (const CUnitProtoRecord& u : r.unitTypes)
        strategies += static_cast<std::size_t>(std::popcount(u.m_aiStrategies));
    CByteStream prto(fullrules::SectionBytes(r, tag::PRTO));
    std::uint32_t t = 0;
    std::int32_t count = 0;
    ASSERT_TRUE(ReadSectionHeader(prto, t, count));
    EXPECT_EQ(static_cast<std::size_t>(count), strategies);
    EXPECT_GT(strategies, r.unitTypes.size());
}

namespace
{
// The record bodies of a framed section (tag, count, then u32 length and body each).
std::vector<Bytes> Bodies(const Bytes& section)
{
    std::vector<Bytes> bodies;
    CByteStream s(section);
    std::uint32_t t = 0, count = 0, length = 0;
    s.ReadU32(t);
    s.ReadU32(count);
    for (std::uint32_t i = 0; i < count && s.ReadU32(length); ++i)
    {
        const auto at = static_cast<std::ptrdiff_t>(s.Tell());
        bodies.emplace_back(section.begin() + at, section.begin() + at + length);
        s.Skip(length);
    }
    return bodies;
}

std::int32_t I32At(const Bytes& body, std::size_t offset)
{
    if (offset + 4 > body.size())
        return INT32_MIN;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(body[offset + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<std::int32_t>(v);
}
} // namespace

// The bodies as the file layout has them, whatever the readers do: each record's length, and
// its last integer field at the offset the layout gives it.
TEST_F(FullRules, EveryRecordHasTheLengthAndTheLastFieldWhereTheLayoutPutsThem)
{
    const sample::CSampleRules& r = *s_rules;
    struct Layout
    {
        std::uint32_t tag;
        std::size_t records;
        std::function<std::size_t(std::size_t i)> length;
        std::function<std::int32_t(std::size_t i)> last; // the i32 ending the body
    };
    const Layout layouts[] = {
        {tag::BLDG, r.buildings.size(), [](std::size_t) { return 268u; },
         [&](std::size_t i) { return r.buildings[i].m_productionFrequency; }},
        {tag::CTZN, r.citizens.size(), [](std::size_t) { return 124u; },
         [&](std::size_t i) { return r.citizens[i].m_construction; }},
        {tag::CULT, r.cultures.size(), [](std::size_t) { return 88u; },
         [&](std::size_t i) { return r.cultures[i].m_continuedResistance; }},
        {tag::DIFF, r.difficulties.size(), [](std::size_t) { return 120u; },
         [&](std::size_t i) { return r.difficulties[i].m_quelledPerMilitaryUnit; }},
        {tag::ERAS, r.eras.size(), [](std::size_t) { return 264u; },
         [&](std::size_t i) { return r.eras[i].m_trailingValue; }},
        {tag::ESPN, r.missions.size(), [](std::size_t) { return 232u; },
         [&](std::size_t i) { return r.missions[i].m_baseCost; }},
        {tag::EXPR, r.experience.size(), [](std::size_t) { return 40u; },
         [&](std::size_t i) { return r.experience[i].m_retreatChance; }},
        {tag::GOOD, r.goods.size(), [](std::size_t) { return 88u; },
         [&](std::size_t i) { return r.goods[i].m_commerceBonus; }},
        {tag::GOVT, r.governments.size(), [](std::size_t) { return 472u + 12u * 32u; },
         [&](std::size_t i) { return r.governments[i].m_forcedResettlement; }},
        {tag::RULE, 1,
         [&](std::size_t) {
             return 296u + 4u * r.rules[0].m_partQuantities.size() +
                    64u * r.rules[0].m_cultureLevelNames.size();
         },
         [&](std::size_t) { return r.rules[0].m_upgradeCost; }},
        {tag::PRTO, r.unitTypes.size(),
         [&](std::size_t i)
         {
             const CUnitProtoRecord& u = r.unitTypes[i];
             return 255u + 4u * static_cast<std::size_t>(u.m_commUnits.m_count + u.m_stealthTargets.m_count +
                                                         u.m_commBuildings.m_count);
         },
         [&](std::size_t i) { return r.unitTypes[i].m_airDefence; }},
        {tag::RACE, r.races.size(),
         [&](std::size_t i)
         {
             const CRaceRecord& c = r.races[i];
             return 2388u + 24u * c.m_cityNames.size() + 32u * c.m_militaryLeaders.size() +
                    32u * c.m_scientificLeaders.size();
         },
         nullptr},
        {tag::TECH, r.techs.size(), [](std::size_t) { return 112u; }, [](std::size_t) { return 1; }},
        {tag::TERR, r.terrains.size(), [](std::size_t) { return 229u + 40u / 8u; },
         [&](std::size_t i) { return r.terrains[i].m_diseaseStrength; }},
        {tag::TFRM, r.jobs.size(), [](std::size_t) { return 112u; }, nullptr},
        {tag::WSIZ, r.worldSizes.size(), [](std::size_t) { return 80u; },
         [&](std::size_t i) { return r.worldSizes[i].m_width; }},
    };
    for (const Layout& l : layouts)
    {
        const std::vector<Bytes> bodies = Bodies(fullrules::SectionBytes(r, l.tag));
        ASSERT_GE(bodies.size(), l.records) << TagToString(l.tag);
        for (std::size_t i = 0; i < l.records; ++i)
        {
            EXPECT_EQ(bodies[i].size(), l.length(i)) << TagToString(l.tag) << " record " << i;
            if (l.last)
            {
                EXPECT_EQ(I32At(bodies[i], bodies[i].size() - 4), l.last(i))
                    << TagToString(l.tag) << " record " << i;
            }
        }
    }
    // A few fields inside the bodies: a building's cost at 144, a unit type's class at 152, a
    // race's number after its lists, a terrain's worker job after its bits and yields.
    const std::vector<Bytes> buildings = Bodies(fullrules::SectionBytes(r, tag::BLDG));
    EXPECT_EQ(I32At(buildings[7], 144), r.buildings[7].m_cost);
    const std::vector<Bytes> units = Bodies(fullrules::SectionBytes(r, tag::PRTO));
    EXPECT_EQ(I32At(units[5], 152), r.unitTypes[5].m_class);
    EXPECT_EQ(I32At(units[5], 156), -1); // a primary record names no owner
    const std::vector<Bytes> races = Bodies(fullrules::SectionBytes(r, tag::RACE));
    const std::size_t q =
        4 + 24 * r.races[9].m_cityNames.size() + 4 + 32 * r.races[9].m_militaryLeaders.size();
    EXPECT_EQ(I32At(races[9], q + 2288 + 16), 9);
    const std::vector<Bytes> terrains = Bodies(fullrules::SectionBytes(r, tag::TERR));
    EXPECT_EQ(I32At(terrains[3], 100 + 5), r.terrains[3].m_workerJob);
    // The copies after the primaries each hold one strategy of the unit type they name.
    for (std::size_t i = r.unitTypes.size(); i < units.size(); ++i)
    {
        const std::int32_t owner = I32At(units[i], 156);
        ASSERT_TRUE(owner >= 0 && owner < fullrules::kUnitTypes) << "copy " << i;
        const auto strategy = static_cast<std::uint32_t>(I32At(units[i], 136));
        EXPECT_EQ(std::popcount(strategy), 1) << "copy " << i;
        EXPECT_TRUE(r.unitTypes[static_cast<std::size_t>(owner)].m_aiStrategies & strategy) << "copy " << i;
    }
}

TEST_F(FullRules, SheetReadsAndWritesEverySectionUnchanged)
{
    CPropSheetRules sheet;
    ReadRules(sheet, *s_file);
    EXPECT_EQ(sheet.GetLoadedMask().Rules() & RULESEC_ALL, RULESEC_ALL);
    ExpectAllTables([&](UINT code, CDataRequest* r) { return sheet.QueryPages(code, r); }, *s_rules);
    const Bytes written = WriteRulesFile(sheet);
    ExpectRulesSectionsAsWritten(written, *s_rules);

    // And once more from what the sheet wrote.
    CPropSheetRules again;
    ReadRules(again, written);
    ExpectAllTables([&](UINT code, CDataRequest* r) { return again.QueryPages(code, r); }, *s_rules);
}

namespace
{
// A reference into a table whose entry d was deleted: d becomes none, later ones move down.
void Renumber(std::int32_t& r, int d)
{
    if (r == d)
        r = -1;
    else if (r > d)
        --r;
}

// The rules as they should be after deleting technology d: every reference renumbered.
sample::CSampleRules WithoutTech(sample::CSampleRules r, int d)
{
    r.techs.erase(r.techs.begin() + d);
    for (CTechRecord& t : r.techs)
        for (std::int32_t& p : t.m_prerequisites)
            Renumber(p, d);
    for (CBuildingRecord& b : r.buildings)
    {
        Renumber(b.m_requiredTech, d);
        Renumber(b.m_obsoleteWith, d);
    }
    for (CUnitProtoRecord& u : r.unitTypes)
        Renumber(u.m_requiredTech, d);
    for (CRaceRecord& c : r.races)
        for (std::int32_t& t : c.m_freeTechs)
            Renumber(t, d);
    for (CGovernmentRecord& g : r.governments)
        Renumber(g.m_requiredTech, d);
    for (CGoodRecord& g : r.goods)
        Renumber(g.m_prerequisiteTech, d);
    for (CCitizenRecord& c : r.citizens)
        Renumber(c.m_prerequisite, d);
    for (CTerraformRecord& j : r.jobs)
        Renumber(j.m_requiredTech, d);
    return r;
}

// The same for good d; the terrains lose its bit.
sample::CSampleRules WithoutGood(sample::CSampleRules r, int d)
{
    r.goods.erase(r.goods.begin() + d);
    for (CBuildingRecord& b : r.buildings)
    {
        Renumber(b.m_requiredResource1, d);
        Renumber(b.m_requiredResource2, d);
    }
    for (CUnitProtoRecord& u : r.unitTypes)
        for (std::int32_t& g : u.m_requiredGoods)
            Renumber(g, d);
    for (CTerraformRecord& j : r.jobs)
    {
        Renumber(j.m_requiredResource1, d);
        Renumber(j.m_requiredResource2, d);
    }
    Renumber(r.rules[0].m_defaultMoneyResource, d);
    for (CTerrainRecord& t : r.terrains)
        t.RemoveGoodBit(d);
    return r;
}
// The same for unit type d; its unit lists lose it.
sample::CSampleRules WithoutUnitType(sample::CSampleRules r, int d)
{
    r.unitTypes.erase(r.unitTypes.begin() + d);
    auto renumberList = [d](CIntList& list)
    {
        list.Remove(d);
        for (std::int32_t& e : list.m_entries)
            Renumber(e, d);
    };
    for (CUnitProtoRecord& u : r.unitTypes)
    {
        Renumber(u.m_upgradeTo, d);
        Renumber(u.m_enslaveResult, d);
        renumberList(u.m_stealthTargets);
        renumberList(u.m_commUnits);
    }
    for (CBuildingRecord& b : r.buildings)
        Renumber(b.m_producedUnit, d);
    CRulesRecord& b = r.rules[0];
    for (std::int32_t* u : {&b.m_advancedBarbarianUnit, &b.m_basicBarbarianUnit, &b.m_barbarianSeaUnit,
                            &b.m_battleCreatedUnit, &b.m_armyUnit, &b.m_startingExplorer, &b.m_capturedUnit,
                            &b.m_startingUnit1, &b.m_startingUnit2, &b.m_flagUnit})
        Renumber(*u, d);
    for (CRaceRecord& c : r.races)
        Renumber(c.m_kingUnit, d);
    return r;
}
// The same for building d; the unit types' communication buildings lose it.
sample::CSampleRules WithoutBuilding(sample::CSampleRules r, int d)
{
    r.buildings.erase(r.buildings.begin() + d);
    for (CBuildingRecord& b : r.buildings)
        for (std::int32_t* ref :
             {&b.m_doubledHappiness, &b.m_actsAsAllCities, &b.m_actsAsContinent, &b.m_requiredBuilding})
            Renumber(*ref, d);
    for (CUnitProtoRecord& u : r.unitTypes)
    {
        u.m_commBuildings.Remove(d);
        for (std::int32_t& e : u.m_commBuildings.m_entries)
            Renumber(e, d);
    }
    return r;
}

// The same for government d; every government loses its relation toward d.
sample::CSampleRules WithoutGovernment(sample::CSampleRules r, int d)
{
    r.governments.erase(r.governments.begin() + d);
    for (CGovernmentRecord& g : r.governments)
        g.RemoveRelation(d);
    for (CRaceRecord& c : r.races)
    {
        Renumber(c.m_favouriteGovernment, d);
        Renumber(c.m_shunnedGovernment, d);
    }
    for (CBuildingRecord& b : r.buildings)
        Renumber(b.m_requiredGovernment, d);
    return r;
}

// The same for race d: the races are numbered again, and the unit types' availability loses
// bit d, the higher bits moving down.
sample::CSampleRules WithoutRace(sample::CSampleRules r, int d)
{
    r.races.erase(r.races.begin() + d);
    for (std::size_t i = 0; i < r.races.size(); ++i)
        r.races[i].m_raceNumber = static_cast<std::int32_t>(i);
    const std::uint32_t low = (1u << d) - 1u;
    for (CUnitProtoRecord& u : r.unitTypes)
        u.m_availableTo = (u.m_availableTo & low) | ((u.m_availableTo >> (d + 1)) << d);
    return r;
}
} // namespace

// The user deletes an entry on its page in the document's sheet: every other section and the
// map renumber their references to it, and nothing else changes, also after a save and reopen.
TEST_F(FullRules, DeletingAnEntryRenumbersItEverywhereAndNothingElse)
{
    struct Case
    {
        std::uint32_t tag;
        UINT entryList, remove; // of the page's form
        int index;
        std::function<sample::CSampleRules(const sample::CSampleRules&, int)> expected;
    };
    const Case cases[] = {
        {tag::TECH, 1142, 1144, 10, WithoutTech},      {tag::GOOD, 1011, 1069, 20, WithoutGood},
        {tag::PRTO, 1195, 1197, 3, WithoutUnitType},   {tag::BLDG, 1364, 1366, 5, WithoutBuilding},
        {tag::GOVT, 1277, 1279, 4, WithoutGovernment}, {tag::RACE, 1561, 1559, 5, WithoutRace},
    };
    const fs::path in = m_dir / "full.qrz";
    WriteFileBytes(in.string(), *s_file);
    for (const Case& c : cases)
    {
        const std::string section = TagToString(c.tag);
        SCOPED_TRACE(section);
        CScriptedDriver driver;
        CVornEditDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(in.string()));
        std::vector<std::int32_t> goodsBefore;
        for (const CMapTile& t : doc.GetMap().m_tiles)
            goodsBefore.push_back(t.GetGood());
        std::vector<std::vector<std::int32_t>> citiesBefore;
        for (const CCityRecord& city : doc.GetMap().m_cities)
            citiesBefore.emplace_back(city.m_buildings.begin(), city.m_buildings.end());
        CPropSheetRules& sheet = doc.GetRulesSheet();
        int tab = -1;
        for (int i = 0; i < CPropSheetRules::kPageCount; ++i)
            if (sheet.Section(i).SectionTag() == c.tag)
                tab = i;
        ASSERT_GE(tab, 0);
        driver.ExpectDialog(
            [&](CDialog&)
            {
                CWnd* page = sheet.GetPage(tab);
                auto* list = qobject_cast<QComboBox*>(page->GetDlgItem(c.entryList)->GetSafeHwnd());
                EXPECT_NE(list, nullptr);
                if (!list)
                    return IDCANCEL;
                list->setCurrentIndex(c.index);
                emit list->activated(c.index);
                driver.ExpectMessageText("确定删除", IDYES);
                qobject_cast<QAbstractButton*>(page->GetDlgItem(c.remove)->GetSafeHwnd())->click();
                sheet.ApplyChanges(TRUE);
                return IDOK;
            });
        doc.EditRulesPage(tab);
        const sample::CSampleRules expected = c.expected(*s_rules, c.index);
        ExpectAllTables([&](UINT code, CDataRequest* r) { return doc.DataRequest(code, r, DRQ_ANY); },
                        expected);
        for (std::size_t i = 0; i < citiesBefore.size() && c.tag == tag::BLDG; ++i)
        {
            std::vector<std::int32_t> want;
            for (std::int32_t b : citiesBefore[i])
                if (b != c.index)
                    want.push_back(b > c.index ? b - 1 : b);
            EXPECT_EQ(doc.GetMap().m_cities[i].m_buildings, want) << "city " << i;
        }
        if (c.tag == tag::GOOD)
            for (std::size_t i = 0; i < goodsBefore.size(); ++i)
            {
                std::int32_t want = goodsBefore[i];
                Renumber(want, c.index);
                EXPECT_EQ(doc.GetMap().m_tiles[i].GetGood(), want) << "tile " << i;
            }
        const fs::path out = m_dir / ("without-" + section + ".qrz");
        SectionMask all;
        ASSERT_TRUE(doc.SaveFile(out.string(), all, FALSE));
        ExpectRulesSectionsAsWritten(ReadFileBytes(out.string()), expected);
    }
}

// The user opens the sheet, visits every page and looks at entries without changing anything,
// and closes it with OK: the records and the saved sections are as they were.
TEST_F(FullRules, BrowsingEveryPageChangesNoRecord)
{
    // Entry list of each page's form, by section (the basic rules and the flavors have none).
    const std::pair<std::uint32_t, UINT> lists[] = {
        {tag::BLDG, 1364}, {tag::CTZN, 1464}, {tag::CULT, 1496}, {tag::DIFF, 1483}, {tag::ERAS, 1132},
        {tag::ESPN, 1260}, {tag::EXPR, 1188}, {tag::GOOD, 1011}, {tag::GOVT, 1277}, {tag::RACE, 1561},
        {tag::TECH, 1142}, {tag::TFRM, 1011}, {tag::TERR, 1092}, {tag::PRTO, 1195}, {tag::WSIZ, 1123},
    };
    const fs::path in = m_dir / "full.qrz";
    WriteFileBytes(in.string(), *s_file);
    CScriptedDriver driver; // fails on any message box
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(in.string()));
    CPropSheetRules& sheet = doc.GetRulesSheet();
    driver.ExpectDialog(
        [&](CDialog&)
        {
            for (int tab = 0; tab < CPropSheetRules::kPageCount; ++tab)
            {
                const std::uint32_t t = sheet.Section(tab).SectionTag();
                sheet.SetActivePage(tab);
                QCoreApplication::processEvents();
                EXPECT_EQ(sheet.GetActiveIndex(), tab) << TagToString(t) << ": the page did not show";
                for (const auto& [listTag, listId] : lists)
                {
                    if (listTag != t)
                        continue;
                    auto* list =
                        qobject_cast<QComboBox*>(sheet.GetPage(tab)->GetDlgItem(listId)->GetSafeHwnd());
                    const int n =
                        CountOf([&](UINT code, CDataRequest* r) { return sheet.QueryPages(code, r); }, t);
                    for (int i : {1, n / 2, n - 1, 0})
                    {
                        list->setCurrentIndex(i);
                        emit list->activated(i);
                        QCoreApplication::processEvents();
                        auto* page = dynamic_cast<CRulesPageBase*>(sheet.GetPage(tab));
                        EXPECT_TRUE(page && page->GetCurrent() == i) << TagToString(t) << " entry " << i;
                    }
                }
            }
            sheet.SetActivePage(0);
            EXPECT_TRUE(sheet.ApplyChanges(TRUE));
            return IDOK;
        });
    doc.EditRulesPage(0);
    ExpectAllTables([&](UINT code, CDataRequest* r) { return doc.DataRequest(code, r, DRQ_ANY); }, *s_rules);
    const fs::path out = m_dir / "browsed.qrz";
    SectionMask all;
    ASSERT_TRUE(doc.SaveFile(out.string(), all, FALSE));
    ExpectRulesSectionsAsWritten(ReadFileBytes(out.string()), *s_rules);
    EXPECT_TRUE(driver.Shown().empty());
}

TEST_F(FullRules, DocumentOpensSavesAndReopensEverySectionUnchanged)
{
    CScriptedDriver driver; // fails on any message box
    const fs::path in = m_dir / "full.qrz";
    WriteFileBytes(in.string(), *s_file);
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(in.string()));
    EXPECT_FALSE(doc.m_bDefaultRules);
    ExpectAllTables([&](UINT code, CDataRequest* r) { return doc.DataRequest(code, r, DRQ_ANY); }, *s_rules);

    const fs::path out = m_dir / "saved.qrz";
    SectionMask all;
    ASSERT_TRUE(doc.SaveFile(out.string(), all, FALSE));
    const Bytes saved = ReadFileBytes(out.string());
    ExpectRulesSectionsAsWritten(saved, *s_rules);

    CVornEditDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(out.string()));
    ExpectAllTables([&](UINT code, CDataRequest* r) { return reopened.DataRequest(code, r, DRQ_ANY); },
                    *s_rules);
    // The small map comes back too: its sections as the first document saved them.
    const std::vector<fullrules::FileSection> first = fullrules::SplitSections(saved);
    const std::vector<fullrules::FileSection> second = fullrules::SplitSections(DumpDocument(reopened));
    int mapSections = 0;
    for (const fullrules::FileSection& s : first)
        mapSections += s.tag == tag::TILE || s.tag == tag::CITY || s.tag == tag::UNIT;
    EXPECT_EQ(mapSections, 3);
    EXPECT_EQ(reopened.GetMap().m_cities.size(), 12u); // three rows of four
    for (const fullrules::FileSection& s : first)
        for (const fullrules::FileSection& t : second)
        {
            if (s.tag != t.tag)
                continue;
            EXPECT_TRUE(s.bytes == t.bytes) << TagToString(s.tag) << " differs after reopening";
        }
    // A compressed save reopens to the same records.
    const fs::path packed = m_dir / "packed.qrz";
    SectionMask again;
    ASSERT_TRUE(doc.SaveFile(packed.string(), again, TRUE));
    EXPECT_FALSE(ReadFileBytes(packed.string()) == saved);
    CVornEditDoc unpacked;
    ASSERT_TRUE(unpacked.OnOpenDocument(packed.string()));
    ExpectAllTables([&](UINT code, CDataRequest* r) { return unpacked.DataRequest(code, r, DRQ_ANY); },
                    *s_rules);
    EXPECT_TRUE(driver.Shown().empty());
}
