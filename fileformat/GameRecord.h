#pragma once
// The scenario-wide settings of section GAME: playable races and their locked alliances,
// victory conditions and game rules, start date and time scale, victory points, alliances,
// plague and volcano settings, the scenario's art search folders and the game base.
#include "ByteStream.h"
#include "Record.h"

#include <array>
#include <cstdint>
#include <vector>

class CGameRecord
{
public:
    // Body length with an empty playable list; each playable race adds 8 bytes.
    static constexpr std::uint32_t kFixedBodyLength = 7321;
    static constexpr int kTimeScaleSegments = 7;
    static constexpr int kAllianceCount = 5;
    static constexpr int kPlagueValueCount = 6;

    // The twelve values of m_victoryPoints, in file order.
    enum VictoryPointIndex
    {
        VP_POINT_LIMIT = 0,
        VP_RACES_DESTROYED,
        VP_CULTURE_CITY,
        VP_CULTURE_RACE,
        VP_TERRITORY_PERCENT,
        VP_POPULATION_PERCENT,
        VP_WONDER_VALUE,
        VP_DEFEATED_UNIT_VALUE,
        VP_TECHNOLOGY_VALUE,
        VP_CONQUERED_CITIZEN_VALUE,
        VP_SCORING,
        VP_CAPTURE_SPECIAL_UNIT,
        VP_COUNT
    };
    // The six values of m_plague, in file order.
    enum PlagueIndex
    {
        PLAGUE_EARLIEST_START = 0,
        PLAGUE_VARIATION,
        PLAGUE_DURATION,
        PLAGUE_STRENGTH,
        PLAGUE_GRACE_PERIOD,
        PLAGUE_MAX_OCCURRENCES,
    };
    enum TimeUnit : std::int32_t
    {
        TIME_YEAR = 0,
        TIME_MONTH = 1,
        TIME_WEEK = 2,
    };

    using SearchFolders = FixedText<5200>;
    using AllianceName = FixedText<256>;
    using LongText = FixedText<260>;

    // Empty lists, m_gamebase 0, then the defaults.
    CGameRecord();

    // Every field to its default and the lists emptied; m_gamebase is kept.
    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads a record of a file of the given version (major * 100 + minor) into a record that
    // holds its defaults. The playable count is bounded by what the record length allows.
    void Read(CByteStream& file, std::int64_t version);
    // Copies every field, keeping the ranges the editor allows.
    void CopyFrom(const CGameRecord& other);
    // Field by field; m_gamebase only as zero against non-zero; m_reservedInt2 not compared.
    bool IsEqual(const CGameRecord& other) const;

    // Playable race list (ids parallel to their locked alliances).
    std::int32_t GetRaceListCount() const { return static_cast<std::int32_t>(m_raceIds.size()); }
    // TRUE when the list is empty (every race playable) or holds race.
    bool IsRaceListed(std::int32_t race) const;
    // The alliance of race, 0 when the list is empty or lacks it.
    std::int32_t GetRaceAlliance(std::int32_t race) const;
    // The position of race in the list, or -1.
    std::int32_t FindRaceId(std::int32_t race) const;
    // n entries of race -1 and alliance 0 (a negative n is 0).
    void SetRaceListCount(std::int32_t n);
    // Removes race keeping the order; the last one removed leaves an empty list.
    void RemoveRaceId(std::int32_t race);
    // Appends race with alliance 0 when the list is not empty and lacks it.
    void AddRaceId(std::int32_t race);

    std::int32_t m_defaultGameRules = 1;
    std::int32_t m_defaultVictoryConditions = 1;
    std::vector<std::int32_t> m_raceIds;       // RACE indices; empty: every race playable
    std::vector<std::int32_t> m_raceAlliances; // 0 none, 1..4; parallel to m_raceIds
    std::int32_t m_conditions = 0;             // victory conditions and game rules bits
    std::int32_t m_autoPlaceCaptureUnits = 1;
    std::int32_t m_autoPlaceKings = 1;
    std::int32_t m_autoPlaceVictoryLocations = 1;
    std::int32_t m_debugMode = 0;
    std::int32_t m_timeLimitOn = 0;
    std::int32_t m_baseTimeUnit = TIME_YEAR;
    std::int32_t m_startMonth = 1;                                   // 1..12
    std::int32_t m_startWeek = 1;                                    // 1..52
    std::int32_t m_startYear = -4000;                                // -10000..10000, never 0; negative = BC
    std::int32_t m_timeLimitMinutes = 0;                             // 0..1440
    std::int32_t m_timeLimitTurns = 540;                             // 1..1000
    std::array<std::int32_t, kTimeScaleSegments> m_timeScaleTurns{}; // 0..1000
    std::array<std::int32_t, kTimeScaleSegments> m_timeScaleUnitsPerTurn{}; // 0..1000
    SearchFolders m_searchFolders;                                          // ";"-separated folder names
    std::array<std::int32_t, VP_COUNT> m_victoryPoints{};
    std::int32_t m_gamebase = 0; // 0 standard rules, 1 fantasy rules
    std::uint8_t m_reservedByte = 0;
    std::array<AllianceName, kAllianceCount> m_allianceNames{}; // entry 0 not used
    std::array<std::array<std::int32_t, kAllianceCount>, kAllianceCount> m_allianceWar{};
    std::int32_t m_allianceVictoryType = 0; // 0 individual, 1 joint
    LongText m_plagueName;                  // "Black Death"
    std::uint8_t m_plagueAllowed = 0;
    std::array<std::int32_t, kPlagueValueCount> m_plague{};
    std::int32_t m_reservedInt = 0;
    LongText m_reservedText; // "Unknown"
    std::int32_t m_respawnFlagUnits = 0;
    std::uint8_t m_anyoneCapturesFlags = 0;
    std::int32_t m_vpCaptureGold = 0;
    std::uint8_t m_revealMap = 0;
    std::uint8_t m_keepCultureAfterCapture = 0; // 0 or 1
    std::int32_t m_reservedInt2 = -1;
    std::int32_t m_maxVolcanoPeriod = 5000;

private:
    // The default column, m_gamebase 0.
    explicit CGameRecord(int);
};
