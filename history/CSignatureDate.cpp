#include "history/CSignatureDate.h"

#include <cstdio>
#include <ctime>

namespace {

bool TwoDigits(const std::string& strText, std::size_t nPos, int& nValue) {
    if (nPos + 2 > strText.size()) {
        return false;
    }
    const char c1 = strText[nPos];
    const char c2 = strText[nPos + 1];
    if (c1 < '0' || c1 > '9' || c2 < '0' || c2 > '9') {
        return false;
    }
    nValue = (c1 - '0') * 10 + (c2 - '0');
    return true;
}

int DaysInMonth(int nYear, int nMonth) {
    static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    return nMonth == 2 && bLeap ? 29 : DAYS[nMonth - 1];
}

bool Valid(int nYear, int nMonth, int nDay) {
    return nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= DaysInMonth(nYear, nMonth);
}

std::string Format(int nYear, int nMonth, int nDay) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%04d-%02d-%02d", nYear, nMonth, nDay);
    return sz;
}

}  // namespace

std::optional<std::string> CSignatureDate::Iso(const std::string& strHeaderDate) {
    int nMonth = 0;
    int nDay = 0;
    int nYear = 0;
    if (strHeaderDate.size() != 8 || strHeaderDate[2] != '/' || strHeaderDate[5] != '/' ||
        !TwoDigits(strHeaderDate, 0, nMonth) || !TwoDigits(strHeaderDate, 3, nDay) ||
        !TwoDigits(strHeaderDate, 6, nYear)) {
        return std::nullopt;
    }
    nYear += nYear >= 70 ? 1900 : 2000;
    if (!Valid(nYear, nMonth, nDay)) {
        return std::nullopt;
    }
    return Format(nYear, nMonth, nDay);
}

std::optional<long> CSignatureDate::Days(const std::string& strIso) {
    int nYear = 0;
    int nCentury = 0;
    int nMonth = 0;
    int nDay = 0;
    if (strIso.size() != 10 || strIso[4] != '-' || strIso[7] != '-' ||
        !TwoDigits(strIso, 0, nCentury) || !TwoDigits(strIso, 2, nYear) ||
        !TwoDigits(strIso, 5, nMonth) || !TwoDigits(strIso, 8, nDay)) {
        return std::nullopt;
    }
    nYear += nCentury * 100;
    if (!Valid(nYear, nMonth, nDay)) {
        return std::nullopt;
    }
    // Days from the civil date (H. Hinnant's algorithm).
    const int y = nYear - (nMonth <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (nMonth + (nMonth > 2 ? -3 : 9)) + 2) / 5 + nDay - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long>(era) * 146097 + static_cast<long>(doe) - 719468;
}

std::string CSignatureDate::NowUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char sz[32];
    std::strftime(sz, sizeof sz, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return sz;
}
