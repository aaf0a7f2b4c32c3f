#pragma once
// A progress bar.
#include "Wnd.h"

class CProgressCtrl : public CWnd
{
public:
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos); // previous position
    int GetPos() const;
    int SetStep(int step); // previous step (10 initially)
    int StepIt();          // previous position; wraps to the lower end past the upper one
    int OffsetPos(int delta);
};
