// The travel's response to each change of the command, with the step response terms of
// ISA-75.25.01: dead time until the travel has moved detectably, T63 and T86 until it has
// covered 63 % and 86.5 % of its final change, overshoot past the final value in % of the
// change, travel gain (final change over command change) and settling time, until the travel
// stays within 2 % of the change (at least the detectable movement) of its final value.
#pragma once

#include <string>
#include <vector>

#include "analysis/SSignature.h"
#include "analysis/SStepFigures.h"

class CStepResponse {
public:
    static constexpr double SETTLED_SHARE = 0.02;

    static SStepFigures Analyze(const SSignature& signature, double fDetectPercent,
                                std::vector<std::string>& notes);

private:
    static SStep Step(const SSignature& signature, std::size_t nFrom, std::size_t nUntil,
                      std::size_t nBefore, double fDetectPercent);
    static void Summarise(SStepFigures& figures);
};
