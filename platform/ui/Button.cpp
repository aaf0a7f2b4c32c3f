/*
 * Reads and sets check states on Qt buttons, finds the members of a radio group, greys group boxes
 * and registers the "button" control kind. State set through SetButtonCheck is silent because
 * signals are blocked, while Qt's clicked signal reaches the owner as BN_CLICKED. The order of a
 * radio group lives as text in a property of its QButtonGroup: DeclareRadioGroup writes it,
 * RadioOrder parses it and RadioGroup follows it.
 */
#include "Button.h"

#include "ControlRegistry.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>

int CButton::GetCheck() const
{
    // A missing widget or one that is no QAbstractButton, such as a group box, gives null here and
    // reads as BST_UNCHECKED.
    auto* b = qobject_cast<QAbstractButton*>(GetSafeHwnd());
    // The partial state is tested first because isChecked() is also true for a partially checked
    // box.
    if (auto* c = qobject_cast<QCheckBox*>(b))
        return c->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
               : c->isChecked()                        ? BST_CHECKED
                                                       : BST_UNCHECKED;
    return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    vorn::SetButtonCheck(qobject_cast<QAbstractButton*>(GetSafeHwnd()), check);
}

void vorn::SetButtonCheck(QAbstractButton* b, int check)
{
    if (!b)
        return;
    QSignalBlocker block(b);
    if (auto* c = qobject_cast<QCheckBox*>(b))
    {
        // Any other nonzero value counts as checked, so 5 gives Qt::Checked.
        c->setCheckState(check == BST_INDETERMINATE ? Qt::PartiallyChecked
                         : check                    ? Qt::Checked
                                                    : Qt::Unchecked);
        return;
    }
    if (!check && b->isChecked())
    {
        // An exclusive group does not let its checked button go by itself.
        QButtonGroup* g = b->group();
        // Exclusivity can come from the group or from the button's own autoExclusive flag, so both
        // are remembered, lifted for the uncheck and put back afterwards. Leaving either one on
        // could keep the button checked.
        bool groupExclusive = g && g->exclusive();
        bool autoExclusive = b->autoExclusive();
        if (g)
            g->setExclusive(false);
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(autoExclusive);
        if (g)
            g->setExclusive(groupExclusive);
        return;
    }
    b->setChecked(check != 0);
}

namespace vorn
{
namespace
{
const char* const kRadioOrder = "radioOrder";
const char* const kFrameDisabled = "vornFrameDisabled";

QAbstractButton* ButtonOf(const CWnd* dialog, UINT id)
{
    CWnd* w = dialog->GetDlgItem(id);
    return w ? qobject_cast<QAbstractButton*>(w->GetSafeHwnd()) : nullptr;
}
} // namespace

// Blank-free parsing of the id list: "3, 5,,7" gives 3, 5, 7, but one part that is no number, as
// in "3,x", discards the whole list, and RadioGroup then falls back to id order.
std::vector<UINT> RadioOrder(const QObject* group)
{
    std::vector<UINT> ids;
    const QString text = group ? group->property(kRadioOrder).toString() : QString();
    for (const QString& part : text.split(',', Qt::SkipEmptyParts))
    {
        bool ok = false;
        const UINT id = part.trimmed().toUInt(&ok);
        if (!ok)
            return {};
        ids.push_back(id);
    }
    return ids;
}

std::vector<QAbstractButton*> RadioGroup(const CWnd* dialog, UINT firstId)
{
    std::vector<QAbstractButton*> out;
    if (!dialog || !dialog->GetSafeHwnd())
        return out;
    auto* first = qobject_cast<QRadioButton*>(ButtonOf(dialog, firstId));
    if (!first)
        return out;
    // A group's declared order is followed first; ids without a button, or whose button sits in
    // another group, are skipped.
    if (QButtonGroup* g = first->group())
    {
        const std::vector<UINT> order = RadioOrder(g);
        for (UINT id : order)
            if (QAbstractButton* b = ButtonOf(dialog, id); b && b->group() == g)
                out.push_back(b);
        // A declared order is final even when some of its ids were skipped; buttons of the group
        // that it does not name are left out.
        if (!order.empty())
            return out;
        std::vector<std::pair<UINT, QAbstractButton*>> byId;
        for (QAbstractButton* b : g->buttons())
            byId.emplace_back(WidgetCtrlId(b), b);
        std::stable_sort(byId.begin(), byId.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [id, b] : byId)
            out.push_back(b);
        return out;
    }
    // Without a group the run ends at the first id that is no radio button: with radio buttons 10,
    // 11 and 13, firstId 10 yields 10 and 11.
    for (UINT id = firstId;; ++id)
    {
        auto* r = qobject_cast<QRadioButton*>(ButtonOf(dialog, id));
        if (!r)
            break;
        out.push_back(r);
    }
    return out;
}

void DeclareRadioGroup(CWnd* dialog, const std::vector<UINT>& ids)
{
    if (!dialog || !dialog->GetSafeHwnd())
        return;
    // The dialog's widget is the parent and so deletes the group; a new QButtonGroup is exclusive
    // by default.
    auto* group = new QButtonGroup(dialog->GetSafeHwnd());
    QStringList order;
    for (UINT id : ids)
    {
        if (QAbstractButton* b = ButtonOf(dialog, id))
            group->addButton(b);
        // The id is recorded even when no button was found, which is harmless because RadioGroup
        // looks each one up again. Ids 4 and 6 are stored as "4,6".
        order << QString::number(id);
    }
    group->setProperty(kRadioOrder, order.join(','));
}

BOOL EnableGroupBox(QWidget* box, BOOL enable)
{
    if (!box)
        return FALSE;
    // Taken before anything changes, since the return value describes the former state.
    const BOOL wasDisabled = !IsGroupBoxEnabled(box);
    if (box->property("disablesContents").toBool())
    {
        box->setEnabled(enable != FALSE);
        return wasDisabled;
    }
    // Set before the style sheet, whose selector tests this property; IsGroupBoxEnabled reads it
    // too, as the widget itself still counts as enabled.
    box->setProperty(kFrameDisabled, enable == FALSE);
    // Only the caption greys: the box itself stays enabled, so its children keep their state.
    const QString grey = box->palette().color(QPalette::Disabled, QPalette::WindowText).name();
    box->setStyleSheet(
        enable ? QString()
               : QStringLiteral("QGroupBox[%1=\"true\"]::title { color: %2; }").arg(kFrameDisabled, grey));
    return wasDisabled;
}

// Covers both ways of disabling: the widget's own enabled state, which is also false under a
// disabled parent, and the caption-only mark. A null box reads as FALSE.
BOOL IsGroupBoxEnabled(const QWidget* box)
{
    return box && box->isEnabled() && !box->property(kFrameDisabled).toBool();
}
} // namespace vorn

namespace
{
const char* const kPrevCheck = "vornPrevCheck";

// Group boxes are accepted so that they get a CButton too, but ConnectButton connects no signal
// for them.
bool TakesButton(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QGroupBox*>(w);
}

void ConnectButton(CWnd* owner, QWidget* w, UINT id)
{
    // Qt looks for the siblings of a lone button each time it is unchecked; a group of its own
    // (not exclusive) spares that search on pages with many controls.
    if (auto* c = qobject_cast<QCheckBox*>(w); c && !c->group())
    {
        // The check box is the parent of its group, so the two are destroyed together.
        auto* own = new QButtonGroup(c);
        own->setExclusive(false);
        own->addButton(c);
    }
    // Qt changes the state before it emits clicked, so the state is saved on pressed and restored
    // in the click handler. An unchecked box that Qt has moved on is back at unchecked when the
    // owner is notified, and GetCheck there returns the old state. The tristate flag is read once,
    // when connecting.
    if (auto* c = qobject_cast<QCheckBox*>(w); c && c->isTristate())
    {
        // Manual three-state: the click notifies, the state stays as the program set it.
        QObject::connect(c, &QAbstractButton::pressed, c,
                         [c] { c->setProperty(kPrevCheck, int(c->checkState())); });
        QObject::connect(c, &QAbstractButton::clicked, c,
                         [owner, c, id]
                         {
                             QVariant prev = c->property(kPrevCheck);
                             if (prev.isValid())
                             {
                                 QSignalBlocker block(c);
                                 c->setCheckState(static_cast<Qt::CheckState>(prev.toInt()));
                             }
                             vorn::NotifyOwner(owner, id, BN_CLICKED);
                         });
        // Leaving here keeps the general connection below from notifying a second time for the
        // same click.
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        QObject::connect(b, &QAbstractButton::clicked, b,
                         [owner, id] { vorn::NotifyOwner(owner, id, BN_CLICKED); });
}
} // namespace

VORN_CONTROL_KIND(
    "button", 0, TakesButton, [] { return std::unique_ptr<CWnd>(new CButton); }, ConnectButton)
