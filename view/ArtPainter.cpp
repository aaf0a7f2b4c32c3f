/*
 * Draws the map one element at a time: a method picks an image of the art set and a cell number
 * and puts that cell at the tile's pixel corner. Methods whose art depends on the owner ask the
 * attached map who holds the tile, then read player, race, city or unit records through Ask and
 * Entry, which send requests to the map's document. Art in player colours goes through
 * DrawRecoloured, which alters a shared image for the length of one draw. With no map attached,
 * owner lookups fall back to era 0 or no recolouring, and cities, units and labels are left out.
 */
#include "ArtPainter.h"

#include "DataRequest.h"
#include "PlayerRecord.h"
#include "RaceRecord.h"
#include "ResString.h"
#include "ScenarioMap.h"
#include "Tag.h"
#include "UnitProtoRecord.h"

#include <algorithm>

namespace
{
constexpr unsigned IDS_LABEL_ANY = 288;
constexpr unsigned IDS_LABEL_START = 3584;
constexpr unsigned IDS_LABEL_UNITS = 3585;
// The culture group of cities whose owner has no race.
constexpr int DEFAULT_CULTURE_GROUP = 2;

// Image n of a family of count, or null outside it.
CIndexedImage* Variant(CIndexedImage* family, int count, int n)
{
    // The caller passes the true length of the array as count. For the nine terrain sheets, 8 is
    // the last that gives an image; 9 and -1 give null.
    return n >= 0 && n < count ? &family[n] : nullptr;
}

// Accepts the null that Variant returns, so a sheet number outside the family draws nothing.
void DrawCell(CIndexedImage* image, CDC& dc, int x, int y, int cell)
{
    if (image)
        image->Draw(dc, x, y, cell);
}

// A cell of image centred on (cx, cy).
void DrawCentred(CIndexedImage& image, CDC& dc, int cx, int cy, int cell)
{
    // The cell may be larger than the tile and spill over it: a 100 x 80 cell centred on (64, 32)
    // starts at (14, -8).
    const CSize size = image.GetCellSize();
    image.Draw(dc, cx - size.cx / 2, cy - size.cy / 2, cell);
}

// The result is used as a cell number, so an era from a record is forced into the four drawn: 7
// becomes 3 and -1 becomes 0.
int ClampEra(int era)
{
    return std::clamp(era, 0, 3);
}
} // namespace

IMapDocument* CArtPainter::Document() const
{
    return m_pMap ? m_pMap->GetDocument() : nullptr;
}

// Returns 0 both when there is no document and when the document answers 0. Without a document,
// data is left untouched, so callers set their variable to null or 0 before asking.
int CArtPainter::Ask(unsigned code, std::uint32_t tagValue, void* data, int index, int asker) const
{
    IMapDocument* doc = Document();
    if (!doc)
        return 0;
    // The request lives on the stack and is gone when the call returns.
    CDataRequest r(tagValue, data, index);
    return doc->DataRequest(code, &r, asker);
}

// The cast from void* checks nothing, so T must be the record type that belongs to the tag. A
// negative index is turned away before the document is asked, and p stays null when there is no
// document.
template <class T> T* CArtPainter::Entry(std::uint32_t tagValue, int index) const
{
    void* p = nullptr;
    if (index < 0 || !Ask(WMU_GETENTRY, tagValue, &p, index, DRQ_ANY))
        return nullptr;
    return static_cast<T*>(p);
}

// Null means that the art is drawn, or the label written, without owner colours.
CIndexedImage* CArtPainter::OwnerColours(int x, int y, bool byTerritory) const
{
    return m_pMap ? static_cast<CIndexedImage*>(m_pMap->GetOwnerColourImage(x, y, byTerritory)) : nullptr;
}

void CArtPainter::DrawRecoloured(CIndexedImage& image, CIndexedImage* colours, int first, int count, CDC& dc,
                                 int x, int y, int cell)
{
    // With no owner colours, or with the image itself as their source, there is nothing to swap
    // and the cell is drawn as it is.
    if (!colours || colours == &image)
    {
        image.Draw(dc, x, y, cell);
        return;
    }
    // A cell the paint does not reach is neither recoloured nor drawn.
    const CSize size = image.GetCellSize();
    if (!dc.RectVisible(CRect(x, y, x + size.cx, y + size.cy)))
        return;
    // The image serves every tile that shows this art, so the swap, the draw and the swap back
    // belong together and must use the same range. Without the last step, the next tile drawn
    // without owner colours would appear in this owner's.
    image.Recolour(*colours, first, count);
    image.Draw(dc, x, y, cell);
    image.Recolour(image, first, count); // only those entries changed
}

void CArtPainter::LoadArt(const ArtSet::Resolver& resolve)
{
    // Load returns the result of a transparency probe, not the number of files read.
    m_bCanStretch = m_art.Load(resolve) != 0;
}

int CArtPainter::GetOwnerEra(int x, int y)
{
    // Without player data of its own every owner is of the first era.
    IMapDocument* doc = Document();
    if (!m_pMap || !doc || !doc->HasCustomPlayers())
        return 0;
    const CMapOwner owner = m_pMap->GetTileOwner(x, y, false);
    if (owner.m_nType == OWNER_PLAYER)
    {
        // A player number without a record counts as the first era.
        const CPlayerRecord* p = Entry<CPlayerRecord>(tag::LEAD, owner.m_nIndex);
        return p ? ClampEra(p->m_era) : 0;
    }
    if (owner.m_nType == OWNER_RACE)
    {
        // A race has no era of its own, so the first player of that race, in record order, lends
        // his. With players of races 4, 7 and 7 and an owner of race 7, player 1 decides. If
        // nobody plays the race, the result is 0. The count starts at 0, so an unanswered request
        // skips the loop.
        int count = 0;
        Ask(WMU_GETCOUNT, tag::LEAD, &count, -1, DRQ_ANY);
        for (int i = 0; i < count; ++i)
        {
            const CPlayerRecord* p = Entry<CPlayerRecord>(tag::LEAD, i);
            if (p && p->m_race == owner.m_nIndex)
                return ClampEra(p->m_era);
        }
    }
    return 0;
}

void CArtPainter::OnCycleColorScheme()
{
    // Steps through 0 to 8 and then wraps back to 0. The number advances even without a document,
    // and the art set still follows it.
    m_nColourScheme = (m_nColourScheme + 1) % COLOUR_SCHEME_COUNT;
    if (IMapDocument* doc = Document())
        for (std::uint32_t t : {tag::GOOD, tag::PRTO})
        {
            // The scheme number travels in the place where other requests carry a data pointer.
            CDataRequest r(t, static_cast<std::intptr_t>(m_nColourScheme));
            doc->DataRequest(WMU_APPLYCOLORSCHEME, &r, DRQ_ANY);
        }
    m_art.ApplyColourScheme(m_nColourScheme);
}

// ---- improvements and objects

void CArtPainter::DrawAirfield(CDC& dc, int px, int py, int x, int y)
{
    // The airfield has two pictures for four eras: eras 0 and 1 give cell 0, eras 2 and 3 give
    // cell 1.
    m_art.airfield.Draw(dc, px, py, GetOwnerEra(x, y) / 2);
}

void CArtPainter::DrawBarbarianCamp(CDC& dc, int px, int py)
{
    m_art.barbarianCamp.Draw(dc, px, py, 0);
}

void CArtPainter::DrawColony(CDC& dc, int px, int py, int x, int y)
{
    // The colony has one cell for each era, as do the fortress and the barricade, so the era is
    // the cell number.
    m_art.colony.Draw(dc, px, py, GetOwnerEra(x, y));
}

void CArtPainter::DrawFortress(CDC& dc, int px, int py, int x, int y)
{
    m_art.fortress.Draw(dc, px, py, GetOwnerEra(x, y));
}

void CArtPainter::DrawBarricade(CDC& dc, int px, int py, int x, int y)
{
    m_art.barricade.Draw(dc, px, py, GetOwnerEra(x, y));
}

void CArtPainter::DrawMine(CDC& dc, int px, int py)
{
    m_art.mine.Draw(dc, px, py, 0);
}

void CArtPainter::DrawOutpost(CDC& dc, int px, int py, int x, int y)
{
    // Outpost cells are 128 high, twice the tile, so the picture starts 64 pixels higher and its
    // lower half covers the tile. There are only three of them; eras 2 and 3 share the last.
    m_art.outpost.Draw(dc, px, py - 64, std::min(GetOwnerEra(x, y), 2));
}

void CArtPainter::DrawRadarTower(CDC& dc, int px, int py)
{
    // Raised by 64 for the same reason as the outpost: the cell is 128 high.
    m_art.radarTower.Draw(dc, px, py - 64, 0);
}

void CArtPainter::DrawGoodyHut(CDC& dc, int px, int py, int cell)
{
    m_art.goodyHuts.Draw(dc, px, py, cell);
}

void CArtPainter::DrawRuins(CDC& dc, int px, int py, int cell)
{
    // (64, 32) is the middle of the 128 x 64 tile cell; the size of a ruins cell comes from its
    // file.
    DrawCentred(m_art.ruins, dc, px + 64, py + 32, cell);
}

void CArtPainter::DrawVictoryLocation(CDC& dc, int px, int py)
{
    m_art.victoryLocation.Draw(dc, px, py, 0);
}

void CArtPainter::DrawPollution(CDC& dc, int px, int py, int cell)
{
    m_art.pollution.Draw(dc, px, py, cell);
}

void CArtPainter::DrawCrater(CDC& dc, int px, int py, int cell)
{
    m_art.craters.Draw(dc, px, py, cell);
}

void CArtPainter::DrawRoad(CDC& dc, int px, int py, int cell)
{
    m_art.roads.Draw(dc, px, py, cell);
}

void CArtPainter::DrawRailroad(CDC& dc, int px, int py, int cell)
{
    m_art.railroads.Draw(dc, px, py, cell);
}

void CArtPainter::DrawIrrigation(CDC& dc, int px, int py, int baseTerrain, int cell)
{
    // A negative base would index in front of the array.
    if (baseTerrain < 0)
        return;
    // Bases beyond tundra have no sheet of their own and take grassland's.
    m_art.irrigation[baseTerrain <= 3 ? baseTerrain : 2].Draw(dc, px, py, cell);
}

void CArtPainter::DrawFog(CDC& dc, int px, int py)
{
    m_art.fog.Draw(dc, px, py, 0);
}

void CArtPainter::DrawHighlight(CDC&, int, int, int, int)
{
    // The highlight outline is never switched on.
}

// ---- terrain

void CArtPainter::DrawBaseTerrain(CDC& dc, int px, int py, int sheet, int cell, bool landmark)
{
    // Both families hold nine sheets, so the same limit fits either.
    DrawCell(Variant(landmark ? m_art.landmarkTerrain : m_art.terrain, 9, sheet), dc, px, py, cell);
}

void CArtPainter::DrawPolarIceCap(CDC& dc, int px, int py, int cell)
{
    m_art.polarIceCaps.Draw(dc, px, py, cell);
}

void CArtPainter::DrawFloodplain(CDC& dc, int px, int py, int cell)
{
    m_art.floodplains.Draw(dc, px, py, cell);
}

void CArtPainter::DrawRiver(CDC& dc, int px, int py, int cell, int sheet)
{
    DrawCell(Variant(m_art.rivers, 2, sheet), dc, px, py, cell);
}

void CArtPainter::DrawWaterfall(CDC& dc, int px, int py, int cell)
{
    m_art.waterfalls.Draw(dc, px, py, cell);
}

void CArtPainter::DrawHills(CDC& dc, int px, int py, int variant, int cell, bool landmark)
{
    // Landmark hills have a single sheet, so variant is ignored for them, even when it lies
    // outside 0..2.
    DrawCell(landmark ? &m_art.landmarkHills : Variant(m_art.hills, 3, variant), dc, px, py, cell);
}

void CArtPainter::DrawMountains(CDC& dc, int px, int py, int variant, int cell, bool landmark)
{
    // Four variants here against three for hills: a snow sheet is the last of them.
    DrawCell(landmark ? &m_art.landmarkMountains : Variant(m_art.mountains, 4, variant), dc, px, py, cell);
}

void CArtPainter::DrawVolcano(CDC& dc, int px, int py, int variant, int cell)
{
    DrawCell(Variant(m_art.volcanoes, 4, variant), dc, px, py, cell);
}

void CArtPainter::DrawForestLarge(CDC& dc, int px, int py, int variant, int cell, bool landmark)
{
    // Variants 0, 1 and 2 are cut from the grassland, plains and tundra forest files, in that
    // order; the pine and small forests follow the same numbering.
    DrawCell(landmark ? &m_art.landmarkForestLarge : Variant(m_art.forestLarge, 3, variant), dc, px, py,
             cell);
}

void CArtPainter::DrawPineForest(CDC& dc, int px, int py, int variant, int cell, bool landmark)
{
    DrawCell(landmark ? &m_art.landmarkPineForest : Variant(m_art.pineForest, 3, variant), dc, px, py, cell);
}

void CArtPainter::DrawForestSmall(CDC& dc, int px, int py, int variant, int cell, bool landmark)
{
    DrawCell(landmark ? &m_art.landmarkForestSmall : Variant(m_art.forestSmall, 3, variant), dc, px, py,
             cell);
}

// Jungle and marsh have one sheet for every variant.
void CArtPainter::DrawJungleLarge(CDC& dc, int px, int py, int, int cell)
{
    m_art.jungleLarge.Draw(dc, px, py, cell);
}

void CArtPainter::DrawJungleSmall(CDC& dc, int px, int py, int, int cell)
{
    m_art.jungleSmall.Draw(dc, px, py, cell);
}

void CArtPainter::DrawMarshLarge(CDC& dc, int px, int py, int, int cell)
{
    m_art.marshLarge.Draw(dc, px, py, cell);
}

void CArtPainter::DrawMarshSmall(CDC& dc, int px, int py, int, int cell)
{
    m_art.marshSmall.Draw(dc, px, py, cell);
}

void CArtPainter::DrawLandmark(CDC& dc, int px, int py, int)
{
    // The mark has a single cell, so the terrain argument has no effect.
    m_art.landmarkMark.Draw(dc, px, py, 0);
}

// ---- food and shield detail: rows 0 grassland, 1 bonus grassland, 2 plains, 3 desert,
// 4 tundra, 5 floodplain

void CArtPainter::DrawDesertDetail(CDC& dc, int px, int py, int cell)
{
    if (m_bFoodShieldIcons)
        m_art.detail[3].Draw(dc, px, py, cell);
}

void CArtPainter::DrawFloodplainDetail(CDC& dc, int px, int py, int cell)
{
    if (m_bFoodShieldIcons)
        m_art.detail[5].Draw(dc, px, py, cell);
}

void CArtPainter::DrawGrasslandDetail(CDC& dc, int px, int py, int cell)
{
    if (m_bFoodShieldIcons)
        m_art.detail[0].Draw(dc, px, py, cell);
}

void CArtPainter::DrawBonusGrasslandDetail(CDC& dc, int px, int py, int cell)
{
    // Unlike the other detail methods, this one draws with the icons switched off too. It then
    // takes row 3, the row the desert detail uses, instead of row 1.
    m_art.detail[m_bFoodShieldIcons ? 1 : 3].Draw(dc, px, py, cell);
}

void CArtPainter::DrawPlainsDetail(CDC& dc, int px, int py, int cell)
{
    if (m_bFoodShieldIcons)
        m_art.detail[2].Draw(dc, px, py, cell);
}

void CArtPainter::DrawTundraDetail(CDC& dc, int px, int py, int cell)
{
    if (m_bFoodShieldIcons)
        m_art.detail[4].Draw(dc, px, py, cell);
}

// ---- owned art: cities, units, flags and borders

void CArtPainter::DrawCity(CDC& dc, int px, int py, int x, int y)
{
    // The position is checked before TileAt, whose result is used without a null test.
    if (!m_pMap || !m_pMap->IsOnMap(x, y))
        return;
    const CMapTile* tile = m_pMap->TileAt(x, y);
    if (!tile->HasCity())
        return;
    IMapDocument* doc = Document();
    const bool custom = doc && doc->HasCustomPlayers();
    const CMapOwner owner = m_pMap->GetTileOwner(x, y, false);
    // Stays -1 when no race can be told: an unowned city, a player without a record, or a player
    // owner while the document has no custom players.
    int race = -1;
    if (owner.m_nType == OWNER_PLAYER && custom)
    {
        if (const CPlayerRecord* p = Entry<CPlayerRecord>(tag::LEAD, owner.m_nIndex))
            race = p->m_race;
    }
    else if (owner.m_nType == OWNER_RACE)
        race = owner.m_nIndex;
    // Kept when there is no race or the race has no record.
    int group = DEFAULT_CULTURE_GROUP;
    if (race >= 0)
        if (const CRaceRecord* r = Entry<CRaceRecord>(tag::RACE, race))
            group = r->m_cultureGroup;
    // City art exists for groups 0..4 only; another value in a race record draws no city instead
    // of reading past the array.
    if (group < 0 || group > 4)
        return;

    const CCityRecord* city = Entry<CCityRecord>(tag::CITY, tile->GetCity());
    if (!city)
        return;
    // The three levels are the three columns of a city sheet; a level outside them draws nothing.
    int level = city->m_cityLevel;
    if (level < 0 || level > 2)
        return;
    // Comes before the test for walls, so a walled city of level 0 with a palace becomes level 1
    // and shows the ordinary picture, not the walled one.
    if (level < 2 && city->m_palace)
        ++level; // a palace shows the next larger city
    // A city sheet has three levels across and four eras down, numbered row by row: level 1 in era
    // 2 is cell 1 + 3 * 2 = 7. A walled sheet has one column, so there the era alone is the cell.
    const int era = GetOwnerEra(x, y);
    if (level == 0 && city->m_walls)
        DrawCentred(m_art.walledCities[group], dc, px + 64, py + 32, era);
    else
        DrawCentred(m_art.cities[group], dc, px + 64, py + 32, level + 3 * era);
}

void CArtPainter::DrawResource(CDC& dc, int px, int py, int icon)
{
    CIndexedImage* strip = nullptr;
    // Both tests are needed: one for a request that fails, the other for an answer that leaves the
    // pointer null.
    if (!Ask(WMU_GETARTSTRIP, tag::GOOD, &strip, -1, DRQ_MAP) || !strip)
        return;
    strip->Draw(dc, px + 40, py + 8, icon);
}

void CArtPainter::DrawUnits(CDC& dc, int px, int py, int x, int y)
{
    if (!m_pMap || !m_pMap->IsOnMap(x, y))
        return;
    const CMapTile* tile = m_pMap->TileAt(x, y);
    if (!tile->HasUnits())
        return;
    // One unit stands for the whole stack; the document chooses it from the stack number kept in
    // the tile.
    void* top = nullptr;
    if (!Ask(WMU_GETTOPUNIT, tag::UNIT, &top, tile->GetUnitStack(), DRQ_ANY) || !top)
        return;
    // Right only because the request was sent with the UNIT tag.
    const auto* unit = static_cast<const CMapUnitRecord*>(top);
    const CUnitProtoRecord* type = Entry<CUnitProtoRecord>(tag::PRTO, unit->m_unitType);
    CIndexedImage* strip = nullptr;
    // The type is tested first, since its icon index is read below; a unit whose type has no
    // record is not drawn.
    if (!type || !Ask(WMU_GETARTSTRIP, tag::PRTO, &strip, -1, DRQ_ANY) || !strip)
        return;
    // Colour entries 0..63 come from the owner. All unit types share one strip, so the type's icon
    // index picks the cell.
    DrawRecoloured(*strip, OwnerColours(x, y, false), 0, 64, dc, px + 48, py + 16, type->m_iconIndex);
}

void CArtPainter::DrawStartLocation(CDC& dc, int px, int py, int x, int y)
{
    if (!m_pMap || !m_pMap->IsOnMap(x, y) || !m_pMap->TileAt(x, y)->IsStartLocation())
        return;
    // Entry 6 alone takes the owner's colour, the same entry that DrawTileLabels reads for its
    // text.
    DrawRecoloured(m_art.startLocation, OwnerColours(x, y, false), 6, 1, dc, px, py, 0);
}

void CArtPainter::DrawTerritoryBorder(CDC& dc, int px, int py, int edge, bool raised, int x, int y)
{
    // The four edges are numbered 0..3, and the sheet has cells for no others.
    if (!m_bTerritory || edge < 0 || edge > 3)
        return;
    // Each edge has two cells, flat then raised: edge 2 raised is 2 * 2 + 1 = 5. The colours are
    // looked up by territory here, unlike for units and start locations, and only entries 64 and
    // 65 are replaced.
    DrawRecoloured(m_art.territory, OwnerColours(x, y, true), 64, 2, dc, px, py, 2 * edge + (raised ? 1 : 0));
}

// ---- grid and labels

void CArtPainter::DrawGrid(CDC& dc, int px, int py, int x, int y)
{
    if (!m_bGrid)
        return;
    // The old pen has to be selected again before this one goes out of scope.
    CPen pen(PS_SOLID, m_nGridWidth, m_crGrid);
    CPen* oldPen = dc.SelectObject(&pen);
    // Four lines join the middles of the cell's sides into a diamond with corners at (0, 32), (64,
    // 0), (128, 32) and (64, 64).
    dc.MoveTo(px, py + 32);
    dc.LineTo(px + 64, py);
    dc.MoveTo(px + 64, py);
    dc.LineTo(px + 128, py + 32);
    dc.MoveTo(px + 64, py + 64);
    dc.LineTo(px + 128, py + 32);
    dc.MoveTo(px, py + 32);
    dc.LineTo(px + 64, py + 64);
    dc.SelectObject(oldPen);
    // Coordinates appear only together with the grid, since the method has already returned when
    // the grid is off.
    if (!m_bGridCoords)
        return;
    RECT r{px, py, px + 128, py + 64};
    // The text gets a white box behind it. Mode and both colours are put back afterwards because
    // the same context goes on to draw other things.
    const int oldMode = dc.SetBkMode(OPAQUE);
    const COLORREF oldBk = dc.SetBkColor(0xFFFFFF);
    const COLORREF oldText = dc.SetTextColor(RGB(0, 0, 0));
    dc.DrawText(QString::fromStdString(vorn::FormatPrintf("%d,%d", {x, y})), &r,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
    dc.SetBkMode(oldMode);
}

std::string CArtPainter::GetTileLabel(int x, int y)
{
    if (!m_pMap || !m_pMap->IsOnMap(x, y))
        return std::string();
    CMapTile* tile = m_pMap->TileAt(x, y);
    std::string label;
    // A city's name takes precedence: with city names on, the owner is not shown on a city tile,
    // even when the name comes back empty.
    if (m_bCityNames && tile->HasCity())
    {
        Ask(WMU_GETNAME, tag::CITY, &label, tile->GetCity(), DRQ_ANY);
    }
    else if (m_bTileOwners)
    {
        const CMapOwner owner = m_pMap->GetOwnerOfTile(tile, false);
        // The text for no owner is used only by the start location label below.
        const std::string name =
            owner.m_nType == OWNER_NONE ? vorn::LoadResString(IDS_LABEL_ANY) : owner.GetName();
        // A start location is labelled whether or not it has an owner; any other tile without one
        // gets no owner text.
        if (tile->IsStartLocation())
            label = vorn::FormatPrintfId(IDS_LABEL_START, {name});
        else if (owner.m_nType != OWNER_NONE)
            label = name;
    }
    if (m_bUnitCounts && tile->HasUnits())
    {
        // Stays 0 when the request goes unanswered, and then no count is added.
        int n = 0;
        Ask(WMU_GETSTACKSIZE, tag::UNIT, &n, tile->GetUnitStack(), DRQ_ANY);
        if (n != 0)
        {
            // The space only separates the count from a name before it; a count on its own starts
            // the label.
            if (!label.empty())
                label += ' ';
            label += vorn::FormatPrintfId(IDS_LABEL_UNITS, {static_cast<long long>(n)});
        }
    }
    return label;
}

void CArtPainter::DrawTileLabels(CDC& dc, int px, int py, int x, int y)
{
    // The label ends on the cell's bottom row and is never taller than a cell: a paint that
    // does not reach those rows shows none of it.
    if (!dc.RectVisible(CRect(px - 4096, py - 64, px + 128 + 4096, py + 64)))
        return;
    // Built after the visibility test, so tiles outside the paint cost no requests to the
    // document.
    const std::string label = GetTileLabel(x, y);
    if (label.empty())
        return;
    // Remains in use when the tile has no owner colours or their palette does not yield entry 6.
    COLORREF colour = DEFAULT_LABEL_COLOUR;
    if (CIndexedImage* colours = OwnerColours(x, y, false))
    {
        PALETTEENTRY e{};
        if (colours->GetPalette().GetPaletteEntries(6, 1, &e))
            colour = RGB(e.peRed, e.peGreen, e.peBlue);
    }
    const QString text = QString::fromStdString(label);
    const CSize extent = dc.GetTextExtent(text);
    // Widened by half the text on each side, so a long label stays centred on the tile and has
    // room. A text 200 x 20 with px and py at 0 gets -100..228 across and 44..64 down, with its
    // middle at 64.
    RECT r{px - extent.cx / 2, py + 64 - extent.cy, px + 128 + extent.cx / 2, py + 64};
    const COLORREF oldText = dc.SetTextColor(colour);
    // Leaves the art visible between the letters, unlike the boxed grid coordinates.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &r, DT_CENTER | DT_SINGLELINE);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
}
