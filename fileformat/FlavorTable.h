#pragma once
// The flavor table FLAV: flavors and, for every ordered pair, a relation 0..100. The section
// has no record lengths: version, count and entries are written back to back.
#include "ByteStream.h"
#include "Record.h"

#include <cstdint>
#include <string>
#include <vector>

class CFlavorEntry
{
public:
    static constexpr std::size_t kNameWidth = 256;
    static constexpr std::int32_t kDefaultRelations = 7;

    void SetDefaults();
    // False when the entry's version is not 1 (the section cannot be read further).
    bool Read(CByteStream& file);
    void Write(CByteStream& file) const;
    bool operator==(const CFlavorEntry&) const = default;

    std::int32_t m_nVersion = 1;
    FixedText<kNameWidth> m_szName;
    std::int32_t m_nRelationCount = kDefaultRelations;
    std::vector<std::int32_t> m_relations = std::vector<std::int32_t>(kDefaultRelations, 0);
};

class CFlavorTable
{
public:
    static constexpr std::int32_t kDefaultCount = 7;

    CFlavorTable() { SetDefaults(); }
    virtual ~CFlavorTable() = default;

    void SetDefaults();
    // False when the table or a flavor has a version other than 1: the section is unreadable
    // and nothing after it can be found. A file that ends inside the section keeps what was
    // not read.
    bool Read(CByteStream& file);
    // Makes the entry list exactly m_nCount long (a negative count is 0) and writes it.
    void Write(CByteStream& file);

    // Outside the table a name is empty and a relation 0; the setters then do nothing.
    std::string GetName(int index) const;
    void SetName(int index, const std::string& text);
    std::int32_t GetAffinity(int row, int column) const;
    void SetAffinity(int row, int column, std::int32_t value);
    bool IsNameUnique(const std::string& text) const;
    bool operator==(const CFlavorTable&) const = default;

    std::int32_t m_nVersion = 1;
    std::int32_t m_nCount = kDefaultCount;
    std::vector<CFlavorEntry> m_entries;
};
