#include "SliderCtrl.h"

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
