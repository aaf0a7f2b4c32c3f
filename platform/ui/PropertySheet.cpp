/*
 * Runs a set of pages as one modal dialog: a row of tabs, a stack of page windows and the buttons
 * below. Tab clicks, page keys and the start-up loop all go through SetActivePage, which asks the
 * old page, makes the new page's window when it is missing, asks the new page and then lets
 * ShowActive switch. A page has the same index in m_pages and in the tab bar, but not in the
 * stack, which holds just the pages that have a window. The sheet points to its pages without
 * owning them, and m_tabBar and m_stack are null while there is no window.
 */
#include "PropertySheet.h"

#include "Button.h"
#include "PropertyPage.h"
#include "PropertySheetTabs.h"
#include "StringTable.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
QPushButton* AddButton(QHBoxLayout* row, QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
}
} // namespace

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParent, UINT iSelectPage)
    : CDialog(0, pParent), m_nIDCaption(nIDCaption)
{
    m_psh.nStartPage = iSelectPage;
    if (nIDCaption)
        m_strCaption = vorn::LoadResString(nIDCaption);
    // BuildWindow reads m_pages when it runs, so pages added between construction and showing get
    // their tabs there.
    SetLayout([this](QWidget* w) { BuildWindow(w); });
}

CPropertySheet::~CPropertySheet()
{
    // Done here because, once the base destructor runs, virtual calls no longer reach this class's
    // OnDestroy.
    DestroyWindow();
}

void CPropertySheet::BuildWindow(QWidget* w)
{
    w->setWindowTitle(QString::fromStdString(m_strCaption));
    auto* layout = new QVBoxLayout(w);
    m_tabBar = new VornSheetTabs(w);
    m_tabBar->setObjectName(QString("IDC_%1").arg(AFX_IDC_TAB_CONTROL));
    // The tab bar does not select by itself; the selection moves when ShowActive calls
    // SetCurrentIndex, after both pages have agreed.
    m_tabBar->SetRequestHandler([this](int i) { SetActivePage(i); });
    for (CPropertyPage* p : m_pages)
        m_tabBar->AddTab(QString::fromStdString(p->GetCaption()));
    layout->addWidget(m_tabBar);
    m_stack = new QStackedWidget(w);
    m_stack->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_stack, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* ok = AddButton(row, w, "IDOK", QStringLiteral("确定"));
    ok->setDefault(true);
    AddButton(row, w, "IDCANCEL", QStringLiteral("取消"));
    // 12321 is ID_APPLY_NOW (0x3021) in decimal. The button starts disabled and UpdateApply
    // enables it once a page is modified.
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
        AddButton(row, w, "IDC_12321", QStringLiteral("应用(&A)"))->setEnabled(false);
    if (m_psh.dwFlags & PSH_HASHELP)
        AddButton(row, w, "IDHELP", QStringLiteral("帮助"));
    layout->addLayout(row);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), w);
    QObject::connect(f1, &QShortcut::activated, w,
                     [this] { SendMessage(WM_COMMAND, MAKEWPARAM(ID_DEFAULT_HELP, 0), 0); });
    // Page keys, wherever the focus is in the sheet; they wrap around.
    auto pageKeys = [this, w](QList<QKeySequence> keys, int step)
    {
        auto* s = new QShortcut(w);
        s->setKeys(keys);
        QObject::connect(s, &QShortcut::activated, w, [this, step] { StepPage(step); });
    };
    pageKeys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    // Shift+Tab can arrive as Backtab, with or without the Shift modifier, so all three spellings
    // are listed.
    pageKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_Backtab),
              QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
             -1);
}

void CPropertySheet::StepPage(int step)
{
    int n = GetPageCount();
    // Adding n keeps the sum from going negative: with 3 pages, back from page 0 gives (0 - 1 + 3)
    // % 3 = 2, and forward from page 2 gives (2 + 1 + 3) % 3 = 0. With no active page the step
    // counts from page 0.
    if (n > 0)
        SetActivePage(((m_nActive < 0 ? 0 : m_nActive) + step % n + n) % n);
}

void CPropertySheet::FitPages()
{
    // The largest page, measured once for each kind of page; the page windows themselves are
    // made only when the pages are activated.
    QSize largest(0, 0);
    for (CPropertyPage* p : m_pages)
    {
        largest = largest.expandedTo(p->MeasuredSize());
        // A window that already exists, as for a premature page, may ask for more than the trial
        // layout did.
        if (QWidget* w = p->GetSafeHwnd())
            largest = largest.expandedTo(w->sizeHint());
    }
    // The frame takes its width on both sides, so a 400 pixel page in a 1 pixel frame needs 402.
    // The tab bar gets the same width to wrap to.
    int frame = 2 * m_stack->frameWidth();
    m_stack->setMinimumSize(largest + QSize(frame, frame));
    m_tabBar->SetPreferredWidth(m_stack->minimumWidth());
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Adding null or a page that is already in the sheet changes nothing.
    if (!page || GetPageIndex(page) >= 0)
        return;
    page->m_pSheet = this;
    page->SetParentWnd(this);
    m_pages.push_back(page);
    // With the window up, BuildWindow has already run, so the tab and a premature page's window
    // are made here.
    if (m_tabBar)
    {
        m_tabBar->AddTab(QString::fromStdString(page->GetCaption()));
        if (page->m_psp.dwFlags & PSP_PREMATURE)
            CreatePageWindow(page);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    int i = GetPageIndex(page);
    if (i < 0)
        return;
    // Keeps m_nActive on the same page after the erase: with page 2 active, removing page 0 makes
    // it 1. Removing the active page leaves -1, without asking its OnKillActive.
    if (i == m_nActive)
        m_nActive = -1;
    else if (i < m_nActive)
        --m_nActive;
    page->DestroyWindow();
    page->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + i);
    if (m_tabBar)
        m_tabBar->RemoveTab(i);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    // Before the window exists the answer is the page that would start, or null when nStartPage is
    // out of range.
    if (!GetSafeHwnd())
        return GetPage(static_cast<int>(m_psh.nStartPage));
    return GetPage(m_nActive);
}

void CPropertySheet::SetTitle(const std::string& title)
{
    m_strCaption = title;
    if (QWidget* w = GetSafeHwnd())
        w->setWindowTitle(QString::fromStdString(title));
}

BOOL CPropertySheet::CreatePageWindow(CPropertyPage* page)
{
    if (page->GetSafeHwnd())
        return TRUE;
    if (!m_stack)
        return FALSE;
    if (!page->CreateDlgWindow(m_stack, false))
        return FALSE;
    QWidget* w = page->GetSafeHwnd();
    // Keep the stack in tab order.
    int pos = 0;
    // The position counts the windows before this page, not the pages: if pages 0 and 3 have
    // windows, the one for page 2 goes in at 1.
    for (CPropertyPage* p : m_pages)
    {
        if (p == page)
            break;
        if (p->GetSafeHwnd())
            ++pos;
    }
    // An empty stack makes its first widget current, so that one is hidden until ShowActive shows
    // it. Otherwise the page that was current is put back, as making a window must not switch
    // pages.
    QWidget* current = m_stack->currentWidget();
    m_stack->insertWidget(pos, w);
    if (current)
        m_stack->setCurrentWidget(current);
    else
        w->hide();
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    // Without a window this just picks the start page for the next showing; no page is asked.
    if (!GetSafeHwnd())
    {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    if (index == m_nActive)
        return TRUE;
    CPropertyPage* old = GetPage(m_nActive);
    if (old && !old->OnKillActive())
        return FALSE;
    // The window comes before OnSetActive, which may fill its controls. Until ShowActive runs,
    // m_nActive still names the old page, also inside these callbacks. A page that refuses keeps
    // its new window and so takes part in a later ApplyChanges.
    CPropertyPage* page = GetPage(index);
    if (!CreatePageWindow(page) || !page->OnSetActive())
    {
        // The old page stays: it takes its activation back, so that it is never deactivated
        // twice in a row.
        if (old)
            old->OnSetActive();
        return FALSE;
    }
    ShowActive(index);
    return TRUE;
}

// Switches without asking any page; the index must be valid and the page must have its window.
void CPropertySheet::ShowActive(int index)
{
    CPropertyPage* page = GetPage(index);
    m_nActive = index;
    m_stack->setCurrentWidget(page->GetSafeHwnd());
    // Needed when the page is already the stack's current widget but was hidden by
    // CreatePageWindow: setCurrentWidget then does nothing.
    page->GetSafeHwnd()->show();
    m_tabBar->SetCurrentIndex(index);
}

int CPropertySheet::DoModal()
{
    // A page object can be shown again, so the state of the last showing is cleared. A leftover
    // m_nActive would stop the start-up loop in OnInitDialog and make SetActivePage take that page
    // for active.
    m_nActive = -1;
    m_bCancelToClose = FALSE;
    for (CPropertyPage* p : m_pages)
    {
        p->m_bFirstSetActive = TRUE;
        p->m_bModified = FALSE;
    }
    return CDialog::DoModal();
}

BOOL CPropertySheet::OnInitDialog()
{
    for (CPropertyPage* p : m_pages)
        if (p->m_psp.dwFlags & PSP_PREMATURE)
            CreatePageWindow(p);
    FitPages();
    // The start page, or the first page after it that accepts.
    int n = GetPageCount();
    int start = static_cast<int>(m_psh.nStartPage);
    if (start < 0 || start >= n)
        start = 0;
    // The search wraps: from start page 2 of 4 it tries 2, 3, 0, 1 and ends at the first that
    // accepts. If all refuse, m_nActive stays -1.
    for (int k = 0; k < n && m_nActive < 0; ++k)
        SetActivePage((start + k) % n);
    UpdateApply();
    return TRUE;
}

void CPropertySheet::PageModified(CPropertyPage* page, BOOL changed)
{
    page->m_bModified = changed;
    UpdateApply();
}

void CPropertySheet::UpdateApply()
{
    // With PSH_NOAPPLYNOW there is no such button and nothing to update.
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
    {
        bool any =
            std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->m_bModified; });
        apply->EnableWindow(any);
    }
}

BOOL CPropertySheet::ApplyChanges(BOOL close)
{
    if (CPropertyPage* active = GetPage(m_nActive); active && !active->OnKillActive())
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i)
    {
        CPropertyPage* p = m_pages[static_cast<size_t>(i)];
        if (!p->GetSafeHwnd())
            continue;
        if (!p->OnApply())
        {
            // The active page has had its OnKillActive above, so the refusing page is shown
            // directly; SetActivePage would deactivate the old one again. Pages before i have been
            // applied by now, later ones are not reached, and no modified flag is cleared here.
            if (i != m_nActive)
            {
                if (p->OnSetActive())
                    ShowActive(i);
                else if (CPropertyPage* active = GetPage(m_nActive))
                    active->OnSetActive(); // stays, deactivated once
            }
            return FALSE;
        }
    }
    for (CPropertyPage* p : m_pages)
        p->m_bModified = FALSE;
    UpdateApply();
    if (close)
        EndDialog(IDOK);
    return TRUE;
}

void CPropertySheet::CancelSheet()
{
    // Pages without a window were not opened in this showing and have nothing to reset.
    for (CPropertyPage* p : m_pages)
        if (p->GetSafeHwnd())
            p->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::CancelToClose()
{
    // The flag lasts until the next DoModal and turns IDCANCEL into an apply and close in
    // OnCommand, since Esc still arrives with the button disabled.
    m_bCancelToClose = TRUE;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText("关闭");
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Handlers in the command table come first; the buttons below are handled when none took the
    // command.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam))
    {
    case IDOK:
        // The command counts as handled even when a page refuses; the sheet then stays open.
        ApplyChanges(TRUE);
        return TRUE;
    case IDCANCEL:
        // Esc and the close box; after cancel-to-close there is nothing left to cancel.
        if (m_bCancelToClose)
            ApplyChanges(TRUE);
        else
            CancelSheet();
        return TRUE;
    case ID_APPLY_NOW:
        ApplyChanges(FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CPropertySheet::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == vorn::kPsmQuerySiblings)
    {
        // Asks in tab order, the sender included, and stops at the first answer that is not 0.
        for (CPropertyPage* p : m_pages)
            if (p->GetSafeHwnd())
                if (LRESULT r = p->SendMessage(msg, wParam, lParam))
                    return r;
        return 0;
    }
    // PageModified has done the work before the message was sent, so nothing is left to do here.
    if (msg == vorn::kPsmChanged || msg == vorn::kPsmUnchanged)
        return 0;
    return CDialog::DefWindowProc(msg, wParam, lParam);
}

void CPropertySheet::OnDestroy()
{
    // Page windows live inside m_stack, so they go first, through their own page objects. The null
    // pointers then tell AddPage, RemovePage and CreatePageWindow that there is no window.
    for (CPropertyPage* p : m_pages)
        p->DestroyWindow();
    m_tabBar = nullptr;
    m_stack = nullptr;
    CDialog::OnDestroy();
}
