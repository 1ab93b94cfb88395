#include "viewer/CSignatureView.h"

#include <QGridLayout>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "viewer/CBaselineCheck.h"
#include "viewer/CChartBuilder.h"
#include "viewer/CChartView.h"
#include "viewer/CFiguresPanel.h"
#include "viewer/CLegendWidget.h"
#include "viewer/CPlotCell.h"

CSignatureView::CSignatureView(std::shared_ptr<const SSignatureDocument> pDoc, QWidget* pParent)
    : QWidget(pParent), m_pDoc(std::move(pDoc)) {
    setObjectName(QStringLiteral("signature"));
    setAccessibleName(m_pDoc->strTag);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setAccessibleName(QStringLiteral("Plots and figures"));
    pLayout->addWidget(m_pSplitter);
    m_pPlots = new QWidget(m_pSplitter);
    m_pPlots->setAccessibleName(QStringLiteral("Plots"));
    m_pGrid = new QGridLayout(m_pPlots);
    m_pGrid->setContentsMargins(0, 0, 0, 0);
    m_pGrid->setSpacing(2);
    m_pSide = new QWidget(m_pSplitter);
    auto* pSideLayout = new QVBoxLayout(m_pSide);
    pSideLayout->setContentsMargins(0, 0, 0, 0);
    m_pPanel = new CFiguresPanel(m_pSide);
    m_pNotes = new QLabel(m_pSide);
    m_pNotes->setObjectName(QStringLiteral("notes"));
    m_pNotes->setAccessibleName(QStringLiteral("Warnings and notes"));
    m_pNotes->setWordWrap(true);
    m_pNotes->setTextFormat(Qt::RichText);
    m_pNotes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pNotes->setContentsMargins(4, 4, 4, 4);
    pSideLayout->addWidget(m_pPanel, 1);
    pSideLayout->addWidget(m_pNotes);
    m_pSplitter->setStretchFactor(0, 3);
    m_pSplitter->setStretchFactor(1, 1);
    Rebuild();
}

void CSignatureView::SetBaseline(std::shared_ptr<const SSignatureDocument> pBaseline) {
    if (pBaseline == m_pBaseline)
        return;  // a long signature's panel and plots are not built again for nothing
    m_pBaseline = std::move(pBaseline);
    m_baselineProblems =
        m_pBaseline ? CBaselineCheck::Problems(*m_pDoc, *m_pBaseline) : QStringList();
    Rebuild();
}

void CSignatureView::SetPressureUnit(CPressureUnit::EUnit eUnit) {
    if (eUnit == m_ePressureUnit)
        return;
    m_ePressureUnit = eUnit;
    Rebuild();
}

QWidget* CSignatureView::NewPlotCell(const SChartPlan& plan) {
    auto* pCell = new CPlotCell(plan, m_pPlots);
    connect(pCell->Chart(), &CChartView::ReadingChanged, this, &CSignatureView::ReadingChanged);
    m_charts.push_back(pCell->Chart());
    m_legends.push_back(pCell->Legend());
    return pCell;
}

CChartView* CSignatureView::CurrentChart() const {
    for (CChartView* pChart : m_charts)
        if (pChart->hasFocus())
            return pChart;
    return m_charts.empty() ? nullptr : m_charts.front();
}

void CSignatureView::Rebuild() {
    for (QWidget* pCell : m_cells)
        delete pCell;
    m_cells.clear();
    m_charts.clear();
    m_legends.clear();
    const std::vector<SChartPlan> specs =
        CChartBuilder::Build(*m_pDoc, m_pBaseline.get(), m_ePressureUnit);
    // A ramp's plots in two columns, a lone last one across both; a step's time plots one above
    // the other, sharing the width. Rows and columns share the room evenly, whatever their
    // legends hold.
    const int nColumns = m_pDoc->bRamp ? 2 : 1;
    const int nCount = static_cast<int>(specs.size());
    for (int i = 0; i < nCount; ++i) {
        QWidget* pCell = NewPlotCell(specs[static_cast<std::size_t>(i)]);
        const bool bAlone = i == nCount - 1 && (i % nColumns) == 0;
        m_pGrid->addWidget(pCell, i / nColumns, i % nColumns, 1, bAlone ? nColumns : 1);
        m_cells.push_back(pCell);
    }
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
        m_pGrid->setColumnStretch(nColumn, 1);
    for (int nRow = 0; nRow < (nCount + nColumns - 1) / nColumns; ++nRow)
        m_pGrid->setRowStretch(nRow, 1);
    m_pPanel->SetPressureUnit(m_ePressureUnit);
    m_pPanel->Show(*m_pDoc, m_pBaseline.get());
    ShowNotes();
    if (isVisible())
        FitPanel();
}

void CSignatureView::ShowNotes() {
    QStringList lines;
    for (const QString& strWarning : m_pDoc->warnings + m_baselineProblems)
        lines << QStringLiteral("<span style=\"color:#a61e1e\">Warning: %1</span>")
                     .arg(strWarning.toHtmlEscaped());
    for (const QString& strNote : m_pDoc->notes)
        lines << strNote.toHtmlEscaped();
    m_pNotes->setText(lines.join(QStringLiteral("<br>")));
    m_pNotes->setVisible(!lines.isEmpty());
}

void CSignatureView::FitPanel() {
    const int nWidth = m_pSplitter->width();
    if (nWidth <= 0)
        return;
    // Every column and the scroll bar beside them, so none hides behind a horizontal one.
    int nPanel = m_pPanel->frameWidth() * 2 + 4 +
                 m_pPanel->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pPanel);
    for (int nColumn = 0; nColumn < m_pPanel->columnCount(); ++nColumn)
        nPanel += m_pPanel->columnWidth(nColumn);
    // As much as the columns need while each column of plots keeps room for its tick labels, its
    // axis titles and a plot area that reads; at least two fifths of the view.
    const int nPlotColumns = m_pDoc->bRamp ? 2 : 1;
    const int nPlots = nPlotColumns * PLOT_WIDTH_LEAST + m_pGrid->spacing() * (nPlotColumns - 1) +
                       m_pSplitter->handleWidth();
    nPanel = std::min(nPanel, std::max(nWidth - nPlots, nWidth * 2 / 5));
    m_pSplitter->setSizes({nWidth - nPanel, nPanel});
}

void CSignatureView::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    // Fitted again at every size: the room the plots keep is a width, not a share.
    FitPanel();
}
