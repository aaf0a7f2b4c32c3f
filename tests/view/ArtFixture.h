#pragma once
// A folder of synthetic art holding every file of the map view's art set, written with
// lower-case names (the art set asks for the game's mixed-case ones). Each file is a sheet of
// the art writer whose colours tell the file, the cell and the pixel apart.
#include "ArtSet.h"
#include "ArtWriter.h"
#include "DC.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>

namespace artfix
{
// How a file is written: a grid of cells of the writer (not necessarily the art set's grid).
struct FileDef
{
    std::string name; // game-relative, as the art set asks for it
    int cellWidth, cellHeight, columns, rows;
};

inline const std::vector<FileDef>& Files()
{
    static const std::vector<FileDef> files = []
    {
        std::vector<FileDef> f;
        const std::string t = "Art\\Terrain\\";
        const std::string c = "Art\\Cities\\";
        for (const char* n : {"xtgc", "xpgc", "xdgc", "xdpc", "xdgp", "xggc", "wCSO", "wSSS", "wOOO"})
        {
            f.push_back({t + n + ".pcx", 128, 64, 9, 9});
            f.push_back({t + "l" + n + ".pcx", 128, 64, 9, 9});
        }
        f.push_back({t + "polarICEcaps-final.pcx", 128, 64, 8, 4});
        for (const char* n : {"LMhills", "xhills", "hill forests", "hill jungle"})
            f.push_back({t + n + ".pcx", 128, 72, 4, 4});
        for (const char* n : {"floodplains", "deltaRivers", "mtnRivers", "waterfalls", "irrigation DESETT",
                              "irrigation PLAINS", "irrigation", "irrigation TUNDRA"})
            f.push_back({t + n + ".pcx", 128, 64, 4, 4});
        for (const char* n :
             {"LMMountains", "Mountains", "mountain forests", "mountain jungles", "Mountains-snow",
              "Volcanos", "volcanos forests", "volcanos jungles", "Volcanos-snow"})
            f.push_back({t + n + ".pcx", 128, 88, 4, 4});
        f.push_back({t + "roads.pcx", 128, 64, 16, 16});
        f.push_back({t + "railroads.pcx", 128, 64, 16, 17});
        f.push_back({t + "Territory.pcx", 128, 72, 2, 4});
        f.push_back({t + "LMForests.pcx", 128, 88, 6, 6});
        f.push_back({t + "grassland forests.pcx", 128, 88, 6, 10});
        f.push_back({t + "marsh.pcx", 128, 88, 5, 4});
        f.push_back({t + "plains forests.pcx", 128, 88, 6, 10});
        f.push_back({t + "tundra forests.pcx", 128, 88, 6, 10});
        f.push_back({t + "landmark_terrain.pcx", 128, 64, 1, 1});
        f.push_back({t + "tnt.pcx", 128, 64, 3, 6});
        f.push_back({t + "goodyhuts.pcx", 128, 64, 3, 3});
        f.push_back({t + "TerrainBuildings.pcx", 128, 64, 4, 4});
        f.push_back({t + "x_airfields and detect.pcx", 128, 64, 3, 5});
        f.push_back({t + "pollution.pcx", 128, 64, 5, 5});
        f.push_back({t + "craters.pcx", 128, 64, 5, 5});
        f.push_back({t + "EditFog.pcx", 128, 64, 1, 1});
        f.push_back({t + "StartLoc.pcx", 40, 50, 1, 1});
        f.push_back({t + "x_victory.pcx", 60, 30, 1, 1});
        for (const char* g : {"AMER", "EURO", "ROMAN", "MIDEAST", "ASIAN"})
            f.push_back({c + "r" + g + ".PCX", 160, 120, 3, 4});
        for (const char* g : {"AMER", "EURO", "ROMAN", "MIDEAST", "ASIAN"})
            f.push_back({c + g + "WALL.PCX", 100, 80, 1, 4});
        f.push_back({c + "DESTROY.PCX", 96, 48, 3, 1});
        return f;
    }();
    return files;
}

// The writer's sheet number of a file: its position in Files().
inline int SheetOf(const std::string& name)
{
    const auto& f = Files();
    for (std::size_t i = 0; i < f.size(); ++i)
        if (f[i].name == name)
            return static_cast<int>(i);
    ADD_FAILURE() << "no fixture file " << name;
    return 0;
}

inline art::Picture PictureOf(const std::string& name)
{
    const FileDef& d = Files()[static_cast<std::size_t>(SheetOf(name))];
    return art::MakeSheet(SheetOf(name), d.cellWidth, d.cellHeight, d.columns, d.rows);
}

inline std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return s;
}

inline std::string Native(const std::string& windowsPath)
{
    std::string s = windowsPath;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// Writes every file below root, in lower case.
inline void WriteAll(const std::string& root)
{
    for (const FileDef& d : Files())
    {
        const std::filesystem::path p = std::filesystem::path(root) / Lower(Native(d.name));
        std::filesystem::create_directories(p.parent_path());
        ASSERT_TRUE(
            art::WriteSheetPcx(p.string(), SheetOf(d.name), d.cellWidth, d.cellHeight, d.columns, d.rows))
            << p;
    }
}

inline ArtSet::Resolver FolderResolver(const std::string& root)
{
    return [root](const std::string& relative) { return root + "\\" + relative; };
}

constexpr COLORREF kSentinel = RGB(1, 200, 3);

// A 32-bit back buffer filled with a colour that no sheet uses.
struct Back
{
    Back(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(nullptr, w, h);
        dc.SelectObject(&bitmap);
        Clear();
    }
    void Clear() { dc.FillSolidRect(0, 0, Width(), Height(), kSentinel); }
    int Width() const { return bitmap.GetSafeHandle()->Width(); }
    int Height() const { return bitmap.GetSafeHandle()->Height(); }
    DWORD At(int x, int y) const { return bitmap.GetSafeHandle()->PixelRgb(x, y); }
    CBitmap bitmap;
    CDC dc;
};

inline DWORD Rgb(const art::Rgb& c)
{
    return (DWORD(c.r) << 16) | (DWORD(c.g) << 8) | c.b;
}
inline DWORD SentinelRgb()
{
    return ColorrefToRgb(kSentinel);
}

// The colour a drawn pixel of palette index i shows; the default is the picture's own.
using ColourOf = std::function<DWORD(int index)>;

// The back buffer shows exactly the source rectangle (sx, sy, w, h) of the picture at (dx, dy)
// (index 255 transparent) and the sentinel everywhere else.
inline testing::AssertionResult ShowsOnly(const Back& back, const art::Picture& pic, int sx, int sy, int w,
                                          int h, int dx, int dy, const ColourOf& colourOf = nullptr)
{
    int drawn = 0;
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x)
        {
            DWORD expected = SentinelRgb();
            const int px = sx + x - dx, py = sy + y - dy;
            if (x >= dx && x < dx + w && y >= dy && y < dy + h && px >= 0 && py >= 0 && px < pic.width &&
                py < pic.height && pic.At(px, py) != 255)
                expected = colourOf ? colourOf(pic.At(px, py)) : Rgb(pic.ColourAt(px, py));
            if (back.At(x, y) != expected)
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                   << back.At(x, y) << ", expected " << expected;
            drawn += expected != SentinelRgb();
        }
    if (drawn == 0 && w > 0 && h > 0)
        return testing::AssertionFailure() << "the expected rectangle shows nothing";
    return testing::AssertionSuccess();
}

// Nothing was drawn.
inline testing::AssertionResult Untouched(const Back& back)
{
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x)
            if (back.At(x, y) != SentinelRgb())
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") was drawn";
    return testing::AssertionSuccess();
}
} // namespace artfix
