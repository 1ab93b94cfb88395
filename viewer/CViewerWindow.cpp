#include "viewer/CViewerWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include "analysis/CValveSheetReader.h"
#include "history/CHistoryStore.h"
#include "viewer/CChartView.h"
#include "viewer/CExportFile.h"
#include "viewer/CFiguresCsv.h"
#include "viewer/CHistoryView.h"
#include "viewer/CReportWriter.h"
#include "viewer/CSignatureLoader.h"
#include "viewer/CSignatureView.h"
#include "viewer/CValveSheetDialog.h"

namespace {
const char* const g_pszSignatureFilter = "Signature files (*.sig);;All files (*)";

bool IsEmpty(const SValveSheet& sheet) {
    return !sheet.strTag && !sheet.benchSetPsi && !sheet.actuator.fAreaIn2 &&
           !sheet.actuator.fStrokeIn && !sheet.fSupplyPsi && !sheet.strPacking &&
           sheet.limits.empty();
}
}  // namespace

CViewerWindow::~CViewerWindow() = default;

CViewerWindow::CViewerWindow(QWidget* pParent) : QMainWindow(pParent) {
    setObjectName(QStringLiteral("viewer"));
    setWindowTitle(QStringLiteral("Nemra signature viewer"));
    setAccessibleName(windowTitle());
    setAcceptDrops(true);
    // Room for four plots and the figures, within the screen on a small one.
    QSize size(1280, 820);
    if (const QScreen* pScreen = screen())
        size = size.boundedTo(pScreen->availableSize());
    resize(size);
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("signatures"));
    m_pTabs->setAccessibleName(QStringLiteral("Open signatures"));
    m_pTabs->setTabsClosable(true);
    m_pTabs->setDocumentMode(true);
    setCentralWidget(m_pTabs);
    connect(m_pTabs, &QTabWidget::tabCloseRequested, this, &CViewerWindow::OnCloseTab);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CViewerWindow::OnCurrentChanged);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    statusBar()->setAccessibleName(QStringLiteral("Status"));
    m_pReading = new QLabel(statusBar());
    m_pReading->setObjectName(QStringLiteral("reading"));
    m_pReading->setAccessibleName(QStringLiteral("Values under the pointer"));
    statusBar()->addPermanentWidget(m_pReading);
    statusBar()->showMessage(QStringLiteral("Open a signature file (Ctrl+O) or drop one here."));
    UpdateActions();
}

QAction* CViewerWindow::NewAction(const QString& strText, const QKeySequence& keys,
                                  const char* pszName) {
    auto* pAction = new QAction(strText, this);
    pAction->setObjectName(QString::fromLatin1(pszName));
    pAction->setShortcut(keys);
    return pAction;
}

void CViewerWindow::CreateActions() {
    m_pOpenAction = NewAction(QStringLiteral("&Open..."), QKeySequence::Open, "open");
    m_pOpenBaselineAction = NewAction(QStringLiteral("Open &Baseline..."),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), "baseline");
    m_pExportPngAction = NewAction(QStringLiteral("Export View as &PNG..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_E), "exportPng");
    m_pExportPdfAction = NewAction(QStringLiteral("Export &Report as PDF..."),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), "exportPdf");
    m_pCloseAction = NewAction(QStringLiteral("&Close"), QKeySequence::Close, "close");
    m_pQuitAction = NewAction(QStringLiteral("&Quit"), QKeySequence::Quit, "quit");
    m_pZoomInAction = NewAction(QStringLiteral("Zoom &In"), QKeySequence::ZoomIn, "zoomIn");
    m_pZoomOutAction = NewAction(QStringLiteral("Zoom &Out"), QKeySequence::ZoomOut, "zoomOut");
    m_pResetZoomAction =
        NewAction(QStringLiteral("&Whole Plot"), QKeySequence(Qt::CTRL | Qt::Key_0), "resetZoom");
    m_pAboutAction = NewAction(QStringLiteral("&About"), QKeySequence(), "about");
    m_pCopyFiguresAction = NewAction(QStringLiteral("&Copy Figures as CSV"),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "copyFigures");
    m_pValveSheetAction = NewAction(QStringLiteral("&Valve Sheet..."),
                                    QKeySequence(Qt::CTRL | Qt::Key_K), "valveSheet");
    m_pHistoryAction = NewAction(QStringLiteral("Valve &History..."),
                                 QKeySequence(Qt::CTRL | Qt::Key_H), "history");

    connect(m_pOpenAction, &QAction::triggered, this, &CViewerWindow::OnOpen);
    connect(m_pOpenBaselineAction, &QAction::triggered, this, &CViewerWindow::OnOpenBaseline);
    connect(m_pExportPngAction, &QAction::triggered, this, &CViewerWindow::OnExportPng);
    connect(m_pExportPdfAction, &QAction::triggered, this, &CViewerWindow::OnExportPdf);
    connect(m_pCloseAction, &QAction::triggered, this,
            [this]() { OnCloseTab(m_pTabs->currentIndex()); });
    connect(m_pQuitAction, &QAction::triggered, this, &QWidget::close);
    auto onChart = [this](void (CChartView::*pfn)()) {
        return [this, pfn]() {
            if (CSignatureView* pView = CurrentView())
                if (CChartView* pChart = pView->CurrentChart())
                    (pChart->*pfn)();
        };
    };
    connect(m_pZoomInAction, &QAction::triggered, this, onChart(&CChartView::ZoomIn));
    connect(m_pZoomOutAction, &QAction::triggered, this, onChart(&CChartView::ZoomOut));
    connect(m_pResetZoomAction, &QAction::triggered, this, onChart(&CChartView::ResetZoom));
    connect(m_pAboutAction, &QAction::triggered, this, &CViewerWindow::OnAbout);
    connect(m_pHistoryAction, &QAction::triggered, this, &CViewerWindow::OnOpenHistory);
    connect(m_pValveSheetAction, &QAction::triggered, this, &CViewerWindow::OnValveSheet);
    connect(m_pCopyFiguresAction, &QAction::triggered, this, &CViewerWindow::CopyFigures);
}

void CViewerWindow::CreateMenus() {
    menuBar()->setAccessibleName(QStringLiteral("Menu bar"));
    QMenu* pFile = menuBar()->addMenu(QStringLiteral("&File"));
    pFile->addAction(m_pOpenAction);
    pFile->addAction(m_pOpenBaselineAction);
    pFile->addAction(m_pHistoryAction);
    pFile->addSeparator();
    pFile->addAction(m_pExportPngAction);
    pFile->addAction(m_pExportPdfAction);
    pFile->addSeparator();
    pFile->addAction(m_pCloseAction);
    pFile->addAction(m_pQuitAction);
    QMenu* pEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    pEdit->addAction(m_pCopyFiguresAction);
    pEdit->addAction(m_pValveSheetAction);
    QMenu* pView = menuBar()->addMenu(QStringLiteral("&View"));
    pView->addAction(m_pZoomInAction);
    pView->addAction(m_pZoomOutAction);
    pView->addAction(m_pResetZoomAction);
    QMenu* pHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    pHelp->addAction(m_pAboutAction);
}

void CViewerWindow::CreateToolBar() {
    QToolBar* pBar = addToolBar(QStringLiteral("Main"));
    pBar->setObjectName(QStringLiteral("toolbar"));
    pBar->setAccessibleName(QStringLiteral("Main toolbar"));
    pBar->setMovable(false);
    pBar->addAction(m_pOpenAction);
    pBar->addAction(m_pExportPngAction);
    pBar->addAction(m_pExportPdfAction);
    pBar->addSeparator();
    pBar->addAction(m_pZoomInAction);
    pBar->addAction(m_pZoomOutAction);
    pBar->addAction(m_pResetZoomAction);
    pBar->addSeparator();
    auto* pLabel = new QLabel(QStringLiteral("&Baseline: "), pBar);
    m_pBaselineBox = new QComboBox(pBar);
    m_pBaselineBox->setObjectName(QStringLiteral("baselineBox"));
    m_pBaselineBox->setAccessibleName(QStringLiteral("Baseline"));
    m_pBaselineBox->setAccessibleDescription(
        QStringLiteral("Another open signature drawn under the current one, with the differences "
                       "in the figures"));
    m_pBaselineBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pLabel->setBuddy(m_pBaselineBox);
    pBar->addWidget(pLabel);
    pBar->addWidget(m_pBaselineBox);
    connect(m_pBaselineBox, &QComboBox::currentIndexChanged, this, [this]() {
        if (!m_bFillingBaselineBox)
            SetBaselineIndex(m_pBaselineBox->currentData().toInt());
    });
    pBar->addSeparator();
    auto* pUnitLabel = new QLabel(QStringLiteral("&Pressure in: "), pBar);
    m_pUnitBox = new QComboBox(pBar);
    m_pUnitBox->setObjectName(QStringLiteral("unitBox"));
    m_pUnitBox->setAccessibleName(QStringLiteral("Pressure unit"));
    m_pUnitBox->setAccessibleDescription(
        QStringLiteral("The unit the pressure plots and their readings are shown in"));
    m_pUnitBox->addItems(CPressureUnit::Names());
    pUnitLabel->setBuddy(m_pUnitBox);
    pBar->addWidget(pUnitLabel);
    pBar->addWidget(m_pUnitBox);
    connect(m_pUnitBox, &QComboBox::currentIndexChanged, this,
            [this](int nIndex) { SetPressureUnit(static_cast<CPressureUnit::EUnit>(nIndex)); });
}

void CViewerWindow::SetErrorSink(std::function<void(const QString&)> fnShowError) {
    m_fnShowError = std::move(fnShowError);
}

void CViewerWindow::ShowError(const QString& strText) {
    if (m_fnShowError)
        return m_fnShowError(strText);
    QMessageBox::warning(this, windowTitle(), strText);
}

int CViewerWindow::DocumentCount() const {
    return m_pTabs->count();
}

CSignatureView* CViewerWindow::View(int nIndex) const {
    return qobject_cast<CSignatureView*>(m_pTabs->widget(nIndex));
}

CSignatureView* CViewerWindow::CurrentView() const {
    return qobject_cast<CSignatureView*>(m_pTabs->currentWidget());
}

int CViewerWindow::FindOpen(const QString& strPath) const {
    const QString strCanonical = QFileInfo(strPath).canonicalFilePath();
    for (int i = 0; i < DocumentCount(); ++i)
        if (QFileInfo(View(i)->Document().strPath).canonicalFilePath() == strCanonical)
            return i;
    return -1;
}

std::shared_ptr<const SSignatureDocument> CViewerWindow::OpenOne(const QString& strPath,
                                                                 QString& strError,
                                                                 const SHistoryRecord* pRecord) {
    const int nOpen = FindOpen(strPath);
    if (nOpen >= 0)
        return View(nOpen)->SharedDocument();
    // A history record is graded against the valve sheet that was in force when it was taken,
    // unless a sheet has been given here.
    SValveSheet sheet = m_sheet;
    if (pRecord && !pRecord->strValveSheet.empty() && IsEmpty(m_sheet)) {
        CValveSheetReader reader;
        if (reader.Parse(pRecord->strValveSheet, "the record's valve sheet"))
            sheet = reader.Sheet();
    }
    std::shared_ptr<SSignatureDocument> pLoaded = CSignatureLoader::Load(strPath, strError, sheet);
    if (!pLoaded)
        return nullptr;
    if (pRecord) {
        // The history knows the valve, the side of the repair and who took it.
        auto text = [](const std::string& str) {
            return QString::fromLocal8Bit(str.data(), static_cast<qsizetype>(str.size()));
        };
        pLoaded->strTag = text(pRecord->strTag);
        pLoaded->history = {pRecord->nId, text(pRecord->strAs), text(pRecord->strTechnician),
                            text(pRecord->strWorkOrder), text(pRecord->strNote)};
    }
    std::shared_ptr<const SSignatureDocument> pDoc = std::move(pLoaded);
    InsertTab(pDoc, m_pTabs->count());
    m_strLastFolder = QFileInfo(strPath).absolutePath();
    return pDoc;
}

CSignatureView* CViewerWindow::InsertTab(std::shared_ptr<const SSignatureDocument> pDoc,
                                         int nIndex) {
    auto* pView = new CSignatureView(pDoc, m_pTabs);
    pView->SetPressureUnit(m_ePressureUnit);
    connect(pView, &CSignatureView::ReadingChanged, m_pReading, &QLabel::setText);
    const int nTab = m_pTabs->insertTab(nIndex, pView, pDoc->strName);
    m_pTabs->setTabToolTip(nTab, QDir::toNativeSeparators(pDoc->strPath));
    for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
        if (QWidget* pClose = m_pTabs->tabBar()->tabButton(nTab, side))
            pClose->setAccessibleName(QStringLiteral("Close %1").arg(pDoc->strName));
    return pView;
}

void CViewerWindow::SetValveSheetAndRegrade(const SValveSheet& sheet) {
    m_sheet = sheet;
    // Every open signature read again and graded against the new sheet, each keeping its
    // place, its history record and its baseline.
    const int nCurrent = m_pTabs->currentIndex();
    std::vector<std::shared_ptr<const SSignatureDocument>> old;
    std::vector<QString> baselines;
    for (int i = 0; i < DocumentCount(); ++i) {
        old.push_back(View(i)->SharedDocument());
        baselines.push_back(View(i)->Baseline() ? View(i)->Baseline()->strPath : QString());
    }
    QStringList errors;
    for (int i = 0; i < static_cast<int>(old.size()); ++i) {
        QString strError;
        std::shared_ptr<SSignatureDocument> pDoc =
            CSignatureLoader::Load(old[static_cast<std::size_t>(i)]->strPath, strError, m_sheet);
        if (!pDoc) {
            errors << strError;
            continue;
        }
        pDoc->strTag = old[static_cast<std::size_t>(i)]->strTag;
        pDoc->history = old[static_cast<std::size_t>(i)]->history;
        QWidget* pOld = m_pTabs->widget(i);
        m_pTabs->removeTab(i);
        delete pOld;
        InsertTab(pDoc, i);
    }
    for (int i = 0; i < DocumentCount(); ++i) {
        const QString& strBase = baselines[static_cast<std::size_t>(i)];
        if (!strBase.isEmpty())
            for (int j = 0; j < DocumentCount(); ++j)
                if (j != i && View(j)->Document().strPath == strBase)
                    View(i)->SetBaseline(View(j)->SharedDocument());
    }
    m_pTabs->setCurrentIndex(nCurrent);
    OnCurrentChanged();
    if (!errors.isEmpty())
        ShowError(errors.join(QStringLiteral("\n\n")));
}

void CViewerWindow::OnValveSheet() {
    CValveSheetDialog dialog(m_sheet, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SValveSheet sheet;
    QString strError;
    if (dialog.Sheet(sheet, strError))
        SetValveSheetAndRegrade(sheet);
    else
        ShowError(strError);
}

int CViewerWindow::OpenFiles(const QStringList& paths) {
    QStringList errors;
    int nOpened = 0;
    int nLastTab = -1;
    for (const QString& strPath : paths) {
        QString strError;
        if (!OpenOne(strPath, strError)) {
            errors << strError;
            continue;
        }
        ++nOpened;
        nLastTab = FindOpen(strPath);
    }
    if (nLastTab >= 0)
        m_pTabs->setCurrentIndex(nLastTab);
    UpdateBaselineBox();
    UpdateActions();
    if (!errors.isEmpty())
        ShowError(errors.join(QStringLiteral("\n\n")));
    return nOpened;
}

bool CViewerWindow::OpenBaseline(const QString& strPath) {
    CSignatureView* pCurrent = CurrentView();
    QString strError;
    std::shared_ptr<const SSignatureDocument> pBaseline = OpenOne(strPath, strError);
    if (!pBaseline) {
        ShowError(strError);
        return false;
    }
    // The new tab must not take the place of the signature it is the baseline of.
    if (pCurrent && pCurrent->SharedDocument() != pBaseline) {
        m_pTabs->setCurrentWidget(pCurrent);
        pCurrent->SetBaseline(pBaseline);
    }
    UpdateBaselineBox();
    UpdateActions();
    ShowStatus();
    return true;
}

void CViewerWindow::SetPressureUnit(CPressureUnit::EUnit eUnit) {
    m_ePressureUnit = eUnit;
    if (m_pUnitBox->currentIndex() != eUnit)
        m_pUnitBox->setCurrentIndex(eUnit);
    for (int i = 0; i < DocumentCount(); ++i)
        View(i)->SetPressureUnit(eUnit);
}

void CViewerWindow::SetBaselineIndex(int nIndex) {
    CSignatureView* pCurrent = CurrentView();
    if (!pCurrent)
        return;
    CSignatureView* pBase = nIndex >= 0 ? View(nIndex) : nullptr;
    pCurrent->SetBaseline(pBase && pBase != pCurrent ? pBase->SharedDocument() : nullptr);
    UpdateBaselineBox();
    ShowStatus();
}

void CViewerWindow::OnCurrentChanged() {
    UpdateBaselineBox();
    UpdateActions();
    m_pReading->clear();
    if (CSignatureView* pView = CurrentView())
        setWindowTitle(
            QStringLiteral("%1 - Nemra signature viewer").arg(pView->Document().strName));
    else
        setWindowTitle(QStringLiteral("Nemra signature viewer"));
    ShowStatus();
}

void CViewerWindow::ShowStatus() {
    const CSignatureView* pView = CurrentView();
    if (!pView)
        return;
    const SSignatureDocument& doc = pView->Document();
    const QStringList warnings = doc.warnings + pView->BaselineProblems();
    statusBar()->showMessage(
        warnings.isEmpty()
            ? QStringLiteral("%1: %2 signature, %3 samples")
                  .arg(doc.strName, doc.TypeName().toLower(), QString::number(doc.SampleCount()))
            : QStringLiteral("Warning: ") + warnings.join(QStringLiteral(" ")));
}

void CViewerWindow::UpdateBaselineBox() {
    m_bFillingBaselineBox = true;
    m_pBaselineBox->clear();
    m_pBaselineBox->addItem(QStringLiteral("None"), -1);
    CSignatureView* pCurrent = CurrentView();
    for (int i = 0; i < DocumentCount(); ++i) {
        if (View(i) == pCurrent)
            continue;
        m_pBaselineBox->addItem(View(i)->Document().strName, i);
        if (pCurrent && pCurrent->Baseline() == &View(i)->Document())
            m_pBaselineBox->setCurrentIndex(m_pBaselineBox->count() - 1);
    }
    m_pBaselineBox->setEnabled(pCurrent && DocumentCount() > 1);
    m_bFillingBaselineBox = false;
}

void CViewerWindow::UpdateActions() {
    const bool bOpen = CurrentView() != nullptr;
    for (QAction* pAction :
         {m_pOpenBaselineAction, m_pExportPngAction, m_pExportPdfAction, m_pCopyFiguresAction,
          m_pCloseAction, m_pZoomInAction, m_pZoomOutAction, m_pResetZoomAction})
        pAction->setEnabled(bOpen);
}

void CViewerWindow::OnCloseTab(int nIndex) {
    CSignatureView* pClosing = View(nIndex);
    if (!pClosing)
        return;
    // Whatever overlaid the closing signature goes back to none.
    for (int i = 0; i < DocumentCount(); ++i)
        if (View(i)->Baseline() == &pClosing->Document())
            View(i)->SetBaseline(nullptr);
    m_pTabs->removeTab(nIndex);
    delete pClosing;
    OnCurrentChanged();
}

void CViewerWindow::OnOpen() {
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, QStringLiteral("Open Signatures"), m_strLastFolder,
                                      QString::fromLatin1(g_pszSignatureFilter));
    if (!paths.isEmpty())
        OpenFiles(paths);
}

void CViewerWindow::OnOpenBaseline() {
    const QString strPath =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open Baseline"), m_strLastFolder,
                                     QString::fromLatin1(g_pszSignatureFilter));
    if (!strPath.isEmpty())
        OpenBaseline(strPath);
}

QString CViewerWindow::AskSavePath(const QString& strCaption, const QString& strSuffix,
                                   const QString& strFilter) {
    const CSignatureView* pView = CurrentView();
    const QString strProposed =
        QDir(m_strLastFolder).filePath(pView->Document().strName + QStringLiteral(".") + strSuffix);
    QFileDialog dialog(this, strCaption, strProposed, strFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(strSuffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void CViewerWindow::OnExportPng() {
    if (!CurrentView())
        return;
    const QString strPath = AskSavePath(QStringLiteral("Export View as PNG"), QStringLiteral("png"),
                                        QStringLiteral("PNG images (*.png)"));
    if (!strPath.isEmpty())
        ExportPng(strPath);
}

void CViewerWindow::OnExportPdf() {
    if (!CurrentView())
        return;
    const QString strPath =
        AskSavePath(QStringLiteral("Export Report as PDF"), QStringLiteral("pdf"),
                    QStringLiteral("PDF documents (*.pdf)"));
    if (!strPath.isEmpty())
        ExportPdf(strPath);
}

bool CViewerWindow::ExportPng(const QString& strPath) {
    CSignatureView* pView = CurrentView();
    return Export(strPath, CExportFile::EKind::Png,
                  [pView](const QString& strTemp, QString& strError) {
                      return CExportFile::WriteImage(pView->grab().toImage(), strTemp, strError);
                  });
}

bool CViewerWindow::ExportPdf(const QString& strPath) {
    CSignatureView* pView = CurrentView();
    return Export(
        strPath, CExportFile::EKind::Pdf, [pView](const QString& strTemp, QString& strError) {
            return CReportWriter::WritePdf(strTemp, pView->Document(), pView->Baseline(), strError);
        });
}

// The tab as it is, whole or not at all: a failed export leaves no piece of itself behind and
// says which file and why.
bool CViewerWindow::Export(const QString& strPath, CExportFile::EKind eKind,
                           const CExportFile::FnWrite& fnWrite) {
    if (!CurrentView()) {
        ShowError(QStringLiteral("No signature is open."));
        return false;
    }
    QString strError;
    if (!CExportFile::Write(strPath, eKind, fnWrite, strError)) {
        ShowError(strError);
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Wrote %1").arg(QDir::toNativeSeparators(strPath)));
    return true;
}

bool CViewerWindow::CopyFigures() {
    const CSignatureView* pView = CurrentView();
    if (!pView)
        return false;
    QApplication::clipboard()->setText(CFiguresCsv::Text(pView->Document(), pView->Baseline()));
    statusBar()->showMessage(
        QStringLiteral("Copied the figures of %1 as CSV").arg(pView->Document().strName));
    return true;
}

void CViewerWindow::OnOpenHistory() {
    if (m_pHistoryWindow) {
        m_pHistoryWindow->show();
        m_pHistoryWindow->raise();
        return;
    }
    bool bOk = false;
    const QString strUrl =
        QInputDialog::getText(this, QStringLiteral("Valve History"),
                              QStringLiteral("History store (sqlite:PATH or postgresql://...):"),
                              QLineEdit::Normal, qEnvironmentVariable("NEMRA_DB"), &bOk);
    if (bOk && !strUrl.trimmed().isEmpty())
        OpenHistory(strUrl.trimmed());
}

bool CViewerWindow::OpenHistory(const QString& strUrl, const QString& strTag) {
    try {
        std::unique_ptr<CHistoryStore> pStore =
            CHistoryStore::Open(strUrl.toLocal8Bit().toStdString());
        delete m_pHistoryWindow;
        m_pHistoryWindow = nullptr;
        m_pStore = std::move(pStore);
        m_pHistoryWindow = new QMainWindow(this, Qt::Window);
        m_pHistoryWindow->setObjectName(QStringLiteral("historyWindow"));
        m_pHistoryWindow->setWindowTitle(QStringLiteral("Valve history - Nemra signature viewer"));
        m_pHistoryWindow->setAccessibleName(m_pHistoryWindow->windowTitle());
        m_pHistoryView = new CHistoryView(*m_pStore, m_pHistoryWindow);
        m_pHistoryWindow->setCentralWidget(m_pHistoryView);
        m_pHistoryWindow->resize(size());
        connect(m_pHistoryView, &CHistoryView::OpenRequested, this,
                [this](std::int64_t nId, std::int64_t nBaselineId) {
                    if (OpenRecord(nId, nBaselineId)) {
                        raise();
                        activateWindow();
                    }
                });
        if (!strTag.isEmpty() && !m_pHistoryView->ShowTag(strTag))
            ShowError(
                QStringLiteral("The history at %1 has no signature of %2.").arg(strUrl, strTag));
        m_pHistoryWindow->show();
        return true;
    } catch (const std::exception& error) {
        ShowError(QStringLiteral("The history at %1 cannot be opened: %2")
                      .arg(strUrl, QString::fromLocal8Bit(error.what())));
        return false;
    }
}

QString CViewerWindow::HistoryFile(long long nId, SHistoryRecord& record, QString& strError) {
    try {
        const std::optional<SHistoryRecord> found = m_pStore ? m_pStore->Get(nId) : std::nullopt;
        const std::optional<std::string> bytes = m_pStore ? m_pStore->FileBytes(nId) : std::nullopt;
        if (!found || !bytes) {
            strError = QStringLiteral("The history has no signature #%1.").arg(nId);
            return QString();
        }
        record = *found;
        if (!m_pHistoryFiles)
            m_pHistoryFiles = std::make_unique<QTemporaryDir>();
        // Named for its valve, date and record, so a tab says which signature it is.
        QString strName = QString::fromLocal8Bit(record.strTag.data(),
                                                 static_cast<qsizetype>(record.strTag.size()));
        strName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
        const QString strPath =
            m_pHistoryFiles->filePath(QStringLiteral("%1 %2 #%3.sig")
                                          .arg(strName, QString::fromStdString(record.strDate))
                                          .arg(nId));
        QFile file(strPath);
        if (!file.exists() && (!file.open(QIODevice::WriteOnly) ||
                               file.write(bytes->data(), static_cast<qint64>(bytes->size())) !=
                                   static_cast<qint64>(bytes->size()))) {
            strError = QStringLiteral("Cannot write %1: %2").arg(strPath, file.errorString());
            return QString();
        }
        return strPath;
    } catch (const std::exception& error) {
        strError = QStringLiteral("The history cannot give signature #%1: %2")
                       .arg(nId)
                       .arg(QString::fromLocal8Bit(error.what()));
        return QString();
    }
}

bool CViewerWindow::OpenRecord(long long nId, long long nBaselineId) {
    QString strError;
    SHistoryRecord record;
    const QString strPath = HistoryFile(nId, record, strError);
    std::shared_ptr<const SSignatureDocument> pDoc =
        strPath.isEmpty() ? nullptr : OpenOne(strPath, strError, &record);
    if (!pDoc) {
        ShowError(strError);
        return false;
    }
    const int nTab = FindOpen(strPath);
    m_pTabs->setCurrentIndex(nTab);
    if (nBaselineId != 0) {
        SHistoryRecord baseRecord;
        const QString strBase = HistoryFile(nBaselineId, baseRecord, strError);
        std::shared_ptr<const SSignatureDocument> pBase =
            strBase.isEmpty() ? nullptr : OpenOne(strBase, strError, &baseRecord);
        if (!pBase) {
            ShowError(strError);
        } else {
            m_pTabs->setCurrentIndex(nTab);
            View(nTab)->SetBaseline(pBase);
        }
    }
    UpdateBaselineBox();
    UpdateActions();
    OnCurrentChanged();
    return true;
}

void CViewerWindow::OnAbout() {
    QMessageBox::about(this, QStringLiteral("About the signature viewer"),
                       QStringLiteral("<b>nemra-view</b> %1<br>Plots and figures of Pelto 7200 "
                                      "valve signatures.")
                           .arg(QApplication::applicationVersion()));
}

void CViewerWindow::showEvent(QShowEvent* pEvent) {
    QMainWindow::showEvent(pEvent);
    // On a narrow screen the tool bar folds its last tools behind a button it makes itself.
    for (QAbstractButton* pButton : findChildren<QAbstractButton*>())
        if (qstrcmp(pButton->metaObject()->className(), "QToolBarExtension") == 0)
            pButton->setAccessibleName(QStringLiteral("More tools"));
}

void CViewerWindow::dragEnterEvent(QDragEnterEvent* pEvent) {
    for (const QUrl& url : pEvent->mimeData()->urls())
        if (url.isLocalFile()) {
            pEvent->acceptProposedAction();
            return;
        }
}

void CViewerWindow::dropEvent(QDropEvent* pEvent) {
    QStringList paths;
    for (const QUrl& url : pEvent->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    pEvent->acceptProposedAction();
    OpenFiles(paths);
}
