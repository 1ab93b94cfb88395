#include "analysis/CGradeStatus.h"

const char* CGradeStatus::Key(EGradeStatus eStatus) {
    switch (eStatus) {
        case EGradeStatus::Ok:
            return "ok";
        case EGradeStatus::MaintenanceRequired:
            return "maintenance_required";
        case EGradeStatus::OutOfSpecification:
            return "out_of_specification";
        case EGradeStatus::Failure:
            return "failure";
    }
    return "ok";
}

const char* CGradeStatus::Name(EGradeStatus eStatus) {
    switch (eStatus) {
        case EGradeStatus::Ok:
            return "OK";
        case EGradeStatus::MaintenanceRequired:
            return "Maintenance required";
        case EGradeStatus::OutOfSpecification:
            return "Out of specification";
        case EGradeStatus::Failure:
            return "Failure";
    }
    return "OK";
}

EGradeStatus CGradeStatus::Worse(EGradeStatus eA, EGradeStatus eB) {
    return static_cast<int>(eA) >= static_cast<int>(eB) ? eA : eB;
}

std::optional<std::string> CGradeStatus::Key(const std::optional<EGradeStatus>& eStatus) {
    return eStatus ? std::optional<std::string>(Key(*eStatus)) : std::nullopt;
}

std::optional<EGradeStatus> CGradeStatus::FromKey(const std::string& strKey) {
    for (const EGradeStatus eStatus : {EGradeStatus::Ok, EGradeStatus::MaintenanceRequired,
                                       EGradeStatus::OutOfSpecification, EGradeStatus::Failure}) {
        if (strKey == Key(eStatus)) {
            return eStatus;
        }
    }
    return std::nullopt;
}
