// Travel against command on a ramp. Hysteresis plus dead band (ISA-51.1's term, the figure
// ISA-75.13 rates positioners by) is the largest difference in travel between the two strokes
// at the same command, in % of span. Dead band at a reversal (ISA-51.1: how far the input can
// go back without an observable change of the output) is how far the command goes back before
// the travel moves detectably the new way. Hysteresis is taken only where neither the stem nor
// the positioner is at a limit: at a stop the difference between the strokes is the stop's, and
// how long the stem stands there depends on the ramp's speed alone.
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
    // Hysteresis is taken where the travel is this far (at least twice the detectable movement)
    // from the furthest it went each way, and the chamber pressure this far from none and from
    // the most the file shows.
    static constexpr double STOP_MARGIN_PERCENT = 1;
    static constexpr double PRESSURE_MARGIN_PSI = 0.2;
    // ... and the command this share of its span from either end of its range.
    static constexpr double END_MARGIN_SHARE = 0.05;
    // A hold this long or longer is looked at for a limit cycle.
    static constexpr std::size_t MIN_HOLD_SAMPLES = 12;

    static STravelFigures Analyze(const SSignature& signature, const CCommandDirection& directions,
                                  double fDetectPercent, bool bStemMoves,
                                  std::vector<SNote>& notes);

private:
    static std::vector<bool> FreeSamples(const SSignature& signature, double fDetectPercent);
    static void FindRampRate(const SSignature& signature, const CCommandDirection& directions,
                             STravelFigures& figures);
    static void FindHunting(const SSignature& signature, const CCommandDirection& directions,
                            STravelFigures& figures, std::vector<SNote>& notes);
    static void FindHysteresis(const SSignature& signature, const CCommandDirection& directions,
                               const std::vector<bool>& free, STravelFigures& figures);
    static SReversal Reversal(const SSignature& signature, const CCommandDirection& directions,
                              std::size_t nAt, std::size_t nUntil, double fDetectPercent);
};
