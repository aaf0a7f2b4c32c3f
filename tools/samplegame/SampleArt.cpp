/*
 * Paints every map and rules sheet in code, as indexed pictures with a 256-colour palette, and
 * writes them as PCX files below an install folder. Blank makes a transparent picture with its
 * palette, ForCells walks its grid, and a small drawing function paints each numbered cell through
 * a Cell, which clips to that cell. All scatter comes from Hash, which has no state, so the same
 * arguments give the same sheets on each run. MakeMapArt and MakeRulesArt pair the finished
 * pictures with their relative names, and WriteSheets encodes and stores them in that order.
 */
#include "SampleArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <system_error>

namespace sample
{
namespace
{
// Palette indices of the map art. 0 and 1 stay unused (the border sheet makes them
// transparent); 6 is the flag colour the view replaces by the player's; 64 and 65 are the
// border colours it replaces likewise; 255 is transparent.
enum Ink : std::uint8_t
{
    kBlack = 2,
    kWhite = 3,
    kFlag = 6,
    kDesert = 10,
    kDesertDark,
    kPlains,
    kPlainsDark,
    kGrass,
    kGrassDark,
    kGrassHill,
    kTundra,
    kTundraDark,
    kFlood,
    kCoast,
    kCoastLight,
    kSea,
    kSeaLight,
    kOcean,
    kOceanLight,
    kHill,
    kHillDark,
    kRock,
    kRockDark,
    kSnow,
    kForest,
    kForestDark,
    kPine,
    kJungle,
    kJungleLight,
    kMarsh,
    kMarshWater,
    kLava,
    kVolcano,
    kRiver,
    kRiverLight,
    kRoad,
    kRail,
    kTie,
    kIrrigation,
    kIce,
    kIceShade,
    kGold,
    kWood,
    kStone,
    kStoneDark,
    kWall,
    kRuin,
    kSmog,
    kCrater,
    kFog,
    kRunway,
    kFood,
    kShield,
    kRoof0, // one roof colour per culture group
    kRoof1,
    kRoof2,
    kRoof3,
    kRoof4,
    kGlass,
    kBorder = 64,
    kBorderLight = 65,
    // The inks of the rules pages' art; from 66 on, so that the unit strip, whose entries
    // 0..63 the view replaces by the owner's palette, keeps them.
    kOutline = 66,
    kSkin,
    kLeather,
    kSteel,
    kSteelLight,
    kHull,
    kSail,
    kWheat,
    kWheatDark,
    kHide,
    kHideSpot,
    kFish,
    kFishBelly,
    kSilk,
    kSilkLight,
    kSpice,
    kSpiceLight,
    kOre,
    kOreLight,
    kHorse,
    kHorseDark,
    kSky,
    kMarble,
    kMarbleDark,
    kClear = 255,
};

// Ties a palette index to its colour before tinting. MakePalette uses ink as the position to write
// to, so rows are found by value and not by their place in the table.
struct Colour
{
    Ink ink;
    std::uint8_t r, g, b;
};
// These are the untinted colours. kClear has no row here, because MakePalette sets it after its
// loop, where no tint can shift it.
constexpr Colour kColours[] = {
    {kBlack, 20, 20, 20},          {kWhite, 250, 250, 245},      {kFlag, 200, 30, 30},
    {kDesert, 224, 204, 140},      {kDesertDark, 200, 176, 112}, {kPlains, 176, 178, 84},
    {kPlainsDark, 150, 152, 66},   {kGrass, 92, 164, 62},        {kGrassDark, 74, 140, 50},
    {kGrassHill, 110, 150, 70},    {kTundra, 196, 204, 196},     {kTundraDark, 160, 172, 164},
    {kFlood, 122, 150, 64},        {kCoast, 96, 172, 212},       {kCoastLight, 140, 200, 230},
    {kSea, 48, 112, 190},          {kSeaLight, 80, 140, 210},    {kOcean, 24, 58, 140},
    {kOceanLight, 44, 80, 160},    {kHill, 150, 122, 72},        {kHillDark, 118, 94, 54},
    {kRock, 136, 130, 124},        {kRockDark, 96, 92, 88},      {kSnow, 244, 246, 250},
    {kForest, 40, 110, 44},        {kForestDark, 24, 80, 30},    {kPine, 20, 70, 50},
    {kJungle, 30, 140, 60},        {kJungleLight, 70, 180, 70},  {kMarsh, 96, 120, 70},
    {kMarshWater, 70, 110, 120},   {kLava, 236, 90, 20},         {kVolcano, 86, 46, 36},
    {kRiver, 50, 110, 220},        {kRiverLight, 120, 170, 240}, {kRoad, 128, 94, 52},
    {kRail, 50, 50, 56},           {kTie, 110, 80, 50},          {kIrrigation, 90, 170, 230},
    {kIce, 232, 242, 255},         {kIceShade, 190, 210, 235},   {kGold, 230, 190, 40},
    {kWood, 110, 72, 36},          {kStone, 170, 164, 150},      {kStoneDark, 110, 104, 96},
    {kWall, 226, 220, 204},        {kRuin, 120, 110, 100},       {kSmog, 100, 92, 56},
    {kCrater, 78, 68, 58},         {kFog, 36, 36, 44},           {kRunway, 96, 96, 100},
    {kFood, 60, 200, 40},          {kShield, 190, 120, 40},      {kRoof0, 170, 70, 50},
    {kRoof1, 70, 90, 150},         {kRoof2, 200, 100, 60},       {kRoof3, 236, 226, 190},
    {kRoof4, 150, 30, 40},         {kGlass, 150, 200, 220},      {kBorder, 230, 40, 40},
    {kBorderLight, 250, 150, 150}, {kOutline, 34, 26, 22},       {kSkin, 228, 184, 140},
    {kLeather, 120, 78, 40},       {kSteel, 120, 124, 134},      {kSteelLight, 196, 200, 210},
    {kHull, 126, 84, 44},          {kSail, 240, 234, 214},       {kWheat, 236, 204, 84},
    {kWheatDark, 186, 146, 40},    {kHide, 246, 242, 232},       {kHideSpot, 60, 44, 36},
    {kFish, 70, 140, 200},         {kFishBelly, 190, 220, 236},  {kSilk, 168, 70, 190},
    {kSilkLight, 220, 150, 232},   {kSpice, 206, 84, 28},        {kSpiceLight, 246, 160, 56},
    {kOre, 84, 88, 104},           {kOreLight, 170, 176, 194},   {kHorse, 146, 92, 50},
    {kHorseDark, 86, 52, 28},      {kSky, 178, 210, 236},        {kMarble, 236, 232, 220},
    {kMarbleDark, 184, 178, 164},
};

// Colour variants of whole sheets.
enum class Tint
{
    Normal,
    Landmark, // warmer and lighter
    Plains,   // yellower greens
    Tundra,   // cooler greens
    Inverted, // stored inverted: the view inverts the border sheet when it loads it
};

// Builds the palette in three layers: a grey ramp, so that an index without a row in kColours
// still shows as grey of its own number, then the table with the tint applied, then the
// transparent colour.
std::array<art::Rgb, 256> MakePalette(Tint tint)
{
    std::array<art::Rgb, 256> p{};
    for (int i = 0; i < 256; ++i)
        p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                          static_cast<std::uint8_t>(i)};
    for (const Colour& c : kColours)
    {
        // The sums are done in int, so the clamps see the true value. Landmark turns kDesert (224,
        // 204, 140) into 264, cut to 255, then 228, and 140 unchanged; in a byte, 264 would
        // already have wrapped to 8.
        int r = c.r, g = c.g, b = c.b;
        switch (tint)
        {
        case Tint::Landmark:
            r = std::min(255, r + 40);
            g = std::min(255, g + 24);
            break;
        case Tint::Plains:
            r = std::min(255, r + 30);
            break;
        case Tint::Tundra:
            b = std::min(255, b + 30);
            r = std::max(0, r - 10);
            break;
        case Tint::Inverted:
            // Inverting twice gives the first colour back: kBorder (230, 40, 40) is stored as (25,
            // 215, 215), and the view's own inversion restores the red.
            r = 255 - r, g = 255 - g, b = 255 - b;
            break;
        case Tint::Normal:
            break;
        }
        p[c.ink] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
    }
    // Set last and untinted, so entry 255 is the same magenta in each sheet, whatever its tint.
    p[kClear] = {255, 0, 255};
    return p;
}

// Scrambles three numbers into one that looks random. The arithmetic is unsigned, so overflow
// wraps in a defined way. Callers use the third argument as a seed or a channel number: DrawTrees
// takes channel 1 for x and channel 2 for y, so that the two do not follow each other.
unsigned Hash(int a, int b, int c)
{
    unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u ^
                 static_cast<unsigned>(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// A picture of transparent cells.
art::Picture Blank(int width, int height, Tint tint = Tint::Normal)
{
    art::Picture p;
    p.width = width;
    p.height = height;
    // Everything starts transparent, so whatever a drawing function leaves alone stays
    // see-through. The cast widens the product before it is taken, and the pixels lie row after
    // row, as Cell expects.
    p.pixels.assign(static_cast<std::size_t>(width) * height, kClear);
    p.palette = MakePalette(tint);
    return p;
}

// Drawing in one cell of a picture, in the cell's own coordinates; nothing leaves the cell.
class Cell
{
public:
    // Keeps a reference, so the picture must outlive the cell. The rectangle is not compared with
    // the picture: the caller must place it wholly inside, since Set clips to the cell's own
    // bounds only and a cell past the right edge would write into the next pixel row.
    Cell(art::Picture& p, int x, int y, int w, int h) : m_p(p), m_x(x), m_y(y), m_w(w), m_h(h) {}
    int W() const { return m_w; }
    int H() const { return m_h; }
    void Set(int x, int y, std::uint8_t ink)
    {
        // Pixels outside the cell are dropped quietly. The shapes below rely on this: they loop
        // over their whole bounding box and may hang over an edge without painting the
        // neighbouring cell.
        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
            return;
        m_p.pixels[static_cast<std::size_t>(m_y + y) * m_p.width + m_x + x] = ink;
    }
    // Unlike Set, this does not check the range. Callers must stay within 0 to W - 1 and 0 to H -
    // 1, as the loops of Outline and Speckle do.
    std::uint8_t Get(int x, int y) const
    {
        return m_p.pixels[static_cast<std::size_t>(m_y + y) * m_p.width + m_x + x];
    }
    void Disc(double cx, double cy, double r, std::uint8_t ink) { Ellipse(cx, cy, r, r, ink); }
    void Ellipse(double cx, double cy, double rx, double ry, std::uint8_t ink)
    {
        // The casts cut towards zero, so the box is one pixel larger on each side and the test
        // inside decides alone.
        for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
            for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x)
            {
                // A pixel counts when its centre lies in the ellipse, so rx and ry must not be
                // zero. Disc(43, 20, 1) takes the centres at 42.5 and 43.5 across and 19.5 and
                // 20.5 down (0.25 + 0.25 = 0.5) and leaves out 44.5, which makes a dot of 2 x 2
                // pixels.
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0)
                    Set(x, y, ink);
            }
    }
    // |dx| / hw + |dy| / hh <= 1 around (cx, cy).
    void Diamond(double cx, double cy, double hw, double hh, std::uint8_t ink)
    {
        // Pixel centres are tested here too. The full tile, Diamond(64, 32, 64, 32), has two
        // pixels in row 0 (columns 63 and 64), six in row 1 and so on, the 2:1 slope that lets
        // neighbouring tiles meet.
        for (int y = static_cast<int>(cy - hh); y <= static_cast<int>(cy + hh); ++y)
            for (int x = static_cast<int>(cx - hw); x <= static_cast<int>(cx + hw); ++x)
                if (std::abs(x + 0.5 - cx) / hw + std::abs(y + 0.5 - cy) / hh <= 1.0)
                    Set(x, y, ink);
    }
    void Rect(int x, int y, int w, int h, std::uint8_t ink)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                Set(i, j, ink);
    }
    void Line(double x0, double y0, double x1, double y1, double width, std::uint8_t ink)
    {
        const double len = std::hypot(x1 - x0, y1 - y0);
        // A round brush is stamped every half pixel; the least value of 1 avoids a division by
        // zero when both ends coincide. A line of width 1 down x = 20 from y 6 to 22 has 32 steps
        // and fills columns 19 and 20 from the stamps at 6.5, 7.5 and so on. Stamps at whole
        // pixels only would all sit on pixel corners, 0.7 away from any centre, and paint nothing.
        const int steps = std::max(1, static_cast<int>(len * 2));
        for (int s = 0; s <= steps; ++s)
        {
            const double t = static_cast<double>(s) / steps;
            Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, ink);
        }
    }
    void Triangle(double x0, double y0, double x1, double y1, double x2, double y2, std::uint8_t ink)
    {
        const int left = static_cast<int>(std::min({x0, x1, x2})),
                  right = static_cast<int>(std::max({x0, x1, x2}));
        const int top = static_cast<int>(std::min({y0, y1, y2})),
                  bottom = static_cast<int>(std::max({y0, y1, y2}));
        // Tells by its sign on which side of the line from a to b the point p lies; 0 means on the
        // line.
        auto side = [](double ax, double ay, double bx, double by, double px, double py)
        { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); };
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
            {
                const double px = x + 0.5, py = y + 0.5;
                const double a = side(x0, y0, x1, y1, px, py), b = side(x1, y1, x2, y2, px, py),
                             c = side(x2, y2, x0, y0, px, py);
                // Three equal signs mean inside. Both signs are accepted, so the vertices may come
                // in either turning order. Points on an edge count as inside, so two triangles
                // that share an edge leave no gap between them.
                if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0))
                    Set(x, y, ink);
            }
    }
    // Rings what is drawn with ink: every transparent pixel beside a drawn one.
    void Outline(std::uint8_t ink)
    {
        // The ring is collected first and painted after the scan, so the scan sees only the drawn
        // shape. Pixels that already hold ink do not count as drawn, and diagonal neighbours do
        // not either, which keeps the ring one pixel thin. A shape touching the cell's edge gets
        // no ring on that side.
        std::vector<std::pair<int, int>> ring;
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
            {
                if (Get(x, y) != kClear)
                    continue;
                const auto drawn = [&](int i, int j)
                { return i >= 0 && j >= 0 && i < m_w && j < m_h && Get(i, j) != kClear && Get(i, j) != ink; };
                if (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1))
                    ring.emplace_back(x, y);
            }
        for (auto [x, y] : ring)
            Set(x, y, ink);
    }
    // Scatters a darker ink over the pixels that hold ink.
    void Speckle(std::uint8_t ink, std::uint8_t dark, int seed, int oneIn)
    {
        // About one in oneIn of the matching pixels changes, picked by position and seed; oneIn
        // must be above zero because it is a divisor. The second ink need not be darker: the spice
        // and ore designs pass a lighter one.
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                if (Get(x, y) == ink && Hash(x, y, seed) % static_cast<unsigned>(oneIn) == 0)
                    Set(x, y, dark);
    }

private:
    art::Picture& m_p;
    int m_x, m_y, m_w, m_h;
};

// The cells of a sheet of columns x rows cells of w x h.
template <class F>
void ForCells(art::Picture& p, int x0, int y0, int w, int h, int columns, int count, F draw)
{
    // Cells are numbered in reading order, and n is also what the drawing function gets as its
    // neighbour mask, era or design. With 9 columns of 128 x 64 cells, n = 31 is column 4 of row 3
    // and starts at (512, 192). count need not fill the last row.
    for (int n = 0; n < count; ++n)
    {
        Cell c(p, x0 + (n % columns) * w, y0 + (n / columns) * h, w, h);
        draw(c, n);
    }
}

// Towards the four diagonal neighbours of a tile (bits 0 up-left, 1 up-right, 2 down-left,
// 3 down-right): the midpoints of the diamond's edges, the diamond centred at (64, cy).
constexpr double kDiagX[4] = {32, 96, 32, 96};
// kDiagX holds cell coordinates but kDiagY holds offsets from the tile's centre line, since that
// line lies at 40 in the hill cells, 56 in the peak cells and 32 in the irrigation cells.
constexpr double kDiagY[4] = {-16, -16, 16, 16};

// ---- base terrain

// The corner kinds of the terrain sheets: digit -> ink, and the inks of the water sheets.
constexpr Ink kDigits[7][3] = {
    {kTundra, kGrass, kCoast},  {kPlains, kGrass, kCoast},  {kDesert, kGrass, kCoast},
    {kDesert, kPlains, kCoast}, {kDesert, kGrass, kPlains}, {kGrass, kGrassHill, kCoast},
    {kCoast, kSea, kOcean},
};

// Gives the second ink used to speckle a ground. For the three water inks it is the lighter one.
// An ink without a partner comes back unchanged, so the speckle simply does not show.
Ink DarkOf(Ink ink)
{
    switch (ink)
    {
    case kDesert:
        return kDesertDark;
    case kPlains:
        return kPlainsDark;
    case kGrass:
        return kGrassDark;
    case kGrassHill:
        return kGrassDark;
    case kTundra:
        return kTundraDark;
    case kCoast:
        return kCoastLight;
    case kSea:
        return kSeaLight;
    case kOcean:
        return kOceanLight;
    default:
        return ink;
    }
}

// A corner sprite: the diamond split into the quarters of its four vertices, top (digit 0),
// left (1), right (2) and bottom (3), with ragged seams.
void DrawCornerCell(Cell& c, int sheet, int n, bool landmark)
{
    int d[4];
    // Reads n as four base-3 digits, the lowest first, which is why a sheet has 81 cells. n = 5
    // gives 2, 1, 0, 0: on sheet 0 the top corner is coast, the left one grass, and the right and
    // bottom ones tundra.
    for (int k = 0, v = n; k < 4; ++k, v /= 3)
        d[k] = v % 3;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const double dx = x + 0.5 - 64, dy = y + 0.5 - 32;
            if (std::abs(dx) / 64 + std::abs(dy) / 32 > 1.0)
                continue;
            // Zero along the lines joining the midpoints of opposite edges, positive towards the
            // top and bottom vertices, negative towards the left and right ones. The factor 2
            // makes up for the diamond being twice as wide as high.
            const double seam = std::abs(dy) * 2 - std::abs(dx);
            bool vertical = seam > 0;
            // Within 8 of a seam, about one pixel in three goes to the other side, which frays the
            // border between two grounds.
            if (std::abs(seam) < 8 && Hash(x, y, sheet * 100 + n) % 3 == 0)
                vertical = !vertical;
            const int corner = vertical ? (dy < 0 ? 0 : 3) : (dx < 0 ? 1 : 2);
            // Sheets 7 and 8 are plain sea and ocean and ignore the digits. They must be sorted
            // out before the lookup, because kDigits has rows only for sheets 0 to 6.
            Ink ink = sheet == 7 ? kSea : sheet == 8 ? kOcean : kDigits[sheet][d[corner]];
            if (Hash(x, y, n + 7 * sheet) % 23 == 0)
                ink = DarkOf(ink);
            c.Set(x, y, ink);
        }
    if (landmark)
        c.Diamond(64, 32, 10, 5, kGold);
}

art::Picture TerrainSheet(int sheet, bool landmark)
{
    // landmark acts twice: it picks the warmer palette and makes DrawCornerCell put a small gold
    // diamond in the middle of each tile. The pixels are otherwise the same as in the normal
    // sheet.
    art::Picture p = Blank(9 * 128, 9 * 64, landmark ? Tint::Landmark : Tint::Normal);
    ForCells(p, 0, 0, 128, 64, 9, 81, [&](Cell& c, int n) { DrawCornerCell(c, sheet, n, landmark); });
    return p;
}

// ---- relief

enum class Cover
{
    None,
    Forest,
    Jungle,
    Snow
};

void DrawTrees(Cell& c, double cx, double cy, double hw, double hh, int count, int seed, Ink crown, Ink dark)
{
    for (int i = 0; i < count; ++i)
    {
        // u and v run from -1 up to just below 1, in 1000 steps.
        const double u = (Hash(i, seed, 1) % 1000) / 1000.0 * 2 - 1,
                     v = (Hash(i, seed, 2) % 1000) / 1000.0 * 2 - 1;
        // Trees spread over the full half width hw at the middle height and over half of it at the
        // top and bottom, which keeps the wood roughly within the diamond: with hw = 40 the reach
        // falls from 40 to 20. Trees are painted by index, not by height, so a later one covers an
        // earlier one.
        const double x = cx + u * hw * (1 - std::abs(v) * 0.5), y = cy + v * hh;
        c.Rect(static_cast<int>(x) - 1, static_cast<int>(y), 2, 5, kWood);
        c.Disc(x, y - 2, 4.5, crown);
        c.Disc(x + 1.5, y - 1, 2, dark);
    }
}

// Draws nothing for None and Snow. Snow lies only on peaks, and DrawPeakCell paints it itself.
void DrawCover(Cell& c, Cover cover, double cx, double cy, int seed)
{
    if (cover == Cover::Forest)
        DrawTrees(c, cx, cy, 30, 12, 7, seed, kForest, kForestDark);
    else if (cover == Cover::Jungle)
        DrawTrees(c, cx, cy, 30, 12, 7, seed, kJungle, kJungleLight);
}

// Hills: a mound with ridges to the connected neighbours; the tile centre at (64, 40).
void DrawHillsCell(Cell& c, int bits, Cover cover)
{
    const double cy = 40;
    // The ridges come before the mound, so the mound hides where they join. The cell number is the
    // mask: 5 has bits 0 and 2, so its ridges run up-left and down-left. Bit 0 draws from (64, 36)
    // to (32, 20).
    for (int i = 0; i < 4; ++i)
        if (bits >> i & 1)
            c.Line(64, cy - 4, kDiagX[i], cy + kDiagY[i] - 4, 14, kHill);
    c.Ellipse(64, cy - 6, 32, 16, kHill);
    c.Ellipse(74, cy - 2, 18, 9, kHillDark);
    c.Ellipse(60, cy - 10, 16, 7, kHill);
    DrawCover(c, cover, 64, cy - 6, bits);
}

// Mountains and volcanoes: a peak with ridges; the tile centre at (64, 56).
void DrawPeakCell(Cell& c, int bits, Cover cover, bool volcano)
{
    const double cy = 56;
    for (int i = 0; i < 4; ++i)
        if (bits >> i & 1)
            c.Line(64, cy - 6, kDiagX[i], cy + kDiagY[i] - 6, 12, volcano ? kVolcano : kRock);
    if (volcano)
    {
        c.Triangle(64, 12, 26, 64, 102, 64, kVolcano);
        c.Ellipse(64, 14, 8, 3, kLava);
        c.Line(64, 16, 56, 40, 2, kLava);
        c.Line(66, 16, 74, 46, 2, kLava);
    }
    else
    {
        c.Triangle(64, 8, 26, 64, 102, 64, kRock);
        // The right half is painted again in the darker rock, sharing the edge x = 64 with the lit
        // half. It has to follow the full triangle and precede the snow cap.
        c.Triangle(64, 8, 64, 64, 102, 64, kRockDark);
        c.Triangle(64, 8, 54, 24, 74, 24, kSnow);
    }
    // Snow replaces the trees and is laid over the finished peak, on mountains and volcanoes
    // alike, so it also covers the crater and the upper part of the lava.
    if (cover == Cover::Snow)
    {
        c.Triangle(64, 8, 44, 38, 84, 38, kSnow);
        c.Triangle(40, 52, 30, 62, 52, 62, kSnow);
    }
    else
        DrawCover(c, cover, 64, 62, bits + 31);
}

art::Picture HillsSheet(Cover cover, bool landmark)
{
    // Four neighbour bits make 16 masks, hence 4 x 4 cells with the mask as the cell number.
    art::Picture p = Blank(4 * 128, 4 * 72, landmark ? Tint::Landmark : Tint::Normal);
    ForCells(p, 0, 0, 128, 72, 4, 16, [&](Cell& c, int n) { DrawHillsCell(c, n, cover); });
    return p;
}

art::Picture PeakSheet(Cover cover, bool volcano, bool landmark)
{
    art::Picture p = Blank(4 * 128, 4 * 88, landmark ? Tint::Landmark : Tint::Normal);
    ForCells(p, 0, 0, 128, 88, 4, 16, [&](Cell& c, int n) { DrawPeakCell(c, n, cover, volcano); });
    return p;
}

// ---- rivers, floodplains, irrigation: along the edges of a corner (bits 0x1 N-W, 0x2 N-E,
// 0x4 W-S, 0x8 E-S), each half from the corner to the edge's midpoint.

constexpr double kEdgeX[4] = {32, 96, 32, 96};
// Both tables are cell coordinates, unlike kDiagY, and so fit only cells whose corner point lies
// at (64, 32).
constexpr double kEdgeY[4] = {16, 16, 48, 48};

art::Picture EdgeSheet(double width, Ink outer, Ink inner, bool foam)
{
    // Serves rivers, floodplains and waterfalls with different widths and inks. A corner without
    // any joined edge still gets a small pool, so cell 0 is not empty.
    art::Picture p = Blank(4 * 128, 4 * 64);
    ForCells(p, 0, 0, 128, 64, 4, 16,
             [&](Cell& c, int n)
             {
                 if (n == 0)
                     c.Ellipse(64, 32, width, width / 2, outer);
                 // All outer strokes are painted before the first inner one. In a single loop, the
                 // outer stroke of a later arm would cut through the inner stroke of an earlier
                 // one where they meet.
                 for (int i = 0; i < 4; ++i)
                     if (n >> i & 1)
                         c.Line(64, 32, kEdgeX[i], kEdgeY[i], width, outer);
                 for (int i = 0; i < 4; ++i)
                     if (n >> i & 1)
                         c.Line(64, 32, kEdgeX[i], kEdgeY[i], width / 3, inner);
                 if (foam)
                     c.Disc(64, 32, width / 2, kWhite);
             });
    return p;
}

art::Picture IrrigationSheet(Ink field)
{
    art::Picture p = Blank(4 * 128, 4 * 64);
    ForCells(p, 0, 0, 128, 64, 4, 16,
             [&](Cell& c, int n)
             {
                 // The seven field strokes are the same in all 16 cells, including cell 0, which
                 // has no channel. They lie below the channels: the first runs from (20, 25) to
                 // (48, 39), and each next one starts 10 pixels further right.
                 for (int k = -3; k <= 3; ++k)
                     c.Line(64 + 10 * k - 14, 32 - 7, 64 + 10 * k + 14, 32 + 7, 1.5, field);
                 for (int i = 0; i < 4; ++i)
                     if (n >> i & 1)
                         c.Line(64, 32, kDiagX[i], 32 + kDiagY[i], 3, kIrrigation);
             });
    return p;
}

// ---- roads and railroads: bit i - 1 towards ring-1 neighbour i (north-east, east, south-east,
// south, south-west, west, north-west, north), to the midpoint between the two tile centres.

constexpr double kRingX[8] = {96, 128, 96, 64, 32, 0, 32, 64};
// The east point has x = 128 and the south point y = 64, one past the last pixel. Cell drops the
// overhang, and the neighbour tile's own cell draws the other half from there on.
constexpr double kRingY[8] = {16, 32, 48, 64, 48, 32, 16, 0};

art::Picture RoadSheet(bool rail)
{
    // Railroads have 16 more cells than roads, for variants of the full junction. The row count is
    // rounded up: 256 cells take 16 rows and 272 take 17.
    const int count = rail ? 272 : 256;
    art::Picture p = Blank(16 * 128, (count + 15) / 16 * 64);
    ForCells(p, 0, 0, 128, 64, 16, count,
             [&](Cell& c, int n)
             {
                 // From 255 on, each cell shows all eight arms. Using n itself would give wrong
                 // masks above 255: 256 has its low eight bits clear and would draw no arm at all.
                 const int bits = n >= 255 ? 0xFF : n;
                 if (bits == 0)
                     c.Ellipse(64, 32, 8, 4, rail ? kRail : kRoad);
                 for (int i = 0; i < 8; ++i)
                     if (bits >> i & 1)
                     {
                         if (rail)
                         {
                             // The wide bed goes first, so that the narrow rail stays visible
                             // along its middle.
                             c.Line(64, 32, kRingX[i], kRingY[i], 5, kTie);
                             c.Line(64, 32, kRingX[i], kRingY[i], 2, kRail);
                         }
                         else
                             c.Line(64, 32, kRingX[i], kRingY[i], 5, kRoad);
                     }
                 // Cells 256 to 271 move the depot by 3 pixels each, from x = 40 to x = 85, which
                 // makes the 16 variants distinct.
                 if (n > 255) // junction variants: a depot somewhere on the tile
                     c.Rect(40 + (n - 256) * 3, 26, 8, 6, kStoneDark);
             });
    return p;
}

// ---- borders: the tile diamond at (64, 40) (the view draws them 8 pixels up); cell
// 2 edge + raised, edges 0 up-left, 1 up-right, 2 down-left, 3 down-right.

art::Picture TerritorySheet()
{
    art::Picture p = Blank(2 * 128, 4 * 72, Tint::Inverted);
    ForCells(p, 0, 0, 128, 72, 2, 8,
             [&](Cell& c, int n)
             {
                 // Cell 5, for example, is edge 2 (down-left) in its raised form, drawn 6 pixels
                 // higher than cell 4.
                 const int edge = n / 2;
                 const double lift = n % 2 ? 6 : 0;
                 const double ends[4][4] = {
                     {3, 40, 64, 11}, {64, 11, 125, 40}, {3, 40, 64, 69}, {64, 69, 125, 40}};
                 const double* e = ends[edge];
                 c.Line(e[0], e[1] - lift, e[2], e[3] - lift, 3, kBorder);
                 // Puts four light dashes on the line, at k = 1, 3, 5 and 7 eighths of its length,
                 // each a sixteenth long: the first covers 0.125 to 0.1875 of the way.
                 for (int k = 1; k < 8; k += 2)
                 {
                     const double t0 = k / 8.0, t1 = (k + 0.5) / 8.0;
                     c.Line(e[0] + (e[2] - e[0]) * t0, e[1] + (e[3] - e[1]) * t0 - lift,
                            e[0] + (e[2] - e[0]) * t1, e[1] + (e[3] - e[1]) * t1 - lift, 2, kBorderLight);
                 }
             });
    return p;
}

// ---- vegetation: 128 x 88 cells, the tile centre at (64, 44).

enum class Plant
{
    ForestLarge,
    ForestSmall,
    Pine,
    JungleLarge,
    JungleSmall,
    MarshLarge,
    MarshSmall
};

void DrawPlantCell(Cell& c, Plant plant, int n)
{
    const double cy = 44;
    // Bands hold at most 12 cells, so the factor 100 keeps the seeds of two plants apart. The enum
    // value is part of the seed: reordering Plant would move trees in the sheets. The tint is not
    // part of it, so a given forest cell has the same shape in the grassland, plains and tundra
    // sheets.
    const int seed = static_cast<int>(plant) * 100 + n;
    switch (plant)
    {
    case Plant::ForestLarge:
        DrawTrees(c, 64, cy, 40, 16, 12, seed, kForest, kForestDark);
        break;
    case Plant::ForestSmall:
        DrawTrees(c, 64, cy + 4, 24, 9, 6, seed, kForest, kForestDark);
        break;
    case Plant::Pine:
        for (int i = 0; i < 9; ++i)
        {
            // The trunks stand at x 30 to 97 and y 34 to 55, and the crown reaches 16 pixels above
            // that, still inside the cell.
            const double x = 30 + (Hash(i, seed, 3) % 68), y = cy - 10 + (Hash(i, seed, 4) % 22);
            c.Rect(static_cast<int>(x) - 1, static_cast<int>(y), 2, 4, kWood);
            c.Triangle(x, y - 16, x - 5, y + 1, x + 5, y + 1, kPine);
        }
        break;
    case Plant::JungleLarge:
    case Plant::JungleSmall:
    {
        const bool large = plant == Plant::JungleLarge;
        for (int i = 0; i < (large ? 14 : 7); ++i)
        {
            // The remainder is cast to int before 40 is taken off. Hash is unsigned, so a
            // remainder of 10 would otherwise become a number above four billion instead of -30.
            // The small variant shrinks the offsets by 0.6 around the tile centre.
            const double x = 64 + (static_cast<int>(Hash(i, seed, 5) % 80) - 40) * (large ? 1.0 : 0.6);
            const double y = cy + (static_cast<int>(Hash(i, seed, 6) % 30) - 15) * (large ? 1.0 : 0.6);
            c.Disc(x, y - 3, 6, i % 2 ? kJungle : kJungleLight);
        }
        break;
    }
    case Plant::MarshLarge:
    case Plant::MarshSmall:
    {
        const bool large = plant == Plant::MarshLarge;
        for (int i = 0; i < (large ? 5 : 3); ++i)
        {
            const double x = 64 + (static_cast<int>(Hash(i, seed, 7) % 60) - 30) * (large ? 1.0 : 0.6);
            const double y = cy + (static_cast<int>(Hash(i, seed, 8) % 20) - 10) * (large ? 1.0 : 0.6);
            c.Ellipse(x, y, 10, 4, kMarshWater);
            // Three reeds per pool, fanned out: the foot is at x + 6k and the tip at x + 7k, so
            // the outer two lean one pixel outwards.
            for (int k = -1; k <= 1; ++k)
                c.Line(x + 6 * k, y - 1, x + 6 * k + k, y - 9, 1.5, kMarsh);
        }
        break;
    }
    }
}

// One plant's strip in a sheet: y is its top pixel row and columns the number of cells across. A
// strip is 176 pixels high, so the next one must start at least that much lower.
struct Band
{
    Plant plant;
    int y, columns;
};

// A sheet of bands two 88-pixel rows high.
art::Picture PlantSheet(int width, int height, Tint tint, const std::vector<Band>& bands)
{
    art::Picture p = Blank(width, height, tint);
    // The caller's width must hold 128 times the widest band and the height the last y plus 176,
    // since cells are not checked against the picture. The marsh sheet, 640 x 352, fits its 5
    // columns and its last band at 176 exactly.
    for (const Band& b : bands)
        ForCells(p, 0, b.y, 128, 88, b.columns, 2 * b.columns,
                 [&](Cell& c, int n) { DrawPlantCell(c, b.plant, n); });
    return p;
}

// ---- overlays

art::Picture DetailSheet()
{
    // Food and shields by row: grassland, bonus grassland, plains, desert, tundra, floodplain.
    constexpr int kFoodCount[6] = {2, 2, 1, 0, 1, 3};
    constexpr int kShieldCount[6] = {0, 1, 1, 1, 0, 0};
    art::Picture p = Blank(3 * 128, 6 * 64);
    ForCells(p, 0, 0, 128, 64, 3, 18,
             [&](Cell& c, int n)
             {
                 const int row = n / 3, shift = (n % 3) * 6 - 6;
                 // Food comes first, and x runs on into the second loop, so the shields follow
                 // without a gap. The three columns are one row's variants, moved by -6, 0 and 6
                 // pixels. Cell 4 is row 1 unshifted: x starts at 64 - 8 * 3 / 2 = 52, with food
                 // at 56 and 65 and the shield from 71.
                 int x = 64 - 8 * (kFoodCount[row] + kShieldCount[row]) / 2 + shift;
                 for (int i = 0; i < kFoodCount[row]; ++i, x += 9)
                     c.Disc(x + 4, 24, 3.5, kFood);
                 for (int i = 0; i < kShieldCount[row]; ++i, x += 9)
                     c.Rect(x + 1, 21, 7, 7, kShield);
             });
    return p;
}

void DrawHut(Cell& c, double x, double y, Ink body, Ink roof)
{
    c.Rect(static_cast<int>(x) - 7, static_cast<int>(y) - 6, 14, 8, body);
    c.Triangle(x - 9, y - 6, x + 9, y - 6, x, y - 14, roof);
}

art::Picture GoodyHutSheet()
{
    art::Picture p = Blank(3 * 128, 3 * 64);
    ForCells(p, 0, 0, 128, 64, 3, 9,
             [&](Cell& c, int n)
             {
                 // The columns vary the second hut, which is missing in column 0 and moves right
                 // with n. From the second row on, a gold dot is added.
                 DrawHut(c, 64, 36, kWood, kPlainsDark);
                 if (n % 3 != 0)
                     DrawHut(c, 46 + n, 30, kWood, kPlainsDark);
                 if (n >= 3)
                     c.Disc(82, 34, 3, kGold);
             });
    return p;
}

void DrawTowers(Cell& c, double cy, int size, Ink ink)
{
    // Sets a tower near the midpoint of each of the diamond's edges, moved 4 pixels outwards and
    // pulled in to 0.8 of the height. cy is a parameter because the fortress is centred at 32 and
    // the walled city passes 44.
    for (int i = 0; i < 4; ++i)
        c.Rect(static_cast<int>(kDiagX[i] + (i % 2 ? 4 : -4)) - size / 2,
               static_cast<int>(cy + kDiagY[i] * 0.8) - size, size, size + 2, ink);
}

art::Picture BuildingSheet()
{
    art::Picture p = Blank(4 * 128, 4 * 64);
    for (int era = 0; era < 4; ++era)
    {
        Cell fortress(p, 0, era * 64, 128, 64);
        fortress.Diamond(64, 32, 44, 22, kStone);
        // Painting kClear over the middle turns the solid diamond into a wall ring and makes the
        // ground show through again. The towers have to come after it, or it could cut into them.
        fortress.Diamond(64, 32, 38, 19, kClear);
        DrawTowers(fortress, 32, 4 + 2 * era, kStoneDark);
        Cell colony(p, 128, era * 64, 128, 64);
        for (int i = 0; i <= era + 1; ++i)
            DrawHut(colony, 44 + 14 * i, 30 + (i % 2) * 8, kWall, static_cast<Ink>(kRoof0 + era));
        Cell barricade(p, 384, era * 64, 128, 64);
        for (int k = 0; k < 4; ++k)
        {
            const double x0 = k < 2 ? 64 : (k == 2 ? 16 : 112), y0 = k < 2 ? 10 : 32;
            const double x1 = k % 2 ? 112 : 16, y1 = k < 2 ? 32 : 54;
            barricade.Line(x0, y0, x1, y1, 3 + era, era < 2 ? kWood : kStoneDark);
        }
    }
    // The camp and the mine do not change with the era. They take rows 0 and 1 of the third
    // column, and rows 2 and 3 of that column stay transparent.
    Cell camp(p, 256, 0, 128, 64);
    for (int i = 0; i < 3; ++i)
        camp.Triangle(44 + 18 * i, 40, 60 + 18 * i, 40, 52 + 18 * i, 22, i == 1 ? kRoof4 : kRoof2);
    camp.Disc(64, 46, 3, kLava);
    Cell mine(p, 256, 64, 128, 64);
    mine.Ellipse(64, 30, 16, 10, kWood);
    mine.Ellipse(64, 32, 11, 8, kBlack);
    mine.Rect(50, 36, 28, 4, kRockDark);
    return p;
}

art::Picture AirfieldSheet()
{
    // The rows differ in height: airfields take 64 pixels, outposts 128 and the radar 128, which
    // adds up to the 5 * 64 of the sheet. The cells are therefore placed by hand and not through
    // ForCells.
    art::Picture p = Blank(3 * 128, 5 * 64);
    for (int era = 0; era < 2; ++era)
    {
        Cell field(p, 128 * era, 0, 128, 64);
        field.Line(30, 45, 98, 19, 10, kRunway);
        for (int k = 0; k < 5; ++k)
            field.Line(36 + 13 * k, 42 - 5 * k, 41 + 13 * k, 40 - 5 * k, 1.5, kWhite);
        if (era)
            field.Rect(78, 36, 16, 8, kStoneDark);
    }
    for (int era = 0; era < 3; ++era)
    {
        Cell post(p, 128 * era, 64, 128, 128);
        const Ink ink = era == 0 ? kWood : era == 1 ? kStone : kRockDark;
        post.Line(58, 98, 62, 40, 3, ink);
        post.Line(70, 98, 66, 40, 3, ink);
        post.Rect(54, 34, 20, 8, ink);
        post.Triangle(52, 34, 76, 34, 64, 24, static_cast<Ink>(kRoof0 + era));
    }
    Cell radar(p, 0, 192, 128, 128);
    radar.Line(64, 98, 64, 44, 3, kRockDark);
    radar.Ellipse(64, 38, 14, 6, kStone);
    radar.Line(64, 38, 72, 30, 1.5, kBlack);
    return p;
}

// Pollution and craters: cells 0..9 free-standing, 10..24 joined to the diagonal neighbours
// of bits cell - 9 (0 up-left, 1 up-right, 2 down-right, 3 down-left).
art::Picture BlotSheet(Ink ink, bool rings)
{
    // These tables are local because the bit order differs from kDiagX: here bit 2 is down-right
    // and bit 3 down-left.
    constexpr double kX[4] = {32, 96, 96, 32};
    constexpr double kY[4] = {16, 16, 48, 48};
    art::Picture p = Blank(5 * 128, 5 * 64);
    ForCells(p, 0, 0, 128, 64, 5, 25,
             [&](Cell& c, int n)
             {
                 if (n >= 10)
                     for (int i = 0; i < 4; ++i)
                         if ((n - 9) >> i & 1)
                             c.Line(64, 32, kX[i], kY[i], 6, ink);
                 for (int i = 0; i < 3; ++i)
                 {
                     const double x = 48 + Hash(i, n, 9) % 32, y = 24 + Hash(i, n, 10) % 16;
                     c.Ellipse(x, y, 8, 4, ink);
                     if (rings)
                         c.Ellipse(x, y, 4, 2, kBlack);
                 }
             });
    return p;
}

art::Picture FogSheet()
{
    art::Picture p = Blank(128, 64);
    Cell c(p, 0, 0, 128, 64);
    c.Diamond(64, 32, 64, 32, kFog);
    // Clears every second pixel like a chessboard, so the terrain shows through the fog without
    // any real blending.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            if ((x + y) % 2)
                c.Set(x, y, kClear);
    return p;
}

art::Picture FlagPicture()
{
    art::Picture p = Blank(128, 64);
    Cell c(p, 0, 0, 128, 64);
    c.Ellipse(62, 44, 8, 3, kStoneDark);
    c.Line(61, 44, 61, 8, 2, kBlack);
    // The cloth alone uses kFlag, so it takes the player's colour while the pole and its base keep
    // theirs.
    c.Rect(62, 8, 20, 12, kFlag);
    return p;
}

art::Picture VictoryPicture()
{
    art::Picture p = Blank(128, 64);
    Cell c(p, 0, 0, 128, 64);
    for (int k = 0; k < 5; ++k)
    {
        // The first point is at minus a quarter turn, which is straight up because y grows
        // downwards; the others follow at 72 degrees. Each gets a wedge from the centre and a
        // broader spike from radius 5 to 15, and the disc painted at the end closes the middle.
        const double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
        c.Triangle(64, 26, 64 + 14 * std::cos(a - 0.35), 26 + 14 * std::sin(a - 0.35),
                   64 + 14 * std::cos(a + 0.35), 26 + 14 * std::sin(a + 0.35), kGold);
        c.Triangle(64 + 5 * std::cos(a - 0.6), 26 + 5 * std::sin(a - 0.6), 64 + 5 * std::cos(a + 0.6),
                   26 + 5 * std::sin(a + 0.6), 64 + 15 * std::cos(a), 26 + 15 * std::sin(a), kGold);
    }
    c.Disc(64, 26, 6, kGold);
    return p;
}

art::Picture LandmarkMark()
{
    art::Picture p = Blank(128, 64);
    Cell c(p, 0, 0, 128, 64);
    c.Diamond(64, 32, 60, 30, kGold);
    c.Diamond(64, 32, 56, 28, kClear);
    return p;
}

art::Picture IceSheet()
{
    art::Picture p = Blank(8 * 128, 4 * 64);
    ForCells(p, 0, 0, 128, 64, 8, 32,
             [&](Cell& c, int n)
             {
                 for (int y = 0; y < 64; ++y)
                     for (int x = 0; x < 128; ++x)
                     {
                         // The reach is chosen per block of 8 x 4 pixels, from 0.85 to about 1.015
                         // of the diamond, so the rim breaks off in chunks while the inner 0.85 is
                         // always solid. A value per pixel would give only noise.
                         const double reach = 0.85 + (Hash(x / 8, y / 4, n) % 100) / 600.0;
                         if (std::abs(x + 0.5 - 64) / 64 + std::abs(y + 0.5 - 32) / 32 <= reach)
                             c.Set(x, y, Hash(x, y, n) % 9 ? kIce : kIceShade);
                     }
             });
    return p;
}

// ---- cities: cells 128 x 80, the tile centre at (64, 40).

void DrawBuilding(Cell& c, double x, double y, int w, int h, int group, int era)
{
    const Ink roof = static_cast<Ink>(kRoof0 + group);
    // x and y mark the middle of the foot, and the walls rise h pixels from there. Roofs are
    // therefore set at y - h, and DrawTown can order buildings by y alone.
    c.Rect(static_cast<int>(x) - w / 2, static_cast<int>(y) - h, w, h, era >= 3 ? kGlass : kWall);
    c.Rect(static_cast<int>(x) + w / 2 - 3, static_cast<int>(y) - h, 3, h, kStone);
    switch (group)
    {
    case 3: // domes
        c.Ellipse(x, y - h, w / 2.0, w / 3.0, roof);
        break;
    case 4: // two-tier roofs
        c.Triangle(x - w / 2.0 - 3, y - h, x + w / 2.0 + 3, y - h, x, y - h - 6, roof);
        c.Triangle(x - w / 2.0, y - h - 5, x + w / 2.0, y - h - 5, x, y - h - 11, roof);
        break;
    default:
        c.Triangle(x - w / 2.0 - 2, y - h, x + w / 2.0 + 2, y - h, x, y - h - 7, roof);
        break;
    }
}

void DrawTown(Cell& c, int level, int era, int group)
{
    // Levels 0, 1 and 2 get 3, 6 and 9 buildings, spread over 22, 30 and 38 pixels to each side.
    const int count = 3 + 3 * level;
    std::vector<std::pair<double, double>> spots;
    for (int i = 0; i < count; ++i)
    {
        const double u = (Hash(i, level, group) % 1000) / 1000.0 * 2 - 1;
        const double v = (Hash(i, era, level + 5) % 1000) / 1000.0 * 2 - 1;
        const double spread = 22 + 8 * level;
        spots.push_back({64 + u * spread * (1 - std::abs(v) * 0.5), 44 + v * spread * 0.45});
    }
    // Buildings are painted from back to front: a smaller y is further away, so nearer ones must
    // come later to overlap it. Without the sort, a rear house could stand in front of a near
    // one's roof.
    std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (std::size_t i = 0; i < spots.size(); ++i)
    {
        // The index is the one after sorting. At level 2 in era 3 this gives 21 to 25 pixels, and
        // 2 more are added in the call.
        const int h = 8 + 2 * level + 3 * era + static_cast<int>(Hash(static_cast<int>(i), era, group) % 5);
        DrawBuilding(c, spots[i].first, spots[i].second, 14 + 2 * level, h + 2, group, era);
    }
}

art::Picture CitySheet(int group)
{
    art::Picture p = Blank(3 * 128, 4 * 80);
    // Columns are the town's level and rows its era: cell 7 is level 1 in era 2.
    ForCells(p, 0, 0, 128, 80, 3, 12, [&](Cell& c, int n) { DrawTown(c, n % 3, n / 3, group); });
    return p;
}

art::Picture WalledSheet(int group)
{
    art::Picture p = Blank(128, 4 * 80);
    ForCells(p, 0, 0, 128, 80, 1, 4,
             [&](Cell& c, int era)
             {
                 // The order matters: the ring is cut out first, since clearing the middle after
                 // the town would wipe out its houses, and the towers come last so that they stand
                 // in front. Walled towns are drawn at level 0 only, one row per era.
                 c.Diamond(64, 42, 50, 25, kStone);
                 c.Diamond(64, 42, 46, 23, kClear);
                 DrawTown(c, 0, era, group);
                 DrawTowers(c, 44, 6, kStoneDark);
             });
    return p;
}

art::Picture RuinSheet()
{
    art::Picture p = Blank(3 * 128, 64);
    ForCells(p, 0, 0, 128, 64, 3, 3,
             [&](Cell& c, int n)
             {
                 for (int i = 0; i < 6; ++i)
                 {
                     const int x = 40 + static_cast<int>(Hash(i, n, 11) % 48),
                               y = 24 + static_cast<int>(Hash(i, n, 12) % 18);
                     c.Rect(x, y - 6, 6, 6 + static_cast<int>(Hash(i, n, 13) % 5),
                            i % 2 ? kRuin : kStoneDark);
                 }
             });
    return p;
}

// ---- the rules pages' art

// Goods: one 50 x 50 cell each, in the order of the sample rules' goods (wheat, cattle, fish,
// silk, spice, iron, horses); more goods repeat the designs.
void DrawGoodCell(Cell& c, int n)
{
    switch (n % 7)
    {
    case 0: // three ears of wheat
        for (int i = 0; i < 3; ++i)
        {
            const double x = 15 + 10 * i;
            c.Line(x, 44, x + (i - 1) * 3, 14, 2, kWheatDark);
            // The grains follow the leaning stalk. It runs from y 44 up to 14, and the factor
            // gives the share of the lean reached at the grain's height 16 + 6k. On the right ear
            // the lean of 3 gives 2.8 at the top grain and 1 at the lowest. Odd and even grains
            // sit 2.5 pixels to either side.
            for (int k = 0; k < 4; ++k)
                c.Ellipse(x + (i - 1) * 3 * (1 - (16 + 6 * k - 14) / 30.0) + (k % 2 ? 2.5 : -2.5), 16 + 6 * k,
                          2.5, 4, kWheat);
        }
        break;
    case 1: // a cow
        c.Ellipse(24, 26, 15, 9, kHide);
        c.Ellipse(41, 21, 6, 5, kHide);
        for (double x : {13.0, 19.0, 29.0, 35.0})
            c.Rect(static_cast<int>(x), 32, 3, 12, kHide);
        c.Disc(20, 24, 4, kHideSpot);
        c.Disc(30, 28, 3, kHideSpot);
        c.Disc(43, 20, 1, kHideSpot);
        break;
    case 2: // a fish
        c.Ellipse(22, 25, 15, 8, kFish);
        c.Ellipse(22, 28, 11, 4, kFishBelly);
        c.Triangle(36, 25, 47, 15, 47, 35, kFish);
        c.Disc(12, 23, 1.5, kOutline);
        break;
    case 3: // a bolt of silk
        c.Rect(8, 16, 34, 20, kSilk);
        for (int x = 12; x < 42; x += 8)
            c.Rect(x, 16, 3, 20, kSilkLight);
        c.Ellipse(8, 26, 4, 10, kSilkLight);
        c.Triangle(38, 36, 46, 44, 30, 44, kSilk);
        break;
    case 4: // a heap of spice
        c.Ellipse(25, 38, 20, 6, kSpice);
        c.Triangle(7, 38, 43, 38, 25, 14, kSpice);
        c.Speckle(kSpice, kSpiceLight, 4, 4);
        break;
    case 5: // lumps of iron ore
        c.Disc(17, 31, 10, kOre);
        c.Disc(33, 33, 9, kOre);
        c.Disc(25, 19, 8, kOre);
        c.Speckle(kOre, kOreLight, 5, 6);
        break;
    default: // a horse
        c.Ellipse(22, 27, 13, 7, kHorse);
        c.Line(32, 24, 39, 12, 5, kHorse);
        c.Ellipse(41, 12, 5, 3, kHorse);
        c.Line(31, 20, 37, 10, 2, kHorseDark);
        for (double x : {12.0, 17.0, 27.0, 32.0})
            c.Rect(static_cast<int>(x), 32, 3, 12, kHorse);
        c.Line(9, 24, 5, 36, 2, kHorseDark);
        break;
    }
    // Comes after the whole design, speckles included, so that one dark ring surrounds the
    // finished shape.
    c.Outline(kOutline);
}

art::Picture ResourcesStrip(int goods)
{
    art::Picture p = Blank(50 * goods, 50);
    // One row with a column per good. For no goods the loop does not run, so the division by zero
    // columns is not reached.
    ForCells(p, 0, 0, 50, 50, goods, goods, DrawGoodCell);
    return p;
}

// Units: one 33 x 33 cell each, in the order of the sample rules' unit types (settler,
// worker, warrior, archer, horseman, galley, plane). Entries 0..15 are the owner's colour
// from dark to light, which the view takes from the owner's palette.
constexpr std::uint8_t kOwner = 12, kOwnerDark = 6;

// Draws the person shared by the designs on foot. x and y mark the upper body: the head reaches 9
// pixels above it and the feet about 15 below, so y = 13 fits the 33-pixel cell.
void DrawFigure(Cell& c, double x, double y)
{
    c.Line(x - 2, y + 7, x - 3, y + 14, 2, kLeather);
    c.Line(x + 2, y + 7, x + 3, y + 14, 2, kLeather);
    c.Ellipse(x, y + 2, 4, 6, kOwner);
    c.Rect(static_cast<int>(x) - 4, static_cast<int>(y) + 4, 8, 2, kOwnerDark);
    c.Disc(x, y - 6, 3, kSkin);
}

void DrawUnitCell(Cell& c, int n)
{
    // These designs use only the two owner entries and inks from 66 up. A map ink below 64, such
    // as kWood, would change colour with the owner, which is why the shafts here are drawn in
    // kLeather.
    switch (n % 7)
    {
    case 0: // a settler with a bundle
        DrawFigure(c, 13, 13);
        c.Rect(19, 17, 9, 8, kLeather);
        c.Line(19, 17, 28, 25, 1, kOwnerDark);
        break;
    case 1: // a worker with a spade
        DrawFigure(c, 13, 13);
        c.Line(21, 6, 24, 24, 1.5, kLeather);
        c.Rect(22, 24, 5, 4, kSteel);
        break;
    case 2: // a warrior with a club
        DrawFigure(c, 14, 13);
        c.Line(20, 16, 26, 4, 2, kLeather);
        c.Disc(26, 5, 3, kLeather);
        break;
    case 3: // an archer with a bow
        DrawFigure(c, 12, 13);
        // The bow is half an ellipse, set pixel by pixel over 17 rows. Its x is 24 at the grip (k
        // = 0, 9 / 2 cut to 4) and 22 at the tips (k = 8, root of 17). 81 is larger than 64, so
        // the root stays real.
        for (int k = -8; k <= 8; ++k)
            c.Set(20 + static_cast<int>(std::sqrt(81.0 - k * k) / 2), 14 + k, kLeather);
        c.Line(20, 6, 20, 22, 1, kSail);
        break;
    case 4: // a horseman
        c.Ellipse(15, 21, 9, 5, kHorse);
        c.Line(22, 19, 27, 11, 4, kHorse);
        for (int x : {8, 12, 18, 21})
            c.Rect(x, 24, 2, 7, kHorse);
        c.Ellipse(15, 13, 3, 5, kOwner);
        c.Disc(15, 6, 2.5, kSkin);
        break;
    case 5: // a galley
        c.Triangle(2, 20, 31, 20, 25, 28, kHull);
        c.Rect(7, 20, 18, 8, kHull);
        c.Line(16, 4, 16, 20, 1.5, kLeather);
        c.Triangle(17, 5, 17, 18, 28, 17, kOwner);
        for (int x = 6; x < 26; x += 4)
            c.Line(x, 27, x - 2, 31, 1, kLeather);
        break;
    default: // a plane
        c.Ellipse(16, 16, 13, 3, kSteel);
        c.Triangle(10, 16, 20, 16, 14, 3, kOwner);
        c.Triangle(10, 16, 20, 16, 14, 29, kOwner);
        c.Triangle(2, 16, 6, 16, 3, 10, kOwnerDark);
        c.Disc(25, 15, 2, kSteelLight);
        break;
    }
    c.Outline(kOutline);
}

art::Picture UnitsStrip(int units)
{
    art::Picture p = Blank(33 * units, 33);
    // A red ramp stands in the file until the view puts the owner's palette there: kOwner (12) is
    // (214, 66, 66) and kOwnerDark (6) is (142, 42, 42). It overwrites the map inks with the same
    // numbers, so it must follow Blank. The largest value, 70 + 12 * 15 = 250, still fits a byte.
    for (int i = 0; i < 16; ++i)
        p.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(70 + 12 * i),
                                                  static_cast<std::uint8_t>(18 + 4 * i),
                                                  static_cast<std::uint8_t>(18 + 4 * i)};
    ForCells(p, 0, 0, 33, 33, units, units, DrawUnitCell);
    return p;
}

// Buildings: row n holds a 150 x 40 picture at (33, 33 + 41 n) and a 100 x 40 one at
// (183, 33 + 41 n), in the order of the sample rules' buildings (palace, barracks, granary,
// walls, temple, harbour, stable, pyramids).
void DrawBuildingArt(Cell& c, int n)
{
    const int w = c.W(), h = c.H();
    // The sky fills the whole cell, so these pictures have no transparent pixels, unlike the goods
    // and units, and need no outline.
    c.Rect(0, 0, w, h, kSky);
    c.Rect(0, h - 6, w, 6, kGrass);
    // Widths are shares of w and heights are plain pixels, since the same design is painted 150
    // and 100 pixels wide but 40 high both times. base is the top of the grass, 34.
    const double mid = w / 2.0, base = h - 6;
    switch (n % 8)
    {
    case 0: // a palace under a golden dome
        c.Rect(static_cast<int>(mid - w * 0.35), static_cast<int>(base) - 16, static_cast<int>(w * 0.7), 16,
               kMarble);
        for (double x = mid - w * 0.3; x < mid + w * 0.3; x += w * 0.08)
            c.Rect(static_cast<int>(x), static_cast<int>(base) - 14, 2, 14, kMarbleDark);
        c.Ellipse(mid, base - 16, w * 0.12, 12, kGold);
        break;
    case 1: // barracks: a long hall with a flag
        c.Rect(static_cast<int>(mid - w * 0.4), static_cast<int>(base) - 14, static_cast<int>(w * 0.8), 14,
               kStone);
        c.Rect(static_cast<int>(mid - w * 0.42), static_cast<int>(base) - 18, static_cast<int>(w * 0.84), 4,
               kRoof0);
        c.Line(mid, base - 18, mid, 3, 1, kWood);
        c.Rect(static_cast<int>(mid) + 1, 3, 10, 6, kFlag);
        break;
    case 2: // a granary: two silos
        for (double x : {mid - w * 0.14, mid + w * 0.14})
        {
            c.Rect(static_cast<int>(x - w * 0.1), static_cast<int>(base) - 22, static_cast<int>(w * 0.2), 22,
                   kWood);
            c.Ellipse(x, base - 22, w * 0.1, 6, kWheat);
        }
        break;
    case 3: // city walls with towers
        c.Rect(0, static_cast<int>(base) - 14, w, 14, kStone);
        for (int x = 0; x < w; x += 8)
            c.Rect(x, static_cast<int>(base) - 18, 4, 4, kStone);
        for (double x : {w * 0.15, w * 0.85})
            c.Rect(static_cast<int>(x) - 6, static_cast<int>(base) - 26, 12, 26, kStoneDark);
        break;
    case 4: // a temple: columns under a pediment
        c.Rect(static_cast<int>(mid - w * 0.3), static_cast<int>(base) - 4, static_cast<int>(w * 0.6), 4,
               kMarbleDark);
        for (double x = mid - w * 0.26; x <= mid + w * 0.25; x += w * 0.1)
            c.Rect(static_cast<int>(x), static_cast<int>(base) - 20, 3, 16, kMarble);
        c.Triangle(mid - w * 0.32, base - 20, mid + w * 0.32, base - 20, mid, base - 32, kMarble);
        break;
    case 5: // a harbour: water, a pier and a crane
        // Starts 2 pixels above the grass and reaches the bottom of the cell, so the water
        // replaces the ground completely.
        c.Rect(0, static_cast<int>(base) - 2, w, 8, kSea);
        c.Rect(static_cast<int>(mid - w * 0.3), static_cast<int>(base) - 6, static_cast<int>(w * 0.6), 4,
               kWood);
        c.Line(mid + w * 0.2, base - 6, mid + w * 0.2, 6, 2, kWood);
        c.Line(mid + w * 0.2, 6, mid - w * 0.05, 10, 2, kWood);
        c.Rect(static_cast<int>(mid - w * 0.25), static_cast<int>(base) - 14, 16, 8, kHull);
        break;
    case 6: // a stable: a red barn
        c.Rect(static_cast<int>(mid - w * 0.25), static_cast<int>(base) - 18, static_cast<int>(w * 0.5), 18,
               kRoof4);
        c.Triangle(mid - w * 0.28, base - 18, mid + w * 0.28, base - 18, mid, base - 30, kRoof4);
        c.Rect(static_cast<int>(mid) - 5, static_cast<int>(base) - 12, 10, 12, kWood);
        break;
    default: // pyramids
        c.Triangle(mid - w * 0.35, base, mid + w * 0.2, base, mid - w * 0.07, base - 30, kDesert);
        // The right side of the large pyramid is painted again in the darker ink, from the same
        // tip, as its shaded face.
        c.Triangle(mid - w * 0.07, base, mid + w * 0.2, base, mid - w * 0.07, base - 30, kDesertDark);
        c.Triangle(mid + w * 0.1, base, mid + w * 0.4, base, mid + w * 0.25, base - 16, kDesert);
        break;
    }
}

art::Picture BuildingsSheet(int buildings)
{
    // Leaves 33 pixels free at the top and left. Rows are 41 apart for pictures 40 high, so one
    // transparent line parts them: with 8 buildings the sheet is 361 high and the last picture
    // covers rows 320 to 359.
    art::Picture p = Blank(183 + 100, 33 + 41 * buildings);
    for (int n = 0; n < buildings; ++n)
    {
        Cell large(p, 33, 33 + 41 * n, 150, 40), small(p, 183, 33 + 41 * n, 100, 40);
        DrawBuildingArt(large, n);
        DrawBuildingArt(small, n);
    }
    return p;
}

// Stops at the first sheet that cannot be written and returns false; sheets stored before it stay
// on disk. error may be null and is left alone on success.
bool WriteSheets(const std::filesystem::path& installFolder, const std::vector<ArtSheet>& sheets,
                 std::string* error)
{
    for (const ArtSheet& sheet : sheets)
    {
        std::string relative = sheet.name;
        // The names use backslashes, which only Windows takes as separators. Forward slashes work
        // everywhere, so the folders are split correctly on each platform.
        std::replace(relative.begin(), relative.end(), '\\', '/');
        const std::filesystem::path path = installFolder / relative;
        std::error_code ec;
        // The result in ec is not looked at, and the overload with ec keeps a failure here from
        // throwing. Folders that exist already are no error, and success is judged by the write
        // that follows.
        std::filesystem::create_directories(path.parent_path(), ec);
        if (!art::WriteFile(path.string(), art::WritePcx(sheet.picture)))
        {
            if (error)
                *error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}
} // namespace

std::vector<ArtSheet> MakeMapArt()
{
    const std::string t = "Art\\Terrain\\";
    const std::string c = "Art\\Cities\\";
    std::vector<ArtSheet> s;
    // The position of a name is the sheet number given to TerrainSheet. Names 0 to 6 must keep the
    // order of the rows in kDigits, and 7 and 8 are the plain sea and ocean sheets.
    static const char* const kBase[9] = {"xtgc", "xpgc", "xdgc", "xdpc", "xdgp",
                                         "xggc", "wCSO", "wSSS", "wOOO"};
    for (int i = 0; i < 9; ++i)
        s.push_back({t + kBase[i] + ".pcx", TerrainSheet(i, false)});
    for (int i = 0; i < 9; ++i)
        s.push_back({t + "l" + kBase[i] + ".pcx", TerrainSheet(i, true)});
    s.push_back({t + "polarICEcaps-final.pcx", IceSheet()});
    s.push_back({t + "LMhills.pcx", HillsSheet(Cover::None, true)});
    s.push_back({t + "xhills.pcx", HillsSheet(Cover::None, false)});
    s.push_back({t + "hill forests.pcx", HillsSheet(Cover::Forest, false)});
    s.push_back({t + "hill jungle.pcx", HillsSheet(Cover::Jungle, false)});
    s.push_back({t + "floodplains.pcx", EdgeSheet(18, kFlood, kPlains, false)});
    s.push_back({t + "deltaRivers.pcx", EdgeSheet(8, kRiver, kRiverLight, false)});
    s.push_back({t + "mtnRivers.pcx", EdgeSheet(5, kRiver, kRiverLight, false)});
    // The one edge sheet with foam: the white disc is also painted in cell 0, over the small pool.
    s.push_back({t + "waterfalls.pcx", EdgeSheet(6, kRiver, kWhite, true)});
    s.push_back({t + "irrigation DESETT.pcx", IrrigationSheet(kDesertDark)});
    s.push_back({t + "irrigation PLAINS.pcx", IrrigationSheet(kPlainsDark)});
    s.push_back({t + "irrigation.pcx", IrrigationSheet(kGrassDark)});
    s.push_back({t + "irrigation TUNDRA.pcx", IrrigationSheet(kTundraDark)});
    s.push_back({t + "LMMountains.pcx", PeakSheet(Cover::None, false, true)});
    s.push_back({t + "Mountains.pcx", PeakSheet(Cover::None, false, false)});
    s.push_back({t + "mountain forests.pcx", PeakSheet(Cover::Forest, false, false)});
    s.push_back({t + "mountain jungles.pcx", PeakSheet(Cover::Jungle, false, false)});
    s.push_back({t + "Mountains-snow.pcx", PeakSheet(Cover::Snow, false, false)});
    s.push_back({t + "Volcanos.pcx", PeakSheet(Cover::None, true, false)});
    s.push_back({t + "volcanos forests.pcx", PeakSheet(Cover::Forest, true, false)});
    s.push_back({t + "volcanos jungles.pcx", PeakSheet(Cover::Jungle, true, false)});
    s.push_back({t + "Volcanos-snow.pcx", PeakSheet(Cover::Snow, true, false)});
    s.push_back({t + "roads.pcx", RoadSheet(false)});
    s.push_back({t + "railroads.pcx", RoadSheet(true)});
    s.push_back({t + "Territory.pcx", TerritorySheet()});
    s.push_back(
        {t + "LMForests.pcx",
         PlantSheet(768, 528, Tint::Landmark,
                    {{Plant::ForestLarge, 0, 4}, {Plant::ForestSmall, 176, 6}, {Plant::Pine, 352, 4}})});
    s.push_back({t + "grassland forests.pcx", PlantSheet(768, 880, Tint::Normal,
                                                         {{Plant::JungleLarge, 0, 4},
                                                          {Plant::JungleSmall, 176, 6},
                                                          {Plant::ForestLarge, 352, 4},
                                                          {Plant::ForestSmall, 528, 5},
                                                          {Plant::Pine, 704, 6}})});
    s.push_back({t + "marsh.pcx", PlantSheet(640, 352, Tint::Normal,
                                             {{Plant::MarshLarge, 0, 4}, {Plant::MarshSmall, 176, 5}})});
    // Both sheets have no jungle, so their first 352 rows stay transparent. The forest bands then
    // start at the same heights as in the grassland sheet.
    for (auto [name, tint] :
         {std::pair{"plains forests.pcx", Tint::Plains}, {"tundra forests.pcx", Tint::Tundra}})
        s.push_back({t + name, PlantSheet(768, 880, tint,
                                          {{Plant::ForestLarge, 352, 4},
                                           {Plant::ForestSmall, 528, 5},
                                           {Plant::Pine, 704, 6}})});
    s.push_back({t + "landmark_terrain.pcx", LandmarkMark()});
    s.push_back({t + "tnt.pcx", DetailSheet()});
    s.push_back({t + "goodyhuts.pcx", GoodyHutSheet()});
    s.push_back({t + "TerrainBuildings.pcx", BuildingSheet()});
    s.push_back({t + "x_airfields and detect.pcx", AirfieldSheet()});
    s.push_back({t + "pollution.pcx", BlotSheet(kSmog, false)});
    s.push_back({t + "craters.pcx", BlotSheet(kCrater, true)});
    s.push_back({t + "EditFog.pcx", FogSheet()});
    s.push_back({t + "StartLoc.pcx", FlagPicture()});
    s.push_back({t + "x_victory.pcx", VictoryPicture()});
    // The position is the culture group given to DrawBuilding, which picks the roof by it: group 3
    // gets domes and group 4 two-tier roofs. Reordering the names would swap the building styles
    // between files.
    static const char* const kGroups[5] = {"AMER", "EURO", "ROMAN", "MIDEAST", "ASIAN"};
    for (int g = 0; g < 5; ++g)
        s.push_back({c + "r" + kGroups[g] + ".PCX", CitySheet(g)});
    for (int g = 0; g < 5; ++g)
        s.push_back({c + kGroups[g] + "WALL.PCX", WalledSheet(g)});
    s.push_back({c + "DESTROY.PCX", RuinSheet()});
    return s;
}

// The counts only set how many cells each sheet gets. Goods and units repeat after 7 designs and
// buildings after 8, so 400 unit types still fill the strip, 33 pixels each.
std::vector<ArtSheet> MakeRulesArt(int goods, int units, int buildings)
{
    // The buildings sheet is written in other letter case than the page asks for it.
    return {{"Art\\resources.pcx", ResourcesStrip(goods)},
            {"Art\\Units\\units_32.pcx", UnitsStrip(units)},
            {"Art\\City Screen\\buildings-large.pcx", BuildingsSheet(buildings)}};
}

bool WriteMapArt(const std::filesystem::path& installFolder, std::string* error)
{
    // All sheets are painted in memory before the first file is written, since the argument is
    // evaluated before the call.
    return WriteSheets(installFolder, MakeMapArt(), error);
}

bool WriteRulesArt(const std::filesystem::path& installFolder, int goods, int units, int buildings,
                   std::string* error)
{
    return WriteSheets(installFolder, MakeRulesArt(goods, units, buildings), error);
}
} // namespace sample
