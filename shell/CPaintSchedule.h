// When a control that follows a long run on the user-interface thread may paint next: the first
// change after a quiet spell at once, later ones at most once per screen refresh, and painting one
// control takes at most 1/400 (0.25 %) of the time however slowly it paints. Each front end paints
// with its own toolkit and asks this when to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

class CPaintSchedule {
public:
    static constexpr std::int64_t DEFAULT_REFRESH_NS = 1'000'000'000 / 60;

    // Times are nanoseconds on a monotonic clock.
    bool Due(std::int64_t nNowNs) const { return nNowNs >= m_nDueAtNs; }
    // A paint ran from nStartNs to nEndNs on a screen refreshed every nRefreshNs.
    void Painted(std::int64_t nStartNs, std::int64_t nEndNs,
                 std::int64_t nRefreshNs = DEFAULT_REFRESH_NS) {
        m_nDueAtNs = nStartNs + std::max(nRefreshNs, (nEndNs - nStartNs) * PAINT_SHARE_DIVISOR);
    }

private:
    static constexpr std::int64_t PAINT_SHARE_DIVISOR = 400;

    std::int64_t m_nDueAtNs = std::numeric_limits<std::int64_t>::min();
};
