// Writes the rules sections of the sample game's two default rules files, after a
// version-selector byte (see fuzz_rules), into the folder argv[1]: whole, and cut short.
#include "SampleGame.h"
#include "SeedFile.h"

#include <string>

namespace
{
// The sections after the magic and the version record.
std::string SectionsOf(const sample::Bytes& file)
{
    CByteStream s(file);
    std::uint32_t magic = 0, tag = 0, count = 0, length = 0;
    if (!s.ReadU32(magic) || !s.ReadU32(tag) || !s.ReadU32(count) || !s.ReadU32(length) || !s.Skip(length))
        return {};
    return std::string(file.begin() + static_cast<long>(s.Tell()), file.end());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string dir = argv[1];
    for (int fantasy = 0; fantasy < 2; ++fantasy)
    {
        const std::string sections = SectionsOf(sample::MakeRulesFile(fantasy != 0));
        const std::string name = dir + (fantasy ? "/fantasy" : "/historic");
        WriteSeed(name + ".rules", std::string(1, '\0') + sections);
        WriteSeed(name + "-old.rules", std::string(1, '\x0e') + sections);
        WriteSeed(name + "-cut.rules", std::string(1, '\0') + sections.substr(0, sections.size() / 3));
    }
    return 0;
}
