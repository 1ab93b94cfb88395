#include "history/CWorklist.h"

#include <algorithm>
#include <cmath>

#include "analysis/CFigureCatalogue.h"
#include "analysis/CFigureFormat.h"
#include "analysis/CGradeStatus.h"
#include "history/CSignatureDate.h"

namespace {

const SFigureValue* Find(const SOverviewRow& row, const std::string& strKey) {
    for (const SFigureValue& figure : row.figures) {
        if (figure.strKey == strKey) {
            return &figure;
        }
    }
    return nullptr;
}

}  // namespace

int CWorklist::Urgency(const std::optional<std::string>& strStatus) {
    const std::optional<EGradeStatus> eStatus =
        strStatus ? CGradeStatus::FromKey(*strStatus) : std::nullopt;
    return eStatus ? static_cast<int>(*eStatus) : 0;
}

std::string CWorklist::Number(const std::string& strKey, double fValue) {
    const SFigureInfo* pInfo = CFigureCatalogue::FindFileFigure(strKey);
    return CFigureFormat::Value(fValue, pInfo ? pInfo->nDecimals : 3);
}

SWorklistEntry CWorklist::EntryOf(const std::vector<SOverviewRow>& rows, std::size_t nFirst,
                                  std::size_t nEnd, const std::vector<std::string>& keys) {
    const SOverviewRow& latest = rows[nEnd - 1];
    std::size_t nBase = nFirst;
    for (std::size_t i = nFirst; i + 1 < nEnd; ++i) {
        if (rows[i].strAs == "as-left") {
            nBase = i;
        }
    }
    const SOverviewRow& base = rows[nBase];
    SWorklistEntry entry;
    entry.strTag = latest.strTag;
    entry.strStatus = latest.strStatus;
    entry.strLatestDate = latest.strDate;
    entry.strBaselineDate = base.strDate;
    if (Urgency(latest.strStatus) > 0) {
        entry.reasons.push_back("latest signature graded " + *latest.strStatus);
    }
    if (nBase == nEnd - 1) {
        return entry;
    }
    const std::optional<long> nFrom = CSignatureDate::Days(base.strDate);
    const std::optional<long> nTo = CSignatureDate::Days(latest.strDate);
    const double fYears = nFrom && nTo ? (*nTo - *nFrom) / 365.25 : 0;
    for (const std::string& strKey : keys) {
        const SFigureValue* pFrom = Find(base, strKey);
        const SFigureValue* pTo = Find(latest, strKey);
        if (!pFrom || !pTo) {
            continue;
        }
        SFigureChange change{strKey, pFrom->fValue, pTo->fValue, std::nullopt};
        if (fYears > 0) {
            change.fPerYear = (change.fTo - change.fFrom) / fYears;
            const double fScale = std::max(std::fabs(change.fFrom), 1e-9);
            const double fDrift = std::fabs(*change.fPerYear) / fScale;
            entry.fDrift = std::max(entry.fDrift, fDrift);
            if (fDrift > DRIFT_REASON) {
                entry.reasons.push_back(strKey + " " + Number(strKey, change.fFrom) + " to " +
                                        Number(strKey, change.fTo) + " since " + base.strDate +
                                        " (" + (*change.fPerYear > 0 ? "+" : "") +
                                        Number(strKey, *change.fPerYear) + " a year)");
            }
        }
        entry.changes.push_back(change);
    }
    return entry;
}

std::vector<SWorklistEntry> CWorklist::Build(const std::vector<SOverviewRow>& rows,
                                             const std::vector<std::string>& keys) {
    std::vector<SWorklistEntry> entries;
    for (std::size_t nFirst = 0; nFirst < rows.size();) {
        std::size_t nEnd = nFirst + 1;
        while (nEnd < rows.size() && rows[nEnd].strTag == rows[nFirst].strTag) {
            ++nEnd;
        }
        entries.push_back(EntryOf(rows, nFirst, nEnd, keys));
        nFirst = nEnd;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SWorklistEntry& a, const SWorklistEntry& b) {
                         const int nA = Urgency(a.strStatus);
                         const int nB = Urgency(b.strStatus);
                         return nA != nB ? nA > nB : a.fDrift > b.fDrift;
                     });
    return entries;
}
