#include "viewer/CReportWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/CFigureFormat.h"
#include "analysis/CGradeStatus.h"
#include "viewer/CBaselineCheck.h"
#include "viewer/CChartBuilder.h"
#include "viewer/CChartLegend.h"
#include "viewer/CChartView.h"
#include "viewer/CFiguresPanel.h"
#include "viewer/CReportPage.h"
#include "viewer/CStatusColour.h"

namespace {
constexpr double g_fRowGap = 1.5;
constexpr double g_fBlockGap = 8;
// Steps drawn close up; a longer signature lists the others in its table only.
constexpr int g_nStepPlotsMost = 9;
constexpr int g_nStepPlotColumns = 3;
constexpr double g_fStepPlotHeight = 140;
constexpr double g_fSignatureBlock = 56;
constexpr double g_fPlotRowLeast = 225;    // the height a row of plots needs at the least
constexpr double g_fShortTableMost = 260;  // a step table up to this height stays on page one
const QColor g_colorWarning(0xa6, 0x1e, 0x1e);

QString Problem(const QString& strPath, const QString& strCause) {
    return QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(strPath), strCause);
}

QFont Font(double fPoints, bool bBold = false) {
    return CReportPage::Font(fPoints, bBold);
}

// A table drawn row by row; columns share the width in the given proportions. A cell wider than
// its column wraps and its row grows: nothing is cut or drawn over.
class CTable {
public:
    CTable(QPainter& painter, const QRectF& area, std::vector<double> shares)
        : m_painter(painter), m_area(area), m_shares(std::move(shares)), m_fY(area.top()) {}

    // Column widths from what they hold (a heading by its longest word, as headings wrap),
    // for a table no wider than it needs.
    static std::vector<double> Widths(const QStringList& headers,
                                      const std::vector<QStringList>& rows) {
        const QFontMetricsF body(Font(8));
        const QFontMetricsF bold(Font(8, true));
        std::vector<double> widths(static_cast<std::size_t>(headers.size()), 0);
        for (qsizetype i = 0; i < headers.size(); ++i)
            for (const QString& strWord : headers[i].split(QLatin1Char(' ')))
                widths[static_cast<std::size_t>(i)] =
                    std::max(widths[static_cast<std::size_t>(i)], bold.horizontalAdvance(strWord));
        for (const QStringList& row : rows)
            for (qsizetype i = 0; i < row.size() && i < headers.size(); ++i)
                widths[static_cast<std::size_t>(i)] =
                    std::max(widths[static_cast<std::size_t>(i)], body.horizontalAdvance(row[i]));
        for (double& fWidth : widths)
            fWidth += 12;
        return widths;
    }

    // A bold row is a heading: its titles may wrap onto a second line. Colours, where given,
    // are the cells' text colours.
    void Row(const QStringList& cells, bool bBold = false,
             const std::vector<QColor>& colours = {}) {
        m_painter.setFont(Font(8, bBold));
        const QFontMetricsF metrics(m_painter.font());
        double fTotal = 0;
        for (double fShare : m_shares)
            fTotal += fShare;
        const qsizetype nCells = std::min<qsizetype>(cells.size(), m_shares.size());
        // A table wider than the page narrows its columns, all but the first, which names the
        // row ("Step 100") and should stay on one line; the others are sized by their headings,
        // which wrap.
        const double fFirst = m_shares.front();
        const double fScale =
            fTotal > m_area.width() && m_shares.size() > 1 && m_area.width() > fFirst
                ? (m_area.width() - fFirst) / (fTotal - fFirst)
                : m_area.width() / fTotal;
        auto widthOf = [&](qsizetype i) {
            const double fShare = m_shares[static_cast<std::size_t>(i)];
            return (i == 0 && fTotal > m_area.width() ? fShare : fShare * fScale) - 6;
        };
        double fHeight = metrics.height() * (bBold ? 2 : 1);
        // Only a cell too wide for its column is laid out to wrap; the others are drawn as one
        // line, which is much quicker over a table of thousands of rows.
        std::vector<bool> wraps(static_cast<std::size_t>(nCells), bBold);
        for (qsizetype i = 0; i < nCells; ++i)
            if (!bBold && metrics.horizontalAdvance(cells[i]) > widthOf(i)) {
                wraps[static_cast<std::size_t>(i)] = true;
                fHeight = std::max(fHeight, m_painter
                                                .boundingRect(QRectF(0, 0, widthOf(i), 1e4),
                                                              Qt::TextWordWrap, cells[i])
                                                .height());
            }
        fHeight += g_fRowGap;
        double fX = m_area.left();
        for (qsizetype i = 0; i < nCells; ++i) {
            const bool bWords = i == 0 || bBold || (!colours.empty() && i + 1 == nCells);
            const Qt::Alignment align = bWords ? Qt::AlignLeft : Qt::AlignRight;
            const bool bColoured = static_cast<std::size_t>(i) < colours.size() &&
                                   colours[static_cast<std::size_t>(i)].isValid();
            m_painter.setPen(bColoured ? colours[static_cast<std::size_t>(i)] : QColor(Qt::black));
            const int nWrap = wraps[static_cast<std::size_t>(i)] ? Qt::TextWordWrap : 0;
            m_painter.drawText(
                QRectF(fX, m_fY, widthOf(i), fHeight),
                static_cast<int>(align) | nWrap | (bBold ? Qt::AlignBottom : Qt::AlignTop),
                cells[i]);
            fX += widthOf(i) + 6;
        }
        m_painter.setPen(Qt::black);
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
std::optional<EGradeStatus> WorstOf(const std::vector<SFigure>& row) {
    std::optional<EGradeStatus> worst;
    for (const SFigure& figure : row)
        if (figure.grade)
            worst =
                worst ? CGradeStatus::Worse(*worst, figure.grade->eStatus) : figure.grade->eStatus;
    return worst;
}
}  // namespace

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
    writer.setResolution(CReportPage::DOTS_PER_INCH);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QStringLiteral("Valve signature %1, %2").arg(doc.strTag, doc.strDate));
    writer.setCreator(QStringLiteral("nemra-view"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        strError = Problem(strPath, QStringLiteral("the PDF could not be started"));
        return false;
    }
    CReportPage page(writer, painter,
                     QStringLiteral("Valve %1, signature of %2").arg(doc.strTag, doc.strDate));
    DrawHeading(page, doc, pBaseline);
    QRectF area = page.Free();
    page.MoveTo(DrawFigures(painter, area, doc, pBaseline) + g_fBlockGap);
    // The plots take what the first page has left once the steps close up, a short step table
    // and the signature line have their room; a long step table follows on further pages.
    const double fStepTable = StepTableHeight(doc);
    const bool bTableOnFirstPage = fStepTable <= g_fShortTableMost;
    // Never squashed: below this each plot's axis titles would no longer fit, and the plots
    // start a page of their own instead.
    const std::size_t nPlots = CChartBuilder::Plans(doc, pBaseline, CPressureUnit::kPsi).size();
    const std::size_t nPlotRows = doc.bRamp ? (nPlots + 1) / 2 : nPlots;
    const double fPlots =
        std::max(page.Free().height() - StepPlotsHeight(doc) -
                     (bTableOnFirstPage ? fStepTable : 0) - g_fSignatureBlock - g_fBlockGap,
                 g_fPlotRowLeast * static_cast<double>(nPlotRows));
    page.Ensure(fPlots);
    area = page.Free();
    area.setHeight(fPlots);
    DrawPlots(painter, area, doc, pBaseline);
    page.MoveTo(area.bottom() + g_fBlockGap);
    DrawStepPlots(page, doc);
    if (bTableOnFirstPage)
        DrawStepTable(page, doc);
    DrawSignatureLine(page);
    if (!bTableOnFirstPage) {
        page.NewPage();
        DrawStepTable(page, doc);
    }
    if (!painter.end()) {
        strError = Problem(strPath, QStringLiteral("the PDF could not be finished"));
        return false;
    }
    return true;
}

void CReportWriter::DrawHeading(CReportPage& page, const SSignatureDocument& doc,
                                const SSignatureDocument* pBaseline) {
    page.Paragraph(QStringLiteral("Valve signature %1").arg(doc.strTag), Font(16, true));
    QString strLine = QStringLiteral("%1 signature, taken %2; %3 samples, one every %4 s%5")
                          .arg(doc.TypeName(), doc.strDate, QString::number(doc.SampleCount()),
                               QString::number(doc.fSampleTimeS, 'f', 2),
                               doc.bPressure ? QStringLiteral(", with pressures") : QString());
    // The analysis' ramp rate, as the figures table gives it.
    if (const SFigure* pRate = SFigureList::Find(doc.figures.file, EFigure::RampRatePercentPerS))
        if (pRate->value)
            strLine += QStringLiteral("; ramp rate %1")
                           .arg(QString::fromStdString(CFigureFormat::WithUnit(*pRate)));
    page.Paragraph(strLine, Font(9));
    if (doc.history.nId != 0) {
        // What the history's record says of the signature: the side of the repair and who.
        QStringList parts;
        if (doc.history.strAs == QLatin1String("as-found"))
            parts << QStringLiteral("as found");
        else if (doc.history.strAs == QLatin1String("as-left"))
            parts << QStringLiteral("as left");
        if (!doc.history.strTechnician.isEmpty())
            parts << QStringLiteral("technician %1").arg(doc.history.strTechnician);
        if (!doc.history.strWorkOrder.isEmpty())
            parts << QStringLiteral("work order %1").arg(doc.history.strWorkOrder);
        page.Paragraph(
            QStringLiteral("From the valve history (#%1)%2")
                .arg(doc.history.nId)
                .arg(parts.isEmpty() ? QString()
                                     : QStringLiteral(": ") + parts.join(QStringLiteral("; "))),
            Font(9));
        if (!doc.history.strNote.isEmpty())
            page.Paragraph(QStringLiteral("Note: %1").arg(doc.history.strNote), Font(9));
    }
    QStringList warnings = doc.warnings;
    if (pBaseline) {
        page.Paragraph(QStringLiteral("Baseline: %1 (%2), %3 signature taken %4")
                           .arg(pBaseline->strTag, QFileInfo(pBaseline->strPath).fileName(),
                                pBaseline->TypeName().toLower(), pBaseline->strDate),
                       Font(9));
        warnings += CBaselineCheck::Problems(doc, *pBaseline);
    }
    if (doc.figures.status)
        page.Paragraph(QStringLiteral("Status: %1").arg(CFiguresPanel::StatusText(doc)),
                       Font(9, true));
    for (const QString& strWarning : warnings)
        page.Paragraph(QStringLiteral("Warning: %1").arg(strWarning), Font(9), g_colorWarning);
    page.Paragraph(
        QStringLiteral("Report made %1 by nemra-view from %2")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                 QFileInfo(doc.strPath).fileName()),
        Font(7), Qt::darkGray);
    page.Skip(g_fBlockGap);
}

double CReportWriter::DrawFigures(QPainter& painter, const QRectF& area,
                                  const SSignatureDocument& doc,
                                  const SSignatureDocument* pBaseline) {
    QStringList headers{QStringLiteral("Figure"), QStringLiteral("Value"), QStringLiteral("Unit")};
    if (pBaseline)
        headers << QStringLiteral("Baseline") << QStringLiteral("Change");
    const bool bGraded = doc.figures.status.has_value();
    if (bGraded)
        headers << QStringLiteral("Grade");
    std::vector<QStringList> rows;
    std::vector<std::vector<QColor>> colours;
    const std::vector<SFigure>* pBaseRow = CFiguresPanel::BaseRow(pBaseline, EFigureScope::File, 0);
    for (const SFigure& figure : doc.figures.file) {
        if (!figure.bOffered)
            continue;
        const SFigure* pBase = pBaseline ? CFiguresPanel::Match(figure, pBaseRow) : nullptr;
        // A figure neither signature has is told by its note below, not by a row of dashes.
        if (!figure.value && !(pBase && pBase->value))
            continue;
        QStringList cells{QString::fromUtf8(figure.pInfo->pszName),
                          CFiguresPanel::FormatValue(figure),
                          QString::fromUtf8(figure.pInfo->pszUnit)};
        if (pBaseline) {
            cells << (pBase ? CFiguresPanel::FormatValue(*pBase) : QStringLiteral("-"))
                  << CFiguresPanel::FormatDifference(figure, pBase);
        }
        std::vector<QColor> rowColours;
        if (bGraded) {
            cells << QString::fromStdString(CFigureFormat::GradeText(figure));
            // The grade's word in its colour; the word alone says it as well.
            rowColours.resize(static_cast<std::size_t>(cells.size()));
            if (figure.grade)
                rowColours.back() = CStatusColour::Text(figure.grade->eStatus);
        }
        rows.push_back(std::move(cells));
        colours.push_back(std::move(rowColours));
    }
    std::vector<double> widths = CTable::Widths(headers, rows);
    double fWidth = 0;
    for (double fColumn : widths)
        fWidth += fColumn;
    QRectF tableArea = area;
    tableArea.setWidth(std::min(area.width(), fWidth));
    CTable table(painter, tableArea, std::move(widths));
    table.Row(headers, true);
    for (std::size_t i = 0; i < rows.size(); ++i)
        table.Row(rows[i], false, colours[i]);
    // The notes across the page, whatever the table's width.
    CTable notes(painter, QRectF(area.left(), table.Bottom(), area.width(), area.height()), {1});
    for (const QString& strNote : doc.notes)
        notes.Note(QStringLiteral("Note: %1").arg(strNote));
    return notes.Bottom();
}

void CReportWriter::DrawStepTable(CReportPage& page, const SSignatureDocument& doc) {
    // The per-step figures as columns, in the catalogue's order; a figure no step has (hunting's
    // amplitude where no step hunts) is left out, the notes say why.
    if (doc.figures.steps.empty())
        return;
    // Worked out once for the table: asked per cell it would scan every step each time.
    std::vector<bool> columns(doc.figures.steps.front().size(), false);
    for (const std::vector<SFigure>& row : doc.figures.steps)
        for (std::size_t c = 0; c < row.size() && c < columns.size(); ++c)
            columns[c] = columns[c] || row[c].value.has_value();
    for (std::size_t c = 0; c < columns.size(); ++c)
        columns[c] = columns[c] && doc.figures.steps.front()[c].bOffered;
    auto shown = [&](std::size_t nColumn) { return nColumn < columns.size() && columns[nColumn]; };
    QStringList headers{QStringLiteral("Step")};
    for (std::size_t c = 0; c < doc.figures.steps.front().size(); ++c)
        if (shown(c)) {
            const SFigure& figure = doc.figures.steps.front()[c];
            const QString strName = QString::fromUtf8(figure.pInfo->pszName);
            headers << (figure.pInfo->pszUnit[0] == '\0'
                            ? strName
                            : QStringLiteral("%1 (%2)").arg(
                                  strName, QString::fromUtf8(figure.pInfo->pszUnit)));
        }
    // The statuses the steps have, so the status column is as wide as its longest word.
    double fStatusWidth = 0;
    for (const std::vector<SFigure>& step : doc.figures.steps)
        if (const std::optional<EGradeStatus> worst = WorstOf(step))
            fStatusWidth =
                std::max(fStatusWidth, QFontMetricsF(Font(8)).horizontalAdvance(
                                           QString::fromUtf8(CGradeStatus::Name(*worst))));
    const bool bGraded = fStatusWidth > 0;
    if (bGraded)
        headers << QStringLiteral("Status");
    // Columns as wide as their texts need: the first and last steps stand for the rest, the
    // widest number of a step.
    std::vector<QStringList> sample;
    const std::size_t nAll = doc.figures.steps.size();
    for (std::size_t i = 0; i < nAll; i = i + 1 == 20 && nAll > 40 ? nAll - 20 : i + 1)
        sample.push_back(StepRow(doc, i, shown, bGraded));
    std::vector<double> shares = CTable::Widths(headers, sample);
    if (bGraded)
        shares.back() = std::max(shares.back(), fStatusWidth + 12);
    const double fRowHeight = QFontMetricsF(Font(8)).height() + g_fRowGap;
    const double fHeadHeight = 2 * QFontMetricsF(Font(8, true)).height() + g_fRowGap;
    std::size_t nNext = 0;
    const std::size_t nSteps = doc.figures.steps.size();
    while (nNext < nSteps) {
        // The table's heading again at the top of every page it runs onto.
        page.Ensure(fHeadHeight + 3 * fRowHeight);
        const QRectF area = page.Free();
        CTable table(page.Painter(), area, shares);
        table.Row(headers, true);
        for (; nNext < nSteps && table.Bottom() + fRowHeight <= area.bottom(); ++nNext) {
            const QStringList cells = StepRow(doc, nNext, shown, bGraded);
            std::vector<QColor> colours;
            if (bGraded) {
                colours.resize(static_cast<std::size_t>(cells.size()));
                if (const std::optional<EGradeStatus> worst = WorstOf(doc.figures.steps[nNext]))
                    colours.back() = CStatusColour::Text(*worst);
            }
            table.Row(cells, false, colours);
        }
        page.MoveTo(table.Bottom() + g_fBlockGap);
        if (nNext < nSteps)
            page.NewPage();
    }
}

QStringList CReportWriter::StepRow(const SSignatureDocument& doc, std::size_t nStep,
                                   const std::function<bool(std::size_t)>& shown, bool bGraded) {
    // The catalogue's columns give the commands; the step's number is enough here.
    QStringList cells{QStringLiteral("Step %1").arg(nStep + 1)};
    const std::vector<SFigure>& row = doc.figures.steps[nStep];
    for (std::size_t c = 0; c < row.size(); ++c)
        if (shown(c))
            cells << CFiguresPanel::FormatValue(row[c]);
    if (bGraded)
        cells << QString::fromStdString(CFigureFormat::RowStatus(row));
    return cells;
}

double CReportWriter::StepTableHeight(const SSignatureDocument& doc) {
    if (doc.steps.empty())
        return 0;
    return 2 * QFontMetricsF(Font(8, true)).height() + g_fRowGap +
           static_cast<double>(doc.steps.size()) * (QFontMetricsF(Font(8)).height() + g_fRowGap) +
           g_fBlockGap;
}

double CReportWriter::StepPlotsHeight(const SSignatureDocument& doc) {
    const int nPlots = std::min(static_cast<int>(doc.steps.size()), g_nStepPlotsMost);
    if (nPlots == 0)
        return 0;
    const int nRows = (nPlots + g_nStepPlotColumns - 1) / g_nStepPlotColumns;
    return 36 + nRows * g_fStepPlotHeight + g_fBlockGap;
}

void CReportWriter::DrawStepPlots(CReportPage& page, const SSignatureDocument& doc) {
    const int nPlots = std::min(static_cast<int>(doc.steps.size()), g_nStepPlotsMost);
    if (nPlots == 0)
        return;
    QPainter& painter = page.Painter();
    const SChartPlan first = CChartBuilder::StepDetail(doc, 0);
    const CChartLegend legend(first);
    const double fLegend = legend.HeightFor(page.Free().width(), Font(7));
    page.Ensure(fLegend + 20 + g_fStepPlotHeight);
    const QString strTitle =
        nPlots < static_cast<int>(doc.steps.size())
            ? QStringLiteral("Steps close up (the first %1 of %2; the table lists them all)")
                  .arg(nPlots)
                  .arg(doc.steps.size())
            : QStringLiteral("Steps close up");
    page.Paragraph(strTitle, Font(9, true));
    legend.Paint(painter, QRectF(page.Free().topLeft(), QSizeF(page.Free().width(), fLegend)),
                 Font(7));
    page.Skip(fLegend + 2);
    const double fCellW = page.Free().width() / g_nStepPlotColumns;
    for (int nRowStart = 0; nRowStart < nPlots; nRowStart += g_nStepPlotColumns) {
        page.Ensure(g_fStepPlotHeight);
        for (int i = nRowStart; i < std::min(nPlots, nRowStart + g_nStepPlotColumns); ++i) {
            const QRectF cell(page.Free().left() + (i - nRowStart) * fCellW, page.Free().top(),
                              fCellW, g_fStepPlotHeight);
            CChartView view(i == 0 ? first : CChartBuilder::StepDetail(doc, i));
            view.SetFonts(8, 7, 6.5);
            view.RenderTo(painter, cell.adjusted(2, 2, -2, -2));
        }
        page.Skip(g_fStepPlotHeight);
    }
    page.Skip(g_fBlockGap);
}

void CReportWriter::DrawSignatureLine(CReportPage& page) {
    page.Ensure(g_fSignatureBlock);
    QPainter& painter = page.Painter();
    const QRectF free = page.Free();
    // At the foot of the page when the page has room left, else right after the plots.
    const double fTop = std::max(free.top(), free.bottom() - g_fSignatureBlock);
    const QStringList labels{QStringLiteral("Checked by"), QStringLiteral("Date"),
                             QStringLiteral("Signature")};
    const double fWidth = free.width() / labels.size();
    painter.setFont(Font(8));
    for (int i = 0; i < labels.size(); ++i) {
        const double fLeft = free.left() + i * fWidth;
        const double fLineY = fTop + 30;
        painter.setPen(QPen(Qt::black, 0.7));
        painter.drawLine(QPointF(fLeft, fLineY), QPointF(fLeft + fWidth - 24, fLineY));
        painter.drawText(QRectF(fLeft, fLineY + 2, fWidth - 24, 16), Qt::AlignLeft | Qt::AlignTop,
                         labels[i]);
    }
    page.MoveTo(fTop + g_fSignatureBlock);
}

void CReportWriter::DrawPlots(QPainter& painter, const QRectF& area, const SSignatureDocument& doc,
                              const SSignatureDocument* pBaseline) {
    // Each plot is built, drawn and let go, so only one plot's points are held at a time.
    const std::vector<std::function<SChartPlan()>> plans =
        CChartBuilder::Plans(doc, pBaseline, CPressureUnit::kPsi);
    const std::size_t nCount = plans.size();
    if (nCount == 0 || area.height() < 100)
        return;
    const std::size_t nColumns = doc.bRamp && nCount > 1 ? 2 : 1;
    const std::size_t nRows = (nCount + nColumns - 1) / nColumns;
    const double fCellW = area.width() / static_cast<double>(nColumns);
    const double fCellH = area.height() / static_cast<double>(nRows);
    for (std::size_t i = 0; i < nCount; ++i) {
        const bool bAlone = i == nCount - 1 && (i % nColumns) == 0;
        const QRectF cell(area.left() + static_cast<double>(i % nColumns) * fCellW,
                          area.top() + static_cast<double>(i / nColumns) * fCellH,
                          bAlone ? area.width() : fCellW, fCellH);
        const SChartPlan plan = plans[i]();
        const CChartLegend legend(plan);
        const QFont legendFont = Font(7);
        const double fLegend = legend.HeightFor(cell.width() - 8, legendFont);
        CChartView view(plan);
        view.SetFonts(9, 8, 7.5);
        view.RenderTo(painter, cell.adjusted(2, 2, -2, -2 - fLegend - 4));
        legend.Paint(
            painter,
            QRectF(cell.left() + 4, cell.bottom() - fLegend - 4, cell.width() - 8, fLegend),
            legendFont);
    }
}
