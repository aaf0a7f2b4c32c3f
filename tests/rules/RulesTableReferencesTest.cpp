// Adding and deleting entries of the unit types, races, technologies and buildings: every
// reference into the changed section, in all four of these sections, follows the entry it
// named (the notices travel through the sheet as the pages' Add and Delete send them).
#include "BuildingRecord.h"
#include "PropPageBuildings.h"
#include "PropPageRaces.h"
#include "PropPageTechs.h"
#include "PropPageUnits.h"
#include "PropSheetRules.h"
#include "RaceRecord.h"
#include "TablePagesTestSupport.h"
#include "TechRecord.h"
#include "UnitProtoRecord.h"

#include <gtest/gtest.h>

#include <map>

using namespace table_test;

namespace
{
// Writes numbers separated by commas, so {1, 0, -1, -1} becomes "1,0,-1,-1" and an empty list
// becomes "". Empty slots stay visible as -1, which lets the tests tell a cleared slot from a
// removed one.
std::string Join(const std::vector<std::int32_t>& values)
{
    std::string s;
    for (std::int32_t v : values)
        s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

void SetList(CIntList& list, std::vector<std::int32_t> values)
{
    list.m_entries = std::move(values);
    // Counts the entries after the move into the list, as the moved-from values can no longer be
    // relied on. The stored count and the vector must agree.
    list.m_count = static_cast<std::int32_t>(list.m_entries.size());
}

// Three entries in each section, referring to one another and to goods, governments and eras.
struct Tables
{
    // Binds to the pages' own vectors and then fills them, so a test changes and reads the very
    // records the sheet renumbers. The sheet must outlive this object.
    explicit Tables(CPropSheetRules& s)
        : techs(PageOf<CPropPageTechs>(s, tag::TECH).m_table),
          units(PageOf<CPropPageUnits>(s, tag::PRTO).m_table),
          buildings(PageOf<CPropPageBuildings>(s, tag::BLDG).m_table),
          races(PageOf<CPropPageRaces>(s, tag::RACE).m_table)
    {
        techs = {Make<CTechRecord>("T0"), Make<CTechRecord>("T1"), Make<CTechRecord>("T2")};
        // Each technology gets the era of its own index, so deleting era 1 must clear T1, lower T2
        // and leave T0 alone.
        for (int i = 0; i < 3; ++i)
            techs[static_cast<std::size_t>(i)].m_era = i;
        // T1 needs T0, and T2 needs T1 and T0. Unused slots hold -1, and the position of a
        // prerequisite in its array is part of what the snapshot compares.
        techs[1].m_prerequisites = {0, -1, -1, -1};
        techs[2].m_prerequisites = {1, 0, -1, -1};

        units = {Make<CUnitProtoRecord>("U0"), Make<CUnitProtoRecord>("U1"), Make<CUnitProtoRecord>("U2")};
        // These element references hold because the vector is not resized again in this
        // constructor.
        CUnitProtoRecord& u0 = units[0];
        u0.m_requiredTech = 1;
        u0.m_upgradeTo = 1;
        u0.m_enslaveResult = 2;
        SetList(u0.m_stealthTargets, {1, 2});
        // The list includes the unit's own index, so a unit type that refers to itself is present
        // in the data as well.
        SetList(u0.m_commUnits, {0, 2});
        SetList(u0.m_commBuildings, {1});
        u0.m_requiredGoods = {0, 1, -1};
        // Masks with one bit per race: 0x7 here is R0, R1 and R2, 0x5 for U1 is R0 and R2, and 0x2
        // for U2 is R1 alone.
        u0.m_availableTo = 0x7;
        CUnitProtoRecord& u1 = units[1];
        u1.m_requiredTech = 2;
        u1.m_upgradeTo = 2;
        SetList(u1.m_commBuildings, {0, 2});
        u1.m_requiredGoods = {1, -1, -1};
        u1.m_availableTo = 0x5;
        CUnitProtoRecord& u2 = units[2];
        u2.m_enslaveResult = 0;
        SetList(u2.m_stealthTargets, {0});
        u2.m_availableTo = 0x2;

        buildings = {Make<CBuildingRecord>("B0"), Make<CBuildingRecord>("B1"), Make<CBuildingRecord>("B2")};
        CBuildingRecord& b0 = buildings[0];
        b0.m_requiredTech = 0;
        b0.m_obsoleteWith = 2;
        b0.m_requiredGovernment = 0;
        b0.m_requiredResource1 = 0;
        b0.m_requiredResource2 = 1;
        b0.m_producedUnit = 2;
        CBuildingRecord& b1 = buildings[1];
        // B1 fills the four building references, three of them in fields that the other two
        // buildings leave unset, so each kind meets both a deleted and a shifted index.
        b1.m_doubledHappiness = 0;
        b1.m_actsAsAllCities = 2;
        b1.m_actsAsContinent = 2;
        b1.m_requiredBuilding = 0;
        b1.m_requiredTech = 1;
        b1.m_requiredGovernment = 1;
        b1.m_requiredResource1 = 1;
        b1.m_producedUnit = 1;
        CBuildingRecord& b2 = buildings[2];
        b2.m_requiredBuilding = 1;
        b2.m_requiredTech = 2;

        races = {Make<CRaceRecord>("R0"), Make<CRaceRecord>("R1"), Make<CRaceRecord>("R2")};
        // Holds all three technologies at once: deleting T1 must turn {0, 1, 2, -1} into {0, -1,
        // 1, -1}, clearing one slot and lowering the next.
        races[0].m_freeTechs = {0, 1, 2, -1};
        races[0].m_kingUnit = 0;
        races[0].m_favouriteGovernment = 0;
        races[0].m_shunnedGovernment = 1;
        races[1].m_raceNumber = 1;
        races[1].m_freeTechs = {2, -1, -1, -1};
        races[1].m_kingUnit = 2;
        races[1].m_favouriteGovernment = 1;
        races[2].m_raceNumber = 2;
        races[2].m_kingUnit = 1;
        races[2].m_shunnedGovernment = 0;
    }

    // Every reference, keyed by the entry's name.
    std::map<std::string, std::string> Snapshot() const
    {
        // Keys such as "U1.upgrade" use names because indices shift on a delete. A surviving entry
        // keeps its key, and a difference between two snapshots is then a changed reference.
        std::map<std::string, std::string> m;
        for (const CTechRecord& t : techs)
        {
            const std::string n = t.m_name.Text();
            m[n + ".era"] = std::to_string(t.m_era);
            m[n + ".pre"] = Join(
                {t.m_prerequisites[0], t.m_prerequisites[1], t.m_prerequisites[2], t.m_prerequisites[3]});
        }
        for (const CUnitProtoRecord& u : units)
        {
            const std::string n = u.m_name.Text();
            m[n + ".tech"] = std::to_string(u.m_requiredTech);
            m[n + ".upgrade"] = std::to_string(u.m_upgradeTo);
            m[n + ".enslave"] = std::to_string(u.m_enslaveResult);
            m[n + ".stealth"] = Join(u.m_stealthTargets.m_entries);
            m[n + ".comm"] = Join(u.m_commUnits.m_entries);
            m[n + ".commB"] = Join(u.m_commBuildings.m_entries);
            m[n + ".goods"] = Join({u.m_requiredGoods[0], u.m_requiredGoods[1], u.m_requiredGoods[2]});
            // The mask is written in decimal, so 0x7 appears as "7" and 0x5 as "5" in the expected
            // values.
            m[n + ".races"] = std::to_string(u.m_availableTo);
        }
        for (const CBuildingRecord& b : buildings)
        {
            const std::string n = b.m_name.Text();
            // Four references share one key, in this order; an expected "-1,1,1,-1" therefore
            // reads as happiness, all cities, continent, required building.
            m[n + ".refs"] =
                Join({b.m_doubledHappiness, b.m_actsAsAllCities, b.m_actsAsContinent, b.m_requiredBuilding});
            m[n + ".tech"] = Join({b.m_requiredTech, b.m_obsoleteWith});
            m[n + ".gov"] = std::to_string(b.m_requiredGovernment);
            m[n + ".goods"] = Join({b.m_requiredResource1, b.m_requiredResource2});
            m[n + ".unit"] = std::to_string(b.m_producedUnit);
        }
        for (const CRaceRecord& r : races)
        {
            const std::string n = r.m_name.Text();
            m[n + ".number"] = std::to_string(r.m_raceNumber);
            m[n + ".free"] = Join({r.m_freeTechs[0], r.m_freeTechs[1], r.m_freeTechs[2], r.m_freeTechs[3]});
            m[n + ".king"] = std::to_string(r.m_kingUnit);
            m[n + ".gov"] = Join({r.m_favouriteGovernment, r.m_shunnedGovernment});
        }
        return m;
    }

    // References to the pages' vectors, not copies: Delete erases from them, and Snapshot sees
    // what the sheet did to them.
    std::vector<CTechRecord>& techs;
    std::vector<CUnitProtoRecord>& units;
    std::vector<CBuildingRecord>& buildings;
    std::vector<CRaceRecord>& races;
};

// What a page's Delete does with its table and the sheet.
void Delete(CPropSheetRules& sheet, Tables& t, std::uint32_t section, int d)
{
    auto erase = [d](auto& table) { table.erase(table.begin() + d); };
    switch (section)
    {
    case tag::TECH:
        erase(t.techs);
        break;
    case tag::PRTO:
        erase(t.units);
        break;
    case tag::BLDG:
        erase(t.buildings);
        break;
    case tag::RACE:
        erase(t.races);
        break;
    default:
        break; // a section of another page: only the notice
    }
    // Sent after the erase, with the index the entry had before it. The pages are told of a
    // position that now holds the next entry, or lies past the end if the last one went.
    CDataRequest notice(section, nullptr, d);
    // The pages act on the notice and still 0 is expected, so the result says nothing about
    // whether references were renumbered; the snapshot shows that.
    EXPECT_EQ(0, sheet.QueryPages(WMU_ENTRYDELETED, &notice));
}

// Drops the keys of the entry named name.
void Forget(std::map<std::string, std::string>& m, const std::string& name)
{
    // rfind with position 0 tests for a prefix without searching further. The dot belongs to it,
    // so "U1" would not match a name like "U10".
    std::erase_if(m, [&](const auto& kv) { return kv.first.rfind(name + ".", 0) == 0; });
}
} // namespace

TEST(RulesTableReferences, DeletingAnEntryRenumbersEveryReferenceToIt)
{
    struct Case
    {
        std::uint32_t section;
        int deleted;
        const char* gone; // the deleted entry's name, when it is one of these sections
        std::map<std::string, std::string> changes;
    };
    // Only the references that must change are listed. A deleted index in a fixed slot becomes -1
    // and keeps its place, as in T2.pre from "1,0,-1,-1" to "-1,0,-1,-1". In a list the entry is
    // removed, as in U0.stealth from "1,2" to "1" when U2 goes. Higher indices drop by one in
    // both.
    const Case cases[] = {
        {tag::TECH,
         1,
         "T1",
         {{"T2.pre", "-1,0,-1,-1"},
          {"U0.tech", "-1"},
          {"U1.tech", "1"},
          {"B0.tech", "0,1"},
          {"B1.tech", "-1,-1"},
          {"B2.tech", "1,-1"},
          {"R0.free", "0,-1,1,-1"},
          {"R1.free", "1,-1,-1,-1"}}},
        {tag::PRTO,
         0,
         "U0",
         {{"U1.upgrade", "1"},
          {"U2.enslave", "-1"},
          {"U2.stealth", ""},
          {"B0.unit", "1"},
          {"B1.unit", "0"},
          {"R0.king", "-1"},
          {"R1.king", "1"},
          {"R2.king", "0"}}},
        {tag::PRTO,
         2,
         "U2",
         {{"U0.enslave", "-1"},
          {"U0.stealth", "1"},
          {"U0.comm", "0"},
          {"U1.upgrade", "-1"},
          {"B0.unit", "-1"},
          {"R1.king", "-1"}}},
        {tag::BLDG,
         0,
         "B0",
         {{"B1.refs", "-1,1,1,-1"}, {"B2.refs", "-1,-1,-1,0"}, {"U0.commB", "0"}, {"U1.commB", "1"}}},
        // Race 1 of {0, 1, 2}: masks lose the bit, the races above move down; Greeks become 1.
        {tag::RACE, 1, "R1", {{"U0.races", "3"}, {"U1.races", "3"}, {"U2.races", "0"}, {"R2.number", "1"}}},
        // The barbarians: the next race takes their place at index 0.
        {tag::RACE,
         0,
         "R0",
         {{"U0.races", "3"}, {"U1.races", "2"}, {"U2.races", "1"}, {"R1.number", "0"}, {"R2.number", "1"}}},
        {tag::GOOD,
         1,
         nullptr,
         {{"U0.goods", "0,-1,-1"}, {"U1.goods", "-1,-1,-1"}, {"B0.goods", "0,-1"}, {"B1.goods", "-1,-1"}}},
        {tag::GOVT,
         0,
         nullptr,
         {{"B0.gov", "-1"}, {"B1.gov", "0"}, {"R0.gov", "-1,0"}, {"R1.gov", "0,-1"}, {"R2.gov", "-1,-1"}}},
        {tag::ERAS, 1, nullptr, {{"T1.era", "-1"}, {"T2.era", "1"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(TagToString(c.section) + " " + std::to_string(c.deleted));
        // A new sheet for each case, since a delete changes the tables that the next case expects
        // in their first state.
        CPropSheetRules sheet;
        Tables t(sheet);
        // The expectation starts as the full state before the delete, so a reference missing from
        // the case's changes must come out unaltered.
        std::map<std::string, std::string> expected = t.Snapshot();
        // Goods, governments and eras have no table here, so there is no entry whose keys would
        // disappear.
        if (c.gone)
            Forget(expected, c.gone);
        for (const auto& [key, value] : c.changes)
        {
            // Catches a mistyped key, or one of the deleted entry, which the assignment below
            // would otherwise add silently.
            ASSERT_TRUE(expected.count(key)) << key;
            expected[key] = value;
        }
        Delete(sheet, t, c.section, c.deleted);
        // Comparing whole maps also finds an entry that vanished and a reference that changed
        // without being listed.
        EXPECT_EQ(expected, t.Snapshot());
    }
}

TEST(RulesTableReferences, AddingAnEntryLeavesTheReferencesAndMakesANewRaceAvailable)
{
    struct Case
    {
        std::uint32_t section;
        const char* added;
        std::map<std::string, std::string> changes;
    };
    // A new entry goes to the end, so no existing index moves and three cases list no changes. For
    // a race, bit 3 is added to each mask: 7 becomes 15, 5 becomes 13 and 2 becomes 10.
    const Case cases[] = {
        {tag::TECH, "T3", {}},
        {tag::PRTO, "U3", {}},
        {tag::BLDG, "B3", {}},
        // Every unit type may be built by the new race, which is numbered after the others.
        {tag::RACE, "R3", {{"U0.races", "15"}, {"U1.races", "13"}, {"U2.races", "10"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(TagToString(c.section));
        CPropSheetRules sheet;
        Tables t(sheet);
        std::map<std::string, std::string> expected = t.Snapshot();
        for (const auto& [key, value] : c.changes)
            expected[key] = value;
        // What a page's Add does: a new record appended, then the notice.
        switch (c.section)
        {
        case tag::TECH:
            t.techs.push_back(Make<CTechRecord>(c.added));
            break;
        case tag::PRTO:
            t.units.push_back(Make<CUnitProtoRecord>(c.added));
            break;
        case tag::BLDG:
            t.buildings.push_back(Make<CBuildingRecord>(c.added));
            break;
        case tag::RACE:
            t.races.push_back(Make<CRaceRecord>(c.added));
            break;
        default:
            break;
        }
        // 3 is the index of the appended record, as each of the tables held entries 0 to 2 before.
        CDataRequest notice(c.section, nullptr, 3);
        EXPECT_EQ(0, sheet.QueryPages(WMU_ENTRYADDED, &notice));
        std::map<std::string, std::string> after = t.Snapshot();
        // The new entry holds the defaults of a new record.
        const std::string prefix = std::string(c.added) + ".";
        // Takes the new entry's keys out so that the remainder can be compared with the old state.
        // erase returns the next position, so the iterator is advanced by hand only when nothing
        // was erased.
        for (auto it = after.begin(); it != after.end();)
            if (it->first.rfind(prefix, 0) == 0)
            {
                if (c.section == tag::RACE && it->first == prefix + "number")
                {
                    // Of the new entry's values just this one is checked: after races 0, 1 and 2
                    // it must carry 3, matching its index.
                    EXPECT_EQ("3", it->second);
                }
                it = after.erase(it);
            }
            else
                ++it;
        // What is left belongs to the entries that existed before, so this shows that the notice
        // changed nothing in them beyond the new race's bit.
        EXPECT_EQ(expected, after);
    }
}
