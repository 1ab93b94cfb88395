#include "analysis/CCommandDirection.h"

#include <algorithm>
#include <cmath>

CCommandDirection::CCommandDirection(const std::vector<double>& command, double fJitterPercent)
    : m_directions(command.size(), 0) {
    if (command.empty()) {
        return;
    }
    // The command counts as moved once it is more than its jitter away from where it was last
    // seen to move: a jittering hold stays a hold, a slow ramp still runs.
    double fAnchor = command.front();
    int nLast = 0;
    std::size_t nFlatFrom = 0;
    for (std::size_t i = 1; i < command.size(); ++i) {
        const double fChange = command[i] - fAnchor;
        if (!(std::fabs(fChange) > fJitterPercent)) {
            continue;
        }
        const int nDirection = fChange > 0 ? 1 : -1;
        // Samples nFlatFrom .. i - 1 had no change of their own: a hold when long enough.
        const bool bHold = i - nFlatFrom > HOLD_SAMPLES;
        std::fill(m_directions.begin() + static_cast<std::ptrdiff_t>(nFlatFrom),
                  m_directions.begin() + static_cast<std::ptrdiff_t>(i), bHold ? 0 : nLast);
        if (nLast != 0 && nDirection != nLast) {
            m_reversals.push_back(i - 1);
        }
        m_directions[i] = nDirection;
        nLast = nDirection;
        nFlatFrom = i + 1;
        fAnchor = command[i];
    }
    if (nFlatFrom < command.size()) {
        const bool bHold = command.size() - nFlatFrom > HOLD_SAMPLES;
        std::fill(m_directions.begin() + static_cast<std::ptrdiff_t>(nFlatFrom), m_directions.end(),
                  bHold ? 0 : nLast);
    }
}

bool CCommandDirection::Has(int nDirection) const {
    return std::find(m_directions.begin(), m_directions.end(), nDirection) != m_directions.end();
}
