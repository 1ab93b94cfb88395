#include "history/CRecordAnalysis.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "analysis/CSignatureAnalyzer.h"

namespace {

void Put(std::vector<SFigureValue>& figures, const char* pszKey,
         const std::optional<double>& value) {
    if (value) {
        figures.push_back({pszKey, *value, std::nullopt});
    }
}

std::vector<SFigureValue> FiguresOf(const SAnalysis& analysis) {
    std::vector<SFigureValue> figures;
    if (analysis.ramp) {
        const SRampFigures& ramp = *analysis.ramp;
        Put(figures, "friction_psi", ramp.fFrictionPsi);
        Put(figures, "friction_max_psi", ramp.fFrictionMaxPsi);
        Put(figures, "bench_set_low_psi", ramp.fBenchSetLowPsi);
        Put(figures, "bench_set_high_psi", ramp.fBenchSetHighPsi);
        Put(figures, "spring_rate_psi_per_percent", ramp.fSpringRatePsiPerPercent);
        Put(figures, "seat_travel_percent", ramp.fSeatTravelPercent);
        Put(figures, "seat_psi", ramp.fSeatPsi);
    }
    if (analysis.travel) {
        Put(figures, "hysteresis_deadband_percent", analysis.travel->fHysteresisDeadbandPercent);
    }
    if (analysis.step) {
        const SStepFigures& step = *analysis.step;
        Put(figures, "dead_time_s", step.fDeadTimeS);
        Put(figures, "t63_s", step.fT63S);
        Put(figures, "t86_s", step.fT86S);
        Put(figures, "overshoot_percent", step.fOvershootPercent);
        Put(figures, "travel_gain", step.fTravelGain);
        Put(figures, "settling_time_s", step.fSettlingTimeS);
    }
    return figures;
}

}  // namespace

std::string CRecordAnalysis::Version() {
    return "1";
}

std::vector<std::string> CRecordAnalysis::WorklistKeys() {
    return {"friction_psi",       "bench_set_low_psi",
            "bench_set_high_psi", "hysteresis_deadband_percent",
            "dead_time_s",        "t63_s"};
}

void CRecordAnalysis::Analyse(const SSignature& signature, SHistoryRecord& record) {
    const SAnalysis analysis = CSignatureAnalyzer::Analyze(signature);
    record.strAnalysisVersion = Version();
    record.strStatus.reset();
    record.figures = FiguresOf(analysis);
    nlohmann::json answer;
    answer["analysis_version"] = record.strAnalysisVersion;
    answer["figures"] = nlohmann::json::object();
    for (const SFigureValue& figure : record.figures) {
        answer["figures"][figure.strKey] = figure.fValue;
    }
    answer["notes"] = analysis.notes;
    record.strAnalysisJson = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
