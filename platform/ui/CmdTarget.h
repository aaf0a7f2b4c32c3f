#pragma once
// Command routing: an object that handles commands (menu, toolbar and accelerator ids) and the
// notifications of its controls, through a typed table filled by its constructors.
#include "WinTypes.h"

#include <functional>
#include <vector>

class CCmdUI;

// Codes that travel with OnCmdMsg. A command is CN_COMMAND (equal to a button's click);
// control notifications use their own codes (BN_*, EN_*, CBN_*, LBN_*, ...).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// The framework's help command (F1), sent by the application and by property sheets.
constexpr UINT ID_DEFAULT_HELP = 57671;

class CCmdTarget
{
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Handles command or notification id/code from this object's table; TRUE when handled.
    // code CN_COMMAND with extra == nullptr runs the handler; with extra != nullptr it only
    // asks whether a handler exists. code CN_UPDATE_COMMAND_UI: extra is the CCmdUI*.
    // Routing classes (frame, view) override this to pass the command along their route.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra);

    // Runs the handler of command id along the route; FALSE when nobody handles it.
    BOOL DoCommand(UINT id) { return OnCmdMsg(id, CN_COMMAND, nullptr); }
    // TRUE when a command handler for id exists on the route.
    BOOL HasCommandHandler(UINT id) { return OnCmdMsg(id, CN_COMMAND, this); }

protected:
    // Table entries. A later entry for the same id and code wins, so a derived class's
    // constructor overrides what its base mapped.
    void MapCommand(UINT id, std::function<void()> fn)
    {
        MapCommandRange(id, id, [f = std::move(fn)](UINT) { f(); });
    }
    void MapCommandRange(UINT first, UINT last, std::function<void(UINT)> fn);
    void MapUpdateUI(UINT id, std::function<void(CCmdUI*)> fn) { MapUpdateUIRange(id, id, std::move(fn)); }
    void MapUpdateUIRange(UINT first, UINT last, std::function<void(CCmdUI*)> fn);
    // A control notification (code != CN_COMMAND, or a button's click with CN_COMMAND).
    void MapNotify(UINT id, int code, std::function<void()> fn);
    void MapNotifyRange(UINT first, UINT last, int code, std::function<void(UINT)> fn);
    // A notification whose payload (extra of OnCmdMsg: the NMHDR-headed struct of a WM_NOTIFY)
    // reaches the handler; the notification code names the payload type P. A notification that
    // comes without a payload does not run the handler.
    template <class P> void MapNotifyWith(UINT id, int code, std::function<void(const P&)> fn)
    {
        MapNotifyPayload(id, id, code,
                         [f = std::move(fn)](UINT, void* extra) { f(*static_cast<const P*>(extra)); });
    }
    template <class T, class P> void MapNotifyWith(UINT id, int code, void (T::*fn)(const P&))
    {
        T* self = static_cast<T*>(this);
        MapNotifyWith<P>(id, code, [self, fn](const P& p) { (self->*fn)(p); });
    }

    // Member-function forms: MapCommand(ID_FILE_NEW, &CMyApp::OnFileNew).
    template <class T> void MapCommand(UINT id, void (T::*fn)())
    {
        T* self = static_cast<T*>(this);
        MapCommand(id, [self, fn] { (self->*fn)(); });
    }
    template <class T> void MapUpdateUI(UINT id, void (T::*fn)(CCmdUI*))
    {
        T* self = static_cast<T*>(this);
        MapUpdateUI(id, [self, fn](CCmdUI* ui) { (self->*fn)(ui); });
    }
    template <class T> void MapNotify(UINT id, int code, void (T::*fn)())
    {
        T* self = static_cast<T*>(this);
        MapNotify(id, code, [self, fn] { (self->*fn)(); });
    }

    // This object's own table only (no routing).
    BOOL DispatchOwnCmd(UINT id, int code, void* extra);

private:
    void MapNotifyPayload(UINT first, UINT last, int code, std::function<void(UINT, void*)> fn);

    struct Entry
    {
        UINT first;
        UINT last;
        int code;
        std::function<void(UINT)> command; // CN_COMMAND and notifications
        std::function<void(CCmdUI*)> update;
        std::function<void(UINT, void*)> payload; // notifications with a payload
    };
    std::vector<Entry> m_cmdTable;
};
