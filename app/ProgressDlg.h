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
    // The modeless window, shown and painted on the screen before it returns.
    using CDialog::Create;
    BOOL Create(CWnd* pParent);
    // Advances the bar by its step of 10 and shows it at once: the window paints and
    // updates while the caller keeps the main thread busy; user input waits meanwhile.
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
