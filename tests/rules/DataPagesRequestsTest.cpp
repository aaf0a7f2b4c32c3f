// The requests and notices of the terrain, goods, basic rules and government pages, asked of
// the sheet's pages with no window.
#include "DataPagesFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rules_test;

namespace
{
using Names = std::vector<std::string>;
const Names kTerrainNames = {"T0", "T1", "T2", "T3",  "T4",  "T5",  "T6",
                             "T7", "T8", "T9", "T10", "T11", "T12", "T13"};
} // namespace

// Runs the requests shared by the four pages through one table. RULE is the odd one out: it has a
// single record, no name and nothing to fill a list with.
TEST(DataPagesRequests, CountsNamesEntriesAndFills)
{
    DataSheet f;
    struct Case
    {
        std::uint32_t tag;
        int count;
        Names names;
        // Also chooses the branch below: null stands for the tag whose fill and name requests are
        // expected to answer 0.
        const void* second; // the record of entry 1 (null: the tag has one record)
    };
    // The addresses point into the pages' tables, so they hold only while nothing adds or removes
    // entries in f.
    const Case cases[] = {
        {tag::GOOD, 3, {"Wheat", "Silk", "Iron"}, &f.Goods().m_table[1]},
        {tag::GOVT, 3, {"Anarchy", "Despotism", "Republic"}, &f.Governments().m_table[1]},
        {tag::TERR, 14, kTerrainNames, &f.Terrains().m_table[1]},
        {tag::RULE, 1, {}, nullptr},
    };
    for (const Case& c : cases)
    {
        // Shows the tag's four bytes as text in a failure message, which would otherwise not tell
        // which row failed.
        SCOPED_TRACE(std::string(reinterpret_cast<const char*>(&c.tag), 4));
        // No page can have -1 entries, so a request that answers without writing the count is
        // caught.
        int count = -1;
        EXPECT_EQ(1, f.Ask(WMU_GETCOUNT, c.tag, &count));
        EXPECT_EQ(c.count, count);
        for (UINT code : {WMU_FILLCOMBO, WMU_FILLLIST})
        {
            RecordedItems list;
            // The cast to IItemSink comes before the conversion to void*, which drops the type;
            // the pointer then carries the address of the interface, not of the RecordedItems
            // object.
            EXPECT_EQ(c.second ? 1 : 0, f.Ask(code, c.tag, static_cast<IItemSink*>(&list)));
            EXPECT_EQ(c.names, list.Texts());
        }
        void* entry = nullptr;
        std::string name = "unset";
        if (c.second)
        {
            EXPECT_EQ(1, f.Ask(WMU_GETENTRY, c.tag, &entry, 1));
            EXPECT_EQ(c.second, entry);
            EXPECT_EQ(1, f.Ask(WMU_GETNAME, c.tag, &name, 2));
            EXPECT_EQ(c.names[2], name);
        }
        else
        {
            // The one record of RULE, whatever the index; it has no name.
            EXPECT_EQ(1, f.Ask(WMU_GETENTRY, c.tag, &entry, 0));
            EXPECT_EQ(static_cast<void*>(&f.Rules().Record()), entry);
            // A refused request must also leave the caller's string as it was, hence the marker
            // text "unset".
            EXPECT_EQ(0, f.Ask(WMU_GETNAME, c.tag, &name, 0));
            EXPECT_EQ("unset", name);
        }
    }
    // A tag that no page holds.
    int count = -1;
    EXPECT_EQ(0, f.Ask(WMU_GETCOUNT, tag::TILE, &count));
    EXPECT_EQ(-1, count);
}

// Requests that only one page answers. Each row gets a new sheet, may change it in prepare, and
// then checks both the returned answer and the out value.
TEST(DataPagesRequests, PageRequests)
{
    struct Case
    {
        const char* what;
        UINT code;
        std::uint32_t tag;
        std::int32_t index;
        int answer;
        std::function<void(DataSheet&)> prepare;
        std::function<void(DataSheet&, int)> ask; // asks and checks the out value
    };
    const Case cases[] = {
        {"luxury and strategic goods with their indices", WMU_FILLCOMBOFILTERED, tag::GOOD, -1, 1, nullptr,
         [](DataSheet& f, int expected)
         {
             RecordedItems list;
             EXPECT_EQ(expected, f.Ask(WMU_FILLCOMBOFILTERED, tag::GOOD, static_cast<IItemSink*>(&list)));
             // Wheat, a bonus good, is left out. The numbers stored with the items are positions
             // in the goods table, not in the list: Silk is item 0 but carries 1.
             EXPECT_EQ((std::vector<std::pair<std::string, std::intptr_t>>{{"Silk", 1}, {"Iron", 2}}),
                       list.items);
         }},
        {"the resources strip", WMU_GETARTSTRIP, tag::GOOD, -1, 1, nullptr,
         [](DataSheet& f, int expected)
         {
             CIndexedImage* strip = nullptr;
             EXPECT_EQ(expected, f.Ask(WMU_GETARTSTRIP, tag::GOOD, &strip));
             // The out value is the address of the page's own strip, not of a copy, so the caller
             // does not own it.
             EXPECT_EQ(&f.Goods().ArtStrip(), strip);
         }},
        {"a colour scheme is a notice", WMU_APPLYCOLORSCHEME, tag::GOOD, -1, 0, nullptr,
         [](DataSheet& f, int expected)
         { EXPECT_EQ(expected, f.Notice(WMU_APPLYCOLORSCHEME, tag::GOOD, -1, 3)); }},
        {"the default government", WMU_GETDEFAULT, tag::GOVT, -1, 1, nullptr,
         [](DataSheet& f, int expected)
         {
             int government = -1;
             EXPECT_EQ(expected, f.Ask(WMU_GETDEFAULT, tag::GOVT, &government));
             // Despotism, entry 1, is the one government of the fixture with the default flag.
             EXPECT_EQ(1, government);
         }},
        {"no default government answers 0", WMU_GETDEFAULT, tag::GOVT, -1, 1,
         [](DataSheet& f) { f.Governments().m_table[1].m_defaultGovernment = 0; },
         [](DataSheet& f, int expected)
         {
             int government = -1;
             EXPECT_EQ(expected, f.Ask(WMU_GETDEFAULT, tag::GOVT, &government));
             // With the flag cleared no record is the default, yet the request still returns 1 and
             // replaces the -1 with 0, the first government.
             EXPECT_EQ(0, government);
         }},
        {"city size level names appended", WMU_GETCITYLEVELNAMES, tag::RULE, -1, 1, nullptr,
         [](DataSheet& f, int expected)
         {
             Names names = {"first"};
             EXPECT_EQ(expected, f.Ask(WMU_GETCITYLEVELNAMES, tag::RULE, &names));
             // This request appends: the name already in the vector stays in front. The terrain
             // extras request below replaces the content instead.
             EXPECT_EQ((Names{"first", "Town", "City", "Metropolis"}), names);
         }},
        {"spaceship parts in a combo", WMU_FILLPARTS, tag::RULE, -1, 1, nullptr,
         [](DataSheet& f, int expected)
         {
             RecordedItems list;
             EXPECT_EQ(expected, f.Ask(WMU_FILLPARTS, tag::RULE, static_cast<IItemSink*>(&list)));
             // The labels count from 1 and do not show the quantities, which are 10, 11 and 12 in
             // the fixture.
             EXPECT_EQ((Names{"零件1", "零件2", "零件3"}), list.Texts());
         }},
        {"spaceship parts in a list", WMU_FILLPARTLIST, tag::RULE, -1, 1,
         [](DataSheet& f) { f.Rules().Record().m_partQuantities.clear(); },
         [](DataSheet& f, int expected)
         {
             RecordedItems list;
             // An empty part list is still an answer of 1; only the items are missing.
             EXPECT_EQ(expected, f.Ask(WMU_FILLPARTLIST, tag::RULE, static_cast<IItemSink*>(&list)));
             EXPECT_TRUE(list.items.empty());
         }},
        {"extra terrain names and the landmarks", WMU_GETTERRAINEXTRAS, tag::TERR, -1, 1, nullptr,
         [](DataSheet& f, int expected)
         {
             Names names = {"stale"};
             EXPECT_EQ(expected, f.Ask(WMU_GETTERRAINEXTRAS, tag::TERR, &names));
             // The stale entry is gone. Three fixed names come first, then the landmark names in
             // table order; the fixture enables landmarks on odd terrains only, so T0Mark, T2Mark
             // and so on do not appear.
             EXPECT_EQ((Names{"草原奖励", "雪山", "山林", "T1Mark", "T3Mark", "T5Mark", "T7Mark", "T9Mark",
                              "T11Mark", "T13Mark"}),
                       names);
         }},
        {"reset terrains have no landmark", WMU_GETTERRAINEXTRAS, tag::TERR, -1, 1,
         [](DataSheet& f) { f.sheet.ResetAllSections(); },
         [](DataSheet& f, int expected)
         {
             Names names;
             EXPECT_EQ(expected, f.Ask(WMU_GETTERRAINEXTRAS, tag::TERR, &names));
             EXPECT_EQ((Names{"草原奖励", "雪山", "山林"}), names);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DataSheet f;
        // Rows without a preparation pass nullptr, which gives an empty std::function; calling
        // that would throw.
        if (c.prepare)
            c.prepare(f);
        c.ask(f, c.answer);
    }
}

TEST(DataPagesRequests, UnitUsersAreTheClassBoundUnitsOfTheRules)
{
    DataSheet f;
    // Units 0..9 are the ten unit references; 4 (army) and 6 (captured) take any class.
    for (int unit = 0; unit <= 10; ++unit)
    {
        // Unit 10 is referred to by no field, so it gets the same answer as the two references
        // that accept any class: 0 and an untouched string.
        const bool bound = unit != 4 && unit != 6 && unit != 10;
        std::string user;
        EXPECT_EQ(bound ? 1 : 0, f.Ask(WMU_GETUNITUSERS, tag::PRTO, &user, unit)) << unit;
        EXPECT_EQ(bound ? "规则" : "", user) << unit;
    }
}

namespace
{
// Every unit reference of the rules record in the order of the fixture's values 0..9.
std::vector<std::int32_t> UnitRefs(const CRulesRecord& r)
{
    // Before any notice, each position holds its own number. A test can therefore compare the
    // whole list and see at once which reference moved and that the others did not.
    return {r.m_advancedBarbarianUnit,
            r.m_basicBarbarianUnit,
            r.m_barbarianSeaUnit,
            r.m_battleCreatedUnit,
            r.m_armyUnit,
            r.m_startingExplorer,
            r.m_capturedUnit,
            r.m_startingUnit1,
            r.m_startingUnit2,
            r.m_flagUnit};
}
// Reads one field from each terrain in table order; the member pointer lets worker jobs and
// pollution results share the code.
std::vector<std::int32_t> Column(DataSheet& f, std::int32_t CTerrainRecord::*field)
{
    std::vector<std::int32_t> out;
    for (const CTerrainRecord& t : f.Terrains().m_table)
        out.push_back(t.*field);
    return out;
}
// States the rule for a deleted entry d: a reference to d becomes -1, higher ones drop by one,
// lower ones stay. With d = 3, the values 2, 3, 4 become 2, -1, 3. A reference of -1 stays -1,
// being lower than any valid d.
std::vector<std::int32_t> Shift(std::vector<std::int32_t> v, int d)
{
    for (std::int32_t& r : v)
        r = r == d ? -1 : (r > d ? r - 1 : r);
    return v;
}
} // namespace

// Sends each notice to a new sheet and checks the references that pages keep to entries of other
// tables or of their own. Deletions follow the rule of Shift, additions extend per-entry lists,
// and class changes clear a reference without renumbering the rest.
TEST(DataPagesRequests, NoticesRenumberTheReferences)
{
    struct Case
    {
        const char* what;
        UINT code;
        std::uint32_t tag;
        std::int32_t index;
        std::intptr_t data;
        std::function<void(DataSheet&)> check;
    };
    // Starting columns of the fixture: terrain i has worker job i and pollution result 13 - i.
    const std::vector<std::int32_t> jobs = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const std::vector<std::int32_t> pollution = {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    const Case cases[] = {
        {"technology 2 deleted", WMU_ENTRYDELETED, tag::TECH, 2, 0,
         [](DataSheet& f)
         {
             const auto& goods = f.Goods().m_table;
             // The goods start with technologies 2, 4 and -1. The first is lost, the second moves
             // down to 3, and -1 must not be counted down to -2.
             EXPECT_EQ(-1, goods[0].m_prerequisiteTech);
             EXPECT_EQ(3, goods[1].m_prerequisiteTech);
             EXPECT_EQ(-1, goods[2].m_prerequisiteTech);
             const auto& govts = f.Governments().m_table;
             EXPECT_EQ(-1, govts[0].m_requiredTech);
             EXPECT_EQ(-1, govts[1].m_requiredTech);
             // Republic needed technology 5, which is now number 4.
             EXPECT_EQ(4, govts[2].m_requiredTech);
         }},
        {"technology 5 deleted", WMU_ENTRYDELETED, tag::TECH, 5, 0,
         [](DataSheet& f)
         {
             // References below the deleted number keep their values: 2 and 4 here, and
             // Despotism's 2.
             EXPECT_EQ(2, f.Goods().m_table[0].m_prerequisiteTech);
             EXPECT_EQ(4, f.Goods().m_table[1].m_prerequisiteTech);
             EXPECT_EQ(2, f.Governments().m_table[1].m_requiredTech);
             EXPECT_EQ(-1, f.Governments().m_table[2].m_requiredTech);
         }},
        {"espionage mission 0 deleted", WMU_ENTRYDELETED, tag::ESPN, 0, 0,
         [](DataSheet& f)
         {
             EXPECT_EQ(-1, f.Governments().m_table[0].m_immuneTo);
             // Despotism was immune to mission 1, which has moved down to 0; Anarchy's -1 above
             // means no mission and stays.
             EXPECT_EQ(0, f.Governments().m_table[1].m_immuneTo);
         }},
        {"experience level 2 deleted", WMU_ENTRYDELETED, tag::EXPR, 2, 0,
         [](DataSheet& f)
         {
             // Despotism's levels were 2 for diplomats and 3 for spies, so one notice both clears
             // a reference and shifts another in the same record.
             EXPECT_EQ(-1, f.Governments().m_table[1].m_diplomatLevel);
             EXPECT_EQ(2, f.Governments().m_table[1].m_spyLevel);
             EXPECT_EQ(1, f.Governments().m_table[0].m_diplomatLevel);
         }},
        {"government 0 deleted", WMU_ENTRYDELETED, tag::GOVT, 0, 0,
         [](DataSheet& f)
         {
             for (const CGovernmentRecord& g : f.Governments().m_table)
                 EXPECT_EQ((std::vector<CGovernmentRecord::Relation>{{11, -12}, {21, -22}}), g.m_relations);
         }},
        {"government added", WMU_ENTRYADDED, tag::GOVT, 3, 0,
         [](DataSheet& f)
         {
             for (const CGovernmentRecord& g : f.Governments().m_table)
             {
                 // An assertion that ends the check here, because m_relations[3] below would be
                 // out of range if no relation had been added.
                 ASSERT_EQ(4, g.GetRelationCount());
                 EXPECT_EQ((CGovernmentRecord::Relation{21, -22}), g.m_relations[2]);
                 EXPECT_EQ((CGovernmentRecord::Relation{0, 0}), g.m_relations[3]);
             }
         }},
        {"good 0 deleted", WMU_ENTRYDELETED, tag::GOOD, 0, 0,
         [](DataSheet& f)
         {
             // The money resource was good 1 and follows that good to its new number 0.
             EXPECT_EQ(0, f.Rules().Record().m_defaultMoneyResource);
             for (const CTerrainRecord& t : f.Terrains().m_table)
             {
                 EXPECT_EQ(2, t.GetGoodCount());
                 // The goods bits were 1, 0, 1. Without the first they are 0, 1, so the allowed
                 // good 2 is now good 1.
                 EXPECT_TRUE(!t.IsGoodAllowed(0) && t.IsGoodAllowed(1)); // old bits 1 and 2
             }
         }},
        {"the money good deleted", WMU_ENTRYDELETED, tag::GOOD, 1, 0,
         [](DataSheet& f)
         {
             EXPECT_EQ(-1, f.Rules().Record().m_defaultMoneyResource);
             // Removing the middle bit of 1, 0, 1 leaves 1, 1: the old good 2 moves next to good
             // 0.
             for (const CTerrainRecord& t : f.Terrains().m_table)
                 EXPECT_TRUE(t.IsGoodAllowed(0) && t.IsGoodAllowed(1) && t.GetGoodCount() == 2);
         }},
        {"good added", WMU_ENTRYADDED, tag::GOOD, 3, 0,
         [](DataSheet& f)
         {
             for (const CTerrainRecord& t : f.Terrains().m_table)
             {
                 EXPECT_EQ(4, t.GetGoodCount());
                 // The old bits keep their places and the new good starts as not allowed.
                 EXPECT_TRUE(t.IsGoodAllowed(0) && !t.IsGoodAllowed(1) && t.IsGoodAllowed(2) &&
                             !t.IsGoodAllowed(3));
             }
         }},
        {"difficulty 2 deleted", WMU_ENTRYDELETED, tag::DIFF, 2, 0,
         [](DataSheet& f) { EXPECT_EQ(-1, f.Rules().Record().m_defaultDifficulty); }},
        {"difficulty 0 deleted", WMU_ENTRYDELETED, tag::DIFF, 0, 0,
         [](DataSheet& f) { EXPECT_EQ(1, f.Rules().Record().m_defaultDifficulty); }},
        {"unit 4 deleted", WMU_ENTRYDELETED, tag::PRTO, 4, 0,
         [](DataSheet& f) {
             // The army unit loses its reference and units 5 to 9 each move down by one.
             EXPECT_EQ((std::vector<std::int32_t>{0, 1, 2, 3, -1, 4, 5, 6, 7, 8}),
                       UnitRefs(f.Rules().Record()));
         }},
        {"unit 9 becomes a sea unit", WMU_UNITCLASSCHANGED, tag::PRTO, 9, 1,
         [](DataSheet& f) { EXPECT_EQ(-1, f.Rules().Record().m_flagUnit); }},
        {"the barbarian ship becomes a land unit", WMU_UNITCLASSCHANGED, tag::PRTO, 2, 0,
         [](DataSheet& f) { EXPECT_EQ(-1, f.Rules().Record().m_barbarianSeaUnit); }},
        {"the barbarian ship stays at sea", WMU_UNITCLASSCHANGED, tag::PRTO, 2, 1,
         [](DataSheet& f) { EXPECT_EQ(2, f.Rules().Record().m_barbarianSeaUnit); }},
        {"the captured and army units take any class", WMU_UNITCLASSCHANGED, tag::PRTO, 6, 2,
         [](DataSheet& f)
         {
             EXPECT_EQ(6, f.Rules().Record().m_capturedUnit);
             // A row carries a single notice, so the one for the army unit is sent by hand. Its
             // data is class 2, an air unit, as in the row itself.
             CDataRequest r(tag::PRTO, std::intptr_t{2}, 4);
             EXPECT_EQ(0, f.sheet.QueryPages(WMU_UNITCLASSCHANGED, &r));
             EXPECT_EQ(4, f.Rules().Record().m_armyUnit);
         }},
        {"starting unit 1 becomes an air unit", WMU_UNITCLASSCHANGED, tag::PRTO, 7, 2,
         [](DataSheet& f) {
             // Only the reference to unit 7 is cleared. The unit still exists, so 8 and 9 keep
             // their numbers, unlike after a deletion.
             EXPECT_EQ((std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, -1, 8, 9}),
                       UnitRefs(f.Rules().Record()));
         }},
        {"worker job 3 deleted", WMU_ENTRYDELETED, tag::TFRM, 3, 0,
         [jobs](DataSheet& f) { EXPECT_EQ(Shift(jobs, 3), Column(f, &CTerrainRecord::m_workerJob)); }},
        {"terrain 5 deleted", WMU_ENTRYDELETED, tag::TERR, 5, 0,
         [pollution](DataSheet& f)
         { EXPECT_EQ(Shift(pollution, 5), Column(f, &CTerrainRecord::m_pollutionResult)); }},
        {"part count lowered under the selected part", WMU_PARTCOUNTCHANGED, tag::RULE, -1, 2,
         [](DataSheet& f) { EXPECT_EQ(1, f.Rules().GetSelectedPart()); }},
        {"part count to none", WMU_PARTCOUNTCHANGED, tag::RULE, -1, 0,
         [](DataSheet& f) { EXPECT_EQ(-1, f.Rules().GetSelectedPart()); }},
        {"part count above the selected part", WMU_PARTCOUNTCHANGED, tag::RULE, -1, 5,
         [](DataSheet& f) { EXPECT_EQ(3, f.Rules().GetSelectedPart()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DataSheet f;
        // Gives the part count rows a known selection. The selection counts from 0 and is held to
        // the last part: from 3, a count of 2 gives 1, a count of 0 gives -1 for none, and a count
        // of 5 leaves 3.
        f.Rules().SelectPart(3);
        // A notice is answered by no page.
        EXPECT_EQ(0, f.Notice(c.code, c.tag, c.index, c.data));
        c.check(f);
    }
    // The deletion of an entry that none of them refers to changes nothing.
    DataSheet f;
    const std::uint32_t four = RULESEC_GOOD | RULESEC_GOVT | RULESEC_RULE | RULESEC_TERR;
    // Taken before the notice, so comparing the written sections afterwards covers the saved
    // fields of the four pages without naming them one by one.
    const std::vector<std::uint8_t> before = f.Written(four);
    EXPECT_EQ(0, f.Notice(WMU_ENTRYDELETED, tag::CTZN, 0));
    EXPECT_EQ(before, f.Written(four));
}
