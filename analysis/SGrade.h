// A figure against its limit.
#pragma once

#include <optional>

#include "analysis/EGradeStatus.h"

struct SGrade {
    double fValue = 0;
    // The limit the status comes from: the one crossed, or for ok the nearest. Empty for a
    // yes-or-no finding.
    std::optional<double> fLimit;
    EGradeStatus eStatus = EGradeStatus::Ok;
    bool bDefault = false;  // the limit is the documented default, not the valve sheet's
    // Graded by its distance from this (the nameplate's bench set), either way.
    std::optional<double> fNominal;
};
