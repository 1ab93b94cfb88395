// The viewer's main window: one tab per open signature, a baseline to overlay on the current one,
// zoom and pan of its plots, and the two exports.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "analysis/SActuator.h"
#include "analysis/SValveSheet.h"
#include "history/SHistoryRecord.h"
#include "viewer/CExportFile.h"
#include "viewer/CPressureUnit.h"
#include "viewer/SSignatureDocument.h"

class CHistoryStore;
class CHistoryView;
class CSignatureView;
class QTemporaryDir;
class QAction;
class QComboBox;
class QLabel;
class QTabWidget;

class CViewerWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit CViewerWindow(QWidget* pParent = nullptr);
    ~CViewerWindow() override;

    // Opens each file in a tab; a file that cannot be read is named with the reader's message in
    // one box for the whole call, and the others open all the same. Returns how many opened.
    int OpenFiles(const QStringList& paths);
    // Opens the file (if it is not open yet) and overlays it on the current signature.
    bool OpenBaseline(const QString& strPath);
    // Index into the open signatures, or -1 for none.
    void SetBaselineIndex(int nIndex);
    // The unit pressures are plotted and read in, for every open signature.
    void SetPressureUnit(CPressureUnit::EUnit eUnit);

    bool ExportPng(const QString& strPath);
    // The current signature's figures on the clipboard as CSV; false with none open.
    bool CopyFigures();
    bool ExportPdf(const QString& strPath);

    int DocumentCount() const;
    CSignatureView* View(int nIndex) const;
    CSignatureView* CurrentView() const;

    // The actuator's area and stroke for the files opened from now on.
    void SetActuator(const SActuator& actuator) { m_sheet.actuator = actuator; }
    // Opens the valve history at the store address (as nemra-cli history takes it) in a window
    // of its own, at the tag given or the first; false with the message shown when it fails.
    bool OpenHistory(const QString& strUrl, const QString& strTag = QString());
    // A signature of the history in a tab of its own, the baseline's (when not 0) overlaid.
    bool OpenRecord(long long nId, long long nBaselineId = 0);
    CHistoryView* History() const { return m_pHistoryView; }

    // The valve sheet the figures of the files opened from now on are graded against.
    void SetValveSheet(const SValveSheet& sheet) { m_sheet = sheet; }
    const SValveSheet& ValveSheet() const { return m_sheet; }
    // The sheet for the open files too: each is graded again, keeping its place and baseline.
    void SetValveSheetAndRegrade(const SValveSheet& sheet);

    // Where error messages go; a box owned by the window unless a test sets its own.
    void SetErrorSink(std::function<void(const QString&)> fnShowError);

public slots:
    void OnOpen();
    void OnOpenBaseline();
    void OnExportPng();
    void OnExportPdf();
    void OnCloseTab(int nIndex);
    void OnAbout();

protected:
    void showEvent(QShowEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    QAction* NewAction(const QString& strText, const QKeySequence& keys, const char* pszName);
    std::shared_ptr<const SSignatureDocument> OpenOne(const QString& strPath, QString& strError,
                                                      const SHistoryRecord* pRecord = nullptr);
    // A record's file written where the loader can read it; empty with strError when not.
    QString HistoryFile(long long nId, SHistoryRecord& record, QString& strError);
    void OnOpenHistory();
    void OnValveSheet();
    CSignatureView* InsertTab(std::shared_ptr<const SSignatureDocument> pDoc, int nIndex);
    int FindOpen(const QString& strPath) const;
    void OnCurrentChanged();
    void UpdateBaselineBox();
    void UpdateActions();
    void ShowStatus();
    void ShowError(const QString& strText);
    bool Export(const QString& strPath, CExportFile::EKind eKind,
                const CExportFile::FnWrite& fnWrite);
    QString AskSavePath(const QString& strCaption, const QString& strSuffix,
                        const QString& strFilter);

    QTabWidget* m_pTabs = nullptr;
    QComboBox* m_pBaselineBox = nullptr;
    QComboBox* m_pUnitBox = nullptr;
    QLabel* m_pReading = nullptr;
    QAction* m_pOpenAction = nullptr;
    QAction* m_pOpenBaselineAction = nullptr;
    QAction* m_pExportPngAction = nullptr;
    QAction* m_pExportPdfAction = nullptr;
    QAction* m_pCloseAction = nullptr;
    QAction* m_pQuitAction = nullptr;
    QAction* m_pZoomInAction = nullptr;
    QAction* m_pZoomOutAction = nullptr;
    QAction* m_pResetZoomAction = nullptr;
    QAction* m_pAboutAction = nullptr;
    QAction* m_pHistoryAction = nullptr;
    QAction* m_pCopyFiguresAction = nullptr;
    QAction* m_pValveSheetAction = nullptr;
    std::unique_ptr<CHistoryStore> m_pStore;
    QMainWindow* m_pHistoryWindow = nullptr;
    CHistoryView* m_pHistoryView = nullptr;
    std::unique_ptr<QTemporaryDir> m_pHistoryFiles;
    std::function<void(const QString&)> m_fnShowError;
    QString m_strLastFolder;
    SValveSheet m_sheet;
    CPressureUnit::EUnit m_ePressureUnit = CPressureUnit::kPsi;
    bool m_bFillingBaselineBox = false;
};
