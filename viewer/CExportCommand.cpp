#include "viewer/CExportCommand.h"

#include <QApplication>
#include <QDir>
#include <csignal>

#include "viewer/CErrorOutput.h"
#include "viewer/CExportFile.h"
#include "viewer/CReportWriter.h"
#include "viewer/CSignatureLoader.h"
#include "viewer/CSignatureView.h"

namespace {
int Fail(const QString& strMessage) {
    CErrorOutput::Line(QStringLiteral("nemra-view: ") + strMessage);
    return 1;
}
}  // namespace

int CExportCommand::Run(const QString& strFile, const QString& strBaseline, const QString& strOut,
                        const SValveSheet& sheet) {
#ifdef SIGXFSZ
    // Past the file size limit a write fails, so the export says so rather than being killed.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QString strError;
    std::shared_ptr<const SSignatureDocument> pDoc =
        CSignatureLoader::Load(strFile, strError, sheet);
    if (!pDoc)
        return Fail(strError);
    std::shared_ptr<const SSignatureDocument> pBaseline;
    if (!strBaseline.isEmpty()) {
        pBaseline = CSignatureLoader::Load(strBaseline, strError, sheet);
        if (!pBaseline)
            return Fail(strError);
    }
    for (const QString& strWarning : pDoc->warnings)
        CErrorOutput::Line(QStringLiteral("nemra-view: %1: %2")
                               .arg(QDir::toNativeSeparators(strFile), strWarning));
    return WriteWhole(strOut, pDoc, pBaseline) ? 0 : 1;
}

bool CExportCommand::WriteWhole(const QString& strOut,
                                std::shared_ptr<const SSignatureDocument> pDoc,
                                std::shared_ptr<const SSignatureDocument> pBaseline) {
    const bool bPdf = strOut.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    QString strError;
    const bool bWritten = CExportFile::Write(
        strOut, bPdf ? CExportFile::EKind::Pdf : CExportFile::EKind::Png,
        [&](const QString& strPath, QString& strWhy) {
            return bPdf ? CReportWriter::WritePdf(strPath, *pDoc, pBaseline.get(), strWhy)
                        : WritePng(strPath, pDoc, pBaseline, strWhy);
        },
        strError);
    if (!bWritten)
        Fail(strError);
    return bWritten;
}

bool CExportCommand::WritePng(const QString& strOut, std::shared_ptr<const SSignatureDocument> pDoc,
                              std::shared_ptr<const SSignatureDocument> pBaseline,
                              QString& strError) {
    // Laid out as a window of that size would be, but never put on a screen.
    CSignatureView view(std::move(pDoc));
    view.SetBaseline(std::move(pBaseline));
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(VIEW_WIDTH, VIEW_HEIGHT);
    view.show();
    QApplication::processEvents();
    return CExportFile::WriteImage(view.grab().toImage(), strOut, strError);
}
