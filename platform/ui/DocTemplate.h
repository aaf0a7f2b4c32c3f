#pragma once
// The single-document template: one document, one frame, one view, made on the first New or
// Open and reused for every later one.
#include "CmdTarget.h"
#include "WinTypes.h"

#include <functional>
#include <memory>
#include <string>

class CDocument;
class CFrameWnd;
class CView;

class CDocTemplate : public CCmdTarget
{
public:
    enum DocStringIndex
    {
        windowTitle = 0,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    explicit CDocTemplate(UINT resourceId);
    // Piece index of the template's document string (string resourceId, "\n"-separated).
    BOOL GetDocString(std::string& out, DocStringIndex index) const;
    UINT GetResourceId() const { return m_nIDResource; }
    virtual CDocument* OpenDocumentFile(const std::string& path, BOOL makeVisible = TRUE) = 0;
    virtual CDocument* GetDocument() const = 0;
    virtual void SetDefaultTitle(CDocument* doc);
    // The last New or Open stopped at the save question (cancelled, or the save failed).
    BOOL WasLastOpenCancelled() const { return m_bLastOpenCancelled; }

protected:
    UINT m_nIDResource;
    std::string m_strDocStrings;
    BOOL m_bLastOpenCancelled = FALSE;
};

class CSingleDocTemplate : public CDocTemplate
{
public:
    using DocFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    CSingleDocTemplate(UINT resourceId, DocFactory doc, FrameFactory frame, ViewFactory view);
    ~CSingleDocTemplate() override;

    // An empty path runs File New. A failed New or Open keeps the previous document as it was
    // (its path, title and modified state) and returns null.
    CDocument* OpenDocumentFile(const std::string& path, BOOL makeVisible = TRUE) override;
    CDocument* GetDocument() const override { return m_pDocument.get(); }
    CFrameWnd* GetFrame() const { return m_pFrame.get(); }
    CView* GetView() const { return m_pView.get(); }
    // Destroys frame, view and document (at exit).
    void CloseAll();

private:
    BOOL CreateObjects(BOOL makeVisible);

    DocFactory m_docFactory;
    FrameFactory m_frameFactory;
    ViewFactory m_viewFactory;
    std::unique_ptr<CDocument> m_pDocument;
    std::unique_ptr<CFrameWnd> m_pFrame;
    std::unique_ptr<CView> m_pView;
};
