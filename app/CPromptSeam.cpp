#include "app/CPromptSeam.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QRect>
#include <QStringList>

#include "app/CFileChooser.h"

void CPromptSeam::ShowMessage(QWidget* pOwner, const QString& strText) {
    RunBox(pOwner, strText, false);
}

bool CPromptSeam::AskOkCancel(QWidget* pOwner, const QString& strText) {
    return RunBox(pOwner, strText, true) == QMessageBox::Ok;
}

std::optional<QString> CPromptSeam::ChooseFile(QWidget* pOwner) {
    CFileChooser chooser(pOwner);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(chooser.selectedFiles().first());
}

int CPromptSeam::RunBox(QWidget* pOwner, const QString& strText, bool bQuestion) {
    QMessageBox box(pOwner);
    box.setWindowTitle(QApplication::applicationName());
    box.setTextFormat(Qt::PlainText);
    box.setText(strText);
    if (bQuestion) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // The wait cursor of a running command would otherwise sit over the box's buttons.
    const bool bWaiting = QApplication::overrideCursor() != nullptr;
    if (bWaiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int nResult = box.exec();
    if (bWaiting)
        QApplication::restoreOverrideCursor();
    RepaintUnder(pOwner, box.frameGeometry());
    return nResult;
}

// The command that asked usually goes on without returning to the event loop; without a
// compositor the closed box would stay on screen over the dialog until the command ends.
void CPromptSeam::RepaintUnder(QWidget* pOwner, const QRect& boxFrame) {
    if (pOwner == nullptr || !pOwner->isVisible())
        return;
    const QRect covered =
        QRect(pOwner->mapFromGlobal(boxFrame.topLeft()), boxFrame.size()) & pOwner->rect();
    if (covered.isEmpty())
        return;
    pOwner->repaint(covered);
    // A list's viewport is not painted with its parent's region, so each control is asked too.
    for (QWidget* pChild : pOwner->findChildren<QWidget*>()) {
        if (!pChild->isVisible())
            continue;
        const QRect inChild =
            QRect(pChild->mapFrom(pOwner, covered.topLeft()), covered.size()) & pChild->rect();
        if (!inChild.isEmpty())
            pChild->repaint(inChild);
    }
}
