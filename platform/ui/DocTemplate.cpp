/*
 * Creates a document, its frame and an optional view on the first New or Open, owns them, and runs
 * later requests on the same objects. OpenDocumentFile is the way in: it builds the objects or
 * asks about unsaved changes, lets the document load or clear itself, and puts path, title and
 * modified flag back when that fails. CloseAll, also run by the destructor, unhooks the objects
 * from one another before it destroys them.
 */
#include "DocTemplate.h"

#include "Document.h"
#include "FrameWnd.h"
#include "StringTable.h"
#include "View.h"
#include "WinApp.h"

CDocTemplate::CDocTemplate(UINT resourceId)
    : m_nIDResource(resourceId), m_strDocStrings(vorn::LoadResString(resourceId))
{
}

BOOL CDocTemplate::GetDocString(std::string& out, DocStringIndex index) const
{
    out.clear();
    size_t pos = 0;
    // Skips index line breaks: for "A\nB\nC" and index 1, pos becomes 2, the next break is at 3,
    // and the piece is "B".
    for (int i = 0; i < index; ++i)
    {
        size_t nl = m_strDocStrings.find('\n', pos);
        if (nl == std::string::npos)
            return FALSE;
        pos = nl + 1;
    }
    size_t nl = m_strDocStrings.find('\n', pos);
    out = m_strDocStrings.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    return TRUE;
}

void CDocTemplate::SetDefaultTitle(CDocument* doc)
{
    std::string title;
    if (!GetDocString(title, docName) || title.empty())
        title = vorn::LoadResString(AFX_IDS_UNTITLED);
    doc->SetTitle(title);
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, DocFactory doc, FrameFactory frame, ViewFactory view)
    : CDocTemplate(resourceId), m_docFactory(std::move(doc)), m_frameFactory(std::move(frame)),
      m_viewFactory(std::move(view))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    CloseAll();
}

void CSingleDocTemplate::CloseAll()
{
    // The document lists the view by plain pointer, so the view must be taken off that list before
    // it is destroyed.
    if (m_pDocument && m_pView)
        m_pDocument->RemoveView(m_pView.get());
    if (m_pFrame)
        m_pFrame->SetActiveView(nullptr);
    m_pView.reset();
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == m_pFrame.get())
        app->m_pMainWnd = nullptr;
    m_pFrame.reset();
    m_pDocument.reset();
}

BOOL CSingleDocTemplate::CreateObjects(BOOL)
{
    // Locals own the objects until every step has succeeded, so a failure destroys them and leaves
    // the members null.
    std::unique_ptr<CDocument> doc = m_docFactory();
    std::unique_ptr<CFrameWnd> frame = m_frameFactory();
    std::unique_ptr<CView> view = m_viewFactory ? m_viewFactory() : nullptr;
    if (!doc || !frame)
        return FALSE;
    doc->SetDocTemplate(this);
    if (!frame->LoadFrame(m_nIDResource))
        return FALSE;
    if (view)
    {
        doc->AddView(view.get());
        if (!frame->CreateView(view.get()))
        {
            doc->RemoveView(view.get());
            return FALSE;
        }
        frame->SetActiveView(view.get());
    }
    m_pDocument = std::move(doc);
    m_pFrame = std::move(frame);
    m_pView = std::move(view);
    if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
        app->m_pMainWnd = m_pFrame.get();
    return TRUE;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const std::string& path, BOOL makeVisible)
{
    m_bLastOpenCancelled = FALSE;
    if (!m_pDocument)
    {
        if (!CreateObjects(makeVisible))
            return nullptr;
    }
    else if (!m_pDocument->SaveModified())
    {
        m_bLastOpenCancelled = TRUE;
        return nullptr;
    }

    CDocument* doc = m_pDocument.get();
    // What a failed New or Open must leave as it was.
    const std::string prevPath = doc->GetPathName();
    const std::string prevTitle = doc->GetTitle();
    const BOOL prevModified = doc->IsModified();
    auto restore = [&]
    {
        // SetPathName also sets the title to the file name, so the saved title must go in after
        // it; FALSE keeps the path out of the recent files.
        doc->SetModifiedFlag(prevModified);
        doc->SetPathName(prevPath, FALSE);
        doc->SetTitle(prevTitle);
    };

    if (path.empty())
    {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument())
        {
            restore();
            return nullptr;
        }
    }
    else
    {
        if (!doc->OnOpenDocument(path))
        {
            restore();
            return nullptr;
        }
        // Set after the load has succeeded, so a file that fails to open does not enter the recent
        // files.
        doc->SetPathName(path);
    }
    if (m_pFrame)
        m_pFrame->InitialUpdateFrame(doc, makeVisible);
    return doc;
}
