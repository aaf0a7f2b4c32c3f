#pragma once
// A small scenario of our own for tests and fuzz seeds: default rules that let cities, units,
// colonies and start locations stand on land, and a document whose map holds some of each.
#include "DefaultRulesFixture.h"
#include "GoodRecord.h"
#include "RulesRecord.h"
#include "TerrainRecord.h"
#include "UnitProtoRecord.h"
#include "VornEditDoc.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& nativePath)
{
    std::ifstream in(nativePath, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::string& nativePath, const std::vector<std::uint8_t>& data)
{
    std::ofstream out(nativePath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Magic and a VER# record of major version 13, which no reader accepts.
inline std::vector<std::uint8_t> NewerVersionFile()
{
    CByteStream f;
    f.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(f, tag::VERS, 1);
    CVersionRecord v13;
    v13.m_nMajor = 13;
    v13.Write(f);
    return f.Data();
}

// The default rules file of DefaultRulesFixture.h with three goods (the second a luxury), the
// basic rules (starting unit 0), unit types for land, sea and air, and the fourteen terrains
// (cities on land only).
inline std::vector<std::uint8_t> MakeScenarioRulesFile(std::int32_t marker = 100)
{
    CByteStream f(MakeDefaultRulesFile(marker));
    f.Seek(f.Size());
    WriteSectionHeader(f, tag::GOOD, 3);
    for (int i = 0; i < 3; ++i)
    {
        CGoodRecord g;
        g.SetDefaults();
        g.m_type = i == 1 ? CGoodRecord::GOOD_LUXURY : CGoodRecord::GOOD_BONUS;
        g.Write(f);
    }
    WriteSectionHeader(f, tag::RULE, 1);
    CRulesRecord rules;
    rules.SetDefaults();
    rules.m_startingUnit1 = 0;
    rules.Write(f);
    std::vector<CUnitProtoRecord> units(3);
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        units[i].SetDefaults();
        units[i].m_class = i == 0 ? DOMAIN_LAND : i == 1 ? DOMAIN_SEA : DOMAIN_AIR;
    }
    // No AI strategy: one primary record per unit type, no strategy copies.
    WriteSectionHeader(f, tag::PRTO, static_cast<std::int32_t>(units.size()));
    for (CUnitProtoRecord& u : units)
        u.Write(f);
    WriteSectionHeader(f, tag::TERR, 14);
    for (int i = 0; i < 14; ++i)
    {
        CTerrainRecord t;
        t.SetDefaults();
        t.SetGoodCount(3);
        t.SetGoodAllowed(1, i < 11);
        t.m_allowCities = i < 11;
        t.Write(f);
    }
    return f.Data();
}

// Makes doc (bound, with the rules above as its default rules file) a scenario of its own:
// rules, players and map belong to it; the map has land with two cities, unit stacks, two
// colonies and a start location.
inline void BuildSampleScenario(CVornEditDoc& doc)
{
    doc.OnNewDocument();
    doc.ToggleCustomRules();
    doc.ToggleCustomPlayers();
    doc.ToggleCustomMap();
    CScenarioMap& map = doc.GetMap();
    for (int i = 0; i < map.GetTileCount(); ++i)
    {
        int x = 0, y = 0;
        map.IndexToPos(i, x, y);
        if (x > 1 && y > 1 && x < map.GetWidth() - 2 && y < map.GetHeight() - 2)
            map.m_tiles[static_cast<std::size_t>(i)].Reset(i % 5 == 0 ? TERRAIN_HILLS : TERRAIN_GRASSLAND);
    }
    map.ComputeContinents();
    map.AddCity(4, 4, 1, CMapOwner(OWNER_PLAYER, 0));
    map.AddCity(12, 8, 0, CMapOwner(OWNER_PLAYER, 1));
    map.AddUnit(4, 4, 0, CMapOwner(OWNER_PLAYER, 0));
    map.AddUnit(4, 4, 2, CMapOwner(OWNER_PLAYER, 0));
    map.AddUnit(8, 10, 0, CMapOwner(OWNER_PLAYER, 1));
    map.AddUnit(0, 0, 1, CMapOwner(OWNER_PLAYER, 1)); // a ship on the ocean
    map.TileAt(6, 6)->SetGood(1);
    map.AddColony(6, 6, CMapOwner(OWNER_PLAYER, 0), COLONY_COLONY);
    map.AddColony(16, 12, CMapOwner(OWNER_PLAYER, 1), COLONY_AIRFIELD);
    map.AddStartLocation(10, 14, CMapOwner(OWNER_PLAYER, 2));
    map.RecomputeTerritory();
    map.RecountGoods();
    doc.SetSectionDirty(DIRTY_MAP);
}

// Every section of a document as the writer puts it with everything selected, whoever owns it.
inline std::vector<std::uint8_t> DumpDocument(CVornEditDoc& doc)
{
    CByteStream f;
    CVersionRecord v = doc.GetVersionRecord();
    WriteScenarioFile(f, SectionMask(), {&doc.GetRulesOwner(), &doc.GetMap(), &doc.GetScenarioData()}, v);
    return f.Data();
}
