#include "analysis/CRampPressure.h"

#include <algorithm>
#include <cmath>

#include "analysis/CGridFit.h"
#include "analysis/CNoiseLevel.h"

namespace {

constexpr double LBF_TO_N = 4.4482216152605;
constexpr double MM_PER_IN = 25.4;
// Fewer grid points with both strokes than this give no figure.
constexpr std::size_t MIN_SHARED_POINTS = 3;

double NetPsi(const SFileRow& row) {
    return row.fTopPsi - row.fBottomPsi;
}

}  // namespace

std::vector<std::optional<double>> CRampPressure::Stroke(const SSignature& signature,
                                                         const CCommandDirection& directions,
                                                         int nDirection, double fDetectPercent,
                                                         const std::vector<double>& grid) {
    // After a reversal the stem stands still until the pressure has crossed the friction band:
    // those samples belong to neither line, so a stroke's samples count once the travel has
    // moved on from where the stroke began.
    const double fMoved = std::max(1.0, 2 * fDetectPercent);
    std::vector<double> travel;
    std::vector<double> net;
    const std::vector<SFileRow>& rows = signature.rows;
    double fStart = 0;
    bool bInStroke = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (directions.At(i) != nDirection) {
            bInStroke = false;
            continue;
        }
        if (!bInStroke) {
            bInStroke = true;
            fStart = rows[i].fPosition;
        }
        const double fTravel = rows[i].fPosition;
        if ((fTravel - fStart) * nDirection < fMoved || fTravel < RANGE_LOW_PERCENT - 5 ||
            fTravel > RANGE_HIGH_PERCENT + 5) {
            continue;
        }
        travel.push_back(fTravel);
        net.push_back(NetPsi(rows[i]));
    }
    const double fHalfWidth =
        CGridFit::HalfWidth(RANGE_HIGH_PERCENT - RANGE_LOW_PERCENT, travel.size());
    return CGridFit::Fit(travel, net, grid, fHalfWidth);
}

SRampFigures CRampPressure::Analyze(const SSignature& signature,
                                    const CCommandDirection& directions, const SActuator& actuator,
                                    double fDetectPercent, std::vector<SNote>& notes) {
    SRampFigures figures;
    figures.fRangeLowPercent = RANGE_LOW_PERCENT;
    figures.fRangeHighPercent = RANGE_HIGH_PERCENT;
    figures.grid = CGridFit::Grid(RANGE_LOW_PERCENT, RANGE_HIGH_PERCENT, GRID_STEP_PERCENT);
    figures.opening = Stroke(signature, directions, 1, fDetectPercent, figures.grid);
    figures.closing = Stroke(signature, directions, -1, fDetectPercent, figures.grid);

    double fSum = 0;
    double fMax = 0;
    std::size_t nShared = 0;
    for (std::size_t g = 0; g < figures.grid.size(); ++g) {
        if (figures.opening[g] && figures.closing[g]) {
            const double fHalf = (*figures.opening[g] - *figures.closing[g]) / 2;
            fSum += fHalf;
            fMax = nShared == 0 ? fHalf : std::max(fMax, fHalf);
            ++nShared;
        }
    }
    if (nShared < MIN_SHARED_POINTS) {
        const char* pszWhy =
            "needs an opening and a closing stroke over the same travel between 5 % and 95 %";
        SNote::AddFor(notes,
                      {EFigure::FrictionPsi, EFigure::FrictionMaxPsi, EFigure::BenchSetLowPsi,
                       EFigure::BenchSetHighPsi, EFigure::SpringRatePsiPerPercent,
                       EFigure::SeatTravelPercent, EFigure::SeatPsi},
                      pszWhy);
        if (actuator.fAreaIn2) {
            SNote::AddFor(notes,
                          {EFigure::FrictionLbf, EFigure::FrictionMaxLbf, EFigure::FrictionN,
                           EFigure::FrictionMaxN},
                          pszWhy);
        }
        if (actuator.fAreaIn2 && actuator.fStrokeIn) {
            SNote::AddFor(notes, {EFigure::SpringRateLbfPerIn, EFigure::SpringRateNPerMm}, pszWhy);
        }
        return figures;
    }
    figures.fFrictionPsi = fSum / static_cast<double>(nShared);
    figures.fFrictionMaxPsi = fMax;
    FitSpringLine(figures);
    FindSeat(signature, directions, figures);
    if (!figures.fSeatTravelPercent) {
        SNote::AddFor(notes, {EFigure::SeatTravelPercent, EFigure::SeatPsi},
                      "the closing stroke does not show the stem standing on the seat below 5 % "
                      "travel while the pressure goes on falling");
    }
    AddForces(actuator, figures);
    return figures;
}

void CRampPressure::FitSpringLine(SRampFigures& figures) {
    double fSumX = 0;
    double fSumY = 0;
    double fSumXX = 0;
    double fSumXY = 0;
    double fN = 0;
    for (std::size_t g = 0; g < figures.grid.size(); ++g) {
        if (figures.opening[g] && figures.closing[g]) {
            const double fX = figures.grid[g];
            const double fY = (*figures.opening[g] + *figures.closing[g]) / 2;
            fSumX += fX;
            fSumY += fY;
            fSumXX += fX * fX;
            fSumXY += fX * fY;
            fN += 1;
        }
    }
    const double fVarX = fSumXX - fSumX * fSumX / fN;
    if (!(fVarX > 0)) {
        return;
    }
    const double fSlope = (fSumXY - fSumX * fSumY / fN) / fVarX;
    const double fIntercept = (fSumY - fSlope * fSumX) / fN;
    figures.fSpringRatePsiPerPercent = fSlope;
    figures.fBenchSetLowPsi = fIntercept;
    figures.fBenchSetHighPsi = fIntercept + 100 * fSlope;
}

void CRampPressure::FindSeat(const SSignature& signature, const CCommandDirection& directions,
                             SRampFigures& figures) {
    if (!figures.fBenchSetLowPsi || !figures.fSpringRatePsiPerPercent) {
        return;
    }
    // Closing, the stem follows the closing line down to the seat; from there the pressure
    // goes on falling with the travel standing still. The seat contact is where the line meets
    // the travel the stem stands at.
    const std::vector<SFileRow>& rows = signature.rows;
    std::vector<double> net;
    net.reserve(rows.size());
    for (const SFileRow& row : rows) {
        net.push_back(NetPsi(row));
    }
    const double fMargin = std::max(0.2, 5 * CNoiseLevel::Sigma(net));
    auto closingLine = [&](double fTravel) {
        return *figures.fBenchSetLowPsi + *figures.fSpringRatePsiPerPercent * fTravel -
               *figures.fFrictionPsi;
    };
    auto seated = [&](std::size_t i) {
        return rows[i].fPosition <= RANGE_LOW_PERCENT &&
               net[i] < closingLine(rows[i].fPosition) - fMargin;
    };
    bool bClosing = false;
    bool bOnLine = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int nDirection = directions.At(i);
        bClosing = nDirection == -1 || (nDirection == 0 && bClosing);
        if (!bClosing) {
            bOnLine = false;
            continue;
        }
        if (!seated(i)) {
            bOnLine = true;
            continue;
        }
        if (!bOnLine) {
            continue;
        }
        double fSum = 0;
        std::size_t n = 0;
        for (std::size_t k = i; k < rows.size() && directions.At(k) != 1 && seated(k); ++k) {
            fSum += rows[k].fPosition;
            ++n;
        }
        figures.fSeatTravelPercent = fSum / static_cast<double>(n);
        figures.fSeatPsi = closingLine(*figures.fSeatTravelPercent);
        return;
    }
}

void CRampPressure::AddForces(const SActuator& actuator, SRampFigures& figures) {
    if (!actuator.fAreaIn2) {
        return;
    }
    const double fArea = *actuator.fAreaIn2;
    figures.fFrictionLbf = *figures.fFrictionPsi * fArea;
    figures.fFrictionMaxLbf = *figures.fFrictionMaxPsi * fArea;
    figures.fFrictionN = *figures.fFrictionLbf * LBF_TO_N;
    figures.fFrictionMaxN = *figures.fFrictionMaxLbf * LBF_TO_N;
    if (actuator.fStrokeIn && figures.fSpringRatePsiPerPercent && *actuator.fStrokeIn > 0) {
        // psi per % of travel, times the area, is lbf per % of the stroke.
        figures.fSpringRateLbfPerIn =
            *figures.fSpringRatePsiPerPercent * fArea * 100 / *actuator.fStrokeIn;
        figures.fSpringRateNPerMm = *figures.fSpringRateLbfPerIn * LBF_TO_N / MM_PER_IN;
    }
}
