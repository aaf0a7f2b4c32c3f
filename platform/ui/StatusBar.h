#pragma once
// The frame's status bar: a message pane and indicator panes that update-UI fills at idle.
#include "Wnd.h"

#include <string>
#include <vector>

class CFrameWnd;
class QLabel;

constexpr UINT ID_SEPARATOR = 0;

class CStatusBar : public CWnd
{
public:
    BOOL Create(CFrameWnd* frame, UINT barId);
    // Panes in order; ID_SEPARATOR is the message pane. An indicator's width fits the text of
    // its string id.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int index) const;
    BOOL SetPaneText(int index, const std::string& text);
    std::string GetPaneText(int index) const;
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler);

private:
    struct Pane
    {
        UINT id;
        QLabel* label;
    };
    std::vector<Pane> m_panes;
};
