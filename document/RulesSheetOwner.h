#pragma once
// The rules sheet as a section owner of the scenario file: the loader and the writer see the
// sheet through the same face as the map and the scenario data. A flavor table of another
// version is the one rules section that cannot be got past: it ends the load.
#include "SectionOwner.h"

class CPropSheetRules;

class CRulesSheetOwner : public ISectionOwner
{
public:
    explicit CRulesSheetOwner(CPropSheetRules& sheet) : m_sheet(sheet) {}

    void WriteSections(CByteStream& file, const SectionMask& mask) override;
    // 1 at the end of the file, 0 at a section that is not the sheet's (or not selected),
    // 2 at a flavor table that cannot be read.
    int ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord& version) override;
    void ClearLoadedBits(const SectionMask& mask) override;
    std::uint32_t GetLoadedBits() const override;

private:
    CPropSheetRules& m_sheet;
};
