#pragma once
// A default rules file of our own for tests: a few made-up BLDG and TECH records, five small
// world sizes, so that a new document gets a default map, and the full tables of worker jobs
// and terrains (a table of either that is shorter reads back longer, as from an older file).
#include "ByteStream.h"
#include "Record.h"
#include "Tag.h"
#include "TerraformRecord.h"
#include "TerrainRecord.h"
#include "VersionRecord.h"
#include "WorldSizeRecord.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> MakeDefaultRulesFile(std::int32_t marker = 100)
{
    CByteStream f;
    f.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(f, tag::VERS, 1);
    CVersionRecord().Write(f);
    WriteSectionHeader(f, tag::BLDG, 2);
    for (int i = 0; i < 2; ++i)
    {
        CRecordWriter w(f);
        w.Write(marker + i);
    }
    WriteSectionHeader(f, tag::TECH, 1);
    {
        CRecordWriter w(f);
        w.Write(marker * 10);
    }
    WriteSectionHeader(f, tag::WSIZ, 5);
    for (int i = 0; i < 5; ++i)
    {
        CWorldSizeRecord ws;
        ws.m_width = 40 + 2 * i;
        ws.m_height = 30;
        ws.m_playerCount = 4 + i;
        ws.m_startDistance = 5;
        ws.Write(f);
    }
    WriteSectionHeader(f, tag::TFRM, CTerraformRecord::kJobCount);
    for (int i = 0; i < CTerraformRecord::kJobCount; ++i)
    {
        CTerraformRecord job;
        job.SetDefaults();
        job.Write(f);
    }
    WriteSectionHeader(f, tag::TERR, 14);
    for (int i = 0; i < 14; ++i)
    {
        CTerrainRecord terrain;
        terrain.SetDefaults();
        terrain.Write(f);
    }
    return f.Data();
}

inline void WriteDefaultRulesFile(const std::string& nativePath, std::int32_t marker = 100)
{
    std::vector<std::uint8_t> data = MakeDefaultRulesFile(marker);
    std::ofstream(nativePath, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}
