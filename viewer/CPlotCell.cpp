#include "viewer/CPlotCell.h"

#include <QVBoxLayout>

#include "viewer/CChartView.h"
#include "viewer/CLegendWidget.h"

CPlotCell::CPlotCell(const SChartPlan& plan, QWidget* pParent) : QWidget(pParent) {
    setAccessibleName(plan.strTitle);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    m_pChart = new CChartView(plan, this);
    m_pLegend = new CLegendWidget(plan, this);
    pLayout->addWidget(m_pChart, 1);
    pLayout->addWidget(m_pLegend);
}
