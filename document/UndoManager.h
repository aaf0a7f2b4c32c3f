#pragma once
// Undo and redo on whole-document snapshots. Before an edit the document's state is saved to a
// numbered snapshot file; undoing saves the present state as a redo point and restores the
// snapshot. The document derives from this class and supplies the saving and restoring.
//
// The snapshot folder is private to this process (below $XDG_RUNTIME_DIR, else the system's
// temporary folder, named with the process id), made on first use and removed with its files by
// the destructor; folders of editors that were killed are removed by the next one.
//
// A point is recorded only when its snapshot was written whole; when one cannot be written the
// user is told once (until a snapshot is written again) and no older point stays, so that an
// undo never skips an edit silently. An undo or redo whose snapshot cannot be read changes
// nothing and keeps its point.
#include "CmdUI.h"

#include <string>
#include <vector>

class CUndoManager
{
public:
    CUndoManager() = default;
    virtual ~CUndoManager();
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // The snapshot store: the whole document without compression into path; true when the
    // file was written whole.
    virtual bool SaveSnapshot(const std::string& path, bool compress) = 0;
    // Loads the whole document from path.
    virtual void RestoreSnapshot(const std::string& path) = 0;
    // The same, telling whether it worked; a failed restore must leave the document as it was.
    virtual bool TryRestoreSnapshot(const std::string& path)
    {
        RestoreSnapshot(path);
        return true;
    }
    // Why the last snapshot could not be written or read, for the user; empty when unknown.
    virtual std::string GetSnapshotError() const { return std::string(); }
    virtual void OnAfterRedo() {}
    virtual void OnAfterUndo() {}

    // Has no effect: the snapshots always live in the private folder of this process.
    void SetFolder(const std::string& folder);

    // Records an undo point labelled label; with clearRedo the redo points go first. True when a
    // point was recorded (the snapshot was written whole); only then may the caller commit or
    // discard it later.
    bool PushUndo(const std::string& label, bool clearRedo);
    // The same with the label from the string table.
    bool PushUndoById(unsigned labelId, bool clearRedo);
    // Discards the top undo point and its file.
    void DropUndo();
    void DropRedo();
    // Commits an edit: every redo point goes.
    void ClearRedo();
    void Undo();
    void Redo();
    // Every undo point, then every redo point; numbering starts again at 0.
    void ClearAll();

    bool CanUndo() const { return !m_undoNames.empty(); }
    bool CanRedo() const { return !m_redoNames.empty(); }
    int GetUndoCount() const { return static_cast<int>(m_undoNames.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redoNames.size()); }
    // Label of the top point, empty when there is none.
    std::string GetUndoName() const;
    std::string GetRedoName() const;
    // Edit-menu texts with the top label (strings 132 and 133).
    std::string GetUndoMenuText() const;
    std::string GetRedoMenuText() const;
    // Update-UI of Edit Undo and Edit Redo: enabled while a point exists, text with its label.
    void UpdateUndoCommandUI(CCmdUI* pCmdUI) const;
    void UpdateRedoCommandUI(CCmdUI* pCmdUI) const;

    // True after a snapshot could not be written, until one is written again.
    bool IsSnapshotFailing() const { return m_snapshotFailing; }
    // Removes the snapshot folders of editors whose process is gone (below $XDG_RUNTIME_DIR and
    // the system's temporary folder).
    static void RemoveStaleFolders();

    // Native paths of undo point i and redo point i ("undo%d.tmp", "redo%d.tmp"); empty when
    // the private folder cannot be made.
    std::string UndoFilePath(int i) const;
    std::string RedoFilePath(int i) const;
    // The private folder, made on first call; empty when it cannot be made.
    const std::string& GetFolder() const;

private:
    // Writes a snapshot to path; true when it was written whole (a partial file is deleted).
    bool WriteSnapshot(const std::string& path);
    // Tells the user, once, that a snapshot could not be written.
    void ReportSnapshotFailure();
    bool PushUndoPoint(const std::string& label);

    mutable std::string m_folder;
    mutable bool m_folderTried = false;
    bool m_snapshotFailing = false;
    bool m_failureShown = false;
    std::vector<std::string> m_redoNames; // bottom first
    std::vector<std::string> m_undoNames; // bottom first
};
