#include "app/CSignatureUploadDlg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include "app/CAboutDlg.h"
#include "app/CDeviceListBox.h"
#include "app/CDialogUnits.h"
#include "app/CLocal8Bit.h"
#include "app/CPromptSeam.h"
#include "app/CStringTable.h"
#include "app/resource.h"
#include "upload/CRefreshCommand.h"
#include "upload/CUploadCommand.h"

namespace {

constexpr int DIALOG_WIDTH = 308;  // dialog units
constexpr int DIALOG_HEIGHT = 212;

QIcon LoadMainIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/nemra-32.xpm"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/nemra-16.xpm"), QSize(16, 16));
    return icon;
}

}  // namespace

CSignatureUploadDlg::CSignatureUploadDlg(QWidget* pParent, CPromptSeam* pSeam)
    : QDialog(pParent),
      m_session(*this),
      m_hIcon(LoadMainIcon()),
      m_pOwnSeam(pSeam == nullptr ? std::make_unique<CPromptSeam>() : nullptr),
      m_pSeam(pSeam == nullptr ? m_pOwnSeam.get() : pSeam),
      m_sysMenu(this, [this](unsigned nId) { OnSysCommand(nId, 0); }) {
    setObjectName(QStringLiteral("IDD_MAIN_DIALOG"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Pelto 7200 Signature Upload - Kestrio Valve Diagnostics"));
    setFont(CDialogUnits::DialogFont());
    CreateControls();
    setFixedSize(CDialogUnits(font()).ToPixels(DIALOG_WIDTH, DIALOG_HEIGHT));
}

CSignatureUploadDlg::~CSignatureUploadDlg() = default;

void CSignatureUploadDlg::CreateControls() {
    // Creation order is the template order, which is also the tab order.
    m_pUpload = CreateButton(IDC_UPLOAD, "IDC_UPLOAD", tr("Upload"), 88, 150, 50, 14);
    m_pUpload->setDefault(true);
    CreateButton(IDCANCEL, "IDCANCEL", tr("Cancel"), 165, 150, 50, 14);
    CreateGroup(tr("Select Device"), 7, 7, 294, 82);
    CreateButton(IDC_REFRESH, "IDC_REFRESH", tr("Refresh"), 242, 26, 50, 14);
    CreateGroup(tr("Output File"), 7, 98, 294, 40);

    m_pFileName = new QLineEdit(this);
    m_pFileName->setObjectName(QStringLiteral("IDC_FILENAME"));
    m_pFileName->setAccessibleName(tr("Output File"));
    Place(m_pFileName, 15, 114, 214, 14);

    CreateButton(IDC_BROWSE, "IDC_BROWSE", tr("Browse ..."), 241, 114, 50, 14);

    m_pStatus = new QLabel(tr("Status"), this);
    m_pStatus->setObjectName(QStringLiteral("IDC_STATUS"));
    m_pStatus->setTextFormat(Qt::PlainText);
    m_pStatus->setAccessibleName(m_pStatus->text());
    Place(m_pStatus, 17, 173, 168, 8);

    m_deviceList = new CDeviceListBox(this);
    m_deviceList->setObjectName(QStringLiteral("IDC_DEVICE_LIST"));
    m_deviceList->setAccessibleName(tr("Select Device"));
    Place(m_deviceList, 14, 23, 221, 54);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("IDC_PROGRESS"));
    m_progress->setAccessibleName(tr("Progress"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    Place(m_progress, 17, 183, 272, 12);
    m_pStatusPacer = std::make_unique<CRepaintPacer>(m_pStatus);
    m_pProgressPacer = std::make_unique<CRepaintPacer>(m_progress);

    const QList<QWidget*> tabOrder = {m_pUpload,
                                      findChild<QPushButton*>(QStringLiteral("IDCANCEL")),
                                      findChild<QPushButton*>(QStringLiteral("IDC_REFRESH")),
                                      m_pFileName,
                                      findChild<QPushButton*>(QStringLiteral("IDC_BROWSE")),
                                      m_deviceList};
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

QPushButton* CSignatureUploadDlg::CreateButton(int nId, const char* pszName, const QString& strText,
                                               int x, int y, int cx, int cy) {
    auto* pButton = new QPushButton(strText, this);
    pButton->setObjectName(QString::fromLatin1(pszName));
    pButton->setAccessibleName(strText);
    pButton->setAutoDefault(true);  // Enter presses the focused button, as on Windows
    Place(pButton, x, y, cx, cy);
    switch (nId) {
        case IDC_UPLOAD:
            connect(pButton, &QPushButton::clicked, this, &CSignatureUploadDlg::OnUpload);
            break;
        case IDCANCEL:
            connect(pButton, &QPushButton::clicked, this, &CSignatureUploadDlg::OnCancel);
            break;
        case IDC_REFRESH:
            connect(pButton, &QPushButton::clicked, this, &CSignatureUploadDlg::OnRefresh);
            break;
        case IDC_BROWSE:
            connect(pButton, &QPushButton::clicked, this, &CSignatureUploadDlg::OnBrowse);
            break;
        default:
            break;
    }
    return pButton;
}

QGroupBox* CSignatureUploadDlg::CreateGroup(const QString& strText, int x, int y, int cx, int cy) {
    auto* pGroup = new QGroupBox(strText, this);
    pGroup->setAccessibleName(strText);
    Place(pGroup, x, y, cx, cy);
    return pGroup;
}

void CSignatureUploadDlg::Place(QWidget* pControl, int x, int y, int cx, int cy) {
    pControl->setGeometry(CDialogUnits(font()).ToPixels(x, y, cx, cy));
}

void CSignatureUploadDlg::setVisible(bool bVisible) {
    if (bVisible && !m_bInitialised) {
        m_bInitialised = true;
        if (OnInitDialog())
            m_pUpload->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(bVisible);
}

bool CSignatureUploadDlg::OnInitDialog() {
    DoDataExchange(false);

    const QString strAboutMenu = CStringTable::Load(IDS_ABOUTBOX);
    if (m_sysMenu.Exists() && !strAboutMenu.isEmpty()) {
        m_sysMenu.AppendSeparator();
        m_sysMenu.AppendItem(IDM_ABOUTBOX, strAboutMenu);
    }

    setWindowIcon(m_hIcon);

    m_pStatus->hide();
    m_progress->hide();

    OnRefresh();
    return true;
}

void CSignatureUploadDlg::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate)
        m_strFile = m_pFileName->text();
    else
        m_pFileName->setText(m_strFile);
}

void CSignatureUploadDlg::OnRefresh() {
    CRefreshCommand(m_session, *this).Run(*m_deviceList, [this] { DoDataExchange(false); });
}

void CSignatureUploadDlg::OnBrowse() {
    const std::optional<QString> strChosen = m_pSeam->ChooseFile(this);
    if (!strChosen)
        return;
    m_strFile = *strChosen;
    DoDataExchange(false);
}

void CSignatureUploadDlg::OnUpload() {
    CUploadCommand(m_session, *this).Run(PullRequest());
    FlushPaints();
}

bool CSignatureUploadDlg::OnSysCommand(unsigned nId, qintptr lParam) {
    Q_UNUSED(lParam);
    if ((nId & 0xFFF0) != IDM_ABOUTBOX)
        return false;
    CAboutDlg dlgAbout(this);
    dlgAbout.exec();
    return true;
}

void CSignatureUploadDlg::reject() {
    OnCancel();
}

void CSignatureUploadDlg::OnCancel() {
    QDialog::reject();
}

const QIcon& CSignatureUploadDlg::OnQueryDragIcon() const {
    return m_hIcon;
}

QPoint CSignatureUploadDlg::IconOrigin(const QSize& client, const QSize& icon) {
    return QPoint((client.width() - icon.width() + 1) / 2,
                  (client.height() - icon.height() + 1) / 2);
}

void CSignatureUploadDlg::paintEvent(QPaintEvent* pEvent) {
    OnPaint(pEvent);
}

void CSignatureUploadDlg::OnPaint(QPaintEvent* pEvent) {
    if (!isMinimized()) {
        QDialog::paintEvent(pEvent);
        return;
    }
    // Most window systems show their own icon for a minimised window and send no paint;
    // where one does paint, draw the icon centred as the taskbar would expect.
    QPainter dc(this);
    dc.fillRect(rect(), palette().window());
    const int nIcon = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    const QSize icon(nIcon, nIcon);
    m_hIcon.paint(&dc, QRect(IconOrigin(size(), icon), icon));
}

#ifdef Q_OS_WIN
bool CSignatureUploadDlg::nativeEvent(const QByteArray& eventType, void* pMessage,
                                      qintptr* plResult) {
    unsigned nId = 0;
    qintptr lParam = 0;
    if (CSystemMenu::IsSysCommand(pMessage, &nId, &lParam) && OnSysCommand(nId, lParam)) {
        *plResult = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, pMessage, plResult);
}
#else
void CSignatureUploadDlg::contextMenuEvent(QContextMenuEvent* pEvent) {
    if (const unsigned nId = m_sysMenu.Popup(pEvent->globalPos()))
        OnSysCommand(nId, 0);
}
#endif

void CSignatureUploadDlg::MessageBox(const std::string& strText) {
    FlushPaints();
    m_pSeam->ShowMessage(this, CLocal8Bit::ToQString(strText));
}

bool CSignatureUploadDlg::AskOkCancel(const std::string& strText) {
    FlushPaints();
    return m_pSeam->AskOkCancel(this, CLocal8Bit::ToQString(strText));
}

void CSignatureUploadDlg::BeginWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CSignatureUploadDlg::EndWaitCursor() {
    QApplication::restoreOverrideCursor();
}

SUploadRequest CSignatureUploadDlg::PullRequest() {
    SUploadRequest request;
    request.strFile = PullFileName();
    request.deviceLine = SelectedDeviceLine();
    request.nDeviceIndex = m_deviceList->SelectedRow();
    return request;
}

std::string CSignatureUploadDlg::PullFileName() {
    DoDataExchange(true);
    return CLocal8Bit::FromQString(m_strFile);
}

std::optional<std::string> CSignatureUploadDlg::SelectedDeviceLine() {
    return m_deviceList->SelectedLine();
}

// The upload runs without returning to the event loop, so the two controls that follow it are
// painted here rather than at the next loop turn: at once, but paced, and whatever each last
// took is on screen before a box, before it is hidden and before the loop comes back.
void CSignatureUploadDlg::ShowStatus(bool bShow) {
    ShowNow(m_pStatus, *m_pStatusPacer, bShow);
}

void CSignatureUploadDlg::SetStatusText(const std::string& strText) {
    const QString strShown = CLocal8Bit::ToQString(strText);
    m_pStatusPacer->Change([&] {
        m_pStatus->setText(strShown);
        m_pStatus->setAccessibleName(strShown);
    });
}

void CSignatureUploadDlg::ShowProgress(bool bShow) {
    if (bShow && m_progress->isHidden())
        m_progress->reset();  // a new run starts empty, not where the last one ended
    ShowNow(m_progress, *m_pProgressPacer, bShow);
}

void CSignatureUploadDlg::SetProgressRange(int nMax) {
    // An empty range would turn Qt's bar into a moving busy indicator; keep it an empty bar.
    m_pProgressPacer->Change([&] { m_progress->setRange(0, nMax > 0 ? nMax : 1); });
}

void CSignatureUploadDlg::SetProgressPos(int nPos) {
    m_pProgressPacer->Change([&] { m_progress->setValue(nPos); });
}

void CSignatureUploadDlg::ShowNow(QWidget* pControl, CRepaintPacer& pacer, bool bShow) {
    if (bShow) {
        pacer.Change([=] { pControl->show(); });
        return;
    }
    pacer.Flush();  // its last state shows before it goes
    pControl->hide();
    if (isVisible())
        repaint(pControl->geometry());  // uncover what the control hid
}

void CSignatureUploadDlg::FlushPaints() {
    m_pStatusPacer->Flush();
    m_pProgressPacer->Flush();
}
