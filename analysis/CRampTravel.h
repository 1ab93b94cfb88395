// Travel against command on a ramp. Hysteresis plus dead band (ISA-51.1's term, the figure
// ISA-75.13 rates positioners by) is the largest difference in travel between the two strokes
// at the same command, in % of span. Dead band at a reversal (ISA-51.1: how far the input can
// go back without an observable change of the output) is how far the command goes back before
// the travel moves detectably the new way.
#pragma once

#include "analysis/CCommandDirection.h"
#include "analysis/SNote.h"
#include "analysis/SSignature.h"
#include "analysis/STravelFigures.h"

#include <string>
#include <vector>

class CRampTravel {
public:
    static constexpr double GRID_STEP_PERCENT = 1;

    static STravelFigures Analyze(const SSignature& signature, const CCommandDirection& directions,
                                  double fDetectPercent, std::vector<SNote>& notes);

private:
    static void FindHysteresis(const SSignature& signature, const CCommandDirection& directions,
                               STravelFigures& figures);
    static SReversal Reversal(const SSignature& signature, const CCommandDirection& directions,
                              std::size_t nAt, std::size_t nUntil, double fDetectPercent);
};
