// The About box, opened from the main dialog's system menu.
#pragma once

#include <QDialog>

struct SControlTemplate;

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* pParent = nullptr);

private:
    void CreateControl(const SControlTemplate& control);
    void CreateIcon(const SControlTemplate& control);
    void Place(QWidget* pControl, const SControlTemplate& control);
};
