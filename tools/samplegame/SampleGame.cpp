/*
 * Builds a small, complete game from constant tables and writes it below one root folder: two
 * rules files, a scenario, player palettes, art and a registry text. The constructor of
 * CSampleRules turns the tables into records; it then serves them to the map through DataRequest
 * and to the file writer through CRulesOwner. Rows refer to one another by position, with -1 for
 * none, so the tables and the enums that number them have to change together. MakeSampleScenario
 * lays terrain first, then cities, units and overlays, and computes the derived map data at the
 * end. WriteSampleGame drives it all, stops at the first failed write and leaves the registry text
 * for last.
 */
#include "SampleGame.h"

#include "ArtWriter.h"
#include "CodePage.h"
#include "FlavorTable.h"
#include "GameRecord.h"
#include "Random.h"
#include "Record.h"
#include "SampleArt.h"
#include "ScenarioFile.h"
#include "Tag.h"
#include "VersionRecord.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sample
{
namespace
{
// Record texts are code-page bytes; the names below are written in UTF-8.
template <std::size_t N> void SetText(FixedText<N>& field, const char* utf8)
{
    // The conversion happens here, so table texts can go to any record field as they stand.
    // Passing UTF-8 straight to the field would store the wrong bytes for these Chinese names.
    field.SetText(sys::Utf8ToCodePage(utf8));
}

// One row per terrain kind, with the yields of a bare tile. The water flag becomes two record
// values in the constructor: no cities and no road bonus.
struct TerrainDef
{
    const char* name;
    int food, shields, commerce;
    bool water;
};
// Indexed by terrain kind.
constexpr TerrainDef kTerrains[14] = {
    {"沙漠", 0, 1, 0, false}, {"平原", 1, 1, 0, false},     {"草原", 2, 0, 0, false},
    {"冻土", 1, 0, 0, false}, {"泛滥平原", 3, 0, 0, false}, {"丘陵", 1, 0, 0, false},
    {"山脉", 0, 1, 0, false}, {"森林", 1, 2, 0, false},     {"丛林", 1, 0, 0, false},
    {"沼泽", 1, 0, 0, false}, {"火山", 0, 3, 0, false},     {"海岸", 1, 0, 2, true},
    {"浅海", 1, 0, 2, true},  {"深海", 1, 0, 2, true},
};

// A good's row number is its identity: terrain permissions, map tiles, unit and building
// requirements and the icon cell all use it.
struct GoodDef
{
    const char* name;
    std::int32_t type;
    // Wheat is 1 << 1 | 1 << 4 = 18, which allows plains (kind 1) and flood plain (kind 4).
    int terrains; // bit k: allowed on terrain kind k
};
// Keep the rows in the order of enum Good. A row inserted in the middle shifts the later goods,
// and with them the iron of the railroad job and the horses of the stable.
constexpr GoodDef kGoods[] = {
    {"小麦", CGoodRecord::GOOD_BONUS, 1 << 1 | 1 << 4},
    {"牛群", CGoodRecord::GOOD_BONUS, 1 << 2 | 1 << 1},
    {"鱼群", CGoodRecord::GOOD_BONUS, 1 << 11 | 1 << 12},
    {"丝绸", CGoodRecord::GOOD_LUXURY, 1 << 7 | 1 << 8},
    {"香料", CGoodRecord::GOOD_LUXURY, 1 << 9 | 1 << 8},
    {"铁矿", CGoodRecord::GOOD_STRATEGIC, 1 << 5 | 1 << 6},
    {"马匹", CGoodRecord::GOOD_STRATEGIC, 1 << 1 | 1 << 2 | 1 << 3},
};
// Counts the rows, so a new good also widens the permissions of each terrain, the map's good
// counts and the resources strip.
constexpr int kGoodCount = static_cast<int>(sizeof kGoods / sizeof kGoods[0]);

// Both rule sets share the numbers of a row; the constructor picks just the name by its fantasy
// argument.
struct UnitDef
{
    const char* historic;
    const char* fantasy;
    std::int32_t domain;
    int attack, defence, movement, cost;
};
// Keep the rows in the order of enum Unit. Some places use plain row numbers instead of the
// enumerators: the starting units 0 and 2, and the scenario's units 2 to 5.
constexpr UnitDef kUnits[] = {
    {"开拓者", "拓荒者", DOMAIN_LAND, 0, 0, 1, 30}, {"工人", "劳工", DOMAIN_LAND, 0, 0, 1, 10},
    {"战士", "卫兵", DOMAIN_LAND, 1, 1, 1, 10},     {"弓箭手", "游侠", DOMAIN_LAND, 2, 1, 1, 20},
    {"骑兵", "骑士", DOMAIN_LAND, 3, 1, 2, 40},     {"帆船", "木舟", DOMAIN_SEA, 1, 1, 3, 30},
    {"侦察机", "飞龙", DOMAIN_AIR, 0, 1, 1, 60},
};

// As with units, the fantasy rules change just the name of the people; leader and cities are the
// same in both sets.
struct RaceDef
{
    const char* historic;
    const char* fantasy;
    const char* leader;
    // Four names for each race, matching the four slots the constructor reserves. The scenario
    // also takes its city names from here, in order, so no player there can have more than four
    // cities.
    const char* cities[4];
};
// Entry 0 is the barbarians; their city names are the tribes.
constexpr RaceDef kRaces[] = {
    {"蛮族", "蛮族", "首领", {"北方部落", "山地部落", "林地部落", "海岸部落"}},
    {"青岚国", "精灵族", "岚王", {"青岚城", "云港", "松阳", "望川"}},
    {"赤原国", "矮人族", "赤侯", {"赤原城", "铁岭", "丹霞", "火石"}},
    {"白川国", "人类", "川君", {"白川城", "雪津", "银湖", "清渡"}},
    {"玄海国", "兽人族", "海伯", {"玄海城", "潮安", "墨岛", "珊瑚湾"}},
};
// Includes the barbarians in row 0, so the playable races are 1 to kRaceCount - 1.
constexpr int kRaceCount = static_cast<int>(sizeof kRaces / sizeof kRaces[0]);

// A map size offered by the rules. The sample scenario doesn't read this table, though its 60 x 40
// map for four players has the numbers of the first row.
struct WorldSizeDef
{
    const char* name;
    int width, height, players, distance;
};
constexpr WorldSizeDef kWorldSizes[5] = {
    {"微小", 60, 40, 4, 10},   {"小型", 80, 60, 5, 12},   {"标准", 100, 80, 6, 14},
    {"大型", 130, 100, 7, 16}, {"巨大", 160, 120, 8, 18},
};

// Each value is the row of that tech in kTechs. Prerequisites, buildings, governments, citizens,
// jobs and units store these numbers in their records, so reordering one list without the other
// silently changes what they require.
enum Tech
{
    TECH_BRONZE,
    TECH_ALPHABET,
    TECH_RIDING,
    TECH_IRON,
    TECH_WRITING,
    TECH_MAPS,
    TECH_MONARCHY,
    TECH_MATHEMATICS,
    TECH_REPUBLIC,
    TECH_GUNPOWDER,
};
// One node of the tech tree. The era is a row of kEras, and x and y are copied unchanged into the
// record as its position.
struct TechDef
{
    const char* name;
    const char* key;
    int era, cost, x, y;
    // Rows of kTechs, -1 for an empty slot. In this table each prerequisite stands in an earlier
    // row, for example Monarchy (6) needs Writing (4) and Bronze (0), so the tree has no cycles.
    std::int32_t prerequisites[2];
    std::uint32_t flavours;
};
constexpr TechDef kTechs[] = {
    {"青铜器", "TECH_Bronze_Working", 0, 8, 0, 0, {-1, -1}, 1u << 0},
    {"字母", "TECH_Alphabet", 0, 8, 0, 120, {-1, -1}, 1u << 2},
    {"骑术", "TECH_Horseback_Riding", 0, 8, 0, 240, {-1, -1}, 1u << 1},
    {"铁器", "TECH_Iron_Working", 0, 16, 160, 0, {TECH_BRONZE, -1}, 1u << 1},
    {"书写", "TECH_Writing", 0, 16, 160, 120, {TECH_ALPHABET, -1}, 1u << 2},
    {"制图", "TECH_Map_Making", 0, 16, 160, 240, {TECH_ALPHABET, -1}, 1u << 3},
    {"君主制", "TECH_Monarchy", 0, 24, 320, 60, {TECH_WRITING, TECH_BRONZE}, 1u << 4},
    {"数学", "TECH_Mathematics", 1, 32, 320, 180, {TECH_ALPHABET, TECH_IRON}, 1u << 2},
    {"共和制", "TECH_Republic", 1, 40, 480, 120, {TECH_WRITING, TECH_MATHEMATICS}, 1u << 5},
    {"火药", "TECH_Gunpowder", 2, 60, 640, 60, {TECH_IRON, TECH_MATHEMATICS}, 1u << 1},
};

// The row number is what TechDef::era holds. The techs above use eras 0 to 2, and the fourth era
// has none.
struct EraDef
{
    const char* name;
    const char* key;
    const char* researchers[2];
};
constexpr EraDef kEras[] = {
    {"远古时代", "ERAS_Ancient_Times", {"智者", "长老"}},
    {"中古时代", "ERAS_Middle_Ages", {"学者", "修士"}},
    {"工业时代", "ERAS_Industrial_Age", {"工程师", "发明家"}},
    {"现代", "ERAS_Modern_Era", {"科学家", "研究员"}},
};

// Each value is the row of that good in kGoods. The constructor also indexes its goods vector with
// them, which works once the whole table has been pushed.
enum Good
{
    GOOD_WHEAT,
    GOOD_CATTLE,
    GOOD_FISH,
    GOOD_SILK,
    GOOD_SPICE,
    GOOD_IRON,
    GOOD_HORSES,
};

// Each value is the row of that unit in kUnits, and so also its index in unitTypes and its icon
// number.
enum Unit
{
    UNIT_SETTLER,
    UNIT_WORKER,
    UNIT_WARRIOR,
    UNIT_ARCHER,
    UNIT_HORSEMAN,
    UNIT_GALLEY,
    UNIT_SCOUT_PLANE,
};

// One building or wonder. What sets a wonder apart is a bit in characteristics, and a building
// that makes units carries both a flag and a unit number.
struct BuildingDef
{
    const char* name;
    const char* key;
    int cost, upkeep, culture, happy, defence;
    // Rows of kTechs (the first two), kGoods and kUnits, with -1 for none. City walls, for
    // example, come with Bronze and become obsolete with Gunpowder; the stable needs horses and
    // produces horsemen.
    std::int32_t tech, obsolete, resource, unit;
    std::uint32_t flags, characteristics, flavours;
};
constexpr BuildingDef kBuildings[] = {
    {"宫殿", "BLDG_Palace", 100, 0, 1, 0, 0, -1, -1, -1, -1, CBuildingRecord::IMPR_CENTER_OF_EMPIRE, 0,
     1u << 4},
    {"兵营", "BLDG_Barracks", 40, 1, 0, 0, 0, TECH_BRONZE, -1, -1, -1, 0, 0, 1u << 1},
    {"粮仓", "BLDG_Granary", 60, 1, 0, 0, 0, TECH_ALPHABET, -1, -1, -1, 0, 0, 1u << 3},
    {"城墙", "BLDG_City_Walls", 60, 0, 0, 0, 100, TECH_BRONZE, TECH_GUNPOWDER, -1, -1, 0, 0, 1u << 1},
    {"神庙", "BLDG_Temple", 40, 1, 2, 1, 0, TECH_WRITING, -1, -1, -1, 0, 0, 1u << 5},
    {"港口", "BLDG_Harbor", 80, 1, 0, 0, 0, TECH_MAPS, -1, -1, -1, 0, 0, 1u << 3},
    {"马厩", "BLDG_Stable", 50, 1, 0, 0, 0, TECH_RIDING, -1, GOOD_HORSES, UNIT_HORSEMAN,
     CBuildingRecord::IMPR_PRODUCES_UNITS, 0, 1u << 1},
    {"金字塔", "BLDG_Pyramids", 200, 0, 3, 0, 0, TECH_BRONZE, TECH_GUNPOWDER, -1, -1, 0,
     CBuildingRecord::CHAR_GREAT_WONDER, 1u << 6},
};

// Rows of kGovernments. The races name their favourite and shunned government with these values.
enum Government
{
    GOVT_ANARCHY,
    GOVT_DESPOTISM,
    GOVT_MONARCHY,
    GOVT_REPUBLIC,
};
// One form of government. In this table one row is the default (Despotism) and another is the
// transition government (Anarchy); a new row should leave both flags false to keep it so.
struct GovernmentDef
{
    const char* name;
    const char* key;
    // Both forms of the ruler's title in one string, the male one first, parted by a slash.
    const char* title;
    std::int32_t tech;
    int corruption, rateCap, hurry, warWeariness;
    bool isDefault, transition;
    std::int32_t immuneTo;
};
constexpr GovernmentDef kGovernments[] = {
    {"无政府", "GOVT_Anarchy", "首领/女首领", -1, 5, 5, 0, 0, false, true, -1},
    {"专制", "GOVT_Despotism", "暴君/女暴君", -1, 4, 6, 1, 0, true, false, -1},
    {"君主制", "GOVT_Monarchy", "国王/女王", TECH_MONARCHY, 2, 7, 2, 1, false, false, -1},
    {"共和制", "GOVT_Republic", "执政官/女执政官", TECH_REPUBLIC, 1, 8, 2, 2, false, false, 3},
};

// A kind of specialist citizen. The first row becomes the default citizen and needs no tech, so
// there is one available from the start.
struct CitizenDef
{
    const char* name;
    const char* plural;
    const char* key;
    std::int32_t tech;
    int luxuries, research, taxes, corruption;
};
constexpr CitizenDef kCitizens[] = {
    {"艺人", "艺人们", "CTZN_Entertainer", -1, 2, 0, 0, 0},
    {"税务员", "税务员们", "CTZN_Tax_Collector", TECH_WRITING, 0, 0, 2, 0},
    {"科学家", "科学家们", "CTZN_Scientist", TECH_MATHEMATICS, 0, 3, 0, 0},
    {"警察", "警察们", "CTZN_Police", TECH_MONARCHY, 0, 0, 0, -2},
};

// One step of the culture comparison, from admiration to contempt. The ratio falls from 3:1 to 1:3
// while the propaganda and resistance numbers rise.
struct CultureDef
{
    const char* name;
    int propaganda, numerator, denominator, initial, continued;
};
constexpr CultureDef kCultures[] = {
    {"崇拜", 0, 3, 1, 0, 0},    {"敬仰", 5, 2, 1, 5, 2},    {"满意", 10, 1, 1, 10, 5},
    {"不满", 20, 1, 2, 30, 15}, {"鄙视", 40, 1, 3, 60, 30},
};

// One difficulty level. The basic rules name row 1 as the default level, so a row put in front of
// it changes which level that is.
struct DifficultyDef
{
    const char* name;
    int content, transition, defensive, offensive, start1, start2, costFactor, optimalCities, corruption;
};
constexpr DifficultyDef kDifficulties[] = {
    {"酋长", 4, 1, 10, 10, 1, 1, 16, 120, 60},
    {"军阀", 3, 2, 20, 20, 1, 2, 14, 100, 80},
    {"王子", 2, 2, 30, 30, 2, 2, 12, 90, 100},
    {"君王", 1, 3, 40, 40, 2, 3, 10, 80, 120},
};

// An espionage mission; performers is a bit mask of who may carry it out.
struct MissionDef
{
    const char* name;
    const char* key;
    const char* description;
    std::uint32_t performers;
    int cost;
};
// Either performer will do. The first two missions use this mask, while stealing and sabotage are
// left to the spy.
constexpr std::uint32_t kBoth = CEspionageRecord::PERFORMER_DIPLOMAT | CEspionageRecord::PERFORMER_SPY;
constexpr MissionDef kMissions[] = {
    {"建立大使馆", "ESPN_Establish_Embassy", "在外国城市设立大使馆.", kBoth, 0},
    {"调查城市", "ESPN_Investigate_City", "查看城市的建筑和驻军.", kBoth, 20},
    {"窃取科技", "ESPN_Steal_Technology", "从对方窃取一项科技.", CEspionageRecord::PERFORMER_SPY, 100},
    {"破坏生产", "ESPN_Sabotage_Production", "毁掉城市正在生产的东西.", CEspionageRecord::PERFORMER_SPY, 60},
};

// What the rules add to a worker job: its key, order text, turns and requirements. The job's name
// comes from kJobNames at the same index.
struct JobDef
{
    const char* key;
    const char* order;
    int turns;
    std::int32_t tech, resource;
};
// In the order of the map's built-in jobs; the names are those of the default jobs, and a
// thirteenth job, the barricade built on a fortress.
constexpr JobDef kJobs[13] = {
    {"TFRM_Mine", "开矿", 10, -1, -1},
    {"TFRM_Irrigate", "灌溉", 5, -1, -1},
    {"TFRM_Fortress", "修建要塞", 3, TECH_MONARCHY, -1},
    {"TFRM_Road", "修筑道路", 2, -1, -1},
    {"TFRM_Railroad", "修筑铁路", 6, TECH_GUNPOWDER, GOOD_IRON},
    {"TFRM_Plant_Forest", "人工造林", 8, TECH_MAPS, -1},
    {"TFRM_Clear_Forest", "砍伐森林", 4, -1, -1},
    {"TFRM_Clear_Jungle", "清除丛林", 6, TECH_BRONZE, -1},
    {"TFRM_Clear_Pollution", "清除污染", 3, -1, -1},
    {"TFRM_Airfield", "建造机场", 4, TECH_GUNPOWDER, -1},
    {"TFRM_Radar_Tower", "建造雷达站", 4, TECH_GUNPOWDER, -1},
    {"TFRM_Outpost", "建造了望塔", 2, TECH_ALPHABET, -1},
    {"TFRM_Barricade", "修建路障", 6, TECH_IRON, -1},
};
// Runs parallel to kJobs, so both need the same order and length. Names and order texts differ in
// places, for example in row 9. The fixed size of 13 catches an extra row at compile time but not
// a missing one, which would become a null pointer.
constexpr const char* kJobNames[13] = {"开矿",     "灌溉",       "修建要塞", "修筑道路", "修筑铁路",
                                       "人工造林", "砍伐森林",   "清除丛林", "清除污染", "修建机场",
                                       "修建雷达", "修建了望塔", "修建路障"};
// The job a worker does on each terrain kind: forest is planted on open land, forest and
// jungle are cleared.
constexpr std::int32_t kTerrainJobs[14] = {-1, 5, 5, 5, -1, -1, -1, 6, 7, -1, -1, -1, -1, -1};

// These levels differ by name alone: AddOtherSections gives each the same hit point base of 1 and
// a retreat chance of 0.
constexpr const char* kExperienceLevels[4] = {"征募部队", "正规部队", "精锐部队", "近卫部队"};

// The sections beside terrains, goods, unit types, races, basic rules and world sizes.
void AddOtherSections(CSampleRules& r)
{
    // Each loop here follows one pattern: set the defaults, overwrite what the table knows, append
    // a copy. SetDefaults has to come first, or it would wipe the table's values. Appending in
    // table order makes the row number the record's index.
    for (const TechDef& d : kTechs)
    {
        CTechRecord t;
        t.SetDefaults();
        SetText(t.m_name, d.name);
        SetText(t.m_quendexKey, d.key);
        t.m_era = d.era;
        t.m_cost = d.cost;
        t.m_x = d.x;
        t.m_y = d.y;
        // The record has four slots and the table two, so the last two are filled with -1.
        t.m_prerequisites = {d.prerequisites[0], d.prerequisites[1], -1, -1};
        t.m_flavours = d.flavours;
        r.techs.push_back(t);
    }
    for (const EraDef& d : kEras)
    {
        CEraRecord e;
        e.SetDefaults();
        SetText(e.m_name, d.name);
        SetText(e.m_quendexKey, d.key);
        for (const char* name : d.researchers)
            e.AddResearcherName(sys::Utf8ToCodePage(name));
        r.eras.push_back(e);
    }
    for (const BuildingDef& d : kBuildings)
    {
        CBuildingRecord b;
        b.SetDefaults();
        SetText(b.m_name, d.name);
        SetText(b.m_quendexKey, d.key);
        b.m_cost = d.cost;
        b.m_upkeep = d.upkeep;
        b.m_culture = d.culture;
        b.m_happy = d.happy;
        b.m_defenceBonus = d.defence;
        b.m_requiredTech = d.tech;
        b.m_obsoleteWith = d.obsolete;
        b.m_requiredResource1 = d.resource;
        b.m_producedUnit = d.unit;
        // Frequency 5 goes to a building that produces a unit, here the stable, and 1 to the
        // others.
        b.m_productionFrequency = d.unit >= 0 ? 5 : 1;
        b.m_improvementFlags = d.flags;
        b.m_characteristics = d.characteristics;
        b.m_flavours = d.flavours;
        r.buildings.push_back(b);
    }
    // The count comes from the table and not from the vector, because the vector is still growing:
    // the first government already needs a relation to the later ones.
    const auto governments = static_cast<std::int32_t>(std::size(kGovernments));
    for (const GovernmentDef& d : kGovernments)
    {
        CGovernmentRecord g;
        g.SetDefaults();
        SetText(g.m_name, d.name);
        SetText(g.m_quendexKey, d.key);
        g.ClearTitles();
        g.AddTitle(sys::Utf8ToCodePage(d.title));
        g.m_requiredTech = d.tech;
        g.m_corruption = d.corruption;
        g.m_rateCap = d.rateCap;
        g.m_hurryMethod = d.hurry;
        g.m_warWeariness = d.warWeariness;
        g.m_defaultGovernment = d.isDefault ? 1 : 0;
        g.m_transitionGovernment = d.transition ? 1 : 0;
        g.m_immuneTo = d.immuneTo;
        g.m_diplomatLevel = 1;
        g.m_spyLevel = 2;
        // One relation toward every government of the table.
        g.SetRelationCount(governments);
        // The record is appended after this loop, so the size of r.governments is the index of the
        // government being built, and the test skips its relation to itself. That holds as long as
        // the vector was empty on entry. The modifier follows from corruption: Anarchy with 5
        // gives 15, Republic with 1 gives -5.
        for (std::int32_t i = 0; i < governments; ++i)
            if (i != static_cast<std::int32_t>(r.governments.size()))
                g.SetPropagandaModifier(i, d.corruption * 5 - 10);
        r.governments.push_back(g);
    }
    for (std::size_t i = 0; i < std::size(kCitizens); ++i)
    {
        const CitizenDef& d = kCitizens[i];
        CCitizenRecord c;
        c.SetDefaults();
        SetText(c.m_name, d.name);
        SetText(c.m_pluralName, d.plural);
        SetText(c.m_quendexKey, d.key);
        // Exactly one citizen gets the flag, the one in the first row.
        c.m_defaultCitizen = i == 0 ? 1 : 0;
        c.m_prerequisite = d.tech;
        c.m_luxuries = d.luxuries;
        c.m_research = d.research;
        c.m_taxes = d.taxes;
        c.m_corruption = d.corruption;
        r.citizens.push_back(c);
    }
    for (const CultureDef& d : kCultures)
    {
        CCultureRecord c;
        c.SetDefaults();
        SetText(c.m_name, d.name);
        c.m_propagandaChance = d.propaganda;
        c.SetRatio(d.numerator, d.denominator);
        c.m_initialResistance = d.initial;
        c.m_continuedResistance = d.continued;
        r.cultures.push_back(c);
    }
    for (const DifficultyDef& d : kDifficulties)
    {
        CDifficultyRecord c;
        c.SetDefaults();
        SetText(c.m_name, d.name);
        c.m_contentCitizens = d.content;
        c.m_governmentTransition = d.transition;
        c.m_aiDefensiveLandUnits = d.defensive;
        c.m_aiOffensiveLandUnits = d.offensive;
        c.m_startUnit1Count = d.start1;
        c.m_startUnit2Count = d.start2;
        c.m_costFactor = d.costFactor;
        c.m_optimalCitiesPercentage = d.optimalCities;
        c.m_corruptionPercentage = d.corruption;
        r.difficulties.push_back(c);
    }
    for (const MissionDef& d : kMissions)
    {
        CEspionageRecord m;
        m.SetDefaults();
        SetText(m.m_name, d.name);
        SetText(m.m_quendexKey, d.key);
        SetText(m.m_description, d.description);
        m.m_performers = d.performers;
        m.m_baseCost = d.cost;
        r.missions.push_back(m);
    }
    // The default levels.
    for (const char* name : kExperienceLevels)
    {
        CExperienceRecord e;
        e.SetDefaults();
        SetText(e.m_name, name);
        e.m_hitPointsBase = 1;
        e.m_retreatChance = 0;
        r.experience.push_back(e);
    }
    // An index loop, because each record takes its name from one table and the rest from another.
    for (std::size_t i = 0; i < std::size(kJobs); ++i)
    {
        const JobDef& d = kJobs[i];
        CTerraformRecord j;
        j.SetDefaults();
        SetText(j.m_name, kJobNames[i]);
        SetText(j.m_quendexKey, d.key);
        SetText(j.m_orderText, d.order);
        j.m_turns = d.turns;
        j.m_requiredTech = d.tech;
        j.m_requiredResource1 = d.resource;
        r.jobs.push_back(j);
    }
    r.flavors.SetDefaults();
}

// Writes one section: the header with tag and record count, then the records. An empty vector
// still yields a header, with count 0.
template <class T> void WriteRecords(CByteStream& f, std::uint32_t t, const std::vector<T>& records)
{
    WriteSectionHeader(f, t, static_cast<std::int32_t>(records.size()));
    // Iterates by value on purpose: the vector is const, and Write is called on a copy that it may
    // change.
    for (T r : records)
        r.Write(f);
}

// The rules sections of CSampleRules in the order the rules are written.
class CRulesOwner : public ISectionOwner
{
public:
    // Keeps a reference and copies nothing, so the rules have to outlive the owner. Both callers
    // declare the rules first in the same function.
    explicit CRulesOwner(const CSampleRules& rules) : m_rules(rules) {}
    // Ignores the mask and writes the full set of sections each time.
    void WriteSections(CByteStream& f, const SectionMask&) override
    {
        WriteRecords(f, tag::BLDG, m_rules.buildings);
        WriteRecords(f, tag::CTZN, m_rules.citizens);
        WriteRecords(f, tag::CULT, m_rules.cultures);
        WriteRecords(f, tag::DIFF, m_rules.difficulties);
        WriteRecords(f, tag::ERAS, m_rules.eras);
        WriteRecords(f, tag::ESPN, m_rules.missions);
        WriteRecords(f, tag::EXPR, m_rules.experience);
        WriteRecords(f, tag::GOOD, m_rules.goods);
        WriteRecords(f, tag::GOVT, m_rules.governments);
        WriteRecords(f, tag::RULE, m_rules.rules);
        WriteRecords(f, tag::PRTO, m_rules.unitTypes);
        WriteRecords(f, tag::RACE, m_rules.races);
        WriteRecords(f, tag::TECH, m_rules.techs);
        WriteRecords(f, tag::TFRM, m_rules.jobs);
        WriteRecords(f, tag::TERR, m_rules.terrains);
        WriteRecords(f, tag::WSIZ, m_rules.worldSizes);
        // Unlike the sections above, this one gets its bare tag here, with no record count; what
        // follows the tag is up to the table's Write.
        f.WriteU32(tag::FLAV);
        // A copy again, since the rules are const here and Write is called on a table that can
        // change.
        CFlavorTable flavors = m_rules.flavors;
        flavors.Write(f);
    }
    // This owner serves writing. The three overrides from here on satisfy the interface with empty
    // answers: nothing is read and no section is reported as loaded.
    int ReadSections(CByteStream&, const SectionMask&, const CVersionRecord&) override { return 0; }
    void ClearLoadedBits(const SectionMask&) override {}
    std::uint32_t GetLoadedBits() const override { return 0; }

private:
    const CSampleRules& m_rules;
};

// GAME and LEAD.
class CScenarioOwner : public ISectionOwner
{
public:
    void WriteSections(CByteStream& f, const SectionMask&) override
    {
        // There is a single game record, so the count is fixed at 1.
        WriteSectionHeader(f, tag::GAME, 1);
        game.Write(f);
        WriteRecords(f, tag::LEAD, players);
    }
    // As in CRulesOwner, the reading side of the interface is left empty.
    int ReadSections(CByteStream&, const SectionMask&, const CVersionRecord&) override { return 0; }
    void ClearLoadedBits(const SectionMask&) override {}
    std::uint32_t GetLoadedBits() const override { return 0; }

    // Public so that MakeSampleScenario can fill both members before the file is written.
    CGameRecord game;
    std::vector<CPlayerRecord> players;
};

// Assembles a scenario or rules file in memory. Map and scenario may be null; the rules owner has
// to be given.
Bytes WriteFile(ISectionOwner* rules, ISectionOwner* map, ISectionOwner* scenario)
{
    CByteStream f;
    SectionMask mask;
    // A part without an owner has its word in the mask cleared, so the mask names no sections that
    // nobody could write.
    if (!map)
        mask.m_nMask[SECMASK_MAP] = 0;
    if (!scenario)
        mask.m_nMask[SECMASK_SCENARIO] = 0;
    CVersionRecord version;
    WriteScenarioFile(f, mask, SectionOwners{rules, map, scenario}, version);
    return f.Data();
}

// Replaces the file at path, creating its parent folders first. On failure it returns false and
// fills error if the caller passed one; on success error is left as it was.
bool WriteBytes(const std::filesystem::path& path, const Bytes& data, std::string* error)
{
    // With an error code the call doesn't throw. The code isn't examined, because a missing folder
    // makes the open below fail, and the stream remembers that.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffer, so a full disk shows in the stream state tested next. Testing
    // before the close could report success too early.
    out.close();
    if (out)
        return true;
    if (error)
        *error = "cannot write " + path.string();
    return false;
}

// The colour of player n: 32 hues around the circle, alternating in brightness.
art::Rgb PlayerColour(int n, int shade)
{
    // Since 7 and 32 share no factor, players 0 to 31 get 32 different hues, and neighbours in
    // number lie far apart on the circle. Player 1 gets 7 * 360 / 32 = 78 degrees, player 5 gets
    // 35 % 32 = 3 steps, or 33 degrees. The largest hue is 348, so h below stays under 6.
    const int hue = (n * 7) % 32 * 360 / 32;
    // Shade runs from 0 (darkest, factor 0.35) to 15 (factor 1). Odd players are dimmed to three
    // quarters, so player 1 at shade 15 has value 0.75.
    const double value = (n % 2 ? 0.75 : 1.0) * (0.35 + 0.65 * shade / 15.0);
    const double c = value;
    const double h = hue / 60.0;
    // The channel between full and zero: it rises and falls with the distance of h modulo 2 from
    // 1. For player 1, h is 1.3, so x = c * (1 - 0.3) = 0.7c.
    const double x = c * (1.0 - std::abs(h - 2.0 * static_cast<int>(h / 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    // Each case is a 60 degree sector of the circle; the channel it doesn't set stays 0, which
    // gives full saturation. Player 1 at shade 15 falls in sector 1 with r = 0.525 and g = 0.75,
    // which becomes (134, 191, 0).
    switch (static_cast<int>(h))
    {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    // Adding 0.5 rounds to the nearest value, and the clamp keeps the cast within a byte: 1.0
    // would otherwise give 255.5.
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(v * 255.0 + 0.5, 0.0, 255.0)); };
    return {byte(r), byte(g), byte(b)};
}
} // namespace

// Fills the lists in table order, so that a record's index equals its row. The fantasy flag
// affects the names of units and races and nothing else.
CSampleRules::CSampleRules(bool fantasy)
{
    terrains.resize(14);
    for (int k = 0; k < 14; ++k)
    {
        const TerrainDef& d = kTerrains[k];
        CTerrainRecord& t = terrains[static_cast<std::size_t>(k)];
        t.SetDefaults();
        SetText(t.m_name, d.name);
        t.m_food = d.food;
        t.m_shields = d.shields;
        t.m_commerce = d.commerce;
        t.m_allowCities = d.water ? 0 : 1;
        t.m_roadBonus = d.water ? 0 : 1;
        // The comparison relies on the order of the terrain kinds: desert, plains, grassland,
        // tundra and flood plain come first, and these five can be irrigated with profit.
        t.m_irrigationBonus = k <= TERRAIN_FLOODPLAIN ? 1 : 0;
        t.m_miningBonus = k == TERRAIN_HILLS || k == TERRAIN_MOUNTAINS ? 2 : 0;
        // A row of kJobs or -1: plains give 5, planting a forest, while forest gives 6, clearing
        // it.
        t.m_workerJob = kTerrainJobs[k];
        // The count has to be set before the permissions, so that the record has room for one per
        // good.
        t.SetGoodCount(kGoodCount);
        // Turns the table round: goods list their terrains, but a terrain record lists its goods.
        // For plains (k = 1) wheat gives 18 >> 1 & 1 = 1, allowed, and fish gives 6144 >> 1 & 1 =
        // 0, not allowed.
        for (int g = 0; g < kGoodCount; ++g)
            t.SetGoodAllowed(g, (kGoods[g].terrains >> k & 1) != 0);
    }
    for (const GoodDef& d : kGoods)
    {
        CGoodRecord g;
        SetText(g.m_name, d.name);
        g.m_type = d.type;
        g.m_icon = static_cast<std::int32_t>(goods.size()); // its cell of the resources strip
        goods.push_back(g);
    }
    // Techs that few rows need are set after the loop, through the enumerators, instead of filling
    // a table column with -1. The records have to exist by then.
    goods[GOOD_IRON].m_prerequisiteTech = TECH_IRON;
    goods[GOOD_HORSES].m_prerequisiteTech = TECH_RIDING;
    for (const UnitDef& d : kUnits)
    {
        CUnitProtoRecord u;
        SetText(u.m_name, fantasy ? d.fantasy : d.historic);
        u.m_class = d.domain;
        u.m_attack = d.attack;
        u.m_defence = d.defence;
        u.m_movement = d.movement;
        u.m_shieldCost = d.cost;
        u.m_aiStrategies = 1;
        // One bit per race, barbarians included: with five races this is 32 - 1 = 31, so each race
        // may build each unit.
        u.m_availableTo = (1u << kRaceCount) - 1;
        u.m_iconIndex = static_cast<std::int32_t>(unitTypes.size()); // its strip of the unit art
        unitTypes.push_back(u);
    }
    // The links between units, by their index in unitTypes. Settler, worker and warrior are given
    // no tech here.
    unitTypes[UNIT_WARRIOR].m_upgradeTo = UNIT_ARCHER;
    unitTypes[UNIT_ARCHER].m_requiredTech = TECH_BRONZE;
    unitTypes[UNIT_HORSEMAN].m_requiredTech = TECH_RIDING;
    unitTypes[UNIT_HORSEMAN].m_requiredGoods[0] = GOOD_HORSES;
    unitTypes[UNIT_GALLEY].m_requiredTech = TECH_MAPS;
    unitTypes[UNIT_SCOUT_PLANE].m_requiredTech = TECH_GUNPOWDER;
    CRulesRecord r;
    r.SetDefaults();
    SetText(r.m_levelNames[0], "城镇");
    SetText(r.m_levelNames[1], "城市");
    SetText(r.m_levelNames[2], "都市");
    // Rows of kUnits: 0 is the settler and 2 the warrior.
    r.m_startingUnit1 = 0;
    r.m_startingUnit2 = 2;
    // The upper city size of each level named above: a town up to 6, a city from 7 to 12, a
    // metropolis beyond that.
    r.m_level1MaxSize = 6;
    r.m_level2MaxSize = 12;
    r.m_level3MaxSize = 1000;
    r.m_borderFactor = 10;
    r.m_basicBarbarianUnit = UNIT_WARRIOR;
    r.m_advancedBarbarianUnit = UNIT_HORSEMAN;
    r.m_barbarianSeaUnit = UNIT_GALLEY;
    r.m_startingExplorer = UNIT_WORKER;
    r.m_capturedUnit = UNIT_WORKER;
    r.m_defaultDifficulty = 1;
    r.m_wallsDefence = 100;
    // The list has to be sized before its elements are assigned by index.
    r.m_cultureLevelNames.resize(3);
    SetText(r.m_cultureLevelNames[0], "平凡");
    SetText(r.m_cultureLevelNames[1], "著名");
    SetText(r.m_cultureLevelNames[2], "传奇");
    // The basic rules are a list of one record, so that they can be written and requested in the
    // same way as the other sections.
    rules.push_back(r);
    for (int i = 0; i < kRaceCount; ++i)
    {
        const RaceDef& d = kRaces[i];
        CRaceRecord race;
        race.SetDefaults();
        SetText(race.m_name, fantasy ? d.fantasy : d.historic);
        SetText(race.m_noun, fantasy ? d.fantasy : d.historic);
        SetText(race.m_adjective, fantasy ? d.fantasy : d.historic);
        SetText(race.m_leaderName, d.leader);
        race.m_raceNumber = i;
        race.m_cultureGroup = i % 5; // the city art of each culture group shows
        // Race 1 gets colours 3 and 4, race 4 gets 12 and 13. With steps of three, no two races
        // share a default or alternate colour.
        race.m_defaultColour = i * 3;
        race.m_alternateColour = i * 3 + 1;
        // The barbarians keep the default values for techs, governments and flavours.
        if (i > 0)
        {
            race.m_freeTechs[0] = i - 1; // bronze, alphabet, riding, iron
            // Odd races favour monarchy and shun the republic, even ones the reverse, so
            // neighbours in the list disagree.
            race.m_favouriteGovernment = i % 2 ? GOVT_MONARCHY : GOVT_REPUBLIC;
            race.m_shunnedGovernment = i % 2 ? GOVT_REPUBLIC : GOVT_MONARCHY;
            race.m_flavours = 1u << (i % CFlavorTable::kDefaultCount);
        }
        // Makes room for the names before the loop assigns them by index.
        race.SetCityNameCount(4);
        for (int c = 0; c < 4; ++c)
            SetText(race.m_cityNames[static_cast<std::size_t>(c)], d.cities[c]);
        races.push_back(race);
    }
    for (const WorldSizeDef& d : kWorldSizes)
    {
        CWorldSizeRecord w;
        SetText(w.m_name, d.name);
        w.m_width = d.width;
        w.m_height = d.height;
        w.m_playerCount = d.players;
        w.m_startDistance = d.distance;
        // Derived from the row, as the record isn't in the list yet: 8, 12, 16, 20 and 24 from the
        // smallest size to the largest.
        w.m_optimalCities = 8 + 4 * static_cast<std::int32_t>(worldSizes.size());
        worldSizes.push_back(w);
    }
    AddOtherSections(*this);
}

// How the map and other users of the document look up the rules without knowing CSampleRules. The
// tag picks the list and the code asks for its length or for one entry; the result goes through
// the request's data pointer. It returns 1 when answered and 0 for a different code, an unknown
// tag or an index out of range, in which case nothing is written.
int CSampleRules::DataRequest(UINT code, CDataRequest* request, int)
{
    // Generic, because the lists hold different record types.
    auto answer = [&](auto& list) -> int
    {
        const int n = static_cast<int>(list.size());
        if (code == WMU_GETCOUNT)
        {
            *request->GetDataPtr<int>() = n;
            return 1;
        }
        // The index matters for an entry, not for a count. The caller receives an untyped pointer
        // into the vector itself, so it has to know the record type from the tag, and the pointer
        // lasts until the list is resized.
        const int i = request->GetIndex();
        if (code == WMU_GETENTRY && i >= 0 && i < n)
        {
            *request->GetDataPtr<void*>() = &list[static_cast<std::size_t>(i)];
            return 1;
        }
        return 0;
    };
    if (code != WMU_GETCOUNT && code != WMU_GETENTRY)
        return 0;
    switch (request->GetTag())
    {
    case tag::BLDG:
        return answer(buildings);
    case tag::CTZN:
        return answer(citizens);
    case tag::CULT:
        return answer(cultures);
    case tag::DIFF:
        return answer(difficulties);
    case tag::ERAS:
        return answer(eras);
    case tag::ESPN:
        return answer(missions);
    case tag::EXPR:
        return answer(experience);
    // The flavours aren't a vector of CSampleRules like the others, so the entries inside their
    // table are handed out.
    case tag::FLAV:
        return answer(flavors.m_entries);
    case tag::GOVT:
        return answer(governments);
    case tag::TECH:
        return answer(techs);
    case tag::TFRM:
        return answer(jobs);
    case tag::TERR:
        return answer(terrains);
    case tag::GOOD:
        return answer(goods);
    case tag::PRTO:
        return answer(unitTypes);
    case tag::RULE:
        return answer(rules);
    case tag::RACE:
        return answer(races);
    case tag::WSIZ:
        return answer(worldSizes);
    default:
        return 0;
    }
}

// Builds a file with rules sections alone, in historic or fantasy names. The rules live just long
// enough to be written.
Bytes MakeRulesFile(bool fantasy)
{
    CSampleRules rules(fantasy);
    CRulesOwner owner(rules);
    return WriteFile(&owner, nullptr, nullptr);
}

// Builds the scenario in memory. The random seed is a constant, so the terrain comes from the same
// sequence of draws in each run, and the coordinates below can be chosen to fit it.
Bytes MakeSampleScenario()
{
    CSampleRules rules(false);
    CScenarioMap map;
    // From here the map can ask the rules for terrains, goods and units. The rules are declared
    // before the map and so are destroyed after it.
    map.SetDocument(&rules);
    map.m_width = 60;
    map.m_height = 40;
    map.m_worldFlags = 1; // wraps in x
    map.m_playerCount = 4;
    // Needs the width and height set above; the tile loop below runs over the tiles made here.
    map.ResizeTiles();
    map.ClearGoodCounts(kGoodCount);

    // Two continents in an ocean: land where two soft discs reach, coast around it.
    CRandom random(20261229);
    // The third, smaller disc overlaps the second one and extends the eastern continent to the
    // south.
    auto landAt = [](int x, int y)
    {
        // The ellipse test multiplied out, so that it stays in whole numbers. The edge counts as
        // inside: for the first disc, 14 rows from its centre, 14 * 14 * 11 * 11 = 23716 equals
        // the right side.
        auto disc = [](int dx, int dy, int rx, int ry)
        { return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry; };
        return disc(x - 16, y - 20, 11, 14) || disc(x - 42, y - 18, 12, 12) || disc(x - 47, y - 30, 6, 5);
    };
    for (int i = 0; i < map.GetTileCount(); ++i)
    {
        int x = 0, y = 0;
        map.IndexToPos(i, x, y);
        CMapTile& t = map.m_tiles[static_cast<std::size_t>(i)];
        if (!landAt(x, y))
        {
            // All water starts as deep ocean; FixCoasts works out the shallower kinds once the
            // land is complete.
            t.Reset(13);
            continue;
        }
        // Repeats act as weights: of 13 entries grassland has three, plains and forest two each,
        // the other kinds one. Tundra is missing because it depends on latitude, below.
        static constexpr int kLand[] = {1, 2, 2, 2, 1, 5, 7, 7, 8, 9, 0, 6, 4};
        int kind = kLand[random.NextInt(static_cast<int>(sizeof kLand / sizeof kLand[0]))];
        // The top and bottom rows become tundra whatever was drawn. The draw is made all the same,
        // so these limits can move without shifting the random sequence for the terrain draw of
        // the same tile.
        if (y < 8 || y > 32)
            kind = 3;
        t.Reset(kind);
        // About one land tile in nine draws a good, and fewer keep one, as a good not allowed on
        // the terrain is dropped without a second try. Fish are dropped each time, because coast
        // and sea don't occur among the land kinds.
        if (random.NextInt(9) == 0)
        {
            const int g = random.NextInt(kGoodCount);
            if (kGoods[g].terrains >> kind & 1)
                t.SetGood(g);
        }
    }
    // Both calls need the finished terrain: coasts depend on neighbouring tiles, and continents on
    // the final split of land and water.
    map.FixCoasts();
    map.ComputeContinents();

    struct Place
    {
        int x, y, player;
    };
    // The order matters: a player's first row becomes the capital. As in the other position tables
    // here, x + y is even in each row.
    constexpr Place kCities[] = {{12, 16, 0}, {18, 26, 0}, {20, 14, 1},
                                 {40, 16, 2}, {46, 22, 2}, {36, 20, 3}};
    std::vector<bool> hasCapital(4, false);
    // The next unused city name of each player.
    std::vector<int> named(4, 0);
    for (const Place& p : kCities)
    {
        CMapTile& t = map.m_tiles[static_cast<std::size_t>(map.TileIndex(p.x, p.y))];
        // Grassland is forced, so the city has land under it whatever was generated there. This
        // can remove a good or change a coast tile, which is why derived data is computed again at
        // the end.
        t.Reset(2);
        const int c = map.AddCity(p.x, p.y, 0, CMapOwner(OWNER_PLAYER, p.player));
        // Skipping here leaves the player's name counter and capital flag untouched, so the next
        // city placed takes over both.
        if (c < 0)
            continue;
        // Each player's first city is the capital with the palace; the second ones have walls.
        CCityRecord& city = map.m_cities[static_cast<std::size_t>(c)];
        // Named from the race list of the player (player i has race i + 1): the map alone has
        // no rules to ask.
        SetText(city.m_name, kRaces[p.player + 1].cities[named[static_cast<std::size_t>(p.player)]++]);
        // Read before the flag is set a few lines down. Player 0 thus gets the palace in the city
        // at (12, 16) and walls in the one at (18, 26).
        const bool capital = !hasCapital[static_cast<std::size_t>(p.player)];
        city.m_buildings.push_back(capital ? kSamplePalace : kSampleWalls);
        city.m_palace = capital ? 1 : 0;
        city.m_walls = capital ? 0 : 1;
        hasCapital[static_cast<std::size_t>(p.player)] = true;
    }
    constexpr Place kUnitsAt[] = {{14, 18, 0}, {14, 18, 0}, {22, 16, 1},
                                  {42, 18, 2}, {38, 22, 3}, {38, 22, 3}};
    // The type cycles through rows 2, 3 and 4 of kUnits: warrior, archer, horseman. The first two
    // entries share a tile, so (14, 18) holds a stack of warrior and archer.
    for (std::size_t u = 0; u < sizeof kUnitsAt / sizeof kUnitsAt[0]; ++u)
    {
        const Place& p = kUnitsAt[u];
        map.AddUnit(p.x, p.y, static_cast<int>(2 + u % 3), CMapOwner(OWNER_PLAYER, p.player));
    }
    map.AddUnit(28, 20, 5, CMapOwner(OWNER_PLAYER, 1)); // a ship between the continents
    constexpr Place kStarts[] = {{10, 22, 0}, {22, 20, 1}, {44, 14, 2}, {38, 24, 3}};
    for (const Place& p : kStarts)
    {
        // Plains are forced here for the same reason as grassland under the cities: a start
        // location should lie on land.
        map.m_tiles[static_cast<std::size_t>(map.TileIndex(p.x, p.y))].Reset(1);
        map.AddStartLocation(p.x, p.y, CMapOwner(OWNER_PLAYER, p.player));
    }
    // Something of every overlay the map draws: a river, a road between two cities, fields,
    // a mine, a fortress, goody huts and a barbarian camp, where the placement rules allow them.
    for (int k = 0; k < 8; ++k)
    {
        // The corner (11 + k, 14 + k) and its south-east arm, stored on the tiles east and south.
        const int cx = 11 + k, cy = 14 + k;
        // Corners have an odd x + y and tiles an even one. For k = 0 the corner is (11, 14), with
        // the tile (12, 14) to its east and (11, 15) to its south.
        CMapTile& east = map.m_tiles[static_cast<std::size_t>(map.TileIndex(cx + 1, cy))];
        CMapTile& south = map.m_tiles[static_cast<std::size_t>(map.TileIndex(cx, cy + 1))];
        // The river ends at the first water it meets, so it may be shorter than eight steps.
        if (east.IsWater() || south.IsWater())
            break;
        east.AddRiverBits(0x20);
        south.AddRiverBits(0x02);
    }
    struct Overlay
    {
        int x, y, kind;
    };
    constexpr Overlay kOverlays[] = {
        {13, 17, OVERLAY_ROAD},       {14, 18, OVERLAY_ROAD},       {15, 19, OVERLAY_ROAD},
        {16, 20, OVERLAY_ROAD},       {16, 22, OVERLAY_ROAD},       {17, 23, OVERLAY_ROAD},
        {17, 25, OVERLAY_ROAD},       {11, 17, OVERLAY_IRRIGATION}, {13, 15, OVERLAY_IRRIGATION},
        {19, 27, OVERLAY_IRRIGATION}, {41, 17, OVERLAY_IRRIGATION}, {44, 20, OVERLAY_FORTRESS},
        {8, 20, OVERLAY_GOODYHUT},    {48, 26, OVERLAY_GOODYHUT},   {24, 28, OVERLAY_BARBCAMP},
    };
    // The generated terrain may rule out a position, and such a row is then skipped without
    // notice. The table is a list of wishes, not of what the map is sure to contain.
    for (const Overlay& o : kOverlays)
        if (map.IsOverlayAllowed(o.x, o.y, o.kind, -1, -1, true))
            map.m_tiles[static_cast<std::size_t>(map.TileIndex(o.x, o.y))].SetOverlay(o.kind);
    // Hills come from the random draw, so the mine has no fixed position: it goes on the first
    // suitable hill in tile order. Without such a hill the map has no mine.
    for (CMapTile& t : map.m_tiles)
        if (t.GetTerrain() == TERRAIN_HILLS && !t.HasCity() &&
            map.IsOverlayAllowedOnTile(&t, OVERLAY_MINE, -1, -1, true))
        {
            t.SetOverlay(OVERLAY_MINE);
            break;
        }
    map.FixTerrainArt();     // the terrain sprites of every tile
    map.ComputeContinents(); // the tiles reset above belong to their continents again
    // Goods were put straight on the tiles, and later resets may have removed some, so the counts
    // are taken from the finished map.
    map.RecountGoods();
    map.RecomputeTerritory();

    CScenarioOwner scenario;
    scenario.game.SetDefaults();
    // Four players, matching the map's player count and the player numbers 0 to 3 in the tables
    // above.
    scenario.players.resize(4);
    for (int i = 0; i < 4; ++i)
    {
        CPlayerRecord& p = scenario.players[static_cast<std::size_t>(i)];
        p.SetDefaults(i == 0);
        // Race 0 is the barbarians, hence the + 1. The city names above use the same rule, so the
        // two have to change together.
        p.m_race = i + 1;
        // The same value as the default colour of that race: player 0 has race 1 and colour 3.
        p.m_colour = (i + 1) * 3;
    }
    CRulesOwner rulesOwner(rules);
    return WriteFile(&rulesOwner, &map, &scenario);
}

// Makes the palette picture of player n: 16 x 16 pixels, each holding its own index, so the
// picture shows all 256 entries in order.
Bytes MakePaletteFile(int n)
{
    art::Picture p;
    p.width = 16;
    p.height = 16;
    p.pixels.resize(256);
    for (int i = 0; i < 256; ++i)
        p.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // The first 16 entries are the player's colour from dark to bright, the rest a grey ramp, for
    // example (100, 100, 100) at 100. Entries 64, 65 and 255 are replaced afterwards, so those
    // assignments have to stay below this loop.
    for (int i = 0; i < 256; ++i)
        p.palette[static_cast<std::size_t>(i)] =
            i < 16 ? PlayerColour(n, i)
                   : art::Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                              static_cast<std::uint8_t>(i)};
    // The entries the map view takes for territory borders.
    p.palette[64] = PlayerColour(n, 13);
    p.palette[65] = PlayerColour(n, 8);
    p.palette[255] = {255, 0, 255};
    return art::WritePcx(p);
}

// Works out the layout without touching the disk, so it can also be used to find a game written
// earlier. The other two install folders lie inside the first.
Folders FoldersOf(const std::filesystem::path& root)
{
    Folders f;
    f.vorn = root / "Vorn";
    f.keld = f.vorn / "Keld";
    f.zarrow = f.vorn / "Zarrow";
    f.registry = root / "registry.txt";
    f.scenario = f.zarrow / "Scenarios" / "sample.qrz";
    return f;
}

// Returns false at the first file that can't be written, with the reason from that write. Files
// written before it stay on disk, but the registry text is then not written by this run.
bool WriteSampleGame(const std::filesystem::path& root, std::string* error)
{
    // Made absolute because these paths end up in the registry text, where a relative one would
    // depend on the reader's working folder.
    const Folders f = FoldersOf(std::filesystem::absolute(root));
    std::error_code ec;
    // WriteBytes makes the folders its files need, but no file is written into keld here, so that
    // folder has to be created by itself.
    for (const auto& dir : {f.vorn, f.keld, f.zarrow / "Scenarios"})
        std::filesystem::create_directories(dir, ec);
    // The same rules twice, first with historic and then with fantasy names.
    if (!WriteBytes(f.zarrow / "zarrow.qrz", MakeRulesFile(false), error) ||
        !WriteBytes(f.zarrow / "vornF.qrk", MakeRulesFile(true), error))
        return false;
    // One palette for each of the 32 hues of PlayerColour, named ntp00.pcx to ntp31.pcx. The
    // two-digit number keeps the name well within the buffer.
    for (int i = 0; i < 32; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "ntp%02d.pcx", i);
        if (!WriteBytes(f.zarrow / "Art" / "Units" / "Palettes" / name, MakePaletteFile(i), error))
            return false;
    }
    // The rules art: a good's icon and a unit type's icon are its position in the rules.
    if (!WriteBytes(f.scenario, MakeSampleScenario(), error) || !WriteMapArt(f.zarrow, error) ||
        !WriteRulesArt(f.zarrow, kGoodCount, static_cast<int>(std::size(kUnits)),
                       static_cast<int>(std::size(kBuildings)), error))
        return false;
    // One key=path line per install folder, after a comment line. The doubled backslashes are
    // single ones in the file.
    const std::string text = "# The install folders of the sample game.\n"
                             "SOFTWARE\\Quillmore\\Vorn\\Install_Path=" +
                             f.vorn.string() +
                             "\n"
                             "SOFTWARE\\Quillmore\\VornKeld\\Install_Path=" +
                             f.keld.string() +
                             "\n"
                             "SOFTWARE\\Quillmore\\Zarrow\\Install_Path=" +
                             f.zarrow.string() + "\n";
    // Written last: its presence says that the folder is complete.
    return WriteBytes(f.registry, Bytes(text.begin(), text.end()), error);
}
} // namespace sample
