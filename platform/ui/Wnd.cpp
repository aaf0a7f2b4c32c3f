#include "Wnd.h"

#include "Button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

#include <cstdlib>
#include <cstring>

namespace
{
const char* const kWndProperty = "vornCWnd";
const char* const kIdProperty = "ctrlId";

struct NamedId
{
    const char* name;
    UINT id;
};
const NamedId kStandardIds[] = {{"IDOK", 1},     {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4},
                                {"IDIGNORE", 5}, {"IDYES", 6},    {"IDNO", 7},    {"IDHELP", 9}};
} // namespace

namespace vorn
{
UINT WidgetCtrlId(const QWidget* w)
{
    if (!w)
        return 0;
    QVariant v = w->property(kIdProperty);
    if (v.isValid())
        return v.toUInt();
    QByteArray name = w->objectName().toLatin1();
    for (const NamedId& n : kStandardIds)
        if (name == n.name)
            return n.id;
    for (const char* prefix : {"IDC_", "IDD_", "ID_"})
    {
        size_t len = std::strlen(prefix);
        if (name.startsWith(prefix) && name.size() > static_cast<qsizetype>(len))
        {
            char* end = nullptr;
            unsigned long id = std::strtoul(name.constData() + len, &end, 10);
            if (end && *end == '\0' && id <= 0xFFFFFFFFul)
                return static_cast<UINT>(id);
        }
    }
    return 0;
}

void SetWidgetCtrlId(QWidget* w, UINT id)
{
    if (w)
        w->setProperty(kIdProperty, id);
}
} // namespace vorn

// Forwards the widget's events to its window object.
class CWnd::EventHook : public QObject
{
public:
    explicit EventHook(CWnd* wnd) : m_wnd(wnd) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_wnd->m_hWnd.data())
            return m_wnd->OnWidgetEvent(event);
        return false;
    }

private:
    CWnd* m_wnd;
};

CWnd::~CWnd()
{
    if (m_bOwnsWidget && m_hWnd)
    {
        QWidget* w = m_hWnd.data();
        Unbind();
        delete w;
    }
    else
        Unbind();
}

CWnd* CWnd::FromHandle(const QWidget* w)
{
    if (!w)
        return nullptr;
    QVariant v = w->property(kWndProperty);
    return v.isValid() ? static_cast<CWnd*>(v.value<void*>()) : nullptr;
}

void CWnd::Bind(QWidget* w, bool owns)
{
    Unbind();
    m_hWnd = w;
    m_bOwnsWidget = owns;
    m_bDisplaced = false;
    if (!w)
        return;
    if (CWnd* previous = FromHandle(w); previous && previous != this)
        previous->m_bDisplaced = true;
    w->setProperty(kWndProperty, QVariant::fromValue(static_cast<void*>(this)));
    if (m_nID != 0)
        vorn::SetWidgetCtrlId(w, m_nID);
    else
        m_nID = vorn::WidgetCtrlId(w);
    m_pHook = new EventHook(this);
    m_pHook->setParent(w);
    w->installEventFilter(m_pHook);
}

void CWnd::Unbind()
{
    if (QWidget* w = m_hWnd.data())
    {
        if (FromHandle(w) == this)
            w->setProperty(kWndProperty, QVariant());
        if (m_pHook)
        {
            w->removeEventFilter(m_pHook);
            delete m_pHook;
        }
    }
    m_pHook = nullptr;
    m_hWnd = nullptr;
    m_bOwnsWidget = false;
}

void CWnd::SetWidget(QWidget* w, UINT id)
{
    if (id != 0)
        m_nID = id;
    Bind(w, true);
}

BOOL CWnd::Attach(QWidget* w)
{
    if (!w)
        return FALSE;
    Bind(w, false);
    return TRUE;
}

QWidget* CWnd::Detach()
{
    QWidget* w = m_hWnd.data();
    Unbind();
    return w;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent || !parent->GetSafeHwnd())
        return FALSE;
    for (QWidget* c : parent->GetSafeHwnd()->findChildren<QWidget*>())
        if (vorn::WidgetCtrlId(c) == id)
        {
            m_nID = id;
            m_pParentWnd = parent;
            parent->m_tempChildren.erase(id);
            return Attach(c);
        }
    return FALSE;
}

BOOL CWnd::DestroyWindow()
{
    QWidget* w = m_hWnd.data();
    if (!w)
        return FALSE;
    OnDestroy();
    bool owns = m_bOwnsWidget;
    Unbind();
    m_tempChildren.clear();
    if (owns)
        delete w;
    return TRUE;
}

UINT CWnd::GetDlgCtrlID() const
{
    return m_nID;
}

void CWnd::SetDlgCtrlID(UINT id)
{
    m_nID = id;
    if (m_hWnd)
        vorn::SetWidgetCtrlId(m_hWnd.data(), id);
}

BOOL CWnd::IsNotifyGuarded() const
{
    for (const CWnd* w = this; w; w = w->GetParent())
        if (w->m_nNotifyGuards > 0)
            return TRUE;
    return FALSE;
}

CWnd* CWnd::GetDlgItem(UINT id) const
{
    QWidget* self = m_hWnd.data();
    if (!self)
        return nullptr;
    if (CWnd* bound = FindBoundControl(id))
        return bound;
    for (QWidget* c : self->findChildren<QWidget*>())
    {
        if (vorn::WidgetCtrlId(c) != id)
            continue;
        if (CWnd* bound = FromHandle(c))
            return bound;
        std::unique_ptr<CWnd>& temp = m_tempChildren[id];
        if (!temp)
            temp = std::make_unique<CWnd>();
        temp->m_pParentWnd = const_cast<CWnd*>(this);
        temp->m_nID = id;
        temp->Attach(c);
        return temp.get();
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const
{
    if (m_pParentWnd)
        return m_pParentWnd;
    for (QWidget* p = m_hWnd ? m_hWnd->parentWidget() : nullptr; p; p = p->parentWidget())
        if (CWnd* w = FromHandle(p))
            return w;
    return nullptr;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_hWnd)
        return FALSE;
    if (qobject_cast<QGroupBox*>(m_hWnd.data()))
        return vorn::EnableGroupBox(m_hWnd.data(), enable);
    BOOL wasDisabled = !m_hWnd->isEnabled();
    m_hWnd->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    if (qobject_cast<const QGroupBox*>(m_hWnd.data()))
        return vorn::IsGroupBoxEnabled(m_hWnd.data());
    return m_hWnd && m_hWnd->isEnabled();
}

BOOL CWnd::ShowWindow(int cmd)
{
    if (!m_hWnd)
        return FALSE;
    BOOL wasVisible = !m_hWnd->isHidden();
    switch (cmd)
    {
    case SW_HIDE:
        m_hWnd->hide();
        break;
    case SW_SHOWMAXIMIZED:
        // Without a window manager nothing maximizes: the window takes the screen itself.
        if (m_hWnd->isWindow())
            if (QScreen* screen = m_hWnd->screen())
                m_hWnd->setGeometry(screen->availableGeometry());
        m_hWnd->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
        m_hWnd->showMinimized();
        break;
    case SW_SHOWNORMAL:
        m_hWnd->showNormal();
        break;
    default:
        m_hWnd->show();
        break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_hWnd && m_hWnd->isVisible();
}

void CWnd::SetWindowText(const std::string& text)
{
    QWidget* w = m_hWnd.data();
    if (!w)
        return;
    QString s = QString::fromStdString(text);
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(s);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(s);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(s);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(s);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(s);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(s);
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
        c->setEditText(s);
    else
        w->setWindowTitle(s);
}

std::string CWnd::GetWindowText() const
{
    QWidget* w = m_hWnd.data();
    if (!w)
        return {};
    QString s;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        s = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        s = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        s = e->text();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        s = p->toPlainText();
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        s = t->toPlainText();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        s = g->title();
    else if (auto* c = qobject_cast<QComboBox*>(w))
        s = c->currentText();
    else
        s = w->windowTitle();
    return s.toStdString();
}

CWnd* CWnd::SetFocus()
{
    CWnd* old = nullptr;
    for (QWidget* f = QApplication::focusWidget(); f && !old; f = f->parentWidget())
        old = FromHandle(f);
    if (m_hWnd)
        m_hWnd->setFocus(Qt::OtherFocusReason);
    return old;
}

void CWnd::Invalidate(BOOL)
{
    if (m_hWnd)
        m_hWnd->update();
}

void CWnd::UpdateWindow()
{
    if (m_hWnd && m_hWnd->isVisible())
        m_hWnd->repaint();
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    if (m_hWnd)
    {
        rect->right = m_hWnd->width();
        rect->bottom = m_hWnd->height();
    }
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    if (m_hWnd)
    {
        QRect g = m_hWnd->frameGeometry();
        QPoint topLeft = m_hWnd->isWindow() ? g.topLeft() : m_hWnd->mapToGlobal(QPoint(0, 0));
        rect->left = topLeft.x();
        rect->top = topLeft.y();
        rect->right = topLeft.x() + g.width();
        rect->bottom = topLeft.y() + g.height();
    }
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL)
{
    if (m_hWnd)
        m_hWnd->setGeometry(x, y, width, height);
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(msg, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    QWidget* w = m_hWnd.data();
    if (!w)
        return FALSE;
    // The widget is the context: the call is dropped when it is deleted first, and this
    // object outlives its widget.
    QMetaObject::invokeMethod(
        w, [this, msg, wParam, lParam] { WindowProc(msg, wParam, lParam); }, Qt::QueuedConnection);
    return TRUE;
}

LRESULT CWnd::SendDlgItemMessage(UINT id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWnd* item = GetDlgItem(id);
    return item ? item->SendMessage(msg, wParam, lParam) : 0;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = m_msgTable.find(msg);
    if (it != m_msgTable.end())
    {
        auto fn = it->second; // the handler may change the table
        return fn(wParam, lParam);
    }
    if (msg == WM_COMMAND)
        return OnCommand(wParam, lParam);
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    UINT id = LOWORD(wParam);
    int code = static_cast<int>(HIWORD(wParam));
    return OnCmdMsg(id, code, nullptr);
}

bool CWnd::OnWidgetEvent(QEvent*)
{
    return false;
}
