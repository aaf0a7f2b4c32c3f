#pragma once
// Input as window messages: the mouse, wheel, key, character and context-menu messages with
// their parameters, the virtual-key codes, and the translation of Qt's input events into them.
//
// Mouse messages: wParam holds the MK_* state, lParam the position in client coordinates of
// the receiving window (MAKELPARAM of signed 16-bit x and y). The wheel messages carry the
// MK_* state in the low word and the signed delta (120 a notch) in the high word of wParam,
// and the position in screen coordinates. Key messages: wParam the virtual key, lParam the
// repeat count (bits 0-15), scan code (16-23), extended key (24), Alt held (29), previous
// state (30) and transition (31). WM_CHAR: wParam one UTF-16 unit of the typed text.
// WM_CONTEXTMENU: wParam the window, lParam the screen position; from the keyboard the
// position of vorn::KeyboardMenuPoint.
#include "GdiTypes.h"
#include "WinTypes.h"

#include <functional>
#include <vector>

class QEvent;
class QWidget;

constexpr UINT WM_SIZE = 0x0005; // wParam SIZE_RESTORED, lParam MAKELPARAM(client width, height)
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
// Scroll bars and sliders: wParam MAKEWPARAM(SB_* / TB_* code, position), lParam the control
// (null for a window's own bars).
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr UINT WM_CAPTURECHANGED = 0x0215; // lParam: the window that takes the capture, or null

constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

constexpr int WHEEL_DELTA = 120;

constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_PAUSE = 0x13;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_NUMPAD0 = 0x60; // .. VK_NUMPAD9 0x69
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F1 = 0x70; // .. VK_F24 0x87
constexpr UINT VK_OEM_1 = 0xBA;
constexpr UINT VK_OEM_PLUS = 0xBB;
constexpr UINT VK_OEM_COMMA = 0xBC;
constexpr UINT VK_OEM_MINUS = 0xBD;
constexpr UINT VK_OEM_PERIOD = 0xBE;
constexpr UINT VK_OEM_2 = 0xBF;
constexpr UINT VK_OEM_3 = 0xC0;
constexpr UINT VK_OEM_4 = 0xDB;
constexpr UINT VK_OEM_5 = 0xDC;
constexpr UINT VK_OEM_6 = 0xDD;
constexpr UINT VK_OEM_7 = 0xDE;

// Flags in the high word of a key message's lParam (the nFlags of the key handlers).
constexpr UINT KF_EXTENDED = 0x0100;
constexpr UINT KF_ALTDOWN = 0x2000;
constexpr UINT KF_REPEAT = 0x4000;
constexpr UINT KF_UP = 0x8000;

constexpr LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<LPARAM>(static_cast<DWORD>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
constexpr int GET_X_LPARAM(LPARAM l)
{
    return static_cast<short>(l & 0xFFFF);
}
constexpr int GET_Y_LPARAM(LPARAM l)
{
    return static_cast<short>((l >> 16) & 0xFFFF);
}
constexpr UINT GET_KEYSTATE_WPARAM(WPARAM w)
{
    return static_cast<UINT>(w & 0xFFFF);
}
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM w)
{
    return static_cast<short>((w >> 16) & 0xFFFF);
}

namespace vorn
{
// The screen point of a context menu asked for from the keyboard: the mouse pointer while it
// is over the widget, else the widget's centre.
POINT KeyboardMenuPoint(const QWidget* widget);
} // namespace vorn

// One input message as the pre-translate chain sees it.
struct MSG
{
    UINT message = 0;
    QWidget* hwnd = nullptr; // the widget the input is for
    QEvent* event = nullptr; // the Qt event it came from, or null
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    POINT pt{}; // the cursor in screen coordinates
};

namespace vorn
{
// The virtual key of a Qt key (0 when it has none).
UINT VirtualKeyOf(int qtKey, bool keypad);
// The message of a Qt input event received by widget (mouse positions relative to it):
// message 0 for events that are no input message.
MSG TranslateInputEvent(QEvent* event, QWidget* widget);
// The WM_CHAR (or WM_SYSCHAR) messages that a key press types after its key-down message.
std::vector<MSG> CharMessagesOf(const MSG& keyDown);
// Input events that reach widgets as messages.
bool IsInputEvent(const QEvent* event);

// The beep of MessageBeep goes to hook when one is set (tests); returns the previous hook.
using BeepHook = std::function<void(UINT type)>;
BeepHook SetMessageBeepHook(BeepHook hook);
} // namespace vorn

// The system beep (type MB_OK, MB_ICONWARNING, ... or 0xFFFFFFFF); always TRUE.
BOOL MessageBeep(UINT type);
// The cursor position in screen coordinates.
BOOL GetCursorPos(POINT* point);
