/*
 * Holds the tiles and parameters of a world map, tracks the live maps, numbers the continents and
 * moves the map-wide values to and from a stream. On a new map width and height are only numbers:
 * the tile count is 0 and IsOnMap refuses every position until ResizeTiles has made the tiles.
 * Area queries walk the spiral offsets, wrapped by the world flags, and lake queries also need the
 * continent records. ComputeContinents builds these with provisional numbers, and SortContinents
 * then renumbers records and tiles together.
 */
#include "WorldMap.h"

#include "Record.h"
#include "Tag.h"

#include <algorithm>
#include <new>

namespace
{
struct CurrentMapRegistry
{
    CWorldMap* current = nullptr;
    std::vector<CWorldMap*> live;
};
CurrentMapRegistry& Registry()
{
    // Built on first use, at the latest inside the first map's constructor, so a map of static
    // lifetime can register during start-up and still finds the registry when it is destroyed.
    static CurrentMapRegistry r;
    return r;
}
} // namespace

void SetCurrentMap(CWorldMap* map)
{
    Registry().current = map;
}
CWorldMap* GetCurrentMap()
{
    return Registry().current;
}

int ClampMapSize(int v)
{
    // Both limits are even, so clearing the low bit cannot leave the range: 101 gives 100, 15
    // gives 16, 400 gives 362.
    v = std::clamp(v, MAP_SIZE_MIN, MAP_SIZE_MAX);
    return v & ~1;
}

void CTerraformJobDef::Init(int index)
{
    struct Row
    {
        std::uint32_t set, removed, required;
        std::int32_t result;
    };
    static constexpr Row kJobs[TERRAFORM_JOB_COUNT] = {
        {0x4, 0x8, 0, -1},
        {0x8, 0x4, 0, -1},
        {0x10, 0xE0000000, 0, -1},
        {0x1, 0, 0, -1},
        {0x2, 0, 0x1, -1},
        {0, 0xC, 0, 7},
        {0, 0, 0, 14},
        {0, 0, 0, 14},
        {0, 0x40, 0, -1},
        {0x20000000, 0xC000001C, 0, -1},
        {0x40000000, 0xA0000010, 0, -1},
        {0x80000000, 0x60000010, 0, -1},
        {0x10000000, 0xE0000000, 0x10, -1},
    };
    *this = CTerraformJobDef();
    // The reset above comes first, so an index out of range leaves a default definition, not the
    // former one.
    if (index < 0 || index >= TERRAFORM_JOB_COUNT)
        return;
    const Row& r = kJobs[index];
    m_setBits = r.set;
    m_removedBits = r.removed;
    m_requiredBits = r.required;
    m_job = index;
    m_resultTerrain = r.result;
}

CWorldMap::CWorldMap()
{
    for (int i = 0; i < TERRAFORM_JOB_COUNT; ++i)
        m_jobs[static_cast<std::size_t>(i)].Init(i);
    m_startTiles.fill(-1);
    Registry().live.push_back(this);
    SetCurrentMap(this);
}

CWorldMap::~CWorldMap()
{
    auto& r = Registry();
    // Taken off the list before a successor is picked, since back() could otherwise be the map
    // being destroyed.
    r.live.erase(std::remove(r.live.begin(), r.live.end(), this), r.live.end());
    if (r.current == this)
        r.current = r.live.empty() ? nullptr : r.live.back();
}

bool CWorldMap::SetTileCount(int n)
{
    // Tile indices are 16 bits: no count beyond that of the largest map.
    if (n < 0 || n > MAP_TILES_MAX)
        return false;
    // The largest map has 362 * 362 / 2 = 65522 tiles, so the cast loses nothing.
    const std::uint16_t count = static_cast<std::uint16_t>(n);
    if (count == m_tileCount)
    {
        for (CMapTile& t : m_tiles)
            t.Reset(TERRAIN_OCEAN);
        return true;
    }
    std::vector<CMapTile> fresh;
    if (!CreateTiles(fresh, count))
        return false;
    // Swapped in only once the allocation has succeeded, so after a failure the old tiles and
    // their count still match.
    m_tiles.swap(fresh);
    m_tileCount = count;
    m_tileRoot = IntSqrt(count);
    return true;
}

bool CWorldMap::ResizeTiles()
{
    // A size no file may have is refused here as it is when read; the map is then left
    // without tiles, so that no position is on it.
    if (!IsValidMapSize(m_width) || !IsValidMapSize(m_height))
    {
        FreeTiles();
        return false;
    }
    // Each row holds width / 2 tiles, because x and y of a tile are both even or both odd: 100 x
    // 100 gives 5000.
    return SetTileCount(m_width * m_height / 2);
}

void CWorldMap::FreeTiles()
{
    // Swapping with an empty vector hands back the memory, which clear() would keep.
    std::vector<CMapTile>().swap(m_tiles);
    m_tileCount = 0;
}

bool CWorldMap::CreateTiles(std::vector<CMapTile>& tiles, int n)
{
    try
    {
        tiles.assign(static_cast<std::size_t>(std::max(n, 0)), CMapTile());
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

void CWorldMap::FreeAll()
{
    m_goodTileCounts.clear();
    FreeTiles();
}

bool CWorldMap::Reallocate()
{
    ClearGoodCounts(GetRecordCount(tag::GOOD));
    const bool ok = ResizeTiles();
    m_worldFlags = WORLD_FLAGS_DEFAULT;
    return !ok;
}

CMapTile* CWorldMap::SpiralTile(int x, int y, int i, int* outX, int* outY)
{
    int dx = 0, dy = 0;
    SpiralOffset(i, dx, dy);
    const int nx = WrapX(x + dx);
    const int ny = WrapY(y + dy);
    if (!IsOnMap(nx, ny))
        return nullptr;
    if (outX)
        *outX = nx;
    if (outY)
        *outY = ny;
    return &m_tiles[static_cast<std::size_t>(TileIndex(nx, ny))];
}

// A lake is a water body of fewer than SPIRAL_CITY_AREA tiles. The size comes from the continent
// record, so continents must have been computed; water without a record is no lake.
bool CWorldMap::IsLakeTile(const CMapTile& t)
{
    if (!t.IsWater())
        return false;
    const CContinentRecord* c = GetContinent(t.GetContinent());
    return c && c->m_tileCount < SPIRAL_CITY_AREA;
}

bool CWorldMap::HasLakeWithin(int x, int y, int count)
{
    return WalkSpiral(x, y, 0, count, [&](int, int, int, CMapTile& t) { return IsLakeTile(t); });
}

bool CWorldMap::HasRiverWithin(int x, int y, int count)
{
    return WalkSpiral(x, y, 0, count, [](int, int, int, CMapTile& t) { return t.HasRiver(); });
}

bool CWorldMap::HasWaterWithin(int x, int y, int count)
{
    return WalkSpiral(x, y, 0, count, [](int, int, int, CMapTile& t) { return t.IsWater(); });
}

// A lake counts anywhere in the first SPIRAL_RING1 positions, a river only on the tile itself. The
// map check guards TileAt, which does not test its index.
bool CWorldMap::HasFreshWater(int x, int y)
{
    if (HasLakeWithin(x, y, SPIRAL_RING1))
        return true;
    return IsOnMap(x, y) && TileAt(x, y)->HasRiver();
}

int CWorldMap::CheckColonySiteAt(int x, int y, int reserved, bool testColony)
{
    if (!IsOnMap(x, y))
        return 2;
    return CheckColonySite(TileAt(x, y), reserved, testColony);
}

// Offsets longer than half the map are taken the other way round: at width 100, going from x 98 to
// x 2 gives -96, folded to 4.
int CWorldMap::NeighbourIndex(int x1, int y1, int x2, int y2, int count) const
{
    int dx = x2 - x1;
    if (dx > m_width / 2)
        dx -= m_width;
    else if (dx < -(m_width / 2))
        dx += m_width;
    int dy = y2 - y1;
    if (dy > m_height / 2)
        dy -= m_height;
    else if (dy < -(m_height / 2))
        dy += m_height;
    return SpiralIndex(dx, dy, count);
}

int CWorldMap::Fill(int paintKind, bool recompute)
{
    int terrain = 0;
    std::uint32_t flags = 0;
    TranslatePaintKind(paintKind, terrain, flags);
    m_reserved = 0;
    m_seed = 0;
    for (CMapTile& t : m_tiles)
    {
        t.Reset(terrain);
        t.m_flagBits |= flags;
    }
    if (!recompute)
        return 0;
    ComputeContinents();
    return FixTerrainArt();
}

void CWorldMap::ComputeContinents()
{
    ClearContinents();
    const int n = static_cast<int>(m_tiles.size());
    for (CMapTile& t : m_tiles)
        t.m_continent = -1;
    if (n == 0)
        return;
    // The fill works on small arrays of its own (a byte and a number a tile), not on the tiles.
    std::vector<std::uint8_t> isWater(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        isWater[static_cast<std::size_t>(i)] = m_tiles[static_cast<std::size_t>(i)].IsWater() ? 1 : 0;
    std::vector<std::int16_t> continent(static_cast<std::size_t>(n), -1);
    // One slot a tile is enough: a tile is numbered before it is queued, so a fill queues it once.
    // Indices fit 16 bits because of the limit in SetTileCount.
    std::vector<std::uint16_t> queue(static_cast<std::size_t>(n));
    int ringX[SPIRAL_RING1], ringY[SPIRAL_RING1];
    for (int k = 1; k < SPIRAL_RING1; ++k)
        SpiralOffset(k, ringX[k], ringY[k]);
    int number = 0;
    for (int i = 0; i < n; ++i)
    {
        if (continent[static_cast<std::size_t>(i)] != -1)
            continue;
        const std::uint8_t water = isWater[static_cast<std::size_t>(i)];
        CContinentRecord rec;
        rec.m_isLand = water ? 0 : 1;
        rec.m_tileCount = 1;
        continent[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(number);
        std::size_t head = 0, tail = 0;
        queue[tail++] = static_cast<std::uint16_t>(i);
        while (head < tail)
        {
            int x = 0, y = 0;
            IndexToPos(queue[head++], x, y);
            auto visit = [&](int dx, int dy)
            {
                const int nx = WrapX(x + dx);
                const int ny = WrapY(y + dy);
                if (!IsOnMap(nx, ny))
                    return;
                const auto ni = static_cast<std::size_t>(TileIndex(nx, ny));
                if (isWater[ni] != water || continent[ni] == number)
                    return;
                continent[ni] = static_cast<std::int16_t>(number);
                ++rec.m_tileCount;
                if (tail < queue.size())
                    queue[tail++] = static_cast<std::uint16_t>(ni);
            };
            // Water spreads over the four edge offsets only, land over all of ring 1. Seas that
            // meet just at a corner therefore stay apart, while land meeting there is one
            // continent.
            if (water)
            {
                for (int k = 0; k < 4; ++k)
                    visit(EdgeOffsetX[k], EdgeOffsetY[k]);
            }
            else
            {
                for (int k = 1; k < SPIRAL_RING1; ++k)
                    visit(ringX[k], ringY[k]);
            }
        }
        // Added after the fill, when the tile count is final. Records go in by rising number, so
        // record i describes the tiles numbered i.
        AddContinent(rec);
        ++number;
    }
    for (int i = 0; i < n; ++i)
        m_tiles[static_cast<std::size_t>(i)].m_continent = continent[static_cast<std::size_t>(i)];
    SortContinents();
}

void CWorldMap::SortContinents()
{
    const int n = GetContinentCount();
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::vector<std::pair<bool, int>> keys(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        const CContinentRecord* c = GetContinent(i);
        keys[static_cast<std::size_t>(i)] = {c->IsLand(), c->m_tileCount};
    }
    // Land before water, larger before smaller; ties keep their order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b)
                     {
                         const auto& ka = keys[static_cast<std::size_t>(a)];
                         const auto& kb = keys[static_cast<std::size_t>(b)];
                         if (ka.first != kb.first)
                             return ka.first;
                         return ka.second > kb.second;
                     });
    RemapContinents(order);
    // order maps new numbers to old, but the tiles need old to new. With land of 40, water of 500
    // and land of 90 tiles as 0, 1, 2, order is {2, 0, 1} and inverse {1, 2, 0}: tiles numbered 0
    // become 1.
    std::vector<int> inverse(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        inverse[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = i;
    for (CMapTile& t : m_tiles)
        if (t.m_continent >= 0 && t.m_continent < n)
            t.m_continent = static_cast<std::int16_t>(inverse[static_cast<std::size_t>(t.m_continent)]);
}

// Changes the parameters but not the tiles: ResizeTiles has to follow before tiles are looked up,
// since TileIndex uses the new width at once.
void CWorldMap::SetWmapDefaults()
{
    m_width = 100;
    m_height = 100;
    m_startDistance = 1;
    m_playerCount = 8;
    m_worldFlags = WORLD_FLAGS_DEFAULT;
    m_reserved = 0;
    m_seed = 0;
    m_startTiles.fill(-1);
}

// The field order has to match ReadWmap. Without the per-good counters the record takes 4 + 7 * 4
// + 32 * 4 + 2 * 4 = 168 bytes, which is WMAP_FIXED_LENGTH; three goods make it 180.
void CWorldMap::WriteWmap(CByteStream& file)
{
    const int goods = std::max(GetRecordCount(tag::GOOD), 0);
    CRecordWriter w(file);
    w.Write(static_cast<std::int32_t>(goods));
    for (int i = 0; i < goods; ++i)
        w.Write(static_cast<std::int32_t>(GetGoodTileCount(i)));
    w.Write(m_firstWaterBody);
    w.Write(m_height);
    w.Write(m_startDistance);
    w.Write(m_playerCount);
    w.Write(m_tileRoot);
    w.Write(m_reserved);
    w.Write(m_width);
    for (std::int32_t s : m_startTiles)
        w.Write(s);
    w.Write(m_seed);
    w.Write(m_worldFlags);
}

// Width and height are stored as they come; ResizeTiles is what refuses an invalid size.
void CWorldMap::ReadWmap(CByteStream& file)
{
    CRecordReader r(file);
    std::int32_t n = 0;
    if (r.Read(n))
    {
        // As many counters as the count says, up to the most goods the rules can hold; those
        // the record does not hold stay 0, and counters beyond the cap are passed over.
        ClearGoodCounts(std::clamp(n, 0, WMAP_GOODS_MAX));
        for (std::int32_t& c : m_goodTileCounts)
            r.Read(c);
        // Widened before multiplying, as a large count times 4 would overflow 32 bits. A count of
        // 8200 skips 8 * 4 = 32 bytes, so the next read starts at m_firstWaterBody.
        if (n > WMAP_GOODS_MAX)
            r.Skip(static_cast<std::uint64_t>(n - WMAP_GOODS_MAX) * 4);
    }
    r.Read(m_firstWaterBody);
    r.Read(m_height);
    r.Read(m_startDistance);
    r.Read(m_playerCount);
    r.Read(m_tileRoot);
    r.Read(m_reserved);
    r.Read(m_width);
    // The start tiles are read all or none; otherwise the array keeps its former values.
    if (r.Has(4 * MAP_START_TILES))
        for (std::int32_t& s : m_startTiles)
            r.Read(s);
    r.Read(m_seed);
    r.Read(m_worldFlags);
}

void CWorldMap::ClearGoodCounts(int n)
{
    m_goodTileCounts.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
}

int CWorldMap::GetGoodTileCount(int i) const
{
    return i >= 0 && i < static_cast<int>(m_goodTileCounts.size())
               ? m_goodTileCounts[static_cast<std::size_t>(i)]
               : 0;
}

void CWorldMap::SetGoodTileCount(int i, int value)
{
    if (i >= 0 && i < static_cast<int>(m_goodTileCounts.size()))
        m_goodTileCounts[static_cast<std::size_t>(i)] = value;
}

// Replaces the counters with a fresh count over the tiles. A good number without a GOOD record is
// passed over, as it would index past the counters.
void CWorldMap::RecountGoods()
{
    const int goods = std::max(GetRecordCount(tag::GOOD), 0);
    ClearGoodCounts(goods);
    for (const CMapTile& t : m_tiles)
        if (t.m_good >= 0 && t.m_good < goods)
            ++m_goodTileCounts[static_cast<std::size_t>(t.m_good)];
}

void CWorldMap::ClearTileMarks()
{
    for (CMapTile& t : m_tiles)
        t.m_flagBits &= ~std::uint32_t(TFLAG_STROKE);
}

// Hands this map to the tile, since the current map may be another one. Positions off the map are
// ignored.
void CWorldMap::SetTileTerrain(int x, int y, int kind)
{
    if (IsOnMap(x, y))
        TileAt(x, y)->SetTerrainOn(this, kind, x, y);
}
