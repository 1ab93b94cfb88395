#include "analysis/CRampPressure.h"

#include <algorithm>
#include <cmath>

#include "analysis/CGridFit.h"
#include "analysis/CNoiseLevel.h"
#include "analysis/CNumberText.h"
#include "analysis/CStickSlip.h"

namespace {

constexpr double LBF_TO_N = 4.4482216152605;
constexpr double MM_PER_IN = 25.4;
// Fewer grid points with both strokes than this give no figure.
constexpr std::size_t MIN_SHARED_POINTS = 3;

double NetPsi(const SFileRow& row) {
    return row.fTopPsi - row.fBottomPsi;
}

}  // namespace

CRampPressure::SStrokeSamples CRampPressure::StrokeSamples(const SSignature& signature,
                                                           const CCommandDirection& directions,
                                                           int nDirection, double fDetectPercent) {
    // After a reversal the stem stands still until the pressure has crossed the friction band:
    // those samples belong to neither line, so a stroke's samples count once the travel has
    // moved on from where the stroke began.
    const double fMoved = std::max(1.0, 2 * fDetectPercent);
    SStrokeSamples samples;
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
        samples.travel.push_back(fTravel);
        samples.net.push_back(NetPsi(rows[i]));
    }
    return samples;
}

std::vector<std::optional<double>> CRampPressure::Stroke(const SStrokeSamples& samples,
                                                         const std::vector<double>& grid) {
    const double fHalfWidth =
        CGridFit::HalfWidth(RANGE_HIGH_PERCENT - RANGE_LOW_PERCENT, samples.travel.size());
    return CGridFit::Fit(samples.travel, samples.net, grid, fHalfWidth);
}

SRampFigures CRampPressure::Analyze(const SSignature& signature,
                                    const CCommandDirection& directions, const SActuator& actuator,
                                    double fDetectPercent, bool bStemMoves,
                                    std::vector<SNote>& notes) {
    SRampFigures figures;
    figures.fRangeLowPercent = RANGE_LOW_PERCENT;
    figures.fRangeHighPercent = RANGE_HIGH_PERCENT;
    figures.grid = CGridFit::Grid(RANGE_LOW_PERCENT, RANGE_HIGH_PERCENT, GRID_STEP_PERCENT);
    const std::initializer_list<EFigure> all = {
        EFigure::FrictionPsi,     EFigure::FrictionMaxPsi,          EFigure::BenchSetLowPsi,
        EFigure::BenchSetHighPsi, EFigure::SpringRatePsiPerPercent, EFigure::SeatTravelPercent,
        EFigure::SeatPsi,         EFigure::FrictionBreakawayPsi,    EFigure::FrictionSlidingPsi,
        EFigure::StickSlip,       EFigure::SlipJumpPercent,         EFigure::SlipCount};
    if (!bStemMoves) {
        NoteMissing(notes, actuator, all, "the stem does not move while the command runs");
        return figures;
    }
    const SStrokeSamples opening = StrokeSamples(signature, directions, 1, fDetectPercent);
    const SStrokeSamples closing = StrokeSamples(signature, directions, -1, fDetectPercent);
    figures.slips = CStickSlip::Find(signature, directions, fDetectPercent, RANGE_LOW_PERCENT,
                                     RANGE_HIGH_PERCENT);
    figures.nSlips = figures.slips.size();
    const std::vector<std::optional<double>> openingLine = Stroke(opening, figures.grid);
    const std::vector<std::optional<double>> closingLine = Stroke(closing, figures.grid);
    const bool bOpeningJumps = InJumps(figures.slips, 1);
    const bool bClosingJumps = InJumps(figures.slips, -1);
    if ((bOpeningJumps || bClosingJumps) &&
        FitSlips(bOpeningJumps ? nullptr : &openingLine, bClosingJumps ? nullptr : &closingLine,
                 figures)) {
        figures.opening = bOpeningJumps ? Band(1, figures) : openingLine;
        figures.closing = bClosingJumps ? Band(-1, figures) : closingLine;
        if (!FrictionFromBand(figures)) {
            NoteMissing(notes, actuator, {EFigure::FrictionPsi, EFigure::FrictionMaxPsi},
                        "needs an opening and a closing stroke over the same travel between 5 % "
                        "and 95 %");
        }
    } else {
        figures.opening = openingLine;
        figures.closing = closingLine;
        if (!FrictionFromBand(figures)) {
            figures.nSlips.reset();
            NoteMissing(notes, actuator, all, StrokesShort(signature).c_str());
            return figures;
        }
        FitSpringLine(figures);
        SlidingFromStrokes(opening, closing, figures);
    }
    JudgeStickSlip(fDetectPercent, figures, notes);
    FindSeat(signature, directions, figures);
    if (!figures.fSeatTravelPercent) {
        SNote::AddFor(notes, {EFigure::SeatTravelPercent, EFigure::SeatPsi},
                      "the closing stroke does not show the stem standing on the seat below 5 % "
                      "travel while the pressure goes on falling");
    }
    AddForces(actuator, figures);
    return figures;
}

std::string CRampPressure::StrokesShort(const SSignature& signature) {
    std::string strWhy =
        "needs an opening and a closing stroke over the same travel between 5 % and 95 %";
    if (signature.rows.empty()) {
        return strWhy;
    }
    const auto [pLow, pHigh] = std::minmax_element(
        signature.rows.begin(), signature.rows.end(),
        [](const SFileRow& a, const SFileRow& b) { return a.fPosition < b.fPosition; });
    return strWhy + "; the travel runs between " + CNumberText::Fixed(pLow->fPosition, 1) +
           " % and " + CNumberText::Fixed(pHigh->fPosition, 1) + " %";
}

void CRampPressure::NoteMissing(std::vector<SNote>& notes, const SActuator& actuator,
                                std::initializer_list<EFigure> figures, const char* pszWhy) {
    SNote::AddFor(notes, figures, pszWhy);
    const bool bFriction =
        std::find(figures.begin(), figures.end(), EFigure::FrictionPsi) != figures.end();
    const bool bSpring = std::find(figures.begin(), figures.end(),
                                   EFigure::SpringRatePsiPerPercent) != figures.end();
    if (actuator.fAreaIn2 && bFriction) {
        SNote::AddFor(notes,
                      {EFigure::FrictionLbf, EFigure::FrictionMaxLbf, EFigure::FrictionN,
                       EFigure::FrictionMaxN},
                      pszWhy);
    }
    if (actuator.fAreaIn2 && actuator.fStrokeIn && bSpring) {
        SNote::AddFor(notes, {EFigure::SpringRateLbfPerIn, EFigure::SpringRateNPerMm}, pszWhy);
    }
}

bool CRampPressure::FrictionFromBand(SRampFigures& figures) {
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
        return false;
    }
    figures.fFrictionPsi = fSum / static_cast<double>(nShared);
    figures.fFrictionMaxPsi = fMax;
    return true;
}

bool CRampPressure::InJumps(const std::vector<SSlip>& slips, int nDirection) {
    return static_cast<std::size_t>(std::count_if(slips.begin(), slips.end(), [&](const SSlip& s) {
               return s.nDirection == nDirection;
           })) >= MIN_SLIPS_EACH_WAY;
}

bool CRampPressure::FitSlips(const std::vector<std::optional<double>>* pOpeningLine,
                             const std::vector<std::optional<double>>* pClosingLine,
                             SRampFigures& figures) {
    // Each slip gives two points: at breakaway the net pressure is the spring's at the travel
    // the stem stood at plus the breakaway friction the way it moves, at rest the spring's at
    // the new travel plus the sliding friction. A stroke that slides without jumps gives its
    // line's points, all sliding. One least-squares fit of all of them gives the spring line
    // and both frictions.
    // Normal equations of p = a + k x + d (b [breakaway] + s [rest]).
    double m[4][5] = {};
    auto add = [&](double fTravel, double fPsi, double fBreak, double fRest) {
        const double row[4] = {1, fTravel, fBreak, fRest};
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                m[r][c] += row[r] * row[c];
            }
            m[r][4] += row[r] * fPsi;
        }
    };
    std::size_t nPoints[2] = {0, 0};  // closing, opening
    for (const SSlip& slip : figures.slips) {
        const bool bLine = slip.nDirection > 0 ? pOpeningLine != nullptr : pClosingLine != nullptr;
        if (bLine) {
            continue;
        }
        const double fWay = slip.nDirection;
        add(slip.fFromPercent, slip.fBreakPsi, fWay, 0);
        add(slip.fToPercent, slip.fRestPsi, 0, fWay);
        ++nPoints[slip.nDirection > 0];
    }
    for (const auto* pLine : {pOpeningLine, pClosingLine}) {
        if (pLine == nullptr) {
            continue;
        }
        const double fWay = pLine == pOpeningLine ? 1 : -1;
        for (std::size_t g = 0; g < figures.grid.size(); ++g) {
            if ((*pLine)[g]) {
                add(figures.grid[g], *(*pLine)[g], 0, fWay);
                ++nPoints[fWay > 0];
            }
        }
    }
    if (nPoints[0] == 0 || nPoints[1] == 0) {
        return false;
    }
    double solution[4];
    if (!Solve(m, solution)) {
        return false;
    }
    figures.fBenchSetLowPsi = solution[0];
    figures.fSpringRatePsiPerPercent = solution[1];
    figures.fBenchSetHighPsi = solution[0] + 100 * solution[1];
    figures.fFrictionBreakawayPsi = solution[2];
    figures.fFrictionSlidingPsi = solution[3];
    double fJumps = 0;
    for (const SSlip& slip : figures.slips) {
        fJumps += std::fabs(slip.fToPercent - slip.fFromPercent);
    }
    if (!figures.slips.empty()) {
        figures.fSlipJumpPercent = fJumps / static_cast<double>(figures.slips.size());
    }
    return true;
}

bool CRampPressure::Solve(double m[4][5], double solution[4]) {
    // Gaussian elimination with partial pivoting; a pivot near nothing is a set of points
    // that cannot tell the figures apart.
    const double fScale = std::max(1.0, std::fabs(m[1][1]));
    for (int c = 0; c < 4; ++c) {
        int nPivot = c;
        for (int r = c + 1; r < 4; ++r) {
            if (std::fabs(m[r][c]) > std::fabs(m[nPivot][c])) {
                nPivot = r;
            }
        }
        if (!(std::fabs(m[nPivot][c]) > 1e-9 * fScale)) {
            return false;
        }
        for (int k = 0; k < 5; ++k) {
            std::swap(m[c][k], m[nPivot][k]);
        }
        for (int r = 0; r < 4; ++r) {
            if (r != c) {
                const double fFactor = m[r][c] / m[c][c];
                for (int k = c; k < 5; ++k) {
                    m[r][k] -= fFactor * m[c][k];
                }
            }
        }
    }
    for (int r = 0; r < 4; ++r) {
        solution[r] = m[r][4] / m[r][r];
        if (!std::isfinite(solution[r])) {
            return false;
        }
    }
    return true;
}

std::vector<std::optional<double>> CRampPressure::Band(int nDirection,
                                                       const SRampFigures& figures) {
    // A stem in jumps needs, to get past a travel, the pressure that broke it away from the
    // stuck phase before: each stroke's edge of the band is that breakaway's excess over the
    // spring, carried along the spring line up to where the slip took the stem.
    const double fLow = *figures.fBenchSetLowPsi;
    const double fRate = *figures.fSpringRatePsiPerPercent;
    std::vector<std::optional<double>> band(figures.grid.size());
    for (const SSlip& slip : figures.slips) {
        if (slip.nDirection != nDirection) {
            continue;
        }
        const double fExcess = slip.fBreakPsi - fLow - fRate * slip.fFromPercent;
        const double fFrom = std::min(slip.fFromPercent, slip.fToPercent);
        const double fTo = std::max(slip.fFromPercent, slip.fToPercent);
        for (std::size_t g = 0; g < figures.grid.size(); ++g) {
            if (figures.grid[g] >= fFrom && figures.grid[g] <= fTo) {
                band[g] = fLow + fRate * figures.grid[g] + fExcess;
            }
        }
    }
    return band;
}

void CRampPressure::SlidingFromStrokes(const SStrokeSamples& opening, const SStrokeSamples& closing,
                                       SRampFigures& figures) {
    // The stem slides on without stopping: the friction it needs on the way is the strokes'
    // mean, and what it needs to start again after its smallest hesitations shows in the
    // upper quarter of the strokes' excess over the spring.
    if (!figures.fBenchSetLowPsi || !figures.fSpringRatePsiPerPercent) {
        return;
    }
    auto upperQuartile = [&](const SStrokeSamples& samples, int nDirection) {
        std::vector<double> excess;
        for (std::size_t i = 0; i < samples.travel.size(); ++i) {
            if (samples.travel[i] >= RANGE_LOW_PERCENT && samples.travel[i] <= RANGE_HIGH_PERCENT) {
                excess.push_back((samples.net[i] - *figures.fBenchSetLowPsi -
                                  *figures.fSpringRatePsiPerPercent * samples.travel[i]) *
                                 nDirection);
            }
        }
        if (excess.empty()) {
            return *figures.fFrictionPsi;
        }
        const auto nAt = excess.size() * 3 / 4;
        std::nth_element(excess.begin(), excess.begin() + static_cast<std::ptrdiff_t>(nAt),
                         excess.end());
        return excess[nAt];
    };
    figures.fFrictionSlidingPsi = figures.fFrictionPsi;
    figures.fFrictionBreakawayPsi = std::max(
        *figures.fFrictionPsi, (upperQuartile(opening, 1) + upperQuartile(closing, -1)) / 2);
}

void CRampPressure::JudgeStickSlip(double fDetectPercent, SRampFigures& figures,
                                   std::vector<SNote>& notes) {
    if (!figures.fFrictionBreakawayPsi || !figures.fFrictionSlidingPsi) {
        return;
    }
    const bool bSlips = figures.slips.size() >= MIN_SLIPS && figures.fSlipJumpPercent;
    figures.bStickSlip =
        bSlips && *figures.fFrictionBreakawayPsi >
                      (1 + STICK_SLIP_SHARE) * std::max(0.0, *figures.fFrictionSlidingPsi);
    if (!*figures.bStickSlip) {
        figures.fSlipJumpPercent.reset();
        notes.push_back(
            {EFigure::SlipJumpPercent, std::nullopt,
             "the stem does not stick and slip: fewer than " + std::to_string(MIN_SLIPS) +
                 " jumps of " + CNumberText::Fixed(CStickSlip::MinJumpPercent(fDetectPercent), 2) +
                 " % or more between stuck phases, or breakaway within " +
                 CNumberText::Fixed(100 * STICK_SLIP_SHARE, 0) + " % of sliding friction"});
    }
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
    if (!figures.fBenchSetLowPsi || !figures.fSpringRatePsiPerPercent || !figures.fFrictionPsi) {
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
    if (!actuator.fAreaIn2 || !figures.fFrictionPsi) {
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
