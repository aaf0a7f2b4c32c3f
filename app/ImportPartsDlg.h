#pragma once
// The import-parts dialog: a tree of the sections of another scenario file, checked by the
// user; OK turns the checked items into a section mask.
#include "DdxHelpers.h"
#include "Dialog.h"
#include "ImageList.h"
#include "SectionMask.h"
#include "TreeCtrl.h"

class CImportPartsDlg : public CDialog
{
public:
    enum
    {
        IDD = 194
    };
    // State images: 1 unchecked, 2 checked, 3 mixed.
    enum
    {
        STATE_UNCHECKED = 1,
        STATE_CHECKED = 2,
        STATE_MIXED = 3
    };
    explicit CImportPartsDlg(CWnd* pParent = nullptr);

    const SectionMask& GetMask() const { return m_mask; }
    CTreeCtrl& Tree() { return m_tree; }
    HTREEITEM GetRoot(int i) const { return i >= 0 && i < 3 ? m_roots[i] : nullptr; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTreeClick(const NMTREECLICK& click);
    LRESULT OnTreeItemClicked(WPARAM wParam, LPARAM lParam);

private:
    UINT State(HTREEITEM item) const { return m_tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12; }
    void SetState(HTREEITEM item, UINT state)
    {
        m_tree.SetItemState(item, INDEXTOSTATEIMAGEMASK(state), TVIS_STATEIMAGEMASK);
    }

    CTreeCtrl m_tree;
    CImageList m_stateImages;
    CStringLines m_rootNames;
    CStringLines m_mapItems;
    CStringLines m_scenarioItems;
    CStringLines m_rulesItems;
    HTREEITEM m_roots[3] = {nullptr, nullptr, nullptr};
    SectionMask m_mask = SectionMask::None();
};
