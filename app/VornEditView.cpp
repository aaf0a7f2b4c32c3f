#include "VornEditView.h"

#include "CmdUI.h"
#include "MessageBox.h"
#include "VornEditDoc.h"

#include "DC.h"

CVornEditView::CVornEditView()
{
    MapCommand(ID_FILE_REVERT, &CVornEditView::OnFileRevert);
    MapUpdateUI(ID_FILE_REVERT, &CVornEditView::OnUpdateFileRevert);
    MapCommand(ID_EDIT_UNDO, &CVornEditView::OnEditUndo);
    MapCommand(ID_EDIT_REDO, &CVornEditView::OnEditRedo);
    MapUpdateUI(ID_EDIT_UNDO, &CVornEditView::OnUpdateEditUndo);
    MapUpdateUI(ID_EDIT_REDO, &CVornEditView::OnUpdateEditRedo);
}

CVornEditDoc* CVornEditView::GetDocument() const
{
    return dynamic_cast<CVornEditDoc*>(m_pDocument);
}

void CVornEditView::OnInitialUpdate()
{
    SetScrollSizes(MM_TEXT, SIZE{0, 0});
    CScrollView::OnInitialUpdate();
}

void CVornEditView::OnDraw(CDC* pDC)
{
    RECT box{};
    pDC->GetClipBox(&box);
    pDC->FillSolidRect(box, RGB(0, 0, 0));
}

void CVornEditView::OnFileRevert()
{
    CVornEditDoc* doc = GetDocument();
    if (!doc)
        return;
    if (doc->IsSectionDirty(0xFF) &&
        AfxMessageBoxFormat(279, {doc->GetPathName()}, MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    doc->RevertToSaved();
}

void CVornEditView::OnUpdateFileRevert(CCmdUI* ui)
{
    CVornEditDoc* doc = GetDocument();
    ui->Enable(doc && !doc->GetPathName().empty() && doc->IsModified());
}

void CVornEditView::OnEditUndo()
{
    CVornEditDoc* doc = GetDocument();
    if (!doc || !doc->CanUndo())
        return;
    doc->Undo();
    Invalidate();
}

void CVornEditView::OnEditRedo()
{
    CVornEditDoc* doc = GetDocument();
    if (!doc || !doc->CanRedo())
        return;
    doc->Redo();
    Invalidate();
}

void CVornEditView::OnUpdateEditUndo(CCmdUI* ui)
{
    if (CVornEditDoc* doc = GetDocument())
        doc->UpdateUndoCommandUI(ui);
    else
        ui->Enable(FALSE);
}

void CVornEditView::OnUpdateEditRedo(CCmdUI* ui)
{
    if (CVornEditDoc* doc = GetDocument())
        doc->UpdateRedoCommandUI(ui);
    else
        ui->Enable(FALSE);
}
