// Travel against command on a ramp. Hysteresis plus dead band is the largest difference in
// travel between the two strokes at the same command, over a full traverse each way
// (ISA-75.13 and ISA-75.25.01 call this hysteresis plus dead band, in % of span). Dead band
// at a reversal is how far the command goes back before the travel moves detectably the new
// way (ISA-75.25.01's dead band, measured on the ramp).
#pragma once

#include "analysis/CCommandDirection.h"
#include "analysis/SSignature.h"
#include "analysis/STravelFigures.h"

#include <string>
#include <vector>

class CRampTravel {
public:
    static constexpr double GRID_STEP_PERCENT = 1;

    static STravelFigures Analyze(const SSignature& signature, const CCommandDirection& directions,
                                  double fDetectPercent, std::vector<std::string>& notes);

private:
    static void FindHysteresis(const SSignature& signature, const CCommandDirection& directions,
                               STravelFigures& figures);
    static SReversal Reversal(const SSignature& signature, const CCommandDirection& directions,
                              std::size_t nAt, std::size_t nUntil, double fDetectPercent);
};
