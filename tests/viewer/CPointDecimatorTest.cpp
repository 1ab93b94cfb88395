// Thinning must not change what a plot shows: every pixel cell the full line visits inside the
// view is still visited, and the points beyond the view cost almost nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "viewer/CPointDecimator.h"

namespace {
// A noisy walk, like travel with sensor noise: runs inside a cell and jumps across cells.
QList<QPointF> Walk(int nCount) {
    QList<QPointF> points;
    double fY = 50;
    unsigned nState = 7200;
    for (int i = 0; i < nCount; ++i) {
        nState = nState * 1103515245u + 12345u;
        fY += ((nState >> 16) % 2001 - 1000) / 2000.0;
        points.append(QPointF(i * 0.01, fY));
    }
    return points;
}

std::set<std::pair<long, long>> CellsInside(const QList<QPointF>& points, const QRectF& view,
                                            const QSize& pixels) {
    std::set<std::pair<long, long>> cells;
    for (const QPointF& point : points) {
        if (point.x() < view.left() || point.x() >= view.right() || point.y() < view.top() ||
            point.y() >= view.bottom())
            continue;
        // The cell size worked out as the decimator does, so edges round the same way.
        const double fCellW = view.width() / pixels.width();
        const double fCellH = view.height() / pixels.height();
        cells.insert({static_cast<long>(std::floor((point.x() - view.left()) / fCellW)),
                      static_cast<long>(std::floor((point.y() - view.top()) / fCellH))});
    }
    return cells;
}
}  // namespace

TEST(CPointDecimatorTest, KeepsEveryVisitedCellWithFarFewerPoints) {
    const QList<QPointF> full = Walk(65535);
    const QSize pixels(800, 400);
    struct SCase {
        const char* pszName;
        QRectF view;
    };
    // The whole line, a zoom into its middle, and a zoom where the line leaves and re-enters.
    const SCase cases[] = {
        {"whole", QRectF(QPointF(-1, -200), QPointF(660, 300))},
        {"middle", QRectF(QPointF(300, 0), QPointF(310, 150))},
        {"edge", QRectF(QPointF(100, 40), QPointF(104, 60))},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const QList<QPointF> kept = CPointDecimator::Decimate(full, c.view, pixels);
        EXPECT_EQ(CellsInside(kept, c.view, pixels), CellsInside(full, c.view, pixels));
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

TEST(CPointDecimatorTest, ShortLinesStayAsTheyAre) {
    const QList<QPointF> line{{0, 0}, {1, 5}, {2, 1}};
    EXPECT_EQ(CPointDecimator::Decimate(line, QRectF(0, 0, 2, 5), QSize(800, 400)), line);
}
