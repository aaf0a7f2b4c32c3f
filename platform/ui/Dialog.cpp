/*
 * Builds a dialog's window from its layout, binds window objects to the controls and runs it
 * modally or modelessly. CreateDlgWindow fills the window, wires the controls and only then calls
 * OnInitDialog, whose default loads the controls through UpdateData(FALSE). OnOK saves them back
 * and, if that succeeds, calls EndDialog, which records the result and finishes the window.
 * DoModal then reads the result and destroys the window. The wired objects live in m_controls
 * until OnDestroy.
 */
#include "Dialog.h"

#include "Button.h"
#include "ControlRegistry.h"
#include "FrameWnd.h"
#include "ModalDriver.h"
#include "WinApp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QScreen>

namespace
{
// The dialog window: Esc and the close box become the dialog's Cancel command.
class CDialogWidget : public QDialog
{
public:
    explicit CDialogWidget(CWnd* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    // Does not close the window itself: the command reaches OnCancel, and an override of that can
    // keep the dialog open.
    void reject() override { m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); }
    void Finish(int code)
    {
        // Lets closeEvent tell a close caused by done from one the user asked for; without it the
        // former would be refused and sent as another Cancel.
        m_finishing = true;
        done(code);
        m_finishing = false;
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (m_finishing)
        {
            e->accept();
            return;
        }
        e->ignore();
        reject();
    }

private:
    CWnd* m_owner;
    bool m_finishing = false;
};

// The window that owns a dialog: its parent's window; without one the active modal window,
// else the main window.
QWidget* OwnerWidget(CWnd* parent)
{
    if (QWidget* p = parent ? parent->GetSafeHwnd() : nullptr)
        return p->window();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (CFrameWnd* frame = AfxGetMainWnd())
        if (QWidget* w = frame->GetSafeHwnd())
            return w->window();
    return nullptr;
}
} // namespace

namespace vorn
{
void WireControls(CWnd* owner, QWidget* root, std::map<UINT, std::unique_ptr<CWnd>>& controls)
{
    for (QWidget* w : root->findChildren<QWidget*>())
    {
        UINT id = WidgetCtrlId(w);
        // Widgets without an id are passed over, and of several widgets with the same id only the
        // first found is bound.
        if (id == 0 || controls.count(id))
            continue;
        const ControlKind* kind = ControlRegistry::Find(w);
        // A widget no registered kind takes still gets a plain CWnd, so it can be found by its id,
        // but its signals are not connected.
        std::unique_ptr<CWnd> ctrl = kind ? kind->make() : std::make_unique<CWnd>();
        ctrl->SetParentWnd(owner);
        ctrl->Attach(w);
        if (kind && kind->connect)
            kind->connect(owner, w, id);
        controls[id] = std::move(ctrl);
    }
    for (auto& [id, ctrl] : controls)
        if (QWidget* w = ctrl->GetSafeHwnd())
            if (const ControlKind* kind = ControlRegistry::Find(w); kind && kind->link)
                kind->link(w, root);
}

CWnd* FindWiredControl(const std::map<UINT, std::unique_ptr<CWnd>>& controls, UINT id)
{
    auto it = controls.find(id);
    if (it == controls.end())
        return nullptr;
    if (it->second->OwnsBinding())
        return it->second.get();
    // A member control bound by DDX_Control took the widget over.
    return CWnd::FromHandle(it->second->GetSafeHwnd());
}
} // namespace vorn

CDialog::CDialog(UINT nIDTemplate, CWnd* pParent) : m_nIDTemplate(nIDTemplate)
{
    m_pParentWnd = pParent;
}

CDialog::~CDialog()
{
    // Virtual calls made from here reach CDialog's versions, as the subclass part is already gone.
    DestroyWindow();
}

BOOL CDialog::CreateDlgWindow(QWidget* parentWidget, bool modal)
{
    if (GetSafeHwnd())
        return FALSE;
    // Resets what an earlier run left, so the same object can be run again.
    m_bEnded = FALSE;
    m_nResult = -1;
    m_bModal = modal;
    QWidget* w;
    if (parentWidget)
        w = new QWidget(parentWidget);
    else
    {
        auto* d = new CDialogWidget(this, OwnerWidget(m_pParentWnd));
        if (modal)
            d->setWindowModality(Qt::ApplicationModal);
        w = d;
    }
    if (m_layout)
        m_layout(w);
    // Named after the layout has run, because a Designer layout's setupUi may name the widget
    // itself.
    w->setObjectName(QString("IDD_%1").arg(m_nIDTemplate));
    SetWidget(w, m_nIDTemplate);
    vorn::WireControls(this, w, m_controls);
    // FALSE from OnInitDialog alone is no failure; creation fails only when the window is gone by
    // then.
    if (!OnInitDialog() && !GetSafeHwnd())
        return FALSE;
    return GetSafeHwnd() != nullptr;
}

int CDialog::DoModal()
{
    if (!CreateDlgWindow(nullptr, true))
        return -1;
    // OnInitDialog may already have called EndDialog; the window is then never shown and that
    // result is returned.
    if (!m_bEnded)
    {
        GetSafeHwnd()->show();
        int code = GetModalDriver().DoModal(*this);
        // The driver's code counts only when the dialog did not end itself; a result given to
        // EndDialog wins.
        if (!m_bEnded)
            m_nResult = code;
    }
    int result = m_nResult;
    DestroyWindow();
    return result;
}

int CDialog::RunModalLoop()
{
    auto* d = qobject_cast<QDialog*>(GetSafeHwnd());
    if (!d || m_bEnded)
        return m_nResult;
    QEventLoop loop;
    QObject::connect(d, &QDialog::finished, &loop, &QEventLoop::quit);
    // Ends the loop also when the window is deleted without having finished, which would otherwise
    // leave it running.
    QObject::connect(d, &QObject::destroyed, &loop, &QEventLoop::quit);
    d->show();
    loop.exec(QEventLoop::DialogExec);
    return m_nResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParent)
{
    // A zero id or null parent keeps the value given to the constructor.
    if (nIDTemplate)
        m_nIDTemplate = nIDTemplate;
    if (pParent)
        m_pParentWnd = pParent;
    if (!CreateDlgWindow(nullptr, false))
        return FALSE;
    GetSafeHwnd()->show();
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    // The result is stored before Finish, so code that reacts to the finished signal already sees
    // it.
    m_nResult = nResult;
    m_bEnded = TRUE;
    // A dialog built as a child widget has no CDialogWidget, so for it only the result and the
    // ended flag are recorded.
    if (auto* d = dynamic_cast<CDialogWidget*>(GetSafeHwnd()))
        d->Finish(nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try
    {
        DoDataExchange(&dx);
    }
    catch (const CDataExchangeFailure&)
    {
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // After a failed validation the dialog stays open for the user to correct the input.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Handlers come first: OnOK and OnCancel run only when the base class reports the command as
    // not handled.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    UINT id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    if (id == IDOK)
    {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL)
    {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

LRESULT CDialog::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY && lParam)
    {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        return OnCmdMsg(hdr->idFrom, hdr->code, const_cast<NMHDR*>(hdr));
    }
    return CWnd::DefWindowProc(msg, wParam, lParam);
}

CWnd* CDialog::FindBoundControl(UINT id) const
{
    return vorn::FindWiredControl(m_controls, id);
}

void CDialog::OnDestroy()
{
    // Destroys the wired objects, so pointers to them must not be kept beyond the window's life.
    m_controls.clear();
}

void CDialog::CenterWindow()
{
    QWidget* w = GetSafeHwnd();
    if (!w || !w->isWindow())
        return;
    // The size must be final before the position is worked out. A 400 x 200 frame centred on a
    // 1000 x 800 area at 0,0 goes to 300,300.
    w->adjustSize();
    QRect area;
    if (QWidget* p = w->parentWidget())
        area = p->window()->frameGeometry();
    else if (QScreen* s = w->screen())
        area = s->availableGeometry();
    if (!area.isValid())
        return;
    QRect r = w->frameGeometry();
    r.moveCenter(area.center());
    w->move(r.topLeft());
}

void CDialog::GotoDlgCtrl(CWnd* ctrl)
{
    if (!ctrl || !ctrl->GetSafeHwnd())
        return;
    ctrl->SetFocus();
    if (auto* e = qobject_cast<QLineEdit*>(ctrl->GetSafeHwnd()))
        e->selectAll();
}

void CDialog::SetDlgItemText(UINT id, const std::string& text)
{
    if (CWnd* w = GetDlgItem(id))
        w->SetWindowText(text);
}

std::string CDialog::GetDlgItemText(UINT id) const
{
    CWnd* w = GetDlgItem(id);
    return w ? w->GetWindowText() : std::string();
}

void CDialog::SetDlgItemInt(UINT id, int value)
{
    SetDlgItemText(id, std::to_string(value));
}

void CDialog::CheckDlgButton(UINT id, int check)
{
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id)))
        b->SetCheck(check);
}

UINT CDialog::IsDlgButtonChecked(UINT id) const
{
    auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
    // A missing control or one that is not a button reads as 0, the same as unchecked.
    return b ? static_cast<UINT>(b->GetCheck()) : 0;
}

void CDialog::CheckRadioButton(UINT first, UINT last, UINT check)
{
    // Needs the group's ids in one run from first to last. Ids without a button are skipped, and a
    // check outside the run clears them all.
    for (UINT id = first; id <= last; ++id)
        CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}
