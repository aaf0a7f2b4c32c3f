#pragma once
// The rules page of the unit types (PRTO). On disk a unit type with several AI strategies is
// one primary record and a copy for each further strategy; the page merges the copies back
// when it reads and splits them again when it writes.
#include "RulesPage.h"
#include "UnitProtoRecord.h"

#include <vector>

class CPropPageUnits : public CRulesPage<CUnitProtoRecord>
{
public:
    enum
    {
        IDD = 151
    };

    CPropPageUnits();

    void ReadSection(CByteStream& file, const CVersionRecord& version) override;
    void WriteSection(CByteStream& file) override;

    // The section's records after its tag: primary records become unit types, strategy copies
    // add their bit to their unit type; then the fixes of files below fileVersion's bounds.
    static void ReadUnitRecords(CByteStream& file, std::int64_t fileVersion,
                                std::vector<CUnitProtoRecord>& units);
    // The whole section, tag and count included.
    static void WriteUnitRecords(CByteStream& file, const std::vector<CUnitProtoRecord>& units);

protected:
    void LoadMembers(const CUnitProtoRecord&) override {}
    void StoreMembers(CUnitProtoRecord&) override {}
};
