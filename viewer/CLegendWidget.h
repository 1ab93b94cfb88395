// The legend under a plot on screen: its entries wrap onto more rows as the plot narrows.
#pragma once

#include <QWidget>

#include "viewer/CChartLegend.h"

class CLegendWidget : public QWidget {
    Q_OBJECT

public:
    CLegendWidget(const SChartPlan& plan, QWidget* pParent = nullptr);

    const CChartLegend& Legend() const { return m_legend; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int nWidth) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CChartLegend m_legend;
};
