#include "CDialogRig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>

#include "CBenchBus.h"
#include "app/CDeviceListBox.h"

CDialogRig::CDialogRig()
    : m_pUpload(m_dlg.findChild<QPushButton*>(QStringLiteral("IDC_UPLOAD"))),
      m_pStatus(m_dlg.findChild<QLabel*>(QStringLiteral("IDC_STATUS"))) {
    m_paints.Watch(m_pStatus);
    m_paints.Watch(m_dlg.findChild<QProgressBar*>(QStringLiteral("IDC_PROGRESS")));
}

bool CDialogRig::Show() {
    m_dlg.show();
    QDeadlineTimer deadline(5000);
    while (m_dlg.windowHandle() == nullptr || !m_dlg.windowHandle()->isExposed()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Settle();
    return m_seam.TakeMessage().isEmpty();
}

bool CDialogRig::Select(int nSamples, const std::string& strFile) {
    auto* pList = m_dlg.findChild<CDeviceListBox*>(QStringLiteral("IDC_DEVICE_LIST"));
    const QString strPrefix = QString::fromStdString(CBenchBus::DeviceTag(nSamples) + " [");
    for (int i = 0; i < pList->count(); ++i) {
        if (pList->item(i)->text().startsWith(strPrefix)) {
            pList->setCurrentRow(i);
            m_dlg.findChild<QLineEdit*>(QStringLiteral("IDC_FILENAME"))
                ->setText(QString::fromStdString(strFile));
            Settle();
            return true;
        }
    }
    return false;
}

void CDialogRig::PressUpload() {
    m_pUpload->click();
}

QString CDialogRig::Outcome() {
    const QString strMessage = m_seam.TakeMessage();
    if (!strMessage.isEmpty()) {
        return strMessage;
    }
    if (m_pStatus->text() != QStringLiteral("Upload Complete.")) {
        return QStringLiteral("status line says: ") + m_pStatus->text();
    }
    return QString();
}

void CDialogRig::Settle() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents();
}
