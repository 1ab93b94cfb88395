// Thins a polyline to what a plot of a given pixel size can show: a point is kept where the line
// first draws through a pixel cell, or where it has moved more than a cell since the last point
// kept. Every cell the full line visits is still visited, the line drawn through the kept points
// stays within a cell of the full one, and sensor noise that flickers between cells already drawn
// adds nothing.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>

class CPointDecimator {
public:
    // viewRect: the axes' visible ranges; pixels: the plot area's size on the device.
    static QList<QPointF> Decimate(const QList<QPointF>& points, const QRectF& viewRect,
                                   const QSize& pixels);

    // Cells about a pixel in size, on a grid fixed to the values rather than to the view's edge:
    // a pan keeps the same points, so lines do not shimmer, and a view a rounding error away
    // thins the same way.
    struct SGrid {
        double fCellW = 1;
        double fCellH = 1;
        double fFirstCol = 0;  // the cell of the view's left edge, counted from value 0
        double fFirstRow = 0;
        int nCols = 1;  // cells the view spans
        int nRows = 1;

        bool operator==(const SGrid& other) const {
            return fCellW == other.fCellW && fCellH == other.fCellH &&
                   fFirstCol == other.fFirstCol && fFirstRow == other.fFirstRow &&
                   nCols == other.nCols && nRows == other.nRows;
        }
    };
    static SGrid GridFor(const QRectF& viewRect, const QSize& pixels);
    // Column and row from the view's first cell; everything beyond an edge folds into one band
    // (-1, or nCols and nRows), so far-off points cost nothing.
    static QPoint CellOf(const QPointF& point, const SGrid& grid);

private:
    static double RoundedCell(double fSize);
};
