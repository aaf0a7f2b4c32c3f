#pragma once
// The tabs of a property sheet: as many rows as the width needs, so that every caption shows
// (seventeen rules pages fit any sheet). Rows that wrap are stretched to the full width, and
// the row of the selected tab is the one next to the page, as in the system's sheets. The
// tabs change only through the sheet: a click or an arrow key asks, the sheet decides.
#include <QWidget>

#include <functional>
#include <vector>

class VornSheetTabs : public QWidget
{
public:
    explicit VornSheetTabs(QWidget* parent = nullptr);

    // Called with the tab the user asks for.
    void SetRequestHandler(std::function<void(int)> fn) { m_request = std::move(fn); }

    void AddTab(const QString& text);
    void RemoveTab(int index);
    int Count() const { return static_cast<int>(m_texts.size()); }
    QString TabText(int index) const;
    void SetCurrentIndex(int index);
    int CurrentIndex() const { return m_current; }

    // Geometry for the present width.
    int RowCount() const;
    QRect TabRect(int index) const;
    int TabAt(const QPoint& p) const;

    // The width the tabs are laid out for before the sheet has its size (the page width).
    void SetPreferredWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent*) override { m_layoutWidth = -1; }
    void changeEvent(QEvent* e) override;

private:
    struct Layout
    {
        std::vector<QRect> rects;
        int rows = 0;
    };
    QSize TabSize(int index) const;
    Layout Compute(int width) const;
    const Layout& Current() const;
    int RowHeight() const;

    std::vector<QString> m_texts;
    int m_current = -1;
    int m_preferredWidth = 0;
    std::function<void(int)> m_request;
    mutable Layout m_layout;
    mutable int m_layoutWidth = -1;
    mutable int m_layoutCurrent = -2;
};
