#include "PropPageUnits.h"

#include "Tag.h"

#include "ui_PropPageUnits.h"

namespace
{
enum : UINT
{
    IDC_UNIT_LIST = 1195,
    IDC_RENAME = 1196,
    IDC_DELETE = 1197,
    IDC_ADD = 1198,
    IDC_UNIT_GROUP = 1201,
};

RulesPageSetup UnitsSetup()
{
    RulesPageSetup s;
    s.tag = tag::PRTO;
    s.entryList = IDC_UNIT_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_UNIT_GROUP;
    s.addCaption = 416;
    s.prompt = 417;
    s.renameCaption = 418;
    s.nameExists = 421;
    s.nameWidth = 32;
    return s;
}

constexpr std::uint32_t kStrategyMask = (1u << kAiStrategyCount) - 1;
} // namespace

CPropPageUnits::CPropPageUnits() : CRulesPage(IDD, UnitsSetup())
{
    SetLayout<Ui::PropPageUnitsLayout>();
    ResetSection();
}

void CPropPageUnits::ReadSection(CByteStream& file, const CVersionRecord& version)
{
    ResetSection();
    ReadUnitRecords(file, version.FileVersion(), m_table);
}

void CPropPageUnits::WriteSection(CByteStream& file)
{
    WriteUnitRecords(file, m_table);
}

void CPropPageUnits::ReadUnitRecords(CByteStream& file, std::int64_t fileVersion,
                                     std::vector<CUnitProtoRecord>& units)
{
    units.clear();
    std::uint32_t tagValue = 0;
    std::int32_t count = 0;
    if (!ReadSectionHeader(file, tagValue, count))
        return;
    // Records are taken while bytes are left, so that a count the file cannot hold costs nothing.
    for (std::int32_t i = 0; i < count && file.Remaining() >= 4; ++i)
    {
        CUnitProtoRecord record = NewRecord();
        record.Read(file);
        if (record.m_strategyOwner == -1)
        {
            units.push_back(std::move(record));
            continue;
        }
        // A copy naming no unit type read so far (a damaged file) is dropped.
        if (record.m_strategyOwner >= 0 && record.m_strategyOwner < static_cast<std::int32_t>(units.size()))
            units[static_cast<std::size_t>(record.m_strategyOwner)].m_aiStrategies |=
                record.m_aiStrategies & kStrategyMask;
    }
    for (CUnitProtoRecord& u : units)
        u.ApplyFileVersionFixes(fileVersion);
}

void CPropPageUnits::WriteUnitRecords(CByteStream& file, const std::vector<CUnitProtoRecord>& units)
{
    file.WriteU32(tag::PRTO);
    const std::uint64_t countPos = file.Tell();
    file.WriteI32(0);
    std::int32_t written = 0;
    std::vector<CUnitProtoRecord> copies;
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        const CUnitProtoRecord& u = units[i];
        if (u.m_aiStrategies == 0)
        {
            u.Write(file);
            ++written;
            continue;
        }
        bool first = true;
        for (int bit = 0; bit < kAiStrategyCount; ++bit)
        {
            if (!(u.m_aiStrategies & (1u << bit)))
                continue;
            CUnitProtoRecord copy = u;
            copy.m_aiStrategies = 1u << bit;
            if (first)
            {
                copy.Write(file);
                ++written;
                first = false;
            }
            else
            {
                copy.m_strategyOwner = static_cast<std::int32_t>(i);
                copies.push_back(std::move(copy));
            }
        }
        // Only bits that are not kept: still one primary record, so that later indices hold.
        if (first)
        {
            CUnitProtoRecord plain = u;
            plain.m_aiStrategies = 0;
            plain.Write(file);
            ++written;
        }
    }
    for (const CUnitProtoRecord& c : copies)
    {
        c.Write(file);
        ++written;
    }
    const std::uint64_t end = file.Tell();
    file.Seek(countPos);
    file.WriteI32(written);
    file.Seek(end);
}
