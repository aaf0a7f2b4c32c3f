#pragma once
// The art of the sample game: every terrain, overlay and city sheet the map view loads, and
// the pictures of the goods, units and buildings pages, drawn here with plain shapes and
// colours of our own in the sheets' cell layouts.
#include "ArtWriter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sample
{
struct ArtSheet
{
    std::string name; // game-relative, "Art\\Terrain\\xtgc.pcx"
    art::Picture picture;
};

// Every sheet, in the order the view loads them.
std::vector<ArtSheet> MakeMapArt();

// The resources strip (one 50 x 50 cell per good), the unit strip (one 33 x 33 cell per unit
// icon) and the large buildings sheet (one row of two pictures per building).
std::vector<ArtSheet> MakeRulesArt(int goods, int units, int buildings);

// Write them below the install folder; false with a reason on failure.
bool WriteMapArt(const std::filesystem::path& installFolder, std::string* error = nullptr);
bool WriteRulesArt(const std::filesystem::path& installFolder, int goods, int units, int buildings,
                   std::string* error = nullptr);
} // namespace sample
