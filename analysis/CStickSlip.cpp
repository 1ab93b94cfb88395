#include "analysis/CStickSlip.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples of each side a slip's pressure trend is taken over.
constexpr std::size_t TREND_SAMPLES = 3;

double NetPsi(const SFileRow& row) {
    return row.fTopPsi - row.fBottomPsi;
}

}  // namespace

double CStickSlip::MinJumpPercent(double fDetectPercent) {
    return std::max(MIN_JUMP_PERCENT, MIN_JUMP_DETECTS * fDetectPercent);
}

std::vector<SSlip> CStickSlip::Find(const SSignature& signature,
                                    const CCommandDirection& directions, double fDetectPercent,
                                    double fLowPercent, double fHighPercent) {
    std::vector<SSlip> slips;
    const std::vector<SFileRow>& rows = signature.rows;
    const double fMinJump = MinJumpPercent(fDetectPercent);
    std::size_t nFrom = 0;
    while (nFrom < rows.size()) {
        const int nDirection = directions.At(nFrom);
        std::size_t nUntil = nFrom + 1;
        while (nUntil < rows.size() && directions.At(nUntil) == nDirection) {
            ++nUntil;
        }
        if (nDirection != 0) {
            const std::vector<SPhase> phases =
                StuckPhases(signature, nFrom, nUntil, fDetectPercent);
            for (std::size_t p = 1; p < phases.size(); ++p) {
                const SPhase& before = phases[p - 1];
                const SPhase& after = phases[p];
                // A stem that hunts as the command runs on also slips back now and then.
                const double fJump = std::fabs(after.fMean - before.fMean);
                const bool bInRange = std::min(before.fMean, after.fMean) >= fLowPercent &&
                                      std::max(before.fMean, after.fMean) <= fHighPercent;
                if (fJump < fMinJump || !bInRange ||
                    after.nFrom - before.nUntil > MAX_SLIP_SAMPLES) {
                    continue;
                }
                // The slip itself is quick: it broke away within the sample interval after
                // the last stuck sample and came to rest within the one before the first
                // sample at rest; the middle of each is the best guess of its moment.
                const double fBreakAt = static_cast<double>(before.nUntil - 1) + 0.5;
                const double fRestAt = static_cast<double>(after.nFrom) - 0.5;
                SSlip slip;
                slip.nSample = after.nFrom;
                slip.nDirection = after.fMean > before.fMean ? 1 : -1;
                slip.fFromPercent = before.fMean;
                slip.fToPercent = after.fMean;
                slip.fBreakPsi = PressureAt(
                    signature,
                    before.nUntil - std::min(TREND_SAMPLES, before.nUntil - before.nFrom),
                    before.nUntil, fBreakAt);
                slip.fRestPsi = PressureAt(
                    signature, after.nFrom,
                    after.nFrom + std::min(TREND_SAMPLES, after.nUntil - after.nFrom), fRestAt);
                slips.push_back(slip);
            }
        }
        nFrom = nUntil;
    }
    return slips;
}

std::vector<CStickSlip::SPhase> CStickSlip::StuckPhases(const SSignature& signature,
                                                        std::size_t nFrom, std::size_t nUntil,
                                                        double fDetectPercent) {
    std::vector<SPhase> phases;
    const std::vector<SFileRow>& rows = signature.rows;
    SPhase run{nFrom, nFrom, 0};
    double fSum = 0;
    auto close = [&]() {
        if (run.nUntil - run.nFrom >= MIN_STUCK_SAMPLES &&
            Stands(signature, run.nFrom, run.nUntil)) {
            run.fMean = fSum / static_cast<double>(run.nUntil - run.nFrom);
            phases.push_back(run);
        }
    };
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        const double fTravel = rows[i].fPosition;
        const bool bHeld =
            run.nUntil > run.nFrom &&
            std::fabs(fTravel - fSum / static_cast<double>(run.nUntil - run.nFrom)) <=
                fDetectPercent;
        if (!bHeld) {
            close();
            run = SPhase{i, i, 0};
            fSum = 0;
        }
        fSum += fTravel;
        run.nUntil = i + 1;
    }
    close();
    return phases;
}

bool CStickSlip::Stands(const SSignature& signature, std::size_t nFrom, std::size_t nUntil) {
    // Noise can keep a few samples of a moving stem within the detectable movement of their
    // mean; a stem that stands has no trend of its own while the command runs on.
    const std::vector<SFileRow>& rows = signature.rows;
    const double fN = static_cast<double>(nUntil - nFrom);
    const double fMeanT = static_cast<double>(nFrom + nUntil - 1) / 2;
    double fSumX = 0;
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        fSumX += rows[i].fPosition;
    }
    double fVarT = 0;
    double fCov = 0;
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        const double fT = static_cast<double>(i) - fMeanT;
        fVarT += fT * fT;
        fCov += fT * (rows[i].fPosition - fSumX / fN);
    }
    const double fTravelRate = std::fabs(fCov / fVarT);
    const double fCommandRate =
        std::fabs(rows[nUntil - 1].fCommand - rows[nFrom].fCommand) / (fN - 1);
    return fTravelRate <= STANDING_SHARE * fCommandRate;
}

double CStickSlip::PressureAt(const SSignature& signature, std::size_t nFrom, std::size_t nUntil,
                              double fAt) {
    const std::vector<SFileRow>& rows = signature.rows;
    const double fN = static_cast<double>(nUntil - nFrom);
    double fSumT = 0;
    double fSumP = 0;
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        fSumT += static_cast<double>(i);
        fSumP += NetPsi(rows[i]);
    }
    const double fMeanT = fSumT / fN;
    const double fMeanP = fSumP / fN;
    double fVarT = 0;
    double fCov = 0;
    for (std::size_t i = nFrom; i < nUntil; ++i) {
        const double fT = static_cast<double>(i) - fMeanT;
        fVarT += fT * fT;
        fCov += fT * (NetPsi(rows[i]) - fMeanP);
    }
    const double fSlope = fVarT > 0 ? fCov / fVarT : 0;
    return fMeanP + fSlope * (fAt - fMeanT);
}
