#include "analysis/CFigureGrader.h"

#include <cmath>

#include "analysis/CDefaultLimits.h"
#include "analysis/CGradeStatus.h"

void CFigureGrader::Grade(SFigureList& list, const SValveSheet& sheet) {
    list.status.reset();
    auto gradeRow = [&](std::vector<SFigure>& row) {
        for (SFigure& figure : row) {
            figure.grade = GradeOne(figure, sheet);
            if (figure.grade) {
                list.status = list.status ? CGradeStatus::Worse(*list.status, figure.grade->eStatus)
                                          : figure.grade->eStatus;
            }
        }
    };
    gradeRow(list.file);
    for (std::vector<SFigure>& row : list.steps) {
        gradeRow(row);
    }
    for (std::vector<SFigure>& row : list.reversals) {
        if (InsideRange(row)) {
            gradeRow(row);
        }
    }
}

// At an end of the command's range the positioner drives the actuator to supply or to vent:
// the command that goes back before the stem moves measures how far it has to undo that, not
// the valve's dead band, so such a reversal is not graded.
bool CFigureGrader::InsideRange(const std::vector<SFigure>& reversal) {
    const SFigure* pCommand = SFigureList::Find(reversal, EFigure::ReversalCommandPercent);
    return pCommand && pCommand->value && *pCommand->value > RANGE_LOW_PERCENT &&
           *pCommand->value < RANGE_HIGH_PERCENT;
}

std::optional<SGrade> CFigureGrader::GradeOne(const SFigure& figure, const SValveSheet& sheet) {
    if (!figure.value || !figure.bOffered) {
        return std::nullopt;
    }
    const SFigureInfo& info = *figure.pInfo;
    if (info.eFigure == EFigure::BenchSetLowPsi || info.eFigure == EFigure::BenchSetHighPsi) {
        return AgainstNameplate(figure, sheet);
    }
    if (!info.bGradable) {
        return std::nullopt;
    }
    const auto it = sheet.limits.find(info.pszKey);
    if (it != sheet.limits.end()) {
        return AgainstMaximum(*figure.value, it->second);
    }
    if (info.eWhenFound != EGradeStatus::Ok) {
        SGrade grade;
        grade.fValue = *figure.value;
        grade.eStatus = *figure.value != 0 ? info.eWhenFound : EGradeStatus::Ok;
        grade.bDefault = true;
        return grade;
    }
    if (const std::optional<SLimit> limit = CDefaultLimits::For(info.pszKey)) {
        SGrade grade = AgainstMaximum(*figure.value, *limit);
        grade.bDefault = true;
        return grade;
    }
    return std::nullopt;
}

SGrade CFigureGrader::AgainstMaximum(double fValue, const SLimit& limit) {
    SGrade grade;
    grade.fValue = fValue;
    if (limit.fOutOfSpecification && fValue > *limit.fOutOfSpecification) {
        grade.fLimit = limit.fOutOfSpecification;
        grade.eStatus = EGradeStatus::OutOfSpecification;
    } else if (limit.fMaintenance && fValue > *limit.fMaintenance) {
        grade.fLimit = limit.fMaintenance;
        grade.eStatus = EGradeStatus::MaintenanceRequired;
    } else {
        grade.fLimit = limit.fMaintenance ? limit.fMaintenance : limit.fOutOfSpecification;
    }
    return grade;
}

// The limits are how far the measured end may lie from the nameplate's, either way: the
// sheet's (in psi) or a share of the nameplate's span. The limit given is the edge on the side
// the measured end lies.
std::optional<SGrade> CFigureGrader::AgainstNameplate(const SFigure& figure,
                                                      const SValveSheet& sheet) {
    if (!sheet.benchSetPsi) {
        return std::nullopt;
    }
    const bool bLow = figure.pInfo->eFigure == EFigure::BenchSetLowPsi;
    const double fNameplate = bLow ? sheet.benchSetPsi->first : sheet.benchSetPsi->second;
    const double fSpan = sheet.benchSetPsi->second - sheet.benchSetPsi->first;
    SLimit tolerance{CDefaultLimits::BENCH_SET_MAINTENANCE_SHARE * fSpan,
                     CDefaultLimits::BENCH_SET_OUT_OF_SPECIFICATION_SHARE * fSpan};
    bool bDefault = true;
    const auto it = sheet.limits.find(figure.pInfo->pszKey);
    if (it != sheet.limits.end()) {
        tolerance = it->second;
        bDefault = false;
    }
    const double fDeviation = *figure.value - fNameplate;
    SGrade grade = AgainstMaximum(std::fabs(fDeviation), tolerance);
    grade.fValue = *figure.value;
    grade.fLimit = fNameplate + (fDeviation < 0 ? -*grade.fLimit : *grade.fLimit);
    grade.bDefault = bDefault;
    grade.fNominal = fNameplate;
    return grade;
}
