// The names of the statuses as the JSON and the tables write them, and which is worse.
#pragma once

#include <optional>
#include <string>

#include "analysis/EGradeStatus.h"

class CGradeStatus {
public:
    // "ok", "maintenance_required", "out_of_specification", "failure".
    static const char* Key(EGradeStatus eStatus);
    // The status a key names; none for a key of no status.
    static std::optional<EGradeStatus> FromKey(const std::string& strKey);
    // The key, or none for an ungraded figure or file.
    static std::optional<std::string> Key(const std::optional<EGradeStatus>& eStatus);
    // "OK", "Maintenance required", ... for a person.
    static const char* Name(EGradeStatus eStatus);
    // By severity: a figure out of its specification has passed its maintenance limit too.
    static EGradeStatus Worse(EGradeStatus eA, EGradeStatus eB);
};
