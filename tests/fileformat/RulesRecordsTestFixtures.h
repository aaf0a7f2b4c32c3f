/*
 * Builds one filled record per rules type and moves records to and from bytes, so that tests can
 * compare a record with a layout written out by hand. A filled record goes through Written to
 * become a 4-byte length and a body; BodyOf strips that length, PutI32 alters a body in place,
 * Framed puts a length back in front, and ReadFrom parses the result over a prior record. The
 * helpers share no state. The numbers set in the Filled functions are repeated by hand in the
 * layouts of the record tests, so a value changed on one side has to change on the other.
 */
#pragma once
// Records with every field away from its default, and byte helpers for the record tests.
#include "ByteStream.h"
#include "GoodRecord.h"
#include "RaceRecord.h"
#include "RulesRecord.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"
#include "WorldSizeRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rules_fixture
{
using Bytes = std::vector<std::uint8_t>;

// The record as written (length and body).
template <class R> Bytes Written(R rec)
{
    // The record arrives by value, so whatever Write changes in it, such as a stamped version,
    // stays in this copy and the caller's record is untouched.
    CByteStream s;
    rec.Write(s);
    return s.Data();
}

// A stream of a u32 length and the body, optionally followed by more bytes.
inline Bytes Framed(std::uint32_t length, const Bytes& body, std::size_t bodyBytes, const Bytes& after = {})
{
    // The length goes in low byte first, so 88 becomes 58 00 00 00 in hex. It is not checked
    // against bodyBytes: a caller may announce more or fewer bytes than follow, which is how a
    // stream that ends early can be built.
    Bytes b(4);
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>(length >> (8 * i));
    // bodyBytes must not exceed body.size(), or the iterator runs past the end. A smaller value
    // keeps just the front of the body.
    b.insert(b.end(), body.begin(), body.begin() + static_cast<std::ptrdiff_t>(bodyBytes));
    b.insert(b.end(), after.begin(), after.end());
    return b;
}

// Needs at least the four length bytes; with fewer, begin() + 4 would pass the end.
inline Bytes BodyOf(const Bytes& written)
{
    return Bytes(written.begin() + 4, written.end());
}

// Overwrites four bytes without growing the body, so offset + 4 must not exceed its size. The
// offset counts from the start of the body, not from the length in front of it.
inline void PutI32(Bytes& body, std::size_t offset, std::int32_t v)
{
    // Going through unsigned gives negative values their two's complement bytes: -2 is stored as
    // FE FF FF FF.
    for (int i = 0; i < 4; ++i)
        body[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// rec is the state before the read, a default record unless the caller passes one. Fields that
// Read leaves alone keep what rec held, which lets a test tell a kept value from a reset one.
template <class R> R ReadFrom(const Bytes& bytes, R rec = R())
{
    CByteStream s(bytes);
    rec.Read(s);
    return rec;
}

// The integers stand in disk order and differ from one another, so two swapped fields show up; the
// -2 also checks that a sign survives.
inline CGoodRecord FilledGood()
{
    CGoodRecord g;
    g.m_name.SetText("铁");
    g.m_quendexKey.SetText("GOOD_Iron");
    g.m_type = 2;
    g.m_appearanceRatio = 160;
    g.m_disappearanceProbability = 1250;
    g.m_icon = 7;
    g.m_prerequisiteTech = 12;
    g.m_foodBonus = -2;
    g.m_shieldBonus = 3;
    g.m_commerceBonus = 4;
    return g;
}

inline CWorldSizeRecord FilledWorldSize()
{
    CWorldSizeRecord w;
    w.m_optimalCities = 24;
    w.m_techRate = 640;
    // Runs from A0 to B7 hex over the 24 bytes, so a shifted or shortened copy of the block
    // differs from the expected bytes.
    for (std::size_t i = 0; i < w.m_reserved.size(); ++i)
        w.m_reserved[i] = static_cast<std::uint8_t>(0xA0 + i);
    w.m_name.SetText("巨大");
    w.m_height = 180;
    w.m_startDistance = 14;
    w.m_playerCount = 16;
    w.m_width = 160;
    return w;
}

inline CTerrainRecord FilledTerrain(std::int32_t goods = 9)
{
    CTerrainRecord t;
    // The count has to come first: a new record has a count of 0, and the goods allowed next must
    // lie below it.
    t.SetGoodCount(goods);
    // With nine goods this allows 0, 3 and 6, which pack to 49 hex in the first byte and leave the
    // second at 0.
    for (std::int32_t i = 0; i < goods; i += 3)
        t.SetGoodAllowed(i, true);
    t.m_name.SetText("草原");
    t.m_quendexKey.SetText("TERR_Grassland");
    t.m_irrigationBonus = 1;
    t.m_miningBonus = 2;
    t.m_roadBonus = 3;
    t.m_defenceBonus = -10;
    t.m_movementCost = 4;
    t.m_food = 5;
    t.m_shields = 6;
    t.m_commerce = 7;
    t.m_workerJob = 8;
    t.m_pollutionResult = 14;
    t.m_allowCities = 0;
    t.m_allowColonies = 0;
    t.m_impassable = 1;
    t.m_impassableWheeled = 1;
    t.m_allowAirfields = 0;
    t.m_allowFortresses = 0;
    t.m_allowOutposts = 0;
    t.m_allowRadarTowers = 0;
    t.m_landmarkEnabled = 1;
    t.m_landmarkFood = 11;
    t.m_landmarkShields = 12;
    t.m_landmarkCommerce = 13;
    t.m_landmarkIrrigationBonus = 14;
    t.m_landmarkMiningBonus = 15;
    t.m_landmarkRoadBonus = 16;
    t.m_landmarkMovementCost = 17;
    t.m_landmarkDefenceBonus = 18;
    t.m_landmarkName.SetText("Landmark");
    t.m_landmarkQuendexKey.SetText("TERR_Landmark");
    // Both impassable bytes above are 1, yet this word, 4D hex in total, has bit 1 clear. A reader
    // that rebuilt the word from the bytes instead of taking the stored one would therefore give a
    // different record.
    t.m_terrainFlags = 0x4Cu | CTerrainRecord::FLAG_IMPASSABLE; // unknown bit 6 kept
    t.m_diseaseStrength = 70;
    return t;
}

inline CRulesRecord FilledRules(std::int32_t parts = 3, std::int32_t levels = 2)
{
    CRulesRecord r;
    r.m_levelNames[0].SetText("城镇");
    r.m_levelNames[1].SetText("城市");
    r.m_levelNames[2].SetText("大都市");
    for (std::int32_t i = 0; i < parts; ++i)
        r.m_partQuantities.push_back(i + 1);
    // The pointers follow the order of the integers on disk, so the first gets 100 and the last
    // 147. A field inserted or moved in the list changes the numbers of those after it, and the
    // hand-written layout must follow.
    std::int32_t v = 100;
    for (std::int32_t* f : {&r.m_advancedBarbarianUnit,
                            &r.m_basicBarbarianUnit,
                            &r.m_barbarianSeaUnit,
                            &r.m_citiesPerArmy,
                            &r.m_riotChance,
                            &r.m_conscriptionPenalty,
                            &r.m_shieldValue,
                            &r.m_fortressDefence,
                            &r.m_citizensPerHappyFace,
                            &r.m_reserved1,
                            &r.m_reserved2,
                            &r.m_forestShields,
                            &r.m_hurryGoldPerShield,
                            &r.m_shieldsPerCitizen,
                            &r.m_defaultDifficulty,
                            &r.m_battleCreatedUnit,
                            &r.m_armyUnit,
                            &r.m_buildingDefence,
                            &r.m_citizenDefence,
                            &r.m_defaultMoneyResource,
                            &r.m_airInterceptChance,
                            &r.m_spyInterceptChance,
                            &r.m_startingTreasury,
                            &r.m_reserved3,
                            &r.m_foodPerCitizen,
                            &r.m_riverDefence,
                            &r.m_hurryPenalty,
                            &r.m_startingExplorer,
                            &r.m_capturedUnit,
                            &r.m_roadMovementRate,
                            &r.m_startingUnit1,
                            &r.m_startingUnit2,
                            &r.m_celebrationMinimum,
                            &r.m_townDefence,
                            &r.m_cityDefence,
                            &r.m_metropolisDefence,
                            &r.m_level1MaxSize,
                            &r.m_level2MaxSize,
                            &r.m_level3MaxSize,
                            &r.m_wallsDefence,
                            &r.m_cultureLevelStep,
                            &r.m_borderFactor,
                            &r.m_futureTechValue,
                            &r.m_goldenAgeDuration,
                            &r.m_maxResearchTime,
                            &r.m_minResearchTime,
                            &r.m_flagUnit,
                            &r.m_upgradeCost})
        *f = v++;
    for (std::int32_t i = 0; i < levels; ++i)
    {
        r.m_cultureLevelNames.emplace_back();
        r.m_cultureLevelNames.back().SetText("level " + std::to_string(i));
    }
    return r;
}

inline CUnitProtoRecord FilledProto()
{
    CUnitProtoRecord p;
    p.m_zoneOfControl = 1;
    p.m_name.SetText("步兵");
    p.m_quendexKey.SetText("PRTO_Infantry");
    // Thirteen fields take 20 to 32 in disk order. The shield cost gets 23, which the version
    // tests expect to see as 230 for old records.
    std::int32_t v = 20;
    for (std::int32_t* f :
         {&p.m_bombardStrength, &p.m_bombardRange, &p.m_capacity, &p.m_shieldCost, &p.m_defence,
          &p.m_iconIndex, &p.m_attack, &p.m_operationalRange, &p.m_populationCost, &p.m_rateOfFire,
          &p.m_movement, &p.m_requiredTech, &p.m_upgradeTo})
        *f = v++;
    p.m_requiredGoods = {4, 5, -1};
    p.m_abilities = 0x40000003u;
    // Bit 12 is set, so a record that ends after this word but before its work rate falls back to
    // a rate of 1.0; the 2.5 set below cannot be confused with that.
    p.m_aiStrategies = 0x1003u;
    p.m_availableTo = 0x00FF00FFu;
    p.m_oldOrders = 0x11u;
    p.m_oldAirMissions = 0x22u;
    p.m_class = 1;
    p.m_strategyOwner = 3;
    p.m_hitPointBonus = -5;
    p.m_standardOrders = 0x7Fu;
    p.m_specialActions = 0x3C00FFu;
    p.m_workerActions = 0x1FFFFu;
    p.m_airMissions = 0x1Fu;
    p.m_actionSummary = 0x1FFFFu;
    p.m_bombardEffects = 1;
    for (std::size_t i = 0; i < p.m_ignoreMoveCost.size(); ++i)
        p.m_ignoreMoveCost[i] = static_cast<std::uint8_t>(i % 2);
    p.m_requiresSupport = 0;
    p.m_commRange = 9;
    p.m_commUnits.AddUnique(1);
    p.m_commUnits.AddUnique(2);
    p.m_enslaveResult = 6;
    p.m_stealthTargets.AddUnique(7);
    p.m_commBuildings.AddUnique(8);
    p.m_commBuildings.AddUnique(9);
    p.m_commBuildings.AddUnique(10);
    p.m_createsCraters = 1;
    p.m_workRate = 2.5f;
    p.m_abilitiesHigh = 0x8u;
    p.m_airDefence = 33;
    return p;
}

inline CRaceRecord FilledRace(std::int32_t cities = 3, std::int32_t military = 2, std::int32_t science = 1)
{
    CRaceRecord r;
    // The setter sizes the list before the loop indexes it; a new record's list is empty, so
    // without this call the writes would land outside it.
    r.SetCityNameCount(cities);
    for (std::int32_t i = 0; i < cities; ++i)
        r.m_cityNames[static_cast<std::size_t>(i)].SetText("city " + std::to_string(i));
    r.SetMilitaryLeaderCount(military);
    for (std::int32_t i = 0; i < military; ++i)
        r.m_militaryLeaders[static_cast<std::size_t>(i)].SetText("general " + std::to_string(i));
    r.SetScientificLeaderCount(science);
    for (std::int32_t i = 0; i < science; ++i)
        r.m_scientificLeaders[static_cast<std::size_t>(i)].SetText("scholar " + std::to_string(i));
    r.m_leaderName.SetText("Leader");
    r.m_leaderTitle.SetText("Title");
    r.m_quendexKey.SetText("RACE_Test");
    r.m_adjective.SetText("Testish");
    r.m_name.SetText("测试");
    r.m_noun.SetText("Testers");
    for (int e = 0; e < CRaceRecord::kEraCount; ++e)
    {
        r.m_eraForwardFiles[static_cast<std::size_t>(e)].SetText("Art\\Leaders\\fwd" + std::to_string(e) +
                                                                 ".flc");
        r.m_eraReverseFiles[static_cast<std::size_t>(e)].SetText("Art\\Leaders\\rev" + std::to_string(e) +
                                                                 ".flc");
    }
    std::int32_t v = 1;
    for (std::int32_t* f :
         {&r.m_cultureGroup, &r.m_leaderGender, &r.m_nounGender, &r.m_aggression, &r.m_raceNumber,
          &r.m_shunnedGovernment, &r.m_favouriteGovernment, &r.m_defaultColour, &r.m_alternateColour})
        *f = v++;
    // The default value -1 sits between real entries, so a reader that stopped at it would lose
    // the 5.
    r.m_freeTechs = {3, 4, -1, 5};
    // Bits 0 and 7 are set and bits 8 to 14 clear, so even when this record is taken as version 0
    // nothing moves into the flavours.
    r.m_bonuses = 0x81u;
    r.m_governorSettings = 0x7Fu;
    r.m_buildNever = 0x10u;
    r.m_buildOften = 0x4000u;
    r.m_plurality = 1;
    r.m_kingUnit = 12;
    r.m_flavours = 0x45u;
    r.m_recordVersion = 3;
    r.m_diplomacyIndex = 17;
    return r;
}
} // namespace rules_fixture
