/*
 * Keeps one program-wide list of control kinds in falling rank, so the first kind that accepts a
 * widget is the highest-ranked one, and sends control notifications to owners that are not
 * guarded.
 */
#include "ControlRegistry.h"

#include "Dialog.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<vorn::ControlKind>& Kinds()
{
    // Built on first use, since registrars at namespace scope in other source files can run before
    // this file's globals exist.
    static std::vector<vorn::ControlKind> kinds;
    return kinds;
}
} // namespace

namespace vorn
{
void ControlRegistry::Add(const ControlKind& kind)
{
    auto& kinds = Kinds();
    // Equal ranks keep their order of registration: 5 added to 9, 5, 1 goes in just before the 1.
    auto at =
        std::find_if(kinds.begin(), kinds.end(), [&](const ControlKind& k) { return k.rank < kind.rank; });
    kinds.insert(at, kind);
}

const ControlKind* ControlRegistry::Find(const QWidget* w)
{
    for (const ControlKind& k : Kinds())
        if (k.takes(w))
            return &k;
    return nullptr;
}

void NotifyOwner(CWnd* owner, UINT id, int code)
{
    if (owner && !owner->IsNotifyGuarded())
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
}

BOOL NotifyOwnerWith(CWnd* owner, void* nmhdr)
{
    if (!owner || !nmhdr || owner->IsNotifyGuarded())
        return FALSE;
    owner->SendMessage(WM_NOTIFY, static_cast<const NMHDR*>(nmhdr)->idFrom, reinterpret_cast<LPARAM>(nmhdr));
    return TRUE;
}
} // namespace vorn
