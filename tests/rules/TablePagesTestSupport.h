#pragma once
// What the tests of the unit types, races, technologies and buildings pages share: a sink that
// keeps items with their data, the pages of a sheet, named records and sections of records.
#include "ByteStream.h"
#include "ItemSink.h"
#include "PropSheetRules.h"
#include "Record.h"
#include "RulesTestSupport.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace table_test
{
using Items = std::vector<std::pair<std::string, std::intptr_t>>;

using Sink = rules_test::RecordedItems;
using rules_test::Written;

template <class Page> Page& PageOf(CPropSheetRules& sheet, std::uint32_t t)
{
    return dynamic_cast<Page&>(*sheet.SectionOf(t));
}

// A record with its defaults and a name.
template <class R> R Make(const std::string& name)
{
    R r;
    r.SetDefaults();
    r.m_name.SetText(name);
    return r;
}

// A section of records written by their own class.
template <class Record> std::vector<std::uint8_t> Section(std::uint32_t t, const std::vector<Record>& records)
{
    CByteStream out;
    WriteSectionHeader(out, t, static_cast<std::int32_t>(records.size()));
    for (const Record& r : records)
        r.Write(out);
    return out.Data();
}
} // namespace table_test
