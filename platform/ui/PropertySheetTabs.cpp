/*
 * Lays out, paints and hit-tests the tabs, wrapping them into rows. Compute turns a width into one
 * rectangle for each tab; Current caches the result for the widget's real width, and painting and
 * hit-testing both read it, so that a click lands on what is drawn. Input does not change the
 * selection: it calls the request handler, and the owner answers with SetCurrentIndex. Whatever
 * alters tab widths must set m_layoutWidth to -1, as the cache notices by itself just a new width
 * or selection.
 */
#include "PropertySheetTabs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

VornSheetTabs::VornSheetTabs(QWidget* parent) : QWidget(parent)
{
    // Focus comes by the Tab key, not by a click, so clicking a tab leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void VornSheetTabs::AddTab(const QString& text)
{
    m_texts.push_back(text);
    m_layoutWidth = -1;
    updateGeometry();
    update();
}

void VornSheetTabs::RemoveTab(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_texts.erase(m_texts.begin() + index);
    // The selection follows its tab: with 3 selected, removing 1 makes it 2. Removing the selected
    // tab leaves none (-1) and sends no request.
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
    m_layoutWidth = -1;
    updateGeometry();
    update();
}

QString VornSheetTabs::TabText(int index) const
{
    return index >= 0 && index < Count() ? m_texts[static_cast<size_t>(index)] : QString();
}

void VornSheetTabs::SetCurrentIndex(int index)
{
    // -1 is allowed and selects nothing. The request handler is not called, so the sheet can call
    // this from its own page switch without a loop. The height stays valid, as the number of rows
    // does not depend on the selection.
    if (index < -1 || index >= Count() || index == m_current)
        return;
    m_current = index;
    update();
}

int VornSheetTabs::RowHeight() const
{
    return fontMetrics().height() + 10;
}

QSize VornSheetTabs::TabSize(int index) const
{
    QString text = m_texts[static_cast<size_t>(index)];
    // The mnemonic mark is not drawn as a character, so it must not add to the width.
    text.remove('&');
    return QSize(fontMetrics().horizontalAdvance(text) + 24, RowHeight());
}

// For example, tabs of 60, 50 and 70 in a width of 120 make rows {60, 50} and {70}. With the first
// tab selected its row goes to the bottom, widened to 65 and 55, and the other tab fills the top
// row with 120.
VornSheetTabs::Layout VornSheetTabs::Compute(int width) const
{
    Layout out;
    const int n = Count();
    out.rects.resize(static_cast<size_t>(n));
    if (n == 0)
        return out;
    width = std::max(width, 1);
    // Greedy rows of whole tabs.
    std::vector<std::vector<int>> rows(1);
    int used = 0;
    for (int i = 0; i < n; ++i)
    {
        int w = TabSize(i).width();
        // The check on used lets a tab wider than the whole width have a row of its own without an
        // empty row before it.
        if (used > 0 && used + w > width)
        {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += w;
    }
    out.rows = static_cast<int>(rows.size());
    // The selected tab's row goes next to the page (the bottom row); the rows keep their cyclic
    // order.
    int selectedRow = 0;
    // With no selection the first row counts as the selected one.
    for (int r = 0; r < out.rows; ++r)
        if (std::find(rows[r].begin(), rows[r].end(), m_current) != rows[r].end())
            selectedRow = r;
    const int h = RowHeight();
    for (int r = 0; r < out.rows; ++r)
    {
        // With 3 rows and row 1 selected, rows 0, 1, 2 get slots 1, 2, 0. Adding twice the row
        // count keeps the dividend from going negative.
        int slot = (r - selectedRow - 1 + 2 * out.rows) % out.rows; // selected row -> last slot
        int total = 0;
        for (int i : rows[r])
            total += TabSize(i).width();
        // A single row keeps its natural widths.
        int extra = out.rows > 1 ? std::max(0, width - total) : 0;
        int x = 0;
        int count = static_cast<int>(rows[r].size());
        for (int k = 0; k < count; ++k)
        {
            int i = rows[r][k];
            // The remainder goes to the first tabs, one pixel apiece, so the row ends exactly at
            // the width: 11 spare pixels over 3 tabs add 4, 4 and 3.
            int w = TabSize(i).width() + extra / count + (k < extra % count ? 1 : 0);
            out.rects[static_cast<size_t>(i)] = QRect(x, slot * h, w, h);
            x += w;
        }
    }
    return out;
}

const VornSheetTabs::Layout& VornSheetTabs::Current() const
{
    if (m_layoutWidth != width() || m_layoutCurrent != m_current)
    {
        m_layout = Compute(width());
        m_layoutWidth = width();
        m_layoutCurrent = m_current;
    }
    return m_layout;
}

int VornSheetTabs::RowCount() const
{
    return Current().rows;
}

QRect VornSheetTabs::TabRect(int index) const
{
    return index >= 0 && index < Count() ? Current().rects[static_cast<size_t>(index)] : QRect();
}

int VornSheetTabs::TabAt(const QPoint& p) const
{
    for (int i = 0; i < Count(); ++i)
        if (TabRect(i).contains(p))
            return i;
    return -1;
}

int VornSheetTabs::heightForWidth(int width) const
{
    // Computed afresh, since the width asked about need not be the widget's own. An empty bar
    // still keeps the height of one row.
    return std::max(1, Compute(width).rows) * RowHeight() + 2;
}

void VornSheetTabs::SetPreferredWidth(int width)
{
    m_preferredWidth = width;
    updateGeometry();
}

QSize VornSheetTabs::sizeHint() const
{
    // The pages decide the sheet's width; the tabs wrap to it.
    QSize min = minimumSizeHint();
    int w = std::max(min.width(), m_preferredWidth);
    return QSize(w, heightForWidth(w));
}

QSize VornSheetTabs::minimumSizeHint() const
{
    // The widest single tab sets the minimum; the height is that of the rows at the preferred
    // width when that is larger.
    int w = 0;
    for (int i = 0; i < Count(); ++i)
        w = std::max(w, TabSize(i).width());
    return QSize(w, heightForWidth(std::max(w, m_preferredWidth)));
}

void VornSheetTabs::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
    {
        // A new font changes the tab widths while the widget's width may stay the same, so the
        // cache has to be dropped by hand.
        m_layoutWidth = -1;
        updateGeometry();
    }
    QWidget::changeEvent(e);
}

void VornSheetTabs::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    const Layout& l = Current();
    for (int pass = 0; pass < 2; ++pass) // the selected tab is drawn last, over its neighbours
        for (int i = 0; i < Count(); ++i)
        {
            bool selected = i == m_current;
            if (selected != (pass == 1))
                continue;
            QStyleOptionTab opt;
            opt.initFrom(this);
            opt.shape = QTabBar::RoundedNorth;
            opt.rect = l.rects[static_cast<size_t>(i)];
            opt.text = m_texts[static_cast<size_t>(i)];
            opt.row = opt.rect.top() / RowHeight();
            opt.position = QStyleOptionTab::Middle;
            if (selected)
                opt.state |= QStyle::State_Selected;
            // initFrom gives the widget's focus state to each tab's option; just the selected tab
            // may keep it.
            if (!selected || !hasFocus())
                opt.state &= ~QStyle::State_HasFocus;
            p.drawControl(QStyle::CE_TabBarTab, opt);
        }
}

void VornSheetTabs::mousePressEvent(QMouseEvent* e)
{
    int i = TabAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && i >= 0 && m_request)
        m_request(i);
}

void VornSheetTabs::keyPressEvent(QKeyEvent* e)
{
    // The arrows do not wrap; at either end the key goes on to the base class. With nothing
    // selected, Right asks for tab 0.
    if (e->key() == Qt::Key_Left && m_current > 0 && m_request)
        m_request(m_current - 1);
    else if (e->key() == Qt::Key_Right && m_current + 1 < Count() && m_request)
        m_request(m_current + 1);
    else
        QWidget::keyPressEvent(e);
}
