// A clock for tests: the local date and time stay where the test puts them (9 March 2024,
// 14:25:01 unless told otherwise); the monotonic time runs as the machine's until the test
// sets it.
#pragma once

#include <optional>

#include "platform/CSystemClock.h"

class CTestClock : public CClock {
public:
    std::int64_t MonotonicNs() const override {
        return m_nNowNs ? *m_nNowNs : CSystemClock::Instance().MonotonicNs();
    }
    SLocalTime LocalNow() const override { return m_local; }

    SLocalTime m_local{{2024, 3, 9}, 14, 25, 1};
    std::optional<std::int64_t> m_nNowNs;
};

// The test clock as it starts, for tests that only need a fixed date.
inline const CTestClock& TestClock() {
    static const CTestClock s_clock;
    return s_clock;
}
