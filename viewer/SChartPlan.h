// What one plot shows, before any chart object exists: the on-screen view and the PDF report
// build their charts from the same description.
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

struct SSeriesPlan {
    enum EKind { kLine, kScatter, kBand };
    EKind eKind = kLine;
    QString strName;
    QList<QPointF> points;  // kBand: the upper edge
    QList<QPointF> lower;   // kBand only
    QColor color;
    bool bDashed = false;
    bool bInLegend = true;
    QString strLegend;  // a shorter label for the legend, where the name is long
    double fWidth = 1;
};

struct SChartPlan {
    QString strKey;  // names the plot for tests and the accessible name
    QString strTitle;
    QString strXTitle;
    QString strYTitle;
    QRectF home;  // the axis ranges of the unzoomed view
    std::vector<SSeriesPlan> series;
};
