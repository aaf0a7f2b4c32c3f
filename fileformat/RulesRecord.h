#pragma once
// The basic rules record, the one record of the RULE section. Unit references index PRTO
// (-1 none), good references GOOD, the difficulty DIFF.
#include "ByteStream.h"
#include "Record.h"

#include <array>
#include <cstdint>
#include <vector>

class CRulesRecord
{
public:
    // Body length with no spaceship parts and no culture levels.
    static constexpr std::uint32_t kFixedBodyLength = 296;
    static constexpr std::int32_t kMaxParts = 100;

    CRulesRecord() = default;

    // Every field to its default; both lists empty.
    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values.
    void Read(CByteStream& file);

    bool operator==(const CRulesRecord&) const = default;

    std::array<FixedText<32>, 3> m_levelNames{}; // city size levels 1..3
    std::vector<std::int32_t> m_partQuantities;  // one per spaceship part, at most kMaxParts
    std::int32_t m_advancedBarbarianUnit = -1;
    std::int32_t m_basicBarbarianUnit = -1;
    std::int32_t m_barbarianSeaUnit = -1;
    std::int32_t m_citiesPerArmy = 1;
    std::int32_t m_riotChance = 0;
    std::int32_t m_conscriptionPenalty = 0;
    std::int32_t m_shieldValue = 1;
    std::int32_t m_fortressDefence = 0;
    std::int32_t m_citizensPerHappyFace = 1;
    std::int32_t m_reserved1 = 0;
    std::int32_t m_reserved2 = 0;
    std::int32_t m_forestShields = 0;
    std::int32_t m_hurryGoldPerShield = 1;
    std::int32_t m_shieldsPerCitizen = 1;
    std::int32_t m_defaultDifficulty = 0;
    std::int32_t m_battleCreatedUnit = -1;
    std::int32_t m_armyUnit = -1;
    std::int32_t m_buildingDefence = 0;
    std::int32_t m_citizenDefence = 0;
    std::int32_t m_defaultMoneyResource = -1;
    std::int32_t m_airInterceptChance = 0;
    std::int32_t m_spyInterceptChance = 0;
    std::int32_t m_startingTreasury = 0;
    std::int32_t m_reserved3 = 0;
    std::int32_t m_foodPerCitizen = 1;
    std::int32_t m_riverDefence = 0;
    std::int32_t m_hurryPenalty = 0;
    std::int32_t m_startingExplorer = -1;
    std::int32_t m_capturedUnit = -1;
    std::int32_t m_roadMovementRate = 1;
    std::int32_t m_startingUnit1 = -1;
    std::int32_t m_startingUnit2 = -1;
    std::int32_t m_celebrationMinimum = 0;
    std::int32_t m_townDefence = 0;       // level 1 city
    std::int32_t m_cityDefence = 0;       // level 2 city
    std::int32_t m_metropolisDefence = 0; // level 3 city
    std::int32_t m_level1MaxSize = 0;
    std::int32_t m_level2MaxSize = 0;
    std::int32_t m_level3MaxSize = 0; // the page stores 1000
    std::int32_t m_wallsDefence = 0;
    std::vector<FixedText<64>> m_cultureLevelNames; // lowest first
    std::int32_t m_cultureLevelStep = 1;
    std::int32_t m_borderFactor = 1;
    std::int32_t m_futureTechValue = 0;
    std::int32_t m_goldenAgeDuration = 0;
    std::int32_t m_maxResearchTime = 1;
    std::int32_t m_minResearchTime = 1;
    std::int32_t m_flagUnit = -1;
    std::int32_t m_upgradeCost = 1;
};
