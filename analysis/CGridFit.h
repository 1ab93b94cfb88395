// A curve of scattered points read at grid positions: at each grid point a straight line is
// fitted to the points within a half width, which averages the noise without the bias a
// plain mean has where the points thin out at an end.
#pragma once

#include <optional>
#include <vector>

class CGridFit {
public:
    static constexpr std::size_t MIN_POINTS = 3;

    // Empty where fewer than MIN_POINTS points lie within fHalfWidth of the grid point.
    static std::vector<std::optional<double>> Fit(const std::vector<double>& x,
                                                  const std::vector<double>& y,
                                                  const std::vector<double>& grid,
                                                  double fHalfWidth);

    // The plain mean of the points within fHalfWidth of each grid point: never beyond the
    // points themselves, where a line through points on both sides of a gap could be.
    static std::vector<std::optional<double>> Mean(const std::vector<double>& x,
                                                   const std::vector<double>& y,
                                                   const std::vector<double>& grid,
                                                   double fHalfWidth);

    // The widest stretch of x without a point.
    static double LargestGap(std::vector<double> x);

    // Half width that gives each grid point a few points: wider for a sparse curve.
    static double HalfWidth(double fSpan, std::size_t nPoints);

    // Evenly spaced positions from fLow to fHigh, fStep apart, both ends included.
    static std::vector<double> Grid(double fLow, double fHigh, double fStep);
};
