#include "Dialog.h"

#include "Button.h"
#include "ComboBoxEx.h"
#include "Edit.h"
#include "FrameWnd.h"
#include "ListBox.h"
#include "ModalDriver.h"
#include "ProgressCtrl.h"
#include "SliderCtrl.h"
#include "SpinButtonCtrl.h"
#include "SpinButtonWidget.h"
#include "Static.h"
#include "TreeCtrl.h"
#include "WinApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTreeWidget>

namespace
{
// The dialog window: Esc and the close box become the dialog's Cancel command.
class CDialogWidget : public QDialog
{
public:
    explicit CDialogWidget(CWnd* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    void reject() override { m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); }
    void Finish(int code)
    {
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

// Widget flags of the notification routing.
const char* const kQuiet = "vornQuiet";
const char* const kPrevCheck = "vornPrevCheck";

void Notify(CWnd* owner, UINT id, int code)
{
    owner->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
}

std::unique_ptr<CWnd> MakeControl(QWidget* w)
{
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return std::make_unique<CEdit>();
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w))
        return std::make_unique<CButton>();
    if (qobject_cast<QComboBox*>(w))
        return std::make_unique<CComboBoxEx>();
    if (qobject_cast<QListWidget*>(w))
        return std::make_unique<CListBox>();
    if (qobject_cast<QTreeWidget*>(w))
        return std::make_unique<CTreeCtrl>();
    if (qobject_cast<QProgressBar*>(w))
        return std::make_unique<CProgressCtrl>();
    if (qobject_cast<QSlider*>(w))
        return std::make_unique<CSliderCtrl>();
    if (qobject_cast<VornUpDown*>(w))
        return std::make_unique<CSpinButtonCtrl>();
    if (qobject_cast<QLabel*>(w))
        return std::make_unique<CStatic>();
    return std::make_unique<CWnd>();
}

// A tree's clicks: NM_CLICK first, then the state image moves on.
class CTreeClickFilter : public QObject
{
public:
    CTreeClickFilter(CWnd* owner, QTreeWidget* tree, UINT id)
        : QObject(tree), m_owner(owner), m_tree(tree), m_id(id)
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton)
            return false;
        QPoint p = me->position().toPoint();
        m_tree->setProperty("vornClickX", p.x());
        m_tree->setProperty("vornClickY", p.y());
        CTreeCtrl* ctrl = dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(m_tree));
        NMHDR hdr{ctrl, m_id, NM_CLICK};
        QPointer<QTreeWidget> alive(m_tree);
        m_owner->SendMessage(WM_NOTIFY, m_id, reinterpret_cast<LPARAM>(&hdr));
        if (!alive || !ctrl)
            return false;
        UINT flags = 0;
        HTREEITEM item = ctrl->HitTest(CPoint(p.x(), p.y()), &flags);
        if (item && (flags & TVHT_ONITEMSTATEICON))
        {
            int count = m_tree->property("vornStateCount").toInt();
            if (count > 1)
            {
                UINT state = ctrl->GetItemState(item, TVIS_STATEIMAGEMASK) >> 12;
                state = state + 1 >= static_cast<UINT>(count) ? 1 : state + 1;
                ctrl->SetItemState(item, INDEXTOSTATEIMAGEMASK(state), TVIS_STATEIMAGEMASK);
            }
        }
        return false;
    }

private:
    CWnd* m_owner;
    QTreeWidget* m_tree;
    UINT m_id;
};

void Connect(CWnd* owner, QWidget* w, UINT id)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
    {
        QObject::connect(e, &QLineEdit::textChanged, e, [owner, id] { Notify(owner, id, EN_CHANGE); });
        return;
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    {
        QObject::connect(p, &QPlainTextEdit::textChanged, p,
                         [owner, p, id]
                         {
                             // A change refused whole by the byte limit is no change.
                             if (!p->property(kQuiet).toBool() && vorn::EnforceByteLimit(p))
                                 Notify(owner, id, EN_CHANGE);
                         });
        return;
    }
    if (auto* c = qobject_cast<QCheckBox*>(w); c && c->isTristate())
    {
        // Manual three-state: the click notifies, the state stays as the program set it.
        QObject::connect(c, &QAbstractButton::pressed, c,
                         [c] { c->setProperty(kPrevCheck, int(c->checkState())); });
        QObject::connect(c, &QAbstractButton::clicked, c,
                         [owner, c, id]
                         {
                             QVariant prev = c->property(kPrevCheck);
                             if (prev.isValid())
                             {
                                 QSignalBlocker block(c);
                                 c->setCheckState(static_cast<Qt::CheckState>(prev.toInt()));
                             }
                             Notify(owner, id, BN_CLICKED);
                         });
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w))
    {
        QObject::connect(b, &QAbstractButton::clicked, b, [owner, id] { Notify(owner, id, BN_CLICKED); });
        return;
    }
    if (auto* c = qobject_cast<QComboBox*>(w))
    {
        QObject::connect(c, &QComboBox::activated, c, [owner, id] { Notify(owner, id, CBN_SELCHANGE); });
        if (c->isEditable())
            QObject::connect(c, &QComboBox::editTextChanged, c,
                             [owner, id] { Notify(owner, id, CBN_EDITCHANGE); });
        return;
    }
    if (auto* l = qobject_cast<QListWidget*>(w))
    {
        QObject::connect(l, &QListWidget::itemSelectionChanged, l,
                         [owner, l, id]
                         {
                             if (!l->property(kQuiet).toBool())
                                 Notify(owner, id, LBN_SELCHANGE);
                         });
        QObject::connect(l, &QListWidget::itemDoubleClicked, l,
                         [owner, id] { Notify(owner, id, LBN_DBLCLK); });
        return;
    }
    if (auto* s = qobject_cast<QSlider*>(w))
    {
        QObject::connect(s, &QSlider::actionTriggered, s,
                         [owner, s](int)
                         {
                             // The value changes after this signal; report it from the event loop.
                             QMetaObject::invokeMethod(
                                 s,
                                 [owner, s]
                                 {
                                     UINT msg = s->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
                                     owner->SendMessage(msg, MAKEWPARAM(TB_ENDTRACK, s->value()),
                                                        reinterpret_cast<LPARAM>(CWnd::FromHandle(s)));
                                 },
                                 Qt::QueuedConnection);
                         });
        QObject::connect(s, &QSlider::sliderMoved, s,
                         [owner, s](int pos)
                         {
                             UINT msg = s->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
                             owner->SendMessage(msg, MAKEWPARAM(TB_THUMBTRACK, pos),
                                                reinterpret_cast<LPARAM>(CWnd::FromHandle(s)));
                         });
        return;
    }
    if (auto* t = qobject_cast<QTreeWidget*>(w))
    {
        t->viewport()->installEventFilter(new CTreeClickFilter(owner, t, id));
        return;
    }
}
} // namespace

namespace vorn
{
void WireControls(CWnd* owner, QWidget* root, std::map<UINT, std::unique_ptr<CWnd>>& controls)
{
    for (QWidget* w : root->findChildren<QWidget*>())
    {
        UINT id = WidgetCtrlId(w);
        if (id == 0 || controls.count(id))
            continue;
        std::unique_ptr<CWnd> ctrl = MakeControl(w);
        ctrl->SetParentWnd(owner);
        ctrl->Attach(w);
        Connect(owner, w, id);
        controls[id] = std::move(ctrl);
    }
    // Buddies named in the layout.
    for (auto& [id, ctrl] : controls)
        if (auto* ud = qobject_cast<VornUpDown*>(ctrl->GetSafeHwnd()))
        {
            QString name = ud->property("buddy").toString();
            if (!name.isEmpty())
                if (QWidget* b = root->findChild<QWidget*>(name))
                    ud->SetBuddyWidget(b);
        }
}
} // namespace vorn

CDialog::CDialog(UINT nIDTemplate, CWnd* pParent) : m_nIDTemplate(nIDTemplate)
{
    m_pParentWnd = pParent;
}

CDialog::~CDialog()
{
    DestroyWindow();
}

BOOL CDialog::CreateDlgWindow(QWidget* parentWidget, bool modal)
{
    if (GetSafeHwnd())
        return FALSE;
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
    w->setObjectName(QString("IDD_%1").arg(m_nIDTemplate));
    SetWidget(w, m_nIDTemplate);
    vorn::WireControls(this, w, m_controls);
    if (!OnInitDialog() && !GetSafeHwnd())
        return FALSE;
    return GetSafeHwnd() != nullptr;
}

int CDialog::DoModal()
{
    if (!CreateDlgWindow(nullptr, true))
        return -1;
    if (!m_bEnded)
    {
        GetSafeHwnd()->show();
        int code = GetModalDriver().DoModal(*this);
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
    QObject::connect(d, &QObject::destroyed, &loop, &QEventLoop::quit);
    d->show();
    loop.exec(QEventLoop::DialogExec);
    return m_nResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParent)
{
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
    m_nResult = nResult;
    m_bEnded = TRUE;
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

void CDialog::OnDestroy()
{
    m_controls.clear();
}

void CDialog::CenterWindow()
{
    QWidget* w = GetSafeHwnd();
    if (!w || !w->isWindow())
        return;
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
    return b ? static_cast<UINT>(b->GetCheck()) : 0;
}

void CDialog::CheckRadioButton(UINT first, UINT last, UINT check)
{
    for (UINT id = first; id <= last; ++id)
        CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}
