// How much a signal moves by noise alone, and the movement counted as detectable above it.
#pragma once

#include <cstddef>
#include <vector>

class CNoiseLevel {
public:
    // Standard deviation of the noise, from the median size of second differences, which a
    // straight ramp leaves at zero and a step disturbs at a few samples only.
    static double Sigma(const std::vector<double>& values);

    // The same from the quietest quarter of the second differences: holds where up to half the
    // samples are disturbed, as by a travel that jumps every few samples.
    static double QuietSigma(const std::vector<double>& values);

    // Travel movement that noise alone gives almost never: five standard deviations, at least
    // 0.1 % of span (the resolution a positioner is commonly rated for).
    static double DetectPercent(const std::vector<double>& travel);

    // How far the command moves by jitter alone: five standard deviations of its noise.
    static double JitterPercent(const std::vector<double>& command) { return 5 * Sigma(command); }

    // A change of the command that counts as a step: beyond its jitter, and at least 0.05 % of
    // span, a tenth of the smallest steps commonly used to test a valve.
    static double StepPercent(const std::vector<double>& command);
};
