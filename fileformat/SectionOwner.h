#pragma once
// What the file loader and writer require of each section owner (rules sheet, map, scenario data).
#include "ByteStream.h"
#include "SectionMask.h"

#include <cstdint>
#include <functional>

class CVersionRecord;

class ISectionOwner
{
public:
    virtual ~ISectionOwner() = default;
    // Writes the owner's selected sections in its fixed order, each as tag, count, records.
    virtual void WriteSections(CByteStream& file, const SectionMask& mask) = 0;
    // Reads the owner's sections while the next tag is its own and selected, setting their
    // loaded bits. Returns 1 when no tag can be read (end of file), else 0 with the stream at
    // the start of the next section. A section the owner cannot read returns 2: the load ends.
    virtual int ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord& version) = 0;
    // Clears the loaded bits selected by the mask.
    virtual void ClearLoadedBits(const SectionMask& mask) = 0;
    // The owner's loaded bits (its slot of a mask).
    virtual std::uint32_t GetLoadedBits() const = 0;
};

// The read loop every owner shares: while the next tag is one that readOne takes (it returns
// false for a tag that is not the owner's or not selected, without moving), go on.
// Returns 1 at the end of the file, 0 when the next section belongs to somebody else, and
// 2 when readOne reported a section that cannot be read (readOne sets *failed).
int ReadOwnedSections(CByteStream& file, const std::function<bool(std::uint32_t tag, bool* failed)>& readOne);
