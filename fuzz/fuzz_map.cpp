// Reads arbitrary bytes as the map sections of a scenario file, then runs the after-load pass.
#include "GameRecord.h"
#include "GoodRecord.h"
#include "RulesRecord.h"
#include "ScenarioMap.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"
#include "VersionRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
class CMapFuzzDoc : public IMapDocument
{
public:
    CMapFuzzDoc()
    {
        terrains.resize(14);
        for (int i = 0; i < 14; ++i)
        {
            terrains[static_cast<std::size_t>(i)].SetGoodCount(3);
            terrains[static_cast<std::size_t>(i)].SetGoodAllowed(1, i < 11);
            terrains[static_cast<std::size_t>(i)].m_roadBonus = 1;
            terrains[static_cast<std::size_t>(i)].m_allowCities = i < 11;
        }
        terrains[7].m_workerJob = 6;
        goods.resize(3);
        goods[1].m_type = CGoodRecord::GOOD_LUXURY;
        protos.resize(3);
        protos[1].m_class = DOMAIN_SEA;
        protos[2].m_class = DOMAIN_AIR;
        rules.resize(1);
        rules[0].m_startingUnit1 = 0;
        games.resize(1);
    }
    int DataRequest(UINT code, CDataRequest* r, int) override
    {
        auto answer = [&](auto& v)
        {
            if (code == WMU_GETCOUNT)
                *r->GetDataPtr<int>() = static_cast<int>(v.size());
            else if (code == WMU_GETENTRY && r->GetIndex() >= 0 && r->GetIndex() < static_cast<int>(v.size()))
                *r->GetDataPtr<void*>() = &v[static_cast<std::size_t>(r->GetIndex())];
            else
                return 0;
            return 1;
        };
        switch (r->GetTag())
        {
        case tag::TERR:
            return answer(terrains);
        case tag::GOOD:
            return answer(goods);
        case tag::PRTO:
            return answer(protos);
        case tag::RULE:
            return answer(rules);
        case tag::GAME:
            return answer(games);
        case tag::RACE:
        case tag::EXPR:
        case tag::BLDG:
            if (code != WMU_GETCOUNT)
                return 0;
            *r->GetDataPtr<int>() = 4;
            return 1;
        default:
            return 0;
        }
    }
    std::vector<CTerrainRecord> terrains;
    std::vector<CGoodRecord> goods;
    std::vector<CUnitProtoRecord> protos;
    std::vector<CRulesRecord> rules;
    std::vector<CGameRecord> games;
};

// The first byte of an input picks the file version it is read as.
CVersionRecord FuzzVersion(unsigned char selector)
{
    static constexpr int kVersions[][2] = {{12, 6}, {12, 2}, {11, 6}, {3, 5}, {3, 12}};
    CVersionRecord v;
    v.m_nMajor = kVersions[selector % 5][0];
    v.m_nMinor = kVersions[selector % 5][1];
    return v;
}

// Loads the file as the document does and writes the map back; false when no map section was read.
bool LoadAndSave(CMapFuzzDoc& doc, CByteStream& file, const CVersionRecord& version, CByteStream& out)
{
    CScenarioMap map;
    map.SetDocument(&doc);
    const SectionMask all;
    map.ClearLoadedMask(all);
    map.ClearObjectLists();
    map.ReadSections(file, all, version);
    if (map.GetLoadedBits() == 0)
        return false;
    map.FixUpAfterLoad(version, all);
    map.RunPostLoadChecks();
    map.RecomputeTerritory();
    map.WriteSections(out, all);
    // The generator's art step on whatever was loaded (not part of a load, so after the save).
    map.FixTerrainArt();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static CMapFuzzDoc doc;
    CByteStream file(std::vector<std::uint8_t>(data + 1, data + size));
    CByteStream first;
    if (!LoadAndSave(doc, file, FuzzVersion(data[0]), first))
        return 0;
    // A repaired map is a fixed point: what was saved loads and saves to the same bytes.
    CByteStream again(first.Data());
    CByteStream second;
    LoadAndSave(doc, again, CVersionRecord(), second);
    if (second.Data() != first.Data())
        std::abort();
    return 0;
}
