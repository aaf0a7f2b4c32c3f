#pragma once
// An up-down control with a buddy edit. The layout uses the widget class VornUpDown
// (SpinButtonWidget.h) with the property "buddy" naming the buddy's object name. The arrows
// read the buddy's number (its last valid value when the text is not a number), step it by the
// acceleration in force towards the upper or the lower end (reversed ranges count down) and
// write it back, which sends the buddy's EN_CHANGE.
#include "Wnd.h"

struct UDACCEL
{
    UINT nSec; // seconds of holding an arrow from which this step applies
    UINT nInc;
};

class VornUpDown;

class CSpinButtonCtrl : public CWnd
{
public:
    // 16-bit range (the limits are cut to 16 bits), and the 32-bit range.
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    void GetRange32(int& lower, int& upper) const;
    int SetPos32(int pos); // previous position
    int SetPos(int pos) { return SetPos32(pos); }
    // The buddy's number; error set TRUE when its text is not a number in range.
    int GetPos32(BOOL* error = nullptr) const;
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
    BOOL SetAccel(int count, const UDACCEL* accel);

protected:
    VornUpDown* UpDown() const;
};
