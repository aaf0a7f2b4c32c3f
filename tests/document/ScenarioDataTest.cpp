// Scenario data: player lists from the rules, the GAME and LEAD sections, reference checks and
// the data requests, with a fake document that answers for the rules and the map.
#include "ScenarioData.h"
#include "AppContext.h"
#include "ComboBoxEx.h"
#include "IndexedImage.h"
#include "ListBox.h"
#include "RulesRecord.h"
#include "ScenarioMap.h"
#include "ScriptedDriver.h"
#include "VersionRecord.h"

#include "ArtWriter.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QListWidget>

#include <algorithm>
#include <filesystem>
#include <map>

#include <unistd.h>

namespace
{
// Plays the document for CScenarioData: a test fills the public fields, and the scenario data then
// reads them through its data requests. An answered request returns 1 and writes through the
// request's pointer; an unanswered one returns 0 and leaves the caller's variable as it was, so
// the tests can cover a rules or map part that does not answer.
class CFakeDoc : public IDataRequestTarget
{
public:
    int DataRequest(UINT code, CDataRequest* r, int asker) override
    {
        // Checked on each request, so a call that names another asker fails whichever test happens
        // to raise it.
        EXPECT_EQ(asker, DRQ_SCENARIO);
        ++calls[code];
        const std::uint32_t t = r->GetTag();
        switch (code)
        {
        case WMU_GETENTRY:
            if (t == tag::RULE && hasRules && r->GetIndex() == 0) // a valid index of the single record
                *r->GetDataPtr<void*>() = &rules;
            else if (t == tag::WMAP && map)
                *r->GetDataPtr<void*>() = map;
            else
                return 0;
            return 1;
        case WMU_GETDEFAULT:
            // A negative defaultGovernment stands for rules without a default: the request goes
            // unanswered and a new player keeps government -1.
            if (t != tag::GOVT || defaultGovernment < 0)
                return 0;
            *r->GetDataPtr<int>() = defaultGovernment;
            return 1;
        case WMU_GETCOUNT:
            // A section absent from counts is unanswered, which differs from a count of 0. The
            // lookup uses count() first because operator[] would insert a zero entry and make the
            // next request for that tag succeed.
            if (!counts.count(t))
                return 0;
            *r->GetDataPtr<int>() = counts[t];
            return 1;
        case WMU_GETNAME:
            if (t != tag::RACE)
                return 0;
            *r->GetDataPtr<std::string>() = "Race" + std::to_string(r->GetIndex());
            return 1;
        case WMU_GAMERESET:
            // Keeps the address, not a copy, so a test can compare it with &GetGame() and see that
            // the notice carried the live record.
            lastReset = r->GetDataPtr<CGameRecord>();
            return 1;
        default:
            return 0;
        }
    }

    bool hasRules = false;
    CRulesRecord rules;
    int defaultGovernment = -1;
    std::map<std::uint32_t, int> counts;
    CScenarioMap* map = nullptr;
    CGameRecord* lastReset = nullptr;
    std::map<UINT, int> calls;
};

// Ties scenario data to its own fake document. The document is declared first, so it is destroyed
// last and the pointer given to SetDocument stays valid for the whole life of the data.
struct Fixture
{
    Fixture() { data.SetDocument(&doc); }
    CFakeDoc doc;
    CScenarioData data;
};

// Sends one request straight to the scenario data and returns its answer. Depending on the code,
// the value is a plain number or the address of the caller's variable cast to an integer; results
// come back through that address, since the request itself is gone on return. Index -1 means that
// no entry is named.
int Ask(CScenarioData& d, UINT code, std::uint32_t t, std::intptr_t value, int index = -1)
{
    CDataRequest r(t, value, index);
    return d.OnDataRequest(code, &r);
}

// A box as the data of a fill request: its sink, not the box itself.
std::intptr_t Sink(IItemSink& box)
{
    // The parameter has already converted the box to its IItemSink base, so this is the address of
    // that base. Casting a pointer to the box itself could give a different address, and the
    // receiver would then read the wrong object.
    return reinterpret_cast<std::intptr_t>(&box);
}

// Makes a player with the four fields that refer to rules entries; the rest keep their constructed
// values. Among races, -3 is "any race", and the tests below expect -2 to pass through checks and
// renumbering unchanged.
CPlayerRecord Player(int race, int government = 0, int era = 0, int difficulty = 0)
{
    CPlayerRecord p;
    p.m_race = race;
    p.m_government = government;
    p.m_era = era;
    p.m_difficulty = difficulty;
    return p;
}
} // namespace

TEST(ScenarioData, NewPlayersTakeTheRulesDefaults)
{
    struct Case
    {
        bool rules;
        int treasury, unit1, unit2, government;
        int expTreasury;
        // A start unit lists its count before its type: {1, 3} is one unit of type 3. SetStartUnit
        // takes them the other way round, after the slot.
        std::vector<CPlayerRecord::StartUnit> expUnits;
    };
    // The first row sets a treasury and units but withholds the rules record, so the players must
    // get 0 and no units. The treasury is bounded to 0..1000000: 2000000 becomes 1000000 and -5
    // becomes 0. A starting unit of -1 adds no entry, so {-1, 7} leaves a single unit of type 7.
    const Case cases[] = {
        {false, 500, 3, 4, -1, 0, {}},
        {true, 250, 3, 4, 2, 250, {{1, 3}, {1, 4}}},
        {true, 2000000, -1, 7, 0, 1000000, {{1, 7}}},
        {true, -5, 6, -1, 1, 0, {{1, 6}}},
        {true, 10, -1, -1, -1, 10, {}},
    };
    for (const Case& c : cases)
    {
        Fixture f;
        f.doc.hasRules = c.rules;
        f.doc.rules.m_startingTreasury = c.treasury;
        f.doc.rules.m_startingUnit1 = c.unit1;
        f.doc.rules.m_startingUnit2 = c.unit2;
        f.doc.defaultGovernment = c.government;
        f.data.ResizePlayers(3, true);
        ASSERT_EQ(f.data.GetPlayerCount(), 3);
        for (int i = 0; i < 3; ++i)
        {
            const CPlayerRecord& p = f.data.GetPlayers()[i];
            EXPECT_EQ(p.m_human, i == 0 ? 1 : 0);
            EXPECT_EQ(p.m_treasury, c.expTreasury);
            EXPECT_EQ(p.m_government, c.government);
            EXPECT_EQ(p.m_startUnits, c.expUnits);
            EXPECT_EQ(p.m_race, CPlayerRecord::kAnyRace);
        }
    }
}

TEST(ScenarioData, ResizeKeepsExistingPlayersAndBoundsTheCount)
{
    Fixture f;
    f.data.ResizePlayers(8, true);
    for (int i = 0; i < 8; ++i)
        f.data.GetPlayers()[i].m_treasury = 100 + i;
    // The three players cut here are gone for good. Growing back to 8 makes new ones, and as this
    // document has no rules record their treasury is 0, not the earlier 105 to 107.
    f.data.ResizePlayers(5, false);
    f.data.ResizePlayers(8, false);
    for (int i = 0; i < 8; ++i)
    {
        const CPlayerRecord& p = f.data.GetPlayers()[i];
        EXPECT_EQ(p.m_treasury, i < 5 ? 100 + i : 0) << i;
        EXPECT_EQ(p.m_human, i == 0 ? 1 : 0) << i;
    }
    // A second human is planted so that the next call has something to undo: with true as its
    // second argument, ResizePlayers makes player 0 the one human again, also among players that
    // were already there.
    f.data.GetPlayers()[3].m_human = 1;
    f.data.ResizePlayers(4, true);
    int humans = 0;
    for (const CPlayerRecord& p : f.data.GetPlayers())
        humans += p.m_human;
    EXPECT_EQ(humans, 1);
    EXPECT_EQ(f.data.GetPlayers()[0].m_human, 1);
    // Counts out of range are bounded, not refused: 40 gives 31 players and -2 gives none.
    f.data.ResizePlayers(40, false);
    EXPECT_EQ(f.data.GetPlayerCount(), 31);
    f.data.ResizePlayers(-2, false);
    EXPECT_EQ(f.data.GetPlayerCount(), 0);

    // The same on a list of the caller's (the Players page's copies).
    CScenarioData::PlayerList copies(2);
    copies[1].m_race = 9;
    // The new size travels in the request's index and the list in its data. The document's own
    // list, emptied just before, must still be empty afterwards.
    EXPECT_EQ(Ask(f.data, WMU_RESIZEPLAYERS, tag::LEAD, reinterpret_cast<std::intptr_t>(&copies), 4), 1);
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[1].m_race, 9);
    EXPECT_EQ(f.data.GetPlayerCount(), 0);
    // Here too the index is the count. The answer is 0 although the list does change to 6 players,
    // so a 0 from this request does not mean that nothing was done.
    EXPECT_EQ(Ask(f.data, WMU_SETPLAYERCOUNT, tag::WMAP, 0, 6), 0);
    EXPECT_EQ(f.data.GetPlayerCount(), 6);
}

TEST(ScenarioData, NewScenarioAndResetGame)
{
    Fixture f;
    CScenarioMap map;
    // The number of players of a new scenario comes from the map, which the scenario data gets by
    // asking the document for the WMAP entry.
    map.m_playerCount = 6;
    f.doc.map = &map;
    // Values unlike the defaults, so the checks below can tell a reset record from an untouched
    // one.
    f.data.GetGame().m_startYear = 33;
    f.data.GetGame().SetRaceListCount(2);
    f.data.NewScenario();
    EXPECT_EQ(f.data.GetPlayerCount(), 6);
    EXPECT_EQ(f.data.GetGame().m_startYear, -4000);
    EXPECT_EQ(f.data.GetGame().GetRaceListCount(), 0);
    EXPECT_EQ(f.doc.lastReset, &f.data.GetGame());

    // Cleared so that the last check proves a notice from ResetGame itself and not the one left
    // over from NewScenario.
    f.doc.lastReset = nullptr;
    f.data.GetGame().m_debugMode = 1;
    f.data.ResetGame();
    EXPECT_EQ(f.data.GetGame().m_debugMode, 0);
    EXPECT_EQ(f.doc.lastReset, &f.data.GetGame());
}

TEST(ScenarioData, SectionsRoundTripWithMasks)
{
    Fixture src;
    src.data.ResizePlayers(3, true);
    src.data.GetPlayers()[2].m_leaderName.SetText("Tove");
    src.data.GetPlayers()[1].SetTechCount(2);
    src.data.GetGame().m_startYear = 250;
    src.data.GetGame().SetRaceListCount(1);
    // The scenario kind is shared by the whole application. It is 1 while the source is written
    // and reaches the file as m_gamebase 1, then goes back to 0 so that the read alone can be what
    // sets it to 1 again.
    AppContext().m_nScenarioKind = 1;
    CByteStream file;
    src.data.WriteSections(file, SectionMask());
    const std::uint64_t written = file.Size();
    // A foreign section ends the run: the reader answers 0 and leaves the stream on that section's
    // tag, at the offset kept in written, where another owner can take over.
    WriteSectionHeader(file, tag::TILE, 0); // somebody else's section follows

    AppContext().m_nScenarioKind = 0;
    Fixture dst;
    // Seven players where the file has three: reading must replace the list, not merge into it.
    dst.data.ResizePlayers(7, true);
    CVersionRecord version;
    file.Seek(0);
    EXPECT_EQ(dst.data.ReadSections(file, SectionMask(), version), 0);
    EXPECT_EQ(file.Tell(), written);
    EXPECT_EQ(dst.data.GetPlayers(), src.data.GetPlayers());
    EXPECT_TRUE(dst.data.GetGame().IsEqual(src.data.GetGame()));
    EXPECT_EQ(dst.data.GetGame().m_gamebase, 1);
    EXPECT_EQ(AppContext().m_nScenarioKind, 1); // a fantasy scenario switches the kind
    EXPECT_EQ(dst.doc.lastReset, &dst.data.GetGame());
    EXPECT_TRUE(dst.data.IsSectionLoaded(SCENSEC_GAME));
    EXPECT_TRUE(dst.data.IsSectionLoaded(SCENSEC_LEAD));
    EXPECT_EQ(dst.data.GetLoadedBits(), SCENSEC_ALL);

    // Only GAME selected: LEAD is left for the next owner.
    SectionMask onlyGame = SectionMask::None();
    onlyGame.Scenario() = SCENSEC_GAME;
    // Empties the record of loaded sections, so that the bits checked after the next read can come
    // from that read alone.
    dst.data.ClearLoadedBits(SectionMask());
    EXPECT_EQ(dst.data.GetLoadedBits(), 0u);
    file.Seek(0);
    EXPECT_EQ(dst.data.ReadSections(file, onlyGame, version), 0);
    std::uint32_t next = 0;
    ASSERT_TRUE(file.PeekU32(next));
    EXPECT_EQ(next, tag::LEAD);
    EXPECT_EQ(dst.data.GetLoadedBits(), SCENSEC_GAME);

    // Writing only LEAD; reading at the end of the file reports it.
    CByteStream lead;
    SectionMask onlyLead = SectionMask::None();
    onlyLead.Scenario() = SCENSEC_LEAD;
    src.data.WriteSections(lead, onlyLead);
    std::uint32_t first = 0;
    lead.Seek(0);
    ASSERT_TRUE(lead.PeekU32(first));
    EXPECT_EQ(first, tag::LEAD);
    // The answer 1 means that the stream ended after a section that was read; 0, as above, means
    // that a section is waiting which this reader did not take.
    EXPECT_EQ(dst.data.ReadSections(lead, SectionMask(), version), 1);
    // Shared state again: left at 1, it would leak into later tests of the same process.
    AppContext().m_nScenarioKind = 0;
}

// Empty and full lists: no players and an empty playable list; 31 players with 25 start units
// and many free techs each, and a playable list of 31 races.
TEST(ScenarioData, EmptyAndFullListsSaveAndReopenEqual)
{
    for (bool full : {false, true})
    {
        Fixture src;
        if (full)
        {
            src.data.ResizePlayers(CScenarioData::kMaxPlayers, true);
            for (int i = 0; i < CScenarioData::kMaxPlayers; ++i)
            {
                CPlayerRecord& p = src.data.GetPlayers()[i];
                p.m_customData = 1;
                p.m_race = i;
                // The count makes the slots that the loop then fills. Type and count differ by
                // slot and player, so a mix-up shows: for player 2, slot 3 holds 4 units of type
                // 5.
                p.SetStartUnitCount(25);
                for (int u = 0; u < 25; ++u)
                    p.SetStartUnit(u, u + i, 1 + u);
                p.SetTechCount(60);
                for (int t = 0; t < 60; ++t)
                    p.SetTech(t, t);
            }
            CGameRecord& g = src.data.GetGame();
            g.SetRaceListCount(31);
            for (int i = 0; i < 31; ++i)
            {
                g.m_raceIds[i] = i;
                g.m_raceAlliances[i] = i % 5;
            }
        }
        CByteStream file;
        src.data.WriteSections(file, SectionMask());

        Fixture dst;
        // The target starts with players and playable races of its own; in the empty case anything
        // left of them would break the comparison.
        dst.data.ResizePlayers(4, true);
        dst.data.GetGame().SetRaceListCount(2);
        file.Seek(0);
        EXPECT_EQ(dst.data.ReadSections(file, SectionMask(), CVersionRecord()), 1);
        EXPECT_EQ(dst.data.GetPlayers(), src.data.GetPlayers()) << full;
        EXPECT_TRUE(dst.data.GetGame().IsEqual(src.data.GetGame())) << full;
        // Writing the reopened data once more and comparing bytes also catches differences that
        // the records' own comparison might not cover.
        CByteStream again;
        dst.data.WriteSections(again, SectionMask());
        EXPECT_EQ(again.Data(), file.Data()) << full;
    }
}

TEST(ScenarioData, BadSectionCountsAreBounded)
{
    CVersionRecord version;
    // 40 players: 31 are kept, the rest skipped, and the next section still follows.
    {
        CByteStream file;
        // The header's count is backed by 40 real records. The nine beyond the limit still have to
        // be read past, or the next tag would be taken from the middle of a player and the TILE
        // check would fail.
        WriteSectionHeader(file, tag::LEAD, 40);
        for (int i = 0; i < 40; ++i)
            Player(i).Write(file);
        WriteSectionHeader(file, tag::TILE, 0);
        file.Seek(0);
        Fixture f;
        EXPECT_EQ(f.data.ReadSections(file, SectionMask(), version), 0);
        EXPECT_EQ(f.data.GetPlayerCount(), 31);
        EXPECT_EQ(f.data.GetPlayers()[30].m_race, 30);
        std::uint32_t next = 0;
        ASSERT_TRUE(file.PeekU32(next));
        EXPECT_EQ(next, tag::TILE);
    }
    // A huge count with nothing behind it, and GAME sections with 0 and 2 records.
    for (std::int32_t leadCount : {0x7FFFFFFF, -3})
    {
        CByteStream file;
        WriteSectionHeader(file, tag::LEAD, leadCount);
        file.Seek(0);
        Fixture f;
        // Neither a huge nor a negative count may be trusted for sizing the list. The data ends
        // right after the header, so the read reports the end of the stream, and at most one
        // player may result.
        EXPECT_EQ(f.data.ReadSections(file, SectionMask(), version), 1);
        EXPECT_LE(f.data.GetPlayerCount(), 1);
    }
    for (std::int32_t gameCount : {0, 2})
    {
        CByteStream file;
        WriteSectionHeader(file, tag::GAME, gameCount);
        CGameRecord g;
        g.m_startYear = 5;
        for (int i = 0; i < gameCount; ++i)
            g.Write(file);
        WriteSectionHeader(file, tag::TILE, 0);
        file.Seek(0);
        Fixture f;
        f.data.GetGame().m_startYear = 77;
        EXPECT_EQ(f.data.ReadSections(file, SectionMask(), version), 0);
        // A GAME section with no record resets the game to its default year -4000 and does not
        // keep the 77 set above. With two records the year is 5, and the stream must stand behind
        // both of them.
        EXPECT_EQ(f.data.GetGame().m_startYear, gameCount ? 5 : -4000);
        std::uint32_t next = 0;
        ASSERT_TRUE(file.PeekU32(next));
        EXPECT_EQ(next, tag::TILE);
        // Reading a GAME section can switch the application's kind, so it is put back for the
        // tests that follow.
        AppContext().m_nScenarioKind = 0;
    }
}

TEST(ScenarioData, ValidateReferencesMendsWhatTheRulesLack)
{
    Fixture f;
    // Each count is an exclusive upper bound: with 10 unit types, 9 is the last valid index and 10
    // is not.
    f.doc.counts = {{tag::DIFF, 5},  {tag::ERAS, 4},  {tag::GOVT, 3},
                    {tag::PRTO, 10}, {tag::TECH, 20}, {tag::RACE, 10}};
    f.doc.defaultGovernment = 1;
    auto& players = f.data.GetPlayers();
    // The first player sits on the last valid government, era and difficulty and must keep them.
    // The second is one past each: government 3 becomes the default 1, era 4 becomes 0 and
    // difficulty 5 becomes 2. The negative values of the last two are choices of their own and
    // stay.
    players = {Player(3, 2, 3, 4), Player(12, 3, 4, 5), Player(11, 0, 0, -2), Player(-2, -1, 0, 0)};
    players[0].SetStartUnitCount(3);
    players[0].SetStartUnit(0, 9, 2);
    players[0].SetStartUnit(1, 10, 3);
    players[0].SetStartUnit(2, 4, 1);
    // Both players get the same technologies, of which 20 is one too high. It is removed from the
    // second alone, since m_customData is set only there; the start units of the first are mended
    // without that flag.
    for (CPlayerRecord* p : {&players[0], &players[1]})
    {
        p->SetTechCount(3);
        p->SetTech(0, 19);
        p->SetTech(1, 20);
        p->SetTech(2, 2);
    }
    players[1].m_customData = 1;
    CGameRecord& g = f.data.GetGame();
    // Ids and alliances are parallel lists, so removing race 12 must also take its alliance 1 and
    // leave 2 beside race 3.
    g.SetRaceListCount(2);
    g.m_raceIds = {3, 12};
    g.m_raceAlliances = {2, 1};

    f.data.ValidateReferences();
    EXPECT_EQ(g.m_raceIds, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(g.m_raceAlliances, (std::vector<std::int32_t>{2}));
    const std::int32_t races[] = {3, -3, -3, -2}; // 12: removed; 11: not playable
    const std::int32_t governments[] = {2, 1, 0, -1};
    const std::int32_t eras[] = {3, 0, 0, 0};
    const std::int32_t difficulties[] = {4, 2, -2, 0};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(players[i].m_race, races[i]) << i;
        EXPECT_EQ(players[i].m_government, governments[i]) << i;
        EXPECT_EQ(players[i].m_era, eras[i]) << i;
        EXPECT_EQ(players[i].m_difficulty, difficulties[i]) << i;
    }
    EXPECT_EQ(players[0].m_startUnits, (std::vector<CPlayerRecord::StartUnit>{{2, 9}, {1, 4}}));
    EXPECT_EQ(players[0].m_freeTechs, (std::vector<std::int32_t>{19, 20, 2})); // not its own data
    EXPECT_EQ(players[1].m_freeTechs, (std::vector<std::int32_t>{19, 2}));

    // A race index beyond the RACE count goes even when every race is playable.
    g.SetRaceListCount(0);
    players[0].m_race = 10;
    players[1].m_race = 9;
    f.data.ValidateRaces();
    EXPECT_EQ(players[0].m_race, -3);
    EXPECT_EQ(players[1].m_race, 9);
}

TEST(ScenarioData, DeletedEntriesRenumberReferences)
{
    struct Case
    {
        std::uint32_t section;
        int index;
        // A pointer to member lets one loop set and check a different field of the player for each
        // row.
        std::int32_t CPlayerRecord::*field;
        std::vector<std::int32_t> before, after;
    };
    // A reference to the deleted entry takes that field's fallback, a higher one moves down by
    // one, and lower or negative ones stay. Deleting race 2 turns 2 into -3 and 5 into 4. The
    // fallback is -2 for a difficulty, -1 for an era and the document's default for a government.
    // The BLDG row shows that an unrelated section moves nothing.
    const Case cases[] = {
        {tag::RACE, 2, &CPlayerRecord::m_race, {2, 5, 1, -2, -3}, {-3, 4, 1, -2, -3}},
        {tag::DIFF, 1, &CPlayerRecord::m_difficulty, {1, 3, 0, -2}, {-2, 2, 0, -2}},
        {tag::ERAS, 0, &CPlayerRecord::m_era, {0, 2, 1}, {-1, 1, 0}},
        {tag::GOVT, 2, &CPlayerRecord::m_government, {2, 3, 1, -1}, {4, 2, 1, -1}}, // default 4
        {tag::BLDG, 0, &CPlayerRecord::m_race, {0, 1}, {0, 1}},
        {tag::RACE, -1, &CPlayerRecord::m_race, {0, 1, -3}, {0, 1, -3}}, // no entry: nothing moves
    };
    for (const Case& c : cases)
    {
        Fixture f;
        f.doc.defaultGovernment = 4;
        for (std::int32_t v : c.before)
        {
            f.data.GetPlayers().emplace_back();
            f.data.GetPlayers().back().*c.field = v;
        }
        f.data.GetGame().SetRaceListCount(3);
        f.data.GetGame().m_raceIds = {1, 2, 5};
        EXPECT_EQ(Ask(f.data, WMU_ENTRYDELETED, c.section, 0, c.index), 0);
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(f.data.GetPlayers()[i].*c.field, c.after[i]) << TagToString(c.section) << " " << i;
        // The playable list follows race deletions by the same rule, except that the deleted id is
        // dropped: {1, 2, 5} without race 2 is {1, 4}.
        const std::vector<std::int32_t> ids = c.section == tag::RACE && c.index >= 0
                                                  ? std::vector<std::int32_t>{1, 4}
                                                  : std::vector<std::int32_t>{1, 2, 5};
        EXPECT_EQ(f.data.GetGame().m_raceIds, ids);
    }

    Fixture f;
    CPlayerRecord p;
    p.SetTechCount(4);
    for (int i = 0; i < 4; ++i)
        p.SetTech(i, 2 * i); // 0 2 4 6
    p.SetStartUnitCount(3);
    p.SetStartUnit(0, 3, 5);
    p.SetStartUnit(1, 1, 2);
    p.SetStartUnit(2, 7, 4);
    f.data.GetPlayers() = {p};
    // Technology 2 goes and the later ones move down, so 0 2 4 6 becomes 0 3 5. Deleting unit type
    // 3 next drops the five units of that type and turns type 7 into 6, while type 1 keeps its
    // place.
    Ask(f.data, WMU_ENTRYDELETED, tag::TECH, 0, 2);
    Ask(f.data, WMU_ENTRYDELETED, tag::PRTO, 0, 3);
    EXPECT_EQ(f.data.GetPlayers()[0].m_freeTechs, (std::vector<std::int32_t>{0, 3, 5}));
    EXPECT_EQ(f.data.GetPlayers()[0].m_startUnits, (std::vector<CPlayerRecord::StartUnit>{{2, 1}, {4, 6}}));
    // A unit that changes class leaves the start units.
    Ask(f.data, WMU_UNITCLASSCHANGED, tag::PRTO, 0, 6);
    EXPECT_EQ(f.data.GetPlayerCount(), 1);
    // The request's value decides: with 0 both start units remain, with 2 the entry of type 6 is
    // dropped.
    EXPECT_EQ(f.data.GetPlayers()[0].GetStartUnitCount(), 2);
    Ask(f.data, WMU_UNITCLASSCHANGED, tag::PRTO, 2, 6);
    EXPECT_EQ(f.data.GetPlayers()[0].m_startUnits, (std::vector<CPlayerRecord::StartUnit>{{2, 1}}));
}

TEST(ScenarioData, RaceNotifications)
{
    Fixture f;
    CGameRecord& g = f.data.GetGame();
    f.data.GetPlayers() = {Player(1), Player(4), Player(6), Player(-2)};
    g.SetRaceListCount(3);
    g.m_raceIds = {1, 4, 6};
    // A race added to a non-empty list joins it.
    Ask(f.data, WMU_ENTRYADDED, tag::RACE, 0, 8);
    EXPECT_EQ(g.m_raceIds, (std::vector<std::int32_t>{1, 4, 6, 8}));
    // The GAME record lost race 4: its player takes "any race".
    g.RemoveRaceId(4);
    EXPECT_EQ(Ask(f.data, WMU_GAMEREPLACED, tag::GAME, 0), 0);
    EXPECT_EQ(f.data.GetPlayers()[1].m_race, -3);
    EXPECT_EQ(f.data.GetPlayers()[0].m_race, 1);
    // Race 6 moves: players of it take "any race", smaller races grow by one.
    Ask(f.data, WMU_RACEREORDER, tag::RACE, 0, 6);
    // Before the move the list was 1, 6, 8. Race 1 becomes 2, race 6 leaves the list, and 8 lies
    // above the moved one and keeps its number. The player's -2 is not an index and is not raised.
    EXPECT_EQ(f.data.GetPlayers()[0].m_race, 2);
    EXPECT_EQ(f.data.GetPlayers()[2].m_race, -3);
    EXPECT_EQ(f.data.GetPlayers()[3].m_race, -2);
    EXPECT_EQ(g.m_raceIds, (std::vector<std::int32_t>{2, 8}));
}

TEST(ScenarioData, QueriesAboutPlayersAndGame)
{
    Fixture f;
    f.data.GetPlayers() = {Player(-3), Player(7)};
    int count = -1;
    EXPECT_EQ(Ask(f.data, WMU_GETCOUNT, tag::LEAD, reinterpret_cast<std::intptr_t>(&count)), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Ask(f.data, WMU_GETCOUNT, tag::GAME, reinterpret_cast<std::intptr_t>(&count)), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Ask(f.data, WMU_GETCOUNT, tag::RACE, reinterpret_cast<std::intptr_t>(&count)), 0);

    void* entry = nullptr;
    EXPECT_EQ(Ask(f.data, WMU_GETENTRY, tag::LEAD, reinterpret_cast<std::intptr_t>(&entry), 1), 1);
    // The answer points at the player inside the list, not at a copy, so it should not be kept
    // across a change of the list.
    EXPECT_EQ(entry, &f.data.GetPlayers()[1]);
    EXPECT_EQ(Ask(f.data, WMU_GETENTRY, tag::GAME, reinterpret_cast<std::intptr_t>(&entry)), 1);
    EXPECT_EQ(entry, &f.data.GetGame());
    // Set to null first, so the check after the loop shows that refused indexes wrote nothing.
    entry = nullptr;
    for (int bad : {-1, 2, 1000})
        EXPECT_EQ(Ask(f.data, WMU_GETENTRY, tag::LEAD, reinterpret_cast<std::intptr_t>(&entry), bad), 0);
    EXPECT_EQ(entry, nullptr);

    std::string name;
    EXPECT_EQ(Ask(f.data, WMU_GETNAME, tag::LEAD, reinterpret_cast<std::intptr_t>(&name), 0), 1);
    // Shown numbers start at 1 for index 0. The race name is asked from the document and added in
    // brackets for a real race; "any race" adds nothing.
    EXPECT_EQ(name, "玩家1");
    EXPECT_EQ(Ask(f.data, WMU_GETNAME, tag::LEAD, reinterpret_cast<std::intptr_t>(&name), 1), 1);
    EXPECT_EQ(name, "玩家2 (Race7)");
    EXPECT_EQ(Ask(f.data, WMU_GETNAME, tag::LEAD, reinterpret_cast<std::intptr_t>(&name), 2), 0);

    CIndexedImage* image = nullptr;
    // Palettes run from 0 to 31. Index 32 is refused and must leave the pointer null.
    EXPECT_EQ(Ask(f.data, WMU_GETARTSTRIP, tag::LEAD, reinterpret_cast<std::intptr_t>(&image), 31), 1);
    EXPECT_EQ(image, f.data.GetPalette(31));
    EXPECT_NE(image, nullptr);
    image = nullptr;
    EXPECT_EQ(Ask(f.data, WMU_GETARTSTRIP, tag::LEAD, reinterpret_cast<std::intptr_t>(&image), 32), 0);
    EXPECT_EQ(image, nullptr);

    EXPECT_EQ(f.data.GetSearchFolders(), "");
    f.data.GetGame().m_searchFolders.SetText("A;B");
    EXPECT_EQ(f.data.GetSearchFolders(), "A;B");
    EXPECT_EQ(f.data.GetFantasyFolder(), "");
    f.data.GetGame().m_gamebase = 1;
    EXPECT_EQ(f.data.GetFantasyFolder(), "Fantasy");
    // Nobody answers a tag it does not hold.
    EXPECT_EQ(Ask(f.data, WMU_GETENTRY, tag::BLDG, reinterpret_cast<std::intptr_t>(&entry), 0), 0);
}

TEST(ScenarioData, ClampRule)
{
    struct Case
    {
        int v, lo, hi, out;
    };
    // The row {5, 10, 0} has its bounds crossed and fixes the order of the two steps: 5 is raised
    // to 10 and then cut to 0, so the upper bound wins.
    for (auto [v, lo, hi, out] :
         {Case{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 10, 0, 10}, {3, 3, 3, 3}})
        EXPECT_EQ(Clamp(v, lo, hi), out) << v << " " << lo << " " << hi;
}

namespace
{
// Player palettes 0..count-1 written by the test art writer into an art folder with the game's
// layout, found through a resolver as the document's art path lookup finds them.
class CPaletteFolder
{
public:
    // The process id keeps test processes that run side by side out of each other's folder. Sheet
    // i is written to file i, so a swatch's colour tells which file it came from.
    explicit CPaletteFolder(int count)
        : m_root(std::filesystem::temp_directory_path() / ("vorn-palettes-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_root / "Art" / "Units" / "Palettes");
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(art::WriteSheetPcx(File(i), i, 4, 3, 2, 1));
    }
    ~CPaletteFolder() { std::filesystem::remove_all(m_root); }

    std::string File(int i) const
    {
        // Numbers are padded to two digits, as the loader asks for them: 7 gives ntp07.pcx and 13
        // gives ntp13.pcx.
        const std::string name = (i < 10 ? "ntp0" : "ntp") + std::to_string(i) + ".pcx";
        return (m_root / "Art" / "Units" / "Palettes" / name).string();
    }
    CScenarioData::ArtPathResolver Resolver()
    {
        // The resolver holds a pointer to this folder, which must therefore outlive it. The
        // requested path is noted before it is changed, so tests see the backslashes as asked;
        // these are then replaced because a POSIX file system takes a backslash as part of a name.
        return [this](const std::string& rel)
        {
            asked.push_back(rel);
            std::string native = rel;
            std::replace(native.begin(), native.end(), '\\', '/');
            return (m_root / native).string();
        };
    }
    // Palette entry 6 of palette sheet.
    static QColor Colour(int sheet)
    {
        const art::Rgb c = art::SheetColour(sheet, CScenarioData::kSwatchPaletteIndex);
        return QColor(c.r, c.g, c.b);
    }

    std::vector<std::string> asked;

private:
    std::filesystem::path m_root;
};

QColor SwatchColour(const CImageList& list, int i, int x, int y)
{
    return list.GetImage(i).toImage().pixelColor(x, y);
}
} // namespace

TEST(ScenarioData, PalettesLoadThroughTheResolverAndStopAtTheFirstMissingFile)
{
    CPaletteFolder folder(32);
    Fixture f;
    EXPECT_TRUE(f.data.LoadPalettes(folder.Resolver()));
    // One lookup per palette: a retry or a second search path would change this number.
    ASSERT_EQ(folder.asked.size(), 32u);
    EXPECT_EQ(folder.asked[7], "Art\\Units\\Palettes\\ntp07.pcx");
    const CImageList& swatches = f.data.GetSwatches();
    ASSERT_EQ(swatches.GetImageCount(), 32);
    EXPECT_EQ(swatches.Width(), 130);
    EXPECT_EQ(swatches.Height(), 10);
    // First, middle and last palette, each at two opposite corners of the 130 by 10 swatch, to
    // show that the colour fills it to the edges.
    for (int i : {0, 13, 31})
    {
        EXPECT_EQ(SwatchColour(swatches, i, 0, 0), CPaletteFolder::Colour(i)) << i;
        EXPECT_EQ(SwatchColour(swatches, i, 129, 9), CPaletteFolder::Colour(i)) << i;
        EXPECT_TRUE(f.data.GetPalette(i)->IsLoaded());
    }

    // A reload replaces the swatches; the first missing file ends it and is reported, even though
    // that palette held a picture from the earlier load.
    std::filesystem::remove(folder.File(3));
    folder.asked.clear();
    {
        CScriptedDriver driver;
        driver.ExpectMessageText("ntp03.pcx");
        EXPECT_FALSE(f.data.LoadPalettes(folder.Resolver()));
    }
    // Palettes 0 to 3 were asked for and the failure at 3 stopped the rest. The three loaded
    // before it keep their swatches, seen through the same image list reference as before the
    // reload.
    ASSERT_EQ(folder.asked.size(), 4u);
    ASSERT_EQ(swatches.GetImageCount(), 3);
    EXPECT_EQ(SwatchColour(swatches, 2, 64, 5), CPaletteFolder::Colour(2));
    EXPECT_FALSE(f.data.GetPalette(3)->IsLoaded());
}

TEST(ScenarioData, ColourComboShowsTheSwatches)
{
    CPaletteFolder folder(3);
    Fixture f;
    {
        CScriptedDriver driver;
        driver.ExpectMessageText("ntp03.pcx");
        EXPECT_FALSE(f.data.LoadPalettes(folder.Resolver()));
    }
    for (bool numbers : {false, true})
    {
        QComboBox widget;
        CComboBoxEx combo;
        ASSERT_TRUE(combo.Attach(&widget));
        // The two ways to fill the combo: a direct call that also writes the numbers, and the
        // request, which leaves the texts empty.
        if (numbers)
            f.data.FillColourCombo(&combo, true);
        else
            EXPECT_EQ(Ask(f.data, WMU_FILLCOLORS, tag::LEAD, Sink(combo)), 1);
        // The combo gets 32 entries even with three swatches loaded, so an item's position is
        // still its colour number.
        ASSERT_EQ(combo.GetCount(), 32);
        EXPECT_EQ(widget.iconSize(), QSize(130, 10));
        for (int i = 0; i < 32; ++i)
        {
            EXPECT_EQ(combo.GetLBText(i), numbers ? std::to_string(i) : "") << i;
            const QIcon icon = widget.itemIcon(i);
            if (i < 3)
            {
                ASSERT_FALSE(icon.isNull()) << i;
                EXPECT_EQ(icon.pixmap(130, 10).toImage().pixelColor(65, 5), CPaletteFolder::Colour(i)) << i;
            }
            else
            {
                EXPECT_TRUE(icon.isNull()) << i; // that palette did not load
            }
        }
    }
    // Only a colour combo of LEAD is filled here.
    QComboBox widget;
    CComboBoxEx combo;
    ASSERT_TRUE(combo.Attach(&widget));
    EXPECT_EQ(Ask(f.data, WMU_FILLCOLORS, tag::RACE, Sink(combo)), 0);
    // A request without a box is refused, just like one for another section, and the combo stays
    // empty in both cases.
    EXPECT_EQ(Ask(f.data, WMU_FILLCOLORS, tag::LEAD, 0), 0);
    EXPECT_EQ(combo.GetCount(), 0);
    // The swatches need an image combo: a plain one is not answered.
    QComboBox plainWidget;
    CComboBox plain;
    ASSERT_TRUE(plain.Attach(&plainWidget));
    EXPECT_EQ(Ask(f.data, WMU_FILLCOLORS, tag::LEAD, Sink(plain)), 0);
    EXPECT_EQ(plain.GetCount(), 0);
}

TEST(ScenarioData, FillsNameListsOfPlayers)
{
    Fixture f;
    f.data.GetPlayers() = {Player(2), Player(-2)};
    QComboBox comboWidget;
    CComboBox combo;
    ASSERT_TRUE(combo.Attach(&comboWidget));
    // Another owner's lists are not filled here.
    EXPECT_EQ(Ask(f.data, WMU_FILLCOMBO, tag::RACE, Sink(combo)), 0);
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(Ask(f.data, WMU_FILLCOMBO, tag::LEAD, Sink(combo)), 1);
    ASSERT_EQ(combo.GetCount(), 2);
    // The race name comes from the document's answer for RACE; the second player's -2 names no
    // race, so its text has no brackets.
    EXPECT_EQ(combo.GetLBText(0), "玩家1 (Race2)");
    EXPECT_EQ(combo.GetLBText(1), "玩家2");

    QListWidget listWidget;
    CListBox list;
    ASSERT_TRUE(list.Attach(&listWidget));
    // List boxes go through the same sink interface as combos and must show the same texts, again
    // for the LEAD tag and not for PRTO.
    EXPECT_EQ(Ask(f.data, WMU_FILLLIST, tag::PRTO, Sink(list)), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(Ask(f.data, WMU_FILLLIST, tag::LEAD, Sink(list)), 1);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetText(0), "玩家1 (Race2)");
    EXPECT_EQ(list.GetText(1), "玩家2");
}
