#pragma once
// The rules sections of the document. They are kept as read and written back unchanged; every
// section's record count is answered, and the records of the sections the map needs (TERR,
// GOOD, PRTO, RULE, RACE, WSIZ) are parsed on demand so that their entries and names can be
// answered too. A PRTO section of an older file is written from its upgraded unit types.
#include "DataRequest.h"
#include "GoodRecord.h"
#include "RaceRecord.h"
#include "RawSectionStore.h"
#include "RulesRecord.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"
#include "WorldSizeRecord.h"

#include <map>
#include <vector>

class CRulesSections : public CRawSectionStore, public IDataOwner
{
public:
    // No rules table holds more entries than this; a section that claims more is cut.
    static constexpr std::int32_t kMaxEntries = 8192;

    CRulesSections() : CRawSectionStore(SECMASK_RULES, RulesSectionOrder()) {}

    int OnDataRequest(UINT code, CDataRequest* request) override;
    void WriteSections(CByteStream& file, const SectionMask& mask) override;
    void WriteSection(CByteStream& file, std::uint32_t tag) override;

    // Entries of a kept section (unit types after merging their strategy copies); 0 when the
    // section is not there.
    int GetCount(std::uint32_t tag);
    const std::vector<CTerrainRecord>& Terrains() { return Parsed().terrain; }
    const std::vector<CGoodRecord>& Goods() { return Parsed().goods; }
    const std::vector<CUnitProtoRecord>& UnitTypes() { return Parsed().units; }
    const std::vector<CRulesRecord>& Rules() { return Parsed().rules; }
    const std::vector<CRaceRecord>& Races() { return Parsed().races; }
    const std::vector<CWorldSizeRecord>& WorldSizes() { return Parsed().worldSizes; }

    // The unit types section: one primary record per unit type, then a copy for each further
    // AI strategy; reading merges the copies back and applies the fixes of older files.
    static void ReadUnitSection(CByteStream& file, std::int64_t fileVersion, std::vector<CUnitProtoRecord>& units);
    static void WriteUnitSection(CByteStream& file, const std::vector<CUnitProtoRecord>& units);

private:
    struct Records
    {
        std::vector<CTerrainRecord> terrain;
        std::vector<CGoodRecord> goods;
        std::vector<CUnitProtoRecord> units;
        std::vector<CRulesRecord> rules;
        std::vector<CRaceRecord> races;
        std::vector<CWorldSizeRecord> worldSizes;
        std::map<std::uint32_t, int> counts;
    };
    Records& Parsed();

    Records m_records;
    std::uint64_t m_parsedGeneration = ~std::uint64_t(0);
};
