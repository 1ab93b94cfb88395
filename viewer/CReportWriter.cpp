#include "viewer/CReportWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QWidget>
#include <vector>

#include "viewer/CChartBuilder.h"
#include "viewer/CChartView.h"
#include "viewer/CFiguresPanel.h"

namespace {
// The page is laid out in units of 1/96 inch, so plots are drawn at the size they have on screen.
constexpr int g_nDotsPerInch = 96;
constexpr double g_fMargin = 40;
constexpr double g_fRowGap = 3;

QString Problem(const QString& strPath, const QString& strCause) {
    return QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(strPath), strCause);
}

QFont Font(double fPoints, bool bBold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(fPoints);
    font.setBold(bBold);
    return font;
}

// A table drawn row by row; columns share the width in the given proportions.
class CTable {
public:
    CTable(QPainter& painter, const QRectF& area, std::vector<double> shares)
        : m_painter(painter), m_area(area), m_shares(std::move(shares)), m_fY(area.top()) {}

    // A bold row is a heading: its titles may wrap onto a second line.
    void Row(const QStringList& cells, bool bBold = false) {
        m_painter.setFont(Font(8, bBold));
        const double fHeight =
            QFontMetricsF(m_painter.font()).height() * (bBold ? 2 : 1) + g_fRowGap;
        double fX = m_area.left();
        double fTotal = 0;
        for (double fShare : m_shares)
            fTotal += fShare;
        for (int i = 0; i < cells.size() && i < static_cast<int>(m_shares.size()); ++i) {
            const double fWidth = m_area.width() * m_shares[static_cast<std::size_t>(i)] / fTotal;
            const Qt::Alignment align = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
            m_painter.drawText(
                QRectF(fX, m_fY, fWidth - 6, fHeight),
                align | (bBold ? Qt::AlignBottom | Qt::TextWordWrap : Qt::AlignVCenter), cells[i]);
            fX += fWidth;
        }
        m_fY += fHeight;
        if (bBold) {
            m_painter.setPen(QPen(Qt::gray, 0.5));
            m_painter.drawLine(QPointF(m_area.left(), m_fY), QPointF(m_area.right(), m_fY));
            m_painter.setPen(Qt::black);
        }
    }
    // A line of text across the whole table, wrapped as it needs.
    void Note(const QString& strText) {
        m_painter.setFont(Font(8));
        const QRectF bounds =
            m_painter.boundingRect(QRectF(m_area.left(), m_fY, m_area.width(), 1000),
                                   Qt::AlignLeft | Qt::TextWordWrap, strText);
        m_painter.drawText(QRectF(m_area.left(), m_fY, m_area.width(), bounds.height()),
                           Qt::AlignLeft | Qt::TextWordWrap, strText);
        m_fY += bounds.height() + g_fRowGap;
    }
    double Bottom() const { return m_fY; }

private:
    QPainter& m_painter;
    QRectF m_area;
    std::vector<double> m_shares;
    double m_fY;
};
}  // namespace

bool CReportWriter::WritePng(const QString& strPath, QWidget* pView, QString& strError) {
    const QImage image = pView->grab().toImage();
    QImageWriter writer(strPath, "png");
    if (!writer.write(image)) {
        strError = Problem(strPath, writer.errorString());
        return false;
    }
    return true;
}

bool CReportWriter::WritePdf(const QString& strPath, const SSignatureDocument& doc,
                             const SSignatureDocument* pBaseline, QString& strError) {
    // QPdfWriter says nothing when it cannot open the file; try it first for a real reason.
    {
        QFile probe(strPath);
        if (!probe.open(QIODevice::WriteOnly)) {
            strError = Problem(strPath, probe.errorString());
            return false;
        }
    }
    QPdfWriter writer(strPath);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(g_nDotsPerInch);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QStringLiteral("Valve signature %1").arg(doc.strTag));
    writer.setCreator(QStringLiteral("nemra-view"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        strError = Problem(strPath, QStringLiteral("the PDF could not be started"));
        return false;
    }
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    QRectF area = page.adjusted(g_fMargin, g_fMargin, -g_fMargin, -g_fMargin);
    area.setTop(DrawHeading(painter, area, doc, pBaseline) + 8);
    area.setTop(DrawFigures(painter, area, doc, pBaseline) + 8);
    if (!doc.steps.empty())
        area.setTop(DrawStepTable(painter, area, doc) + 8);
    DrawPlots(painter, area, doc, pBaseline);
    if (!painter.end()) {
        strError = Problem(strPath, QStringLiteral("the PDF could not be finished"));
        return false;
    }
    return true;
}

double CReportWriter::DrawHeading(QPainter& painter, const QRectF& area,
                                  const SSignatureDocument& doc,
                                  const SSignatureDocument* pBaseline) {
    double fY = area.top();
    auto line = [&](const QString& strText, const QFont& font, const QColor& color = Qt::black) {
        painter.setFont(font);
        painter.setPen(color);
        const double fHeight = QFontMetricsF(font).height();
        painter.drawText(QRectF(area.left(), fY, area.width(), fHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, strText);
        fY += fHeight + 2;
    };
    line(QStringLiteral("Valve signature %1").arg(doc.strTag), Font(16, true));
    line(QStringLiteral("%1 signature, taken %2; %3 samples%4")
             .arg(doc.TypeName(), doc.strDate, QString::number(doc.SampleCount()),
                  doc.bPressure ? QStringLiteral(", with pressures") : QString()),
         Font(9));
    if (pBaseline)
        line(QStringLiteral("Baseline: %1, %2 signature taken %3")
                 .arg(pBaseline->strTag, pBaseline->TypeName().toLower(), pBaseline->strDate),
             Font(9));
    for (const QString& strWarning : doc.warnings)
        line(QStringLiteral("Warning: %1").arg(strWarning), Font(9), QColor(0xa6, 0x1e, 0x1e));
    line(QStringLiteral("Report made %1 by nemra-view from %2")
             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                  QFileInfo(doc.strPath).fileName()),
         Font(7), Qt::darkGray);
    painter.setPen(Qt::black);
    return fY;
}

double CReportWriter::DrawFigures(QPainter& painter, const QRectF& area,
                                  const SSignatureDocument& doc,
                                  const SSignatureDocument* pBaseline) {
    std::vector<double> shares{4, 1.3, 1.3};
    QStringList headers{QStringLiteral("Figure"), QStringLiteral("Value"), QStringLiteral("Unit")};
    if (pBaseline) {
        shares.insert(shares.end(), {1.3, 1.3});
        headers << QStringLiteral("Baseline") << QStringLiteral("Difference");
    }
    QRectF tableArea = area;
    tableArea.setWidth(area.width() * (pBaseline ? 0.9 : 0.65));
    CTable table(painter, tableArea, shares);
    table.Row(headers, true);
    const std::vector<SFigure>* pBaseRow = CFiguresPanel::BaseRow(pBaseline, EFigureScope::File, 0);
    for (const SFigure& figure : doc.figures.file) {
        if (!figure.bOffered)
            continue;
        QStringList cells{QString::fromUtf8(figure.pInfo->pszName),
                          CFiguresPanel::FormatValue(figure),
                          QString::fromUtf8(figure.pInfo->pszUnit)};
        if (pBaseline) {
            const SFigure* pBase = CFiguresPanel::Match(figure, pBaseRow);
            cells << (pBase ? CFiguresPanel::FormatValue(pBase->value, figure.pInfo->nDecimals)
                            : QStringLiteral("-"))
                  << CFiguresPanel::FormatDifference(figure, pBase);
        }
        table.Row(cells);
    }
    for (const QString& strNote : doc.notes)
        table.Note(QStringLiteral("Note: %1").arg(strNote));
    return table.Bottom();
}

double CReportWriter::DrawStepTable(QPainter& painter, const QRectF& area,
                                    const SSignatureDocument& doc) {
    // The per-step figures as columns, in the catalogue's order.
    if (doc.figures.steps.empty())
        return area.top();
    QStringList headers{QStringLiteral("Step")};
    for (const SFigure& figure : doc.figures.steps.front())
        if (figure.bOffered) {
            const QString strName = QString::fromUtf8(figure.pInfo->pszName);
            headers << (figure.pInfo->pszUnit[0] == '\0'
                            ? strName
                            : QStringLiteral("%1 (%2)").arg(
                                  strName, QString::fromUtf8(figure.pInfo->pszUnit)));
        }
    std::vector<double> shares(static_cast<std::size_t>(headers.size()), 1.0);
    shares[0] = 1.8;
    CTable table(painter, area, shares);
    table.Row(headers, true);
    for (std::size_t i = 0; i < doc.figures.steps.size(); ++i) {
        QStringList cells{CFiguresPanel::StepTitle(doc, static_cast<int>(i))};
        for (const SFigure& figure : doc.figures.steps[i])
            if (figure.bOffered)
                cells << CFiguresPanel::FormatValue(figure);
        table.Row(cells);
    }
    return table.Bottom();
}

void CReportWriter::DrawPlots(QPainter& painter, const QRectF& area, const SSignatureDocument& doc,
                              const SSignatureDocument* pBaseline) {
    const std::vector<SChartPlan> specs = CChartBuilder::Build(doc, pBaseline);
    const int nCount = static_cast<int>(specs.size());
    if (nCount == 0 || area.height() < 100)
        return;
    const int nColumns = doc.bRamp && nCount > 1 ? 2 : 1;
    const int nRows = (nCount + nColumns - 1) / nColumns;
    const double fCellW = area.width() / nColumns;
    const double fCellH = area.height() / nRows;
    for (int i = 0; i < nCount; ++i) {
        const bool bAlone = i == nCount - 1 && (i % nColumns) == 0;
        const QRectF cell(area.left() + (i % nColumns) * fCellW,
                          area.top() + (i / nColumns) * fCellH, bAlone ? area.width() : fCellW,
                          fCellH);
        CChartView view(specs[static_cast<std::size_t>(i)]);
        view.RenderTo(painter, cell.adjusted(2, 2, -2, -2));
    }
}
