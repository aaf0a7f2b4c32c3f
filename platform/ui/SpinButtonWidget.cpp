#include "SpinButtonWidget.h"

#include "DataExchange.h"
#include "Wnd.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

VornUpDown::VornUpDown(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down})
    {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::pressed, this,
            [this] { m_pressStart = QDateTime::currentMSecsSinceEpoch(); });
    connect(m_down, &QToolButton::pressed, this,
            [this] { m_pressStart = QDateTime::currentMSecsSinceEpoch(); });
    connect(m_up, &QToolButton::clicked, this, [this] { Pressed(true); });
    connect(m_down, &QToolButton::clicked, this, [this] { Pressed(false); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VornUpDown::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
}

int VornUpDown::Clamp(int v) const
{
    return std::clamp(v, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
}

QWidget* VornUpDown::BuddyWidget() const
{
    return m_buddy.data();
}

int VornUpDown::Pos(bool* error) const
{
    if (error)
        *error = false;
    if (CWnd* b = CWnd::FromHandle(m_buddy.data()))
    {
        long long v = 0;
        if (vorn::ParseInt(b->GetWindowText(), v) && v >= std::min(m_lower, m_upper) &&
            v <= std::max(m_lower, m_upper))
            return static_cast<int>(v);
        if (error)
            *error = true;
    }
    else if (m_buddy)
    {
        if (error)
            *error = true;
    }
    return m_pos;
}

void VornUpDown::SetPos(int pos)
{
    m_pos = Clamp(pos);
    if (CWnd* b = CWnd::FromHandle(m_buddy.data()))
        b->SetWindowText(std::to_string(m_pos));
}

void VornUpDown::SetAccels(std::vector<Accel> accels)
{
    std::stable_sort(accels.begin(), accels.end(),
                     [](const Accel& a, const Accel& b) { return a.seconds < b.seconds; });
    m_accels = std::move(accels);
}

void VornUpDown::SetBuddyWidget(QWidget* buddy)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (buddy)
        buddy->installEventFilter(this);
}

bool VornUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_buddy.data() || event->type() != QEvent::KeyPress || !isEnabled())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    bool up;
    int steps = 1;
    switch (key->key())
    {
    case Qt::Key_Up:
        up = true;
        break;
    case Qt::Key_Down:
        up = false;
        break;
    case Qt::Key_PageUp:
        up = true;
        steps = 10;
        break;
    case Qt::Key_PageDown:
        up = false;
        steps = 10;
        break;
    default:
        return false;
    }
    if (!key->isAutoRepeat() || key->timestamp() < m_keyStart)
        m_keyStart = key->timestamp();
    Step(up, static_cast<qint64>(key->timestamp() - m_keyStart), steps);
    return true;
}

void VornUpDown::Step(bool up, qint64 heldMs, int steps)
{
    long long inc = 1;
    for (const Accel& a : m_accels)
        if (static_cast<qint64>(a.seconds) * 1000 <= heldMs)
            inc = a.increment;
    inc *= steps;
    int pos = Pos();
    // Up moves towards the upper limit, whichever way the range runs.
    bool towardsGreater = up == (m_upper >= m_lower);
    long long next = towardsGreater ? static_cast<long long>(pos) + inc : static_cast<long long>(pos) - inc;
    next = std::clamp<long long>(next, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    SetPos(static_cast<int>(next));
}

void VornUpDown::Pressed(bool up)
{
    Step(up, QDateTime::currentMSecsSinceEpoch() - m_pressStart);
}
