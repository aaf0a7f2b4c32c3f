// The citizens, culture, difficulty, eras, espionage and experience pages as data owners,
// without any window: the requests each answers for its tag, the indices outside the table,
// and the notices of deleted entries.
#include "CitizenRecord.h"
#include "CultureRecord.h"
#include "DifficultyRecord.h"
#include "EraRecord.h"
#include "EspionageRecord.h"
#include "ExperienceRecord.h"
#include "PropPageCitizens.h"
#include "PropPageCulture.h"
#include "PropPageDifficulty.h"
#include "PropPageEras.h"
#include "PropPageEspionage.h"
#include "PropPageExperience.h"
#include "PropSheetRules.h"
#include "RulesTestSupport.h"

#include <gtest/gtest.h>

using namespace rules_test;

namespace
{
// One section of n records of the record class, named N0.., with a reference field at 3 + i
// where the record has one (citizens: the prerequisite technology).
template <class Record> SectionBytes Section(std::uint32_t t, int n)
{
    std::vector<Record> records(static_cast<std::size_t>(n));
    CByteStream body;
    for (int i = 0; i < n; ++i)
    {
        Record& r = records[static_cast<std::size_t>(i)];
        // The requires test depends on the template parameter, so a record class without
        // SetDefaults drops the call instead of failing to compile. The prerequisite below is
        // handled the same way.
        if constexpr (requires { r.SetDefaults(); })
            r.SetDefaults();
        r.m_name.SetText("N" + std::to_string(i));
        // Three citizens get the prerequisites 3, 4 and 5, the values the deletion cases start
        // from.
        if constexpr (requires { r.m_prerequisite; })
            r.m_prerequisite = 3 + i;
        r.Write(body);
    }
    // The record bytes are appended unchanged after what the constructor wrote, so r.Write has to
    // supply everything that belongs to a record.
    SectionBytes s(t, n);
    s.bytes.insert(s.bytes.end(), body.Data().begin(), body.Data().end());
    return s;
}

struct Owner
{
    std::uint32_t tag;
    int count;
    // The address of entry i of the page's table.
    std::function<const void*(CPropSheetRules&, int)> entry;
};

// The order matters: the deletion test cuts the citizens off the front and compares the rest with
// what the sheet writes. The counts must match those in Owners().
std::vector<std::uint8_t> AllSix()
{
    return Join({Section<CCitizenRecord>(tag::CTZN, 3), Section<CCultureRecord>(tag::CULT, 5),
                 Section<CDifficultyRecord>(tag::DIFF, 8), Section<CEraRecord>(tag::ERAS, 4),
                 Section<CEspionageRecord>(tag::ESPN, 9), Section<CExperienceRecord>(tag::EXPR, 4)});
}

// The static table is built once, so the returned reference stays valid. Each accessor uses at(),
// which throws on a bad index, so callers pass only indices inside the table.
const std::vector<Owner>& Owners()
{
    static const std::vector<Owner> owners = {
        {tag::CTZN, 3, [](CPropSheetRules& s, int i) -> const void* { return &s.Citizens().m_table.at(i); }},
        {tag::CULT, 5, [](CPropSheetRules& s, int i) -> const void* { return &s.Culture().m_table.at(i); }},
        {tag::DIFF, 8,
         [](CPropSheetRules& s, int i) -> const void* { return &s.Difficulty().m_table.at(i); }},
        {tag::ERAS, 4, [](CPropSheetRules& s, int i) -> const void* { return &s.Eras().m_table.at(i); }},
        {tag::ESPN, 9, [](CPropSheetRules& s, int i) -> const void* { return &s.Espionage().m_table.at(i); }},
        {tag::EXPR, 4,
         [](CPropSheetRules& s, int i) -> const void* { return &s.Experience().m_table.at(i); }},
    };
    return owners;
}
} // namespace

TEST(RulesPagesRequests, EachPageAnswersForItsOwnTag)
{
    CPropSheetRules sheet;
    CByteStream in(AllSix());
    ASSERT_TRUE(sheet.ReadSections(in, SectionMask(), CVersionRecord()));
    for (const Owner& o : Owners())
    {
        SCOPED_TRACE(TagToString(o.tag));
        // No table has this count, so a request that leaves the value unset cannot pass by chance.
        int count = -5;
        CDataRequest countRequest(o.tag, &count);
        EXPECT_EQ(1, sheet.QueryPages(WMU_GETCOUNT, &countRequest));
        EXPECT_EQ(o.count, count);

        std::vector<std::string> expected;
        for (int i = 0; i < o.count; ++i)
            expected.push_back("N" + std::to_string(i));
        for (UINT code : {WMU_FILLCOMBO, WMU_FILLLIST})
        {
            // A new sink for each code keeps the names of the combo fill out of the list fill.
            RecordedItems names;
            CDataRequest fill(o.tag, static_cast<IItemSink*>(&names));
            EXPECT_EQ(1, sheet.QueryPages(code, &fill));
            EXPECT_EQ(expected, names.Texts());
        }

        // Inside the table: the entry and its name; outside: no answer, the out value untouched.
        struct Index
        {
            int index;
            bool answered;
        };
        // For the three citizens, 0 and 2 are answered, while -1, 3 and 1073741824 are refused.
        for (Index ix : {Index{0, true}, Index{o.count - 1, true}, Index{-1, false}, Index{o.count, false},
                         Index{1 << 30, false}})
        {
            SCOPED_TRACE(ix.index);
            void* entry = nullptr;
            CDataRequest getEntry(o.tag, static_cast<void*>(&entry), ix.index);
            EXPECT_EQ(ix.answered ? 1 : 0, sheet.QueryPages(WMU_GETENTRY, &getEntry));
            // The conditional calls the accessor only for answered indices, so at() never sees a
            // bad one. Comparing addresses shows that the page hands out its own table entry, not
            // a copy.
            EXPECT_EQ(ix.answered ? o.entry(sheet, ix.index) : nullptr, entry);
            std::string name = "untouched";
            CDataRequest getName(o.tag, static_cast<void*>(&name), ix.index);
            EXPECT_EQ(ix.answered ? 1 : 0, sheet.QueryPages(WMU_GETNAME, &getName));
            EXPECT_EQ(ix.answered ? "N" + std::to_string(ix.index) : std::string("untouched"), name);
        }
    }
    // A tag that no page holds.
    int count = 0;
    CDataRequest none(tag::TILE, &count);
    EXPECT_EQ(0, sheet.QueryPages(WMU_GETCOUNT, &none));
}

TEST(RulesPagesRequests, DeletedEntriesRenumberOnlyTheReferencesOfTheirTag)
{
    // Citizens refer to technologies (3, 4, 5); nothing else on these pages holds a reference.
    struct Case
    {
        std::uint32_t tag;
        int deleted;
        std::vector<std::int32_t> prerequisites;
    };
    // Deleting technology 4 from 3, 4, 5 keeps 3, turns the match into -1 and lowers 5 to 4.
    // Deleting 0 lowers all three, and 9 lies above them all. The same numbers under other tags
    // change nothing.
    const Case cases[] = {
        {tag::TECH, 4, {3, -1, 4}}, {tag::TECH, 0, {2, 3, 4}}, {tag::TECH, 9, {3, 4, 5}},
        {tag::CTZN, 0, {3, 4, 5}},  {tag::ERAS, 1, {3, 4, 5}}, {tag::CULT, 0, {3, 4, 5}},
        {tag::DIFF, 2, {3, 4, 5}},  {tag::ESPN, 0, {3, 4, 5}}, {tag::EXPR, 3, {3, 4, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(TagToString(c.tag) + " " + std::to_string(c.deleted));
        // The notice changes the records in place, so each case needs a freshly read sheet.
        CPropSheetRules sheet;
        const std::vector<std::uint8_t> bytes = AllSix();
        CByteStream in(bytes);
        ASSERT_TRUE(sheet.ReadSections(in, SectionMask(), CVersionRecord()));
        CDataRequest notice(c.tag, nullptr, c.deleted);
        // Zero is expected even where the citizens were renumbered: a notice does its work without
        // counting as answered.
        EXPECT_EQ(0, sheet.QueryPages(WMU_ENTRYDELETED, &notice));
        std::vector<std::int32_t> prerequisites;
        // All three citizens remain even after the CTZN notice, so the notice itself does not
        // erase the entry from the table.
        for (const CCitizenRecord& r : sheet.Citizens().m_table)
            prerequisites.push_back(r.m_prerequisite);
        EXPECT_EQ(c.prerequisites, prerequisites);
        // Nothing else moved: writing gives the bytes read but for the citizens.
        CByteStream out;
        // Citizens are left out of the mask because the first two TECH cases change their bytes.
        SectionMask m = SectionMask::None();
        m.Rules() = RULESEC_CULT | RULESEC_DIFF | RULESEC_ERAS | RULESEC_ESPN | RULESEC_EXPR;
        sheet.WriteSections(out, m);
        // Built again only for its length, which tells where the second section starts in the
        // input.
        const SectionBytes ctzn = Section<CCitizenRecord>(tag::CTZN, 3);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(ctzn.bytes.size()),
                                            bytes.end()),
                  out.Data());
    }
}
