// The program's working window: pick a device and an output file, then upload the signature.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "app/CRepaintPacer.h"
#include "app/CSystemMenu.h"
#include "fieldbus/CFieldbusSession.h"
#include "upload/CUploadWindow.h"
#include "upload/SUploadRequest.h"

class CDeviceListBox;
class CPromptSeam;
struct SControlTemplate;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CSignatureUploadDlg : public QDialog, public CUploadWindow {
    Q_OBJECT

public:
    // pSeam answers the boxes and the chooser, pClock tells the time; none means the real ones.
    explicit CSignatureUploadDlg(QWidget* pParent = nullptr, CPromptSeam* pSeam = nullptr,
                                 const CClock* pClock = nullptr);
    ~CSignatureUploadDlg() override;

    // The window's first showing initialises it, before it appears.
    void setVisible(bool bVisible) override;
    void reject() override;

    // What the Upload command needs from its window.
    void MessageBox(const std::string& strText) override;
    bool AskOkCancel(const std::string& strText) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void ShowStatus(bool bShow) override;
    void SetStatusText(const std::string& strText) override;
    void ShowProgress(bool bShow) override;
    void SetProgressRange(int nMax) override;
    void SetProgressPos(int nPos) override;

    // What the Upload command is given: the file name from the edit box, pulled into the
    // dialog's field first, and the selected device line.
    SUploadRequest PullRequest();
    std::string PullFileName();
    std::optional<std::string> SelectedDeviceLine();

    // True when the command was handled here.
    bool OnSysCommand(unsigned nId, qintptr lParam);
    const QIcon& OnQueryDragIcon() const;

public slots:
    void OnRefresh();
    void OnBrowse();
    void OnUpload();

protected:
    bool OnInitDialog();
    void DoDataExchange(bool bSaveAndValidate);
    void OnCancel();
    void OnPaint(QPaintEvent* pEvent);

    void paintEvent(QPaintEvent* pEvent) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* pMessage, qintptr* plResult) override;
#else
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
#endif

private:
    void CreateControls();
    QWidget* CreateControl(const SControlTemplate& control);
    QPushButton* CreateButton(const SControlTemplate& control, const QString& strText);
    static QString AccessibleName(const SControlTemplate& control);
    void ShowNow(QWidget* pControl, CRepaintPacer& pacer, bool bShow);
    void FlushPaints();
    // Where OnPaint draws the icon of a minimised window.
    static QPoint IconOrigin(const QSize& client, const QSize& icon);

    QProgressBar* m_progress = nullptr;
    CDeviceListBox* m_deviceList = nullptr;
    QString m_strFile;
    const CClock& m_clock;
    CFieldbusSession m_session;
    QIcon m_hIcon;

    std::unique_ptr<CPromptSeam> m_pOwnSeam;
    CPromptSeam* m_pSeam;
    CSystemMenu m_sysMenu;
    QPushButton* m_pUpload = nullptr;
    QLineEdit* m_pFileName = nullptr;
    QLabel* m_pStatus = nullptr;
    std::unique_ptr<CRepaintPacer> m_pStatusPacer;
    std::unique_ptr<CRepaintPacer> m_pProgressPacer;
    bool m_bInitialised = false;
};
