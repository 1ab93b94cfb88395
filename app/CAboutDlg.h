// The About box, opened from the main dialog's system menu.
#pragma once

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* pParent = nullptr);

private:
    void Place(QWidget* pControl, int x, int y, int cx, int cy);
};
