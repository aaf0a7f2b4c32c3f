/*
 * Two label stacks double as the index of the snapshot files: the point at position i of a stack
 * has the file numbered i. Undo and Redo save the present state to the opposite stack first and
 * then restore the older one through TryRestoreSnapshot, because the restore replaces what would
 * have to be saved. The folder is made when the first file path is asked for. A snapshot that
 * cannot be written sets a failing state, which the undo menu text shows until a write succeeds.
 */
#include "UndoManager.h"

#include "MessageBox.h"
#include "StringTable.h"
#include "TempFile.h"
#include "WaitCursor.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
constexpr unsigned IDS_UNDO_MENU = 132;
constexpr unsigned IDS_REDO_MENU = 133;
constexpr unsigned IDS_UNDO_NOT_SAVED = 9002;
constexpr unsigned IDS_CANNOT_UNDO = 9003;
constexpr unsigned IDS_CANNOT_REDO = 9004;
constexpr unsigned IDS_UNDO_UNAVAILABLE = 9005;
constexpr unsigned IDS_NO_UNDO_FOLDER = 9006;
constexpr const char* kFolderBase = "vornedit-undo-";

// An unset and an empty variable both give an empty string, which callers take as "skip this
// place".
std::string RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime != '\0' ? std::string(runtime) : std::string();
}

void RemoveFile(const std::string& path)
{
    if (path.empty())
        return;
    // The error_code overload keeps a failed removal from throwing; a file that is already gone is
    // no error.
    std::error_code ec;
    fs::remove(path, ec);
}

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}
} // namespace

CUndoManager::~CUndoManager()
{
    // Reads m_folder itself, since GetFolder would make a folder here just to have it deleted.
    if (m_folder.empty())
        return;
    sys::RemoveFolderTree(m_folder);
}

void CUndoManager::SetFolder(const std::string&) {}

const std::string& CUndoManager::GetFolder() const
{
    if (m_folderTried)
        return m_folder;
    // Set before the work, so that a failure is remembered too: later calls return the empty path
    // without another try.
    m_folderTried = true;
    RemoveStaleFolders();
    const std::string prefix = sys::OwnedPrefix(kFolderBase);
    if (const std::string runtime = RuntimeFolder(); !runtime.empty())
        m_folder = sys::MakePrivateFolder(runtime, prefix);
    // Reached both when there is no runtime folder and when the private folder could not be made
    // in it.
    if (m_folder.empty())
        m_folder = sys::MakePrivateFolder(sys::TempFolder(), prefix);
    return m_folder;
}

void CUndoManager::RemoveStaleFolders()
{
    if (const std::string runtime = RuntimeFolder(); !runtime.empty())
        sys::RemoveStaleEntries(runtime, kFolderBase);
    sys::RemoveStaleEntries(sys::TempFolder(), kFolderBase);
}

std::string CUndoManager::UndoFilePath(int i) const
{
    const std::string& folder = GetFolder();
    return folder.empty() ? std::string() : folder + "/undo" + std::to_string(i) + ".tmp";
}

std::string CUndoManager::RedoFilePath(int i) const
{
    const std::string& folder = GetFolder();
    return folder.empty() ? std::string() : folder + "/redo" + std::to_string(i) + ".tmp";
}

bool CUndoManager::WriteSnapshot(const std::string& path)
{
    if (!path.empty())
    {
        // A folder that something else removed is made again.
        std::error_code ec;
        // m_folder is set here because a non-empty path was built from it. A new directory's mode
        // depends on the umask, so the rights are narrowed to the owner afterwards.
        if (!fs::exists(m_folder, ec) && fs::create_directory(m_folder, ec))
            fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::replace, ec);
        RemoveFile(path); // a stale file of the same number never counts
        // A true result alone is not enough; the regular file must also be there.
        if (SaveSnapshot(path, false) && IsFile(path))
        {
            m_snapshotFailing = false;
            // Cleared with the failing state, so that the next failure is shown to the user again.
            m_failureShown = false;
            return true;
        }
        RemoveFile(path);
    }
    m_snapshotFailing = true;
    return false;
}

void CUndoManager::ReportSnapshotFailure()
{
    if (m_failureShown)
        return;
    m_failureShown = true;
    // Without a folder SaveSnapshot was not called, so GetSnapshotError would not describe this
    // failure.
    std::string reason = GetFolder().empty() ? vorn::LoadResString(IDS_NO_UNDO_FOLDER) : GetSnapshotError();
    AfxMessageBox(IDS_UNDO_NOT_SAVED, vorn::FormatPrintfId(IDS_UNDO_NOT_SAVED, {reason}), MB_ICONWARNING);
}

bool CUndoManager::PushUndoPoint(const std::string& label)
{
    // The count before the push is the number of the new file: with points 0 and 1 recorded it is
    // undo2.tmp.
    if (WriteSnapshot(UndoFilePath(GetUndoCount())))
    {
        m_undoNames.push_back(label);
        return true;
    }
    // The edit goes on without a point; an older point would undo it unannounced.
    while (CanUndo())
        DropUndo();
    ReportSnapshotFailure();
    return false;
}

bool CUndoManager::PushUndo(const std::string& label, bool clearRedo)
{
    if (clearRedo)
        ClearRedo();
    if (PushUndoPoint(label))
        return true;
    // Runs even when clearRedo is false.
    ClearRedo(); // a redo would drop the edit that has no point
    return false;
}

bool CUndoManager::PushUndoById(unsigned labelId, bool clearRedo)
{
    return PushUndo(vorn::LoadResString(labelId), clearRedo);
}

void CUndoManager::DropUndo()
{
    if (m_undoNames.empty())
        return;
    // The label goes first, so that the count is then the number of its file: three labels become
    // two, and undo2.tmp is deleted.
    m_undoNames.pop_back();
    RemoveFile(UndoFilePath(GetUndoCount()));
}

void CUndoManager::DropRedo()
{
    if (m_redoNames.empty())
        return;
    m_redoNames.pop_back();
    RemoveFile(RedoFilePath(GetRedoCount()));
}

void CUndoManager::ClearRedo()
{
    while (CanRedo())
        DropRedo();
}

void CUndoManager::ClearAll()
{
    while (CanUndo())
        DropUndo();
    ClearRedo();
}

void CUndoManager::Undo()
{
    if (!CanUndo())
        return;
    CWaitCursor wait;
    const std::string redoPath = RedoFilePath(GetRedoCount());
    const bool redoSaved = WriteSnapshot(redoPath);
    if (!TryRestoreSnapshot(UndoFilePath(GetUndoCount() - 1)))
    {
        // The redo label is not pushed yet, so DropRedo would take an older point; only the file
        // just written is deleted.
        if (redoSaved)
            RemoveFile(redoPath);
        AfxMessageBox(IDS_CANNOT_UNDO,
                      vorn::FormatPrintfId(IDS_CANNOT_UNDO, {m_undoNames.back(), GetSnapshotError()}),
                      MB_ICONERROR);
        return;
    }
    // The redo point takes the name of the undone edit, which must be read before DropUndo pops
    // it.
    if (redoSaved)
        m_redoNames.push_back(m_undoNames.back());
    else
        ReportSnapshotFailure();
    DropUndo();
    OnAfterUndo();
}

void CUndoManager::Redo()
{
    if (!CanRedo())
        return;
    CWaitCursor wait;
    const std::string label = m_redoNames.back();
    // PushUndo would clear the redo points on failure, and with them the file that is restored
    // next.
    const bool pushed = PushUndoPoint(label);
    if (!TryRestoreSnapshot(RedoFilePath(GetRedoCount() - 1)))
    {
        // Takes back only the point made above; when none was recorded there is nothing to drop.
        if (pushed)
            DropUndo();
        AfxMessageBox(IDS_CANNOT_REDO, vorn::FormatPrintfId(IDS_CANNOT_REDO, {label, GetSnapshotError()}),
                      MB_ICONERROR);
        return;
    }
    DropRedo();
    OnAfterRedo();
}

std::string CUndoManager::GetUndoName() const
{
    return m_undoNames.empty() ? std::string() : m_undoNames.back();
}

std::string CUndoManager::GetRedoName() const
{
    return m_redoNames.empty() ? std::string() : m_redoNames.back();
}

std::string CUndoManager::GetUndoMenuText() const
{
    return vorn::FormatPrintfId(IDS_UNDO_MENU, {GetUndoName()});
}

std::string CUndoManager::GetRedoMenuText() const
{
    return vorn::FormatPrintfId(IDS_REDO_MENU, {GetRedoName()});
}

void CUndoManager::UpdateUndoCommandUI(CCmdUI* pCmdUI) const
{
    pCmdUI->Enable(CanUndo() ? TRUE : FALSE);
    // With no point left, the text tells a failed snapshot apart from a history that is simply
    // empty.
    if (!CanUndo() && m_snapshotFailing)
        pCmdUI->SetText(vorn::LoadResString(IDS_UNDO_UNAVAILABLE));
    else
        pCmdUI->SetText(GetUndoMenuText());
}

void CUndoManager::UpdateRedoCommandUI(CCmdUI* pCmdUI) const
{
    pCmdUI->Enable(CanRedo() ? TRUE : FALSE);
    pCmdUI->SetText(GetRedoMenuText());
}
