// Loads that met faults: sections in another order, repaired maps, files cut short, and the
// whole-map operations that must leave the tiles and the lists in step.
#include "MapTestSupport.h"
#include "ModalDriver.h"
#include "Record.h"
#include "ScenarioFile.h"
#include "ScriptedDriver.h"
#include "VersionRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

namespace
{
constexpr unsigned IDS_MAP_MALFORMED = 2600;

// Answers every message box and counts them by string id.
class CMessageCounter : public IModalDriver
{
public:
    // Takes over as the modal driver and remembers the previous one, which the destructor puts
    // back. Counters must therefore end in the reverse order of their creation, as local objects
    // do.
    CMessageCounter() : m_previous(SetModalDriver(this)) {}
    ~CMessageCounter() override { SetModalDriver(m_previous); }
    int MessageBox(const MessageBoxCall& call) override
    {
        ++counts[call.stringId];
        return IDOK;
    }
    // Looks the id up without adding it, so asking about a message that never came leaves the
    // counts alone.
    int Count(unsigned id) const { return counts.count(id) ? counts.at(id) : 0; }
    int Total() const
    {
        int n = 0;
        for (const auto& [id, k] : counts)
            n += k;
        return n;
    }
    std::map<unsigned, int> counts;

private:
    IModalDriver* m_previous;
};

// Starts from the empty mask, because a default SectionMask selects everything, and then sets the
// map's bits alone.
SectionMask MapMask(std::uint32_t bits)
{
    SectionMask m = SectionMask::None();
    m.Map() = bits;
    return m;
}

CByteStream SaveFile(CScenarioMap& map)
{
    CByteStream s;
    CVersionRecord v;
    // Of the three targets just the map is given, so nothing of the other two is written.
    WriteScenarioFile(s, MapMask(MAPSEC_ALL), {nullptr, &map, nullptr}, v);
    return s;
}

// Loads a whole file as the document does: container, fix-ups, post-load checks, territory.
void LoadFile(CScenarioMap& map, CByteStream& s)
{
    // The order of the steps matters: marks and lists of an earlier load are cleared first, or old
    // objects would mix with the new ones. The fix-up comes after reading and before the checks,
    // and territory is computed last, from the repaired cities.
    const SectionMask all;
    map.ClearLoadedMask(all);
    map.ClearObjectLists();
    // A stream that has just been written stands at its end.
    s.Seek(0);
    CVersionRecord v;
    ReadScenarioFile(s, MapMask(MAPSEC_ALL), {nullptr, &map, nullptr}, v);
    // If no map section was read there is nothing to fix up.
    if (map.GetLoadedBits())
        map.FixUpAfterLoad(v, all);
    map.RunPostLoadChecks();
    map.RecomputeTerritory();
}

// A file with the magic, VER# and the given map sections written by map, in the given order.
CByteStream FileOf(CScenarioMap& map, const std::vector<std::uint32_t>& sectionBits)
{
    CByteStream s;
    s.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(s, tag::VERS, 1);
    CVersionRecord v;
    v.Write(s);
    // One call per section keeps the order of the list; a single call with all the bits could not
    // express it.
    for (std::uint32_t bit : sectionBits)
        map.WriteSections(s, MapMask(bit));
    return s;
}

// Builds the small map that most tests here damage or reorder: 20 x 16, so 160 tiles, with two
// cities, a colony, one stack of two units with different owners, a start location and a good.
void Source(CScenarioMap& map, CFakeDoc& doc)
{
    MakeMap(map, doc, 20, 16, TERRAIN_PLAINS);
    // Row 0 has tiles at even x, hence the step of 2. The ocean has to be there before the
    // continents are computed.
    for (int x = 0; x < 20; x += 2)
        map.TileAt(x, 0)->Reset(TERRAIN_OCEAN);
    map.TileAt(9, 9)->SetGood(1);
    map.ComputeContinents();
    map.AddCity(4, 4, 0, Player(0));
    map.AddCity(12, 8, 0, Race(1));
    map.AddColony(8, 8, Player(1), COLONY_AIRFIELD);
    map.AddUnit(6, 6, 0, Player(0));
    map.AddUnit(6, 6, 0, Race(2));
    map.AddStartLocation(10, 10, Player(0));
    // Territory and good counters depend on the objects and tiles set above, so they come last.
    map.RecomputeTerritory();
    map.RecountGoods();
}
} // namespace

TEST(LoadFaults, TileSectionBeforeWmapIsReadWithItsOwnSize)
{
    CFakeDoc doc;
    CScenarioMap src;
    Source(src, doc);
    // TILE first, then WMAP; and TILE, a section of another owner, then WMAP.
    for (bool between : {false, true})
    {
        CByteStream s;
        s.WriteU32(tag::MAGIC_QRBK);
        // Tiles come before the section with the map's size, so the reader can't yet know which
        // width they belong to.
        src.WriteSections(s, MapMask(MAPSEC_TILE));
        if (between)
        {
            // A section that is not the map's stands between the two and must not make the reader
            // lose the waiting tiles.
            WriteSectionHeader(s, tag::GAME, 1);
            CRecordWriter w(s);
            w.Write(std::int32_t(0));
        }
        src.WriteSections(s, MapMask(MAPSEC_WMAP | MAPSEC_CITY));
        CScenarioMap m; // 100 x 100 until the WMAP is read
        m.SetDocument(&doc);
        CScriptedDriver driver; // no message expected
        LoadFile(m, s);
        EXPECT_TRUE(m.IsSectionLoaded(MAPSEC_TILE)) << between;
        ASSERT_EQ(m.m_width, 20);
        ASSERT_EQ(m.m_tiles.size(), src.m_tiles.size());
        for (std::size_t i = 0; i < m.m_tiles.size(); ++i)
            ASSERT_EQ(m.m_tiles[i].GetTerrain(), src.m_tiles[i].GetTerrain()) << i;
        EXPECT_EQ(m.m_cities.size(), 2u);
        // The tile must point back to entry 0 of the city list, which shows that tiles and lists
        // were joined after loading.
        EXPECT_EQ(m.TileAt(4, 4)->GetCity(), 0);
        EXPECT_EQ(m.TileAt(9, 9)->GetGood(), 1);
    }
    {
        // Tiles that no WMAP of the file fits are dropped with the message.
        CByteStream s;
        s.WriteU32(tag::MAGIC_QRBK);
        src.WriteSections(s, MapMask(MAPSEC_TILE));
        CScenarioMap wide;
        // A map of 24 x 16 needs 192 tiles, but the section holds the 160 of the 20 x 16 source.
        wide.m_width = 24;
        wide.m_height = 16;
        wide.WriteSections(s, MapMask(MAPSEC_WMAP));
        CScenarioMap m;
        m.SetDocument(&doc);
        CScriptedDriver driver;
        driver.ExpectMessage(IDS_MAP_MALFORMED, IDOK);
        LoadFile(m, s);
        // The map goes on with the 192 tiles of its own size, and the tile section doesn't count
        // as loaded.
        EXPECT_FALSE(m.IsSectionLoaded(MAPSEC_TILE));
        EXPECT_EQ(m.m_tiles.size(), 24u * 16 / 2);
    }
}

// Each case makes a faulty file. Loading repairs it, and the repaired map is saved, loaded and
// saved again. The second load must show no message and the two saves must be equal, so one load
// does all the repairs and adds no new faults.
TEST(LoadFaults, RepairedMapsAreAFixedPoint)
{
    using Maker = std::function<CByteStream(CScenarioMap&)>;
    const std::pair<const char*, Maker> cases[] = {
        {"tile count that fits no WMAP",
         [](CScenarioMap& m)
         {
             CByteStream s = FileOf(m, {MAPSEC_WCHR, MAPSEC_TILE, MAPSEC_CONT, MAPSEC_CITY, MAPSEC_UNIT});
             // The size section comes from another map, 24 wide, and so doesn't fit the 160 tiles
             // written before it.
             CScenarioMap other;
             other.m_width = 24;
             other.m_firstWaterBody = 5;
             other.WriteSections(s, MapMask(MAPSEC_WMAP));
             return s;
         }},
        {"objects without tiles",
         [](CScenarioMap& m) {
             return FileOf(m, {MAPSEC_WMAP, MAPSEC_CONT, MAPSEC_SLOC, MAPSEC_CITY, MAPSEC_UNIT, MAPSEC_CLNY});
         }},
        {"continent list too short",
         [](CScenarioMap& m)
         {
             // Tiles may now name continents that the list no longer holds.
             m.m_continents.resize(1);
             return FileOf(m, {MAPSEC_WMAP, MAPSEC_TILE, MAPSEC_CONT, MAPSEC_CITY});
         }},
        {"objects off the map and doubled",
         [](CScenarioMap& m)
         {
             // The first copy is moved to x = 300, off the map. The second stays where it is, so
             // two cities claim one tile.
             m.m_cities.push_back(m.m_cities[0]);
             m.m_cities.back().m_x = 300;
             m.m_cities.push_back(m.m_cities[0]);
             m.m_startLocs.push_back(CStartLocRecord());
             // The source has a single colony, so index 7 points past the list.
             m.TileAt(14, 14)->SetColony(7);
             m.TileAt(2, 2)->SetGood(40);
             return FileOf(m, {MAPSEC_WMAP, MAPSEC_TILE, MAPSEC_CONT, MAPSEC_SLOC, MAPSEC_CITY, MAPSEC_UNIT,
                               MAPSEC_CLNY});
         }},
        {"stale territory marks",
         [](CScenarioMap& m)
         {
             for (CMapTile& t : m.m_tiles)
                 t.m_flagBits |= TFLAG_TERRITORYMARK;
             return FileOf(m, {MAPSEC_WMAP, MAPSEC_TILE, MAPSEC_CONT, MAPSEC_CITY});
         }},
        {"bad width",
         [](CScenarioMap& m)
         {
             // An odd width, although two neighbouring columns share each tile index.
             m.m_width = 21;
             return FileOf(m, {MAPSEC_WMAP, MAPSEC_TILE, MAPSEC_CITY});
         }},
    };
    for (const auto& [what, make] : cases)
    {
        CFakeDoc doc;
        CScenarioMap src;
        Source(src, doc);
        CByteStream input = make(src);
        CScenarioMap first;
        first.SetDocument(&doc);
        {
            CMessageCounter messages;
            LoadFile(first, input);
            EXPECT_LE(messages.Count(IDS_MAP_MALFORMED), 1) << what; // once at most
        }
        CByteStream saved1 = SaveFile(first);
        CScenarioMap second;
        second.SetDocument(&doc);
        {
            CMessageCounter messages; // the repaired file loads clean
            // The first save is the input here, so a message would mean that loading had left a
            // fault in place.
            LoadFile(second, saved1);
            EXPECT_EQ(messages.Total(), 0) << what;
        }
        CByteStream saved2 = SaveFile(second);
        // Compared byte by byte, which also covers fields that no check here looks at.
        EXPECT_EQ(saved1.Data(), saved2.Data()) << what;
        // Territory 1 stands for player 0, the owner of the city at (4, 4). If the repair had to
        // drop the cities, nobody owns the tile.
        EXPECT_EQ(first.TileAt(4, 4)->GetTerritory(), first.m_cities.empty() ? 0 : 1) << what;
        // A tile's continent is used as an index, so it has to lie within the list after any
        // repair.
        for (const CMapTile& t : second.m_tiles)
            ASSERT_TRUE(t.GetContinent() >= 0 && t.GetContinent() < second.GetContinentCount()) << what;
    }
}

TEST(LoadFaults, FilesCutShortAreMarkedIncomplete)
{
    CFakeDoc doc;
    CScenarioMap src;
    Source(src, doc);
    const CByteStream whole = SaveFile(src);
    // The section boundaries: a cut there leaves a file that is whole as far as it goes.
    std::vector<std::size_t> boundaries = {4};
    {
        CByteStream s(whole.Data());
        // The walk starts behind the 4 bytes of the magic and goes from header to header, noting
        // where each section ends.
        s.Seek(4);
        while (!s.AtEnd())
        {
            std::uint32_t t = 0;
            std::int32_t count = 0;
            ASSERT_TRUE(ReadSectionHeader(s, t, count));
            SkipRecords(s, count);
            boundaries.push_back(static_cast<std::size_t>(s.Tell()));
        }
    }
    {
        CByteStream s(whole.Data());
        CScenarioMap m;
        m.SetDocument(&doc);
        CVersionRecord v;
        // The uncut file has to load without the incomplete mark, or the check on the cuts would
        // mean little.
        EXPECT_EQ(ReadScenarioFile(s, MapMask(MAPSEC_ALL), {nullptr, &m, nullptr}, v), SectionLoadResult::Ok);
        EXPECT_FALSE(s.IsIncomplete());
    }
    // Cut files may bring up messages; the counter answers them so that the loop can run on.
    CMessageCounter messages;
    int cuts = 0;
    // Tries each length from one byte past the magic to one byte short of the whole.
    for (std::size_t n = 5; n < whole.Size(); ++n)
    {
        const bool atBoundary = std::find(boundaries.begin(), boundaries.end(), n) != boundaries.end();
        std::vector<std::uint8_t> bytes(whole.Data().begin(), whole.Data().begin() + static_cast<long>(n));
        CByteStream s(bytes);
        CScenarioMap m;
        m.SetDocument(&doc);
        CVersionRecord v;
        ReadScenarioFile(s, MapMask(MAPSEC_ALL), {nullptr, &m, nullptr}, v);
        // The mark must be set exactly when the cut falls inside a section. After a complete
        // section the reader can't tell that more was meant to follow.
        ASSERT_EQ(s.IsIncomplete(), !atBoundary) << "cut at " << n;
        ++cuts;
    }
    // Guards against a source file so small that the loop would have tested next to nothing.
    EXPECT_GT(cuts, 1000);
}

TEST(LoadFaults, MapsBeyondTheLargestSizeAreRefused)
{
    CFakeDoc doc;
    CScenarioMap map;
    // A map over the limit ends up with no tiles at all, so no position counts as being on it.
    MakeMap(map, doc, 400, 400);
    EXPECT_TRUE(map.m_tiles.empty());
    EXPECT_EQ(map.GetTileCount(), 0);
    EXPECT_FALSE(map.IsOnMap(10, 10));
    EXPECT_FALSE(map.ResizeTiles());
    // The limit itself is still allowed.
    map.m_width = map.m_height = MAP_SIZE_MAX;
    EXPECT_TRUE(map.ResizeTiles());
    EXPECT_EQ(map.GetTileCount(), MAP_TILES_MAX);
    // Refused counts, too large or negative, leave the existing tiles as they were.
    EXPECT_FALSE(map.SetTileCount(MAP_TILES_MAX + 1));
    EXPECT_FALSE(map.SetTileCount(-2));
    EXPECT_EQ(map.GetTileCount(), MAP_TILES_MAX);
}

TEST(LoadFaults, CropKeepsStartFlagsAndGoodCountersInStep)
{
    CFakeDoc doc;
    doc.worldSizes[2].m_playerCount = 2; // the crop's world size lowers the player count to 2
    doc.worldSizes[2].m_startDistance = 3;
    CScenarioMap map;
    MakeMap(map, doc, 40, 40);
    map.m_playerCount = 5;
    // The five locations stand at x = 4 to 20 on row 10, all inside the cropped area. Three of
    // them go because of the lower player count and not because of where they stand.
    for (int p = 0; p < 5; ++p)
        map.AddStartLocation(4 + 4 * p, 10, Player(p));
    map.TileAt(6, 12)->SetGood(0);
    map.TileAt(8, 12)->SetGood(0);
    map.TileAt(30, 30)->SetGood(2); // cropped away
    map.RecountGoods();
    ASSERT_TRUE(map.CropToRect(2, 2, 26, 22));
    EXPECT_EQ(map.m_playerCount, 2);
    ASSERT_EQ(map.m_startLocs.size(), 2u);
    int flags = 0;
    // Goes through the tiles and not the list, so a start flag left behind by a removed location
    // is found.
    for (int i = 0; i < static_cast<int>(map.m_tiles.size()); ++i)
    {
        if (!map.m_tiles[static_cast<std::size_t>(i)].IsStartLocation())
            continue;
        ++flags;
        int x = 0, y = 0;
        map.IndexToPos(i, x, y);
        EXPECT_NE(map.FindStartLocation(x, y), -1) << x << "," << y;
    }
    EXPECT_EQ(flags, 2);
    // Both tiles with good 0 lie inside the crop. The counter for good 2 has to drop to 0 along
    // with its tile.
    EXPECT_EQ(map.GetGoodTileCount(0), 2);
    EXPECT_EQ(map.GetGoodTileCount(2), 0);
}

TEST(LoadFaults, DeletingARaceLeavesNoUnitWithAnotherRace)
{
    for (int deleted : {0, 2})
    {
        CFakeDoc doc;
        // Five races, so that index 4 is valid before the deletion.
        doc.races.resize(5);
        CScenarioMap map;
        MakeMap(map, doc);
        // Stacks led by other owners hold units of the deleted race further down.
        map.AddUnit(2, 2, 0, Race(1));
        map.AddUnit(2, 2, 0, Race(deleted));
        map.AddUnit(2, 2, 0, Race(3));
        map.AddUnit(4, 4, 0, Player(0));
        map.AddUnit(4, 4, 0, Race(deleted));
        map.AddUnit(6, 6, 0, Race(deleted));
        map.AddUnit(6, 6, 0, Race(4));
        map.AddUnit(8, 8, 0, CMapOwner(OWNER_TRIBE, 3));
        map.AddUnit(8, 8, 0, Race(4));
        // Each unit's identity (its name) with the race it had.
        std::map<std::string, std::tuple<int, int>> before;
        int n = 0;
        for (CUnitStack& st : map.m_unitStacks)
            for (CMapUnitRecord& u : st)
            {
                // Names stay with their units, while stacks, positions in the lists and race
                // indices may all change.
                u.m_name.SetText("u" + std::to_string(n++));
                before[u.m_name.Text()] = {u.m_ownerType, u.m_ownerIndex};
            }
        CDataRequest r(tag::RACE, static_cast<std::intptr_t>(0), deleted);
        // The map learns of the deletion through this notice, which carries the index that the
        // race had.
        map.OnDataRequest(WMU_ENTRYDELETED, &r);
        for (const CUnitStack& st : map.m_unitStacks)
            for (const CMapUnitRecord& u : st)
            {
                const auto [type, index] = before.at(u.m_name.Text());
                EXPECT_EQ(u.m_ownerType, type);
                // Player and tribe indices are not race indices and must not be shifted.
                if (type != OWNER_RACE)
                    continue;
                EXPECT_NE(index, deleted) << u.m_name.Text();
                // Races above the deleted one move down: with race 2 gone, 3 becomes 2 and 1
                // stays.
                EXPECT_EQ(u.m_ownerIndex, index > deleted ? index - 1 : index) << u.m_name.Text();
            }
        // Nine units were added. Deleting race 2 takes one from each of the first two stacks and
        // both at (6, 6), which leaves 5. Deleting race 0 also takes the two at (8, 8), which
        // leaves 3.
        int left = 0;
        for (const CUnitStack& st : map.m_unitStacks)
            left += static_cast<int>(st.size());
        // The stack led by the deleted race goes whole; deleting entry 0 also takes the stack
        // at (8, 8), led by a tribe unit.
        EXPECT_EQ(left, deleted == 0 ? 3 : 5);
        // Removing a stack shifts the ones behind it, so each tile's stack index must still lead
        // to the stack that stands on it.
        for (std::size_t i = 0; i < map.m_unitStacks.size(); ++i)
            EXPECT_EQ(
                map.TileAt(map.m_unitStacks[i].front().m_x, map.m_unitStacks[i].front().m_y)->GetUnitStack(),
                static_cast<int>(i));
    }
}

TEST(LoadFaults, TerritoryIsRecomputedOnlyBelow315)
{
    CFakeDoc doc;
    CScenarioMap src;
    Source(src, doc);
    // Stored territory that a recomputation would not give: every tile player 5's.
    for (CMapTile& t : src.m_tiles)
        t.SetTerritory(6);
    CByteStream s = FileOf(src, {MAPSEC_WMAP, MAPSEC_TILE, MAPSEC_CONT, MAPSEC_CITY});
    for (const auto& [minor, recomputed] : {std::pair{14, true}, std::pair{15, false}})
    {
        // LoadFile is not used here, because it recomputes territory in any case and would hide
        // what the fix-up does.
        CScenarioMap m;
        m.SetDocument(&doc);
        const SectionMask all;
        m.ClearLoadedMask(all);
        s.Seek(0);
        CVersionRecord v;
        ReadScenarioFile(s, MapMask(MAPSEC_ALL), {nullptr, &m, nullptr}, v);
        // The version is set after reading and before the fix-up, so the same bytes pass once as
        // 3.14 and once as 3.15.
        v.m_nMajor = 3;
        v.m_nMinor = minor;
        m.FixUpAfterLoad(v, all);
        if (recomputed)
        {
            EXPECT_EQ(m.TileAt(4, 4)->GetTerritory(), 1);   // player 0's city
            EXPECT_EQ(m.TileAt(12, 8)->GetTerritory(), 34); // race 1's city
            EXPECT_EQ(m.TileAt(18, 14)->GetTerritory(), 0); // far from both
        }
        else
            for (const CMapTile& t : m.m_tiles)
                ASSERT_EQ(t.GetTerritory(), 6);
    }
}

TEST(LoadFaults, RepeatedUnknownSectionsAreSkippedBetweenKnownOnes)
{
    CFakeDoc doc;
    CScenarioMap src;
    Source(src, doc);
    constexpr std::uint32_t kUnknown = 0x4B4E4B55; // "UKNK"
    // Writes a section with a tag that the reader doesn't know. With 0 records it is a bare
    // header, which must be skipped just as well.
    auto unknown = [&](CByteStream& s, int records)
    {
        WriteSectionHeader(s, kUnknown, records);
        for (int i = 0; i < records; ++i)
        {
            CRecordWriter w(s);
            w.Write(std::int32_t(i));
        }
    };
    CByteStream s;
    s.WriteU32(tag::MAGIC_QRBK);
    unknown(s, 1);
    unknown(s, 0);
    src.WriteSections(s, MapMask(MAPSEC_WMAP));
    unknown(s, 2);
    src.WriteSections(s, MapMask(MAPSEC_TILE));
    // The version record stands between map sections here, so it is not tied to the start of the
    // file.
    WriteSectionHeader(s, tag::VERS, 1);
    CVersionRecord().Write(s);
    unknown(s, 3);
    unknown(s, 0);
    src.WriteSections(s, MapMask(MAPSEC_CITY | MAPSEC_UNIT));
    unknown(s, 1);
    CScenarioMap m;
    m.SetDocument(&doc);
    // No message is scripted: unknown sections are passed over silently.
    CScriptedDriver driver;
    LoadFile(m, s);
    EXPECT_FALSE(s.IsIncomplete());
    // Exactly the four known sections are marked as loaded; the unknown ones leave no trace and do
    // not make the file count as incomplete.
    EXPECT_EQ(m.GetLoadedBits(), std::uint32_t(MAPSEC_WMAP | MAPSEC_TILE | MAPSEC_CITY | MAPSEC_UNIT));
    EXPECT_EQ(m.m_cities.size(), 2u);
    EXPECT_EQ(m.GetTotalUnitCount(), 2);
    EXPECT_EQ(m.TileAt(9, 9)->GetGood(), 1);
}
