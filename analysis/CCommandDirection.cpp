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
    std::vector<std::size_t> moves;
    std::vector<int> ways;
    double fAnchor = command.front();
    for (std::size_t i = 1; i < command.size(); ++i) {
        const double fChange = command[i] - fAnchor;
        if (std::fabs(fChange) > fJitterPercent) {
            moves.push_back(i);
            ways.push_back(fChange > 0 ? 1 : -1);
            fAnchor = command[i];
        }
    }
    // A ramp slow against its jitter moves only every few samples: a hold is a stretch without
    // a move several times longer than the usual one.
    std::vector<std::size_t> gaps;
    for (std::size_t m = 1; m < moves.size(); ++m) {
        gaps.push_back(moves[m] - moves[m - 1]);
    }
    std::size_t nUsualGap = 1;
    if (!gaps.empty()) {
        std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2),
                         gaps.end());
        nUsualGap = gaps[gaps.size() / 2];
    }
    const std::size_t nHold = std::max(HOLD_SAMPLES, HOLD_GAPS * nUsualGap);
    int nLast = 0;
    std::size_t nFlatFrom = 0;
    for (std::size_t m = 0; m < moves.size(); ++m) {
        const std::size_t i = moves[m];
        // Samples nFlatFrom .. i - 1 had no move of their own: a hold when long enough.
        const bool bHold = i - nFlatFrom > nHold;
        std::fill(m_directions.begin() + static_cast<std::ptrdiff_t>(nFlatFrom),
                  m_directions.begin() + static_cast<std::ptrdiff_t>(i), bHold ? 0 : nLast);
        if (nLast != 0 && ways[m] != nLast) {
            m_reversals.push_back(i - 1);
        }
        m_directions[i] = ways[m];
        nLast = ways[m];
        nFlatFrom = i + 1;
    }
    if (nFlatFrom < command.size()) {
        const bool bHold = command.size() - nFlatFrom > nHold;
        std::fill(m_directions.begin() + static_cast<std::ptrdiff_t>(nFlatFrom), m_directions.end(),
                  bHold ? 0 : nLast);
    }
}

bool CCommandDirection::Has(int nDirection) const {
    return std::find(m_directions.begin(), m_directions.end(), nDirection) != m_directions.end();
}
