// The machine's clocks. Safe to read from any thread: the local time is converted into a
// buffer of the caller's own.
#pragma once

#include <chrono>
#include <ctime>

#include "platform/CClock.h"

class CSystemClock : public CClock {
public:
    std::int64_t MonotonicNs() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    SLocalTime LocalNow() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &now);
#else
        localtime_r(&now, &local);
#endif
        return SLocalTime{{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                          local.tm_hour,
                          local.tm_min,
                          local.tm_sec};
    }

    // The one every program uses.
    static const CSystemClock& Instance() {
        static const CSystemClock s_clock;
        return s_clock;
    }
};
