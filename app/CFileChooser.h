// The "Open"-style chooser for the output file: the file need not exist, its folder must.
#pragma once

#include <QFileDialog>

class CFileChooser : public QFileDialog {
    Q_OBJECT

public:
    explicit CFileChooser(QWidget* pParent);

    static QString AllFilesFilter();

public slots:
    void accept() override;

private:
    void ReportMissingFolder(const QString& strPath);
    void ShowEveryFileForAllFiles(const QString& strFilter);
};
