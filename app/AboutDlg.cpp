/*
 * Builds the About box in code and fills two of its labels with version texts. The two setters
 * store formatted strings and touch no control; DoDataExchange copies them into the labels when
 * data goes to the screen, so both setters have to run before the dialog is shown, as
 * CVornEditApp::OnAppAbout does. The object names of the labels carry the same numbers that
 * SetDlgItemText uses.
 */
#include "AboutDlg.h"

#include "MessageBox.h"
#include "Resources.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg() : CDialog(100)
{
    SetLayout(
        [](QWidget* w)
        {
            w->setWindowTitle(QString::fromUtf8("关于 VornEdit"));
            auto* grid = new QGridLayout(w);
            auto* icon = new QLabel(w);
            icon->setObjectName(QStringLiteral("IDC_128"));
            std::string_view png = vorn::res::Find("icons/vornedit-64.png");
            QPixmap pm;
            // If the resource is missing or does not decode, the label keeps no picture and the
            // rest of the box is still built.
            if (!png.empty() && pm.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                                static_cast<uint>(png.size()), "PNG"))
                icon->setPixmap(pm);
            // Spans rows 0 to 2, beside the three text lines; the button in row 3 falls below it.
            grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
            auto* editor = new QLabel(w);
            editor->setObjectName(QStringLiteral("IDC_1817"));
            grid->addWidget(editor, 0, 1);
            auto* file = new QLabel(w);
            file->setObjectName(QStringLiteral("IDC_1718"));
            grid->addWidget(file, 1, 1);
            auto* line = new QLabel(QString::fromUtf8("Vorn: Zarrow 的剧情与规则编辑器"), w);
            grid->addWidget(line, 2, 1);
            auto* ok = new QPushButton(QString::fromUtf8("确定"), w);
            ok->setObjectName(QStringLiteral("IDOK"));
            ok->setDefault(true);
            grid->addWidget(ok, 3, 1, Qt::AlignRight);
        });
}

void CAboutDlg::SetEditorVersion(int major, int minor)
{
    m_strEditorVersion = vorn::FormatPrintfId(139, {major, minor});
}

void CAboutDlg::SetFileVersion(int major, int minor)
{
    m_strFileVersion = vorn::FormatPrintfId(130, {major, minor});
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The texts are the program's own (UTF-8), not scenario text: they are only shown.
    if (!pDX->m_bSaveAndValidate)
    {
        SetDlgItemText(1718, m_strFileVersion);
        SetDlgItemText(1817, m_strEditorVersion);
    }
}
