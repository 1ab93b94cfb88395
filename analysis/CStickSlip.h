// The slips of a stem that sticks. A stroke's travel is split into stuck phases (at least
// three samples within the detectable movement of their mean, with no trend of their own while
// the command runs on); a
// slip is a move of at least the jump threshold from one stuck phase to the next within a few
// samples. The net pressure half a sample after the last stuck sample and half a sample before
// the first at rest, each carried there along its own side's trend, is the pressure that broke
// the stem away and the one it came to rest at.
#pragma once

#include <vector>

#include "analysis/CCommandDirection.h"
#include "analysis/SSignature.h"
#include "analysis/SSlip.h"

class CStickSlip {
public:
    static constexpr std::size_t MIN_STUCK_SAMPLES = 3;
    static constexpr std::size_t MAX_SLIP_SAMPLES = 10;  // samples between the two stuck phases
    static constexpr double MIN_JUMP_PERCENT = 0.5;
    static constexpr double MIN_JUMP_DETECTS = 3;
    // A stuck phase's travel runs at no more than this share of the command's rate.
    static constexpr double STANDING_SHARE = 0.25;

    // Slips between stuck phases that both lie within fLow .. fHigh % travel.
    static std::vector<SSlip> Find(const SSignature& signature, const CCommandDirection& directions,
                                   double fDetectPercent, double fLowPercent, double fHighPercent);

    // The smallest travel of a slip: three detectable movements, at least 0.5 % of span.
    static double MinJumpPercent(double fDetectPercent);

private:
    struct SPhase {
        std::size_t nFrom = 0;
        std::size_t nUntil = 0;
        double fMean = 0;
    };
    static std::vector<SPhase> StuckPhases(const SSignature& signature, std::size_t nFrom,
                                           std::size_t nUntil, double fDetectPercent);
    static bool Stands(const SSignature& signature, std::size_t nFrom, std::size_t nUntil);
    // The net pressure of samples nFrom .. nUntil - 1 by a straight line in time, at fAt.
    static double PressureAt(const SSignature& signature, std::size_t nFrom, std::size_t nUntil,
                             double fAt);
};
