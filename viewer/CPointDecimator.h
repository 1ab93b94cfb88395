// Thins a polyline to what a plot of a given pixel size can show: a point is kept where the line
// has moved more than a pixel cell from the last point kept, with the point before it. Every point
// left out lies within a cell of a kept one, so the line drawn stays within a pixel of the full
// line, and sensor noise of a pixel or less adds neither points nor zigzags to stroke.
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

    // The cell, or for a point beyond an edge one cell standing for that whole side: thinning
    // treats points beyond the same edge as one place.
    static QPoint BandOf(const QPoint& cell, const SGrid& grid);

private:
    static double RoundedCell(double fSize);
};
