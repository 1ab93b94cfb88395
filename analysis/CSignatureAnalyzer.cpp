#include "analysis/CSignatureAnalyzer.h"

#include "analysis/CCommandDirection.h"
#include "analysis/CNoiseLevel.h"
#include "analysis/CRampPressure.h"
#include "analysis/CRampTravel.h"
#include "analysis/CStepResponse.h"

SAnalysis CSignatureAnalyzer::Analyze(const SSignature& signature, const SActuator& actuator) {
    SAnalysis analysis;
    analysis.bRamp = signature.bRamp;
    analysis.bPressure = signature.bPressure;
    analysis.nSamples = signature.rows.size();
    analysis.fSampleTimeS = signature.fSampleTimeS;

    std::vector<double> command;
    std::vector<double> travel;
    command.reserve(signature.rows.size());
    travel.reserve(signature.rows.size());
    for (const SFileRow& row : signature.rows) {
        command.push_back(row.fCommand);
        travel.push_back(row.fPosition);
    }
    const double fDetect = CNoiseLevel::DetectPercent(travel);
    if (!signature.bRamp) {
        analysis.step = CStepResponse::Analyze(signature, fDetect, analysis.notes);
        return analysis;
    }
    const CCommandDirection directions(command);
    analysis.travel = CRampTravel::Analyze(signature, directions, fDetect, analysis.notes);
    if (signature.bPressure) {
        analysis.ramp =
            CRampPressure::Analyze(signature, directions, actuator, fDetect, analysis.notes);
    } else {
        analysis.notes.push_back(
            "the file has no pressures, so friction, bench set and spring rate cannot be formed");
    }
    return analysis;
}
