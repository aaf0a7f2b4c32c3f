#pragma once
// A window object: a plain C++ object with a control id whose Qt widget exists only between the
// creation and the destruction of its window. Messages of the editor (WMU_*, PSM_*, ...) go
// through WindowProc and the object's message table; commands go through OnCmdMsg.
#include "CmdTarget.h"
#include "GdiTypes.h"
#include "WinTypes.h"
#include "WndInput.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

class CMenuBar;
class QEvent;

// Framework messages (the editor's own WMU_* / PSM_* numbers do not collide with these).
constexpr UINT WM_COMMAND = 0x0111; // wParam: MAKEWPARAM(id, code), lParam: 0
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;

constexpr WPARAM MAKEWPARAM(UINT low, UINT high)
{
    return (WPARAM(high & 0xFFFF) << 16) | (low & 0xFFFF);
}
constexpr UINT LOWORD(WPARAM w)
{
    return UINT(w & 0xFFFF);
}
constexpr UINT HIWORD(WPARAM w)
{
    return UINT((w >> 16) & 0xFFFF);
}

namespace vorn
{
// Lets windows show, paint and update while the main thread is busy: runs what is waiting in
// the event queue except user input, which waits for the event loop (none reaches a widget
// meanwhile). Does nothing when called from inside itself.
void PumpNonInputEvents();
// Pumps (as above) until widget's window is shown on the screen, at most timeoutMs.
bool WaitUntilExposed(QWidget* widget, int timeoutMs = 1000);

// The control id of a widget: its "ctrlId" property when set, else its object name
// ("IDC_1523", "IDD_168" give the number; "IDOK", "IDCANCEL", ... the standard ids); 0 if none.
UINT WidgetCtrlId(const QWidget* w);
void SetWidgetCtrlId(QWidget* w, UINT id);
} // namespace vorn

class CWnd : public CCmdTarget
{
public:
    CWnd();
    ~CWnd() override; // destroys the window when this object owns it

    // The widget, or null while no window exists.
    QWidget* GetSafeHwnd() const { return m_hWnd.data(); }
    // The window object bound to widget, or null.
    static CWnd* FromHandle(const QWidget* w);

    // Binds a widget that this object creates and owns (deleted by DestroyWindow / ~CWnd).
    void SetWidget(QWidget* w, UINT id = 0);
    // Binds a widget that something else owns (a control inside a dialog's layout).
    BOOL Attach(QWidget* w);
    QWidget* Detach();
    // Binds the child widget with control id of parent (FALSE when there is none).
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    virtual BOOL DestroyWindow();

    UINT GetDlgCtrlID() const;
    void SetDlgCtrlID(UINT id);
    // The window object of the child with control id: the bound object, or one this window
    // keeps for a widget without one. Null when there is no such child.
    CWnd* GetDlgItem(UINT id) const;
    CWnd* GetParent() const;
    void SetParentWnd(CWnd* parent) { m_pParentWnd = parent; }

    BOOL EnableWindow(BOOL enable = TRUE); // returns TRUE when it was disabled before
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int cmd);                            // returns TRUE when it was visible before
    BOOL IsWindowVisible() const;                        // effective: this window and its parents are shown
    virtual void SetWindowText(const std::string& text); // UTF-8
    virtual std::string GetWindowText() const;
    int GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }
    CWnd* SetFocus();
    void Invalidate(BOOL erase = TRUE);
    // Marks rect (client coordinates; null: all) to be painted by the next paint.
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    // Paints at once what is marked to be painted (nothing else).
    void UpdateWindow();
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const; // in screen coordinates
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    // The widget of the client area: the viewport of a scroll area, else the window's widget.
    QWidget* GetClientWidget() const;

    // Mouse capture: every mouse message goes to this window (in its client coordinates) until
    // ReleaseCapture, another window's SetCapture, or this window is hidden, destroyed,
    // blocked by a modal window or loses activation, or a popup opens; then it receives
    // WM_CAPTURECHANGED. Returns the window that had the capture.
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // Input before it is dispatched; TRUE stops it. The application calls it for the window
    // of the input and each parent up to the top-level window (WalkPreTranslateTree).
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The pre-translate chain of msg->hwnd; TRUE when a window stopped the message.
    static BOOL WalkPreTranslateTree(MSG* msg);

    // A menu bar from menu resource menuId at the top of this window: its items send
    // WM_COMMAND to this window, and their update-UI runs through this window before a menu
    // opens. FALSE when there is no window or no such menu.
    BOOL SetMenuBar(UINT menuId);
    CMenuBar* GetMenuBar() const { return m_pMenuBar.get(); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);

    // Synchronous: runs WindowProc now, with or without a window.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queued: runs WindowProc from the event loop; dropped when the window is gone before.
    // FALSE when no window exists.
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends msg to the child with control id; 0 when there is none.
    LRESULT SendDlgItemMessage(UINT id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    // TRUE while a CNotifyGuard holds this window or one of its parents: changes of controls
    // then notify nobody.
    BOOL IsNotifyGuarded() const;
    // FALSE once another window object has bound this one's widget (a member control of a
    // dialog, through DDX_Control); the widget is then that object's.
    BOOL OwnsBinding() const { return m_hWnd && !m_bDisplaced; }

    // The message table, then WM_COMMAND to OnCommand, then DefWindowProc.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled: for input that came from Qt, the
    // widget's own handling of the event (once); else DefWindowProc.
    LRESULT Default();
    // TRUE when the message table has an entry for msg.
    BOOL HasMessageHandler(UINT msg) const { return m_msgTable.count(msg) != 0; }
    // WM_COMMAND: routes the command or the child's notification through OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

protected:
    // A message table entry; a later one for the same message wins.
    void MapMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> fn);
    template <class T> void MapMessage(UINT msg, LRESULT (T::*fn)(WPARAM, LPARAM))
    {
        T* self = static_cast<T*>(this);
        MapMessage(msg, [self, fn](WPARAM w, LPARAM l) { return (self->*fn)(w, l); });
    }

    // Typed input entries. Mouse: (MK_* state, client point). Wheel: (MK_* state, delta,
    // screen point), TRUE when it scrolled. Keys and characters: (virtual key or character,
    // repeat count, flags of the lParam's high word).
    template <class T> void MapMouse(UINT msg, void (T::*fn)(UINT, CPoint))
    {
        T* self = static_cast<T*>(this);
        MapMessage(msg,
                   [self, fn](WPARAM w, LPARAM l)
                   {
                       (self->*fn)(static_cast<UINT>(w), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
                       return LRESULT(0);
                   });
    }
    template <class T> void MapMouseWheel(UINT msg, BOOL (T::*fn)(UINT, short, CPoint))
    {
        T* self = static_cast<T*>(this);
        MapMessage(msg,
                   [self, fn](WPARAM w, LPARAM l)
                   {
                       return LRESULT((self->*fn)(GET_KEYSTATE_WPARAM(w), GET_WHEEL_DELTA_WPARAM(w),
                                                  CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l))));
                   });
    }
    template <class T> void MapKey(UINT msg, void (T::*fn)(UINT, UINT, UINT))
    {
        T* self = static_cast<T*>(this);
        MapMessage(msg,
                   [self, fn](WPARAM w, LPARAM l)
                   {
                       (self->*fn)(static_cast<UINT>(w), static_cast<UINT>(l & 0xFFFF),
                                   static_cast<UINT>((l >> 16) & 0xFFFF));
                       return LRESULT(0);
                   });
    }
    // WM_CAPTURECHANGED: (the window that takes the capture, or null).
    template <class T> void MapCaptureChanged(void (T::*fn)(CWnd*))
    {
        T* self = static_cast<T*>(this);
        MapMessage(WM_CAPTURECHANGED,
                   [self, fn](WPARAM, LPARAM l)
                   {
                       (self->*fn)(reinterpret_cast<CWnd*>(l));
                       return LRESULT(0);
                   });
    }
    // WM_CONTEXTMENU: (the window, screen point; (-1, -1) from the keyboard).
    template <class T> void MapContextMenu(void (T::*fn)(CWnd*, CPoint))
    {
        T* self = static_cast<T*>(this);
        MapMessage(WM_CONTEXTMENU,
                   [self, fn](WPARAM w, LPARAM l)
                   {
                       (self->*fn)(FromHandle(reinterpret_cast<QWidget*>(w)),
                                   CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
                       return LRESULT(0);
                   });
    }

    // Qt events of the widget; return true to stop the event (paint, mouse, size, ...).
    // Input events with an entry in the message table are dispatched as messages first.
    virtual bool OnWidgetEvent(QEvent* event);
    // Called by DestroyWindow while the widget still exists.
    virtual void OnDestroy() {}

    QPointer<QWidget> m_hWnd;
    CWnd* m_pParentWnd = nullptr;

    // The bound control with id, without a search (null: GetDlgItem searches the children).
    virtual CWnd* FindBoundControl(UINT) const { return nullptr; }

private:
    friend class CNotifyGuard;
    int m_nNotifyGuards = 0;
    class EventHook;
    friend class CaptureFilter;
    struct Dispatch;
    void Bind(QWidget* w, bool owns);
    void Unbind();
    // Dispatches an input event of widget from as messages; true when it was handled.
    bool DispatchInput(QWidget* from, QEvent* event);
    LRESULT DispatchMessage(const MSG& msg, QWidget* from, QEvent* event);
    void LoseCapture(CWnd* next, bool notify);
    friend BOOL ReleaseCapture();

    bool m_bOwnsWidget = false;
    bool m_bDisplaced = false;
    UINT m_nID = 0;
    EventHook* m_pHook = nullptr;
    QPointer<QWidget> m_hookedClient; // the client widget the hook also watches
    Dispatch* m_pDispatch = nullptr;  // the message being handled
    std::unique_ptr<CMenuBar> m_pMenuBar;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> m_msgTable;
    mutable std::map<UINT, std::unique_ptr<CWnd>> m_tempChildren;
};

// Ends the capture of the window that has it (which receives WM_CAPTURECHANGED).
BOOL ReleaseCapture();

// While it lives, program changes of the controls of a window (filling or loading a page) send
// no change notifications to it.
class CNotifyGuard
{
public:
    explicit CNotifyGuard(CWnd& wnd) : m_wnd(wnd) { ++m_wnd.m_nNotifyGuards; }
    ~CNotifyGuard() { --m_wnd.m_nNotifyGuards; }
    CNotifyGuard(const CNotifyGuard&) = delete;
    CNotifyGuard& operator=(const CNotifyGuard&) = delete;

private:
    CWnd& m_wnd;
};
