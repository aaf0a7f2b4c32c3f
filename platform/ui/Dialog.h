#pragma once
// A dialog: its window is built from a Qt Designer layout (res/ui/*.ui). Every widget whose
// object name is "IDC_<number>" (or "IDOK", "IDCANCEL", "IDHELP") is the control with that id;
// the top widget is named "IDD_<dialog id>". The layout's top class is QWidget, so that the
// same layout serves a dialog window and a property page.
//
// Modal runs go through the modal seam: DoModal creates the window, runs OnInitDialog, shows
// it and hands it to the driver; the Qt driver calls RunModalLoop, a test driver sets the
// controls and presses buttons.
#include "DataExchange.h"
#include "MessageBox.h"
#include "Wnd.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class QWidget;

constexpr UINT WM_NOTIFY = 0x004E;

// Notification header of WM_NOTIFY (lParam points to it).
struct NMHDR
{
    CWnd* hwndFrom = nullptr;
    UINT idFrom = 0;
    int code = 0;
};
constexpr int NM_CLICK = -2;

class CDialog : public CWnd
{
public:
    using LayoutFn = std::function<void(QWidget*)>;

    explicit CDialog(UINT nIDTemplate = 0, CWnd* pParent = nullptr);
    ~CDialog() override;

    // Modal run through the modal seam; returns the end code (-1 when the window could not be
    // made).
    virtual int DoModal();
    // The real modal run of the Qt driver: shows the window and runs an event loop until
    // EndDialog. Returns the end code.
    int RunModalLoop();
    // Modeless creation; the window shows at once.
    BOOL Create(UINT nIDTemplate = 0, CWnd* pParent = nullptr);
    void EndDialog(int nResult);
    // TRUE between EndDialog and the end of the modal run.
    BOOL IsEnded() const { return m_bEnded; }
    int GetEndCode() const { return m_nResult; }

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    UINT GetTemplateId() const { return m_nIDTemplate; }
    void CenterWindow();
    void GotoDlgCtrl(CWnd* ctrl);

    void SetDlgItemText(UINT id, const std::string& text);
    std::string GetDlgItemText(UINT id) const;
    void SetDlgItemInt(UINT id, int value);
    void CheckDlgButton(UINT id, int check);
    UINT IsDlgButtonChecked(UINT id) const;
    // Checks check and clears the other radio buttons of first..last.
    void CheckRadioButton(UINT first, UINT last, UINT check);

    // Typed access to a control: null when there is none or it is of another kind.
    template <class T> T* GetDlgItemAs(UINT id) const { return dynamic_cast<T*>(GetDlgItem(id)); }

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // The layout that fills the window; set by the constructors of subclasses.
    void SetLayout(LayoutFn fn) { m_layout = std::move(fn); }
    template <class Ui> void SetLayout()
    {
        m_layout = [](QWidget* w)
        {
            Ui ui;
            ui.setupUi(w);
        };
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CWnd* FindBoundControl(UINT id) const override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

    // Builds the window: a top-level dialog window, or (parentWidget given) a child widget.
    BOOL CreateDlgWindow(QWidget* parentWidget, bool modal);

    UINT m_nIDTemplate = 0;

    friend class CPropertySheet;
    LayoutFn m_layout;

private:
    int m_nResult = -1;
    BOOL m_bEnded = FALSE;
    BOOL m_bModal = FALSE;
    std::map<UINT, std::unique_ptr<CWnd>> m_controls;
};

namespace vorn
{
// Binds a window object of the right control class to every widget with an id below root
// (kept in controls) and routes their notifications to owner as WM_COMMAND / WM_NOTIFY /
// WM_HSCROLL messages.
void WireControls(CWnd* owner, QWidget* root, std::map<UINT, std::unique_ptr<CWnd>>& controls);
// The window object now bound to the wired control id (null when there is none).
CWnd* FindWiredControl(const std::map<UINT, std::unique_ptr<CWnd>>& controls, UINT id);
} // namespace vorn
