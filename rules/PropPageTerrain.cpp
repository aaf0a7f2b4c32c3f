/*
 * Builds, reads and upgrades the table of terrain kinds, in which a terrain's position is its
 * identity. ReadSection puts stored records at their current index and hands the table to
 * UpgradeTable, which picks entries by fixed index and so needs all fourteen present. The table
 * also depends on the page of goods: each terrain holds one allowed-goods bit per good.
 * Activation, an added good and a deleted good each adjust these bits, so that a bit's position
 * keeps matching the index of its good.
 */
#include "PropPageTerrain.h"

#include "CodePage.h"
#include "StringTable.h"
#include "Tag.h"

#include "ui_PropPageTerrain.h"

namespace
{
enum : UINT
{
    IDC_TERRAIN_LIST = 1092,
    IDC_RENAME = 1094,
    IDC_DELETE = 1746,
    IDC_ADD = 1747,
    IDC_TERRAIN_GROUP = 1095,
};

// Terrain kinds the upgrades name.
enum : int
{
    KIND_DESERT = 0,
    KIND_FLOODPLAIN = 4,
    KIND_MOUNTAINS = 6,
    KIND_JUNGLE = 8,
    KIND_MARSH = 9,
    KIND_VOLCANO = 10,
    KIND_COAST = 11,
    KIND_SEA = 12,
    KIND_OCEAN = 13,
};
// In a table of fewer than fourteen terrains the records from here on belong two places later,
// behind marsh and volcano.
constexpr std::int32_t kFirstShiftedRecord = 9;

RulesPageSetup TerrainSetup()
{
    RulesPageSetup s;
    s.tag = tag::TERR;
    s.entryList = IDC_TERRAIN_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_TERRAIN_GROUP;
    s.renameCaption = 410;
    s.prompt = 409;
    s.nameExists = 411;
    s.nameWidth = 32;
    // The list must keep its length and order, since map tiles and UpgradeTable find a terrain by
    // its index.
    s.addAndDelete = false;
    return s;
}

// Filled by position in UpgradeTable, so the order of these fields gives the numbers there their
// meaning. Marsh's 0, 0, 0, 1, 1, 0 refuse cities, colonies and airfields, allow fortresses and
// outposts, and refuse radar towers.
struct Upgraded
{
    const char* name;
    std::uint8_t cities, colonies, airfields, fortresses, outposts, radarTowers, impassable, wheeled;
    std::int32_t movementCost;
};
void ApplyUpgrade(CTerrainRecord& t, const Upgraded& u)
{
    t.m_allowCities = u.cities;
    t.m_allowColonies = u.colonies;
    t.m_allowAirfields = u.airfields;
    t.m_allowFortresses = u.fortresses;
    t.m_allowOutposts = u.outposts;
    t.m_allowRadarTowers = u.radarTowers;
    t.m_impassable = u.impassable;
    t.m_impassableWheeled = u.wheeled;
    t.m_movementCost = u.movementCost;
    t.SetName(u.name);
}
} // namespace

CPropPageTerrain::CPropPageTerrain() : CRulesPage(IDD, TerrainSetup())
{
    SetLayout<Ui::PropPageTerrainLayout>();
    ResetSection();
}

void CPropPageTerrain::BuildDefaultTerrains()
{
    m_table.clear();
    for (const std::string& name : vorn::LoadResStringList(IDS_DEFAULT_TERRAINS))
    {
        CTerrainRecord r = NewRecord();
        r.SetName(sys::Utf8ToCodePage(name));
        m_table.push_back(std::move(r));
    }
}

void CPropPageTerrain::ReadSection(CByteStream& file, const CVersionRecord& version)
{
    ResetSection();
    std::uint32_t tagValue = 0;
    std::int32_t count = 0;
    if (!ReadSectionHeader(file, tagValue, count))
        return;
    // Only fourteen entries are kept, whatever the count; a table of fewer is an older layout
    // that lacks marsh and volcano.
    m_table.resize(static_cast<std::size_t>(std::min(count, kTerrainKinds)), NewRecord());
    const bool oldLayout = count < kTerrainKinds;
    m_table.resize(kTerrainKinds, NewRecord());
    for (std::int32_t i = 0; i < count && RecordLeft(file); ++i)
    {
        // In a table of twelve, coast, sea and ocean are records 9 to 11; they land at 11 to 13
        // and leave 9 and 10 free. With thirteen records the last would go to 12 + 2 = 14, past
        // the table, and takes the other branch.
        const std::int32_t entry = oldLayout && i >= kFirstShiftedRecord ? i + 2 : i;
        if (entry < kTerrainKinds)
            m_table[static_cast<std::size_t>(entry)].Read(file);
        else
        {
            // Read and thrown away so that the stream still moves past the record.
            CTerrainRecord dropped;
            dropped.Read(file);
        }
    }
    UpgradeTable(version.FileVersion());
}

BOOL CPropPageTerrain::OnSetActive()
{
    int goods = 0;
    CDataRequest request(tag::GOOD, &goods);
    if (!Query(WMU_GETCOUNT, request))
        return FALSE;
    // Comes before the base activation, so that the page becomes active with bits that already
    // match the goods.
    MatchGoodCount(goods);
    return CRulesPage::OnSetActive();
}

void CPropPageTerrain::MatchGoodCount(int goods)
{
    // A terrain whose count already fits is skipped, because resizing clears its bits and would
    // lose its settings.
    for (CTerrainRecord& t : m_table)
        if (t.GetGoodCount() != goods)
            t.SetGoodCount(goods, true);
}

// The steps are separate tests, not alternatives, so an old file passes through several. A file of
// version 11.11 gets the landmark, disease, marsh and volcano steps and the last one for water,
// but not the wheeled step, whose bound is 11.10.
void CPropPageTerrain::UpgradeTable(std::int64_t v)
{
    if (v < FileVersion(12, 2))
        for (int k = 0; k < kTerrainKinds; ++k)
            m_table[static_cast<std::size_t>(k)].InitLandmarkFromBase(k);
    // This bound is inclusive, unlike the others: a 12.3 file still has its disease values
    // replaced.
    if (v <= FileVersion(12, 3))
    {
        for (int k : {KIND_MARSH, KIND_JUNGLE, KIND_FLOODPLAIN})
        {
            CTerrainRecord& t = m_table[static_cast<std::size_t>(k)];
            t.SetCausesDisease(true);
            t.SetDiseaseStrength(CTerrainRecord::kDefaultDiseaseStrength);
            t.SetDiseaseCurable(k == KIND_FLOODPLAIN);
        }
    }
    if (v < FileVersion(12, 0))
    {
        static const Upgraded marsh = {"Marsh", 0, 0, 0, 1, 1, 0, 0, 1, 2};
        static const Upgraded volcano = {"Volcano", 0, 0, 0, 0, 0, 0, 1, 1, 9};
        for (int k : {KIND_MARSH, KIND_VOLCANO})
        {
            CTerrainRecord& t = m_table[static_cast<std::size_t>(k)];
            // Marsh and volcano have no record in the older layout, so their good bits are
            // modelled on the desert entry.
            t.AllocGoodBitsLike(m_table[KIND_DESERT]);
            ApplyUpgrade(t, k == KIND_MARSH ? marsh : volcano);
        }
    }
    if (v < FileVersion(3, 9))
        for (int k : {KIND_MOUNTAINS, KIND_COAST, KIND_SEA, KIND_OCEAN})
            m_table[static_cast<std::size_t>(k)].m_allowCities = 0;
    if (v < FileVersion(3, 13))
        for (int k : {KIND_COAST, KIND_SEA, KIND_OCEAN})
            m_table[static_cast<std::size_t>(k)].m_allowColonies = 0;
    if (v < FileVersion(11, 10))
        for (int k : {KIND_MOUNTAINS, KIND_JUNGLE})
            m_table[static_cast<std::size_t>(k)].m_impassableWheeled = 1;
    if (v < FileVersion(11, 12))
        for (int k : {KIND_COAST, KIND_SEA, KIND_OCEAN})
        {
            CTerrainRecord& t = m_table[static_cast<std::size_t>(k)];
            t.m_allowAirfields = 0;
            t.m_allowFortresses = 0;
            t.m_allowOutposts = 0;
            t.m_allowRadarTowers = 0;
        }
}

void CPropPageTerrain::RenumberRecord(CTerrainRecord& record, std::uint32_t tagValue, int deleted)
{
    switch (tagValue)
    {
    case tag::GOOD:
        // Goods are held as bits, so the deleted good's bit is taken out; the other two cases hold
        // a single index.
        record.RemoveGoodBit(deleted);
        break;
    case tag::TFRM:
        RenumberRef(record.m_workerJob, deleted);
        break;
    case tag::TERR:
        RenumberRef(record.m_pollutionResult, deleted);
        break;
    default:
        break;
    }
}

int CPropPageTerrain::OnPageRequest(UINT code, CDataRequest* request)
{
    if (code == WMU_ENTRYADDED && request->GetTag() == tag::GOOD)
    {
        // The new good starts as not allowed. Growing the bits here also means that MatchGoodCount
        // finds equal counts at the next activation and keeps the existing settings.
        for (CTerrainRecord& t : m_table)
            t.AppendGoodBit(false);
        return 0;
    }
    if (code == WMU_GETTERRAINEXTRAS && request->GetTag() == tag::TERR)
    {
        auto* names = request->GetDataPtr<std::vector<std::string>>();
        if (!names)
            return 0;
        *names = vorn::LoadResStringList(IDS_EXTRA_TERRAINS);
        // Names of enabled landmarks follow the fixed extras in table order. Record names are in
        // the code page while the list is UTF-8, hence the conversion.
        for (const CTerrainRecord& t : m_table)
            if (t.m_landmarkEnabled)
                names->push_back(sys::CodePageToUtf8(t.GetLandmarkName()));
        return 1;
    }
    return 0;
}
