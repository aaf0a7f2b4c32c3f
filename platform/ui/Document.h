#pragma once
// The framework's document: path, title, modified flag, the open/save sequence and the views
// it tells of changes.
#include "WinTypes.h"

#include <exception>
#include <string>
#include <vector>

class CView;
class CDocTemplate;

// The framework's archive. The editor never reads or writes through it: it only tells the
// document which file and which direction.
class CArchive
{
public:
    enum Mode
    {
        load = 1,
        store = 0
    };
    CArchive(const std::string& nativePath, Mode mode) : m_path(nativePath), m_mode(mode) {}
    BOOL IsStoring() const { return m_mode == store; }
    BOOL IsLoading() const { return m_mode == load; }
    const std::string& GetFilePath() const { return m_path; }

private:
    std::string m_path;
    Mode m_mode;
};

class CException : public std::exception
{
public:
    const char* what() const noexcept override { return "CException"; }
};

class CFileException : public CException
{
public:
    enum Cause
    {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        diskFull = 14,
        endOfFile = 15
    };
    CFileException(int cause = none, long osError = -1, const std::string& fileName = {})
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
    {
    }
    int m_cause;
    long m_lOsError;
    std::string m_strFileName;
};

class CDocument
{
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Native path of the file, empty for a document that was never saved or opened.
    const std::string& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const std::string& path, BOOL addToMRU = TRUE);
    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const std::string& title);

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    // The open / save sequence of the framework.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const std::string& path);
    virtual BOOL OnSaveDocument(const std::string& path);
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& ar) = 0;
    virtual void ReportSaveLoadException(const std::string& path, CException* e, BOOL saving, UINT defaultId);
    // Save to the current path, or ask for one (Save As) when there is none or it is read-only.
    virtual BOOL DoFileSave();
    // Save As (replace FALSE: save a copy); an empty path asks for one.
    virtual BOOL DoSave(const std::string& path, BOOL replace = TRUE);
    // Asks to save a modified document; FALSE when the user cancelled.
    virtual BOOL SaveModified();

    void SetDocTemplate(CDocTemplate* t) { m_pDocTemplate = t; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Tells every view but sender of a change (CView::OnUpdate).
    void UpdateAllViews(CView* sender, LPARAM hint = 0, void* hintObject = nullptr);

protected:
    std::string m_strPathName;
    std::string m_strTitle;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_views;
    CDocTemplate* m_pDocTemplate = nullptr;
};
