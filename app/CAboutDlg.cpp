#include "app/CAboutDlg.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "app/CDialogUnits.h"
#include "app/resource.h"

namespace {

constexpr int DIALOG_WIDTH = 242;  // dialog units
constexpr int DIALOG_HEIGHT = 54;

QLabel* CreateText(QWidget* pParent, const QString& strText) {
    auto* pLabel = new QLabel(strText, pParent);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAccessibleName(strText);
    return pLabel;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent) {
    setObjectName(QStringLiteral("IDD_ABOUTBOX"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("About Pelto 7200 Signature Upload"));
    setFont(CDialogUnits::DialogFont());

    // A static icon shows the icon at its own size from the control's top left corner.
    auto* pIcon = new QLabel(this);
    pIcon->setObjectName(QStringLiteral("IDR_MAINFRAME"));
    const int nIcon = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    pIcon->setPixmap(QIcon(QStringLiteral(":/icons/nemra-32.xpm")).pixmap(nIcon, nIcon));
    pIcon->setAccessibleName(tr("Valve icon"));
    const QRect rcIcon = CDialogUnits(font()).ToPixels(11, 17, 21, 20);
    pIcon->setGeometry(QRect(rcIcon.topLeft(), QSize(nIcon, nIcon)));

    Place(CreateText(this, tr("Pelto 7200 Signature Upload, Version 1.0")), 40, 10, 139, 8);
    Place(CreateText(this, tr("(C) Kestrio Valve Diagnostics")), 40, 25, 119, 8);

    auto* pOk = new QPushButton(tr("OK"), this);
    pOk->setObjectName(QStringLiteral("IDOK"));
    pOk->setAccessibleName(pOk->text());
    pOk->setDefault(true);
    Place(pOk, 203, 7, 32, 14);
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(CDialogUnits(font()).ToPixels(DIALOG_WIDTH, DIALOG_HEIGHT));
}

void CAboutDlg::Place(QWidget* pControl, int x, int y, int cx, int cy) {
    pControl->setGeometry(CDialogUnits(font()).ToPixels(x, y, cx, cy));
}
