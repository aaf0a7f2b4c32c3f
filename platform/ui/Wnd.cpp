/*
 * Gives Qt widgets a window-message interface. Bind ties a CWnd to a widget by a dynamic property
 * and an event filter. The filter turns input and resize events into messages, which WindowProc
 * looks up in the table that MapMessage fills before it falls back to OnCommand or DefWindowProc;
 * input without a table entry goes on to Qt. m_pDispatch keeps the message in progress, so that
 * Default can pass it back to the widget. One window at a time holds the mouse capture, in
 * g_capture, and an application-wide filter serves it.
 */
#include "Wnd.h"

#include "Button.h"
#include "MenuBar.h"
#include "WndCursor.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QTextEdit>
#include <QThread>
#include <QWindow>

#include <cstdlib>
#include <cstring>

namespace
{
// Dynamic property that holds the CWnd pointer of a widget; FromHandle reads it back.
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
// Finds the id in three steps: the property set by SetWidgetCtrlId, a standard name such as IDOK,
// then a number in the object name. "IDC_1005" gives 1005, while "IDC_EDIT1" has no plain number
// after its prefix and gives 0, which stands for no id.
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
            // The whole rest of the name must be digits that fit 32 bits; strtoul can return more
            // where unsigned long has 64 bits.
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

namespace
{
// Holds back the input events that reach the program while it pumps, and posts them again
// afterwards, in their order, for the event loop.
class InputHold : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Shortcut events are held back too, or a key press could still trigger its command during
        // the pump.
        if (!IsInputEvent(event) && event->type() != QEvent::ShortcutOverride &&
            event->type() != QEvent::Shortcut)
            return false;
        // The original event dies after delivery, so a clone is kept. The receiver is held weakly
        // because the pump may delete it.
        m_held.emplace_back(watched, event->clone());
        return true;
    }
    void Release()
    {
        for (auto& [receiver, event] : m_held)
        {
            // postEvent takes ownership of the event, hence release(). The event of a receiver
            // that is gone is freed by clear().
            if (receiver)
                QCoreApplication::postEvent(receiver.data(), event.release());
        }
        m_held.clear();
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};

bool g_pumping = false;
} // namespace

// Lets paint, timer and posted events run without the program reacting to input in between. A
// nested call, made from a handler that the pump runs, returns at once.
void PumpNonInputEvents()
{
    if (g_pumping || !QCoreApplication::instance())
        return;
    g_pumping = true;
    InputHold hold;
    // Qt runs the filter installed last first, so held input does not reach the application's
    // earlier input filter until it is posted again.
    QCoreApplication::instance()->installEventFilter(&hold);
    // The flag leaves new user input waiting in the window system's queue; the hold catches input
    // events that are delivered all the same.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::instance()->removeEventFilter(&hold);
    g_pumping = false;
    // Only after the filter is removed, so that the events posted here are not caught again.
    hold.Release();
}

// Pumps until the top-level window of the widget is exposed on screen. A hidden widget fails at
// once; otherwise there is at least one pump and check, even with a timeout of 0.
bool WaitUntilExposed(QWidget* widget, int timeoutMs)
{
    if (!widget || !widget->isVisible())
        return false;
    QElapsedTimer clock;
    clock.start();
    for (;;)
    {
        PumpNonInputEvents();
        // The native window may not exist yet; a null handle just means another round.
        QWindow* window = widget->window()->windowHandle();
        if (window && window->isExposed())
            return true;
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(2);
    }
}
} // namespace vorn

// Forwards the widget's events (and its client widget's input) to its window object.
class CWnd::EventHook : public QObject
{
public:
    explicit EventHook(CWnd* wnd) : m_wnd(wnd) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWidget* w = m_wnd->m_hWnd.data();
        QWidget* client = m_wnd->m_hookedClient.data();
        if (watched != w && watched != client)
            return false;
        // Input goes to the message table first; a handled event stops here and the widget does
        // not see it.
        if (vorn::IsInputEvent(event) && m_wnd->DispatchInput(static_cast<QWidget*>(watched), event))
            return true;
        // The client area's new size.
        if (event->type() == QEvent::Resize && watched == m_wnd->GetClientWidget() &&
            m_wnd->HasMessageHandler(WM_SIZE))
        {
            // A resize to 640 x 480 sends WM_SIZE with 640 in the low and 480 in the high word of
            // lParam. The event is not swallowed by this, so the widget still lays itself out.
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            m_wnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.width(), size.height()));
        }
        // OnWidgetEvent sees events of the window's own widget, not those of a scroll area's
        // viewport.
        return watched == w && m_wnd->OnWidgetEvent(event);
    }

private:
    CWnd* m_wnd;
};

// The message being handled, for Default.
struct CWnd::Dispatch
{
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    QWidget* from = nullptr; // the widget of the Qt event, or null
    QEvent* event = nullptr;
    bool defaultDone = false;
};

namespace
{
CWnd* g_capture = nullptr;
} // namespace

// While a window has the capture: sends it every mouse event of the program and watches for
// what ends the capture.
class CaptureFilter : public QObject
{
public:
    static CaptureFilter& Instance()
    {
        // One for the program, owned by the application object.
        static QPointer<CaptureFilter> filter;
        // The weak pointer turns null when the application object deletes its child, so a later
        // application object gets a new filter.
        if (!filter)
        {
            filter = new CaptureFilter;
            filter->setParent(QCoreApplication::instance());
        }
        return *filter;
    }
    void Arm(bool on)
    {
        // Installing twice would only move the filter to the front, so the state is remembered and
        // a repeated call does nothing.
        if (on == m_armed || !QCoreApplication::instance())
            return;
        m_armed = on;
        if (on)
            QCoreApplication::instance()->installEventFilter(this);
        else
            QCoreApplication::instance()->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        CWnd* cap = g_capture;
        // A filter on the application object also sees events of objects that are not widgets,
        // such as native windows and timers; the cast below needs a widget.
        if (!cap || !watched->isWidgetType())
            return false;
        QWidget* client = cap->GetClientWidget();
        auto* w = static_cast<QWidget*>(watched);
        if (!client)
        {
            // The captured window's widget is gone, so the capture cannot go on.
            cap->LoseCapture(nullptr, true);
            return false;
        }
        switch (event->type())
        {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        {
            // Its own events take the normal way through EventHook and DispatchInput.
            if (w == client)
                return false;
            // Another widget's mouse event: the capture's, in its client coordinates.
            auto* e = static_cast<QMouseEvent*>(event);
            // With the client's corner at screen (100, 50), a move at (130, 40) becomes (30, -10).
            // Handlers must expect negative positions and positions beyond the client size during
            // a capture.
            const QPointF local = client->mapFromGlobal(e->globalPosition());
            QMouseEvent moved(e->type(), local, e->scenePosition(), e->globalPosition(), e->button(),
                              e->buttons(), e->modifiers(), e->pointingDevice());
            // The constructor does not carry the time over from the original event.
            moved.setTimestamp(e->timestamp());
            MSG msg = vorn::TranslateInputEvent(&moved, client);
            // No widget or event is passed along, because the event belongs to another widget;
            // Default then goes to DefWindowProc.
            if (msg.message != 0)
                cap->DispatchMessage(msg, nullptr, nullptr);
            // Swallowed even when it gives no message: the widget under the mouse gets no mouse
            // events during a capture.
            return true;
        }
        case QEvent::Hide:
            // Hiding any ancestor hides the client area as well.
            if (w == client || w->isAncestorOf(client))
                cap->LoseCapture(nullptr, true);
            return false;
        case QEvent::WindowBlocked:
        case QEvent::WindowDeactivate:
            // A modal window blocking this one, or the activation moving elsewhere, ends the
            // capture.
            if (w == client->window())
                cap->LoseCapture(nullptr, true);
            return false;
        case QEvent::Show:
            // An opening popup, such as a menu, needs the mouse for itself.
            if (w->isWindow() && w->windowType() == Qt::Popup)
                cap->LoseCapture(nullptr, true);
            return false;
        default:
            return false;
        }
    }

private:
    bool m_armed = false;
};

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // Without a message: the derived part of the object is already destroyed here, and its
    // handlers must not run.
    if (g_capture == this)
        LoseCapture(nullptr, false);
    if (m_bOwnsWidget && m_hWnd)
    {
        QWidget* w = m_hWnd.data();
        // Before the delete, so that events sent while the widget is being destroyed do not reach
        // this object. Unbind clears m_hWnd, hence the copy in w.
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

// Ties this object to a widget, after letting go of the one it had. With owns set, the destructor
// and DestroyWindow delete the widget; otherwise they only unbind it.
void CWnd::Bind(QWidget* w, bool owns)
{
    Unbind();
    m_hWnd = w;
    m_bOwnsWidget = owns;
    m_bDisplaced = false;
    if (!w)
        return;
    // A widget answers to one object in FromHandle, the latest bound. The earlier one is marked as
    // displaced but keeps its own hook.
    if (CWnd* previous = FromHandle(w); previous && previous != this)
        previous->m_bDisplaced = true;
    w->setProperty(kWndProperty, QVariant::fromValue(static_cast<void*>(this)));
    // An id given to this object is written to the widget; without one, the object takes the
    // widget's.
    if (m_nID != 0)
        vorn::SetWidgetCtrlId(w, m_nID);
    else
        m_nID = vorn::WidgetCtrlId(w);
    m_pHook = new EventHook(this);
    // As a child of the widget the hook is deleted along with it, even when this object lives on.
    m_pHook->setParent(w);
    w->installEventFilter(m_pHook);
    // The content of a scroll area is its viewport: mouse events arrive there and not at the
    // frame, so it needs the filter too.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
    {
        m_hookedClient = area->viewport();
        m_hookedClient->installEventFilter(m_pHook);
    }
    // Handlers mapped before the widget existed need this; MapMessage covers those added later.
    if (HasMessageHandler(WM_MOUSEMOVE))
        GetClientWidget()->setMouseTracking(true);
}

void CWnd::Unbind()
{
    if (QWidget* w = m_hWnd.data())
    {
        // A later object may have taken the widget over; its entry must stay.
        if (FromHandle(w) == this)
            w->setProperty(kWndProperty, QVariant());
        // Touched only while the widget lives, since a deleted widget has taken the hook with it.
        if (m_pHook)
        {
            w->removeEventFilter(m_pHook);
            if (m_hookedClient)
                m_hookedClient->removeEventFilter(m_pHook);
            delete m_pHook;
        }
    }
    m_pHook = nullptr;
    m_hookedClient = nullptr;
    m_hWnd = nullptr;
    m_bOwnsWidget = false;
}

void CWnd::MapMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> fn)
{
    m_msgTable[msg] = std::move(fn);
    // Moves without a button reach only widgets that track the mouse.
    if (msg == WM_MOUSEMOVE)
        if (QWidget* c = GetClientWidget())
            c->setMouseTracking(true);
}

void CWnd::SetWidget(QWidget* w, UINT id)
{
    // Set before Bind, which writes a nonzero m_nID to the widget. An id of 0 keeps the one the
    // object already has.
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
    // Searches all levels below the parent and takes the first widget with this id.
    for (QWidget* c : parent->GetSafeHwnd()->findChildren<QWidget*>())
        if (vorn::WidgetCtrlId(c) == id)
        {
            m_nID = id;
            m_pParentWnd = parent;
            // Drops the wrapper that GetDlgItem may have made for this control, so pointers to
            // that wrapper end here. It unbinds itself before this object attaches.
            parent->m_tempChildren.erase(id);
            return Attach(c);
        }
    return FALSE;
}

// Takes the window down in a fixed order: the capture message and OnDestroy come while the widget
// is still bound, so their handlers can use it. An attached widget is only unbound and lives on.
BOOL CWnd::DestroyWindow()
{
    QWidget* w = m_hWnd.data();
    if (!w)
        return FALSE;
    if (g_capture == this)
        LoseCapture(nullptr, true);
    OnDestroy();
    m_pMenuBar.reset();
    // Unbind resets the flag, so it is read first.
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

// A guard on a parent covers its children: the walk goes up through all parents and stops at the
// first that has one.
BOOL CWnd::IsNotifyGuarded() const
{
    for (const CWnd* w = this; w; w = w->GetParent())
        if (w->m_nNotifyGuards > 0)
            return TRUE;
    return FALSE;
}

// Returns the object of a control: a bound one if there is one, otherwise a temporary wrapper.
// This window owns the wrapper and keeps it per id, so callers must not delete it or use it after
// DestroyWindow.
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
        // This also finds a wrapper made by an earlier call, so repeated calls return the same
        // pointer.
        if (CWnd* bound = FromHandle(c))
            return bound;
        // Reached with an empty slot, or with the wrapper of an earlier widget that had this id;
        // Attach then moves it to the new widget.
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
    // Containers without an object of their own are skipped until an ancestor has one.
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
    // Returns whether the window was disabled before, not whether the call worked: disabling an
    // enabled window gives FALSE.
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
    // isHidden asks for the widget's own state, so a shown child of a hidden parent counts as
    // visible here, while IsWindowVisible says no for it.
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

// Puts the text where the kind of widget shows it: label, content or group title. Other widgets
// take it as their window title.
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
    // Focus may sit on an inner widget without an object, such as the line edit of a combo box, so
    // the search climbs to the nearest one that has one. It runs before the focus moves; null
    // means no window had it.
    for (QWidget* f = QApplication::focusWidget(); f && !old; f = f->parentWidget())
        old = FromHandle(f);
    if (m_hWnd)
        m_hWnd->setFocus(Qt::OtherFocusReason);
    return old;
}

void CWnd::Invalidate(BOOL)
{
    if (QWidget* c = GetClientWidget())
        c->update();
}

void CWnd::InvalidateRect(const RECT* rect, BOOL)
{
    QWidget* c = GetClientWidget();
    if (!c)
        return;
    // Null marks the whole client area. An empty or reversed rectangle marks nothing. {10, 20,
    // 110, 70} becomes a QRect at (10, 20) of 100 x 50, as QRect takes sizes and RECT takes edges.
    if (!rect)
        c->update();
    else if (rect->right > rect->left && rect->bottom > rect->top)
        c->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
}

void CWnd::UpdateWindow()
{
    QWidget* w = m_hWnd.data();
    if (!w || !w->isVisible())
        return;
    // Marked areas wait as an update request of the top-level window: send it now.
    QCoreApplication::sendPostedEvents(w->window(), QEvent::UpdateRequest);
}

// The widget that mouse messages, client coordinates and painting refer to: the viewport of a
// scroll area, otherwise the widget itself.
QWidget* CWnd::GetClientWidget() const
{
    if (m_hookedClient)
        return m_hookedClient.data();
    return m_hWnd.data();
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    if (QWidget* c = GetClientWidget())
    {
        rect->right = c->width();
        rect->bottom = c->height();
    }
}

void CWnd::ClientToScreen(POINT* point) const
{
    QWidget* c = GetClientWidget();
    if (!c || !point)
        return;
    const QPoint p = c->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ClientToScreen(RECT* rect) const
{
    if (!rect)
        return;
    // The two corners are converted as points; right and bottom stay just outside the area.
    POINT tl{rect->left, rect->top};
    POINT br{rect->right, rect->bottom};
    ClientToScreen(&tl);
    ClientToScreen(&br);
    *rect = RECT{tl.x, tl.y, br.x, br.y};
}

void CWnd::ScreenToClient(POINT* point) const
{
    QWidget* c = GetClientWidget();
    if (!c || !point)
        return;
    const QPoint p = c->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ScreenToClient(RECT* rect) const
{
    if (!rect)
        return;
    POINT tl{rect->left, rect->top};
    POINT br{rect->right, rect->bottom};
    ScreenToClient(&tl);
    ScreenToClient(&br);
    *rect = RECT{tl.x, tl.y, br.x, br.y};
}

// Moves the capture here and returns the window that had it. That window gets WM_CAPTURECHANGED
// with this one in lParam, even if this one then cannot take the capture for want of a widget.
CWnd* CWnd::SetCapture()
{
    CWnd* old = g_capture;
    if (old == this)
        return old;
    if (old)
        old->LoseCapture(this, true);
    if (!GetClientWidget())
        return old;
    g_capture = this;
    CaptureFilter::Instance().Arm(true);
    return old;
}

CWnd* CWnd::GetCapture()
{
    return g_capture;
}

void CWnd::LoseCapture(CWnd* next, bool notify)
{
    if (g_capture != this)
        return;
    // Cleared before the message is sent, so a handler of WM_CAPTURECHANGED that calls
    // ReleaseCapture finds no capture and does not come back here.
    g_capture = nullptr;
    CaptureFilter::Instance().Arm(false);
    if (notify)
        SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(next));
}

BOOL ReleaseCapture()
{
    if (CWnd* cap = g_capture)
        cap->LoseCapture(nullptr, true);
    return TRUE;
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    if (m_hWnd)
    {
        QRect g = m_hWnd->frameGeometry();
        // The geometry of a child is relative to its parent, so its corner is mapped to the
        // screen; that of a top-level window is in screen coordinates already and includes the
        // frame.
        QPoint topLeft = m_hWnd->isWindow() ? g.topLeft() : m_hWnd->mapToGlobal(QPoint(0, 0));
        rect->left = topLeft.x();
        rect->top = topLeft.y();
        // Right and bottom lie one past the last pixel: a corner at (100, 50) with a size of 200 x
        // 80 gives 300 and 130.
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
    // The record lives on the stack and the outer one is put back afterwards, so a message sent
    // from within a handler does not disturb the Default of the outer message.
    Dispatch d{msg, wParam, lParam, nullptr, nullptr, false};
    Dispatch* outer = m_pDispatch;
    m_pDispatch = &d;
    LRESULT r = WindowProc(msg, wParam, lParam);
    m_pDispatch = outer;
    return r;
}

LRESULT CWnd::DispatchMessage(const MSG& msg, QWidget* from, QEvent* event)
{
    Dispatch d{msg.message, msg.wParam, msg.lParam, from, event, false};
    Dispatch* outer = m_pDispatch;
    m_pDispatch = &d;
    // SetCursor in a mouse handler sets the cursor of this window's client area.
    const bool mouse = msg.message >= WM_MOUSEMOVE && msg.message <= WM_MBUTTONDBLCLK;
    // Saved and put back, because a handler may cause a mouse message to another window.
    QWidget* cursorBefore = vorn::CursorTarget();
    if (mouse)
        vorn::CursorTarget() = GetClientWidget();
    LRESULT r = WindowProc(msg.message, msg.wParam, msg.lParam);
    if (mouse)
        vorn::CursorTarget() = cursorBefore;
    m_pDispatch = outer;
    return r;
}

// Turns a Qt input event into messages and returns true if the table had an entry for one of them.
// False leaves the event to Qt unchanged.
bool CWnd::DispatchInput(QWidget* from, QEvent* event)
{
    const bool mouse = event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
                       event->type() != QEvent::ContextMenu;
    // Mouse messages belong to the client area only.
    if (mouse && from != GetClientWidget())
        return false;
    // A captured window takes mouse input through the capture; others' copies are not its.
    if (mouse && g_capture && g_capture != this)
        return false;
    MSG msg = vorn::TranslateInputEvent(event, from);
    if (msg.message == 0)
        return false;
    if (msg.message == WM_CONTEXTMENU)
        msg.wParam = reinterpret_cast<WPARAM>(m_hWnd.data());
    // A key press can also yield character messages, which follow the key message; an entry for
    // either kind is enough to take the event.
    std::vector<MSG> chars = vorn::CharMessagesOf(msg);
    bool mapped = HasMessageHandler(msg.message);
    for (const MSG& c : chars)
        mapped = mapped || HasMessageHandler(c.message);
    if (!mapped)
        return false;
    // A handler may destroy the widget; the character messages that remain are then dropped.
    QPointer<QWidget> alive(from);
    if (HasMessageHandler(msg.message))
        DispatchMessage(msg, from, event);
    else
        static_cast<QObject*>(from)->event(event); // a key without a key-down entry: Qt's own handling
    for (const MSG& c : chars)
        if (alive && HasMessageHandler(c.message))
            DispatchMessage(c, from, event);
    // An ignored event would travel on to the parent widgets and be handled there again.
    event->accept();
    return true;
}

// Called from a handler to get the standard behaviour of the message in progress. A message
// without a Qt event goes to DefWindowProc; one with an event is given to its widget. Outside a
// dispatch it returns 0.
LRESULT CWnd::Default()
{
    Dispatch* d = m_pDispatch;
    if (!d)
        return 0;
    if (!d->event)
        return DefWindowProc(d->message, d->wParam, d->lParam);
    // At most once for each dispatch, and not after the handler has unbound the window, when the
    // widget may be gone.
    if (d->defaultDone || !d->from || !m_pHook)
        return 0;
    d->defaultDone = true;
    // The widget's own handler, past the event filters (QObject::event is public).
    static_cast<QObject*>(d->from)->event(d->event);
    return 0;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Offers the message to the target's object and then to each ancestor's, up to the top-level
// window; the first TRUE ends the walk.
BOOL CWnd::WalkPreTranslateTree(MSG* msg)
{
    if (!msg || !msg->hwnd)
        return FALSE;
    QPointer<QWidget> top = msg->hwnd->window();
    for (QPointer<QWidget> w = msg->hwnd; w; w = w->isWindow() ? nullptr : w->parentWidget())
    {
        if (CWnd* wnd = FromHandle(w))
            if (wnd->PreTranslateMessage(msg))
                return TRUE;
        // PreTranslateMessage may have deleted the widget; w is then null and the loop step must
        // not use it.
        if (!w || w == top)
            break;
    }
    return FALSE;
}

BOOL CWnd::SetMenuBar(UINT menuId)
{
    QWidget* w = m_hWnd.data();
    if (!w)
        return FALSE;
    auto bar = std::make_unique<CMenuBar>();
    QMenuBar* qbar = new QMenuBar(w);
    // Menu commands arrive as WM_COMMAND with 0 in the high word, so a table entry for WM_COMMAND
    // sees them before OnCommand does.
    if (!bar->Load(qbar, menuId, this, [this](UINT id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }))
    {
        // A failed load leaves an earlier m_pMenuBar in place.
        delete qbar;
        return FALSE;
    }
    if (auto* mw = qobject_cast<QMainWindow*>(w))
        mw->setMenuBar(qbar);
    else if (QLayout* layout = w->layout())
        layout->setMenuBar(qbar);
    else
        qbar->setGeometry(0, 0, w->width(), qbar->sizeHint().height());
    m_pMenuBar = std::move(bar);
    return TRUE;
}

// Returns before the message is handled, so TRUE only means that it was queued and the handler's
// result is lost.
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

// The table comes first, so an entry for WM_COMMAND replaces OnCommand altogether.
LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = m_msgTable.find(msg);
    if (it != m_msgTable.end())
    {
        // The copy keeps the function alive if it replaces or removes its own entry while running.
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
    // The low word is the id and the high word the code: 0x0001E101 gives id 57601 and code 1. Ids
    // above 65535 do not fit.
    UINT id = LOWORD(wParam);
    int code = static_cast<int>(HIWORD(wParam));
    return OnCmdMsg(id, code, nullptr);
}

bool CWnd::OnWidgetEvent(QEvent*)
{
    return false;
}
