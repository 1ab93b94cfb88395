// The time as the program reads it: a monotonic clock for pacing and rates, and the local date
// and time for file headers and names. Each reader is handed one, so tests can fix it.
#pragma once

#include <cstdint>

struct SDate {
    int nYear;   // e.g. 1999
    int nMonth;  // 1-12
    int nDay;    // 1-31
};

struct SLocalTime {
    SDate date;
    int nHour;    // 0-23
    int nMinute;  // 0-59
    int nSecond;  // 0-60
};

class CClock {
public:
    virtual ~CClock() = default;

    // Nanoseconds from some fixed point; never goes back.
    virtual std::int64_t MonotonicNs() const = 0;
    virtual SLocalTime LocalNow() const = 0;

    SDate Today() const { return LocalNow().date; }
};
