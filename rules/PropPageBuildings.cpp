/*
 * Keeps the building table consistent: AfterRead repairs what a file brought in, RenumberRecord
 * follows deletions in any section a building refers to, and OnPageRequest drops references that
 * another page's change made invalid. The same request handler answers questions about which
 * buildings use a good or carry a flag. The art sheet is separate from the table and is loaded
 * only through LoadArt.
 */
#include "PropPageBuildings.h"

#include "Tag.h"

#include "ui_PropPageBuildings.h"

namespace
{
enum : UINT
{
    IDC_BUILDING_LIST = 1364,
    IDC_RENAME = 1365,
    IDC_DELETE = 1366,
    IDC_ADD = 1367,
    IDC_BUILDING_GROUP = 1368,
};

constexpr const char* kArtPath = "art\\city screen\\buildings-large.pcx";

// Bits of the first wonder word in files below 2.08: either of the two old leader bits meant
// that a victorious army is needed; the third, that three armies are.
constexpr std::uint32_t kOldLeaderBits = 0x3u;
constexpr std::uint32_t kOldArmiesBit = 0x4u;
constexpr std::uint32_t kVictoriousArmy = 1u << 10;
constexpr std::int32_t kOldArmiesRequired = 3;

RulesPageSetup BuildingsSetup()
{
    RulesPageSetup s;
    s.tag = tag::BLDG;
    s.entryList = IDC_BUILDING_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_BUILDING_GROUP;
    s.addCaption = 320;
    s.prompt = 321;
    s.renameCaption = 322;
    s.nameExists = 327;
    s.nameWidth = 32;
    return s;
}
} // namespace

CPropPageBuildings::CPropPageBuildings() : CRulesPage(IDD, BuildingsSetup())
{
    SetLayout<Ui::PropPageBuildingsLayout>();
    ResetSection();
}

CPropPageBuildings::~CPropPageBuildings() = default;

void CPropPageBuildings::LoadArt(IRulesDocument& document)
{
    const std::string path = document.ResolveArtPath(kArtPath);
    if (path == m_artPath)
        return;
    // The path is remembered before the load is tried, so a sheet that failed to load is not tried
    // again until the path changes.
    m_artPath = path;
    auto art = std::make_unique<CIndexedImage>();
    // Replacing m_art destroys the previous sheet, which ends the life of pointers handed out by
    // GetArtSheet.
    if (art->LoadFile(path))
        m_art = std::move(art);
}

void CPropPageBuildings::AfterRead(const CVersionRecord& version)
{
    bool center = false;
    for (CBuildingRecord& b : m_table)
    {
        // Only the first center of empire keeps it.
        if (b.m_improvementFlags & CBuildingRecord::IMPR_CENTER_OF_EMPIRE)
        {
            // If entries 2, 5 and 9 carry the flag, 2 keeps it and the other two lose it.
            if (center)
                b.m_improvementFlags &= ~CBuildingRecord::IMPR_CENTER_OF_EMPIRE;
            center = true;
        }
        if (b.m_spaceshipPart < -1)
            b.m_spaceshipPart = -1;
    }
    // The surplus is cut from the end, so the indices of the first 256 buildings stay as they
    // were.
    if (m_table.size() > static_cast<std::size_t>(kMaxBuildings))
        m_table.resize(kMaxBuildings);
    const std::int64_t v = version.FileVersion();
    for (CBuildingRecord& b : m_table)
    {
        // An old word of 0x5 shows both rules: bit 0 adds kVictoriousArmy, giving 0x405, and bit 2
        // sets the armies to 3. The old bits themselves are left in the word.
        if (v < FileVersion(2, 8))
        {
            if (b.m_wonderFlags1 & kOldLeaderBits)
                b.m_wonderFlags1 |= kVictoriousArmy;
            if (b.m_wonderFlags1 & kOldArmiesBit)
                b.m_armiesRequired = kOldArmiesRequired;
        }
        if (v < FileVersion(11, 18))
            b.m_improvementFlags &= ~CBuildingRecord::IMPR_MAGIC_BARRIER;
    }
}

void CPropPageBuildings::UpdateDependentControls()
{
    // Add is enabled with 255 entries and disabled with 256, the limit that AfterRead applies to
    // files.
    if (CWnd* add = GetDlgItem(Setup().add))
        add->EnableWindow(EntryCount() < kMaxBuildings);
}

int CPropPageBuildings::OnPageRequest(UINT code, CDataRequest* request)
{
    const std::uint32_t t = request->GetTag();
    const int index = request->GetIndex();
    switch (code)
    {
    // Both resource fields are tested on their own, so a building that names the good twice loses
    // both references.
    case WMU_GOODBECAMEBONUS:
        // A bonus good cannot be required.
        if (t == tag::GOOD)
            for (CBuildingRecord& b : m_table)
                for (std::int32_t* g : {&b.m_requiredResource1, &b.m_requiredResource2})
                    if (*g == index)
                        *g = -1;
        return 0;
    // Parts count from 0: with a new count of 3, parts 0 to 2 stay and 3 becomes -1. A count of 0
    // clears every part.
    case WMU_PARTCOUNTCHANGED:
        // Parts beyond the new count are none.
        if (t == tag::RULE)
            for (CBuildingRecord& b : m_table)
                if (b.m_spaceshipPart >= static_cast<std::int32_t>(request->GetData()))
                    b.m_spaceshipPart = -1;
        return 0;
    // The index is taken as that of a good. The search stops at the first building that requires
    // it and returns that one's name; without a string to fill the answer is 0.
    case WMU_GETDEPENDENTS:
        if (auto* name = request->GetDataPtr<std::string>())
            for (int i = 0; i < static_cast<int>(m_table.size()); ++i)
                if (m_table[static_cast<std::size_t>(i)].RequiresGood(index))
                {
                    *name = EntryName(i).ToUiText();
                    return 1;
                }
        return 0;
    case WMU_FILLFLAGGEDBUILDINGS:
    {
        IItemSink* sink = request->GetSink();
        if (t != tag::BLDG || !sink)
            return 0;
        // The table index goes along as item data because the list has gaps: if only buildings 1
        // and 4 are flagged, they are the first two items but carry 1 and 4.
        for (int i = 0; i < static_cast<int>(m_table.size()); ++i)
            if (m_table[static_cast<std::size_t>(i)].m_improvementFlags &
                CBuildingRecord::IMPR_UNIVERSAL_COMM)
                sink->AddItem(EntryName(i).ToUiText(), i);
        return 1;
    }
    default:
        return 0;
    }
}

void CPropPageBuildings::RenumberRecord(CBuildingRecord& b, std::uint32_t t, int d)
{
    switch (t)
    {
    case tag::GOOD:
        RenumberRef(b.m_requiredResource1, d);
        RenumberRef(b.m_requiredResource2, d);
        break;
    // Buildings refer to one another, so deleting one affects the remaining entries of this same
    // table. The spaceship part is no entry of a section and is handled by WMU_PARTCOUNTCHANGED
    // instead.
    case tag::BLDG:
        for (std::int32_t* r :
             {&b.m_doubledHappiness, &b.m_actsAsAllCities, &b.m_actsAsContinent, &b.m_requiredBuilding})
            RenumberRef(*r, d);
        break;
    case tag::TECH:
        RenumberRef(b.m_requiredTech, d);
        RenumberRef(b.m_obsoleteWith, d);
        break;
    case tag::GOVT:
        RenumberRef(b.m_requiredGovernment, d);
        break;
    case tag::PRTO:
        RenumberRef(b.m_producedUnit, d);
        break;
    default:
        break;
    }
}
