#pragma once
// Cursors: the standard shapes and cursors made from bitmaps. SetCursor shows a cursor over
// the window whose mouse message is being handled (else the window with the capture, else
// the window under the mouse) until another is set there.
#include "Bitmap.h"
#include "WinTypes.h"

class QCursor;
struct CursorObject;
using HCURSOR = const CursorObject*;

constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_IBEAM = 32513;
constexpr UINT IDC_WAIT = 32514;
constexpr UINT IDC_CROSS = 32515;
constexpr UINT IDC_UPARROW = 32516;
constexpr UINT IDC_SIZENWSE = 32642;
constexpr UINT IDC_SIZENESW = 32643;
constexpr UINT IDC_SIZEWE = 32644;
constexpr UINT IDC_SIZENS = 32645;
constexpr UINT IDC_SIZEALL = 32646;
constexpr UINT IDC_NO = 32648;
constexpr UINT IDC_HAND = 32649;
constexpr UINT IDC_APPSTARTING = 32650;
constexpr UINT IDC_HELP = 32651;

// The standard cursor id (IDC_*); the same handle on every call, null for an unknown id.
// The module argument is there for the callers' form LoadCursor(nullptr, IDC_ARROW).
HCURSOR LoadCursor(const void* module, UINT id);
// A cursor from a colour bitmap (1, 8, 24 or 32 bits) and an optional 1-bit mask in which 1
// is transparent, with its hot spot; null when the bitmaps do not fit. Free it with
// DestroyCursor.
HCURSOR CreateCursorFromBitmap(const CBitmap& colour, const CBitmap* mask, int hotX, int hotY);
BOOL DestroyCursor(HCURSOR cursor);
// Shows cursor (null: none, the arrow); returns the one shown before.
HCURSOR SetCursor(HCURSOR cursor);
// The cursor shown: the wait cursor while one is up (CWaitCursor), else the last set.
HCURSOR GetCursor();

class QWidget;

namespace vorn
{
const QCursor& CursorOf(HCURSOR cursor);
// The client widget whose mouse message is being handled (set by the window layer): the one
// SetCursor sets.
QWidget*& CursorTarget();
} // namespace vorn
