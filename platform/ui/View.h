#pragma once
// The framework's view: shows one document and is told of its changes.
#include "WinTypes.h"

class CDocument;

class CView
{
public:
    virtual ~CView() = default;
    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* doc) { m_pDocument = doc; }
    virtual void OnUpdate(CView* sender, LPARAM hint, void* hintObject) = 0;

protected:
    CDocument* m_pDocument = nullptr;
};
