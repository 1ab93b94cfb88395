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

QList<QPointF> CPointDecimator::Decimate(const QList<QPointF>& points, const QRectF& viewRect,
                                         const QSize& pixels) {
    const qsizetype nWidth = std::max(1, pixels.width());
    if (points.size() <= 2 * nWidth || !(viewRect.width() > 0) || !(viewRect.height() > 0) ||
        !std::isfinite(viewRect.width()) || !std::isfinite(viewRect.height()))
        return points;
    const SGrid grid = GridFor(viewRect, pixels);

    // A point is kept where it enters a cell the line has not drawn through yet, or where it has
    // moved more than a cell from the last point kept; then the one before it is kept too, so
    // the line reaches it along its own last segment. Noise that flickers between cells already
    // drawn costs nothing, and every point left out lies within a cell of the kept line.
    std::vector<bool> visited(static_cast<std::size_t>(grid.nCols) *
                              static_cast<std::size_t>(grid.nRows));
    auto firstVisit = [&](const QPoint& cell) {
        if (cell.x() < 0 || cell.x() >= grid.nCols || cell.y() < 0 || cell.y() >= grid.nRows)
            return false;
        const std::size_t nIndex = static_cast<std::size_t>(cell.y()) * grid.nCols + cell.x();
        if (visited[nIndex])
            return false;
        visited[nIndex] = true;
        return true;
    };
    QList<QPointF> kept;
    kept.reserve(std::min<qsizetype>(points.size(), 8 * nWidth));
    QPoint keptCell = CellOf(points[0], grid);
    firstVisit(keptCell);
    kept.append(points[0]);
    qsizetype nKept = 0;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPoint cell = CellOf(points[i], grid);
        const bool bFar =
            std::abs(cell.x() - keptCell.x()) > 1 || std::abs(cell.y() - keptCell.y()) > 1;
        if (!firstVisit(cell) && !bFar)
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
