// The travel's response to each change of the command, in the terms of ISA-75.25.01's step
// response test: dead time until the travel has moved detectably, T63 and T86 until it has
// covered 63 % and 86.5 % of its final change, overshoot past the final travel in % of the
// change, and travel gain (travel change over command change). Settling time is taken until
// the travel stays within 2 % of the change (at least the detectable movement) of its final
// value.
#pragma once

#include <string>
#include <vector>

#include "analysis/SNote.h"
#include "analysis/SSignature.h"
#include "analysis/SStepFigures.h"

class CStepResponse {
public:
    static constexpr double SETTLED_SHARE = 0.02;

    static SStepFigures Analyze(const SSignature& signature, double fDetectPercent,
                                std::vector<SNote>& notes);

private:
    // nIndex: the step's place, for the notes on the figures it cannot give.
    static SStep Step(const SSignature& signature, std::size_t nFrom, std::size_t nUntil,
                      std::size_t nBefore, double fDetectPercent, std::size_t nIndex,
                      std::vector<SNote>& notes);
    // True when the travel hunts: the step then has its hunting figures and no times.
    static bool Hunts(const SSignature& signature, std::size_t nFrom, std::size_t nUntil,
                      std::size_t nIndex, SStep& step, std::vector<SNote>& notes);
    static void Summarise(SStepFigures& figures);
};
