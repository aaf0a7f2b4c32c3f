// The pages of the unit types, races, technologies and buildings as data owners, without any
// window: their sections, the requests they answer and the renumbering of their references.
#include "BuildingRecord.h"
#include "PropPageUnits.h"
#include "PropSheetRules.h"
#include "RaceRecord.h"
#include "RulesTestSupport.h"
#include "TablePagesTestSupport.h"
#include "TechRecord.h"
#include "UnitProtoRecord.h"

#include <gtest/gtest.h>

using namespace rules_test;
using namespace table_test;

namespace
{
void Load(CPropSheetRules& sheet, const std::vector<std::uint8_t>& bytes, CVersionRecord version = {})
{
    CByteStream in(bytes);
    EXPECT_TRUE(sheet.ReadSections(in, SectionMask(), version));
}

int Count(CPropSheetRules& sheet, std::uint32_t t)
{
    int n = -1;
    CDataRequest r(t, &n);
    EXPECT_EQ(1, sheet.QueryPages(WMU_GETCOUNT, &r));
    return n;
}

std::vector<std::string> Fill(CPropSheetRules& sheet, UINT code, std::uint32_t t, int index = -1)
{
    Sink sink;
    CDataRequest r(t, static_cast<IItemSink*>(&sink), index);
    EXPECT_EQ(1, sheet.QueryPages(code, &r));
    return sink.Texts();
}

template <class Record> Record* Entry(CPropSheetRules& sheet, std::uint32_t t, int index)
{
    void* p = nullptr;
    CDataRequest r(t, &p, index);
    return sheet.QueryPages(WMU_GETENTRY, &r) ? static_cast<Record*>(p) : nullptr;
}
} // namespace

TEST(RulesTablePages, EachPageAnswersTheCommonRequestsForItsTag)
{
    CPropSheetRules sheet;
    std::vector<std::uint8_t> bytes = Section<CBuildingRecord>(
        tag::BLDG, {Make<CBuildingRecord>("Palace"), Make<CBuildingRecord>("Walls")});
    auto add = [&](std::vector<std::uint8_t> more) { bytes.insert(bytes.end(), more.begin(), more.end()); };
    add(Section<CUnitProtoRecord>(tag::PRTO, {Make<CUnitProtoRecord>("Settler")}));
    add(Section<CRaceRecord>(tag::RACE, {Make<CRaceRecord>("Barbarians"), Make<CRaceRecord>("Romans"),
                                         Make<CRaceRecord>("Greeks")}));
    add(Section<CTechRecord>(tag::TECH, {Make<CTechRecord>("Bronze"), Make<CTechRecord>("Iron")}));
    Load(sheet, bytes);

    struct Case
    {
        std::uint32_t tag;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {tag::BLDG, {"Palace", "Walls"}},
        {tag::PRTO, {"Settler"}},
        {tag::RACE, {"Barbarians", "Romans", "Greeks"}},
        {tag::TECH, {"Bronze", "Iron"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(TagToString(c.tag));
        const int n = static_cast<int>(c.names.size());
        EXPECT_EQ(n, Count(sheet, c.tag));
        EXPECT_EQ(c.names, Fill(sheet, WMU_FILLCOMBO, c.tag));
        EXPECT_EQ(c.names, Fill(sheet, WMU_FILLLIST, c.tag));
        for (int i = 0; i < n; ++i)
        {
            std::string name;
            CDataRequest r(c.tag, &name, i);
            EXPECT_EQ(1, sheet.QueryPages(WMU_GETNAME, &r));
            EXPECT_EQ(c.names[static_cast<std::size_t>(i)], name);
        }
        for (int bad : {-1, n})
        {
            std::string name = "kept";
            CDataRequest r(c.tag, &name, bad);
            EXPECT_EQ(0, sheet.QueryPages(WMU_GETNAME, &r));
            EXPECT_EQ("kept", name);
            void* p = nullptr;
            CDataRequest e(c.tag, &p, bad);
            EXPECT_EQ(0, sheet.QueryPages(WMU_GETENTRY, &e));
        }
    }
    ASSERT_NE(nullptr, Entry<CTechRecord>(sheet, tag::TECH, 1));
    EXPECT_EQ("Iron", Entry<CTechRecord>(sheet, tag::TECH, 1)->m_name.Text());
    EXPECT_EQ("Walls", Entry<CBuildingRecord>(sheet, tag::BLDG, 1)->m_name.Text());

    // Every section read comes back byte for byte.
    EXPECT_EQ(bytes, Written(sheet, RULESEC_BLDG | RULESEC_PRTO | RULESEC_RACE | RULESEC_TECH));
}

TEST(RulesTablePages, UnitTypesAreStoredAsOneRecordPerStrategy)
{
    CUnitProtoRecord a = Make<CUnitProtoRecord>("A");
    a.m_aiStrategies = AI_OFFENCE | AI_DEFENCE | AI_EXPLORE;
    CUnitProtoRecord b = Make<CUnitProtoRecord>("B");
    CUnitProtoRecord c = Make<CUnitProtoRecord>("C");
    c.m_aiStrategies = 1u << 25; // a bit that is not kept
    CPropSheetRules sheet;
    CPropPageUnits& units = dynamic_cast<CPropPageUnits&>(*sheet.SectionOf(tag::PRTO));
    units.m_table = {a, b, c};
    const std::vector<std::uint8_t> bytes = Written(sheet, RULESEC_PRTO);

    // On disk: A with offence, B, C without strategy, then A's copies for defence and explore.
    CByteStream in(bytes);
    std::uint32_t t = 0;
    std::int32_t count = 0;
    ASSERT_TRUE(ReadSectionHeader(in, t, count));
    EXPECT_EQ(tag::PRTO, t);
    ASSERT_EQ(5, count);
    struct Expect
    {
        const char* name;
        std::uint32_t strategies;
        std::int32_t owner;
    };
    const Expect expected[] = {
        {"A", AI_OFFENCE, -1}, {"B", 0, -1}, {"C", 0, -1}, {"A", AI_DEFENCE, 0}, {"A", AI_EXPLORE, 0}};
    for (const Expect& e : expected)
    {
        CUnitProtoRecord r;
        r.Read(in);
        EXPECT_EQ(e.name, r.m_name.Text());
        EXPECT_EQ(e.strategies, r.m_aiStrategies) << e.name;
        EXPECT_EQ(e.owner, r.m_strategyOwner) << e.name;
    }

    // Read back: three unit types, A with its three strategies again.
    CPropSheetRules again;
    Load(again, bytes);
    ASSERT_EQ(3, Count(again, tag::PRTO));
    EXPECT_EQ(a.m_aiStrategies, Entry<CUnitProtoRecord>(again, tag::PRTO, 0)->m_aiStrategies);
    EXPECT_EQ("C", Entry<CUnitProtoRecord>(again, tag::PRTO, 2)->m_name.Text());
    EXPECT_EQ(bytes, Written(again, RULESEC_PRTO));
}

// A copy may come before its owner (the owner is looked up once the section is read); one of a
// unit type that does not exist is dropped.
TEST(RulesTablePages, AStrategyCopyFindsALaterOwnerAndOneOfNoUnitTypeIsDropped)
{
    CUnitProtoRecord stray = Make<CUnitProtoRecord>("Stray");
    stray.m_strategyOwner = 3;
    stray.m_aiStrategies = AI_ARMY;
    CUnitProtoRecord early = Make<CUnitProtoRecord>("Early");
    early.m_strategyOwner = 1; // names a unit type that comes later
    early.m_aiStrategies = AI_ARMY;
    CUnitProtoRecord x = Make<CUnitProtoRecord>("X");
    CUnitProtoRecord y = Make<CUnitProtoRecord>("Y");
    CPropSheetRules sheet;
    Load(sheet, Section<CUnitProtoRecord>(tag::PRTO, {x, stray, early, y}));
    ASSERT_EQ(2, Count(sheet, tag::PRTO));
    EXPECT_EQ(0u, Entry<CUnitProtoRecord>(sheet, tag::PRTO, 0)->m_aiStrategies);
    EXPECT_EQ("Y", Entry<CUnitProtoRecord>(sheet, tag::PRTO, 1)->m_name.Text());
    EXPECT_EQ(static_cast<std::uint32_t>(AI_ARMY),
              Entry<CUnitProtoRecord>(sheet, tag::PRTO, 1)->m_aiStrategies);
}

TEST(RulesTablePages, MalformedSectionsReadWhatTheyHoldAndEnd)
{
    // Counts far beyond the bytes, record lengths past the end, a strategy copy of a unit type
    // that does not exist, and a race whose name count claims more than its body.
    struct Case
    {
        std::uint32_t tag;
        std::int32_t count;
        std::vector<std::uint8_t> records;
        int entries;
    };
    SectionBytes race(tag::RACE, 0);
    race.bytes.clear();
    race.U32(8).U32(0x7FFFFFFF).U32(0); // city names claimed, nothing follows
    SectionBytes longRecord(tag::BLDG, 0);
    longRecord.bytes.clear();
    longRecord.U32(0xFFFFFFF0).Text("Cut", 32);
    CUnitProtoRecord copy = Make<CUnitProtoRecord>("Copy");
    copy.m_strategyOwner = 0x40000000;
    copy.m_aiStrategies = AI_ARMY;
    const std::vector<std::uint8_t> copyBytes = Section<CUnitProtoRecord>(tag::PRTO, {copy});
    const Case cases[] = {
        {tag::TECH, 0x7FFFFFFF, {}, 0},
        {tag::BLDG, 1000000, longRecord.bytes, 1},
        {tag::RACE, 0x7FFFFFFF, race.bytes, 1},
        {tag::PRTO, 0x7FFFFFFF, std::vector<std::uint8_t>(copyBytes.begin() + 8, copyBytes.end()), 0},
        {tag::PRTO, -5, {1, 2, 3}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(TagToString(c.tag) + " " + std::to_string(c.count));
        SectionBytes s(c.tag, c.count);
        s.bytes.insert(s.bytes.end(), c.records.begin(), c.records.end());
        CPropSheetRules sheet;
        CByteStream in(s.bytes);
        EXPECT_TRUE(sheet.ReadSections(in, SectionMask(), CVersionRecord()));
        EXPECT_EQ(c.entries, Count(sheet, c.tag));
    }
    // The race's name list stays within its body.
    SectionBytes s(tag::RACE, 1);
    s.bytes.insert(s.bytes.end(), race.bytes.begin(), race.bytes.end());
    CPropSheetRules sheet;
    Load(sheet, s.bytes);
    ASSERT_EQ(1, Count(sheet, tag::RACE));
    EXPECT_LE(Entry<CRaceRecord>(sheet, tag::RACE, 0)->m_cityNames.size(), 1u);
}
