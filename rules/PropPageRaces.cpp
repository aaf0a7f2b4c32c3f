/*
 * Keeps the race table and the race numbers that the scenario's game record refers to. Number 0
 * marks the barbarians; NumberRaces gives the others consecutive numbers and has to run after each
 * addition or deletion. OnQuerySiblings handles deletions around the base class, while
 * OnPageRequest handles additions and passes requests about races to AnswerRaceRequest. A race's
 * index in the table and its number are different things: lists carry the index, the game record
 * holds numbers.
 */
#include "PropPageRaces.h"

#include "CodePage.h"
#include "GameRecord.h"
#include "Tag.h"

#include "ui_PropPageRaces.h"

namespace
{
enum : UINT
{
    IDC_RENAME = 1558,
    IDC_DELETE = 1559,
    IDC_ADD = 1560,
    IDC_RACE_LIST = 1561,
    IDC_RACE_GROUP = 1562,
};

RulesPageSetup RacesSetup()
{
    RulesPageSetup s;
    s.tag = tag::RACE;
    s.entryList = IDC_RACE_LIST;
    s.rename = IDC_RENAME;
    s.remove = IDC_DELETE;
    s.add = IDC_ADD;
    s.group = IDC_RACE_GROUP;
    s.addCaption = 432;
    s.prompt = 433;
    s.renameCaption = 434;
    s.nameExists = 436;
    s.nameWidth = 40;
    return s;
}
} // namespace

CPropPageRaces::CPropPageRaces() : CRulesPage(IDD, RacesSetup())
{
    SetLayout<Ui::PropPageRacesLayout>();
    ResetSection();
}

const CRaceRecord* CPropPageRaces::Barbarians() const
{
    for (const CRaceRecord& r : m_table)
        if (r.m_raceNumber == 0)
            return &r;
    return nullptr;
}

void CPropPageRaces::AfterRead(const CVersionRecord&)
{
    // Races past the 32nd in a file are dropped.
    if (m_table.size() > static_cast<std::size_t>(kMaxRaces))
        m_table.resize(kMaxRaces);
}

void CPropPageRaces::UpdateDependentControls()
{
    // Adding is blocked at the limit, so the table cannot outgrow it by way of the button.
    if (CWnd* add = GetDlgItem(Setup().add))
        add->EnableWindow(EntryCount() < kMaxRaces);
}

void CPropPageRaces::NumberRaces()
{
    // Only the test against 0 matters, not the old values: 0, 3, 1, 7 becomes 0, 1, 2, 3. A race
    // that still holds 0 would be passed over as a barbarian entry.
    std::int32_t number = 0;
    for (CRaceRecord& r : m_table)
        if (r.m_raceNumber != 0)
            r.m_raceNumber = ++number;
}

int CPropPageRaces::FillRaces(CDataRequest* request, bool playableOnly)
{
    IItemSink* sink = request->GetSink();
    if (!sink)
        return 0;
    const CGameRecord* game = nullptr;
    if (playableOnly)
    {
        void* entry = nullptr;
        CDataRequest ask(tag::GAME, &entry, -1);
        // When the GAME record is not supplied, game stays null and the list falls back to every
        // race with a number.
        if (Query(WMU_GETENTRY, ask))
            game = static_cast<const CGameRecord*>(entry);
    }
    for (int i = 0; i < static_cast<int>(m_table.size()); ++i)
    {
        const std::int32_t number = m_table[static_cast<std::size_t>(i)].m_raceNumber;
        // IsRaceListed takes the race number, whereas the item data is the table index.
        if (number != 0 && (!game || game->IsRaceListed(number)))
            sink->AddItem(EntryName(i).ToUiText(), i);
    }
    return 1;
}

int CPropPageRaces::AnswerRaceRequest(UINT code, CDataRequest* request)
{
    const CRaceRecord* barbarians = Barbarians();
    const int index = request->GetIndex();
    switch (code)
    {
    case WMU_FILLCOMBO:
    case WMU_FILLLIST:
        // Every race, with its index as item data.
        if (IItemSink* sink = request->GetSink())
            for (int i = 0; i < static_cast<int>(m_table.size()); ++i)
                sink->AddItem(EntryName(i).ToUiText(), i);
        return 1;
    case WMU_FILLTRIBES:
    {
        IItemSink* sink = request->GetSink();
        // The tribe names live in the barbarian entry, so without one there is nothing to list.
        if (!barbarians || !sink)
            return 0;
        for (const CRaceRecord::CityName& name : barbarians->m_cityNames)
            sink->AddItem(sys::CodePageToUtf8(name.Text()), 0);
        return 1;
    }
    case WMU_FILLRACES:
    case WMU_FILLRACELIST:
        // For these two codes the request's index is a flag: nonzero asks for playable races only.
        return FillRaces(request, index != 0);
    case WMU_GAMERESET:
        // Only an empty race list is filled, so a choice already made in the scenario is kept.
        // Races numbered 0, 1, 2, 3 give a list of 3 with the numbers 1, 2, 3.
        if (auto* game = request->GetDataPtr<CGameRecord>(); game && game->GetRaceListCount() == 0)
        {
            std::vector<std::int32_t> numbers;
            for (const CRaceRecord& r : m_table)
                if (r.m_raceNumber != 0)
                    numbers.push_back(r.m_raceNumber);
            // The count is set before the numbers are written, since the loop assigns to existing
            // elements.
            game->SetRaceListCount(static_cast<std::int32_t>(numbers.size()));
            for (std::size_t i = 0; i < numbers.size(); ++i)
                game->m_raceIds[i] = numbers[i];
        }
        return 1;
    case WMU_GETTRIBECOUNT:
        if (auto* count = request->GetDataPtr<int>(); count && barbarians)
            *count = static_cast<int>(barbarians->m_cityNames.size());
        return 1;
    case WMU_GETTRIBENAME:
        // A tribe past the barbarians' names has an empty name.
        if (auto* name = request->GetDataPtr<std::string>(); name && barbarians)
            *name = index >= 0 && index < static_cast<int>(barbarians->m_cityNames.size())
                        ? sys::CodePageToUtf8(barbarians->m_cityNames[static_cast<std::size_t>(index)].Text())
                        : std::string();
        return 1;
    // Gives the address of the first record, or null for an empty table. The address goes stale
    // when races are added or removed.
    case WMU_GETRACETABLE:
        if (auto* table = request->GetDataPtr<void*>())
            *table = m_table.empty() ? nullptr : static_cast<void*>(m_table.data());
        return 1;
    default:
        return 0;
    }
}

int CPropPageRaces::OnQuerySiblings(UINT code, CDataRequest* request)
{
    // The base handles the deletion first, so the code below works on the table as it stands
    // afterwards.
    const int answer = CRulesPage::OnQuerySiblings(code, request);
    // After a race was deleted the table keeps a barbarian entry at index 0 and the others are
    // numbered afresh.
    if (code == WMU_ENTRYDELETED && request->GetTag() == tag::RACE && !m_table.empty())
    {
        // When the barbarians themselves were deleted, the entry now in front takes their role: 0,
        // 1, 2 becomes 1, 2, then 0, 2, and after numbering 0, 1.
        if (request->GetIndex() == 0)
            m_table.front().m_raceNumber = 0;
        NumberRaces();
    }
    return answer;
}

int CPropPageRaces::OnPageRequest(UINT code, CDataRequest* request)
{
    const std::uint32_t t = request->GetTag();
    if (code == WMU_ENTRYADDED)
    {
        // The new race is numbered with the others (a new record holds number 0).
        const int added = request->GetIndex();
        if (t == tag::RACE && added >= 0 && added < static_cast<int>(m_table.size()))
        {
            // Any nonzero value would do; it makes NumberRaces count the race and is overwritten
            // with the number that fits its position.
            m_table[static_cast<std::size_t>(added)].m_raceNumber = 1;
            NumberRaces();
        }
        return 0;
    }
    return t == tag::RACE ? AnswerRaceRequest(code, request) : 0;
}

// Adjusts the indices this race holds into the technology, unit and government tables after entry
// d of table t was deleted.
void CPropPageRaces::RenumberRecord(CRaceRecord& r, std::uint32_t t, int d)
{
    switch (t)
    {
    case tag::TECH:
        for (std::int32_t& tech : r.m_freeTechs)
            RenumberRef(tech, d);
        break;
    case tag::PRTO:
        RenumberRef(r.m_kingUnit, d);
        break;
    case tag::GOVT:
        RenumberRef(r.m_favouriteGovernment, d);
        RenumberRef(r.m_shunnedGovernment, d);
        break;
    default:
        break;
    }
}
