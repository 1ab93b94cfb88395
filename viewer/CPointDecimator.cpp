#include "viewer/CPointDecimator.h"

#include <algorithm>
#include <cmath>

long CPointDecimator::CellOf(const QPointF& point, const QRectF& viewRect, double fCellW,
                             double fCellH, int nCols, int nRows) {
    // One band of cells beyond each edge; -1 and nCols/nRows stand for "off that side".
    const double fCol = std::floor((point.x() - viewRect.left()) / fCellW);
    const double fRow = std::floor((point.y() - viewRect.top()) / fCellH);
    const long nCol = static_cast<long>(std::clamp(fCol, -1.0, static_cast<double>(nCols)));
    const long nRow = static_cast<long>(std::clamp(fRow, -1.0, static_cast<double>(nRows)));
    return (nRow + 1) * (nCols + 2) + (nCol + 1);
}

QList<QPointF> CPointDecimator::Decimate(const QList<QPointF>& points, const QRectF& viewRect,
                                         const QSize& pixels) {
    const int nCols = std::max(1, pixels.width());
    const int nRows = std::max(1, pixels.height());
    if (points.size() <= 2 * static_cast<qsizetype>(nCols) || viewRect.width() <= 0 ||
        viewRect.height() <= 0)
        return points;
    const double fCellW = viewRect.width() / nCols;
    const double fCellH = viewRect.height() / nRows;

    QList<QPointF> kept;
    kept.reserve(std::min<qsizetype>(points.size(), 4 * static_cast<qsizetype>(nCols)));
    long nRunCell = CellOf(points[0], viewRect, fCellW, fCellH, nCols, nRows);
    kept.append(points[0]);
    qsizetype nLastInRun = -1;  // -1: the run so far is only its first, kept point
    for (qsizetype i = 1; i < points.size(); ++i) {
        const long nCell = CellOf(points[i], viewRect, fCellW, fCellH, nCols, nRows);
        if (nCell == nRunCell) {
            nLastInRun = i;
            continue;
        }
        if (nLastInRun >= 0)
            kept.append(points[nLastInRun]);
        kept.append(points[i]);
        nRunCell = nCell;
        nLastInRun = -1;
    }
    if (nLastInRun >= 0)
        kept.append(points[nLastInRun]);
    return kept;
}
