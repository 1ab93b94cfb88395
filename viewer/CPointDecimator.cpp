#include "viewer/CPointDecimator.h"

#include <algorithm>
#include <cmath>

double CPointDecimator::RoundedCell(double fSize) {
    // Twelve significant bits: exact in binary, the same for sizes a rounding error apart.
    const int nExponent = std::ilogb(fSize);
    return std::ldexp(std::round(std::ldexp(fSize, 12 - nExponent)), nExponent - 12);
}

CPointDecimator::SGrid CPointDecimator::GridFor(const QRectF& viewRect, const QSize& pixels) {
    SGrid grid;
    grid.fCellW = RoundedCell(viewRect.width() / std::max(1, pixels.width()));
    grid.fCellH = RoundedCell(viewRect.height() / std::max(1, pixels.height()));
    grid.fFirstCol = std::floor(viewRect.left() / grid.fCellW);
    grid.fFirstRow = std::floor(viewRect.top() / grid.fCellH);
    grid.nCols = static_cast<int>(std::floor(viewRect.right() / grid.fCellW) - grid.fFirstCol) + 1;
    grid.nRows = static_cast<int>(std::floor(viewRect.bottom() / grid.fCellH) - grid.fFirstRow) + 1;
    return grid;
}

QPoint CPointDecimator::CellOf(const QPointF& point, const SGrid& grid) {
    const double fCol = std::floor(point.x() / grid.fCellW) - grid.fFirstCol;
    const double fRow = std::floor(point.y() / grid.fCellH) - grid.fFirstRow;
    return QPoint(static_cast<int>(std::clamp(fCol, -1.0, static_cast<double>(grid.nCols))),
                  static_cast<int>(std::clamp(fRow, -1.0, static_cast<double>(grid.nRows))));
}

QList<QPointF> CPointDecimator::Decimate(const QList<QPointF>& points, const QRectF& viewRect,
                                         const QSize& pixels) {
    const qsizetype nWidth = std::max(1, pixels.width());
    if (points.size() <= 2 * nWidth || !(viewRect.width() > 0) || !(viewRect.height() > 0) ||
        !std::isfinite(viewRect.width()) || !std::isfinite(viewRect.height()))
        return points;
    const SGrid grid = GridFor(viewRect, pixels);

    QList<QPointF> kept;
    kept.reserve(std::min<qsizetype>(points.size(), 4 * nWidth));
    QPoint runCell = CellOf(points[0], grid);
    kept.append(points[0]);
    qsizetype nLastInRun = -1;  // -1: the run so far is only its first, kept point
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPoint cell = CellOf(points[i], grid);
        if (cell == runCell) {
            nLastInRun = i;
            continue;
        }
        if (nLastInRun >= 0)
            kept.append(points[nLastInRun]);
        kept.append(points[i]);
        runCell = cell;
        nLastInRun = -1;
    }
    if (nLastInRun >= 0)
        kept.append(points[nLastInRun]);
    return kept;
}
