#include "analysis/CSignatureAnalyzer.h"

#include <cmath>
#include <cstdio>

#include "analysis/CCommandDirection.h"
#include "analysis/CFigureGrader.h"
#include "analysis/CFigureListBuilder.h"
#include "analysis/CNoiseLevel.h"
#include "analysis/CRampPressure.h"
#include "analysis/CRampTravel.h"
#include "analysis/CStepResponse.h"

// A ramp comes back to where it began; one that does not was most likely cut short, which the
// file itself cannot say (an upload that stops keeps whole rows only).
void CSignatureAnalyzer::NoteRampEnd(const SSignature& signature, std::vector<SNote>& notes) {
    constexpr double AWAY_PERCENT = 1;
    if (signature.rows.size() < 2) {
        return;
    }
    const double fFirst = signature.rows.front().fCommand;
    const double fLast = signature.rows.back().fCommand;
    if (std::fabs(fLast - fFirst) > AWAY_PERCENT) {
        char szNote[160];
        std::snprintf(szNote, sizeof szNote,
                      "the ramp ends at %.1f %% command, not back at the %.1f %% it began at: "
                      "the upload may have stopped early",
                      fLast, fFirst);
        notes.push_back({std::nullopt, std::nullopt, szNote});
    }
}

SAnalysis CSignatureAnalyzer::Analyze(const SSignature& signature, const SActuator& actuator) {
    SValveSheet sheet;
    sheet.actuator = actuator;
    return Analyze(signature, sheet, false);
}

SAnalysis CSignatureAnalyzer::Analyze(const SSignature& signature, const SValveSheet& sheet,
                                      bool bSheet) {
    const SActuator& actuator = sheet.actuator;
    SAnalysis analysis;
    analysis.valve = sheet;
    analysis.bValveSheet = bSheet;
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
        CFigureListBuilder::Build(analysis, actuator);
        CFigureGrader::Grade(analysis.figures, sheet);
        return analysis;
    }
    NoteRampEnd(signature, analysis.notes);
    const CCommandDirection directions(command);
    analysis.strokes.reserve(command.size());
    for (std::size_t i = 0; i < command.size(); ++i) {
        analysis.strokes.push_back(static_cast<signed char>(directions.At(i)));
    }
    analysis.travel = CRampTravel::Analyze(signature, directions, fDetect, analysis.notes);
    if (signature.bPressure) {
        analysis.ramp =
            CRampPressure::Analyze(signature, directions, actuator, fDetect, analysis.notes);
    } else {
        analysis.notes.push_back(
            {std::nullopt, std::nullopt,
             "the file has no pressures, so friction, bench set and spring rate cannot be formed"});
    }
    CFigureListBuilder::Build(analysis, actuator);
    CFigureGrader::Grade(analysis.figures, sheet);
    return analysis;
}
