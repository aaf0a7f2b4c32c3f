/*
 * Keeps the handlers of commands, update-UI requests and control notifications in one table of id
 * ranges with a code. The Map functions append entries, and DispatchOwnCmd searches them from the
 * end and runs one match. The base OnCmdMsg looks only in this table; overrides can add a route.
 */
#include "CmdTarget.h"

#include "CmdUI.h"

void CCmdTarget::MapCommandRange(UINT first, UINT last, std::function<void(UINT)> fn)
{
    m_cmdTable.push_back({first, last, CN_COMMAND, std::move(fn), {}, {}});
}

void CCmdTarget::MapUpdateUIRange(UINT first, UINT last, std::function<void(CCmdUI*)> fn)
{
    m_cmdTable.push_back({first, last, CN_UPDATE_COMMAND_UI, {}, std::move(fn), {}});
}

void CCmdTarget::MapNotify(UINT id, int code, std::function<void()> fn)
{
    MapNotifyRange(id, id, code, [f = std::move(fn)](UINT) { f(); });
}

void CCmdTarget::MapNotifyRange(UINT first, UINT last, int code, std::function<void(UINT)> fn)
{
    m_cmdTable.push_back({first, last, code, std::move(fn), {}, {}});
}

void CCmdTarget::MapNotifyPayload(UINT first, UINT last, int code, std::function<void(UINT, void*)> fn)
{
    m_cmdTable.push_back({first, last, code, {}, {}, std::move(fn)});
}

BOOL CCmdTarget::DispatchOwnCmd(UINT id, int code, void* extra)
{
    // Newest first: derived constructors run after their bases.
    for (auto it = m_cmdTable.rbegin(); it != m_cmdTable.rend(); ++it)
    {
        // Both ends belong to the range: an entry for 100 to 105 matches 100 and 105.
        if (it->code != code || id < it->first || id > it->last)
            continue;
        if (code == CN_UPDATE_COMMAND_UI)
        {
            auto* ui = static_cast<CCmdUI*>(extra);
            if (!ui)
                return TRUE;
            it->update(ui);
            return TRUE;
        }
        // HasCommandHandler passes its own object as extra merely to be non-null; the pointer is
        // not read here.
        if (code == CN_COMMAND && extra)
            return TRUE; // only asked whether a handler exists
        if (it->payload)
        {
            // Without a payload the search goes on, so an earlier entry for the same id and code
            // can still handle the notification.
            if (!extra)
                continue;
            auto fn = it->payload; // the handler may change the table
            fn(id, extra);
            return TRUE;
        }
        auto fn = it->command; // the handler may change the table
        fn(id);
        return TRUE;
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra)
{
    return DispatchOwnCmd(id, code, extra);
}
