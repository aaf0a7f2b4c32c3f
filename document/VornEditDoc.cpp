/*
 * Loads, saves and edits one scenario whose data lives with three owners (rules, map, scenario
 * data) and travels as one stream of sections chosen by a SectionMask. Opening and reverting
 * capture the state, read through LoadInto and LoadStream, which fill what the file lacks with
 * defaults, and put the old state back on failure. SaveFile leaves out the parts flagged as
 * default. Undo snapshots take their own path, which writes and reads every section without
 * defaults. After a change of rules or players, PostLoadFixups mends the references between them
 * and the map.
 */
#include "VornEditDoc.h"

#include "MapViewHooks.h"
#include "View.h"

#include "MapGenerator.h"

#include "AppContext.h"
#include "FileCompression.h"
#include "MessageBox.h"
#include "Path.h"
#include "StringTable.h"
#include "TempFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The value 2 selects vornF.qrk in DefaultRulesFileName, any other value zarrow.qrz.
// LoadDefaultRules sets it from the scenario kind before each load.
BYTE g_nDefaultRulesKind = 1;

namespace
{
constexpr UINT IDS_ERR_OPEN_READ = 2048;
constexpr UINT IDS_ERR_OPEN_WRITE = 2049;
constexpr UINT IDS_ERR_NOT_SCENARIO = 2050;
constexpr UINT IDS_ERR_VERSION = 2053;
constexpr UINT IDS_ERR_READONLY = 2055;
constexpr UINT IDS_ERR_UNREADABLE = 2058;
constexpr UINT IDS_WARN_IMPORT = 2319;
constexpr UINT IDS_WARN_INCOMPLETE = 9000;
constexpr UINT IDS_WARN_UNCOMPRESSED = 9001;
constexpr UINT IDS_UNDO_FOLDER = 131;
constexpr UINT IDS_QRZ_EXT = 145;
constexpr UINT IDS_SCENARIOS = 61213;
constexpr UINT IDS_SAVE_PROMPT = 61699;
constexpr UINT IDS_UNDO_EDIT_RULES = 1792;

bool EqualNoCase(const std::string& a, const std::string& b)
{
    // The size test comes first because this form of std::equal reads as many characters of b as a
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // tolower is undefined for negative char values,
                                                  // hence the casts to unsigned char.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// A failure the loader or writer has already shown: the framework's report stays silent.
class CReportedException : public CFileException
{
public:
    explicit CReportedException(const std::string& path) : CFileException(genericException, -1, path) {}
};

// Everything of the map that a load can change.
struct MapState
{
    CWorldCharRecord worldChar;
    std::int32_t genScratch[2];
    std::uint16_t tileCount;
    std::array<CTerraformJobDef, TERRAFORM_JOB_COUNT> jobs;
    std::vector<CMapTile> tiles;
    std::vector<std::int32_t> goodTileCounts;
    std::int32_t firstWaterBody, height, startDistance, playerCount, tileRoot, reserved, width;
    std::array<std::int32_t, MAP_START_TILES> startTiles;
    std::int32_t seed, worldFlags;
    std::vector<CCityRecord> cities;
    std::vector<CColonyRecord> colonies;
    std::vector<CContinentRecord> continents;
    std::vector<CUnitStack> unitStacks;
    std::vector<CStartLocRecord> startLocs;
    CUnitStack loadedUnits;
    std::uint32_t loadedSections[SECMASK_COUNT];
    bool oldTileFormat;
};

// The rules sections as they stand, and which of them the last load found.
struct RulesState
{
    std::vector<IRulesSection::Saved> sections; // by tab
    SectionMask loaded;
};

RulesState CaptureRules(CPropSheetRules& sheet)
{
    // The sections are pushed in tab order, and PutRules finds them again by that index.
    RulesState state{{}, sheet.GetLoadedMask()};
    for (int tab = 0; tab < CPropSheetRules::kPageCount; ++tab)
        state.sections.push_back(sheet.Section(tab).SaveSection());
    return state;
}

void PutRules(CPropSheetRules& sheet, const RulesState& state)
{
    // Loaded bits are set only by reading: every section is read once (which sets them all),
    // then the tables are put back and the bits that were not set are cleared.
    CByteStream sections;
    sheet.WriteSections(sections, SectionMask());
    // Back to the start of what was just written, so that the read below sees all of it.
    sections.Seek(0);
    sheet.ReadSections(sections, SectionMask(), CVersionRecord());
    // Replaces whatever the read left in the tables, so their content during the round trip does
    // not matter.
    for (int tab = 0; tab < CPropSheetRules::kPageCount; ++tab)
        sheet.Section(tab).RestoreSection(state.sections[static_cast<std::size_t>(tab)]);
    SectionMask notLoaded;
    // The complement selects the bits to clear: a loaded mask of 0x5 gives 0xFFFFFFFA, so that
    // bits 0 and 2 alone stay set.
    for (int i = 0; i < SECMASK_COUNT; ++i)
        notLoaded.m_nMask[i] = ~state.loaded.m_nMask[i];
    sheet.ClearLoadedMask(notLoaded);
}
} // namespace

// What a failed load must give back: the owners' data, the version, the default and custom flags,
// both dirty masks and the scenario kind, which lives in the application context.
struct CVornEditDoc::DocumentState
{
    RulesState rules;
    CGameRecord game;
    CScenarioData::PlayerList players;
    MapState map;
    CVersionRecord version;
    BOOL defaultRules, defaultMap, customPlayers;
    BYTE dirty, savedDirty;
    int scenarioKind;
};

CVornEditDoc::DocumentState CVornEditDoc::CaptureState()
{
    // The tiles and the object lists are taken, not copied: a load makes them anew, so they
    // start empty here, and a failed load gets them back through PutState. The rules are
    // saved by their pages; the rest is small and stays as it was.
    CScenarioMap& m = m_map;
    // The braces fill the members by position. A new member of MapState or DocumentState needs its
    // value at the same place here and its own line in PutState.
    DocumentState s{CaptureRules(m_rules),
                    m_scenarioData.GetGame(),
                    m_scenarioData.GetPlayers(),
                    MapState{m.m_worldChar,
                             {m.m_genScratch[0], m.m_genScratch[1]},
                             m.m_tileCount,
                             m.m_jobs,
                             std::move(m.m_tiles),
                             m.m_goodTileCounts,
                             m.m_firstWaterBody,
                             m.m_height,
                             m.m_startDistance,
                             m.m_playerCount,
                             m.m_tileRoot,
                             m.m_reserved,
                             m.m_width,
                             m.m_startTiles,
                             m.m_seed,
                             m.m_worldFlags,
                             std::move(m.m_cities),
                             std::move(m.m_colonies),
                             m.m_continents,
                             std::move(m.m_unitStacks),
                             std::move(m.m_startLocs),
                             std::move(m.m_loadedUnits),
                             {},
                             m.m_oldTileFormat},
                    m_version,
                    m_bDefaultRules,
                    m_bDefaultMap,
                    m_bCustomPlayers,
                    m_nDirtySections,
                    m_nSavedDirtySections,
                    AppContext().m_nScenarioKind};
    // An array member cannot be initialised from another array, so it starts as {} above and is
    // filled here.
    std::copy(std::begin(m.m_loadedSections), std::end(m.m_loadedSections), std::begin(s.map.loadedSections));
    // A moved-from vector has unspecified content; clearing it makes the empty start certain.
    m.m_tiles.clear();
    m.m_tileCount = 0; // no position is on the map until the load makes its tiles
    m.m_cities.clear();
    m.m_colonies.clear();
    m.m_unitStacks.clear();
    m.m_startLocs.clear();
    m.m_loadedUnits.clear();
    return s;
}

// Moves the data out of s, so a captured state can be put back once.
void CVornEditDoc::PutState(DocumentState& s)
{
    PutRules(m_rules, s.rules);
    m_scenarioData.GetGame() = std::move(s.game);
    m_scenarioData.GetPlayers() = std::move(s.players);
    CScenarioMap& m = m_map;
    MapState& ms = s.map;
    m.m_worldChar = ms.worldChar;
    std::copy(std::begin(ms.genScratch), std::end(ms.genScratch), std::begin(m.m_genScratch));
    m.m_tileCount = ms.tileCount;
    m.m_jobs = ms.jobs;
    m.m_tiles = std::move(ms.tiles);
    m.m_goodTileCounts = std::move(ms.goodTileCounts);
    m.m_firstWaterBody = ms.firstWaterBody;
    m.m_height = ms.height;
    m.m_startDistance = ms.startDistance;
    m.m_playerCount = ms.playerCount;
    m.m_tileRoot = ms.tileRoot;
    m.m_reserved = ms.reserved;
    m.m_width = ms.width;
    m.m_startTiles = ms.startTiles;
    m.m_seed = ms.seed;
    m.m_worldFlags = ms.worldFlags;
    m.m_cities = std::move(ms.cities);
    m.m_colonies = std::move(ms.colonies);
    m.m_continents = std::move(ms.continents);
    m.m_unitStacks = std::move(ms.unitStacks);
    m.m_startLocs = std::move(ms.startLocs);
    m.m_loadedUnits = std::move(ms.loadedUnits);
    std::copy(std::begin(ms.loadedSections), std::end(ms.loadedSections), std::begin(m.m_loadedSections));
    m.m_oldTileFormat = ms.oldTileFormat;
    m_version = s.version;
    m_bDefaultRules = s.defaultRules;
    m_bDefaultMap = s.defaultMap;
    m_bCustomPlayers = s.customPlayers;
    m_nDirtySections = s.dirty;
    m_nSavedDirtySections = s.savedDirty;
    // LoadDefaultRules picks its file by this value, so it has to match the rules put back.
    AppContext().m_nScenarioKind = s.scenarioKind;
    // The views saw the failed load's rules and map.
    UpdateAllViews(nullptr, HINT_BRUSHES);
    UpdateAllViews(nullptr, HINT_MINIMAP);
}

CVornEditDoc::CVornEditDoc()
{
    // A new document starts from zarrow.qrz again, whatever kind the one before it used.
    g_nDefaultRulesKind = 1;
    // The map generates its world through this callback. The signed seed is taken as unsigned, so
    // -1 becomes 4294967295.
    m_map.SetGenerator(
        [](CWorldMap& map, std::int32_t seed, bool plainStartOrder, int coastalCount)
        { CMapGenerator(map).Generate(static_cast<std::uint32_t>(seed), plainStartOrder, coastalCount); });
}

CVornEditDoc::~CVornEditDoc() = default;

SectionOwners CVornEditDoc::Owners()
{
    // The owners are members of the document, so the pointers hold as long as it lives.
    return {&m_rulesOwner, &m_map, &m_scenarioData};
}

void CVornEditDoc::MarkDirty(BYTE bits)
{
    // Recorded here because SetModifiedFlag returns early when the document is already modified.
    m_nDirtySections |= bits;
    SetModifiedFlag(TRUE);
}

void CVornEditDoc::SetModifiedFlag(BOOL modified)
{
    // Brought to TRUE or FALSE, because the comparison below needs equal values, not just equal
    // truth.
    modified = modified ? TRUE : FALSE;
    // Without this return a second edit would add another " *" to the title.
    if (modified == CDocument::IsModified())
        return;
    std::string title = GetTitle();
    if (modified)
        title += " *";
    else
    {
        // An unmodified document has no dirty sections, so clearing the flag clears the bits of
        // all of them.
        m_nDirtySections = 0;
        if (!title.empty() && title.back() == '*')
        {
            // Takes off the star and then the blank before it: "Duel *" becomes "Duel " and then
            // "Duel".
            title.pop_back();
            if (!title.empty())
                title.pop_back();
        }
    }
    SetTitle(title);
    CDocument::SetModifiedFlag(modified);
}

void CVornEditDoc::SetSectionDirty(BYTE bits, BOOL set)
{
    // An edited map is no longer the default one; with the flag left set, SaveFile would leave the
    // map out.
    if (set && (bits & DIRTY_MAP))
        m_bDefaultMap = FALSE;
    if (set)
    {
        m_nDirtySections |= bits;
        SetModifiedFlag(TRUE);
        return;
    }
    // The document stays modified while another bit is left: 3 without bit 1 is 2, and without bit
    // 2 as well it is 0, which clears the flag.
    m_nDirtySections &= static_cast<BYTE>(~bits);
    SetModifiedFlag(m_nDirtySections ? TRUE : FALSE);
}

std::string CVornEditDoc::DefaultRulesFileName()
{
    return g_nDefaultRulesKind == 2 ? "vornF.qrk" : "zarrow.qrz";
}

// Passes the request to the owners in turn, and the first non-zero answer wins. The asker is
// skipped, so that its own request does not come back to it. The result is 0 when nobody answers.
int CVornEditDoc::DataRequest(UINT code, CDataRequest* request, int asker)
{
    if (!request)
        return 0;
    if (asker != DRQ_RULES)
        if (int r = m_rules.QueryPages(code, request))
            return r;
    if (asker != DRQ_MAP)
        if (int r = m_map.OnDataRequest(code, request))
            return r;
    if (asker != DRQ_SCENARIO)
        if (int r = m_scenarioData.OnDataRequest(code, request))
            return r;
    // The version record belongs to the document itself, so it is answered here, as a list of one
    // entry.
    if (asker != DRQ_VERSION && request->GetData() && request->GetTag() == tag::VERS)
    {
        if (code == WMU_GETCOUNT)
        {
            *request->GetDataPtr<int>() = 1;
            return 1;
        }
        if (code == WMU_GETENTRY)
        {
            *request->GetDataPtr<CVersionRecord*>() = &m_version;
            return 1;
        }
    }
    return 0;
}

unsigned CVornEditDoc::CompressBytes(const std::vector<std::uint8_t>& plain,
                                     std::vector<std::uint8_t>& packed)
{
    // SaveFile takes a result of 0 as success and any other as a reason to keep the plain bytes.
    return compress::ImplodeBuffer(plain.data(), plain.size(), packed);
}

void CVornEditDoc::MakeScenariosFolderFor(const std::string& nativeTarget)
{
    std::string folder = sys::UpToLastSeparator(nativeTarget);
    // Trailing slashes would spoil the comparison below; the size test keeps the root "/" from
    // becoming empty.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty() || sys::FolderExists(folder) || AppContext().m_strZarrowPath.empty())
        return;
    const std::string scenarios =
        sys::ResolvePath(AppContext().m_strZarrowPath + "\\" + vorn::LoadResString(IDS_SCENARIOS));
    // Only the scenarios folder is made on demand; another folder that does not exist is left for
    // the save to report.
    if (folder == scenarios)
        ::mkdir(folder.c_str(), 0777);
}

// Narrows the caller's mask in place, so afterwards it tells which sections were asked to be
// written.
BOOL CVornEditDoc::SaveFile(const std::string& path, SectionMask& mask, BOOL compress)
{
    // Default rules are left out of the file. On the next open LoadStream finds no rules section,
    // loads the default file and sets m_bDefaultRules again.
    if (m_bDefaultRules)
        mask.Rules() = 0;
    if (m_bDefaultMap)
        mask.Map() = 0;
    // Only the player list is dropped; the GAME section is written in either case.
    if (!m_bCustomPlayers)
        mask.Scenario() &= ~SCENSEC_LEAD;

    CByteStream file;
    WriteScenarioFile(file, mask, Owners(), m_version);

    // A failed compression keeps the plain file: it is whole, only larger.
    const std::vector<std::uint8_t>* payload = &file.Data();
    std::vector<std::uint8_t> packed;
    bool uncompressed = false;
    if (compress)
    {
        if (CompressBytes(file.Data(), packed) == 0)
            payload = &packed;
        else
            uncompressed = true;
    }

    std::string target = sys::ResolvePath(path);
    MakeScenariosFolderFor(target);
    std::string error;
    if (!sys::SaveFileSafely(target, payload->data(), payload->size(), m_bSyncWrites, sys::TempFolder(),
                             &error))
    {
        AfxMessageBox(IDS_ERR_OPEN_WRITE, vorn::LoadResString(IDS_ERR_OPEN_WRITE) + target + "\n" + error,
                      MB_ICONERROR);
        return FALSE;
    }
    // Shown after the write, when the file is known to be there; the save still counts as
    // successful.
    if (uncompressed)
        AfxMessageBox(IDS_WARN_UNCOMPRESSED, vorn::FormatPrintfId(IDS_WARN_UNCOMPRESSED, {target}),
                      MB_ICONWARNING);
    return TRUE;
}

BOOL CVornEditDoc::LoadFile(const std::string& path, const SectionMask& mask, BOOL import)
{
    // With defaults allowed on failure, a file that is opened but not recognised still leaves
    // defaults in the parts asked for. A file that cannot be opened gets none.
    return LoadInto(path, mask, import, true) == LoadStatus::Ok;
}

CVornEditDoc::LoadStatus CVornEditDoc::LoadInto(const std::string& path, const SectionMask& mask, BOOL import,
                                                bool defaultsOnFailure)
{
    // The bits are cleared before the read because LoadStream tells by them what the file
    // supplied; one left from an earlier load would hide a missing section.
    if (mask.Rules())
        m_rules.ClearLoadedMask(mask);
    if (mask.Map())
    {
        m_map.ClearLoadedBits(mask);
        // An import keeps the present objects, which a file without these sections would otherwise
        // wipe out.
        if (!import)
            m_map.ClearObjectLists();
    }
    if (mask.Scenario())
        m_scenarioData.ClearLoadedBits(mask);

    m_bLastLoadCut = false;
    std::string native = sys::ResolvePath(path);
    std::string work;
    // The returned name is the file to read, while work names the temporary file, which is deleted
    // on both paths below.
    std::string name = DecompressFile(work, native);
    CByteStream file;
    if (!file.LoadFile(name))
    {
        DeleteIfExists(work);
        AfxMessageBox(IDS_ERR_OPEN_READ, vorn::LoadResString(IDS_ERR_OPEN_READ) + native, MB_ICONERROR);
        m_lastLoad = LoadStatus::OpenFailed;
        return m_lastLoad;
    }
    DeleteIfExists(work);
    LoadStatus status = LoadStream(file, path, mask, import, defaultsOnFailure);
    // Stored after LoadStream, whose own load of the default rules passes through this method as
    // well.
    m_lastLoad = status;
    return status;
}

CVornEditDoc::LoadStatus CVornEditDoc::LoadStream(CByteStream& file, const std::string& path,
                                                  const SectionMask& mask, BOOL import,
                                                  bool defaultsOnFailure)
{
    // Only the name counts, not the folder. The default rules file must not fall back on default
    // rules, because LoadDefaultRules would then call itself through this method without end.
    bool isDefaultRulesFile = EqualNoCase(sys::AfterLastSeparator(path), DefaultRulesFileName());
    // An open takes the rules of the file alone: no section of the previous rules stays.
    if (!import && (mask.Rules() & RULESEC_ALL) == RULESEC_ALL)
        m_rules.ResetAllSections();
    LoadStatus status = LoadStatus::Ok;
    switch (ReadScenarioFile(file, mask, Owners(), m_version))
    {
    case SectionLoadResult::Ok:
        break;
    case SectionLoadResult::BadMagic:
        AfxMessageBox(IDS_ERR_NOT_SCENARIO, MB_ICONERROR);
        status = LoadStatus::BadMagic;
        break;
    case SectionLoadResult::BadVersion:
        AfxMessageBox(IDS_ERR_VERSION, MB_ICONERROR);
        status = LoadStatus::BadVersion;
        break;
    case SectionLoadResult::Unreadable:
        AfxMessageBox(IDS_ERR_UNREADABLE, MB_ICONERROR);
        status = LoadStatus::Unreadable;
        break;
    }
    // The caller puts its captured state back, so no defaults are loaded for it to overwrite.
    if (status != LoadStatus::Ok && !defaultsOnFailure)
        return status;
    // Kept in a local until the end, because loading the default rules below runs LoadInto again,
    // which resets m_bLastLoadCut.
    const bool cut = status == LoadStatus::Ok && file.IsIncomplete();

    bool missing = false;
    // Rules from the file make them custom. An import that lacks them changes nothing and is
    // reported, while an open takes the default file.
    if (!isDefaultRulesFile && mask.Rules())
    {
        if (m_rules.IsSectionLoaded(RULESEC_ALL))
            m_bDefaultRules = FALSE;
        else if (import)
            missing = true;
        else
        {
            // Reading the default file also fills m_version, which must stay that of the scenario.
            CVersionRecord keep = m_version;
            LoadDefaultRules();
            MarkDirty(DIRTY_RULES);
            m_version = keep;
            m_bDefaultRules = TRUE;
        }
    }
    // Before BindData the map has no document to ask, so its fix-up has to wait for
    // m_bInitialized.
    if (m_bInitialized && mask.Map())
    {
        if (m_map.GetLoadedBits())
        {
            m_map.FixUpAfterLoad(m_version, mask);
            m_bDefaultMap = FALSE;
        }
        else if (import)
            missing = true;
        else
        {
            m_map.ClearMap();
            m_bDefaultMap = TRUE;
        }
    }
    // Comes after the map, because players made by default are counted by the map's player count.
    if (mask.Scenario() & SCENSEC_LEAD)
    {
        if (m_scenarioData.IsSectionLoaded(SCENSEC_LEAD))
        {
            m_bCustomPlayers = TRUE;
            // The map follows the player list within 1 to 31: an empty list gives 1, a list of 40
            // gives 31.
            m_map.m_playerCount = std::clamp(m_scenarioData.GetPlayerCount(), 1, 31);
        }
        else if (import)
            missing = true;
        else
        {
            m_scenarioData.ResizePlayers(m_map.GetPlayerCount(), TRUE);
            MarkDirty(DIRTY_SCENARIO);
            // Marks the list as made here, so that SaveFile leaves it out again.
            m_bCustomPlayers = FALSE;
        }
    }
    if ((mask.Scenario() & SCENSEC_GAME) && !m_scenarioData.IsSectionLoaded(SCENSEC_GAME))
    {
        if (import)
            missing = true;
        else
            m_scenarioData.ResetGame();
    }
    // After a load of the default rules the fix-ups are left to the caller, which may still have
    // flags and the version to set.
    if (!isDefaultRulesFile)
        PostLoadFixups(TRUE);
    // One message covers the whole import, however many parts the file lacked.
    if (missing)
        AfxMessageBox(IDS_WARN_IMPORT, vorn::FormatPrintfId(IDS_WARN_IMPORT, {path}), MB_ICONERROR);
    if (cut)
    {
        // The caller marks the document modified, so that saving the rest is a decision.
        m_bLastLoadCut = true;
        AfxMessageBox(IDS_WARN_INCOMPLETE, vorn::FormatPrintfId(IDS_WARN_INCOMPLETE, {path}), MB_ICONWARNING);
    }
    return status;
}

void CVornEditDoc::EditRules()
{
    // Without its undo point the sheet's close must neither keep nor drop another one.
    m_bRulesSnapshot = PushUndoById(IDS_UNDO_EDIT_RULES, false);
    m_rules.DoModal();
    // From here on a commit or discard call finds no point of the sheet and does nothing.
    m_bRulesSnapshot = false;
}

void CVornEditDoc::EditRulesPage(int page)
{
    // A page outside the range leaves the initial page alone, and the sheet opens all the same.
    if (page >= 0 && page < CPropSheetRules::kPageCount)
        m_rules.SetInitialPage(page);
    EditRules();
}

// Keeps the undo point and drops the redo points, which EditRules had left standing because the
// edit could still be cancelled.
void CVornEditDoc::CommitRulesSnapshot()
{
    if (m_bRulesSnapshot)
        ClearRedo();
    m_bRulesSnapshot = false;
}

// Drops the point made by EditRules; the redo points were not touched, so the history is as it was
// before the sheet opened.
void CVornEditDoc::DiscardRulesSnapshot()
{
    if (m_bRulesSnapshot)
        DropUndo();
    m_bRulesSnapshot = false;
}

void CVornEditDoc::LoadDefaultRules()
{
    // Scenario kind 1 gives rules kind 2 and so vornF.qrk; any other kind gives zarrow.qrz. It
    // must be set before the load, which compares the file name with it.
    g_nDefaultRulesKind = AppContext().m_nScenarioKind == 1 ? 2 : 1;
    // Starts from no section at all, so that the map and scenario data stay untouched.
    SectionMask rulesOnly = SectionMask::None();
    rulesOnly.Rules() = 0xFFFFFFFFu;
    // The outer load's status is its own.
    LoadStatus outer = m_lastLoad;
    LoadFile(AppContext().m_strZarrowPath + "\\" + DefaultRulesFileName(), rulesOnly, FALSE);
    m_lastLoad = outer;
}

// Leaves m_bDefaultRules alone; a caller that wants the rules counted as default sets it
// afterwards, as OnNewDocument does.
void CVornEditDoc::RestoreDefaultRules(BOOL withFixups)
{
    CVersionRecord keep = m_version;
    LoadDefaultRules();
    MarkDirty(DIRTY_RULES);
    m_version = keep;
    if (withFixups)
        PostLoadFixups(TRUE);
}

void CVornEditDoc::ClearRules()
{
    m_rules.ResetAllSections();
    MarkDirty(DIRTY_RULES);
    // The map and the players may refer to entries that are gone with the tables.
    PostLoadFixups(TRUE);
}

void CVornEditDoc::ToggleCustomRules()
{
    // Going back to the default rules replaces the tables. Going to custom rules only turns the
    // flag, so the default tables become the starting point and SaveFile writes them.
    if (!m_bDefaultRules)
    {
        CVersionRecord keep = m_version;
        LoadDefaultRules();
        MarkDirty(DIRTY_RULES);
        m_version = keep;
        PostLoadFixups(TRUE);
        m_bDefaultRules = TRUE;
    }
    else
        m_bDefaultRules = FALSE;
    MarkDirty(DIRTY_RULES);
}

BOOL CVornEditDoc::IsDefaultRulesFile() const
{
    std::string title = GetTitle();
    // The title carries the modified mark: "zarrow.qrz *" is cut from 12 to 10 characters before
    // the comparison.
    if (title.size() >= 2 && title.compare(title.size() - 2, 2, " *") == 0)
        title.resize(title.size() - 2);
    return EqualNoCase(sys::AfterLastSeparator(title), DefaultRulesFileName());
}

void CVornEditDoc::ToggleCustomMap()
{
    MarkDirty(DIRTY_MAP);
    // Only the flag turns and the map data stays; SaveFile reads the flag to decide whether the
    // map is written.
    m_bDefaultMap = !m_bDefaultMap;
}

void CVornEditDoc::ToggleCustomPlayers()
{
    // Leaving custom players rebuilds the list, while the other direction keeps the present
    // players as the start.
    if (m_bCustomPlayers)
    {
        m_scenarioData.ResizePlayers(m_map.GetPlayerCount(), TRUE);
        MarkDirty(DIRTY_SCENARIO);
    }
    m_bCustomPlayers = !m_bCustomPlayers;
    MarkDirty(DIRTY_SCENARIO);
}

void CVornEditDoc::ResetPlayerData()
{
    // Rebuilding makes every player new even when the count does not change.
    m_scenarioData.ResizePlayers(m_map.GetPlayerCount(), TRUE);
    MarkDirty(DIRTY_SCENARIO);
}

BOOL CVornEditDoc::ImportParts(const std::string& path, const SectionMask& selection)
{
    CVersionRecord keep = m_version;
    BOOL ok = LoadFile(path, selection, TRUE);
    for (int i = 0; i < SECMASK_COUNT; ++i)
    {
        if (!selection.m_nMask[i])
            continue;
        // The index of a mask is also the number of its dirty bit: mask 2 gives 1 << 2, which is
        // 4.
        BYTE bit = static_cast<BYTE>(1u << i);
        if (bit == DIRTY_MAP)
            m_bDefaultMap = FALSE;
        MarkDirty(bit);
    }
    // The document keeps its own version, not the one read from the imported file.
    m_version = keep;
    return ok;
}

void CVornEditDoc::RevertToSaved()
{
    if (GetPathName().empty())
        return;
    // A failed load has put the old state back, so the undo points still fit and stay.
    if (!LoadKeepingStateOnFailure(GetPathName()))
        return;
    // Filling in defaults marks sections dirty during the load, although the document now matches
    // its file.
    if (m_nDirtySections)
    {
        m_nDirtySections = 0;
        SetModifiedFlag(FALSE);
    }
    // What was cut off is not in memory, so the document counts as modified and saving it asks for
    // a decision.
    if (m_bLastLoadCut)
        MarkDirty(DIRTY_VERSION);
    UpdateAllViews(nullptr, HINT_REDRAW);
    // The points belong to the state before the revert.
    ClearAll();
}

BOOL CVornEditDoc::PromptSave()
{
    int r =
        AfxMessageBox(IDS_SAVE_PROMPT, vorn::FormatMessageId(IDS_SAVE_PROMPT, {GetTitle()}), MB_YESNOCANCEL);
    if (r == IDCANCEL)
        return FALSE;
    // TRUE means that the caller may go on. A save that fails or is cancelled stops it just as
    // Cancel does, while No goes on without saving.
    if (r == IDYES)
        return DoFileSave();
    return TRUE;
}

void CVornEditDoc::PostLoadFixups(BOOL withViews)
{
    m_map.ValidateResources(false);
    // A player list that has entries decides the map's player count; with an empty list the map
    // keeps its own.
    if (m_scenarioData.GetPlayerCount() > 0)
    {
        // What belongs to players beyond the count goes with them.
        m_map.m_playerCount = std::clamp(m_scenarioData.GetPlayerCount(), 1, 31);
        m_map.ApplyPlayerCount(m_map.GetPlayerCount());
    }
    // The rules may now have fewer entries than the players and map objects refer to, so each kind
    // is checked against them.
    m_scenarioData.ValidateReferences();
    m_map.ValidateStartLocations();
    m_map.ValidateCities();
    m_map.ValidateUnits();
    m_map.ValidateColonies();
    m_map.ValidateOverlays();
    if (withViews)
    {
        UpdateAllViews(nullptr, HINT_BRUSHES);
        // Recomputed before the minimap hint, so that the views redraw the new territory.
        m_map.RecomputeTerritory();
        UpdateAllViews(nullptr, HINT_MINIMAP);
    }
}

BOOL CVornEditDoc::BindData()
{
    // Both the new and the open path call this, and the work is done once.
    if (m_bInitialized)
        return TRUE;
    const std::string& zarrow = AppContext().m_strZarrowPath;
    SetFolder(vorn::FormatPrintfId(IDS_UNDO_FOLDER, {zarrow}));
    if (GetPathName().empty() || GetPathName() == zarrow)
        SetPathName(zarrow + "\\" + vorn::LoadResString(IDS_SCENARIOS) + "\\" + GetTitle() +
                        vorn::LoadResString(IDS_QRZ_EXT),
                    FALSE); // only files opened or saved go to the recent list
    m_rules.SetDocument(this);
    // The cast settles that the document is passed on as an IDataRequestTarget by way of
    // IMapDocument.
    m_scenarioData.SetDocument(static_cast<IMapDocument*>(this));
    m_map.SetDocument(this);
    // Set once all three owners can reach the document; LoadStream tests it before it works on the
    // map.
    m_bInitialized = TRUE;
    // What editors that were killed left behind.
    CUndoManager::RemoveStaleFolders();
    sys::RemoveStaleEntries(sys::TempFolder(), "vornedit-backup-");
    sys::RemoveStaleEntries(sys::ResolvePath(zarrow + "\\" + vorn::LoadResString(IDS_SCENARIOS)),
                            ".vornedit-save-");
    return TRUE;
}

void CVornEditDoc::RefreshViewsAfterLoad()
{
    // Art is looked up by the document's path and search folders, so both must be those of the new
    // scenario by now.
    m_scenarioData.LoadPalettes([this](const std::string& relative) { return ResolveArtPath(relative); });
    for (CView* view : GetViews())
        if (auto* hooks = dynamic_cast<IMapViewHooks*>(view))
        {
            hooks->AttachMap(&m_map);
            hooks->ReloadArt();
        }
    m_rules.LoadArt();
    UpdateAllViews(nullptr, HINT_BRUSHES);
    // A second pass, so that each view refreshes after all of them have the map and their art and
    // the rules have theirs.
    for (CView* view : GetViews())
        if (auto* hooks = dynamic_cast<IMapViewHooks*>(view))
            hooks->RefreshAfterLoad();
}

BOOL CVornEditDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    BindData();
    m_version.Reset();
    if (!m_rules.ResetAllSections())
    {
        ClearAll();
        return TRUE;
    }
    m_bDefaultMap = TRUE;
    RestoreDefaultRules(TRUE);
    // Set after the load, which does not touch this flag for the default rules file.
    m_bDefaultRules = TRUE;
    m_scenarioData.ResizePlayers(m_map.GetPlayerCount(), TRUE);
    MarkDirty(DIRTY_SCENARIO);
    m_bCustomPlayers = FALSE;
    // The steps above have marked sections dirty, but a new document starts out unmodified.
    m_nDirtySections = 0;
    SetModifiedFlag(FALSE);
    m_scenarioData.NewScenario();
    if (m_map.ClearMap())
        RefreshViewsAfterLoad();
    ClearAll();
    return TRUE;
}

BOOL CVornEditDoc::OnOpenDocument(const std::string& path)
{
    BindData();
    // A failed open leaves the document as it was: title, modified state and dirty bits too.
    std::string title = GetTitle();
    BOOL modified = CDocument::IsModified();
    BYTE dirty = m_nDirtySections;
    if (!CDocument::OnOpenDocument(path))
    {
        // The base version is called because the override would change the title and, for FALSE,
        // clear the dirty bits; both are put back by hand here.
        CDocument::SetModifiedFlag(modified);
        SetTitle(title);
        m_nDirtySections = dirty;
        return FALSE;
    }
    // Set before the views are refreshed, because ResolveArtPath searches beside the document.
    SetPathName(path, TRUE);
    if (m_bLastLoadCut)
        MarkDirty(DIRTY_VERSION); // what was lost is not in the file yet: saving is a decision
    RefreshViewsAfterLoad();
    return TRUE;
}

bool CVornEditDoc::LoadKeepingStateOnFailure(const std::string& path)
{
    // Capturing empties the map's tiles and objects, so a path that does not load must go through
    // PutState.
    DocumentState saved = CaptureState();
    if (LoadInto(path, SectionMask(), FALSE, false) == LoadStatus::Ok)
        return true;
    PutState(saved);
    return false;
}

// The archive supplies only the path and the direction; the data itself goes through SaveFile or
// LoadKeepingStateOnFailure.
void CVornEditDoc::Serialize(CArchive& ar)
{
    const std::string& path = ar.GetFilePath();
    if (ar.IsStoring())
    {
        // Refused before anything is written. The accessDenied cause makes ReportSaveLoadException
        // show the read-only message.
        if (sys::IsWriteProtected(sys::ResolvePath(path)))
            throw CFileException(CFileException::accessDenied, 5, path);
        // A file the user saves is on disk before it replaces the old one; undo snapshots need not be.
        m_bSyncWrites = true;
        SectionMask mask;
        BOOL saved = SaveFile(path, mask, m_bCompress);
        // Reset before the throw below, so that a failed save does not leave it on.
        m_bSyncWrites = false;
        if (!saved)
            throw CReportedException(path);
        ClearAll();
        return;
    }
    if (!LoadKeepingStateOnFailure(path))
        throw CReportedException(path);
    // LoadStream skips its rules branch for this file, so the flag is cleared here; otherwise a
    // save would leave out the very rules the file is for.
    if (EqualNoCase(sys::AfterLastSeparator(path), DefaultRulesFileName()))
        m_bDefaultRules = FALSE;
    ClearAll();
}

void CVornEditDoc::ReportSaveLoadException(const std::string& path, CException* e, BOOL saving,
                                           UINT defaultId)
{
    // Tested first, because a CReportedException is a CFileException as well and would pass the
    // tests below.
    if (dynamic_cast<CReportedException*>(e) != nullptr)
        return; // the loader or writer has said what went wrong
    auto* fe = dynamic_cast<CFileException*>(e);
    if (saving && fe && fe->m_cause == CFileException::accessDenied)
    {
        AfxMessageBox(IDS_ERR_READONLY, vorn::FormatPrintfId(IDS_ERR_READONLY, {path}), MB_OK);
        return;
    }
    CDocument::ReportSaveLoadException(path, e, saving, defaultId);
}

// The first folder that holds the file wins: the scenario's search folders, the folder named like
// the scenario without its extension, the fantasy folder, then the three application paths.
std::string CVornEditDoc::ResolveArtPath(const std::string& relativePath)
{
    std::vector<std::string> candidates;
    const std::string& docPath = GetPathName();
    if (!docPath.empty())
    {
        std::string folder = sys::UpToLastSeparator(docPath);
        std::string list = m_scenarioData.GetSearchFolders();
        std::size_t pos = 0;
        while (pos < list.size())
        {
            std::size_t semi = list.find(';', pos);
            // Splits at semicolons: "A;B" gives A and B, and "A;;B" also gives an empty entry,
            // which stands for the scenario's own folder. A semicolon at the end adds nothing.
            std::string entry = list.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos);
            candidates.push_back(folder + entry);
            if (semi == std::string::npos)
                break;
            pos = semi + 1;
        }
        std::size_t dot = docPath.rfind('.');
        candidates.push_back(dot == std::string::npos ? docPath : docPath.substr(0, dot));
    }
    const CAppContext& app = AppContext();
    std::string fantasy = m_scenarioData.GetFantasyFolder();
    if (!fantasy.empty())
        candidates.push_back(app.m_strZarrowPath + "\\" + fantasy);
    candidates.push_back(app.m_strZarrowPath);
    candidates.push_back(app.m_strKeldPath);
    candidates.push_back(app.m_strVornPath);
    for (const std::string& folder : candidates)
    {
        std::string candidate = folder + "\\" + relativePath;
        if (sys::FileExists(candidate))
        {
            m_strArtPath = candidate;
            return m_strArtPath;
        }
    }
    // Without a hit the relative path comes back as it is, so a result does not prove that the
    // file exists.
    m_strArtPath = relativePath;
    return m_strArtPath;
}

void CVornEditDoc::GetMapDimensions(int& width, int& height) const
{
    width = m_map.GetWidth();
    height = m_map.GetHeight();
}

void CVornEditDoc::RestoreSnapshot(const std::string& path)
{
    // An ordinary load, with defaults for missing parts. Undo and Redo call TryRestoreSnapshot
    // instead.
    LoadFile(path, SectionMask(), FALSE);
}

bool CVornEditDoc::TryRestoreSnapshot(const std::string& path)
{
    CByteStream file;
    // Read into memory before the state is captured, so a failure here has nothing to put back.
    if (!file.LoadFile(path))
    {
        m_snapshotError = std::strerror(errno);
        return false;
    }
    DocumentState saved = CaptureState();
    // The sections as they are in the snapshot: no defaults for what it lacks.
    const SectionMask all;
    m_rules.ResetAllSections();
    m_rules.ClearLoadedMask(all);
    m_map.ClearLoadedBits(all);
    m_map.ClearObjectLists();
    m_scenarioData.ClearLoadedBits(all);
    // A snapshot that is cut short counts as failed, whereas LoadStream accepts such a scenario
    // with a warning.
    if (ReadScenarioFile(file, all, Owners(), m_version) != SectionLoadResult::Ok || file.IsIncomplete())
    {
        PutState(saved);
        m_snapshotError = vorn::LoadResString(IDS_ERR_NOT_SCENARIO);
        return false;
    }
    SectionMask units = SectionMask::None();
    units.Map() = MAPSEC_UNIT;
    m_map.FixUpAfterLoad(m_version, units); // the units read become stacks again
    // The flags are not part of the file; SaveSnapshot keeps them under the path. Without an entry
    // the present flags stay.
    auto it = m_snapshotFlags.find(path);
    if (it != m_snapshotFlags.end())
    {
        const SnapshotFlags& f = it->second;
        m_bDefaultRules = f.defaultRules;
        m_bDefaultMap = f.defaultMap;
        m_bCustomPlayers = f.customPlayers;
        SetModifiedFlag(f.modified);
        // Must follow SetModifiedFlag, which sets the dirty bits to 0 when it clears the modified
        // state.
        m_nDirtySections = f.dirty;
    }
    UpdateAllViews(nullptr, HINT_BRUSHES);
    UpdateAllViews(nullptr, HINT_MINIMAP);
    return true;
}

bool CVornEditDoc::SaveSnapshot(const std::string& path, bool)
{
    // Every section, whoever owns it, so that a restore needs no defaults; never compressed.
    CByteStream file;
    WriteScenarioFile(file, SectionMask(), Owners(), m_version);
    // The mode 0600 lets only the user read or write a newly made snapshot.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && sys::WriteAll(fd, file.Data().data(), file.Data().size());
    // Taken at once, because close may change errno.
    int err = errno;
    // Some write errors show up only at close, so its result counts too. After a failed write the
    // first error is kept.
    if (fd >= 0 && ::close(fd) != 0 && ok)
    {
        ok = false;
        err = errno;
    }
    if (!ok)
    {
        m_snapshotError = std::strerror(err);
        return false;
    }
    // A later snapshot under the same number replaces the entry, so the flags match the file last
    // written there.
    m_snapshotFlags[path] = {m_bDefaultRules, m_bDefaultMap, m_bCustomPlayers, CDocument::IsModified(),
                             m_nDirtySections};
    return true;
}

// A snapshot gives back the dirty bits and the modified state with the rest, so there is
// nothing to mend after an undo or a redo.
void CVornEditDoc::OnAfterUndo() {}

void CVornEditDoc::OnAfterRedo() {}
