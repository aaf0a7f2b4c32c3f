#include "VornEditDoc.h"

#include "AppContext.h"
#include "FileCompression.h"
#include "MessageBox.h"
#include "Path.h"
#include "StringTable.h"
#include "TempFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <unistd.h>

BYTE g_nDefaultRulesKind = 1;

namespace
{
constexpr UINT IDS_ERR_OPEN_READ = 2048;
constexpr UINT IDS_ERR_OPEN_WRITE = 2049;
constexpr UINT IDS_ERR_NOT_SCENARIO = 2050;
constexpr UINT IDS_ERR_VERSION = 2053;
constexpr UINT IDS_ERR_READONLY = 2055;
constexpr UINT IDS_ERR_COMPRESS = 2057;
constexpr UINT IDS_ERR_UNREADABLE = 2058;
constexpr UINT IDS_WARN_IMPORT = 2319;
constexpr UINT IDS_UNDO_FOLDER = 131;
constexpr UINT IDS_QRZ_EXT = 145;
constexpr UINT IDS_SCENARIOS = 61213;
constexpr UINT IDS_SAVE_PROMPT = 61699;

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

} // namespace

CVornEditDoc::CVornEditDoc()
{
    g_nDefaultRulesKind = 1;
}

CVornEditDoc::~CVornEditDoc() = default;

SectionOwners CVornEditDoc::Owners()
{
    return {&m_rules, &m_map, &m_scenarioData};
}

void CVornEditDoc::MarkDirty(BYTE bits)
{
    m_nDirtySections |= bits;
    SetModifiedFlag(TRUE);
}

void CVornEditDoc::SetModifiedFlag(BOOL modified)
{
    modified = modified ? TRUE : FALSE;
    if (modified == CDocument::IsModified())
        return;
    std::string title = GetTitle();
    if (modified)
        title += " *";
    else
    {
        m_nDirtySections = 0;
        if (!title.empty() && title.back() == '*')
        {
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
    if (set && (bits & DIRTY_MAP))
        m_bDefaultMap = FALSE;
    if (set)
    {
        m_nDirtySections |= bits;
        SetModifiedFlag(TRUE);
        return;
    }
    m_nDirtySections &= static_cast<BYTE>(~bits);
    SetModifiedFlag(m_nDirtySections ? TRUE : FALSE);
}

std::string CVornEditDoc::DefaultRulesFileName()
{
    return g_nDefaultRulesKind == 2 ? "vornF.qrk" : "zarrow.qrz";
}

int CVornEditDoc::DataRequest(UINT code, CDataRequest* request, int asker)
{
    if (asker != DRQ_RULES)
        if (int r = m_rules.OnDataRequest(code, request))
            return r;
    if (asker != DRQ_MAP)
        if (int r = m_map.OnDataRequest(code, request))
            return r;
    if (asker != DRQ_SCENARIO)
        if (int r = m_scenarioData.OnDataRequest(code, request))
            return r;
    if (asker != DRQ_VERSION && request && request->GetData() && request->GetTag() == tag::VERS)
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

BOOL CVornEditDoc::SaveFile(const std::string& path, SectionMask& mask, BOOL compress)
{
    if (m_bDefaultRules)
        mask.Rules() = 0;
    if (m_bDefaultMap)
        mask.Map() = 0;
    if (!m_bCustomPlayers)
        mask.Scenario() &= ~SCENSEC_LEAD;

    CByteStream file;
    WriteScenarioFile(file, mask, Owners(), m_version);

    std::string target = sys::ResolvePath(path);
    // Compressed in memory: the packed bytes are what goes to disk.
    std::vector<std::uint8_t> packed;
    if (compress && compress::ImplodeBuffer(file.Data().data(), file.Data().size(), packed) != 0)
    {
        AfxMessageBox(IDS_ERR_COMPRESS, vorn::FormatPrintfId(IDS_ERR_COMPRESS, {target}), MB_ICONERROR);
        m_bReported = true;
        return FALSE;
    }
    const std::vector<std::uint8_t>& bytes = compress ? packed : file.Data();

    // The new file is written beside the target and renamed over it only when it is whole,
    // so that a failed save leaves the old file as it was.
    std::string folder = sys::UpToLastSeparator(target);
    std::string temp;
    int fd = sys::MakeTempFile(folder.empty() ? "." : folder, ".vornedit-save-", temp);
    bool ok = fd >= 0 && sys::WriteAll(fd, bytes.data(), bytes.size()) && (!m_bSyncWrites || ::fsync(fd) == 0);
    if (fd >= 0 && ::close(fd) != 0)
        ok = false;
    if (!ok)
    {
        DeleteIfExists(temp);
        AfxMessageBox(IDS_ERR_OPEN_WRITE, vorn::LoadResString(IDS_ERR_OPEN_WRITE) + target, MB_ICONERROR);
        m_bReported = true;
        return FALSE;
    }
    if (!sys::ReplaceFile(temp, target, m_bSyncWrites))
    {
        DeleteIfExists(temp);
        AfxMessageBox(IDS_ERR_OPEN_WRITE, vorn::LoadResString(IDS_ERR_OPEN_WRITE) + target, MB_ICONERROR);
        m_bReported = true;
        return FALSE;
    }
    return TRUE;
}

BOOL CVornEditDoc::LoadFile(const std::string& path, const SectionMask& mask, BOOL import)
{
    if (mask.Rules())
        m_rules.ClearLoadedBits(mask);
    if (mask.Map())
    {
        m_map.ClearLoadedBits(mask);
        if (!import)
            m_map.ClearObjectLists();
    }
    if (mask.Scenario())
        m_scenarioData.ClearLoadedBits(mask);

    std::string native = sys::ResolvePath(path);
    std::string work;
    std::string name = DecompressFile(work, native);
    CByteStream file;
    if (!file.LoadFile(name))
    {
        DeleteIfExists(work);
        AfxMessageBox(IDS_ERR_OPEN_READ, vorn::LoadResString(IDS_ERR_OPEN_READ) + native, MB_ICONERROR);
        m_lastLoad = LoadStatus::OpenFailed;
        m_bReported = true;
        return FALSE;
    }
    DeleteIfExists(work);
    LoadStatus status = LoadStream(file, path, mask, import);
    m_lastLoad = status;
    return status == LoadStatus::Ok;
}

CVornEditDoc::LoadStatus CVornEditDoc::LoadStream(CByteStream& file, const std::string& path,
                                                  const SectionMask& mask, BOOL import)
{
    bool isDefaultRulesFile = EqualNoCase(sys::AfterLastSeparator(path), DefaultRulesFileName());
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
    if (status != LoadStatus::Ok)
        m_bReported = true;

    bool missing = false;
    if (!isDefaultRulesFile && mask.Rules())
    {
        if (m_rules.GetLoadedBits())
            m_bDefaultRules = FALSE;
        else if (import)
            missing = true;
        else
        {
            CVersionRecord keep = m_version;
            LoadDefaultRules();
            MarkDirty(DIRTY_RULES);
            m_version = keep;
            m_bDefaultRules = TRUE;
        }
    }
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
    if (mask.Scenario() & SCENSEC_LEAD)
    {
        if (m_scenarioData.IsSectionLoaded(SCENSEC_LEAD))
        {
            m_bCustomPlayers = TRUE;
            m_map.m_playerCount = std::clamp(m_scenarioData.GetPlayerCount(), 1, 31);
        }
        else if (import)
            missing = true;
        else
        {
            m_scenarioData.ResizePlayers(m_map.GetPlayerCount(), TRUE);
            MarkDirty(DIRTY_SCENARIO);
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
    if (!isDefaultRulesFile)
        PostLoadFixups(TRUE);
    if (missing)
        AfxMessageBox(IDS_WARN_IMPORT, vorn::FormatPrintfId(IDS_WARN_IMPORT, {path}), MB_ICONERROR);
    return status;
}

void CVornEditDoc::LoadDefaultRules()
{
    g_nDefaultRulesKind = AppContext().m_nScenarioKind == 1 ? 2 : 1;
    SectionMask rulesOnly = SectionMask::None();
    rulesOnly.Rules() = 0xFFFFFFFFu;
    // The outer load's status is its own.
    LoadStatus outer = m_lastLoad;
    LoadFile(AppContext().m_strZarrowPath + "\\" + DefaultRulesFileName(), rulesOnly, FALSE);
    m_lastLoad = outer;
}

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
    m_rules.Clear();
    MarkDirty(DIRTY_RULES);
    PostLoadFixups(TRUE);
}

void CVornEditDoc::ToggleCustomRules()
{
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
    if (title.size() >= 2 && title.compare(title.size() - 2, 2, " *") == 0)
        title.resize(title.size() - 2);
    return EqualNoCase(sys::AfterLastSeparator(title), DefaultRulesFileName());
}

void CVornEditDoc::ToggleCustomMap()
{
    MarkDirty(DIRTY_MAP);
    m_bDefaultMap = !m_bDefaultMap;
}

void CVornEditDoc::ToggleCustomPlayers()
{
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
        BYTE bit = static_cast<BYTE>(1u << i);
        if (bit == DIRTY_MAP)
            m_bDefaultMap = FALSE;
        MarkDirty(bit);
    }
    m_version = keep;
    return ok;
}

void CVornEditDoc::RevertToSaved()
{
    if (GetPathName().empty())
        return;
    RestoreSnapshot(GetPathName());
    if (m_nDirtySections)
    {
        m_nDirtySections = 0;
        SetModifiedFlag(FALSE);
    }
    UpdateAllViews(nullptr, HINT_REDRAW);
    ClearAll();
}

BOOL CVornEditDoc::PromptSave()
{
    int r =
        AfxMessageBox(IDS_SAVE_PROMPT, vorn::FormatMessageId(IDS_SAVE_PROMPT, {GetTitle()}), MB_YESNOCANCEL);
    if (r == IDCANCEL)
        return FALSE;
    if (r == IDYES)
        return DoFileSave();
    return TRUE;
}

void CVornEditDoc::PostLoadFixups(BOOL withViews)
{
    m_map.ValidateResources(false);
    if (m_scenarioData.GetPlayerCount() > 0)
    {
        // What belongs to players beyond the count goes with them.
        m_map.m_playerCount = std::clamp(m_scenarioData.GetPlayerCount(), 1, 31);
        m_map.ApplyPlayerCount(m_map.GetPlayerCount());
    }
    m_scenarioData.ValidateReferences();
    m_map.ValidateStartLocations();
    m_map.ValidateCities();
    m_map.ValidateUnits();
    m_map.ValidateColonies();
    m_map.ValidateOverlays();
    if (withViews)
    {
        UpdateAllViews(nullptr, HINT_BRUSHES);
        m_map.RecomputeTerritory();
        UpdateAllViews(nullptr, HINT_MINIMAP);
    }
}

BOOL CVornEditDoc::BindData()
{
    if (m_bInitialized)
        return TRUE;
    const std::string& zarrow = AppContext().m_strZarrowPath;
    SetFolder(vorn::FormatPrintfId(IDS_UNDO_FOLDER, {zarrow}));
    if (GetPathName().empty() || GetPathName() == zarrow)
        SetPathName(zarrow + "\\" + vorn::LoadResString(IDS_SCENARIOS) + "\\" + GetTitle() +
                        vorn::LoadResString(IDS_QRZ_EXT),
                    TRUE);
    m_scenarioData.SetDocument(this);
    m_map.SetDocument(this);
    m_bInitialized = TRUE;
    return TRUE;
}

void CVornEditDoc::RefreshViewsAfterLoad()
{
    m_scenarioData.LoadPalettes([this](const std::string& relative) { return ResolveArtPath(relative); });
    UpdateAllViews(nullptr, HINT_BRUSHES);
}

BOOL CVornEditDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    BindData();
    m_version.Reset();
    m_rules.Clear();
    m_bDefaultMap = TRUE;
    RestoreDefaultRules(TRUE);
    m_bDefaultRules = TRUE;
    m_scenarioData.ResizePlayers(m_map.GetPlayerCount(), TRUE);
    MarkDirty(DIRTY_SCENARIO);
    m_bCustomPlayers = FALSE;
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
        CDocument::SetModifiedFlag(modified);
        SetTitle(title);
        m_nDirtySections = dirty;
        return FALSE;
    }
    SetPathName(path, TRUE);
    RefreshViewsAfterLoad();
    return TRUE;
}

void CVornEditDoc::Serialize(CArchive& ar)
{
    const std::string& path = ar.GetFilePath();
    if (ar.IsStoring())
    {
        std::string native = sys::ResolvePath(path);
        if (sys::FileExists(native) && sys::IsReadOnly(native))
            throw CFileException(CFileException::accessDenied, 5, path);
        m_bReported = false;
        // A file the user saves is on disk before it replaces the old one; undo snapshots need not be.
        m_bSyncWrites = true;
        bool saved = SaveSnapshot(path, m_bCompress != FALSE);
        m_bSyncWrites = false;
        if (!saved)
            throw CFileException(CFileException::genericException, -1, path);
        ClearAll();
        return;
    }

    // Keep everything in memory, so that a file that cannot be read leaves the document as it was.
    CByteStream backup;
    const CVersionRecord version = m_version;
    CVersionRecord stamped = m_version; // the writer stamps the current version into it
    WriteScenarioFile(backup, SectionMask(), Owners(), stamped);
    BOOL flags[3] = {m_bDefaultRules, m_bDefaultMap, m_bCustomPlayers};
    std::string artPath = m_strArtPath;

    m_bReported = false;
    RestoreSnapshot(path);
    if (m_lastLoad != LoadStatus::Ok)
    {
        backup.Seek(0);
        m_rules.Clear();
        m_map.ClearObjectLists();
        SectionMask all;
        m_rules.ClearLoadedBits(all);
        m_map.ClearLoadedBits(all);
        m_scenarioData.ClearLoadedBits(all);
        ReadScenarioFile(backup, all, Owners(), m_version);
        m_version = version;
        m_bDefaultRules = flags[0];
        m_bDefaultMap = flags[1];
        m_bCustomPlayers = flags[2];
        throw CFileException(CFileException::genericException, -1, path);
    }
    if (EqualNoCase(sys::AfterLastSeparator(path), DefaultRulesFileName()))
        m_bDefaultRules = FALSE;
    ClearAll();
}

void CVornEditDoc::ReportSaveLoadException(const std::string& path, CException* e, BOOL saving,
                                           UINT defaultId)
{
    if (m_bReported)
    {
        m_bReported = false;
        return;
    }
    auto* fe = dynamic_cast<CFileException*>(e);
    if (saving && fe && fe->m_cause == CFileException::accessDenied)
    {
        AfxMessageBox(IDS_ERR_READONLY, vorn::FormatPrintfId(IDS_ERR_READONLY, {path}), MB_OK);
        return;
    }
    CDocument::ReportSaveLoadException(path, e, saving, defaultId);
}

const std::string& CVornEditDoc::ResolveArtPath(const std::string& relativePath)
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
    LoadFile(path, SectionMask(), FALSE);
}

bool CVornEditDoc::SaveSnapshot(const std::string& path, bool compress)
{
    SectionMask all;
    return SaveFile(path, all, compress ? TRUE : FALSE) != FALSE;
}

void CVornEditDoc::OnAfterUndo()
{
    if (!CanUndo())
    {
        m_nSavedDirtySections = m_nDirtySections;
        SetModifiedFlag(FALSE);
    }
}

void CVornEditDoc::OnAfterRedo()
{
    if (!CDocument::IsModified())
    {
        if (m_nSavedDirtySections & DIRTY_MAP)
            m_bDefaultMap = FALSE;
        m_nDirtySections |= m_nSavedDirtySections;
        SetModifiedFlag(TRUE);
    }
}
