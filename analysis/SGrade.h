// A figure against its limit.
#pragma once

#include "analysis/EGradeStatus.h"

struct SGrade {
    double fValue = 0;
    double fLimit = 0;  // the limit the status comes from (for ok, the lowest one)
    EGradeStatus eStatus = EGradeStatus::Ok;
};
