#include "app/CFileChooser.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

CFileChooser::CFileChooser(QWidget* pParent) : QFileDialog(pParent) {
    setWindowTitle(tr("Open"));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    // Native "Open" choosers refuse a file that does not exist yet, and the native save
    // chooser would call the action "Save"; Qt's own chooser does neither.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setNameFilters({tr("Data Files (*.sig)"), tr("All Files (*.*)")});
}

void CFileChooser::accept() {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
        const QFileInfo info(files.first());
        if (!info.isDir() && !info.absoluteDir().exists()) {
            ReportMissingFolder(files.first());
            return;
        }
    }
    QFileDialog::accept();
}

void CFileChooser::ReportMissingFolder(const QString& strPath) {
    QMessageBox::warning(this, windowTitle(),
                         tr("%1\nPath does not exist.\nCheck the path and try again.")
                             .arg(QDir::toNativeSeparators(strPath)));
}
