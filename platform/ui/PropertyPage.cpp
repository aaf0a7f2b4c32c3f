#include "PropertyPage.h"

#include "PropertySheet.h"
#include "StringTable.h"

#include <QWidget>

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate), m_nIDCaption(nIDCaption)
{
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::SetModified(BOOL changed)
{
    if (!m_pSheet)
        return;
    m_pSheet->PageModified(this, changed);
    m_pSheet->SendMessage(changed ? vorn::kPsmChanged : vorn::kPsmUnchanged, reinterpret_cast<WPARAM>(this),
                          0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    return m_pSheet ? m_pSheet->SendMessage(vorn::kPsmQuerySiblings, wParam, lParam) : 0;
}

void CPropertyPage::CancelToClose()
{
    if (m_pSheet)
        m_pSheet->CancelToClose();
}

std::string CPropertyPage::GetCaption() const
{
    if (m_nIDCaption)
        return vorn::LoadResString(m_nIDCaption);
    if (m_strCaption.empty())
    {
        auto* self = const_cast<CPropertyPage*>(this);
        if (QWidget* w = GetSafeHwnd())
            self->m_strCaption = w->windowTitle().toStdString();
        else if (m_layout)
        {
            QWidget probe;
            m_layout(&probe);
            self->m_strCaption = probe.windowTitle().toStdString();
        }
    }
    return m_strCaption;
}

BOOL CPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A page has no OK or Cancel of its own: only its table.
    return CWnd::OnCommand(wParam, lParam);
}
