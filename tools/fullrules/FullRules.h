#pragma once
// A full rules set of our own: all seventeen rules sections at the size of a large game (400
// unit types, 200 buildings, 100 technologies, 32 races and governments, 40 goods, the 14
// terrains, the longest tables the pages keep for the others), every field off its default
// and inside the range its page enforces, every reference naming an entry that exists. The
// values are patterned, so that two calls give the same rules.
#include "ByteStream.h"
#include "SampleGame.h"
#include "SectionMask.h"
#include "Tag.h"

#include <cstdint>
#include <vector>

namespace fullrules
{
using Bytes = std::vector<std::uint8_t>;

constexpr int kUnitTypes = 400;
constexpr int kBuildings = 200;
constexpr int kTechs = 100;
constexpr int kRaces = 32;
constexpr int kGovernments = 32;
constexpr int kGoods = 40;
constexpr int kTerrains = 14;
constexpr int kEras = 4;
constexpr int kMissions = 9;
constexpr int kLevels = 4;
constexpr int kWorldSizes = 5;
constexpr int kJobs = 13;
constexpr int kFlavors = 7;
constexpr int kCitizens = 8;
constexpr int kCultures = 6;
constexpr int kDifficulties = 7;
constexpr int kSpaceshipParts = 20;

// The rules (CSampleRules is the container; it answers the map's lookups).
sample::CSampleRules MakeFullRules();

// The seventeen rules tags with their section bits, in the order the rules write them.
struct RulesSection
{
    std::uint32_t tag;
    std::uint32_t bit;
};
const std::vector<RulesSection>& RulesSections();

// One section as the record classes write it: tag, count, records (FLAV: tag and table). A
// unit type with several AI strategies is written as its primary record with the lowest
// strategy and, after all primaries, one copy per further strategy naming its owner.
void WriteSection(CByteStream& file, const sample::CSampleRules& rules, std::uint32_t tagValue);
Bytes SectionBytes(const sample::CSampleRules& rules, std::uint32_t tagValue);
// Every rules section, one after the other, as a rules reader takes them after the version.
Bytes AllSectionBytes(const sample::CSampleRules& rules);

// A scenario file of the current version: the rules sections selected by rulesMask and, with
// withMap, a small map (24 x 20) whose tiles, goods, cities (with buildings) and units use
// entries from all over the tables.
Bytes MakeScenarioFile(const sample::CSampleRules& rules, std::uint32_t rulesMask = RULESEC_ALL,
                       bool withMap = true);

// The bytes of each section of a scenario file, by tag, in file order (VER# first).
struct FileSection
{
    std::uint32_t tag;
    Bytes bytes;
};
std::vector<FileSection> SplitSections(const Bytes& file);
} // namespace fullrules
