#include "ProgressCtrl.h"

#include "ControlRegistry.h"

#include <QProgressBar>

#include <algorithm>
#include <cstdint>

namespace
{
QProgressBar* Bar(const CWnd* w)
{
    return qobject_cast<QProgressBar*>(w->GetSafeHwnd());
}
} // namespace

void CProgressCtrl::SetRange32(int lower, int upper)
{
    if (QProgressBar* b = Bar(this))
        b->setRange(lower, std::max(lower, upper));
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    QProgressBar* b = Bar(this);
    lower = b ? b->minimum() : 0;
    upper = b ? b->maximum() : 0;
}

int CProgressCtrl::SetPos(int pos)
{
    QProgressBar* b = Bar(this);
    if (!b)
        return 0;
    int old = std::max(b->value(), b->minimum());
    b->setValue(std::clamp(pos, b->minimum(), b->maximum()));
    return old;
}

int CProgressCtrl::GetPos() const
{
    QProgressBar* b = Bar(this);
    return b ? std::max(b->value(), b->minimum()) : 0;
}

int CProgressCtrl::SetStep(int step)
{
    QProgressBar* b = Bar(this);
    if (!b)
        return 0;
    QVariant v = b->property("vornStep");
    int old = v.isValid() ? v.toInt() : 10;
    b->setProperty("vornStep", step);
    return old;
}

int CProgressCtrl::StepIt()
{
    QProgressBar* b = Bar(this);
    if (!b)
        return 0;
    QVariant v = b->property("vornStep");
    int step = v.isValid() ? v.toInt() : 10;
    int old = GetPos();
    long long next = static_cast<long long>(old) + step;
    if (next > b->maximum())
        next = b->minimum() + (next - b->maximum());
    if (next > b->maximum() || next < b->minimum())
        next = b->minimum();
    b->setValue(static_cast<int>(next));
    return old;
}

int CProgressCtrl::OffsetPos(int delta)
{
    int old = GetPos();
    SetPos(
        static_cast<int>(std::clamp<long long>(static_cast<long long>(old) + delta, INT32_MIN, INT32_MAX)));
    return old;
}

VORN_CONTROL_KIND(
    "progress", 0, [](const QWidget* w) { return qobject_cast<const QProgressBar*>(w) != nullptr; },
    [] { return std::unique_ptr<CWnd>(new CProgressCtrl); }, nullptr)
