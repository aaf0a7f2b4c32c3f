// The river step: mouths on the coasts of the larger bodies, each traced upstream along tile
// edges by a search that looks three steps ahead, may fork and ends at a raised source.
#include "MapGenerator.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace mapgen;

namespace
{
constexpr std::uint16_t kNoDraws = 0xFFFF;

struct MouthSlot
{
    std::uint16_t score = 0;
    std::uint16_t tile = 0;
};

// The river's tiles, relative to its doubled point, at which an ending raises its source.
constexpr int kEndX[4] = {-1, -1, 1, 1};
constexpr int kEndY[4] = {1, -1, -1, 1};

// Low ground scores best near the mouth and high ground further up, which pulls the river towards
// hills: a mountain counts -3 at length 3, 10 at length 4 and 15 at length 8.
int BaseStepScore(int terrain, int length)
{
    const int band = length < 4 ? 0 : length < 8 ? 1 : 2;
    static constexpr int kScores[TERRAIN_KIND_COUNT][3] = {
        {2, 0, -1},   // desert
        {4, 2, -1},   // plains
        {5, 2, -1},   // grassland
        {0, 0, -1},   // tundra
        {0, 0, -1},   // floodplain
        {-3, 5, 5},   // hills
        {-3, 10, 15}, // mountains
        {4, 2, -1},   // forest
        {4, 2, -1},   // jungle
        {4, 2, -1},   // marsh
        {-5, -5, -5}, // volcano
        {0, 0, 0},    {0, 0, 0}, {0, 0, 0},
    };
    return terrain >= 0 && terrain < TERRAIN_KIND_COUNT ? kScores[terrain][band] : 0;
}

// The bonuses add up by the tile's place in the spiral, 0 being the centre. Plains give 8 + 8 + 16
// + 32 = 64 at position 0, 32 at position 5 and 8 at position 30.
int MouthScore(int terrain, int position)
{
    int score = 8;
    int near = 8, nearer = 16, centre = 32;
    if (terrain == TERRAIN_JUNGLE)
    {
        near = 16;
        nearer = 32;
        centre = 64;
    }
    else if (terrain == TERRAIN_MARSH)
    {
        near = 32;
        nearer = 64;
        centre = 64;
    }
    else if (terrain == TERRAIN_FLOODPLAIN || terrain >= TERRAIN_COAST)
        return score;
    if (position < 25)
        score += near;
    if (position < 9)
        score += nearer;
    if (position == 0)
        score += centre;
    return score;
}
} // namespace

// The result holds running totals: body k owns the slots from quota[k - 1] up to quota[k], and 0
// means none. Tile counts {100, 50, 10} with a budget of 10 first give 1, 1, 0 for the bodies of
// 37 or more tiles, then shares of 6, 2, 0, and so {7, 10, 0}.
std::vector<std::uint8_t> mapgen::RiverQuotas(const std::vector<int>& tileCounts, int budget)
{
    const int n = static_cast<int>(tileCounts.size());
    std::vector<std::uint8_t> quota(tileCounts.size(), 0);
    if (n == 0)
        return quota;
    int r = budget;
    long long total = 0;
    for (int k = 0; k < n; ++k)
    {
        if (tileCounts[static_cast<std::size_t>(k)] >= 37)
        {
            quota[static_cast<std::size_t>(k)] = 1;
            --r;
        }
        total += tileCounts[static_cast<std::size_t>(k)];
    }
    // Each share is taken from the rivers and tiles still left and rounded down, so body 0, filled
    // last, takes the remainder.
    for (int k = n - 1; k >= 1; --k)
    {
        const long long tiles = tileCounts[static_cast<std::size_t>(k)];
        const int q = total > 0 ? static_cast<int>(tiles * r / total) : 0;
        quota[static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(quota[static_cast<std::size_t>(k)] + q);
        r -= q;
        total -= tiles;
    }
    quota[0] = static_cast<std::uint8_t>(quota[0] + r);
    for (int k = 1; k < n && quota[static_cast<std::size_t>(k)] != 0; ++k)
        quota[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(
            quota[static_cast<std::size_t>(k)] + quota[static_cast<std::size_t>(k - 1)]);
    return quota;
}

// Works in three passes: fill the slots with mouths, trace a river from each, then derive the
// corner bits. The result also counts mouths whose river found no course.
int CMapGenerator::MakeRivers()
{
    const int n = TileCount();
    const int w = m_map.m_width;
    const int h = m_map.m_height;
    m_riverDraws.assign(static_cast<std::size_t>(n) * 2, kNoDraws);
    const int budget = std::min(n * 75 / 5000, RIVER_SLOTS);
    CRandom r(Seed() + SEED_RIVER_ORDER);
    const std::vector<int> order = ShuffledOrder(n, r);

    const int records = m_map.GetContinentCount();
    std::vector<int> tiles(static_cast<std::size_t>(std::max(records, 0)));
    for (int k = 0; k < records; ++k)
        tiles[static_cast<std::size_t>(k)] = m_map.GetContinent(k)->m_tileCount;
    const std::vector<std::uint8_t> quota = RiverQuotas(tiles, budget);

    std::array<MouthSlot, RIVER_SLOTS> slots{};
    // The four tiles around the south vertex of (x, y): N, W, E, S, wrapped.
    auto vertexTiles = [&](int x, int y, int px[4], int py[4], CMapTile* t[4])
    {
        static constexpr int kDx[4] = {0, -1, 1, 0};
        static constexpr int kDy[4] = {0, 1, 1, 2};
        bool all = true;
        for (int k = 0; k < 4; ++k)
        {
            px[k] = m_map.WrapX(x + kDx[k]);
            py[k] = m_map.WrapY(y + kDy[k]);
            t[k] = TileOnMap(px[k], py[k]);
            all = all && t[k];
        }
        return all;
    };
    // Neighbours in a row lie two apart in x, hence the halving. On a wrapping map 100 wide, x 2
    // and 98 are 96 apart, folded to 4, which makes 2 steps.
    auto distance = [&](int x1, int y1, int x2, int y2)
    {
        int dx = std::abs(x1 - x2);
        int dy = std::abs(y1 - y2);
        if ((m_map.m_worldFlags & WORLD_WRAP_X) && dx > w / 2)
            dx = w - dx;
        if ((m_map.m_worldFlags & WORLD_WRAP_Y) && dy > h / 2)
            dy = h - dy;
        return (dx + dy) / 2;
    };
    for (int i : order)
    {
        const int c = Tile(i).GetContinent();
        if (c < 0 || c >= records || quota[static_cast<std::size_t>(c)] == 0)
            continue;
        int x = 0, y = 0;
        m_map.IndexToPos(i, x, y);
        int px[4], py[4];
        CMapTile* t[4];
        if (!vertexTiles(x, y, px, py, t))
            continue;
        const int water = t[0]->IsWater() + t[1]->IsWater() + t[2]->IsWater() + t[3]->IsWater();
        // With two water tiles, north and south differing means that west and east differ too. The
        // two land tiles then share an edge that starts at this vertex, and the river can follow
        // it.
        if (water != 2 || t[0]->IsWater() == t[3]->IsWater())
            continue;
        int score = 0;
        for (int s = 0; s < 121; ++s)
        {
            const CMapTile* q = Around(x, y, s);
            if (q && q->GetContinent() == c)
                score += MouthScore(q->GetTerrain(), s);
        }
        const std::uint16_t mouthScore = static_cast<std::uint16_t>(score);
        const int lo = c == 0 ? 0 : quota[static_cast<std::size_t>(c - 1)];
        const int hi = quota[static_cast<std::size_t>(c)];
        int k = -1;
        // The body's slots stay in falling score order, so the first lower one is the place to
        // insert.
        for (int j = lo; j < hi; ++j)
            if (slots[static_cast<std::size_t>(j)].score < mouthScore)
            {
                k = j;
                break;
            }
        if (k < 0)
            continue;
        // A mouth within three steps of one already held is dropped, even with the higher score,
        // so the shuffled order affects the outcome.
        bool crowded = false;
        for (int j = lo; j < hi && !crowded; ++j)
        {
            int sx = 0, sy = 0;
            m_map.IndexToPos(slots[static_cast<std::size_t>(j)].tile, sx, sy);
            crowded = distance(x, y, sx, sy) <= 3;
        }
        if (crowded)
            continue;
        for (int j = hi - 1; j > k; --j)
            slots[static_cast<std::size_t>(j)] = slots[static_cast<std::size_t>(j - 1)];
        slots[static_cast<std::size_t>(k)] = {mouthScore, static_cast<std::uint16_t>(i)};
    }

    int traced = 0;
    for (const MouthSlot& slot : slots)
    {
        if (slot.tile == 0)
            continue;
        int x = 0, y = 0;
        m_map.IndexToPos(slot.tile, x, y);
        int px[4], py[4];
        CMapTile* t[4];
        vertexTiles(x, y, px, py, t);
        // The sum of the two land positions is the doubled midpoint of their shared edge, which
        // stays whole: (4, 4) and (5, 5) give (9, 9). Tracing keeps its edges in this form.
        int a = 0, b = 0;
        bool land[4] = {};
        for (int k = 0; k < 4; ++k)
        {
            land[k] = t[k] && !t[k]->IsWater();
            if (land[k])
            {
                a += px[k];
                b += py[k];
            }
        }
        // Directions run clockwise from 0, the edge between the north and east tiles, so + 1 is a
        // right turn and + 3 modulo 4 a left one.
        const int dir = !land[0] ? (!land[1] ? 1 : 2) : (!land[1] ? 0 : 3);
        TraceRiver(a, b, dir, 0, 0, 0, 0);
        ++traced;
    }

    static constexpr int kVertexDx[4] = {0, 2, 0, -2};
    static constexpr int kVertexDy[4] = {-2, 0, 2, 0};
    static constexpr std::uint8_t kVertexBit[4] = {0x01, 0x04, 0x10, 0x40};
    // Corner bits wait until all tracing is over, because a failed branch takes its edge bits
    // back.
    for (int i = 0; i < n; ++i)
    {
        int x = 0, y = 0;
        m_map.IndexToPos(i, x, y);
        for (int k = 0; k < 4; ++k)
        {
            const int nx = m_map.WrapX(x + kVertexDx[k]);
            const int ny = m_map.WrapY(y + kVertexDy[k]);
            if (m_map.IsOnMap(nx, ny) && RiverCrosses(x, y, nx, ny))
                Tile(i).AddRiverBits(kVertexBit[k]);
        }
    }
    std::vector<std::uint16_t>().swap(m_riverDraws);
    return traced;
}

// Raises the tile whose south vertex is where the edge starts when followed in direction dir: (9,
// 9) with direction 0 gives ((9 - 1) / 2, (9 + 1) / 2 - 1) = (4, 4).
void CMapGenerator::EndRiver(int a, int b, int dir)
{
    const int x = m_map.WrapX((a + kEndX[dir]) / 2);
    const int y = m_map.WrapY((b + kEndY[dir]) / 2 - 1);
    if (CMapTile* t = TileOnMap(x, y))
        t->SetTerrainOn(nullptr, TERRAIN_MOUNTAINS, -1, -1);
}

// Draws one edge and continues from its far end through ChooseRiverDirection, which calls back
// here; true means a source was reached. turn is the net count of quarter turns, left negative,
// and straight the run of straight steps. On failure each level removes its own edge.
bool CMapGenerator::TraceRiver(int a, int b, int dir, int length, int sinceFork, int turn, int straight)
{
    if (length > RIVER_MAX_LENGTH)
    {
        EndRiver(a, b, dir);
        return true;
    }
    const int o = 1 - (dir & 1);
    // The edge is set before looking ahead, so that the HasRiver tests also meet the river's own
    // course.
    SetRiverAtVertex(a, b, o);
    const int r = a + EdgeOffsetX[dir];
    const int t = b + EdgeOffsetY[dir];
    const int left = (dir + 3) % 4;
    const int right = (dir + 1) % 4;
    int v[3];
    // Two net turns to one side close that side, so turn stays within -2 to 2. A further turn the
    // same way halves the score, and a straight run divides it by 2 after two steps, 4 after three
    // and 8 after four.
    v[0] = turn < -1 ? -1
                     : CheckRiverNeighbourhood(r + EdgeOffsetX[left], t + EdgeOffsetY[left], left, length,
                                               turn < 0 ? 2 : 0);
    v[1] = CheckRiverNeighbourhood(r + EdgeOffsetX[dir], t + EdgeOffsetY[dir], dir, length,
                                   straight >= 2 ? 1 << std::min(straight - 1, 30) : 0);
    v[2] = turn > 1 ? -1
                    : CheckRiverNeighbourhood(r + EdgeOffsetX[right], t + EdgeOffsetY[right], right, length,
                                              turn > 0 ? 2 : 0);
    if (v[0] < 0 && v[1] < 0 && v[2] < 0)
    {
        if (length >= 4 && sinceFork >= 2)
        {
            // The direction is reversed because EndRiver works from the start of an edge, and the
            // source belongs at its far end.
            EndRiver(a, b, (dir + 2) % 4);
            return true;
        }
        ClearRiverAtVertex(a, b, o);
        return false;
    }
    if (ChooseRiverDirection(r, t, dir, length, sinceFork, turn, straight, v))
        return true;
    ClearRiverAtVertex(a, b, o);
    return false;
}

// Takes the best way or forks into two or three. There is no second choice: if the branches tried
// all fail, the remaining ways stay untried and the failure goes back to the caller.
bool CMapGenerator::ChooseRiverDirection(int r, int t, int dir, int length, int sinceFork, int turn,
                                         int straight, const int scores[3])
{
    const int w = m_map.m_width;
    CRandom g = SeededRandom(
        Seed() + SEED_RIVER_DIRECTION * static_cast<std::uint32_t>((t * (w / 2) + r / 2) & 0xFFFF), 4);
    // 0 left, 1 straight, 2 right: the first of these orders whose scores do not increase.
    static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    const int* rank = kOrders[5];
    for (const auto& ord : kOrders)
        if (scores[ord[0]] >= scores[ord[1]] && scores[ord[1]] >= scores[ord[2]])
        {
            rank = ord;
            break;
        }
    const int best = scores[rank[0]], second = scores[rank[1]], third = scores[rank[2]];
    int branches = 1;
    if (sinceFork >= 2)
    {
        // With best 80, a second of 69 is clearly behind and gives one or two branches, while 71
        // is close and gives two or three. A close second is at least seven eighths of best, so it
        // cannot be a closed way, which is negative.
        if (best - second > (best >> 3))
            branches = second >= 0 ? g.NextInt(2) + 1 : 1;
        else
            branches = third >= 0 ? g.NextInt(2) + 2 : 2;
    }
    bool reached = false;
    for (int k = 0; k < branches; ++k)
    {
        int d = dir, tn = turn, st = straight + 1;
        if (rank[k] == 0)
        {
            d = (dir + 3) % 4;
            tn = turn - 1;
            st = 0;
        }
        else if (rank[k] == 2)
        {
            d = (dir + 1) % 4;
            tn = turn + 1;
            st = 0;
        }
        const int fork = branches == 2 ? 0 : sinceFork + 1;
        if (TraceRiver(r + EdgeOffsetX[d], t + EdgeOffsetY[d], d, length + 1, fork, tn, st))
            reached = true;
    }
    return reached;
}

// A negative result closes the way. (x, y) is the doubled midpoint of the edge to test; in at, m
// counts half edges forward and k goes sideways, with 1 next to the course and 3 one tile further
// out.
int CMapGenerator::CheckRiverNeighbourhood(int x, int y, int dir, int length, int divisor)
{
    const int o = 1 - (dir & 1);
    const int o2 = o + 2;
    auto at = [&](int side, int m, int k) -> CMapTile*
    {
        return TileOnMap((x + m * EdgeOffsetX[dir] + k * EdgeOffsetX[side]) / 2,
                         (y + m * EdgeOffsetY[dir] + k * EdgeOffsetY[side]) / 2);
    };
    for (int side : {o, o2})
    {
        // A river is allowed on the tiles beside the edge, since the current one already touches
        // them, but not further ahead, which keeps courses apart. A tile off the map closes the
        // way too.
        const CMapTile* beside = at(side, 0, 1);
        if (!beside || beside->IsWater())
            return -1;
        const CMapTile* ahead = at(side, 2, 1);
        if (!ahead || ahead->IsWater() || ahead->HasRiver())
            return -1;
        const CMapTile* outer = at(side, 2, 3);
        if (!outer || outer->HasRiver())
            return -1;
    }
    for (int side : {o, o2})
        for (int k : {1, 3})
        {
            const CMapTile* far = at(side, 4, k);
            if (!far || far->HasRiver())
                return -1;
        }
    const int vx = (x + 6 * EdgeOffsetX[dir] + EdgeOffsetX[o]) / 2;
    const int vy = (y + 6 * EdgeOffsetY[dir] + EdgeOffsetY[o]) / 2;
    const int wx = (x + 6 * EdgeOffsetX[dir] + EdgeOffsetX[o2]) / 2;
    const int wy = (y + 6 * EdgeOffsetY[dir] + EdgeOffsetY[o2]) / 2;
    if (!m_map.IsOnMap(vx, vy) || !m_map.IsOnMap(wx, wy))
        return -1;
    int score = 0;
    for (int i = 0; i < SPIRAL_RING3; ++i)
    {
        int dx = 0, dy = 0;
        SpiralOffset(i, dx, dy);
        if (m_map.IsOnMap(vx + dx, vy + dy))
            score += RiverStepScore(vx + dx, vy + dy, length, i + 1);
        if (m_map.IsOnMap(wx + dx, wy + dy))
            score += RiverStepScore(wx + dx, wy + dy, length, i + 1);
    }
    return divisor >= 1 ? score / divisor : score;
}

// position counts from 1. Hills at length 5 score 5; a first draw of 8 makes 5 + 8 - 5 = 8,
// position 1 makes it 32 and a second draw of 3 gives 30. The second draw comes after the
// weighting and so is not multiplied.
int CMapGenerator::RiverStepScore(int x, int y, int length, int position)
{
    const int w = m_map.m_width;
    const int index = (y * (w / 2) + x / 2) & 0xFFFF;
    int d1 = 0, d2 = 0;
    const std::size_t cache = static_cast<std::size_t>(index) * 2;
    if (cache + 1 < m_riverDraws.size() && m_riverDraws[cache] != kNoDraws)
    {
        d1 = m_riverDraws[cache];
        d2 = m_riverDraws[cache + 1];
    }
    else
    {
        // Seeding from the tile index gives the same draws on every call, so the cache only saves
        // time.
        CRandom g = SeededRandom(Seed() + SEED_RIVER_SCORE * static_cast<std::uint32_t>(index), 4);
        d1 = g.NextInt(11);
        d2 = g.NextInt(11);
        if (cache + 1 < m_riverDraws.size())
        {
            m_riverDraws[cache] = static_cast<std::uint16_t>(d1);
            m_riverDraws[cache + 1] = static_cast<std::uint16_t>(d2);
        }
    }
    const CMapTile* t = TileOnMap(x, y);
    if (!t || t->IsWater())
        return -10;
    int k = BaseStepScore(t->GetTerrain(), length) + d1 - 5;
    if (position <= 2)
        k *= 2;
    if (position <= 1)
        k *= 2;
    return k + d2 - 5;
}

// An edge is stored in both tiles it parts, as opposite bits: 0x80 with 0x08, or 0x20 with 0x02.
void CMapGenerator::SetRiverAtVertex(int a, int b, int o)
{
    if (CMapTile* t = TileOnMap((a + EdgeOffsetX[o]) / 2, (b + EdgeOffsetY[o]) / 2))
        t->AddRiverBits(o == 1 ? 0x80 : 0x20);
    if (CMapTile* t = TileOnMap((a + EdgeOffsetX[o + 2]) / 2, (b + EdgeOffsetY[o + 2]) / 2))
        t->AddRiverBits(o == 1 ? 0x08 : 0x02);
}

// Has to mirror SetRiverAtVertex bit for bit, or one of the two tiles would keep half an edge.
void CMapGenerator::ClearRiverAtVertex(int a, int b, int o)
{
    if (CMapTile* t = TileOnMap((a + EdgeOffsetX[o]) / 2, (b + EdgeOffsetY[o]) / 2))
        t->RemoveRiverBits(o == 1 ? 0x80 : 0x20);
    if (CMapTile* t = TileOnMap((a + EdgeOffsetX[o + 2]) / 2, (b + EdgeOffsetY[o + 2]) / 2))
        t->RemoveRiverBits(o == 1 ? 0x08 : 0x02);
}

bool CMapGenerator::RiverCrosses(int x1, int y1, int x2, int y2)
{
    // The map's corner test, in the direction of the vertex neighbour.
    if (!m_map.IsOnMap(x1, y1))
        return false;
    const int i = m_map.NeighbourIndex(x1, y1, x2, y2, SPIRAL_RING1);
    return i >= 1 && m_map.RiverCrosses(x1, y1, i);
}
