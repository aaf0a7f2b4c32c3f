/*
 * Edits a fixed set of terraform jobs: they can be renamed and changed but not added or deleted.
 * Values take two steps: LoadMembers and StoreMembers move them between a record and the members,
 * DoDataExchange between the members and the controls. The members can thus hold a newer state
 * than the table, so whatever changes references in the records has to change the members too.
 * AfterRead brings each file's table to the full number of jobs, and OnPageRequest reacts to
 * changed goods and lists jobs for other pages.
 */
#include "PropPageTerraform.h"

#include "ComboBox.h"
#include "DdxHelpers.h"
#include "Edit.h"
#include "SpinButtonCtrl.h"
#include "StringTable.h"
#include "Tag.h"
#include "TerraformJobDef.h"

#include "ui_PropPageTerraform.h"

#include <algorithm>

namespace
{
enum : UINT
{
    IDC_JOB_LIST = 1011,
    IDC_TECH = 1012,
    IDC_TURNS = 1013,
    IDC_TURNS_SPIN = 1014,
    IDC_RESOURCE1 = 1015,
    IDC_RESOURCE2 = 1016,
    IDC_TECH_LABEL = 1062,
    IDC_TURNS_LABEL = 1063,
    IDC_JOB_GROUP = 1067,
    IDC_RENAME = 1093,
    IDC_RESOURCE_GROUP = 1556,
    IDC_QUENDEX_LABEL = 1631,
    IDC_QUENDEX = 1632,
    IDC_ORDER_LABEL = 1635,
    IDC_ORDER = 1636,
    IDC_DELETE = 1744,
    IDC_ADD = 1745,
};
constexpr int kTurnsMin = 1, kTurnsMax = 1000;
constexpr int kTextBytes = 31;

// The jobs that files below 11.15 lack, as entries 9, 10 and 11.
struct AddedJob
{
    UINT name;
    const char* key;
    // An index into the technology table, which UpgradeTenJobs checks against the table's size.
    std::int32_t tech;
    UINT order;
};
constexpr AddedJob kAddedJobs[] = {
    {512, "TFRM_Airfield", 58, 513},
    {514, "TFRM_Radar_Tower", 64, 515},
    {516, "TFRM_Outpost", 1, 517},
};
constexpr std::int64_t kAddedJobsVersion = FileVersion(11, 15);
constexpr std::int32_t kOlderJobCount = 10;

RulesPageSetup TerraformSetup()
{
    RulesPageSetup s;
    s.tag = tag::TFRM;
    s.entryList = IDC_JOB_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_JOB_GROUP;
    s.entryControls = {IDC_TECH_LABEL, IDC_TECH,          IDC_RESOURCE_GROUP, IDC_RESOURCE1,
                       IDC_RESOURCE2,  IDC_QUENDEX_LABEL, IDC_QUENDEX,        IDC_ORDER_LABEL,
                       IDC_ORDER,      IDC_TURNS_LABEL,   IDC_TURNS,          IDC_TURNS_SPIN};
    s.prompt = 401;
    s.renameCaption = 402;
    s.nameExists = 403;
    s.nameWidth = 32;
    s.addAndDelete = false;
    return s;
}

// Record text of a string-table entry (empty when the code page cannot hold it).
CRecordText ResText(UINT id)
{
    CRecordText text;
    CRecordText::FromUiText(vorn::LoadResString(id), text);
    return text;
}

// A filtered reference combo: the good the selection names, or selects the position of good.
void DDX_FilteredRef(CDataExchange* pDX, UINT id, int& good)
{
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(id));
    if (!combo)
        return;
    // The combo lists only some of the goods, so a position is not a good index and the helpers
    // translate through the combo. It must be filled before either direction works.
    if (pDX->m_bSaveAndValidate)
        good = RefFromFilteredCombo(*combo, combo->GetCurSel());
    else
        combo->SetCurSel(FilteredComboPosFromRef(*combo, good));
}

void DropGood(int& ref, int good)
{
    // The good stays in its table, so other references do not shift: when good 4 becomes a bonus
    // good, a reference to 4 turns into -1 and one to 5 stays 5.
    if (ref == good)
        ref = -1;
}
} // namespace

CPropPageTerraform::CPropPageTerraform() : CRulesPage(IDD, TerraformSetup())
{
    // Has the page's window created along with the property sheet rather than when the page is
    // first shown.
    m_psp.dwFlags |= PSP_PREMATURE;
    SetLayout<Ui::PropPageTerraformLayout>();
    for (UINT id : {IDC_QUENDEX, IDC_ORDER, IDC_TURNS})
        MapControlChange(id, EN_CHANGE);
    for (UINT id : {IDC_TECH, IDC_RESOURCE1, IDC_RESOURCE2})
        MapControlChange(id, CBN_SELCHANGE);
    ResetSection();
}

void CPropPageTerraform::MakeDefaultTable()
{
    m_table.clear();
    // A name that cannot be converted is left out, which moves the later jobs up by one. Beyond
    // the name, a job keeps the values of NewRecord.
    for (const std::string& name : vorn::LoadResStringList(IDS_DEFAULT_JOBS))
    {
        CRecordText text;
        if (!CRecordText::FromUiText(name, text))
            continue;
        CTerraformRecord r = NewRecord();
        r.SetName(text.Bytes());
        m_table.push_back(r);
    }
}

void CPropPageTerraform::ResetMembers()
{
    // The technology is held as a combo position, the two goods as references where -1 means none.
    m_nTechPos = 0;
    m_nTurns = 1;
    m_nResource1 = m_nResource2 = -1;
    m_strQuendexKey = CRecordText();
    m_strOrderText = CRecordText();
}

void CPropPageTerraform::AfterRead(const CVersionRecord& version)
{
    // Entries the file does not hold keep their default jobs; the table always has every job.
    const auto read = static_cast<std::int32_t>(m_table.size());
    // Moved aside because MakeDefaultTable clears m_table. The number of jobs read was taken
    // before, as the padded table no longer tells it.
    std::vector<CTerraformRecord> fromFile = std::move(m_table);
    MakeDefaultTable();
    // Entries from the file win over the defaults: a file with 4 jobs supplies entries 0 to 3 and
    // leaves the default names from 4 on.
    for (std::size_t i = 0; i < fromFile.size(); ++i)
        if (i < m_table.size())
            m_table[i] = fromFile[i];
        else
            m_table.push_back(fromFile[i]);
    // A longer table keeps its first jobs, a shorter one gets empty jobs up to the last.
    m_table.resize(kJobCount, NewRecord());
    // Both conditions must hold; an older file with any other number of jobs is not upgraded.
    if (version.FileVersion() < kAddedJobsVersion && read == kOlderJobCount)
        UpgradeTenJobs();
}

void CPropPageTerraform::UpgradeTenJobs()
{
    // The technologies are those of the older default rules; one beyond this scenario's table
    // would name no technology, so it becomes none.
    int techs = 0;
    CDataRequest count(tag::TECH, &techs);
    // If no page answers, techs stays 0 and none of the three jobs requires a technology.
    Query(WMU_GETCOUNT, count);
    for (std::size_t k = 0; k < std::size(kAddedJobs); ++k)
    {
        const AddedJob& job = kAddedJobs[k];
        CTerraformRecord r = NewRecord();
        r.SetName(ResText(job.name).Bytes());
        r.SetQuendexKey(job.key);
        r.SetOrderText(ResText(job.order).Bytes());
        // With 60 technologies in the table, 58 and 1 are kept while 64 becomes -1.
        r.m_requiredTech = job.tech < techs ? job.tech : -1;
        // Overwrites entries 9 to 11 by index, so the table must already have its full length when
        // this runs.
        m_table[9 + k] = r;
    }
}

void CPropPageTerraform::DoDataExchange(CDataExchange* pDX)
{
    CRulesPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_TECH, m_nTechPos);
    DDX_FilteredRef(pDX, IDC_RESOURCE1, m_nResource1);
    DDX_FilteredRef(pDX, IDC_RESOURCE2, m_nResource2);
    DDX_Text(pDX, IDC_QUENDEX, m_strQuendexKey);
    // Each check follows the transfer of its own control, so a failure is reported for the right
    // edit.
    DDV_MaxChars(pDX, m_strQuendexKey, kTextBytes);
    DDX_Text(pDX, IDC_ORDER, m_strOrderText);
    DDV_MaxChars(pDX, m_strOrderText, kTextBytes);
    DDX_Text(pDX, IDC_TURNS, m_nTurns);
    DDV_MinMaxInt(pDX, m_nTurns, kTurnsMin, kTurnsMax);
}

void CPropPageTerraform::SetSpinRanges()
{
    if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(IDC_TURNS_SPIN))
        spin->SetRange32(kTurnsMin, kTurnsMax);
}

BOOL CPropPageTerraform::FillReferenceCombos()
{
    // The result is only true when all three combos were filled.
    BOOL answered = FillReferenceCombo(IDC_TECH, WMU_FILLCOMBO, tag::TECH, m_nTechPos);
    for (auto [id, good] : {std::pair{IDC_RESOURCE1, m_nResource1}, std::pair{IDC_RESOURCE2, m_nResource2}})
    {
        // The call stands left of && so that this combo is filled even when an earlier one was
        // not. Position 0 is provisional: where a good stands is known only after the fill, so the
        // selection follows from the reference.
        answered = FillReferenceCombo(id, WMU_FILLCOMBOFILTERED, tag::GOOD, 0) && answered;
        if (auto* combo = GetDlgItemAs<CComboBox>(id))
            combo->SetCurSel(FilteredComboPosFromRef(*combo, good));
    }
    return answered;
}

void CPropPageTerraform::LoadMembers(const CTerraformRecord& r)
{
    m_nTechPos = ComboPosFromRef(r.m_requiredTech);
    m_nResource1 = r.m_requiredResource1;
    m_nResource2 = r.m_requiredResource2;
    m_strQuendexKey = CRecordText::FromBytes(r.m_quendexKey.Text());
    m_strOrderText = CRecordText::FromBytes(r.m_orderText.Text());
    m_nTurns = r.m_turns;
}

void CPropPageTerraform::StoreMembers(CTerraformRecord& r)
{
    // The reverse of LoadMembers: the position turns back into a reference, while the goods are
    // references already.
    r.m_requiredTech = RefFromComboPos(m_nTechPos);
    r.m_requiredResource1 = m_nResource1;
    r.m_requiredResource2 = m_nResource2;
    r.SetQuendexKey(m_strQuendexKey.Bytes());
    r.SetOrderText(m_strOrderText.Bytes());
    // LoadMembers takes the turns as they are, so a record may bring in a value outside the range:
    // 0 is stored as 1 and 5000 as 1000.
    r.m_turns = std::clamp(m_nTurns, kTurnsMin, kTurnsMax);
}

void CPropPageTerraform::RenumberRecord(CTerraformRecord& r, std::uint32_t t, int deleted)
{
    if (t == tag::TECH)
        RenumberRef(r.m_requiredTech, deleted);
    else if (t == tag::GOOD)
    {
        RenumberRef(r.m_requiredResource1, deleted);
        RenumberRef(r.m_requiredResource2, deleted);
    }
}

// Does for the job on display what RenumberRecord does for the table. Without it the next
// StoreMembers would write the old indices back.
void CPropPageTerraform::RenumberMembers(std::uint32_t t, int deleted)
{
    // The member is a combo position and not a reference, hence RenumberPos here and RenumberRef
    // for the goods.
    if (t == tag::TECH)
        RenumberPos(m_nTechPos, deleted);
    else if (t == tag::GOOD)
    {
        std::int32_t* refs[] = {&m_nResource1, &m_nResource2};
        for (std::int32_t* ref : refs)
            RenumberRef(*ref, deleted);
    }
}

int CPropPageTerraform::OnPageRequest(UINT code, CDataRequest* request)
{
    // The first two codes are handled without looking at the tag; the index they carry is taken as
    // a good.
    switch (code)
    {
    case WMU_GOODBECAMEBONUS:
    {
        // A bonus good cannot be required: every job drops it. A good that became a resource
        // needs nothing here, since the combos list the goods anew whenever the page shows.
        const int good = request->GetIndex();
        for (CTerraformRecord& r : m_table)
        {
            DropGood(r.m_requiredResource1, good);
            DropGood(r.m_requiredResource2, good);
        }
        // The members drop the good as well, or storing the job on display would bring it back.
        DropGood(m_nResource1, good);
        DropGood(m_nResource2, good);
        return 0;
    }
    case WMU_GETDEPENDENTS:
        if (!request->GetData())
            return 0;
        // The first job that requires the good is enough: its name is the answer, and the asking
        // page only needs to know that there is one.
        for (const CTerraformRecord& r : m_table)
            if (r.RequiresGood(request->GetIndex()))
            {
                *request->GetDataPtr<std::string>() = CRecordText::FromBytes(r.m_name.Text()).ToUiText();
                return 1;
            }
        return 0;
    case WMU_FILLJOBSFILTERED:
        return request->GetTag() == tag::TFRM ? FillJobsFiltered(request) : 0;
    default:
        return 0;
    }
}

int CPropPageTerraform::FillJobsFiltered(CDataRequest* request)
{
    IItemSink* sink = request->GetSink();
    for (int i = 0; i < static_cast<int>(m_table.size()); ++i)
    {
        void* entry = nullptr;
        CDataRequest job(tag::TIMP, &entry, i);
        // The TIMP entry with the same index decides whether a job is listed; a job without such
        // an entry is left out.
        if (!Query(WMU_GETENTRY, job) || !entry)
            continue;
        // A result terrain of -1 keeps the job out. If only jobs 3 and 7 pass, positions 0 and 1
        // carry 3 and 7 as item data.
        if (static_cast<const CTerraformJobDef*>(entry)->m_resultTerrain != -1 && sink)
            sink->AddItem(EntryName(i).ToUiText(), i);
    }
    return 1;
}
