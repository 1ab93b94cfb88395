#include "app/CFileChooser.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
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
    setNameFilters({tr("Data Files (*.sig)"), AllFilesFilter()});
    // Connected after the chooser's own handler, so this runs once it has set the filter.
    connect(this, &QFileDialog::filterSelected, this, &CFileChooser::ShowEveryFileForAllFiles);
}

QString CFileChooser::AllFilesFilter() {
    return tr("All Files (*.*)");
}

// "*.*" is every file to a Windows user; to Qt it is only the names with a dot in them.
void CFileChooser::ShowEveryFileForAllFiles(const QString& strFilter) {
    auto* pModel = findChild<QFileSystemModel*>();
    if (strFilter == AllFilesFilter() && pModel != nullptr)
        pModel->setNameFilters({QStringLiteral("*")});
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
