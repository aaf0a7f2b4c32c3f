/*
 * Shows a start-up picture in a frameless window and takes it down again without destroying it
 * inside an input handler. The picture comes from the resources or, failing that, is painted here.
 * Close hides the window at once and leaves the destruction to a timer, with m_bClosing marking
 * the time between.
 */
#include "SplashDlg.h"

#include "Resources.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
QPixmap SplashPicture()
{
    QPixmap pm;
    std::string_view png = vorn::res::Find("bitmaps/splash174.png");
    if (!png.empty() &&
        pm.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<uint>(png.size()), "PNG"))
        return pm;
    // 354 x 246 dialog units at the usual 1.5 pixels per unit.
    pm = QPixmap(531, 369);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(24, 52, 88));
    g.setColorAt(1, QColor(70, 120, 70));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(40);
    f.setBold(true);
    p.setFont(f);
    // Cutting 60 pixels off the bottom lifts the centred text by 30; the second text is lowered by
    // 30 in the same way.
    p.drawText(pm.rect().adjusted(0, 0, 0, -60), Qt::AlignCenter, QStringLiteral("VornEdit"));
    f.setPixelSize(18);
    f.setBold(false);
    p.setFont(f);
    p.drawText(pm.rect().adjusted(0, 60, 0, 0), Qt::AlignCenter, QStringLiteral("Zarrow"));
    return pm;
}
} // namespace

CSplashDlg::CSplashDlg() : CDialog(174)
{
    SetLayout(
        [](QWidget* w)
        {
            auto* layout = new QVBoxLayout(w);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* picture = new QLabel(w);
            picture->setObjectName(QStringLiteral("IDC_174"));
            picture->setPixmap(SplashPicture());
            layout->addWidget(picture);
        });
}

BOOL CSplashDlg::Create(CWnd* parent)
{
    m_bClosing = false;
    if (!CDialog::Create(174, parent))
        return FALSE;
    // Qt hides a widget whose window flags change, so the caller shows the window after Create.
    if (QWidget* w = GetSafeHwnd())
        w->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    return TRUE;
}

BOOL CSplashDlg::OnInitDialog()
{
    BOOL r = CDialog::OnInitDialog();
    CenterWindow();
    return r;
}

void CSplashDlg::Close()
{
    QWidget* w = GetSafeHwnd();
    if (!w || m_bClosing)
        return;
    m_bClosing = true;
    w->hide();
    // With w as context the call is dropped if the widget is destroyed first; Create then resets
    // m_bClosing.
    QTimer::singleShot(0, w,
                       [this]
                       {
                           DestroyWindow();
                           m_bClosing = false;
                       });
}
