// The way the command runs at each sample of a ramp: opening, closing, or held. Short flat
// stretches (a command that changes in coarse steps) keep the direction they interrupt; changes
// within the command's own jitter are no movement.
#pragma once

#include <cstddef>
#include <vector>

class CCommandDirection {
public:
    // A command flat for more than this many samples, and than HOLD_GAPS times the usual
    // stretch between its moves, is a hold.
    static constexpr std::size_t HOLD_SAMPLES = 5;
    static constexpr std::size_t HOLD_GAPS = 4;

    explicit CCommandDirection(const std::vector<double>& command, double fJitterPercent = 0);

    int At(std::size_t i) const { return m_directions[i]; }  // +1, -1 or 0 (held)
    // Samples after which the command next runs the other way than it last ran.
    const std::vector<std::size_t>& Reversals() const { return m_reversals; }
    bool Has(int nDirection) const;

private:
    std::vector<int> m_directions;
    std::vector<std::size_t> m_reversals;
};
