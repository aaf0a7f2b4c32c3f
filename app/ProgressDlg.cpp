/*
 * Shows a progress bar that a busy caller moves by hand. SetSteps has to come before Create,
 * because OnInitDialog takes range and caption from it.
 */
#include "ProgressDlg.h"

#include "StringTable.h"

#include "ui_ProgressDlg.h"

#include <QWidget>
#include <QWindow>

CProgressDlg::CProgressDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    SetLayout<Ui::ProgressLayout>();
}

void CProgressDlg::SetSteps(int steps, UINT captionId)
{
    m_nSteps = steps < 0 ? 0 : steps;
    m_strCaption = vorn::LoadResString(captionId);
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, 1713, m_progress);
}

BOOL CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (!m_strCaption.empty())
        SetWindowText(m_strCaption);
    // Ten units for each step, as in SetStep below: 7 steps give 0 to 70. The product is 64 bits
    // wide so that it can be capped; an int would overflow above 214748364 steps.
    long long upper = static_cast<long long>(m_nSteps) * 10;
    m_progress.SetRange32(0, upper > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(upper));
    m_progress.SetPos(0);
    m_progress.SetStep(10);
    return TRUE;
}

BOOL CProgressDlg::Create(CWnd* pParent)
{
    if (!CDialog::Create(IDD, pParent))
        return FALSE;
    vorn::WaitUntilExposed(GetSafeHwnd());
    return TRUE;
}

void CProgressDlg::StepIt()
{
    m_progress.StepIt();
    QWidget* w = GetSafeHwnd();
    if (!w || !w->isVisible())
        return;
    // Shown by the base class's Create: it may not be on the screen yet.
    if (QWindow* h = w->windowHandle(); !h || !h->isExposed())
        vorn::WaitUntilExposed(w);
    m_progress.UpdateWindow();
    vorn::PumpNonInputEvents();
}
