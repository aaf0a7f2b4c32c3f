/*
 * Turns one race between its in-memory fields and a length-framed record. Write and Read walk the
 * same field sequence, so a change of order or width in one needs the same change in the other.
 * Read leaves fields the body does not reach untouched, then brings a version 0 record up to the
 * current layout. CopyFrom normalises texts that Read keeps raw.
 */
#include "RaceRecord.h"

#include <algorithm>

namespace
{
using Int = std::int32_t CRaceRecord::*;

// The table order is the order on disk, for ReadMembers and WriteMembers alike; moving an entry
// changes the format.
constexpr Int kPersonalityFields[] = {
    &CRaceRecord::m_cultureGroup,        &CRaceRecord::m_leaderGender,  &CRaceRecord::m_nounGender,
    &CRaceRecord::m_aggression,          &CRaceRecord::m_raceNumber,    &CRaceRecord::m_shunnedGovernment,
    &CRaceRecord::m_favouriteGovernment, &CRaceRecord::m_defaultColour, &CRaceRecord::m_alternateColour,
};

template <class Name> void WriteNames(CRecordWriter& w, const std::vector<Name>& names)
{
    w.Write(static_cast<std::int32_t>(names.size()));
    for (const Name& n : names)
        w.WriteText(n);
}

// Count and names. The names are read only when the record holds all of them; the list never
// holds more names than the rest of the record could, and names not read are empty.
template <class Name> void ReadNames(CRecordReader& r, std::vector<Name>& names)
{
    std::int32_t count = 0;
    if (!r.Read(count))
        return;
    names.clear();
    if (count <= 0)
        return;
    // With 100 bytes left and 24-byte names, a count of 5 needs 120 and does not fit, so the list
    // becomes 100 / 24 = 4 empty names. The bound keeps a damaged count from driving a huge
    // allocation.
    if (r.Fits(count, Name::Width()))
    {
        names.resize(static_cast<std::size_t>(count));
        for (Name& n : names)
            r.ReadText(n);
    }
    else
    {
        names.resize(r.Remaining() / Name::Width());
    }
}

template <std::size_t N> void Recut(FixedText<N>& t)
{
    // Text returns a string of its own, so SetText can zero the field first without losing its
    // source.
    t.SetText(t.Text());
}

template <class Names> void RecutNames(Names& names)
{
    for (auto& n : names)
        Recut(n);
}

template <class Name> void ResizeNames(std::vector<Name>& names, std::int32_t count)
{
    // assign replaces the whole list, so names already there are lost even when the count stays
    // the same.
    names.assign(count > 0 ? static_cast<std::size_t>(count) : 0, Name());
}
} // namespace

void CRaceRecord::SetDefaults()
{
    *this = CRaceRecord();
}

void CRaceRecord::SetCityNameCount(std::int32_t count)
{
    ResizeNames(m_cityNames, count);
}
void CRaceRecord::SetMilitaryLeaderCount(std::int32_t count)
{
    ResizeNames(m_militaryLeaders, count);
}
void CRaceRecord::SetScientificLeaderCount(std::int32_t count)
{
    ResizeNames(m_scientificLeaders, count);
}

void CRaceRecord::Write(CByteStream& file) const
{
    CRecordWriter w(file);
    WriteNames(w, m_cityNames);
    WriteNames(w, m_militaryLeaders);
    w.WriteText(m_leaderName);
    w.WriteText(m_leaderTitle);
    w.WriteText(m_quendexKey);
    w.WriteText(m_adjective);
    w.WriteText(m_name);
    w.WriteText(m_noun);
    for (const FileName& f : m_eraForwardFiles)
        w.WriteText(f);
    for (const FileName& f : m_eraReverseFiles)
        w.WriteText(f);
    w.WriteMembers(*this, kPersonalityFields);
    for (std::int32_t t : m_freeTechs)
        w.Write(t);
    w.WriteAll(m_bonuses, m_governorSettings, m_buildNever, m_buildOften, m_plurality, m_kingUnit, m_flavours,
               m_recordVersion, m_diplomacyIndex);
    WriteNames(w, m_scientificLeaders);
}

void CRaceRecord::Read(CByteStream& file)
{
    CRecordReader r(file);
    ReadNames(r, m_cityNames);
    ReadNames(r, m_militaryLeaders);
    r.ReadText(m_leaderName);
    r.ReadText(m_leaderTitle);
    r.ReadText(m_quendexKey);
    r.ReadText(m_adjective) && r.ReadText(m_name) && r.ReadText(m_noun);
    auto readFiles = [&r](std::array<FileName, kEraCount>& files)
    {
        if (!r.Has(kEraCount * FileName::Width()))
            return false;
        for (FileName& f : files)
            r.ReadText(f);
        return true;
    };
    readFiles(m_eraForwardFiles) && readFiles(m_eraReverseFiles);
    r.ReadMembers(*this, kPersonalityFields);
    // Four indices of 4 bytes: all are read or none, so old and new technologies do not mix.
    if (r.Has(16))
        for (std::int32_t& t : m_freeTechs)
            r.Read(t);

    const bool allWords =
        r.ReadChain(m_bonuses, m_governorSettings, m_buildNever, m_buildOften, m_plurality, m_kingUnit, m_flavours);
    // A body that ends before the version word counts as version 0 and goes through the conversion
    // below.
    if (!(allWords && r.Read(m_recordVersion)))
        m_recordVersion = 0;
    if (r.Read(m_diplomacyIndex))
        ReadNames(r, m_scientificLeaders);

    if (m_recordVersion == 0)
    {
        // Version 0 kept the flavours in bits 8..14 of the bonuses.
        m_flavours |= (m_bonuses >> 8) & 0x7Fu;
        // Cleared only after the bits were copied: bonuses of 0x0503 add 0x05 to the flavours and
        // keep 0x0003.
        m_bonuses &= ~(0x7Fu << 8);
        m_recordVersion = kRecordVersion;
    }
}

void CRaceRecord::CopyFrom(const CRaceRecord& source)
{
    // Every text is taken as text: what follows its terminator is not copied.
    *this = source;
    // The copy can differ from its source under operator==, which compares raw bytes, those after
    // the terminator included.
    RecutNames(m_cityNames);
    RecutNames(m_militaryLeaders);
    RecutNames(m_scientificLeaders);
    Recut(m_leaderName);
    Recut(m_leaderTitle);
    Recut(m_quendexKey);
    Recut(m_adjective);
    Recut(m_name);
    Recut(m_noun);
    RecutNames(m_eraForwardFiles);
    RecutNames(m_eraReverseFiles);
    m_aggression = std::clamp(m_aggression, -2, 2);
}
