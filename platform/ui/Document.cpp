#include "Document.h"

#include "View.h"

#include <algorithm>

void CDocument::SetPathName(const std::string& path, BOOL) { m_strPathName = path; }

void CDocument::SetTitle(const std::string& title) { m_strTitle = title; }

void CDocument::AddView(CView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
    view->SetDocument(this);
}

void CDocument::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    if (view->GetDocument() == this)
        view->SetDocument(nullptr);
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, void* hintObject)
{
    std::vector<CView*> views = m_views;
    for (CView* v : views)
        if (v != sender)
            v->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& path)
{
    DeleteContents();
    SetModifiedFlag(TRUE); // dirty while loading
    try
    {
        CArchive ar(path, CArchive::load);
        Serialize(ar);
    }
    catch (CException& e)
    {
        ReportSaveLoadException(path, &e, FALSE, 0);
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
        ReportSaveLoadException(path, &e, TRUE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(const std::string&, CException*, BOOL, UINT) {}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName, TRUE); }

BOOL CDocument::DoSave(const std::string& path, BOOL replace)
{
    if (path.empty() || !OnSaveDocument(path))
        return FALSE;
    if (replace)
        SetPathName(path);
    return TRUE;
}

BOOL CDocument::SaveModified() { return TRUE; }
