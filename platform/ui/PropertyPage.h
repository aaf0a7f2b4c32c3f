#pragma once
// A page of a property sheet. Its window exists from its first activation in a showing (or
// from the sheet's creation with PSP_PREMATURE) until the sheet closes; the object, and what
// it holds, lives on.
#include "Dialog.h"

#include <QSize>

constexpr DWORD PSP_HASHELP = 0x20;
constexpr DWORD PSP_PREMATURE = 0x400;

class CPropertySheet;

struct PROPSHEETPAGE_FLAGS
{
    DWORD dwFlags = 0;
};

class CPropertyPage : public CDialog
{
public:
    explicit CPropertyPage(UINT nIDTemplate = 0, UINT nIDCaption = 0);

    // Framework overrides. OnSetActive exchanges the members into the controls on every
    // activation but the first; FALSE refuses the activation. OnKillActive validates; FALSE
    // keeps the page active. OnApply calls OnOK. OnReset calls OnCancel.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    void OnOK() override {}
    void OnCancel() override {}

    // Sends PSM_CHANGED / PSM_UNCHANGED to the sheet; Apply is enabled while any page is
    // modified.
    void SetModified(BOOL changed = TRUE);
    BOOL IsModified() const { return m_bModified; }
    // Sends PSM_QUERYSIBLINGS to the sheet (also when no window exists); 0 without a sheet.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
    // The sheet's cancel-to-close: the OK button becomes the close button.
    void CancelToClose();

    CPropertySheet* GetSheet() const { return m_pSheet; }
    // The tab caption: the layout's window title, unless a caption id was given.
    std::string GetCaption() const;
    // The size its layout asks for, measured once for each kind of page (class and layout)
    // without creating the page's window.
    QSize MeasuredSize() const;

    PROPSHEETPAGE_FLAGS m_psp;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    friend class CPropertySheet;
    struct KindInfo;
    const KindInfo& Kind() const;
    CPropertySheet* m_pSheet = nullptr;
    UINT m_nIDCaption = 0;
    BOOL m_bFirstSetActive = TRUE;
    BOOL m_bModified = FALSE;
};
