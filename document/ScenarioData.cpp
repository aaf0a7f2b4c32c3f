/*
 * Keeps the scenario's game settings, its players and the unit palettes, and answers the
 * document's requests about them. What it needs to know of the rules, such as counts, race names
 * and the default government, it asks of the document through Send, so SetDocument has to come
 * first. Players and the game's race list refer to rules entries by index. OnEntryDeleted and
 * OnRaceReorder therefore renumber these references when a table changes, while ValidateReferences
 * replaces or removes those past the end of a table.
 */
#include "ScenarioData.h"

#include "AppContext.h"
#include "ComboBoxEx.h"
#include "IndexedImage.h"
#include "ListBox.h"
#include "MessageBox.h"
#include "Record.h"
#include "RulesRecord.h"
#include "ScenarioMap.h"
#include "StringTable.h"
#include "VersionRecord.h"

#include <QImage>

#include <algorithm>
#include <cstdio>

namespace
{
constexpr unsigned IDS_PLAYER_NAME = 134;
} // namespace

// The low bound wins when the range is empty: Clamp(5, 0, -1) gives 0, a case std::clamp does not
// define.
int Clamp(int value, int low, int high)
{
    if (value < low || high < low)
        return low;
    return value < high ? value : high;
}

CScenarioData::CScenarioData() = default;

CScenarioData::~CScenarioData() = default;

BOOL CScenarioData::SetDocument(IDataRequestTarget* document)
{
    m_pDocument = document;
    return TRUE;
}

// Without a document the request's data stays as it was, so callers preset the result they want in
// that case: 0 for a count, -1 for the government.
int CScenarioData::Send(UINT code, CDataRequest* request)
{
    return m_pDocument != nullptr ? m_pDocument->DataRequest(code, request, DRQ_SCENARIO) : 0;
}

int CScenarioData::AskCount(std::uint32_t tagValue)
{
    int count = 0;
    CDataRequest r(tagValue, &count);
    Send(WMU_GETCOUNT, &r);
    return count;
}

int CScenarioData::AskDefaultGovernment()
{
    int government = -1;
    CDataRequest r(tag::GOVT, &government);
    Send(WMU_GETDEFAULT, &r);
    return government;
}

// The pointer leads into m_players and must not be used after the list has been resized.
CPlayerRecord* CScenarioData::GetPlayer(int i)
{
    return i >= 0 && i < GetPlayerCount() ? &m_players[static_cast<std::size_t>(i)] : nullptr;
}

// ---- new scenario and player lists

void CScenarioData::NewScenario()
{
    // The number of players comes from the map, so the document needs its map before this runs;
    // without one the count is 0.
    void* map = nullptr;
    CDataRequest r(tag::WMAP, &map);
    Send(WMU_GETENTRY, &r);
    ResetGame();
    const int count = map != nullptr ? static_cast<CScenarioMap*>(map)->GetPlayerCount() : 0;
    ResizePlayers(count, true);
}

void CScenarioData::ResetGame()
{
    // Defaults come first: the request hands out m_game itself, and setting them afterwards would
    // wipe whatever a receiver put in.
    m_game.SetDefaults();
    CDataRequest r(tag::RACE, &m_game);
    Send(WMU_GAMERESET, &r);
}

// The list is a parameter so that WMU_RESIZEPLAYERS can apply the same rules to the list in a
// request. Without rebuild, existing players stay and only new ones are filled: going from 4 to 6
// sets up entries 4 and 5. With rebuild, all of them start afresh.
void CScenarioData::ResizePlayerList(PlayerList& list, int count, bool rebuild)
{
    CRulesRecord* rules = nullptr;
    CDataRequest rr(tag::RULE, &rules, 0); // the single record, also for answerers that check the index
    Send(WMU_GETENTRY, &rr);
    const int government = AskDefaultGovernment();

    count = Clamp(count, 0, kMaxPlayers);
    if (rebuild)
        list.clear();
    // Shrinking from 6 to 4 makes this 4, so the loop below has nothing to do.
    const int first = rebuild ? 0 : std::min(static_cast<int>(list.size()), count);
    list.resize(static_cast<std::size_t>(count));
    for (int i = first; i < count; ++i)
    {
        CPlayerRecord& p = list[static_cast<std::size_t>(i)];
        p.SetDefaults(i == 0);
        p.m_government = government;
        // With no rules record the player keeps the treasury and start units that SetDefaults
        // gave.
        if (rules == nullptr)
            continue;
        p.m_treasury = Clamp(rules->m_startingTreasury, 0, CPlayerRecord::kMaxTreasury);
        std::vector<std::int32_t> units;
        // -1 means no unit, and gaps are closed: the pair -1 and 7 gives one start unit of type 7
        // in slot 0.
        for (std::int32_t u : {rules->m_startingUnit1, rules->m_startingUnit2})
            if (u != -1)
                units.push_back(u);
        p.SetStartUnitCount(static_cast<std::int32_t>(units.size()));
        for (std::size_t k = 0; k < units.size(); ++k)
            p.SetStartUnit(static_cast<std::int32_t>(k), units[k], 1);
    }
}

// ---- palettes

BOOL CScenarioData::LoadPalettes(const ArtPathResolver& resolveArtPath)
{
    // The list is emptied first so that image i belongs to palette i after a repeated load too;
    // FillColourCombo relies on that match.
    m_swatches.DeleteImageList();
    m_swatches.Create(kSwatchWidth, kSwatchHeight);
    BOOL result = FALSE;
    for (int i = 0; i < kPaletteCount; ++i)
    {
        char name[64];
        std::snprintf(name, sizeof name, "Art\\Units\\Palettes\\ntp%02d.pcx", i);
        CIndexedImage* palette = GetPalette(i);
        // A file that cannot be opened leaves an image as it was: start empty, so that a missing
        // palette ends the loading on every load, not only on the first.
        palette->Reset(TRUE);
        result = palette->LoadFile(resolveArtPath ? resolveArtPath(name) : std::string(name));
        // The first failure ends the loading with FALSE, while earlier swatches stay: if palette 3
        // fails, images 0 to 2 are there.
        if (!result)
            break;
        // A single palette entry supplies the colour that represents the whole palette in the
        // combo.
        PALETTEENTRY e;
        palette->GetPalette().GetPaletteEntries(kSwatchPaletteIndex, 1, &e);
        QImage swatch(kSwatchWidth, kSwatchHeight, QImage::Format_RGB888);
        swatch.fill(QColor(e.peRed, e.peGreen, e.peBlue));
        m_swatches.Add(swatch);
    }
    return result;
}

void CScenarioData::FillColourCombo(CComboBoxEx* combo, bool withNumbers)
{
    if (combo == nullptr)
        return;
    combo->SetImageList(&m_swatches);
    for (int i = 0; i < kPaletteCount; ++i)
    {
        COMBOBOXEXITEM item;
        // The mask tells the combo which fields of the item are valid; without CBEIF_TEXT an entry
        // is a swatch alone.
        item.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | (withNumbers ? CBEIF_TEXT : 0);
        item.iItem = i;
        item.iImage = i;
        item.iSelectedImage = i;
        if (withNumbers)
            item.pszText = std::to_string(i);
        combo->InsertItem(item);
    }
}

// Images are made on first request, so before LoadPalettes a valid index gives an image with
// nothing loaded, and null means an index out of range. Later loads refill the same object, so the
// pointer stays good.
CIndexedImage* CScenarioData::GetPalette(int i)
{
    if (i < 0 || i >= kPaletteCount)
        return nullptr;
    if (!m_palettes[i])
        m_palettes[i] = std::make_unique<CIndexedImage>();
    return m_palettes[i].get();
}

// ---- sections

void CScenarioData::ClearLoadedMask(const SectionMask& mask)
{
    for (int i = 0; i < SECMASK_COUNT; ++i)
        m_loaded.m_nMask[i] &= ~mask.m_nMask[i];
}

void CScenarioData::WriteSections(CByteStream& file, const SectionMask& mask)
{
    if (mask.Scenario() & SCENSEC_GAME)
    {
        WriteSectionHeader(file, tag::GAME, 1);
        // The scenario kind in use is the one in the application context; it is copied into the
        // record just before writing, and ReadSections copies it back.
        m_game.m_gamebase = AppContext().m_nScenarioKind;
        m_game.Write(file);
    }
    if (mask.Scenario() & SCENSEC_LEAD)
    {
        WriteSectionHeader(file, tag::LEAD, GetPlayerCount());
        for (const CPlayerRecord& p : m_players)
            p.Write(file);
    }
}

int CScenarioData::ReadSections(CByteStream& file, const SectionMask& mask, const CVersionRecord& version)
{
    // The callback returns true for a section it has consumed. For one that is not selected or not
    // its own it returns false without reading anything.
    return ReadOwnedSections(file,
                             [&](std::uint32_t t, bool*)
                             {
                                 std::uint32_t tagValue = 0;
                                 std::int32_t count = 0;
                                 if (t == tag::LEAD && (mask.Scenario() & SCENSEC_LEAD))
                                 {
                                     ReadSectionHeader(file, tagValue, count);
                                     // Entries that exist keep what a short record lacks; players past 31 are
                                     // skipped.
                                     const int kept = std::min(count, kMaxPlayers);
                                     m_players.resize(static_cast<std::size_t>(kept));
                                     for (CPlayerRecord& p : m_players)
                                         p.Read(file);
                                     // With a count of 40, 31 players are kept and 9 records
                                     // skipped, which leaves the stream at the next section.
                                     SkipRecords(file, count - kept);
                                     m_loaded.Scenario() |= SCENSEC_LEAD;
                                     return true;
                                 }
                                 if (t == tag::GAME && (mask.Scenario() & SCENSEC_GAME))
                                 {
                                     ReadSectionHeader(file, tagValue, count);
                                     // Set even when the count is 0, so that an empty section does
                                     // not leave the settings of the scenario loaded before.
                                     m_game.SetDefaults();
                                     if (count > 0)
                                     {
                                         m_game.Read(file, version.FileVersion());
                                         // One game record is used; with a count of 3 the other
                                         // two are passed over.
                                         SkipRecords(file, count - 1);
                                     }
                                     // Stored before the request goes out, so that its receivers
                                     // already find the new kind.
                                     AppContext().m_nScenarioKind = m_game.m_gamebase;
                                     CDataRequest r(tag::RACE, &m_game);
                                     Send(WMU_GAMERESET, &r);
                                     m_loaded.Scenario() |= SCENSEC_GAME;
                                     return true;
                                 }
                                 return false;
                             });
}

// ---- names

std::string CScenarioData::GetPlayerName(int i)
{
    // The shown number is one higher than the index: player 2 is formatted with 3. A race of 0 or
    // more adds its name in brackets; a negative one adds nothing.
    std::string name = vorn::FormatPrintfId(IDS_PLAYER_NAME, {static_cast<long long>(i) + 1});
    const CPlayerRecord* p = GetPlayer(i);
    if (p != nullptr && p->m_race >= 0)
    {
        std::string race;
        CDataRequest r(tag::RACE, &race, p->m_race);
        Send(WMU_GETNAME, &r);
        name += " (" + race + ")";
    }
    return name;
}

// ---- references

void CScenarioData::ValidateReferences()
{
    // An unanswered count is 0, which puts each index from 0 up out of range, so the rules must be
    // in place before this runs. Negative references pass unchanged.
    const int diffCount = AskCount(tag::DIFF);
    const int eraCount = AskCount(tag::ERAS);
    const int govtCount = AskCount(tag::GOVT);
    const int unitCount = AskCount(tag::PRTO);
    const int techCount = AskCount(tag::TECH);
    const int government = AskDefaultGovernment();
    for (CPlayerRecord& p : m_players)
    {
        if (p.m_government >= govtCount)
            p.m_government = government;
        if (p.m_era >= eraCount)
            p.m_era = 0;
        if (p.m_difficulty >= diffCount)
            p.m_difficulty = 2;
        // Runs from the back because a removal moves later entries down; going forward would skip
        // the entry after a removed one.
        for (int i = p.GetStartUnitCount() - 1; i >= 0; --i)
            if (p.m_startUnits[static_cast<std::size_t>(i)].m_unitType >= unitCount)
                p.RemoveStartUnit(i);
        if (p.m_customData != 0)
            for (int i = p.GetTechCount() - 1; i >= 0; --i)
                if (p.GetTech(i) >= techCount)
                    p.RemoveTech(i);
    }
    ValidateRaces();
}

void CScenarioData::ValidateRaces()
{
    const int raceCount = AskCount(tag::RACE);
    // The game's list is trimmed before the players are checked against it: a player keeps a race
    // only if it exists and is listed.
    for (int i = m_game.GetRaceListCount() - 1; i >= 0; --i)
        if (m_game.m_raceIds[static_cast<std::size_t>(i)] >= raceCount)
            m_game.RemoveRaceId(m_game.m_raceIds[static_cast<std::size_t>(i)]);
    for (CPlayerRecord& p : m_players)
        if (p.m_race >= 0 && (p.m_race >= raceCount || !m_game.IsRaceListed(p.m_race)))
            p.m_race = CPlayerRecord::kAnyRace;
}

void CScenarioData::ClearPlayerRacesNotPlayable()
{
    // A replaced game record can bring a shorter race list, which would leave players on a race no
    // longer in it.
    for (CPlayerRecord& p : m_players)
        if (p.m_race >= 0 && !m_game.IsRaceListed(p.m_race))
            p.m_race = CPlayerRecord::kAnyRace;
}

// The index is the position the entry had before its deletion. With index 3, a reference of 5
// becomes 4, a reference of 3 takes the fallback of its kind, and 2 stays.
void CScenarioData::OnEntryDeleted(std::uint32_t tagValue, int index)
{
    if (index < 0) // no entry: renumbering would turn index 0 into -1
        return;
    // Equal references take the value for none, greater ones drop by one.
    auto renumber = [index](std::int32_t& ref, std::int32_t none)
    {
        if (ref == index)
            ref = none;
        else if (ref > index)
            --ref;
    };
    if (tagValue == tag::RACE)
    {
        for (CPlayerRecord& p : m_players)
            renumber(p.m_race, CPlayerRecord::kAnyRace);
        // The deleted id leaves before the others move down; otherwise id 4 would become 3 and be
        // removed along with it.
        m_game.RemoveRaceId(index);
        for (std::int32_t& id : m_game.m_raceIds)
            if (id > index)
                --id;
    }
    else if (tagValue == tag::DIFF)
    {
        for (CPlayerRecord& p : m_players)
            renumber(p.m_difficulty, CPlayerRecord::kDefaultDifficulty);
    }
    else if (tagValue == tag::ERAS)
    {
        for (CPlayerRecord& p : m_players)
            renumber(p.m_era, -1);
    }
    else if (tagValue == tag::GOVT)
    {
        // renumber stores this value as it is, so it has to be an index that holds after the
        // deletion.
        const int government = AskDefaultGovernment();
        for (CPlayerRecord& p : m_players)
            renumber(p.m_government, government);
    }
    else if (tagValue == tag::TECH)
    {
        for (CPlayerRecord& p : m_players)
        {
            // Matches are removed before the rest are lowered, for the same reason as with the
            // race ids.
            for (int i = p.GetTechCount() - 1; i >= 0; --i)
                if (p.GetTech(i) == index)
                    p.RemoveTech(i);
            for (std::int32_t& t : p.m_freeTechs)
                if (t > index)
                    --t;
        }
    }
    else if (tagValue == tag::PRTO)
    {
        for (CPlayerRecord& p : m_players)
        {
            for (int i = p.GetStartUnitCount() - 1; i >= 0; --i)
                if (p.m_startUnits[static_cast<std::size_t>(i)].m_unitType == index)
                    p.RemoveStartUnit(i);
            for (CPlayerRecord::StartUnit& u : p.m_startUnits)
                if (u.m_unitType > index)
                    --u.m_unitType;
        }
    }
}

// Fits a race that moved from index to position 0: the ones before it shift up by one and later
// ones stay. With index 3, race 1 becomes 2, race 5 stays 5, and players of race 3 fall back to
// kAnyRace.
void CScenarioData::OnRaceReorder(int index)
{
    if (index < 0)
        return;
    for (CPlayerRecord& p : m_players)
    {
        if (p.m_race == index)
            p.m_race = CPlayerRecord::kAnyRace;
        else if (p.m_race >= 0 && p.m_race < index)
            ++p.m_race;
    }
    // Removed before the shift, since id 2 would otherwise become 3 and be removed as well.
    m_game.RemoveRaceId(index);
    for (std::int32_t& id : m_game.m_raceIds)
        if (id >= 0 && id < index)
            ++id;
}

// ---- requests

int CScenarioData::OnDataRequest(UINT code, CDataRequest* request)
{
    // Questions return 1 once answered. Notices of a change return 0 even when they were acted on,
    // as does anything not handled here.
    const std::uint32_t t = request->GetTag();
    const int index = request->GetIndex();
    switch (code)
    {
    case WMU_SETPLAYERCOUNT:
        // The new player count travels in the index, and the data has to be empty. Passing false
        // keeps the players that remain.
        if (t == tag::WMAP && request->GetData() == 0)
            ResizePlayers(index, false);
        return 0;
    case WMU_RESIZEPLAYERS:
        if (t != tag::LEAD || request->GetData() == 0)
            return 0;
        ResizePlayerList(*request->GetDataPtr<PlayerList>(), index, false);
        return 1;
    case WMU_FILLCOLORS:
    {
        // The swatches need an image combo; any other sink is not filled.
        auto* combo = t == tag::LEAD ? dynamic_cast<CComboBoxEx*>(request->GetSink()) : nullptr;
        if (!combo)
            return 0;
        FillColourCombo(combo, false);
        return 1;
    }
    case WMU_FILLCOMBO:
    case WMU_FILLLIST:
        if (t != tag::LEAD || request->GetData() == 0)
            return 0;
        for (int i = 0; i < GetPlayerCount(); ++i)
            request->GetSink()->AddItem(GetPlayerName(i), 0);
        return 1;
    case WMU_GAMEREPLACED:
        if (t == tag::GAME)
            ClearPlayerRacesNotPlayable();
        return 0;
    case WMU_ENTRYADDED:
        // ValidateRaces takes unlisted races away from players, so a new race goes on the list at
        // once.
        if (t == tag::RACE)
            m_game.AddRaceId(index);
        return 0;
    case WMU_UNITCLASSCHANGED:
        // The data serves as a flag here: nonzero removes unit type index from the start units of
        // all players, zero changes nothing.
        if (request->GetData() != 0)
            for (CPlayerRecord& p : m_players)
                for (int i = p.GetStartUnitCount() - 1; i >= 0; --i)
                    if (p.m_startUnits[static_cast<std::size_t>(i)].m_unitType == index)
                        p.RemoveStartUnit(i);
        return 0;
    case WMU_RACEREORDER:
        if (t == tag::RACE)
            OnRaceReorder(index);
        return 0;
    case WMU_ENTRYDELETED:
        OnEntryDeleted(t, index);
        return 0;
    case WMU_GETARTSTRIP:
        // GetPalette would return null for a bad index; refusing it here means that a result of 1
        // comes with a real image.
        if (t != tag::LEAD || request->GetData() == 0 || index < 0 || index >= kPaletteCount)
            return 0;
        *request->GetDataPtr<CIndexedImage*>() = GetPalette(index);
        return 1;
    case WMU_GETCOUNT:
        if (request->GetData() == 0)
            return 0;
        if (t == tag::LEAD)
            *request->GetDataPtr<int>() = GetPlayerCount();
        else if (t == tag::GAME)
            *request->GetDataPtr<int>() = 1;
        else
            return 0;
        return 1;
    case WMU_GETENTRY:
        if (request->GetData() == 0)
            return 0;
        if (t == tag::LEAD)
        {
            CPlayerRecord* p = GetPlayer(index);
            if (p == nullptr)
                return 0;
            *request->GetDataPtr<void*>() = p;
            return 1;
        }
        if (t == tag::GAME)
        {
            *request->GetDataPtr<void*>() = &m_game;
            return 1;
        }
        return 0;
    case WMU_GETNAME:
        if (t != tag::LEAD || request->GetData() == 0 || GetPlayer(index) == nullptr)
            return 0;
        *request->GetDataPtr<std::string>() = GetPlayerName(index);
        return 1;
    default:
        return 0;
    }
}
