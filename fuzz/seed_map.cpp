// Writes a few small maps, as map sections after a version-selector byte (see fuzz_map), into the folder
// argv[1].
#include "ScenarioMap.h"

#include <cstdio>
#include <string>

namespace
{
void Save(const std::string& path, unsigned char selector, const CByteStream& s)
{
    if (std::FILE* f = std::fopen(path.c_str(), "wb"))
    {
        // fuzz_map takes this byte modulo 5 as an index into its versions, so the seeds 0, 1 and 2
        // are read as 12.6, 12.2 and 11.6. The sections are written the same way for all three.
        std::fputc(selector, f);
        std::fwrite(s.Data().data(), 1, s.Data().size(), f);
        std::fclose(f);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string dir = argv[1];
    for (int n = 0; n < 3; ++n)
    {
        CScenarioMap map;
        map.m_width = 16 + 2 * n;
        map.m_height = 16;
        // The tiles are made from the width and height, so both must be set first.
        map.ResizeTiles();
        // The test for 7 comes first: tile 0 and tile 35 are ocean, tile 5 is forest and tile 1 is
        // plains.
        for (int i = 0; i < map.GetTileCount(); ++i)
            map.m_tiles[static_cast<std::size_t>(i)].Reset(
                i % 7 == 0 ? TERRAIN_OCEAN : (i % 5 == 0 ? TERRAIN_FOREST : TERRAIN_PLAINS));
        map.ComputeContinents();
        map.AddCity(4, 4, n, CMapOwner(OWNER_PLAYER, n));
        map.AddCity(10, 8, 0, CMapOwner(OWNER_RACE, 1));
        map.TileAt(6, 6)->SetGood(1);
        map.AddColony(6, 6, CMapOwner(OWNER_PLAYER, 0), COLONY_COLONY);
        map.AddColony(12, 12, CMapOwner(OWNER_PLAYER, 1), COLONY_AIRFIELD);
        map.AddUnit(4, 4, 0, CMapOwner(OWNER_PLAYER, n));
        map.AddUnit(4, 4, 1, CMapOwner(OWNER_PLAYER, n));
        map.AddUnit(8, 10, 2, CMapOwner(OWNER_TRIBE, 3));
        map.AddStartLocation(2, 12, CMapOwner());
        map.TileAt(14, 2)->SetOverlay(OVERLAY_BARBCAMP);
        map.TileAt(7, 7)->AddRiverBits(0x22);
        // Territory and good counts are worked out from the map's contents, so both passes come
        // after the last change and before writing.
        map.RecomputeTerritory();
        map.RecountGoods();
        CByteStream s;
        map.WriteSections(s, SectionMask());
        Save(dir + "/map" + std::to_string(n) + ".bin", static_cast<unsigned char>(n), s);
    }
    return 0;
}
