// A limit cycle: travel that keeps swinging round a level while the command holds still. The
// swing is followed with a trigger: it has crossed to the other side once it is more than five
// noise deviations (at least 0.1 %) past the level, so noise alone never counts as a swing; the
// noise is taken from the quietest samples, as the swings themselves would swell it. Hunting takes
// four crossings of the level or more (two cycles seen), the last swing no smaller than half
// the first (a response that rings down is not hunting).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

struct SHunting {
    double fLevelPercent = 0;      // the level it swings round: the mean of the samples
    double fAmplitudePercent = 0;  // half the mean swing from one extreme to the next
    double fPeriodS = 0;           // the mean time of one cycle
    std::size_t nCycles = 0;
};

class CHunting {
public:
    static constexpr std::size_t MIN_CYCLES = 2;
    static constexpr double STEADY_SHARE = 0.5;
    static constexpr double MIN_TRIGGER_PERCENT = 0.1;

    // Of travel[nFrom .. nUntil), fSampleTimeS apart; empty when it does not hunt.
    static std::optional<SHunting> Find(const std::vector<double>& travel, std::size_t nFrom,
                                        std::size_t nUntil, double fSampleTimeS);
};
