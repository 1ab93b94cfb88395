// The figures of a signature: the ramp's pressure figures, travel against command, or the step
// response, each formed where the signature allows.
#pragma once

#include <optional>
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
    // The value of largest magnitude beyond what the figures can be formed from, if any: of the
    // pressures, or of time, command and travel.
    static std::optional<double> TooLarge(const SSignature& signature, bool bPressure);
    static void NoteTooLarge(const SSignature& signature, bool bPressureOnly,
                             const std::string& strWhy, std::vector<SNote>& notes);
    static void NoteRampEnd(const SSignature& signature, std::vector<SNote>& notes);
    // False, with a note, when the command runs at least 5 % while the travel stays within 1 %
    // (at least three detectable movements): a stuck stem, whose figures would be the noise's.
    static bool StemMoves(const std::vector<double>& command, const std::vector<double>& travel,
                          double fDetectPercent, std::vector<SNote>& notes);
};
