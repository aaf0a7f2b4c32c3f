/*
 * Walks a scenario file section by section and lets up to three owners take the sections they
 * know. Loading runs in passes: each pass offers the current position to the owners in turn, and
 * SkipSection steps over a section only when a pass has moved nothing. The marker carries that
 * information from pass to pass, as the position where the stream stood when the last pass ended.
 * Sections can therefore come in another order than the one WriteScenarioFile uses.
 */
#include "ScenarioFile.h"

#include "FlavorTable.h"
#include "Record.h"
#include "Tag.h"

#include <algorithm>
#include <vector>

void WriteScenarioFile(CByteStream& file, const SectionMask& mask, const SectionOwners& owners,
                       CVersionRecord& version)
{
    file.WriteU32(tag::MAGIC_QRBK);
    WriteSectionHeader(file, tag::VERS, 1);
    version.StampCurrent();
    version.Write(file);
    if (mask.Rules() && owners.rules)
        owners.rules->WriteSections(file, mask);
    if (mask.Map() && owners.map)
        owners.map->WriteSections(file, mask);
    if (mask.Scenario() && owners.scenario)
        owners.scenario->WriteSections(file, mask);
}

void ReadVersionSection(CByteStream& file, CVersionRecord& version)
{
    std::uint32_t t = 0;
    std::int32_t count = 0;
    file.ReadU32(t);
    file.ReadI32(count);
    version.Reset();
    version.Read(file);
}

std::uint64_t SkipSection(std::uint64_t marker, CByteStream& file, const CVersionRecord& version,
                          bool* unreadable)
{
    // Somebody read on since marker, so the section here may belong to an owner asked earlier in
    // the pass. It is left for the next pass, with this position as the new marker.
    if (file.Tell() != marker)
        return file.Tell();
    std::uint32_t t = 0;
    if (!file.ReadU32(t))
        return file.Tell();
    if (t == tag::FLAV)
    {
        // The table is read only to find where the section ends, then dropped.
        CFlavorTable flavors;
        if (!flavors.Read(file) && unreadable)
            *unreadable = true;
        return file.Tell();
    }
    if (t == tag::CULT && version.FileVersion() < FileVersion(4, 0))
        file.Skip(8);
    std::int32_t count = 0;
    if (!file.ReadI32(count))
    {
        file.MarkIncomplete();
        return file.Tell();
    }
    // Each record takes at least its length word, so a count beyond that ends at the end of
    // the file (which marks the stream incomplete).
    SkipRecords(file, count);
    return file.Tell();
}

SectionLoadResult ReadScenarioFile(CByteStream& file, const SectionMask& mask, const SectionOwners& owners,
                                   CVersionRecord& version)
{
    // The flag must describe this load alone, not an earlier use of the stream.
    file.ClearIncomplete();
    std::uint32_t magic = 0;
    if (!file.ReadU32(magic) || (magic != tag::MAGIC_QRB && magic != tag::MAGIC_QRBK))
        return SectionLoadResult::BadMagic;

    std::uint64_t marker = file.Tell();
    // An owner that is absent or has an empty mask becomes null and is passed over in each pass.
    ISectionOwner* order[3] = {mask.Rules() ? owners.rules : nullptr, mask.Map() ? owners.map : nullptr,
                               mask.Scenario() ? owners.scenario : nullptr};
    // Tags that a whole pass offered to every owner without a taker: an owner takes a tag by
    // the tag and the mask alone, so the next such section is skipped without another pass.
    constexpr std::size_t kUnclaimedKept = 64;
    std::vector<std::uint32_t> unclaimed;
    for (;;)
    {
        std::uint32_t t = 0;
        if (!file.PeekU32(t))
        {
            if (!file.AtEnd()) // a tag cut short
                file.MarkIncomplete();
            return SectionLoadResult::Ok;
        }
        if (t == tag::VERS)
        {
            ReadVersionSection(file, version);
            // The unsigned subtraction tests both ends at once: 2 gives 0 and 12 gives 10, which
            // pass, while 13 gives 11 and 1 wraps to 0xFFFFFFFF, which fail.
            if (static_cast<std::uint32_t>(version.m_nMajor) - 2u > 10u)
                return SectionLoadResult::BadVersion;
            // The marker stays behind the position here, so the next pass cannot skip; if it takes
            // nothing, it just moves the marker up.
            continue;
        }
        bool unreadable = false;
        if (std::find(unclaimed.begin(), unclaimed.end(), t) != unclaimed.end())
        {
            // The current position serves as marker, which makes SkipSection skip at once.
            marker = SkipSection(file.Tell(), file, version, &unreadable);
            if (unreadable)
                return SectionLoadResult::Unreadable;
            continue;
        }
        for (ISectionOwner* owner : order)
        {
            if (!owner)
                continue;
            int r = owner->ReadSections(file, mask, version);
            if (r == 2)
                return SectionLoadResult::Unreadable;
            if (r != 0)
            {
                if (!file.AtEnd()) // a tag cut short
                    file.MarkIncomplete();
                return SectionLoadResult::Ok;
            }
        }
        // Once the list is full, further unknown tags are still skipped, but each costs a whole
        // pass.
        if (file.Tell() == marker && unclaimed.size() < kUnclaimedKept && file.PeekU32(t))
            unclaimed.push_back(t);
        marker = SkipSection(marker, file, version, &unreadable);
        if (unreadable)
            return SectionLoadResult::Unreadable;
    }
}
