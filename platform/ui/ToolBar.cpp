/*
 * Builds a QToolBar from a toolbar resource and keeps its buttons in step with the commands they
 * stand for. Create makes one QAction per button, with a picture from ToolIcon and texts from
 * SplitPrompt or the menu, and records it with its id in m_buttons. A click runs the command
 * through the frame. In the other direction, OnUpdateCmdUI walks m_buttons and lets the target set
 * each action's state through a CButtonCmdUI.
 */
#include "ToolBar.h"

#include "CmdUI.h"
#include "FrameWnd.h"
#include "MenuResource.h"
#include "Resources.h"
#include "StringTable.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QStyle>
#include <QToolBar>

namespace
{
// Update-UI of one toolbar button.
class CButtonCmdUI : public CCmdUI
{
public:
    explicit CButtonCmdUI(QAction* a) : m_action(a) {}
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        // Update-UI runs again and again, so the action is touched only when its state really
        // changes; the comparison with FALSE turns any non-zero BOOL into true.
        if (m_action->isEnabled() != (on != FALSE))
            m_action->setEnabled(on != FALSE);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        // Actions start out not checkable, and a check shows only on a checkable one, so this
        // comes before setChecked. Buttons whose handlers never call SetCheck stay plain push
        // buttons.
        if (!m_action->isCheckable())
            m_action->setCheckable(true);
        if (m_action->isChecked() != (check != 0))
            m_action->setChecked(check != 0);
    }
    // A radio mark looks the same as a check on a button; clearing the other buttons of the group
    // is left to their own updates.
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(const std::string&) override {} // buttons keep their picture

private:
    QAction* m_action;
};

// Our own button pictures: an embedded bitmaps/tool_<name>.png when there is one, else a
// drawn glyph.
QIcon ToolIcon(const std::string& name)
{
    std::string_view png = vorn::res::Find("bitmaps/tool_" + name + ".png");
    if (!png.empty())
    {
        QPixmap pm;
        // A picture that fails to decode falls through to the style icons and glyphs below.
        if (pm.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<uint>(png.size()), "PNG"))
            return QIcon(pm);
    }
    QStyle* st = QApplication::style();
    if (name == "new")
        return st->standardIcon(QStyle::SP_FileIcon);
    if (name == "open")
        return st->standardIcon(QStyle::SP_DialogOpenButton);
    if (name == "save")
        return st->standardIcon(QStyle::SP_DialogSaveButton);
    if (name == "undo")
        return st->standardIcon(QStyle::SP_ArrowBack);
    if (name == "redo")
        return st->standardIcon(QStyle::SP_ArrowForward);
    if (name == "help")
        return st->standardIcon(QStyle::SP_DialogHelpButton);
    if (name == "about")
        return st->standardIcon(QStyle::SP_MessageBoxInformation);
    struct Glyph
    {
        const char* name;
        const char* text;
        QColor colour;
    };
    static const Glyph glyphs[] = {
        {"grid", "#", QColor(90, 90, 90)},        {"zoomin", "+", QColor(40, 110, 170)},
        {"zoomout", "-", QColor(40, 110, 170)},   {"terrain", "地", QColor(60, 140, 60)},
        {"resource", "资", QColor(170, 130, 30)}, {"overlay", "覆", QColor(120, 90, 60)},
        {"city", "城", QColor(170, 60, 50)},      {"unit", "兵", QColor(80, 80, 160)},
        {"fog", "雾", QColor(110, 110, 130)},     {"r1", "1", QColor(70, 70, 70)},
        {"r2", "2", QColor(70, 70, 70)},          {"r3", "3", QColor(70, 70, 70)},
        {"r4", "4", QColor(70, 70, 70)},          {"generate", "生", QColor(30, 120, 120)},
        {"player", "玩", QColor(150, 70, 140)},   {"scenario", "剧", QColor(100, 60, 30)},
        {"players", "人", QColor(150, 70, 140)},
    };
    // A name missing from the table gets a white question mark on grey, so the button stays
    // visible and usable.
    QString text = "?";
    QColor colour(100, 100, 100);
    for (const Glyph& g : glyphs)
        if (name == g.name)
        {
            // The table holds narrow strings, some with Chinese characters, so they have to be
            // decoded as UTF-8.
            text = QString::fromUtf8(g.text);
            colour = g.colour;
        }
    // The same 24 pixels as the bar's icon size, so the glyph is not scaled.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    // 1.5 + 21 = 22.5 leaves a margin of 1.5 pixels on each side, room for the outline.
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    QFont f = p.font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, text);
    return QIcon(pm);
}

// The tool tip is the text after "\n" of the command's string, the status prompt the text
// before it.
void SplitPrompt(UINT id, QString& prompt, QString& tip)
{
    std::string s = vorn::LoadResString(id);
    size_t nl = s.find('\n');
    // Without a newline nl is npos, so the whole string becomes the prompt and the tip stays
    // empty. "Opens a file\nOpen" gives the prompt "Opens a file" and the tip "Open".
    prompt = QString::fromStdString(s.substr(0, nl));
    tip = nl == std::string::npos ? QString() : QString::fromStdString(s.substr(nl + 1));
}
} // namespace

BOOL CToolBar::Create(CFrameWnd* frame, UINT resourceId, UINT barId)
{
    QMainWindow* mw = frame ? frame->GetMainWindow() : nullptr;
    const std::vector<ToolButtonRes>* res = vorn::FindToolBar(resourceId);
    // Checked before anything is created, so a failure leaves the window and m_buttons untouched.
    if (!mw || !res)
        return FALSE;
    auto* bar = new QToolBar(mw);
    // Qt identifies a toolbar by its object name when a main window's layout is saved; resource
    // 128 gives "toolbar_128".
    bar->setObjectName(QStringLiteral("toolbar_%1").arg(resourceId));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    m_buttons.clear();
    for (const ToolButtonRes& b : *res)
    {
        // Id 0 marks a separator. It gets no entry in m_buttons, so the indexes that update-UI
        // sees count real buttons only.
        if (b.id == 0)
        {
            bar->addSeparator();
            continue;
        }
        QAction* a = bar->addAction(ToolIcon(b.icon), QString());
        QString prompt, tip;
        SplitPrompt(b.id, prompt, tip);
        if (tip.isEmpty())
        {
            std::string menuText = frame->GetMenuString(b.id);
            // The menu text serves as tip without its shortcut and mnemonic marks: "&Save\tCtrl+S"
            // becomes "Save".
            tip = QString::fromStdString(menuText.substr(0, menuText.find('\t'))).remove('&');
        }
        a->setToolTip(tip);
        a->setStatusTip(prompt);
        UINT id = b.id;
        // With bar as context object the connection ends when the bar is destroyed. The frame is
        // captured as a bare pointer and so has to outlive the bar.
        QObject::connect(a, &QAction::triggered, bar, [frame, id] { frame->ExecuteCommand(id); });
        m_buttons.emplace_back(b.id, a);
    }
    mw->addToolBar(Qt::TopToolBarArea, bar);
    SetWidget(bar, barId);
    m_pParentWnd = frame;
    return TRUE;
}

QToolBar* CToolBar::GetToolBar() const
{
    return qobject_cast<QToolBar*>(GetSafeHwnd());
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    UINT index = 0;
    for (auto& [id, action] : m_buttons)
    {
        CButtonCmdUI ui(action);
        ui.m_nID = id;
        ui.m_nIndex = index++;
        ui.DoUpdate(target, disableIfNoHandler);
    }
}
