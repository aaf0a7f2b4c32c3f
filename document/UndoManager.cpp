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

void RemoveFile(const std::string& path)
{
    if (path.empty())
        return;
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
    if (m_folder.empty())
        return;
    sys::RemoveFolderTree(m_folder);
}

void CUndoManager::SetFolder(const std::string&) {}

const std::string& CUndoManager::GetFolder() const
{
    if (m_folderTried)
        return m_folder;
    m_folderTried = true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
        m_folder = sys::MakePrivateFolder(runtime, "vornedit-undo-");
    if (m_folder.empty())
        m_folder = sys::MakePrivateFolder(sys::TempFolder(), "vornedit-undo-");
    return m_folder;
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
    if (path.empty())
        return false;
    RemoveFile(path); // a stale file of the same number never counts
    if (SaveSnapshot(path, false) && IsFile(path))
        return true;
    RemoveFile(path);
    return false;
}

bool CUndoManager::PushUndo(const std::string& label, bool clearRedo)
{
    if (clearRedo)
        ClearRedo();
    if (!WriteSnapshot(UndoFilePath(GetUndoCount())))
        return false;
    m_undoNames.push_back(label);
    return true;
}

bool CUndoManager::PushUndoById(unsigned labelId, bool clearRedo)
{
    return PushUndo(vorn::LoadResString(labelId), clearRedo);
}

void CUndoManager::DropUndo()
{
    if (m_undoNames.empty())
        return;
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
    if (WriteSnapshot(RedoFilePath(GetRedoCount())))
        m_redoNames.push_back(m_undoNames.back());
    RestoreSnapshot(UndoFilePath(GetUndoCount() - 1));
    DropUndo();
    OnAfterUndo();
}

void CUndoManager::Redo()
{
    if (!CanRedo())
        return;
    CWaitCursor wait;
    PushUndo(m_redoNames.back(), false);
    RestoreSnapshot(RedoFilePath(GetRedoCount() - 1));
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
    pCmdUI->SetText(GetUndoMenuText());
}

void CUndoManager::UpdateRedoCommandUI(CCmdUI* pCmdUI) const
{
    pCmdUI->Enable(CanRedo() ? TRUE : FALSE);
    pCmdUI->SetText(GetRedoMenuText());
}
