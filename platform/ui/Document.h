#pragma once
// The framework's document: path, title, modified flag, the open/save sequence and the views
// it tells of changes.
#include "CmdTarget.h"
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

class CDocument : public CCmdTarget
{
public:
    CDocument(); // maps File Save (57603) and File Save As (57604)
    ~CDocument() override = default;

    // Native path of the file, empty for a document that was never saved or opened. Setting
    // it sets the title to the file name and (addToMRU) adds it to the recent-file list.
    const std::string& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const std::string& path, BOOL addToMRU = TRUE);
    const std::string& GetTitle() const { return m_strTitle; }
    // Sets the title and shows it in the frame ("<title> - <application>").
    virtual void SetTitle(const std::string& title);
    // Tells the frames of the views that the title changed.
    void UpdateFrameCounts();

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    // The open / save sequence of the framework. Open: a file that cannot be read fails before
    // anything changes; else modified set, Serialize (which replaces the contents, and leaves
    // them as they were when it throws), modified cleared. Save:
    // Serialize, modified cleared. A CException (or any std::exception) thrown by Serialize
    // goes to ReportSaveLoadException and fails the call; a failed save leaves the document
    // modified and the file as Serialize left it.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const std::string& path);
    virtual BOOL OnSaveDocument(const std::string& path);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& ar) = 0;
    // The framework's report: the message defaultId (else "cannot open / save") with the path.
    // e is null for an exception that is not a CException.
    virtual void ReportSaveLoadException(const std::string& path, CException* e, BOOL saving, UINT defaultId);
    // Save to the current path, or ask for one (Save As) when there is none or it is read-only.
    virtual BOOL DoFileSave();
    // Save As (replace FALSE: save a copy); an empty path asks for one.
    virtual BOOL DoSave(const std::string& path, BOOL replace = TRUE);
    // Asks to save a modified document (61699 with the path, else the title; Yes, No, Cancel);
    // FALSE when the user cancelled or the save failed.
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
