// The valves to look at next, most urgent first: one entry per tag, ranked by the grade of its
// latest signature (failure, out of specification, maintenance required: the analysis' order,
// where a figure out of its specification has passed its maintenance limit too), then by how
// fast its figures move away from the baseline. The
// baseline is the tag's last as-left signature before the latest, else its first signature.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "history/SHistoryRecord.h"

struct SFigureChange {
    std::string strKey;
    double fFrom = 0;
    double fTo = 0;
    std::optional<double> fPerYear;  // none when both dates are the same day
};

struct SWorklistEntry {
    std::string strTag;
    std::optional<std::string> strStatus;
    std::string strLatestDate;
    std::string strBaselineDate;
    std::vector<std::string> reasons;
    std::vector<SFigureChange> changes;
    double fDrift = 0;  // the fastest change a year, as a share of its baseline value
};

class CWorklist {
public:
    // A figure that moves by more than this share of its baseline a year is a reason.
    static constexpr double DRIFT_REASON = 0.10;

    // rows as CHistoryStore::Overview gives them: ordered by tag, then date.
    static std::vector<SWorklistEntry> Build(const std::vector<SOverviewRow>& rows,
                                             const std::vector<std::string>& keys);
    // 3 failure, 2 out of specification, 1 maintenance required, 0 ok or ungraded.
    static int Urgency(const std::optional<std::string>& strStatus);

private:
    static SWorklistEntry EntryOf(const std::vector<SOverviewRow>& rows, std::size_t nFirst,
                                  std::size_t nEnd, const std::vector<std::string>& keys);
    // With the catalogue's decimals for the figure.
    static std::string Number(const std::string& strKey, double fValue);
};
