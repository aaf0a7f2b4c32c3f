#pragma once
// The wrapper between the scenario file reader and writer and the implode / explode library.
// Work files are unique temporary files: compression works beside the target (so that the
// result can be renamed over it), decompression in the system's temporary folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace compress
{
// Result of a file that cannot be opened or a work file that cannot be made.
constexpr unsigned kOpenFailed = 6;
// Decompressed data above this size is not taken for a scenario file: the largest scenario
// within the editor's limits is a small fraction of it.
constexpr std::size_t kMaxExplodedSize = std::size_t(64) << 20;

// implode in binary mode with the 4096-byte dictionary; 0 on success.
unsigned ImplodeBuffer(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);
// explode; 0 on success, non-zero for data that is not in the format, corrupt, or larger
// than maxSize when exploded.
unsigned ExplodeBuffer(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out,
                       std::size_t maxSize = kMaxExplodedSize);
} // namespace compress

// Implodes source into a work file beside the target (source when target is null), then
// renames it over the target. On any failure the target is left as it was, the work file is
// removed and a non-zero code is returned. workName receives the work file's name.
unsigned CompressFile(std::string& workName, const std::string& source, const std::string* target = nullptr);

// Explodes source into a work file. Returns the name to read: the source itself when it is not
// in the implode format, explodes beyond kMaxExplodedSize (nothing is written then; read as it
// is, the source fails the magic test) or anything fails; else the work file (target null) or
// the target, after the work file was renamed to it.
std::string DecompressFile(std::string& workName, const std::string& source, const std::string* target = nullptr);

// Removes the named file when the name is not empty and the file exists; empties the name.
void DeleteIfExists(std::string& name);
