// What is known of a valve besides its signature: the nameplate and the limits its figures are
// graded against. Everything is optional.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "analysis/SActuator.h"
#include "analysis/SLimit.h"

struct SValveSheet {
    std::optional<std::string> strTag;
    std::optional<std::pair<double, double>> benchSetPsi;  // nameplate: low, high
    SActuator actuator;                                    // area and stroke, in inches
    std::optional<double> fSupplyPsi;
    std::optional<std::string> strPacking;
    // By figure key; a key names every figure of that key (the summary's and each step's).
    std::map<std::string, SLimit> limits;
};
