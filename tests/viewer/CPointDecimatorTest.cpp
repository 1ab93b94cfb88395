// Thinning must not change what a plot shows: every point of the full line lies within a pixel
// cell of the kept line, sensor noise adds next to nothing, and the points beyond the view cost
// almost nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// How far, in cells, a point of the full line lies from the last kept point at or before it
// (the kept points are a subsequence of the full line's): at most one keeps the drawn line
// within a pixel of the full one. Beyond an edge all that counts is the side.
int FarthestFromTheKept(const QList<QPointF>& full, const QList<QPointF>& kept, const QRectF& view,
                        const QSize& pixels) {
    const CPointDecimator::SGrid grid = CPointDecimator::GridFor(view, pixels);
    int nFarthest = 0;
    qsizetype nKept = 0;
    for (const QPointF& point : full) {
        if (nKept + 1 < kept.size() && kept[nKept + 1] == point)
            ++nKept;
        const QPoint cell = CPointDecimator::BandOf(CPointDecimator::CellOf(point, grid), grid);
        const QPoint keptCell =
            CPointDecimator::BandOf(CPointDecimator::CellOf(kept[nKept], grid), grid);
        nFarthest = std::max(
            {nFarthest, std::abs(cell.x() - keptCell.x()), std::abs(cell.y() - keptCell.y())});
    }
    return nFarthest;
}
}  // namespace

TEST(CPointDecimatorTest, KeepsTheLineWithinACellWithFarFewerPoints) {
    const QList<QPointF> full = NoisySwing(65535);
    const QSize pixels(800, 400);
    struct SCase {
        const char* pszName;
        QRectF view;
        std::size_t nCellsAtLeast;  // so a case cannot pass with the line out of view
        qsizetype nKeptAtMost;
    };
    // The whole line (its noise well inside a pixel), a zoom into its middle (the noise a
    // pixel or two), and a zoom the line enters through the top edge.
    const SCase cases[] = {
        {"whole", QRectF(QPointF(-1, 0), QPointF(660, 100)), 700, 3 * 800},
        {"middle", QRectF(QPointF(300, 30), QPointF(310, 50)), 700, 3 * 800},
        {"edge", QRectF(QPointF(100, 84), QPointF(104, 86)), 200, 3 * 800},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const QList<QPointF> kept = CPointDecimator::Decimate(full, c.view, pixels);
        EXPECT_GE(CellsInside(full, c.view, pixels).size(), c.nCellsAtLeast);
        EXPECT_LE(FarthestFromTheKept(full, kept, c.view, pixels), 1);
        EXPECT_LE(kept.size(), c.nKeptAtMost);
        EXPECT_EQ(kept.front(), full.front());
        EXPECT_EQ(kept.back(), full.back());
    }
}

// The same swing with and without sensor noise thins to about the same number of points.
TEST(CPointDecimatorTest, NoiseWithinAPixelAddsAlmostNoPoints) {
    QList<QPointF> quiet;
    for (int i = 0; i < 65535; ++i)
        quiet.append(QPointF(i * 0.01, 50 + 40 * std::sin(i / 5000.0)));
    const QRectF view(QPointF(-1, 0), QPointF(660, 100));
    const QSize pixels(800, 400);
    const qsizetype nQuiet = CPointDecimator::Decimate(quiet, view, pixels).size();
    const qsizetype nNoisy = CPointDecimator::Decimate(NoisySwing(65535), view, pixels).size();
    EXPECT_LE(nNoisy, nQuiet * 13 / 10) << nQuiet;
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
    EXPECT_LE(FarthestFromTheKept(line, kept, view, QSize(800, 400)), 1);
    EXPECT_GE(CellsInside(kept, view, QSize(800, 400)).size(), 50u);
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
