#pragma once
// The Qt widget of the up-down control: two arrow buttons that step a buddy edit. The buddy's
// Up and Down keys step like the arrows, Page Up and Page Down by ten steps; holding a key
// accelerates as holding an arrow does (by the key events' time stamps).
#include <QPointer>
#include <QWidget>

#include <vector>

class QToolButton;

class VornUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit VornUpDown(QWidget* parent = nullptr);

    struct Accel
    {
        unsigned seconds;
        unsigned increment;
    };

    void SetRange(int lower, int upper);
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    // Position: from the buddy when it holds a valid number, else the last one set.
    int Pos(bool* error = nullptr) const;
    void SetPos(int pos); // clamped; written into the buddy
    void SetBuddyWidget(QWidget* buddy);
    QWidget* BuddyWidget() const;
    void SetAccels(std::vector<Accel> accels);
    // One step of the arrow (up: towards the upper end) held for heldMs milliseconds.
    void Step(bool up, qint64 heldMs = 0, int steps = 1);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Pressed(bool up);
    int Clamp(int v) const;

    QToolButton* m_up;
    QToolButton* m_down;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    qint64 m_pressStart = 0;
    quint64 m_keyStart = 0; // time stamp of the key press that started a held key
    std::vector<Accel> m_accels{{0, 1}, {2, 5}, {5, 20}};
    mutable QPointer<QWidget> m_buddy;
};
