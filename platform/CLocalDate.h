// Today's local date; tests fix it so the files they compare do not depend on the day.
#pragma once

#include <ctime>
#include <optional>

struct SDate {
    int nYear;   // e.g. 1999
    int nMonth;  // 1-12
    int nDay;    // 1-31
};

class CLocalDate {
public:
    static SDate Today() {
        if (FixedDate()) {
            return *FixedDate();
        }
        std::time_t now = std::time(nullptr);
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &now);
#else
        localtime_r(&now, &local);
#endif
        return SDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
    static void Fix(const SDate& date) {
        FixedDate() = date;
    }
    static void Unfix() {
        FixedDate().reset();
    }

private:
    static std::optional<SDate>& FixedDate() {
        static std::optional<SDate> s_fixed;
        return s_fixed;
    }
};
