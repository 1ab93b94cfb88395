#include "analysis/CRampTravel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/CGridFit.h"
#include "analysis/CHunting.h"

namespace {

struct SStrokePoints {
    std::vector<double> command;
    std::vector<double> travel;
    double fLow = 0;
    double fHigh = 0;
};

SStrokePoints StrokePoints(const SSignature& signature, const CCommandDirection& directions,
                           int nDirection, const std::vector<bool>& free) {
    SStrokePoints points;
    for (std::size_t i = 0; i < signature.rows.size(); ++i) {
        if (directions.At(i) == nDirection && free[i]) {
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
                                    bool bStemMoves, std::vector<SNote>& notes) {
    STravelFigures figures;
    figures.fDetectPercent = fDetectPercent;
    FindRampRate(signature, directions, figures);
    if (!figures.fRampRatePercentPerS) {
        notes.push_back({EFigure::RampRatePercentPerS, std::nullopt,
                         signature.fSampleTimeS > 0 ? "the command never runs"
                                                    : "the file gives no sample time"});
    }
    FindHunting(signature, directions, figures, notes);
    if (!bStemMoves) {
        SNote::AddFor(notes,
                      {EFigure::HysteresisDeadbandPercent, EFigure::HysteresisAtCommandPercent},
                      "the stem does not move while the command runs");
    } else {
        FindHysteresis(signature, directions, FreeSamples(signature, fDetectPercent), figures);
        if (!figures.fHysteresisDeadbandPercent) {
            SNote::AddFor(
                notes, {EFigure::HysteresisDeadbandPercent, EFigure::HysteresisAtCommandPercent},
                "needs an opening and a closing stroke over the same commands, with neither the "
                "stem at a stop nor the actuator pressure at zero or its highest");
        }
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

std::vector<bool> CRampTravel::FreeSamples(const SSignature& signature, double fDetectPercent) {
    // The stops are the furthest the travel went; the pressure's limits, none and the most
    // the file shows (the supply, when the positioner runs into it).
    const std::vector<SFileRow>& rows = signature.rows;
    std::vector<bool> free(rows.size(), true);
    if (rows.empty()) {
        return free;
    }
    const auto [pLowest, pHighest] = std::minmax_element(
        rows.begin(), rows.end(),
        [](const SFileRow& a, const SFileRow& b) { return a.fPosition < b.fPosition; });
    const double fStopMargin = std::max(STOP_MARGIN_PERCENT, 2 * fDetectPercent);
    const double fLowStop = pLowest->fPosition + fStopMargin;
    const double fHighStop = pHighest->fPosition - fStopMargin;
    double fTopMost = 0;
    double fCommandLow = rows.front().fCommand;
    double fCommandHigh = fCommandLow;
    for (const SFileRow& row : rows) {
        fTopMost = std::max(fTopMost, row.fTopPsi);
        fCommandLow = std::min(fCommandLow, row.fCommand);
        fCommandHigh = std::max(fCommandHigh, row.fCommand);
    }
    // Coming back from an end, the positioner first undoes what it piled up there.
    const double fEndMargin = END_MARGIN_SHARE * (fCommandHigh - fCommandLow);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool bAtStop = rows[i].fPosition < fLowStop || rows[i].fPosition > fHighStop ||
                             rows[i].fCommand < fCommandLow + fEndMargin ||
                             rows[i].fCommand > fCommandHigh - fEndMargin;
        const bool bAtPressureLimit =
            signature.bPressure && (rows[i].fTopPsi < PRESSURE_MARGIN_PSI ||
                                    rows[i].fTopPsi > fTopMost - PRESSURE_MARGIN_PSI);
        free[i] = !bAtStop && !bAtPressureLimit;
    }
    return free;
}

void CRampTravel::FindRampRate(const SSignature& signature, const CCommandDirection& directions,
                               STravelFigures& figures) {
    // Each stroke's whole change over its whole time, so the command's jitter adds nothing.
    const std::vector<SFileRow>& rows = signature.rows;
    double fRun = 0;
    std::size_t nSteps = 0;
    std::size_t nFrom = 0;
    while (nFrom < rows.size()) {
        std::size_t nUntil = nFrom + 1;
        while (nUntil < rows.size() && directions.At(nUntil) == directions.At(nFrom)) {
            ++nUntil;
        }
        if (directions.At(nFrom) != 0 && nUntil - nFrom > 1) {
            fRun += std::fabs(rows[nUntil - 1].fCommand - rows[nFrom].fCommand);
            nSteps += nUntil - 1 - nFrom;
        }
        nFrom = nUntil;
    }
    if (nSteps > 0 && signature.fSampleTimeS > 0 && fRun > 0) {
        figures.fRampRatePercentPerS =
            fRun / (static_cast<double>(nSteps) * signature.fSampleTimeS);
    }
}

void CRampTravel::FindHunting(const SSignature& signature, const CCommandDirection& directions,
                              STravelFigures& figures, std::vector<SNote>& notes) {
    // A hold long enough to see a cycle in its last two thirds, after the travel has come in.
    const std::vector<SFileRow>& rows = signature.rows;
    std::vector<double> travel;
    travel.reserve(rows.size());
    for (const SFileRow& row : rows) {
        travel.push_back(row.fPosition);
    }
    bool bAnyHold = false;
    std::optional<SHunting> most;
    std::size_t nFrom = 0;
    while (nFrom < rows.size()) {
        std::size_t nUntil = nFrom + 1;
        while (nUntil < rows.size() && directions.At(nUntil) == directions.At(nFrom)) {
            ++nUntil;
        }
        if (directions.At(nFrom) == 0 && nUntil - nFrom >= MIN_HOLD_SAMPLES) {
            bAnyHold = true;
            const std::optional<SHunting> hunting = CHunting::Find(
                travel, nFrom + (nUntil - nFrom) / 3, nUntil, signature.fSampleTimeS);
            if (hunting && (!most || hunting->nCycles > most->nCycles)) {
                most = hunting;
            }
        }
        nFrom = nUntil;
    }
    const std::initializer_list<EFigure> cycle = {EFigure::RampHuntingAmplitudePercent,
                                                  EFigure::RampHuntingPeriodS};
    if (!bAnyHold || !(signature.fSampleTimeS > 0)) {
        SNote::AddFor(notes, {EFigure::RampHunting}, "the command never holds long enough to tell");
        SNote::AddFor(notes, cycle, "the command never holds long enough to tell");
        return;
    }
    figures.bHunting = most.has_value();
    if (!most) {
        SNote::AddFor(notes, cycle, "the travel does not cycle while the command holds");
        return;
    }
    figures.fHuntingAmplitudePercent = most->fAmplitudePercent;
    figures.fHuntingPeriodS = most->fPeriodS;
}

void CRampTravel::FindHysteresis(const SSignature& signature, const CCommandDirection& directions,
                                 const std::vector<bool>& free, STravelFigures& figures) {
    const SStrokePoints opening = StrokePoints(signature, directions, 1, free);
    const SStrokePoints closing = StrokePoints(signature, directions, -1, free);
    if (opening.command.empty() || closing.command.empty()) {
        return;
    }
    const double fLow = std::max(opening.fLow, closing.fLow);
    const double fHigh = std::min(opening.fHigh, closing.fHigh);
    if (!(fHigh > fLow)) {
        return;
    }
    figures.fFreeLowPercent = fLow;
    figures.fFreeHighPercent = fHigh;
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
