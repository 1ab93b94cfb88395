// libFuzzer target: any bytes as a valve sheet, read and, when the reader takes them, used to
// grade a ramp's and a step's figures, so the grades see every limit the reader lets by.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analysis/CFigureGrader.h"
#include "analysis/CFigureListBuilder.h"
#include "analysis/CValveSheetReader.h"

namespace {

SAnalysis Ramp() {
    SAnalysis analysis;
    analysis.bRamp = true;
    analysis.bPressure = true;
    SRampFigures ramp;
    ramp.fFrictionPsi = 0.6;
    ramp.fBenchSetLowPsi = 3.1;
    ramp.fBenchSetHighPsi = 14.8;
    analysis.ramp = ramp;
    STravelFigures travel;
    SReversal reversal;
    reversal.fCommandPercent = 50;
    reversal.fDeadBandPercent = 0.8;
    travel.reversals.push_back(reversal);
    analysis.travel = travel;
    return analysis;
}

SAnalysis Step() {
    SAnalysis analysis;
    SStepFigures figures;
    SStep step;
    step.fT63S = 0.4;
    step.fOvershootPercent = 12;
    figures.steps.push_back(step);
    figures.fT63S = 0.4;
    analysis.step = figures;
    return analysis;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    CValveSheetReader reader;
    if (!reader.Parse(std::string(reinterpret_cast<const char*>(pData), nSize))) {
        if (reader.Error().empty()) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    for (SAnalysis analysis : {Ramp(), Step()}) {
        CFigureListBuilder::Build(analysis, reader.Sheet().actuator);
        CFigureGrader::Grade(analysis.figures, reader.Sheet());
    }
    return 0;
}
