#pragma once
// The map art of the sample game: every terrain, overlay and city sheet the map view loads,
// drawn here with plain shapes and colours of our own in the sheets' cell layouts.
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

// Writes them below the install folder; false with a reason on failure.
bool WriteMapArt(const std::filesystem::path& installFolder, std::string* error = nullptr);
} // namespace sample
