#pragma once
// A tabbed sheet of property pages with the life cycle of the Windows property sheet:
// - the start page is activated (OnSetActive) before the sheet shows; PSP_PREMATURE pages get
//   their window when the sheet is created;
// - a tab change runs the old page's OnKillActive (FALSE refuses the change), then the new
//   page's OnSetActive (FALSE refuses the page, the old one stays);
// - OK and Apply run the active page's OnKillActive, then OnApply of every page that has a
//   window, in tab order (FALSE activates that page and stops); Cancel (also Esc and the close
//   box) runs OnReset of each; after CancelToClose, Esc and the close box close as OK does;
// - Help (button and F1) sends the commands IDHELP and ID_DEFAULT_HELP to the sheet;
// - Ctrl+Tab and Ctrl+Page Down go to the next page, Ctrl+Shift+Tab and Ctrl+Page Up to the
//   previous one (wrapping around); a page that refuses leaves the old one active, and the old
//   one takes its activation back, so that it is not deactivated twice in a row;
// - the sheet takes the size of its largest page when it shows and keeps it while pages change;
//   the tabs wrap into as many rows as they need.
#include "Dialog.h"

#include <string>
#include <vector>

class CPropertyPage;
class VornSheetTabs;
class QStackedWidget;

constexpr DWORD PSH_NOAPPLYNOW = 0x80;
constexpr DWORD PSH_HASHELP = 0x200;
constexpr UINT ID_APPLY_NOW = 0x3021;
constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;
constexpr UINT IDHELP = 9;

namespace vorn
{
// The sheet messages (the editor's protocol names them PSM_CHANGED, PSM_UNCHANGED and
// PSM_QUERYSIBLINGS beside its data requests).
constexpr UINT kPsmChanged = 0x468;
constexpr UINT kPsmUnchanged = 0x46D;
constexpr UINT kPsmQuerySiblings = 0x46C;
} // namespace vorn

struct PROPSHEETHEADER_FLAGS
{
    DWORD dwFlags = 0;
    UINT nStartPage = 0;
};

class CPropertySheet : public CDialog
{
public:
    explicit CPropertySheet(UINT nIDCaption = 0, CWnd* pParent = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    void SetTitle(const std::string& title);

    int DoModal() override;
    // The sheet's OK / Apply / Cancel routes (what its buttons, Esc and the close box do).
    BOOL ApplyChanges(BOOL close);
    void CancelSheet();
    void CancelToClose();
    BOOL IsCancelToClose() const { return m_bCancelToClose; }

    PROPSHEETHEADER_FLAGS m_psh;

    // Framework bookkeeping of SetModified.
    void PageModified(CPropertyPage* page, BOOL changed);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    BOOL CreatePageWindow(CPropertyPage* page);
    void UpdateApply();
    void StepPage(int step);
    void FitPages();
    void ShowActive(int index);
    void BuildWindow(QWidget* w);

    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    UINT m_nIDCaption = 0;
    std::string m_strCaption;
    BOOL m_bCancelToClose = FALSE;
    VornSheetTabs* m_tabBar = nullptr;
    QStackedWidget* m_stack = nullptr;
};
