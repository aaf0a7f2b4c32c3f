/*
 * Builds one large, repeatable set of game rules and writes it out as single sections, as a run of
 * sections or as a whole scenario file, which can be split into its sections again. MakeFullRules
 * passes one number generator through the Make functions in turn, so each table's values depend on
 * the draws made before it. Records refer to each other by index, and those indexes are drawn from
 * the table size constants, not from tables already built. WriteSection is the one place that
 * turns a table into bytes; SectionBytes, AllSectionBytes and the section owner used by
 * MakeScenarioFile all go through it. The optional map has its own generator, but its goods depend
 * on the terrain records of the rules it is given.
 */
#include "FullRules.h"

#include "CodePage.h"
#include "Record.h"
#include "ScenarioFile.h"
#include "ScenarioMap.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace fullrules
{
namespace
{
// A fixed sequence of pseudo-random numbers (a 32-bit xorshift), so that the rules are the
// same on every run.
class CPattern
{
public:
    // A state of 0 would stay 0 through each shift and xor, so that Next would return 0 for good;
    // seed 0 therefore becomes 1.
    explicit CPattern(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    // Returns the new state itself. Every other method here takes exactly one number from it, so
    // adding, removing or moving a call changes all values drawn afterwards from the same
    // generator.
    std::uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // lo..hi, never avoid (the field's default) when the range holds another value.
    std::int32_t In(std::int32_t lo, std::int32_t hi, std::int32_t avoid)
    {
        // The number of values in the range, both ends included: -5000..5000 gives 10001. hi must
        // not be below lo; with hi = lo - 1 the span would be 0 and the remainder below a division
        // by zero.
        const auto span = static_cast<std::uint32_t>(hi - lo) + 1u;
        auto v = static_cast<std::int32_t>(lo + static_cast<std::int32_t>(Next() % span));
        // The forbidden value moves up by one, or round to lo when it is hi itself: In(0, 1000,
        // 100) turns 100 into 101, In(0, 100, 100) turns 100 into 0. An avoid outside the range,
        // such as -1 for an index, changes nothing. A range of one value returns that value even
        // if it is avoid.
        if (v == avoid && lo != hi)
            v = v == hi ? lo : v + 1;
        return v;
    }
    // A non-zero subset of the bits of mask.
    std::uint32_t Bits(std::uint32_t mask)
    {
        // Each bit of the mask is kept or dropped by the draw. If all are dropped the lowest one
        // is set: for mask 0x6E that is 0x02. Only an empty mask gives 0.
        std::uint32_t v = Next() & mask;
        return v ? v : (mask & (~mask + 1u)); // the lowest bit of the mask
    }
    bool Flip() { return (Next() & 1u) != 0; }

private:
    std::uint32_t m_state;
};

// A text of the entry n, with the variations a file from the game holds: every seventh begins
// with Chinese in the code page, every fifth fills its field, every eleventh keeps bytes after
// its NUL (which an unedited record writes back).
template <std::size_t N> void Text(FixedText<N>& field, const char* format, int n)
{
    // Larger than the field, so that a text too long for it is still formatted past its end and
    // then cut to N - 1 bytes below, leaving room for the NUL. snprintf itself cuts at N + 15
    // characters.
    char buffer[N + 16];
    std::snprintf(buffer, sizeof buffer, format, n);
    std::string text;
    text.reserve(N + 16);
    if (n % 7 == 3)
        text = sys::Utf8ToCodePage("文字");
    text += buffer;
    // Filling comes after the prefix and the number, so the variations combine: n = 24 begins with
    // Chinese and is also filled to N - 1 bytes with x.
    if (n % 5 == 4)
        text.resize(N - 1, 'x');
    // At most N - 1 bytes, so that the copy never reads past the text.
    field.SetText(std::string_view(text).substr(0, N - 1));
    // The first byte written lies one past the NUL at text.size(), so the text still ends where it
    // should. The size test leaves out texts that nearly fill the field: n = 5 gets a tail, while
    // n = 49, which is filled to N - 1, does not. Only every third byte is set, to a value from
    // 0xA0 to 0xDF.
    if (n % 11 == 5 && text.size() + 3 < N)
        for (std::size_t k = text.size() + 1; k < N; k += 3)
            field.raw[k] = static_cast<char>(0xA0 + k % 64);
}

// A mask of the lowest bits: Low(3) is 7. A shift by 32 is undefined for a 32-bit value, so the
// full mask is a case of its own.
constexpr std::uint32_t Low(int bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

// Goods 0..7 are bonus goods, the rest luxury (odd) or strategic (even).
constexpr int kBonusGoods = 8;
// An index from 8 to the last good, so a required resource is never a bonus good. This relies on
// MakeGoods giving the bonus type to exactly the goods below kBonusGoods.
int ResourceGood(CPattern& p)
{
    return p.In(kBonusGoods, kGoods - 1, -1);
}

// Unit types by class: unit i has class i % 3.
int UnitOfClass(CPattern& p, int unitClass)
{
    // Picks a group of three unit types and then the member with the wanted class: group 4 and
    // class 1 give unit 13, and 13 % 3 is 1. MakeUnitTypes must keep assigning classes as i % 3,
    // or the units named by the basic rules and the races would be of the wrong class.
    return p.In(0, kUnitTypes / 3 - 1, -1) * 3 + unitClass;
}

// Slot k of tech i takes the tech (7 k) % i places before i - 1, wrapping within 0..i - 1. Tech 10
// thus gets 9 in slot 0, 2 in slot 1 and 5 in slot 2. The limit k < i leaves the later slots of
// the first few techs at their defaults and keeps the remainder by i from dividing by zero at tech
// 0.
void MakeTechs(sample::CSampleRules& r, CPattern& p)
{
    for (int i = 0; i < kTechs; ++i)
    {
        CTechRecord t;
        t.SetDefaults();
        Text(t.m_name, "Tech %03d", i);
        Text(t.m_quendexKey, "TECH_Tech_%03d", i);
        t.m_cost = p.In(1, 1000, 0);
        // Splits the techs into runs of nearly equal length, one per era, in rising order. As
        // prerequisites have lower indexes, a tech never needs one from a later era.
        t.m_era = i * kEras / kTechs;
        // The reserved values in these tables run with the record index, so that each record holds
        // a different one: tech 3 holds 7003.
        t.m_reserved = 7000 + i;
        t.m_x = p.In(-5000, 5000, 0);
        t.m_y = p.In(-5000, 5000, 0);
        // Earlier technologies only, so that the chart has no cycle; tech 0 needs none.
        for (int k = 0; k < CTechRecord::kPrerequisiteCount && k < i; ++k)
            t.m_prerequisites[static_cast<std::size_t>(k)] = (i - 1 - k * 7 % i + i) % i;
        t.m_flags = p.Bits(Low(CTechRecord::kFlagCount));
        t.m_flavours = p.Bits(Low(kFlavors));
        r.techs.push_back(t);
    }
}

// Fills the short tables in a fixed order, which is also the order of their draws. The third
// argument of In names the value to keep away from, so a range such as 101..1000 with 100 needs no
// correction while 0..200 with 100 does.
void MakeSmallTables(sample::CSampleRules& r, CPattern& p)
{
    for (int i = 0; i < kEras; ++i)
    {
        CEraRecord e;
        Text(e.m_name, "Era %d", i);
        Text(e.m_quendexKey, "ERAS_Era_%d", i);
        for (int k = 0; k < CEraRecord::kMaxResearcherNames; ++k)
            e.AddResearcherName("Researcher " + std::to_string(i * 10 + k));
        e.m_trailingValue = 20 + i;
        r.eras.push_back(e);
    }
    for (int i = 0; i < kMissions; ++i)
    {
        CEspionageRecord m;
        // For a long description and a number the text may not fit the field; Text cuts it.
        Text(m.m_description, "Mission %d: a long description of what the agent does there", i);
        Text(m.m_name, "Mission %d", i);
        Text(m.m_quendexKey, "ESPN_Mission_%d", i);
        m.m_performers = static_cast<std::uint32_t>(p.In(1, 3, 0));
        m.m_baseCost = p.In(1, 1000, 0);
        r.missions.push_back(m);
    }
    for (int i = 0; i < kLevels; ++i)
    {
        CExperienceRecord e;
        Text(e.m_name, "Level %d", i);
        e.m_hitPointsBase = p.In(2, 20, 1);
        e.m_retreatChance = p.In(1, 100, 0);
        r.experience.push_back(e);
    }
    for (int i = 0; i < kDifficulties; ++i)
    {
        CDifficultyRecord d;
        Text(d.m_name, "Difficulty %d", i);
        d.m_contentCitizens = p.In(1, 255, 0);
        d.m_governmentTransition = p.In(1, 100, 0);
        d.m_aiDefensiveLandUnits = p.In(1, 100, 0);
        d.m_aiOffensiveLandUnits = p.In(1, 100, 0);
        d.m_startUnit1Count = p.In(1, 100, 0);
        d.m_startUnit2Count = p.In(1, 100, 0);
        d.m_extraFreeSupport = p.In(1, 100, 0);
        d.m_freeSupportPerCity = p.In(1, 100, 0);
        d.m_bonusAgainstBarbarians = p.In(1, 1000, 0);
        d.m_costFactor = p.In(2, 100, 1);
        d.m_optimalCitiesPercentage = p.In(0, 1000, 100);
        d.m_aiTradeRate = p.In(101, 1000, 100);
        d.m_corruptionPercentage = p.In(0, 200, 100);
        d.m_quelledPerMilitaryUnit = p.In(2, 255, 1);
        r.difficulties.push_back(d);
    }
    for (int i = 0; i < kCultures; ++i)
    {
        CCultureRecord c;
        Text(c.m_name, "Opinion %d", i);
        c.m_propagandaChance = p.In(1, 100, 0);
        // Both parts of the ratio lie in 2..10, so neither can be 1.
        c.SetRatio(p.In(2, 10, 1), p.In(2, 10, 1));
        c.m_initialResistance = p.In(1, 100, 0);
        c.m_continuedResistance = p.In(1, 100, 0);
        r.cultures.push_back(c);
    }
    for (int i = 0; i < kCitizens; ++i)
    {
        CCitizenRecord c;
        c.SetDefaults();
        c.m_defaultCitizen = i == 0 ? 1 : 0; // the one default type, which needs no technology
        Text(c.m_name, "Citizen %d", i);
        Text(c.m_quendexKey, "CTZN_Citizen_%d", i);
        Text(c.m_pluralName, "Citizens %d", i);
        // Citizen 0 draws nothing here, so its record takes one number fewer from the generator
        // than the others.
        c.m_prerequisite = i == 0 ? -1 : p.In(0, kTechs - 1, -1);
        c.m_luxuries = p.In(-10, 10, 0);
        c.m_research = p.In(-10, 10, 0);
        c.m_taxes = p.In(-10, 10, 0);
        c.m_corruption = p.In(-10, 10, 0);
        c.m_construction = p.In(-10, 10, 0);
        r.citizens.push_back(c);
    }
    for (int i = 0; i < kJobs; ++i)
    {
        CTerraformRecord j;
        j.SetDefaults();
        Text(j.m_name, "Job %d", i);
        Text(j.m_quendexKey, "TFRM_Job_%d", i);
        Text(j.m_orderText, "Order %d", i);
        j.m_turns = p.In(2, 1000, 1);
        j.m_requiredTech = p.In(0, kTechs - 1, -1);
        j.m_requiredResource1 = ResourceGood(p);
        j.m_requiredResource2 = ResourceGood(p);
        r.jobs.push_back(j);
    }
    for (int i = 0; i < kWorldSizes; ++i)
    {
        CWorldSizeRecord w;
        w.m_optimalCities = p.In(1, 1000, 16);
        w.m_techRate = p.In(0, 1000, 1000);
        // Byte k of size i is 24 i + k + 1, cut to a byte: size 0 counts up from 1 and size 1 from
        // 25.
        for (std::size_t k = 0; k < w.m_reserved.size(); ++k)
            w.m_reserved[k] = static_cast<std::uint8_t>(i * 24 + k + 1);
        Text(w.m_name, "Size %d", i);
        // Drawn as a half and doubled, so that height and width are even: 16 to 362, and never
        // 100, because a drawn 50 becomes 51 and gives 102.
        w.m_height = p.In(8, 181, 50) * 2;
        w.m_startDistance = p.In(2, 362, 1);
        w.m_playerCount = p.In(1, 31, 8);
        w.m_width = p.In(8, 181, 50) * 2;
        r.worldSizes.push_back(w);
    }
    // The flavours are a single table, not a list of records, so they are reset here, where the
    // others are emptied in MakeFullRules.
    r.flavors.SetDefaults();
    for (int i = 0; i < kFlavors; ++i)
    {
        r.flavors.SetName(i, "Flavor " + std::to_string(i));
        // The value kept away from depends on the cell: a 100 on the diagonal becomes 0, and a 50
        // elsewhere becomes 51.
        for (int k = 0; k < kFlavors; ++k)
            r.flavors.SetAffinity(i, k, p.In(0, 100, i == k ? 100 : 50));
    }
}

void MakeGoods(sample::CSampleRules& r, CPattern& p)
{
    for (int i = 0; i < kGoods; ++i)
    {
        CGoodRecord g;
        g.SetDefaults();
        Text(g.m_name, "Good %02d", i);
        Text(g.m_quendexKey, "GOOD_Good_%02d", i);
        const bool bonus = i < kBonusGoods;
        // From good 8 on the types alternate: 8 is strategic, 9 luxury, 10 strategic.
        g.m_type = bonus   ? CGoodRecord::GOOD_BONUS
                   : i % 2 ? CGoodRecord::GOOD_LUXURY
                           : CGoodRecord::GOOD_STRATEGIC;
        // Bonus goods get 0 for both the ratio and the probability and skip those two draws, so
        // changing kBonusGoods also shifts every value drawn later.
        g.m_appearanceRatio = bonus ? 0 : p.In(1, 900, 0);
        g.m_disappearanceProbability = bonus ? 0 : p.In(1, 10000, 0);
        g.m_icon = i + 1;
        g.m_prerequisiteTech = p.In(0, kTechs - 1, -1);
        g.m_foodBonus = p.In(-25, 25, 0);
        g.m_shieldBonus = p.In(-25, 25, 0);
        g.m_commerceBonus = p.In(-25, 25, 0);
        r.goods.push_back(g);
    }
}

// The on/off fields follow the remainders of i by 2, 3 and 4, which gives differing combinations
// from one government to the next. Government 0, for example, requires maintenance but has neither
// the standard penalty nor the standard trade bonus.
void MakeGovernments(sample::CSampleRules& r, CPattern& p)
{
    for (int i = 0; i < kGovernments; ++i)
    {
        CGovernmentRecord g;
        g.SetDefaults();
        // Government 0 is the default one, government 1 the transition one.
        g.m_defaultGovernment = i == 0 ? 1 : 0;
        g.m_transitionGovernment = i == 1 ? 1 : 0;
        g.m_requiresMaintenance = i % 2 ? 0 : 1;
        g.m_reservedFlag = 300 + i;
        g.m_standardPenalty = i % 3 ? 1 : 0;
        g.m_standardTradeBonus = i % 4 ? 1 : 0;
        Text(g.m_name, "Government %02d", i);
        Text(g.m_quendexKey, "GOVT_Government_%02d", i);
        g.ClearTitles();
        // Each title numbers its ruler i * 10 + k and holds two forms around a slash: government
        // 2, title 1 is "Ruler 21/Ruler 21f".
        for (int k = 0; k < CGovernmentRecord::kMaxTitles; ++k)
            g.AddTitle("Ruler " + std::to_string(i * 10 + k) + "/Ruler " + std::to_string(i * 10 + k) + "f");
        g.m_corruption = p.In(1, 5, 0);
        g.m_immuneTo = p.In(0, kMissions - 1, -1);
        g.m_diplomatLevel = p.In(0, kLevels - 1, 1);
        g.m_spyLevel = p.In(0, kLevels - 1, 1);
        // One relation for each government, in index order and including the government itself, so
        // that the position in the list names the other side.
        for (int k = 0; k < kGovernments; ++k)
            g.AddRelation(p.In(-100, 100, 0), p.In(-100, 100, 0));
        g.m_hurryMethod = p.In(1, 2, 0);
        g.m_assimilationChance = p.In(1, 100, 0);
        g.m_conscriptionLimit = p.In(1, 255, 0);
        g.m_militaryPoliceLimit = p.In(1, 100, 0);
        // The default and the transition government need no technology, so both get -1 without a
        // draw.
        g.m_requiredTech = i < 2 ? -1 : p.In(0, kTechs - 1, -1);
        g.m_rateCap = p.In(6, 10, 5);
        g.m_workerRate = p.In(1, 20, 2);
        g.m_reserved = {400 + i, 500 + i, 600 + i};
        // Governments 0, 5, 10 and so on hold -1 and draw nothing; the others hold 1 to 1000.
        g.m_freeUnits = i % 5 == 0 ? -1 : p.In(1, 1000, 0);
        g.m_freeUnitsPerTown = p.In(-100, 100, 0);
        g.m_freeUnitsPerCity = p.In(-100, 100, 0);
        g.m_freeUnitsPerMetropolis = p.In(-100, 100, 0);
        g.m_unitCost = p.In(1, 1000, 0);
        g.m_warWeariness = p.In(1, 2, 0);
        // This flag is set for odd governments and the next one for even ones, so each government
        // has exactly one of the two.
        g.m_xenophobia = i % 2;
        g.m_forcedResettlement = (i + 1) % 2;
        r.governments.push_back(g);
    }
}

// Makes the single record of its table. The units named here come from UnitOfClass where the code
// asks for land or sea, while the army and captured units may be of any class.
void MakeBasicRules(sample::CSampleRules& r, CPattern& p)
{
    CRulesRecord b;
    b.SetDefaults();
    Text(b.m_levelNames[0], "Town %d", 1);
    Text(b.m_levelNames[1], "City %d", 2);
    Text(b.m_levelNames[2], "Metropolis %d", 3);
    // One quantity per spaceship part; MakeBuildings draws its part indexes from the same
    // 0..kSpaceshipParts - 1.
    for (int k = 0; k < kSpaceshipParts; ++k)
        b.m_partQuantities.push_back(p.In(1, 100, 0));
    b.m_advancedBarbarianUnit = UnitOfClass(p, DOMAIN_LAND);
    b.m_basicBarbarianUnit = UnitOfClass(p, DOMAIN_LAND);
    b.m_barbarianSeaUnit = UnitOfClass(p, DOMAIN_SEA);
    b.m_citiesPerArmy = p.In(2, 1000, 1);
    b.m_riotChance = p.In(1, 100, 0);
    b.m_conscriptionPenalty = p.In(1, 1000, 0);
    b.m_shieldValue = p.In(2, 1000, 1);
    b.m_fortressDefence = p.In(1, 1000, 0);
    b.m_citizensPerHappyFace = p.In(2, 1000, 1);
    b.m_reserved1 = 901;
    b.m_reserved2 = 902;
    b.m_forestShields = p.In(1, 1000, 0);
    b.m_hurryGoldPerShield = p.In(2, 1000, 1);
    b.m_shieldsPerCitizen = p.In(2, 1000, 1);
    b.m_defaultDifficulty = p.In(1, kDifficulties - 1, 0);
    b.m_battleCreatedUnit = UnitOfClass(p, DOMAIN_LAND);
    b.m_armyUnit = p.In(0, kUnitTypes - 1, -1);
    b.m_buildingDefence = p.In(1, 1000, 0);
    b.m_citizenDefence = p.In(1, 1000, 0);
    b.m_defaultMoneyResource = p.In(0, kGoods - 1, -1);
    b.m_airInterceptChance = p.In(1, 100, 0);
    b.m_spyInterceptChance = p.In(1, 100, 0);
    b.m_startingTreasury = p.In(1, 1000000, 0);
    b.m_reserved3 = 903;
    b.m_foodPerCitizen = p.In(2, 100, 1);
    b.m_riverDefence = p.In(1, 1000, 0);
    b.m_hurryPenalty = p.In(1, 1000, 0);
    b.m_startingExplorer = UnitOfClass(p, DOMAIN_LAND);
    b.m_capturedUnit = p.In(0, kUnitTypes - 1, -1);
    b.m_roadMovementRate = p.In(2, 1000, 1);
    b.m_startingUnit1 = UnitOfClass(p, DOMAIN_LAND);
    b.m_startingUnit2 = UnitOfClass(p, DOMAIN_LAND);
    b.m_celebrationMinimum = p.In(1, 1000, 0);
    b.m_townDefence = p.In(1, 1000, 0);
    b.m_cityDefence = p.In(1, 1000, 0);
    b.m_metropolisDefence = p.In(1, 1000, 0);
    // The three size limits are fixed, not drawn, because they must rise: independent draws could
    // put them out of order.
    b.m_level1MaxSize = 8;
    b.m_level2MaxSize = 16;
    b.m_level3MaxSize = 1000;
    b.m_wallsDefence = p.In(1, 1000, 0);
    // emplace_back returns the new empty field, which Text then fills in place. Among these six,
    // level 3 begins with Chinese, level 4 fills its field and level 5 may get bytes after its
    // NUL.
    for (int k = 0; k < 6; ++k)
        Text(b.m_cultureLevelNames.emplace_back(), "Culture level %d", k);
    b.m_cultureLevelStep = p.In(2, 1000000, 1);
    b.m_borderFactor = p.In(2, 100, 1);
    b.m_futureTechValue = p.In(1, 1000, 0);
    b.m_goldenAgeDuration = p.In(1, 100, 0);
    // The maximum starts at 500 and the minimum below ends at 499, so the minimum is always the
    // smaller, whatever is drawn.
    b.m_maxResearchTime = p.In(500, 1000, 1);
    b.m_minResearchTime = p.In(2, 499, 1);
    b.m_flagUnit = UnitOfClass(p, DOMAIN_LAND);
    b.m_upgradeCost = p.In(0, 1000, 1);
    r.rules.push_back(b);
}

// The classes repeat as i % 3, and the strategies, worker actions and upgrade target all follow
// from the class. Land units draw their worker actions while the others get a fixed value, so the
// number of draws differs between classes.
void MakeUnitTypes(sample::CSampleRules& r, CPattern& p)
{
    // AI strategies of each class group.
    constexpr std::uint32_t kLandStrategies =
        0x000FF03Fu &
        ~(AI_NAVAL_POWER | AI_AIR_TRANSPORT | AI_NAVAL_TRANSPORT | AI_CARRIER | AI_MISSILE_CARRIER);
    // Each class draws from its own group, so a unit never gets a strategy meant for another
    // class; the land mask above takes out the sea and air transport bits for the same reason.
    constexpr std::uint32_t kSeaStrategies =
        AI_NAVAL_POWER | AI_NAVAL_TRANSPORT | AI_CARRIER | AI_MISSILE_CARRIER;
    constexpr std::uint32_t kAirStrategies = AI_AIR_BOMBARD | AI_AIR_DEFENCE | AI_AIR_TRANSPORT;
    for (int i = 0; i < kUnitTypes; ++i)
    {
        CUnitProtoRecord u;
        u.SetDefaults();
        const int unitClass = i % 3;
        u.m_zoneOfControl = 1;
        Text(u.m_name, "Unit %03d", i);
        Text(u.m_quendexKey, "PRTO_Unit_%03d", i);
        u.m_bombardStrength = p.In(1, 1000, 0);
        u.m_bombardRange = p.In(1, 362, 0);
        u.m_capacity = p.In(1, 100, 0);
        u.m_shieldCost = p.In(1, 1000, 0);
        u.m_defence = p.In(1, 1000, 0);
        u.m_iconIndex = 1 + i % 60;
        u.m_attack = p.In(1, 1000, 0);
        u.m_operationalRange = p.In(1, 362, 0);
        u.m_populationCost = p.In(1, 255, 0);
        u.m_rateOfFire = p.In(1, 10, 0);
        u.m_movement = p.In(2, 100, 1);
        u.m_requiredTech = p.In(0, kTechs - 1, -1);
        // The next unit type of the class, the last ones the first of their class.
        u.m_upgradeTo = i + 3 < kUnitTypes ? i + 3 : unitClass;
        for (std::int32_t& g : u.m_requiredGoods)
            g = ResourceGood(p);
        u.m_abilities = p.Bits(Low(kNamedAbilityCount));
        const std::uint32_t group = unitClass == DOMAIN_LAND  ? kLandStrategies
                                    : unitClass == DOMAIN_SEA ? kSeaStrategies
                                                              : kAirStrategies;
        // One strategy, or two or three for every fourth unit type (written as copies).
        u.m_aiStrategies = p.Bits(group);
        // Keeps only the lowest bit drawn, unless i is a multiple of 4: 1100 binary becomes 0100.
        // Units 0, 4, 8 and so on keep the whole subset, and WriteUnitTypes spreads each further
        // bit over a record of its own.
        if (i % 4)
            u.m_aiStrategies &= ~(u.m_aiStrategies - 1u);
        u.m_availableTo = p.Bits(0xFFFFFFFFu);
        u.m_oldOrders = 0x100u + static_cast<std::uint32_t>(i);
        u.m_oldAirMissions = 0x200u + static_cast<std::uint32_t>(i);
        u.m_class = unitClass;
        u.m_hitPointBonus = p.In(-20, 20, 0);
        u.m_standardOrders = p.Bits(0x7Fu);
        u.m_specialActions = p.Bits(0x3FC3FFu);
        u.m_workerActions = unitClass == DOMAIN_LAND ? p.Bits(0x1FFFFu) : 0x800u;
        u.m_airMissions = p.Bits(0x1Fu);
        u.m_actionSummary = p.Bits(0x3FFFu);
        u.m_bombardEffects = 1;
        // The pattern moves by one terrain from unit to unit: unit 0 marks 0, 3, 6 and so on, unit
        // 1 marks 2, 5, 8.
        for (std::size_t t = 0; t < u.m_ignoreMoveCost.size(); ++t)
            u.m_ignoreMoveCost[t] = static_cast<std::uint8_t>((t + static_cast<std::size_t>(i)) % 3 == 0);
        u.m_requiresSupport = 0;
        u.m_commRange = p.In(1, 100, 0);
        // One to three draws, depending on the class. AddUnique is given each result, so the draws
        // are the upper limit of what the list gains here.
        for (int k = 0; k < 1 + i % 3; ++k)
            u.m_commUnits.AddUnique(p.In(0, kUnitTypes - 1, -1));
        u.m_enslaveResult = p.In(0, kUnitTypes - 1, -1);
        for (int k = 0; k < 1 + i % 2; ++k)
            u.m_stealthTargets.AddUnique(p.In(0, kUnitTypes - 1, -1));
        u.m_commBuildings.AddUnique(p.In(0, kBuildings - 1, -1));
        u.m_createsCraters = 1;
        // Quarter steps from 0.5 to 3.0, never 1.0, since a drawn 4 becomes 5 and gives 1.25.
        // Multiples of 0.25 are exact in a float, so no rounding enters the value.
        u.m_workRate = 0.25f * static_cast<float>(p.In(2, 12, 4));
        u.m_abilitiesHigh = 0x10000u + static_cast<std::uint32_t>(i);
        u.m_airDefence = p.In(1, 1000, 0);
        r.unitTypes.push_back(u);
    }
}

// Names are numbered i * 100 + k, so that no two races share a number: race 2 has cities 0200 to
// 0223 and generals 0200 to 0205. This holds while a list has at most 100 names.
void MakeRaces(sample::CSampleRules& r, CPattern& p)
{
    for (int i = 0; i < kRaces; ++i)
    {
        CRaceRecord race;
        race.SetDefaults();
        // Entry 0 is the barbarians: its city names are the tribes.
        race.SetCityNameCount(24);
        for (std::size_t k = 0; k < race.m_cityNames.size(); ++k)
            Text(race.m_cityNames[k], i ? "City %04d" : "Tribe %04d", i * 100 + static_cast<int>(k));
        // The count is set before the loop because the loop runs over the list's size; the city
        // names and scientific leaders are handled the same way.
        race.SetMilitaryLeaderCount(6);
        for (std::size_t k = 0; k < race.m_militaryLeaders.size(); ++k)
            Text(race.m_militaryLeaders[k], "General %04d", i * 100 + static_cast<int>(k));
        Text(race.m_leaderName, "Leader %02d", i);
        Text(race.m_leaderTitle, "Title %02d", i);
        Text(race.m_quendexKey, "RACE_Race_%02d", i);
        Text(race.m_adjective, "Adjective %02d", i);
        Text(race.m_name, "Race %02d", i);
        Text(race.m_noun, "Noun %02d", i);
        // The file number i * 4 + e gives race 2 in era 1 the number 009. Numbers stay different
        // between races as long as kEraCount is at most 4.
        for (int e = 0; e < CRaceRecord::kEraCount; ++e)
        {
            Text(race.m_eraForwardFiles[static_cast<std::size_t>(e)], "Art/Leaders/Race%03d_forward.flc",
                 i * 4 + e);
            Text(race.m_eraReverseFiles[static_cast<std::size_t>(e)], "Art/Leaders/Race%03d_reverse.flc",
                 i * 4 + e);
        }
        race.m_cultureGroup = i % 5;
        race.m_leaderGender = i % 2 ? 1 : 0;
        race.m_nounGender = p.In(1, 2, 0);
        race.m_aggression = p.In(-2, 2, 0);
        race.m_raceNumber = i;
        // Shunned governments come from the lower half of the table and favourite ones from the
        // upper half, so a race can't have the same one as both.
        race.m_shunnedGovernment = p.In(0, kGovernments / 2 - 1, -1);
        race.m_favouriteGovernment = p.In(kGovernments / 2, kGovernments - 1, -1);
        race.m_defaultColour = p.In(1, 31, 0);
        race.m_alternateColour = p.In(1, 31, 0);
        for (std::int32_t& t : race.m_freeTechs)
            t = p.In(0, kTechs - 1, -1);
        race.m_bonuses = p.Bits(0xFFu);
        race.m_governorSettings = p.Bits(0x6Eu);
        // The two masks share no bit, so nothing can be marked both never and often. They are
        // applied after Bits, so either result can be 0 although Bits itself returned a bit.
        race.m_buildNever = p.Bits(0x0FFFu) & 0x0F0Fu;
        race.m_buildOften = p.Bits(0x0FFFu) & 0x00F0u;
        race.m_plurality = 1;
        race.m_kingUnit = UnitOfClass(p, DOMAIN_LAND);
        race.m_flavours = p.Bits(Low(kFlavors));
        race.m_diplomacyIndex = p.In(0, 40, -1);
        race.SetScientificLeaderCount(4);
        for (std::size_t k = 0; k < race.m_scientificLeaders.size(); ++k)
            Text(race.m_scientificLeaders[k], "Scientist %04d", i * 100 + static_cast<int>(k));
        r.races.push_back(race);
    }
}

// Ranges for related fields are split so that any draw gives a consistent record. References to
// other buildings may point at any entry, with the required building taken from the earlier ones
// where there are any.
void MakeBuildings(sample::CSampleRules& r, CPattern& p)
{
    for (int i = 0; i < kBuildings; ++i)
    {
        CBuildingRecord b;
        b.SetDefaults();
        Text(b.m_reservedText, "reserved text of building %03d", i);
        Text(b.m_name, "Building %03d", i);
        Text(b.m_quendexKey, "BLDG_Building_%03d", i);
        b.m_doubledHappiness = p.In(0, kBuildings - 1, -1);
        b.m_actsAsAllCities = p.In(0, kBuildings - 1, -1);
        b.m_actsAsContinent = p.In(0, kBuildings - 1, -1);
        // Building 0 has no earlier building, and In(0, -1) would divide by a span of 0, so it
        // names the last one instead.
        b.m_requiredBuilding = i ? p.In(0, i - 1, -1) : kBuildings - 1;
        b.m_cost = p.In(1, 1000, 0);
        b.m_culture = p.In(-100, 100, 0);
        b.m_bombardDefence = p.In(1, 1000, 0);
        b.m_navalBombardDefence = p.In(1, 1000, 0);
        b.m_defenceBonus = p.In(1, 1000, 0);
        b.m_reservedValue = 800 + i;
        b.m_upkeep = p.In(1, 100, 0);
        b.m_happyAllCities = p.In(1, 255, 0);
        b.m_happy = p.In(1, 255, 0);
        b.m_unhappyAllCities = p.In(1, 255, 0);
        b.m_unhappy = p.In(1, 255, 0);
        b.m_requiredBuildingCount = p.In(2, 25, 1);
        b.m_airDefence = p.In(1, 1000, 0);
        b.m_navalDefence = p.In(1, 1000, 0);
        b.m_pollution = p.In(-100, 100, 0);
        b.m_production = p.In(1, 100, 0);
        b.m_requiredGovernment = p.In(0, kGovernments - 1, -1);
        b.m_spaceshipPart = p.In(0, kSpaceshipParts - 1, -1);
        // The needed technology comes from the first half of the table and the one that makes the
        // building obsolete from the second half, so a building is never obsolete before its own
        // technology in table order.
        b.m_requiredTech = p.In(0, kTechs / 2 - 1, -1);
        b.m_obsoleteWith = p.In(kTechs / 2, kTechs - 1, -1);
        b.m_requiredResource1 = ResourceGood(p);
        b.m_requiredResource2 = ResourceGood(p);
        // Building 0 alone is the centre of the empire; every building produces units.
        b.m_improvementFlags = (p.Bits(0xFFFFFFFEu) | CBuildingRecord::IMPR_PRODUCES_UNITS) |
                               (i == 0 ? CBuildingRecord::IMPR_CENTER_OF_EMPIRE : 0u);
        b.m_characteristics = p.Bits(0x0FFFu);
        b.m_wonderFlags1 = p.Bits(0x0DFFu);
        b.m_wonderFlags2 = p.Bits(0x37FFFu);
        b.m_armiesRequired = p.In(1, 50, 0);
        b.m_flavours = p.Bits(Low(kFlavors));
        b.m_producedUnit = p.In(0, kUnitTypes - 1, -1);
        b.m_productionFrequency = p.In(2, 100, 1);
        r.buildings.push_back(b);
    }
}

// Which goods a terrain allows is drawn bit by bit, and MakeMap later reads those same bits to
// place goods. The permissions are set from the index instead, so that cities can always be
// founded on land terrains.
void MakeTerrains(sample::CSampleRules& r, CPattern& p)
{
    for (int k = 0; k < kTerrains; ++k)
    {
        CTerrainRecord t;
        t.SetDefaults();
        const bool water = k >= 11; // coast, sea, ocean
        t.SetGoodCount(kGoods);
        for (int g = 0; g < kGoods; ++g)
            t.SetGoodAllowed(g, p.Flip());
        Text(t.m_name, "Terrain %02d", k);
        Text(t.m_quendexKey, "TERR_Terrain_%02d", k);
        t.m_irrigationBonus = p.In(1, 25, 0);
        t.m_miningBonus = p.In(1, 25, 0);
        t.m_roadBonus = p.In(1, 25, 0);
        t.m_defenceBonus = p.In(-100, 1000, 0);
        t.m_movementCost = p.In(1, 1000, 0);
        t.m_food = p.In(1, 25, 0);
        t.m_shields = p.In(1, 25, 0);
        t.m_commerce = p.In(1, 25, 0);
        t.m_workerJob = p.In(0, kJobs - 1, -1);
        t.m_pollutionResult = p.In(0, CTerrainRecord::kBaseTerrain, -1);
        // Cities and colonies stand on land; no land terrain is impassable.
        t.m_allowCities = water ? 0 : 1;
        t.m_allowColonies = water ? 0 : 1;
        t.m_impassable = 0;
        t.m_impassableWheeled = k == 6 ? 1 : 0;
        // Water allows none of these four. On land each depends on a different remainder, so
        // terrain 6 allows an airfield, an outpost and a radar tower but no fortress.
        t.m_allowAirfields = water || k % 2 ? 0 : 1;
        t.m_allowFortresses = water || k % 3 == 0 ? 0 : 1;
        t.m_allowOutposts = water || k % 4 == 0 ? 0 : 1;
        t.m_allowRadarTowers = water || k % 5 == 0 ? 0 : 1;
        t.m_landmarkEnabled = 1;
        t.m_landmarkFood = p.In(1, 25, 0);
        t.m_landmarkShields = p.In(1, 25, 0);
        t.m_landmarkCommerce = p.In(1, 25, 0);
        t.m_landmarkIrrigationBonus = p.In(1, 25, 0);
        t.m_landmarkMiningBonus = p.In(1, 25, 0);
        t.m_landmarkRoadBonus = p.In(1, 25, 0);
        t.m_landmarkMovementCost = p.In(1, 1000, 0);
        t.m_landmarkDefenceBonus = p.In(-100, 1000, 0);
        Text(t.m_landmarkName, "Landmark %02d", k);
        Text(t.m_landmarkQuendexKey, "TERR_Landmark_%02d", k);
        // The wheeled bit is taken from the field set above, so flag and field agree; that
        // assignment has to stay before this line. Terrain 6 ends with just that bit and 0x100.
        t.m_terrainFlags = (k % 2 ? CTerrainRecord::FLAG_CAUSES_DISEASE : 0u) |
                           (k % 3 ? CTerrainRecord::FLAG_DISEASE_CURABLE : 0u) |
                           (t.m_impassableWheeled ? CTerrainRecord::FLAG_IMPASSABLE_WHEELED : 0u) | 0x100u;
        t.m_diseaseStrength = p.In(0, 100, CTerrainRecord::kDefaultDiseaseStrength);
        r.terrains.push_back(t);
    }
}

// Writes the section header with the number of records, then the records in order. Each is copied
// by the loop, so whatever its writer changes stays out of the caller's table. An empty table
// still gets its header, with a count of 0.
template <class T> void WriteTable(CByteStream& f, std::uint32_t t, const std::vector<T>& records)
{
    WriteSectionHeader(f, t, static_cast<std::int32_t>(records.size()));
    for (T r : records) // some writers stamp their record version first
        r.Write(f);
}

// Splits a unit with several strategies into one record per strategy. Unit 5 with 1101 binary is
// written as a primary record with 0001, and two copies with 0100 and 1000 whose m_strategyOwner
// is 5. A unit with one strategy or none gives just its primary record.
void WriteUnitTypes(CByteStream& f, const std::vector<CUnitProtoRecord>& units)
{
    std::vector<CUnitProtoRecord> records;
    std::vector<CUnitProtoRecord> copies;
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        std::uint32_t rest = units[i].m_aiStrategies;
        CUnitProtoRecord primary = units[i];
        primary.m_aiStrategies = rest & (~rest + 1u);
        records.push_back(primary);
        // rest & (rest - 1) clears the lowest bit. The first step drops the bit the primary
        // already took, and the loop ends when none is left.
        for (rest &= rest - 1u; rest; rest &= rest - 1u)
        {
            CUnitProtoRecord copy = units[i];
            copy.m_aiStrategies = rest & (~rest + 1u);
            copy.m_strategyOwner = static_cast<std::int32_t>(i);
            copies.push_back(copy);
        }
    }
    // Copies go behind all primaries, so record i in the file is still unit i. Mixing them in
    // would shift the indexes held by upgrades, unit lists, rules and m_strategyOwner. The header
    // count written by WriteTable covers both kinds.
    records.insert(records.end(), copies.begin(), copies.end());
    WriteTable(f, tag::PRTO, records);
}

// The rules sections of a file, by the mask.
class CRulesWriter : public ISectionOwner
{
public:
    // Keeps a reference to the rules, not a copy, so they must outlive the writer.
    CRulesWriter(const sample::CSampleRules& rules, std::uint32_t mask) : m_rules(rules), m_mask(mask) {}
    // Goes by the mask given to the constructor and ignores the one passed in. MakeScenarioFile
    // puts the same value in both, so the sections written match the mask the file is written
    // with.
    void WriteSections(CByteStream& f, const SectionMask&) override
    {
        for (const RulesSection& s : RulesSections())
            if (m_mask & s.bit)
                WriteSection(f, m_rules, s.tag);
    }
    // This owner only writes: reading takes nothing from the stream, and no section ever counts as
    // loaded.
    int ReadSections(CByteStream&, const SectionMask&, const CVersionRecord&) override { return 0; }
    void ClearLoadedBits(const SectionMask&) override {}
    std::uint32_t GetLoadedBits() const override { return 0; }

private:
    const sample::CSampleRules& m_rules;
    std::uint32_t m_mask;
};

// A small map: land in the middle, coast and sea around it, goods where their terrain allows
// them, four players' cities holding buildings and units of types from all over the table.
void MakeMap(CScenarioMap& map, const sample::CSampleRules& rules)
{
    map.m_width = 24;
    map.m_height = 20;
    map.m_playerCount = 4;
    // The tiles are made from the width and height, so those are set first.
    map.ResizeTiles();
    map.ClearGoodCounts(kGoods);
    // A seed of its own, so that changes to the draws for the rules leave the map's sequence
    // alone.
    CPattern p(424242);
    for (int i = 0; i < map.GetTileCount(); ++i)
    {
        int x = 0, y = 0;
        map.IndexToPos(i, x, y);
        CMapTile& t = map.m_tiles[static_cast<std::size_t>(i)];
        const bool land = x >= 4 && x < 20 && y >= 4 && y < 16;
        // Land tiles draw a terrain from 0 to 10, the ones MakeTerrains treats as land. All others
        // start as terrain 12 without a draw, and FixCoasts runs once every tile is set.
        const int kind = land ? p.In(0, 10, -1) : 12;
        t.Reset(kind);
        // The good is drawn before the one-in-four chance is tested, so both draws happen on every
        // tile, whatever the outcome. The allowed bit of good g is in byte g >> 3 at position g &
        // 7: good 13 is bit 5 of byte 1.
        const int g = p.In(0, kGoods - 1, -1);
        if (p.In(0, 3, -1) == 0 &&
            (rules.terrains[static_cast<std::size_t>(kind)].m_goodBits[static_cast<std::size_t>(g >> 3)] >>
                 (g & 7) &
             1))
            t.SetGood(g);
    }
    map.FixCoasts();
    map.ComputeContinents();
    // Twelve sites, at x 6, 10, 14, 18 and y 6, 10, 14, all inside the land block. The number
    // rises in the loop step, so it also advances past a site where AddCity fails, and the owner
    // city % 4 gives each player three sites.
    int city = 0;
    for (int y = 6; y < 16; y += 4)
        for (int x = 6; x < 20; x += 4, ++city)
        {
            map.m_tiles[static_cast<std::size_t>(map.TileIndex(x, y))].Reset(2);
            const int c = map.AddCity(x, y, city % 3, CMapOwner(OWNER_PLAYER, city % 4));
            if (c < 0)
                continue;
            CCityRecord& record = map.m_cities[static_cast<std::size_t>(c)];
            for (int b = 0; b < 4; ++b)
                record.m_buildings.push_back((city * 53 + b * 47) % kBuildings);
            // unique removes only neighbouring duplicates, so the list is sorted first; the four
            // computed indexes can coincide once reduced by kBuildings.
            std::sort(record.m_buildings.begin(), record.m_buildings.end());
            record.m_buildings.erase(std::unique(record.m_buildings.begin(), record.m_buildings.end()),
                                     record.m_buildings.end());
            // Multiplying by 3 picks only types with i % 3 == 0, the land class, as the units
            // stand on city tiles.
            for (int u = 0; u < 3; ++u)
                map.AddUnit(x, y, ((city * 37 + u * 101) % (kUnitTypes / 3)) * 3,
                            CMapOwner(OWNER_PLAYER, city % 4));
        }
    // The loop above changed terrain and added cities and units after the first pass, so the
    // results derived from tiles and cities are worked out again at the end.
    map.FixTerrainArt();
    map.ComputeContinents();
    map.RecountGoods();
    map.RecomputeTerritory();
}
} // namespace

// The order of the Make calls is part of the result: all draw from p, so swapping two of them or
// adding a draw to one changes the tables made after it.
sample::CSampleRules MakeFullRules()
{
    sample::CSampleRules r; // the container only: every table is made again below
    r.buildings.clear();
    r.citizens.clear();
    r.cultures.clear();
    r.difficulties.clear();
    r.eras.clear();
    r.missions.clear();
    r.experience.clear();
    r.goods.clear();
    r.governments.clear();
    r.rules.clear();
    r.unitTypes.clear();
    r.races.clear();
    r.techs.clear();
    r.jobs.clear();
    r.terrains.clear();
    r.worldSizes.clear();
    CPattern p(20261229);
    MakeTechs(r, p);
    MakeSmallTables(r, p);
    MakeGoods(r, p);
    MakeGovernments(r, p);
    MakeBasicRules(r, p);
    MakeUnitTypes(r, p);
    MakeRaces(r, p);
    MakeBuildings(r, p);
    MakeTerrains(r, p);
    return r;
}

// The order of this table is the order in which sections are written, both in a scenario file and
// by AllSectionBytes. It pairs each tag with its mask bit; a new section needs an entry here and a
// case in WriteSection, as an unlisted one is never reached by these loops. The list is built on
// the first call and shared afterwards.
const std::vector<RulesSection>& RulesSections()
{
    static const std::vector<RulesSection> sections = {
        {tag::BLDG, RULESEC_BLDG}, {tag::CTZN, RULESEC_CTZN}, {tag::CULT, RULESEC_CULT},
        {tag::DIFF, RULESEC_DIFF}, {tag::ERAS, RULESEC_ERAS}, {tag::ESPN, RULESEC_ESPN},
        {tag::EXPR, RULESEC_EXPR}, {tag::FLAV, RULESEC_FLAV}, {tag::GOOD, RULESEC_GOOD},
        {tag::GOVT, RULESEC_GOVT}, {tag::PRTO, RULESEC_PRTO}, {tag::RACE, RULESEC_RACE},
        {tag::RULE, RULESEC_RULE}, {tag::TECH, RULESEC_TECH}, {tag::TERR, RULESEC_TERR},
        {tag::TFRM, RULESEC_TFRM}, {tag::WSIZ, RULESEC_WSIZ},
    };
    return sections;
}

// The tag picks the table, and a tag not listed writes nothing at all, not even a header. Units
// take their own path because they may need more records than there are unit types.
void WriteSection(CByteStream& f, const sample::CSampleRules& r, std::uint32_t t)
{
    switch (t)
    {
    case tag::BLDG:
        return WriteTable(f, t, r.buildings);
    case tag::CTZN:
        return WriteTable(f, t, r.citizens);
    case tag::CULT:
        return WriteTable(f, t, r.cultures);
    case tag::DIFF:
        return WriteTable(f, t, r.difficulties);
    case tag::ERAS:
        return WriteTable(f, t, r.eras);
    case tag::ESPN:
        return WriteTable(f, t, r.missions);
    case tag::EXPR:
        return WriteTable(f, t, r.experience);
    case tag::GOOD:
        return WriteTable(f, t, r.goods);
    case tag::GOVT:
        return WriteTable(f, t, r.governments);
    case tag::RULE:
        return WriteTable(f, t, r.rules);
    case tag::PRTO:
        return WriteUnitTypes(f, r.unitTypes);
    case tag::RACE:
        return WriteTable(f, t, r.races);
    case tag::TECH:
        return WriteTable(f, t, r.techs);
    case tag::TFRM:
        return WriteTable(f, t, r.jobs);
    case tag::TERR:
        return WriteTable(f, t, r.terrains);
    case tag::WSIZ:
        return WriteTable(f, t, r.worldSizes);
    case tag::FLAV:
    {
        // The flavours write their tag directly and not through WriteTable, as they are one object
        // and not a list of records. The copy gives Write an object it may change, since r is
        // const.
        f.WriteU32(tag::FLAV);
        CFlavorTable flavors = r.flavors;
        flavors.Write(f);
        return;
    }
    default:
        return;
    }
}

// The bytes of one section, starting with its tag and without any file header; empty for an
// unknown tag.
Bytes SectionBytes(const sample::CSampleRules& rules, std::uint32_t tagValue)
{
    CByteStream f;
    WriteSection(f, rules, tagValue);
    return f.Data();
}

// All sections one after another, whatever any mask says, with nothing before, between or after
// them.
Bytes AllSectionBytes(const sample::CSampleRules& rules)
{
    CByteStream f;
    for (const RulesSection& s : RulesSections())
        WriteSection(f, rules, s.tag);
    return f.Data();
}

// Builds the file in memory: rules sections chosen by rulesMask, and a map if asked for. The masks
// and the owners have to agree, so without a map the map mask is 0 and its owner null; the
// scenario part is always left out in the same way.
Bytes MakeScenarioFile(const sample::CSampleRules& rules, std::uint32_t rulesMask, bool withMap)
{
    // Declared before the map, which is given its address, so that it is destroyed after the map.
    // The writer uses the caller's rules, so changes made through the map's document never reach
    // the written sections.
    sample::CSampleRules lookups = rules; // the map asks through a document it may change
    CRulesWriter writer(rules, rulesMask);
    CScenarioMap map;
    map.SetDocument(&lookups);
    if (withMap)
        MakeMap(map, rules);
    SectionMask mask;
    mask.Rules() = rulesMask;
    mask.Map() = withMap ? MAPSEC_ALL : 0u;
    mask.Scenario() = 0;
    CVersionRecord version;
    CByteStream f;
    WriteScenarioFile(f, mask, SectionOwners{&writer, withMap ? &map : nullptr, nullptr}, version);
    return f.Data();
}

// Cuts a file into its sections, each with its tag and its bytes from the tag onwards. The leading
// 32-bit value is read but not checked or returned, and a file too short to hold it gives an empty
// list.
std::vector<FileSection> SplitSections(const Bytes& file)
{
    std::vector<FileSection> sections;
    CByteStream f(file);
    std::uint32_t magic = 0;
    if (!f.ReadU32(magic))
        return sections;
    CVersionRecord version;
    while (!f.AtEnd() && !f.IsIncomplete())
    {
        const std::uint64_t start = f.Tell();
        std::uint32_t t = 0;
        // Only peeks, so that the position is still at the tag when the section is read or
        // skipped.
        if (!f.PeekU32(t))
            break;
        // The version section is read and not just passed over, because skipping the sections
        // after it takes the version as an argument.
        if (t == tag::VERS)
            ReadVersionSection(f, version);
        else
            SkipSection(start, f, version);
        // Without progress the loop would come back to the same position for ever, so it ends
        // here.
        if (f.Tell() <= start)
            break;
        sections.push_back({t, Bytes(file.begin() + static_cast<std::ptrdiff_t>(start),
                                     file.begin() + static_cast<std::ptrdiff_t>(f.Tell()))});
    }
    return sections;
}
} // namespace fullrules
