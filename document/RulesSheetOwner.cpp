#include "RulesSheetOwner.h"

#include "FlavorTable.h"
#include "PropSheetRules.h"
#include "Tag.h"

namespace
{
// Whether the flavor table at the position can be read; the position is kept.
bool FlavorsReadable(CByteStream& file)
{
    const std::uint64_t start = file.Tell();
    file.Skip(4);
    CFlavorTable table;
    const bool readable = table.Read(file);
    file.Seek(start);
    return readable;
}
} // namespace

void CRulesSheetOwner::WriteSections(CByteStream& file, const SectionMask& mask)
{
    m_sheet.WriteSections(file, mask);
}

int CRulesSheetOwner::ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord& version)
{
    // The sheet reads the runs between flavor tables; each table is checked before it is read.
    SectionMask others = mask;
    others.Rules() &= ~std::uint32_t(RULESEC_FLAV);
    SectionMask flavors = SectionMask::None();
    flavors.Rules() = mask.Rules() & RULESEC_FLAV;
    for (;;)
    {
        if (m_sheet.ReadSections(file, others, version))
            return 1;
        std::uint32_t next = 0;
        if (!file.PeekU32(next) || next != tag::FLAV || !flavors.Rules())
            return 0;
        if (!FlavorsReadable(file))
            return 2;
        const std::uint64_t before = file.Tell();
        if (m_sheet.ReadSections(file, flavors, version))
            return 1;
        if (file.Tell() == before)
            return 0;
    }
}

void CRulesSheetOwner::ClearLoadedBits(const SectionMask& mask)
{
    m_sheet.ClearLoadedMask(mask);
}

std::uint32_t CRulesSheetOwner::GetLoadedBits() const
{
    return m_sheet.GetLoadedMask().Rules();
}
