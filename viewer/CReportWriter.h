// The two exports: the view as a PNG image, and a one-page PDF report of the signature with its
// figures and plots.
#pragma once

#include <QString>

#include "viewer/SSignatureDocument.h"

class QPainter;
class QRectF;
class QWidget;

class CReportWriter {
public:
    // Each returns false with a message naming the file and the cause.
    static bool WritePng(const QString& strPath, QWidget* pView, QString& strError);
    static bool WritePdf(const QString& strPath, const SSignatureDocument& doc,
                         const SSignatureDocument* pBaseline, QString& strError);

private:
    static double DrawHeading(QPainter& painter, const QRectF& area, const SSignatureDocument& doc,
                              const SSignatureDocument* pBaseline);
    static double DrawFigures(QPainter& painter, const QRectF& area, const SSignatureDocument& doc,
                              const SSignatureDocument* pBaseline);
    static double DrawStepTable(QPainter& painter, const QRectF& area,
                                const SSignatureDocument& doc);
    static void DrawPlots(QPainter& painter, const QRectF& area, const SSignatureDocument& doc,
                          const SSignatureDocument* pBaseline);
};
