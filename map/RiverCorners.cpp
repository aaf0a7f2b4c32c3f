/*
 * Keeps rivers as bits on the four tiles around a corner: an edge is stored in both tiles it
 * separates, a vertex bit marks a tile cut off from the one across the corner, and an end mark
 * stands for a corner without edges. AddRiverEdges and RemoveRiverEdges ask GetRiverCorners about
 * the four far corners and pass arm masks on to AddRiverCorner and RemoveRiverCorner. Those two
 * finish all edge bits before the vertex bits, because RiverCrosses reads the edges of
 * neighbouring tiles.
 */
#include "ScenarioMap.h"

namespace
{
// The four tiles around a corner, in the order N, W, E, S.
struct CornerTile
{
    int dx, dy;
    std::uint8_t vertexBit; // the vertex of this tile that lies on the corner
    std::uint32_t endMark;  // the end mark of that vertex
    int across;             // spiral direction of the tile on the other side of the corner
};
constexpr CornerTile kCornerTiles[4] = {
    {0, -1, 0x10, TFLAG_RIVEREND_S, 4},
    {-1, 0, 0x04, TFLAG_RIVEREND_E, 2},
    {1, 0, 0x40, TFLAG_RIVEREND_W, 6},
    {0, 1, 0x01, TFLAG_RIVEREND_N, 8},
};
// The order matters: opposite tiles add up to 3, which AddRiverCorner uses to find the tile
// across.
enum
{
    kN = 0,
    kW = 1,
    kE = 2,
    kS = 3
};

// An arm of a corner: its bit, the corner it leads to, and the edge bits of the two tiles
// that store it.
struct Arm
{
    int bit;
    int dcx, dcy;
    int tileA;
    std::uint8_t bitA;
    int tileB;
    std::uint8_t bitB;
    int back; // the same edge seen from the far corner
};
constexpr Arm kArms[4] = {
    {1, -1, -1, kN, 0x20, kW, 0x02, 8},
    {2, 1, -1, kN, 0x08, kE, 0x80, 4},
    {4, -1, 1, kW, 0x08, kS, 0x80, 2},
    {8, 1, 1, kE, 0x20, kS, 0x02, 1},
};
} // namespace

// True when river lies on both sides of the step in this direction. For direction 2, e is 1 and f
// is 3: one side needs the tile's bit 1 or neighbour 1's bit 3, the other the tile's bit 3 or
// neighbour 3's bit 1. A side whose neighbour is off the map counts as open.
bool CWorldMap::RiverCrosses(int x, int y, int direction)
{
    if (!IsOnMap(x, y))
        return false;
    const CMapTile& t = *TileAt(x, y);
    auto side = [&](int e, int f)
    {
        int dx = 0, dy = 0;
        SpiralOffset(e == 0 ? 8 : e, dx, dy);
        const int nx = WrapX(x + dx);
        const int ny = WrapY(y + dy);
        if (!IsOnMap(nx, ny))
            return false;
        return (t.GetRiverBits() >> e & 1) != 0 || (TileAt(nx, ny)->GetRiverBits() >> f & 1) != 0;
    };
    const int e = (direction + 7) % 8;
    const int f = (direction + 1) % 8;
    return side(e, f) && side(f, e);
}

CMapTile* CScenarioMap::CornerTileAt(int cx, int cy, int which, int* outX, int* outY)
{
    const int x = WrapX(cx + kCornerTiles[which].dx);
    const int y = WrapY(cy + kCornerTiles[which].dy);
    if (outX)
        *outX = x;
    if (outY)
        *outY = y;
    return IsOnMap(x, y) ? TileAt(x, y) : nullptr;
}

// Arms win over end marks, so a mark left from before an edge was added is ignored. -1 means no
// river and 0 a lone end; callers must keep the two apart.
int CScenarioMap::GetRiverCorners(int cx, int cy)
{
    CMapTile* t[4];
    for (int i = 0; i < 4; ++i)
        t[i] = CornerTileAt(cx, cy, i);
    int arms = 0;
    for (const Arm& a : kArms)
        if ((t[a.tileA] && (t[a.tileA]->GetRiverBits() & a.bitA)) ||
            (t[a.tileB] && (t[a.tileB]->GetRiverBits() & a.bitB)))
            arms |= a.bit;
    if (arms != 0)
        return arms;
    for (int i = 0; i < 4; ++i)
        if (t[i] && (t[i]->GetFlagBits() & kCornerTiles[i].endMark))
            return 0;
    return -1;
}

void CScenarioMap::AddRiverCorner(int arms, int cx, int cy)
{
    CMapTile* t[4];
    int tx[4], ty[4];
    for (int i = 0; i < 4; ++i)
        t[i] = CornerTileAt(cx, cy, i, &tx[i], &ty[i]);
    for (int i = 0; i < 4; ++i)
    {
        // Water tiles get no new bits, so the land tile alone holds a shore edge; GetRiverCorners
        // accepts either tile.
        if (!t[i] || t[i]->IsWater())
            continue;
        if (arms == 0)
        {
            t[i]->SetBits(CMapTile::WORD_FLAGS, kCornerTiles[i].endMark);
            continue;
        }
        std::uint8_t bits = 0;
        for (const Arm& a : kArms)
            if (arms & a.bit)
                bits = static_cast<std::uint8_t>(bits | (a.tileA == i ? a.bitA : 0) |
                                                 (a.tileB == i ? a.bitB : 0));
        if (bits)
            t[i]->AddRiverBits(bits);
    }
    for (int i = 0; i < 4; ++i)
    {
        const int other = 3 - i; // N-S, W-E
        if (!t[i] || !t[other] || t[i]->IsWater() || t[other]->IsWater())
            continue;
        if (RiverCrosses(tx[i], ty[i], kCornerTiles[i].across))
            t[i]->AddRiverBits(kCornerTiles[i].vertexBit);
    }
}

void CScenarioMap::RemoveRiverCorner(int arms, int cx, int cy)
{
    CMapTile* t[4];
    int tx[4], ty[4];
    for (int i = 0; i < 4; ++i)
        t[i] = CornerTileAt(cx, cy, i, &tx[i], &ty[i]);
    for (int i = 0; i < 4; ++i)
    {
        if (!t[i])
            continue;
        std::uint8_t bits = 0;
        for (const Arm& a : kArms)
            if (arms & a.bit)
                bits = static_cast<std::uint8_t>(bits | (a.tileA == i ? a.bitA : 0) |
                                                 (a.tileB == i ? a.bitB : 0));
        if (t[i]->GetRiverBits() & bits)
            t[i]->RemoveRiverBits(bits);
    }
    for (int i = 0; i < 4; ++i)
    {
        if (!t[i] || RiverCrosses(tx[i], ty[i], kCornerTiles[i].across))
            continue;
        if (t[i]->GetRiverBits() & kCornerTiles[i].vertexBit)
            t[i]->RemoveRiverBits(kCornerTiles[i].vertexBit);
        // A corner that loses its last arm must read as -1 and not 0, so its end marks go too.
        t[i]->ClearBits(CMapTile::WORD_FLAGS, kCornerTiles[i].endMark);
    }
}

// Joins the corner to each neighbouring corner that has river, even a lone end. With none,
// collected stays 0 and the corner becomes a lone end itself.
void CScenarioMap::AddRiverEdges(int cx, int cy)
{
    int collected = 0;
    for (const Arm& a : kArms)
    {
        const int arms = GetRiverCorners(cx + a.dcx, cy + a.dcy);
        if (arms == -1)
            continue;
        // Arm 1 leads to (cx - 1, cy - 1), where the same edge is arm 8; adding it there also
        // updates that corner's vertex bits.
        if (!(arms & a.back))
            AddRiverCorner(a.back, cx + a.dcx, cy + a.dcy);
        collected |= a.bit;
    }
    AddRiverCorner(collected, cx, cy);
}

void CScenarioMap::RemoveRiverEdges(int cx, int cy)
{
    int collected = 0;
    for (const Arm& a : kArms)
    {
        const int arms = GetRiverCorners(cx + a.dcx, cy + a.dcy);
        if (arms == -1)
            continue;
        if (arms & a.back)
            RemoveRiverCorner(a.back, cx + a.dcx, cy + a.dcy);
        collected |= a.bit;
    }
    // Runs even when collected is 0, which is how a lone end mark gets cleared.
    RemoveRiverCorner(collected, cx, cy);
}

int CScenarioMap::CountTileOverlays(const CMapTile* tile, int cx, int cy)
{
    int n = 0;
    for (int kind = OVERLAY_GOODYHUT; kind < OVERLAY_KIND_COUNT; ++kind)
        if (tile->HasOverlay(kind))
            ++n;
    return n + (GetRiverCorners(cx, cy) != -1 ? 1 : 0);
}
