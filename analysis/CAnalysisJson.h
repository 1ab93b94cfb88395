// The figures of one signature as a JSON object with stable keys (listed in the README): the
// form nemra-cli prints and the history stores. A figure that cannot be formed is null.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "analysis/SAnalysis.h"
#include "analysis/SSignature.h"

class CAnalysisJson {
public:
    // strFile as the caller wants it shown, already UTF-8.
    static nlohmann::json Object(const std::string& strFile, const SSignature& signature,
                                 const SAnalysis& analysis);
    // {"figure": KEY or null, "step": INDEX or null, "text": ...}; a reversal's figure gives
    // the reversal's index as "step".
    static nlohmann::json Note(const SNote& note);

private:
    static nlohmann::json Value(const SFigure& figure);
    static nlohmann::json Figures(const std::vector<SFigure>& row, EFigureScope eScope);
    // {"value": V, "limit": L or null, "status": S, "default": whether L is the default}.
    static nlohmann::json Grade(const SGrade& grade);
    static nlohmann::json Grades(const std::vector<SFigure>& row);
    // What the sheet said, area and stroke in inches.
    static nlohmann::json Valve(const SValveSheet& sheet);
};
