// Figures of a ramp with pressures: net actuator pressure (top minus bottom) against travel.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/SSlip.h"

struct SRampFigures {
    // The unseated part of the travel the figures are taken over, percent.
    double fRangeLowPercent = 5;
    double fRangeHighPercent = 95;

    // Net pressure of each stroke on a common travel grid, as the friction figures take it: the
    // edges of the friction band. Empty where a stroke has no sample near.
    std::vector<double> grid;  // percent
    std::vector<std::optional<double>> opening;
    std::vector<std::optional<double>> closing;

    std::optional<double> fFrictionPsi;     // mean over the range of half the stroke difference
    std::optional<double> fFrictionMaxPsi;  // largest half difference
    std::optional<double> fFrictionLbf;     // with the actuator area
    std::optional<double> fFrictionMaxLbf;
    std::optional<double> fFrictionN;
    std::optional<double> fFrictionMaxN;

    // The mid line between the strokes, fitted on the range and read at 0 % and 100 %.
    std::optional<double> fBenchSetLowPsi;
    std::optional<double> fBenchSetHighPsi;
    std::optional<double> fSpringRatePsiPerPercent;  // that line's slope
    std::optional<double> fSpringRateLbfPerIn;       // with area and stroke
    std::optional<double> fSpringRateNPerMm;

    // Stick-slip: the excess of net pressure over the spring that starts the stem, and the one
    // it moves with; whether it sticks and slips, and how far it jumps each time.
    std::optional<double> fFrictionBreakawayPsi;
    std::optional<double> fFrictionSlidingPsi;
    std::optional<bool> bStickSlip;
    std::optional<double> fSlipJumpPercent;  // mean travel of one slip; empty without stick-slip
    std::optional<std::size_t> nSlips;
    std::vector<SSlip> slips;

    // Where the closing stroke leaves the spring line at the closed end: the seat.
    std::optional<double> fSeatTravelPercent;
    std::optional<double> fSeatPsi;
};
