#include "Button.h"

#include "ControlRegistry.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QRadioButton>

#include <algorithm>

int CButton::GetCheck() const
{
    auto* b = qobject_cast<QAbstractButton*>(GetSafeHwnd());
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
        c->setCheckState(check == BST_INDETERMINATE ? Qt::PartiallyChecked
                         : check                    ? Qt::Checked
                                                    : Qt::Unchecked);
        return;
    }
    if (!check && b->isChecked())
    {
        // An exclusive group does not let its checked button go by itself.
        QButtonGroup* g = b->group();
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
std::vector<QAbstractButton*> RadioGroup(const CWnd* dialog, UINT firstId)
{
    std::vector<QAbstractButton*> out;
    if (!dialog || !dialog->GetSafeHwnd())
        return out;
    QWidget* root = dialog->GetSafeHwnd();
    auto find = [root](UINT id) -> QRadioButton*
    {
        for (QRadioButton* r : root->findChildren<QRadioButton*>())
            if (WidgetCtrlId(r) == id)
                return r;
        return nullptr;
    };
    QRadioButton* first = find(firstId);
    if (!first)
        return out;
    if (QButtonGroup* g = first->group())
    {
        for (QAbstractButton* b : g->buttons())
            out.push_back(b);
        std::stable_sort(out.begin(), out.end(),
                         [](QAbstractButton* a, QAbstractButton* b)
                         { return WidgetCtrlId(a) < WidgetCtrlId(b); });
        return out;
    }
    for (UINT id = firstId; QRadioButton* r = find(id); ++id)
        out.push_back(r);
    return out;
}
} // namespace vorn

namespace
{
const char* const kPrevCheck = "vornPrevCheck";

bool TakesButton(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QGroupBox*>(w);
}

void ConnectButton(CWnd* owner, QWidget* w, UINT id)
{
    if (auto* c = qobject_cast<QCheckBox*>(w); c && c->isTristate())
    {
        // Manual three-state: the click notifies, the state stays as the program set it.
        QObject::connect(c, &QAbstractButton::pressed, c, [c] { c->setProperty(kPrevCheck, int(c->checkState())); });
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
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        QObject::connect(b, &QAbstractButton::clicked, b, [owner, id] { vorn::NotifyOwner(owner, id, BN_CLICKED); });
}
} // namespace

VORN_CONTROL_KIND("button", 0, TakesButton, [] { return std::unique_ptr<CWnd>(new CButton); }, ConnectButton)
