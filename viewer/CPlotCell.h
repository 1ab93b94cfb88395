// One plot with its legend under it, as the window lays plots out.
#pragma once

#include <QWidget>

#include "viewer/SChartPlan.h"

class CChartView;
class CLegendWidget;

class CPlotCell : public QWidget {
    Q_OBJECT

public:
    CPlotCell(const SChartPlan& plan, QWidget* pParent = nullptr);

    CChartView* Chart() const { return m_pChart; }
    CLegendWidget* Legend() const { return m_pLegend; }

private:
    CChartView* m_pChart = nullptr;
    CLegendWidget* m_pLegend = nullptr;
};
