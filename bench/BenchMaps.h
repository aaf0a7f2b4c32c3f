#pragma once
// The largest map (362 x 362) with 512 cities and 8192 units, for the benchmarks. The map's
// document must answer at least 14 TERR, 8 GOOD and 3 PRTO records.
#include "GoodRecord.h"
#include "Random.h"
#include "RulesRecord.h"
#include "ScenarioMap.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"

// A document with the records FillBigMap's map asks for.
class CBenchMapDoc : public IMapDocument
{
public:
    CBenchMapDoc()
    {
        terrains.resize(14);
        for (int i = 0; i < 14; ++i)
        {
            terrains[static_cast<std::size_t>(i)].SetGoodCount(8);
            terrains[static_cast<std::size_t>(i)].m_roadBonus = 1;
            if (i >= 11)
                terrains[static_cast<std::size_t>(i)].m_allowCities = 0;
        }
        goods.resize(8);
        protos.resize(3);
        rules.resize(1);
    }
    int DataRequest(UINT code, CDataRequest* r, int) override
    {
        auto answer = [&](auto& v)
        {
            if (code == WMU_GETCOUNT)
                *r->GetDataPtr<int>() = static_cast<int>(v.size());
            else if (code == WMU_GETENTRY)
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
        default:
            return 0;
        }
    }
    std::vector<CTerrainRecord> terrains;
    std::vector<CGoodRecord> goods;
    std::vector<CUnitProtoRecord> protos;
    std::vector<CRulesRecord> rules;
};

inline void FillBigMap(CScenarioMap* map)
{
    map->m_width = 362;
    map->m_height = 362;
    map->ResizeTiles();
    map->ClearGoodCounts(8);
    CRandom r(77);
    // Blobs of land in an ocean: a few hundred continents and water bodies.
    for (int i = 0; i < map->GetTileCount(); ++i)
    {
        int x = 0, y = 0;
        map->IndexToPos(i, x, y);
        const bool land = ((x / 9 + y / 7) % 3 != 0) && r.NextInt(10) != 0;
        map->m_tiles[static_cast<std::size_t>(i)].Reset(land ? r.NextInt(9) : 11 + r.NextInt(3));
        if (r.NextInt(20) == 0)
            map->m_tiles[static_cast<std::size_t>(i)].SetGood(r.NextInt(8));
    }
    map->ComputeContinents();
    int cities = 0;
    for (int y = 4; y < 362 && cities < 512; y += 14)
        for (int x = 4 + (y % 2); x < 362 && cities < 512; x += 16)
        {
            map->m_tiles[static_cast<std::size_t>(map->TileIndex(x, y))].Reset(2);
            const int c = map->AddCity(x, y, 0, CMapOwner(OWNER_PLAYER, cities % 8));
            map->m_cities[static_cast<std::size_t>(c)].m_borderLevel = 1 + cities % 6;
            map->m_cities[static_cast<std::size_t>(c)].m_culture = cities * 7;
            map->m_cities[static_cast<std::size_t>(c)].m_buildings = {1, 2, 3};
            ++cities;
        }
    map->ComputeContinents(); // city tiles became land: the map saves as a consistent file
    for (int u = 0; u < 8192; ++u)
    {
        int i = r.NextInt(map->GetTileCount());
        while (map->m_tiles[static_cast<std::size_t>(i)].IsWater()) // units on land, as a load keeps them
            i = r.NextInt(map->GetTileCount());
        int x = 0, y = 0;
        map->IndexToPos(i, x, y);
        map->AddUnit(x, y, u % 3, CMapOwner(OWNER_PLAYER, u % 8));
    }
    map->RecountGoods();
}
