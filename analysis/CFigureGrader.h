// Grades each figure against its limit: the valve sheet's, else the documented default; the
// measured bench set against the nameplate's; a yes-or-no finding by what it means. The file's
// status is the worst of the grades.
#pragma once

#include <optional>

#include "analysis/SFigureList.h"
#include "analysis/SValveSheet.h"

class CFigureGrader {
public:
    static void Grade(SFigureList& list, const SValveSheet& sheet);

    // A reversal of the command is graded only between these.
    static constexpr double RANGE_LOW_PERCENT = 5;
    static constexpr double RANGE_HIGH_PERCENT = 95;

private:
    static bool InsideRange(const std::vector<SFigure>& reversal);
    static std::optional<SGrade> GradeOne(const SFigure& figure, const SValveSheet& sheet);
    static SGrade AgainstMaximum(double fValue, const SLimit& limit);
    static std::optional<SGrade> AgainstNameplate(const SFigure& figure, const SValveSheet& sheet);
};
