#include "analysis/CRampTravel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/CGridFit.h"

namespace {

struct SStrokePoints {
    std::vector<double> command;
    std::vector<double> travel;
    double fLow = 0;
    double fHigh = 0;
};

SStrokePoints StrokePoints(const SSignature& signature, const CCommandDirection& directions,
                           int nDirection) {
    SStrokePoints points;
    for (std::size_t i = 0; i < signature.rows.size(); ++i) {
        if (directions.At(i) == nDirection) {
            const double fCommand = signature.rows[i].fCommand;
            points.fLow = points.command.empty() ? fCommand : std::min(points.fLow, fCommand);
            points.fHigh = points.command.empty() ? fCommand : std::max(points.fHigh, fCommand);
            points.command.push_back(fCommand);
            points.travel.push_back(signature.rows[i].fPosition);
        }
    }
    return points;
}

}  // namespace

STravelFigures CRampTravel::Analyze(const SSignature& signature,
                                    const CCommandDirection& directions, double fDetectPercent,
                                    std::vector<SNote>& notes) {
    STravelFigures figures;
    figures.fDetectPercent = fDetectPercent;
    FindHysteresis(signature, directions, figures);
    if (!figures.fHysteresisDeadbandPercent) {
        SNote::AddFor(notes,
                      {EFigure::HysteresisDeadbandPercent, EFigure::HysteresisAtCommandPercent},
                      "needs an opening and a closing stroke over the same commands");
    }
    const std::vector<std::size_t>& reversals = directions.Reversals();
    for (std::size_t r = 0; r < reversals.size(); ++r) {
        const std::size_t nUntil =
            r + 1 < reversals.size() ? reversals[r + 1] + 1 : signature.rows.size();
        figures.reversals.push_back(
            Reversal(signature, directions, reversals[r], nUntil, fDetectPercent));
        if (!figures.reversals.back().fDeadBandPercent) {
            notes.push_back({EFigure::ReversalDeadBandPercent, r,
                             "the travel does not come back by the detectable movement before "
                             "the next reversal or the end"});
        }
    }
    return figures;
}

void CRampTravel::FindHysteresis(const SSignature& signature, const CCommandDirection& directions,
                                 STravelFigures& figures) {
    const SStrokePoints opening = StrokePoints(signature, directions, 1);
    const SStrokePoints closing = StrokePoints(signature, directions, -1);
    if (opening.command.empty() || closing.command.empty()) {
        return;
    }
    const double fLow = std::max(opening.fLow, closing.fLow);
    const double fHigh = std::min(opening.fHigh, closing.fHigh);
    const std::vector<double> grid = CGridFit::Grid(fLow, fHigh, GRID_STEP_PERCENT);
    const std::size_t nFewer = std::min(opening.command.size(), closing.command.size());
    const double fHalfWidth = CGridFit::HalfWidth(fHigh - fLow, nFewer);
    const auto up = CGridFit::Fit(opening.command, opening.travel, grid, fHalfWidth);
    const auto down = CGridFit::Fit(closing.command, closing.travel, grid, fHalfWidth);
    for (std::size_t g = 0; g < grid.size(); ++g) {
        if (up[g] && down[g]) {
            const double fDifference = std::fabs(*down[g] - *up[g]);
            if (!figures.fHysteresisDeadbandPercent ||
                fDifference > *figures.fHysteresisDeadbandPercent) {
                figures.fHysteresisDeadbandPercent = fDifference;
                figures.fAtCommandPercent = grid[g];
            }
        }
    }
}

SReversal CRampTravel::Reversal(const SSignature& signature, const CCommandDirection& directions,
                                std::size_t nAt, std::size_t nUntil, double fDetectPercent) {
    const std::vector<SFileRow>& rows = signature.rows;
    SReversal reversal;
    reversal.nSample = nAt;
    reversal.fTimeS = static_cast<double>(nAt) * signature.fSampleTimeS;
    reversal.fCommandPercent = rows[nAt].fCommand;
    reversal.nDirection = nAt + 1 < rows.size() ? directions.At(nAt + 1) : 0;
    const int nNew = reversal.nDirection;
    // The travel may still run on the old way for a while; it has turned once it has come
    // back from its furthest point by a detectable amount.
    double fFurthest = rows[nAt].fPosition;
    for (std::size_t i = nAt + 1; i < nUntil && i < rows.size(); ++i) {
        const double fTravel = rows[i].fPosition;
        if ((fTravel - fFurthest) * nNew < 0) {
            fFurthest = fTravel;
            continue;
        }
        if ((fTravel - fFurthest) * nNew >= fDetectPercent) {
            // Where between the two samples the travel crossed the detectable amount.
            const double fBefore = (rows[i - 1].fPosition - fFurthest) * nNew;
            const double fAfter = (fTravel - fFurthest) * nNew;
            const double fShare =
                fAfter > fBefore
                    ? std::clamp((fDetectPercent - fBefore) / (fAfter - fBefore), 0.0, 1.0)
                    : 1.0;
            const double fCommand =
                rows[i - 1].fCommand + fShare * (rows[i].fCommand - rows[i - 1].fCommand);
            reversal.fDeadBandPercent = std::fabs(fCommand - reversal.fCommandPercent);
            break;
        }
    }
    return reversal;
}
