#pragma once
// What a test asks of a document's rules, as any owner asks them: through the dispatcher.
#include "DataRequest.h"
#include "VornEditDoc.h"

#include <cstdint>
#include <string>

namespace rules_query
{
inline int Count(CVornEditDoc& doc, std::uint32_t tagValue)
{
    int n = 0;
    CDataRequest request(tagValue, &n);
    doc.DataRequest(WMU_GETCOUNT, &request, DRQ_ANY);
    return n;
}

// Entry index of the section, or null.
template <class Record> const Record* Entry(CVornEditDoc& doc, std::uint32_t tagValue, int index)
{
    void* entry = nullptr;
    CDataRequest request(tagValue, &entry, index);
    doc.DataRequest(WMU_GETENTRY, &request, DRQ_ANY);
    return static_cast<const Record*>(entry);
}

// The entry's name as UI text (empty when nobody answers).
inline std::string Name(CVornEditDoc& doc, std::uint32_t tagValue, int index)
{
    std::string name;
    CDataRequest request(tagValue, &name, index);
    doc.DataRequest(WMU_GETNAME, &request, DRQ_ANY);
    return name;
}
} // namespace rules_query
