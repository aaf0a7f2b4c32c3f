/*
 * Gives map tests a document to load and play against without the real one. The map sends its
 * questions to DataRequest, which finds the answer by tag through Count and Entry in plain public
 * vectors that a test may edit directly. MakeMap binds a map to such a document and builds its
 * tiles, and Player and Race shorten the making of owners. The map goes on asking the document
 * later, so declare the document before the map and let it live longer.
 */
#pragma once
// A fake document for map tests: answers the rules and scenario lookups with records built here.
#include "GameRecord.h"
#include "GoodRecord.h"
#include "PlayerRecord.h"
#include "RaceRecord.h"
#include "RulesRecord.h"
#include "ScenarioMap.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"
#include "WorldSizeRecord.h"

#include <string>
#include <vector>

// Entry hands out pointers into the vectors, so resizing one of them makes the pointers given out
// earlier invalid.
class CFakeDoc : public IMapDocument
{
public:
    CFakeDoc()
    {
        // Land terrains allow everything and carry every bonus; water allows no city.
        terrains.resize(14);
        // Indices 0 to 10 are land, 11 to 13 water.
        for (int i = 0; i < 14; ++i)
        {
            CTerrainRecord& t = terrains[static_cast<std::size_t>(i)];
            t.m_food = 1;
            t.m_shields = 1;
            t.m_commerce = 1;
            t.m_irrigationBonus = 1;
            t.m_miningBonus = 1;
            t.m_roadBonus = 1;
            // Matches the three goods made below, and comes before SetGoodAllowed names goods 0 to
            // 2.
            t.SetGoodCount(3);
            for (int g = 0; g < 3; ++g)
                t.SetGoodAllowed(g, i < 11);
            if (i >= 11)
                t.m_allowCities = 0;
        }
        terrains[7].m_workerJob = 6; // forest: clear forest
        terrains[8].m_workerJob = 7; // jungle: clear jungle
        goods.resize(3);
        // Tests rely on this order and place a luxury as good 1.
        goods[0].m_type = CGoodRecord::GOOD_BONUS;
        goods[1].m_type = CGoodRecord::GOOD_LUXURY;
        goods[2].m_type = CGoodRecord::GOOD_STRATEGIC;
        protos.resize(3);
        protos[0].m_class = DOMAIN_LAND;
        protos[1].m_class = DOMAIN_SEA;
        protos[2].m_class = DOMAIN_AIR;
        rules.resize(1);
        rules[0].m_startingUnit1 = 0;
        rules[0].m_level1MaxSize = 6;
        rules[0].m_level2MaxSize = 12;
        rules[0].m_borderFactor = 10;
        races.resize(4);
        games.resize(1);
        // All five sizes are 16 x 16, the default of MakeMap, so the index asked for makes no
        // difference.
        worldSizes.resize(5);
        for (CWorldSizeRecord& w : worldSizes)
        {
            w.m_width = 16;
            w.m_height = 16;
        }
    }

    // Returns 1 when the answer was written and 0 otherwise. A player count notice is logged and
    // then falls through to 0.
    int DataRequest(UINT code, CDataRequest* r, int asker) override
    {
        // Logged before the code is looked at, so unanswered requests are in the list too.
        askers.push_back(asker);
        if (code == WMU_SETPLAYERCOUNT)
            playerCountNotices.push_back(r->GetIndex());
        if (code == WMU_GETCOUNT)
        {
            int n = Count(r->GetTag());
            // An unknown tag leaves the caller's value untouched. An empty vector is different: it
            // answers 0 and returns 1, as for players at the start.
            if (n < 0)
                return 0;
            *r->GetDataPtr<int>() = n;
            return 1;
        }
        if (code == WMU_GETENTRY)
        {
            void* p = Entry(r->GetTag(), r->GetIndex());
            // A bad index is reported by the return value; no null pointer is written.
            if (!p)
                return 0;
            *r->GetDataPtr<void*>() = p;
            return 1;
        }
        // The index is not checked against Count, so a name comes back even for a record that does
        // not exist: index 2 gives "tribe2" for a tribe.
        if (code == WMU_GETNAME || code == WMU_GETTRIBENAME)
        {
            *r->GetDataPtr<std::string>() = (code == WMU_GETTRIBENAME ? "tribe" : TagToString(r->GetTag())) +
                                            std::to_string(r->GetIndex());
            return 1;
        }
        return 0;
    }
    void UpdateAllViews(std::intptr_t hint) override { hints.push_back(hint); }
    bool HasCustomPlayers() const override { return customPlayers; }

    // EXPR and BLDG have a count but no records: Entry returns null for them whatever the index.
    int Count(std::uint32_t t) const
    {
        switch (t)
        {
        case tag::TERR:
            return static_cast<int>(terrains.size());
        case tag::GOOD:
            return static_cast<int>(goods.size());
        case tag::PRTO:
            return static_cast<int>(protos.size());
        case tag::RULE:
            return static_cast<int>(rules.size());
        case tag::RACE:
            return static_cast<int>(races.size());
        case tag::LEAD:
            return static_cast<int>(players.size());
        case tag::GAME:
            return static_cast<int>(games.size());
        case tag::WSIZ:
            return static_cast<int>(worldSizes.size());
        case tag::EXPR:
            return exprCount;
        case tag::BLDG:
            return bldgCount;
        default:
            return -1;
        }
    }
    // Null for a negative index or one past the end, so index 0 of an empty vector gives null as
    // well. The type is lost in void*, so the receiver must read it as the record type of that
    // vector.
    template <class T> static void* At(std::vector<T>& v, int i)
    {
        return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<std::size_t>(i)] : nullptr;
    }
    void* Entry(std::uint32_t t, int i)
    {
        switch (t)
        {
        case tag::TERR:
            return At(terrains, i);
        case tag::GOOD:
            return At(goods, i);
        case tag::PRTO:
            return At(protos, i);
        case tag::RULE:
            return At(rules, i);
        case tag::RACE:
            return At(races, i);
        case tag::LEAD:
            return At(players, i);
        case tag::GAME:
            return At(games, i);
        case tag::WSIZ:
            return At(worldSizes, i);
        default:
            return nullptr;
        }
    }

    std::vector<CTerrainRecord> terrains;
    std::vector<CGoodRecord> goods;
    std::vector<CUnitProtoRecord> protos;
    std::vector<CRulesRecord> rules;
    std::vector<CRaceRecord> races;
    std::vector<CPlayerRecord> players;
    std::vector<CGameRecord> games;
    std::vector<CWorldSizeRecord> worldSizes;
    // Can be changed freely, as no vector has to match it.
    int exprCount = 4;
    int bldgCount = 5;
    bool customPlayers = false;
    // This and the two lists below grow with each call and are not cleared here; a test that wants
    // one step's entries must clear them first.
    std::vector<std::intptr_t> hints;
    std::vector<int> askers;
    std::vector<int> playerCountNotices;
};

// A bound map of the given size, every tile of one terrain, continents computed.
inline void MakeMap(CScenarioMap& map, CFakeDoc& doc, int width = 16, int height = 16,
                    int terrain = TERRAIN_GRASSLAND)
{
    // Bound first, so the document is there for the steps that follow.
    map.SetDocument(&doc);
    map.m_width = width;
    map.m_height = height;
    // Uses the width and height just set, so it must follow them and come before the loop over the
    // tiles.
    map.ResizeTiles();
    // One counter per good of the document; change doc.goods before calling MakeMap.
    map.ClearGoodCounts(static_cast<int>(doc.goods.size()));
    for (CMapTile& t : map.m_tiles)
        t.Reset(terrain);
    // Comes last because continents follow from the terrain. A test that resets tiles afterwards
    // must call it again.
    map.ComputeContinents();
}

// Inline, like the other free functions here, so that several test sources can include the header
// without duplicate definitions.
inline CMapOwner Player(int i)
{
    return CMapOwner(OWNER_PLAYER, i);
}
inline CMapOwner Race(int i)
{
    return CMapOwner(OWNER_RACE, i);
}
