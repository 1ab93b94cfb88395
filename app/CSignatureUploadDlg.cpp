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
#include "platform/CSystemClock.h"
#include "shell/DialogTemplates.h"
#include "upload/CRefreshCommand.h"
#include "upload/CUploadCommand.h"

namespace {

QIcon LoadMainIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/nemra-32.xpm"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/nemra-16.xpm"), QSize(16, 16));
    return icon;
}

}  // namespace

CSignatureUploadDlg::CSignatureUploadDlg(QWidget* pParent, CPromptSeam* pSeam, const CClock* pClock)
    : QDialog(pParent),
      m_clock(pClock == nullptr ? CSystemClock::Instance() : *pClock),
      m_session(*this),
      m_hIcon(LoadMainIcon()),
      m_pOwnSeam(pSeam == nullptr ? std::make_unique<CPromptSeam>() : nullptr),
      m_pSeam(pSeam == nullptr ? m_pOwnSeam.get() : pSeam),
      m_sysMenu(this, [this](unsigned nId) { OnSysCommand(nId, 0); }) {
    setObjectName(QStringLiteral("IDD_MAIN_DIALOG"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr(g_mainDialog.pszCaption));
    setFont(CDialogUnits::DialogFont());
    CreateControls();
    setFixedSize(CDialogUnits(font()).ToPixels(g_mainDialog.cx, g_mainDialog.cy));
}

CSignatureUploadDlg::~CSignatureUploadDlg() = default;

void CSignatureUploadDlg::CreateControls() {
    // Creation order is the template order, which is also the tab order.
    QList<QWidget*> tabOrder;
    for (const SControlTemplate& control : g_mainDialog) {
        QWidget* pControl = CreateControl(control);
        pControl->setGeometry(
            CDialogUnits(font()).ToPixels(control.x, control.y, control.cx, control.cy));
        if (pControl->focusPolicy() & Qt::TabFocus)
            tabOrder << pControl;
    }
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    m_pStatusPacer = std::make_unique<CRepaintPacer>(m_pStatus, m_clock);
    m_pProgressPacer = std::make_unique<CRepaintPacer>(m_progress, m_clock);
}

QWidget* CSignatureUploadDlg::CreateControl(const SControlTemplate& control) {
    const QString strText = tr(control.pszText);
    QWidget* pControl = nullptr;
    switch (control.eKind) {
        case EControlKind::DEFAULT_BUTTON:
        case EControlKind::BUTTON:
            pControl = CreateButton(control, strText);
            break;
        case EControlKind::GROUP_BOX:
            pControl = new QGroupBox(strText, this);
            break;
        case EControlKind::EDIT:
            pControl = m_pFileName = new QLineEdit(this);
            break;
        case EControlKind::LIST:
            pControl = m_deviceList = new CDeviceListBox(this);
            break;
        case EControlKind::PROGRESS:
            m_progress = new QProgressBar(this);
            m_progress->setTextVisible(false);
            m_progress->setRange(0, 100);
            m_progress->setValue(0);
            pControl = m_progress;
            break;
        default:
            pControl = m_pStatus = new QLabel(strText, this);
            m_pStatus->setTextFormat(Qt::PlainText);
            break;
    }
    if (control.nId != IDC_STATIC)
        pControl->setObjectName(QString::fromLatin1(control.pszName));
    pControl->setAccessibleName(AccessibleName(control));
    return pControl;
}

// A control without a text of its own is named by the group box around it.
QString CSignatureUploadDlg::AccessibleName(const SControlTemplate& control) {
    if (*control.pszText != '\0')
        return tr(control.pszText);
    const QRect rcControl(control.x, control.y, control.cx, control.cy);
    for (const SControlTemplate& group : g_mainDialog)
        if (group.eKind == EControlKind::GROUP_BOX &&
            QRect(group.x, group.y, group.cx, group.cy).contains(rcControl))
            return tr(group.pszText);
    return tr("Progress");
}

QPushButton* CSignatureUploadDlg::CreateButton(const SControlTemplate& control,
                                               const QString& strText) {
    auto* pButton = new QPushButton(strText, this);
    pButton->setAutoDefault(true);  // Enter presses the focused button, as on Windows
    if (control.eKind == EControlKind::DEFAULT_BUTTON) {
        pButton->setDefault(true);
        m_pUpload = pButton;
    }
    switch (control.nId) {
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
    CUploadCommand(m_session, *this, m_clock).Run(PullRequest());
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
