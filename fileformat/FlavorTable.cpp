/*
 * Keeps a table of named flavors, each with a row of numbers toward the others, and moves it
 * through a stream. Reading starts from the defaults and returns false only for a version other
 * than 1; data that ends early still returns true, with the stream marked incomplete. Stored
 * counts are cut to what the remaining bytes can hold before memory is sized by them. The
 * accessors accept any index and do nothing, or return an empty value, outside the table.
 */
#include "FlavorTable.h"

#include "CodePage.h"
#include "ResString.h"

namespace
{
// Resource id of the first name; entry j takes this plus j, so entry 2 takes 61206.
constexpr std::uint32_t kFirstDefaultName = 61204;
// A flavor takes at least its version, name and relation count.
constexpr std::uint64_t kMinEntryBytes = 4 + CFlavorEntry::kNameWidth + 4;
} // namespace

void CFlavorEntry::SetDefaults()
{
    m_nVersion = 1;
    m_szName.Clear();
    m_nRelationCount = kDefaultRelations;
    m_relations.assign(kDefaultRelations, 0);
}

bool CFlavorEntry::Read(CByteStream& file)
{
    SetDefaults();
    if (!file.ReadI32(m_nVersion))
        return true;
    if (m_nVersion != 1)
        return false;
    // A short read sets the stream's incomplete flag itself; the relations then keep their
    // defaults.
    if (file.Read(m_szName.raw.data(), kNameWidth) < kNameWidth)
        return true;
    std::int32_t n = 0;
    if (!file.ReadI32(n))
        return true;
    // Never more relations than the rest of the file holds.
    if (n < 0)
        n = 0;
    // A count of 100 with 40 bytes left becomes 10. The division avoids multiplying a count taken
    // from the file.
    if (static_cast<std::uint64_t>(n) > file.Remaining() / 4)
    {
        file.MarkIncomplete();
        n = static_cast<std::int32_t>(file.Remaining() / 4);
    }
    m_nRelationCount = n;
    m_relations.assign(static_cast<std::size_t>(n), 0);
    for (std::int32_t& v : m_relations)
        file.ReadI32(v);
    return true;
}

void CFlavorEntry::Write(CByteStream& file) const
{
    file.WriteI32(m_nVersion);
    file.Write(m_szName.raw.data(), kNameWidth);
    // The vector's length is written, not m_nRelationCount, so the count always matches the values
    // that follow.
    file.WriteI32(static_cast<std::int32_t>(m_relations.size()));
    for (std::int32_t v : m_relations)
        file.WriteI32(v);
}

void CFlavorTable::SetDefaults()
{
    m_nVersion = 1;
    m_nCount = kDefaultCount;
    m_entries.assign(kDefaultCount, CFlavorEntry());
    for (int j = 0; j < kDefaultCount; ++j)
    {
        CFlavorEntry& e = m_entries[j];
        e.SetDefaults();
        e.m_nRelationCount = kDefaultCount;
        // The default table is square: 50 toward every other flavor and 100 on the diagonal,
        // toward itself.
        e.m_relations.assign(kDefaultCount, 50);
        e.m_relations[j] = 100;
        // The names are held in the game's code page, as a file holds them.
        e.m_szName.SetText(
            sys::TruncateBytes(sys::Utf8ToCodePage(vorn::LoadResString(kFirstDefaultName + j)), 254));
    }
}

bool CFlavorTable::Read(CByteStream& file)
{
    SetDefaults();
    if (!file.ReadI32(m_nVersion))
    {
        file.MarkIncomplete();
        return true;
    }
    if (m_nVersion != 1)
        return false;
    std::int32_t c = 0;
    if (!file.ReadI32(c))
    {
        file.MarkIncomplete();
        return true;
    }
    if (c < 0)
        c = 0;
    // Each entry needs at least kMinEntryBytes, which bounds the count before the resize below
    // allocates for it.
    if (static_cast<std::uint64_t>(c) > file.Remaining() / kMinEntryBytes)
    {
        file.MarkIncomplete();
        c = static_cast<std::int32_t>(file.Remaining() / kMinEntryBytes);
    }
    m_nCount = c;
    m_entries.resize(static_cast<std::size_t>(c));
    // Each entry resets itself before reading, so those past the end of the data hold defaults. A
    // wrong version stops the loop and leaves the table partly read.
    for (CFlavorEntry& e : m_entries)
        if (!e.Read(file))
            return false;
    return true;
}

// Not const: it first brings m_nCount and m_entries into line, so that the file holds exactly as
// many entries as its count says. Missing entries are added with defaults, surplus ones are
// dropped from memory too.
void CFlavorTable::Write(CByteStream& file)
{
    if (m_nCount < 0)
        m_nCount = 0;
    file.WriteI32(m_nVersion);
    file.WriteI32(m_nCount);
    const auto count = static_cast<std::size_t>(m_nCount);
    if (m_entries.size() < count)
    {
        CFlavorEntry def;
        def.SetDefaults();
        m_entries.resize(count, def);
    }
    m_entries.resize(count);
    for (const CFlavorEntry& e : m_entries)
        e.Write(file);
}

// Compares the exact text against the entries in use. An entry already holding the text counts,
// even the one being renamed.
bool CFlavorTable::IsNameUnique(const std::string& text) const
{
    for (int i = 0; i < m_nCount && i < static_cast<int>(m_entries.size()); ++i)
        if (m_entries[i].m_szName.Text() == text)
            return false;
    return true;
}

namespace
{
// Deduces constness from the table, so that const and non-const accessors share one bounds check.
template <class Entries> auto* EntryAt(Entries& entries, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < entries.size()
               ? &entries[static_cast<std::size_t>(index)]
               : nullptr;
}
// Accepts the null that EntryAt gives for a bad row, so the two calls can be nested without a test
// between them.
template <class Entry> auto* RelationAt(Entry* e, int column)
{
    return e && column >= 0 && static_cast<std::size_t>(column) < e->m_relations.size()
               ? &e->m_relations[static_cast<std::size_t>(column)]
               : nullptr;
}
} // namespace

std::string CFlavorTable::GetName(int index) const
{
    const CFlavorEntry* e = EntryAt(m_entries, index);
    return e ? e->m_szName.Text() : std::string();
}

void CFlavorTable::SetName(int index, const std::string& text)
{
    if (CFlavorEntry* e = EntryAt(m_entries, index))
        e->m_szName.SetText(text);
}

std::int32_t CFlavorTable::GetAffinity(int row, int column) const
{
    const std::int32_t* v = RelationAt(EntryAt(m_entries, row), column);
    // 0 also stands for a row or column outside the table.
    return v ? *v : 0;
}

void CFlavorTable::SetAffinity(int row, int column, std::int32_t value)
{
    if (std::int32_t* v = RelationAt(EntryAt(m_entries, row), column))
        *v = value;
}
