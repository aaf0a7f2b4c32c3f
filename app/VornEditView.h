#pragma once
// The map view's place in the frame: for now a scroll view that paints an empty background
// and carries the commands that belong to the view (revert, undo and redo).
#include "ScrollView.h"

class CVornEditDoc;

constexpr UINT ID_FILE_REVERT = 32873;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;

class CVornEditView : public CScrollView
{
public:
    CVornEditView();
    CVornEditDoc* GetDocument() const;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    void OnFileRevert();
    void OnUpdateFileRevert(CCmdUI* ui);
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* ui);
    void OnUpdateEditRedo(CCmdUI* ui);
};
