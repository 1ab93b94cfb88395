#include "app/CAboutDlg.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "app/CDialogUnits.h"
#include "shell/DialogTemplates.h"

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent) {
    setObjectName(QStringLiteral("IDD_ABOUTBOX"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr(g_aboutDialog.pszCaption));
    setFont(CDialogUnits::DialogFont());
    for (const SControlTemplate& control : g_aboutDialog)
        CreateControl(control);
    setFixedSize(CDialogUnits(font()).ToPixels(g_aboutDialog.cx, g_aboutDialog.cy));
}

void CAboutDlg::CreateControl(const SControlTemplate& control) {
    const QString strText = tr(control.pszText);
    switch (control.eKind) {
        case EControlKind::ICON:
            CreateIcon(control);
            break;
        case EControlKind::DEFAULT_BUTTON: {
            auto* pButton = new QPushButton(strText, this);
            pButton->setObjectName(QString::fromLatin1(control.pszName));
            pButton->setAccessibleName(strText);
            pButton->setDefault(true);
            Place(pButton, control);
            connect(pButton, &QPushButton::clicked, this, &QDialog::accept);
            break;
        }
        default: {
            auto* pLabel = new QLabel(strText, this);
            pLabel->setTextFormat(Qt::PlainText);
            pLabel->setAccessibleName(strText);
            Place(pLabel, control);
            break;
        }
    }
}

// A static icon shows the icon at its own size from the control's top left corner.
void CAboutDlg::CreateIcon(const SControlTemplate& control) {
    auto* pIcon = new QLabel(this);
    pIcon->setObjectName(QStringLiteral("IDR_MAINFRAME"));
    const int nIcon = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    pIcon->setPixmap(QIcon(QStringLiteral(":/icons/nemra-32.xpm")).pixmap(nIcon, nIcon));
    pIcon->setAccessibleName(tr("Valve icon"));
    const QRect rcIcon =
        CDialogUnits(font()).ToPixels(control.x, control.y, control.cx, control.cy);
    pIcon->setGeometry(QRect(rcIcon.topLeft(), QSize(nIcon, nIcon)));
}

void CAboutDlg::Place(QWidget* pControl, const SControlTemplate& control) {
    pControl->setGeometry(
        CDialogUnits(font()).ToPixels(control.x, control.y, control.cx, control.cy));
}
