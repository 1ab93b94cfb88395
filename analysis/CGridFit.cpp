#include "analysis/CGridFit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Calls onWindow(g, first, last) for each grid point with the points within fHalfWidth of it,
// given as a range of the indices sorted by x; each point is passed over once per window.
template <typename FWindow>
void EachWindow(const std::vector<double>& x, const std::vector<double>& grid, double fHalfWidth,
                FWindow onWindow) {
    std::vector<std::size_t> order(x.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });
    std::size_t nFrom = 0;
    for (std::size_t g = 0; g < grid.size(); ++g) {
        while (nFrom < order.size() && x[order[nFrom]] < grid[g] - fHalfWidth) {
            ++nFrom;
        }
        std::size_t nTo = nFrom;
        while (nTo < order.size() && x[order[nTo]] <= grid[g] + fHalfWidth) {
            ++nTo;
        }
        onWindow(g, order.begin() + static_cast<std::ptrdiff_t>(nFrom),
                 order.begin() + static_cast<std::ptrdiff_t>(nTo));
    }
}

using CIndex = std::vector<std::size_t>::const_iterator;

}  // namespace

std::vector<std::optional<double>> CGridFit::Fit(const std::vector<double>& x,
                                                 const std::vector<double>& y,
                                                 const std::vector<double>& grid,
                                                 double fHalfWidth) {
    std::vector<std::optional<double>> values(grid.size());
    EachWindow(x, grid, fHalfWidth, [&](std::size_t g, CIndex first, CIndex last) {
        const double fCentre = grid[g];
        double fSumX = 0;
        double fSumY = 0;
        double fSumXX = 0;
        double fSumXY = 0;
        for (CIndex it = first; it != last; ++it) {
            const double fX = x[*it] - fCentre;
            const double fY = y[*it];
            fSumX += fX;
            fSumY += fY;
            fSumXX += fX * fX;
            fSumXY += fX * fY;
        }
        const auto n = static_cast<std::size_t>(last - first);
        if (n < MIN_POINTS) {
            return;
        }
        const double fN = static_cast<double>(n);
        const double fVarX = fSumXX - fSumX * fSumX / fN;
        // Points all at one position: their mean is the best there is.
        if (fVarX <= 1e-12 * fHalfWidth * fHalfWidth * fN) {
            values[g] = fSumY / fN;
            return;
        }
        const double fSlope = (fSumXY - fSumX * fSumY / fN) / fVarX;
        values[g] = fSumY / fN - fSlope * fSumX / fN;
    });
    return values;
}

double CGridFit::HalfWidth(double fSpan, std::size_t nPoints) {
    constexpr double MIN_HALF_WIDTH = 0.5;
    constexpr double MAX_HALF_WIDTH = 15;
    if (nPoints == 0) {
        return MAX_HALF_WIDTH;
    }
    return std::clamp(2 * fSpan / static_cast<double>(nPoints), MIN_HALF_WIDTH, MAX_HALF_WIDTH);
}

std::vector<double> CGridFit::Grid(double fLow, double fHigh, double fStep) {
    // A file may hold any finite numbers: a span far beyond percent gets a coarser grid rather
    // than one too large to hold.
    constexpr double MAX_STEPS = 2000;
    std::vector<double> grid;
    if (!(fHigh >= fLow) || !(fStep > 0) || !std::isfinite(fHigh - fLow)) {
        return grid;
    }
    fStep = std::max(fStep, (fHigh - fLow) / MAX_STEPS);
    const auto nSteps = static_cast<std::size_t>(std::floor((fHigh - fLow) / fStep + 1e-9));
    for (std::size_t i = 0; i <= nSteps; ++i) {
        grid.push_back(fLow + fStep * static_cast<double>(i));
    }
    return grid;
}

std::vector<std::optional<double>> CGridFit::Mean(const std::vector<double>& x,
                                                  const std::vector<double>& y,
                                                  const std::vector<double>& grid,
                                                  double fHalfWidth) {
    std::vector<std::optional<double>> values(grid.size());
    EachWindow(x, grid, fHalfWidth, [&](std::size_t g, CIndex first, CIndex last) {
        double fSum = 0;
        for (CIndex it = first; it != last; ++it) {
            fSum += y[*it];
        }
        const auto n = static_cast<std::size_t>(last - first);
        if (n >= MIN_POINTS) {
            values[g] = fSum / static_cast<double>(n);
        }
    });
    return values;
}

double CGridFit::LargestGap(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    double fGap = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        fGap = std::max(fGap, x[i] - x[i - 1]);
    }
    return fGap;
}
