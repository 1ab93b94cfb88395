// Figures of travel against command on a ramp, with or without pressures.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

struct SReversal {
    std::size_t nSample = 0;  // the last sample before the command runs the other way
    double fTimeS = 0;
    double fCommandPercent = 0;
    int nDirection = 0;  // the new direction: +1 opening, -1 closing
    // Command change after the reversal until the travel moves detectably the new way; empty
    // when it never does before the next reversal or the end.
    std::optional<double> fDeadBandPercent;
};

struct STravelFigures {
    // Largest travel difference between the strokes at equal command, percent of span.
    std::optional<double> fHysteresisDeadbandPercent;
    std::optional<double> fAtCommandPercent;  // the command where it is largest
    // The commands it is taken over: neither the positioner's output nor the stem at a limit.
    std::optional<double> fFreeLowPercent;
    std::optional<double> fFreeHighPercent;
    std::optional<double> fRampRatePercentPerS;  // the command's mean speed on the strokes
    // A limit cycle while the command holds still.
    std::optional<bool> bHunting;
    std::optional<double> fHuntingAmplitudePercent;
    std::optional<double> fHuntingPeriodS;
    std::vector<SReversal> reversals;
    double fDetectPercent = 0;  // the travel movement counted as detectable
};
