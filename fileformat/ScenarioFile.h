#pragma once
// The scenario file container: magic, the version record, then the sections of the three
// owners (rules, map, scenario data), each owner reading and writing its own.
#include "ByteStream.h"
#include "SectionMask.h"
#include "SectionOwner.h"
#include "VersionRecord.h"

#include <cstdint>

struct SectionOwners
{
    ISectionOwner* rules = nullptr;
    ISectionOwner* map = nullptr;
    ISectionOwner* scenario = nullptr;
};

enum class SectionLoadResult
{
    Ok,         // read to the end of the file
    BadMagic,   // neither "QRB " nor "QRBK"
    BadVersion, // a VER# section with a major version outside 2..12
    Unreadable, // a section that its reader cannot get past (a flavor table of another version)
};

// Writes "QRBK", the VER# section (stamped 12.06 in memory first) and each owner whose mask
// is non-zero, in the order rules, map, scenario.
void WriteScenarioFile(CByteStream& file, const SectionMask& mask, const SectionOwners& owners,
                       CVersionRecord& version);

// Checks the magic and reads pass by pass: VER# into version, then each owner whose mask is
// non-zero; a section nobody takes is skipped. Sections read before a failure stay loaded.
// Afterwards file.IsIncomplete() tells whether the file ended early: a section, record or
// tag was cut short (the parts before the cut are loaded, the rest keeps its defaults).
SectionLoadResult ReadScenarioFile(CByteStream& file, const SectionMask& mask, const SectionOwners& owners,
                                   CVersionRecord& version);

// VER#: tag, count (not used: exactly one record follows), the record after a reset.
void ReadVersionSection(CByteStream& file, CVersionRecord& version);

// Skips the section at the position when nothing was read since marker; CULT of files below
// 4.0 carries 8 more bytes; FLAV is read into a temporary table. Returns the new marker.
// unreadable is set when a FLAV section cannot be read.
std::uint64_t SkipSection(std::uint64_t marker, CByteStream& file, const CVersionRecord& version,
                          bool* unreadable = nullptr);
