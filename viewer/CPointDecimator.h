// Thins a polyline to what a plot of a given pixel size can show: of each run of points that fall
// in the same pixel cell only the first and the last are kept. The line drawn through the kept
// points then stays within a pixel of the full one, inside the plot and where it enters or leaves
// it.
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>

class CPointDecimator {
public:
    // viewRect: the axes' visible ranges; pixels: the plot area's size on the device.
    static QList<QPointF> Decimate(const QList<QPointF>& points, const QRectF& viewRect,
                                   const QSize& pixels);

private:
    // Cells outside the view are merged into one band per side, so far-off points cost nothing.
    static long CellOf(const QPointF& point, const QRectF& viewRect, double fCellW, double fCellH,
                       int nCols, int nRows);
};
