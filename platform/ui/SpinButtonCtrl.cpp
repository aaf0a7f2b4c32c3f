#include "SpinButtonCtrl.h"

#include "ControlRegistry.h"
#include "SpinButtonWidget.h"

VornUpDown* CSpinButtonCtrl::UpDown() const
{
    return qobject_cast<VornUpDown*>(GetSafeHwnd());
}

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    if (VornUpDown* u = UpDown())
        u->SetRange(lower, upper);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    VornUpDown* u = UpDown();
    lower = u ? u->Lower() : 0;
    upper = u ? u->Upper() : 0;
}

int CSpinButtonCtrl::SetPos32(int pos)
{
    VornUpDown* u = UpDown();
    if (!u)
        return 0;
    int old = u->Pos();
    u->SetPos(pos);
    return old;
}

int CSpinButtonCtrl::GetPos32(BOOL* error) const
{
    VornUpDown* u = UpDown();
    bool err = u == nullptr;
    int pos = u ? u->Pos(&err) : 0;
    if (error)
        *error = err ? TRUE : FALSE;
    return pos;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy)
{
    VornUpDown* u = UpDown();
    if (!u)
        return nullptr;
    CWnd* old = CWnd::FromHandle(u->BuddyWidget());
    u->SetBuddyWidget(buddy ? buddy->GetSafeHwnd() : nullptr);
    return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    VornUpDown* u = UpDown();
    return u ? CWnd::FromHandle(u->BuddyWidget()) : nullptr;
}

BOOL CSpinButtonCtrl::SetAccel(int count, const UDACCEL* accel)
{
    VornUpDown* u = UpDown();
    if (!u || count <= 0 || !accel)
        return FALSE;
    std::vector<VornUpDown::Accel> a;
    for (int i = 0; i < count; ++i)
        a.push_back({accel[i].nSec, accel[i].nInc});
    u->SetAccels(std::move(a));
    return TRUE;
}

namespace
{
// The buddy the layout names in the property "buddy".
void LinkBuddy(QWidget* w, QWidget* root)
{
    auto* ud = qobject_cast<VornUpDown*>(w);
    const QString name = ud->property("buddy").toString();
    if (!name.isEmpty())
        if (QWidget* b = root->findChild<QWidget*>(name))
            ud->SetBuddyWidget(b);
}
} // namespace

VORN_CONTROL_KIND(
    "updown", 0, [](const QWidget* w) { return qobject_cast<const VornUpDown*>(w) != nullptr; },
    [] { return std::unique_ptr<CWnd>(new CSpinButtonCtrl); }, nullptr, LinkBuddy)
