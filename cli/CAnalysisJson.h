// The figures of one signature as a JSON object with stable keys (listed in the README); a
// figure that cannot be formed is null.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "analysis/SAnalysis.h"
#include "analysis/SSignature.h"

class CAnalysisJson {
public:
    static nlohmann::json Object(const std::string& strFile, const SSignature& signature,
                                 const SAnalysis& analysis);

private:
    static void AddRamp(const SAnalysis& analysis, nlohmann::json& object);
    static void AddStep(const SStepFigures& step, nlohmann::json& object);
};
