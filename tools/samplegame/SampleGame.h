#pragma once
// A small game of our own: the three install folders with the default rules files, the player
// palettes, the map art and a sample scenario, and a registry override file that names the
// folders. Made for a first run without the game and for test fixtures; nothing here comes
// from the game.
#include "BuildingRecord.h"
#include "CitizenRecord.h"
#include "CultureRecord.h"
#include "DifficultyRecord.h"
#include "EraRecord.h"
#include "EspionageRecord.h"
#include "ExperienceRecord.h"
#include "FlavorTable.h"
#include "GoodRecord.h"
#include "GovernmentRecord.h"
#include "PlayerRecord.h"
#include "RaceRecord.h"
#include "RulesRecord.h"
#include "ScenarioMap.h"
#include "TechRecord.h"
#include "TerraformRecord.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"
#include "WorldSizeRecord.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sample
{
using Bytes = std::vector<std::uint8_t>;

// The seventeen rules tables of a file.
struct RulesTables
{
    std::vector<CBuildingRecord> buildings;
    std::vector<CCitizenRecord> citizens;
    std::vector<CCultureRecord> cultures;
    std::vector<CDifficultyRecord> difficulties;
    std::vector<CEraRecord> eras;
    std::vector<CEspionageRecord> missions;
    std::vector<CExperienceRecord> experience;
    CFlavorTable flavors;
    std::vector<CGoodRecord> goods;
    std::vector<CGovernmentRecord> governments;
    std::vector<CRulesRecord> rules;
    std::vector<CUnitProtoRecord> unitTypes;
    std::vector<CRaceRecord> races;
    std::vector<CTechRecord> techs;
    std::vector<CTerraformRecord> jobs;
    std::vector<CTerrainRecord> terrains;
    std::vector<CWorldSizeRecord> worldSizes;
};

// The rules every sample file carries: a few technologies in four eras, buildings,
// governments, citizen types, unit types, races, goods on fourteen terrains, the thirteen
// worker jobs, five world sizes and the default flavors, experience levels and the like; every
// reference between them names an entry that exists. It answers the map's record lookups as a
// document would.
class CSampleRules : public RulesTables, public IMapDocument
{
public:
    // fantasy: the rules of the fantasy default file (other race and unit names).
    explicit CSampleRules(bool fantasy = false);

    int DataRequest(UINT code, CDataRequest* request, int asker) override;
};

// Building indices of the sample rules that the scenario's cities hold.
constexpr int kSamplePalace = 0;
constexpr int kSampleWalls = 3;

// A default rules file: magic, version record and every rules section of CSampleRules.
Bytes MakeRulesFile(bool fantasy);

// The sample scenario: a 60 x 40 map with two continents, rivers of land and water, goods,
// four players with cities, units and start locations, the rules of the historic file.
Bytes MakeSampleScenario();

// Palette file n (0..31): a 16 x 16 PCX whose palette holds shades of player colour n in
// entries 0..15 and the border colours in 64 and 65.
Bytes MakePaletteFile(int n);

struct Folders
{
    std::filesystem::path vorn;     // the base game
    std::filesystem::path keld;     // the first expansion
    std::filesystem::path zarrow;   // the second expansion: rules, art, scenarios
    std::filesystem::path registry; // override file naming the three install paths
    std::filesystem::path scenario; // the sample scenario
};
Folders FoldersOf(const std::filesystem::path& root);

// Writes the sample game below root (created when missing). False with a reason on failure.
bool WriteSampleGame(const std::filesystem::path& root, std::string* error = nullptr);
} // namespace sample
