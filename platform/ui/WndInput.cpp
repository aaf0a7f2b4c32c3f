/*
 * Turns Qt input events into Windows-style messages, and offers the beep and mouse position calls
 * that go with them. TranslateInputEvent fills one MSG from an event that IsInputEvent accepts,
 * using the small helpers for virtual keys, button states and packed points. CharMessagesOf then
 * derives the character messages from a key-down MSG, reading the text from the Qt event that the
 * MSG still points to, so it has to run while that event is alive. MessageBeep goes through a
 * replaceable hook kept in one static slot.
 */
#include "WndInput.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace
{
vorn::BeepHook& BeepHookSlot()
{
    // A function-local static, so the slot is constructed before its first use even when a hook is
    // set during static initialisation.
    static vorn::BeepHook hook;
    return hook;
}

UINT ButtonState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT s = 0;
    if (buttons & Qt::LeftButton)
        s |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        s |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        s |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        s |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        s |= MK_CONTROL;
    return s;
}

// The message of a button event: base is the button-down message of the left button.
UINT ButtonMessage(Qt::MouseButton b, UINT leftMsg)
{
    // leftMsg may be the down, up or double-click message. Each button has these three in a row,
    // in the order left, right, middle, so WM_LBUTTONUP + 3 is WM_RBUTTONUP and + 6 is
    // WM_MBUTTONUP. Other buttons give 0.
    switch (b)
    {
    case Qt::LeftButton:
        return leftMsg;
    case Qt::RightButton:
        return leftMsg + 3;
    case Qt::MiddleButton:
        return leftMsg + 6;
    default:
        return 0;
    }
}

UINT NonClientMessage(Qt::MouseButton b)
{
    switch (b)
    {
    case Qt::LeftButton:
        return WM_NCLBUTTONDOWN;
    case Qt::RightButton:
        return WM_NCRBUTTONDOWN;
    case Qt::MiddleButton:
        return WM_NCMBUTTONDOWN;
    default:
        return 0;
    }
}

bool IsExtendedKey(int key, bool keypad)
{
    // On the keypad only Enter and the slash are extended. Arrows, Home, Insert and the like are
    // extended only on their separate keys, which is how a handler tells the two sets apart.
    if (keypad)
        return key == Qt::Key_Enter || key == Qt::Key_Slash;
    switch (key)
    {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

LPARAM PointParam(QPointF p)
{
    // Each coordinate gets 16 bits, so the reader must take them back as signed values
    // (GET_X_LPARAM): points left of or above the origin are negative.
    return MAKELPARAM(qRound(p.x()), qRound(p.y()));
}
} // namespace

namespace vorn
{
UINT VirtualKeyOf(int key, bool keypad)
{
    // Must come before the plain digit test, which would also match: keypad 5 gives VK_NUMPAD0 +
    // 5, the 5 of the main row gives '5'.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + static_cast<UINT>(key - Qt::Key_0);
    // Qt's codes for digits and capital letters equal the virtual keys. Letters have one code
    // whatever the Shift state, so both a and A give 'A'.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<UINT>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    // Qt names the symbol typed, a virtual key names the key pressed. Both symbols of a key
    // therefore share a case (semicolon and colon give VK_OEM_1), following the US layout, where
    // the asterisk is on the 8 key. Keys without a case give 0.
    switch (key)
    {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Asterisk:
        return keypad ? VK_MULTIPLY : UINT('8');
    case Qt::Key_Plus:
        return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    case Qt::Key_Minus:
        return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
        return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash:
        return keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Comma:
        return VK_OEM_COMMA;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    default:
        return 0;
    }
}

bool IsInputEvent(const QEvent* event)
{
    // The types here are the ones TranslateInputEvent has a case for; a type added to one belongs
    // in the other too.
    switch (event->type())
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

MSG TranslateInputEvent(QEvent* event, QWidget* widget)
{
    MSG m;
    m.hwnd = widget;
    // Borrowed, not owned: the MSG must not outlive the dispatch of this event.
    m.event = event;
    switch (event->type())
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool up = event->type() == QEvent::KeyRelease;
        const bool keypad = (k->modifiers() & Qt::KeypadModifier) != 0;
        // F10 counts as a system key even without Alt, as in Windows; KF_ALTDOWN below is still
        // set for Alt alone.
        const bool sys = (k->modifiers() & Qt::AltModifier) || k->key() == Qt::Key_F10;
        m.message = sys ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
        m.wParam = VirtualKeyOf(k->key(), keypad);
        UINT flags = (k->nativeScanCode() & 0xFF);
        if (IsExtendedKey(k->key(), keypad))
            flags |= KF_EXTENDED;
        if (k->modifiers() & Qt::AltModifier)
            flags |= KF_ALTDOWN;
        // KF_REPEAT says that the key was down before this message, which holds for a release as
        // well as for auto-repeat.
        if (up || k->isAutoRepeat())
            flags |= KF_REPEAT;
        if (up)
            flags |= KF_UP;
        // At least 1, so that a handler that loops over the repeat count acts once.
        const int count = std::max(1, k->count());
        const QPoint cursor = QCursor::pos(); // mouse events bring their own
        m.pt = POINT{cursor.x(), cursor.y()};
        // The count goes in the low word and the flags in the high word, as MapKey unpacks them.
        // The shift is done unsigned because KF_UP lands in the top bit of the 32.
        m.lParam =
            static_cast<LPARAM>((static_cast<DWORD>(flags) << 16) | static_cast<DWORD>(count & 0xFFFF));
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    {
        auto* e = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseMove)
            m.message = WM_MOUSEMOVE;
        else if (event->type() == QEvent::MouseButtonPress)
            m.message = ButtonMessage(e->button(), WM_LBUTTONDOWN);
        else if (event->type() == QEvent::MouseButtonRelease)
            m.message = ButtonMessage(e->button(), WM_LBUTTONUP);
        else
            m.message = ButtonMessage(e->button(), WM_LBUTTONDBLCLK);
        // Qt reports the buttons after the change: a left press includes MK_LBUTTON, a left
        // release no longer does.
        m.wParam = ButtonState(e->buttons(), e->modifiers());
        // Relative to the widget that received the event, so the widget passed in has to be that
        // one; pt carries the same point in screen coordinates.
        m.lParam = PointParam(e->position());
        m.pt = POINT{qRound(e->globalPosition().x()), qRound(e->globalPosition().y())};
        break;
    }
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    {
        auto* e = static_cast<QMouseEvent*>(event);
        // A double click is reported as another button-down. Unlike the client messages, lParam
        // holds screen coordinates here.
        m.message = NonClientMessage(e->button());
        m.wParam = 0;
        m.lParam = PointParam(e->globalPosition());
        m.pt = POINT{qRound(e->globalPosition().x()), qRound(e->globalPosition().y())};
        break;
    }
    case QEvent::Wheel:
    {
        auto* e = static_cast<QWheelEvent*>(event);
        QPoint delta = e->angleDelta();
        // Alt turns a vertical wheel into a horizontal one on some platforms: give it back.
        if ((e->modifiers() & Qt::AltModifier) && delta.y() == 0)
            delta = QPoint(0, delta.x());
        // A vertical part wins when both axes moved; one event gives one message.
        const bool horizontal = delta.y() == 0 && delta.x() != 0;
        // Right is positive on both axes of Windows' wheel; Qt has left positive.
        const int d = horizontal ? -delta.x() : delta.y();
        m.message = horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
        // The delta is cut to 16 bits before the shift, so its sign stays within the high word:
        // -120 becomes 0xFF88, giving 0xFF880000 plus the button bits.
        m.wParam =
            (static_cast<WPARAM>(static_cast<WORD>(static_cast<short>(std::clamp(d, -32768, 32767)))) << 16) |
            ButtonState(e->buttons(), e->modifiers());
        m.lParam = PointParam(e->globalPosition());
        m.pt = POINT{qRound(e->globalPosition().x()), qRound(e->globalPosition().y())};
        break;
    }
    case QEvent::ContextMenu:
    {
        auto* e = static_cast<QContextMenuEvent*>(event);
        m.message = WM_CONTEXTMENU;
        // MapContextMenu casts this back to a QWidget to find the window object.
        m.wParam = reinterpret_cast<WPARAM>(widget);
        const POINT at = e->reason() == QContextMenuEvent::Keyboard
                             ? vorn::KeyboardMenuPoint(widget)
                             : POINT{e->globalPos().x(), e->globalPos().y()};
        m.lParam = MAKELPARAM(at.x, at.y);
        m.pt = at;
        break;
    }
    default:
        break;
    }
    return m;
}

std::vector<MSG> CharMessagesOf(const MSG& keyDown)
{
    std::vector<MSG> out;
    if (keyDown.message != WM_KEYDOWN && keyDown.message != WM_SYSKEYDOWN)
        return out;
    auto* k = keyDown.event && keyDown.event->type() == QEvent::KeyPress
                  ? static_cast<QKeyEvent*>(keyDown.event)
                  : nullptr;
    if (!k)
        return out;
    const QString text = k->text();
    // One message per UTF-16 unit: a character outside the basic plane arrives as two, high
    // surrogate first. Keys without text, such as arrows, give none. The copy keeps the window,
    // repeat count and flags of the key-down.
    for (QChar c : text)
    {
        MSG m = keyDown;
        m.message = keyDown.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
        m.wParam = c.unicode();
        out.push_back(m);
    }
    return out;
}

BeepHook SetMessageBeepHook(BeepHook hook)
{
    // The previous hook goes back to the caller, who can restore it later. An empty hook brings
    // back the system beep.
    BeepHook old = std::move(BeepHookSlot());
    BeepHookSlot() = std::move(hook);
    return old;
}
} // namespace vorn

BOOL MessageBeep(UINT type)
{
    // A hook replaces the system beep entirely. Without one, only a QApplication can beep; with a
    // plain core application or none the call is silent and still returns TRUE.
    if (const vorn::BeepHook& hook = BeepHookSlot())
        hook(type);
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
    return TRUE;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    const QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

namespace vorn
{
POINT KeyboardMenuPoint(const QWidget* widget)
{
    const QPoint cursor = QCursor::pos();
    // The mouse position is used when it lies over the widget or there is no widget to measure.
    if (!widget || widget->rect().contains(widget->mapFromGlobal(cursor)))
        return POINT{cursor.x(), cursor.y()};
    // Keeps the menu at its window when the mouse is elsewhere: for a 200 by 100 widget this is
    // client point (99, 49), mapped to the screen.
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    return POINT{centre.x(), centre.y()};
}
} // namespace vorn
