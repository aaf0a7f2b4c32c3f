/*
 * Keeps the unit types in memory as one entry each, while the file holds one record per AI
 * strategy. ReadUnitRecords merges the records and WriteUnitRecords splits them, both relying on
 * primary records standing first-to-last in table order, because a unit type is named by its
 * index. OnPageRequest and RenumberRecord react to changes in other sections by adjusting the
 * goods, races, buildings and units that the entries refer to. The page also owns the art strip
 * and lends out plain pointers to it.
 */
#include "PropPageUnits.h"

#include "Tag.h"

#include "ui_PropPageUnits.h"

#include <vector>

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

constexpr const char* kStripPath = "Art\\Units\\units_32.pcx";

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

// The bits taken over from strategy copies. The shift needs kAiStrategyCount to stay below 32.
constexpr std::uint32_t kStrategyMask = (1u << kAiStrategyCount) - 1;

// A list of indices into a section whose entry d was deleted: d leaves, later ones move down.
void RenumberList(CIntList& list, int d)
{
    // The erase must come first: after the moves, the old d + 1 would itself be d and be lost.
    // Deleting 5 from {2, 5, 6, 8} gives {2, 5, 7}. The count is stored apart from the entries and
    // has to follow them.
    std::erase(list.m_entries, d);
    for (std::int32_t& v : list.m_entries)
        if (v > d)
            --v;
    list.m_count = static_cast<std::int32_t>(list.m_entries.size());
}

// A mask of RACE entries whose entry d was deleted: bit d goes, the bits above move down.
std::uint32_t RemoveBit(std::uint32_t mask, int d)
{
    // An index without a bit in the mask changes nothing. With d = 1, binary 10110 keeps no low
    // bit, its upper part 101 moves down to 1010, and that is the result. The test for 31 avoids a
    // shift by 32, which C++ leaves undefined.
    if (d < 0 || d > 31)
        return mask;
    const std::uint32_t low = d == 0 ? 0u : mask & ((1u << d) - 1u);
    const std::uint32_t high = d == 31 ? 0u : (mask >> (d + 1)) << d;
    return low | high;
}
} // namespace

CPropPageUnits::CPropPageUnits() : CRulesPage(IDD, UnitsSetup())
{
    SetLayout<Ui::PropPageUnitsLayout>();
    ResetSection();
}

CPropPageUnits::~CPropPageUnits() = default;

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
    // A header that cannot be read leaves the list empty, as it was cleared above.
    if (!ReadSectionHeader(file, tagValue, count))
        return;
    // Records are taken while bytes are left, so that a count the file cannot hold costs nothing.
    std::vector<std::pair<std::int32_t, std::uint32_t>> copies; // owner, strategy bits
    for (std::int32_t i = 0; i < count && RecordLeft(file); ++i)
    {
        CUnitProtoRecord record = NewRecord();
        record.Read(file);
        // An owner of -1 marks a primary record; its place among the primaries becomes the unit
        // type's index, which the owner field of the copies refers to.
        if (record.m_strategyOwner == -1)
            units.push_back(std::move(record));
        else
            copies.emplace_back(record.m_strategyOwner, record.m_aiStrategies & kStrategyMask);
    }
    // Owners are looked up once every unit type is read, so a copy may come before its owner;
    // one that names no unit type (a damaged file) is dropped.
    for (const auto& [owner, bits] : copies)
        if (owner >= 0 && owner < static_cast<std::int32_t>(units.size()))
            units[static_cast<std::size_t>(owner)].m_aiStrategies |= bits;
    // Runs after the merge, so that each unit type is fixed once and with its strategies already
    // joined.
    for (CUnitProtoRecord& u : units)
        u.ApplyFileVersionFixes(fileVersion);
}

void CPropPageUnits::WriteUnitRecords(CByteStream& file, const std::vector<CUnitProtoRecord>& units)
{
    file.WriteU32(tag::PRTO);
    const std::uint64_t countPos = file.Tell();
    // A placeholder: the number of records is known only after the split, so it is filled in at
    // the end.
    file.WriteI32(0);
    std::int32_t written = 0;
    std::vector<CUnitProtoRecord> copies;
    // Suppose unit 0 has strategy bits 0 and 2 and unit 1 has none. The file then holds unit 0
    // with bit 0, unit 1, and a copy of unit 0 with bit 2 and owner 0, three records in all.
    // Reading them back gives two unit types, the first with 1 | 4 = 5.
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
                // The lowest strategy goes into the primary record, which keeps the owner value
                // the unit type already has.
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
    // Copies wait until all primaries are out; written in between, they would push later unit
    // types away from the record position that equals their index.
    for (const CUnitProtoRecord& c : copies)
    {
        c.Write(file);
        ++written;
    }
    const std::uint64_t end = file.Tell();
    file.Seek(countPos);
    file.WriteI32(written);
    // Back to the end, so that whatever is written next does not overwrite the records.
    file.Seek(end);
}

void CPropPageUnits::LoadArt(IRulesDocument& document)
{
    const std::string path = document.ResolveArtPath(kStripPath);
    if (path == m_stripPath)
        return;
    // Remembered before loading, so a path that failed is not tried again until the resolved path
    // changes.
    m_stripPath = path;
    auto strip = std::make_unique<CIndexedImage>();
    if (!strip->LoadFile(path))
        return;
    // The number of columns is the width in whole cells: 462 pixels give 462 / 33 = 14.
    strip->SetCellGeometry(kIconSize, kIconSize, strip->GetWidth() / kIconSize);
    // Replacing the strip destroys the old one, so pointers from GetArtStrip or WMU_GETARTSTRIP
    // must not be kept across a reload.
    m_strip = std::move(strip);
}

int CPropPageUnits::FillClass(CDataRequest* request) const
{
    IItemSink* sink = request->GetSink();
    if (!sink)
        return 0;
    // The table index goes along as item data because the position in a filtered list does not
    // tell it. A class without units still counts as answered.
    for (int i = 0; i < static_cast<int>(m_table.size()); ++i)
        if (m_table[static_cast<std::size_t>(i)].m_class == request->GetIndex())
            sink->AddItem(EntryName(i).ToUiText(), i);
    return 1;
}

template <class Match> int CPropPageUnits::AnswerFirst(CDataRequest* request, Match match) const
{
    auto* name = request->GetDataPtr<std::string>();
    if (!name)
        return 0;
    // Without a match the caller's string stays untouched and the result is 0.
    for (int i = 0; i < static_cast<int>(m_table.size()); ++i)
        if (match(m_table[static_cast<std::size_t>(i)]))
        {
            *name = EntryName(i).ToUiText();
            return 1;
        }
    return 0;
}

int CPropPageUnits::OnPageRequest(UINT code, CDataRequest* request)
{
    const std::uint32_t t = request->GetTag();
    const int index = request->GetIndex();
    switch (code)
    {
    // The requests in this first switch can come with the tag of another section, so they are
    // handled before the test for PRTO below.
    case WMU_ENTRYADDED:
        // A new race may build every unit type.
        if (t == tag::RACE && index >= 0 && index < 32)
            for (CUnitProtoRecord& u : m_table)
                u.m_availableTo |= 1u << index;
        return 0;
    case WMU_GOODBECAMEBONUS:
        // The good keeps its index here, so references to it are cut to -1 and the others stay as
        // they are.
        if (t == tag::GOOD)
            for (CUnitProtoRecord& u : m_table)
                for (std::int32_t& g : u.m_requiredGoods)
                    if (g == index)
                        g = -1;
        return 0;
    case WMU_UNITCLASSCHANGED:
        // Upgrades to unit type index of another class than its new one are cut.
        if (t == tag::PRTO)
            for (CUnitProtoRecord& u : m_table)
                if (u.m_upgradeTo == index && u.m_class != static_cast<std::int32_t>(request->GetData()))
                    u.m_upgradeTo = -1;
        return 0;
    case WMU_APPLYCOLORSCHEME:
        if (t == tag::PRTO && m_strip)
            m_strip->ApplyEffect(static_cast<int>(request->GetData()), FALSE);
        return 0;
    case WMU_GETDEPENDENTS:
        return AnswerFirst(request, [index](const CUnitProtoRecord& u) { return u.RequiresGood(index); });
    case WMU_GETUNITUSERS:
        return AnswerFirst(request, [index](const CUnitProtoRecord& u) { return u.m_upgradeTo == index; });
    default:
        break;
    }
    if (t != tag::PRTO)
        return 0;
    switch (code)
    {
    case WMU_FILLUNITSFILTERED:
    case WMU_FILLUNITLISTFILTERED:
        return FillClass(request);
    case WMU_GETARTSTRIP:
        // The request's data is the address that receives the pointer; the page remains the owner
        // of the strip.
        if (!m_strip || !request->GetData())
            return 0;
        *request->GetDataPtr<CIndexedImage*>() = m_strip.get();
        return 1;
    default:
        return 0;
    }
}

void CPropPageUnits::RenumberRecord(CUnitProtoRecord& u, std::uint32_t t, int d)
{
    switch (t)
    {
    case tag::GOOD:
        for (std::int32_t& g : u.m_requiredGoods)
            RenumberRef(g, d);
        break;
    case tag::TECH:
        RenumberRef(u.m_requiredTech, d);
        break;
    case tag::RACE:
        // Races are bits of one mask, so the bits above the deleted race move down with the race
        // indices.
        u.m_availableTo = RemoveBit(u.m_availableTo, d);
        break;
    case tag::PRTO:
        // The strategy owner is not renumbered: WriteUnitRecords sets it in the copies from the
        // current table position.
        RenumberRef(u.m_upgradeTo, d);
        RenumberRef(u.m_enslaveResult, d);
        RenumberList(u.m_stealthTargets, d);
        RenumberList(u.m_commUnits, d);
        break;
    case tag::BLDG:
        // The communication buildings name buildings too.
        RenumberList(u.m_commBuildings, d);
        break;
    default:
        break;
    }
}
