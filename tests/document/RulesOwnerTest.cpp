// The rules sheet as the document's owner of the rules: the loader's three answers of its
// section reader, the requests the dispatcher answers from the pages, and a deletion on a page
// that renumbers the map's and the scenario data's references with no window shown.
#include "AppContext.h"
#include "CodePage.h"
#include "GoodRecord.h"
#include "PropPageRaces.h"
#include "PropPageUnits.h"
#include "Record.h"
#include "RulesQuery.h"
#include "RulesRecord.h"
#include "RulesSheetOwner.h"
#include "ScenarioFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr int kTabRaces = 1;
constexpr int kTabUnits = 14;

void WriteFlavors(CByteStream& f, std::int32_t version)
{
    f.WriteU32(tag::FLAV);
    f.WriteI32(version);
    f.WriteI32(0); // no flavors
}
} // namespace

TEST(RulesOwner, ReadsItsRunsAndAnswersAsEveryOwnerDoes)
{
    // GOOD, a map section, FLAV, GOOD again (the later one wins), then a flavor table of
    // another version.
    CByteStream f;
    WriteSectionHeader(f, tag::GOOD, 1);
    CGoodRecord().Write(f);
    const std::uint64_t tile = f.Tell();
    WriteSectionHeader(f, tag::TILE, 0);
    const std::uint64_t flavors = f.Tell();
    WriteFlavors(f, 1);
    WriteSectionHeader(f, tag::GOOD, 2);
    CGoodRecord().Write(f);
    CGoodRecord().Write(f);
    const std::uint64_t other = f.Tell();
    WriteFlavors(f, 2);

    CPropSheetRules sheet;
    CRulesSheetOwner owner(sheet);
    const CVersionRecord version;
    f.Seek(0);
    EXPECT_EQ(owner.ReadSections(f, SectionMask(), version), 0); // the map section is not its own
    EXPECT_EQ(f.Tell(), tile);
    EXPECT_EQ(owner.GetLoadedBits(), std::uint32_t(RULESEC_GOOD));

    // A flavor table outside the mask is left for the caller, unread.
    f.Seek(flavors);
    SectionMask noFlavors;
    noFlavors.Rules() = RULESEC_ALL & ~std::uint32_t(RULESEC_FLAV);
    EXPECT_EQ(owner.ReadSections(f, noFlavors, version), 0);
    EXPECT_EQ(f.Tell(), flavors);

    // Selected, the run goes on past it up to the table it cannot read, which stays unread.
    EXPECT_EQ(owner.ReadSections(f, SectionMask(), version), 2);
    EXPECT_EQ(f.Tell(), other);
    EXPECT_EQ(owner.GetLoadedBits(), std::uint32_t(RULESEC_GOOD | RULESEC_FLAV));
    int goods = 0;
    CDataRequest count(tag::GOOD, &goods);
    EXPECT_EQ(sheet.QueryPages(WMU_GETCOUNT, &count), 1);
    EXPECT_EQ(goods, 2);

    // At the end of the file: 1.
    CByteStream end(std::vector<std::uint8_t>(f.Data().begin(), f.Data().begin() + static_cast<long>(other)));
    end.Seek(flavors);
    EXPECT_EQ(owner.ReadSections(end, SectionMask(), version), 1);

    SectionMask clear = SectionMask::None();
    clear.Rules() = RULESEC_GOOD;
    owner.ClearLoadedBits(clear);
    EXPECT_EQ(owner.GetLoadedBits(), std::uint32_t(RULESEC_FLAV));
}

namespace
{
class RulesOwnerDocument : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vornedit-rules-owner-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        AppContext() = CAppContext();
        AppContext().m_strZarrowPath = m_dir.string();
        WriteFileBytes((m_dir / "zarrow.qrz").string(), MakeScenarioRulesFile());
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
        AppContext() = CAppContext();
    }
    fs::path m_dir;
};
} // namespace

TEST_F(RulesOwnerDocument, TheDispatcherAsksThePagesFirstUnlessTheRulesAsk)
{
    CVornEditDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(rules_query::Count(doc, tag::GOOD), 3);
    EXPECT_EQ(rules_query::Count(doc, tag::PRTO), 3);
    EXPECT_EQ(rules_query::Count(doc, tag::TERR), 14);
    EXPECT_EQ(rules_query::Count(doc, tag::TECH), 1);
    EXPECT_EQ(rules_query::Count(doc, tag::CTZN), 0); // not in the file
    const auto* rules = rules_query::Entry<CRulesRecord>(doc, tag::RULE, -1);
    ASSERT_TRUE(rules); // the one record of the basic rules, whatever the index
    EXPECT_EQ(rules, rules_query::Entry<CRulesRecord>(doc, tag::RULE, 0));
    EXPECT_EQ(rules->m_startingUnit1, 0);
    EXPECT_EQ(rules_query::Entry<CGoodRecord>(doc, tag::GOOD, 3), nullptr);

    // Names are UI text.
    auto* good = const_cast<CGoodRecord*>(rules_query::Entry<CGoodRecord>(doc, tag::GOOD, 1));
    ASSERT_TRUE(good);
    good->m_name.SetText(sys::Utf8ToCodePage("马"));
    EXPECT_EQ(rules_query::Name(doc, tag::GOOD, 1), "马");

    // The rules' own requests are not offered to the pages again; the version is answered.
    int n = 0;
    CDataRequest again(tag::GOOD, &n);
    EXPECT_EQ(doc.DataRequest(WMU_GETCOUNT, &again, DRQ_RULES), 0);
    EXPECT_EQ(n, 0);
    CDataRequest version(tag::VERS, &n);
    EXPECT_EQ(doc.DataRequest(WMU_GETCOUNT, &version, DRQ_RULES), 1);
    EXPECT_EQ(n, 1);
}

TEST_F(RulesOwnerDocument, ADeletionOnAPageRenumbersTheMapAndThePlayersWithoutAWindow)
{
    CVornEditDoc doc;
    BuildSampleScenario(doc);
    CPropSheetRules& sheet = doc.GetRulesSheet();
    ASSERT_FALSE(sheet.GetSafeHwnd());
    std::vector<int> types;
    for (const CUnitStack& s : doc.GetMap().m_unitStacks)
        for (const CMapUnitRecord& u : s)
            types.push_back(u.m_unitType);
    ASSERT_EQ(types, (std::vector<int>{0, 2, 0, 1}));

    // What a page's delete does after removing its entry: the notice to its siblings.
    auto& units = static_cast<CPropPageUnits&>(sheet.Page(kTabUnits));
    units.m_table.erase(units.m_table.begin());
    CDataRequest unitGone(tag::PRTO, nullptr, 0);
    EXPECT_EQ(units.QuerySiblings(WMU_ENTRYDELETED, reinterpret_cast<LPARAM>(&unitGone)), 0);
    types.clear();
    for (const CUnitStack& s : doc.GetMap().m_unitStacks)
        for (const CMapUnitRecord& u : s)
            types.push_back(u.m_unitType);
    EXPECT_EQ(types, (std::vector<int>{1, 0}));
    // The basic rules' starting unit pointed at the deleted type: none now.
    const auto* rules = rules_query::Entry<CRulesRecord>(doc, tag::RULE, 0);
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->m_startingUnit1, -1);

    // A race: a player of the deleted race takes any race, a later race moves down.
    auto& races = static_cast<CPropPageRaces&>(sheet.Page(kTabRaces));
    races.m_table.resize(3);
    CScenarioData::PlayerList& players = doc.GetScenarioData().GetPlayers();
    ASSERT_GE(players.size(), 2u);
    players[0].m_race = 0;
    players[1].m_race = 2;
    races.m_table.erase(races.m_table.begin());
    CDataRequest raceGone(tag::RACE, nullptr, 0);
    races.QuerySiblings(WMU_ENTRYDELETED, reinterpret_cast<LPARAM>(&raceGone));
    EXPECT_EQ(players[0].m_race, CPlayerRecord::kAnyRace);
    EXPECT_EQ(players[1].m_race, 1);
}
