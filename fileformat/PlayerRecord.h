#pragma once
// One player of the scenario (section LEAD): human or computer, race, treasury, government,
// era and difficulty, start units and, when it does not use its race's defaults, its own
// colour, leader name, gender and free technologies.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>
#include <vector>

class CPlayerRecord
{
public:
    // Body length with empty lists; each start unit adds 8 bytes, each free tech 4.
    static constexpr std::uint32_t kFixedBodyLength = 93;
    static constexpr std::int32_t kRecordVersion = 1;
    static constexpr std::int32_t kMinStartUnits = 1;
    static constexpr std::int32_t kMaxStartUnits = 25;
    static constexpr std::int32_t kMaxTreasury = 1000000;
    static constexpr std::int32_t kMaxColour = 32;
    // Difficulty that follows the scenario's default.
    static constexpr std::int32_t kDefaultDifficulty = -2;
    // The two race choices beside the RACE indices.
    static constexpr std::int32_t kAnyRace = -3;
    static constexpr std::int32_t kRandomRace = -2;

    struct StartUnit
    {
        std::int32_t m_count = 1;     // 1..25
        std::int32_t m_unitType = -1; // PRTO index
        bool operator==(const StartUnit&) const = default;
    };

    // The defaults with a computer player.
    CPlayerRecord() = default;

    // The defaults with m_human = human; both lists emptied.
    void SetDefaults(bool human);
    // Copies every field except the record version; start-unit counts kept to 1..25, the
    // treasury to 0..1000000, the colour to 0..32.
    void CopyFrom(const CPlayerRecord& other);
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values, except the skip-turn,
    // version and embassy fields. Counts are bounded by what the record length allows.
    void Read(CByteStream& file);

    // Start units.
    std::int32_t GetStartUnitCount() const { return static_cast<std::int32_t>(m_startUnits.size()); }
    // s entries {1, -1} (a negative s is 0).
    void SetStartUnitCount(std::int32_t s);
    // Entry i (ignored outside the list) with the count kept to 1..25.
    void SetStartUnit(std::int32_t i, std::int32_t unitType, std::int32_t count);
    // The unit type of entry i and its count; -1 and count 0 outside the list.
    std::int32_t GetStartUnit(std::int32_t i, std::int32_t& count) const;
    void RemoveStartUnit(std::int32_t i);

    // Free technologies.
    std::int32_t GetTechCount() const { return static_cast<std::int32_t>(m_freeTechs.size()); }
    // f entries of -1 (a negative f is 0).
    void SetTechCount(std::int32_t f);
    // TECH index of entry i, -1 outside the list.
    std::int32_t GetTech(std::int32_t i) const;
    void SetTech(std::int32_t i, std::int32_t tech);
    void RemoveTech(std::int32_t i);

    bool operator==(const CPlayerRecord&) const = default;

    std::int32_t m_customData = 0; // 1: leader name, gender, free techs and colour are the player's own
    std::int32_t m_human = 0;      // 1 human, 0 computer
    FixedText<40> m_leaderName;
    std::vector<StartUnit> m_startUnits;
    std::int32_t m_gender = 0; // 0 male, 1 female
    std::vector<std::int32_t> m_freeTechs;
    std::int32_t m_difficulty = kDefaultDifficulty; // DIFF index, -2 the scenario's default
    std::int32_t m_era = 0;                         // ERAS index
    std::int32_t m_treasury = 0;                    // 0..1000000
    std::int32_t m_government = -1;                 // GOVT index, -1 none
    std::int32_t m_race = kAnyRace;                 // RACE index, -3 any, -2 random
    std::int32_t m_colour = 0;                      // palette 0..32
    std::int32_t m_skipFirstTurn = 0;
    std::int32_t m_recordVersion = kRecordVersion;
    std::uint8_t m_startEmbassies = 0;
};
