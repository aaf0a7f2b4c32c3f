#pragma once
// A slider (track bar). A user's move sends WM_HSCROLL (WM_VSCROLL when vertical) to the owner
// with the slider's window object in lParam.
#include "Wnd.h"

constexpr int TB_THUMBTRACK = 5;
constexpr int TB_ENDTRACK = 8;

class CSliderCtrl : public CWnd
{
public:
    void SetRange(int minPos, int maxPos, BOOL redraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    int GetPos() const;
    void SetPos(int pos); // sends nothing
    void SetTicFreq(int freq);
};
