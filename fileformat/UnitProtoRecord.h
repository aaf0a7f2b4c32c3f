#pragma once
// One unit type of the PRTO section, with its counted integer lists.
#include "ByteStream.h"
#include "Record.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

// A counted list of integers inside a unit type record.
class CIntList
{
public:
    void Clear();
    // Reads version, count and entries while the record has bytes left. A count is never taken
    // above what the record still holds (4 bytes an entry); a negative count is 0.
    void Read(CRecordReader& record);
    void Write(CRecordWriter& record) const;
    bool Contains(std::int32_t value) const;
    void AddUnique(std::int32_t value);
    void Remove(std::int32_t value);

    bool operator==(const CIntList&) const = default;

    std::int32_t m_version = 1;
    std::int32_t m_count = 0; // equals m_entries.size()
    std::vector<std::int32_t> m_entries;
};

// A float field that compares by its bits, so that a record equals itself whatever its bytes
// hold (a NaN read from a file included) and -0 differs from 0 as the bytes do.
struct BitwiseFloat
{
    float value = 0.0f;

    BitwiseFloat() = default;
    BitwiseFloat(float v) : value(v) {}
    operator float() const { return value; }
    bool operator==(const BitwiseFloat& o) const
    {
        return std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(o.value);
    }
    bool operator==(float v) const { return *this == BitwiseFloat(v); }
};

enum UnitDomain : std::int32_t
{
    DOMAIN_LAND = 0,
    DOMAIN_SEA = 1,
    DOMAIN_AIR = 2,
};

// Bits of m_aiStrategies.
enum AiStrategy : std::uint32_t
{
    AI_OFFENCE = 1u << 0,
    AI_DEFENCE = 1u << 1,
    AI_ARTILLERY = 1u << 2,
    AI_EXPLORE = 1u << 3,
    AI_ARMY = 1u << 4,
    AI_CRUISE_MISSILE = 1u << 5,
    AI_AIR_BOMBARD = 1u << 6,
    AI_AIR_DEFENCE = 1u << 7,
    AI_NAVAL_POWER = 1u << 8,
    AI_AIR_TRANSPORT = 1u << 9,
    AI_NAVAL_TRANSPORT = 1u << 10,
    AI_CARRIER = 1u << 11,
    AI_TERRAFORM = 1u << 12,
    AI_SETTLE = 1u << 13,
    AI_LEADER = 1u << 14,
    AI_TACTICAL_NUKE = 1u << 15,
    AI_ICBM = 1u << 16,
    AI_MISSILE_CARRIER = 1u << 17,
    AI_FLAG_UNIT = 1u << 18,
    AI_KING = 1u << 19,
};
constexpr int kAiStrategyCount = 20;

// Ability numbers (SetAbility / HasAbility).
enum UnitAbility : int
{
    ABILITY_WHEELED = 0,
    ABILITY_FOOT_SOLDIER = 1,
    ABILITY_BLITZ = 2,
    ABILITY_CRUISE_MISSILE = 3,
    ABILITY_IGNORES_TERRAIN = 4,
    ABILITY_RADAR = 5,
    ABILITY_AMPHIBIOUS = 6,
    ABILITY_INVISIBLE = 7,
    ABILITY_CARRIES_AIR_ONLY = 8,
    ABILITY_CONSCRIPTION = 9,
    ABILITY_IMMOBILE = 10,
    ABILITY_SINKS_IN_SEA = 11,
    ABILITY_SINKS_IN_OCEAN = 12,
    ABILITY_FLAG_UNIT = 13,
    ABILITY_CARRIES_FOOT_ONLY = 14,
    ABILITY_STARTS_GOLDEN_AGE = 15,
    ABILITY_NUCLEAR_WEAPON = 16,
    ABILITY_HIDDEN_NATIONALITY = 17,
    ABILITY_ARMY = 18,
    ABILITY_LEADER = 19,
    ABILITY_GLOBAL_BOMBARD = 20,
    ABILITY_STEALTH = 21,
    ABILITY_DETECTS_INVISIBLE = 22,
    ABILITY_TACTICAL_MISSILE = 23,
    ABILITY_CARRIES_TACTICAL_MISSILES_ONLY = 24,
    ABILITY_AREA_CONTROL = 25,
    ABILITY_SIDEWAYS_ATTACK = 26,
    ABILITY_DESTROYS_LAND_UNITS = 27,
    ABILITY_DESTROYS_NAVAL_UNITS = 28,
    ABILITY_KING = 29,
    ABILITY_NEEDS_ESCORT = 30,
};
constexpr int kNamedAbilityCount = 31;

class CUnitProtoRecord
{
public:
    static constexpr std::int32_t kRecordVersion = 7;
    static constexpr int kTerrainCount = 14;
    // Body length with empty lists.
    static constexpr std::uint32_t kFixedBodyLength = 255;
    static constexpr std::uint32_t kDefaultStandardOrders = 0x0FFFFFFF;

    CUnitProtoRecord() { m_name.SetText("New Proto"); }

    // Every field to its default; the three lists empty.
    void SetDefaults();
    void Write(CByteStream& file) const;
    // Reads the fields the body covers; the others keep their values, except the fields that
    // take values of their own when absent. Brings the record to record version 7.
    void Read(CByteStream& file);
    void CopyFrom(const CUnitProtoRecord& source) { *this = source; }

    void ClearAbilities()
    {
        m_abilities = 0;
        m_abilitiesHigh = 0;
    }
    // n 0..31 in m_abilities, 32..63 in m_abilitiesHigh; other n are ignored / false.
    void SetAbility(int n);
    bool HasAbility(int n) const;
    bool RequiresGood(std::int32_t good) const;
    // Spreads the packed order words of files older than 10.00 into the five action words.
    void UnpackOldFields();
    // The unit-type fixes for a file of the given version (major * 100 + minor), each fix for
    // files below its bound, in order: 10.00, 2.11, 11.00, 11.01, 11.03, 11.05.
    void ApplyFileVersionFixes(std::int64_t fileVersion);

    bool operator==(const CUnitProtoRecord&) const = default;

    std::int32_t m_zoneOfControl = 0;
    FixedText<32> m_name; // "New Proto"
    FixedText<32> m_quendexKey;
    std::int32_t m_bombardStrength = 0;
    std::int32_t m_bombardRange = 0;
    std::int32_t m_capacity = 0;
    std::int32_t m_shieldCost = 0;
    std::int32_t m_defence = 0;
    std::int32_t m_iconIndex = 0;
    std::int32_t m_attack = 0;
    std::int32_t m_operationalRange = 0;
    std::int32_t m_populationCost = 0;
    std::int32_t m_rateOfFire = 0;
    std::int32_t m_movement = 1;
    std::int32_t m_requiredTech = -1;
    std::int32_t m_upgradeTo = -1;
    std::array<std::int32_t, 3> m_requiredGoods{-1, -1, -1};
    std::uint32_t m_abilities = 0;    // abilities 0..31
    std::uint32_t m_aiStrategies = 0; // AiStrategy bits
    std::uint32_t m_availableTo = 0;  // bit r: RACE entry r
    std::uint32_t m_oldOrders = 0;
    std::uint32_t m_oldAirMissions = 0;
    std::int32_t m_class = DOMAIN_LAND; // UnitDomain
    std::int32_t m_strategyOwner = -1;
    std::int32_t m_hitPointBonus = 0;
    std::uint32_t m_standardOrders = kDefaultStandardOrders;
    std::uint32_t m_specialActions = 0;
    std::uint32_t m_workerActions = 0;
    std::uint32_t m_airMissions = 0;
    std::uint32_t m_actionSummary = 0;
    std::int32_t m_bombardEffects = 0;
    std::array<std::uint8_t, kTerrainCount> m_ignoreMoveCost{};
    std::int32_t m_requiresSupport = 1;
    std::int32_t m_recordVersion = kRecordVersion;
    std::int32_t m_commRange = 0;
    CIntList m_commUnits;
    std::int32_t m_enslaveResult = -1;
    CIntList m_stealthTargets;
    CIntList m_commBuildings;
    std::uint8_t m_createsCraters = 0;
    BitwiseFloat m_workRate = 1.0f;
    std::uint32_t m_abilitiesHigh = 0; // abilities 32..63
    std::int32_t m_airDefence = 0;
};
