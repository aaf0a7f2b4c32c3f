/*
 * Gives a page a caption and a size before it has a window, and ties its activation to the
 * exchange of its data. Both come from one trial run of the layout, kept for the whole process,
 * while the activation hooks move data between members and controls through UpdateData. What
 * concerns the sheet goes through m_pSheet, set by AddPage and cleared by RemovePage; without it
 * these calls do nothing or give 0.
 */
#include "PropertyPage.h"

#include "PropertySheet.h"
#include "StringTable.h"

#include <QWidget>

#include <map>
#include <typeindex>
#include <utility>

struct CPropertyPage::KindInfo
{
    std::string caption;
    QSize size;
};

const CPropertyPage::KindInfo& CPropertyPage::Kind() const
{
    // Process-wide: what a layout gives does not change while the program runs.
    static std::map<std::pair<std::type_index, UINT>, KindInfo> kinds;
    // The template id is part of the key because one class may serve several layouts.
    auto key = std::make_pair(std::type_index(typeid(*this)), m_nIDTemplate);
    auto it = kinds.find(key);
    if (it == kinds.end())
    {
        KindInfo info;
        if (m_layout)
        {
            QWidget probe;
            m_layout(&probe);
            info.caption = probe.windowTitle().toStdString();
            // A widget without a layout hints (-1, -1); the last step raises that to (0, 0).
            info.size = probe.sizeHint().expandedTo(probe.minimumSizeHint()).expandedTo(QSize(0, 0));
        }
        it = kinds.emplace(key, std::move(info)).first;
    }
    return it->second;
}

QSize CPropertyPage::MeasuredSize() const
{
    return Kind().size;
}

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
    // The flag and the Apply button are brought up to date before the message goes out.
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
    if (QWidget* w = GetSafeHwnd())
        return w->windowTitle().toStdString();
    return Kind().caption;
}

BOOL CPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A page has no OK or Cancel of its own: only its table.
    return CWnd::OnCommand(wParam, lParam);
}
