#include "SliderCtrl.h"

#include "ControlRegistry.h"
#include "Dialog.h"

#include <QMetaObject>
#include <QSlider>

namespace
{
QSlider* Slider(const CWnd* w)
{
    return qobject_cast<QSlider*>(w->GetSafeHwnd());
}
} // namespace

void CSliderCtrl::SetRange(int minPos, int maxPos, BOOL)
{
    if (QSlider* s = Slider(this))
    {
        QSignalBlocker block(s);
        s->setRange(minPos, maxPos);
    }
}

int CSliderCtrl::GetRangeMin() const
{
    return Slider(this) ? Slider(this)->minimum() : 0;
}
int CSliderCtrl::GetRangeMax() const
{
    return Slider(this) ? Slider(this)->maximum() : 0;
}
int CSliderCtrl::GetPos() const
{
    return Slider(this) ? Slider(this)->value() : 0;
}

void CSliderCtrl::SetPos(int pos)
{
    if (QSlider* s = Slider(this))
    {
        QSignalBlocker block(s);
        s->setValue(pos);
    }
}

void CSliderCtrl::SetTicFreq(int freq)
{
    if (QSlider* s = Slider(this))
    {
        s->setTickInterval(freq);
        s->setTickPosition(QSlider::TicksBelow);
    }
}

namespace
{
void SendScroll(CWnd* owner, QSlider* s, int code, int pos)
{
    UINT msg = s->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    owner->SendMessage(msg, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(CWnd::FromHandle(s)));
}

void ConnectSlider(CWnd* owner, QWidget* w, UINT)
{
    auto* s = qobject_cast<QSlider*>(w);
    QObject::connect(s, &QSlider::actionTriggered, s,
                     [owner, s](int)
                     {
                         if (owner->IsNotifyGuarded())
                             return;
                         // The value changes after this signal; report it from the event loop.
                         QMetaObject::invokeMethod(
                             s, [owner, s] { SendScroll(owner, s, TB_ENDTRACK, s->value()); },
                             Qt::QueuedConnection);
                     });
    QObject::connect(s, &QSlider::sliderMoved, s,
                     [owner, s](int pos)
                     {
                         if (!owner->IsNotifyGuarded())
                             SendScroll(owner, s, TB_THUMBTRACK, pos);
                     });
}
} // namespace

VORN_CONTROL_KIND(
    "slider", 0, [](const QWidget* w) { return qobject_cast<const QSlider*>(w) != nullptr; },
    [] { return std::unique_ptr<CWnd>(new CSliderCtrl); }, ConnectSlider)
