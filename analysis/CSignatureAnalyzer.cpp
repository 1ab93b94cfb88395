#include "analysis/CSignatureAnalyzer.h"

#include <algorithm>
#include <cmath>

#include "analysis/CCommandDirection.h"
#include "analysis/CFigureCatalogue.h"
#include "analysis/CFigureGrader.h"
#include "analysis/CFigureListBuilder.h"
#include "analysis/CNoiseLevel.h"
#include "analysis/CNumberText.h"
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
        notes.push_back({std::nullopt, std::nullopt,
                         "the ramp ends at " + CNumberText::Fixed(fLast, 1) +
                             " % command, not back at the " + CNumberText::Fixed(fFirst, 1) +
                             " % it began at: the upload may have stopped early"});
    }
}

// The fits square and multiply the values over up to 65 535 samples; beyond this bound that
// overflows a double, or comes close, so no figure is formed from them. No valve comes near it.
constexpr double LARGEST_FORMABLE = 1e50;

std::optional<double> CSignatureAnalyzer::TooLarge(const SSignature& signature, bool bPressure) {
    std::optional<double> largest;
    auto check = [&largest](double fValue) {
        if (!(std::fabs(fValue) <= LARGEST_FORMABLE) &&
            !(largest && std::fabs(*largest) >= std::fabs(fValue))) {
            largest = fValue;
        }
    };
    for (const SFileRow& row : signature.rows) {
        if (bPressure) {
            check(row.fTopPsi);
            check(row.fBottomPsi);
        } else {
            check(row.fTimeS);
            check(row.fCommand);
            check(row.fPosition);
        }
    }
    return largest;
}

// Each figure of the file (pressure figures only, or all) gets the one reason.
void CSignatureAnalyzer::NoteTooLarge(const SSignature& signature, bool bPressureOnly,
                                      const std::string& strWhy, std::vector<SNote>& notes) {
    for (const SFigureInfo& info : CFigureCatalogue::All()) {
        const bool bRampFigure = info.eNeeds != EFigureNeeds::Step;
        const bool bPressureFigure = info.eNeeds == EFigureNeeds::Pressure ||
                                     info.eNeeds == EFigureNeeds::Area ||
                                     info.eNeeds == EFigureNeeds::AreaAndStroke;
        const bool bFileScope =
            info.eScope == EFigureScope::File || info.eScope == EFigureScope::Summary;
        if (bRampFigure == signature.bRamp && bFileScope && (bPressureFigure || !bPressureOnly)) {
            notes.push_back({info.eFigure, std::nullopt, strWhy});
        }
    }
}

bool CSignatureAnalyzer::StemMoves(const std::vector<double>& command,
                                   const std::vector<double>& travel, double fDetectPercent,
                                   std::vector<SNote>& notes) {
    constexpr double COMMAND_RUN_PERCENT = 5;
    constexpr double STILL_PERCENT = 1;
    if (command.empty()) {
        return true;
    }
    const auto [pCommandLow, pCommandHigh] = std::minmax_element(command.begin(), command.end());
    const auto [pTravelLow, pTravelHigh] = std::minmax_element(travel.begin(), travel.end());
    const bool bStill = *pTravelHigh - *pTravelLow < std::max(STILL_PERCENT, 3 * fDetectPercent);
    if (!bStill || *pCommandHigh - *pCommandLow < COMMAND_RUN_PERCENT) {
        return true;
    }
    notes.push_back({std::nullopt, std::nullopt,
                     "the stem does not move: the command runs from " +
                         CNumberText::Fixed(*pCommandLow, 1) + " % to " +
                         CNumberText::Fixed(*pCommandHigh, 1) + " % and the travel stays between " +
                         CNumberText::Fixed(*pTravelLow, 2) + " % and " +
                         CNumberText::Fixed(*pTravelHigh, 2) + " %"});
    return false;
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

    if (const std::optional<double> value = TooLarge(signature, false)) {
        NoteTooLarge(signature, false,
                     "a value of " + CNumberText::Fixed(*value, 1) +
                         " in the file is too large to form the figure",
                     analysis.notes);
        CFigureListBuilder::Build(analysis, actuator);
        CFigureGrader::Grade(analysis.figures, sheet);
        return analysis;
    }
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
    const CCommandDirection directions(command, CNoiseLevel::JitterPercent(command));
    analysis.strokes.reserve(command.size());
    for (std::size_t i = 0; i < command.size(); ++i) {
        analysis.strokes.push_back(static_cast<signed char>(directions.At(i)));
    }
    const bool bStemMoves = StemMoves(command, travel, fDetect, analysis.notes);
    analysis.travel =
        CRampTravel::Analyze(signature, directions, fDetect, bStemMoves, analysis.notes);
    const std::optional<double> pressure =
        signature.bPressure ? TooLarge(signature, true) : std::nullopt;
    if (pressure) {
        NoteTooLarge(signature, true,
                     "a pressure of " + CNumberText::Fixed(*pressure, 1) +
                         " psi is too large to form the figure",
                     analysis.notes);
    } else if (signature.bPressure) {
        analysis.ramp = CRampPressure::Analyze(signature, directions, actuator, fDetect, bStemMoves,
                                               analysis.notes);
    } else {
        analysis.notes.push_back(
            {std::nullopt, std::nullopt,
             "the file has no pressures, so friction, bench set and spring rate cannot be formed"});
    }
    CFigureListBuilder::Build(analysis, actuator);
    CFigureGrader::Grade(analysis.figures, sheet);
    return analysis;
}
