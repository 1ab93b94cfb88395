// Thinning must not change what a plot shows: every pixel cell the full line visits inside the
// view is still visited, and the points beyond the view cost almost nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "viewer/CPointDecimator.h"

namespace {
// A slow swing with sensor noise, like travel over a long signature: runs inside a cell, and
// noise that crosses cell edges back and forth.
QList<QPointF> NoisySwing(int nCount) {
    QList<QPointF> points;
    unsigned nState = 7200;
    for (int i = 0; i < nCount; ++i) {
        nState = nState * 1103515245u + 12345u;
        const double fNoise = (static_cast<int>((nState >> 16) % 2001) - 1000) / 20000.0;
        points.append(QPointF(i * 0.01, 50 + 40 * std::sin(i / 5000.0) + fNoise));
    }
    return points;
}

// The in-view cells a line visits, on the decimator's own grid.
std::set<std::pair<int, int>> CellsInside(const QList<QPointF>& points, const QRectF& view,
                                          const QSize& pixels) {
    const CPointDecimator::SGrid grid = CPointDecimator::GridFor(view, pixels);
    std::set<std::pair<int, int>> cells;
    for (const QPointF& point : points) {
        const QPoint cell = CPointDecimator::CellOf(point, grid);
        if (cell.x() >= 0 && cell.x() < grid.nCols && cell.y() >= 0 && cell.y() < grid.nRows)
            cells.insert({cell.x(), cell.y()});
    }
    return cells;
}
}  // namespace

TEST(CPointDecimatorTest, KeepsEveryVisitedCellWithFarFewerPoints) {
    const QList<QPointF> full = NoisySwing(65535);
    const QSize pixels(800, 400);
    struct SCase {
        const char* pszName;
        QRectF view;
        std::size_t nCellsAtLeast;  // so a case cannot pass with the line out of view
    };
    // The whole line, a zoom into its middle, and a zoom the line enters through the top edge.
    const SCase cases[] = {
        {"whole", QRectF(QPointF(-1, 0), QPointF(660, 100)), 700},
        {"middle", QRectF(QPointF(300, 30), QPointF(310, 50)), 700},
        {"edge", QRectF(QPointF(100, 84), QPointF(104, 86)), 200},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const QList<QPointF> kept = CPointDecimator::Decimate(full, c.view, pixels);
        const auto visited = CellsInside(full, c.view, pixels);
        EXPECT_GE(visited.size(), c.nCellsAtLeast);
        EXPECT_EQ(CellsInside(kept, c.view, pixels), visited);
        EXPECT_LT(kept.size(), full.size() / 4);
        EXPECT_EQ(kept.front(), full.front());
        EXPECT_EQ(kept.back(), full.back());
    }
}

TEST(CPointDecimatorTest, ZoomedFarInTheLinePastTheViewCollapses) {
    // 1/1000 of a straight line in view: the rest lies beyond two edges and folds to its ends.
    QList<QPointF> line;
    for (int i = 0; i < 65535; ++i)
        line.append(QPointF(i, i * 0.001));
    const QRectF view(QPointF(30000, 29.9), QPointF(30065, 30.1));
    const QList<QPointF> kept = CPointDecimator::Decimate(line, view, QSize(800, 400));
    EXPECT_LT(kept.size(), 300);
    // The line enters and leaves the view through the points kept around it.
    EXPECT_EQ(CellsInside(kept, view, QSize(800, 400)), CellsInside(line, view, QSize(800, 400)));
}

TEST(CPointDecimatorTest, TheGridHasAboutOneCellPerPixelAndFollowsTheValues) {
    const QRectF view(QPointF(12.3, -4), QPointF(80.1, 96));
    const CPointDecimator::SGrid grid = CPointDecimator::GridFor(view, QSize(800, 400));
    EXPECT_NEAR(grid.fCellW, view.width() / 800, view.width() / 800 / 1000);
    EXPECT_NEAR(grid.fCellH, view.height() / 400, view.height() / 400 / 1000);
    EXPECT_GE(grid.nCols, 800);
    EXPECT_LE(grid.nCols, 802);
    EXPECT_EQ(CPointDecimator::CellOf(view.topLeft(), grid), QPoint(0, 0));
    EXPECT_EQ(CPointDecimator::CellOf(QPointF(-1000, 1000), grid), QPoint(-1, grid.nRows));
    // Moved by a whole number of cells, the view keeps every point in the cell it was in.
    const QRectF panned = view.translated(37 * grid.fCellW, 0);
    const CPointDecimator::SGrid moved = CPointDecimator::GridFor(panned, QSize(800, 400));
    const QPointF point(50.123456, 20.5);
    EXPECT_EQ(CPointDecimator::CellOf(point, moved).x(),
              CPointDecimator::CellOf(point, grid).x() - 37);
}

TEST(CPointDecimatorTest, ShortLinesStayAsTheyAre) {
    const QList<QPointF> line{{0, 0}, {1, 5}, {2, 1}};
    EXPECT_EQ(CPointDecimator::Decimate(line, QRectF(0, 0, 2, 5), QSize(800, 400)), line);
}
