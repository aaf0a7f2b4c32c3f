#pragma once
// The rules page of the terrain types (TERR). The table is the fixed list of terrain kinds that
// map tiles store: terrains are renamed but never added or deleted. Reading brings the tables
// of older files up to the fourteen kinds of the current layout.
#include "RulesPage.h"
#include "TerrainRecord.h"

#include <string>
#include <vector>

class CPropPageTerrain : public CRulesPage<CTerrainRecord>
{
public:
    enum
    {
        IDD = 137
    };
    static constexpr int kTerrainKinds = 14;
    // "沙漠\n平原\n草原\n冻土\n冲积平原\n丘陵\n山地\n森林\n丛林\n海岸\n大海\n大洋\n"
    static constexpr UINT IDS_DEFAULT_TERRAINS = 1028;
    // "草原奖励\n雪山\n山林\n"
    static constexpr UINT IDS_EXTRA_TERRAINS = 1049;

    CPropPageTerrain();

    // The reset table: the twelve terrains of the default names (no marsh, no volcano).
    void BuildDefaultTerrains();

    void ReadSection(CByteStream& file, const CVersionRecord& version) override;
    // Activation first gives every terrain one allowed-goods bit per good (all clear where the
    // number differed); it fails when no page tells the number of goods.
    BOOL OnSetActive() override;
    void MatchGoodCount(int goods);

protected:
    void LoadMembers(const CTerrainRecord&) override {}
    void StoreMembers(CTerrainRecord&) override {}
    void MakeDefaultTable() override { BuildDefaultTerrains(); }
    void RenumberRecord(CTerrainRecord& record, std::uint32_t tag, int deleted) override;
    int OnPageRequest(UINT code, CDataRequest* request) override;

private:
    // The fixes of older files, in their order.
    void UpgradeTable(std::int64_t version);
};
