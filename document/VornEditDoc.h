#pragma once
// The editor's one document: owns every piece of scenario data, decides which parts are the
// scenario's own, keeps the modified state per data area, reads and writes scenario files and
// routes the data requests between the owners.
#include "DataRequest.h"
#include "Document.h"
#include "MapDocument.h"
#include "PropSheetRules.h"
#include "RulesDocument.h"
#include "RulesSheetOwner.h"
#include "ScenarioData.h"
#include "ScenarioFile.h"
#include "ScenarioMap.h"
#include "SectionMask.h"
#include "UndoManager.h"
#include "VersionRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Dirty bits of the data areas.
enum : BYTE
{
    DIRTY_RULES = 1,
    DIRTY_MAP = 2,
    DIRTY_SCENARIO = 4,
    DIRTY_VERSION = 16,
};

// Which default rules file was chosen last: 1 standard, 2 fantasy.
extern BYTE g_nDefaultRulesKind;

class CVornEditDoc : public CDocument, public CUndoManager, public IMapDocument, public IRulesDocument
{
public:
    // How the last LoadFile ended.
    enum class LoadStatus
    {
        Ok,
        OpenFailed, // 2048
        BadMagic,   // 2050
        BadVersion, // 2053
        Unreadable, // a section that cannot be got past
    };

    CVornEditDoc();
    ~CVornEditDoc() override;

    // Framework overrides.
    void Serialize(CArchive& ar) override;
    void ReportSaveLoadException(const std::string& path, CException* e, BOOL saving,
                                 UINT defaultId) override;
    BOOL IsModified() override { return CDocument::IsModified(); }
    void SetModifiedFlag(BOOL modified = TRUE) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const std::string& path) override;

    // The dispatcher of the data requests.
    int DataRequest(UINT code, CDataRequest* request, int asker) override;
    using CDocument::UpdateAllViews;
    void UpdateAllViews(std::intptr_t hint) override { CDocument::UpdateAllViews(nullptr, hint); }
    void UpdateAllViews(int hint) override { CDocument::UpdateAllViews(nullptr, hint); }

    // Files.
    BOOL SaveFile(const std::string& path, SectionMask& mask, BOOL compress);
    BOOL LoadFile(const std::string& path, const SectionMask& mask, BOOL import);
    LoadStatus GetLastLoadStatus() const { return m_lastLoad; }
    // The last load met the end of the file inside a section: data after it was lost.
    bool WasLastLoadIncomplete() const { return m_bLastLoadCut; }
    BOOL ImportParts(const std::string& path, const SectionMask& selection);

    // Rules. The sheet runs modally (at its last page, or at tab page) inside an undo point
    // that it keeps when the rules changed and drops otherwise.
    void EditRules();
    void EditRulesPage(int page);
    void LoadDefaultRules();
    void RestoreDefaultRules(BOOL withFixups);
    void ClearRules();
    void ToggleCustomRules();
    BOOL IsDefaultRules() const { return m_bDefaultRules; }
    BOOL IsDefaultRulesFile() const;
    // "vornF.qrk" or "zarrow.qrz", by g_nDefaultRulesKind.
    static std::string DefaultRulesFileName();

    // Map and players.
    void ToggleCustomMap();
    BOOL IsCustomMap() const { return !m_bDefaultMap; }
    void ToggleCustomPlayers();
    bool HasCustomPlayers() const override { return m_bCustomPlayers != FALSE; }
    void ResetPlayerData();

    void SetSectionDirty(BYTE bits, BOOL set = TRUE);
    BYTE IsSectionDirty(BYTE bits) const { return m_nDirtySections & bits; }

    void RevertToSaved();
    BOOL PromptSave();
    void PostLoadFixups(BOOL withViews);
    BOOL BindData();

    // The first of the art-path candidates that exists, else the relative path itself.
    std::string ResolveArtPath(const std::string& relativePath) override;

    void GetMapDimensions(int& width, int& height) const;
    void SetCompress(BOOL b) { m_bCompress = b; }
    BOOL GetCompress() const { return m_bCompress; }

    // Undo manager callbacks. A snapshot holds the whole state: every section, whoever owns
    // it, and the ownership flags and dirty bits; restoring it gives back exactly that state,
    // or, when it cannot be read, leaves the document as it is.
    void RestoreSnapshot(const std::string& path) override;
    bool TryRestoreSnapshot(const std::string& path) override;
    bool SaveSnapshot(const std::string& path, bool compress) override;
    std::string GetSnapshotError() const override { return m_snapshotError; }
    void OnAfterRedo() override;
    void OnAfterUndo() override;

    CScenarioData& GetScenarioData() { return m_scenarioData; }
    CScenarioMap& GetMap() { return m_map; }
    CVersionRecord& GetVersionRecord() { return m_version; }
    CPropSheetRules& GetRulesSheet() { return m_rules; }
    // The rules sheet as the file's section owner.
    ISectionOwner& GetRulesOwner() { return m_rulesOwner; }

    // What the rules sheet asks of its document.
    void SetRulesModified() override { SetSectionDirty(DIRTY_RULES); }
    void CommitRulesSnapshot() override;
    void DiscardRulesSnapshot() override;

    BOOL m_bCompress = TRUE;
    BOOL m_bCustomPlayers = FALSE;
    BOOL m_bInitialized = FALSE;
    BOOL m_bDefaultMap = FALSE;
    BOOL m_bDefaultRules = FALSE;
    BYTE m_nDirtySections = 0;
    BYTE m_nSavedDirtySections = 0;

protected:
    // Implodes a saved file; 0 on success (a test replaces it to make compression fail).
    virtual unsigned CompressBytes(const std::vector<std::uint8_t>& plain, std::vector<std::uint8_t>& packed);

private:
    struct DocumentState;
    // What a snapshot keeps beside its sections.
    struct SnapshotFlags
    {
        BOOL defaultRules, defaultMap, customPlayers, modified;
        BYTE dirty;
    };

    SectionOwners Owners();
    // The loader; with defaultsOnFailure FALSE a failed load skips the defaults after reading
    // (its caller puts the old state back).
    LoadStatus LoadInto(const std::string& path, const SectionMask& mask, BOOL import, bool defaultsOnFailure);
    // Reads an opened file; the loader's steps after the file is open.
    LoadStatus LoadStream(CByteStream& file, const std::string& path, const SectionMask& mask, BOOL import,
                          bool defaultsOnFailure);
    // Loads the whole file as an open or a revert does; a load that fails leaves every
    // section, flag and dirty bit as it was.
    bool LoadKeepingStateOnFailure(const std::string& path);
    DocumentState CaptureState();
    void PutState(DocumentState& state);
    void Report(UINT id, const std::string& text);
    // Creates the game's scenarios folder when nativeTarget is to be saved into it.
    void MakeScenariosFolderFor(const std::string& nativeTarget);
    void MarkDirty(BYTE bits);
    void RefreshViewsAfterLoad();

    CScenarioData m_scenarioData;
    // The rules sheet: its pages hold the rules sections for the life of the document.
    CPropSheetRules m_rules{IDS_RULES_SHEET_CAPTION, nullptr, 0};
    CRulesSheetOwner m_rulesOwner{m_rules};
    int m_nLastTilePage = 0;
    std::string m_strArtPath;
    CScenarioMap m_map;
    CVersionRecord m_version;

    LoadStatus m_lastLoad = LoadStatus::Ok;
    bool m_bLastLoadCut = false;
    bool m_bRulesSnapshot = false; // the rules sheet is up inside its own undo point
    bool m_bSyncWrites = false; // flush saved files to disk (explicit saves, not snapshots)
    std::string m_snapshotError;
    std::map<std::string, SnapshotFlags> m_snapshotFlags; // by snapshot path
};
