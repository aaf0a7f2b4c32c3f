#pragma once
// The progress window of map generation: modeless, advanced one step per generator step.
#include "Dialog.h"
#include "ProgressCtrl.h"

#include <string>

class CProgressDlg : public CDialog
{
public:
    enum
    {
        IDD = 180
    };
    explicit CProgressDlg(CWnd* pParent = nullptr);

    void SetSteps(int steps, UINT captionId);
    // Advances the bar by its step of 10 and repaints it at once.
    void StepIt();
    int GetPos() const { return m_progress.GetPos(); }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CProgressCtrl m_progress;
    std::string m_strCaption;
    int m_nSteps = 0;
};
