// GAME and LEAD records: round trips, every truncated length, bad counts, version branches,
// clamps and the list operations.
#include "GameRecord.h"
#include "PlayerRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace
{
// The bytes include the 4-byte length in front. Comparing them also covers fields that a record's
// own comparison passes over.
template <class R> std::vector<std::uint8_t> Bytes(const R& rec)
{
    CByteStream s;
    rec.Write(s);
    return s.Data();
}

// A record of declared length len whose body is the first len bytes of body.
CByteStream Framed(const std::vector<std::uint8_t>& body, std::uint32_t len, std::uint32_t declared)
{
    CByteStream s;
    // The declared length may be larger than what follows, which lets a test claim more than the
    // stream holds.
    s.WriteU32(declared);
    s.Write(body.data(), len);
    s.Seek(0);
    return s;
}

// Drops the length field, so that an index into the result is the offset of a field within the
// record.
std::vector<std::uint8_t> Body(const std::vector<std::uint8_t>& rec)
{
    return {rec.begin() + 4, rec.end()};
}

// A GAME record with every field away from its default.
CGameRecord OddGame(int races)
{
    CGameRecord g;
    g.m_defaultGameRules = 0;
    g.m_defaultVictoryConditions = 0;
    g.SetRaceListCount(races);
    for (int i = 0; i < races; ++i)
    {
        // Ids run 3, 5, 7 and so on. Alliances start at 1 and are never 0, so an alliance that was
        // read differs from the default 0.
        g.m_raceIds[i] = 3 + 2 * i;
        g.m_raceAlliances[i] = 1 + i % 4;
    }
    g.m_conditions = 0x1234;
    g.m_autoPlaceCaptureUnits = 0;
    g.m_autoPlaceKings = 0;
    g.m_autoPlaceVictoryLocations = 0;
    g.m_debugMode = 1;
    g.m_timeLimitOn = 1;
    g.m_baseTimeUnit = 2;
    g.m_startMonth = 7;
    g.m_startWeek = 30;
    g.m_startYear = 1200;
    g.m_timeLimitMinutes = 90;
    g.m_timeLimitTurns = 333;
    for (int i = 0; i < 7; ++i)
    {
        g.m_timeScaleTurns[i] = 11 + i;
        g.m_timeScaleUnitsPerTurn[i] = 21 + i;
    }
    g.m_searchFolders.SetText("Art;Extra;More");
    for (int i = 0; i < CGameRecord::VP_COUNT; ++i)
        g.m_victoryPoints[i] = 700 + i;
    g.m_gamebase = 1;
    g.m_reservedByte = 9;
    for (int i = 0; i < 5; ++i)
    {
        g.m_allianceNames[i].SetText("Alliance " + std::to_string(i));
        for (int j = 0; j < 5; ++j)
            g.m_allianceWar[i][j] = (i + j) % 2;
    }
    g.m_allianceVictoryType = 1;
    g.m_plagueName.SetText("Grey Cough");
    g.m_plagueAllowed = 1;
    for (int i = 0; i < 6; ++i)
        g.m_plague[i] = 40 + i;
    g.m_reservedInt = 8;
    g.m_reservedText.SetText("Known");
    g.m_respawnFlagUnits = 1;
    g.m_anyoneCapturesFlags = 1;
    g.m_vpCaptureGold = 77;
    g.m_revealMap = 1;
    g.m_keepCultureAfterCapture = 1;
    g.m_reservedInt2 = 4;
    g.m_maxVolcanoPeriod = 1234;
    return g;
}

// The unit at index i has id 10 + i and count 2 + i, the tech at index i has id 30 + i. With the
// few units used here the counts stay inside the accepted range of 1 to 25.
CPlayerRecord OddPlayer(int units, int techs)
{
    CPlayerRecord p;
    p.m_customData = 1;
    p.m_human = 1;
    p.m_leaderName.SetText("Maren");
    p.SetStartUnitCount(units);
    for (int i = 0; i < units; ++i)
        p.SetStartUnit(i, 10 + i, 2 + i);
    p.m_gender = 1;
    p.SetTechCount(techs);
    for (int i = 0; i < techs; ++i)
        p.SetTech(i, 30 + i);
    p.m_difficulty = 4;
    p.m_era = 2;
    p.m_treasury = 500;
    p.m_government = 3;
    p.m_race = 7;
    p.m_colour = 12;
    p.m_skipFirstTurn = 1;
    p.m_startEmbassies = 1;
    return p;
}

// Byte offsets where the GAME fields with an empty race list end (the units a reader takes whole).
std::vector<std::uint32_t> GameFieldEnds()
{
    // The third of these is the race count, at offset 8. The list of ids would follow at 12 but is
    // empty here.
    std::vector<std::uint32_t> sizes = {4, 4, 4};
    sizes.insert(sizes.end(), 12, 4); // fields 5..16
    sizes.insert(sizes.end(), {28, 28, 5200});
    sizes.insert(sizes.end(), 12, 4); // victory points
    // 1280 is five alliance names of 256 bytes and 100 is the 5 by 5 war table of integers; each
    // is one unit that is read whole or not at all.
    sizes.insert(sizes.end(), {4, 1, 1280, 100, 4, 260, 1});
    sizes.insert(sizes.end(), 7, 4); // plague values, reserved integer
    sizes.insert(sizes.end(), {260, 4, 1, 4, 1, 1, 4, 4});
    std::vector<std::uint32_t> ends;
    std::uint32_t at = 0;
    for (std::uint32_t s : sizes)
        ends.push_back(at += s);
    return ends;
}

// Returns the last field end that is not beyond len, relying on ends being in rising order. For
// the ends 4, 8, 12 a length of 11 gives 8, and a length below 4 gives 0.
std::uint32_t CoveredEnd(const std::vector<std::uint32_t>& ends, std::uint32_t len)
{
    std::uint32_t k = 0;
    for (std::uint32_t e : ends)
        if (e <= len)
            k = e;
    return k;
}
} // namespace

TEST(GameRecord, RoundTripKeepsEveryFieldAndLength)
{
    for (int races : {0, 1, 5})
    {
        const CGameRecord src = OddGame(races);
        const auto bytes = Bytes(src);
        // A listed race adds 8 bytes: its id near the start of the record and its alliance after
        // the search folders.
        ASSERT_EQ(bytes.size(), 4u + CGameRecord::kFixedBodyLength + 8u * races);
        CByteStream s(bytes);
        CGameRecord back;
        back.Read(s, FileVersion(12, 6));
        EXPECT_TRUE(back.IsEqual(src)) << races;
        // IsEqual ignores some fields, such as m_reservedInt2, so the bytes are compared as well.
        EXPECT_EQ(Bytes(back), bytes) << races;
        EXPECT_EQ(s.Tell(), bytes.size());
    }
}

// Every length from 0 to full: the fields the body covers come from the file; cut at a field end,
// the rest keeps its defaults.
TEST(GameRecord, EveryTruncatedLengthKeepsDefaultsOfTheRest)
{
    const auto src = Body(Bytes(OddGame(0)));
    const auto def = Body(Bytes(CGameRecord()));
    const auto ends = GameFieldEnds();
    // Ties the hand-written table of sizes to the writer: a field added to the record without an
    // entry there fails here instead of shifting the checks below.
    ASSERT_EQ(ends.back(), src.size());
    for (std::uint32_t len = 0; len <= src.size(); ++len)
    {
        CByteStream s = Framed(src, len, len);
        CGameRecord g;
        g.Read(s, FileVersion(12, 6));
        ASSERT_EQ(s.Tell(), 4u + len);
        const auto out = Body(Bytes(g));
        ASSERT_EQ(out.size(), src.size());
        const std::uint32_t k = CoveredEnd(ends, len);
        // This holds for every length, also for one that ends in the middle of a field. For
        // example, length 5366 covers the fields up to 5364; the next integer does not fit, but
        // the byte field after it can take a leftover byte, so the tail is compared just at exact
        // ends.
        ASSERT_TRUE(std::equal(out.begin(), out.begin() + k, src.begin())) << "length " << len;
        // Between field ends the byte fields may take leftover bytes; at an end nothing else is read.
        if (k == len)
        {
            ASSERT_TRUE(std::equal(out.begin() + k, out.end(), def.begin() + k)) << "length " << len;
        }
    }
}

// The playable lists under every cut of a record with three races, in both layouts. (Cut between
// fields, a list is read from whatever bytes follow what was taken, as the layout says.)
TEST(GameRecord, EveryTruncatedLengthWithRacesKeepsTheListsSound)
{
    const auto src = Body(Bytes(OddGame(3))); // ids 3 5 7, alliances 1 2 3
    const std::vector<std::int32_t> ids = {3, 5, 7}, alliances = {1, 2, 3};
    // The ids occupy 12 to 24. The search folders, which end at 5316 with no races, end at 5328
    // with three, and the three alliances follow up to 5340.
    const std::uint32_t idsEnd = 24, alliancesEnd = 5340;
    for (std::int64_t version : {FileVersion(11, 19), FileVersion(12, 6)})
        for (std::uint32_t len = 0; len <= src.size(); ++len)
        {
            CByteStream s = Framed(src, len, len);
            CGameRecord g;
            g.Read(s, version);
            ASSERT_EQ(s.Tell(), 4u + len);
            ASSERT_EQ(g.m_raceAlliances.size(), g.m_raceIds.size());
            // Below 12 the count itself is missing and the list is empty. From 12 to 23 the count
            // 3 is known but the ids do not fit, so the entries are -1; how many there are is left
            // open by taking the size from the result. From 24 on the ids are read.
            const std::vector<std::int32_t> expectIds =
                len < 12 ? std::vector<std::int32_t>{}
                         : (len < idsEnd ? std::vector<std::int32_t>(g.m_raceIds.size(), -1) : ids);
            ASSERT_EQ(g.m_raceIds, expectIds) << len;
            // Once the search folders were read: the new layout reads the alliances only whole, the
            // old one never, and takes the integer after the folders as reveal-the-map.
            if (len < alliancesEnd - 12)
                continue;
            const bool alliancesRead = version >= FileVersion(11, 20) && len >= alliancesEnd;
            ASSERT_EQ(g.m_raceAlliances, alliancesRead ? alliances : std::vector<std::int32_t>(3, 0)) << len;
            if (version < FileVersion(11, 20))
            {
                // The old layout has one integer after the folders, at 5328 to 5332. In this body
                // those bytes are the first alliance, 1, so the flag becomes 1 as soon as they are
                // complete.
                ASSERT_EQ(g.m_revealMap, len >= alliancesEnd - 8 ? 1 : 0) << len;
            }
        }
}

// The declared length is the largest possible, so what bounds the list is the data really present.
// A count that does not fit gives a shortened list of -1 entries, not ids read from part of the
// bytes.
TEST(GameRecord, BadRaceCountsStayWithinTheRecord)
{
    struct Case
    {
        std::int32_t count;
        std::uint32_t bodyAfterCount; // bytes of the body after the count
        std::int32_t expectCount;     // -1: bounded by the body, entries -1
    };
    // 0x40000000 ids of 4 bytes make 2^32, which wraps to 0 in 32 bits and would then seem to fit.
    // The pair {3, 8} is 4 bytes short of three ids, while {3, 12} holds them exactly.
    const Case cases[] = {
        {-5, 100, 0}, {0x7FFFFFFF, 7309, -1}, {0x40000000, 40, -1}, {3, 8, -1}, {3, 12, 3}, {2, 0, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> body(12 + c.bodyAfterCount, 0);
        std::memcpy(&body[8], &c.count, 4);
        for (std::uint32_t i = 12; i + 4 <= body.size(); i += 4)
            body[i] = static_cast<std::uint8_t>(i); // ids 12, 16, 20, ...
        CByteStream s = Framed(body, static_cast<std::uint32_t>(body.size()), 0xFFFFFFFFu);
        CGameRecord g;
        g.Read(s, FileVersion(12, 6));
        EXPECT_TRUE(s.AtEnd());
        // With 8 bytes after the count at most 8 / 4 = 2 entries may remain of the 3 asked for.
        EXPECT_LE(static_cast<std::uint32_t>(g.GetRaceListCount()), c.bodyAfterCount / 4) << c.count;
        EXPECT_EQ(g.m_raceAlliances.size(), g.m_raceIds.size());
        if (c.expectCount >= 0)
        {
            EXPECT_EQ(g.GetRaceListCount(), c.expectCount) << c.count;
        }
        if (c.expectCount == 3)
        {
            EXPECT_EQ(g.m_raceIds, (std::vector<std::int32_t>{12, 16, 20}));
        }
        else
        {
            for (std::int32_t id : g.m_raceIds)
                EXPECT_EQ(id, -1) << c.count;
        }
    }
}

TEST(GameRecord, VersionBranches)
{
    // A body of an old file: fields 1..19 with two races and one trailing integer.
    CGameRecord odd = OddGame(2);
    // Zero in the source, so a 1 after reading can come only from the integer that the old layout
    // takes as this flag.
    odd.m_revealMap = 0;
    auto full = Body(Bytes(odd));
    // The end of the search folders: 5316 without races, plus 8 for two ids.
    const std::uint32_t oldPart = 5316 + 8;
    struct Case
    {
        std::int64_t version;
        std::int32_t trailing; // the integer after the search folders (0x7FFF.. = full layout)
        int revealMap;
        int maxVolcano;
        int firstAlliance;
        int gamebase;
    };
    // The two neighbours 11.19 and 11.20 mark the switch of layout. Below it the alliances,
    // m_gamebase and m_reservedByte stay at 0 even when the record holds them, and the volcano
    // period is 5000 instead of the stored 1234.
    const Case cases[] = {
        {FileVersion(11, 19), 5, 1, 5000, 0, 0},
        {FileVersion(11, 19), 0, 0, 5000, 0, 0},
        {FileVersion(3, 0), 1, 1, 5000, 0, 0},
        {FileVersion(11, 19), 0x7FFF, 1, 5000, 0, 0}, // a full record: the first alliance is non-zero
        {FileVersion(11, 20), 0x7FFF, 0, 1234, 1, 1},
        {FileVersion(12, 6), 0x7FFF, 0, 1234, 1, 1},
    };
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> body = full;
        if (c.trailing != 0x7FFF)
        {
            body.resize(oldPart + 4);
            std::memcpy(&body[oldPart], &c.trailing, 4);
        }
        CByteStream s =
            Framed(body, static_cast<std::uint32_t>(body.size()), static_cast<std::uint32_t>(body.size()));
        CGameRecord g;
        // Neither the stored value nor the fallback is 1, so a reader that left the field alone
        // would be noticed.
        g.m_maxVolcanoPeriod = 1;
        g.Read(s, c.version);
        EXPECT_TRUE(s.AtEnd());
        EXPECT_EQ(g.m_revealMap, c.revealMap) << c.version << " " << c.trailing;
        EXPECT_EQ(g.m_maxVolcanoPeriod, c.maxVolcano) << c.version;
        EXPECT_EQ(g.m_raceAlliances[0], c.firstAlliance) << c.version;
        EXPECT_EQ(g.m_gamebase, c.gamebase) << c.version;
        EXPECT_EQ(g.m_reservedByte, c.version < FileVersion(11, 20) ? 0 : 9);
        EXPECT_EQ(g.m_raceIds, (std::vector<std::int32_t>{3, 5}));
        EXPECT_EQ(g.m_startYear, 1200);
    }
    // The new layout cut before its last two fields takes 5000 for the volcano period.
    CByteStream s = Framed(full, static_cast<std::uint32_t>(full.size() - 4),
                           static_cast<std::uint32_t>(full.size() - 4));
    CGameRecord g;
    // Four bytes are cut, which removes just the volcano period. m_reservedInt2 in front of it
    // still arrives as 4, and the missing field becomes 5000 rather than keeping the 1 set here.
    g.m_maxVolcanoPeriod = 1;
    g.Read(s, FileVersion(12, 6));
    EXPECT_EQ(g.m_maxVolcanoPeriod, 5000);
    EXPECT_EQ(g.m_reservedInt2, 4);
}

// Text fields filled to the last byte: the text stops one short of the field, and the bytes are
// written back as they were read.
TEST(GameRecord, TextsWithoutTerminatingNul)
{
    CGameRecord src;
    src.m_searchFolders.raw.fill('s');
    for (CGameRecord::AllianceName& n : src.m_allianceNames)
        n.raw.fill('a');
    src.m_plagueName.raw.fill('p');
    src.m_reservedText.raw.fill('r');
    const auto bytes = Bytes(src);
    CByteStream s(bytes);
    CGameRecord back;
    back.Read(s, FileVersion(12, 6));
    // The field has 5200 bytes, and Text() gives at most 5199 of them because the last position is
    // reserved for the NUL.
    EXPECT_EQ(back.m_searchFolders.Text(), std::string(5199, 's'));
    EXPECT_EQ(back.m_allianceNames[4].Text(), std::string(255, 'a'));
    EXPECT_EQ(back.m_plagueName.Text(), std::string(259, 'p'));
    EXPECT_EQ(back.m_reservedText.Text(), std::string(259, 'r'));
    // The last byte of each field is missing from Text() but not from raw, so writing loses
    // nothing.
    EXPECT_EQ(Bytes(back), bytes);

    CPlayerRecord p;
    p.m_leaderName.raw.fill('n');
    const auto pBytes = Bytes(p);
    CByteStream ps(pBytes);
    CPlayerRecord pBack;
    pBack.Read(ps);
    EXPECT_EQ(pBack.m_leaderName.Text(), std::string(39, 'n'));
    EXPECT_EQ(Bytes(pBack), pBytes);
}

// CopyFrom is where ranges are applied; reading keeps what the file says. Years run from -10000 to
// 10000 without a year 0, which becomes 1. The volcano period and the conditions pass through
// unchanged, even when negative.
TEST(GameRecord, CopyFromKeepsRanges)
{
    struct Case
    {
        std::int32_t CGameRecord::*field;
        std::int32_t in, out;
    };
    const Case cases[] = {
        {&CGameRecord::m_startYear, 0, 1},          {&CGameRecord::m_startYear, -20000, -10000},
        {&CGameRecord::m_startYear, 10001, 10000},  {&CGameRecord::m_startYear, -1, -1},
        {&CGameRecord::m_startMonth, 13, 12},       {&CGameRecord::m_startMonth, 0, 1},
        {&CGameRecord::m_startWeek, 0, 1},          {&CGameRecord::m_startWeek, 53, 52},
        {&CGameRecord::m_timeLimitTurns, 0, 1},     {&CGameRecord::m_timeLimitTurns, 1001, 1000},
        {&CGameRecord::m_timeLimitMinutes, -1, 0},  {&CGameRecord::m_timeLimitMinutes, 1441, 1440},
        {&CGameRecord::m_maxVolcanoPeriod, -7, -7}, {&CGameRecord::m_conditions, -9, -9},
    };
    for (const Case& c : cases)
    {
        CGameRecord src = OddGame(3);
        src.*c.field = c.in;
        CGameRecord dst;
        dst.CopyFrom(src);
        EXPECT_EQ(dst.*c.field, c.out) << c.in;
        // Puts the one value under test back to the source's, so that equality below proves the
        // other fields were copied as they were.
        dst.*c.field = src.*c.field;
        EXPECT_TRUE(dst.IsEqual(src)); // nothing else changed
    }
    CGameRecord src = OddGame(1);
    // The time scale entries are held between 0 and 1000, checked at both ends of the arrays'
    // values, and a flag with any non-zero value is expected as 1.
    src.m_timeScaleTurns[6] = -3;
    src.m_timeScaleUnitsPerTurn[0] = 5000;
    src.m_keepCultureAfterCapture = 7;
    CGameRecord dst;
    dst.CopyFrom(src);
    EXPECT_EQ(dst.m_timeScaleTurns[6], 0);
    EXPECT_EQ(dst.m_timeScaleUnitsPerTurn[0], 1000);
    EXPECT_EQ(dst.m_keepCultureAfterCapture, 1);
    EXPECT_EQ(dst.m_raceIds, src.m_raceIds);
}

TEST(GameRecord, IsEqualRules)
{
    const CGameRecord base = OddGame(2);
    // Applies one change to a copy of base and tells whether IsEqual notices it.
    auto differs = [&](auto change)
    {
        CGameRecord o = base;
        change(o);
        return !o.IsEqual(base);
    };
    // The base has 1 here. The value 5 counts as equal and 0 does not, so this field is compared
    // as zero or non-zero.
    EXPECT_FALSE(differs([](CGameRecord& o) { o.m_gamebase = 5; }));
    EXPECT_FALSE(differs([](CGameRecord& o) { o.m_reservedInt2 = 99; }));
    EXPECT_TRUE(differs([](CGameRecord& o) { o.m_gamebase = 0; }));
    EXPECT_TRUE(differs([](CGameRecord& o) { o.m_raceAlliances[1] = 0; }));
    // Texts are compared over their whole raw array, so two records that show the same text can
    // still differ.
    EXPECT_TRUE(differs([](CGameRecord& o) { o.m_searchFolders.raw[4000] = 'x'; })); // after the NUL
    EXPECT_TRUE(differs([](CGameRecord& o) { o.m_allianceWar[4][3] = 7; }));
    EXPECT_TRUE(differs([](CGameRecord& o) { o.m_maxVolcanoPeriod = 1; }));
    EXPECT_TRUE(differs([](CGameRecord& o) { o.m_keepCultureAfterCapture = 0; }));
    EXPECT_TRUE(differs([](CGameRecord& o) { o.m_plague[5] = 0; }));
}

// Ids and alliances are two parallel lists and must keep the same length and order through each
// operation. An empty list stands for all races, which gives adding to it and removing its last
// entry a special meaning.
TEST(GameRecord, RaceListOperations)
{
    CGameRecord g;
    g.AddRaceId(4); // an empty list already means every race
    EXPECT_EQ(g.GetRaceListCount(), 0);
    EXPECT_TRUE(g.IsRaceListed(123));
    EXPECT_EQ(g.GetRaceAlliance(4), 0);

    g.SetRaceListCount(3);
    EXPECT_EQ(g.m_raceIds, (std::vector<std::int32_t>{-1, -1, -1}));
    g.m_raceIds = {2, 5, 9};
    g.m_raceAlliances = {1, 2, 3};
    // An id already in the list is not added twice; the new id 11 goes to the end with alliance 0.
    g.AddRaceId(5);
    g.AddRaceId(11);
    EXPECT_EQ(g.m_raceIds, (std::vector<std::int32_t>{2, 5, 9, 11}));
    EXPECT_EQ(g.m_raceAlliances, (std::vector<std::int32_t>{1, 2, 3, 0}));
    // Removes index 1 from both lists, so race 9 keeps its alliance 3. The id 42 is not listed and
    // changes nothing.
    g.RemoveRaceId(5);
    g.RemoveRaceId(42);
    EXPECT_EQ(g.m_raceIds, (std::vector<std::int32_t>{2, 9, 11}));
    EXPECT_EQ(g.m_raceAlliances, (std::vector<std::int32_t>{1, 3, 0}));
    EXPECT_EQ(g.FindRaceId(11), 2);
    EXPECT_EQ(g.FindRaceId(5), -1);
    EXPECT_EQ(g.GetRaceAlliance(9), 3);
    EXPECT_FALSE(g.IsRaceListed(5));

    g.SetRaceListCount(1);
    g.m_raceIds[0] = 6;
    // Removing the last entry does not shut the race out: the list is empty again and therefore
    // admits all, race 6 included.
    g.RemoveRaceId(6);
    EXPECT_EQ(g.GetRaceListCount(), 0);
    EXPECT_TRUE(g.IsRaceListed(6));
    EXPECT_TRUE(g.IsRaceListed(0));

    g = OddGame(2);
    g.SetDefaults();
    EXPECT_EQ(g.GetRaceListCount(), 0);
    EXPECT_EQ(g.m_gamebase, 1); // kept by SetDefaults
    // The one field that SetDefaults keeps is set to 0 by hand, after which the record must match
    // a new one byte for byte.
    g.m_gamebase = 0;
    EXPECT_EQ(Bytes(g), Bytes(CGameRecord()));
}

TEST(PlayerRecord, RoundTripRestoresEveryField)
{
    // Units and techs vary separately because both lists lie in the middle of the record and shift
    // what follows, by 8 bytes a unit and 4 a tech.
    for (auto [units, techs] : {std::pair{0, 0}, {2, 0}, {0, 3}, {3, 4}})
    {
        CPlayerRecord src = OddPlayer(units, techs);
        src.m_recordVersion = 1;
        const auto bytes = Bytes(src);
        ASSERT_EQ(bytes.size(), 4u + CPlayerRecord::kFixedBodyLength + 8u * units + 4u * techs);
        CByteStream s(bytes);
        CPlayerRecord back;
        back.Read(s);
        EXPECT_EQ(back, src);
        EXPECT_EQ(back.m_recordVersion, 1);
        EXPECT_TRUE(s.AtEnd());
    }
}

TEST(PlayerRecord, EveryTruncatedLengthKeepsDefaultsOfTheRest)
{
    const auto src = Body(Bytes(OddPlayer(0, 0)));
    CPlayerRecord defRec;
    defRec.m_recordVersion = 0; // what the reader leaves without the field
    const auto def = Body(Bytes(defRec));
    // Field ends with both lists empty: the flags to 8, the 40-byte name to 48, the unit count to
    // 52, the gender to 56, the tech count to 60, then integers up to 92 and one last byte.
    const std::vector<std::uint32_t> ends = {4, 8, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84, 88, 92, 93};
    ASSERT_EQ(ends.back(), src.size());
    for (std::uint32_t len = 0; len <= src.size(); ++len)
    {
        CByteStream s = Framed(src, len, len);
        CPlayerRecord p;
        p.Read(s);
        ASSERT_EQ(s.Tell(), 4u + len);
        const auto out = Body(Bytes(p));
        const std::uint32_t k = CoveredEnd(ends, len);
        ASSERT_TRUE(std::equal(out.begin(), out.begin() + k, src.begin())) << "length " << len;
        // Between field ends the byte fields may take leftover bytes; at an end nothing else is read.
        if (k == len)
        {
            ASSERT_TRUE(std::equal(out.begin() + k, out.end(), def.begin() + k)) << "length " << len;
        }
    }
}

// A player record is read over whatever the object holds: fields beyond the cut keep their earlier
// values and are not reset to defaults. The last three fields are the exception and become 0,
// although OddPlayer had set two of them to 1. Reusing an object for several records depends on
// this difference.
TEST(PlayerRecord, ShortRecordKeepsPreviousValuesExceptTheLastThree)
{
    const auto src = Body(Bytes(OddPlayer(1, 1)));
    // 60 bytes of fixed fields up to the tech count, plus 8 for the unit and 4 for the tech.
    CByteStream s = Framed(src, 72, 72); // up to the free techs
    CPlayerRecord p = OddPlayer(0, 0);
    p.m_race = 5;
    p.m_treasury = 99;
    p.Read(s);
    EXPECT_EQ(p.m_race, 5);
    EXPECT_EQ(p.m_treasury, 99);
    EXPECT_EQ(p.m_difficulty, 4);
    EXPECT_EQ(p.GetStartUnitCount(), 1);
    EXPECT_EQ(p.m_skipFirstTurn, 0);
    EXPECT_EQ(p.m_recordVersion, 0);
    EXPECT_EQ(p.m_startEmbassies, 0);
}

// A stored 6 turns into -2 when the record version is below 1, and a record without that field
// counts as version 0. From version 1 on 6 is a value of its own, and 5 is left alone even in an
// old record.
TEST(PlayerRecord, OldDifficultySixBecomesDefault)
{
    struct Case
    {
        bool hasVersion;
        std::int32_t version, difficulty, expected;
    };
    const Case cases[] = {{false, 0, 6, -2}, {false, 0, 5, 5}, {true, 0, 6, -2},
                          {true, -3, 6, -2}, {true, 1, 6, 6},  {true, 2, 6, 6}};
    for (const Case& c : cases)
    {
        CPlayerRecord p = OddPlayer(0, 0);
        p.m_difficulty = c.difficulty;
        p.m_recordVersion = c.version;
        auto body = Body(Bytes(p));
        // The version starts at offset 88, so a body of 88 bytes ends just before it and one of 93
        // is complete.
        const std::uint32_t len = c.hasVersion ? 93 : 88;
        CByteStream s = Framed(body, len, len);
        CPlayerRecord back;
        back.Read(s);
        EXPECT_EQ(back.m_difficulty, c.expected) << c.hasVersion << c.version << c.difficulty;
        // The version is kept as read, so -3 stays -3 although it is treated like 0 for the
        // difficulty.
        EXPECT_EQ(back.m_recordVersion, c.hasVersion ? c.version : 0);
    }
}

TEST(PlayerRecord, BadListCountsStayWithinTheRecord)
{
    // Body: flags, name, start-unit count, [units], gender, tech count, [techs], rest.
    struct Case
    {
        std::int32_t units, techs;
        std::uint32_t tail; // bytes after the first count
    };
    // Units take 8 bytes, so 0x20000000 of them make 2^32, which is 0 in 32 bits and must not pass
    // as fitting. The pair {3, 0} asks for 24 bytes where 16 are left.
    const Case cases[] = {{0x7FFFFFFF, 0, 200}, {-1, 0, 200},  {3, 0, 16},
                          {0, 0x7FFFFFFF, 200}, {0, -40, 200}, {0x20000000, 0x20000000, 4000}};
    for (const Case& c : cases)
    {
        // The filler 0x11 makes any integer read from it 0x11111111, so a list entry taken from
        // the file by mistake cannot look like -1.
        std::vector<std::uint8_t> body(52 + c.tail, 0x11);
        std::memcpy(&body[48], &c.units, 4);
        // The tech count lies at 56 only when no units come before it. In the other cases the
        // filler serves as the tech count, again far too large.
        if (c.units <= 0)
            std::memcpy(&body[56], &c.techs, 4);
        CByteStream s = Framed(body, static_cast<std::uint32_t>(body.size()), 0xFFFFFFFFu);
        CPlayerRecord p;
        p.Read(s);
        EXPECT_TRUE(s.AtEnd());
        // Twice the tail, since each list is bounded by the bytes left when its count is read and
        // both may come near that bound.
        EXPECT_LE(8u * p.GetStartUnitCount() + 4u * p.GetTechCount(), 2 * c.tail)
            << c.units << " " << c.techs;
        for (int i = 0; i < p.GetStartUnitCount(); ++i)
        {
            std::int32_t count = 0;
            EXPECT_EQ(p.GetStartUnit(i, count), -1);
            EXPECT_EQ(count, 1);
        }
        if (c.units <= 0 && c.techs > 0)
        {
            // A tech count that is too large is cut to what could fit, not dropped to an empty
            // list.
            EXPECT_GT(p.GetTechCount(), 0);
        }
        for (std::int32_t t : p.m_freeTechs)
            EXPECT_EQ(t, -1);
    }
}

TEST(PlayerRecord, ListOperationsAndClamps)
{
    CPlayerRecord p;
    p.SetStartUnitCount(3);
    struct Case
    {
        std::int32_t in, out;
    };
    // A start unit's count is held between 1 and 25 when it is set: 0 and -4 become 1, and 40
    // becomes 25.
    for (auto [in, out] : {Case{0, 1}, {-4, 1}, {1, 1}, {25, 25}, {40, 25}})
    {
        p.SetStartUnit(1, 8, in);
        std::int32_t count = 0;
        EXPECT_EQ(p.GetStartUnit(1, count), 8);
        EXPECT_EQ(count, out) << in;
    }
    p.SetStartUnit(0, 4, 2);
    p.SetStartUnit(2, 6, 3);
    p.SetStartUnit(3, 7, 3); // outside: ignored
    p.RemoveStartUnit(1);
    // StartUnit has the count before the id, the reverse of the arguments of SetStartUnit: (0, 4,
    // 2) is stored as {2, 4}.
    EXPECT_EQ(p.m_startUnits, (std::vector<CPlayerRecord::StartUnit>{{2, 4}, {3, 6}}));
    p.RemoveStartUnit(0);
    // The same index again, because the removal before it moved the remaining unit down to 0.
    p.RemoveStartUnit(0);
    EXPECT_EQ(p.GetStartUnitCount(), 0);

    p.SetTechCount(3);
    p.SetTech(0, 5);
    p.SetTech(1, 6);
    p.SetTech(2, 7);
    p.RemoveTech(1);
    EXPECT_EQ(p.m_freeTechs, (std::vector<std::int32_t>{5, 7}));

    CPlayerRecord src = OddPlayer(2, 1);
    src.m_treasury = -5;
    src.m_colour = 40;
    src.m_startUnits[1].m_count = 99;
    src.m_recordVersion = 7;
    CPlayerRecord dst;
    // Differs from the 7 in the source on purpose: CopyFrom leaves the target's record version
    // alone, as checked below.
    dst.m_recordVersion = 0;
    dst.CopyFrom(src);
    // Out-of-range values are corrected on the way: -5 becomes 0, the colour 40 becomes 32 and the
    // unit count 99 becomes 25. The source keeps its own.
    EXPECT_EQ(dst.m_treasury, 0);
    EXPECT_EQ(dst.m_colour, 32);
    EXPECT_EQ(dst.m_startUnits[1].m_count, 25);
    EXPECT_EQ(dst.m_recordVersion, 0);
    EXPECT_EQ(dst.m_freeTechs, src.m_freeTechs);
    EXPECT_EQ(dst.m_leaderName, src.m_leaderName);

    CPlayerRecord h = OddPlayer(1, 1);
    // The argument decides the human flag; the rest, both lists included, returns to the state of
    // a new record.
    h.SetDefaults(true);
    CPlayerRecord expected;
    expected.m_human = 1;
    EXPECT_EQ(h, expected);
    EXPECT_EQ(CPlayerRecord().m_race, CPlayerRecord::kAnyRace);
}
