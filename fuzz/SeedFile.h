/*
 * Writes a string's bytes to a path and reports success.
 */
#pragma once
// Writes one seed file.
#include <cstdio>
#include <string>

inline bool WriteSeed(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first, so the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}
