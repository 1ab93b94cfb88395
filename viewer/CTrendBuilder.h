// A figure of one valve over the years as a plot: its values by date, joined, with the limits
// of the valve sheet in force drawn across. Dates are years with their fraction, so the plot
// zooms and reads like every other.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/SLimit.h"
#include "viewer/SChartPlan.h"

struct STrendValue {
    std::int64_t nId = 0;  // the record in the history
    QString strDate;       // yyyy-mm-dd
    double fValue = 0;
};

struct STrendLine {
    QString strName;  // "T63", "Bench set, lower"
    std::vector<STrendValue> values;
};

class CTrendBuilder {
public:
    static SChartPlan Trend(const QString& strKey, const QString& strTitle,
                            const QString& strYTitle, const std::vector<STrendLine>& lines,
                            const SLimit& limit);
    // 2026-07-02 gives 2026.5; a date it cannot read gives nothing.
    static std::optional<double> YearOf(const QString& strDate);
};
