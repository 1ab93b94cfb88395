#include "cli/CAnalysisJson.h"

#include <optional>

#include "cli/CJsonText.h"

namespace {

using nlohmann::json;

json Number(const std::optional<double>& value) {
    return value ? json(*value) : json(nullptr);
}

const char* Direction(int nDirection) {
    return nDirection > 0 ? "opening" : "closing";
}

}  // namespace

json CAnalysisJson::Object(const std::string& strFile, const SSignature& signature,
                           const SAnalysis& analysis) {
    json object;
    object["file"] = CJsonText::FromBytes(strFile);
    object["type"] = analysis.bRamp ? "ramp" : "step";
    object["date"] = signature.strDate;
    object["samples"] = analysis.nSamples;
    object["sample_time_s"] =
        analysis.fSampleTimeS > 0 ? json(analysis.fSampleTimeS) : json(nullptr);
    object["pressure"] = analysis.bPressure;
    if (analysis.bRamp) {
        AddRamp(analysis, object);
    } else if (analysis.step) {
        AddStep(*analysis.step, object);
    }
    json warnings = json::array();
    for (const SFileNote& warning : signature.warnings) {
        warnings.push_back(warning.Text());
    }
    object["warnings"] = warnings;
    object["notes"] = analysis.notes;
    return object;
}

void CAnalysisJson::AddRamp(const SAnalysis& analysis, json& object) {
    const SRampFigures ramp = analysis.ramp.value_or(SRampFigures());
    object["friction_psi"] = Number(ramp.fFrictionPsi);
    object["friction_max_psi"] = Number(ramp.fFrictionMaxPsi);
    object["friction_lbf"] = Number(ramp.fFrictionLbf);
    object["friction_max_lbf"] = Number(ramp.fFrictionMaxLbf);
    object["friction_n"] = Number(ramp.fFrictionN);
    object["friction_max_n"] = Number(ramp.fFrictionMaxN);
    object["bench_set_low_psi"] = Number(ramp.fBenchSetLowPsi);
    object["bench_set_high_psi"] = Number(ramp.fBenchSetHighPsi);
    object["spring_rate_psi_per_percent"] = Number(ramp.fSpringRatePsiPerPercent);
    object["spring_rate_lbf_per_in"] = Number(ramp.fSpringRateLbfPerIn);
    object["spring_rate_n_per_mm"] = Number(ramp.fSpringRateNPerMm);
    object["seat_travel_percent"] = Number(ramp.fSeatTravelPercent);
    object["seat_psi"] = Number(ramp.fSeatPsi);

    const STravelFigures travel = analysis.travel.value_or(STravelFigures());
    object["hysteresis_deadband_percent"] = Number(travel.fHysteresisDeadbandPercent);
    object["hysteresis_deadband_at_command_percent"] = Number(travel.fAtCommandPercent);
    json reversals = json::array();
    for (const SReversal& reversal : travel.reversals) {
        reversals.push_back({{"time_s", reversal.fTimeS},
                             {"command_percent", reversal.fCommandPercent},
                             {"direction", Direction(reversal.nDirection)},
                             {"dead_band_percent", Number(reversal.fDeadBandPercent)}});
    }
    object["reversals"] = reversals;
}

void CAnalysisJson::AddStep(const SStepFigures& step, json& object) {
    json steps = json::array();
    for (const SStep& s : step.steps) {
        steps.push_back({{"time_s", s.fTimeS},
                         {"from_percent", s.fFromPercent},
                         {"to_percent", s.fToPercent},
                         {"travel_from_percent", s.fTravelFromPercent},
                         {"travel_to_percent", s.fTravelToPercent},
                         {"dead_time_s", Number(s.fDeadTimeS)},
                         {"t63_s", Number(s.fT63S)},
                         {"t86_s", Number(s.fT86S)},
                         {"overshoot_percent", Number(s.fOvershootPercent)},
                         {"travel_gain", Number(s.fTravelGain)},
                         {"settling_time_s", Number(s.fSettlingTimeS)}});
    }
    object["steps"] = steps;
    object["step_summary"] = {{"dead_time_s", Number(step.fDeadTimeS)},
                              {"t63_s", Number(step.fT63S)},
                              {"t86_s", Number(step.fT86S)},
                              {"overshoot_percent", Number(step.fOvershootPercent)},
                              {"travel_gain", Number(step.fTravelGain)},
                              {"settling_time_s", Number(step.fSettlingTimeS)}};
}
