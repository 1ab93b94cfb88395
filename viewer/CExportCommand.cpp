#include "viewer/CExportCommand.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "viewer/CReportWriter.h"
#include "viewer/CSignatureLoader.h"
#include "viewer/CSignatureView.h"

namespace {
int Fail(const QString& strMessage) {
    std::fprintf(stderr, "nemra-view: %s\n", strMessage.toLocal8Bit().constData());
    return 1;
}
}  // namespace

int CExportCommand::Run(const QString& strFile, const QString& strBaseline, const QString& strOut,
                        const SValveSheet& sheet) {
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
        std::fprintf(stderr, "nemra-view: %s: %s\n",
                     QDir::toNativeSeparators(strFile).toLocal8Bit().constData(),
                     strWarning.toLocal8Bit().constData());
    const bool bPdf = strOut.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const bool bWritten = bPdf ? CReportWriter::WritePdf(strOut, *pDoc, pBaseline.get(), strError)
                               : WritePng(strOut, pDoc, pBaseline, strError);
    return bWritten ? 0 : Fail(strError);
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
    return CReportWriter::WritePng(strOut, &view, strError);
}
