#include "viewer/CPointDecimator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

QPoint CPointDecimator::BandOf(const QPoint& cell, const SGrid& grid) {
    // Beyond an edge only the side matters: a line between two points beyond the same edge
    // stays beyond it, out of sight. The sides lie far apart, so a point is kept where the line
    // goes from one to another or comes back into view.
    constexpr int nApart = 4;
    if (cell.x() < 0)
        return QPoint(-nApart, 0);
    if (cell.x() >= grid.nCols)
        return QPoint(-2 * nApart, 0);
    if (cell.y() < 0)
        return QPoint(-3 * nApart, 0);
    if (cell.y() >= grid.nRows)
        return QPoint(-4 * nApart, 0);
    return cell;
}

QList<QPointF> CPointDecimator::Decimate(const QList<QPointF>& points, const QRectF& viewRect,
                                         const QSize& pixels) {
    const qsizetype nWidth = std::max(1, pixels.width());
    if (points.size() <= 2 * nWidth || !(viewRect.width() > 0) || !(viewRect.height() > 0) ||
        !std::isfinite(viewRect.width()) || !std::isfinite(viewRect.height()))
        return points;
    const SGrid grid = GridFor(viewRect, pixels);

    // A point is kept where it has moved more than a cell from the last point kept, and the
    // one before it too, so the line reaches it along its own last segment. Every point left out
    // lies within a cell of the last one kept, so the line drawn stays within a cell of the full
    // one; noise within a pixel or two adds no points and no zigzag for the painter to stroke.
    QList<QPointF> kept;
    kept.reserve(std::min<qsizetype>(points.size(), 4 * nWidth));
    QPoint keptCell = BandOf(CellOf(points[0], grid), grid);
    kept.append(points[0]);
    qsizetype nKept = 0;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPoint cell = BandOf(CellOf(points[i], grid), grid);
        if (std::abs(cell.x() - keptCell.x()) <= 1 && std::abs(cell.y() - keptCell.y()) <= 1)
            continue;
        if (nKept < i - 1)
            kept.append(points[i - 1]);
        kept.append(points[i]);
        nKept = i;
        keptCell = cell;
    }
    if (nKept < points.size() - 1)
        kept.append(points.back());
    return kept;
}
