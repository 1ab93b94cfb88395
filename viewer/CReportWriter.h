// The PDF report of a signature: its figures, plots and steps close up on one page for a usual
// signature, a long step table on further pages.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "viewer/SSignatureDocument.h"

class CReportPage;
class QPainter;
class QRectF;

class CReportWriter {
public:
    // False with a message naming the file and the cause.
    static bool WritePdf(const QString& strPath, const SSignatureDocument& doc,
                         const SSignatureDocument* pBaseline, QString& strError);

private:
    static void DrawHeading(CReportPage& page, const SSignatureDocument& doc,
                            const SSignatureDocument* pBaseline);
    static double DrawFigures(QPainter& painter, const QRectF& area, const SSignatureDocument& doc,
                              const SSignatureDocument* pBaseline);
    static void DrawPlots(QPainter& painter, const QRectF& area, const SSignatureDocument& doc,
                          const SSignatureDocument* pBaseline);
    static double StepTableHeight(const SSignatureDocument& doc);
    static double StepPlotsHeight(const SSignatureDocument& doc);
    static void DrawStepPlots(CReportPage& page, const SSignatureDocument& doc);
    static void DrawSignatureLine(CReportPage& page);
    static void DrawStepTable(CReportPage& page, const SSignatureDocument& doc);
    static QStringList StepRow(const SSignatureDocument& doc, std::size_t nStep,
                               const std::function<bool(std::size_t)>& shown, bool bGraded);
};
