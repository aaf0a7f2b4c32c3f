// Opens arbitrary bytes as a scenario file through the document: the container, every section
// owner, the defaults after reading and, for a file that fails to open, the restore of the
// document that was open before. A failed open must leave that document as it was, section
// for section; an open that works is saved and reopened.
#include "AppContext.h"
#include "ScenarioFixture.h"
#include "TempFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

struct Base
{
    std::string folder, basePath, inputPath, savedPath;
    CVornEditDoc doc;
    std::vector<std::uint8_t> sections;
    std::string title;
    BOOL flags[3] = {};
    BYTE dirty = 0;
    bool modified = false;

    Base()
    {
        folder = sys::MakePrivateFolder(sys::TempFolder(), sys::OwnedPrefix("vornedit-fuzz-doc-"));
        if (folder.empty())
            std::abort();
        const std::string zarrow = folder + "/Zarrow";
        std::error_code ec;
        std::filesystem::create_directories(zarrow + "/scenarios", ec);
        if (ec)
            std::abort();
        const std::vector<std::uint8_t> rules = MakeScenarioRulesFile();
        if (!WriteFile(zarrow + "/zarrow.qrz", rules.data(), rules.size()))
            std::abort();
        AppContext().m_strZarrowPath = zarrow;
        basePath = folder + "/base.qrz";
        inputPath = folder + "/input.qrz";
        savedPath = folder + "/saved.qrz";
        BuildSampleScenario(doc);
        SectionMask all;
        if (!doc.SaveFile(basePath, all, FALSE))
            std::abort();
        OpenBase();
        if (doc.GetMap().m_cities.empty() || doc.GetMap().m_unitStacks.empty() || doc.GetMap().m_colonies.empty())
            std::abort(); // the base must hold what a restore can lose
    }
    ~Base() { sys::RemoveFolderTree(folder); }

    void OpenBase()
    {
        if (!doc.OnOpenDocument(basePath))
            std::abort();
        doc.SetSectionDirty(DIRTY_SCENARIO); // a base with unsaved changes
        sections = DumpDocument(doc);
        title = doc.GetTitle();
        flags[0] = doc.m_bDefaultRules;
        flags[1] = doc.m_bDefaultMap;
        flags[2] = doc.m_bCustomPlayers;
        dirty = doc.m_nDirtySections;
        modified = doc.IsModified();
    }

    bool Unchanged()
    {
        return DumpDocument(doc) == sections && doc.GetTitle() == title && doc.m_bDefaultRules == flags[0] &&
               doc.m_bDefaultMap == flags[1] && doc.m_bCustomPlayers == flags[2] &&
               doc.m_nDirtySections == dirty && (doc.IsModified() != FALSE) == modified &&
               doc.GetPathName() == basePath;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Base base;
    if (!WriteFile(base.inputPath, data, size))
        return 0;
    if (!base.doc.OnOpenDocument(base.inputPath))
    {
        if (!base.Unchanged())
        {
            std::fprintf(stderr, "a failed open changed the document\n");
            std::abort();
        }
        return 0;
    }
    // What opened saves and reopens (plain: compression has a target of its own).
    SectionMask all;
    if (base.doc.SaveFile(base.savedPath, all, FALSE))
    {
        CVornEditDoc& doc = base.doc;
        if (!doc.OnOpenDocument(base.savedPath))
        {
            std::fprintf(stderr, "a saved file does not open again\n");
            std::abort();
        }
    }
    base.OpenBase();
    return 0;
}
