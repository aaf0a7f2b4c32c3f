#pragma once
// The kinds of controls a dialog binds to its widgets. Each control class registers its kind
// in its own source file (a VORN_CONTROL_KIND at namespace scope): which widgets it takes, how
// its window object is made and how the widget's signals become the owner's notifications.
// Dialogs, pages and bars look kinds up here; no list of kinds exists anywhere else.
#include "WinTypes.h"

#include <memory>

class CWnd;
class QWidget;

namespace vorn
{
struct ControlKind
{
    const char* name;
    // Higher first: a kind that takes a subclass of another kind's widget ranks above it.
    int rank;
    bool (*takes)(const QWidget* w);
    std::unique_ptr<CWnd> (*make)();
    // Connects the widget's signals to notifications of owner (may be null).
    void (*connect)(CWnd* owner, QWidget* w, UINT id);
    // Runs once every control below root is bound, for links between controls (an up-down's
    // buddy); may be null.
    void (*link)(QWidget* w, QWidget* root) = nullptr;
};

class ControlRegistry
{
public:
    static void Add(const ControlKind& kind);
    // The kind of highest rank that takes w; null when none does.
    static const ControlKind* Find(const QWidget* w);
};

struct ControlKindRegistrar
{
    explicit ControlKindRegistrar(const ControlKind& kind) { ControlRegistry::Add(kind); }
};

// Sends the notification code of control id to owner as WM_COMMAND, unless a CNotifyGuard
// holds owner or one of its parents.
void NotifyOwner(CWnd* owner, UINT id, int code);
// Sends a WM_NOTIFY with a payload (an NMHDR-headed struct) to owner, under the same rule.
// Returns FALSE when the guard held it back.
BOOL NotifyOwnerWith(CWnd* owner, void* nmhdr);
} // namespace vorn

#define VORN_CONTROL_KIND_CAT2(a, b) a##b
#define VORN_CONTROL_KIND_CAT(a, b) VORN_CONTROL_KIND_CAT2(a, b)
#define VORN_CONTROL_KIND(...)                                                                               \
    namespace                                                                                                \
    {                                                                                                        \
    const vorn::ControlKindRegistrar VORN_CONTROL_KIND_CAT(g_controlKind,                                    \
                                                           __LINE__){vorn::ControlKind{__VA_ARGS__}};        \
    }
