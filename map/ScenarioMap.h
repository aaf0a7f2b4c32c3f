#pragma once
// The document's map: the world map with the scenario's cities, colonies, continents, unit
// stacks and start locations, kept consistent with the indices stored on the tiles.
#include "CityRecord.h"
#include "ColonyRecord.h"
#include "ContinentRecord.h"
#include "DataRequest.h"
#include "MapDocument.h"
#include "MapOwner.h"
#include "MapUnitRecord.h"
#include "SectionOwner.h"
#include "StartLocRecord.h"
#include "WorldMap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CVersionRecord;
class CGameRecord;

// Border radius squared by border level 0..6.
inline constexpr int BorderRadiusSquared[7] = {0, 4, 10, 20, 36, 52, 82};

constexpr int MAP_CITY_LIMIT = 512;
constexpr int MAP_UNIT_LIMIT = 8192;

class CProgressDlg;

class CScenarioMap : public CWorldMap, public ISectionOwner, public IDataOwner
{
public:
    CScenarioMap();
    ~CScenarioMap() override;

    // Binding.
    void SetDocument(IMapDocument* doc) { m_doc = doc; }
    IMapDocument* GetDocument() const { return m_doc; }
    // Called on each generator step while a progress window is set.
    void SetProgressWindow(std::function<void()> step) { m_progressStep = std::move(step); }
    int SendRequest(UINT code, CDataRequest* request);
    void UpdateAllViews(std::intptr_t hint);

    // CWorldMap.
    void StepProgress() override;
    void AddContinent(const CContinentRecord& record) override;
    void ClearContinents() override;
    void RemapContinents(const std::vector<int>& order) override;
    void FreeAll() override;
    void ValidateTile(int x, int y) override;
    CContinentRecord* GetContinent(int i) override;
    int GetContinentCount() const override { return static_cast<int>(m_continents.size()); }
    int QueryRecord(std::uint32_t tag, int index, void** out) override;
    int CheckCitySite(int x, int y, int colonyOwner, bool testCity) override;
    int CheckColonySite(CMapTile* tile, int reserved, bool testColony) override;
    int GetEdgeMarginX() const { return (m_worldFlags & WORLD_WRAP_X) ? 0 : (IsHalfSize() ? 32 : 64); }
    int GetEdgeMarginY() const { return (m_worldFlags & WORLD_WRAP_Y) ? 0 : (IsHalfSize() ? 16 : 32); }

    // Paint kinds.
    int TerrainBrushOfTile(const CMapTile* tile, bool randomBonus) const;
    int ApplyTerrainBrush(int kind, CMapTile* tile, bool randomBonus);

    // Owners.
    void GetOwnerName(CMapOwner& owner);
    CMapOwner GetOwnerOfTile(CMapTile* tile, bool byTerritory);
    CMapOwner GetTileOwner(int x, int y, bool byTerritory);
    CMapOwner GetTileOwnerAt(int x, int y, bool byTerritory) { return GetTileOwner(x, y, byTerritory); }
    void SetTileOwner(int x, int y, const CMapOwner& owner);
    void SetOwnerOfTile(CMapTile* tile, const CMapOwner& owner, int x, int y);
    // The colour number of the owner's player colour, -1 none.
    int GetOwnerColour(int x, int y, bool byTerritory);
    // The palette image of that colour through WMU_GETARTSTRIP, or null.
    void* LookUpOwnerColourImage(int x, int y, bool byTerritory);
    void* GetOwnerColourImage(int x, int y, bool byTerritory)
    {
        return LookUpOwnerColourImage(x, y, byTerritory);
    }

    // Cities.
    int AddCity(int x, int y, int sizeLevel, const CMapOwner& owner);
    void DeleteCity(int n, bool renumber);
    void RenumberCities(bool recompute);
    bool IsCityNameUnique(const std::string& name, int except) const;
    void UpdateCityBorders(int n);
    // The default name of a new city of the owner, and whether it counts as automatic.
    virtual std::string MakeCityName(const CMapOwner& owner, bool& automatic);

    // Start locations.
    void AddStartLocation(int x, int y, const CMapOwner& owner);
    void RebuildStartLocations();
    void RemoveStartLocation(int n);
    void RemoveStartLocationAt(int x, int y);
    int FindStartLocation(int x, int y);
    int FindStartLocationOfTile(const CMapTile* tile);

    // Colonies.
    int AddColony(int x, int y, const CMapOwner& owner, int kind);
    void RemoveColony(int n, bool renumber);
    int FindColony(int x, int y) const;
    void RenumberColonies();

    // Units.
    void AddUnit(int x, int y, int unitType, const CMapOwner& owner);
    void AddUnitRecord(const CMapUnitRecord& unit);
    void RemoveUnit(int x, int y, int i, bool renumber);
    void RemoveUnitFromStack(int x, int y, int stack, int i, bool renumber);
    void RemoveStack(int x, int y, int stack, bool renumber);
    void RenumberStacks();
    int GetUnitCount(int x, int y);
    int GetTotalUnitCount() const;
    std::string GetUnitName(const CMapUnitRecord& unit);

    // Territory.
    void RecomputeTerritory();
    int FillEnclosedTerritory(int x, int y);

    // Placement rules.
    bool IsCityAllowed(int x, int y, bool testCity);
    bool CanPlaceCity(int x, int y, bool testCity) { return IsCityAllowed(x, y, testCity); }
    bool CanPlaceColony(int x, int y, int kind, bool again);
    bool CanPlaceColonyOnTile(CMapTile* tile, int kind, bool again);
    bool CanPlaceUnit(int x, int y, int domain);
    bool IsResourceAllowed(int x, int y, int good, bool requireEmpty);
    bool IsResourceAllowedOnTile(CMapTile* tile, int good, bool requireEmpty);
    bool CanPlaceStartLocationOnTile(CMapTile* tile, bool again);
    bool IsOverlayAllowed(int x, int y, int kind, int cx, int cy, bool again);
    bool IsOverlayAllowedOnTile(CMapTile* tile, int kind, int cx, int cy, bool again);

    // Rivers at tile corners (cx + cy odd).
    int GetRiverCorners(int cx, int cy);
    void AddRiverEdges(int cx, int cy);
    void AddRiverCorner(int arms, int cx, int cy);
    void RemoveRiverEdges(int cx, int cy);
    void RemoveRiverCorner(int arms, int cx, int cy);
    int CountTileOverlays(const CMapTile* tile, int cx, int cy);

    // Map sections (ISectionOwner).
    void WriteSections(CByteStream& file, const SectionMask& mask) override;
    int ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord& version) override;
    void ClearLoadedBits(const SectionMask& mask) override { ClearLoadedMask(mask); }
    std::uint32_t GetLoadedBits() const override { return m_loadedSections[SECMASK_MAP]; }
    void ClearLoadedMask(const SectionMask& mask);
    bool IsSectionLoaded(std::uint32_t bits) const { return (m_loadedSections[SECMASK_MAP] & bits) != 0; }
    void MarkSectionLoaded(int word, std::uint32_t bits);
    // Reads the section with its own count; true when the tiles were taken (they fit the map's
    // width and height), false when they wait for a WMAP or the section is malformed (its
    // records skipped, the tiles reset).
    bool ReadTiles(CByteStream& file);
    void ReadUnits(CByteStream& file, std::int64_t version);
    void WriteUnits(CByteStream& file);
    void WriteColonies(CByteStream& file);
    // The fix-ups after a load that read any map section.
    void FixUpAfterLoad(const CVersionRecord& version, const SectionMask& loaded);
    void FixUpAfterLoad(std::int64_t version, std::uint32_t loadedMapBits);

    // Requests and rule-change checks (IDataOwner).
    int OnDataRequest(UINT code, CDataRequest* request) override;
    void ValidateCities();
    void ValidateStartLocations();
    void ValidateUnits();
    void ValidateColonies();
    void ValidateResources(bool redraw);
    void ValidateOverlays();
    // The whole post-load pass of the document, in its order.
    void RunPostLoadChecks();
    void ApplyPlayerCount(int count);
    void RemoveEverythingOf(int ownerType, int ownerIndex);
    void RemoveNonPlayableRaces();
    // Palace and walls of one building from its BLDG record (the center of empire, a bombard
    // defence above 0); false when no owner answers for that building.
    virtual bool GetBuildingTraits(int building, bool& palace, bool& walls);

    // Whole-map operations.
    bool ApplyWorldSize(bool setDimensions);
    void ClearObjectLists();
    bool ClearMap();
    // Keeps columns x0..x1-1 and rows y0..y1-1; false (nothing changed) for a rectangle that
    // does not map the kept tiles one to one onto a valid map.
    bool CropToRect(int x0, int y0, int x1, int y1);
    void ShiftObjects(int x0, int y0);
    void FillTerrain(int paintKind, bool recompute, bool randomBonus);
    // The random map; the generation itself is the generator set here (none: the map stays
    // as sized and cleared).
    using Generator =
        std::function<void(CWorldMap& map, std::int32_t seed, bool plainStartOrder, int coastalCount)>;
    void SetGenerator(Generator generator) { m_generator = std::move(generator); }
    void GenerateRandomMap(std::int32_t seed, bool setDimensions);
    // The reset commands, seeded with the tick count (or the given seed for tests); each
    // returns how many it placed.
    int ResetStartLocations();
    int ResetStartLocations(std::int32_t seedAddend);
    int ResetResources();
    int ResetResources(std::uint32_t multiplier);
    int ResetGoodyHuts();
    int ResetGoodyHuts(std::uint32_t multiplier);
    int ResetBonusGrassland();
    int ResetBonusGrassland(std::uint32_t multiplier);
    // The WSIZ index of the map's world size, brought into the records that exist; -1 for none.
    int GetWorldSizeIndex();

    std::vector<CCityRecord> m_cities;
    std::vector<CColonyRecord> m_colonies;
    std::vector<CContinentRecord> m_continents;
    std::vector<CUnitStack> m_unitStacks;
    std::vector<CStartLocRecord> m_startLocs;
    CUnitStack m_loadedUnits;
    std::uint32_t m_loadedSections[SECMASK_COUNT] = {0, 0, 0, 0, 0};
    bool m_oldTileFormat = false;

private:
    // Takes the tiles read by ReadTiles when they fit the width and height; marks TILE loaded.
    bool InstallPendingTiles();
    void DropPendingTiles();
    struct Rules; // counts and records a check needs, fetched once
    bool IsPlayableRace(int race, int raceCount, const CGameRecord* game) const;
    void ClearTileColony(CMapTile& tile);
    void RemoveColonyRecord(int n);
    void RemoveStartLocRecord(int n);
    void RemoveCityRecord(int n);
    void RelinkAfterLoad();
    void ReportMalformed();
    bool ReadOneSection(CByteStream& file, std::uint32_t tag, const SectionMask& mask, std::int64_t version);

    CMapTile* CornerTileAt(int cx, int cy, int which, int* outX = nullptr, int* outY = nullptr);

    IMapDocument* m_doc = nullptr;
    Generator m_generator;
    std::function<void()> m_progressStep;
    bool m_malformedShown = false;
    std::vector<CMapTile> m_pendingTiles; // a TILE section read before the WMAP that fits it
};
