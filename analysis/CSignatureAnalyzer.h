// The figures of a signature: the ramp's pressure figures, travel against command, or the step
// response, each formed where the signature allows.
#pragma once

#include <string>
#include <vector>

#include "analysis/SActuator.h"
#include "analysis/SAnalysis.h"
#include "analysis/SSignature.h"
#include "analysis/SValveSheet.h"

class CSignatureAnalyzer {
public:
    static SAnalysis Analyze(const SSignature& signature, const SActuator& actuator = {});
    // With what a valve sheet says: its area and stroke, its nameplate and its limits.
    static SAnalysis Analyze(const SSignature& signature, const SValveSheet& sheet,
                             bool bSheet = true);

private:
    static void NoteRampEnd(const SSignature& signature, std::vector<SNote>& notes);
    // False, with a note, when the command runs at least 5 % while the travel stays within 1 %
    // (at least three detectable movements): a stuck stem, whose figures would be the noise's.
    static bool StemMoves(const std::vector<double>& command, const std::vector<double>& travel,
                          double fDetectPercent, std::vector<SNote>& notes);
};
