/*
 * Keeps a document's path, title and modified flag in step with its file while it is created,
 * opened and saved, and passes changes on to its views. File Save and Save As both end in DoSave,
 * which settles the target name, calls OnSaveDocument and then adopts the new path. Loading and
 * saving leave the work to the derived class's Serialize and turn its exceptions into a message
 * box and a FALSE result. A path change flows through SetTitle to the frames of the attached
 * views.
 */
#include "Document.h"

#include "DocTemplate.h"
#include "FrameWnd.h"
#include "MessageBox.h"
#include "Path.h"
#include "TempFile.h"
#include "View.h"
#include "WinApp.h"

#include <QFileInfo>

#include <algorithm>

namespace
{
std::string FileNameOf(const std::string& path)
{
    return sys::AfterLastSeparator(path);
}
} // namespace

CDocument::CDocument()
{
    MapCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { DoSave(std::string()); });
}

void CDocument::SetPathName(const std::string& path, BOOL addToMRU)
{
    m_strPathName = path;
    SetTitle(FileNameOf(path));
    if (addToMRU && !path.empty())
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(path);
}

void CDocument::SetTitle(const std::string& title)
{
    m_strTitle = title;
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    // Several views can share a frame; done makes sure each frame is updated once, and a view
    // without a frame is passed over.
    std::vector<CFrameWnd*> done;
    for (CView* v : m_views)
        if (CFrameWnd* f = GetParentFrameOf(v); f && std::find(done.begin(), done.end(), f) == done.end())
        {
            done.push_back(f);
            f->OnUpdateFrameTitle(TRUE);
        }
}

void CDocument::AddView(CView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
    view->SetDocument(this);
}

void CDocument::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    // A view that already belongs to another document keeps that link.
    if (view->GetDocument() == this)
        view->SetDocument(nullptr);
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, void* hintObject)
{
    // Iterates over a copy, so that an OnUpdate that adds or removes views does not invalidate the
    // loop.
    std::vector<CView*> views = m_views;
    for (CView* v : views)
        if (v != sender)
            v->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // Clears the field directly: SetPathName would overwrite the default title that the template
    // has just set.
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& path)
{
    // The path may be Windows-style (a recent file, a name the document built itself).
    QFileInfo fi(QString::fromStdString(sys::ResolvePath(path)));
    // A directory exists but is no file, so it gets accessDenied, like an unreadable file.
    if (!fi.exists() || !fi.isFile() || !fi.isReadable())
    {
        CFileException e(!fi.exists() ? CFileException::fileNotFound : CFileException::accessDenied, -1,
                         path);
        ReportSaveLoadException(path, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // No DeleteContents here: Serialize replaces the contents, and when it throws they must
    // still be the previous document's, which stays the document (and the save target).
    SetModifiedFlag(TRUE); // dirty while loading
    // CException derives from std::exception, so its handler has to come first. On failure the
    // flag set above stays TRUE, and the template's restore puts the old value back.
    try
    {
        CArchive ar(path, CArchive::load);
        Serialize(ar);
    }
    catch (CException& e)
    {
        ReportSaveLoadException(path, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    catch (std::exception&)
    {
        ReportSaveLoadException(path, nullptr, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const std::string& path)
{
    try
    {
        CArchive ar(path, CArchive::store);
        Serialize(ar);
    }
    catch (CException& e)
    {
        ReportSaveLoadException(path, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    catch (std::exception&)
    {
        ReportSaveLoadException(path, nullptr, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    DeleteContents();
}

void CDocument::ReportSaveLoadException(const std::string& path, CException*, BOOL saving, UINT defaultId)
{
    UINT id = defaultId != 0 ? defaultId : saving ? AFX_IDP_FAILED_TO_SAVE_DOC : AFX_IDP_FAILED_TO_OPEN_DOC;
    AfxMessageBoxFormat(id, {path}, MB_ICONEXCLAMATION);
}

BOOL CDocument::DoFileSave()
{
    if (m_strPathName.empty())
        return DoSave(std::string(), TRUE);
    // A file that exists but cannot be written is saved under a new name; one without any
    // write bit counts as read-only also for root.
    if (sys::IsWriteProtected(sys::ResolvePath(m_strPathName)))
        return DoSave(std::string(), TRUE);
    return DoSave(m_strPathName, TRUE);
}

BOOL CDocument::DoSave(const std::string& path, BOOL replace)
{
    std::string target = path;
    if (target.empty())
    {
        CWinApp* app = AfxGetApp();
        if (!app)
            return FALSE;
        target = m_strPathName;
        if (target.empty())
        {
            target = m_strTitle;
            // Drops a trailing " *" from the suggested name: "Notes *" has 7 characters and is cut
            // to 5, "Notes".
            if (target.size() >= 2 && target.compare(target.size() - 2, 2, " *") == 0)
                target.resize(target.size() - 2);
        }
        if (!app->DoPromptFileName(target, replace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                   OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(target))
        return FALSE; // still modified, path unchanged
    // Saving a copy leaves the document tied to its own path and title.
    if (replace)
        SetPathName(target);
    return TRUE;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    std::string name = m_strPathName.empty() ? m_strTitle : m_strPathName;
    // TRUE lets the caller go on and replace the contents. Yes gives TRUE only if the save went
    // through; No falls to default and leaves the modified flag set.
    switch (AfxMessageBoxFormat(AFX_IDP_ASK_TO_SAVE, {name}, MB_YESNOCANCEL | MB_ICONEXCLAMATION))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}
